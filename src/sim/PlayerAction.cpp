/*
 * Turns an action into one readable phrase, such as "drag A onto B (merge)", and leaves the
 * brackets out when no reason was given.
 */
#include "sim/PlayerAction.h"

namespace qm {

std::string PlayerAction::Describe() const {
    std::string text;
    switch (kind) {
        case Kind::None:
            text = "wait";
            break;
        case Kind::Tap:
            text = "tap " + target;
            break;
        case Kind::Drag:
            text = "drag " + target + " onto " + onto;
            break;
        case Kind::Key:
            text = "key " + target;
            break;
    }
    if (!why.empty()) text += " (" + why + ")";
    return text;
}

}  // namespace qm
