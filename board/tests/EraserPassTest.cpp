// The square eraser as a person moves it: quick passes, its size from the drawing settings, segments
// inside it, and the pointer over the page in erase mode.
#include "BoardFixture.h"
#include "osui/App.h"
#include "osui/Input.h"

namespace {

class EraserPass : public Erasing {
public:
    void TearDown() override {
        Util::Property::SetDrawProp(L"erase", 6.0f);
        Erasing::TearDown();
    }
    // Whether the stroke still has ink at the page point.
    bool InkAt(int32_t x, int32_t y) { return PixelAt(x, y) != 0xFFFFFFu; }  // the buffer is in page pixels
};

TEST_F(EraserPass, OneQuickPassCutsEveryStrokeItCrosses) {
    struct Case {
        const char* name;
        POINT from, to;
        int steps;  // pointer reports on the way
        POINT cut;  // a point of the strokes the pass crosses
    } cases[] = {
        {"one jump across a stroke", POINT{300, 250}, POINT{300, 350}, 1, POINT{300, 300}},
        {"two long jumps on a slant", POINT{200, 200}, POINT{420, 400}, 2, POINT{310, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ClearFocus(0);
        page = documents->NewDocument();
        Show(page);
        UseEraser(L"erase-point");
        Line(POINT{100, 300}, 400);
        Show(page);
        ASSERT_TRUE(InkAt(c.cut.x, c.cut.y));
        Drag(1, c.from, c.to, c.steps);
        EXPECT_FALSE(InkAt(c.cut.x, c.cut.y)) << "the stroke is cut where the pass crossed it";
        EXPECT_TRUE(InkAt(110, 300)) << "and kept elsewhere";
        EXPECT_EQ(engine->CanUndo(), 1);
    }
}

TEST_F(EraserPass, TheSquareIsTheEraserWidthOfTheDrawingSettings) {
    struct Case {
        float width;
        int32_t clear;  // px from the tap along the stroke that show the page
        int32_t inked;  // px from the tap that keep ink
    } cases[] = {{6, 0, 12}, {30, 12, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine->ClearFocus(0);
        page = documents->NewDocument();
        Show(page);
        Util::Property::SetDrawProp(L"erase", c.width);
        UseEraser(L"erase-point");
        Line(POINT{100, 300}, 400);
        Tap(1, POINT{300, 300});
        EXPECT_FALSE(InkAt(300 - c.clear, 300));
        EXPECT_FALSE(InkAt(300 + c.clear, 300));
        EXPECT_TRUE(InkAt(300 - c.inked, 300));
        EXPECT_TRUE(InkAt(300 + c.inked, 300));
    }
}

TEST_F(EraserPass, ASegmentWhollyInsideTheSquareLeavesThePage) {
    Util::Property::SetDrawProp(L"erase", 40.0f);
    UseEraser(L"erase-point");
    const int32_t inside = Stroke({POINT{295, 298}, POINT{305, 302}});
    const int32_t beside = Line(POINT{500, 300}, 50);
    Tap(1, POINT{300, 300});
    EXPECT_EQ(page->FindObject(inside), nullptr) << "no dot is left of it";
    EXPECT_NE(page->FindObject(beside), nullptr);
    engine->Undo();
    EXPECT_NE(page->FindObject(inside), nullptr) << "undo brings it back";
}

TEST_F(EraserPass, ThePointerShowsTheEraserOverThePage) {
    osui::InitUi();  // cursors are set on the interface thread only
    UseEraser(L"erase-point");
    engine->UpdateCursor(0, 300 + ox, 300 + oy, 0);
    EXPECT_EQ(osui::CursorShapeId(GetCursor()), 0) << "the eraser's square, a picture cursor";
    UseEraser(L"erase-rect");
    engine->UpdateCursor(0, 300 + ox, 300 + oy, 0);
    EXPECT_EQ(osui::CursorShapeId(GetCursor()), 32515) << "a cross for the rectangle";
}

}  // namespace
