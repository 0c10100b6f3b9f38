/*
 * Picks the pictures for the saved language once at start, then passes start-up progress to the
 * bar on every update. Start does its work only for the instance that holds the world's single
 * slot.
 */
#include "ui/LoadingScreen.h"
#include "engine/World.h"

#include "state/DataManager.h"

#include "engine/Image.h"

#include <algorithm>

namespace qm {

void LoadingScreen::Awake() {
    if (!world().ClaimSingleOrLeave(this)) return;
}

void LoadingScreen::Start() {
    if (world().Single<LoadingScreen>() != this) return;
    const DataManager* dm = world().Single<DataManager>();
    const std::string language = dm && dm->data.language ? *dm->data.language : std::string();
    // With no language saved the string is empty, so logo 0 shows and the quote stays hidden.
    const size_t shown = language == "zh-CN" ? 1 : 0;
    for (size_t i = 0; i < logos.size(); ++i)
        if (logos[i]) logos[i]->SetActive(i == shown);
    if (quote) quote->SetActive(language == "en-US");
}

void LoadingScreen::Update() {
    // The maximum keeps the bar from running backwards: after 0.6, a reported 0.4 leaves it at
    // 0.6.
    if (const DataManager* dm = world().Single<DataManager>()) progress = std::max(progress, dm->LoadingProgress());
    if (progressFill) progressFill->SetFillAmount(progress);
}

void LoadingScreen::OnDestroy() {
    world().UnregisterSingle(this);
}

}  // namespace qm
