// Discs drawn headless, pixel for pixel against the plain fans they replace: a point's disc and ring
// and a Go board's stones must cover exactly what a triangle fan over the same rim covers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GlFeedback.h"
#include "GlWindow.h"
#include "figcore/Games.h"
#include "figcore/Points.h"

namespace {

using DiscFill = figtest::GlTest;

// The rims as the figures make them: a point's 360 angles i·π/180, a game disc's 361 of 0.017453292·i.
std::vector<GLfloat> rim(float x, float y, float r, int count, float scale, float divisor) {
    std::vector<GLfloat> v;
    for (int i = 0; i < count; ++i) {
        const float a = float(i) * scale / divisor;
        v.push_back(x + r * std::cos(a));
        v.push_back(y + r * std::sin(a));
    }
    return v;
}

void drawArray(GLenum mode, const std::vector<GLfloat>& vertices) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(mode, 0, GLsizei(vertices.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Smoothing and blending as the game boards find them in the plain overlay (one frame's game leaves
// line smoothing on).
void plainState() {
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
}

// The board's 2D state: smoothing on and blending, as the scene draws figures.
void boardState() {
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// A point as a fan of 360 rim vertices without a centre and a closed loop of the same angles.
void fanPoint(const GSPoint& p) {
    const GVector2 c = p.getCoord2() - getScallPosition();
    const bool highlighted = p.getSelected() || p.getSnake();
    const GVector3 fill = p.getSelected() ? GVector3(1, 0, 0) : p.getColor();
    glColor4f(fill.x, fill.y, fill.z, 1.0f);
    drawArray(GL_TRIANGLE_FAN, rim(c.x, c.y, highlighted ? p.getPointSize() + 5.0f : p.getPointSize(), 360, 3.14159265f, 180.0f));
    glLineWidth(1.0f);
    const GVector3 border = p.getBordColor();
    glColor4f(border.x, border.y, border.z, 1.0f);
    drawArray(GL_LINE_LOOP, rim(c.x, c.y, p.getPointSize(), 360, 3.14159265f, 180.0f));
}

struct PointCase {
    float x, y, size;
    bool selected;
};

TEST_F(DiscFill, PointsCoverWhatTheirFansCover) {
    // Whole and fractional centres, small and large sizes, overlapping and selected points.
    const PointCase cases[] = {{100, 100, 4, false},    {130.5f, 100.25f, 4, false}, {160.3f, 101.7f, 4, true},
                               {200.125f, 140.9f, 9, false}, {205, 150, 4, false},      {300.7f, 300.2f, 30, false},
                               {320.4f, 310.6f, 12.5f, true}, {500.01f, 420.99f, 2, false}, {650, 80, 60, false}};
    std::vector<GSPoint> points(std::size(cases));
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].setCoord2(GVector2(cases[i].x, cases[i].y));
        points[i].setPointSize(cases[i].size);
        points[i].setColor(GVector3(float(i) / 9.0f, 0.5f, 1.0f - float(i) / 9.0f));
        points[i].setBordColor(GVector3(0.2f, float(i) / 9.0f, 0.1f));
        points[i].setSelected(cases[i].selected);
    }
    Begin();
    boardState();
    for (const GSPoint& p : points) p.render();
    const osui::Pixels drawn = Show();
    Begin();
    boardState();
    for (const GSPoint& p : points) fanPoint(p);
    const osui::Pixels fans = Show();
    int differing = 0, coloured = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            differing += (drawn.At(x, y) & 0xFFFFFF) != (fans.At(x, y) & 0xFFFFFF);
            coloured += (drawn.At(x, y) & 0xFFFFFF) != 0xFFFFFF;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(coloured, 12000);  // the 60-pixel disc alone covers more than 11,000
}

int differingPixels(const osui::Pixels& a, const osui::Pixels& b) {
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) differing += (a.At(x, y) & 0xFFFFFF) != (b.At(x, y) & 0xFFFFFF);
    return differing;
}

struct Placing {
    float scaleX, scaleY, degrees, dx, dy;
};

// Under a stretched, turned and shifted transform the left-out triangles are still those without a
// pixel centre.
TEST_F(DiscFill, TransformedPointsCoverWhatTheirFansCover) {
    const Placing placings[] = {{3.7f, 2.1f, 0, 0.3f, 0.6f}, {0.6f, 0.45f, 33, 250, -40}, {1, 1, -71.5f, 0.5f, 0.5f}};
    std::vector<GSPoint> points(12);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].setCoord2(GVector2(40.0f + float(i % 4) * 31.3f, 30.0f + float(i / 4) * 40.7f));
        points[i].setPointSize(float(2 + i));
        points[i].setSelected(i % 5 == 0);
    }
    for (const Placing& at : placings) {
        osui::Pixels pictures[2];
        for (int fan = 0; fan < 2; ++fan) {
            Begin();
            boardState();
            glTranslatef(at.dx, at.dy, 0);
            glRotatef(at.degrees, 0, 0, 1);
            glScalef(at.scaleX, at.scaleY, 1);
            for (const GSPoint& p : points) fan ? fanPoint(p) : p.render();
            pictures[fan] = Show();
        }
        EXPECT_EQ(differingPixels(pictures[0], pictures[1]), 0) << at.scaleX << " " << at.degrees;
    }
}

// Feedback (and selection) see every triangle of the disc, as they did of the fan.
TEST_F(DiscFill, FeedbackStillSeesEveryTriangle) {
    GSPoint p;
    p.setCoord2(GVector2(100.25f, 80.5f));
    scene->makeCurrent();
    Overlay();
    const figtest::Feedback seen = figtest::feedbackOf([&] { p.render(); });
    scene->releaseCurrent();
    EXPECT_EQ(seen.polygons, 358);
    EXPECT_EQ(seen.lines, 360);
}

TEST_F(DiscFill, GoStonesCoverWhatTheirFansCover) {
    GSChessWQ empty;
    empty.setPoint2(GVector2(570, 570));  // e = 28, stones of radius 14 (h / 40 = 14.25 → 14)
    GSChessWQ full;
    full.setPoint2(GVector2(570, 570));
    for (int c = 0; c < 19; ++c)
        for (int r = 0; r < 19; ++r) full.put(c, r, (c * 7 + r * 3) % 3);
    Begin();
    plainState();
    full.render();
    const osui::Pixels drawn = Show();
    Begin();
    plainState();
    empty.render();
    const int e = 570 / 20;
    const float radius = float(570 / 40);
    for (int c = 0; c < 19; ++c)
        for (int r = 0; r < 19; ++r) {
            const int stone = full.at(c, r);
            if (stone == 0) continue;
            const float v = stone == 1 ? 0.0f : 1.0f;
            glColor4f(v, v, v, 1.0f);
            std::vector<GLfloat> fan = {float((c + 1) * e), float((r + 1) * e)};
            const std::vector<GLfloat> edge = rim(fan[0], fan[1], radius, 361, 0.017453292f, 1.0f);
            fan.insert(fan.end(), edge.begin(), edge.end());
            drawArray(GL_TRIANGLE_FAN, fan);
        }
    const osui::Pixels fans = Show();
    int differing = 0, black = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            differing += (drawn.At(x, y) & 0xFFFFFF) != (fans.At(x, y) & 0xFFFFFF);
            black += (drawn.At(x, y) & 0xFFFFFF) == 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(black, 100 * 400);  // over a hundred black stones of some 600 pixels each
}

}  // namespace
