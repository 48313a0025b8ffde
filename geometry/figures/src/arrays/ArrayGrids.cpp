// Kinds 94 and 102: the cell grid and the piece array on the frame.
#include <osgl/Wgl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "ArrayKit.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "render/ConvexFill.h"

namespace {

// Draws, hit-tests and stores two figures built on GSGrid: a ruled grid whose cells can be filled,
// and a set of round pieces placed on square cells. The grid finds a cell's place from its list
// index, while each piece carries its own x and y. In the grid, col divides the height and row
// divides the width, so index k lies at k % row across and k / row down. Hits on elements are
// reported as 10 + index, the code the selection methods expect. The product here is formed in 64
// bits and capped at kElementLimit, and is 0 unless both counts are positive.
int cellCount(int col, int row) {
    return col > 0 && row > 0 ? int(std::min<long long>(static_cast<long long>(col) * row, figcore::kElementLimit))
                              : 0;
}

// Fields are filled in list order and reading stops at the first failure, so fields before it keep
// their new values and later ones are untouched.
bool readInts(void* file, std::initializer_list<int*> fields) {
    for (int* field : fields) {
        int32_t v = 0;
        if (!figstream::readInt(file, v)) return false;
        *field = v;
    }
    return true;
}

}  // namespace

// --- the cell grid ---

void GSArrayGrid::setSizeValue(int c, int r) {
    // Cells are never removed, so a smaller grid only hides the surplus. A changed row count also
    // moves fills to other places: element 6 is at (2, 1) with row 4 but at (1, 1) with row 5.
    col = c;
    row = r;
    figcore_arrays::grow(littleList, cellCount(c, r), GSArrayElement{});
}

void GSArrayGrid::render() const {
    if (!show) return;
    glLineWidth(float(lineWide));
    // The stored list may be shorter than the counts ask for. A positive result also proves both
    // counts non-zero, which the divisions below rely on.
    const int cells = std::min(cellCount(col, row), int(littleList.size()));
    if (cells > 0) {
        const float cellH = (float(bottom) - float(top)) / float(col), cellW = (float(right) - float(left)) / float(row);
        for (int k = 0; k < cells; ++k) {
            const GSArrayElement& e = *littleList[size_t(k)];
            // Only selected or filled cells are painted; the rest show just the lines.
            if (!e.selected && !e.filType) continue;
            if (e.selected)
                glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            else
                glColor4f(e.colour.x, e.colour.y, e.colour.z, 1.0f);
            // With row = 4, cell 6 starts 2 widths across and 1 height down.
            const float x = float(left) + float(k % row) * cellW, y = float(top) + float(k / row) * cellH;
            glBegin(GL_QUADS);
            glVertex2f(x, y);
            glVertex2f(x, y + cellH);
            glVertex2f(x + cellW, y + cellH);
            glVertex2f(x + cellW, y);
            glEnd();
        }
        // The lines come after the fills so that painted cells do not cover them.
        glColor4f(colour.x, colour.y, colour.z, 1.0f);
        glBegin(GL_LINES);
        // There is one more line than there are cells in each direction, to close the far edge.
        // The lines span the full counts even when the cells were capped.
        for (int i = 0; i <= row; ++i) {
            const float x = float(left) + float(i) * cellW;
            glVertex2f(x, float(top));
            glVertex2f(x, float(bottom));
        }
        for (int i = 0; i <= col; ++i) {
            const float y = float(top) + float(i) * cellH;
            glVertex2f(float(left), y);
            glVertex2f(float(right), y);
        }
        glEnd();
    }
    figcore_arrays::renderHandles(getRect(), selected);
}

