// The expansions on the field and the two purchase popups.

#include "battle/WallScene.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Reads the flags in list order, so the result can be compared as a whole with a literal such as
// {1, 0, 1}, where position 0 stands for expansion number 1.
std::vector<bool> ShownOf(const std::vector<SceneObject*>& list) {
    std::vector<bool> out;
    for (const SceneObject* o : list) out.push_back(o->activeSelf());
    return out;
}

class WallExtendTest : public ::testing::Test {
protected:
    void SetUp() override { s.game->UpdateWallLevel(false); }
    // Compares addresses within the controller's list of active colliders. That list can lag
    // behind activeSelf(), so a test has to ask for the two separately.
    bool HasActive(const SceneObject* piece) const {
        for (const auto& c : s.game->activeWallColliders)
            if (&c->gameObject() == piece) return true;
        return false;
    }
    WallScene s;
};

TEST_F(WallExtendTest, BuyButtonsShowPastTheMinimumWaveAndOnlyBetweenWaves) {
    using B = std::vector<bool>;
    // The bound is strict: with a minimum wave of 5, wave 5 offers nothing and wave 6 does. Bought
    // numbers start at 1, so {2} at wave 6 gives buttons 1,0,1, pieces 0,1,0 and segments 1,0,1.
    // The last row shows that bought pieces stand below the minimum wave too, and that the order
    // of the list does not matter.
    const struct {
        int wave;
        bool waveActive;
        std::vector<int> bought;
        B buttons, pieces, segments;
    } cases[] = {
        {5, false, {}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},     {6, false, {}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {6, true, {}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},      {6, false, {2}, {1, 0, 1}, {0, 1, 0}, {1, 0, 1}},
        {3, false, {3, 1}, {0, 0, 0}, {1, 0, 1}, {0, 1, 0}},
    };
    // The rows share one scene, so Setup must switch objects back on as well as off: segment 2 is
    // hidden by the fourth row and shown again by the fifth.
    for (const auto& c : cases) {
        s.spawner->wave = c.wave;
        s.spawner->waveActive = c.waveActive;
        s.dm->data.wallExtends = c.bought;
        s.extend->Setup();
        EXPECT_EQ(ShownOf(s.buttons), c.buttons) << "wave " << c.wave << (c.waveActive ? " in battle" : "");
        EXPECT_EQ(ShownOf(s.pieces), c.pieces) << "wave " << c.wave;
        EXPECT_EQ(ShownOf(s.segments), c.segments) << "wave " << c.wave;
    }
}

TEST_F(WallExtendTest, BarricadesStayHiddenWhateverWasBought) {
    // Switched on beforehand, so the hidden state found below has to come from Setup and not from
    // how the objects were created.
    for (SceneObject* o : s.barricadeButtons) o->SetActive(true);
    for (SceneObject* o : s.barricades) o->SetActive(true);
    s.dm->data.wallBarricades = std::vector<int>{1, 2};
    s.spawner->wave = 9;
    s.extend->Setup();
    EXPECT_EQ(ShownOf(s.barricadeButtons), std::vector<bool>(3, false));
    EXPECT_EQ(ShownOf(s.barricades), std::vector<bool>(3, false));
}

TEST_F(WallExtendTest, ANullListOfExpansionsCountsAsNoneBought) {
    // No list at all is a different state from an empty list; both must leave the three expansions
    // on sale.
    s.dm->data.wallExtends.reset();
    s.spawner->wave = 6;
    s.extend->Setup();
    EXPECT_EQ(ShownOf(s.buttons), std::vector<bool>(3, true));
}

TEST_F(WallExtendTest, ThePathsFollowABoughtPieceOneAndAHalfSecondsLater) {
    s.extend->Setup();
    // Lets the first refresh of the colliders finish, so the delay measured below belongs to the
    // purchase alone.
    s.Run(1.6f);
    ASSERT_TRUE(HasActive(s.segments[0]));
    s.dm->data.wallExtends = std::vector<int>{1};
    s.extend->Setup();
    EXPECT_TRUE(s.pieces[0]->activeSelf());
    EXPECT_FALSE(s.segments[0]->activeSelf());
    // The objects have already switched, but 1.4 s is still short of the delay, so the old segment
    // blocks the paths. The next 0.2 s brings the total to 1.6 s and passes it.
    s.Run(1.4f);
    EXPECT_FALSE(HasActive(s.pieces[0]));
    EXPECT_TRUE(HasActive(s.segments[0]));
    s.Run(0.2f);
    EXPECT_TRUE(HasActive(s.pieces[0]));
    EXPECT_FALSE(HasActive(s.segments[0]));
}

// Starts one wave past the minimum of 5 with the scene's 100 gems, which pay for expansions 1 and
// 2 but not 3.
class ExpandPopupTest : public WallExtendTest {
protected:
    void SetUp() override {
        WallExtendTest::SetUp();
        s.spawner->wave = 6;
        s.extend->Setup();
    }
    bool Shown(const ExpandPopup& p) const { return p.gameObject().activeSelf(); }
};

TEST_F(ExpandPopupTest, TheBuyButtonOpensThePopupWithThePrice) {
    s.extend->OpenBuyMenu(2);
    EXPECT_TRUE(Shown(*s.expandTowers));
    EXPECT_EQ(s.expandTowers->wallExt, 2);
    EXPECT_EQ(s.expandTowers->GetCost(), 80);
    EXPECT_EQ(s.expandTowers->cost->text(), "80 ");
    EXPECT_TRUE(s.expandTowers->buttonBuy->interactable());
    // Opened again without closing first, so the label and the button must be refreshed on each
    // opening.
    s.extend->OpenBuyMenu(3);  // 120 gems, 100 held
    EXPECT_EQ(s.expandTowers->cost->text(), "120 ");
    EXPECT_FALSE(s.expandTowers->buttonBuy->interactable());
}

TEST_F(ExpandPopupTest, ABuySpendsTheGemsSwitchesThePiecesAtOnceAndIsSavedWithTheSpend) {
    s.extend->OpenBuyMenu(1);
    // No frame runs between this call and the checks up to the closing animation, so the spend,
    // the switch and the save must all happen inside Buy.
    s.expandTowers->Buy();
    EXPECT_EQ(s.dm->data.gems, 60);
    EXPECT_EQ(s.Bought(), std::vector<int>{1});
    EXPECT_TRUE(s.pieces[0]->activeSelf());
    EXPECT_FALSE(s.segments[0]->activeSelf());
    EXPECT_FALSE(s.buttons[0]->activeSelf());
    // The one save of the purchase holds both the spend and the expansion.
    const SaveData saved = s.SavedFile();
    EXPECT_EQ(saved.gems, 60);
    EXPECT_EQ(saved.wallExtends.value_or(std::vector<int>{}), std::vector<int>{1});
    // The popup plays its closing animation and is hidden at its end.
    EXPECT_TRUE(Shown(*s.expandTowers));
    // The extra 0.1 s puts the check clearly past the end of the animation, whatever the rounding
    // of the frame steps.
    s.Run(WallScene::kPopupClose + 0.1f);
    EXPECT_FALSE(Shown(*s.expandTowers));
}

TEST_F(ExpandPopupTest, APurchaseThatIsNotAllowedSpendsNothingAndStillCloses) {
    // 39 gems are one short of the 40 for expansion 1. Number 4 lies beyond the three configured
    // prices, so even 1000 gems cannot buy it.
    const struct {
        const char* why;
        float gems;
        std::vector<int> bought;
        int number;
    } cases[] = {
        {"too few gems", 39, {}, 1},
        {"already bought", 100, {1}, 1},
        {"no configured price", 1000, {}, 4},
    };
    for (const auto& c : cases) {
        s.dm->data.gems = c.gems;
        s.dm->data.wallExtends = c.bought;
        s.extend->Setup();
        s.extend->OpenBuyMenu(c.number);
        EXPECT_FALSE(s.expandTowers->buttonBuy->interactable()) << c.why;
        // Called directly although the button is disabled: Buy has to refuse by itself, not rely
        // on the button.
        s.expandTowers->Buy();
        EXPECT_EQ(s.dm->data.gems, c.gems) << c.why;
        EXPECT_EQ(s.Bought(), c.bought) << c.why;
        s.Run(WallScene::kPopupClose + 0.1f);
        EXPECT_FALSE(Shown(*s.expandTowers)) << c.why;
    }
    EXPECT_EQ(s.SavedFile().gems, -1) << "nothing was saved";
}

TEST_F(ExpandPopupTest, ABarricadeCostsTheFixedPriceAndStaysHidden) {
    // By the expansion prices number 2 would cost 80; the 100 shown here does not come from that
    // list.
    s.extend->OpenBarricadeBuyMenu(2);
    EXPECT_EQ(s.expandBarricade->cost->text(), "100 ");
    EXPECT_TRUE(s.expandBarricade->buttonBuy->interactable());
    s.expandBarricade->Buy();
    EXPECT_EQ(s.dm->data.gems, 0);
    EXPECT_EQ(s.dm->data.wallBarricades.value_or(std::vector<int>{}), std::vector<int>{2});
    EXPECT_EQ(ShownOf(s.barricades), std::vector<bool>(3, false));
    // Now the number is owned and the balance is 0, and either is a reason to keep the button off.
    s.extend->OpenBarricadeBuyMenu(2);
    EXPECT_FALSE(s.expandBarricade->buttonBuy->interactable());
}

TEST_F(ExpandPopupTest, APopupWithoutAnAnimatorClosesAtOnce) {
    // With no animation to wait for, the popup must hide within ClosePopup; no frame runs before
    // the check.
    s.expandTowers->animator.Reset();
    s.extend->OpenBuyMenu(1);
    s.expandTowers->ClosePopup();
    EXPECT_FALSE(Shown(*s.expandTowers));
}

}  // namespace
}  // namespace qm::test
