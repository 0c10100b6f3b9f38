/*
 * Reads the live battle objects and writes what the player would see into the caller's JSON. Write
 * starts from the single Game object and follows its handles to the wall panel, the expansion
 * lists and the popups, changing none of them. A null stands for something not set, false for
 * something hidden.
 */
#include "battle/WallStateDump.h"
#include "engine/World.h"

#include "state/DataManager.h"
#include "battle/ExpandPopup.h"
#include "battle/Game.h"
#include "battle/WallExtend.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <algorithm>

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

// The lists may differ in length: an index past the end or an empty entry gives null.
Json Shown(const std::vector<ObjectRef>& list, size_t index) {
    if (index >= list.size() || !list[index]) return nullptr;
    return list[index]->activeInHierarchy();
}

Json Popup(const ExpandPopup& popup) {
    Json out;
    out["shown"] = popup.gameObject().activeInHierarchy();
    out["number"] = popup.Number();
    out["cost"] = popup.cost ? Json(popup.cost->text()) : Json();
    out["buyInteractable"] = popup.buttonBuy ? Json(popup.buttonBuy->interactable()) : Json();
    return out;
}

}  // namespace

void WallStateDump::Write(const World& world, Json& state) {
    const Game* game = world.Single<Game>();
    if (!game) return;
    Json& wall = state["wall"];
    wall["shown"] = game->wall ? Json(game->wall->activeInHierarchy()) : Json();
    wall["text"] = game->wallText ? Json(game->wallText->text()) : Json();
    wall["level"] = game->wallCurLevel ? Json(game->wallCurLevel->text()) : Json();
    wall["fill"] = game->wallProgress ? Json(game->wallProgress->fillAmount()) : Json();
    wall["activeColliders"] = game->activeWallColliders.size();

    const DataManager* dm = world.Single<DataManager>();
    // ordered_json keeps its members in a vector, so adding one can move the others: `wall` must
    // not be used from here on. Without a WallExtend the array stays empty.
    Json& list = state["expansions"] = Json::array();
    if (const WallExtend* extend = game->wallExtend.Get()) {
        for (size_t i = 0; i < extend->buttonsExtendBase.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            Json e;
            e["number"] = number;
            // The saved list holds numbers, not indices: index 0 is looked up as 1. Without saved
            // data this is false.
            e["bought"] = dm && dm->data.wallExtends &&
                          std::find(dm->data.wallExtends->begin(), dm->data.wallExtends->end(), number) !=
                              dm->data.wallExtends->end();
            e["button"] = Shown(extend->buttonsExtendBase, i);
            e["piece"] = Shown(extend->wallExtends, i);
            e["segment"] = Shown(extend->barricadeBetween, i);
            list.push_back(std::move(e));
        }
    }
    // A popup that is not set leaves its member out instead of writing null.
    if (const ExpandPopup* p = game->expandTowers.Get()) state["expandTowers"] = Popup(*p);
    if (const ExpandPopup* p = game->expandBarricades.Get()) state["expandBarricade"] = Popup(*p);
}

}  // namespace qm
