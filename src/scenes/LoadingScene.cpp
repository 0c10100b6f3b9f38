/*
 * Puts together the first world in code: the data manager and the surviving managers, a camera,
 * and a canvas with two logos, a quote and a progress bar. Small helpers place the rectangles and
 * fill them with text. The second logo and the quote start inactive. LoadingScreen is added last
 * and is handed the logos, the quote and the bar's fill, so whatever it drives already exists by
 * then.
 */
#include "scenes/LoadingScene.h"

#include "app/LoadingScreen.h"
#include "scenes/SurvivingManagers.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/UIRect.h"
#include "engine/World.h"

namespace qm {
namespace {

// Puts both anchors on one point, given as fractions of the parent, so size is the full size in
// canvas units and does not stretch.
UIRect* Place(SceneObject* object, Vec2 anchor, Vec2 size) {
    auto* rect = object->AddComponent<UIRect>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    return rect;
}

// The text gets a child object of its own that fills the parent, so its area follows the size
// given to Place, 560 by 300 for a logo.
Label* AddLabel(World& world, SceneObject* parent, const char* name, const std::string& text, float size) {
    SceneObject* object = world.CreateObject(name, parent);
    object->AddComponent<UIRect>()->FillParent();
    auto* label = object->AddComponent<Label>(text);
    label->fontSize = size;
    return label;
}

// Both logos are placed on the same spot, so only one should be active at a time; the builder
// leaves the first one on.
SceneObject* Logo(World& world, SceneObject* canvas, const char* name, const char* picture) {
    SceneObject* logo = world.CreateObject(name, canvas);
    Place(logo, {0.5f, 0.62f}, {560, 300});
    auto* image = logo->AddComponent<Image>();
    image->sprite = picture;
    // Without its picture the logo is a green card.
    image->shape = ImageShape::RoundedRectangle;
    image->raycastTarget = false;
    AddLabel(world, logo, "Title", "Quarantine Merge", 64);
    return logo;
}

}  // namespace

void BuildLoadingScene(World& world, const DataManager::Context& context) {
    // First, so that the saved state is loaded before any other Start reads it.
    world.CreateObject("DataManager")->AddComponent<DataManager>(context);
    AddSurvivingManagers(world, context);

    SceneObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->orthographicSize = 8;

    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* background = world.CreateObject("Background", canvas);
    background->AddComponent<UIRect>()->FillParent();
    background->AddComponent<Image>()->color = Color::Rgb(24, 28, 26);

    SceneObject* logo = Logo(world, canvas, "Logo", kLogoPictures[0]);
    SceneObject* logoZh = Logo(world, canvas, "LogoZh", kLogoPictures[1]);
    logoZh->SetActive(false);

    SceneObject* quote = world.CreateObject("Quote", canvas);
    Place(quote, {0.5f, 0.38f}, {600, 160});
    AddLabel(world, quote, "Text", "<color=#C8C8B4>\"The wall holds as long as we hold it.\"</color>", 34);
    quote->SetActive(false);

    SceneObject* bar = world.CreateObject("Progress", canvas);
    // The bar is a track with a fill of the same size on top. The fill's rectangle stays at 520
    // units and only the drawn share changes: an amount of 0.25 shows 130 units.
    Place(bar, {0.5f, 0.15f}, {520, 28});
    auto* track = bar->AddComponent<Image>();
    track->shape = ImageShape::RoundedRectangle;
    track->color = Color::Rgb(60, 64, 62);
    SceneObject* fillObject = world.CreateObject("Fill", bar);
    fillObject->AddComponent<UIRect>()->FillParent();
    auto* fill = fillObject->AddComponent<Image>();
    fill->color = Color::Rgb(210, 170, 60);
    fill->fillMethod = FillMethod::Horizontal;
    // Starts the bar empty, so no full bar shows before the first progress is set.
    fill->SetFillAmount(0);

    auto* screen = canvas->AddComponent<LoadingScreen>();
    // Same order as kLogoPictures: index 0 is the general logo, index 1 the Chinese one. Swapping
    // them here would mismatch the pictures and their languages.
    screen->logos = {ObjectRef(logo), ObjectRef(logoZh)};
    screen->quote = quote;
    screen->progressFill = fill;
}

}  // namespace qm
