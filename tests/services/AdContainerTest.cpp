/*
 * Checks which ad offers may be drawn and how large they are. AdContainer::Candidates turns a
 * DrawInput into a weighted list of kinds, and Draw picks an offer from such an input with a given
 * random source. The first test compares the lists exactly, while the second draws thousands of
 * offers with a fixed seed and looks at the extremes per kind. Both are called without a container
 * object, so no scene is needed.
 */
#include <gtest/gtest.h>

#include "services/AdContainer.h"

#include "engine/Random.h"

#include <algorithm>
#include <map>
#include <set>

namespace qm {
namespace {

using Input = AdContainer::DrawInput;

// Starts from the input with the show settings on, so that a case has to state just what it
// changes.
Input AllShown(int wave, bool needsFix, std::vector<float> gold = {100, 200}) {
    Input in;
    in.wave = wave;
    in.gemsShow = in.goldShow = in.refillShow = true;
    in.needsFix = needsFix;
    in.gold = std::move(gold);
    return in;
}

// A multiset ignores the order of the candidates but keeps how often each occurs, and that number
// is the kind's weight in the draw.
std::multiset<std::string> Kinds(const Input& in) {
    const std::vector<std::string> c = AdContainer::Candidates(in);
    return {c.begin(), c.end()};
}

TEST(AdOfferDraw, CandidatesFollowTheWaveTheSettingsAndTheBaseState) {
    // Takes the input by value and a pointer to the setting, so a case can switch one flag off
    // without touching other inputs.
    auto off = [](Input in, bool Input::*setting) {
        in.*setting = false;
        return in;
    };
    Input allOff = AllShown(9, true);
    allOff.gemsShow = allOff.goldShow = allOff.refillShow = false;
    // The table fixes these rules: gems and coins need wave 5, fix needs both damage and the
    // refill setting, and the two coin kinds need gold values. Turning gems or gold off removes
    // the fixed kind along with the plain one.
    const struct {
        const char* what;
        Input input;
        std::vector<std::string> kinds;
    } cases[] = {
        {"before wave 5", AllShown(4, true), {"fix", "fixedGems", "fixedCoins"}},
        {"from wave 5", AllShown(5, true), {"gems", "coins", "fix", "fixedGems", "fixedCoins"}},
        {"nothing to fix", AllShown(5, false), {"gems", "coins", "fixedGems", "fixedCoins"}},
        {"gems off", off(AllShown(8, false), &Input::gemsShow), {"coins", "fixedCoins"}},
        {"gold off", off(AllShown(8, false), &Input::goldShow), {"gems", "fixedGems"}},
        {"refill off", off(AllShown(8, true), &Input::refillShow), {"gems", "coins", "fixedGems", "fixedCoins"}},
        {"every show setting off", allOff, {}},
        {"no wave gold values", AllShown(8, true, {}), {"gems", "fix", "fixedGems"}},
    };
    for (const auto& c : cases) {
        std::multiset<std::string> expected;
        // Equal repetition means that the offered kinds are equally likely.
        for (const std::string& k : c.kinds)
            for (int i = 0; i < AdContainer::kCandidateWeight; ++i) expected.insert(k);
        EXPECT_EQ(Kinds(c.input), expected) << c.what;
    }
    Random random(1);
    // An empty candidate list must give an empty reward type and not an index out of range.
    EXPECT_EQ(AdContainer::Draw(allOff, 0, random).rewardType, "") << "no offer when no kind is offered";
}

TEST(AdOfferDraw, AmountsComeFromTheWaveGoldValues) {
    // Wave 7 with gold [100, 200]: c = 1, lo = 10, hi = 40.
    Random random(7);
    // With five equally weighted kinds, 4000 draws give each about 800, enough to come close to
    // both ends of its range. The fixed seed makes the result repeatable.
    std::map<std::string, std::pair<float, float>> seen;  // kind -> lowest, highest amount
    for (int i = 0; i < 4000; ++i) {
        const AdContainer::Offer o = AdContainer::Draw(AllShown(7, true), 55, random);
        // The first amount of a kind sets both ends; later draws get the existing entry and widen
        // it.
        auto [it, fresh] = seen.try_emplace(o.rewardType, o.amount, o.amount);
        it->second.first = std::min(it->second.first, o.amount);
        it->second.second = std::max(it->second.second, o.amount);
        EXPECT_EQ(o.amount, std::round(o.amount)) << o.rewardType << ": a whole number";
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen["gems"], std::make_pair(1.0f, 1.0f));
    EXPECT_EQ(seen["fix"], std::make_pair(55.0f, 55.0f)) << "the fix offer keeps the amount drawn before";
    EXPECT_EQ(seen["fixedGems"], std::make_pair(1.0f, 2.0f));
    // Both coin ranges keep the ratio of lo 10 to hi 40: times 2.5 they span 25 to 100 for coins,
    // and times 10 they span 100 to 400 for fixedCoins.
    EXPECT_GE(seen["coins"].first, 25);
    EXPECT_LE(seen["coins"].second, 100);
    EXPECT_LT(seen["coins"].first, 30) << "the range is used, not one value";
    EXPECT_GT(seen["coins"].second, 95);
    EXPECT_GE(seen["fixedCoins"].first, 100);
    EXPECT_LE(seen["fixedCoins"].second, 400);
    EXPECT_GT(seen["fixedCoins"].second, 380);

    // From wave 20 a gem gift may hold 3; at wave 0 the low end is 0.
    float most = 0, least = 1e9f;
    for (int i = 0; i < 2000; ++i) {
        const AdContainer::Offer late = AdContainer::Draw(AllShown(20, false), 0, random);
        if (late.rewardType == "fixedGems") most = std::max(most, late.amount);
        const AdContainer::Offer first = AdContainer::Draw(AllShown(0, false), 0, random);
        if (first.rewardType == "fixedCoins") least = std::min(least, first.amount);
    }
    EXPECT_EQ(most, 3);
    // At wave 7 fixedCoins starts at 100, so a smaller amount shows that the low end really falls
    // at wave 0.
    EXPECT_LT(least, 100) << "wave 0: lo = 0, hi = g[0] / 10 * 2 = 20";
}

}  // namespace
}  // namespace qm