// Cells are tested before the base grid, so a point inside a cell gives 10 + k even near a handle.
// The comparisons are strict, so points on a cell border or outside the cells go to GSGrid.
int GSArrayGrid::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    const int cells = std::min(cellCount(col, row), int(littleList.size()));
    if (cells > 0) {
        const float cellH = (float(bottom) - float(top)) / float(col), cellW = (float(right) - float(left)) / float(row);
        const float x = float(pt.x), y = float(pt.y);
        for (int k = 0; k < cells; ++k) {
            const float l = float(left) + float(k % row) * cellW, t = float(top) + float(k / row) * cellH;
            if (l < x && x < l + cellW && t < y && y < t + cellH) return 10 + k;
        }
    }
    return GSGrid::InPoint(pt, hit, tolerance);
}

void GSArrayGrid::deleteParentRelating(GShape* parent) {
    GSGrid::deleteParentRelating(parent);
    // Both are checked separately because one text may supply both counts.
    if (parent == paramPtrCol) paramPtrCol = nullptr;
    if (parent == paramPtrRow) paramPtrRow = nullptr;
}

void GSArrayGrid::setSelected(bool flag, int code) {
    selected = flag;
    selected = figcore_arrays::select(littleList, flag, code);
}

void GSArrayGrid::setRealSelected(int code) {
    if (figcore_arrays::selectOne(littleList, code)) selected = true;
}

void GSArrayGrid::setFilType(int t) {
    figcore_arrays::fillSelected(littleList, t);
}

// Changes selected cells only; the grid's own colour, used for the lines, is left alone.
void GSArrayGrid::setColor(const GVector3& c) {
    figcore_arrays::colourSelected(littleList, c);
}

// A count without a text keeps its present value. The resize runs in either case, which also tops
// up a list that is too short.
void GSArrayGrid::calSelfPoint() {
    if (paramPtrCol) col = figcore::arrayCount(paramPtrCol);
    if (paramPtrRow) row = figcore::arrayCount(paramPtrRow);
    setSizeValue(col, row);
}

void GSArrayGrid::writeFile(void* file, int version) {
    GSGrid::writeFile(file, version);
    for (int v : {col, row, lineWide}) figstream::writeInt(file, v);
    // Elements are written without a line width, since one width serves the whole grid; readFile
    // must pass the same false or the records go out of step.
    figcore_arrays::writeElements(file, littleList, false);
}

void GSArrayGrid::readFile(void* file, int version) {
    GSGrid::readFile(file, version);
    if (!readInts(file, {&col, &row, &lineWide})) return;
    figcore_arrays::readElements(file, littleList, false);
}

void GSArrayGrid::saveRelating(void* file, int version) {
    GSGrid::saveRelating(file, version);
    // The col text comes first, then the row text, with 0 for none; loadRelating reads them in
    // this order.
    figstream::writeInt(file, figcore_arrays::idOf(paramPtrCol));
    figstream::writeInt(file, figcore_arrays::idOf(paramPtrRow));
}

void GSArrayGrid::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSGrid::loadRelating(file, figures, version);
    paramPtrCol = figcore_arrays::readText(file, figures);
    figcore_arrays::bind(paramPtrCol, this);
    paramPtrRow = figcore_arrays::readText(file, figures);
    figcore_arrays::bind(paramPtrRow, this);
}

GShape* GSArrayGrid::clone() const {
    auto* copy = new GSArrayGrid;
    deepCopy(copy);
    return copy;
}

// The two text pointers are left out here and linked to their clones by setRelating.
void GSArrayGrid::deepCopy(GShape* target) const {
    GSGrid::deepCopy(target);
    auto* a = dynamic_cast<GSArrayGrid*>(target);
    if (!a) return;
    a->littleList = figcore_arrays::copied(littleList);
    a->col = col;
    a->row = row;
    a->lineWide = lineWide;
}

