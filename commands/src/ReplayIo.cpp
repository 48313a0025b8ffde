/*
 * Gives commands plain functions for acting on the replay page. Most of them fill a ReplayItem and
 * send it with a request code through the context's single callback, applyOperation, whose integer
 * reply is cast to the type the caller needs. The rectangle helpers gather the area an object
 * covers before and after a change, which Redraw then sends on for repainting.
 */
#include "ReplayIo.h"

#include <algorithm>

#include "groundwork/ViewMemDC.h"

namespace actionmint {

namespace {

// Without a callback the reply is 0, which callers see as a null object or as position 0.
intptr_t Request(CachedDrawContext* context, ReplayRequest code, ReplayItem& item) {
    return context->applyOperation ? context->applyOperation(context, code, &item) : 0;
}

ReplayItem ItemFor(int32_t id) {
    ReplayItem item{};
    item.id = id;
    return item;
}

}  // namespace

bool Stopped(const CachedDrawContext* context) { return context->finished != 0; }

// A null filter lets every id through, while an empty one lets none through.
bool Passes(const IdList* filter, int32_t id) {
    return !filter || std::find(filter->begin(), filter->end(), id) != filter->end();
}

IGraphicObject* FindOnPage(CachedDrawContext* context, int32_t id) {
    ReplayItem item = ItemFor(id);
    return reinterpret_cast<IGraphicObject*>(Request(context, REPLAY_FIND, item));
}

IGraphicObject* RemoveFromPage(CachedDrawContext* context, int32_t id) {
    ReplayItem item = ItemFor(id);
    return reinterpret_cast<IGraphicObject*>(Request(context, REPLAY_REMOVE, item));
}

int32_t PositionOnPage(CachedDrawContext* context, int32_t id) {
    ReplayItem item = ItemFor(id);
    return static_cast<int32_t>(Request(context, REPLAY_GET_POSITION, item));
}

void InsertOnPage(CachedDrawContext* context, int32_t index, IGraphicObject* object) {
    if (!object) return;
    if (!context->applyOperation) {
        // Ownership came with the call and no page will take it, so the reference ends here.
        object->Release();
        return;
    }
    ReplayItem item{};
    item.index = index;
    item.object = object;
    Request(context, REPLAY_INSERT, item);
}

void GroupOnPage(CachedDrawContext* context, int32_t id, IdList* members) {
    ReplayItem item = ItemFor(id);
    item.members = members;
    Request(context, REPLAY_GROUP, item);
}

void UngroupOnPage(CachedDrawContext* context, int32_t id) {
    ReplayItem item = ItemFor(id);
    Request(context, REPLAY_UNGROUP, item);
}

void Redraw(CachedDrawContext* context, const RECT& area) {
    ReplayItem item{};
    item.rect = area;
    // The section is optional; when present it is held only for the request, not during the wait
    // that follows a step.
    if (context->criticalSection) context->criticalSection->Enter();
    Request(context, REPLAY_REDRAW, item);
    if (context->criticalSection) context->criticalSection->Leave();
}

// Without a waitStep callback this returns at once, and the replay runs through without pauses.
void Wait(CachedDrawContext* context, int32_t milliseconds) {
    if (context->waitStep) context->waitStep(context->pauseMutex, context->stepMutex, milliseconds);
}

std::unique_ptr<osui::gfx::Graphics> DrawingGraphics(CachedDrawContext* context) {
    if (!context->buffer || !context->buffer->GetSafeHdc()) return nullptr;
    return std::make_unique<osui::gfx::Graphics>(context->buffer->GetSafeHdc());
}

RECT EmptyRect() { return RECT{0, 0, 0, 0}; }

// Inverted rectangles count as empty too, not only those of zero width or height.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void Unite(RECT& area, const RECT& r) {
    if (IsEmpty(r)) return;
    // Taking the minimum with {0, 0, 0, 0} would pull the origin in: {50, 50, 60, 60} would grow
    // to {0, 0, 60, 60}.
    if (IsEmpty(area)) {
        area = r;
        return;
    }
    area.left = std::min(area.left, r.left);
    area.top = std::min(area.top, r.top);
    area.right = std::max(area.right, r.right);
    area.bottom = std::max(area.bottom, r.bottom);
}

RECT RotatedBound(IGraphicObject* object) {
    // Should the object fill in nothing, the result stays empty and Unite ignores it. The object
    // itself must not be null.
    RECT r = EmptyRect();
    object->GetSelectionRect(&r);
    return r;
}

}  // namespace actionmint
