// The background region drawn as an overlay: nothing while hidden, a green outline when shown, the
// eight handles when selected, and the smoothing and blending state it leaves behind.
#include <gtest/gtest.h>

#include "GlWindow.h"
#include "figcore/GSBackRgn.h"

namespace {

class RegionRender : public figtest::GlTest {
protected:
    void draw() {
        Begin();
        region.render();
        Show();
    }
    int greenIn(RECT r) const { return CountColour(0x00FF00, r); }
    GSBackRgn region;
};

constexpr RECT kHandleTopLeft{96, 96, 104, 104};
constexpr RECT kHandleRightMiddle{396, 196, 404, 204};
constexpr RECT kEdgeMiddle{240, 98, 260, 102};  // on the top edge, away from the handles

}  // namespace

TEST_F(RegionRender, HiddenDrawsNothing) {
    region.setPoint1(GVector2(100, 100));
    region.setPoint2(GVector2(400, 300));
    region.setShow(false);
    draw();
    EXPECT_EQ(CountColour(0xFFFFFF), 800 * 600);
}

TEST_F(RegionRender, ShownDrawsTheOutlineOnly) {
    region.setPoint1(GVector2(400, 300));
    region.setPoint2(GVector2(100, 100));
    region.setShow(true);
    region.setSelected(false);
    draw();
    EXPECT_GT(greenIn(kEdgeMiddle), 0);
    EXPECT_GT(greenIn(RECT{98, 150, 102, 160}), 0);  // left edge
    EXPECT_EQ(greenIn(RECT{110, 110, 390, 290}), 0);  // inside stays clear
    EXPECT_LE(greenIn(kHandleRightMiddle), 16);  // no handle square: the smoothed edge line only
}

TEST_F(RegionRender, SelectedDrawsTheHandlesAndRestoresSmoothing) {
    region.setPoint1(GVector2(100, 100));
    region.setPoint2(GVector2(400, 300));
    region.setShow(true);
    region.setSelected(true);
    Begin();
    region.render();
    EXPECT_TRUE(glIsEnabled(GL_POINT_SMOOTH));
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0, dest = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &dest);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(dest, GL_ONE_MINUS_SRC_ALPHA);
    Show();
    EXPECT_GE(greenIn(kHandleTopLeft), 40);  // an 8-pixel square point
    EXPECT_GE(greenIn(kHandleRightMiddle), 40);
    EXPECT_GE(greenIn(RECT{246, 296, 254, 304}), 40);  // bottom middle
}
