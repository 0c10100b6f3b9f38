/*
 * Fills and shows the details of one building and lets the player destroy it. Init binds the
 * building and rebuilds the stats row, whose button leads to DeleteNode; that frees the slot,
 * destroys the building and hides the popup. Close hides it without touching the building.
 */
#include "battle/PopupBuilding.h"

#include "battle/BuildingSlot.h"
#include "battle/Game.h"
#include "battle/Building.h"
#include "battle/ClosePopup.h"
#include "battle/SoundCues.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {
namespace {

// Buildings already marked as deleting are left out, so one on its way out cannot make the last
// remaining one look spare.
int CountBuildings(const World& world, const std::string& nodeType) {
    const SceneObject* container = world.Single<Game>() ? world.Single<Game>()->buildingContainer.Get() : nullptr;
    if (!container) return 0;
    int count = 0;
    for (const SceneObject* child : container->Children())
        if (const Building* n = child->GetComponent<Building>(); n && !n->isDeleting && n->nodeType == nodeType)
            ++count;
    return count;
}

}  // namespace

void PopupBuilding::Init(Building* shown) {
    node.Reset(shown);
    gameObject().SetActive(true);
    if (!shown) return;
    if (textTitle) textTitle->SetText(shown->nodeType);
    const auto kind = std::find(buildings.begin(), buildings.end(), shown->nodeType);
    const size_t iconIndex = static_cast<size_t>(kind - buildings.begin());
    // A kind that is not listed, or has no picture at its index, leaves the icon as it was.
    if (icon && kind != buildings.end() && iconIndex < icons.size()) icon->sprite = icons[iconIndex];
    if (textLevel) textLevel->SetText(std::to_string(shown->nodeLevel));
    isDisplaying = true;

    SceneObject* stats = containerStats.Get();
    if (!stats) return;
    // Rows from the previous showing go first, or each Init would add another destroy button.
    for (SceneObject* child : stats->Children()) world().Destroy(child);
    // A Tower can always be destroyed, any other kind only while a second one stands: with a
    // single Crafter no button appears.
    const bool destroyable = shown->nodeType == "Tower" || CountBuildings(world(), shown->nodeType) > 1;
    if (!destroyable || !destroyTemplate) return;
    SceneObject* row = world().Instantiate(*destroyTemplate, stats);
    if (SceneObject* button = row->Find("ButtonDestroy"))
        if (Button* b = button->GetComponent<Button>()) b->onClick.AddListener([this] { DeleteNode(); });
}

void PopupBuilding::DeleteNode() {
    Building* shown = node.Get();
    if (!shown) return;
    // Marked before the destroy call, so scans that check the flag skip the building even if they
    // still meet it among the children.
    shown->isDeleting = true;
    // The slot must become buyable again, or the field loses a place for good.
    if (BuildingSlot* slot = shown->buildingSlot.Get()) slot->Free();
    world().Destroy(&shown->gameObject());
    node.Reset();
    gameObject().SetActive(false);
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayBuildingDestroySound();
}

void PopupBuilding::Close() {
    isDisplaying = false;
    // With a ClosePopup on the object the closing is left to it, and the plain hide and sound
    // below are skipped.
    if (ClosePopup* closer = gameObject().GetComponent<ClosePopup>()) {
        closer->Close();
        return;
    }
    gameObject().SetActive(false);
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayPopupCloseSound();
}

void PopupBuilding::OnEnable() {
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayPopupOpenSound();
}

}  // namespace qm
