// Readers of the ad offers, the ammunition refill and the video overlay, and the calls their
// buttons bind.

#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "services/AdContainer.h"
#include "services/AdPointer.h"
#include "services/AdRewardPopup.h"
#include "services/AdRewardPopupFixed.h"
#include "services/AmmoRefill.h"
#include "services/VideoOverlay.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

/// The panel animator of the other popups, on real time: offers close while the video has stopped
/// game time.
Handle<Animator> ReadRealTimePanelAnimator(ComponentFields& f, SceneObject& o) {
    float openSeconds = 0.2f;
    float closeSeconds = 0.25f;
    f.Read("openSeconds", openSeconds);
    f.Read("closeSeconds", closeSeconds);
    if (!(openSeconds > 0) || !(closeSeconds > 0)) throw ContentError("the panel's animation times must be above 0");
    auto* a = o.AddComponent<Animator>(AnimatorController::Panel(openSeconds, closeSeconds, true));
    a->updateMode = Animator::UpdateMode::UnscaledTime;
    return Handle<Animator>(a);
}

void ReadOfferPopup(AdOfferPopup& p, ComponentFields& f, SceneObject& o, SceneLinks& links) {
    p.animator = ReadRealTimePanelAnimator(f, o);
    f.Read("timerCheck", p.timerCheck);
    if (!(p.timerCheck > 0)) throw ContentError("\"timerCheck\" must be above 0");
    links.Component(p.progressTimer, f, "progressTimer", o);
    links.Object(p.watchButton, f, "watchButton", o);
    links.Object(p.closeButton, f, "closeButton", o);
}

}  // namespace

void RegisterAdReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    registry.Register("AdContainer", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        auto& c = *o.AddComponent<AdContainer>();
        links.Component(c.rewardGem, f, "rewardGem", o);
        links.Component(c.rewardCoin, f, "rewardCoin", o);
        links.Component(c.rewardFixedFix, f, "rewardFixedFix", o);
        links.Component(c.rewardFixedGems, f, "rewardFixedGems", o);
        links.Component(c.rewardFixedCoins, f, "rewardFixedCoins", o);
        f.CheckAllUsed();
    });
    registry.Register("AdRewardPopup", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        auto& p = *o.AddComponent<AdRewardPopup>();
        ReadOfferPopup(p, f, o, links);
        links.Component(p.pointer, f, "pointer", o);
        f.Read("multipliers", p.multipliers);
        links.Components(p.texts, f, "texts", o);
        f.CheckAllUsed();
        if (p.multipliers.empty()) throw ContentError("a pointer popup needs its zones' \"multipliers\"");
        for (float m : p.multipliers)
            if (!(m > 0)) throw ContentError("every multiplier must be above 0");
    });
    registry.Register("AdRewardPopupFixed", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        auto& p = *o.AddComponent<AdRewardPopupFixed>();
        ReadOfferPopup(p, f, o, links);
        links.Component(p.textAmount, f, "textAmount", o);
        f.CheckAllUsed();
    });
    registry.Register("AdPointer", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        auto& p = *o.AddComponent<AdPointer>();
        f.Read("width", p.width);
        f.Read("sweepSeconds", p.sweepSeconds);
        f.CheckAllUsed();
        if (!(p.sweepSeconds > 0)) throw ContentError("\"sweepSeconds\" must be above 0");
    });
    registry.Register("AmmoRefill", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        auto& r = *o.AddComponent<AmmoRefill>();
        r.animator = ReadRealTimePanelAnimator(f, o);
        links.Component(r.textPercentRefill, f, "textPercentRefill", o);
        links.Object(r.buyButton, f, "buyButton", o);
        f.CheckAllUsed();
    });
    RegisterFieldReader<VideoOverlay>(registry, links, "VideoOverlay");

    context.actions.Register<AdRewardPopup>("AdRewardPopup.PlayAd", [](AdRewardPopup& p, const Json&) { p.PlayAd(); });
    context.actions.Register<AdRewardPopup>("AdRewardPopup.Close", [](AdRewardPopup& p, const Json&) { p.Close(); });
    context.actions.Register<AdRewardPopupFixed>("AdRewardPopupFixed.PlayAd", [](AdRewardPopupFixed& p, const Json&) { p.PlayAd(); });
    context.actions.Register<AdRewardPopupFixed>("AdRewardPopupFixed.Close", [](AdRewardPopupFixed& p, const Json&) { p.Close(); });
    context.actions.Register<AmmoRefill>("AmmoRefill.Refill", [](AmmoRefill& r, const Json&) { r.Refill(); });
    context.actions.Register<AmmoRefill>("AmmoRefill.Close", [](AmmoRefill& r, const Json&) { r.Close(); });
    context.actions.Register<VideoOverlay>("VideoOverlay.Close", [](VideoOverlay& v, const Json&) { v.Close(); });
}

}  // namespace qm
