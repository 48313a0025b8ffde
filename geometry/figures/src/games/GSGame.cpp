// The game base: the playable hit, the cell of a click, the board quad; the plain frame (kind 100).
#include <osgl/Wgl.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "../arrays/ArrayKit.h"
#include "GameKit.h"
#include "render/ConvexFill.h"
#include "figcore/Games.h"

GVector3 figcore_games::boardColour() { return GVector3(193.0f / 255.0f, 146.0f / 255.0f, 57.0f / 255.0f); }

namespace {

using EllipseRim = std::array<GVector2, 361>;

// The 361 rim points of one-degree steps (the first again last).
EllipseRim ellipseRim(float x, float y, float rx, float ry) {
    // The shared unit circle is scaled and shifted, which spares the sines and cosines for each
    // disc. It must hold at least 361 points.
    const GVector2* unit = figcore_arrays::unitCircle();
    EllipseRim rim;
    for (size_t a = 0; a < rim.size(); ++a) rim[a] = GVector2(x + rx * unit[a].x, y + ry * unit[a].y);
    return rim;
}

}  // namespace

// The pixels of a fan about the centre through the rim points: those of the rim polygon.
void figcore_games::fillDisc(float x, float y, float rx, float ry) {
    const EllipseRim rim = ellipseRim(x, y, rx, ry);
    // Passes the first float and the stride, which relies on x and y standing side by side at the
    // start of GVector2.
    figcore_render::fillConvex(&rim[0].x, sizeof(GVector2), int(rim.size()));
}

void figcore_games::outlineDisc(float x, float y, float rx, float ry) {
    const EllipseRim rim = ellipseRim(x, y, rx, ry);
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL keeps just the pointer, so `rim` has to live until glDrawArrays has read it. The
    // strip closes because the last point repeats the first.
    glVertexPointer(2, GL_FLOAT, sizeof(GVector2), rim.data());
    glDrawArrays(GL_LINE_STRIP, 0, GLsizei(rim.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void figcore_games::line(float x1, float y1, float x2, float y2) {
    glBegin(GL_LINES);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
}

void figcore_games::drawLinedBoard(float x0, float y0, int e, int n, const StarPoint* stars, int starCount,
                                   float starRadius, float stoneRadius, int (*at)(const void*, int, int),
                                   const void* game) {
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    // The lines run from e to n * e: with e = 30 and n = 15, from 30 to 450, which leaves a margin
    // of one cell.
    const float first = float(e), last = float(n * e);
    for (int i = 1; i <= n; ++i) {
        const float pos = float(i * e);
        line(x0 + pos, y0 + first, x0 + pos, y0 + last);
        line(x0 + first, y0 + pos, x0 + last, y0 + pos);
    }
    // Still in the lines' black, and before the stones, so that a stone covers the star under it.
    for (int i = 0; i < starCount; ++i) fillDisc(x0 + float(stars[i].col * e), y0 + float(stars[i].row * e), starRadius);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const int stone = at(game, c, r);
            if (stone == 0) continue;
            const float v = stone == 1 ? 0.0f : 1.0f;
            glColor4f(v, v, v, 1.0f);
            // Cells count from 0 and lines from 1, so cell (0, 0) lies at (e, e).
            fillDisc(x0 + float((c + 1) * e), y0 + float((r + 1) * e), stoneRadius);
        }
}

int figcore_games::storedCode(int32_t value, int highest) { return value >= 0 && value <= highest ? value : 0; }

GSGame::~GSGame() = default;

namespace {
// Holds a 64-bit result at the ends of the int range instead of letting it wrap round.
int held(long long v) { return int(std::clamp(v, static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX))); }
}  // namespace

// The subtraction is done in 64 bits, since two far apart int edges can differ by more than an int
// holds. A bottom above the top gives a negative height.
int GSGame::height() const { return held(static_cast<long long>(bottom) - top); }

int GSGame::rightAt(long long width) const { return held(left + width); }

GShape* GSGame::clone() const {
    auto* copy = new GSGame;
    deepCopy(copy);
    return copy;
}

int GSGame::onMouseDown(const POINT&) { return 0; }

// The base's own hit goes first, so its codes win over 1001, the code for the inside. The edges
// don't count as inside.
int GSGame::playableHit(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    const int code = GSGrid::InPoint(pt, hit, tolerance);
    if (code != 0) return code;
    return left < pt.x && pt.x < right && top < pt.y && pt.y < bottom ? 1001 : 0;
}

// In 64 bits: a stored rectangle may lie anywhere in the int range.
bool GSGame::cellOf(const POINT& pt, int e, int cols, int rows, int& col, int& row) const {
    // A board too low for one pixel per cell has no cells; this also prevents a division by zero.
    // `col` and `row` stay as the caller set them.
    if (e <= 0) return false;
    // Moving by half a cell centres each cell on its crossing. With e = 50 and left = 0, x from 25
    // to 74 is column 0, whose line lies at 50.
    const long long dx = static_cast<long long>(pt.x) - left - e / 2;
    const long long dy = static_cast<long long>(pt.y) - top - e / 2;
    col = int(dx / e);
    row = int(dy / e);
    // The signs are tested on dx and dy because division rounds towards zero: dx = -10 would pass
    // as column 0. `col` and `row` are written even for a miss.
    return dx >= 0 && dy >= 0 && dx / e < cols && dy / e < rows;
}

void GSGame::drawBoard(const GVector3& c) const {
    glColor4f(c.x, c.y, c.z, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(float(left), float(top));
    glVertex2f(float(left), float(bottom));
    glVertex2f(float(right), float(bottom));
    glVertex2f(float(right), float(top));
    glEnd();
}

GSPingTu::~GSPingTu() = default;

GShape* GSPingTu::clone() const {
    auto* copy = new GSPingTu;
    deepCopy(copy);
    return copy;
}
