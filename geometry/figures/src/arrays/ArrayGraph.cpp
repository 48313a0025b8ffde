// Kind 92: the shape array.
#include <numerant/Distance.h>
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArrayKit.h"
#include "figcore/Annotations.h"
#include "render/ConvexFill.h"
#include "figcore/FigureStream.h"

namespace {

// Lays out, draws and hit-tests a counted set of circles, triangles or squares in a triangular or
// square arrangement. setArrayValue turns the count into a row count and a start point and tops up
// the element list. Drawing, hit-testing and rectangle marking then all go through walk, so they
// agree on where element i lies. A bound text can supply the count through calSelfPoint. Copies
// and file records leave that binding out; setRelating and loadRelating restore it afterwards.
constexpr float kSqrt3 = 1.7320508f;

// The least r with 1 + … + r ≥ n; 0 for no elements.
int triangleRows(int n) {
    // For n = 7 the running total goes 1, 3, 6, 10, so the answer is 4 rows with the last one
    // partly filled.
    int rows = 0;
    // The total can pass n by almost a whole row, so it is kept wider than int for counts near the
    // int limit.
    long long held = 0;
    while (held < n) held += ++rows;
    return rows;
}

// Gives the side of the smallest square that holds n elements: 9 gives 3, while 10 has root 3 but
// 3 × 3 ≠ 10, so it gives 4.
int squareRows(int n) {
    if (n <= 0) return 0;
    const int root = int(std::sqrt(double(n)));
    return root * root == n ? root : root + 1;
}

}  // namespace

// Calls visit(index, anchor) row by row until the visitor returns true or the elements run out.
// The result only says whether bianNum names a known arrangement; it is true whether or not a
// visitor stopped early, so callers keep their own result.
template <class Visit>
bool GSArrayGraph::walk(Visit visit) const {
    if (bianNum != 0 && bianNum != 1) return false;
    const float step = affectSize + eleSize;
    // The list never shrinks and is capped, so it can be longer or shorter than arrayValue; the
    // smaller of the two keeps indexes valid and hides surplus elements.
    const int shown = std::min<long long>(arrayValue, static_cast<long long>(littleList.size()));
    int i = 0;
    for (int j = 0; j < lineCount && i < shown; ++j) {
        const GVector2 start =
            bianNum == 0 ? startPt + rowDir * (float(j) * step) : startPt + GVector2(0.0f, float(j) * step);
        // Row j of the triangle holds j + 1 elements, while each square row holds lineCount. Five
        // elements in a square of side 3 therefore fill rows of 3, 2 and 0.
        const int inRow = bianNum == 0 ? j + 1 : lineCount;
        for (int k = 0; k < inRow && i < shown; ++k, ++i)
            if (visit(i, GVector2(start.x + float(k) * step, start.y))) return true;
    }
    return true;
}

// Recomputes rows and start point from coord, so repeated calls do not drift. For another bianNum
// the rows and start point stay as they were, but the list still grows.
void GSArrayGraph::setArrayValue(int n) {
    arrayValue = n;
    const float step = affectSize + eleSize;
    if (bianNum == 0 || bianNum == 1) {
        lineCount = bianNum == 0 ? triangleRows(n) : squareRows(n);
        // The last gap is taken off because gaps lie only between elements: size 20, gap 10 and 3
        // rows give 3 × 30 − 10 = 80.
        const float extent = step * float(lineCount) - affectSize;
        startPt = coord;
        const bool roundish = graphType == 0 || graphType == 1, square = graphType == 2;
        if (bianNum == 0 && (roundish || square)) {
            // This lifts the start by half the height of an equilateral triangle of side extent,
            // about 34.6 for an extent of 80.
            startPt.y -= kSqrt3 / 4.0f * extent;
            if (square) startPt.x -= eleSize / 2.0f;
        } else if (bianNum == 1 && roundish) {
            // Circles and triangles are anchored at their horizontal middle, squares at a corner,
            // hence the extra half element here.
            startPt.x += eleSize / 2.0f - extent / 2.0f;
            startPt.y -= extent / 2.0f;
        } else if (bianNum == 1 && square) {
            startPt -= GVector2(extent / 2.0f, extent / 2.0f);
        }
    }
    // Only newly added elements take the array's colour; existing ones keep their own. A lower
    // count just hides elements, so their colour and selection come back when the count rises
    // again.
    GSArrayElement fresh;
    fresh.colour = colour;
    fresh.lineWide = 2;
    figcore_arrays::grow(littleList, n, fresh);
}

