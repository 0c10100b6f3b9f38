/*
 * These tests drive the spend and refund methods of a live Game and compare what one call leaves
 * in three places: the balances in memory, the state read back from disk and the two label texts.
 * No frame is run between a call and its checks, so saving and refreshing have to happen inside
 * the call itself. The quest counters for spent coins and gems travel in the same saved state.
 */
#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "engine/Label.h"

namespace qm {
namespace {

using test::BattleHarness;

struct Balances {
    std::string money, gems;
};

Balances Shown(Game& game) { return {game.textMoney->text(), game.textGems->text()}; }

TEST(GameCurrency, EveryChangeIsOnDiskWhenTheCallReturnsAndTheLabelsFollow) {
    BattleHarness h;  // a first start: 200 coins, 20 gems
    Game& game = h.game();
    struct Step {
        const char* what;
        std::function<void()> change;
        float money, gems;
        const char* moneyText;
        const char* gemsText;
    };
    // The steps share one game, so their order matters and each result builds on the one before:
    // 200 - 50 = 150, + 0.5 = 150.5, - 200.5 = -50, + 1500050 = 1500000. The balance keeps its
    // fraction while the label rounds it, so 150.5 reads "151 " and 17.5 reads "18 ". Every amount
    // has an exact float value, which is why plain equality works here.
    const Step steps[] = {
        {"spend 50 coins", [&] { game.SpendCoin(50); }, 150, 20, "150 ", "20 "},
        {"add half a coin", [&] { game.RefundCoin(0.5f); }, 150.5f, 20, "151 ", "20 "},
        {"spend 5 gems", [&] { game.SpendGems(5); }, 150.5f, 15, "151 ", "15 "},
        {"add 2.5 gems", [&] { game.RefundGems(2.5f); }, 150.5f, 17.5f, "151 ", "18 "},
        {"spend more than there is", [&] { game.SpendCoin(200.5f); }, -50, 17.5f, "-50 ", "18 "},
        {"a big reward", [&] { game.RefundCoin(1500050); }, 1500000, 17.5f, "1500 K", "18 "},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(h.dm().data.money, step.money) << step.what;
        EXPECT_EQ(h.dm().data.gems, step.gems) << step.what;
        const SaveData onDisk = h.SavedState();
        EXPECT_EQ(onDisk.money, step.money) << step.what << ": saved at once";
        EXPECT_EQ(onDisk.gems, step.gems) << step.what << ": saved at once";
        EXPECT_EQ(Shown(game).money, step.moneyText) << step.what;
        EXPECT_EQ(Shown(game).gems, step.gemsText) << step.what;
    }
}

TEST(GameCurrency, ASpendOfNothingStillSavesAndRefreshes) {
    BattleHarness h;
    Game& game = h.game();
    h.dm().data.killedZombies = 7;  // changed in memory only
    game.textMoney->SetText("stale");
    game.SpendCoin(0);
    EXPECT_EQ(h.SavedState().killedZombies, 7) << "the whole state was written";
    EXPECT_EQ(game.textMoney->text(), "200 ");
    game.textGems->SetText("stale");
    game.SpendGems(0);
    EXPECT_EQ(game.textGems->text(), "20 ");
}

TEST(GameCurrency, SpendingCountsTowardsTheQuestsAndRefundsDoNot) {
    BattleHarness h;
    Game& game = h.game();
    // A reference, not a copy, so the checks below see the counters as the calls left them.
    const SaveData& d = h.dm().data;
    game.SpendCoin(30);
    game.SpendCoin(0);
    game.RefundCoin(500);
    game.SpendGems(4);
    game.SpendGems(0);
    game.RefundGems(9);
    EXPECT_EQ(d.spentCoins, 30);
    EXPECT_EQ(d.spentGems, 4);
    EXPECT_EQ(h.SavedState().spentCoins, 30) << "the counters are saved with the balance";
}

TEST(GameCurrency, TheDumpShowsTheBalances) {
    BattleHarness h;
    h.game().RefundGems(3);
    const auto state = h.Dump();
    EXPECT_EQ(state.at("money"), 200);
    EXPECT_EQ(state.at("gems"), 23);
    EXPECT_EQ(state.at("labels").at("TextGems"), "23 ");
}

}  // namespace
}  // namespace qm
