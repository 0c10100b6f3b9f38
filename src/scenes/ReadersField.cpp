/*
 * Lets scene content place building slots, buildings, their popup and their progress bar by
 * registering a table-driven reader for each, with no steps of their own.
 */
#include "battle/BuildingSlot.h"
#include "battle/InfoBuildingProgressBar.h"
#include "battle/Building.h"
#include "battle/PopupBuilding.h"
#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"

#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {

void RegisterFieldReaders(ReaderContext& context) {
    RegisterFieldReader<BuildingSlot>(context.registry, context.links, "BuildingSlot");
    // Content names this component "Node", not "Building"; changing the string breaks scenes that
    // use it.
    RegisterFieldReader<Building>(context.registry, context.links, "Node");
    RegisterFieldReader<PopupBuilding>(context.registry, context.links, "PopupBuilding");
    RegisterFieldReader<InfoBuildingProgressBar>(context.registry, context.links, "InfoBuildingProgressBar");
}

}  // namespace qm
