// Readers of the in-app store's scene components and the calls their buttons bind.

#include "scenes/ComponentReaders.h"
#include "scenes/FieldReader.h"
#include "services/CellInApp.h"
#include "services/PurchaseDialog.h"
#include "services/Purchaser.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"

#include <string>

namespace qm {

using Json = nlohmann::ordered_json;

// Registers the store's components and the operations its buttons trigger. Of these, BuyConsumable
// alone reads its argument; the others work on the component's own state.
void RegisterStoreReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    RegisterFieldReader<Purchaser>(registry, links, "Purchaser");
    RegisterFieldReader<CellInApp>(registry, links, "CellInApp");
    RegisterFieldReader<PurchaseDialog>(registry, links, "PurchaseDialog");

    SceneActions& actions = context.actions;
    actions.Register<Purchaser>("Purchaser.Setup", [](Purchaser& p, const Json&) { p.Setup(); });
    actions.Register<Purchaser>("Purchaser.ClosePopup", [](Purchaser& p, const Json&) { p.ClosePopup(); });
    actions.Register<Purchaser>("Purchaser.RestorePurchases", [](Purchaser& p, const Json&) { p.RestorePurchases(); });
    // The product comes from the button's "argument", so several buttons can share this call with
    // different products.
    actions.Register<Purchaser>("Purchaser.BuyConsumable", [](Purchaser& p, const Json& argument) {
        // The argument's type is first known at the click, where an exception would be out of
        // place. A button without an argument arrives here as null, logs "(null)" and buys
        // nothing. The string's content is left to BuyConsumable.
        if (!argument.is_string()) {
            LogWarning("Purchaser.BuyConsumable: the button passes no product identifier (" + argument.dump() + ")");
            return;
        }
        p.BuyConsumable(argument.get<std::string>());
    });
    actions.Register<PurchaseDialog>("PurchaseDialog.Confirm", [](PurchaseDialog& d, const Json&) { d.Confirm(); });
    actions.Register<PurchaseDialog>("PurchaseDialog.Cancel", [](PurchaseDialog& d, const Json&) { d.Cancel(); });
}

}  // namespace qm
