/*
 * A flood fill on the page: one colour and a shape that is a polygon, an ellipse or a GDI+ region.
 * The shape is loaded from a file whose extension picks the kind, and the kind then picks the
 * branch in PaintContent, which both Draw and DrawToCache use. Placement comes from the
 * CGraphicObject base and is applied as a transform while painting, so the shape stays in unscaled
 * coordinates. Only Zoom rewrites the shape itself, together with the base's bound.
 */
#include "pagemodel/GraphicFill.h"

#include <list>
#include <string>

#include "CachedDrawing.h"
#include "DocPaths.h"
#include "SvgIo.h"
#include "groundwork/SvgAttr.h"
#include "oscore/Files.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

constexpr int32_t kResourceCodeFill = 7;

// A UTF-16LE text file up to its first NUL (a byte-order mark is dropped).
std::wstring Utf16FileText(const std::string& bytes) {
    std::u16string text;
    // Bytes are taken in pairs, low byte first: 41 00 becomes U+0041. An odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    if (!text.empty() && text.front() == 0xFEFF) text.erase(0, 1);
    return os::FromUtf16(text);
}

LONG Times(LONG v, float f) {
    return PixelOf(float(v) * f);
}

}  // namespace

CGraphicFill::CGraphicFill() : CGraphicResObject(L"Flood") {
    flags_ = 10;
}

CGraphicFill::~CGraphicFill() = default;

// The new shape is read whole before it replaces the old one, so an unreadable file leaves the fill
// as it was.
bool CGraphicFill::LoadShapeFile(const std::wstring& path) {
    if (path.empty()) return false;
    // Without an optional value the file could not be read, and no member has been touched yet.
    const std::optional<std::string> bytes = os::ReadFileBytes(os::ToUtf8(path));
    if (!bytes) return false;
    const std::wstring ext = LowerExtension(path);
    if (ext == L"pt") {
        std::list<POINT> points;
        Svg2Points(Utf16FileText(*bytes).c_str(), points);
        points_.clear();  // a second read replaces the outline, it does not add to it
        // Coordinates from the file are clamped before they are stored, as later arithmetic works
        // on them.
        for (const POINT& p : points) points_.push_back({ClampPixel(p.x), ClampPixel(p.y)});
        shapeKind_ = FILL_SHAPE_POLYGON;
        return true;
    }
    if (ext == L"rc") {
        RECT box{};
        if (Svg2Rect(Utf16FileText(*bytes).c_str(), box)) ellipse_ = ClampRect(box);
        shapeKind_ = FILL_SHAPE_ELLIPSE;
        return true;
    }
    // Any extension other than "pt" and "rc" is taken as serialised GDI+ region data. The
    // constructor cannot return an error, so the status is asked before the old region is
    // replaced.
    auto region = std::make_unique<Region>(reinterpret_cast<const BYTE*>(bytes->data()), int(bytes->size()));
    if (region->GetLastStatus() != Ok) return false;
    region_ = std::move(region);
    shapeKind_ = FILL_SHAPE_REGION;
    return true;
}

int32_t CGraphicFill::SetResPath(const wchar_t* path) {
    // The path is kept even when loading fails. The result is 0 for success and 1 for failure, the
    // reverse of ReadSvg.
    resPath_ = path ? path : L"";
    return LoadShapeFile(resPath_) ? 0 : 1;
}

int32_t CGraphicFill::SetStyle(const wchar_t* name, int32_t value) {
    if (!name) return 0;
    const std::wstring property = name;
    const uint32_t previous = colour_;
    if (property == L"opacity") {
        // Only the alpha byte changes, and only the low 8 bits of value count: 0xFF102030 with
        // value 128 becomes 0x80102030, and the old alpha 255 is returned.
        colour_ = (colour_ & 0x00FFFFFFu) | (uint32_t(value & 0xFF) << 24);
        return static_cast<int32_t>(previous >> 24);
    }
    // Both names set the one colour of the fill, alpha included, and return the whole previous
    // colour.
    if (property == L"fill" || property == L"stroke") {
        colour_ = static_cast<uint32_t>(value);
        return static_cast<int32_t>(previous);
    }
    return 0;
}

int32_t CGraphicFill::HitTest(int32_t x, int32_t y, int32_t flag) {
    // A hit reported by the base wins. The region is asked only for a locked fill that has one.
    if (int32_t code = CGraphicObject::HitTest(x, y, flag)) return code;
    if (locked_ && region_) return region_->IsVisible(float(x), float(y)) ? HIT_BODY : 0;
    return 0;
}

IGraphicObject* CGraphicFill::Clone() {
    auto* clone = new CGraphicFill;
    CopyBaseTo(clone);
    // The clone needs its own region because each fill owns and deletes its own; the vector,
    // rectangle and string copy by value. The caller owns the returned object.
    if (region_) clone->region_.reset(region_->Clone());
    clone->points_ = points_;
    clone->shapeKind_ = shapeKind_;
    clone->ellipse_ = ellipse_;
    clone->colour_ = colour_;
    clone->resPath_ = resPath_;
    return clone;
}

