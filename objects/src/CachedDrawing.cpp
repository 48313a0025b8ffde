#include "CachedDrawing.h"

namespace pagemodel {

namespace {

RECT Zoomed(RECT r, float zoom) {
    if (zoom == 1.0f) return r;
    return {static_cast<LONG>(float(r.left) * zoom), static_cast<LONG>(float(r.top) * zoom),
            static_cast<LONG>(float(r.right) * zoom), static_cast<LONG>(float(r.bottom) * zoom)};
}

}  // namespace

// The cached drawing's memory DC class and the engine's lock type are not defined for this library
// yet, so the copy to the window cannot be made here: the area is worked out and nothing is copied.
// The engine repaints its view from the cached drawing itself.
void CopyCachedArea(CachedDrawContext* context, RECT area) {
    if (!context || !context->buffer || !context->window) return;
    RECT target = Zoomed(area, context->zoom);
    if (context->scrollOffset) {
        target.left -= context->scrollOffset->x;
        target.right -= context->scrollOffset->x;
        target.top -= context->scrollOffset->y;
        target.bottom -= context->scrollOffset->y;
    }
    (void)target;
}

void NotifyRedraw(CachedDrawContext* context) {
    if (context && context->waitStep)
        context->waitStep(context->pauseMutex, context->stepMutex, context->speed * 30);
}

}  // namespace pagemodel
