// The powerup bars, the unlock dialog and the upgrade panel in the shipped game scene, and what the
// battle cells do to the towers and the zombies of a real wave.

#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "engine/World.h"
#include "battle/BuildingSlot.h"
#include "data/Powerup.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "progression/PowerupCell.h"
#include "progression/PowerupDetail.h"
#include "progression/PowerupIdle.h"
#include "progression/Powerups.h"
#include "progression/PowerupsIdle.h"
#include "progression/UpgradePowerup.h"
#include "towers/Tower.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "pathfinding/PathAgent.h"

#include <algorithm>

namespace qm {
namespace {

using test::BattleHarness;

// The wave-boundary test both unlocks and walks this list, so a powerup missing here would escape
// its checks. The order is not that of Game's powerupGame effects, where the drums sit at index 2
// and the frenzy at 3.
constexpr const char* kAll[] = {"zombie_emp", "zombie_nuke", "tower_frenzy", "battle_drums"};

/// A base with two towers (or none), the given powerups unlocked and `money` coins.
SaveData Base(std::vector<std::string> unlocked, float money = 500, bool towers = true) {
    LevelBuilding crafter{"Crafter", 1, 0, 1.6f, 0.16f, 0, 0};
    LevelBuilding tower1{"Tower", 2, 0, 0, 0, 20, 3};
    LevelBuilding tower2{"Tower", 2, 0, 0, 0, 20, 4};
    SaveData save = test::SaveWithRecord(
        0, towers ? std::vector<LevelBuilding>{crafter, tower1, tower2} : std::vector<LevelBuilding>{crafter});
    save.money = money;
    // An empty argument still assigns a list, just one without entries, so a test passing {}
    // starts with every powerup locked.
    save.powerupUnlocked = std::vector<NullableString>(unlocked.begin(), unlocked.end());
    return save;
}

// One running game on a given save, with short ways to the cells, towers and zombies. The
// references and pointers it hands out belong to the harness's world, so they must not outlive the
// Battle.
struct Battle {
    BattleHarness h;
    explicit Battle(const SaveData& save) : h(save) { h.Frames(2); }

