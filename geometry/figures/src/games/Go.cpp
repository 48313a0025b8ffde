// Go: stones put alternately, groups without liberty taken by a search over two stacks.
#include <osgl/Wgl.h>

#include "GameKit.h"
#include "figcore/FigureStream.h"
#include "figcore/Games.h"

using namespace figcore_games;

namespace {

// The four neighbours in the order the capture looks at them.
constexpr int kSteps[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

}  // namespace

GSChessWQ::GSChessWQ() : boardColor(boardColour()) {}

// The stacks are vectors: whatever a search left is freed with the figure.
GSChessWQ::~GSChessWQ() = default;

void GSChessWQ::Init() {
    board.fill(0);
    turn = 0;
}

// Answers -1 off the board and 0 inside it. The edge is numbered round from (0, 0): odd numbers 1,
// 3, 5, 7 for the corners, even ones for the sides between them.
int16_t GSChessWQ::GetPointType(int col, int row) const {
    const int last = kSize - 1;
    if (!onBoard(col, row)) return -1;
    if (col > 0 && col < last && row > 0 && row < last) return 0;
    if (col == 0) return row == 0 ? 1 : row == last ? 3 : 2;
    if (col == last) return row == last ? 5 : row == 0 ? 7 : 6;
    return row == last ? 4 : 8;
}

void GSChessWQ::makeInvide() { right = rightAt(height()); }

// Answers 0 as soon as a neighbouring point is empty, which is a liberty, and 1 when there is
// none. Points beyond the edge give no liberty.
int GSChessWQ::IsNotEmpty(int col, int row) const {
    if (!onBoard(col, row)) return 1;
    for (const auto& s : kSteps) {
        const int c = col + s[0], r = row + s[1];
        if (onBoard(c, r) && at(c, r) == 0) return 0;
    }
    return 1;
}

bool GSChessWQ::CheckInClosed(int col, int row) const {
    for (const Node& n : closedList)
        if (n.col == col && n.row == row) return true;
    return false;
}

void GSChessWQ::ClearNodes() {
    openList.clear();
    closedList.clear();
}

// Handles one stone of the group: 0 means that a liberty was found and the group lives, 1 that the
// search may go on. The open list must not be empty.
int GSChessWQ::SearchOne(int colour) {
    // A copy, because popOpen removes the entry while its position is still needed.
    const Node top = openList.back();
    if (!IsNotEmpty(top.col, top.row)) return 0;
    // The stone is closed before its neighbours are looked at, so they don't lead straight back to
    // it.
    if (top.value == colour) pushClosed(top.col, top.row, top.value);
    popOpen();
    for (const auto& s : kSteps) {
        const int c = top.col + s[0], r = top.row + s[1];
        if (!onBoard(c, r) || CheckInClosed(c, r) || at(c, r) != colour) continue;
        // One liberty saves the whole group, so the search stops here and leaves both lists partly
        // filled.
        if (!IsNotEmpty(c, r)) return 0;
        pushOpen(int16_t(c), int16_t(r), int16_t(colour));
    }
    return 1;
}

int GSChessWQ::Search(int colour) {
    while (!openList.empty())
        if (!SearchOne(colour)) return 0;
    // The open list ran empty without a liberty, so the closed list now holds the whole group.
    return 1;
}

// Answers 1 if the group at this point has no liberty. Both lists must be empty beforehand; the
// point should hold a stone, whose colour the search follows.
int GSChessWQ::TiZi(int col, int row) {
    if (!onBoard(col, row) || !IsNotEmpty(col, row)) return 0;
    const int colour = at(col, row);
    pushOpen(int16_t(col), int16_t(row), int16_t(colour));
    return Search(colour);
}

// Answers 0 when a stone was put, 1 off the board and 2 on an occupied point.
int GSChessWQ::onMouseDown(const POINT& pt) {
    int col = 0, row = 0;
    const bool on = cellOf(pt, height() / 20, kSize, kSize, col, row);
    lastCol = col;
    lastRow = row;
    if (!on) return 1;
    if (at(col, row) != 0) return 2;
    const int own = turn == 0 ? 1 : 2, opponent = 3 - own;
    // The stone must be on the board before the searches, as it takes the liberty that may decide
    // them. With white on (0, 0) and black on (1, 0), black at (0, 1) leaves white none, and white
    // is removed.
    put(col, row, own);
    turn = 1 - turn;
    for (const auto& s : kSteps) {
        const int c = col + s[0], r = row + s[1];
        if (!onBoard(c, r) || at(c, r) != opponent) continue;
        // A search that met a liberty leaves its nodes behind; without this they would be mixed
        // into the next group and removed with it.
        ClearNodes();
        if (TiZi(c, r) != 1) continue;
        // Points of a group taken here read as empty for the remaining neighbours, so the same
        // group isn't searched again.
        for (const Node& n : closedList) put(n.col, n.row, 0);
    }
    ClearNodes();
    return 0;
}

void GSChessWQ::render() const {
    if (!show) return;
    static const StarPoint kStars[9] = {{4, 4}, {4, 10}, {4, 16}, {10, 4}, {10, 10}, {10, 16}, {16, 4}, {16, 10}, {16, 16}};
    const int h = height();
    drawBoard(boardColor);
    // Nineteen lines and a margin at each end make twenty cells, the same division as in
    // onMouseDown. The stone radius h / 40 is half a cell.
    drawLinedBoard(float(left), float(top), h / 20, kSize, kStars, 9, float(h / 116), float(h / 40),
                   [](const void* game, int c, int r) { return static_cast<const GSChessWQ*>(game)->at(c, r); }, this);
    GSGrid::render();
}

void GSChessWQ::writeFile(void* file, int version) {
    GSGrid::writeFile(file, version);
    // Each point is stored as a full int, then the last click and the turn; readFile relies on
    // this order.
    for (int v : board) figstream::writeInt(file, v);
    for (int v : {lastCol, lastRow, turn}) figstream::writeInt(file, v);
}

void GSChessWQ::readFile(void* file, int version) {
    GSGrid::readFile(file, version);
    for (int& v : board) {
        int32_t stored = 0;
        // A point that can't be read keeps its stone, and a code above 2 becomes empty.
        if (figstream::readInt(file, stored)) v = storedCode(stored, 2);
    }
    for (int* v : {&lastCol, &lastRow}) {
        int32_t stored = 0;
        if (figstream::readInt(file, stored)) *v = stored;
    }
    // Black (0) or white (1) to play: any other turn would leave both players without a move.
    int32_t stored = 0;
    if (!figstream::readInt(file, stored)) return;
    if (stored != 0 && stored != 1) return figstream::markFailed(file);
    turn = stored;
}

GShape* GSChessWQ::clone() const {
    auto* copy = new GSChessWQ;
    deepCopy(copy);
    return copy;
}

void GSChessWQ::deepCopy(GShape* target) const {
    GSGrid::deepCopy(target);
    auto* go = dynamic_cast<GSChessWQ*>(target);
    if (!go) return;
    // The two search lists are left out: they serve a single click, and onMouseDown empties them
    // at its end.
    go->board = board;
    go->lastCol = lastCol;
    go->lastRow = lastRow;
    go->turn = turn;
}
