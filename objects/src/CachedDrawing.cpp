#include "CachedDrawing.h"

#include "groundwork/ViewMemDC.h"
#include "oscore/Sync.h"
#include "osui/Gdi.h"

namespace pagemodel {

namespace {

RECT Zoomed(const RECT& r, float zoom) {
    if (zoom == 1.0f) return r;
    return {static_cast<LONG>(float(r.left) * zoom), static_cast<LONG>(float(r.top) * zoom),
            static_cast<LONG>(float(r.right) * zoom), static_cast<LONG>(float(r.bottom) * zoom)};
}

}  // namespace

void CopyCachedArea(CachedDrawContext* context, RECT area) {
    if (!context || !context->buffer || !context->window) return;
    const HDC source = context->buffer->GetSafeHdc();
    if (!source) return;
    const RECT from = Zoomed(area, context->zoom);
    const POINT scroll = context->scrollOffset ? *context->scrollOffset : POINT{0, 0};
    const int width = from.right - from.left, height = from.bottom - from.top;
    if (width <= 0 || height <= 0) return;
    if (context->criticalSection) context->criticalSection->Enter();
    if (HDC target = GetDC(context->window)) {
        BitBlt(target, from.left - scroll.x, from.top - scroll.y, width, height, source, from.left, from.top,
               SRCCOPY);
        ReleaseDC(context->window, target);
    }
    if (context->criticalSection) context->criticalSection->Leave();
}

void NotifyRedraw(CachedDrawContext* context) {
    if (context && context->waitStep)
        context->waitStep(context->pauseMutex, context->stepMutex, context->speed * 30);
}

}  // namespace pagemodel
