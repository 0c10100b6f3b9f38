// Readers of the tutorial's scene components and the call its Next button binds.

#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "ui/ButtonStartWave.h"
#include "ui/Tutorial.h"
#include "ui/TutorialArrow.h"
#include "ui/WallHealth.h"

#include "engine/Label.h"
#include "engine/UIRect.h"

namespace qm {

// The four components are filled from their field tables alone. Their names here are the "type"
// strings that scene content uses.
void RegisterTutorialReaders(ReaderContext& context) {
    using Json = nlohmann::ordered_json;
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;
    RegisterFieldReader<Tutorial>(registry, links, "Tutorial");
    RegisterFieldReader<TutorialArrow>(registry, links, "TutorialArrow");
    RegisterFieldReader<WallHealth>(registry, links, "WallHealth");
    RegisterFieldReader<ButtonStartWave>(registry, links, "ButtonStartWave");
    // The button names the object that carries the Tutorial. If that object has none when the
    // scene is linked, BindClicks reports a content error instead of binding the click.
    context.actions.Register<Tutorial>("Tutorial.FinishStep",
                                       [](Tutorial& t, const Json&) { t.FinishStep(); });
}

}  // namespace qm
