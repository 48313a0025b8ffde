// The presentation half of the export: each visible page becomes one slide with its background, and
// each object native shapes by its category and type, or a picture of the object where the
// presentation has no matching kind.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "DocFolders.h"
#include "Events.h"
#include "Export.h"
#include "Import.h"
#include "groundwork/SvgAttr.h"
#include "groundwork/Xml.h"
#include "interfaces/PenShape.h"
#include "oscore/Files.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"

namespace docvault {
namespace {

uint32_t ToBgr(uint32_t argb) {
    return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
}
int32_t AlphaOf(uint32_t argb) {
    return int32_t(argb >> 24);
}

ShapeRectInfo BoxRecord(const RECT& r, float angle, float offsetX = 0, float offsetY = 0) {
    return ShapeRectInfo{32, r.left, r.top, r.right, r.bottom, angle, offsetX, offsetY};
}

ShapeLineInfo LineRecord(int32_t width, uint32_t argb, int32_t dash, int32_t startCap = 0, int32_t endCap = 0) {
    return ShapeLineInfo{40, 1, width, startCap, 0, endCap, 0, ToBgr(argb), AlphaOf(argb), dash};
}

template <class Interface>
Interface* InterfaceOf(IGraphicObject& object, const wchar_t* name) {
    void* out = nullptr;
    return object.GetInterface(name, &out) == 0 ? static_cast<Interface*>(out) : nullptr;
}

// What the objects of one page are exported with.
struct SlideContext {
    IPPTEmporterS& ppt;
    std::wstring folder;  // the working folder, with a trailing separator
    PictureFormatInfo format{};

    // Files from outside the working folder are never embedded.
    bool Inside(const std::wstring& path) const { return IsInsideFolder(folder, path); }
};

// The object as the board draws it, the part inside `box` (page pixels), into a PNG of that size.
bool RenderObjectToPicture(IGraphicObject& object, const RECT& box, const std::wstring& png) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) return false;
    osui::gfx::Bitmap bitmap(width, height);
    {
        osui::gfx::Graphics g(&bitmap);
        g.Clear(osui::gfx::Color{0x00FFFFFFu});
        g.TranslateTransform(-float(box.left), -float(box.top));
        object.Draw(&g, nullptr, 1);
    }
    return bitmap.Save(png.c_str(), &osui::gfx::EncoderPng()) == osui::gfx::Ok;
}

// A picture of the object in place of a native shape; the picture holds the object turned as it is,
// so it is placed unturned.
int32_t ExportAsPicture(SlideContext& c, IGraphicObject& object, const RECT& box) {
    const std::wstring png = c.folder + L"Temp/~Object.png";
    os::CreateFolderTree(os::ToUtf8(c.folder + L"Temp"));
    int32_t result = 0;
    if (RenderObjectToPicture(object, box, png)) result = c.ppt.AddPictureFile(BoxRecord(box, 0), png.c_str(), c.format) == 0 ? 1 : 0;
    os::DeleteFileAt(os::ToUtf8(png));
    return result;
}

// Moved by the object's offset, scaled about its middle and turned, as the board shows the object.
void PlaceLikeTheObject(SlideContext& c, IGraphicObject& object) {
    float ox = 0, oy = 0, sx = 1, sy = 1;
    object.GetOffset(&ox, &oy);
    object.GetScale(&sx, &sy);
    c.ppt.MoveBy(int32_t(ox), int32_t(oy));
    c.ppt.Scale(sx, sy, 0);
    c.ppt.Rotate(object.GetAngle());
}

std::vector<POINT> Truncated(const PointFList& points) {
    std::vector<POINT> out;
    out.reserve(points.size());
    for (const osui::gfx::PointF& p : points) out.push_back(POINT{LONG(p.X), LONG(p.Y)});
    return out;
}

