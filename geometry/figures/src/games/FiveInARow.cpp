// Five in a row: the click rules of the six modes, the program's one-ply move, the win test, the record
// and the counting array of the stones.
#include <osgl/Wgl.h>

#include <cstring>

#include "GameKit.h"
#include "figcore/Arrays.h"
#include "figcore/FigureStream.h"
#include "figcore/Games.h"

using namespace figcore_games;

namespace {

// The four lines through a cell: the first half's step; the second half goes the other way.
constexpr int kLines[4][2] = {{-1, 0}, {0, -1}, {-1, 1}, {-1, -1}};

// The points of one side's counters (both halves open, one open), every comparison an equality.
int points(const int* both, const int* one) {
    // Index n holds the counts for n stones; length 1 earns nothing. A single three with both ends
    // open gives 200; with a four open at one end it gives 10000 + 500 + 200 = 10700.
    int sum = 0;
    // The other terms of both sides together stay far below 100000, so a cell that makes or blocks
    // a five outranks one that does neither.
    if (both[5] + one[5] >= 1) sum += 100000;
    if (both[4] == 1 || one[4] == 2 || (one[4] == 1 && both[3] == 1)) sum += 10000;
    if (both[3] == 2) sum += 5000;
    if (both[3] == 1 && one[3] == 1) sum += 1000;
    if (one[4] == 1) sum += 500;
    if (both[3] == 1) sum += 200;
    if (both[2] == 2) sum += 100;
    if (one[3] == 1) sum += 50;
    if (one[2] == 2) sum += 10;
    if (both[2] == 1) sum += 5;
    if (one[2] == 1) sum += 3;
    return sum;
}

// A row closed at both ends is counted nowhere, as it can't grow.
void countOpen(int* both, int* one, int index, int open1, int open2) {
    if (open1 && open2)
        ++both[index];
    else if (open1 || open2)
        ++one[index];
}

}  // namespace

GSChessWZ::GSChessWZ() : boardColor(boardColour()) {}
GSChessWZ::~GSChessWZ() = default;

void GSChessWZ::Init() {
    board.fill(0);
    status = 0;
}

// Chooses the mode: 0 the user begins against the program, 1 the program begins, 2 two players, 4
// and 5 placing black or white stones freely. onMouseDown sets 3 through its helpers when a game
// ends. Init puts the status back to 0, so it has to be called before this, not after.
void GSChessWZ::setStatus(int value) {
    status = uint8_t(value);
    if (value == 1) {
        turn = 1;
        // The program's opening stone goes to the centre here because Select finds no cell worth a
        // move on an empty board.
        put(7, 7, 1);
    } else {
        turn = 0;
    }
}

void GSChessWZ::makeInvide() { right = rightAt(height()); }

// Answers 5 for a run of five or more through the cell, else 0. The cell itself is counted unread,
// as a stone of `colour`.
int16_t GSChessWZ::Search(int16_t col, int16_t row, int16_t colour) const {
    for (const auto& d : kLines) {
        int run = 1;
        // Both directions add to one run: two stones on one side and two on the other make 1 + 2 +
        // 2 = 5.
        for (int sign : {1, -1})
            for (int k = 1; onBoard(col + sign * k * d[0], row + sign * k * d[1]) &&
                            at(col + sign * k * d[0], row + sign * k * d[1]) == colour;
                 ++k)
                ++run;
        if (run >= 5) return 5;
    }
    return 0;
}

// Files one line of the program's stones under a length. `a` is the unbroken run through the cell,
// `b` and `c` the stones beyond one gap on each half, and the open flags tell which ends are free.
void GSChessWZ::CalVal(uint8_t a, uint8_t b, uint8_t c, int open1, int open2) {
    if (a >= 5) {
        // Openness no longer matters for a five; points() adds both counters of that length.
        ++ownOneOpen[5];
    } else if (a + b >= 4 || a + c >= 4) {
        // Three stones with one more beyond each gap make two fours and add 2. A solid four with
        // nothing beyond the gaps adds 1.
        ownOneOpen[4] += (a + b >= 4 && a + c >= 4 && b + c > 0) ? 2 : 1;
    } else if (b == 0 && c == 0) {
        countOpen(ownBothOpen, ownOneOpen, a, open1, open2);
    } else if (b == 0 || c == 0) {
        // One of `b` and `c` is zero, so the sum is the run plus its one extension: 2 and 1 count
        // as a three.
        countOpen(ownBothOpen, ownOneOpen, a + b + c, open1, open2);
    } else {
        // With stones beyond both gaps each half is a row of its own: a = 1, b = 2, c = 1 gives a
        // three and a two. The sums are at most 3 here, since fours were taken above.
        ++(open1 ? ownBothOpen : ownOneOpen)[a + b];
        ++(open2 ? ownBothOpen : ownOneOpen)[a + c];
    }
}

