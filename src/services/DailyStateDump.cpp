/*
 * Reports the daily reward calendar as JSON, taken partly from the popup and HUD objects and
 * partly from the saved data.
 */
#include "services/DailyStateDump.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/Game.h"
#include "services/DailyDay.h"
#include "services/DailyRewardPopup.h"

#include "engine/Button.h"
#include "engine/Label.h"

namespace qm {

void DailyStateDump::Write(const World& world, nlohmann::ordered_json& state) {
    using Json = nlohmann::ordered_json;
    const Game* game = world.Single<Game>();
    const DataManager* dm = world.Single<DataManager>();
    // Without a game or saved data the dump gets no "daily" member at all.
    if (!game || !dm) return;
    const DailyRewardPopup* popup = game->dailyRewardPopup.Get();
    Json& daily = state["daily"];
    // Null means the object is not there, which a reader can tell from false, meaning hidden.
    daily["buttonShown"] = game->buttonDaily ? Json(game->buttonDaily->activeInHierarchy()) : Json();
    daily["notification"] = game->dailyNotification ? Json(game->dailyNotification->activeInHierarchy()) : Json();
    daily["shown"] = popup ? Json(popup->IsShown()) : Json();
    daily["day"] = popup ? Json(popup->day) : Json();
    // Asked of the data, not the popup, so it holds while the calendar is closed.
    daily["claimable"] = dm->CanClaimDaily();
    daily["timer"] = popup && popup->textTimer ? Json(popup->textTimer->PlainText()) : Json();
    Json& tiles = daily["tiles"] = Json::array();
    // A missing tile still adds a null, so positions match day indices.
    if (popup)
        for (const Handle<DailyDay>& tile : popup->days) tiles.push_back(tile ? Json(tile->state()) : Json());
    daily["openPath"] = game->buttonDaily ? Json(game->buttonDaily->UniquePath()) : Json();
    daily["claimPath"] = popup && popup->buttonClaim ? Json(popup->buttonClaim->gameObject().UniquePath()) : Json();
}

}  // namespace qm
