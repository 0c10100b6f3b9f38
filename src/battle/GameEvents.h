#pragma once
// Holder of the language-change notification. Labels that show translated text subscribe while they
// are shown and translate themselves again when the settings menu raises it.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/WorldSystem.h"

namespace qm {

class GameEvents : public ComponentOf<GameEvents> {
public:
    /// A list of handlers without arguments. A handler is known by its owner, the way a delegate is
    /// known by its target, so that the owner can take it out again when hidden.
    class OnLanguageChangeDelegate : public WorldSystem {
    public:
        /// Adds a handler; an owner holds at most one, a second Add replaces the first.
        void Add(const void* owner, std::function<void()> handler);
        void Remove(const void* owner);
        /// Calls the handlers present when it starts; one that is removed meanwhile is not called.
        void Invoke();
        size_t Count() const { return handlers_.size(); }
        bool Contains(const void* owner) const;

    private:
        struct Entry {
            const void* owner;
            std::function<void()> handler;
            unsigned serial;
        };
        std::vector<Entry> handlers_;
        unsigned nextSerial_ = 1;
    };

    /// The world's language-change handlers, so that none outlives its world.
    static OnLanguageChangeDelegate& LanguageChange(World& world);

    /// The first GameEvents made; a later one destroys its own scene object.

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qm
