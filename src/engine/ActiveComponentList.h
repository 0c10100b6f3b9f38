#pragma once
// The components of one kind that are enabled on active objects, kept by their OnEnable/OnDisable so
// that queries scan a short list instead of the scene. Order: order of enabling.

#include "engine/WorldSystem.h"

#include <algorithm>
#include <vector>

namespace qm {

template <typename T>
class ActiveComponentList : public WorldSystem {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace qm