// One element as a vertex array (a frame draws thousands of 360-point rims).
void GSArrayGraph::drawElement(const GSArrayElement& e, const GVector2& p) const {
    // The buffer is reused between calls, so its storage is not allocated again for each element.
    static thread_local std::vector<GVector2> points;
    points.clear();
    const float s = eleSize;
    if (graphType == 0) {
        const GVector2* rim = figcore_arrays::unitCircle();
        // The 361st table point is not needed, since the line loop closes itself.
        for (int i = 0; i < 360; ++i) points.push_back(GVector2(p.x + s * 0.5f * rim[i].x, p.y + s * 0.5f * rim[i].y));
    } else if (graphType == 1) {
        const GVector2 down = p + rowDir * s;
        points = {p, down, down + GVector2(s, 0.0f)};
    } else if (graphType == 2) {
        points = {p, p + GVector2(s, 0.0f), p + GVector2(s, s), p + GVector2(0.0f, s)};
    } else {
        // Leaving here for other graph types keeps the empty buffer from being indexed below.
        return;
    }
    glLineWidth(float(e.lineWide));
    if (e.filType) {  // the pixels of a fan over the outline, in far fewer triangles
        figcore_render::fillConvex(&points[0].x, sizeof(GVector2), int(points.size()));
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL reads these points from client memory during the draw call, so the buffer must stay
    // unchanged until then.
    glVertexPointer(2, GL_FLOAT, sizeof(GVector2), points.data());
    glDrawArrays(GL_LINE_LOOP, 0, GLsizei(points.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void GSArrayGraph::render() const {
    if (!show) return;
    glDisable(GL_TEXTURE_2D);
    walk([this](int i, const GVector2& p) {
        const GSArrayElement& e = *littleList[size_t(i)];
        if (e.selected)
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        else
            glColor4f(e.colour.x, e.colour.y, e.colour.z, 1.0f);
        drawElement(e, p);
        return false;
    });
}

// Must use the same anchors as drawElement: the centre of a circle, the apex of a triangle, the
// lowest-x, lowest-y corner of a square. The circle test compares squares, so for size 20 a
// distance of 9 hits (81 < 100) and 10 does not.
bool GSArrayGraph::contains(const GVector2& p, const GVector2& at) const {
    const float e = eleSize;
    if (graphType == 0) {
        const GVector2 d = at - p;
        return d.x * d.x + d.y * d.y < e * e / 4.0f;
    }
    if (graphType == 1) {
        const GVector2 down = p + rowDir * e;
        return PointinTriangle2(p, down, down + GVector2(e, 0.0f), at);
    }
    if (graphType == 2) return p.x < at.x && at.x < p.x + e && p.y < at.y && at.y < p.y + e;
    return false;
}

// Answers 10 + index for the first element hit, or 0. The selection helpers subtract the same 10.
int GSArrayGraph::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    const GVector2 at(float(pt.x), float(pt.y));
    int code = 0;
    walk([&](int i, const GVector2& p) {
        if (contains(p, at)) code = 10 + i;
        return code != 0;
    });
    return code;
}

// Tests only each element's anchor, not its whole outline, and adds to the selection without
// clearing it. The method can be const because the list holds pointers, and the elements behind
// them stay writable.
bool GSArrayGraph::IntersectRect(const RECT& r) const {
    bool marked = false;
    walk([&](int i, const GVector2& p) {
        if (float(r.left) < p.x && p.x < float(r.right) && float(r.top) < p.y && p.y < float(r.bottom)) {
            littleList[size_t(i)]->selected = 1;
            marked = true;
        }
        return false;
    });
    return marked;
}

// Moves coord and startPt together, as the start is otherwise only recomputed by setArrayValue.
// Clearing the flag makes a repeated call do nothing until it is set again.
void GSArrayGraph::change(const GVector2& delta, int) {
    if (!enableChanged) return;
    coord += delta;
    startPt += delta;
    setEnableChanged(false);
}

void GSArrayGraph::scaleAllAxis(float factor, const GVector3&) {
    if (!enableChanged) return;
    affectSize *= factor;
    eleSize *= factor;
    // Scaling is about coord, not the passed centre. The offset grows with the sizes, as
    // setArrayValue would compute it: doubling turns −40 into −80.
    startPt = (startPt - coord) * factor + coord;
    setEnableChanged(false);
}

void GSArrayGraph::deleteParentRelating(GShape* parent) {
    GShape::deleteParentRelating(parent);
    if (parent == paramPtr) paramPtr = nullptr;
}

void GSArrayGraph::setLineWide(int width) {
    for (auto& e : littleList)
        if (e->selected) e->lineWide = width;
}

// The array ends up selected exactly when some element is, whatever flag says.
void GSArrayGraph::setSelected(bool flag, int code) {
    selected = flag;
    selected = figcore_arrays::select(littleList, flag, code);
}

void GSArrayGraph::setRealSelected(int code) {
    if (figcore_arrays::selectOne(littleList, code)) selected = true;
}

void GSArrayGraph::setFilType(int t) {
    figcore_arrays::fillSelected(littleList, t);
}

// The array's own colour changes even with nothing selected, and later elements start with it.
void GSArrayGraph::setColor(const GVector3& c) {
    colour = c;
    figcore_arrays::colourSelected(littleList, c);
}

void GSArrayGraph::calSelfPoint() {
    if (paramPtr) setArrayValue(figcore::arrayCount(paramPtr));
}

void GSArrayGraph::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    for (int v : {bianNum, graphType, arrayValue, lineCount}) figstream::writeInt(file, v);
    for (float v : {affectSize, eleSize, coord.x, coord.y, startPt.x, startPt.y}) figstream::writeFloat(file, v);
    figcore_arrays::writeElements(file, littleList, true);
}

// Fields must be read in the order writeFile uses. A failed read stops here with the earlier
// fields already replaced.
void GSArrayGraph::readFile(void* file, int version) {
    GShape::readFile(file, version);
    for (int* v : {&bianNum, &graphType, &arrayValue, &lineCount}) {
        int32_t read = 0;
        if (!figstream::readInt(file, read)) return;
        *v = read;
    }
    for (float* v : {&affectSize, &eleSize, &coord.x, &coord.y, &startPt.x, &startPt.y})
        if (!figstream::readFloat(file, *v)) return;
    figcore_arrays::readElements(file, littleList, true);
}

void GSArrayGraph::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    figstream::writeInt(file, figcore_arrays::idOf(paramPtr));
}

void GSArrayGraph::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    paramPtr = figcore_arrays::readText(file, figures);
    figcore_arrays::bind(paramPtr, this);
}

