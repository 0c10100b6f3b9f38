// Readers of the daily reward calendar and its tiles, and the calls their buttons bind.

#include "scenes/ComponentReaders.h"
#include "services/DailyDay.h"
#include "services/DailyRewardPopup.h"

#include "engine/Button.h"
#include "engine/Label.h"

namespace qm {

// Goes through the RegisterReader helper instead of the registry itself. The lambdas receive the
// component ready-made along with its fields, so they neither add it nor check for unused keys.
void RegisterDailyReaders(ReaderContext& context) {
    using Json = nlohmann::ordered_json;
    RegisterReader<DailyRewardPopup>(
        context, "DailyRewardPopup",
        [](DailyRewardPopup& p, ComponentFields& f, ReaderContext& c, SceneObject& o) {
            // Links come from the context passed in with the call, so the lambda captures nothing
            // from this function.
            SceneLinks& links = c.links;
            links.Components(p.days, f, "days", o);
            links.Component(p.textDayReward, f, "textDayReward", o);
            links.Object(p.claimable, f, "claimable", o);
            links.Object(p.dialog, f, "dialog", o);
            links.Object(p.timer, f, "timer", o);
            // The current and the next reward have the same five parts: a container, a coin
            // object, a gem object and a text for each of the two. A change to one block usually
            // belongs in the other too.
            links.Object(p.rewardCurrent, f, "rewardCurrent", o);
            links.Object(p.currentRewardCoin, f, "currentRewardCoin", o);
            links.Object(p.currentRewardGem, f, "currentRewardGem", o);
            links.Component(p.textCurrentRewardCoin, f, "textCurrentRewardCoin", o);
            links.Component(p.textCurrentRewardGem, f, "textCurrentRewardGem", o);
            links.Object(p.rewardNext, f, "rewardNext", o);
            links.Object(p.nextRewardCoin, f, "nextRewardCoin", o);
            links.Object(p.nextRewardGem, f, "nextRewardGem", o);
            links.Component(p.textNextRewardCoin, f, "textNextRewardCoin", o);
            links.Component(p.textNextRewardGem, f, "textNextRewardGem", o);
            links.Component(p.textTimer, f, "textTimer", o);
            // Linked as a component, not as a plain object like the dialog, so the reference has
            // to lead to an object that carries that component.
            links.Component(p.buttonClaim, f, "buttonClaim", o);
        });
    RegisterReader<DailyDay>(context, "DailyDay",
                             [](DailyDay& d, ComponentFields& f, ReaderContext& c, SceneObject& o) {
                                 SceneLinks& links = c.links;
                                 // One object for each state of the tile. The reader only links
                                 // them and switches none on or off.
                                 links.Object(d.stateInactive, f, "stateInactive", o);
                                 links.Object(d.stateCompleted, f, "stateCompleted", o);
                                 links.Object(d.stateActive, f, "stateActive", o);
                                 links.Object(d.stateNext, f, "stateNext", o);
                                 links.Component(d.textDay, f, "textDay", o);
                                 // Coin and gem are separate objects that share one text here,
                                 // whereas the popup above has a text for each.
                                 links.Object(d.rewardCoin, f, "rewardCoin", o);
                                 links.Object(d.rewardGem, f, "rewardGem", o);
                                 links.Component(d.textReward, f, "textReward", o);
                             });

    SceneActions& actions = context.actions;
    // The strings must match the bindings in the scene files letter for letter. Neither call looks
    // at its JSON argument.
    actions.Register<DailyRewardPopup>("DailyRewardPopup.Show",
                                       [](DailyRewardPopup& p, const Json&) { p.Show(); });
    actions.Register<DailyRewardPopup>("DailyRewardPopup.ClaimDaily",
                                       [](DailyRewardPopup& p, const Json&) { p.ClaimDaily(); });
}

}  // namespace qm
