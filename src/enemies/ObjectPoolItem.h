#pragma once
// One entry of a pool's recipe: a template and how many copies the pool makes of it up front.

#include "engine/FieldTable.h"
#include "engine/Handle.h"

namespace qm {

struct ObjectPoolItem {
    int amountToPool = 0;
    ObjectRef objectToPool;  // a template
    /// Kept from the recipe; pools grow on demand whatever it says.
    bool shouldExpand = true;

    template <typename V>
    static void Fields(V& v) {
        v.Value("amountToPool", &ObjectPoolItem::amountToPool);
        v.Template("objectToPool", &ObjectPoolItem::objectToPool);
        v.Value("shouldExpand", &ObjectPoolItem::shouldExpand);
    }
};

}  // namespace qm
