/*
 * Carries out a driver script's taps, drags, keys and save transfers on a world without a window.
 * Paths become screen points through Locate, and an empty returned string means success.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/headless/PathFileTransfer.h"

#include "engine/Camera.h"

namespace qm {

HeadlessHost::HeadlessHost(World& world, StateDump& dump, PointerRouter& pointer, FrameRunner frame, KeyHandler keys)
    : world_(world), dump_(dump), pointer_(pointer), frame_(std::move(frame)), keys_(std::move(keys)) {
    // The camera and the pointer's letterbox get the same canvas size; they must agree for a point
    // computed from the scene to land on its object.
    Camera::SetScreenSize(world_, Letterbox::kCanvasSize);
    pointer_.letterbox = Letterbox(Letterbox::kCanvasSize);
}

// Writes `screen` only on success; an object that is missing, inactive or without a tap point
// gives an error text instead.
std::string HeadlessHost::Locate(const std::string& path, Vec2& screen) {
    SceneObject* target = world_.FindByPath(path);
    if (!target) return "no object at '" + path + "'";
    if (!target->activeInHierarchy()) return "'" + path + "' is not active";
    const auto point = pointer_.TapPointOf(*target);
    if (!point) return "'" + path + "' has no place on the screen";
    screen = *point;
    return {};
}

std::string HeadlessHost::Tap(const std::string& path) {
    Vec2 at;
    if (std::string error = Locate(path, at); !error.empty()) return error;
    pointer_.Tap(at);
    return {};
}

std::string HeadlessHost::Drag(const std::string& from, const std::string& to) {
    Vec2 start, end;
    // Both ends are located before the press, so a bad path leaves no pointer held down.
    if (std::string error = Locate(from, start); !error.empty()) return error;
    if (std::string error = Locate(to, end); !error.empty()) return error;
    // Moves go frame by frame, as a hand would, so per-frame drag handling sees every step.
    pointer_.Press(start);
    for (int i = 1; i <= kDragFrames; ++i) {
        AdvanceFrame();
        // The cast keeps this from being integer division. From x 100 to 220 the first move lands
        // on 110, the twelfth on 220.
        const float t = static_cast<float>(i) / kDragFrames;
        pointer_.Move(start + (end - start) * t);
    }
    // Gives the final position a frame of its own before the release.
    AdvanceFrame();
    pointer_.Release(end);
    return {};
}

std::string HeadlessHost::Key(const std::string& name) {
    // An empty handler is tested first, since calling an empty std::function throws.
    if (!keys_ || !keys_(name)) return "no binding for key '" + name + "'";
    return {};
}

std::string HeadlessHost::ExportSave(const std::string& path) {
    return transfer_ ? transfer_->ExportTo(path) : DriverHost::ExportSave(path);
}

std::string HeadlessHost::ImportSave(const std::string& path) {
    return transfer_ ? transfer_->ImportFrom(path) : DriverHost::ImportSave(path);
}

}  // namespace qm
