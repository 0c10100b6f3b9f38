#pragma once
// An information popup that its button opens: shows its own object.

#include "engine/Component.h"

namespace qm {

class InfoPopup : public ComponentOf<InfoPopup> {
public:
    void OpenPopup();
};

}  // namespace qm
