/*
 * Keeps one process-wide table of 32 layer names, built with the built-in names on first use, and
 * turns names into layer numbers or bit masks by a linear search of it. DefineLayer writes to that
 * table and the lookups read it without a lock, so layers should be named before other threads
 * look them up.
 */
#include "engine/LayerMask.h"

#include "engine/Log.h"

#include <array>

namespace qm {

namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold an empty string, so without this check an empty name would match layer 3,
    // the first slot the built-in names leave free.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    // The reference points into the table, so a later DefineLayer for this layer changes the text
    // the caller sees.
    return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : none;
}

bool LayerMask::DefineLayer(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        LogError("DefineLayer: layer " + std::to_string(layer) + " is out of range 0 to 31");
        return false;
    }
    // Giving a layer its present name again is accepted. An empty name finds no holder, so it
    // passes and leaves the layer unnamed.
    const int holder = NameToLayer(name);
    if (holder >= 0 && holder != layer) {
        LogError("DefineLayer: the name '" + name + "' already belongs to layer " + std::to_string(holder));
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            LogWarning("LayerMask::GetMask: no layer is named '" + std::string(name) + "'");
        else
            mask = mask | Of(layer);
    }
    return mask;
}

}  // namespace qm
