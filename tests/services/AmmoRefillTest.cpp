/*
 * Checks the offer that sells ammunition for a gem during a wave. A battle with a single tower
 * gets its stock set by hand, then runs a few frames so that the monitor notices and opens or
 * closes the offer. The later tests cover paying for it, running out of gems, and its place on the
 * popup stack next to a menu.
 */
#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "engine/Popup.h"
#include "engine/PopupStack.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "enemies/EnemySpawner.h"
#include "services/AmmoRefill.h"
#include "towers/Tower.h"

namespace qm {
namespace {

using test::BattleHarness;

// One tower of level 10 (100 rounds) restored on slot 1, in a running wave.
struct RefillBattle {
    // A capacity of 100 rounds makes a stock of rounds equal to its percentage, which keeps the
    // numbers in the tests readable.
    RefillBattle()
        : h(test::SaveWithRecord(3, std::vector<LevelBuilding>{LevelBuilding("Crafter", 1, 0, 1.6f, 0.16f, 0, 0),
                                                               LevelBuilding("Tower", 10, -2.5f, 3.8f, 0, 100, 1)})) {
        h.Frames(2);
        h.world().Single<EnemySpawner>()->waveActive = true;
    }
    // Searches the restored buildings on each call and passes over the crafter. The exception
    // reports a save that was not restored as intended.
    Tower& tower() {
        for (SceneObject* b : h.game().buildingContainer->Children())
            if (Tower* t = b->GetComponent<Tower>()) return *t;
        throw std::runtime_error("no tower");
    }
    AmmoRefill& refill() { return *h.game().ammoRefill; }
    /// Sets the stock and lets the ammunition monitor see it.
    void Stock(float bullets) {
        tower().bullets = bullets;
        // The monitor does not look in every frame; a quarter of a second lets it take its next
        // look.
        h.Frames(15);
    }
    BattleHarness h;
};

TEST(AmmoRefill, OpensBelowTheLowMarkStaysBetweenAndClosesAboveTheHighMark) {
    RefillBattle b;
    ASSERT_EQ(b.tower().maxBullets, 100);
    // The stock of 20 is tested twice with opposite results: coming from a full tower the offer
    // stays closed, coming from 15 it stays open. The gap between the marks keeps it from
    // flickering.
    b.Stock(20);
    EXPECT_FALSE(b.refill().IsShown()) << "20 % is above the opening mark";
    b.Stock(15);
    EXPECT_TRUE(b.refill().IsShown());
    EXPECT_GE(b.refill().percentRefill, 30);
    EXPECT_LE(b.refill().percentRefill, 60);
    b.Stock(20);
    EXPECT_TRUE(b.refill().IsShown()) << "stays open between the marks";
    b.Stock(26);
    EXPECT_FALSE(b.refill().IsShown());

    b.h.world().Single<EnemySpawner>()->waveActive = false;
    b.Stock(5);
    EXPECT_FALSE(b.refill().IsShown()) << "only during a wave";
}

TEST(AmmoRefill, BuyingAddsItsShareToEveryTowerForOneGemOnce) {
    RefillBattle b;
    b.Stock(10);
    ASSERT_TRUE(b.refill().IsShown());
    const float gems = b.h.dm().data.gems;
    const int percent = b.refill().percentRefill;
    b.refill().Refill();
    b.refill().Refill();  // a second press on the closing panel
    // The share is taken of the capacity, so with 100 rounds a 45 % offer raises 10 to 55. At the
    // upper limit of 60 the result is 70, still below the capacity.
    EXPECT_EQ(b.tower().bullets, 10 + percent);
    EXPECT_EQ(b.h.dm().data.gems, gems - 1);
    EXPECT_EQ(b.h.SavedState().gems, gems - 1);
    EXPECT_FALSE(b.refill().IsShown());
}

TEST(AmmoRefill, SpendingTheLastGemClosesItAndWithoutGemsItNeverOpens) {
    RefillBattle b;
    // Gems can be fractional: 1.5 drops to 1.0, which still pays the price, and then to 0.5, which
    // does not.
    b.h.dm().data.gems = 1.5f;
    b.Stock(10);
    ASSERT_TRUE(b.refill().IsShown());
    b.h.game().SpendGems(0.5f);
    EXPECT_TRUE(b.refill().IsShown()) << "one gem left still pays";
    b.h.game().SpendGems(0.5f);
    EXPECT_FALSE(b.refill().IsShown());
    // Going above the high mark and down again brings about a fresh opening condition, so only the
    // missing gem can hold the offer back.
    b.Stock(30);
    b.Stock(5);
    EXPECT_FALSE(b.refill().IsShown()) << "no gem, no offer";
}

TEST(AmmoRefill, ACardOnTheStackThatWaitsForAMenuOpenedInTheWave) {
    RefillBattle b;
    PopupStack* stack = PopupStack::Find(b.h.world());
    ASSERT_NE(stack, nullptr);
    SceneObject* settings = b.h.world().FindByPath("Canvas/Panels/Settings");
    ASSERT_NE(settings, nullptr);

    // The menu is opened before the stock runs low, so the request has to wait in the queue.
    settings->SetActive(true);
    b.Stock(10);
    EXPECT_FALSE(b.refill().IsShown()) << "opened over the settings";
    EXPECT_EQ(stack->QueuedNames(), std::vector<std::string>{"AmmoRefill"});
    settings->SetActive(false);
    b.h.Frames(2);
    ASSERT_TRUE(b.refill().IsShown()) << "the wave holds the queue, not this offer";
    const Popup* top = stack->Top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject().name, "AmmoRefill");
    EXPECT_FALSE(top->modal) << "a card: presses beside it reach the battle";
    ASSERT_NE(top->Closer(), nullptr) << "Escape closes it with its own X";
    EXPECT_EQ(top->Closer()->name, "ButtonClose");

    settings->SetActive(true);
    EXPECT_EQ(stack->Top()->gameObject().name, "Settings") << "a menu opened over the offer is on top";
    settings->SetActive(false);

    // Asked for over a menu and no longer wanted when the menu closes: it stays closed.
    b.Stock(30);
    ASSERT_FALSE(b.refill().IsShown());
    EXPECT_EQ(stack->Top(), nullptr) << "a card playing its way out holds nothing back";
    settings->SetActive(true);
    // The request is queued at 10 and withdrawn at 30 while the menu stays open throughout.
    b.Stock(10);
    b.Stock(30);
    EXPECT_TRUE(stack->QueuedNames().empty()) << "closing drops the waiting request";
    settings->SetActive(false);
    b.h.Frames(2);
    EXPECT_FALSE(b.refill().IsShown());
}

}  // namespace
}  // namespace qm
