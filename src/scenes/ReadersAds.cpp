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

using Json = nlohmann::ordered_json;

// Fills two tables of the shared context: the registry, which ties a component name in the scene
// files to its reader, and the actions, which tie a "Type.Method" name to a call that a button can
// bind. Both kinds of name are plain strings used by the content, so renaming a class does not
// rename them.
void RegisterAdReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    RegisterFieldReader<AdContainer>(registry, links, "AdContainer");
    RegisterFieldReader<AdRewardPopup>(registry, links, "AdRewardPopup");
    RegisterFieldReader<AdRewardPopupFixed>(registry, links, "AdRewardPopupFixed");
    RegisterFieldReader<AdPointer>(registry, links, "AdPointer");
    RegisterFieldReader<AmmoRefill>(registry, links, "AmmoRefill");
    RegisterFieldReader<VideoOverlay>(registry, links, "VideoOverlay");

    // The JSON argument is ignored because these calls take no parameters. Both reward popups have
    // PlayAd and Close, so the type in front keeps their names apart. AdContainer and AdPointer
    // are only read; no call is registered for them here.
    context.actions.Register<AdRewardPopup>("AdRewardPopup.PlayAd", [](AdRewardPopup& p, const Json&) { p.PlayAd(); });
    context.actions.Register<AdRewardPopup>("AdRewardPopup.Close", [](AdRewardPopup& p, const Json&) { p.Close(); });
    context.actions.Register<AdRewardPopupFixed>("AdRewardPopupFixed.PlayAd", [](AdRewardPopupFixed& p, const Json&) { p.PlayAd(); });
    context.actions.Register<AdRewardPopupFixed>("AdRewardPopupFixed.Close", [](AdRewardPopupFixed& p, const Json&) { p.Close(); });
    context.actions.Register<AmmoRefill>("AmmoRefill.Refill", [](AmmoRefill& r, const Json&) { r.Refill(); });
    context.actions.Register<AmmoRefill>("AmmoRefill.Close", [](AmmoRefill& r, const Json&) { r.Close(); });
    context.actions.Register<VideoOverlay>("VideoOverlay.Close", [](VideoOverlay& v, const Json&) { v.Close(); });
}

}  // namespace qm
