// The eraser of one input (see Eraser.h). The page cuts the strokes; the eraser keeps what the erase
// command needs: copies from before, the touched ids and the objects the rectangle takes away.
#include "Eraser.h"

#include <algorithm>
#include <cmath>

#include "Rects.h"

namespace hubcore {
namespace {

constexpr int32_t kStepMargin = 3;       // around the square: its red frame
constexpr int32_t kRectRepaintMargin = 30;
constexpr int32_t kRectCutMargin = 2;    // the rectangle cuts a little beyond its frame
constexpr int32_t kRectTakeMargin = 10;  // and takes objects mostly inside a little more

bool Contains(const IdList& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

int64_t Area(const RECT& r) { return IsEmptyRect(r) ? 0 : int64_t(r.right - r.left) * (r.bottom - r.top); }

RECT SquareAt(int32_t width, int32_t x, int32_t y) {
    const int32_t half = width / 2;
    return RECT{x - half, y - half, x + half, y + half};
}

void Cut(EraserState& state, const RECT& r) { state.page->EraseInRect(r.left, r.top, r.right, r.bottom, &state.touched); }

// The unlocked objects (not the camera picture, not books) whose update box lies more than half inside.
void TakeObjectsInRect(EraserState& state) {
    GraphicObjectList all;
    state.page->GetAllObjects(&all, true);
    for (IGraphicObject* object : all) {
        if (object->IsType(L"videocapture") || object->IsType(L"book")) continue;
        const RECT box = RotatedBound(object);
        if (Area(IntersectRects(box, state.eraseRect)) <= Area(box) / 2) continue;
        if (!Contains(state.touched, object->GetID())) state.touched.push_back(object->GetID());
        state.taken.push_back(object->GetID());
        state.dirty = UnionRects(state.dirty, box);
    }
}

}  // namespace

EraserState::~EraserState() {
    for (IGraphicObject* copy : snapshot) copy->Release();
}

void EraserBegin(EraserState& state, IDrawPage* page, bool rectMode, int32_t width, int32_t x, int32_t y) {
    state.page = page;
    state.rectMode = rectMode;
    state.width = width;
    GraphicObjectList all;
    page->GetAllObjects(&all, true);
    for (IGraphicObject* object : all)
        if (IGraphicObject* copy = object->Clone()) state.snapshot.push_back(copy);
    state.start = POINT{x, y};
    if (rectMode) {
        state.eraseRect = RECT{x, y, x, y};
        state.dirty = RECT{0, 0, 0, 0};
        return;
    }
    state.eraseRect = SquareAt(width, x, y);
    Cut(state, state.eraseRect);
    state.dirty = Inflated(state.eraseRect, kRectRepaintMargin);
}

void EraserMove(EraserState& state, int32_t x, int32_t y) {
    if (state.rectMode) {
        const RECT previous = state.eraseRect;
        state.eraseRect = NormalisedRect(RECT{state.start.x, state.start.y, x, y});
        state.dirty = Inflated(UnionRects(previous, state.eraseRect), kRectRepaintMargin);
        return;
    }
    if (x == state.start.x && y == state.start.y) return;
    state.dirty = IsEmptyRect(state.eraseRect) ? RECT{0, 0, 0, 0} : Inflated(state.eraseRect, kStepMargin);
    // Squares overlapping all the way from the last point: a quick pass cuts every stroke it crosses.
    const POINT from = state.start;
    const int32_t dx = x - from.x, dy = y - from.y;
    const double step = std::max(1, state.width / 2);
    const int32_t steps = std::max(1, int32_t(std::ceil(std::hypot(double(dx), double(dy)) / step)));
    for (int32_t i = 1; i <= steps; ++i) {
        state.eraseRect = SquareAt(state.width, from.x + dx * i / steps, from.y + dy * i / steps);
        Cut(state, state.eraseRect);
        state.dirty = UnionRects(state.dirty, Inflated(state.eraseRect, kStepMargin));
    }
    state.start = POINT{x, y};
}

void EraserEnd(EraserState& state) {
    if (state.rectMode) {
        if (IsEmptyRect(state.eraseRect)) return;
        state.eraseRect = Inflated(state.eraseRect, kRectCutMargin);
        Cut(state, state.eraseRect);
        state.eraseRect = Inflated(state.eraseRect, kRectTakeMargin);
        TakeObjectsInRect(state);
        return;
    }
    state.dirty = Inflated(state.eraseRect, kRectRepaintMargin);
}

}  // namespace hubcore
