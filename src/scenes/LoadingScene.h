#pragma once
// The loading scene: the data manager (first, so that its start-up runs before anything reads the
// saved state), the camera and the loading screen with its logos, quote and progress bar.

#include "state/DataManager.h"

#include <array>

namespace qm {

class World;

/// The logo's pictures: for every language but Chinese, and for Chinese.
inline constexpr std::array<const char*, 2> kLogoPictures{"logo", "logo_zh"};

void BuildLoadingScene(World& world, const DataManager::Context& context);

}  // namespace qm