GShape* GSArrayGrid::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSGrid::setRelating(clones);
    auto* a = dynamic_cast<GSArrayGrid*>(copy);
    if (!a) return copy;
    // Each text is looked up among the clones, so the copy follows the copied texts and not the
    // original ones.
    if (paramPtrCol) a->paramPtrCol = figcore_arrays::textOf(findShape(paramPtrCol->getId(), clones));
    if (paramPtrRow) a->paramPtrRow = figcore_arrays::textOf(findShape(paramPtrRow->getId(), clones));
    figcore_arrays::bind(a->paramPtrCol, a);
    figcore_arrays::bind(a->paramPtrRow, a);
    return copy;
}

void GSArrayGrid::pushMember(std::list<GShape*>& out, bool withHost) {
    GSGrid::pushMember(out, withHost);
    if (paramPtrCol) paramPtrCol->pushMember(out, withHost);
    if (paramPtrRow) paramPtrRow->pushMember(out, withHost);
}

// --- the piece array ---

int GSArrayChess::cell() const {
    // The cell side comes from the width alone and is rounded down: a width of 405 over 8 columns
    // gives 50. The 64-bit subtraction cannot overflow, and a frame with right below left gives 0.
    if (countX <= 0) return 0;
    return int(std::clamp((static_cast<long long>(right) - left) / countX, 0LL, static_cast<long long>(INT32_MAX)));
}

// With left 100, top 20 and cell 50, a piece at (2, 1) is centred at (225, 95).
GVector2 GSArrayChess::centreOf(const GSArrayElement& piece) const {
    const float c = float(cell()), r = c * 0.5f;
    return GVector2(float(left) + c * float(piece.x) + r, float(top) + c * float(piece.y) + r);
}

// Sets the bottom edge from the cell side so that cells stay square: top 20, cell 50 and 8 rows
// give 420. Without columns the frame is left alone.
void GSArrayChess::makeInvide() {
    if (countX <= 0) return;
    const long long b = static_cast<long long>(cell()) * countY + top;
    bottom = int(std::clamp(b, static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX)));
}

// Stores the counts only; the frame follows at the next setPosition or makeInvide.
void GSArrayChess::setMaxCount(int cx, int cy) {
    countX = cx;
    countY = cy;
}

// Here size is the side of one cell, so the counts must be set first. With x = 100, size 50 and 8
// columns, right becomes 500, and cell() gives 50 back.
void GSArrayChess::setPosition(int x, int y, int size) {
    left = x;
    const auto edge = [](long long v) { return int(std::clamp(v, static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX))); };
    right = edge(x + static_cast<long long>(size) * countX);
    top = y;
    bottom = edge(y + static_cast<long long>(size) * countY);
}

// At the element limit the call does nothing. Positions are not checked, so pieces may share a
// cell or lie outside the frame. Kind 2 is light grey, and any other kind is black.
void GSArrayChess::addArrayObj(int x, int y, int kind) {
    if (int(littleList.size()) >= figcore::kElementLimit) return;
    auto piece = std::make_unique<GSArrayElement>();
    piece->colour = kind == 2 ? GVector3(0.8f, 0.8f, 0.8f) : GVector3(0.0f, 0.0f, 0.0f);
    piece->x = x;
    piece->y = y;
    littleList.push_back(std::move(piece));
}

namespace {

// A piece: the pixels of a fan about its centre through 361 rim points (the first again last). The
// centre, then the rim, bounds a polygon star-shaped about the centre whose halving keeps every
// diagonal inside it, so it fills as the fan does, and in the fan's 360 triangles when all are sent.
void fillPiece(const GVector2& c, float r) {
    std::array<GVector2, 362> outline;
    outline[0] = c;
    const GVector2* rim = figcore_arrays::unitCircle();
    for (size_t i = 0; i <= 360; ++i) outline[i + 1] = GVector2(c.x + r * rim[i].x, c.y + r * rim[i].y);
    figcore_render::fillConvex(&outline[0].x, sizeof(GVector2), int(outline.size()));
}

}  // namespace

