// Buttons and games drawn headless: pixel probes of the grip, stones, pieces and the chosen point.
#include <gtest/gtest.h>

#include <cstring>

#include "GlWindow.h"
#include "TextDcTest.h"
#include "figcore/Buttons.h"
#include "figcore/Games.h"

namespace {

constexpr uint32_t kBoard = 0xC19239;  // (193, 146, 57)

using GameRender = figtest::GlTest;

TEST_F(GameRender, TheGripShowsAtItsScrolledPlaceRedWhenSelected) {
    GSButton button;
    button.setRect(RECT{110, 60, 120, 90});
    button.setColor(GVector3(0, 0, 1));
    setScallPosition(GVector2(10, 10));
    Begin();
    button.renderLabel();
    osui::Pixels px = Show();
    EXPECT_EQ(px.At(105, 65) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(px.At(115, 85) & 0xFFFFFF, 0xFFFFFFu);
    button.setSelected(true);
    Begin();
    button.renderLabel();
    px = Show();
    EXPECT_EQ(px.At(105, 65) & 0xFFFFFF, 0xFF0000u);
    button.setShow(false);
    Begin();
    button.renderLabel();
    px = Show();
    EXPECT_EQ(px.At(105, 65) & 0xFFFFFF, 0xFFFFFFu);
    setScallPosition(GVector2(0, 0));
}

TEST_F(GameRender, GoStonesOnTheirIntersections) {
    GSChessWQ go;
    go.setPoint2(GVector2(400, 400));  // points 20 pixels apart, stones of radius 10
    go.onMouseDown(POINT{80, 80});     // black at (3, 3)
    go.onMouseDown(POINT{120, 160});   // white at (5, 7)
    Begin();
    go.render();
    const osui::Pixels px = Show();
    EXPECT_EQ(px.At(83, 83) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(px.At(123, 163) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px.At(30, 30) & 0xFFFFFF, kBoard);  // between the lines
    EXPECT_EQ(px.At(200, 205) & 0xFFFFFF, 0x000000u);  // star point at (10e, 10e), radius 3
    EXPECT_EQ(px.At(390, 395) & 0xFFFFFF, kBoard);  // inside the board beyond the last line
}

TEST_F(GameRender, FiveInARowStarPointsAndStones) {
    GSChessWZ five;
    five.setPoint2(GVector2(320, 320));  // points 20 pixels apart
    five.put(0, 0, 2);
    Begin();
    five.render();
    const osui::Pixels px = Show();
    EXPECT_EQ(px.At(23, 23) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px.At(161, 161) & 0xFFFFFF, 0x000000u);  // the centre star
    EXPECT_EQ(px.At(30, 50) & 0xFFFFFF, kBoard);
}

// Pieces are discs of radius e / 2: red ones white, black ones blue; the chosen point gets a green frame.
TEST_F(GameRender, ChessPiecesAndTheChosenPoint) {
    GSChessXQ chess;
    chess.setPoint2(GVector2(440, 440));  // points 40 pixels apart
    chess.onMouseDown(POINT{80, 400});   // the red horse at (1, 9)
    Begin();
    chess.render();
    const osui::Pixels px = Show();
    EXPECT_EQ(px.At(40 - 17, 40) & 0xFFFFFF, 0x0000FFu);   // black chariot at (0, 0), left of its name
    EXPECT_EQ(px.At(40 - 17, 400) & 0xFFFFFF, 0xFFFFFFu);  // red chariot at (0, 9)
    EXPECT_EQ(px.At(60, 390) & 0xFFFFFF, 0x00FF00u);       // the frame's left side at x = 1.5e
    EXPECT_EQ(px.At(100, 230) & 0xFFFFFF, kBoard);          // the river hides the file lines
    EXPECT_EQ(px.At(80, 150) & 0xFFFFFF, 0x000000u);        // file 1 above the river
}

// A piece figure: the ellipse inscribed in its rectangle in the disc colour, outlined in black.
TEST_F(GameRender, APieceIsADiscInItsRectangle) {
    GSXQChess piece;
    piece.setXQRect(RECT{100, 100, 160, 140});
    piece.setBackColor(GVector3(0, 0, 1));
    Begin();
    piece.renderLabel();
    const osui::Pixels px = Show();
    EXPECT_EQ(px.At(106, 120) & 0xFFFFFF, 0x0000FFu);  // inside, left of the name
    EXPECT_EQ(px.At(102, 103) & 0xFFFFFF, 0xFFFFFFu);  // the rectangle's corner lies outside the ellipse
    EXPECT_EQ(px.At(170, 120) & 0xFFFFFF, 0xFFFFFFu);
}

// The names as glyph bitmaps of the board's font, made where a page shows.
class ChessGlyphs : public figtest::TextDcTest {
protected:
    static bool same(const GGLFont& a, const GGLFont& b) {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || !a.getBits() || !b.getBits()) return false;
        return std::memcmp(a.getBits(), b.getBits(), size_t(a.getWidth() / 8) * size_t(a.getHeight())) == 0;
    }
    static bool lit(const GGLFont& g) {
        const size_t n = size_t(g.getWidth() / 8) * size_t(g.getHeight());
        for (size_t i = 0; i < n; ++i)
            if (g.getBits()[i]) return true;
        return false;
    }
};

TEST_F(ChessGlyphs, OneForEachNameInTheBoardsFont) {
    GSChessXQ chess;
    for (int code = 1; code <= 14; ++code) {
        ASSERT_NE(chess.glyph(code).getBits(), nullptr) << code;
        EXPECT_TRUE(lit(chess.glyph(code))) << code;
    }
    EXPECT_TRUE(same(chess.glyph(2), chess.glyph(9)));    // both horses are "马"
    EXPECT_FALSE(same(chess.glyph(4), chess.glyph(11)));  // "象" and "相"
    EXPECT_FALSE(same(chess.glyph(7), chess.glyph(14)));  // "将" and "帅"
    // The same name drawn by the glyph maker directly in the board's font.
    GGLFont direct;
    const LOGFONTA f = chess.getFont();
    direct.setFont(&f);
    direct.updateBmpData3(figcore::chessPieceName(3));
    EXPECT_TRUE(same(direct, chess.glyph(3)));
    // A taller board, larger names.
    const int before = chess.glyph(1).getHeight();
    chess.setPoint2(GVector2(880, 880));
    EXPECT_GT(chess.glyph(1).getHeight(), before);
}

}  // namespace
