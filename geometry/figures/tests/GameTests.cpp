/*
 * Checks the rules, return codes and records of Go, five in a row, Chinese chess and the grid
 * puzzles, with no GL context. Fixtures place a board so that its cells have round pixel sizes and
 * turn board coordinates into clicks; the tests then read back the answer and the position. Where
 * a rule is tested apart from turns, stones or pieces are put on the board directly. Records go
 * through memory files: recordOf writes one, readsWhole reads it and wants no byte left, and
 * altered bytes show what a reader refuses or replaces. A game's record begins with that of its
 * frame, so the length of a plain GSGrid record gives the offset of the game's own data.
 */
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "StreamBytes.h"
#include "figcore/Arrays.h"
#include "figcore/FigureStream.h"
#include "figcore/Games.h"

namespace {

template <class T>
std::string recordOf(T& figure, int version = 50) {
    return writtenBytes([&](HANDLE f) { figure.writeFile(f, version); });
}

// Both conditions count: a reader that stops early leaves bytes behind, and one that asks for too
// much marks the file as failed. They are taken before CloseHandle, since both need the open
// handle.
template <class T>
bool readsWhole(T& figure, const std::string& bytes, int version = 50) {
    HANDLE file = os::CreateMemoryFile(bytes);
    figure.readFile(file, version);
    const bool whole = !figstream::failed(file) && figstream::bytesLeft(file) == 0;
    CloseHandle(file);
    return whole;
}

// A board at the origin `h` pixels high; the click on an intersection of cells `e` pixels apart.
template <class Game>
void place(Game& game, int h) {
    // The rectangle asked for is square, but a game may correct the width from the height, as the
    // chess board does.
    game.setPoint1(GVector2(0, 0));
    game.setPoint2(GVector2(float(h), float(h)));
}

// Intersections start one cell in from the corner: with e = 20, (0, 0) is pixel (20, 20) and (3,
// 4) is (80, 100). Positions are not checked.
POINT on(int col, int row, int e) { return POINT{(col + 1) * e, (row + 1) * e}; }

// ---- Go ----

struct GoBoard : ::testing::Test {
    GSChessWQ go;
    void SetUp() override { place(go, 400); }  // cells of 20 pixels
    int click(int col, int row) { return go.onMouseDown(on(col, row, 20)); }
    // Alternate clicks; `far` moves fill the other side's turn away from the action.
    void play(std::initializer_list<std::pair<int, int>> moves) {
        // ASSERT_EQ ends this helper and not the calling test, so after a refused move the test
        // still runs on with the remaining moves unplayed.
        for (auto [c, r] : moves) ASSERT_EQ(click(c, r), 0) << c << "," << r;
    }
};

// Points hold 0 for empty, 1 for black and 2 for white, while getTurn gives 0 for black and 1 for
// white. A refused click leaves the turn as it was, so the next good one is still white's.
TEST_F(GoBoard, BlackFirstAndATakenPointAnswersTwo) {
    EXPECT_EQ(click(3, 4), 0);
    EXPECT_EQ(go.at(3, 4), 1);
    EXPECT_EQ(go.getTurn(), 1);
    EXPECT_EQ(click(3, 4), 2);
    EXPECT_EQ(go.getTurn(), 1);
    EXPECT_EQ(click(5, 5), 0);
    EXPECT_EQ(go.at(5, 5), 2);
    EXPECT_EQ(go.getLastCol(), 5);
}

TEST_F(GoBoard, TheSquareBoardKeepsItsHeight) {
    // Asked for 300 by 400, the board takes its width from its height.
    go.setPoint2(GVector2(300, 400));
    EXPECT_EQ(go.getRect().right, 400);
}

TEST_F(GoBoard, ACornerStoneIsTakenByItsSecondNeighbour) {
    // Black and white alternate through the list, so (10, 10) and (12, 12) are moves spent
    // elsewhere. The white stone at (0, 0) has two liberties, (1, 0) and (0, 1); it survives the
    // loss of the first and falls with the second.
    play({{10, 10}, {0, 0}, {1, 0}, {12, 12}});
    EXPECT_EQ(go.at(0, 0), 2);
    play({{0, 1}});
    EXPECT_EQ(go.at(0, 0), 0);
    EXPECT_EQ(go.at(1, 0), 1);
}

TEST_F(GoBoard, ATwoStoneGroupFallsOnItsLastLiberty) {
    // White (0,0), (0,1); black (1,0), (1,1): one liberty left at (0,2).
    play({{1, 0}, {0, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(go.at(0, 0), 2);
    EXPECT_EQ(go.at(0, 1), 2);
    play({{0, 2}});
    EXPECT_EQ(go.at(0, 0), 0);
    EXPECT_EQ(go.at(0, 1), 0);
    EXPECT_EQ(go.at(0, 2), 1);
}

TEST_F(GoBoard, AStoneWithoutLibertyStaysAndTakesNothing) {
    // Black's (9, 9) and (9, 11) pass the time while white takes both neighbours of the corner.
    // The black stone then has no liberty, yet the move is accepted; the white stones have
    // liberties elsewhere and stay too.
    play({{9, 9}, {1, 0}, {9, 11}, {0, 1}});
    play({{0, 0}});  // black into white's corner
    EXPECT_EQ(go.at(0, 0), 1);
    EXPECT_EQ(go.at(1, 0), 2);
    EXPECT_EQ(go.at(0, 1), 2);
}

TEST_F(GoBoard, PointsOffTheBoardAreRefused) {
    // A click goes to the nearest line: x = 395 is nearest to 400, which is column 19, one past
    // the last. The refused column is still recorded as the last click.
    EXPECT_EQ(go.onMouseDown(POINT{19 * 20 + 15, 100}), 1);  // column 19
    EXPECT_EQ(go.getLastCol(), 19);
    EXPECT_EQ(go.onMouseDown(POINT{100, 19 * 20 + 10}), 1);
    // Rounding matters here: x = 5 is nearest to 0, which gives column -1 and not 0.
    EXPECT_EQ(go.onMouseDown(POINT{5, 100}), 1);  // left of the first line: a negative column
    EXPECT_EQ(go.at(0, 4), 0);
    GSChessWQ tiny;
    // Nineteen pixels over twenty cells leave 0 whole pixels for a cell, so the click must be
    // refused before anything is divided by that size.
    place(tiny, 19);  // no cell fits
    EXPECT_EQ(tiny.onMouseDown(POINT{5, 5}), 1);
}

TEST_F(GoBoard, InitEmptiesTheBoardAndKeepsTheLastClick) {
    play({{2, 3}, {4, 5}});
    go.Init();
    for (int c = 0; c < 19; ++c)
        for (int r = 0; r < 19; ++r) EXPECT_EQ(go.at(c, r), 0);
    EXPECT_EQ(go.getTurn(), 0);
    EXPECT_EQ(go.getLastCol(), 4);
    EXPECT_EQ(go.getLastRow(), 5);
}

// The types run around the rim from the top left, down the left side and along the bottom: corners
// are odd, sides even, the interior is 0 and a point off the board is -1.
TEST(Go, PointTypesAroundTheRim) {
    GSChessWQ go;
    struct Case {
        int col, row, type;
    } cases[] = {{5, 5, 0}, {0, 0, 1}, {0, 7, 2}, {0, 18, 3}, {7, 18, 4}, {18, 18, 5},
                 {18, 7, 6}, {18, 0, 7}, {7, 0, 8}, {-1, 0, -1}, {19, 3, -1}};
    for (const Case& c : cases) EXPECT_EQ(go.GetPointType(c.col, c.row), c.type) << c.col << "," << c.row;
}

TEST_F(GoBoard, TheRecordHoldsStonesTurnAndLastClick) {
    play({{1, 2}, {3, 4}, {5, 6}});
    const std::string bytes = recordOf(go);
    GSChessWQ read;
    ASSERT_TRUE(readsWhole(read, bytes));
    EXPECT_EQ(read.at(1, 2), 1);
    EXPECT_EQ(read.at(3, 4), 2);
    EXPECT_EQ(read.getTurn(), 1);
    EXPECT_EQ(read.getLastCol(), 5);
    EXPECT_EQ(recordOf(read), bytes);
    // Column-major: (1, 2) is value 1 * 19 + 2 after the frame's record.
    GSGrid frame;
    // Four bytes a point, so the stone at (1, 2) is 4 * 21 = 84 bytes into the board. `at` is the
    // low byte of a little-endian value, which is why changing this one byte turns the stored 1
    // into 7.
    const size_t at = recordOf(frame).size() + 4 * (1 * 19 + 2);
    EXPECT_EQ(bytes[at], 1);
    // A stored code that is no stone reads as an empty point.
    std::string damaged = bytes;
    damaged[at] = 7;
    GSChessWQ other;
    ASSERT_TRUE(readsWhole(other, damaged));
    EXPECT_EQ(other.at(1, 2), 0);
}

// The record ends with the last click and the turn, as three little-endian int32; a turn that names
// neither player is refused.
TEST_F(GoBoard, TheRecordsTailIsTheLastClickAndTheTurnAndOnlyATurnOfAPlayerReads) {
    play({{1, 2}, {3, 4}, {17, 9}});
    const std::string bytes = recordOf(go);
    // Column 17 is 0x11, the row is 9, and after three moves the turn is 1. The length 12 is
    // needed because the text contains zero bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string("\x11\0\0\0\x09\0\0\0\x01\0\0\0", 12));
    for (int32_t turn : {0, 1, 2, 5, -1}) {
        std::string stored = bytes;
        std::memcpy(&stored[stored.size() - 4], &turn, 4);
        GSChessWQ read;
        EXPECT_EQ(readsWhole(read, stored), turn == 0 || turn == 1) << turn;
        if (turn == 0 || turn == 1) {
            EXPECT_EQ(read.getTurn(), turn);
        }
    }
}

// ---- five in a row ----

struct FiveProbe : GSChessWZ {
    using GSChessWZ::FengXi;
    using GSChessWZ::Search;
    using GSChessWZ::Select;
};

// The board of 320 pixels has 16 cells across its 15 lines. `stones` writes the cells directly, so
// no turn passes, no win is looked for and the program does not answer.
struct FiveBoard : ::testing::Test {
    FiveProbe five;
    void SetUp() override { place(five, 320); }  // cells of 20 pixels
    int click(int col, int row) { return five.onMouseDown(on(col, row, 20)); }
    void stones(int colour, std::initializer_list<std::pair<int, int>> cells) {
        for (auto [c, r] : cells) five.put(c, r, colour);
    }
};

// The answers build on one another. By the third click the white stone at (6, 7) already closes
// the left end of black's 7, 8, 9 on row 7, and the answer at (10, 7) closes the right end.
TEST_F(FiveBoard, TheProgramAnswersAndBlocksAnOpenThree) {
    struct Step {
        int col, row, replyCol, replyRow;
    } steps[] = {{7, 7, 6, 6}, {8, 7, 6, 7}, {9, 7, 10, 7}};
    for (const Step& s : steps) {
        EXPECT_EQ(click(s.col, s.row), 0);
        EXPECT_EQ(five.at(s.col, s.row), 1);
        EXPECT_EQ(five.at(s.replyCol, s.replyRow), 2) << s.col;
    }
    EXPECT_EQ(click(7, 7), 2);
}

TEST_F(FiveBoard, AFiveEndsTheGame) {
    stones(1, {{3, 3}, {4, 3}, {5, 3}, {6, 3}});
    // White has a four of its own, so an answer from the program would show in the count below,
    // which must still be 4. Once the status is 3, a click answers 1 and places nothing.
    stones(2, {{3, 4}, {4, 4}, {5, 4}, {6, 4}});
    EXPECT_EQ(click(7, 3), 3);
    EXPECT_EQ(five.getStatus(), 3);
    int white = 0;
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 15; ++r) white += five.at(c, r) == 2;
    EXPECT_EQ(white, 4);  // no program stone after the five
    EXPECT_EQ(click(0, 0), 1);
    EXPECT_EQ(five.at(0, 0), 0);
}

TEST_F(FiveBoard, TheWinTest) {
    // The longest run may exceed five: filling (3, 3) joins two threes into a line of seven
    // columns, 0 to 6, and Search still answers 5 for it.
    stones(1, {{0, 3}, {1, 3}, {2, 3}, {4, 3}, {5, 3}, {6, 3}});   // six once (3, 3) is filled
    stones(1, {{10, 2}, {11, 2}, {12, 2}, {13, 2}, {14, 2}});      // five ending on the edge
    // The four stones run down to (11, 14), and the next step would be (10, 15), off the board. In
    // a flat array by columns that is 10 * 15 + 15 = 165, the same place as (11, 0), so a search
    // without an edge test would count five.
    stones(1, {{14, 11}, {13, 12}, {12, 13}, {11, 14}, {11, 0}});  // the edge breaks this diagonal
    five.put(3, 3, 1);
    EXPECT_EQ(five.Search(3, 3, 1), 5);
    EXPECT_EQ(five.Search(14, 2, 1), 5);
    EXPECT_EQ(five.Search(11, 14, 1), 0);
    EXPECT_EQ(five.Search(11, 0, 1), 0);
    EXPECT_EQ(five.Search(3, 3, 2), 0);
}

TEST_F(FiveBoard, TwoPlayersAlternateAndWhiteCanWin) {
    // In status 2 both colours are the user's. The stones put down do not pass the turn, so black
    // still moves first at (5, 5) and white's (0, 4) completes the five. White's win answers 4
    // where black's answers 3; the status becomes 3 for both.
    five.setStatus(2);
    stones(2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(click(5, 5), 0);
    EXPECT_EQ(five.at(5, 5), 1);
    EXPECT_EQ(click(0, 4), 4);
    EXPECT_EQ(five.getStatus(), 3);
    five.setStatus(2);
    EXPECT_EQ(five.onMouseDown(POINT{319, 319}), 0);  // off the board
}

// Against the program only the colour the user is meant to play is tested: a white five the user makes
// in mode 0 (with the turn handed to white) goes unnoticed, and the program answers.
TEST_F(FiveBoard, TheProgramModesTestOnlyOneColour) {
    // With the turn at 1 the user's stone is white. The five from column 0 to 4 is complete, but
    // status stays 0 and the program adds its own white stone: 4 + 1 + 1 = 6.
    five.setTurn(1);
    stones(2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    stones(1, {{5, 0}});
    EXPECT_EQ(click(4, 0), 0);
    EXPECT_EQ(five.at(4, 0), 2);
    EXPECT_EQ(five.getStatus(), 0);
    int white = 0;
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 15; ++r) white += five.at(c, r) == 2;
    EXPECT_EQ(white, 6);  // the program's answer too
}

// Status 4 places black and status 5 white. A point that is taken is cleared whatever its colour,
// so {4, 2, 0} removes a white stone and does not replace it with a black one.
TEST_F(FiveBoard, PlacingModesSetAndClear) {
    struct Case {
        int status, before, after;
    } cases[] = {{4, 0, 1}, {4, 2, 0}, {4, 1, 0}, {5, 0, 2}, {5, 1, 0}};
    for (const Case& c : cases) {
        five.setStatus(c.status);
        five.put(2, 2, c.before);
        EXPECT_EQ(click(2, 2), 0);
        EXPECT_EQ(five.at(2, 2), c.after) << c.status << " " << c.before;
    }
    EXPECT_EQ(five.onMouseDown(POINT{5, 5}), 0);  // off the board: nothing
}

TEST_F(FiveBoard, ModeOneOpensOnTheCentreAndTestsOnlyWhite) {
    // Setting the status acts on the board: the program opens with black at (7, 7) and the user
    // gets white. Going back to 0 hands the turn to black again.
    five.setStatus(1);
    EXPECT_EQ(five.at(7, 7), 1);
    EXPECT_EQ(five.getTurn(), 1);
    EXPECT_EQ(click(3, 3), 0);
    EXPECT_EQ(five.at(3, 3), 2);
    int black = 0;
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 15; ++r) black += five.at(c, r) == 1;
    EXPECT_EQ(black, 2);  // the centre and the program's answer
    five.setStatus(0);
    EXPECT_EQ(five.getTurn(), 0);
}

// A full board of runs no longer than two, black and white; the user takes the last point.
TEST_F(FiveBoard, NoCellWorthAMoveEndsTheGameWithoutOne) {
    for (int c = 0; c < 15; ++c)
        for (int r = 0; r < 15; ++r) five.put(c, r, (c / 2 + r) % 2 + 1);
    // One point is freed for the user. Black there makes a run of three with columns 12 and 13 of
    // row 14, so no five ends the game; it ends because the program finds no cell, which Select
    // reports as x = -1.
    five.put(14, 14, 0);
    EXPECT_EQ(click(14, 14), 0);
    EXPECT_EQ(five.getStatus(), 3);
    EXPECT_EQ(five.Select().x, -1);
}

TEST_F(FiveBoard, ScoresFollowTheTable) {
    // The program's own (white) two beside the cell make an open three: both[3] = 1 gives 200; single
    // stones score nothing.
    stones(2, {{5, 7}, {6, 7}});
    // The stones add up until Init is called: this white pair on row 7 is still one of the two
    // threes in the next score. The cell (1, 14) lies off the lines of those stones, so its score
    // is that of the black stone alone.
    EXPECT_EQ(five.FengXi(7, 7), 200);
    // Two open threes through one cell: both[3] = 2 gives 5000, and 200 is not met (an equality).
    stones(2, {{7, 5}, {7, 6}});
    EXPECT_EQ(five.FengXi(7, 7), 5000);
    // The user's (black) stone beside a cell counts for the opponent's side; the board's edge leaves
    // the half open: both[2] = 1 gives 5.
    stones(1, {{0, 14}});
    EXPECT_EQ(five.FengXi(1, 14), 5);
    // A black two closed by a white stone on the far side: one[2] = 1 gives 3.
    five.Init();
    stones(1, {{1, 14}});
    stones(2, {{0, 14}});
    EXPECT_EQ(five.FengXi(2, 14), 3);

}

// One line through (7, 7) in mode 0 (the program white); the other lines score nothing.
TEST_F(FiveBoard, ScoresOfSingleLines) {
    // A four scores 100000 for either side, but an opponent's open three is worth 10000 against
    // 500 for the program's own three, so blocking it comes before extending. Colour 2 is the
    // program's own and colour 1 the opponent's.
    struct Case {
        const char* what;
        int colour;
        std::vector<int> cols;  // stones on row 7
        int score;
    } cases[] = {
        {"own four: five with the cell", 2, {3, 4, 5, 6}, 100000},
        {"own three: a four", 2, {4, 5, 6}, 500},
        {"own three with a gap: counted by its halves", 2, {4, 5, 8}, 500},
        {"opponent's open four", 1, {3, 4, 5, 6}, 100000},
        {"opponent's open three", 1, {4, 5, 6}, 10000},
        {"opponent's open two", 1, {5, 6}, 200},
        {"opponent's one", 1, {6}, 5},
    };
    for (const Case& c : cases) {
        // The board is emptied for each case, since a stone left from the one before would change
        // the score.
        five.Init();
        for (int col : c.cols) five.put(col, 7, c.colour);
        EXPECT_EQ(five.FengXi(7, 7), c.score) << c.what;
    }
}

// An empty board answers false and leaves the array empty. Otherwise places are counted from the
// smallest column and row in use, here 3 and 4: (3, 4) becomes (0, 0) and (5, 6) becomes (2, 2),
// and 5 - 3 + 1 gives three columns. The array starts at the board's right edge, x = 320, with the
// same 20-pixel cells.
TEST_F(FiveBoard, StonesBecomeACountingArrayAtTheRight) {
    GSArrayChess array;
    EXPECT_FALSE(five.createArrayChess(&array));
    EXPECT_TRUE(array.getLittleList().empty());
    stones(1, {{3, 4}});
    stones(2, {{5, 6}, {4, 4}});
    ASSERT_TRUE(five.createArrayChess(&array));
    ASSERT_EQ(array.getLittleList().size(), 3u);
    EXPECT_EQ(array.getLittleList()[0]->x, 0);
    EXPECT_EQ(array.getLittleList()[0]->y, 0);
    EXPECT_EQ(array.getLittleList()[2]->x, 2);
    EXPECT_EQ(array.getLittleList()[2]->y, 2);
    EXPECT_EQ(array.getCountX(), 3);
    EXPECT_EQ(array.getCountY(), 3);
    EXPECT_EQ(array.getRect().left, 320);
    EXPECT_EQ(array.getRect().top, 0);
    EXPECT_EQ(array.getRect().right, 320 + 3 * 20);
}

TEST_F(FiveBoard, TheRecordAndItsDamage) {
    stones(1, {{1, 2}});
    stones(2, {{14, 0}});
    five.setStatus(5);
    // The alternate value is not read back by itself; the byte comparison of the two records
    // covers it.
    five.setAlternate(1);
    const std::string bytes = recordOf(five);
    FiveProbe read;
    ASSERT_TRUE(readsWhole(read, bytes));
    EXPECT_EQ(read.at(1, 2), 1);
    EXPECT_EQ(read.at(14, 0), 2);
    EXPECT_EQ(read.getStatus(), 5);
    EXPECT_EQ(recordOf(read), bytes);
    GSGrid frame;
    // The game's own data starts with the board's side as an int32, followed by one byte a point.
    // A side below 0 or above 15 must fail the file, as 16 would run past the board.
    const size_t at = recordOf(frame).size();
    for (int32_t n : {-1, 16}) {
        std::string damaged = bytes;
        std::memcpy(&damaged[at], &n, 4);
        GSChessWZ other;
        HANDLE file = os::CreateMemoryFile(damaged);
        other.readFile(file, 50);
        EXPECT_TRUE(figstream::failed(file)) << n;
        CloseHandle(file);
    }
    // A smaller stored board fills its corner of the board.
    {
        std::string small = bytes.substr(0, at);
        const int32_t n = 2;
        small.append(reinterpret_cast<const char*>(&n), 4);
        small += std::string("\x00\x01\x02\x09", 4);  // (0,0) (0,1) (1,0) (1,1): 9 is no stone
        // Skips the stored side and the 15 * 15 = 225 points of the full board, and keeps what
        // follows. The status read as 5 below shows that the reader took just four points and then
        // found the tail in its place.
        small += bytes.substr(at + 4 + 225);
        GSChessWZ other;
        ASSERT_TRUE(readsWhole(other, small));
        EXPECT_EQ(other.at(0, 1), 1);
        EXPECT_EQ(other.at(1, 0), 2);
        EXPECT_EQ(other.at(1, 1), 0);
        EXPECT_EQ(other.getStatus(), 5);
    }
}

// ---- Chinese chess ----

struct ChessBoard : ::testing::Test {
    GSChessXQ chess;
    void SetUp() override { place(chess, 440); }  // points 40 pixels apart
    int click(int x, int y) { return chess.onMouseDown(on(x, y, 40)); }
    // Empties the points but leaves the turn alone, so red still moves first afterwards.
    void clear() {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 10; ++y) chess.put(x, y, 0);
    }
};

TEST_F(ChessBoard, TheStartPosition) {
    // Codes 1 to 7 are black and a red piece is the black code plus 7: the chariot is 1 and 8, the
    // horse 2 and 9, the cannon 3 and 10, the soldier 6 and 13, the general 7 and 14. Black stands
    // on ranks 0 to 4, red on 5 to 9.
    const int back[9] = {1, 2, 4, 5, 7, 5, 4, 2, 1};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(chess.at(x, 0), back[x]);
        EXPECT_EQ(chess.at(x, 9), back[x] + 7);
    }
    EXPECT_EQ(chess.at(1, 2), 3);
    EXPECT_EQ(chess.at(7, 7), 10);
    EXPECT_EQ(chess.at(4, 3), 6);
    EXPECT_EQ(chess.at(8, 6), 13);
    EXPECT_EQ(chess.at(4, 5), 0);
    EXPECT_EQ(chess.getRect().right, 440 - 40);  // nine files wide
    EXPECT_EQ(chess.getFont().lfHeight, 26);
}

// The names grow with the board up to a bound: a board taller than any screen makes no glyphs of many
// megabytes on every step of a drag.
TEST_F(ChessBoard, PieceNamesGrowWithTheBoardUpToABound) {
    // The height is two thirds of the distance between points, in whole pixels: 440 / 11 = 40
    // gives 26, 2200 / 11 = 200 gives 133, and 8448 / 11 = 768 gives 512, just at the bound.
    // Larger boards stay there.
    const struct {
        int height;
        LONG glyph;
    } cases[] = {{440, 26}, {2200, 133}, {8448, 512}, {100000, 512}, {1 << 24, 512}};
    for (const auto& c : cases) {
        place(chess, c.height);
        EXPECT_EQ(chess.getFont().lfHeight, c.glyph) << c.height;
        EXPECT_LE(chess.getFont().lfWidth, 256) << c.height;
    }
}

// States 0 and 1 wait for red and black to choose, and 2 means that a red piece is chosen.
// Choosing and moving both answer 0; the other answers are 1 off the board, 2 for an empty point
// with nothing chosen, 3 and 4 for a piece of the wrong side, and 5 for a move the piece cannot
// make.
TEST_F(ChessBoard, ChoosingAndMovingByTurns) {
    EXPECT_EQ(click(0, 0), 3);   // red to move
    EXPECT_EQ(click(1, 9), 0);   // the red horse
    EXPECT_EQ(chess.getState(), 2);
    EXPECT_EQ(click(7, 9), 0);   // another red piece instead
    EXPECT_EQ(chess.getSelX(), 7);
    EXPECT_EQ(click(1, 9), 0);
    // The refused move keeps the choice, which is why the next click can move the horse without
    // choosing it again.
    EXPECT_EQ(click(1, 8), 5);   // a horse does not go one step
    EXPECT_EQ(click(2, 7), 0);   // moved
    EXPECT_EQ(chess.at(2, 7), 9);
    EXPECT_EQ(chess.at(1, 9), 0);
    EXPECT_EQ(chess.getState(), 1);
    EXPECT_EQ(click(1, 9), 2);   // the point just left
    EXPECT_EQ(click(2, 7), 4);   // black to move
    EXPECT_EQ(click(0, 3), 0);   // a black soldier
    EXPECT_EQ(click(0, 4), 0);
    EXPECT_EQ(chess.getState(), 0);
    EXPECT_EQ(chess.onMouseDown(POINT{10, 100}), 1);  // left of the first file
    EXPECT_EQ(chess.onMouseDown(POINT{100, 435}), 1);  // below the last rank
}

// The capture answers 0 and passes the turn to black as after other moves: taking the general does
// not end the game here.
TEST_F(ChessBoard, TakingTheGeneralIsAnOrdinaryCapture) {
    clear();
    chess.put(4, 9, 8);  // red chariot under the black general
    chess.put(4, 0, 7);
    EXPECT_EQ(click(4, 9), 0);
    EXPECT_EQ(click(4, 0), 0);
    EXPECT_EQ(chess.at(4, 0), 8);
    EXPECT_EQ(chess.getState(), 1);
}

TEST_F(ChessBoard, MovementRules) {
    struct Piece {
        int x, y, code;
    };
    // The moving piece is not on the board; CheckMove gets its code and both points, and `board`
    // has just the pieces in its way or on its target. From (1, 9) to (2, 7) the horse's leg is
    // (1, 8), but to (3, 8) it is (2, 9). The elephant's eye is the point halfway, (3, 8) between
    // (2, 9) and (4, 7). The river lies between ranks 4 and 5. Code 0 is answered with 1, so a
    // caller must first know that there is a piece to move.
    struct Case {
        const char* what;
        std::vector<Piece> board;
        int piece, fx, fy, tx, ty, allowed;
    } cases[] = {
        {"horse free", {}, 9, 1, 9, 2, 7, 1},
        {"horse leg", {{1, 8, 13}}, 9, 1, 9, 2, 7, 0},
        {"horse leg other way", {{1, 8, 13}}, 9, 1, 9, 0, 7, 0},
        {"horse sideways", {{1, 8, 13}}, 9, 1, 9, 3, 8, 1},
        {"horse side leg", {{2, 9, 13}}, 9, 1, 9, 3, 8, 0},
        {"horse onto own", {{2, 7, 13}}, 9, 1, 9, 2, 7, 0},
        {"cannon over a screen", {{1, 2, 3}, {1, 0, 2}}, 10, 1, 7, 1, 0, 1},
        {"cannon no screen", {{1, 0, 2}}, 10, 1, 7, 1, 0, 0},
        {"cannon two screens", {{1, 2, 3}, {1, 3, 6}, {1, 0, 2}}, 10, 1, 7, 1, 0, 0},
        {"cannon to empty", {}, 10, 1, 7, 1, 3, 1},
        {"cannon to empty over one", {{1, 5, 6}}, 10, 1, 7, 1, 3, 0},
        {"cannon diagonal", {}, 10, 1, 7, 2, 6, 0},
        {"chariot straight", {}, 8, 0, 9, 0, 5, 1},
        {"chariot blocked", {{0, 7, 6}}, 8, 0, 9, 0, 5, 0},
        {"chariot takes", {{0, 5, 6}}, 8, 0, 9, 0, 5, 1},
        {"chariot diagonal", {}, 8, 0, 9, 1, 8, 0},
        {"elephant", {}, 11, 2, 9, 4, 7, 1},
        {"elephant eye", {{3, 8, 13}}, 11, 2, 9, 4, 7, 0},
        {"elephant over the river", {}, 11, 2, 5, 4, 3, 0},
        {"elephant eye at (3,6)", {{3, 6, 6}}, 11, 2, 5, 4, 7, 0},
        {"black elephant own side", {}, 4, 2, 0, 4, 2, 1},
        {"black elephant river", {}, 4, 2, 4, 4, 6, 0},
        {"advisor in palace", {}, 12, 3, 9, 4, 8, 1},
        {"advisor out", {}, 12, 4, 8, 5, 7, 1},
        {"advisor leaves", {}, 12, 3, 7, 2, 6, 0},
        {"black advisor", {}, 5, 3, 0, 4, 1, 1},
        {"black advisor out", {}, 5, 4, 2, 5, 3, 0},
        {"black soldier forward", {}, 6, 4, 3, 4, 4, 1},
        {"black soldier sideways early", {}, 6, 4, 3, 3, 3, 0},
        {"black soldier crossed side", {}, 6, 4, 5, 3, 5, 1},
        {"black soldier crossed other side", {}, 6, 4, 5, 5, 5, 1},
        {"black soldier crossed forward", {}, 6, 4, 5, 4, 6, 1},
        {"black soldier back", {}, 6, 4, 5, 4, 4, 0},
        {"red soldier forward", {}, 13, 4, 6, 4, 5, 1},
        {"red soldier sideways early", {}, 13, 4, 6, 5, 6, 0},
        {"red soldier crossed", {}, 13, 4, 4, 5, 4, 1},
        {"general step", {}, 14, 4, 9, 4, 8, 1},
        {"general two", {}, 14, 4, 9, 4, 7, 0},
        {"general out", {}, 14, 3, 8, 2, 8, 0},
        {"black general", {}, 7, 4, 0, 5, 0, 1},
        {"no code", {}, 0, 0, 0, 8, 9, 1},
    };
    for (const Case& c : cases) {
        clear();
        for (const Piece& p : c.board) chess.put(p.x, p.y, p.code);
        EXPECT_EQ(chess.CheckMove(uint8_t(c.piece), uint8_t(c.fx), uint8_t(c.fy), uint8_t(c.tx), uint8_t(c.ty)), c.allowed)
            << c.what;
    }
}

// The names are compared as bytes, so the result does not hang on the encoding of the source. A
// code past 14 gives an empty string and not null.
TEST(Chess, PieceNamesInCodePage936) {
    EXPECT_STREQ(figcore::chessPieceName(1), "\xB3\xB5");
    EXPECT_STREQ(figcore::chessPieceName(4), "\xCF\xF3");
    EXPECT_STREQ(figcore::chessPieceName(11), "\xCF\xE0");
    EXPECT_STREQ(figcore::chessPieceName(14), "\xCB\xA7");
    EXPECT_STREQ(figcore::chessPieceName(15), "");
}

TEST_F(ChessBoard, TheRecordKeepsPositionAndChoice) {
    // Choosing a piece first puts a state other than the starting one into the record, so the
    // reader and the clone must carry the choice as well as the position.
    click(1, 9);
    const std::string bytes = recordOf(chess);
    GSGrid frame;
    EXPECT_EQ(bytes.size(), recordOf(frame).size() + 90 + 16 + 2);
    GSChessXQ read;
    ASSERT_TRUE(readsWhole(read, bytes));
    EXPECT_EQ(read.getState(), 2);
    EXPECT_EQ(read.getSelX(), 1);
    EXPECT_EQ(recordOf(read), bytes);
    std::unique_ptr<GShape> copy(chess.clone());
    EXPECT_EQ(recordOf(*copy), bytes);
    EXPECT_EQ(copy->type(), 98);
}

// ---- grid puzzles ----

struct Puzzle : ::testing::Test {
    GSJiuGongGe grid;
    void SetUp() override {
        grid.setSizeValue(3, 3);
        grid.setPoint1(GVector2(0, 0));
        grid.setPoint2(GVector2(300, 300));
    }
    // The size is set by hand so that the centring can be worked out exactly. The caller owns the
    // text.
    static GSText* text(int w, int h) {
        auto* t = new GSText;
        t->setRect(RECT{0, 0, w, h});
        return t;
    }
};

TEST_F(Puzzle, CellsAndTheirHitCodes) {
    EXPECT_EQ(grid.getCells().size(), 9u);
    EXPECT_EQ(grid.getCells()[8].number, 8);
    // A hit in a cell answers 10 plus its index, counted by rows: (150, 150) is in the second row
    // and column of 100-pixel cells, index 1 * 3 + 1 = 4, hence 14.
    EXPECT_EQ(grid.InPoint(POINT{150, 150}, nullptr, 5), 14);
    EXPECT_EQ(grid.InPoint(POINT{100, 150}, nullptr, 5), 0);  // on an inner line
    EXPECT_EQ(grid.getCol(), 3);
    grid.setSizeValue(2, 2);
    // The cell list does not shrink with the grid, so its length is no measure of the size in use.
    // The hits below do follow the new two by two layout.
    EXPECT_EQ(grid.getCells().size(), 9u);
    struct Case {
        POINT pt;
        int code;
    } cases[] = {{{75, 75}, 10}, {{225, 75}, 11}, {{75, 225}, 12}, {{225, 225}, 13}};
    for (const Case& c : cases) EXPECT_EQ(grid.InPoint(c.pt, nullptr, 5), c.code);
    std::unique_ptr<GSText> t(text(20, 10));
    grid.setJiuGongPtr(3, t.get());
    EXPECT_EQ(grid.getCells()[3].text, t.get());
    EXPECT_EQ(t->getJiuGongGe(), &grid);
    // Cell 3 runs from 150 to 300 both ways with its centre at 225, so a text of 20 by 10 goes to
    // 225 - 10 = 215 and 225 - 5 = 220.
    EXPECT_EQ(t->getRect().left, 215);  // centred in the cell answering 13
    EXPECT_EQ(t->getRect().top, 220);
}

TEST_F(Puzzle, NamedTheOtherWayRound) {
    // The first argument is what getCol returns and the second what getRow returns; a square grid
    // would hide a swap.
    grid.setSizeValue(2, 5);
    EXPECT_EQ(grid.getCol(), 2);
    EXPECT_EQ(grid.getRow(), 5);
}

TEST_F(Puzzle, RefusedDrops) {
    std::unique_ptr<GSText> a(text(10, 10)), b(text(10, 10)), c(text(10, 10));
    grid.setJiuGongPtr(4, a.get());
    grid.setJiuGongPtr(4, b.get());  // taken
    EXPECT_EQ(grid.getCells()[4].text, a.get());
    EXPECT_EQ(b->getJiuGongGe(), nullptr);
    grid.setJiuGongPtr(42, c.get());  // no such cell
    // With groupT at 0 the grid takes no text even into a free cell, while releasing one that is
    // already in a cell still works, as the end of the test shows.
    grid.setGroupT(0);
    grid.setJiuGongPtr(5, c.get());
    EXPECT_EQ(c->getJiuGongGe(), nullptr);
    EXPECT_EQ(grid.getCells()[5].text, nullptr);
    grid.releaseJiuGongPtr(a.get());
    EXPECT_EQ(grid.getCells()[4].text, nullptr);
}

TEST_F(Puzzle, TextsStayCentredWhenTheGridMoves) {
    std::unique_ptr<GSText> t(text(20, 10));
    grid.setJiuGongPtr(0, t.get());
    EXPECT_EQ(t->getRect().left, 40);
    EXPECT_EQ(t->getRect().top, 45);
    grid.changeRgn(9, GVector2(30, 7));
    EXPECT_EQ(t->getRect().left, 70);
    EXPECT_EQ(t->getRect().top, 52);
    EXPECT_EQ(t->getRect().right - t->getRect().left, 20);
    // Code 5 drags the right side and leaves the left one at 30. The width becomes 600 and a cell
    // 200, so the text sits at 30 + 100 - 10 = 120; its size is unchanged.
    grid.changeRgn(5, GVector2(300, 0));  // wider cells
    EXPECT_EQ(t->getRect().left, 30 + 90);
}

TEST_F(Puzzle, LinksEndWithEitherSide) {
    // A plain pointer, because the test deletes the text itself: its destructor must clear the
    // cell, or the grid would keep a dangling pointer.
    GSText* t = text(10, 10);
    grid.setJiuGongPtr(2, t);
    delete t;
    EXPECT_EQ(grid.getCells()[2].text, nullptr);
    std::unique_ptr<GSText> kept(text(10, 10));
    {
        GSJiuGongGe other;
        other.setSizeValue(1, 1);
        other.setPoint2(GVector2(50, 50));
        other.setJiuGongPtr(0, kept.get());
        grid.setJiuGongPtr(1, kept.get());  // moved: the first grid lets it go
        EXPECT_EQ(other.getCells()[0].text, nullptr);
        // The text goes back into `other` so that the end of this block destroys a grid that holds
        // it; the text must then point to no grid.
        other.setJiuGongPtr(0, kept.get());
        EXPECT_EQ(grid.getCells()[1].text, nullptr);
    }
    EXPECT_EQ(kept->getJiuGongGe(), nullptr);
}

TEST(Puzzles, SizesOfZeroOrLessDrawAndHitNothing) {
    for (auto [r, c] : {std::pair{0, 3}, std::pair{3, -2}, std::pair{-1, -1}}) {
        GSJiuGongGe grid;
        grid.setSizeValue(r, c);
        grid.setPoint2(GVector2(300, 300));
        EXPECT_EQ(grid.InPoint(POINT{150, 150}, nullptr, 5), 0);
        GSText t;
        // With no cells to draw or hit, the drop must be refused as well, and the text stays
        // without a grid.
        grid.setJiuGongPtr(0, &t);
        EXPECT_EQ(t.getJiuGongGe(), nullptr);
        grid.render();  // no context: nothing drawn, no division by zero
    }
}

TEST(Puzzles, PingTuIsAPlainFrame) {
    GSPingTu frame;
    frame.setPoint2(GVector2(200, 100));
    // The inside of the frame answers 0, so there are no cell codes as in the grid puzzle; its
    // left side still answers 2 like other frames.
    EXPECT_EQ(frame.InPoint(POINT{100, 50}, nullptr, 5), 0);
    EXPECT_EQ(frame.InPoint(POINT{0, 50}, nullptr, 5), 2);
    EXPECT_EQ(frame.onMouseDown(POINT{100, 50}), 0);
    std::unique_ptr<GShape> copy(frame.clone());
    EXPECT_EQ(copy->type(), 100);
    EXPECT_EQ(copy->getRect().right, 200);
}

TEST_F(Puzzle, RecordsAndTheVersionGate) {
    grid.setGroupT(0);
    grid.setLineWide(3);
    const std::string bytes = recordOf(grid);
    GSJiuGongGe read;
    ASSERT_TRUE(readsWhole(read, bytes));
    EXPECT_EQ(read.getCol(), 3);
    EXPECT_EQ(read.getGroupT(), 0);
    EXPECT_EQ(read.getLineWide(), 3);
    GSJiuGongGe old;
    // Written and read at version 43, the record has no groupT, so the reader keeps its default 1
    // although the source has 0. The two versions must agree, or the fields would be read out of
    // place.
    ASSERT_TRUE(readsWhole(old, recordOf(grid, 43), 43));
    EXPECT_EQ(old.getGroupT(), 1);
}

TEST(ChessPuzzle, ANewBoardHasTenRanksOfNineAndPlacesPieces) {
    GSXQBoard board;
    EXPECT_EQ(board.getCells().size(), 90u);
    EXPECT_EQ(board.getCol(), 10);
    board.setPoint2(GVector2(440, 440));
    EXPECT_EQ(board.getRect().right, 400);
    // Hits are around intersections here, not inside cells: (120, 80) is file 2 on rank 1, index 2
    // + 9 * 1 = 11, answered as 21.
    EXPECT_EQ(board.InPoint(POINT{3 * 40, 2 * 40}, nullptr, 5), 2 + 9 * 1 + 10);
    EXPECT_EQ(board.InPoint(POINT{10, 100}, nullptr, 5), 0);
    GSXQChess piece;
    EXPECT_EQ(piece.getColor(), GVector3(1, 0, 0));
    EXPECT_EQ(piece.getBackColor(), GVector3(1, 1, 1));
    EXPECT_EQ(piece.getFont().lfWeight, 700);
    board.setJiuGongPtr(2 + 9 * 1, &piece);
    const RECT r = piece.getRect();
    // Unlike a text in the grid puzzle, the piece is resized: it becomes 40 pixels wide, centred
    // on (120, 80), and its font takes the height of the board's names.
    EXPECT_EQ(r.left, 3 * 40 - 20);
    EXPECT_EQ(r.top, 2 * 40 - 20);
    EXPECT_EQ(r.right - r.left, 40);
    EXPECT_EQ(piece.getFont().lfHeight, 26);
    board.releaseJiuGongPtr(&piece);
    piece.setJiuGongGe(nullptr);
}

}  // namespace

namespace {

// A stored rectangle may span more than the int range (found by the figure_stream fuzz target): the
// proportions, clicks and hits compute in 64 bits and hold the results.
TEST(GameFrames, RectanglesWiderThanTheIntRange) {
    // The sides are 4.0e9 pixels long, above the largest int, 2147483647, although both corners
    // fit. A width taken as right - left in int would overflow.
    const GVector2 far1(-2.0e9f, -2.0e9f), far2(2.0e9f, 2.0e9f);
    std::unique_ptr<GSGame> games[] = {std::make_unique<GSChessWQ>(), std::make_unique<GSChessWZ>(),
                                       std::make_unique<GSChessXQ>(), std::make_unique<GSXQBoard>(),
                                       std::make_unique<GSJiuGongGe>()};
    for (auto& g : games) {
        g->setPoint1(far1);
        g->setPoint2(far2);
        // Correcting the width from such a height must not wrap the right side round to the left
        // of the left one.
        EXPECT_GE(g->getRect().right, g->getRect().left) << g->type();
        (void)g->onMouseDown(POINT{0, 0});
        (void)g->InPoint(POINT{1000, -1000}, nullptr, 5);
        g->render();  // no context: nothing drawn
    }
}

}  // namespace
