/*
 * Stores the barricade number before Open, which reads it through CanBuy.
 */
#include "battle/ExpandBarricade.h"

namespace qm {

void ExpandBarricade::Setup(int barricadeExtNumber) {
    barricadeExt = barricadeExtNumber;
    Open();
}

}  // namespace qm
