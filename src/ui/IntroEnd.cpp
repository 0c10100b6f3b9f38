/*
 * Turns the activation of its object into the controller's LoadMap call.
 */
#include "ui/IntroEnd.h"

#include "ui/IntroController.h"

namespace qm {

void IntroEnd::OnEnable() {
    if (controller) controller->LoadMap();
}

}  // namespace qm
