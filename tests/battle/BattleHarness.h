#pragma once
// The real app, offline, in a temporary data directory, with the shipped game scene: start-up takes
// the shipped configuration, loads the game scene and sets the battle up. A save file may be put in
// place before the start, and every write of the data directory can be watched.

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "state/DataManager.h"
#include "engine/World.h"
#include "app/GameApp.h"
#include "app/HeadlessAppOptions.h"
#include "battle/Game.h"
#include "data/SaveCodec.h"
#include "data/SaveFile.h"
#include "platform/TempDir.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/GameScene.h"

namespace qm::test {

/// Storage that tells a test about every write before it happens.
class WatchedStorage final : public Storage {
public:
    explicit WatchedStorage(Storage& inner) : inner_(inner) {}
    std::function<void(std::string_view name)> beforeWrite;

    std::string DataDirectory() const override { return inner_.DataDirectory(); }
    std::string PathOf(std::string_view name) const override { return inner_.PathOf(name); }
    std::optional<std::string> ReadText(std::string_view name, size_t maxBytes) const override {
        return inner_.ReadText(name, maxBytes);
    }
    bool WriteText(std::string_view name, std::string_view content) override {
        if (beforeWrite) beforeWrite(name);
        return inner_.WriteText(name, content);
    }
    void WriteLater(std::string_view name, std::string content) override {
        if (beforeWrite) beforeWrite(name);
        inner_.WriteLater(name, std::move(content));
    }
    bool Flush(std::string_view name, std::chrono::milliseconds limit) override { return inner_.Flush(name, limit); }
    bool Exists(std::string_view name) const override { return inner_.Exists(name); }
    bool Remove(std::string_view name) override { return inner_.Remove(name); }
    bool Rename(std::string_view from, std::string_view to) override { return inner_.Rename(from, to); }

private:
    Storage& inner_;
};

class BattleHarness {
public:
    /// Starts the app; with `save`, that state is the save file found at start; with `ads`, that video
    /// network serves the ad controller. The player is past the tutorial unless `newPlayer` is set.
    explicit BattleHarness(const std::optional<SaveData>& save = std::nullopt, bool runToSetup = true,
                           RewardedVideoService* ads = nullptr, bool newPlayer = false)
        : services_(HeadlessServicesIn(dir_.Path())), storage_(services_.storage),
          app_(HeadlessAppOptions(!newPlayer),
               Services{services_.mailbox, *services_.http, storage_, services_.resources, services_.system,
                        services_.screen, services_.urls, services_.clock, nullptr, ads}) {
        if (save) {
            const std::vector<uint8_t> bytes = SaveCodec::Encode(*save);
            std::ofstream(dir_.Path() / "qm.dat", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        app_.scenes().Register(DataManager::kGameScene, [this](World& w) {
            BuildGameScene(w, app_.dump(), services_.resources);
        });
        app_.Boot();
        if (runToSetup && !RunUntil([this] { return world().Single<Game>() && world().Single<Game>()->gameLoaded; }))
            throw std::runtime_error("the battle was not set up: " + app_.FatalError());
    }
    ~BattleHarness() { app_.Shutdown(); }

    GameApp& app() { return app_; }
    World& world() { return app_.world(); }
    Game& game() {
        if (!world().Single<Game>()) throw std::logic_error("no game controller");
        return *world().Single<Game>();
    }
    DataManager& dm() { return *world().Single<DataManager>(); }
    WatchedStorage& storage() { return storage_; }
    LocalWallClock& clock() { return services_.clock; }
    nlohmann::ordered_json Dump() { return app_.dump().Build(app_.world()); }
    SceneObject& At(const std::string& path) {
        SceneObject* o = world().FindByPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_.Frame(1.0 / 60.0);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) app_.Frame(1.0 / 60.0);
        return done();
    }
    bool SaveFileExists() {
        (void)services_.storage.Flush("qm.dat", DataManager::kFlushLimit);
        return std::filesystem::exists(dir_.Path() / "qm.dat");
    }
    /// The save file as it is on disk once the saves handed to the storage are written.
    SaveData SavedState() {
        (void)services_.storage.Flush("qm.dat", DataManager::kFlushLimit);
        SaveData data;
        std::string error;
        if (!ReadSaveFile((dir_.Path() / "qm.dat").string(), data, error))
            throw std::runtime_error("cannot read the save file: " + error);
        return data;
    }

private:
    TempDir dir_;
    HeadlessServices services_;
    WatchedStorage storage_;
    GameApp app_;
};

/// A saved state holding one record for map 1.
inline SaveData SaveWithRecord(int wave, std::optional<std::vector<LevelBuilding>> buildings) {
    SaveData data;
    data.user_id = "00000000-0000-4000-8000-000000000000";
    data.money = 500;
    data.gems = 30;
    data.introSkipped = true;
    data.appStarts = 3;  // not a first start: the balances stay as saved
    LevelData record;
    record.level = 1;
    record.wave = wave;
    record.zombiesKilled = 12;
    record.buildings = std::move(buildings);
    data.levelData = std::vector<LevelData>{record};
    return data;
}

}  // namespace qm::test
