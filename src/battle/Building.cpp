/*
 * Handles a building's setup, its level and the drag that moves, merges or swaps it. Awake finds
 * the child objects that Start and the later calls use. A press records where the drag began, each
 * drag step works out the drop candidate again, and the release acts on the last one found. The
 * three candidate handles carry that choice between the pointer calls, and the slot handle ties
 * the building to its place on the field.
 */
#include "battle/Building.h"

#include "state/DataManager.h"
#include "battle/BuildingSlot.h"
#include "battle/Game.h"
#include "enemies/EnemySpawner.h"
#include "battle/BattlePanels.h"
#include "towers/Tower.h"
#include "battle/SoundCues.h"
#include "battle/TutorialLead.h"

#include "engine/Collider2D.h"
#include "engine/Label.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

void Building::Awake() { ResolveReferences(); }

// A child that is not found leaves its reference empty. The methods that use these references test
// them first, so a building may lack any of these parts.
void Building::ResolveReferences() {
    SceneObject& self = gameObject();
    sprites.Reset(self.Find(spritesPath));
    particleMerge.Reset(self.Find(particleMergePath));
    SceneObject* label = self.Find(textNamePath);
    textName.Reset(label ? label->GetComponent<Label>() : nullptr);
    blockRadius.Reset(self.Find(blockRadiusPath));
    mergeRadius.Reset(self.Find(mergeRadiusPath));
}

// The slot has to be assigned before this runs, because CheckDirection reads the side from it. The
// last call applies the starting level to the tower without the merge effect.
void Building::Start() {
    CheckDirection();
    UpdateName();
    SetRangeRadius();
    UpgradeTower(false);
}

// The level is stored first because both UpgradeTower and UpdateName read it from nodeLevel.
void Building::UpgradeLevel(int level, bool playParticle) {
    nodeLevel = level;
    UpgradeTower(playParticle);
    UpdateName();
    SetMergeRadius(false);
}

// The effect needs level 2 or higher: two level 1 towers merging give 2 and play it, while setting
// level 1 hides it. A building without a Tower component only gets the effect.
void Building::UpgradeTower(bool playParticle) {
    if (particleMerge && playParticle) {
        if (nodeLevel < 2)
            particleMerge->SetActive(false);
        else
            PlayParticles();
    }
    if (Tower* tower = gameObject().GetComponent<Tower>()) {
        tower->UpgradeLevel(nodeLevel);
        tower->UpgradeStats();
    }
}

void Building::UpdateName() {
    if (textName) textName->SetText(std::to_string(nodeLevel));
}

// The marks are scaled wider than tall: a rangeBuild of 2 gives 4 by 2.2. Both start hidden, until
// SetBlockRadius or SetMergeRadius shows them.
void Building::SetRangeRadius() {
    if (!blockRadius) blockRadius.Reset(gameObject().Find("BlockRadius"));
    if (!mergeRadius) mergeRadius.Reset(gameObject().Find("MergeRadius"));
    const Vec3 scale{2 * rangeBuild, 1.1f * rangeBuild, 0.01f};
    for (const ObjectRef& mark : {blockRadius, mergeRadius}) {
        if (!mark) continue;
        mark->SetLocalScale(scale);
        mark->SetActive(false);
    }
}

// Negates the current x scale rather than setting a fixed one, so a second call on the same
// building would turn it back.
void Building::CheckDirection() {
    if (buildingSlot && buildingSlot->direction == Direction::Right && sprites)
        sprites->SetLocalScale({-sprites->localScale().x, sprites->localScale().y, sprites->localScale().z});
}

void Building::PlayParticles() {
    if (!particleMerge) return;
    // Hidden first so that an effect still showing from the last merge starts over.
    particleMerge->SetActive(false);
    particleMerge->SetActive(true);
    // A hide still pending from an earlier effect would cut this one short: with effects at 0 and
    // 3 seconds, the first hide would come at 5 instead of 8.
    CancelInvoke("DisableParticleMerge");
    Invoke("DisableParticleMerge", kParticleSeconds, [this] { DisableParticleMerge(); });
}

void Building::DisableParticleMerge() {
    if (particleMerge) particleMerge->SetActive(false);
}

void Building::SetBlockRadius(bool active) {
    if (blockRadius) blockRadius->SetActive(active);
}

