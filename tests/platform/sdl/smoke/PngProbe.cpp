// Checks a screenshot of the portrait canvas:
//   qm_png_probe FILE [--not-blank] [--at X,Y=#RRGGBB[/TOLERANCE]]...
// X, Y are canvas units (720 x 1280, origin top-left), mapped onto the picture as the window
// letterboxes the canvas. Prints what it finds; exits 1 on the first mismatch.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "engine/Letterbox.h"
#include "platform/sdl/Screenshot.h"

namespace {
// Loads one picture and runs the checks from the command line on it in argument order, so what
// earlier checks printed stands even when a later one fails. NotBlank counts the picture's RGB
// colours, leaving alpha out, and wants at least 64 of them with none covering 60% or more. Probe
// turns a canvas point into a pixel and compares it channel by channel. Both only read the picture
// and answer with a bool, which main turns into the exit code.
bool NotBlank(const qm::PixelImage& image) {
    std::map<uint32_t, long> counts;
    const long total = static_cast<long>(image.width) * image.height;
    for (long i = 0; i < total; ++i) {
        const uint8_t* p = image.rgba.data() + i * 4;
        ++counts[(uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]];
    }
    long largest = 0;
    for (const auto& [colour, n] : counts) largest = std::max(largest, n);
    std::cout << "colours: " << counts.size() << ", largest share " << (100 * largest / total) << "%\n";
    // The share is compared in integers: of 10000 pixels, 5999 in one colour pass (59990 < 60000)
    // and 6000 do not.
    return counts.size() >= 64 && largest * 10 < total * 6;
}

bool Probe(const qm::PixelImage& image, const std::string& wanted) {
    float x = 0, y = 0;
    unsigned rgb = 0;
    int tolerance = 24;
    // Three conversions are enough because the tolerance is optional: without it sscanf returns 3
    // and the preset 24 stays.
    if (std::sscanf(wanted.c_str(), "%f,%f=#%6x/%d", &x, &y, &rgb, &tolerance) < 3) {
        std::cerr << "bad probe '" << wanted << "' (want X,Y=#RRGGBB[/TOLERANCE])\n";
        return false;
    }
    const qm::Letterbox box(qm::Vec2{static_cast<float>(image.width), static_cast<float>(image.height)});
    // Probes count from the canvas's top-left corner; the letterbox's canvas runs up from the bottom.
    const qm::Vec2 pixel = box.CanvasToScreen(qm::Vec2{x, qm::Letterbox::kCanvasSize.y - y});
    const int px = static_cast<int>(pixel.x), py = static_cast<int>(pixel.y);
    if (px < 0 || py < 0 || px >= image.width || py >= image.height) {
        std::cerr << "probe " << wanted << " lies outside the picture\n";
        return false;
    }
    const uint8_t* p = image.At(px, py);
    const int want[3] = {int(rgb >> 16) & 255, int(rgb >> 8) & 255, int(rgb) & 255};
    bool ok = true;
    // The tolerance holds for each channel separately and is inclusive: a wanted 128 with
    // tolerance 24 accepts 104 to 152.
    for (int c = 0; c < 3; ++c) ok = ok && std::abs(p[c] - want[c]) <= tolerance;
    std::printf("%s: pixel (%d, %d) is #%02X%02X%02X%s\n", wanted.c_str(), px, py, p[0], p[1], p[2], ok ? "" : "  MISMATCH");
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: qm_png_probe FILE [--not-blank] [--at X,Y=#RRGGBB[/TOLERANCE]]...\n";
        return 2;
    }
    const auto image = qm::Screenshot::Load(argv[1]);
    if (!image) return 1;
    std::cout << argv[1] << ": " << image->width << "x" << image->height << "\n";
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--not-blank") {
            if (!NotBlank(*image)) {
                std::cerr << "the picture is blank or nearly one colour\n";
                return 1;
            }
        } else if (a == "--at" && i + 1 < argc) {
            if (!Probe(*image, argv[++i])) return 1;
        } else {
            // An --at without a value after it also ends here, with exit code 2 rather than the 1
            // of a failed check.
            std::cerr << "unknown argument '" << a << "'\n";
            return 2;
        }
    }
    return 0;
}
