#pragma once
// What the battle asks of the tutorial: which step leads the player, finish it, show another. Owned
// here, below the tutorial (ui/Tutorial), which fills it in, so that a tower, a slot or the spawner
// finishes a lesson without knowing presentation.

#include "engine/Component.h"

namespace qm {

class BuildingSlot;
class World;

class TutorialLead : public Component {
public:
    TutorialLead() = default;
    /// A copy starts at no step.
    TutorialLead(const TutorialLead& other) : Component(other) {}

    int curStep = 0;
    /// The building lesson saw its fifth tower.
    bool towerChecked = false;

    virtual void ShowTutorial(int step) = 0;
    virtual void FinishStep() = 0;
    /// Enables a free slot among the first nine, drawn at random, and points the arrow at it; none
    /// when every one of them is built.
    virtual BuildingSlot* FindEmptyBuildingSlot() = 0;

    /// The scene's tutorial while it leads the player (Game.tutorialMode), else null: the other
    /// subsystems' calls act only then.
    static TutorialLead* Running(const World& world);
    /// How often (scaled seconds) a due lesson looks again whether the popups have cleared.
    static constexpr float kLessonRecheck = 0.25f;
    /// Lets the player drag the camera, or not (the first lessons hold the view still).
    static void SetCameraDrag(const World& world, bool on);
};

}  // namespace qm
