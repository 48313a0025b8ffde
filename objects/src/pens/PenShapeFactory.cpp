/*
 * Maps a type name to a newly allocated pen, which the caller then owns; shape names yield null.
 */
#include "pagemodel/PenShapeFactory.h"

#include <new>
#include <string>

#include "pagemodel/Pens.h"

IGraphicObject* CreatePenKind(const wchar_t* type) {
    if (!type) return nullptr;
    const std::wstring t = type;
    // Failed allocation returns null, just as an unknown name does.
    if (t == L"normalpen") return new (std::nothrow) CGraphicNormalPen;
    if (t == L"brushpen") return new (std::nothrow) CGraphicBrushPen;
    if (t == L"flatpen") return new (std::nothrow) CGraphicFlatPen;
    if (t == L"rainbow") return new (std::nothrow) CGraphicRainbow;
    if (t == L"transpen") return new (std::nothrow) CGraphicTransPen;
    return nullptr;
}

IGraphicObject* CreateShapeKind(const wchar_t*) {
    return nullptr;
}
