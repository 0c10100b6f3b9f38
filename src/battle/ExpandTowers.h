#pragma once
// The purchase popup of a base expansion; its price is the configured gem cost of that number.

#include "engine/FieldTable.h"
#include "battle/ExpandPopup.h"

#include <optional>

namespace qm {

class ExpandTowers : public ComponentOf<ExpandTowers, ExpandPopup> {
public:
    int wallExt = 0;  ///< the expansion number shown

    template <typename V>
    static void Fields(V& v) {
        ExpandPopup::Fields(v);
        v.Value("wallExt", &ExpandTowers::wallExt);
    }

    void Setup(int wallExtNumber) override;
    int Number() const override { return wallExt; }
    /// The gem price of expansion `wallExt`; INT_MAX (logged) when the configuration has none, so
    /// that it can never be bought.
    int GetCost() const;

protected:
    std::optional<float> Price() const override;
    NullableList<int>& Bought(SaveData& data) const override { return data.wallExtends; }

private:
    std::optional<int> ConfiguredCost() const;
};

}  // namespace qm