int32_t ExportPenStrokes(SlideContext& c, IGraphicObject& object) {
    IGraphicPen* pen = InterfaceOf<IGraphicPen>(object, L"pen");
    if (!pen) return 0;
    RECT bound{};
    object.GetBound(&bound, 1);
    const ShapeRectInfo box = BoxRecord(bound, object.GetAngle());
    PointFStrokes strokes;
    pen->GetStrokes(&strokes, 0);
    const auto style = [&](const wchar_t* name) {
        const int32_t value = object.GetStyle(name);
        return value == kNoStyleValue ? 0 : value;
    };
    const ShapeLineInfo line = LineRecord(style(L"stroke-width"), uint32_t(style(L"stroke")), style(L"stroke-dasharray"),
                                          style(L"marker-start"), style(L"marker-end"));
    for (const PointFList& stroke : strokes) {
        // A stroke without points makes no shape: the styling would go to the shape before it.
        if (stroke.empty()) continue;
        const std::vector<POINT> points = Truncated(stroke);
        if (c.ppt.AddStroke(box, int32_t(points.size()), points.data()) != 0) continue;
        c.ppt.SetLineStyle(line);
        PlaceLikeTheObject(c, object);
    }
    return 1;
}

// The bounding box of the shape's own outline turned as it stands: the update box without the margins
// the board paints with, which would make the exported shape larger than the drawn one.
RECT TurnedOutlineBox(IGraphicObject& object, IGraphicShape& shape, const RECT& update) {
    PointFList points;
    shape.GetPoints(&points);
    if (points.size() < 2) return update;
    using Point = osui::gfx::PointF;
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.X < b.X; });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.Y < b.Y; });
    float sx = 1, sy = 1;
    object.GetScale(&sx, &sy);
    const double w = (maxX->X - minX->X) * std::fabs(sx), h = (maxY->Y - minY->Y) * std::fabs(sy);
    RECT bound{};
    object.GetBound(&bound, 1);
    const double cx = (bound.left + bound.right) / 2.0, cy = (bound.top + bound.bottom) / 2.0;
    const double t = object.GetAngle() * 3.14159265358979 / 180, cs = std::fabs(std::cos(t)), sn = std::fabs(std::sin(t));
    const double W = w * cs + h * sn, H = w * sn + h * cs;
    return RECT{LONG(std::lround(cx - W / 2)), LONG(std::lround(cy - H / 2)), LONG(std::lround(cx + W / 2)),
                LONG(std::lround(cy + H / 2))};
}

int32_t ExportShape(SlideContext& c, IGraphicObject& object, const RECT& update, const std::wstring& type) {
    IGraphicShape* shape = InterfaceOf<IGraphicShape>(object, L"shape");
    if (!shape) return 1;
    tagShapeStyle style{};
    shape->GetShapeStyle(&style);
    const float angle = object.GetAngle();
    if (type == L"rectangle") {
        c.ppt.AddRectangle(BoxRecord(TurnedOutlineBox(object, *shape, update), angle));
        c.ppt.Rotate(angle);
    } else if (type == L"circle") {
        c.ppt.AddCircle(BoxRecord(TurnedOutlineBox(object, *shape, update), angle));
    } else if (type == L"ellipse") {
        c.ppt.AddEllipse(BoxRecord(TurnedOutlineBox(object, *shape, update), angle));
        c.ppt.Rotate(angle);
    } else {
        PointFList controls;
        shape->GetPoints(&controls);
        std::vector<POINT> points = Truncated(controls);
        // A shape of no control points (the compasses' arc with its centre dot) is given as it is drawn.
        if (points.empty()) return ExportAsPicture(c, object, update);
        if (type != L"beeline") points.push_back(points.front());  // a closed outline
        const ShapeRectInfo box = BoxRecord(update, 0);
        const int32_t count = int32_t(points.size());
        if (type == L"diamond") c.ppt.AddDiamond(box, count, points.data());
        else if (type == L"hexagon") c.ppt.AddHexagon(box, count, points.data());
        else c.ppt.AddOutline(box, count, points.data());
        PlaceLikeTheObject(c, object);
    }
    if (style.styleFill) c.ppt.SetFillStyle(ShapeFillInfo{16, 1, 255, ToBgr(style.styleFillColour)});
    else if (type != L"beeline") c.ppt.SetFillStyle(ShapeFillInfo{16, 1, 1, 0});  // almost clear
    c.ppt.SetLineStyle(LineRecord(int32_t(style.width), style.strokeColour, style.dashStyle, style.startCap, style.endCap));
    return 1;
}

