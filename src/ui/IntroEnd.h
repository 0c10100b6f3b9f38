#pragma once
// Stands at the end of the intro: when it is shown, the intro is over.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace qm {

class IntroController;

class IntroEnd : public ComponentOf<IntroEnd> {
public:
    Handle<IntroController> controller;

    void OnEnable() override;
};

}  // namespace qm
