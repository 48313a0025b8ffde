// Chinese chess: the start position, choosing and moving by turns, the movement rules, the board
// picture and the 14 name glyphs.
#include <osgl/Wgl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "GameKit.h"
#include "figcore/FigureStream.h"
#include "figcore/Games.h"

using namespace figcore_games;

namespace {

// Codes 1-7 black, 8-14 red: chariot, horse, cannon, elephant, advisor, soldier, general.
const char* const kNames[14] = {"\xB3\xB5", "\xC2\xED", "\xC5\xDA", "\xCF\xF3", "\xCA\xCB", "\xD7\xE4", "\xBD\xAB",
                                "\xB3\xB5", "\xC2\xED", "\xC5\xDA", "\xCF\xE0", "\xCA\xCB", "\xB1\xF8", "\xCB\xA7"};

// The values must stay equal to the black codes: CheckMove folds a red code onto them, and Init
// sets up the board with the same numbers.
enum Piece { kChariot = 1, kHorse, kCannon, kElephant, kAdvisor, kSoldier, kGeneral };

bool onBoard(int x, int y) { return x >= 0 && x <= 8 && y >= 0 && y <= 9; }

// Files 3-5, with ranks 7-9 for red and 0-2 for black, the same squares that drawChessBoard
// crosses with diagonals.
bool inPalace(int x, int y, bool red) { return x >= 3 && x <= 5 && (red ? y >= 7 && y <= 9 : y >= 0 && y <= 2); }

// One L-shaped mark per quadrant around a point (only the inner ones on the side files).
void positionMark(float cx, float cy, int file, int a) {
    for (int sx : {-1, 1}) {
        if ((file == 0 && sx < 0) || (file == 8 && sx > 0)) continue;
        for (int sy : {-1, 1}) {
            // The corner of each L stands `a` away from the point both ways; its arms run
            // outwards, 3a along the file and 2a along the rank.
            const float x = cx + float(sx * a), y = cy + float(sy * a);
            line(x, y, x, y + float(sy * 3 * a));
            line(x, y, x + float(sx * 2 * a), y);
        }
    }
}

}  // namespace

LOGFONTA figcore::chessFont() {
    // Zeroing the whole struct also supplies the closing zero of lfFaceName, since the copy below
    // stops one byte short of its end.
    LOGFONTA f{};
    f.lfHeight = -24;
    f.lfWeight = 700;
    f.lfOutPrecision = 3;
    f.lfClipPrecision = 2;
    f.lfQuality = 1;
    f.lfPitchAndFamily = 0x12;
    std::strncpy(f.lfFaceName, "Times New Roman", sizeof f.lfFaceName - 1);
    return f;
}

// Code 0 (an empty point) and codes above 14 answer an empty string, so no index leaves the table.
const char* figcore::chessPieceName(int code) { return code >= 1 && code <= 14 ? kNames[code - 1] : ""; }

void figcore_games::drawChessBoard(float x0, float y0, int h, const GVector3& boardColor) {
    // One cell is an eleventh of the height: ten rank lines and a margin of one cell at each end.
    // With h = 550, e is 50, the files lie at 50 to 450 and the ranks at 50 to 500. makeInvide,
    // onMouseDown and render divide the same way and must go on agreeing, or clicks and pieces
    // would miss the lines.
    const int e = h / 11;
    const auto at = [&](float i, float j) { return GVector2(x0 + i * float(e), y0 + j * float(e)); };
    const auto segment = [&](GVector2 a, GVector2 b) { line(a.x, a.y, b.x, b.y); };
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 1; i <= 9; ++i) segment(at(float(i), 1), at(float(i), 10));
    for (int j = 1; j <= 10; ++j) segment(at(1, float(j)), at(9, float(j)));
    // The river is made by painting the board colour over the file lines between the fifth and
    // sixth rank lines. It has to follow the lines and come before the marks, which need black
    // again.
    glColor4f(boardColor.x, boardColor.y, boardColor.z, 1.0f);
    const GVector2 r1 = at(1, 5), r2 = at(9, 6);
    glBegin(GL_QUADS);
    glVertex2f(r1.x, r1.y);
    glVertex2f(r1.x, r2.y);
    glVertex2f(r2.x, r2.y);
    glVertex2f(r2.x, r1.y);
    glEnd();
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    const int a = h / 100;
    // Ranks and files count from 0 here as in Init, while the lines count from 1, hence the + 1.
    // These are the soldiers' start points; the next loop marks the cannons'.
    for (int rank : {3, 6})
        for (int file : {0, 2, 4, 6, 8}) positionMark(at(float(file + 1), float(rank + 1)).x, at(0, float(rank + 1)).y, file, a);
    for (int rank : {2, 7})
        for (int file : {1, 7}) positionMark(at(float(file + 1), 0).x, at(0, float(rank + 1)).y, file, a);
    segment(at(4, 1), at(6, 3));
    segment(at(4, 3), at(6, 1));
    segment(at(4, 10), at(6, 8));
    segment(at(4, 8), at(6, 10));
}

