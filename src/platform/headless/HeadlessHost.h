#pragma once
// Drives a world without a window for the script driver: fixed 1/60 s frames, a 720 x 1280 screen,
// and pointer input aimed at objects by scene path.

#include "platform/headless/DriverHost.h"

#include "engine/PointerRouter.h"
#include "engine/StateDump.h"
#include "engine/World.h"

#include <functional>
#include <string>

namespace qm {

class PathFileTransfer;

class HeadlessHost : public DriverHost {
public:
    using KeyHandler = std::function<bool(const std::string& name)>;
    using FrameRunner = std::function<void(double realDelta)>;
    /// Frames a drag takes from press to release.
    static constexpr int kDragFrames = 12;

    /// `frame` runs one drawn frame of the game (services first, then the world).
    HeadlessHost(World& world, StateDump& dump, PointerRouter& pointer, FrameRunner frame, KeyHandler keys = {});

    void AdvanceFrame() override { frame_(1.0 / 60.0); }
    nlohmann::ordered_json Dump() override { return dump_.Build(world_); }
    nlohmann::ordered_json DumpOf(std::span<const std::string_view> members) override {
        return dump_.Build(world_, members);
    }
    std::string Tap(const std::string& path) override;
    std::string Drag(const std::string& from, const std::string& to) override;
    std::string Key(const std::string& name) override;
    std::string ExportSave(const std::string& path) override;
    std::string ImportSave(const std::string& path) override;
    /// The transfer export-save and import-save drive; without one they fail.
    void SetTransfer(PathFileTransfer* transfer) { transfer_ = transfer; }
    bool StopRequested() const override { return stop_ && stop_(); }
    void SetStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }

private:
    /// The screen point of the object at `path`, or an error.
    std::string Locate(const std::string& path, Vec2& screen);

    World& world_;
    StateDump& dump_;
    PointerRouter& pointer_;
    FrameRunner frame_;
    KeyHandler keys_;
    std::function<bool()> stop_;
    PathFileTransfer* transfer_ = nullptr;
};

}  // namespace qm
