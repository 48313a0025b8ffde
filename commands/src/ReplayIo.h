#pragma once
// The requests a command makes of the replay page and the replay drawing.
#include <memory>

#include "interfaces/Commands.h"
#include "osui/Graphics.h"

namespace actionmint {

bool Stopped(const CachedDrawContext* context);
bool Passes(const IdList* filter, int32_t id);

IGraphicObject* FindOnPage(CachedDrawContext* context, int32_t id);
IGraphicObject* RemoveFromPage(CachedDrawContext* context, int32_t id);
int32_t PositionOnPage(CachedDrawContext* context, int32_t id);
// The replay page takes the object over (without a page to take it, it is released).
void InsertOnPage(CachedDrawContext* context, int32_t index, IGraphicObject* object);
void GroupOnPage(CachedDrawContext* context, int32_t id, IdList* members);
void UngroupOnPage(CachedDrawContext* context, int32_t id);
// Requests the repaint of the area inside the context's critical section.
void Redraw(CachedDrawContext* context, const RECT& area);
void Wait(CachedDrawContext* context, int32_t milliseconds);

// A graphics on the replay drawing's device context; null without a drawing.
std::unique_ptr<osui::gfx::Graphics> DrawingGraphics(CachedDrawContext* context);

// Redraw areas: an empty area takes the other rectangle whole.
RECT EmptyRect();
bool IsEmpty(const RECT& rect);
void Unite(RECT& area, const RECT& rect);
RECT RotatedBound(IGraphicObject* object);

}  // namespace actionmint
