/*
 * Declares the interfaces that ink pens, shapes and the arc offer besides the common object
 * interface, with the point and link records they exchange. None of them derives from the service
 * base, so their slots start at 0 and they have no Release; the object behind them governs their
 * lifetime. Brush strokes carry a width at each point and plain strokes only positions, which is
 * why the pen methods come in pairs and a caller has to expect 1 from an unsupported one.
 */
#pragma once
// Secondary interfaces of the ink pens ("pen"), shapes ("shape") and the arc ("arc"), and the link
// record of the callout link shape.
#include <cstdint>
#include <vector>

#include "interfaces/DrawConfig.h"
#include "interfaces/ObjectLists.h"

// A point of a brush-pen stroke.
struct BrushPoint {
    float x, y, width;
};
// Three 4-byte floats without padding, so stroke points lie 12 bytes apart in the vector.
static_assert(sizeof(BrushPoint) == 12);
using BrushStroke = std::vector<BrushPoint>;
using PointFStrokes = std::vector<PointFList>;
using BrushStrokes = std::vector<BrushStroke>;

// 1024 UTF-16 units: low byte of unit 0 the page-jump flag, the link path from unit 1, NUL-terminated.
struct ShapeLinkRecord {
    char16_t units[1024];
};
// 1024 units of 2 bytes make 2048. Unit 0 holds the flag, which leaves 1023 for the path, or 1022
// characters and the NUL.
static_assert(sizeof(ShapeLinkRecord) == 2048);

// Results: 0 done, 1 not supported by this pen.
class IGraphicPen {
public:
    // As 0 is success, a plain truth test on the result would take the failure branch for the good
    // case.
    virtual int32_t SetPenStyle(const tagPenStyle* style) = 0;                                // 0
    virtual int32_t AddBrushStroke(BrushStroke* points) = 0;                                  // 1
    virtual int32_t AddStroke(const PointFList* points) = 0;                                  // 2
    virtual int32_t GetLastBrushStroke(BrushStroke* out, int32_t remove) = 0;                 // 3
    virtual int32_t GetLastStroke(PointFList* out, int32_t remove) = 0;                       // 4
    virtual int32_t GetBrushStrokes(BrushStrokes* out, int32_t move) = 0;                     // 5
    virtual int32_t GetStrokes(PointFStrokes* out, int32_t move) = 0;                         // 6
    virtual int32_t EraseRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;  // 7

protected:
    ~IGraphicPen() = default;
};

class IGraphicShape {
public:
    virtual int32_t SetShapeStyle(const tagShapeStyle* style) = 0;                 // 0
    virtual int32_t GetShapeStyle(tagShapeStyle* out) = 0;                         // 1
    virtual int32_t SetPoints(const PointFList* points, const wchar_t* type) = 0;  // 2: 1 refused
    virtual void GetPoints(PointFList* out) = 0;                                   // 3
    // None is -1 because 0 is a usable index. Test for a result of at least 0 before passing it to
    // MoveHandle.
    virtual int32_t HitHandle(int32_t x, int32_t y) = 0;                           // 4: -1 none
    virtual void MoveHandle(int32_t index, float x, float y) = 0;                  // 5
    virtual void SetClosed(int32_t closed) = 0;                                    // 6
    virtual void AddAngleVertex(int32_t index) = 0;                                // 7
    virtual void SetFill(int32_t on, uint32_t argb) = 0;                           // 8

protected:
    ~IGraphicShape() = default;
};

class IGraphicShapeArc {
public:
    virtual void SetCenter(osui::gfx::PointF centre) = 0;                                 // 0
    virtual void SetRadius(float radius) = 0;                                             // 1
    virtual void SetShapeStyle(const tagShapeStyle* style) = 0;                           // 2
    virtual void SetStartAngle(float degrees) = 0;                                        // 3
    virtual void SetSweepAngle(float degrees) = 0;                                        // 4
    virtual void SetBound(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;  // 5

protected:
    ~IGraphicShapeArc() = default;
};
