// Texts drawn headless: the bitmaps at their rectangles (probed by region), the selection frame, the
// scroll offset, the command text's highlight and diamond, and the 3D glyph lists.
#include <gtest/gtest.h>

#include "GlWindow.h"
#include "figcore/Annotations.h"

namespace {

// Draws a figure into a window, reads the pixels back and counts the coloured ones in chosen
// rectangles, so position and colour are checked without comparing pictures to stored ones. The DC
// that measures the texts and the scroll offset are shared by all texts, so the fixture sets both
// up before a test and clears them after it. Each drawing runs from Begin to Show, after which the
// scene is made current again for the next GL calls.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

class TextRender : public figtest::CurrentGlTest {
protected:
    void SetUp() override {
        figtest::CurrentGlTest::SetUp();
        // Without a scene no DC is made, and TearDown then has none to delete.
        if (!scene) return;
        dc = CreateCompatibleDC(nullptr);
        figcore::setTextDC(dc);
        setScallPosition(GVector2(0, 0));
    }
    void TearDown() override {
        figcore::setTextDC(nullptr);
        if (dc) DeleteDC(dc);
        setScallPosition(GVector2(0, 0));
        figtest::CurrentGlTest::TearDown();
    }
    static void place(GSText& t, const char* text, LONG left, LONG top) {
        t.setText(text);
        // A rectangle without size: setFont measures the text from this corner.
        t.setRect(RECT{left, top, left, top});
        t.setFont(t.getFont());
    }
    // Pixels that are not white inside r.
    int Inked(RECT r) const {
        const osui::Pixels px = osui::GrabWindowPixels(gl->window.m_hWnd);
        int n = 0;
        // The right and bottom sides are left out, and the mask drops the byte above the colour.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += (px.At(x, y) & 0xFFFFFF) != kWhite;
        return n;
    }
    void Draw(const GShape& figure) {
        Begin();
        figure.renderLabel();
        Show();
        scene->makeCurrent();
    }
    HDC dc = nullptr;
};

RECT grown(RECT r, LONG by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

TEST_F(TextRender, MainTextInItsRectangleSubscriptBesideIt) {
    GSText t;
    place(t, "AB#12", 100, 100);
    Draw(t);
    const RECT r1 = t.getRect1(), r2 = t.getRect2();
    EXPECT_GT(Inked(r1), 0);
    EXPECT_GT(Inked(r2), 0);
    // Equal counts for the whole window and for the joined rectangles, one pixel wider, show that
    // nothing is drawn outside them.
    const int all = Inked(RECT{0, 0, 800, 600});
    EXPECT_EQ(all, Inked(grown(RECT{r1.left, r1.top, r2.right, std::max(r1.bottom, r2.bottom)}, 1)));
    // Hidden by the region test (intersectShow): nothing.
    t.setIntersectShow(false);
    Draw(t);
    EXPECT_EQ(Inked(RECT{0, 0, 800, 600}), 0);
}

TEST_F(TextRender, ScrolledAndFramedWhenSelected) {
    GSText t;
    place(t, "W", 300, 200);
    setScallPosition(GVector2(100, 50));
    Draw(t);
    RECT r = t.getRect();
    // The scroll offset is subtracted: a left side at 300 is drawn at 200.
    RECT moved{r.left - 100, r.top - 50, r.right - 100, r.bottom - 50};
    EXPECT_GT(Inked(moved), 0);
    EXPECT_EQ(Inked(r), 0);
    // An empty text draws only its frame when selected.
    GSText empty;
    empty.setRect(RECT{50, 60, 90, 100});
    empty.setSelected(true);
    setScallPosition(GVector2(0, 0));
    Draw(empty);
    EXPECT_GT(CountColour(kRed, RECT{48, 58, 93, 103}), 0);
    // Inside the frame nothing is red, so it is an outline and not a filled box.
    EXPECT_EQ(CountColour(kRed, RECT{55, 65, 85, 95}), 0);
    EXPECT_EQ(Inked(RECT{0, 0, 800, 600}), CountColour(kRed));
}

TEST_F(TextRender, CommandTextHighlightAndDiamond) {
    GSEventText t;
    place(t, "Go", 200, 200);
    const RECT r = t.getRect1();
    const LONG h = r.bottom - r.top;
    Draw(t);
    // The diamond's place is a square as high as the text, directly to its left.
    const RECT handle{r.left - h, r.top, r.left, r.bottom};
    EXPECT_GT(Inked(handle), 0);
    EXPECT_EQ(CountColour(0xFF8000, r), 0);
    t.InPoint(POINT{r.left + 2, (r.top + r.bottom) / 2}, nullptr, 0);
    Draw(t);
    EXPECT_GT(CountColour(0xFF8000, r), 0);
    t.setFlagType(0);
    // A miss ends the highlight, and flag type 0 hides the diamond.
    t.InPoint(POINT{0, 0}, nullptr, 0);
    Draw(t);
    EXPECT_EQ(Inked(handle), 0);
}

TEST_F(TextRender, ThreeDShowsOnlyAscii) {
    GSText ascii, mixed;
    ascii.setText("A");
    mixed.setText("A\xB0\xA1");  // A and one double-byte character
    for (GSText* t : {&ascii, &mixed}) {
        t->createFont(scene->hdc);
        ASSERT_NE(t->getListBase(), 0u);
        const GLuint first = t->getListBase();
        t->createFont(scene->hdc);  // the old lists are freed
        // GL may hand out the freed number again, so an existing list counts as a leftover just
        // when the base has changed.
        EXPECT_FALSE(glIsList(first) && first != t->getListBase());
    }
    auto draw3D = [&](const GSText& t) {
        Begin();
        glRasterPos2f(0, 0);
        GSText& text = const_cast<GSText&>(t);
        text.setCoord3(GVector3(100, 100, 0));
        t.render3D(0);
        return Show();
    };
    const osui::Pixels a = draw3D(ascii);
    scene->makeCurrent();
    const osui::Pixels b = draw3D(mixed);
    scene->makeCurrent();
    int inked = 0, differ = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            inked += (a.At(x, y) & 0xFFFFFF) != kWhite;
            differ += (a.At(x, y) & 0xFFFFFF) != (b.At(x, y) & 0xFFFFFF);
        }
    // Two blank pictures would also be equal, so some ink is required first.
    EXPECT_GT(inked, 0);
    EXPECT_EQ(differ, 0);
}

TEST_F(TextRender, StaticTextAtItsPositionInItsColour) {
    GStaticText t;
    t.setText("Front");
    t.setPostion(100, 300);
    Begin();
    t.render();
    Show();
    EXPECT_GT(CountColour(kRed, RECT{100, 200, 400, 302}), 0);
    // The position gives the left edge, so no ink may stand left of x = 100.
    EXPECT_EQ(CountColour(kRed, RECT{0, 0, 99, 600}), 0);
}

}  // namespace
