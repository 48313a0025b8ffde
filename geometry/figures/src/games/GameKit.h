#pragma once
// What the game figures share: discs, lines, and the checks of their records.
#include <numerant/Vector.h>

#include <cstdint>

namespace figcore_games {

// The board colour of every game: (193, 146, 57) / 255.
GVector3 boardColour();
// A filled ellipse: the pixels of a fan of 360 one-degree steps about its centre; and its outline.
void fillDisc(float x, float y, float rx, float ry);
void outlineDisc(float x, float y, float rx, float ry);
inline void fillDisc(float x, float y, float radius) { fillDisc(x, y, radius, radius); }
inline void outlineDisc(float x, float y, float radius) { outlineDisc(x, y, radius, radius); }
void line(float x1, float y1, float x2, float y2);
// A square board of n lines e apart from (x0 + e, y0 + e), black; star points of `starRadius` at the
// given line numbers (1-based); then the stones of `at` (1 black, 2 white) of `stoneRadius`.
struct StarPoint {
    int col, row;
};
void drawLinedBoard(float x0, float y0, int e, int n, const StarPoint* stars, int starCount, float starRadius,
                    float stoneRadius, int (*at)(const void* game, int col, int row), const void* game);
// The Chinese chess board at (left, top), `h` pixels high: lines, river, position marks, palaces.
void drawChessBoard(float left, float top, int h, const GVector3& boardColor);
// A stored cell code: one above `highest` (or negative) reads as empty.
int storedCode(int32_t value, int highest);

}  // namespace figcore_games
