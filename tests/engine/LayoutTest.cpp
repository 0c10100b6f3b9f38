/*
 * Checks the rectangles that layout groups give to their children, down to exact canvas
 * coordinates. Tests build children under one container, set up a group on it, and compare world
 * rectangles after a layout pass. The row and grid tests start that pass themselves with
 * ForceRebuildLayout, while the nested test lets world.Step and world.Frame reach it through the
 * canvas. Rectangles are x, y, width, height with y running up from the bottom edge, so rows
 * further down have smaller y.
 */
#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/UIFixture.h"
#include "engine/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using test::UIScene;

class Layout : public ::testing::Test {
protected:
    // A container at (100, 100) .. (500, 900) on the canvas.
    void SetUp() override { container = ui.Element("Container", {100, 100, 400, 800}); }

    // Sibling order follows the index. The size is what a child has before layout, which a group
    // may keep or replace.
    std::vector<UIRect*> AddChildren(int count, Vec2 size) {
        std::vector<UIRect*> out;
        for (int i = 0; i < count; ++i) {
            auto* r = ui.Element("Child" + std::to_string(i), {0, 0, size.x, size.y}, container)
                          ->GetComponent<UIRect>();
            out.push_back(r);
        }
        return out;
    }
    static void ExpectRect(const UIRect* r, Rect expected, const std::string& what) {
        const Rect actual = r->WorldRect();
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
        EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
    }

    UIScene ui;
    SceneObject* container = nullptr;
};

TEST_F(Layout, VerticalRowsInChildOrderSkippingInactive) {
    auto* group = container->AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom. The first row thus starts at x = 100 + 10 and its lower edge is at
    // 900 - 30 - 50 = 820.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    auto rows = AddChildren(4, {100, 50});
    rows[1]->sizeDelta.y = 80;
    rows[2]->gameObject().SetActive(false);
    group->ForceRebuildLayout();
    // Inner width 400 - 10 - 20; the first row's top edge 30 below the container's top (900).
    ExpectRect(rows[0], {110, 820, 370, 50}, "first row");
    // Next row down: 820 - 5 - 80 = 735. The row after the hidden one follows at 735 - 5 - 50 =
    // 680.
    ExpectRect(rows[1], {110, 735, 370, 80}, "second row");
    ExpectRect(rows[3], {110, 680, 370, 50}, "the inactive row leaves no gap");
    // The height counts the three active rows, two gaps and 30 + 40 of padding, 260 in all; the
    // hidden row adds neither its height nor a gap.
    EXPECT_EQ(group->PreferredSize(), (Vec2{370 + 30, 50 + 80 + 50 + 2 * 5 + 70}));

    rows[3]->gameObject().SetSiblingIndex(0);
    rows[2]->gameObject().SetActive(true);
    // Rows are no longer stretched and keep their present width: 370 from the pass above, but
    // still 100 for rows[2], which was hidden during that pass.
    group->childControlWidth = false;
    group->childAlignment = Alignment::MiddleCenter;
    group->ForceRebuildLayout();
    // Four rows 50 + 50 + 80 + 50 + 3 * 5 = 245 high in the 730 between the paddings, centred.
    const float top = 900 - 30 - (730 - 245) / 2.0f;
    ExpectRect(rows[3], {100 + 10 + (370 - 370) / 2.0f, top - 50, 370, 50}, "moved first, keeps its width");
    ExpectRect(rows[0], {100 + 10, top - 105, 370, 50}, "then the old first");
    ExpectRect(rows[1], {100 + 10, top - 190, 370, 80}, "keeps its own size");
    // The 270 units left over are split evenly, which puts the left edge at 110 + 135 = 245.
    const float narrowLeft = 100 + 10 + (370 - 100) / 2.0f;
    ExpectRect(rows[2], {narrowLeft, top - 245, 100, 50}, "centred by its own width");
}

