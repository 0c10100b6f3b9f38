/*
 * Runs the whole game headless in a temporary directory to check how the store popup lists packs,
 * how a purchase is credited, and how an unfinished purchase is settled later. Most tests open the
 * store through the harness, buy through the dialog, then compare the live data, the save file,
 * the logged events and the purchases still pending. The directory is the state that two starts
 * share: a second harness on the same path is the next start, so the first lives in an inner scope
 * and shuts down before it. Files a test writes itself must be in place before the harness, whose
 * constructor boots the app.
 */
#include "services/StoreHarness.h"

#include "platform/TempDir.h"
#include "services/CellInApp.h"
#include "ui/TestLocale.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace qm::test {
namespace {

// A save without a purchase list and one with an empty list both give an empty vector. A null
// entry becomes "(null)" instead of being dropped, so it would show up in a comparison. In this
// namespace the function hides the type of the same name, which is why the tests write qm::InApps
// for the type.
std::vector<std::string> InApps(const SaveData& data) {
    std::vector<std::string> out;
    if (data.inApps)
        for (const auto& p : *data.inApps) out.push_back(p.value_or("(null)"));
    return out;
}

/// The shipped configuration with these packs taken out of "inapps".
std::string ShippedWithout(const std::vector<std::string>& packs) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/assets/data.json");
    // ordered_json keeps the packs in the order of the file; plain json would sort them by key.
    auto doc = nlohmann::ordered_json::parse(in);
    // Erasing a key that is not there does nothing and raises no error, so a misspelt pack name
    // would leave the configuration whole.
    for (const std::string& p : packs) doc["game_data"]["inapps"].erase(p);
    return doc.dump();
}