// Own stones with at most one gap on each half; an opponent's stone right after an own one closes it.
void GSChessWZ::scanOwn(int col, int row, int dx, int dy, int own, int opp) {
    int count = 1, extension[2] = {0, 0}, open[2] = {1, 1};
    for (int half = 0; half < 2; ++half) {
        const int sx = half == 0 ? dx : -dx, sy = half == 0 ? dy : -dy;
        int gaps = 0;
        // The second empty cell ends the half. For own, empty, own, own, empty after the cell,
        // `count` becomes 2 and this half's extension 2.
        for (int k = 1; onBoard(col + k * sx, row + k * sy) && gaps <= 1; ++k) {
            const int here = at(col + k * sx, row + k * sy);
            // Stones before the gap join the run shared by both halves; those after it belong to
            // this half.
            if (here == own) {
                (gaps == 0 ? count : extension[half]) += 1;
            } else if (here == opp) {
                if (k > 1 && at(col + (k - 1) * sx, row + (k - 1) * sy) == own) open[half] = 0;
                break;
            } else {
                ++gaps;
            }
        }
    }
    CalVal(uint8_t(count), uint8_t(extension[0]), uint8_t(extension[1]), open[0], open[1]);
}

// The opponent's unbroken run through the cell, each half closed by an own stone.
void GSChessWZ::scanOpponent(int col, int row, int dx, int dy, int own, int opp) {
    // Starts at 1 as if the opponent played here, so the count shows what a stone of the program's
    // would prevent. Three opposing stones beside the cell count as a four.
    int count = 1, open[2] = {1, 1};
    for (int half = 0; half < 2; ++half) {
        const int sx = half == 0 ? dx : -dx, sy = half == 0 ? dy : -dy;
        for (int k = 1; onBoard(col + k * sx, row + k * sy); ++k) {
            const int here = at(col + k * sx, row + k * sy);
            if (here == opp) {
                ++count;
                continue;
            }
            if (here == own) open[half] = 0;
            break;
        }
    }
    if (count >= 5)
        ++oppOneOpen[5];
    else
        countOpen(oppBothOpen, oppOneOpen, count, open[0], open[1]);
}

// Scores an empty cell without touching the board: what the program gains there plus what it
// denies the opponent.
int GSChessWZ::FengXi(int16_t col, int16_t row) {
    const int own = ownColour(), opp = 3 - own;
    // The two scans add to these member counters, so they must be cleared for each cell, or the
    // scores of earlier cells would leak in.
    for (int* counters : {ownBothOpen, ownOneOpen, oppBothOpen, oppOneOpen}) std::memset(counters, 0, sizeof(int) * 6);
    for (const auto& d : kLines) {
        scanOwn(col, row, d[0], d[1], own, opp);
        scanOpponent(col, row, d[0], d[1], own, opp);
    }
    return points(ownBothOpen, ownOneOpen) + points(oppBothOpen, oppOneOpen);
}

POINT GSChessWZ::Select() {
    POINT best{-1, -1};
    int bestScore = 0;
    for (int16_t c = 0; c < kSize; ++c)
        for (int16_t r = 0; r < kSize; ++r) {
            if (at(c, r) != 0) continue;
            const int score = FengXi(c, r);
            // The strict comparison keeps the first of equal cells, going down the columns from
            // the left, and leaves (-1, -1) when none scores above 0.
            if (score > bestScore) {
                bestScore = score;
                best = POINT{c, r};
            }
        }
    return best;
}

// Puts the stone; with `test`, a five ends the game and answers its colour's code.
int GSChessWZ::placeAndTest(int col, int row, int colour, bool test) {
    put(col, row, colour);
    if (!test || Search(int16_t(col), int16_t(row), int16_t(colour)) != 5) return 0;
    status = 3;
    // Answers 3 when colour 1 wins and 4 when colour 2 does.
    return colour == 1 ? 3 : 4;
}

// No cell worth a move (the board full, too): the program makes none and the game ends.
int GSChessWZ::programMove() {
    const POINT move = Select();
    if (move.x < 0) {
        status = 3;
        return 0;
    }
    return placeAndTest(move.x, move.y, ownColour(), true);
}

// One click makes two moves, the user's and the program's reply, and the answer comes from the
// last one made.
int GSChessWZ::playAgainstProgram(int col, int row, int testedColour) {
    // The colour must be read before `turn` may change on the next line.
    const int colour = turn == 0 ? 1 : 2;
    if (alternate == 1) turn = int16_t(1 - turn);
    const int result = placeAndTest(col, row, colour, colour == testedColour);
    // A five by the user ends the game here, before the program can reply.
    if (status == 3) return result;
    return programMove();
}

