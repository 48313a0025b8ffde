#pragma once
// The smart pen of one input: live ink while the pointer moves, then the stroke recognised as a clean shape.
#include <memory>

#include "groundwork/SmartGraphic.h"
#include "hubcore/SmartShapes.h"
#include "interfaces/Docvault.h"

namespace hubcore {

struct SmartPenStroke {
    POINT last{0, 0};
    RECT bound{0, 0, 0, 0};  // of the page origin and every point: the area the ink may cover
    std::unique_ptr<IPointsList> points;
};

void SmartPenBegin(SmartPenStroke& stroke, int32_t x, int32_t y);
// Takes the point when it moved more than 1 px; answers the segment's repaint box (the caller draws it).
RECT SmartPenMove(SmartPenStroke& stroke, int32_t x, int32_t y);
// Recognises the stroke and adds the shape to the page (null when nothing was recognised). `make` creates
// an unplaced shape object of the given type.
template <typename Make>
IGraphicObject* SmartPenEnd(SmartPenStroke& stroke, IDrawPage* page, const tagPenStyle& pen, Make make);

// The shape of a recognised type with its corner points, added to the page (clipped to `clip` for
// two-point shapes but the straight line). Null when it cannot be made.
IGraphicObject* PlaceSmartShape(IGraphicObject* shape, IDrawPage* page, const tagPenStyle& pen, int type,
                                const POINT* corners, int count, float angle, const RECT& clip);

template <typename Make>
IGraphicObject* SmartPenEnd(SmartPenStroke& stroke, IDrawPage* page, const tagPenStyle& pen, Make make) {
    CSmartGraphic* recogniser = CSmartGraphic::GetSmartPenInst();
    if (!stroke.points || !recogniser) return nullptr;
    recogniser->AddPointsList(stroke.points.get());
    stroke.points.reset();
    recogniser->Recognise();
    const int type = recogniser->GetRecogniseShapeType();
    POINT corners[10]{};
    int count = 0;
    float angle = 0.0f;
    const wchar_t* name = SmartShapeName(type);
    IGraphicObject* shape = nullptr;
    if (name) {
        recogniser->GetShapePoint(corners, count, angle, false, nullptr);
        SIZE size{0, 0};
        page->GetSize(&size);
        if (IGraphicObject* made = make(name))
            shape = PlaceSmartShape(made, page, pen, type, corners, count, angle, RECT{0, 0, size.cx, size.cy});
    }
    recogniser->RestoreRecognise();
    return shape;
}

}  // namespace hubcore
