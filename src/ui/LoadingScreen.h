#pragma once
// The loading scene's screen: the logo for the player's language, the quote for English players
// and a progress bar that follows start-up. One per loading scene, found in its world's registry.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace qm {

class Image;

class LoadingScreen : public ComponentOf<LoadingScreen> {
public:

    /// The two logo pictures: [0] for every language but Chinese, [1] for "zh-CN".
    std::vector<ObjectRef> logos;
    ObjectRef quote;
    /// Filled from 0 to 1 with the start-up progress.
    Handle<Image> progressFill;
    float progress = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace qm
