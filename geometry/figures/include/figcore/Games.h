#pragma once
// The game figures (maintype 8): a common base that plays one move per click, Go, five in a row and
// Chinese chess on square or 9 x 10 boards drawn in their rectangle; the grid puzzle that holds one
// text per cell, the Chinese chess board picture built on it and its piece texts; and a plain frame.
// The board's selection tool calls onMouseDown for a click on the playable part (hit code 1001) and
// shows the message of the answer.
#include <figcore/Annotations.h>
#include <figcore/GGLFont.h>
#include <figcore/GSGrid.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GSArrayChess;

// Kind 96: the base of the games. It adds the click after makeInvide; the base plays nothing (0).
class WB_EXPORT GSGame : public GSGrid {
public:
    ~GSGame() override;
    int type() const override { return 96; }
    GShape* clone() const override;
    void makeInvide() override {}
    virtual int onMouseDown(const POINT& pt);

protected:
    // The frame's handles and edge first (1-9), then 1001 strictly inside the rectangle.
    int playableHit(const POINT& pt, GObj2DInPoint* hit, float tolerance) const;
    // The cell of a click on a board of cells of `e` pixels whose first line lies e from the corner:
    // false off the board (negative too) or when the board is too small for a cell.
    bool cellOf(const POINT& pt, int e, int cols, int rows, int& col, int& row) const;
    // In 64 bits and held within the int range: a stored rectangle may span more than it.
    int height() const;
    double widthD() const { return double(right) - double(left); }
    double heightD() const { return double(bottom) - double(top); }
    // left + width, held within the int range.
    int rightAt(long long width) const;
    // A filled quad over the rectangle in the board colour.
    void drawBoard(const GVector3& boardColor) const;
};

