// The grid puzzle (cells holding texts), the Chinese chess board picture on it and its pieces.
#include <osgl/Wgl.h>

#include <cmath>

#include "../analytic/AnalyticKit.h"
#include "GameKit.h"
#include "figcore/FigureStream.h"
#include "figcore/Games.h"

using namespace figcore_games;

namespace {

// Keeps a grid of cells that hold texts, draws its lines and centres the texts in the cells; the
// chess board does the same with pieces set around evenly spaced points. A cell points to its text
// and the text points back to its grid, but the grid does not delete texts. Records and copies
// refer to texts by id, so cells are filled in a second step through adopt: loadRelating after
// readFile, setRelating after deepCopy. Only makeInvide moves the texts into place, and the board
// runs it itself after both of those steps.
int truncatedPixel(double v) { return int(figcore::pixelOf(float(v))); }

}  // namespace

GSJiuGongGe::GSJiuGongGe() = default;

GSJiuGongGe::~GSJiuGongGe() { releaseAll(); }

// Other methods index cells by row * columns + column, so they ask this first. The product is
// taken in 64 bits because sizes read from a file could overflow an int. Spare cells are allowed.
bool GSJiuGongGe::sized() const {
    return rows > 0 && columns > 0 && static_cast<long long>(rows) * columns <= static_cast<long long>(cells.size());
}

void GSJiuGongGe::releaseAll() {
    for (Cell& cell : cells) {
        // A text that has since moved to another grid keeps its link to that grid.
        if (cell.text && cell.text->getJiuGongGe() == this) cell.text->setJiuGongGe(nullptr);
        cell.text = nullptr;
    }
    cells.clear();
}

// Each text keeps one grid: one that another grid holds stays there.
void GSJiuGongGe::adopt(const std::vector<Cell>& from) {
    // This empties the grid's own cells, so from must be a separate vector and not cells itself.
    releaseAll();
    for (const Cell& cell : from) {
        GSText* text = cell.text;
        if (text && text->getJiuGongGe() && text->getJiuGongGe() != this) text = nullptr;
        // A text listed twice stays in its first cell: A, A, B becomes A, empty, B.
        for (const Cell& held : cells)
            if (text && held.text == text) text = nullptr;
        if (text) text->setJiuGongGe(this);
        cells.push_back(Cell{text, cell.number});
    }
}

// Cells are added but not removed. From an empty grid, 2 x 3 gives numbers 0 to 5; a later 2 x 2
// keeps all six and uses the first four. A size of zero or less is stored and makes sized() false.
void GSJiuGongGe::setSizeValue(int r, int c) {
    rows = r;
    columns = c;
    if (r <= 0 || c <= 0) return;
    const size_t wanted = size_t(r) * size_t(c);
    while (cells.size() < wanted) cells.push_back(Cell{nullptr, int(cells.size())});
}

// Puts the text in the first used cell with this number. If that cell is taken nothing changes,
// and no later cell with the same number is tried.
void GSJiuGongGe::setJiuGongPtr(int number, GSText* text) {
    if (!text || groupT == 0 || !sized()) return;
    const size_t used = size_t(rows) * size_t(columns);
    for (size_t i = 0; i < used; ++i) {
        Cell& cell = cells[i];
        if (cell.number != number) continue;
        if (cell.text) return;
        // The old grid must forget the text before the link is overwritten, or two grids would
        // hold it.
        if (auto* other = dynamic_cast<GSJiuGongGe*>(text->getJiuGongGe()); other && other != this)
            other->releaseJiuGongPtr(text);
        releaseJiuGongPtr(text);
        cells[i].text = text;
        text->setJiuGongGe(this);
        makeInvide();
        return;
    }
}

bool GSJiuGongGe::holds(const GSText* text) const {
    for (const Cell& cell : cells)
        if (cell.text == text) return true;
    return false;
}

// Empties the cell only: the text still points to this grid, so the caller has to set or clear
// that link.
void GSJiuGongGe::releaseJiuGongPtr(GSText* text) {
    for (Cell& cell : cells)
        if (cell.text == text) cell.text = nullptr;
}

void GSJiuGongGe::render() const {
    if (!show) return;
    if (sized()) {
        const double w = widthD() / columns, h = heightD() / rows;
        glLineWidth(float(lineWide));
        glColor4f(colour.x, colour.y, colour.z, 1.0f);
        for (int i = 0; i <= columns; ++i) {
            const float x = float(left + i * w);
            line(x, float(top), x, float(bottom));
        }
        for (int i = 0; i <= rows; ++i) {
            const float y = float(top + i * h);
            line(float(left), y, float(right), y);
        }
    }
    GSGrid::render();
}

