// The document's render passes: which figures each display style draws, in which walk order and with
// which line state. Test figures mark themselves with glPassThrough, read back in feedback mode.
#include <gtest/gtest.h>

#include <vector>

#include <algorithm>

#include "Constructed.h"
#include "GlFeedback.h"
#include "figcore/BoxMesh.h"
#include "GlWindow.h"
#include "figcore/Marks.h"

namespace {

// The code passed through for a drawing call; a quarter more when it is drawn dashed.
void mark(float code) {
    glPassThrough(code + (glIsEnabled(GL_LINE_STIPPLE) ? 0.25f : 0.0f));
}

struct Figure : GShape {
    Figure(float code, int main, bool grid = false) : code(code), main(main), grid(grid) {}
    void render() const override { mark(code); }
    void render3D(int mode) const override { glPassThrough(code + 0.1f * float(mode)); }
    int maintype() const override { return main; }
    bool isGrid() const override { return grid; }
    float code;
    int main;
    bool grid;
};

struct Line : GSLine {
    Line(float code, int lineType, int kind = 5) : code(code), kind(kind) { setLineType(lineType); }
    void render() const override { mark(code); }
    int type() const override { return kind; }
    float code;
    int kind;
};

struct Face : figtest::TestPlane {
    explicit Face(float code) : code(code) {}
    void render_ColorLock(const GVector3&, bool lock) const override { glPassThrough(code + (lock ? 0.75f : 0)); }
    float code;
};

struct Point : GSPoint {
    explicit Point(float code) : code(code) {}
    void render() const override { mark(code); }
    float code;
};

struct AngleMark : GSArcFlagLine {
    explicit AngleMark(float code) : code(code) {}
    void render() const override { mark(code); }
    void renderFlagPlane() const override { glPassThrough(code + 0.5f); }
    float code;
};

class RenderPasses : public figtest::BoardGlTest {
protected:
    figtest::Page page;
    RenderPasses() {
        page.add(new Face(1));
        page.add(new Line(2, 1));       // dashed by its line type
        page.add(new Line(3, 0));
        page.add(new Line(4, 0, 70));   // an axis line
        page.add(new Point(5));
        page.add(new Figure(6, 6));     // a mark
        page.add(new Figure(7, 8));     // an overlay
        page.add(new Figure(8, 8, true));  // a grid
        page.add(new AngleMark(9));
    }
    std::vector<float> passes(void (GShapeMgr::*pass)() const) {
        return figtest::feedbackOf([&] { (page.document.*pass)(); }).passes;
    }
};

TEST_F(RenderPasses, EachStyleDrawsItsGroupsInItsOrder) {
    struct Case {
        int style;
        std::vector<float> order;
    } cases[] = {
        // faces, angle-mark planes, overlays, lines by line type, points, marks
        {0, {1, 9.5f, 7, 2.25f, 3, 4, 5, 6, 9}},
        // faces, visible lines solid, angle-mark planes, hidden lines dashed but axis lines, marks,
        // overlays, points
        {1, {1, 2, 3, 4, 9.5f, 2.25f, 3.25f, 6, 9, 7, 5}},
        // faces filling the depth buffer, lines and points in one walk, overlays; no marks
        {2, {1.75f, 2, 3, 4, 5, 7}},
        {3, {}},
    };
    for (const Case& c : cases) {
        glDisable(GL_LINE_STIPPLE);
        const figtest::Feedback fb = figtest::feedbackOf([&] { page.document.render2D(c.style); });
        EXPECT_EQ(fb.passes, c.order) << c.style;
        EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE)) << c.style;
        if (c.style < 3) {
            EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << c.style;
        }
    }
    GLint factor = 0, pattern = 0;
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    EXPECT_EQ(factor, 8);
    EXPECT_EQ(pattern, 0x5555);
    EXPECT_EQ(passes(&GShapeMgr::renderGrid), std::vector<float>{8});
    EXPECT_TRUE(passes(&GShapeMgr::render2DImage).empty());
}

// Blocks of grid cubes draw with their board pass, once in each display style that shows figures.
TEST_F(RenderPasses, BlocksOfGridCubesDrawWithTheirBoardPass) {
    struct Block : GSBoxMesh {
        void renderMesh() const override { glPassThrough(38); }
    };
    page.add(new Block);
    for (const int style : {0, 1, 2, 3}) {
        const std::vector<float> passes = figtest::feedbackOf([&] { page.document.render2D(style); }).passes;
        EXPECT_EQ(std::count(passes.begin(), passes.end(), 38.0f), style < 3 ? 1 : 0) << style;
    }
}

TEST_F(RenderPasses, ThePerspectivePassesSplitByShowWeiType) {
    figtest::Page split;
    struct Case {
        int showWei;
        bool in3D, in2D;
    } cases[] = {{-1, true, true}, {0, false, true}, {1, true, false}, {2, true, false}};
    float code = 1;
    for (const Case& c : cases) split.add(new Figure(code++, 1))->setShowWeiType(c.showWei);
    const std::vector<float> in3D = figtest::feedbackOf([&] { split.document.renderTarnwick3D(); }).passes;
    const std::vector<float> in2D = figtest::feedbackOf([&] { split.document.renderTarnwick2D(); }).passes;
    std::vector<float> want3D, want2D;
    code = 1;
    for (const Case& c : cases) {
        if (c.in3D) want3D.push_back(code + 0.2f);  // drawn with mode 2
        if (c.in2D) want2D.push_back(code);
        ++code;
    }
    EXPECT_EQ(in3D, want3D);
    EXPECT_EQ(in2D, want2D);
}

}  // namespace