void Building::SetMergeRadius(bool active) {
    if (mergeRadius) mergeRadius->SetActive(active);
}

// Moves the object only. The slot's built state and the buildingSlot handle are left to the
// caller.
void Building::PlaceOn(const BuildingSlot& slot) {
    gameObject().SetPosition(slot.gameObject().Position() + Vec3{0, 1, 0});
}

void Building::ClearDropCandidates() {
    newBuildingSlot.Reset();
    upgradableNode.Reset();
    switchableNode.Reset();
}

// The candidates and the press position are set before the early returns, because the release
// arrives even for a press that is ignored here. It then finds no old candidate and has a position
// to go back to.
void Building::OnPointerDown(const PointerEvent& e) {
    ClearDropCandidates();
    pressPosition_ = gameObject().Position();
    if (!canDrag || e.overUI) return;
    Tower* tower = gameObject().GetComponent<Tower>();
    if (!tower || !tower->IsActive()) return;
    drag = true;
    // Keeps the grabbed point under the pointer: a building at x 3 pressed at 2.6 gets offset 0.4,
    // so a pointer at 5 puts it at 5.4 without a jump.
    offsetX = pressPosition_.x - e.worldPosition.x;
    offsetY = pressPosition_.y - e.worldPosition.y;
    if (world().Single<Game>()) world().Single<Game>()->SetBlockRadiuses(*this, true);
    if (nodeType == "Tower") tower->DoCircleRenderer();
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayBuildingPickupSound();
}

// Slots are looked up under the pointer itself, while towers are searched for around this object,
// which has moved by the offset.
void Building::OnDrag(const PointerEvent& e) {
    if (!canDrag || !drag) return;
    gameObject().SetPosition(Vec3{e.worldPosition.x + offsetX, e.worldPosition.y + offsetY, 0});
    FindDropCandidate(e.worldPosition);
}

// The candidate is what lies under the pointer now: a drag that passes over a tower or a slot on its
// way elsewhere does not act on it at the release.
void Building::FindDropCandidate(Vec2 pointerWorld) {
    ClearDropCandidates();
    for (Collider2D* hit : Physics2D::OverlapPointAll(world(), pointerWorld)) {
        // The collider hit may belong to a child of the slot, so the parents are searched too. A
        // slot found here ends the search, so it takes precedence over nearby towers.
        if (BuildingSlot* slot = hit->gameObject().GetComponentInParent<BuildingSlot>()) {
            newBuildingSlot.Reset(slot);
            return;
        }
    }
    if (!world().Single<Game>()) return;
    for (SceneObject* candidate : world().Single<Game>()->FindNodesInRange(gameObject(), rangeBuild, false)) {
        const Building* other = candidate->GetComponent<Building>();
        const Tower* tower = candidate->GetComponent<Tower>();
        // Both are cleared for each node, so at most one is set when the loop ends and the release
        // never has both a merge and a swap to choose from.
        upgradableNode.Reset();
        switchableNode.Reset();
        if (!tower || !tower->IsActive() || other->nodeType != nodeType) continue;
        // Equal levels merge and different levels swap: a level 2 tower dropped on a 2 makes a 3,
        // but on a 3 it changes places.
        if (other->nodeLevel == nodeLevel)
            upgradableNode.Reset(candidate);
        else
            switchableNode.Reset(candidate->GetComponent<Building>());
    }
}

void Building::OnPointerUp(const PointerEvent&) {
    if (!canDrag) return;
    Tower* tower = gameObject().GetComponent<Tower>();
    if (nodeType == "Tower" && tower) tower->HideCircleRenderer();

    // Copied to locals before the handles are cleared, so that no candidate outlives this release.
    // A free slot comes first, then a merge, then a swap; anything else sends the building back.
    BuildingSlot* target = newBuildingSlot.Get();
    Building* survivor = upgradableNode ? upgradableNode->GetComponent<Building>() : nullptr;
    Building* other = switchableNode.Get();
    ClearDropCandidates();
    if (target && !target->built) {
        // The old slot is freed and so shown again, while the new one is marked built and hidden.
        // A building that had no slot just takes the new one.
        if (BuildingSlot* old = buildingSlot.Get()) old->Free();
        target->Build();
        buildingSlot.Reset(target);
        PlaceOn(*target);
        PlayParticles();
    } else if (survivor && !survivor->isDeleting && survivor != this) {
        Merge(*survivor);
    } else if (other && !other->isDeleting && other != this) {
        Swap(*other);
    } else {
        ReturnToSlot();
    }
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayBuildingPlaceSound();
    drag = false;
    if (world().Single<Game>()) world().Single<Game>()->SetBlockRadiuses(*this, false);
}

