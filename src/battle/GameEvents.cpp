#include "battle/GameEvents.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

GameEvents::OnLanguageChangeDelegate& GameEvents::LanguageChange(World& world) {
    return world.System<OnLanguageChangeDelegate>();
}

void GameEvents::OnLanguageChangeDelegate::Add(const void* owner, std::function<void()> handler) {
    Remove(owner);
    handlers_.push_back({owner, std::move(handler), nextSerial_++});
}

void GameEvents::OnLanguageChangeDelegate::Remove(const void* owner) {
    std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
}

bool GameEvents::OnLanguageChangeDelegate::Contains(const void* owner) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [owner](const Entry& e) { return e.owner == owner; });
}

void GameEvents::OnLanguageChangeDelegate::Invoke() {
    // A handler may hide labels (removing handlers) or show others (adding them): walk a snapshot and
    // call only the entries that are still present.
    std::vector<unsigned> serials;
    serials.reserve(handlers_.size());
    for (const Entry& e : handlers_) serials.push_back(e.serial);
    for (unsigned serial : serials) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [serial](const Entry& e) { return e.serial == serial; });
        if (it == handlers_.end()) continue;
        std::function<void()> call = it->handler;  // the entry may go while it runs
        call();
    }
}

void GameEvents::Awake() {
    if (!world().ClaimSingleOrLeave(this)) return;
}

void GameEvents::OnDestroy() {
    world().UnregisterSingle(this);
}

}  // namespace qm
