// Readers of the in-app store's scene components and the calls their buttons bind.

#include "scenes/ComponentReaders.h"
#include "services/CellInApp.h"
#include "services/PurchaseDialog.h"
#include "services/Purchaser.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Log.h"

#include <string>

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

PackPicture ReadPicture(const Json& json) {
    if (!json.is_object()) throw ContentError("\"icons\" holds objects with \"color\", \"shape\" and \"sprite\"");
    ComponentFields f(json);
    PackPicture p;
    f.Read("sprite", p.sprite);
    f.Read("color", p.color);
    f.ReadEnum("shape", p.shape,
               {{"Rectangle", ImageShape::Rectangle},
                {"RoundedRectangle", ImageShape::RoundedRectangle},
                {"Circle", ImageShape::Circle}});
    f.CheckAllUsed();
    return p;
}

}  // namespace

void RegisterStoreReaders(ReaderContext& context) {
    ComponentRegistry& registry = context.registry;
    SceneLinks& links = context.links;

    registry.Register("Purchaser", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        Purchaser& p = *o.AddComponent<Purchaser>();
        links.Object(p.popup, f, "popup", o);
        links.Object(p.spinner, f, "spinner", o);
        links.Object(p.content, f, "content", o);
        links.Template(p.cellTemplate, f, "cellTemplate", o);
        links.Object(p.specialOffer, f, "specialOffer", o);
        links.Component(p.titleMega, f, "titleMega", o);
        links.Component(p.priceMega, f, "priceMega", o);
        links.Component(p.coinsMega, f, "coinsMega", o);
        links.Component(p.gemsMega, f, "gemsMega", o);
        links.Component(p.buttonMega, f, "buttonMega", o);
        links.Object(p.eliteOffer, f, "eliteOffer", o);
        links.Component(p.titleElite, f, "titleElite", o);
        links.Component(p.priceElite, f, "priceElite", o);
        links.Component(p.givesElite, f, "givesElite", o);
        links.Component(p.textStatus, f, "textStatus", o);
        links.Component(p.textSpinner, f, "textSpinner", o);
        links.Component(p.buttonElite, f, "buttonElite", o);
        links.Object(p.buttonOpen, f, "buttonOpen", o);
        f.CheckAllUsed();
    });
    // A template's cell: its parts are paths below the cell, found by each copy.
    registry.Register("CellInApp", [](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        CellInApp& c = *o.AddComponent<CellInApp>();
        f.Read("textCost", c.textCostPath);
        f.Read("textOffer", c.textOfferPath);
        f.Read("textGives", c.textGivesPath);
        f.Read("badgeObj", c.badgePath);
        f.Read("textBadge", c.textBadgePath);
        f.Read("icon", c.iconPath);
        f.Read("buttonBuy", c.buttonBuyPath);
        if (const Json* icons = f.Take("icons")) {
            if (!icons->is_array() || icons->size() != CellInApp::kPictureCount)
                throw ContentError("\"icons\" must list the six pack pictures");
            for (const Json& picture : *icons) c.icons.push_back(ReadPicture(picture));
        }
        f.CheckAllUsed();
    });
    registry.Register("PurchaseDialog", [&links](SceneObject& o, const Json& json) {
        ComponentFields f(json);
        PurchaseDialog& d = *o.AddComponent<PurchaseDialog>();
        links.Object(d.dialog, f, "dialog", o);
        links.Component(d.textProduct, f, "textProduct", o);
        links.Component(d.textPrice, f, "textPrice", o);
        links.Component(d.buttonConfirm, f, "buttonConfirm", o);
        links.Component(d.buttonCancel, f, "buttonCancel", o);
        f.CheckAllUsed();
    });

    SceneActions& actions = context.actions;
    actions.Register<Purchaser>("Purchaser.Setup", [](Purchaser& p, const Json&) { p.Setup(); });
    actions.Register<Purchaser>("Purchaser.ClosePopup", [](Purchaser& p, const Json&) { p.ClosePopup(); });
    actions.Register<Purchaser>("Purchaser.RestorePurchases", [](Purchaser& p, const Json&) { p.RestorePurchases(); });
    actions.Register<Purchaser>("Purchaser.BuyConsumable", [](Purchaser& p, const Json& argument) {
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