// Kind 97: Go on 19 x 19 lines; black first, groups without liberty taken at once.
class WB_EXPORT GSChessWQ : public GSGame {
public:
    static constexpr int kSize = 19;
    GSChessWQ();
    ~GSChessWQ() override;
    void render() const override;
    int type() const override { return 97; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override {
        return playableHit(pt, hit, tolerance);
    }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    // A square board.
    void makeInvide() override;
    // 0 a stone was put, 1 off the board, 2 the point is taken.
    int onMouseDown(const POINT& pt) override;

    // A new game: empty board, black to play; the last click stays.
    void Init();
    // 1 when the group of the stone at (col, row) has no liberty (its stones are then the closed list).
    int TiZi(int col, int row);
    // 0 inside, 1-8 around the rim anticlockwise from the top-left corner, -1 off the board.
    int16_t GetPointType(int col, int row) const;
    void ClearNodes();

    int at(int col, int row) const { return board[size_t(col * kSize + row)]; }
    void put(int col, int row, int value) { board[size_t(col * kSize + row)] = value; }
    int getTurn() const { return turn; }
    int getLastCol() const { return lastCol; }
    int getLastRow() const { return lastRow; }

    struct Node {
        int16_t col, row, value;
    };
    void pushOpen(int16_t col, int16_t row, int16_t value) { openList.push_back(Node{col, row, value}); }
    void popOpen() { openList.pop_back(); }
    void pushClosed(int16_t col, int16_t row, int16_t value) { closedList.push_back(Node{col, row, value}); }
    void popClosed() { closedList.pop_back(); }
    const std::vector<Node>& getClosed() const { return closedList; }

private:
    bool onBoard(int col, int row) const { return col >= 0 && col < kSize && row >= 0 && row < kSize; }
    int IsNotEmpty(int col, int row) const;
    bool CheckInClosed(int col, int row) const;
    int SearchOne(int colour);
    int Search(int colour);

    GVector3 boardColor;
    int lastCol = -1;
    int lastRow = -1;
    int turn = 0;
    std::array<int, kSize * kSize> board{};
    std::vector<Node> openList;
    std::vector<Node> closedList;
};

// Kind 99: five in a row on 15 x 15 lines, against the program (modes 0, 1), between two players (2),
// or as a board on which stones are set and cleared (4 black, 5 white); 3 once a five was made.
class WB_EXPORT GSChessWZ : public GSGame {
public:
    static constexpr int kSize = 15;
    GSChessWZ();
    ~GSChessWZ() override;
    void render() const override;
    int type() const override { return 99; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override {
        return playableHit(pt, hit, tolerance);
    }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;  // a stored size outside 0..15 ends the record
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void makeInvide() override;
    // 0 moved or nothing, 1 the game is over, 2 the point is taken, 3 black has five, 4 white has five.
    int onMouseDown(const POINT& pt) override;

    void Init();
    void setStatus(int value);
    int getStatus() const { return status; }
    // The stones as a counting array at the board's right; false without stones.
    bool createArrayChess(GSArrayChess* array) const;

    int at(int col, int row) const { return board[size_t(col * kSize + row)]; }
    void put(int col, int row, int value) { board[size_t(col * kSize + row)] = uint8_t(value); }
    int getTurn() const { return turn; }
    void setTurn(int value) { turn = int16_t(value); }
    void setAlternate(int value) { alternate = int16_t(value); }
    int getLastCol() const { return lastCol; }
    int getLastRow() const { return lastRow; }

protected:
    // The program's move: the first empty cell scoring above every earlier one and above 0; (-1, -1)
    // when none does.
    POINT Select();
    int16_t Search(int16_t col, int16_t row, int16_t colour) const;
    int FengXi(int16_t col, int16_t row);
    void CalVal(uint8_t count, uint8_t extension1, uint8_t extension2, int open1, int open2);

private:
    bool onBoard(int col, int row) const { return col >= 0 && col < kSize && row >= 0 && row < kSize; }
    int ownColour() const { return status == 1 ? 1 : 2; }
    void scanOwn(int col, int row, int dx, int dy, int own, int opp);
    void scanOpponent(int col, int row, int dx, int dy, int own, int opp);
    int placeAndTest(int col, int row, int colour, bool test);
    int programMove();
    int playAgainstProgram(int col, int row, int userColourTested);
    int playTwo(int col, int row);

    std::array<uint8_t, kSize * kSize> board{};
    uint8_t status = 0;
    int ownBothOpen[6] = {};
    int ownOneOpen[6] = {};
    int oppBothOpen[6] = {};
    int oppOneOpen[6] = {};
    GVector3 boardColor;
    int16_t lastCol = 0;
    int16_t lastRow = 0;
    int16_t reserved = 0;
    int16_t turn = 0;
    int16_t alternate = 0;
};

namespace figcore {
// The font of the chess piece names: bold 24-pixel Times New Roman, stroke precision, draft quality.
WB_EXPORT LOGFONTA chessFont();
// The CP936 name of piece code 1..14 (black 1-7, red 8-14); empty for any other.
WB_EXPORT const char* chessPieceName(int code);
}  // namespace figcore

// Kind 98: Chinese chess on 9 files and 10 ranks. Red (codes 8-14, ranks 5-9) chooses first; a click
// chooses a piece of the side to move, the next click moves it where its rule lets it.
class WB_EXPORT GSChessXQ : public GSGame {
public:
    GSChessXQ();
    ~GSChessXQ() override;
    void render() const override;
    int type() const override { return 98; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override {
        return playableHit(pt, hit, tolerance);
    }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    // 9 x 10 points of h / 11 pixels; the glyphs follow the size.
    void makeInvide() override;
    // 0 chosen or moved, 1 off the board, 2 the chosen piece's point, 3 red to move, 4 black to move,
    // 5 a move its rule refuses.
    int onMouseDown(const POINT& pt) override;

    void Init();
    // 1 when the piece may go from one point to the other (no rule of check).
    int CheckMove(uint8_t piece, uint8_t fromX, uint8_t fromY, uint8_t toX, uint8_t toY) const;
    // Rebuilds the 14 glyphs from the board's own font.
    void setFont(const LOGFONTA& value);
    LOGFONTA getFont() const { return font; }
    const GGLFont& glyph(int code) const { return glyphs[size_t(code - 1)]; }

    int at(int x, int y) const { return board[size_t(x * 10 + y)]; }
    void put(int x, int y, int code) { board[size_t(x * 10 + y)] = uint8_t(code); }
    int getState() const { return state; }
    int getSelX() const { return selX; }
    int getSelY() const { return selY; }

private:
    static bool isRed(int code) { return code >= 8 && code <= 14; }
    static bool isBlack(int code) { return code >= 1 && code <= 7; }
    int between(int fromX, int fromY, int toX, int toY) const;
    int choose(int x, int y, bool red);
    void drawPiece(int x, int y, int e) const;

    GVector3 boardColor;
    LOGFONTA font;
    std::array<GGLFont, 14> glyphs;
    std::array<uint8_t, 90> board{};
    int lastX = 0;
    int lastY = 0;
    int selX = -1;
    int selY = -1;
    uint8_t state = 0;
    uint8_t selPiece = 0;
};

// Kind 101: a grid of rows x columns cells, each holding at most one text, centred in it. Cells are
// only added (a smaller size hides the rest with their texts). Hit code 10 + the cell number.
class WB_EXPORT GSJiuGongGe : public GSGame {
public:
    GSJiuGongGe();
    ~GSJiuGongGe() override;  // the texts forget the grid
    void render() const override;
    bool isGrid() const override { return true; }
    int type() const override { return 101; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void setLineWide(int width) override { lineWide = width; }
    int getLineWide() const override { return lineWide; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;  // groupT from version 44
    void saveRelating(void* file, int version) override;
    // The stored cells replace the grid's own.
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;  // no cells: setRelating gives the copy its own
    GShape* setRelating(std::list<GShape*>& clones) const override;
    // Centres every text of a used cell in it.
    void makeInvide() override;

    void setSizeValue(int rows, int columns);
    // The text goes into the used cell of that number when the grid takes texts and the cell is free.
    void setJiuGongPtr(int number, GSText* text);
    void releaseJiuGongPtr(GSText* text);
    int getGroupT() const { return groupT; }
    void setGroupT(int value) { groupT = value; }
    // Named the other way round: getCol answers the rows, getRow the columns.
    int getCol() const { return rows; }
    int getRow() const { return columns; }

    struct Cell {
        GSText* text;
        int number;
    };
    const std::vector<Cell>& getCells() const { return cells; }
    bool holds(const GSText* text) const;

protected:
    // A size whose cells all exist; sizes of 0 or less, or a stored size the record holds no cells for,
    // draw and hit no cell.
    bool sized() const;
    // Empties every cell, each text forgetting the grid.
    void releaseAll();
    void adopt(const std::vector<Cell>& from);

    int groupT = 1;
    int rows = 2;
    int columns = 3;
    std::vector<Cell> cells;
    int lineWide = 1;
};

// Kind 103: the Chinese chess board picture over 10 x 9 cells; pieces dropped on it sit on the points.
class WB_EXPORT GSXQBoard : public GSJiuGongGe {
public:
    GSXQBoard();
    ~GSXQBoard() override;
    void render() const override;
    int type() const override { return 103; }
    // Handles, then x + 9y + 10 for the nearest point.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    // Read or copied pieces measure themselves as texts: the board lays them out on its points again.
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void makeInvide() override;
    LOGFONTA getFont() const { return font; }

private:
    GVector3 boardColor;
    LOGFONTA font;
};

// Kind 104: a chess piece, a text drawn as a disc with its name on it.
class WB_EXPORT GSXQChess : public GSText {
public:
    GSXQChess();
    ~GSXQChess() override;
    void renderLabel() const override;
    int type() const override { return 104; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    void setXQText(const char* text);
    // The disc's rectangle; the measured text layout moves along, so that a page read measures it alike.
    void setXQRect(const RECT& value) {
        moveTo(value.left, value.top);
        rect = value;
    }
    void setXQFont(const LOGFONTA& value);
    GVector3 getBackColor() const { return backColor; }
    void setBackColor(const GVector3& value) { backColor = value; }

private:
    GVector3 backColor{1.0f, 1.0f, 1.0f};
};

// Kind 100: a plain frame kept in the stream; no play, no hit above 9.
class WB_EXPORT GSPingTu : public GSGame {
public:
    ~GSPingTu() override;
    int type() const override { return 100; }
    GShape* clone() const override;
};
