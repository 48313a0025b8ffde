// The buttons whose operation chooses one of the board's pointer tools: each, clicked where a person
// finds it (the main menu or its panel), puts the board in that tool, and the tool then draws on the
// board window as a person drags on it.
#include "SketchdockFixture.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

struct ToolButtonCase {
    int id;
    int mode;
    int sides;     // the regular polygon's corners (mode 8), else 0
    int textKind;  // the text box's kind (modes 6 and 29), else 0
    int figures;   // what one drag on an empty board leaves on the page; -1 when not dragged
};

// Every button whose operation is a tool mode: a shape (a segment, three of them, a face...), a
// solid, a button figure, or the selection, text and trace tools (not dragged: they leave no figure).
// clang-format off
constexpr ToolButtonCase kToolButtons[] = {
    {kCmdSelect, 0, 0, 0, 0},
    {kCmdPen, 25, 0, 0, -1},
    {kCmdText, 6, 0, 6, -1},
    {kCmdEraser, 27, 0, 0, -1},
    {6002, 2, 0, 0, 1},
    {6003, 3, 0, 0, 3},  // two points and the segment
    {6004, 5, 0, 0, 3},
    {6005, 4, 0, 0, 3},
    {6101, 10, 0, 0, 3},  // the centre, a point on it, the circle
    {6102, 11, 0, 0, 4},  // the drag gives the radius, a click ends the sweep
    {6103, 28, 0, 0, 3},
    {6201, 8, 3, 0, 7},  // corners, sides and the face
    {6202, 20, 0, 0, 7},
    {6203, 21, 0, 0, 7},
    {6301, 8, 4, 0, 9},
    {6302, 8, 5, 0, 11},
    {6303, 8, 6, 0, 13},
    {6401, 13, 0, 0, 15},  // corners, edges, faces and the body
    {6402, 14, 0, 0, 35},  // and the eight corner letters
    {6403, 15, 0, 0, 27},
    {6404, 16, 0, 0, 63},
    {10103, 7, 0, 0, -1},  // opens the block window
    {10301, 12, 0, 0, 1},  // the button figure
    {10302, 19, 0, 0, 1},
    {10305, 29, 0, 29, -1},
};
// clang-format on

class ToolButtonsTest : public SketchdockTest {
protected:
    // The shown button of that id: on the main menu, else on the panel that lists it (opened first).
    CPngButton* FindButton(int id) {
        if (CPngButton* b = Menu().Button(id)) return b;
        for (SketchdockCommandId panel : PanelIds())
            for (const SketchdockButtonRow& row : PanelRows(panel))
                if (row.id == id) {
                    ClickMenu(panel);
                    return Menu().Panel(panel) ? Menu().Panel(panel)->Button(id) : nullptr;
                }
        return nullptr;
    }
    size_t Figures() { return View()->page()->getShapeList().size(); }
};

TEST_F(ToolButtonsTest, EveryToolButtonChoosesItsToolAndTheToolDraws) {
    for (const ToolButtonCase& c : kToolButtons) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Enter());  // an empty board in the selection tool each time
        ClickButton(FindButton(c.id));
        EXPECT_EQ(View()->tool.toolMode, c.mode);
        EXPECT_EQ(View()->tool.subMode, 0);
        if (c.sides) {
            EXPECT_EQ(View()->tool.polygonSides, c.sides);
        }
        if (c.textKind) {
            EXPECT_EQ(View()->tool.textKind, c.textKind);
        }
        if (c.figures < 0) {
            ClickMenu(kCmdExit);
            continue;
        }
        const size_t before = Figures();
        DragOnBoard(400, 150, 600, 300);
        if (c.mode == 11) {  // the arc's third stage
            Advance(1000);
            wbtesting::Input::Click(wbtesting::Input::ClientPoint(plugin->boardWindow, 400, 350));
            RunUntilIdle();
        }
        EXPECT_EQ(Figures() - before, size_t(c.figures));
        EXPECT_EQ(View()->tool.subMode, 0);  // the construction finished
        ClickMenu(kCmdExit);
    }
}

// The float bar's tool buttons choose what the same ids choose on the menu and the panels.
TEST_F(ToolButtonsTest, TheFloatBarsToolButtonsChooseTheSameTools) {
    ASSERT_TRUE(Enter());
    int checked = 0;
    for (const SketchdockButtonRow& row : FloatBarRows())
        for (const ToolButtonCase& c : kToolButtons)
            if (c.id == row.id) {
                SCOPED_TRACE(c.id);
                ClickButton(Menu().floatBar.Button(c.id));
                EXPECT_EQ(View()->tool.toolMode, c.mode);
                ++checked;
            }
    EXPECT_GT(checked, 0);
}

// The two text tools: a click opens the board's text field there, typing fills it, and the next press
// on the board commits it into a text (3) or a command text (91).
TEST_F(ToolButtonsTest, TheTextButtonsOpenTheTextFieldAndCommitATextOfTheirKind) {
    const std::pair<int, int> cases[] = {{kCmdText, 3}, {10305, 91}};
    for (const auto& [id, kind] : cases) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Enter());
        ClickButton(FindButton(id));
        Advance(1000);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(plugin->boardWindow, 400, 200));
        RunUntilIdle();
        ASSERT_TRUE(View()->textEdit.IsWindowVisible());
        wbtesting::Input::Type(L"AB");
        RunUntilIdle();
        Advance(1000);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(plugin->boardWindow, 700, 300));
        RunUntilIdle();
        ASSERT_EQ(Figures(), 1u);
        EXPECT_EQ(View()->page()->getShapeList().front()->type(), kind);
        ClickMenu(kCmdExit);
    }
}

}  // namespace
