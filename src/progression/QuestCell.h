#pragma once
// One row of the quest menu: the description, the progress bar and its text, the reward of the
// step shown, the claim button and the check mark of a finished quest. It is copied from a
// template, so it finds its parts by their names under its own object when it wakes.

#include "engine/FieldTable.h"
#include "engine/ImageLook.h"

#include "engine/Component.h"
#include "engine/Handle.h"

#include <array>
#include <string>

namespace qm {

class Button;
class Image;
class Label;
struct QuestData;
struct QuestStep;

class QuestCell : public ComponentOf<QuestCell> {
public:
    /// What the cell offers, for the dump: a reward waiting, the quest finished, or a goal ahead.
    enum class State { Claimable, Max, Progress };

    // Relative paths of the parts, from the cell's object.
    std::string textDescPath = "Desc";
    std::string progressTextPath = "Progress/Text";
    std::string textRewardPath = "ButtonClaim/Amount";
    std::string iconPath = "Icon";
    std::string progressFillPath = "Progress/Fill";
    std::string imageRewardPath = "ButtonClaim/RewardIcon";
    std::string checkmarkPath = "Checkmark";
    std::string buttonClaimPath = "ButtonClaim";
    std::string badgeClaimPath = "BadgeClaim";
    std::string badgeRewardPath = "BadgeReward";
    /// 0: coins, 1: gems.
    std::array<ImageLook, 2> iconsReward{};

    /// The parts are paths below the cell, found by each copy; "iconsReward" is [coins picture, gems picture].
    template <typename V>
    static void Fields(V& v) {
        v.Value("textDesc", &QuestCell::textDescPath);
        v.Value("progressText", &QuestCell::progressTextPath);
        v.Value("textReward", &QuestCell::textRewardPath);
        v.Value("icon", &QuestCell::iconPath);
        v.Value("progressFill", &QuestCell::progressFillPath);
        v.Value("imageReward", &QuestCell::imageRewardPath);
        v.Value("checkmark", &QuestCell::checkmarkPath);
        v.Value("buttonClaim", &QuestCell::buttonClaimPath);
        v.Value("badgeClaim", &QuestCell::badgeClaimPath);
        v.Value("badgeReward", &QuestCell::badgeRewardPath);
        v.Value("iconsReward", &QuestCell::iconsReward);
    }

    Handle<Label> textDesc;
    Handle<Label> progressText;
    Handle<Label> textReward;
    Handle<Image> icon;
    Handle<Image> progressFill;
    Handle<Image> imageReward;
    ObjectRef checkmark;
    Handle<Button> buttonClaim;
    ObjectRef badgeClaim;
    ObjectRef badgeReward;
    const QuestData* questData = nullptr;

    void Awake() override;

    void Setup(const QuestData& quest);
    void UpdateData();
    void SetupReward(const QuestStep& step);
    /// The claim button: pays the earliest completed step that waits.
    void Claim();
    std::string GetQuestId() const;

    State state() const { return state_; }
    /// The goal and the progress the cell shows.
    float shownGoal() const { return shownGoal_; }
    float shownProgress() const { return shownProgress_; }

private:
    void FindParts();

    State state_ = State::Progress;
    float shownGoal_ = 0;
    float shownProgress_ = 0;
    bool partsFound_ = false;
};

}  // namespace qm