// Media is embedded behind an icon at its play rectangle's centre; audio has a 26 x 26 box.
int32_t ExportMedia(SlideContext& c, IGraphicObject& object, const std::wstring& type) {
    IGraphicActive* active = InterfaceOf<IGraphicActive>(object, L"active");
    if (!active) return 1;
    const std::wstring path = active->GetMediaPath();
    RECT play{};
    active->GetPlayRect(&play);
    if (type == L"audio") play = RECT{play.left, play.top, play.left + 26, play.top + 26};
    if (path.empty() || !c.Inside(path)) return 1;
    c.ppt.AddMedia(BoxRecord(play, object.GetAngle()), path.c_str());
    return 1;
}

int32_t ExportPicture(SlideContext& c, IGraphicObject& object, const RECT& update) {
    IGraphicResObject* resource = InterfaceOf<IGraphicResObject>(object, L"Resource");
    if (!resource) return 0;
    std::wstring path;
    resource->GetResPath(path);
    for (const wchar_t* skipped : {L".pt", L".rc", L".rgn"})
        if (path.find(skipped) != std::wstring::npos) return 1;
    if (path.empty() || !c.Inside(path)) return 1;
    const float angle = object.GetAngle();
    c.ppt.AddPictureFile(BoxRecord(update, angle), path.c_str(), c.format);
    c.ppt.Rotate(angle);
    return 1;
}

// The frame style of a text written into its element (the "rect" child), read back.
TextFrameStyle FrameStyleOf(IXmlStream& stream, XmlNode element) {
    TextFrameStyle style{0, 0xFF000000u, 0xFF000000u, 0, 2.0f};
    XmlNode rect = stream.SelectNode(element, L"rect");
    if (!rect) return style;
    std::wstring value;
    osui::gfx::Color colour;
    if (stream.GetAttributeBstr(rect, L"stroke", value) && ColorSvg2Gdiplus(value.c_str(), colour, 1.0f)) {
        style.flags |= 0x01;
        style.strokeColor = colour.Argb;
        stream.GetAttributeFloat(rect, L"stroke-width", style.strokeWidth, 2.0f);
        if (stream.GetAttributeBstr(rect, L"stroke-dasharray", value)) {
            int dash = 0;
            if (DashSvg2Gdiplus(value.c_str(), dash)) style.dashStyle = dash;
        }
    }
    if (stream.GetAttributeBstr(rect, L"fill", value) && ColorSvg2Gdiplus(value.c_str(), colour, 1.0f)) {
        style.flags |= 0x20;
        style.fillColor = colour.Argb;
    }
    return style;
}

