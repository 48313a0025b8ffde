#include "SlotTable.h"
#include "interfaces/PenShape.h"

TEST(PenShapeSlots, IGraphicPen) {
    ExpectSlots({
        WB_SLOT(IGraphicPen, SetPenStyle, 0),
        WB_SLOT(IGraphicPen, AddBrushStroke, 1),
        WB_SLOT(IGraphicPen, AddStroke, 2),
        WB_SLOT(IGraphicPen, GetLastBrushStroke, 3),
        WB_SLOT(IGraphicPen, GetLastStroke, 4),
        WB_SLOT(IGraphicPen, GetBrushStrokes, 5),
        WB_SLOT(IGraphicPen, GetStrokes, 6),
        WB_SLOT(IGraphicPen, EraseRect, 7),
    });
}

TEST(PenShapeSlots, IGraphicShape) {
    ExpectSlots({
        WB_SLOT(IGraphicShape, SetShapeStyle, 0),
        WB_SLOT(IGraphicShape, GetShapeStyle, 1),
        WB_SLOT(IGraphicShape, SetPoints, 2),
        WB_SLOT(IGraphicShape, GetPoints, 3),
        WB_SLOT(IGraphicShape, HitHandle, 4),
        WB_SLOT(IGraphicShape, MoveHandle, 5),
        WB_SLOT(IGraphicShape, SetClosed, 6),
        WB_SLOT(IGraphicShape, AddAngleVertex, 7),
        WB_SLOT(IGraphicShape, SetFill, 8),
    });
}

TEST(PenShapeSlots, IGraphicShapeArc) {
    ExpectSlots({
        WB_SLOT(IGraphicShapeArc, SetCenter, 0),
        WB_SLOT(IGraphicShapeArc, SetRadius, 1),
        WB_SLOT(IGraphicShapeArc, SetShapeStyle, 2),
        WB_SLOT(IGraphicShapeArc, SetStartAngle, 3),
        WB_SLOT(IGraphicShapeArc, SetSweepAngle, 4),
        WB_SLOT(IGraphicShapeArc, SetBound, 5),
    });
}
