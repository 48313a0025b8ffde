// Discs drawn headless, pixel for pixel against the plain fans they replace: a point's disc and ring,
// a Go board's stones, a shape array's filled circles and a piece array's pieces must cover exactly
// what a triangle fan over the same rim covers, and feedback must still see every fan triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GlFeedback.h"
#include "GlWindow.h"
#include "figcore/Arrays.h"
#include "figcore/Games.h"
#include "figcore/Points.h"

namespace {

using DiscFill = figtest::GlTest;

// The rims as the figures make them: a point's 360 angles i·π/180, a game disc's, an array circle's
// and a piece's 0.017453292·i.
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

int colouredPixels(const osui::Pixels& a) {
    int coloured = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) coloured += (a.At(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return coloured;
}


// A shape array of circles (size and gap as given) in the square arrangement about `at`, every
// element filled.
struct FilledCircles {
    GSArrayGraph array;
    FilledCircles(GVector2 at, float size, float gap, int n) {
        array.setBianNum(1);
        array.setCoord(at);
        array.setEleSize(size);
        array.setAffectSize(gap);
        array.setArrayValue(n);
        for (int i = 0; i < n; ++i) {
            array.getLittleList()[size_t(i)]->filType = 1;
            array.getLittleList()[size_t(i)]->colour = GVector3(float(i % 3) / 2.0f, 0.3f, 1.0f - float(i % 5) / 4.0f);
        }
    }
    // The fans the circles were drawn as: 360 rim points about each element's reference point.
    void drawFans() const {
        const float step = array.getEleSize() + array.getAffectSize(), s = array.getEleSize();
        const int rows = array.getLineCount();
        for (int i = 0; i < array.getArrayValue(); ++i) {
            const GVector2 p = array.getStartPt() + GVector2(float(i % rows) * step, float(i / rows) * step);
            const GVector3 c = array.getLittleList()[size_t(i)]->colour;
            glColor4f(c.x, c.y, c.z, 1.0f);
            drawArray(GL_TRIANGLE_FAN, rim(p.x, p.y, s * 0.5f, 360, 0.017453292f, 1.0f));
        }
    }
};

TEST_F(DiscFill, ShapeArrayCirclesCoverWhatTheirFansCover) {
    struct Case {
        GVector2 at;
        float size, gap;
        int n;
    } cases[] = {{{400, 300}, 8, 4, 100}, {{200.3f, 150.7f}, 8.5f, 3.25f, 30}, {{500.5f, 400.5f}, 50, 25, 9},
                 {{300, 200}, 3, 1.5f, 49}};
    for (const Case& c : cases) {
        const FilledCircles circles(c.at, c.size, c.gap, c.n);
        Begin();
        boardState();
        circles.array.render();
        const osui::Pixels drawn = Show();
        Begin();
        boardState();
        circles.drawFans();
        const osui::Pixels fans = Show();
        EXPECT_EQ(differingPixels(drawn, fans), 0) << c.size << " " << c.n;
        // Most of each disc's area shows (the neighbours do not overlap).
        EXPECT_GT(colouredPixels(drawn), int(0.7f * float(c.n) * 0.785f * c.size * c.size)) << c.size;
    }
}

// A piece array of cells of `size` at (x, y), a piece of either kind on every other cell.
struct Pieces {
    GSArrayChess array;
    Pieces(int x, int y, int size, int columns, int rows) {
        array.setMaxCount(columns, rows);
        array.setPosition(x, y, size);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                if ((c + r) % 2 == 0) array.addArrayObj(c, r, 1 + (c + 2 * r) % 3 % 2);
    }
    // The fans the pieces were drawn as: about the centre through 361 rim points, one vertex at a time.
    void drawFans(int x, int y, int size) const {
        const float cell = float(size), r = cell * 0.5f;
        for (const auto& piece : array.getLittleList()) {
            glColor4f(piece->colour.x, piece->colour.y, piece->colour.z, 1.0f);
            const GVector2 c(float(x) + cell * float(piece->x) + r, float(y) + cell * float(piece->y) + r);
            const std::vector<GLfloat> edge = rim(c.x, c.y, r, 361, 0.017453292f, 1.0f);
            glBegin(GL_TRIANGLE_FAN);
            glVertex2f(c.x, c.y);
            for (size_t i = 0; i < edge.size(); i += 2) glVertex2f(edge[i], edge[i + 1]);
            glEnd();
        }
    }
};

TEST_F(DiscFill, PiecesCoverWhatTheirFansCover) {
    struct Case {
        int x, y, size, columns, rows;
    } cases[] = {{20, 20, 33, 20, 16}, {7, 11, 8, 60, 40}, {100, 50, 101, 6, 5}, {3, 3, 3, 100, 80}};
    for (const Case& c : cases) {
        const Pieces pieces(c.x, c.y, c.size, c.columns, c.rows);
        Begin();
        plainState();
        pieces.array.render();
        const osui::Pixels drawn = Show();
        Begin();
        plainState();
        pieces.drawFans(c.x, c.y, c.size);
        const osui::Pixels fans = Show();
        EXPECT_EQ(differingPixels(drawn, fans), 0) << c.size;
        EXPECT_GT(colouredPixels(drawn), 200 * 30) << c.size;
    }
}

// Feedback (and so selection) sees every triangle of the array discs and pieces, as it did of the fans.
TEST_F(DiscFill, FeedbackStillSeesEveryFanTriangleOfTheArrays) {
    const FilledCircles circles(GVector2(100.5f, 100.25f), 8, 4, 4);
    const Pieces pieces(200, 200, 20, 2, 1);  // one piece
    scene->makeCurrent();
    Overlay();
    const figtest::Feedback ofCircles = figtest::feedbackOf([&] { circles.array.render(); });
    const figtest::Feedback ofPieces = figtest::feedbackOf([&] { pieces.array.render(); });
    scene->releaseCurrent();
    EXPECT_EQ(ofCircles.polygons, 4 * 358);
    EXPECT_EQ(ofPieces.polygons, 360);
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