GSChessXQ::GSChessXQ() : boardColor(boardColour()), font(figcore::chessFont()) {
    Init();
    setFont(font);
}

GSChessXQ::~GSChessXQ() = default;

// Restarts the game. Red's codes are black's plus 7, so the general in the middle of kBack gives 7
// at (4, 0) and 14 at (4, 9).
void GSChessXQ::Init() {
    static const uint8_t kBack[9] = {1, 2, 4, 5, 7, 5, 4, 2, 1};
    board.fill(0);
    for (int x = 0; x < 9; ++x) {
        put(x, 0, kBack[x]);
        put(x, 9, kBack[x] + 7);
    }
    for (int x : {1, 7}) {
        put(x, 2, 3);
        put(x, 7, 10);
    }
    for (int x : {0, 2, 4, 6, 8}) {
        put(x, 3, 6);
        put(x, 6, 13);
    }
    // No column or row is -1, so the first click on the board can't be mistaken for a repeated
    // choice.
    selX = selY = -1;
    // States: 0 red is to choose, 1 black is to choose, 2 red has chosen, 3 black has chosen.
    state = 0;
    selPiece = 0;
}

// As texts do, the glyphs are made only where a page shows (its DC set): none in tests or tools.
void GSChessXQ::setFont(const LOGFONTA&) {
    // The glyphs are built from the member `font`, not from the argument, so a caller has to
    // change the member first, as makeInvide does.
    if (!figcore::textDC()) return;
    for (int i = 0; i < 14; ++i) {
        glyphs[size_t(i)].setFont(&font);
        glyphs[size_t(i)].updateBmpData3(kNames[i]);
    }
}

// The pieces' names are drawn at most this high: a board taller than any screen (a damaged or stretched
// one) keeps glyphs that are made at once, not bitmaps of many megabytes on every step of a drag.
constexpr int kMaxPieceHeight = 512;

// Derives the width and the name size from the height. A height of 550 gives e = 50, a width of
// 500 (eight cells between the outer files and a margin on each side) and a font 33 high and 16
// wide.
void GSChessXQ::makeInvide() {
    const int e = height() / 11;
    right = rightAt(static_cast<long long>(height()) - e);
    font.lfHeight = std::min((2 * e) / 3, kMaxPieceHeight);
    font.lfWidth = std::min(e / 3, kMaxPieceHeight / 2);
    setFont(font);
}

// The pieces strictly between two points of one file or rank.
int GSChessXQ::between(int fromX, int fromY, int toX, int toY) const {
    const int sx = toX > fromX ? 1 : toX < fromX ? -1 : 0, sy = toY > fromY ? 1 : toY < fromY ? -1 : 0;
    int count = 0;
    // The walk ends just by meeting the target, so the points must share a file or rank: an offset
    // of (1, 2) would step past it. CheckMove tests `straight` first. From (0, 0) to (0, 3) it
    // looks at (0, 1) and (0, 2).
    for (int x = fromX + sx, y = fromY + sy; x != toX || y != toY; x += sx, y += sy) count += at(x, y) != 0;
    return count;
}