GShape* GSArrayGraph::clone() const {
    auto* copy = new GSArrayGraph;
    deepCopy(copy);
    return copy;
}

// The bound text is not copied, because the copy must refer to the cloned text; setRelating sets
// that up.
void GSArrayGraph::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* a = dynamic_cast<GSArrayGraph*>(target);
    if (!a) return;
    a->bianNum = bianNum;
    a->graphType = graphType;
    a->affectSize = affectSize;
    a->eleSize = eleSize;
    a->coord = coord;
    a->arrayValue = arrayValue;
    a->littleList = figcore_arrays::copied(littleList);
    a->lineCount = lineCount;
    a->startPt = startPt;
}

GShape* GSArrayGraph::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* a = dynamic_cast<GSArrayGraph*>(copy);
    if (!a || !paramPtr) return copy;
    // If the clones offer no matching text, the copy ends up without a binding and keeps its
    // copied count.
    a->paramPtr = figcore_arrays::textOf(findShape(paramPtr->getId(), clones));
    figcore_arrays::bind(a->paramPtr, a);
    return copy;
}

void GSArrayGraph::pushMember(std::list<GShape*>& out, bool withHost) {
    GShape::pushMember(out, withHost);
    if (paramPtr) paramPtr->pushMember(out, withHost);
}
