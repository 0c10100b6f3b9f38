#pragma once
// For the last frame of a closing animation: hides its own object.

#include "engine/Component.h"

namespace qm {

class CloseAnimation : public ComponentOf<CloseAnimation> {
public:
    void Close();
};

}  // namespace qm