    Powerups& bar() { return *h.game().powerups; }
    PowerupsIdle& idle() { return *h.game().powerupsIdle; }
    // Searches by type instead of index, so a test doesn't depend on the configured order. A
    // missing cell throws with its name, which fails the test with a readable message where a null
    // would crash the run.
    PowerupCell& Cell(const std::string& type) {
        for (const auto& c : bar().powerups)
            if (c && c->powerupType == type) return *c;
        throw std::runtime_error("no battle cell for " + type);
    }
    // The idle bar has its own cell object for the same type: these open the detail or the upgrade
    // panel, while those from Cell() run the powerup in battle.
    PowerupIdle& IdleCell(const std::string& type) {
        for (const auto& c : idle().powerups)
            if (c && c->powerupType == type) return *c;
        throw std::runtime_error("no idle cell for " + type);
    }
    // The result is dereferenced unchecked, so the type must be one the scene holds.
    Powerup& Find(const std::string& type) { return *Powerups::Find(h.world(), type); }
    // Walks the container afresh on each call, so a tower built meanwhile is included. Buildings
    // without a Tower component, such as the crafter, are skipped. The order is that of the
    // children, and the newly built tower is expected last.
    std::vector<Tower*> Towers() {
        std::vector<Tower*> out;
        for (SceneObject* b : h.game().buildingContainer->Children())
            if (Tower* t = b->GetComponent<Tower>()) out.push_back(t);
        return out;
    }
    /// Starts a wave and runs until zombies walk on the field.
    std::vector<Enemy*> StartWave() {
        EnemySpawner& spawner = *h.world().Single<EnemySpawner>();
        spawner.SpawnEnemy();
        // Half a second at the 60 frames per second that Seconds() assumes. The spawn call alone
        // is not relied on to have zombies on the field.
        h.Frames(30);
        return OnField();
    }
    // The pool also holds objects that are not in play, so dead references, objects without an
    // Enemy and inactive enemies are left out. The list is a snapshot: call again after frames
    // have run to see later arrivals.
    std::vector<Enemy*> OnField() {
        std::vector<Enemy*> out;
        for (const ObjectRef& ref : h.world().Single<EnemySpawner>()->pooledObjects)
            if (SceneObject* o = ref.Get())
                if (Enemy* e = o->GetComponent<Enemy>(); e && e->IsActive()) out.push_back(e);
        return out;
    }
    // Adding one half before the cast rounds to the nearest frame. Without it a product such as
    // 1.6 * 60, if it came out just under 96 in float, would run 95 frames.
    void Seconds(float s) { h.Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST(Powerups, TheBarsHoldOneCellPerPowerupInConfigurationOrderEachInItsState) {
    Battle b(Base({"zombie_emp", "tower_frenzy"}, 5000));
    ASSERT_EQ(b.bar().powerups.size(), 4u);
    ASSERT_EQ(b.idle().powerups.size(), 4u);
    const auto& configured = b.h.dm().gm.powerupData;
    // Both bars must follow the configuration index by index. The object's name is compared too,
    // because scene paths find a cell by it.
    for (size_t i = 0; i < configured.size(); ++i) {
        EXPECT_EQ(b.bar().powerups[i]->powerupType, configured[i].powerupType);
        EXPECT_EQ(b.bar().powerups[i]->gameObject().name, configured[i].powerupType) << "a path reaches each cell";
        EXPECT_EQ(b.idle().powerups[i]->powerupType, configured[i].powerupType);
    }
    PowerupCell& locked = b.Cell("zombie_nuke");
    EXPECT_EQ(locked.State(), "locked");
    for (const ObjectRef* group : {&locked.stateNormal, &locked.stateActive, &locked.stateCooldown})
        EXPECT_FALSE((*group)->activeSelf()) << "a locked cell shows no state";
    EXPECT_EQ(b.Cell("zombie_emp").State(), "ready");
    EXPECT_TRUE(b.Cell("zombie_emp").stateNormal->activeSelf());
    EXPECT_EQ(b.Cell("zombie_emp").iconNormal->sprite, b.bar().GetIcon("zombie_emp"));
    // Guards the line above: if GetIcon gave one icon for every type, the comparison with the
    // cell's sprite would pass and prove nothing.
    EXPECT_NE(b.bar().GetIcon("zombie_emp"), b.bar().GetIcon("zombie_nuke"));

    // The idle bar: a locked cell shows its price and is pressable, affordable or not (it opens its
    // detail, which tells what it does and costs).
    PowerupIdle& nuke = b.IdleCell("zombie_nuke");
    EXPECT_TRUE(nuke.stateLocked->activeSelf());
    EXPECT_EQ(nuke.textCost->PlainText(), "1500 ");
    EXPECT_TRUE(nuke.button->interactable()) << "5000 coins buy the 1500 nuke";
    EXPECT_TRUE(b.IdleCell("battle_drums").button->interactable()) << "5000 coins are short of 8000";
    EXPECT_TRUE(b.IdleCell("tower_frenzy").stateUnlocked->activeSelf());
}

TEST(Powerups, ACellRunsItsPowerupThenCoolsDownAndIsReadyAgain) {
    Battle b(Base({"zombie_emp"}, 500, false));  // no towers: the wave lasts
    b.StartWave();
    PowerupCell& cell = b.Cell("zombie_emp");
    Powerup& emp = b.Find("zombie_emp");
    // Kept as a baseline, so the later check measures the one use that this press adds.
    const float used = b.h.dm().data.usedPowerups;
    // Shipped: 3 s of shock, 60 s of cooldown.
    cell.Buy();
    EXPECT_TRUE(emp.isActive);
    EXPECT_EQ(cell.State(), "active");
    EXPECT_TRUE(cell.stateActive->activeSelf());
    EXPECT_FALSE(cell.stateNormal->activeSelf());
    EXPECT_EQ(cell.durationPeriod, 3);
    EXPECT_EQ(cell.cooldownPeriod, 60);
    EXPECT_EQ(b.h.dm().data.usedPowerups, used + 1) << "the quest counter powerup_used";
    const nlohmann::ordered_json dump = b.h.Dump();
    const auto& events = dump["analytics"]["events"];
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "powerup");
    EXPECT_EQ(events.back()["parameter"], "zombie_emp");
    EXPECT_EQ(dump["audio"]["played"].value("spend_gems", 0), 1) << dump["audio"]["played"].dump();

    // Half of the 3 s have run, so the fill is 0.5 either way it moves. The text drops the
    // fraction: 1.5 s left reads 0:01.
    b.Seconds(1.5f);
    EXPECT_EQ(cell.textTime->PlainText(), "0:01");
    EXPECT_NEAR(cell.progressFill->fillAmount(), 0.5f, 0.02f);
    cell.Buy();
    // A press that restarted the activity would put the duration back to 3.
    EXPECT_NEAR(cell.duration, 1.5f, 0.02f) << "pressing an active cell does nothing";

    // 1.5 s and 1.6 s make 3.1 s, so the cell is 0.1 s into its cooldown, and the 59.9 s left read
    // 0:59.
    b.Seconds(1.6f);
    EXPECT_FALSE(emp.isActive);
    EXPECT_EQ(cell.State(), "cooldown");
    EXPECT_TRUE(cell.stateCooldown->activeSelf());
    EXPECT_EQ(cell.textCooldownTime->PlainText(), "0:59");
    cell.Buy();
    EXPECT_FALSE(emp.isActive) << "pressing a cooling cell does nothing";

    b.Seconds(60);
    // The wave must still be running here. Its close also resets the cells to ready, so without
    // this check the next line could pass although the cooldown never ran out.
    ASSERT_TRUE(b.h.world().Single<EnemySpawner>()->waveActive);
    EXPECT_EQ(cell.State(), "ready");
    EXPECT_EQ(cell.cooldown, 0);
    cell.Buy();
    EXPECT_TRUE(emp.isActive) << "ready again";
}

TEST(Powerups, ACooldownOfZeroReturnsTheCellToReadyWhenTheActivityEnds) {
    Battle b(Base({"zombie_emp"}));
    // Changed before the press, so that the activity started by Buy() ends with a cooldown of zero
    // in force.
    for (Upgrade& u : b.h.dm().gm.upgradesData)
        if (u.upgradeType == "zombie_emp_cooldown") u.start = 0;
    b.StartWave();
    PowerupCell& cell = b.Cell("zombie_emp");
    cell.Buy();
    // 186 frames, six more than the 3 s shock needs. The cell must go straight from active to
    // ready and not stay in a cooldown with no time to count down.
    b.Seconds(3.1f);
    EXPECT_EQ(cell.State(), "ready");
    EXPECT_FALSE(cell.isCooldown);
}

TEST(Powerups, AShockEndingAfterTheDefeatLeavesTheZombiesStanding) {
    Battle b(Base({"zombie_emp"}, 500, false));
    const std::vector<Enemy*> zombies = b.StartWave();
    ASSERT_FALSE(zombies.empty());
    b.Cell("zombie_emp").Buy();
    // One point more than the wall has left, so a single blow loses the game while the shock is
    // still running.
    b.h.game().DamageWall(b.h.game().wallHealth + 1);
    ASSERT_TRUE(b.h.game().gameOver);
    // Taken after the defeat, as the places where the zombies have to stay.
    std::vector<Vec2> at;
    for (const Enemy* e : zombies) at.push_back(e->gameObject().Position2D());

    b.Seconds(4);  // the shock's 3 s run out
    ASSERT_FALSE(b.Find("zombie_emp").isActive);
    // The end of a shock normally lets zombies walk again. Here it must still clear the shock flag
    // but leave movement off, and the exact comparison of positions catches even one frame of
    // walking.
    for (size_t i = 0; i < zombies.size(); ++i) {
        EXPECT_FALSE(zombies[i]->isShocked);
        EXPECT_FALSE(zombies[i]->ai->canMove()) << "zombie " << i;
        EXPECT_EQ(zombies[i]->gameObject().Position2D(), at[i]) << "zombie " << i;
    }
}

TEST(Powerups, ALockedCellDoesNothingWhenPressed) {
    Battle b(Base({}));
    b.Cell("zombie_nuke").Buy();
    EXPECT_FALSE(b.Find("zombie_nuke").isActive);
    // A refused press must not count towards the quest either.
    EXPECT_EQ(b.h.dm().data.usedPowerups, 0);
}

TEST(Powerups, FrenzyAndDrumsReachTheTowersOnTheFieldAndThoseBuiltWhileTheyAct) {
    Battle b(Base({"tower_frenzy", "battle_drums"}));
    const std::vector<Tower*> old = b.Towers();
    ASSERT_EQ(old.size(), 2u);
    // Read before either powerup starts; these are the values every tower has to return to at the
    // end.
    const float damage = old[0]->damage, headshot = old[0]->headshot;
    // If the shipped chance were already 1, the frenzy's change could not be seen.
    ASSERT_LT(headshot, 1);
    b.StartWave();
    b.Cell("tower_frenzy").Buy();
    b.Cell("battle_drums").Buy();
    // The frenzy sets the headshot chance to 1, while the drums multiply: a tower with damage 10
    // would show 30. Both act at once without disturbing each other.
    for (const Tower* t : old) {
        EXPECT_EQ(t->headshot, 1);
        EXPECT_EQ(t->damage, damage * 3);
    }
    EXPECT_TRUE(b.h.game().powerupGame[3]->activeSelf()) << "the frenzy's effect";
    EXPECT_TRUE(b.h.game().powerupGame[2]->activeSelf()) << "the drums' effect";

    Game& game = b.h.game();
    // SpawnNode is given only the type, so the first free slot is selected beforehand as the place
    // to build.
    for (const auto& slot : game.buildingSlots)
        if (slot && !slot->built) {
            game.buildingSlot = slot;
            break;
        }
    game.SpawnNode("Tower");
    b.h.Frames(2);
    const std::vector<Tower*> now = b.Towers();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now.back()->headshot, 1) << "a tower built during the frenzy";
    EXPECT_EQ(now.back()->damage, damage * 3) << "a tower built during the drums";

