/*
 * Supplies the vocabulary of the anti-aliased drawing layer and its two value types: an affine
 * transform and a vector path. Callers build a path figure by figure through the Add methods, then
 * transform, flatten, widen, measure or hit-test it, passing a transform or pen by pointer where
 * one applies. Editing calls report through a Status return value, while the hit tests return
 * bool. Both classes hold their data by value, so a copy is independent of its source, and their
 * Clone methods return a heap object that the caller must delete. Path state is two parallel
 * arrays plus a flag for whether the next segment opens a new figure, so the order of Add and
 * figure calls shapes the result.
 */
#pragma once
// Enumerations, results and the plain value classes (Matrix, GraphicsPath) of the anti-aliased
// graphics object. Names and numeric values follow the graphics library the components were written
// against, because stored documents and style records carry these numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/GfxTypes.h"
#include "osui/Types.h"

namespace osui::gfx {

// Success is zero, so a status used directly as a condition is true on failure; compare with Ok
// instead.
enum Status : int {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20
};

// AntiAlias and AntiAlias8x4 share the value 4, so a switch cannot have a case label for both.
enum SmoothingMode : int {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    SmoothingModeAntiAlias8x4 = 4,
    SmoothingModeAntiAlias8x8 = 5
};
enum TextRenderingHint : int {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};
enum PixelOffsetMode : int {
    PixelOffsetModeInvalid = -1,
    PixelOffsetModeDefault = 0,
    PixelOffsetModeHighSpeed = 1,
    PixelOffsetModeHighQuality = 2,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4
};
enum InterpolationMode : int {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7
};
enum CompositingMode : int { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum CompositingQuality : int {
    CompositingQualityDefault = 0,
    CompositingQualityHighSpeed = 1,
    CompositingQualityHighQuality = 2,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4
};
// Physical units need a resolution to become pixels. One inch is 72 points, 300 document units or
// 25.4 millimetres, so at 96 dots per inch 12 points are 12 / 72 * 96 = 16 pixels.
enum Unit : int {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6
};
// These values are one lower than the GDI fill modes ALTERNATE (1) and WINDING (2), so convert by
// case and not by cast: WINDING is 2, which is no FillMode.
enum FillMode : int { FillModeAlternate = 0, FillModeWinding = 1 };
// Anchor caps carry 0x10 in the high four bits, which LineCapAnchorMask extracts: 0x14 & 0xf0 is
// 0x10, while a round cap, 2, gives 0. LineCapCustom gives 0xf0, so a nonzero result alone does
// not mean a built-in anchor.
enum LineCap : int {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
    LineCapCustom = 0xff,
    LineCapAnchorMask = 0xf0
};
// The values equal those of the matching LineCap entries; 1 is absent because there is no square
// dash cap.
enum DashCap : int { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum DashStyle : int {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5
};
enum LineJoin : int { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum PenAlignment : int { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
// With row vectors, Prepend applies the new operation before the existing matrix and Append after
// it. On a matrix that moves x by 10, scaling by 2 sends x = 1 to 1 * 2 + 10 = 12 when prepended
// and to (1 + 10) * 2 = 22 when appended.
enum MatrixOrder : int { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
// Values 1 to 4 coincide with RGN_AND to RGN_DIFF, but 5 does not: RGN_COPY is 5 and means
// replace, which is 0 here, while 5 here is Complement. A plain cast between the two sets would
// therefore mix them up.
enum CombineMode : int {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5
};
// FlipXY is the two flip bits together (1 | 2 = 3); Clamp is a separate value, not another flip
// bit.
enum WrapMode : int {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4
};
enum FlushIntention : int { FlushIntentionFlush = 0, FlushIntentionSync = 1 };
// The low three bits give the kind of point and the higher bits are flags, so mask before
// comparing: 0x83 & 0x07 is 3, a Bezier point that also closes its figure. Start is 0 and cannot
// be tested as a bit.
enum PathPointType : BYTE {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80
};

using INT = int32_t;
using GraphicsState = UINT;
using GraphicsContainer = UINT;
using ARGB = uint32_t;

// 3x2 affine matrix in the row-vector convention (x' = x*m11 + y*m21 + dx).
class WB_EXPORT Matrix {
public:
    Matrix() = default;
    Matrix(float m11, float m12, float m21, float m22, float dx, float dy);
    // No count is passed, so dstPlg must point to at least three points.
    Matrix(const RectF& rect, const PointF* dstPlg);  // maps rect onto the parallelogram of 3 points
    Matrix* Clone() const { return new Matrix(*this); }
    // Writes six floats in the order of SetElements; the caller provides the room.
    Status GetElements(float* out) const;
    Status SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    float OffsetX() const { return m_[4]; }
    float OffsetY() const { return m_[5]; }
    Status Reset();
    Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(float degrees, MatrixOrder order = MatrixOrderPrepend);  // clockwise on screen
    Status RotateAt(float degrees, const PointF& centre, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(float shearX, float shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();  // InvalidParameter when singular
    Status TransformPoints(PointF* points, int count = 1) const;
    Status TransformPoints(Point* points, int count = 1) const;
    // Vectors are directions, so the translation part is left out, unlike in TransformPoints.
    Status TransformVectors(PointF* points, int count = 1) const;
    bool IsInvertible() const;
    bool IsIdentity() const;
    bool Equals(const Matrix* other) const;
    // No status is stored here, so a failure such as a singular Invert shows only in that call's
    // own return value.
    Status GetLastStatus() const { return Ok; }

private:
    // Order is m11, m12, m21, m22, dx, dy, starting as the identity. Thus x' = x * m_[0] + y *
    // m_[2] + m_[4], which is why the offsets are read from 4 and 5.
    float m_[6] = {1, 0, 0, 1, 0, 0};
};

// Only pointers to these types are used below, so declarations are enough and their headers need
// not be included here.
class Pen;
class FontFamily;
class Graphics;

// A path as GDI+ keeps it: points with one type byte each.
class WB_EXPORT GraphicsPath {
public:
    explicit GraphicsPath(FillMode mode = FillModeAlternate) : fillMode_(mode) {}
    GraphicsPath(const PointF* points, const BYTE* types, int count, FillMode mode = FillModeAlternate);
    GraphicsPath* Clone() const { return new GraphicsPath(*this); }

    Status Reset();
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status SetFillMode(FillMode mode);
    FillMode GetFillMode() const { return fillMode_; }

    Status AddLine(float x1, float y1, float x2, float y2);
    Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
    Status AddLines(const PointF* points, int count);
    Status AddBezier(const PointF& p1, const PointF& c1, const PointF& c2, const PointF& p2);
    // Consecutive curves share an end point, so the count is 1 + 3n: 4 points make one curve, 7
    // make two.
    Status AddBeziers(const PointF* points, int count);
    // Angles are in degrees, clockwise from the x axis, whereas the GDI arc functions default to
    // counter-clockwise.
    Status AddArc(const RectF& rect, float startAngle, float sweepAngle);
    Status AddArc(float x, float y, float w, float h, float startAngle, float sweepAngle);
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(float x, float y, float w, float h) { return AddEllipse(RectF{x, y, w, h}); }
    Status AddRectangle(const RectF& rect);
    Status AddRectangles(const RectF* rects, int count);
    Status AddPolygon(const PointF* points, int count);
    Status AddPie(const RectF& rect, float startAngle, float sweepAngle);
    Status AddCurve(const PointF* points, int count, float tension = 0.5f);
    Status AddClosedCurve(const PointF* points, int count, float tension = 0.5f);
    Status AddPath(const GraphicsPath* other, bool connect);
    Status AddString(const wchar_t* text, int length, const FontFamily* family, int style, float emSize,
                     const PointF& origin, const StringFormat* format);
    Status AddString(const wchar_t* text, int length, const FontFamily* family, int style, float emSize,
                     const RectF& layout, const StringFormat* format);

    int GetPointCount() const { return int(points_.size()); }
    Status GetPathPoints(PointF* points, int count) const;
    Status GetPathTypes(BYTE* types, int count) const;
    Status GetLastPoint(PointF* point) const;
    // These references show the live vectors: changing the path may invalidate iterators into
    // them, and destroying it ends the references.
    const std::vector<PointF>& Points() const { return points_; }
    const std::vector<BYTE>& Types() const { return types_; }

    Status Transform(const Matrix* matrix);
    // Flatness is the largest allowed distance between a curve and the lines replacing it, so a
    // smaller value yields more points.
    Status Flatten(const Matrix* matrix = nullptr, float flatness = 0.25f);
    Status Widen(const Pen* pen, const Matrix* matrix = nullptr, float flatness = 0.25f);
    Status Reverse();
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    bool IsVisible(float x, float y, const Graphics* g = nullptr) const;
    bool IsVisible(const PointF& p, const Graphics* g = nullptr) const { return IsVisible(p.X, p.Y, g); }
    bool IsOutlineVisible(float x, float y, const Pen* pen, const Graphics* g = nullptr) const;
    bool IsOutlineVisible(const PointF& p, const Pen* pen, const Graphics* g = nullptr) const {
        return IsOutlineVisible(p.X, p.Y, pen, g);
    }
    Status GetLastStatus() const { return lastStatus_; }

    // Appends points and types as they are (for readers of stored paths); checks the type bytes.
    Status AppendRaw(const PointF* points, const BYTE* types, int count);

private:
    friend struct PathAccess;
    void AddPoint(const PointF& p, BYTE type);
    void BeginSegment(const PointF& first);
    // Element i of points_ belongs to element i of types_; code that changes one, including the
    // friend, must keep both the same length.
    std::vector<PointF> points_;
    std::vector<BYTE> types_;
    FillMode fillMode_;
    // Starts true so that the first segment of an empty path opens a figure and has nothing to
    // connect to.
    bool newFigure_ = true;
    // Mutable so that const queries can record a status too.
    mutable Status lastStatus_ = Ok;
};

}  // namespace osui::gfx
