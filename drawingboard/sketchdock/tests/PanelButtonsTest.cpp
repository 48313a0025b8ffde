// Every button of the plug-in's panels as a person presses it: the board operation it runs is the one its
// table row names, and the Measure panel's labels say what their commands do.
#include "SketchdockFixture.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

class PanelButtonsTest : public SketchdockTest {
protected:
    void SetUp() override {
        SketchdockTest::SetUp();
        // Dialogs and boxes the commands bring up are cancelled; file, colour and font dialogs too.
        AnswerModals([](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.kind == osui::ModalKind::Dialog || r.kind == osui::ModalKind::MessageBox) return IDCANCEL;
            return 0;
        });
    }
    // The panel's button, the panel opened first (most panels close after a press).
    CPngButton* PanelButton(SketchdockCommandId panel, int id) {
        if (!Shown(Menu().Panel(panel))) ClickMenu(panel);
        return Menu().Panel(panel) ? Menu().Panel(panel)->Button(id) : nullptr;
    }
};

TEST_F(PanelButtonsTest, EveryPanelButtonRunsTheOperationItsRowNames) {
    ASSERT_TRUE(Enter());
    int pressed = 0;
    for (SketchdockCommandId panel : PanelIds()) {
        if (panel == kPanelSet) continue;  // its pages and tabs: SetPanelTest
        for (const SketchdockButtonRow& row : PanelRows(panel)) {
            const CommandRoute* route = RouteOf(row.id);
            if (!route) continue;  // a switch of the panel's own (the example categories)
            SCOPED_TRACE(testing::Message() << "panel " << panel << ", button " << row.id);
            Ran().clear();
            ClickButton(PanelButton(panel, row.id));
            ASSERT_FALSE(Ran().empty());
            EXPECT_EQ(Ran().front(), route->name);
            ++pressed;
            // A tool the press chose (a segment, a solid) is put back, so the next press is a plain one.
            View()->setToolMode(0);
        }
    }
    EXPECT_GT(pressed, 0);
}

// The Measure panel's buttons: each label names what its command does (the fourth sets the value range
// of points that run along a polygon or circle; it reads out no coordinates).
TEST_F(PanelButtonsTest, MeasureLabelsNameTheirCommands) {
    const struct {
        int id;
        const char* operation;
        const wchar_t* label;
    } rows[] = {
        {26001, "OnCalLength", L"Length"},        {26002, "OnCalAngle", L"Angle"},
        {26003, "OnCalArea", L"Area"},            {26004, "OnCalLinepointval", L"Value range"},
        {26005, "OnCalExponent", L"Calculate"},
    };
    const ButtonRows measure = PanelRows(kPanelMeasure);
    ASSERT_EQ(measure.size(), std::size(rows));
    for (size_t i = 0; i < measure.size(); ++i) {
        EXPECT_EQ(measure[i].id, rows[i].id);
        ASSERT_NE(RouteOf(rows[i].id), nullptr);
        EXPECT_STREQ(RouteOf(rows[i].id)->name, rows[i].operation);
        std::wstring label;
        GetText(&label, measure[i].key, eLanguageSketchdock);
        EXPECT_EQ(label, rows[i].label) << rows[i].id;
    }
}

}  // namespace
