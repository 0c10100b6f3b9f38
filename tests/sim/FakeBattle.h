#pragma once
// A small stand-in for the game behind the driver interface: slots that build towers, towers that
// take a build time and merge when dragged onto an equal one, a speed control, a start-wave button,
// waves that last a while and cost the wall hit points, and, when asked for, an upgrade menu opened
// from the crafter with two category tabs and a purchase popup, and a tutorial step that points at
// the wall panel. Its dump has the members and paths
// of the real game's dump, so the autoplayer and the simulator loop can be tested against rules
// whose outcome the test knows.

#include "platform/headless/DriverHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

class FakeBattle : public DriverHost {
public:
    static constexpr const char* kSpeed = "Canvas/HUD/BottomBar/ButtonSpeed";
    static constexpr const char* kSpawn = "Canvas/HUD/ButtonSpawn";
    static constexpr const char* kCrafter = "Field/Buildings/Crafter";
    static constexpr const char* kMenu = "Canvas/Panels/UpgradeMenu";
    static constexpr const char* kPopup = "Canvas/Panels/UpgradePopup";
    static constexpr const char* kExpansionButton = "Field/Base/WallExtend/BuyButtons/Buy1";
    static constexpr const char* kExpansionPopup = "Canvas/Panels/ExpandTowers/Window";
    static constexpr const char* kWallOpener = "Canvas/HUD/WallPanel/ButtonUpgradeWall";
    static constexpr const char* kWallMenu = "Canvas/Panels/UpgradeWall/Window";
    static constexpr const char* kCalendarCloser = "Canvas/Panels/DailyRewardPopup/Window/ButtonClose";
    static constexpr const char* kWallPanel = "Canvas/HUD/WallPanel/WallHealth";

    int slots = 6;
    double buildSeconds = 3;
    double waveSeconds = 30;
    /// Wall hit points a wave takes, by wave number and the sum of the tower levels.
    std::function<float(int wave, int levelSum)> wallLoss = [](int, int) { return 0.0f; };
    std::set<int> brokenSlots;
    bool mergeWorks = true;
    bool withMenu = false;
    /// The purchase popup's closer does nothing.
    bool stuckPopup = false;
    bool spawnShown = true;
    /// One base expansion, offered between waves from this wave counter on.
    int expansionFromWave = 1000;
    float expansionCost = 40;
    bool expansionBought = false;
    /// The wall menu (one row, wall_hp), whose opener shows between waves from this wave counter
    /// on, as the real wall panel does after the first waves.
    int wallMenuFromWave = 1000;
    /// Every this many wall purchases a bonus popup covers the wall menu until it is collected.
    int wallBonusEvery = 0;
    /// The first time the wall menu opens, a popup opens by itself beneath it (as the daily calendar
    /// can): it blocks every tap outside the wall menu, and its closer reacts only once the wall menu
    /// no longer covers it.
    bool calendarBeneathWallMenu = false;
    bool calendarOpen = false;
    /// The wall's tutorial step shows once the upgrade menu has opened after the first cleared wave
    /// (the game's step comes a little after a wave, while a player may be shopping); a tap on the
    /// panel ends it, unless the menu or its popup covers the panel.
    bool wallStep = false;
    bool wallStepDone = false;

    int timeScale = 1;
    double time = 0;
    int wave = 0;
    bool waveActive = false;
    bool gameOver = false;
    float wall = 100;
    float money = 0;
    float gems = 0;
    std::map<std::string, int> upgradeLevels;
    std::vector<std::string> taps;
    int drags = 0;

    struct Tower {
        int level;
        double readyAt;
        int slot;
    };
    std::vector<Tower> towers;

    FakeBattle() { built_.assign(static_cast<size_t>(slots), false); }

    void Resize(int count) {
        slots = count;
        built_.assign(static_cast<size_t>(count), false);
    }

    static std::string SlotPath(int i) { return "Field/Base/Slots/Slot" + std::to_string(i + 1); }
    static std::string TowerPath(size_t k) { return "Field/Buildings/Tower[" + std::to_string(k) + "]"; }
    static std::string RowPath(const std::string& type) { return std::string(kMenu) + "/Rows/" + type; }
    static float Price(int level) { return 50.0f * static_cast<float>(level + 1); }
    static bool WorkerUpgrade(const std::string& type) {
        return type == "workers" || type == "carry" || type == "speed";
    }

    int LevelSum() const {
        int sum = 0;
        for (const Tower& t : towers) sum += t.level;
        return sum;
    }

    void AdvanceFrame() override {
        time += timeScale / 60.0;
        if (!waveActive || gameOver) return;
        if (time - waveStart_ >= waveSeconds) {
            wall -= wallLoss(wave + 1, LevelSum());
            if (wall <= 0) {
                wall = 0;
                gameOver = true;
                return;
            }
            ++wave;
            waveActive = false;
            gems += 1;
            money += 100;
        }
    }