int32_t ExportTextObject(SlideContext& c, IGraphicObject& object) {
    IXmlStream* stream = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
    if (!stream) return 0;
    std::unique_ptr<IXmlStream, void (*)(IXmlStream*)> owner(stream, [](IXmlStream* s) { s->Release(); });
    if (!stream->Create(L"g")) return 0;
    SvgIoContext context{stream, stream->GetRoot(), c.folder, 2000, 0, nullptr};
    if (!object.WriteSvg(&context)) return 0;
    // The box where the board shows the text, its offset taken in: a text image's own bound (flag 1)
    // leaves the offset out, a typed text's holds it, and a move by the offset would take that twice.
    RECT bound{};
    object.GetBound(&bound, 0);
    float ox = 0, oy = 0;
    object.GetOffset(&ox, &oy);
    const float angle = object.GetAngle();
    const int32_t reserved[9] = {};
    if (c.ppt.AddText(BoxRecord(bound, angle, ox, oy), reserved, stream) != 0) return 0;
    c.ppt.Rotate(angle);
    // The text object hands out no text interface: its frame style is read from what it wrote.
    const TextFrameStyle frame = FrameStyleOf(*stream, stream->GetFirstChild(stream->GetRoot()));
    ShapeLineInfo line{40, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ShapeFillInfo fill{16, 0, 0, 0};
    if (frame.flags & 0x01) line = LineRecord(int32_t(frame.strokeWidth), frame.strokeColor, frame.dashStyle);
    if (frame.flags & 0x20) fill = ShapeFillInfo{16, 1, AlphaOf(frame.fillColor), ToBgr(frame.fillColor)};
    c.ppt.SetLineStyle(line);
    c.ppt.SetFillStyle(fill);
    return 1;
}

int32_t ExportObjectToSlide(SlideContext& c, IGraphicObject* object) {
    if (!object) return 0;
    std::wstring category, type;
    object->GetCategory(category);
    object->GetType(type);
    RECT update{};
    object->GetUpdateRect(&update);
    if (category == L"pen") {
        if (type == L"normalpen" || type == L"transpen") return ExportPenStrokes(c, *object);
        return ExportAsPicture(c, *object, update);  // brush, rainbow and flat nibs
    }
    if (category == L"shape") return ExportShape(c, *object, update, type);
    if (category == L"active") return ExportMedia(c, *object, type);
    if (category == L"Resource") {
        if (type == L"textimage") return ExportTextObject(c, *object);
        if (type == L"image") return ExportPicture(c, *object, update);
        if (type == L"Flood" && object->GetAngle() == 0) {
            const RECT inner{update.left + 8, update.top + 8, update.right - 8, update.bottom - 8};
            const int32_t result = ExportAsPicture(c, *object, inner);
            if (result) c.ppt.Rotate(0);
            return result;
        }
        return 1;
    }
    // Typed text stays text the presentation can edit; a text it cannot take is given as drawn.
    if (category == L"text") return ExportTextObject(c, *object) ? 1 : ExportAsPicture(c, *object, update);
    return 1;
}

void ExportObjectOrItsPicture(SlideContext& c, IGraphicObject* object) {
    try {
        ExportObjectToSlide(c, object);
        return;
    } catch (const std::exception&) {
    }
    try {
        RECT update{};
        object->GetUpdateRect(&update);
        ExportAsPicture(c, *object, update);
    } catch (const std::exception&) {
    }
}

void ExportBackground(SlideContext& c, IDrawPage& page) {
    PageBgInfo record{};
    // A page without a background record is white, as the board and the PDF export show it.
    if (!page.GetBackground(&record)) record.colour = 0xFFFFFFFFu;
    const std::wstring image = record.path ? std::wstring(record.path, record.path + std::char_traits<char16_t>::length(record.path)) : L"";
    delete[] record.path;
    if (image.empty() || !c.Inside(image)) {
        c.ppt.SetBackgroundColor(ToBgr(record.colour), 1.0f - float(AlphaOf(record.colour)) / 255.0f);
        return;
    }
    if (record.imageWidth == 0 || record.imageHeight == 0) {
        c.ppt.SetBackgroundPicture(image.c_str(), 0);
        return;
    }
    SIZE size{0, 0};
    page.GetSize(&size);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    page.GetMargins(&left, &top, &right, &bottom);
    if (left == 0 && top == 0 && right == 0 && bottom == 0) {
        c.ppt.SetBackgroundPicture(image.c_str(), 0);
        return;
    }
    RECT box{left, top, size.cx - right, size.cy - bottom};
    if (box.right - box.left > record.imageWidth || box.bottom - box.top > record.imageHeight)
        box = RECT{left, top, left + record.imageWidth, top + record.imageHeight};
    c.ppt.AddPictureFile(BoxRecord(box, 0), image.c_str(), c.format);
}

}  // namespace

int32_t BeginPresentationExport(ExportState& state, const std::wstring& path) {
    state.ppt = static_cast<IPPTEmporterS*>(MakeExporter(state, L"CPPTExmporter"));
    if (!state.ppt) return 0;
    ProgressStep();
    state.ppt->SetOption(state.option);
    ProgressStep();
    int32_t opened = 1;
    try {
        opened = state.ppt->Open(path.c_str(), SIZE{state.width, state.height});
    } catch (const std::exception&) {
        opened = 1;
    }
    ProgressStep();
    return opened == 0 ? 1 : 0;
}

int32_t ExportPageToSlide(ExportState& state, IDrawPage* shown) {
    if (!state.fs || !shown) return 0;
    const PageInHand inHand(*shown, *state.fs);
    IDrawPage* page = &inHand.page();
    int32_t number = 0;
    if (state.ppt->AddSlide(&number) != 0) return 0;
    std::wstring folder;
    state.fs->GetDocFolder(folder);
    SlideContext c{*state.ppt, WithSeparator(folder)};
    // What the presentation refuses (a picture it cannot read, a background or an object) is left out
    // alone: an object is then given as a picture of it as the board draws it, and the rest of the
    // page goes on.
    try {
        ExportBackground(c, *page);
    } catch (const std::exception&) {
    }
    GraphicObjectList objects;
    page->GetAllObjects(&objects, false);
    ProgressStep();
    for (IGraphicObject* object : objects) ExportObjectOrItsPicture(c, object);
    ProgressStep();
    return 1;
}

}  // namespace docvault
