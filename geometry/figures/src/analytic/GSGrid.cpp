// The rectangular frame: handles, cursors, outline, record.
#include "figcore/GSGrid.h"

#include <osgl/Wgl.h>
#include <osui/Input.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "AnalyticKit.h"
#include "figcore/FigureStream.h"

namespace {

// Keeps an axis-parallel frame as four integer edges, built from two corner points, changed by
// dragging and drawn as an outline with handles when selected. InPoint turns a mouse position into
// a code that changeRgn and loadCursor use as a table index: 1 to 8 are the handles, going from
// left-top down the left side and round to the middle of the top, 9 is an edge line, 0 is no hit.
// The three tables and the drawing order in render therefore have to agree. Hit tests rely on left
// <= right and top <= bottom, which fromCorners and changeRgn restore after each change.
int moved(int edge, float by) { return figcore_analytic::truncated(float(edge) + by); }

}  // namespace

// The creator gives both corners; until then the frame is the empty rectangle at the origin.
GSGrid::GSGrid() : left(0), top(0), right(0), bottom(0), point1(0.0f, 0.0f), point2(0.0f, 0.0f) {}

// Has no effect of its own; fromCorners and changeRgn call it last, when the edges are in order.
void GSGrid::makeInvide() {}

// Until the other corner is given it counts as (0,0), so a first corner (50,80) makes the frame 0
// to 50 by 0 to 80.
void GSGrid::setPoint1(const GVector2& p) {
    point1 = p;
    fromCorners();
}

void GSGrid::setPoint2(const GVector2& p) {
    point2 = p;
    fromCorners();
}

// The corners may come in any order: (120,40) and (30,90) give left 30, right 120, top 40, bottom
// 90.
void GSGrid::fromCorners() {
    left = figcore_analytic::truncated(std::min(point1.x, point2.x));
    right = figcore_analytic::truncated(std::max(point1.x, point2.x));
    top = figcore_analytic::truncated(std::min(point1.y, point2.y));
    bottom = figcore_analytic::truncated(std::max(point1.y, point2.y));
    makeInvide();
}

// Needed when an edge is dragged past its opposite: with left 10 and right 50, moving left by 60
// gives 70, and the exchange makes it 50 to 70.
void GSGrid::reorder() {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
}


// Moves the edges that belong to the handle: code 1 moves left and top, code 2 only left. Code 0
// moves nothing, and a code outside 0 to 8, such as 9 for an edge line, moves the whole frame.
// point1 and point2 keep their values, so a later setPoint1 or setPoint2 builds the frame from the
// corners again.
void GSGrid::changeRgn(int code, const GVector2& d) {
    // Which edges each handle moves: left, top, right, bottom.
    static const bool kEdges[9][4] = {{false, false, false, false}, {true, true, false, false},
                                      {true, false, false, false},  {true, false, false, true},
                                      {false, false, false, true},  {false, false, true, true},
                                      {false, false, true, false},  {false, true, true, false},
                                      {false, true, false, false}};
    static const bool kAll[4] = {true, true, true, true};
    // The range test comes first, so a negative or large code never indexes the table.
    const bool* edges = code >= 0 && code <= 8 ? kEdges[code] : kAll;
    if (edges[0]) left = moved(left, d.x);
    if (edges[1]) top = moved(top, d.y);
    if (edges[2]) right = moved(right, d.x);
    if (edges[3]) bottom = moved(bottom, d.y);
    reorder();
    makeInvide();
}

// Handles are tried before edge lines, because each handle lies on an edge and would otherwise
// answer 9. The hit record is left untouched.
int GSGrid::InPoint(const POINT& pt, GObj2DInPoint*, float tolerance) const {
    // In 64 bits: a stored rectangle may span more than the int range.
    const auto near = [tolerance](long long a, long long b) { return std::fabs(float(a - b)) < tolerance; };
    // Halves the span instead of the sum; 10 and 15 give 12.
    const long long mx = left + (static_cast<long long>(right) - left) / 2;
    const long long my = top + (static_cast<long long>(bottom) - top) / 2;
    const struct {
        long long x, y;
    } handles[8] = {{left, top},  {left, my},      {left, bottom}, {mx, bottom},
                    {right, bottom}, {right, my}, {right, top},   {mx, top}};
    // The first match wins, so on a frame smaller than the tolerance the lowest code is returned.
    for (int i = 0; i < 8; ++i)
        if (near(pt.x, handles[i].x) && near(pt.y, handles[i].y)) return i + 1;
    // The strict limits keep a point on the extension of an edge, beyond the corners, from
    // counting as a hit.
    const bool betweenY = top < pt.y && pt.y < bottom, betweenX = left < pt.x && pt.x < right;
    if (betweenY && (near(pt.x, left) || near(pt.x, right))) return 9;
    if (betweenX && (near(pt.y, bottom) || near(pt.y, top))) return 9;
    return 0;
}

