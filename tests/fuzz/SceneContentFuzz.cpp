// libFuzzer target for scene content (built and run by scripts/fuzz-scene under the address and
// undefined-behaviour sanitizers): any text must be read by the depth-limited reader and built into
// a world as objects, templates, instances and parents, or be refused with a ContentError. The
// registry knows no component, so every component entry is refused the same way.
#include "scenes/SceneContent.h"

#include "engine/ComponentRegistry.h"
#include "engine/World.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qm::World world;
    qm::ComponentRegistry registry;
    qm::SceneContent content(registry);
    try {
        // Twice into one world, as split scene files are built: the second may name the first's objects.
        const nlohmann::ordered_json scene = qm::SceneContent::Parse(text);
        content.Build(world, scene);
        content.Build(world, scene);
    } catch (const qm::ContentError&) {
    }
    return 0;
}