    nlohmann::ordered_json Dump() override {
        nlohmann::ordered_json d;
        d["time"] = time;
        d["gameLoaded"] = true;
        d["money"] = money;
        d["gems"] = gems;
        d["timeScale"] = timeScale;
        d["gameOver"] = gameOver;
        d["wallHealth"] = wall;
        d["maxWallHealth"] = 100;
        if (WallStepShown()) d["tutorial"] = {{"mode", false}, {"step", 8}, {"target", kWallPanel}};
        const int total = total_;
        const int killed =
            waveActive ? std::min(total, static_cast<int>(total * (time - waveStart_) / waveSeconds)) : total;
        d["enemies"] = {{"onField", waveActive ? total - killed : 0},
                        {"totalZombies", total},
                        {"killedZombies", killed},
                        {"waveActive", waveActive},
                        {"wave", wave}};
        auto& buildings = d["buildings"] = nlohmann::ordered_json::array();
        buildings.push_back({{"type", "Crafter"}, {"level", 1}, {"active", true}, {"path", kCrafter}});
        for (size_t k = 0; k < towers.size(); ++k)
            buildings.push_back({{"type", "Tower"},
                                 {"level", towers[k].level},
                                 {"active", time >= towers[k].readyAt},
                                 {"slot", towers[k].slot},
                                 {"path", TowerPath(k)}});
        auto& slotList = d["slots"] = nlohmann::ordered_json::array();
        for (int i = 0; i < slots; ++i)
            slotList.push_back({{"index", i},
                                {"built", static_cast<bool>(built_[i])},
                                {"slotEnabled", true},
                                {"path", SlotPath(i)}});
        auto& controls = d["controls"] = nlohmann::ordered_json::array();
        auto control = [&](const std::string& path, bool visible, bool interactable = true) {
            controls.push_back(
                {{"path", path}, {"kind", "button"}, {"interactable", interactable}, {"visible", visible}});
        };
        control(kSpeed, true);
        control(kExpansionButton, wave >= expansionFromWave && !waveActive && !expansionBought);
        control(std::string(kExpansionPopup) + "/ButtonBuy", expansionPopup_, gems >= expansionCost);
        control(std::string(kExpansionPopup) + "/ButtonClose", expansionPopup_);
        control(kSpawn, spawnShown && !waveActive);
        control(kWallOpener, wave >= wallMenuFromWave && !waveActive);
        control(std::string(kWallMenu) + "/ButtonClose", wallMenuOpen_);
        control(std::string(kWallMenu) + "/wall_hp/ButtonUpgrade", wallMenuOpen_,
                money >= Price(upgradeLevels["wall_hp"]));
        control(std::string(kWallMenu) + "/RewardPopup/ButtonCollect", wallMenuOpen_ && wallBonus_);
        control(kCalendarCloser, calendarOpen);
        // The popup stack, bottom first, as the game lists it: the calendar opened beneath the menu.
        auto& stack = d["popups"]["shown"] = nlohmann::ordered_json::array();
        auto popup = [&](bool open, const std::string& path, const std::string& closePath) {
            if (open) stack.push_back({{"name", path.substr(path.rfind('/') + 1)}, {"path", path}, {"closePath", closePath}});
        };
        popup(calendarOpen, "Canvas/Panels/DailyRewardPopup", kCalendarCloser);
        popup(expansionPopup_, "Canvas/Panels/ExpandTowers", std::string(kExpansionPopup) + "/ButtonClose");
        popup(wallMenuOpen_, "Canvas/Panels/UpgradeWall", std::string(kWallMenu) + "/ButtonClose");
        popup(wallMenuOpen_ && wallBonus_, std::string(kWallMenu) + "/RewardPopup",
              std::string(kWallMenu) + "/RewardPopup/ButtonCollect");
        popup(withMenu && menuOpen_, kMenu, std::string(kMenu) + "/ButtonClose");
        popup(withMenu && popupOpen_, kPopup, std::string(kPopup) + "/ButtonClose");
        if (withMenu) {
            control(std::string(kMenu) + "/ButtonClose", menuOpen_);
            control(std::string(kMenu) + "/Tabs/TabTower", menuOpen_);
            control(std::string(kMenu) + "/Tabs/TabWorkers", menuOpen_);
            for (const char* type : {"tower_damage", "tower_range", "workers", "carry"}) {
                const bool shown = menuOpen_ && WorkerUpgrade(type) == workerTab_;
                control(RowPath(type), shown, money >= Price(upgradeLevels[type]));
            }
            control(std::string(kPopup) + "/ButtonClose", popupOpen_);
        }
        return d;
    }

