/*
 * Checks how popups stack when shown and how popups that open by themselves wait for their turn. A
 * popup is shown by activating its object; a request instead hands the stack a function, which it
 * runs in a later frame once the way is clear. The fixture therefore has to step the world for
 * anything queued to open. What opened by request is noted in a list, which shows the order as
 * well as the fact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Popup.h"
#include "engine/PopupStack.h"
#include "engine/World.h"

namespace qm {
namespace {

// A panels object with its stack and three popups beneath it, all hidden; `wave` holds the queue.
class PopupStackTest : public ::testing::Test {
protected:
    PopupStackTest() {
        panels = world.CreateObject("Panels");
        stack = panels->AddComponent<PopupStack>();
        // Reads the flag each time the stack asks, so a test can set or lift the hold by changing
        // `wave`.
        stack->holdQueue = [this] { return wave; };
        for (const char* name : {"Menu", "Store", "Calendar", "Rating"}) {
            SceneObject* o = world.CreateObject(name, panels);
            o->AddComponent<Popup>();
            o->SetActive(false);
        }
        // One frame passes before a test begins, with all the popups already inactive, so each
        // test starts from an empty stack.
        world.Step(1 / 60.0f, 1 / 60.0f);
    }
    SceneObject* Get(const char* name) { return panels->Find(name); }
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (Popup* p : stack->Shown()) names.push_back(p->gameObject().name);
        return names;
    }
    // Sibling order stands for drawing order here: the last child is drawn on top.
    std::vector<std::string> Children() {
        std::vector<std::string> names;
        for (SceneObject* c : panels->Children()) names.push_back(c->name);
        return names;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1 / 60.0f, 1 / 60.0f);
    }
    /// Asks for `name` to open by itself; the opening is noted.
    void Ask(const char* name) {
        // The stack does not activate the popup itself; the function must do so, or the request
        // would count as opened with nothing shown. It keeps the bare pointer to the name until
        // then, which is fine for string literals.
        stack->Request(*Get(name), [this, name] {
            opened.push_back(name);
            Get(name)->SetActive(true);
        });
    }

    World world;
    SceneObject* panels = nullptr;
    PopupStack* stack = nullptr;
    bool wave = false;
    std::vector<std::string> opened;
};

TEST_F(PopupStackTest, PopupsThePlayerOpensStackUpAndTheLastDrawsOnTop) {
    EXPECT_EQ(PopupStack::Find(world), stack);
    EXPECT_EQ(stack->Top(), nullptr);
    Get("Store")->SetActive(true);
    Get("Menu")->SetActive(true);  // opened from the store: above it
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Store", "Menu"}));
    EXPECT_EQ(stack->Top()->gameObject().name, "Menu");
    EXPECT_EQ(Children().back(), "Menu") << "the popup opened last is drawn last";
    // Closing the top popup uncovers the one below without any call to the stack.
    Get("Menu")->SetActive(false);
    EXPECT_EQ(stack->Top()->gameObject().name, "Store");
    Get("Store")->SetActive(false);
    EXPECT_TRUE(stack->IsClear());
}

TEST_F(PopupStackTest, APopupThatOpensByItselfWaitsForTheShownOnesAndTheHoldInTheOrderAsked) {
    Get("Menu")->SetActive(true);
    Ask("Calendar");
    Ask("Rating");
    // Several frames, so that a request let through late would show up too.
    Frames(5);
    EXPECT_TRUE(opened.empty()) << "opened over the menu";
    EXPECT_EQ(stack->QueuedNames(), (std::vector<std::string>{"Calendar", "Rating"}));
    EXPECT_FALSE(stack->IsClear());
    // The hold is set before the menu closes; otherwise the calendar would be free to open in the
    // next frame.
    wave = true;
    Get("Menu")->SetActive(false);
    Frames(5);
    EXPECT_TRUE(opened.empty()) << "opened while the game holds the queue";
    wave = false;
    Frames(5);
    // Five frames open just one popup: once shown, the calendar itself blocks the rating until it
    // is closed.
    EXPECT_EQ(opened, std::vector<std::string>{"Calendar"}) << "one at a time, first asked first";
    EXPECT_EQ(stack->Top()->gameObject().name, "Calendar");
    Get("Calendar")->SetActive(false);
    Frames(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"Calendar", "Rating"}));
    Get("Rating")->SetActive(false);
    EXPECT_TRUE(stack->IsClear());
}

TEST_F(PopupStackTest, ABattleOfferWaitsOnlyForAModalPopupNotForTheHoldOrACardOrEarlierRequests) {
    // Makes Rating a card, a popup that does not block requests waiting only for modal ones.
    Get("Rating")->GetComponent<Popup>()->modal = false;
    wave = true;
    Ask("Calendar");
    // No modal popup is shown at this moment, yet the request does not open at once. That leaves
    // time to show the menu below before the first frame.
    stack->Request(*Get("Store"), [this] {
        opened.push_back("Store");
        Get("Store")->SetActive(true);
    }, PopupStack::Wait::NoModal);
    Get("Menu")->SetActive(true);
    Frames(3);
    EXPECT_TRUE(opened.empty()) << "opened over a modal popup";
    Get("Menu")->SetActive(false);
    Get("Rating")->SetActive(true);  // a card
    Frames(1);
    // The calendar stays queued because it uses the default wait, which the hold still stops.
    EXPECT_EQ(opened, std::vector<std::string>{"Store"}) << "the hold, a card and the calendar asked first do not stop it";
    EXPECT_EQ(stack->QueuedNames(), std::vector<std::string>{"Calendar"});
    stack->Cancel(*Get("Calendar"));
    EXPECT_TRUE(stack->QueuedNames().empty());
}

TEST_F(PopupStackTest, ARequestOfAPopupThatIsGoneIsDroppedAndAWorldWithoutAStackOpensAtOnce) {
    Get("Menu")->SetActive(true);
    Ask("Calendar");
    Ask("Rating");
    world.Destroy(Get("Calendar"));
    // The menu is still shown, so the dead request is dropped from the queue without waiting for
    // its turn.
    Frames(1);
    EXPECT_EQ(stack->QueuedNames(), std::vector<std::string>{"Rating"});
    Get("Menu")->SetActive(false);
    Frames(1);
    EXPECT_EQ(opened, std::vector<std::string>{"Rating"});

    World bare;
    SceneObject* lone = bare.CreateObject("Lone");
    bool shown = false;
    // The function has run by the time the call returns, since there is no stack to queue it; no
    // frame is stepped.
    PopupStack::RequestOpen(*lone, [&] { shown = true; });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(PopupStack::IsClearIn(bare));
}

}  // namespace
}  // namespace qm
