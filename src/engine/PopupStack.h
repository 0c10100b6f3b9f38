#pragma once
// The popups of a world take turns. Shown popups stand on a stack in the order they were shown, the
// last one on top and drawn above the others; a popup the player opens (from the HUD or from another
// popup) joins at once. A popup that opens by itself asks through Request and waits in a queue while
// any popup is shown or the game holds the queue (a wave runs, a lesson shows); then the first to ask
// opens. The game's tutorial waits for IsClear.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace qm {

class Popup;
class SceneObject;

class PopupStack final : public ComponentOf<PopupStack> {
public:
    /// While it answers true, popups that open by themselves wait. Filled in by the game.
    std::function<bool()> holdQueue;

    /// The world's popup stack, if its object is active.
    static PopupStack* Find(const World& world);

    /// Puts the popup on top (again) and brings it to the front of the stack object's children.
    void Join(Popup& popup);
    void Leave(Popup& popup);

    /// What a request waits for: a clear way (no popup shown, the game not holding the queue), or, for
    /// an offer that belongs to the battle itself, only for no modal popup to be shown.
    enum class Wait { ClearWay, NoModal };

    /// For a popup that opens by itself: `open` runs (and shows it) once the way is clear, after the
    /// requests made before it. A request of a popup that goes away is dropped.
    void Request(SceneObject& popup, std::function<void()> open, Wait wait = Wait::ClearWay);
    bool IsQueued(const SceneObject& popup) const;
    /// Drops the popup's waiting requests.
    void Cancel(const SceneObject& popup);
    /// Request on the popup's world's stack; `open` runs at once in a world without one.
    static void RequestOpen(SceneObject& popup, std::function<void()> open, Wait wait = Wait::ClearWay);
    /// A modal popup is shown.
    bool ModalShown() const;
    /// The world has no stack, or its stack is clear.
    static bool IsClearIn(const World& world);

    /// The shown popups, bottom first.
    std::vector<Popup*> Shown() const;
    /// The top popup, nullptr when none is shown.
    Popup* Top() const;
    /// The names of the popups waiting, first first.
    std::vector<std::string> QueuedNames() const;
    /// No popup shown and none waiting.
    bool IsClear() const { return Top() == nullptr && queue_.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Waiting {
        ObjectRef popup;
        std::function<void()> open;
        Wait wait = Wait::ClearWay;
    };
    void Prune() const;

    mutable std::vector<Handle<Popup>> shown_;
    mutable std::deque<Waiting> queue_;
};

}  // namespace qm
