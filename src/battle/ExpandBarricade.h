#pragma once
// The purchase popup of a barricade: every barricade costs hardcodeCost gems, whatever the
// configuration says.

#include "engine/FieldTable.h"
#include "battle/ExpandPopup.h"

#include <optional>

namespace qm {

class ExpandBarricade : public ComponentOf<ExpandBarricade, ExpandPopup> {
public:
    int barricadeExt = 0;  ///< the barricade number shown
    float hardcodeCost = 100;

    template <typename V>
    static void Fields(V& v) {
        ExpandPopup::Fields(v);
        v.Value("barricadeExt", &ExpandBarricade::barricadeExt);
        v.Value("hardcodeCost", &ExpandBarricade::hardcodeCost);
    }

    void Setup(int barricadeExtNumber) override;
    int Number() const override { return barricadeExt; }

protected:
    std::optional<float> Price() const override { return hardcodeCost; }
    NullableList<int>& Bought(SaveData& data) const override { return data.wallBarricades; }
};

}  // namespace qm