// Codes of the base win. A cell gives columns * row + column + 10, so row 1, column 2 of a 3 x 3
// grid gives 15; the 10 keeps cell 0 apart from 0, a miss.
int GSJiuGongGe::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    const int code = GSGrid::InPoint(pt, hit, tolerance);
    if (code != 0 || !sized()) return code;
    const double w = widthD() / columns, h = heightD() / rows;
    if (w <= 0 || h <= 0) return 0;
    const double fx = (double(pt.x) - left) / w, fy = (double(pt.y) - top) / h;
    // Must come before the casts: int(-0.5) is 0, which would put a point left of the grid into
    // column 0.
    if (fx <= 0 || fy <= 0 || fx >= columns || fy >= rows) return 0;
    const int j = int(fx), i = int(fy);
    // Strictly inside: a point on an inner line belongs to no cell.
    if (!(left + j * w < pt.x && pt.x < left + (j + 1) * w && top + i * h < pt.y && pt.y < top + (i + 1) * h)) return 0;
    return columns * i + j + 10;
}

void GSJiuGongGe::makeInvide() {
    if (!sized()) return;
    const double w = widthD() / columns, h = heightD() / rows;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            GSText* text = cells[size_t(i) * size_t(columns) + size_t(j)].text;
            if (!text) continue;
            // With cells 100 wide, left at 10 and a text 40 wide, column 2 gives (100 - 40) / 2 +
            // 200 + 10 = 240.
            const RECT r = text->getRect();
            const int tw = r.right - r.left, th = r.bottom - r.top;
            // Moved, not given a new rectangle: the subscript keeps its measured place.
            text->moveTo(truncatedPixel((w - tw) / 2 + j * w + left), truncatedPixel((h - th) / 2 + i * h + top));
        }
}

void GSJiuGongGe::writeFile(void* file, int version) {
    GSGrid::writeFile(file, version);
    for (int v : {rows, columns, lineWide}) figstream::writeInt(file, v);
    if (version > 43) figstream::writeInt(file, groupT);
}

void GSJiuGongGe::readFile(void* file, int version) {
    GSGrid::readFile(file, version);
    std::initializer_list<int*> fields = {&rows, &columns, &lineWide};
    for (int* v : fields) {
        int32_t stored = 0;
        if (figstream::readInt(file, stored)) *v = stored;
    }
    // Records up to version 43 hold no groupT, so the present value stays; writeFile uses the same
    // limit.
    if (version <= 43) return;
    int32_t stored = 0;
    if (figstream::readInt(file, stored)) groupT = stored;
}

void GSJiuGongGe::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    figstream::writeInt(file, int32_t(cells.size()));
    // 0 stands for an empty cell. Cell numbers are not stored: loadRelating numbers the cells by
    // position.
    for (const Cell& cell : cells) figstream::writeInt(file, cell.text ? cell.text->getId() : 0);
}

void GSJiuGongGe::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    int32_t count = 0;
    if (!figstream::readCount(file, count, 4)) return;
    std::vector<Cell> stored;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        if (!figstream::readInt(file, id)) break;
        stored.push_back(Cell{id != 0 ? dynamic_cast<GSText*>(findShape(id, figures)) : nullptr, int(i)});
    }
    adopt(stored);
}

GShape* GSJiuGongGe::clone() const {
    auto* copy = new GSJiuGongGe;
    deepCopy(copy);
    return copy;
}

// The copy gets empty cells of the same numbers; setRelating fills them with the copies' texts.
void GSJiuGongGe::deepCopy(GShape* target) const {
    GSGrid::deepCopy(target);
    auto* grid = dynamic_cast<GSJiuGongGe*>(target);
    if (!grid) return;
    grid->rows = rows;
    grid->columns = columns;
    grid->lineWide = lineWide;
    grid->groupT = groupT;
    std::vector<Cell> empty;
    for (const Cell& cell : cells) empty.push_back(Cell{nullptr, cell.number});
    grid->adopt(empty);
}

// The copied texts are looked up by the ids of the originals, so the clones must still carry those
// ids when this runs.
GShape* GSJiuGongGe::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* grid = dynamic_cast<GSJiuGongGe*>(copy);
    if (!grid) return copy;
    std::vector<Cell> copies;
    for (const Cell& cell : cells)
        copies.push_back(Cell{cell.text ? dynamic_cast<GSText*>(findShape(cell.text->getId(), clones)) : nullptr, cell.number});
    grid->adopt(copies);
    return copy;
}

// ---- the chess board picture ----

GSXQBoard::GSXQBoard() : boardColor(boardColour()), font(figcore::chessFont()) { setSizeValue(10, 9); }

