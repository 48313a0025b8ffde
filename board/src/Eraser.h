#pragma once
// The eraser of one input: the square of the eraser width that cuts pen strokes where it passes, or the
// rectangle ("erase-rect") that is dragged open and on release cuts the strokes inside it and takes away
// every object lying mostly inside it.
#include "interfaces/Docvault.h"

namespace hubcore {

struct EraserState {
    RECT eraseRect{0, 0, 0, 0};  // the square, or the dragged rectangle
    RECT dirty{0, 0, 0, 0};      // to repaint after the last step
    POINT start{0, 0};           // rectangle: the press point; square: the last point
    bool rectMode = false;
    int32_t width = 6;
    IdList touched;              // cut, or lying mostly inside the rectangle
    IdList taken;                // of those, the ones the rectangle takes away at release
    GraphicObjectList snapshot;  // copies of the page's unlocked objects at the press (owned)
    IDrawPage* page = nullptr;

    EraserState() = default;
    EraserState(const EraserState&) = delete;
    EraserState& operator=(const EraserState&) = delete;
    ~EraserState();
};

void EraserBegin(EraserState& state, IDrawPage* page, bool rectMode, int32_t width, int32_t x, int32_t y);
void EraserMove(EraserState& state, int32_t x, int32_t y);
void EraserEnd(EraserState& state);

}  // namespace hubcore
