/*
 * Writes what the analytics log, the social log and the rating prompt currently hold into one JSON
 * member, reading them without changing them.
 */
#include "services/AnalyticsStateDump.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "services/AnalyticsLog.h"
#include "services/AnalyticsPoster.h"
#include "services/SocialLog.h"

#include "engine/SceneObject.h"

namespace qm {

void AnalyticsStateDump::Write(const World& world, nlohmann::ordered_json& state, const AnalyticsLog& log, const SocialLog& social) {
    using Json = nlohmann::ordered_json;
    auto& out = state["analytics"];
    // Filled completely before `out` gets its next member: ordered_json keeps members in a vector,
    // so adding one may move this array and leave the reference dangling.
    auto& events = out["events"] = Json::array();
    for (const AnalyticsLog::Event& e : log.recent())
        events.push_back({{"name", e.name},
                          {"parameter", e.parameter ? Json(*e.parameter) : Json()},
                          {"value", e.value ? Json(*e.value) : Json()}});
    out["screen"] = log.screen();
    out["socialReady"] = social.IsInitialized();
    const Game* game = world.Single<Game>();
    const DataManager* dm = world.Single<DataManager>();
    // Without a Game or a DataManager the flags read false.
    out["rate"] = {{"shown", game && game->ratePopup && game->ratePopup->activeInHierarchy()},
                   {"rateClicked", dm && dm->data.rateClicked}};
    // The "backend" member is left out when the log has no poster.
    if (const AnalyticsPoster* poster = log.poster())
        out["backend"] = {{"waiting", poster->Waiting()}, {"sent", poster->Sent()}, {"dropped", poster->Dropped()}};
}

}  // namespace qm