void GSArrayChess::render() const {
    if (!show) return;
    const float r = float(cell()) * 0.5f;
    // A frame too narrow for its columns has cell side 0; its pieces are skipped but the handles
    // are still drawn.
    if (r > 0.0f)
        for (const auto& piece : littleList) {
            if (piece->selected)
                glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            else
                glColor4f(piece->colour.x, piece->colour.y, piece->colour.z, 1.0f);
            fillPiece(centreOf(*piece), r);
        }
    figcore_arrays::renderHandles(getRect(), selected);
}

// Unlike in the cell grid, handles win over pieces. Other codes from GSGrid are dropped, and a
// point not strictly inside the frame hits no piece.
int GSArrayChess::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    const int handle = GSGrid::InPoint(pt, hit, tolerance);
    if (handle >= 1 && handle <= 8) return handle;
    const float r = float(cell()) * 0.5f;
    if (r <= 0.0f || !(left < pt.x && pt.x < right && top < pt.y && pt.y < bottom)) return 0;
    for (size_t i = 0; i < littleList.size(); ++i) {
        const GVector2 d = centreOf(*littleList[i]) - GVector2(float(pt.x), float(pt.y));
        // The test is on the round piece, so the corners of its cell miss. When pieces share a
        // cell, the one added first is reported.
        if (d.x * d.x + d.y * d.y < r * r) return 10 + int(i);
    }
    return 0;
}

// A piece is marked when its centre lies strictly inside the rectangle; earlier marks are kept.
bool GSArrayChess::IntersectRect(const RECT& rect) const {
    bool marked = false;
    for (const auto& piece : littleList) {
        const GVector2 c = centreOf(*piece);
        if (float(rect.left) < c.x && c.x < float(rect.right) && float(rect.top) < c.y && c.y < float(rect.bottom)) {
            piece->selected = 1;
            marked = true;
        }
    }
    return marked;
}

void GSArrayChess::setLineWide(int width) {
    for (auto& piece : littleList)
        if (piece->selected) piece->lineWide = width;
}

void GSArrayChess::setSelected(bool flag, int code) {
    selected = flag;
    selected = figcore_arrays::select(littleList, flag, code);
}

void GSArrayChess::setRealSelected(int code) {
    if (figcore_arrays::selectOne(littleList, code)) selected = true;
}

void GSArrayChess::setFilType(int t) {
    figcore_arrays::fillSelected(littleList, t);
}

void GSArrayChess::setColor(const GVector3& c) {
    colour = c;
    figcore_arrays::colourSelected(littleList, c);
}

void GSArrayChess::writeFile(void* file, int version) {
    GSGrid::writeFile(file, version);
    figstream::writeInt(file, countX);
    figstream::writeInt(file, countY);
    figcore_arrays::writeElements(file, littleList, true);
}

// The record keeps no cells: read pieces fill the cells row by row.
void GSArrayChess::readFile(void* file, int version) {
    GSGrid::readFile(file, version);
    if (!readInts(file, {&countX, &countY})) return;
    // Reading appends, so only pieces from this index on are given cells.
    const size_t before = littleList.size();
    figcore_arrays::readElements(file, littleList, true);
    for (size_t i = before; i < littleList.size(); ++i) {
        // With 8 columns, piece 10 goes to (2, 1). Without columns everything goes to (0, 0),
        // which avoids a division by zero.
        littleList[i]->x = countX > 0 ? int(i) % countX : 0;
        littleList[i]->y = countX > 0 ? int(i) / countX : 0;
    }
}

GShape* GSArrayChess::clone() const {
    auto* copy = new GSArrayChess;
    deepCopy(copy);
    return copy;
}

void GSArrayChess::deepCopy(GShape* target) const {
    GSGrid::deepCopy(target);
    auto* a = dynamic_cast<GSArrayChess*>(target);
    if (!a) return;
    // Unlike a file record, this keeps each piece's cell, because whole elements are copied.
    a->littleList = figcore_arrays::copied(littleList);
    a->countX = countX;
    a->countY = countY;
}