TEST_F(Layout, GridCellsByFixedColumnsRowsOrWidth) {
    auto* grid = container->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 60};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // The children's own 30 x 30 is replaced by the cell size.
    auto cells = AddChildren(6, {30, 30});
    cells[1]->gameObject().SetActive(false);
    grid->ForceRebuildLayout();
    // Cells fill a row from the left: columns are 100 + 10 apart, at 105, 215 and 325. Rows are 60
    // + 20 apart, so the second lies at 830 - 80 = 750.
    ExpectRect(cells[0], {105, 830, 100, 60}, "row 0, column 0");
    ExpectRect(cells[2], {215, 830, 100, 60}, "the inactive cell leaves no hole");
    ExpectRect(cells[3], {325, 830, 100, 60}, "row 0, column 2");
    ExpectRect(cells[4], {105, 750, 100, 60}, "row 1, column 0");
    EXPECT_EQ(grid->PreferredSize(), (Vec2{3 * 100 + 2 * 10 + 10, 2 * 60 + 20 + 20}));

    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 4;
    // Five cells in at most four rows need 5 / 4 rounded up, 2 columns.
    EXPECT_EQ(grid->ColumnCount(5), 2);

    // Flexible: as many 100-wide columns with 10 between as 390 inner units hold (3).
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->childAlignment = Alignment::UpperCenter;
    // Three columns take 3 * 100 + 2 * 10 = 320 units; a fourth would need 430.
    EXPECT_EQ(grid->ColumnCount(5), 3);
    grid->ForceRebuildLayout();
    const float left = 100 + 5 + (390 - 320) / 2.0f;
    ExpectRect(cells[0], {left, 830, 100, 60}, "centred block");
    // With cells[1] hidden this is the fifth active cell, so it takes row 1, column 1.
    ExpectRect(cells[5], {left + 110, 750, 100, 60}, "second row");
}

TEST_F(Layout, FitterGrowsAListWithItsRowsInsideAStack) {
    // A page that stacks a title and a list; the list fits its rows.
    auto* page = container->AddComponent<VerticalLayoutGroup>();
    page->spacing = 10;
    UIRect* title = ui.Element("Title", {0, 0, 400, 100}, container)->GetComponent<UIRect>();
    SceneObject* list = ui.Element("List", {0, 0, 400, 0}, container);
    auto* rows = list->AddComponent<VerticalLayoutGroup>();
    rows->spacing = 4;
    // The list starts with height 0 and gets 3 * 40 + 2 * 4 = 128 from its rows. The page must
    // place the footer by this new height, not the old one.
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UIRect* footer = ui.Element("Footer", {0, 0, 400, 50}, container)->GetComponent<UIRect>();
    for (int i = 0; i < 3; ++i) ui.Element("Row" + std::to_string(i), {0, 0, 10, 40}, list);

    ui.world.Step(0.1f, 0.1f);  // the canvas lays out its tree every step
    // From the top at 900: the title ends at 800, the list runs from 790 to 662 and the footer
    // from 652 to 602. One step has to settle both levels.
    ExpectRect(title, {100, 800, 400, 100}, "title at the top");
    ExpectRect(list->GetComponent<UIRect>(), {100, 662, 400, 128}, "three rows of 40 and two gaps of 4");
    ExpectRect(footer, {100, 602, 400, 50}, "the footer sits under the grown list");
    ExpectRect(list->Find("Row2")->GetComponent<UIRect>(), {100, 662, 400, 40}, "last row");

    // At 32x a frame runs 16 sub-steps; the layout need not run in each, but the frame ends laid out.
    ui.world.time().timeScale = 32;
    list->Find("Row1")->SetActive(false);
    ui.world.Frame(1.0 / 60);
    // Two rows and one gap make 84, so the list ends at 790 - 84 = 706 and the footer at 706 - 10
    // - 50 = 646.
    ExpectRect(list->GetComponent<UIRect>(), {100, 706, 400, 84}, "shrinks when a row hides");
    ExpectRect(footer, {100, 646, 400, 50}, "and the footer moves up");
}

}  // namespace
}  // namespace qm