/// The save file's bytes; empty when there is none.
std::string SaveFileBytes(const std::filesystem::path& dir) {
    // Binary mode keeps the bytes as they are on disk, without newline translation, so two reads
    // can be compared exactly.
    std::ifstream in(dir / "qm.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Leaves one unconfirmed purchase in the local store's own file, as an earlier start would have.
// Call it before building the harness on this directory.
void WritePending(const std::filesystem::path& dir, const std::string& transaction, const std::string& product) {
    // The extra pair of braces makes "pending" an array holding one object, not the object itself.
    nlohmann::json pending{{"pending", {{{"transaction", transaction}, {"product", product}, {"price", "$0.99"}}}}};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a harness can read it.
    std::ofstream(dir / std::string(LocalPurchaseService::kPendingFile)) << pending.dump();
}

TEST(Purchaser, GemsAreCreditedBeforeCoinsAndOnlyAmountsAboveZero) {
    struct Case {
        int gems, gold;
        std::vector<std::string> credits;
    };
    // The first case fixes the order of the two callbacks, the next two show that a zero amount
    // makes no call, and the last that a negative amount is not taken off the player.
    const Case cases[] = {
        {200, 40000, {"gems 200", "coins 40000"}}, {0, 5000, {"coins 5000"}}, {50, 0, {"gems 50"}}, {-5, 0, {}}};
    for (const Case& c : cases) {
        std::vector<std::string> credits;
        Purchaser::CreditPack(
            qm::InApps("combo", "", "", c.gems, c.gold, ""),
            [&](float v) { credits.push_back("gems " + std::to_string(static_cast<int>(v))); },
            [&](float v) { credits.push_back("coins " + std::to_string(static_cast<int>(v))); });
        EXPECT_EQ(credits, c.credits) << c.gems << " gems, " << c.gold << " coins";
    }
}

TEST(Purchaser, ABoughtPackIsCreditedRecordedAndReportedOnceInOneSave) {
    TempDir dir;
    StoreHarness h(dir.Path());
    h.OpenStore();
    const float gems = h.dm().data.gems, money = h.dm().data.money;
    h.Buy("combo", true);
    EXPECT_EQ(h.dm().data.gems, gems + 200);
    EXPECT_EQ(h.dm().data.money, money + 40000);
    // SavedState flushes the storage and reads the file back, so these checks prove that the
    // credit and its record reached the disk and not just memory.
    const SaveData saved = h.SavedState();
    EXPECT_EQ(saved.gems, gems + 200);
    EXPECT_EQ(saved.money, money + 40000);
    EXPECT_EQ(InApps(saved), std::vector<std::string>{"combo"});
    // Opening the popup logs the first event and the purchase the second; comparing the whole list
    // also rules out a repeated report.
    EXPECT_EQ(h.events, (std::vector<std::string>{"popup_inapp", "buy_combo"}));
    EXPECT_TRUE(h.service().Pending().empty());
    // The same pack again is a second purchase, recorded a second time.
    h.Buy("combo", true);
    // Both purchases count from the gems held before the first one: 2 x 200 = 400.
    EXPECT_EQ(h.dm().data.gems, gems + 400);
    EXPECT_EQ(InApps(h.SavedState()), (std::vector<std::string>{"combo", "combo"}));
}

TEST(Purchaser, ACancelledOrDeclinedPurchaseLeavesNoTrace) {
    for (const auto behaviour : {LocalPurchaseService::Behaviour::Ok, LocalPurchaseService::Behaviour::Decline}) {
        SCOPED_TRACE(LocalPurchaseService::BehaviourName(behaviour));
        TempDir dir;
        LocalPurchaseService::Options store = StoreHarness::Store();
        store.behaviour = behaviour;
        StoreHarness h(dir.Path(), store);
        h.OpenStore();
        const SaveData before = h.dm().data;
        // Taken after OpenStore, so the event for opening the popup is already in the list and
        // anything added later comes from the failed purchase.
        const std::vector<std::string> events = h.events;
        const std::string fileBefore = SaveFileBytes(dir.Path());
        // Cancelled at the dialog; with a store that declines, also after Buy.
        h.Buy("gems_max", false);
        if (behaviour == LocalPurchaseService::Behaviour::Decline) h.Buy("gems_max", true);
        // Ten more frames give a late answer from the store time to arrive and change something
        // before the state is compared.
        h.Frames(10);
        EXPECT_EQ(h.dm().data.gems, before.gems);
        EXPECT_EQ(h.dm().data.money, before.money);
        EXPECT_EQ(InApps(h.dm().data), InApps(before));
        EXPECT_EQ(h.events, events);
        EXPECT_EQ(SaveFileBytes(dir.Path()), fileBefore);
        EXPECT_FALSE(h.dialog().Shown());
    }
}

TEST(Purchaser, AKillBetweenTheCreditAndTheConfirmationCreditsOnceAtTheNextStart) {
    TempDir dir;
    float gemsAfterCredit = 0;
    {
        LocalPurchaseService::Options lost = StoreHarness::Store();
        lost.loseConfirmations = true;  // the process dies before the store hears of the credit
        StoreHarness first(dir.Path(), lost);
        first.OpenStore();
        const float gems = first.dm().data.gems;
        first.Buy("gems_min", true);
        gemsAfterCredit = first.dm().data.gems;
        ASSERT_EQ(gemsAfterCredit, gems + 50);
        // The credit is in the save, but the store has not heard of it and will deliver the
        // purchase again.
        ASSERT_EQ(first.service().Pending().size(), 1u);
    }
    // This harness uses the default store options, so confirmations get through again and the
    // pending list can empty.
    StoreHarness next(dir.Path());
    ASSERT_EQ(next.service().Pending().size(), 1u) << "the store still owes the purchase";
    // The store starts with the scene and delivers the purchase again without the popup opening.
    ASSERT_TRUE(next.RunUntil([&] { return next.service().Pending().empty(); }, 60));
    // The purchase delivered again is confirmed without adding its 50 gems a second time.
    EXPECT_EQ(next.dm().data.gems, gemsAfterCredit);
    EXPECT_EQ(next.SavedState().gems, gemsAfterCredit);
    EXPECT_EQ(InApps(next.SavedState()), std::vector<std::string>{"gems_min"});
    EXPECT_TRUE(next.events.empty()) << "nothing is reported twice";
}

TEST(Purchaser, APurchaseWhoseCreditNeverReachedTheSaveIsCreditedAtTheNextStart) {
    // The ledger noted the place of the credit, then the process died before the save.
    TempDir dir;
    float gems = 0;
    {
        StoreHarness first(dir.Path());
        // This start buys nothing. It only gives the opening amount of gems and leaves behind the
        // files of a game that has run once.
        gems = first.dm().data.gems;
    }
    // The pending purchase and the ledger entry below carry the same transaction, which is what
    // ties them together.
    WritePending(dir.Path(), "QM-000001-0000ABCD", "gems_min");
    // The entry claims place 0 of the save's purchase list, but nothing was bought in the first
    // start, so that place is still empty and the credit is still due.
    std::ofstream(dir.Path() / std::string(PurchaseLedger::kFile))
        << R"([{"transaction": "QM-000001-0000ABCD", "product": "gems_min", "inAppsIndex": 0}])";
    StoreHarness next(dir.Path());
    ASSERT_TRUE(next.RunUntil([&] { return next.service().Pending().empty(); }, 60));
    EXPECT_EQ(next.dm().data.gems, gems + 50);
    EXPECT_EQ(InApps(next.SavedState()), std::vector<std::string>{"gems_min"});
    // Unlike a purchase credited before the kill, this one was never reported, so it is now. There
    // is no "popup_inapp" because the popup stays closed.
    EXPECT_EQ(next.events, std::vector<std::string>{"buy_gems_min"});
}

TEST(Purchaser, APurchaseTheConfigurationCannotCreditStaysPending) {
    TempDir dir;
    WritePending(dir.Path(), "QM-000001-00001234", "gems_min");
    float gems = 0;
    {
        StoreHarness h(dir.Path(), StoreHarness::Store(), ShippedWithout({"gems_min"}));
        gems = h.dm().data.gems;
        h.OpenStore();
        h.Frames(10);
        EXPECT_EQ(h.dm().data.gems, gems);
        EXPECT_TRUE(InApps(h.dm().data).empty());
        // Confirming a purchase takes it off this list, so a pack that cannot be credited has to
        // stay on it or the player would lose what was paid for.
        ASSERT_EQ(h.service().Pending().size(), 1u) << "consumed without a credit";
        EXPECT_EQ(h.events, std::vector<std::string>{"popup_inapp"});
    }
    // With a configuration that has the pack, the next start credits it.
    std::filesystem::remove(dir.Path() / "data.json");  // the copy the first start kept
    StoreHarness later(dir.Path());
    ASSERT_TRUE(later.RunUntil([&] { return later.service().Pending().empty(); }, 60));
    EXPECT_EQ(later.dm().data.gems, gems + 50);
}

TEST(Purchaser, TheOfferPanelsShowOnlyForConfiguredPacks) {
    struct Case {
        std::vector<std::string> removed;
        bool combo, elite;
        size_t cells;
    };
    // The combo and elite packs have panels of their own and no cell, so removing them leaves six
    // cells. Only taking out gold_max as well brings the list down to five.
    const Case cases[] = {{{}, true, true, 6}, {{"combo"}, false, true, 6}, {{"elite", "combo", "gold_max"}, false, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed.size());
        TempDir dir;
        StoreHarness h(dir.Path(), StoreHarness::Store(), ShippedWithout(c.removed));
        h.OpenStore();
        EXPECT_EQ(h.store().specialOffer->activeSelf(), c.combo);
        EXPECT_EQ(h.store().eliteOffer->activeSelf(), c.elite);
        EXPECT_EQ(h.store().Cells().size(), c.cells);
        EXPECT_FALSE(h.store().spinner->activeSelf());
    }
}

TEST(Purchaser, TheOfferPanelsAndCellsShowTheStorePricesAndThePacks) {
    TempDir dir;
    StoreHarness h(dir.Path());
    EXPECT_FALSE(h.store().Shown());
    h.OpenStore();
    EXPECT_TRUE(h.store().Shown());
    EXPECT_EQ(h.store().priceMega->text(), "$2.99");
    EXPECT_EQ(h.store().titleMega->text(), "<bounce>Mega pack</bounce>");
    EXPECT_EQ(h.store().gemsMega->text(), "200 ");
    EXPECT_EQ(h.store().coinsMega->text(), "40000 ");
    EXPECT_EQ(h.store().priceElite->text(), "$19.99");
    const std::vector<CellInApp*> cells = h.store().Cells();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0]->inApp->id, "gems_min");
    EXPECT_EQ(cells[0]->textCost->text(), "$0.99");
    EXPECT_EQ(cells[0]->textOffer->text(), "Handful of gems");
    EXPECT_FALSE(cells[0]->badgeObj->activeSelf()) << "no badge text, no badge";
    EXPECT_TRUE(cells[1]->badgeObj->activeSelf());
    EXPECT_EQ(cells[1]->textBadge->text(), "Popular");
    // Opening again rebuilds the list rather than adding to it.
    h.store().ClosePopup();
    h.OpenStore();
    h.Frames(1);
    // Six and not twelve: the cells of the first opening are gone.
    EXPECT_EQ(h.store().Cells().size(), 6u);
}

