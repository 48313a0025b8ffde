#pragma once
// Internal state behind the graphics classes and the conversions to Qt.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QTransform>
class QPainter;
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "../DrawCore.h"
#include "osui/Graphics.h"

namespace osui::gfx {

struct ImageData {
    detail::PixelsPtr pixels;  // the active frame
    PixelFormat format = PixelFormat32bppARGB;
    GUID rawFormat{};
    std::vector<QImage> frames;  // all frames of a multi-frame file (GIF)
    UINT activeFrame = 0;
};

struct BrushData {
    BrushType type = BrushTypeSolidColor;
    Color colour;  // solid; hatch fore; gradient centre
    Color back;    // hatch background
    HatchStyle hatch = HatchStyleHorizontal;
    // linear gradient
    PointF p1, p2;
    Color c1, c2;
    RectF rect;
    WrapMode wrap = WrapModeTile;
    std::vector<std::pair<float, Color>> stops;  // empty: c1 -> c2
    QTransform transform;
    // path gradient
    QPainterPath path;
    PointF centre;
    std::vector<Color> surround;
    // texture
    QImage texture;
};

struct PenData {
    float width = 1;
    Color colour;
    std::shared_ptr<BrushData> brush;  // null: solid colour
    LineCap startCap = LineCapFlat, endCap = LineCapFlat;
    DashCap dashCap = DashCapFlat;
    std::shared_ptr<CustomLineCap> customStart, customEnd;
    LineJoin join = LineJoinMiter;
    float miterLimit = 10;
    DashStyle dash = DashStyleSolid;
    std::vector<float> pattern;  // custom dash pattern
    float dashOffset = 0;
    PenAlignment alignment = PenAlignmentCenter;
};

// Region node types as the region data stores them.
enum : uint32_t {
    kNodeAnd = 1,
    kNodeOr = 2,
    kNodeXor = 3,
    kNodeExclude = 4,
    kNodeComplement = 5,
    kNodeRect = 0x10000000,
    kNodePath = 0x10000001,
    kNodeEmpty = 0x10000002,
    kNodeInfinite = 0x10000003
};

// Trees can be thousands of nodes deep (a fill's region is a union of its spans), so copying,
// writing, reading, evaluating and freeing them never recurse.
struct RegionNode {
    RegionNode() = default;
    RegionNode(const RegionNode&) = delete;
    RegionNode& operator=(const RegionNode&) = delete;
    ~RegionNode();
    uint32_t type = kNodeInfinite;
    RectF rect;
    std::unique_ptr<GraphicsPath> path;
    std::unique_ptr<RegionNode> left, right;
    mutable std::shared_ptr<const QPainterPath> evaluated;  // on the root: the area, until it changes
    std::unique_ptr<RegionNode> Clone() const;
};

// Region data: writing and reading (size, checksum, version, node count, nodes).
std::vector<uint8_t> EncodeRegion(const RegionNode& root);
Status DecodeRegion(const uint8_t* data, size_t size, std::unique_ptr<RegionNode>& out);
uint32_t Crc32(const uint8_t* data, size_t size);

// ---- conversions ----
inline QColor ToQColor(const Color& c) {
    return QColor(c.GetR(), c.GetG(), c.GetB(), c.GetA());
}
inline Color FromQColor(const QColor& c) {
    return Color::FromArgb(BYTE(c.alpha()), BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}
QTransform ToQTransform(const Matrix& m);
Matrix FromQTransform(const QTransform& t);
QPainterPath ToQPath(const GraphicsPath& path);
struct PathAccess {
    // Appends a Qt path; `connect` joins its first point to the open figure; `closed` closes every subpath.
    static void Append(GraphicsPath& out, const QPainterPath& q, bool connect, bool closed);
};
void AppendQPath(GraphicsPath& out, const QPainterPath& path);
QPainterPath RegionToQPath(const RegionNode& node);
inline QRectF ToQRect(const RectF& r) {
    return QRectF(r.X, r.Y, r.Width, r.Height);
}
inline RectF FromQRect(const QRectF& r) {
    return RectF{float(r.x()), float(r.y()), float(r.width()), float(r.height())};
}
QRectF InfiniteRect();

// The parametric angle (QPainterPath convention, counter-clockwise) of a clockwise screen angle on
// the ellipse inscribed in `box`, so that arcs start on the true radial; and the matching sweep.
double QtArcAngle(const QRectF& box, double degreesClockwise);
double QtArcSweep(const QRectF& box, double start, double sweep);

QBrush MakeBrush(const BrushData& b);
// A linear gradient's colours as the toolkit's raster engine looks them up: premultiplied, from the
// first stop (entry 0) to the last, read from the toolkit once per set of stops and kept per thread.
constexpr int kGradientColours = 1024;
struct GradientTable {
    std::array<uint32_t, kGradientColours> colours;
    bool opaque = true;  // every colour
};
std::shared_ptr<const GradientTable> GradientColours(const BrushData& b);
QGradient::Spread GradientSpread(const BrushData& b);
// Closed polygons in one coordinate space (AreaFill.cpp): what the area filler reads, with no curves and
// no per-element bookkeeping.
struct Polygons {
    std::vector<QPointF> points;
    std::vector<int> ends;  // one past each polygon's last point
    bool winding = true;    // the winding rule, else alternate
    void Close() {
        if (ends.empty() ? !points.empty() : ends.back() < int(points.size())) ends.push_back(int(points.size()));
    }
};
// A path's figures as polygons mapped by `t`, curves cut into chords.
Polygons Flattened(const QPainterPath& path, const QTransform& t);
Polygons Flattened(const GraphicsPath& path, const QTransform& t);
Polygons Mapped(Polygons polygons, const QTransform& t);
QPainterPath ToQPath(const Polygons& polygons);
// Fills polygons (image coordinates) with a solid colour, anti-aliased, source-over, into a 32-bit
// premultiplied or RGB image within `clip`; false for other images or far-off points.
bool FillSolidArea(QImage& image, const QRect& clip, const Polygons& area, const QColor& colour);
// Fills polygons (image coordinates) with a linear gradient brush, as `FillSolidArea` fills a colour, the
// gradient's colours those the toolkit gives each pixel; false (the toolkit must fill) also for a brush
// with a transform or a painter transform beyond a translation.
bool FillGradientArea(QImage& image, const QRect& clip, const Polygons& area, const BrushData& brush,
                      const QTransform& painter);
// The pixel rectangle a path outlines when it is exactly one with whole-pixel corners.
std::optional<QRect> PixelRect(const QPainterPath& path);
// The area a pen covers along `path`, in the path's coordinates; caps the toolkit lacks (triangle,
// anchors, arrows) are added here.
QPainterPath StrokeArea(const QPainterPath& path, const PenData& pen);
// The same area as plain polygons for a solid, round-joined pen with equal plain caps along straight
// figures (RoundOutline.cpp); none for anything else. `deviceScale` sets how finely arcs are cut.
std::optional<Polygons> RoundJoinedArea(const QPainterPath& path, const PenData& pen, double deviceScale);

// Image pixels in a Qt format for a pixel format, and the pixel format a decoded image gets.
QImage::Format QtFormat(PixelFormat f);
PixelFormat FormatOfDecoded(const QImage& decoded);
std::shared_ptr<ImageData> NewImageData(QImage image, PixelFormat format);
QFont MakeFont(const Font& font);

// Text laid out in a layout box as GDI+ lays it out: wrapping, line limit, trimming and
// alignment of StringFormat. Positions are relative to the box's top-left (before any vertical turn).
struct TextLine {
    QString text;
    QPointF at;  // top-left of the line
    double width = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    QRectF box;  // the union of the lines
    double ascent = 0, lineHeight = 0;
    int charsFitted = 0;
};
TextLayout LayoutText(const QString& text, const QFont& font, double width, double height,
                      const StringFormat* format);
QString TextOf(const wchar_t* text, int length);
// Draws one laid-out line with its top-left at line.at, tabs at the format's stops.
void DrawTextLine(QPainter& p, const TextLine& line, double ascent, const QFont& font,
                  const StringFormat* format);

}  // namespace osui::gfx