// True when the whole frame lies strictly inside r; an overlap or a shared border is not enough.
bool GSGrid::IntersectRect(const RECT& r) const {
    const auto inside = [&r](int x, int y) { return r.left < x && x < r.right && r.top < y && y < r.bottom; };
    return inside(left, top) && inside(right, bottom);
}

void GSGrid::loadCursor(HICON, int& code) {
    static const wchar_t* const kCursors[10] = {nullptr,      IDC_SIZENWSE, IDC_SIZEWE,  IDC_SIZENESW,
                                                IDC_SIZENS,   IDC_SIZENWSE, IDC_SIZEWE,  IDC_SIZENESW,
                                                IDC_SIZENS,   IDC_SIZEALL};
    if (code < 0 || code > 9 || !kCursors[code]) return;  // no handle: the cursor stays
    // A null instance asks for a predefined system cursor, which is shared and must not be
    // destroyed.
    HCURSOR cursor = LoadCursorW(nullptr, kCursors[code]);
    SetCursor(cursor);
}

GVector2 GSGrid::getSelfCenter2() const {
    return GVector2((float(left) + float(right)) * 0.5f, (float(top) + float(bottom)) * 0.5f);
}

GVector3 GSGrid::getSelfCenter3() const {
    return GVector3((float(left) + float(right)) * 0.5f, (float(top) + float(bottom)) * 0.5f, 0.0f);
}

// Works once per setting of enableChanged: the flag is cleared at the end, so a repeated call does
// nothing until it is set again. With k=2 and centre 10 an edge at 30 goes to 50.
void GSGrid::scaleAllAxis(float k, const GVector3& c) {
    if (!enableChanged) return;
    const auto scaled = [k](int edge, float centre) { return figcore_analytic::truncated(centre + (float(edge) - centre) * k); };
    left = scaled(left, c.x);
    right = scaled(right, c.x);
    top = scaled(top, c.y);
    bottom = scaled(bottom, c.y);
    setEnableChanged(false);
}

void GSGrid::render() const {
    if (!show) return;
    // Without point smoothing the handles come out as squares, 8 pixels wide.
    glDisable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glPointSize(8.0f);
    glLineWidth(1.0f);
    if (selected)
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    else
        glColor4f(colour.x, colour.y, colour.z, 1.0f);
    const float l = float(left), t = float(top), r = float(right), b = float(bottom);
    glBegin(GL_LINE_LOOP);
    glVertex2f(l, t);
    glVertex2f(l, b);
    glVertex2f(r, b);
    glVertex2f(r, t);
    glEnd();
    if (selected) {
        const float mx = (l + r) * 0.5f, my = (t + b) * 0.5f;
        glBegin(GL_POINTS);
        for (const GVector2& p : {GVector2(l, t), GVector2(l, my), GVector2(l, b), GVector2(mx, b),
                                  GVector2(r, b), GVector2(r, my), GVector2(r, t), GVector2(mx, t)})
            glVertex2f(p.x, p.y);
        glEnd();
    }
    // Leaves a fixed state, smoothing and alpha blending on, whatever was set before the call.
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GSGrid::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    for (int edge : {left, top, right, bottom}) figstream::writeInt(file, edge);
}

void GSGrid::readFile(void* file, int version) {
    GShape::readFile(file, version);
    for (int* edge : {&left, &top, &right, &bottom}) {
        // A failed read leaves that edge with its former value.
        int32_t value = 0;
        if (figstream::readInt(file, value)) *edge = value;
    }
}

void GSGrid::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* grid = dynamic_cast<GSGrid*>(target);
    if (!grid) return;
    grid->left = left;
    grid->top = top;
    grid->right = right;
    grid->bottom = bottom;
}
