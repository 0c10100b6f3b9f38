/*
 * Drives the loading scene's picture: Start picks the logo and quote for the saved language, and
 * Update copies start-up progress into the bar.
 */
#include "app/LoadingScreen.h"

#include "state/DataManager.h"

#include "engine/Image.h"

#include <algorithm>

namespace qm {

LoadingScreen* LoadingScreen::instance = nullptr;

void LoadingScreen::Awake() {
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void LoadingScreen::Start() {
    if (instance != this) return;
    const DataManager* dm = DataManager::instance;
    const std::string language = dm && dm->data.language ? *dm->data.language : std::string();
    // Without a saved language the text is empty, so logo 0 shows.
    const size_t shown = language == "zh-CN" ? 1 : 0;
    for (size_t i = 0; i < logos.size(); ++i)
        if (logos[i]) logos[i]->SetActive(i == shown);
    if (quote) quote->SetActive(language == "en-US");
}

void LoadingScreen::Update() {
    // Taking the maximum keeps the bar from running backwards.
    if (const DataManager* dm = DataManager::instance) progress = std::max(progress, dm->LoadingProgress());
    if (progressFill) progressFill->SetFillAmount(progress);
}

void LoadingScreen::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the real instance.
    if (instance == this) instance = nullptr;
}

}  // namespace qm
