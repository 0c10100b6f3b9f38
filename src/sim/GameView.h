#pragma once
// What the autoplayer sees of the game: the headless driver's state dump, read into plain fields.
// Members the running build does not write keep their defaults, so the autoplayer works with
// whatever the dump holds and says what it misses.

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct BuildingView {
    std::string type;  ///< "Tower" or "Crafter"
    int level = 1;
    /// Not still building: a tower that can be picked up and merged onto.
    bool active = true;
    int slot = -1;
    std::string path;
};

struct SlotView {
    int index = 0;
    bool built = false;
    bool slotEnabled = true;
    std::string path;
    /// On the field: the slots of an expansion show once it is bought.
    bool shown = true;
};

/// The tutorial as the dump shows it: the step on screen (0 for none) and what it asks for.
struct TutorialView {
    /// The tutorial leads the player (the game holds back other controls meanwhile).
    bool mode = false;
    int step = 0;
    /// What to tap; for the merge lesson the tower to pick up.
    std::string target;
    /// The merge lesson's tower to drop onto.
    std::string dragTo;
    /// The box's Next button, when it shows one.
    std::string nextPath;
};

/// A shown popup as the dump's popup stack lists it.
struct PopupView {
    std::string path;
    /// The control that closes it; empty when it has none.
    std::string closePath;
    /// A card (false) leaves the controls beside it free.
    bool modal = true;
};

struct ControlView {
    std::string path;
    bool interactable = false;
    bool visible = false;
    /// The last element of the path: the control's own object name.
    std::string_view Name() const;
};

class GameView {
public:
    static GameView FromDump(const nlohmann::ordered_json& dump);
    /// The dump members FromDump reads; a dump of these alone gives the same view.
    static constexpr std::array<std::string_view, 15> kMembers{
        "gameLoaded", "time",    "money",   "gems",  "wave",  "waveActive", "timeScale", "gameOver",
        "wallHealth", "maxWallHealth", "tutorial", "enemies", "buildings", "slots", "controls"};

    bool gameLoaded = false;
    double time = 0;  ///< scaled game seconds since the world started
    float money = 0;
    float gems = 0;
    int wave = 0;  ///< waves cleared on this map
    bool waveActive = false;
    int timeScale = 1;
    bool gameOver = false;
    float wallHealth = 0;
    float maxWallHealth = 0;
    /// Zombies on the field now.
    int enemiesOnField = 0;
    /// The running or last wave's size and kills so far; -1 when the dump does not tell.
    int totalZombies = -1;
    int killedZombies = -1;
    /// Kills on this map over all waves; -1 when the dump does not tell.
    int enemyKilled = -1;
    TutorialView tutorial;
    std::vector<BuildingView> buildings;
    std::vector<SlotView> slots;
    std::vector<ControlView> controls;
    /// The shown popups, bottom first: the last one is on top and takes the taps.
    std::vector<PopupView> popups;

    /// The first visible control named `name`, else the first hidden one, else none.
    const ControlView* Control(std::string_view name) const;
    const BuildingView* Building(std::string_view type) const;
    std::vector<const BuildingView*> Towers() const;
    /// Towers by level: element L counts the towers of level L (element 0 is unused).
    std::vector<int> TowersByLevel() const;
};

}  // namespace qm
