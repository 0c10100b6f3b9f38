#pragma once
// One pack of the store's scrolling list, made from the store popup's cell template: its picture,
// offer text, price and badge, and a buy button that asks the store for the pack.

#include "engine/FieldTable.h"
#include "data/ConfigRecords.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

class Button;
class Label;

/// How one of the six pack pictures is drawn: a named picture, or its shape in its colour.
struct PackPicture {
    std::string sprite;
    Color color = Color::White();
    ImageShape shape = ImageShape::Circle;

    template <typename V>
    static void Fields(V& v) {
        v.Value("sprite", &PackPicture::sprite);
        v.Value("color", &PackPicture::color);
        v.Enum("shape", &PackPicture::shape, kImageShapes);
    }
};

class CellInApp : public ComponentOf<CellInApp> {
public:
    static constexpr size_t kPictureCount = 6;

    Handle<Label> textCost;
    Handle<Label> textOffer;
    /// What the pack credits ("50 gems", "5000 coins", both).
    Handle<Label> textGives;
    ObjectRef badgeObj;
    Handle<Label> textBadge;
    Handle<Image> icon;
    std::vector<PackPicture> icons;
    std::optional<InApps> inApp;
    Handle<Button> buttonBuy;

    // Where the parts sit below the cell; a copy finds its own when it wakes.
    std::string textCostPath, textOfferPath, textGivesPath, badgePath, textBadgePath, iconPath, buttonBuyPath;

    /// A template's cell: its parts are paths below the cell, found by each copy.
    template <typename V>
    static void Fields(V& v) {
        v.Value("textCost", &CellInApp::textCostPath);
        v.Value("textOffer", &CellInApp::textOfferPath);
        v.Value("textGives", &CellInApp::textGivesPath);
        v.Value("badgeObj", &CellInApp::badgePath);
        v.Value("textBadge", &CellInApp::textBadgePath);
        v.Value("icon", &CellInApp::iconPath);
        v.Value("buttonBuy", &CellInApp::buttonBuyPath);
        v.Value("icons", &CellInApp::icons);
        v.Require([](const CellInApp& c) { return c.icons.empty() || c.icons.size() == kPictureCount; }, "\"icons\" must list the six pack pictures");
    }

    void Awake() override;

    /// Shows the pack at the store's price text.
    void Setup(const InApps& pack, const std::string& cost);
    /// Asks the store popup to buy the pack shown.
    void Buy();

    /// What a pack credits, in the player's language.
    static std::string GivesText(const InApps& pack);

    /// The picture of an icon key: "inapp_coins_1" to "_3" are 0 to 2, "inapp_diamonds_1" to "_3"
    /// are 3 to 5, any other key 0.
    static size_t IconIndex(const std::string& key);

private:
    void FindParts();
};

}  // namespace qm
