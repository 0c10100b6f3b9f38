#pragma once
// Drives a world without a window for the script driver: fixed 1/60 s frames, input by scene path.

#include <functional>
#include <string>

#include "engine/StateDump.h"
#include "engine/World.h"
#include "platform/headless/DriverHost.h"

namespace qm {

class HeadlessHost : public DriverHost {
public:
    using KeyHandler = std::function<bool(const std::string& name)>;
    using FrameRunner = std::function<void(double realDelta)>;

    /// `frame` runs one drawn frame of the game (services first, then the world).
    HeadlessHost(World& world, StateDump& dump, FrameRunner frame, KeyHandler keys = {})
        : world_(world), dump_(dump), frame_(std::move(frame)), keys_(std::move(keys)) {}

    void AdvanceFrame() override { frame_(1.0 / 60.0); }
    nlohmann::ordered_json Dump() override { return dump_.Build(world_); }
    std::string Tap(const std::string& path) override;
    std::string Drag(const std::string& from, const std::string& to) override;
    std::string Key(const std::string& name) override;

private:
    World& world_;
    StateDump& dump_;
    FrameRunner frame_;
    KeyHandler keys_;
};

}  // namespace qm
