/*
 * Draws one quest row from the quest's configuration and the save, and pays its reward on a click.
 * Setup binds the row to a quest, and UpdateData then picks one of three states and redraws the
 * parts to match. Claim changes the save, pays and calls UpdateData again, so the row moves on to
 * its next step. The parts are looked up once, and a part that is missing is skipped when drawing.
 */
#include "progression/QuestCell.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "battle/NumberFormat.h"
#include "data/QuestData.h"
#include "progression/ProgressionHooks.h"
#include "ui/Localization.h"
#include "ui/TextFormat.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <algorithm>

namespace qm {

namespace {

// Gives an empty handle both when the path leads nowhere and when the object there lacks the
// component.
template <typename T>
Handle<T> Part(const SceneObject& cell, const std::string& path) {
    SceneObject* o = cell.Find(path);
    return Handle<T>(o ? o->GetComponent<T>() : nullptr);
}

void Show(const ObjectRef& o, bool shown) {
    if (SceneObject* object = o.Get()) object->SetActive(shown);
}

}  // namespace

void QuestCell::Awake() { FindParts(); }

// Runs from Awake and from Setup, whichever comes first. The flag also keeps the click listener
// single; a second one would run Claim twice per click.
void QuestCell::FindParts() {
    if (partsFound_) return;
    partsFound_ = true;
    const SceneObject& self = gameObject();
    textDesc = Part<Label>(self, textDescPath);
    progressText = Part<Label>(self, progressTextPath);
    textReward = Part<Label>(self, textRewardPath);
    icon = Part<Image>(self, iconPath);
    progressFill = Part<Image>(self, progressFillPath);
    imageReward = Part<Image>(self, imageRewardPath);
    checkmark.Reset(self.Find(checkmarkPath));
    buttonClaim = Part<Button>(self, buttonClaimPath);
    badgeClaim.Reset(self.Find(badgeClaimPath));
    badgeReward.Reset(self.Find(badgeRewardPath));
    if (Button* b = buttonClaim.Get()) {
        // The listener holds a handle instead of this, so a click after the cell is gone finds
        // null and does nothing.
        Handle<QuestCell> me(this);
        b->onClick.AddListener([me] {
            if (QuestCell* cell = me.Get()) cell->Claim();
        });
    }
}

// Keeps a pointer to the quest, not a copy, so the quest must stay in place for as long as the
// cell uses it.
void QuestCell::Setup(const QuestData& quest) {
    FindParts();
    questData = &quest;
    UpdateData();
}

std::string QuestCell::GetQuestId() const { return questData ? questData->id : std::string{}; }

void QuestCell::UpdateData() {
    DataManager* dm = world().Single<DataManager>();
    Game* game = world().Single<Game>();
    if (!questData || !dm || !game) return;
    const SaveData& data = dm->data;
    const QuestData& quest = *questData;
    const float progress = game->GetCurrentQuestProgress(quest.id);

    const int iconIndex = quest.GetCurrentIconIndex(data);
    // With index 2 the name ends in "_2". For index 0, or a picture that does not exist, the image
    // keeps the sprite it had.
    if (Image* image = icon.Get(); image && iconIndex > 0) {
        const std::string name = "Quests/quest_" + quest.id + "_" + std::to_string(iconIndex);
        if (dm->services().resources.HasPicture(name)) image->sprite = name;
    }

    const bool max = quest.IsMax(data);
    const QuestStep* claimable = quest.GetClaimableReward(data);
    float amount = 0;
    float shown = 0;
    Button* button = buttonClaim.Get();
    // A waiting reward is tested before the finished state, so it stays claimable even if the
    // quest also counts as finished.
    if (claimable) {
        state_ = State::Claimable;
        if (button) {
            button->gameObject().SetActive(true);
            button->SetInteractable(true);
        }
        Show(checkmark, false);
        Show(badgeClaim, true);
        Show(badgeReward, false);
        SetupReward(*claimable);
        // The bar shows the claimable step as exactly full, whatever the real progress has reached
        // since.
        amount = shown = claimable->goal;
    } else if (max) {
        state_ = State::Max;
        if (button) button->gameObject().SetActive(false);
        Show(checkmark, true);
        Show(badgeClaim, false);
        Show(badgeReward, false);
        amount = shown = quest.GetMaxGoal();
    } else {
        state_ = State::Progress;
        // Relies on a quest that is neither claimable nor finished having a current step; the
        // pointer is not checked.
        const QuestStep& current = *quest.GetCurrentReward(data);
        if (button) {
            button->gameObject().SetActive(true);
            // The button is disabled but stays visible, because by default the reward's amount and
            // icon are its children and would vanish with it.
            button->SetInteractable(false);
        }
        Show(checkmark, false);
        Show(badgeClaim, false);
        Show(badgeReward, true);
        SetupReward(current);
        amount = current.goal;
        shown = progress;
    }

    if (Label* l = textDesc.Get()) l->SetText(TextFormat::Format(Tr(quest.desc), {TextFormat::Inline(NumberFormat::toMoney(amount, true))}));
    // Progress can run past the goal: 130 of 100 is cut to 100, giving a fill of 1, while 30 of
    // 120 gives 0.25.
    shown = std::min(shown, amount);
    shownGoal_ = amount;
    shownProgress_ = shown;
    // A goal of 0 is reached at once: an empty bar, not a division by zero.
    if (Image* fill = progressFill.Get()) fill->SetFillAmount(amount > 0 ? shown / amount : 0.0f);
    if (Label* l = progressText.Get()) l->SetText(TextFormat::Inline(NumberFormat::toMoney(shown, true)) + "/" + TextFormat::Inline(NumberFormat::toMoney(amount, true)));
}

// A reward kind other than these two leaves the previous picture in place, but the amount is still
// written.
void QuestCell::SetupReward(const QuestStep& step) {
    if (Image* image = imageReward.Get()) {
        if (step.rewardType == "gold")
            iconsReward[0].ApplyTo(*image);
        else if (step.rewardType == "gems")
            iconsReward[1].ApplyTo(*image);
    }
    if (Label* l = textReward.Get()) l->SetText(NumberFormat::toMoney(step.amount, false));
}

void QuestCell::Claim() {
    DataManager* dm = world().Single<DataManager>();
    if (!questData || !dm || !questData->IsClaimable(dm->data)) return;
    // Copied before the step is marked, because afterwards GetClaimableReward would look past it
    // to a later step or find none.
    const QuestStep reward = *questData->GetClaimableReward(dm->data);
    // Marked claimed first: the save the payment makes then carries the mark, so a crash between
    // the two can neither pay twice nor lose the claim.
    const int claimedStep = questData->Claim(dm->data);
    PayQuestReward(world(), reward);
    UpdateData();
    LogQuestClaim(world(), questData->id, claimedStep);
}

}  // namespace qm
