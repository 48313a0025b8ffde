#pragma once
// What the game figures share: discs, lines, and the checks of their records.
#include <numerant/Vector.h>

#include <cstdint>

namespace figcore_games {

// The board colour of every game: (193, 146, 57) / 255.
GVector3 boardColour();
// A filled ellipse as a fan of 360 one-degree steps about its centre, and its outline.
void fillDisc(float x, float y, float rx, float ry);
void outlineDisc(float x, float y, float rx, float ry);
inline void fillDisc(float x, float y, float radius) { fillDisc(x, y, radius, radius); }
inline void outlineDisc(float x, float y, float radius) { outlineDisc(x, y, radius, radius); }
void line(float x1, float y1, float x2, float y2);
// The Chinese chess board at (left, top), `h` pixels high: lines, river, position marks, palaces.
void drawChessBoard(float left, float top, int h, const GVector3& boardColor);
// A stored cell code: one above `highest` (or negative) reads as empty.
int storedCode(int32_t value, int highest);

}  // namespace figcore_games
