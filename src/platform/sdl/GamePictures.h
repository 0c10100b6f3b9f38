#pragma once
// The game's small pictures, painted in code: one per currency (a gold coin, a cut gem) and the
// zombie head of the remaining-zombie counter. The HUD, the reward popups and the menus name them
// ("coin", "gem", "zombie"), so each currency looks the same wherever it shows.

#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/PixelImage.h"

namespace qm {

class GamePictures {
public:
    static PixelImage Coin(int size);
    static PixelImage Gem(int size);
    static PixelImage Zombie(int size);
    /// Every picture with its name.
    static std::vector<std::pair<std::string, PixelImage>> All(int size = 128);
};

}  // namespace qm