// Answers 1 for a permitted move and 0 for a refused one, without changing the board. Whose turn
// it is gets settled by onMouseDown.
int GSChessXQ::CheckMove(uint8_t piece, uint8_t fromX, uint8_t fromY, uint8_t toX, uint8_t toY) const {
    // A coordinate of -1 arrives as 255 in a uint8_t and is refused here, before the board is
    // read.
    if (!onBoard(fromX, fromY) || !onBoard(toX, toY)) return 0;
    const bool red = isRed(piece);
    const int target = at(toX, toY);
    if (target != 0 && (red ? isRed(target) : isBlack(target))) return 0;
    if (piece < 1 || piece > 14) return 1;
    const int dx = toX - fromX, dy = toY - fromY, ax = std::abs(dx), ay = std::abs(dy);
    // Exactly one difference is zero, which also rules out staying in place.
    const bool straight = (dx == 0) != (dy == 0);
    // Folds both sides onto kinds 1-7: the red cannon, 10, becomes (10 - 1) % 7 + 1 = 3.
    switch ((piece - 1) % 7 + 1) {
    case kChariot: return straight && between(fromX, fromY, toX, toY) == 0;
    case kHorse:
        if (!((ax == 1 && ay == 2) || (ax == 2 && ay == 1))) return 0;
        // The point next to the horse in the long direction must be empty. From (1, 9) to (2, 7)
        // that is (1, 8).
        return ay == 2 ? at(fromX, fromY + dy / 2) == 0 : at(fromX + dx / 2, fromY) == 0;
    case kCannon:
        if (!straight) return 0;
        // A cannon moves over empty points but takes with exactly one piece, of either side, in
        // between.
        return between(fromX, fromY, toX, toY) == (target == 0 ? 0 : 1);
    case kElephant:
        // The midpoint of the diagonal must be empty, and the elephant stays on its own side of
        // the river.
        return ax == 2 && ay == 2 && at(fromX + dx / 2, fromY + dy / 2) == 0 && (red ? toY >= 5 : toY <= 4);
    case kAdvisor: return ax == 1 && ay == 1 && inPalace(toX, toY, red);
    case kSoldier: {
        const int forward = red ? -1 : 1;
        // Red moves towards rank 0. A red soldier on (4, 5) may go to (4, 4) alone; from there it
        // may also step sideways to (3, 4) or (5, 4).
        const bool crossed = red ? fromY <= 4 : fromY >= 5;
        return (dx == 0 && dy == forward) || (crossed && ax == 1 && dy == 0);
    }
    // The general, the one kind left: a single step along a file or rank, ending inside the
    // palace.
    default: return ax + ay == 1 && inPalace(toX, toY, red);
    }
}

int GSChessXQ::choose(int x, int y, bool red) {
    selX = x;
    selY = y;
    // The code is kept with the choice, so the later move is tested and placed from selPiece.
    selPiece = uint8_t(at(x, y));
    state = red ? 2 : 3;
    return 0;
}

// Answers 0 when a choice or move was made, 1 off the board, 2 on the chosen point again, 3 or 4
// when red or black should have chosen a piece of its own, and 5 for a move the rules refuse.
int GSChessXQ::onMouseDown(const POINT& pt) {
    int x = 0, y = 0;
    const bool on = cellOf(pt, height() / 11, 9, 10, x, y);
    lastX = x;
    lastY = y;
    if (!on) return 1;
    if (x == selX && y == selY) return 2;
    const int here = at(x, y);
    switch (state) {
    case 0: return isRed(here) ? choose(x, y, true) : 3;
    case 1: return isBlack(here) ? choose(x, y, false) : 4;
    case 2:
    case 3: {
        const bool red = state == 2;
        // Clicking another piece of one's own changes the choice. This must precede CheckMove,
        // which refuses such a target.
        if (red ? isRed(here) : isBlack(here)) return choose(x, y, red);
        if (!CheckMove(selPiece, uint8_t(selX), uint8_t(selY), uint8_t(x), uint8_t(y))) return 5;
        // Writing over the target is the capture; the start point is emptied afterwards and the
        // turn passes.
        put(x, y, selPiece);
        put(selX, selY, 0);
        state = red ? 1 : 0;
        return 0;
    }
    default: return 0;
    }
}

