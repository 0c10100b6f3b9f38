#include "app/IntroEnd.h"

#include "app/IntroController.h"

namespace qm {

void IntroEnd::OnEnable() {
    if (controller) controller->LoadMap();
}

}  // namespace qm
