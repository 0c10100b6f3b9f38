#pragma once
// The base of every test that builds a world by hand: a temporary data directory, the headless
// services on it (offline: scripted HTTP without answers) and the world, declared in that order so
// that the world goes first. The world is shut down (every OnDisable and OnDestroy, its registry
// emptied) in the destructor whatever the test did; WorldFixture does it already in TearDown, while
// the fixture's own members, which the world's components may point at, are still there.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/World.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessServices.h"

namespace qm::test {

class TestWorld {
public:
    /// `scratch`: where the temporary data directory goes.
    explicit TestWorld(const std::filesystem::path& scratch = std::filesystem::temp_directory_path())
        : dir(scratch), services(Offline(dir)), view(services.View()) {}
    ~TestWorld() { world.Shutdown(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    TempDir dir;
    HeadlessServices services;
    Services view;
    World world;

private:
    static HeadlessServices::Options Offline(const TempDir& d) {
        HeadlessServices::Options o;
        o.dataDirectory = d.Path().string();
        return o;
    }
};

class WorldFixture : public ::testing::Test, public TestWorld {
protected:
    void TearDown() override { world.Shutdown(); }
};

}  // namespace qm::test