TEST(Purchaser, PackTitlesAndBadgesShowInThePlayersLanguage) {
    TempDir dir;
    StoreHarness h(dir.Path());
    // The table is set before the popup opens, because the titles and badges are filled in while
    // the store is being set up.
    UseGermanTable({{"Handful of gems", "Handvoll Juwelen"},
                    {"Bag of gems", "Beutel Juwelen"},
                    {"Popular", "Beliebt"},
                    {"Mega pack", "Megapaket"},
                    {"Elite pack", "Elitepaket"}});
    h.OpenStore();
    // PlainText leaves out the bounce tags that text() returns around the title.
    EXPECT_EQ(h.store().titleMega->PlainText(), "Megapaket");
    EXPECT_EQ(h.store().titleElite->PlainText(), "Elitepaket");
    const std::vector<CellInApp*> cells = h.store().Cells();
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0]->textOffer->text(), "Handvoll Juwelen");
    EXPECT_EQ(cells[1]->textOffer->text(), "Beutel Juwelen");
    EXPECT_EQ(cells[1]->textBadge->text(), "Beliebt");
    // The harness's Buy would confirm or cancel before the dialog's product label could be read,
    // so the steps are done by hand here.
    h.store().BuyConsumable("gems_mid");
    ASSERT_TRUE(h.RunUntil([&h] { return h.dialog().Shown(); }, 5));
    EXPECT_EQ(h.dialog().textProduct->text(), "Beutel Juwelen");
    h.dialog().Cancel();
}