    // 306 frames against the 300 that both powerups last. The tower built meanwhile must also come
    // down to the plain values, so its boost has to be undone as well as applied.
    b.Seconds(5.1f);  // shipped: both last 5 s
    for (const Tower* t : b.Towers()) {
        EXPECT_EQ(t->headshot, headshot);
        EXPECT_EQ(t->damage, damage);
    }
    EXPECT_FALSE(game.powerupGame[3]->activeSelf());
    EXPECT_FALSE(game.powerupGame[2]->activeSelf());
}

TEST(Powerups, TheStartAndTheCloseOfAWaveEndEveryPowerupThatActs) {
    Battle b(Base(std::vector<std::string>(std::begin(kAll), std::end(kAll))));
    Game& game = b.h.game();
    const float damage = b.Towers()[0]->damage;
    const std::vector<Enemy*> zombies = b.StartWave();
    ASSERT_FALSE(zombies.empty());
    for (const char* type : kAll) b.Cell(type).Buy();
    for (const char* type : kAll) ASSERT_TRUE(b.Find(type).isActive) << type;
    // One frame lets the shock reach the zombies and the strike throw its first blast. The two
    // asserts below make sure there is something for the close to clear.
    b.h.Frames(1);
    ASSERT_TRUE(zombies.front()->isShocked);
    ASSERT_GT(game.nukeContainer->childCount(), 0u);

    // Closing the wave (the field cleared) ends them all; the start of the next resets the cells.
    b.h.world().Single<EnemySpawner>()->RestartLevel();
    // The same state is expected after the close and after the next start. The lambda looks
    // everything up again on each call, and its argument tells in a failure which of the two
    // moments went wrong.
    const auto ended = [&](const char* when) {
        for (const char* type : kAll) {
            EXPECT_FALSE(b.Find(type).isActive) << type << " " << when;
            EXPECT_EQ(b.Cell(type).State(), "ready") << type << " " << when;
        }
        for (const ObjectRef& effect : game.powerupGame) EXPECT_FALSE(effect->activeSelf()) << when;
        for (const Tower* t : b.Towers()) {
            EXPECT_EQ(t->damage, damage) << when;
            EXPECT_LT(t->headshot, 1) << when;
        }
    };
    // Checked before any frame runs, so the powerups have to end within RestartLevel() itself.
    // Only the blast objects are given one more frame to go.
    ended("at the close");
    b.h.Frames(1);
    EXPECT_EQ(game.nukeContainer->childCount(), 0u) << "the blasts are cleared";

    // Pressed between two waves, so that it falls to the start, not the close, to end them.
    b.Cell("zombie_emp").Buy();
    b.Cell("zombie_nuke").Buy();
    b.h.Frames(1);
    const std::vector<Enemy*> next = b.StartWave();
    ended("at the start");
    for (const Enemy* e : b.OnField()) {
        EXPECT_FALSE(e->isShocked);
        EXPECT_TRUE(e->ai->canMove());
        EXPECT_FALSE(e->nukeTarget) << "no blast of the cut strike reaches the new wave";
    }
    // The strike lasts 3 s, so after 4 s a strike that was still running would have marked new
    // targets.
    b.Seconds(4);
    for (const Enemy* e : b.OnField()) EXPECT_FALSE(e->nukeTarget) << "the cut strike throws nothing more";
}

TEST(Powerups, UnlockingSpendsThePriceOnceAndTheSameSaveHoldsTheUnlock) {
    // 2000 coins pay the 1500 once and leave 500. A second charge would bring the balance to
    // -1000.
    Battle b(Base({}, 2000));
    PowerupIdle& cell = b.IdleCell("zombie_nuke");
    PowerupDetail& dialog = *b.h.game().powerupDetail;
    cell.ShowDetail();
    b.h.Frames(1);
    ASSERT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.textTitle->PlainText(), "Nuke strike");
    EXPECT_EQ(dialog.textCost->PlainText(), "1500 ");
    EXPECT_EQ(dialog.textDuration->PlainText(), "0:03");
    EXPECT_EQ(dialog.textCooldown->PlainText(), "1:00");
    EXPECT_TRUE(dialog.duration->activeSelf());
    EXPECT_TRUE(dialog.buttonUnlock->GetComponent<Button>()->interactable());

