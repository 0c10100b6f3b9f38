#pragma once
// The components of one kind that are enabled on active objects (colliders, animators, cameras),
// kept by their OnEnable/OnDisable so that queries scan a short list instead of the scene. Order:
// order of enabling. Adding and removing take constant time: a component knows its place, a removal
// leaves a hole, and the holes are closed when the list is next read.

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/WorldSystem.h"

namespace qm {

template <typename T>
class EnabledList : public WorldSystem {
public:
    void Add(T* item) {
        Component& c = *item;
        if (c.enabledListIndex_ != Component::kNotListed) return;
        c.enabledListIndex_ = items_.size();
        items_.push_back(item);
    }
    void Remove(T* item) {
        Component& c = *item;
        if (c.enabledListIndex_ == Component::kNotListed) return;
        items_[c.enabledListIndex_] = nullptr;
        c.enabledListIndex_ = Component::kNotListed;
        ++holes_;
    }
    /// The members in order of enabling; valid until the next Add or Remove.
    const std::vector<T*>& items() const {
        if (holes_ > 0) Close();
        return items_;
    }
    size_t size() const { return items_.size() - holes_; }

private:
    void Close() const {
        size_t kept = 0;
        for (T* item : items_) {
            if (!item) continue;
            static_cast<Component&>(*item).enabledListIndex_ = kept;
            items_[kept++] = item;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable size_t holes_ = 0;
};

}  // namespace qm