TEST(Purchaser, EachIconKeyHasItsPictureAndAnyOtherKeyThePictureZero) {
    const std::pair<const char*, size_t> keys[] = {{"inapp_coins_1", 0},    {"inapp_coins_2", 1},    {"inapp_coins_3", 2},
                                                   {"inapp_diamonds_1", 3}, {"inapp_diamonds_2", 4}, {"inapp_diamonds_3", 5},
                                                   {"inapp_hearts_1", 0},   {"", 0}};
    for (const auto& [key, index] : keys) EXPECT_EQ(CellInApp::IconIndex(key), index) << key;

    TempDir dir;
    StoreHarness h(dir.Path());
    h.OpenStore();
    CellInApp& cell = *h.store().Cells().at(0);
    ASSERT_EQ(cell.icons.size(), CellInApp::kPictureCount);
    // The key decides the picture, not the pack's id: both calls use gems_min, yet the unknown key
    // gives picture 0 and the second key picture 5.
    cell.Setup(qm::InApps("gems_min", "Odd", "inapp_hearts_1", 1, 0, ""), "$0.99");
    EXPECT_EQ(cell.icon->sprite, cell.icons[0].sprite);
    cell.Setup(qm::InApps("gems_min", "Chest", "inapp_diamonds_3", 1, 0, ""), "$0.99");
    EXPECT_EQ(cell.icon->sprite, cell.icons[5].sprite);
    // If all pictures were the same sprite, the two checks above would pass for any index.
    EXPECT_NE(cell.icons[5].sprite, cell.icons[0].sprite) << "each pack has its own picture";
}

TEST(Purchaser, AStoreThatNeverStartsKeepsItsSpinner) {
    TempDir dir;
    LocalPurchaseService::Options fail = StoreHarness::Store();
    fail.behaviour = LocalPurchaseService::Behaviour::Fail;
    StoreHarness h(dir.Path(), fail);
    // OpenStore waits for the store to get ready and throws when it does not, so the popup is set
    // up directly.
    h.store().Setup();
    // Ten times the three startup frames of the harness's store, so a store that was merely slow
    // would be ready by now.
    h.Frames(30);
    EXPECT_TRUE(h.store().spinner->activeSelf());
    EXPECT_FALSE(h.store().Ready());
    EXPECT_TRUE(h.store().Cells().empty());
    // A purchase asked for before the store is ready is dropped: no dialog opens for it.
    h.store().BuyConsumable("gems_min");
    h.Frames(2);
    EXPECT_FALSE(h.dialog().Shown());
}

}  // namespace
}  // namespace qm::test
