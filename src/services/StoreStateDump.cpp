/*
 * Describes the store popup and the purchase dialog as JSON under one key. Write starts from the
 * registered Purchaser and leaves the state untouched if there is none. The two offer panels come
 * first in the cell list, followed by the cells made from the template. Missing widgets and
 * services become null, so a reader finds the same keys each time.
 */
#include "services/StoreStateDump.h"
#include "engine/World.h"

#include "state/DataManager.h"

#include "services/CellInApp.h"
#include "services/PurchaseDialog.h"
#include "services/Purchaser.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

Json PathOf(const Button* button) { return button ? Json(button->gameObject().UniquePath()) : Json(); }

Json Cell(const std::string& id, const Label* price, const Button* buy) {
    Json c;
    c["id"] = id;
    c["price"] = price ? Json(price->text()) : Json();
    c["buyPath"] = PathOf(buy);
    return c;
}

}  // namespace

void StoreStateDump::Write(const World& world, Json& state) {
    const Purchaser* store = world.Single<Purchaser>();
    if (!store) return;
    Json& out = state["store"];
    out["shown"] = store->Shown();
    out["ready"] = store->Ready();
    out["openPath"] = store->buttonOpen ? Json(store->buttonOpen->UniquePath()) : Json();
    Json& cells = out["cells"] = Json::array();
    // Tests the panel's own flag, so the offer is listed even while a parent object is hidden.
    if (store->specialOffer && store->specialOffer->activeSelf())
        cells.push_back(Cell("combo", store->priceMega.Get(), store->buttonMega.Get()));
    if (store->eliteOffer && store->eliteOffer->activeSelf())
        cells.push_back(Cell("elite", store->priceElite.Get(), store->buttonElite.Get()));
    // A cell without a pack has no id to report and is left out.
    for (const CellInApp* cell : store->Cells())
        if (cell->inApp) cells.push_back(Cell(cell->inApp->id, cell->textCost.Get(), cell->buttonBuy.Get()));

    Json& dialog = out["dialog"];
    const PurchaseDialog* d = world.Single<PurchaseDialog>();
    // The dialog may be missing while the store exists; shown is then false and the other members
    // are null.
    dialog["shown"] = d && d->Shown();
    dialog["product"] = d && d->Shows() ? Json(d->Shows()->productId) : Json();
    dialog["confirmPath"] = d ? PathOf(d->buttonConfirm.Get()) : Json();
    dialog["cancelPath"] = d ? PathOf(d->buttonCancel.Get()) : Json();
    const PurchaseService* service = store->Service();
    // Null means there is no service, while 0 means a service without receipts.
    out["receipts"] = service ? Json(service->ReceiptCount()) : Json();
    const DataManager* dm = world.Single<DataManager>();
    out["credited"] = dm && dm->data.inApps ? Json(dm->data.inApps->size()) : Json();
}

}  // namespace qm