GSXQBoard::~GSXQBoard() = default;

// Calls the render of GSGrid, not of GSJiuGongGe, so the plain grid's cell lines are not drawn.
void GSXQBoard::render() const {
    if (!show) return;
    drawBoard(boardColor);
    drawChessBoard(float(left), float(top), height(), boardColor);
    GSGrid::render();
}

int GSXQBoard::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    const int code = GSGrid::InPoint(pt, hit, tolerance);
    if (code != 0) return code;
    int x = 0, y = 0;
    // Same numbering as a plain grid of 9 columns: x 4, y 9 gives 4 + 81 + 10 = 95.
    return cellOf(pt, height() / 11, 9, 10, x, y) ? x + 9 * y + 10 : 0;
}

// Everything follows from e, an eleventh of the height: a height of 550 makes e 50 and the font 33
// high and 16 wide.
void GSXQBoard::makeInvide() {
    const int e = height() / 11;
    right = rightAt(static_cast<long long>(height()) - e);
    font.lfHeight = (2 * e) / 3;
    font.lfWidth = e / 3;
    if (!sized()) return;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            auto* piece = dynamic_cast<GSXQChess*>(cells[size_t(i) * size_t(columns) + size_t(j)].text);
            if (!piece) continue;
            piece->setXQFont(font);
            // Centres the piece (j + 1) * e from the left: with left 0 and e 50, column 0 spans 25
            // to 75 around 50.
            const int l = truncatedPixel(double(left) + (j + 1) * e - e / 2);
            const int t = truncatedPixel(double(top) + (i + 1) * e - e / 2);
            piece->setXQRect(RECT{l, t, l + e, t + e});
        }
}

void GSXQBoard::writeFile(void* file, int version) {
    GSJiuGongGe::writeFile(file, version);
    figcore_analytic::writeFont(file, font);
}

void GSXQBoard::readFile(void* file, int version) {
    GSJiuGongGe::readFile(file, version);
    figcore_analytic::readFont(file, font);
}

void GSXQBoard::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSJiuGongGe::loadRelating(file, figures, version);
    // The cells get their pieces only in the call above; placing them earlier would find none.
    makeInvide();
}

GShape* GSXQBoard::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSJiuGongGe::setRelating(clones);
    if (auto* board = dynamic_cast<GSXQBoard*>(copy)) board->makeInvide();
    return copy;
}

GShape* GSXQBoard::clone() const {
    auto* copy = new GSXQBoard;
    deepCopy(copy);
    return copy;
}

void GSXQBoard::deepCopy(GShape* target) const {
    GSJiuGongGe::deepCopy(target);
    auto* board = dynamic_cast<GSXQBoard*>(target);
    if (!board) return;
    board->boardColor = boardColor;
    board->font = font;
}

// ---- a piece ----

GSXQChess::GSXQChess() {
    colour = GVector3(1.0f, 0.0f, 0.0f);
    font = figcore::chessFont();
    if (!figcore::textDC()) return;  // no page shows: no bitmap, as for every text
    textBitmap.setFont(&font);
    textBitmap.updateBmpData3(figcore::chessPieceName(1));
}

GSXQChess::~GSXQChess() = default;

void GSXQChess::setXQText(const char* text) {
    setText(text);
    setFont(font);
}

void GSXQChess::setXQFont(const LOGFONTA& value) { setFont(value); }

void GSXQChess::renderLabel() const {
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right), b = float(rect.bottom);
    const float cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
    glColor4f(backColor.x, backColor.y, backColor.z, 1.0f);
    fillDisc(cx, cy, rx, ry);
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    outlineDisc(cx, cy, rx, ry);
    // OpenGL fixes a bitmap's colour when the raster position is set, so this must come before
    // glRasterPos2f.
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    // Starts a sixth in from the left and bottom. In a piece 60 high that is 10, and the board's
    // font height of 40 leaves 10 at the top.
    glRasterPos2f(l + (r - l) / 6, b - (b - t) / 6);
    textBitmap.render();
}

void GSXQChess::writeFile(void* file, int version) {
    GSText::writeFile(file, version);
    figstream::writeVector(file, backColor);
}

void GSXQChess::readFile(void* file, int version) {
    GSText::readFile(file, version);
    figstream::readVector(file, backColor);
}

GShape* GSXQChess::clone() const {
    auto* copy = new GSXQChess;
    deepCopy(copy);
    return copy;
}

void GSXQChess::deepCopy(GShape* target) const {
    GSText::deepCopy(target);
    if (auto* piece = dynamic_cast<GSXQChess*>(target)) piece->backColor = backColor;
}
