#pragma once
// What the offer popups share: shown with a kind and a base reward, they count down on real time
// (an offer lasts settings.reward_timer seconds at any game speed) and close by themselves; the
// watch button asks the ad controller for the video. A showing takes one action: once the popup is
// accepted or closing, further presses do nothing (a second press would show the video twice).

#include "engine/FieldTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace qm {

class Animator;
class Image;

class AdOfferPopup : public Component {
public:
    float reward = 0;
    std::string rewardType;
    float timer = 0;
    float timerCheck = 0.1f;
    Handle<Image> progressTimer;
    /// The popup's own closing animation; without one Close hides it at once.
    Handle<Animator> animator;
    /// The watch and close buttons, for the state dump.
    ObjectRef watchButton;
    ObjectRef closeButton;

    /// The panel animator runs on real time: offers close while the video has stopped game time.
    template <typename V>
    static void Fields(V& v) {
        v.Panel(&AdOfferPopup::animator, PanelAnimation{0.25f, true, true});
        v.Value("timerCheck", &AdOfferPopup::timerCheck);
        v.Link("progressTimer", &AdOfferPopup::progressTimer);
        v.Link("watchButton", &AdOfferPopup::watchButton);
        v.Link("closeButton", &AdOfferPopup::closeButton);
        v.Require([](const AdOfferPopup& p) { return p.timerCheck > 0; }, "\"timerCheck\" must be above 0");
    }

    void Show(bool show, const std::string& kind, float amount);
    void PlayAd();
    void Close();
    /// Shown, closing animation included.
    bool IsOpen() const;
    /// Shown and still taking its one action.
    bool IsTakingAction() const { return IsOpen() && !acted_; }

protected:
    virtual void FillTexts() = 0;
    /// The pointer popups start and stop their pointer here.
    virtual void OnShown() {}
    virtual void OnAccepted() {}

private:
    Routine Countdown();
    float FullTime() const;

    bool acted_ = false;
    RoutineId countdown_{};
};

}  // namespace qm