int GSChessWZ::playTwo(int col, int row) {
    const int colour = turn == 0 ? 1 : 2;
    turn = int16_t(turn == 0 ? 1 : 0);
    return placeAndTest(col, row, colour, true);
}

// Answers 1 once the game has ended, 2 on an occupied cell, 3 or 4 for a win, and 0 otherwise.
int GSChessWZ::onMouseDown(const POINT& pt) {
    if (status == 3) return 1;
    int col = 0, row = 0;
    const bool on = cellOf(pt, height() / 16, kSize, kSize, col, row);
    lastCol = int16_t(col);
    lastRow = int16_t(row);
    if (!on) return 0;
    if (status == 4 || status == 5) {
        // Status 4 puts colour 1 and status 5 colour 2; a click on a stone of either colour
        // removes it. This comes before the test for occupied cells, which would forbid the
        // removal.
        put(col, row, at(col, row) == 0 ? status - 3 : 0);
        return 0;
    }
    if (status > 2) return 0;
    if (at(col, row) != 0) return 2;
    if (status == 2) return playTwo(col, row);
    // The user has colour 1 when beginning and colour 2 when the program began, so that is the
    // colour tested for a five.
    return playAgainstProgram(col, row, status == 0 ? 1 : 2);
}

// Fills the array with the stones, counted from the corner of the smallest box around them. Stones
// at (3, 4) and (5, 9) become (0, 0) and (2, 5) in an array of 3 by 6. With no stones it answers
// false and leaves the array untouched.
bool GSChessWZ::createArrayChess(GSArrayChess* array) const {
    int minC = kSize, minR = kSize, maxC = -1, maxR = -1;
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r) {
            if (at(c, r) == 0) continue;
            minC = std::min(minC, c), maxC = std::max(maxC, c);
            minR = std::min(minR, r), maxR = std::max(maxR, r);
        }
    if (!array || maxC < 0) return false;
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r)
            if (at(c, r) != 0) array->addArrayObj(c - minC, r - minR, at(c, r));
    array->setMaxCount(maxC - minC + 1, maxR - minR + 1);
    // The array starts at the board's right edge with the board's own cell size.
    array->setPosition(right, top, height() / 16);
    return true;
}

void GSChessWZ::render() const {
    if (!show) return;
    static const StarPoint kStars[5] = {{8, 8}, {4, 4}, {12, 4}, {4, 12}, {12, 12}};
    const int h = height();
    drawBoard(boardColor);
    // A lambda without captures converts to the plain function pointer drawLinedBoard takes, so
    // the game travels separately as `this`. The stone radius h / 32 is half a cell, and
    // neighbouring stones just about touch.
    drawLinedBoard(float(left), float(top), h / 16, kSize, kStars, 5, float(h / 92), float(h / 32),
                   [](const void* game, int c, int r) { return static_cast<const GSChessWZ*>(game)->at(c, r); }, this);
    GSGrid::render();
}

void GSChessWZ::writeFile(void* file, int version) {
    GSGrid::writeFile(file, version);
    // The size goes first so that readFile can check it before reading cells.
    figstream::writeInt(file, kSize);
    figstream::writeBytes(file, board.data(), uint32_t(board.size()));
    figstream::writeBytes(file, &status, 1);
    for (int16_t v : {lastCol, lastRow, reserved, turn, alternate}) figstream::writeBytes(file, &v, 2);
}

void GSChessWZ::readFile(void* file, int version) {
    GSGrid::readFile(file, version);
    int32_t n = 0;
    if (!figstream::readInt(file, n)) return;
    // A size beyond the board would make put write outside it; a smaller one fills just that
    // corner.
    if (n < 0 || n > kSize) {
        figstream::markFailed(file);
        return;
    }
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            uint8_t code = 0;
            if (figstream::readBytes(file, &code, 1)) put(c, r, storedCode(code, 2));
        }
    figstream::readBytes(file, &status, 1);
    for (int16_t* v : {&lastCol, &lastRow, &reserved, &turn, &alternate}) figstream::readBytes(file, v, 2);
}

GShape* GSChessWZ::clone() const {
    auto* copy = new GSChessWZ;
    deepCopy(copy);
    return copy;
}

void GSChessWZ::deepCopy(GShape* target) const {
    GSGrid::deepCopy(target);
    auto* five = dynamic_cast<GSChessWZ*>(target);
    if (!five) return;
    five->board = board;
    five->status = status;
    five->lastCol = lastCol;
    five->lastRow = lastRow;
    five->reserved = reserved;
    five->turn = turn;
    five->alternate = alternate;
}