    std::string Tap(const std::string& path) override {
        taps.push_back(path);
        if (calendarOpen && !(wallMenuOpen_ && path.starts_with(kWallMenu))) {
            if (path == kCalendarCloser && !wallMenuOpen_) calendarOpen = false;
            return {};
        }
        if (path == kSpeed) {
            timeScale = timeScale >= 32 ? 1 : timeScale * 2;
            return {};
        }
        if (path == kSpawn) {
            if (!waveActive) {
                waveActive = true;
                waveStart_ = time;
                total_ = 10 + wave;
            }
            return {};
        }
        if (path == kExpansionButton) {
            expansionPopup_ = true;
            return {};
        }
        if (path == kWallOpener && wave >= wallMenuFromWave && !waveActive) {
            wallMenuOpen_ = true;
            calendarOpen = std::exchange(calendarBeneathWallMenu, false);
            return {};
        }
        if (wallMenuOpen_ && path.starts_with(kWallMenu)) {
            if (path.ends_with("/ButtonClose")) wallMenuOpen_ = false;
            if (path.ends_with("/ButtonCollect")) wallBonus_ = false;
            const float price = Price(upgradeLevels["wall_hp"]);
            // The bonus popup covers the row; it stays up when the menu closes.
            if (path.ends_with("/ButtonUpgrade") && money >= price && !wallBonus_) {
                money -= price;
                const int level = ++upgradeLevels["wall_hp"];
                wallBonus_ = wallBonusEvery > 0 && level % wallBonusEvery == 0;
            }
            return {};
        }
        if (expansionPopup_) {
            if (path == std::string(kExpansionPopup) + "/ButtonBuy" && gems >= expansionCost) {
                gems -= expansionCost;
                expansionBought = true;
            }
            if (path.starts_with(kExpansionPopup)) expansionPopup_ = false;
            return {};
        }
        if (path == kWallPanel) {
            if (WallStepShown() && !menuOpen_ && !popupOpen_) wallStepDone = true;
            return {};
        }
        for (int i = 0; i < slots; ++i) {
            if (path != SlotPath(i)) continue;
            if (built_[i]) return "'" + path + "' is not active";
            if (!brokenSlots.count(i)) {
                built_[i] = true;
                towers.push_back({1, time + buildSeconds, i});
            }
            return {};
        }
        if (withMenu) return TapMenu(path);
        if (path == kCrafter) return {};  // no menu behind it
        return "no object at '" + path + "'";
    }

    std::string Drag(const std::string& from, const std::string& to) override {
        ++drags;
        for (int i = 0; i < 13; ++i) AdvanceFrame();
        size_t a = towers.size(), b = towers.size();
        for (size_t k = 0; k < towers.size(); ++k) {
            if (TowerPath(k) == from) a = k;
            if (TowerPath(k) == to) b = k;
        }
        if (a == towers.size() || b == towers.size()) return "no object at '" + from + "'";
        if (!mergeWorks || a == b || towers[a].level != towers[b].level || time < towers[a].readyAt ||
            time < towers[b].readyAt)
            return {};
        ++towers[b].level;
        built_[towers[a].slot] = false;
        towers.erase(towers.begin() + static_cast<long>(a));
        return {};
    }

    std::string Key(const std::string& name) override { return "no binding for key '" + name + "'"; }

private:
    bool WallStepShown() const { return wallStepDue_ && !wallStepDone; }

    std::string TapMenu(const std::string& path) {
        const std::string menu = kMenu;
        if (popupOpen_) {
            // The popup covers the menu: only its own closer reacts.
            if (path == std::string(kPopup) + "/ButtonClose") popupOpen_ = stuckPopup;
            return {};
        }
        if (path == kCrafter) {
            menuOpen_ = true;
            wallStepDue_ = wallStepDue_ || (wallStep && wave >= 1);
            workerTab_ = false;
            return {};
        }
        if (!menuOpen_) return "'" + path + "' is not active";
        if (path == menu + "/ButtonClose")
            menuOpen_ = false;
        else if (path == menu + "/Tabs/TabTower")
            workerTab_ = false;
        else if (path == menu + "/Tabs/TabWorkers")
            workerTab_ = true;
        else {
            for (const char* type : {"tower_damage", "tower_range", "workers", "carry"}) {
                if (path != RowPath(type) || WorkerUpgrade(type) != workerTab_) continue;
                const float price = Price(upgradeLevels[type]);
                if (money < price) return {};
                money -= price;
                ++upgradeLevels[type];
                popupOpen_ = true;
                return {};
            }
            return "no object at '" + path + "'";
        }
        return {};
    }

    std::vector<char> built_;
    double waveStart_ = 0;
    bool wallStepDue_ = false;
    int total_ = 0;
    bool menuOpen_ = false;
    bool workerTab_ = false;
    bool popupOpen_ = false;
    bool expansionPopup_ = false;
    bool wallMenuOpen_ = false;
    bool wallBonus_ = false;
};

}  // namespace qm::test
