/*
 * Creates a shape object from its type name by looking the name up in a fixed table of maker
 * functions. A new kind needs an entry there.
 */
#include <new>
#include <string>

#include "pagemodel/PenShapeFactory.h"
#include "pagemodel/Shapes.h"

namespace {

template <class T>
IGraphicObject* Make() {
    // A failed allocation gives null instead of an exception, so callers must test the result.
    return new (std::nothrow) T;
}

struct Kind {
    const wchar_t* type;
    IGraphicObject* (*make)();
};

constexpr Kind kKinds[] = {
    {L"beeline", Make<CGraphicShapeBeeline>},
    {L"rectangle", Make<CGraphicShapeRectangle>},
    {L"ellipse", Make<CGraphicShapeEllipse>},
    {L"circle", Make<CGraphicShapeCircle>},
    {L"smart-circle", Make<CGraphicShapeSmartCircle>},
    {L"diamond", Make<CGraphicShapeDiamond>},
    {L"parallelogram", Make<CGraphicShapeParallelogram>},
    {L"trapezia", Make<CGraphicShapeTrapezia>},
    {L"hexagon", Make<CGraphicShapeHexagon>},
    {L"arc", Make<CGraphicShapeArc>},
    {L"triangle", Make<CGraphicShapeTriangle>},
    {L"shapehypelinks", Make<CGraphicShapeHypeLinks>},
};

}  // namespace

IGraphicObject* CreateShapeKind(const wchar_t* type) {
    if (!type) return nullptr;
    const std::wstring t = type;
    for (const Kind& k : kKinds)
        if (t == k.type) return k.make();
    return nullptr;
}
