// Readers of the powerup bars, their cells, the unlock dialog and the nuke blast, and the calls
// their buttons bind.

#include "progression/NukeExplosion.h"
#include "progression/PowerupCell.h"
#include "progression/PowerupDetail.h"
#include "progression/PowerupIdle.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"

#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {

using Json = nlohmann::ordered_json;

void RegisterPowerupReaders(ReaderContext& context) {
    SceneLinks& links = context.links;
    ComponentRegistry& registry = context.registry;
    RegisterFieldReader<Powerups>(registry, links, "Powerups");
    RegisterFieldReader<PowerupsIdle>(registry, links, "PowerupsIdle");
    // The cells find their parts by the child names of their template.
    RegisterFieldReader<PowerupCell>(registry, links, "PowerupCell");
    RegisterFieldReader<PowerupIdle>(registry, links, "PowerupIdle");
    RegisterFieldReader<PowerupDetail>(registry, links, "PowerupDetail");
    RegisterFieldReader<NukeExplosion>(registry, links, "NukeExplosion");

    context.actions.Register<PowerupDetail>("PowerupDetail.Buy", [](PowerupDetail& d, const Json&) { d.Buy(); });
}

}  // namespace qm
