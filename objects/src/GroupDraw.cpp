/*
 * Draws the children inside the group's clip and transform, then the base object's part outside
 * them.
 */
#include "osui/Graphics.h"
#include "pagemodel/GraphicGroup.h"

using namespace osui::gfx;

void CGraphicGroup::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    if (clip)
        g->IntersectClip(RectF{float(clip->left), float(clip->top), float(clip->right - clip->left),
                               float(clip->bottom - clip->top)});
    ApplyTransform(g);
    // The children get no clip of their own; the container already carries it.
    for (IGraphicObject* child : children_) child->Draw(g, nullptr, antialias);
    g->EndContainer(container);
    CGraphicObject::Draw(g, clip, antialias);
}