void CGraphicFill::Zoom(float factor) {
    if (!IsZoomFactor(factor)) return;
    CGraphicObject::Zoom(factor);
    // The shape must follow the bound the base has just scaled, or the painting would leave its
    // frame. A polygon corner at 10 goes to 15 at factor 1.5.
    for (POINT& p : points_) p = {Times(p.x, factor), Times(p.y, factor)};
    if (!IsRectNull(ellipse_))
        ellipse_ = {Times(ellipse_.left, factor), Times(ellipse_.top, factor), Times(ellipse_.right, factor),
                    Times(ellipse_.bottom, factor)};
    if (region_) {
        // Scaling the region scales each of its scan rectangles by the factor.
        Matrix scale;
        scale.Scale(factor, factor);
        region_->Transform(&scale);
    }
}

// ---- painting ----

void CGraphicFill::PaintContent(Graphics* g) {
    SolidBrush brush(Color{colour_});
    switch (shapeKind_) {
        case FILL_SHAPE_POLYGON: {
            std::vector<PointF> corners;
            for (const POINT& p : points_) corners.push_back({float(p.x), float(p.y)});
            // Without corners there is no array to hand over, so an empty outline paints nothing.
            // Winding mode keeps parts filled where the outline overlaps itself in the same
            // direction.
            if (!corners.empty())
                g->FillPolygon(&brush, corners.data(), int(corners.size()), FillModeWinding);
            break;
        }
        case FILL_SHAPE_ELLIPSE:
            // The ellipse is drawn 2 pixels smaller than its box in both directions: a box from 0
            // to 100 gives a width of 98.
            g->FillEllipse(&brush, float(ellipse_.left), float(ellipse_.top),
                           float(ellipse_.right - ellipse_.left - 2),
                           float(ellipse_.bottom - ellipse_.top - 2));
            break;
        default:
            // The kind may stand here without a region having been loaded; nothing is painted
            // then.
            if (region_) g->FillRegion(&brush, region_.get());
            break;
    }
}

void CGraphicFill::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    // The container confines the smoothing, clip and transform set below, so the caller's graphics
    // state is back before the base draws.
    const GraphicsContainer container = g->BeginContainer();
    if (antialias) g->SetSmoothingMode(SmoothingModeAntiAlias);
    if (clip)
        g->IntersectClip(RectF{float(clip->left), float(clip->top), float(clip->right - clip->left),
                               float(clip->bottom - clip->top)});
    // Applied after the clip, so that the clip stays in page coordinates and is not scaled or
    // turned with the object.
    ApplyTransform(g);
    PaintContent(g);
    g->EndContainer(container);
    CGraphicObject::Draw(g, clip, antialias);
}

void CGraphicFill::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->skipFlag) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    PaintContent(g);
    // Copied only after PaintContent, since the window receives whatever the cached drawing holds
    // at this moment.
    CopyCachedArea(context, CachedArea());
    g->EndContainer(container);
    NotifyRedraw(context);
}

// ---- page element ----

int32_t CGraphicFill::WriteSvg(SvgIoContext* context) {
    XmlNode element = AddElement(context, L"g");
    if (!element) return 0;
    // Must be set up before the base writes, so that its attributes and the ones below go to this
    // element.
    ElementScope scope(context, element);
    CGraphicObject::WriteSvg(context);
    std::wstring fill;
    float opacity = 1;
    // A colour that cannot be expressed is written as opaque white, so the file still gets both
    // attributes.
    if (!ColorGdiplus2Svg(Color{colour_}, fill, opacity)) {
        fill = L"#ffffff";
        opacity = 1;
    }
    SetText(context, L"fill", fill);
    SetFloat(context, L"opacity", opacity);
    WriteHref(context, L"drawobjects\\");
    return 1;
}

int32_t CGraphicFill::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    CGraphicObject::ReadSvg(context);
    bool present = false;
    std::wstring fill = AttributeText(context, L"fill", &present);
    // A missing fill is read as black with the element's opacity, whereas a fill that cannot be
    // parsed gives fully opaque black.
    if (!present) fill = L"#000000";
    Color colour{0xFF000000};
    if (!ColorSvg2Gdiplus(fill.c_str(), colour, AttributeFloat(context, L"opacity", 1.0f)))
        colour.Argb = 0xFF000000;
    colour_ = colour.Argb;
    const std::wstring href = AttributeText(context, L"xlink:href", &present);
    // An element without a link counts as read, only without a newly loaded shape. A link that
    // cannot be resolved or loaded returns 0.
    if (!present) return 1;
    const std::wstring path =
        ResolveReadPath(context, href, kResourceCodeFill, 1, ResolverAnswer::WhenNonzero);
    if (path.empty()) return 0;
    resPath_ = path;
    return LoadShapeFile(resPath_) ? 1 : 0;
}
