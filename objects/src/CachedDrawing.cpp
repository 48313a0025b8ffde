/*
 * Brings an area that was just painted in the cached drawing to the window, then reports the step
 * to the engine. CGraphicFill::DrawToCache calls the two functions in that order, so the pause
 * falls after the new content is visible.
 */
#include "CachedDrawing.h"

#include "groundwork/ViewMemDC.h"
#include "oscore/Sync.h"
#include "pagemodel/GraphicObject.h"
#include "osui/Gdi.h"

namespace pagemodel {

void CopyCachedArea(CachedDrawContext* context, RECT area) {
    if (!context || !context->buffer || !context->window) return;
    const HDC source = context->buffer->GetSafeHdc();
    if (!source) return;
    const RECT from = ZoomedRect(area, context->zoom);
    const POINT scroll = context->scrollOffset ? *context->scrollOffset : POINT{0, 0};
    const int width = from.right - from.left, height = from.bottom - from.top;
    if (width <= 0 || height <= 0) return;
    if (context->criticalSection) context->criticalSection->Enter();
    if (HDC target = GetDC(context->window)) {
        // Only the target is moved by the scroll: x 100 at zoom 1.5 with scroll 20 is read at 150
        // and written at 130.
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
