#include "battle/BuildingSlot.h"
#include "battle/InfoBuildingProgressBar.h"
#include "battle/Building.h"
#include "battle/PopupBuilding.h"
#include "scenes/ComponentReaders.h"

#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {

void RegisterFieldReaders(ReaderContext& context) {
    RegisterReader<BuildingSlot>(
        context, "BuildingSlot", [](BuildingSlot& s, ComponentFields& f, ReaderContext&, SceneObject&) {
            f.Read("slotEnabled", s.slotEnabled);
            f.Read("index", s.index);
            f.ReadEnum("direction", s.direction, {{"Left", Direction::Left}, {"Right", Direction::Right}});
        });
    // The building's own parts are named by child path; every copy looks them up when it wakes.
    RegisterReader<Building>(context, "Node", [](Building& n, ComponentFields& f, ReaderContext&, SceneObject&) {
        f.Read("nodeType", n.nodeType);
        f.Read("nodeLevel", n.nodeLevel);
        f.Read("rangeBuild", n.rangeBuild);
        f.Read("canDrag", n.canDrag);
        f.Read("sprites", n.spritesPath);
        f.Read("particleMerge", n.particleMergePath);
        f.Read("textName", n.textNamePath);
        f.Read("blockRadius", n.blockRadiusPath);
        f.Read("mergeRadius", n.mergeRadiusPath);
    });
    RegisterReader<PopupBuilding>(context, "PopupBuilding",
                       [](PopupBuilding& p, ComponentFields& f, ReaderContext& c, SceneObject& o) {
                           c.links.Component(p.textTitle, f, "textTitle", o);
                           c.links.Component(p.textLevel, f, "textLevel", o);
                           c.links.Component(p.icon, f, "icon", o);
                           if (f.Take("icons")) p.icons = f.Texts("icons");
                           c.links.Object(p.containerStats, f, "containerStats", o);
                           c.links.Template(p.destroyTemplate, f, "destroyTemplate", o);
                           if (f.Take("buildings")) p.buildings = f.Texts("buildings");
                       });
    RegisterReader<InfoBuildingProgressBar>(
        context, "InfoBuildingProgressBar",
        [](InfoBuildingProgressBar& b, ComponentFields& f, ReaderContext& c, SceneObject& o) {
            c.links.Component(b.fill, f, "fill", o);
            c.links.Component(b.fillValue, f, "fillValue", o);
        });
}

}  // namespace qm