void GSChessXQ::drawPiece(int x, int y, int e) const {
    const int code = at(x, y);
    if (code < 1 || code > 14) return;
    const float cx = float(left) + float((x + 1) * e), cy = float(top) + float((y + 1) * e), radius = float(e / 2);
    const bool red = isRed(code);
    glColor4f(red ? 1.0f : 0.0f, red ? 1.0f : 0.0f, 1.0f, 1.0f);
    fillDisc(cx, cy, radius);
    glLineWidth(1.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    outlineDisc(cx, cy, radius);
    const float v = red ? 0.0f : 1.0f;
    // OpenGL fixes the raster colour when glRasterPos is called, so the name's colour must be set
    // before it: red on a white disc, white on a blue one.
    glColor4f(1.0f, v, v, 1.0f);
    glRasterPos2f(cx - float(e / 3), cy + float(e / 3));
    glyph(code).render();
}

void GSChessXQ::render() const {
    if (!show) return;
    const int e = height() / 11;
    drawBoard(boardColor);
    drawChessBoard(float(left), float(top), height(), boardColor);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y) drawPiece(x, y, e);
    if (state == 2 || state == 3) {
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        // The frame surrounds the point by half a cell each way, the same square cellOf assigns to
        // it. With e = 50 and selX = 4 it spans 225 to 275 from the left edge.
        const float l = float(left) + float(e) * (float(selX) + 0.5f), t = float(top) + float(e) * (float(selY) + 0.5f);
        glBegin(GL_LINE_LOOP);
        glVertex2f(l, t);
        glVertex2f(l, t + float(e));
        glVertex2f(l + float(e), t + float(e));
        glVertex2f(l + float(e), t);
        glEnd();
    }
    GSGrid::render();
}

// readFile takes the fields in this same order and with the same widths, so a change here needs
// its match there.
void GSChessXQ::writeFile(void* file, int version) {
    GSGrid::writeFile(file, version);
    figstream::writeBytes(file, board.data(), uint32_t(board.size()));
    for (int v : {lastX, lastY, selX, selY}) figstream::writeInt(file, v);
    figstream::writeBytes(file, &state, 1);
    figstream::writeBytes(file, &selPiece, 1);
}

void GSChessXQ::readFile(void* file, int version) {
    GSGrid::readFile(file, version);
    for (uint8_t& code : board) {
        uint8_t stored = 0;
        // A failed read leaves the point as it was; a code above 14 becomes empty.
        if (figstream::readBytes(file, &stored, 1)) code = uint8_t(storedCode(stored, 14));
    }
    for (int* v : {&lastX, &lastY, &selX, &selY}) {
        int32_t stored = 0;
        if (figstream::readInt(file, stored)) *v = stored;
    }
    if (!onBoard(selX, selY)) selX = selY = -1;  // a stored choice off the board chooses nothing
    figstream::readBytes(file, &state, 1);
    uint8_t piece = 0;
    if (figstream::readBytes(file, &piece, 1)) selPiece = uint8_t(storedCode(piece, 14));
}

GShape* GSChessXQ::clone() const {
    auto* copy = new GSChessXQ;
    deepCopy(copy);
    return copy;
}

void GSChessXQ::deepCopy(GShape* target) const {
    GSGrid::deepCopy(target);
    // A target of another type receives the base part and nothing more.
    auto* chess = dynamic_cast<GSChessXQ*>(target);
    if (!chess) return;
    chess->board = board;
    chess->lastX = lastX;
    chess->lastY = lastY;
    chess->selX = selX;
    chess->selY = selY;
    chess->state = state;
    chess->selPiece = selPiece;
}