    dialog.Buy();
    // The second press comes while the dialog has not closed yet, as a quick double tap would. It
    // must neither charge again nor add a second entry to the unlocked list.
    dialog.Buy();
    EXPECT_EQ(b.h.dm().data.money, 500) << "spent once";
    // Nothing saves after the spend: the file holds the unlock only if it was recorded first.
    const SaveData saved = b.h.SavedState();
    EXPECT_EQ(saved.money, 500);
    EXPECT_EQ(std::count(saved.powerupUnlocked->begin(), saved.powerupUnlocked->end(), "zombie_nuke"), 1);

    // The dialog is still closing after the purchase; half a second lets it finish.
    b.Seconds(0.5f);
    EXPECT_FALSE(dialog.gameObject().activeSelf()) << "the dialog closes";
    EXPECT_EQ(b.Cell("zombie_nuke").State(), "ready");
    EXPECT_TRUE(cell.stateUnlocked->activeSelf());
    // Writing the balance directly tells the cells nothing, so UpdateMoney() is called to refresh
    // them.
    b.h.dm().data.money = 0;
    b.h.game().UpdateMoney();
    EXPECT_TRUE(cell.button->interactable()) << "an unlocked cell stays pressable, whatever the balance";
    // The same call that opened the unlock dialog before now takes the other way, because the
    // powerup is unlocked.
    cell.ShowDetail();
    b.h.Frames(1);
    UpgradePowerup& panel = *b.h.game().powerupUpgrade;
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "an unlocked cell opens its upgrade panel";
    EXPECT_FALSE(dialog.gameObject().activeSelf());
}

TEST(Powerups, ALockedPowerupThatCannotBeAffordedOpensItsDetailWhoseUnlockDoesNothing) {
    // One coin short of the 1500, the closest balance that must still be refused.
    Battle b(Base({}, 1499));
    PowerupDetail& dialog = *b.h.game().powerupDetail;
    PowerupIdle& cell = b.IdleCell("zombie_nuke");
    ASSERT_TRUE(cell.button->interactable());
    // Goes through the button's own event instead of calling ShowDetail(), so the wiring of the
    // tap is tested too.
    cell.button->onClick.Invoke();
    EXPECT_TRUE(dialog.gameObject().activeSelf()) << "the tap opens the detail";
    EXPECT_EQ(dialog.powerupType, "zombie_nuke");
    EXPECT_FALSE(dialog.buttonUnlock->GetComponent<Button>()->interactable());
    // Calls past the disabled button: Buy() has to check the balance itself and leave both coins
    // and unlocks alone.
    dialog.Buy();
    EXPECT_EQ(b.h.dm().data.money, 1499);
    EXPECT_FALSE(Powerups::IsUnlocked(b.h.world(), "zombie_nuke"));
}

TEST(Powerups, TheUpgradePanelShowsThePowerupsUpgradesAndItsTiming) {
    SaveData save = Base({"zombie_nuke"}, 100000);
    Battle b(save);
    UpgradePowerup& panel = *b.h.game().powerupUpgrade;
    panel.Setup(b.Find("zombie_nuke"));
    b.h.Frames(1);
    ASSERT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.category, "zombie_nuke");
    EXPECT_EQ(panel.textTitle->PlainText(), "Nuke strike");
    EXPECT_EQ(panel.textDuration->PlainText(), "0:03");
    EXPECT_EQ(panel.textCooldown->PlainText(), "1:00");
    std::vector<std::string> rows;
    for (const Upgrade& u : panel.upgradeToShow) rows.push_back(u.upgradeType);
    // Only the upgrades of this category may appear, in exactly this order.
    EXPECT_EQ(rows, (std::vector<std::string>{"zombie_nuke_duration", "zombie_nuke_cooldown", "zombie_nuke_number"}));
    // The icon follows the ending of the name, not the powerup, which is why three different
    // powerups are asked. A type with none of these endings gets no icon.
    EXPECT_EQ(panel.GetIcon("zombie_emp_duration"), panel.icons[0]);
    EXPECT_EQ(panel.GetIcon("battle_drums_cooldown"), panel.icons[1]);
    EXPECT_EQ(panel.GetIcon("zombie_nuke_number"), panel.icons[2]);
    EXPECT_EQ(panel.GetIcon("tower_range"), "");

    EXPECT_FALSE(panel.infoDesc->activeSelf());
    panel.ShowInfo();
    EXPECT_TRUE(panel.infoDesc->activeSelf());
    EXPECT_EQ(panel.textDesc->PlainText(), "Blasts the zombies one after another");
    panel.ShowInfo();
    EXPECT_FALSE(panel.infoDesc->activeSelf()) << "the info button toggles";

    // Bought twice from level 1, which gives the level 3 expected below and takes the duration
    // from 3 s to 4 s.
    panel.Upgrade("zombie_nuke_duration");
    panel.Upgrade("zombie_nuke_duration");
    EXPECT_EQ(panel.textDuration->PlainText(), "0:04") << "the header follows the purchases: 4 s";
    // Rows are kept by upgrade type; at() throws if the panel built none for this one.
    SceneObject& row = *panel.upgradesDict.at("zombie_nuke_duration");
    EXPECT_EQ(row.Find("TextName/Level/Text")->GetComponent<Label>()->PlainText(), "Lvl 3")
        << "the rows follow without a balance refresh";
}

}  // namespace
}  // namespace qm