void Building::OnPointerClick(const PointerEvent&) {
    if (nodeType == "Crafter") OpenUpgradeMenu();
}

void Building::OpenUpgradeMenu() {
    Game* game = world().Single<Game>();
    if (!game || !game->upgrades) return;
    const TutorialLead* tutorial = game->tutorial.Get();
    // In tutorial mode the menu opens from step 6 on. Without a tutorial object the step counts as
    // -1, which keeps it closed.
    if (game->tutorialMode && (tutorial ? tutorial->curStep : -1) <= 5) return;
    if (BattlePanels* panels = world().Single<BattlePanels>()) panels->OpenUpgradeMenu(*game);
}

// The dragged building is used up and the one it was dropped on gains a level and keeps its slot.
void Building::Merge(Building& survivor) {
    isDeleting = true;
    const int oldLevel = survivor.nodeLevel;
    const int newLevel = oldLevel + 1;
    survivor.UpgradeLevel(newLevel, true);
    Tower* kept = survivor.gameObject().GetComponent<Tower>();
    const Tower* gone = gameObject().GetComponent<Tower>();
    if (kept && gone) {
        // The survivor takes over the remaining ammunition: 30 and 12 bullets become 42.
        kept->bullets += gone->bullets;
        kept->UpdateBullets();
    }
    // The merge lesson is over: the wave can be started now.
    if (TutorialLead* tutorial = TutorialLead::Running(world()); tutorial && tutorial->curStep == 4) {
        tutorial->FinishStep();
        if (EnemySpawner* spawner = world().Single<EnemySpawner>(); spawner && spawner->buttonSpawn)
            spawner->buttonSpawn->SetActive(true);
    }
    if (DataManager* dm = world().Single<DataManager>(); dm && dm->data.towerUnlocked < newLevel) {
        if (Game* game = world().Single<Game>()) {
            if (BattlePanels* panels = world().Single<BattlePanels>()) {
                // The storage figures are the dragged tower's base times each level: a base of 10
                // going from level 2 to 3 announces 20 and 30. Without that tower both are 0.
                const float base = gone ? gone->baseBullets : 0;
                panels->AnnounceTower(*game, newLevel, oldLevel, newLevel, static_cast<int>(base * oldLevel),
                                      static_cast<int>(base * newLevel));
            }
            // Raised to the new level, not by one: after a bought start level the towers may skip
            // levels, and a later merge to a level already reached is no first.
            game->IncreaseQuestProgress("max_level", static_cast<float>(newLevel - dm->data.towerUnlocked));
        }
        dm->Save();
    }
    // Freed before the building goes, so that the place it leaves can be tapped or dropped on
    // again.
    if (BuildingSlot* slot = buildingSlot.Get()) slot->Free();
    buildingSlot.Reset();
    world().Destroy(&gameObject());
    if (SoundCues* sound = world().Single<SoundCues>()) sound->PlayBuildingUpgradeSound();
}

// Both slots stay built, so neither Build nor Free is called; only the two handles and positions
// are exchanged.
void Building::Swap(Building& other) {
    BuildingSlot* mine = buildingSlot.Get();
    BuildingSlot* theirs = other.buildingSlot.Get();
    // A building without a slot has nowhere to send the other one: it goes back instead.
    if (!mine || !theirs) {
        ReturnToSlot();
        return;
    }
    buildingSlot.Reset(theirs);
    other.buildingSlot.Reset(mine);
    PlaceOn(*theirs);
    other.PlaceOn(*mine);
    PlayParticles();
    other.PlayParticles();
}

// Also ends a release without any drag, putting the building back where it stood.
void Building::ReturnToSlot() {
    if (BuildingSlot* slot = buildingSlot.Get())
        PlaceOn(*slot);
    else
        gameObject().SetPosition(pressPosition_);
}

}  // namespace qm
