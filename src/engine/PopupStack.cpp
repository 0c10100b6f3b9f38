/*
 * Keeps two lists: the popups now shown, and the requests waiting to open. Join and Leave maintain
 * the first as popups are enabled and disabled; Request fills the second, and Update takes at most
 * one request from it per call. Readers such as Top prune stale entries before they look.
 */
#include "engine/PopupStack.h"

#include "engine/EnabledList.h"
#include "engine/Popup.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <algorithm>

namespace qm {

PopupStack* PopupStack::Find(const World& world) {
    const auto* stacks = world.FindSystem<EnabledList<PopupStack>>();
    if (!stacks || stacks->size() == 0) return nullptr;
    return stacks->items().front();
}

void PopupStack::OnEnable() { world().System<EnabledList<PopupStack>>().Add(this); }

void PopupStack::OnDisable() { world().System<EnabledList<PopupStack>>().Remove(this); }

void PopupStack::Join(Popup& popup) {
    // Removing it first keeps each popup in the list once: with A, B shown, joining A again gives
    // B, A.
    Leave(popup);
    shown_.emplace_back(&popup);
    // Drawn in hierarchy order: the branch of this object that holds the popup moves to the end.
    SceneObject* branch = &popup.gameObject();
    while (branch->parent() && branch->parent() != &gameObject()) branch = branch->parent();
    // A popup that is not below this object ends the climb at its root, and no sibling order is
    // changed.
    if (branch->parent() == &gameObject())
        branch->SetSiblingIndex(static_cast<int>(gameObject().childCount()) - 1);
}

void PopupStack::Leave(Popup& popup) {
    std::erase_if(shown_, [&](const Handle<Popup>& p) { return p.Get() == &popup; });
}

void PopupStack::Request(SceneObject& popup, std::function<void()> open, Wait wait) {
    queue_.push_back({ObjectRef(&popup), std::move(open), wait});
}

// Request does not look for duplicates, so one popup may have several entries; all of them go.
void PopupStack::Cancel(const SceneObject& popup) {
    std::erase_if(queue_, [&](const Waiting& w) { return w.popup.Get() == &popup; });
}

void PopupStack::RequestOpen(SceneObject& popup, std::function<void()> open, Wait wait) {
    if (PopupStack* stack = Find(popup.world()))
        stack->Request(popup, std::move(open), wait);
    else if (open)
        open();
}

bool PopupStack::IsClearIn(const World& world) {
    const PopupStack* stack = Find(world);
    return !stack || stack->IsClear();
}

bool PopupStack::IsQueued(const SceneObject& popup) const {
    return std::any_of(queue_.begin(), queue_.end(), [&](const Waiting& w) { return w.popup.Get() == &popup; });
}

// Const because the readers call it; the lists are mutable for that reason. After it, the
// remaining handles can be dereferenced without a null check.
void PopupStack::Prune() const {
    std::erase_if(shown_, [](const Handle<Popup>& p) { return !p.Get() || !p->isActiveAndEnabled(); });
    std::erase_if(queue_, [](const Waiting& w) { return !w.popup.Get(); });
}

std::vector<Popup*> PopupStack::Shown() const {
    Prune();
    std::vector<Popup*> shown;
    for (const Handle<Popup>& p : shown_) shown.push_back(p.Get());
    return shown;
}

Popup* PopupStack::Top() const {
    Prune();
    return shown_.empty() ? nullptr : shown_.back().Get();
}

std::vector<std::string> PopupStack::QueuedNames() const {
    Prune();
    std::vector<std::string> names;
    for (const Waiting& w : queue_) names.push_back(w.popup->name);
    return names;
}

bool PopupStack::ModalShown() const {
    Prune();
    return std::any_of(shown_.begin(), shown_.end(), [](const Handle<Popup>& p) { return p->modal; });
}

void PopupStack::Update() {
    if (queue_.empty()) return;
    // holdQueue is asked only when no popup is shown. The queue is tested again below because
    // pruning may have emptied it.
    const bool held = Top() || (holdQueue && holdQueue());  // Top() prunes both lists first
    if (queue_.empty()) return;
    auto next = queue_.begin();
    if (held) {
        // The way is not clear: only a request that waits for no modal popup may go, the first of them.
        if (ModalShown()) return;
        // With a card shown and A (ClearWay) queued before B (NoModal), B opens and A keeps its
        // place.
        next = std::find_if(queue_.begin(), queue_.end(), [](const Waiting& w) { return w.wait == Wait::NoModal; });
        if (next == queue_.end()) return;
    }
    // Taken off first: the opening may ask for another popup.
    Waiting taken = std::move(*next);
    // Erasing after the call would be wrong: a Request made inside open pushes to the deque, which
    // invalidates next.
    queue_.erase(next);
    if (taken.popup.Get() && taken.open) taken.open();
}

}  // namespace qm
