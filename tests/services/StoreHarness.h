#pragma once
// The real app, offline, with the shipped game scene and the local store, in a data directory that
// the test owns, so that a second harness on the same directory is the game's next start. The
// analytics events the game logs are recorded.

#include "state/DataManager.h"
#include "engine/World.h"
#include "app/GameApp.h"
#include "app/HeadlessAppOptions.h"
#include "battle/Game.h"
#include "data/SaveFile.h"
#include "platform/headless/HeadlessServices.h"
#include "services/PurchaseDialog.h"
#include "services/Purchaser.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::test {

class StoreHarness {
public:
    explicit StoreHarness(const std::filesystem::path& dir, LocalPurchaseService::Options store = Store(),
                          std::optional<std::string> shippedDocument = std::nullopt)
        : dir_(dir), services_(HeadlessServicesIn(dir), store), app_(HeadlessAppOptions(), services_.View()) {
        if (shippedDocument) app_.SetShippedDocument(*shippedDocument);
        app_.Boot();
        if (!RunUntil([this] { return world().Single<Game>() && world().Single<Game>()->gameLoaded; }))
            throw std::runtime_error("the battle was not set up: " + app_.FatalError());
        world().Single<DataManager>()->links.logEvent = [this](const std::string& name) { events.push_back(name); };
    }
    ~StoreHarness() { app_.Shutdown(); }

    /// A store that wakes up within a few frames.
    static LocalPurchaseService::Options Store() {
        LocalPurchaseService::Options o;
        o.startupFrames = 3;
        return o;
    }

    Purchaser& store() {
        if (!world().Single<Purchaser>()) throw std::logic_error("no store popup");
        return *world().Single<Purchaser>();
    }
    PurchaseDialog& dialog() {
        if (!world().Single<PurchaseDialog>()) throw std::logic_error("no purchase dialog");
        return *world().Single<PurchaseDialog>();
    }
    DataManager& dm() { return *world().Single<DataManager>(); }
    LocalPurchaseService& service() { return services_.purchases; }
    World& world() { return app_.world(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_.Frame(1.0 / 60.0);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) app_.Frame(1.0 / 60.0);
        return done();
    }
    /// Opens the store and waits until it lists its packs.
    void OpenStore() {
        store().Setup();
        if (!RunUntil([this] { return store().Ready(); })) throw std::runtime_error("the store did not get ready");
    }
    /// Buys through the dialog as a player does: the pack's button, then Buy or Cancel.
    void Buy(const std::string& product, bool confirm) {
        store().BuyConsumable(product);
        if (!RunUntil([this] { return dialog().Shown(); }, 5)) throw std::runtime_error("no dialog for " + product);
        confirm ? dialog().Confirm() : dialog().Cancel();
        Frames(3);
    }
    /// The save file as it is on disk once the saves handed to the storage are written.
    SaveData SavedState() {
        (void)services_.storage.Flush("qm.dat", DataManager::kFlushLimit);
        SaveData data;
        std::string error;
        if (!ReadSaveFile((dir_ / "qm.dat").string(), data, error))
            throw std::runtime_error("cannot read the save file: " + error);
        return data;
    }

    std::vector<std::string> events;

private:
    std::filesystem::path dir_;
    HeadlessServices services_;
    GameApp app_;
};

}  // namespace qm::test
