/*
 * Builds the building popup and the storage bar by hand in a FieldWorld and checks what they show
 * and what the destroy button does. Init fills the popup and copies the destroy row into the stats
 * container; clicking that row's button removes the building, frees its slot and hides the popup.
 */
#include "battle/FieldWorld.h"
#include "battle/InfoBuildingProgressBar.h"
#include "battle/PopupBuilding.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::FieldWorld;

struct Popup {
    PopupBuilding* popup;
    SceneObject* stats;

    // Sets every reference the popup needs and leaves it hidden, so that Init has to be what shows
    // it.
    explicit Popup(FieldWorld& f) {
        SceneObject* o = f.world.CreateObject("PopupBuilding");
        popup = o->AddComponent<PopupBuilding>();
        popup->textTitle.Reset(f.world.CreateObject("Title", o)->AddComponent<Label>());
        popup->textLevel.Reset(f.world.CreateObject("Level", o)->AddComponent<Label>());
        popup->icon.Reset(f.world.CreateObject("Icon", o)->AddComponent<Image>());
        popup->icons = {"crafter", "tower"};
        stats = f.world.CreateObject("Stats", o);
        popup->containerStats.Reset(stats);
        // The row is a template: Init puts copies of it under the stats object, and the tests
        // click the button of the copy.
        SceneObject* row = f.world.CreateTemplate("DestroyRow");
        f.world.CreateObject("ButtonDestroy", row)->AddComponent<Button>();
        popup->destroyTemplate.Reset(row);
        o->SetActive(false);
    }
};

TEST(PopupBuilding, ShowsTheBuildingAndItsDestroyButtonRemovesItAndFreesItsSlot) {
    FieldWorld f;
    Popup p(f);
    // Slot 2, level 7; both numbers are checked again below.
    Building* tower = f.Place(2, 7);
    p.popup->Init(tower);
    EXPECT_TRUE(p.popup->gameObject().activeSelf());
    EXPECT_TRUE(p.popup->isDisplaying);
    EXPECT_EQ(p.popup->textTitle->text(), "Tower");
    EXPECT_EQ(p.popup->textLevel->text(), "7");
    EXPECT_EQ(p.popup->icon->sprite, "tower");
    ASSERT_EQ(p.stats->childCount(), 1u);

    p.popup->Init(tower);  // shown again: the old row goes
    // The old row is removed at the end of the frame, so the count is right only after a step.
    f.Step();
    ASSERT_EQ(p.stats->childCount(), 1u);
    p.stats->GetChild(0)->Find("ButtonDestroy")->GetComponent<Button>()->onClick.Invoke();
    f.Step();
    EXPECT_TRUE(f.Nodes().empty());
    EXPECT_FALSE(f.slots[2]->built) << "the slot of a removed tower can be bought again";
    EXPECT_FALSE(p.popup->gameObject().activeSelf());
    p.popup->DeleteNode();  // nothing shown: nothing happens

    p.popup->Init(f.Place(3, 1));
    p.popup->Close();
    EXPECT_FALSE(p.popup->isDisplaying);
    EXPECT_FALSE(p.popup->gameObject().activeSelf());
}

TEST(PopupBuilding, TheOnlyProductionBuildingCannotBeDestroyed) {
    FieldWorld f;
    Popup p(f);
    // Made without a slot, because only the number of crafters in the container matters here.
    auto crafter = [&] {
        SceneObject* o = f.world.CreateObject("Crafter", f.container);
        o->AddComponent<Building>()->nodeType = "Crafter";
        return o->GetComponent<Building>();
    };
    Building* first = crafter();
    p.popup->Init(first);
    EXPECT_EQ(p.popup->icon->sprite, "crafter");
    EXPECT_EQ(p.stats->childCount(), 0u);
    // With a second crafter the first is no longer the only one, so the same Init now adds the
    // row.
    crafter();
    p.popup->Init(first);
    EXPECT_EQ(p.stats->childCount(), 1u) << "one of two may go";
}

TEST(InfoBuildingProgressBar, FillsAndShowsStorageOverMaximum) {
    FieldWorld f;
    SceneObject* o = f.world.CreateObject("Bar");
    auto* bar = o->AddComponent<InfoBuildingProgressBar>();
    bar->fill.Reset(f.world.CreateObject("Fill", o)->AddComponent<Image>());
    bar->fillValue.Reset(f.world.CreateObject("Value", o)->AddComponent<Label>());
    // Numbers are written in their short form, with an exponent when very large or small. The fill
    // is passed in separately and stays at 0.5 even for 2.5 of 0.1.
    const struct {
        float storage, max;
        const char* text;
    } cases[] = {{15, 30, "15/30"}, {2.5f, 0.1f, "2.5/0.1"}, {0, 1e15f, "0/1E+15"}, {1e-6f, 7, "1E-06/7"}};
    for (const auto& c : cases) {
        bar->Set(0.5f, c.storage, c.max);
        EXPECT_EQ(bar->fillValue->text(), c.text);
        EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 0.5f);
    }
}

}  // namespace
}  // namespace qm
