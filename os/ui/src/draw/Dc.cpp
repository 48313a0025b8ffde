// Device contexts, object selection, saved states and the drawing objects themselves.
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>

#include "DrawCore.h"
#include "osui/Fonts.h"
#include "osui/Window.h"
#include "osui/Screens.h"

using namespace osui::detail;

namespace osui::detail {
namespace {

// The stock mark is set before the object goes into the table, so no handle to it exists while it
// is unmarked. DeleteObject relies on the mark to leave these shared objects in place.
template <class T>
HGDIOBJ MakeStock(std::shared_ptr<T> o) {
    o->stock = true;
    return AddObject(std::move(o));
}

// A negative width is raised to 0, and the mask drops the top byte of the colour, so only the
// three colour bytes are stored. CreatePen and ExtCreatePen both come through here and need no
// such checks of their own.
std::shared_ptr<PenObject> NewPen(DWORD style, int width, COLORREF colour) {
    auto p = std::make_shared<PenObject>();
    p->style = style;
    p->width = std::max(width, 0);
    p->colour = colour & 0xFFFFFF;
    return p;
}

std::shared_ptr<BrushObject> NewBrush(UINT style, COLORREF colour, int hatch = 0) {
    auto b = std::make_shared<BrushObject>();
    b->style = style;
    b->colour = colour & 0xFFFFFF;
    b->hatch = hatch;
    return b;
}

std::shared_ptr<FontObject> NewFont(const LOGFONTW& log) {
    auto f = std::make_shared<FontObject>();
    f->log = log;
    // The caller's array may be filled to its last element with no terminator. Ending it here lets
    // later readers treat the name as an ordinary string, at worst one character shorter.
    f->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return f;
}

// The array is indexed by the stock constants themselves. A slot that Stocks() does not fill stays
// null, and StockObject then returns null for it just as for an index out of range.
struct Stock {
    std::array<HGDIOBJ, 20> objects{};
    HGDIOBJ defaultBitmap = nullptr;  // the 1x1 monochrome bitmap of a fresh memory DC
};

// Built on the first call, and by one thread only, since the initialiser of a local static runs
// once. The struct is allocated and not freed, so the handles stay usable while other statics are
// being destroyed at exit. Nothing inside the initialiser may call Stocks() or StockObject(): that
// would enter the same initialisation again.
Stock& Stocks() {
    static Stock* s = [] {
        auto* st = new Stock;
        st->objects[WHITE_BRUSH] = MakeStock(NewBrush(BS_SOLID, RGB(255, 255, 255)));
        st->objects[LTGRAY_BRUSH] = MakeStock(NewBrush(BS_SOLID, RGB(192, 192, 192)));
        st->objects[GRAY_BRUSH] = MakeStock(NewBrush(BS_SOLID, RGB(128, 128, 128)));
        st->objects[DKGRAY_BRUSH] = MakeStock(NewBrush(BS_SOLID, RGB(64, 64, 64)));
        st->objects[BLACK_BRUSH] = MakeStock(NewBrush(BS_SOLID, 0));
        st->objects[NULL_BRUSH] = MakeStock(NewBrush(BS_NULL, 0));
        st->objects[WHITE_PEN] = MakeStock(NewPen(PS_SOLID, 1, RGB(255, 255, 255)));
        st->objects[BLACK_PEN] = MakeStock(NewPen(PS_SOLID, 1, 0));
        st->objects[NULL_PEN] = MakeStock(NewPen(PS_NULL, 1, 0));
        LOGFONTW log{};
        // A negative height is an em size in pixels, so this font is 12 pixels and the next one
        // 16. The one LOGFONTW can be changed and used again because NewFont copies it.
        log.lfHeight = -12;
        log.lfWeight = FW_NORMAL;
        std::wcscpy(log.lfFaceName, L"MS Shell Dlg");
        st->objects[DEFAULT_GUI_FONT] = MakeStock(NewFont(log));
        log.lfHeight = -16;
        log.lfWeight = FW_BOLD;
        std::wcscpy(log.lfFaceName, L"Tahoma");
        st->objects[SYSTEM_FONT] = MakeStock(NewFont(log));
        auto dcBrush = NewBrush(BS_SOLID, RGB(255, 255, 255));
        dcBrush->dcBrush = true;
        st->objects[DC_BRUSH] = MakeStock(dcBrush);
        auto dcPen = NewPen(PS_SOLID, 1, 0);
        dcPen->dcPen = true;
        st->objects[DC_PEN] = MakeStock(dcPen);
        auto bm = std::make_shared<BitmapObject>();
        bm->pixels = NewPixels(1, 1, NativeFormat(), 0xFF000000u);
        bm->pixels->mono = true;
        bm->bitsPerPixel = 1;
        st->defaultBitmap = MakeStock(bm);
        return st;
    }();
    return *s;
}

// Pairs the handle with the object it finds, the same pair SelectObject stores: the handle is what
// callers get back, the object is what keeps the selection alive.
template <class T>
Selected<T> SelectStock(HGDIOBJ h) {
    return {h, Find<T>(h)};
}

// Only a memory DC starts with a bitmap. SelectObject refuses bitmaps for the other kinds, so
// their slot stays as DcState creates it, and GetDeviceCaps asks the screen for their depth.
void InitState(DcState& s, bool memory) {
    s.pen = SelectStock<PenObject>(StockObject(BLACK_PEN));
    s.brush = SelectStock<BrushObject>(StockObject(WHITE_BRUSH));
    s.font = SelectStock<FontObject>(StockObject(SYSTEM_FONT));
    if (memory) s.bitmap = SelectStock<BitmapObject>(Stocks().defaultBitmap);
}

// Every DC is made here. The state is filled in before AddObject, so a handle always leads to a DC
// that already has a pen, brush and font. Without a paint clip the field keeps its initial value.
HDC NewDc(DcKind kind, HWND hwnd, bool clientArea, const RECT* paintClip) {
    auto dc = std::make_shared<DcObject>();
    dc->dcKind = kind;
    dc->hwnd = hwnd;
    dc->clientArea = clientArea;
    if (paintClip) {
        // A RECT excludes its right and bottom edges, while a QRect built from two points includes
        // both. Hence the 1 taken off: left 10 and right 30 become columns 10 to 29, still 20
        // wide.
        dc->paintClip = QRect(QPoint(paintClip->left, paintClip->top),
                              QPoint(paintClip->right - 1, paintClip->bottom - 1));
    }
    InitState(dc->state, kind == DcKind::Memory);
    return static_cast<HDC>(AddObject(dc));
}

}  // namespace

const QFont& FontObject::qfont() {
    // The font is made at the first use, once, even if several threads ask together. Changing log
    // after that has no effect on the font returned, so it must be complete before the first call.
    std::call_once(made_, [this] { font_ = MakeQFont(log); });
    return font_;
}

HGDIOBJ StockObject(int which) {
    if (which < 0 || which >= int(Stocks().objects.size())) return nullptr;
    return Stocks().objects[size_t(which)];
}

namespace {

// The Chinese system faces drawn with a stand-in: their cell is one em, the stand-in's about 1.45 em,
// and their average width is that of their Latin letters, where the stand-in's counts its CJK glyphs.
// Sized by the stand-in's own metrics, their texts would come out two thirds as high and squeezed to
// half their width.
struct FaceMetrics {
    // Cell height in ems: with 1.0 a font of 16 pixels has a cell of 16 pixels.
    double cell;
};

// The face and the list are compared as strings of the toolkit, each converted once: a text measured
// with a font of its own makes the font anew, and the conversions were most of that.
std::optional<FaceMetrics> StoodInFaceMetrics(const std::wstring& face, const std::wstring& drawnWith) {
    // Each face is listed under its Chinese and its Latin name, as a LOGFONTW may carry either.
    static const QStringList kSquareCellFaces = {QStringLiteral(u"宋体"), QStringLiteral("SimSun"),
                                                 QStringLiteral(u"新宋体"), QStringLiteral("NSimSun"),
                                                 QStringLiteral(u"黑体"), QStringLiteral("SimHei"),
                                                 QStringLiteral(u"楷体"), QStringLiteral("KaiTi"),
                                                 QStringLiteral(u"仿宋"), QStringLiteral("FangSong")};
    const QString name = QString::fromStdWString(face);
    // If the mapping returned the face that was asked for, nothing stands in for it and its own
    // metrics are the right ones. An empty result tells MakeQFont to measure the font itself.
    if (name.compare(QString::fromStdWString(drawnWith), Qt::CaseInsensitive) == 0) return std::nullopt;
    if (kSquareCellFaces.contains(name, Qt::CaseInsensitive)) return FaceMetrics{1.0};
    return std::nullopt;
}

}  // namespace

// The order of steps matters: the face is settled first, then the size, then weight and slant, and
// the stretch comes last, because the average width it is worked out from depends on all of those.
QFont MakeQFont(const LOGFONTW& log) {
    // The length is bounded by the array, so a name without a terminator is not read past its end.
    std::wstring face(log.lfFaceName, wcsnlen(log.lfFaceName, LF_FACESIZE));
    if (face.empty() && log.lfCharSet == GB2312_CHARSET) face = L"SimSun";  // the system's CJK face
    const std::wstring drawnWith = osui::MapFontFamily(face);
    const std::optional<FaceMetrics> known = StoodInFaceMetrics(face, drawnWith);
    QFont f(QString::fromStdWString(drawnWith));
    // Heights and widths come from files too: they are held within the largest size the layer draws, and
    // what is computed from them is computed in double.
    constexpr int kLargestPixels = 16384;
    // Both ends matter: Qt rejects a pixel size of 0 or less, and the upper bound keeps the
    // conversion to int in range. Negating the lowest 32-bit height would overflow as an integer;
    // as a double it is simply held at 16384.
    const auto held = [](double pixels) { return int(std::clamp(pixels, 1.0, double(kLargestPixels))); };
    // Height 0 asks for a default size, taken here as an em of 12 pixels.
    const double h = log.lfHeight == 0 ? -12.0 : double(log.lfHeight);
    if (h < 0) {
        f.setPixelSize(held(-h));
    } else {
        // A positive height is the cell height (ascent + descent): scale the em size to fit it.
        f.setPixelSize(held(h));
        // The metrics are taken with the wanted cell height set as the em size, which gives the
        // ratio of cell to em for this face.
        QFontMetricsF m(f);
        double cell = known ? known->cell * f.pixelSize() : m.ascent() + m.descent();
        // The size is multiplied by em over cell and rounded. For height 20 and a measured cell of
        // 25: 20 * 20 / 25 + 0.5 = 16.5, so 16 pixels. For a stood-in face the cell is 20 as well
        // and the result stays 20. A font that reports no height keeps the size already set.
        if (cell > 0) f.setPixelSize(held(double(f.pixelSize()) * double(f.pixelSize()) / cell + 0.5));
    }
    // Weight 0 means no preference and becomes normal. The rest is held to 1 to 1000, the range Qt
    // takes for a weight, so the cast below is valid even for values that are not one of the named
    // weights.
    int weight = log.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(log.lfWeight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(log.lfItalic != 0);
    f.setUnderline(log.lfUnderline != 0);
    f.setStrikeOut(log.lfStrikeOut != 0);
    // A width of 0 or less leaves the font at its natural width.
    if (log.lfWidth > 0) {
        QFontMetricsF m(f);
        // A stood-in face is measured by its Latin letters, as the face it stands for is.
        double avg = known ? m.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyz")) / 26.0
                           : m.averageCharWidth();
        // At most ten times as wide: FreeType fails to render some glyphs stretched 30 to 40 times (a
        // CJK face at 46 to 64 pixels), and Qt then draws from a glyph it never got.
        if (avg > 0) f.setStretch(int(std::clamp(100.0 * log.lfWidth / avg, 1.0, 1000.0)));
    }
    if (log.lfQuality == NONANTIALIASED_QUALITY) f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

}  // namespace osui::detail

// ---- device contexts ----

HDC CreateCompatibleDC(HDC hdc) {
    // Null is accepted, but a handle that is not a live DC is refused. Nothing is taken over from
    // the given DC: the new one has the default state and the 1x1 bitmap, so a bitmap has to be
    // selected before drawing anything larger.
    if (hdc && !FindDc(hdc)) return nullptr;
    return NewDc(DcKind::Memory, nullptr, true, nullptr);
}

BOOL DeleteDC(HDC hdc) {
    auto dc = FindDc(hdc);
    if (!dc || dc->dcKind != DcKind::Memory) return FALSE;  // window and screen DCs are released
    return RemoveObject(hdc) ? TRUE : FALSE;
}

namespace osui {
HDC OpenWindowDC(HWND hwnd, bool clientArea, const RECT* paintClip) {
    // Without a window the result is a screen DC, and clientArea and paintClip are ignored. GetDC
    // and GetWindowDC therefore give the same kind of DC for a null window.
    if (!hwnd) return NewDc(DcKind::Screen, nullptr, true, nullptr);
    if (!::IsWindow(hwnd)) return nullptr;  // a destroyed window has no DC
    return NewDc(DcKind::Window, hwnd, clientArea, paintClip);
}
// The counterpart of DeleteDC: each refuses the kinds the other one removes, so a DC can only be
// closed by the call that matches how it was made.
bool CloseWindowDC(HDC hdc) {
    auto dc = FindDc(hdc);
    if (!dc || dc->dcKind == DcKind::Memory) return false;
    return RemoveObject(hdc);
}
size_t LiveGdiObjectCount() {
    return ObjectCount();
}
}  // namespace osui

HDC GetDC(HWND hwnd) {
    return osui::OpenWindowDC(hwnd, true, nullptr);
}
HDC GetWindowDC(HWND hwnd) {
    return osui::OpenWindowDC(hwnd, false, nullptr);
}
int ReleaseDC(HWND hwnd, HDC hdc) {
    auto dc = FindDc(hdc);
    // The window must be the one the DC was opened for, which is null for a screen DC. A memory DC
    // has a null window too and passes this test with a null hwnd; CloseWindowDC then refuses it.
    if (!dc || dc->hwnd != hwnd) return 0;
    return osui::CloseWindowDC(hdc) ? 1 : 0;
}
HWND WindowFromDC(HDC hdc) {
    auto dc = FindDc(hdc);
    // Null does not by itself mean a bad handle: screen and memory DCs have no window either.
    return dc ? dc->hwnd : nullptr;
}

int SaveDC(HDC hdc) {
    auto dc = FindDc(hdc);
    if (!dc) return 0;
    // The copied state holds references to the selected objects, so an object deleted after the
    // save can still be drawn with once that level is restored.
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    int count = int(dc->saved.size());
    // Positive levels are the numbers SaveDC returned, negative ones count back from the newest.
    // With 3 states saved, -1 gives 3 and -3 gives 1. Level 0 and anything beyond the stack fail
    // and change nothing.
    int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count) return FALSE;
    dc->state = dc->saved[size_t(target - 1)];
    // The restored level goes as well as those above it: restoring level 2 of 3 leaves one. The
    // state has to be copied out first, as this destroys it.
    dc->saved.resize(size_t(target - 1));
    return TRUE;
}

// The object is looked up by its kind and put into the matching slot of the state. The caller gets
// the previous handle and is expected to select it again later; null means that nothing was
// changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    auto dc = FindDc(hdc);
    ObjectPtr o = FindObject(object);
    if (!dc || !o) return nullptr;
    DcState& s = dc->state;
    // Handle and object are replaced together. Drawing uses the object, so if one were left
    // behind, GetCurrentObject would name something other than what is drawn with.
    auto swap = [&](auto& slot, auto typed) -> HGDIOBJ {
        HGDIOBJ old = slot.handle;
        slot.handle = object;
        slot.object = typed;
        return old;
    };
    switch (o->kind) {
        case Kind::Pen:
            return swap(s.pen, std::static_pointer_cast<PenObject>(o));
        case Kind::Brush:
            return swap(s.brush, std::static_pointer_cast<BrushObject>(o));
        case Kind::Font:
            return swap(s.font, std::static_pointer_cast<FontObject>(o));
        case Kind::Bitmap:
            // Only a memory DC draws into a bitmap of the caller's choice.
            if (dc->dcKind != DcKind::Memory) return nullptr;
            return swap(s.bitmap, std::static_pointer_cast<BitmapObject>(o));
        case Kind::Region: {
            auto r = std::static_pointer_cast<RegionObject>(o);
            // The region is copied into the clip and has no slot of its own, so the caller may
            // change or delete it afterwards. What is returned is a complexity code in the shape
            // of a handle, not the previous region, and must not be selected back.
            s.clip = r->region;
            return reinterpret_cast<HGDIOBJ>(intptr_t(r->region.isEmpty()          ? NULLREGION
                                                      : r->region.rectCount() == 1 ? SIMPLEREGION
                                                                                   : COMPLEXREGION));
        }
        default:
            return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    auto dc = FindDc(hdc);
    // Regions fall to the default below, since selecting one keeps no handle. A handle returned
    // here may already have been deleted, because the slot keeps it until something else is
    // selected.
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN:
            return dc->state.pen.handle;
        case OBJ_BRUSH:
            return dc->state.brush.handle;
        case OBJ_FONT:
            return dc->state.font.handle;
        case OBJ_BITMAP:
            return dc->state.bitmap.handle;
        default:
            return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    ObjectPtr o = FindObject(object);
    // DCs live in the same table but have to go through DeleteDC or ReleaseDC, which check their
    // kind.
    if (!o || o->kind == Kind::Dc) return FALSE;
    // Success is reported although nothing is removed, so code that deletes whatever brush it was
    // given can go on using stock ones.
    if (o->stock) return TRUE;
    // A DC that still has the object selected keeps its own reference, so it stays safe to draw with.
    return RemoveObject(object) ? TRUE : FALSE;
}

HGDIOBJ GetStockObject(int which) {
    return StockObject(which);
}

DWORD GetObjectType(HGDIOBJ object) {
    ObjectPtr o = FindObject(object);
    if (!o) return 0;
    switch (o->kind) {
        case Kind::Pen:
            return OBJ_PEN;
        case Kind::Brush:
            return OBJ_BRUSH;
        case Kind::Font:
            return OBJ_FONT;
        case Kind::Bitmap:
            return OBJ_BITMAP;
        case Kind::Region:
            return OBJ_REGION;
        case Kind::Dc:
            // Window and screen DCs are not told apart here.
            return std::static_pointer_cast<DcObject>(o)->dcKind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

// With a null buffer the call returns the size needed; with one that is too small it returns 0 and
// writes nothing. Only bitmaps and fonts are described, and other kinds give 0.
int GetObjectW(HGDIOBJ object, int size, void* out) {
    ObjectPtr o = FindObject(object);
    if (!o) return 0;
    if (o->kind == Kind::Bitmap) {
        if (!out) return int(sizeof(BITMAP));
        if (size < int(sizeof(BITMAP))) return 0;
        auto bm = std::static_pointer_cast<BitmapObject>(o);
        const QImage& img = bm->pixels->image;
        BITMAP b{};
        b.bmWidth = img.width();
        b.bmHeight = img.height();
        b.bmBitsPixel = WORD(bm->bitsPerPixel);
        b.bmPlanes = 1;
        // Rows are counted in whole 16-bit words. At 24 bits a width of 5 takes 120 bits: (120 +
        // 15) / 16 = 8 words, so 16 bytes. At 1 bit a width of 10 takes one word, 2 bytes.
        b.bmWidthBytes = ((img.width() * bm->bitsPerPixel + 15) / 16) * 2;
        // This goes through the writable image rather than the const reference above. The
        // non-const bits() first detaches a QImage that shares its data, so the pointer leads to
        // pixels that belong to this bitmap alone. Other bitmaps give no pointer.
        b.bmBits = bm->dibSection ? bm->pixels->image.bits() : nullptr;
        std::memcpy(out, &b, sizeof b);
        return int(sizeof(BITMAP));
    }
    if (o->kind == Kind::Font) {
        if (!out) return int(sizeof(LOGFONTW));
        if (size < int(sizeof(LOGFONTW))) return 0;
        std::memcpy(out, &std::static_pointer_cast<FontObject>(o)->log, sizeof(LOGFONTW));
        return int(sizeof(LOGFONTW));
    }
    return 0;
}

COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
        case COLOR_BTNHIGHLIGHT:
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        default:
            // An index with no case above gets black, so a wrong index cannot be told from a
            // colour that is black.
            return RGB(0, 0, 0);
    }
}

int GetDeviceCaps(HDC hdc, int index) {
    auto dc = FindDc(hdc);
    if (!dc) return 0;
    switch (index) {
        case BITSPIXEL:
            // A memory DC has the depth of its selected bitmap: 1 until the caller selects
            // another, because of the default bitmap.
            return dc->dcKind == DcKind::Memory && dc->state.bitmap.object
                       ? dc->state.bitmap.object->bitsPerPixel
                       : osui::GetScreenPhysics().bitsPerPixel;
        case PLANES:
            return 1;
        case LOGPIXELSX:
            return osui::GetScreenPhysics().dpiX;
        case LOGPIXELSY:
            return osui::GetScreenPhysics().dpiY;
        case HORZSIZE:
            return osui::GetScreenPhysics().widthMm;
        case VERTSIZE:
            return osui::GetScreenPhysics().heightMm;
        case HORZRES:
        case VERTRES: {
            auto monitors = osui::EnumMonitors();
            // With no monitor listed, a fixed size is reported instead of 0, which would upset
            // callers that divide by it. Otherwise the first monitor counts, not the whole
            // desktop.
            if (monitors.empty()) return index == HORZRES ? 1920 : 1080;
            const RECT& r = monitors.front().rect;
            return index == HORZRES ? r.right - r.left : r.bottom - r.top;
        }
        default:
            return 0;
    }
}

// Shared by the origin setters, which name the field through a member pointer. The old point is
// written out before the change, and previous may be null.
static BOOL MovePoint(HDC hdc, QPoint DcState::*field, int x, int y, bool relative, POINT* previous) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    QPoint& p = dc->state.*field;
    if (previous) *previous = POINT{p.x(), p.y()};
    p = relative ? p + QPoint(x, y) : QPoint(x, y);
    return TRUE;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* prev) {
    return MovePoint(hdc, &DcState::viewportOrg, x, y, false, prev);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* prev) {
    return MovePoint(hdc, &DcState::viewportOrg, dx, dy, true, prev);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* prev) {
    return MovePoint(hdc, &DcState::windowOrg, x, y, false, prev);
}
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* prev) {
    return MovePoint(hdc, &DcState::brushOrg, x, y, false, prev);
}
static BOOL MapPoints(HDC hdc, POINT* pts, int count, int sign) {
    auto dc = FindDc(hdc);
    if (!dc || !pts || count < 0) return FALSE;
    // Extents are fixed at 1, so mapping is a plain shift: device = logical + viewport origin -
    // window origin. With origins 10 and 3, logical 5 becomes 12, and sign -1 takes 12 back to 5.
    QPoint d = dc->state.viewportOrg - dc->state.windowOrg;
    for (int i = 0; i < count; ++i) {
        pts[i].x += sign * d.x();
        pts[i].y += sign * d.y();
    }
    return TRUE;
}
BOOL LPtoDP(HDC hdc, POINT* pts, int count) {
    return MapPoints(hdc, pts, count, 1);
}
BOOL DPtoLP(HDC hdc, POINT* pts, int count) {
    return MapPoints(hdc, pts, count, -1);
}

int SetMapMode(HDC hdc, int mode) {
    // MM_TEXT is the only mode, so it is also the previous mode that a successful call returns.
    // MapPoints, which does no scaling, depends on this.
    return FindDc(hdc) && mode == MM_TEXT ? MM_TEXT : 0;
}
int GetMapMode(HDC hdc) {
    return FindDc(hdc) ? MM_TEXT : 0;
}
// Stands for all four extent calls. The setters ignore the extents given and still succeed, and
// for them the output is optional; the getters check for null themselves.
static BOOL UnitExtent(HDC hdc, SIZE* out) {
    if (!FindDc(hdc)) return FALSE;
    if (out) *out = SIZE{1, 1};
    return TRUE;
}
BOOL SetWindowExtEx(HDC hdc, int, int, SIZE* previous) {
    return UnitExtent(hdc, previous);
}
BOOL SetViewportExtEx(HDC hdc, int, int, SIZE* previous) {
    return UnitExtent(hdc, previous);
}
BOOL GetWindowExtEx(HDC hdc, SIZE* out) {
    return out ? UnitExtent(hdc, out) : FALSE;
}
BOOL GetViewportExtEx(HDC hdc, SIZE* out) {
    return out ? UnitExtent(hdc, out) : FALSE;
}
BOOL GdiFlush() {
    return TRUE;
}  // drawing is never batched here

BOOL GetViewportOrgEx(HDC hdc, POINT* out) {
    auto dc = FindDc(hdc);
    if (!dc || !out) return FALSE;
    *out = POINT{dc->state.viewportOrg.x(), dc->state.viewportOrg.y()};
    return TRUE;
}

// ---- simple DC attributes ----

template <class T>
static T SwapAttr(HDC hdc, T DcState::*field, T value, T failure) {
    // The value is stored as it comes, so the setters mask or check theirs beforehand. The failure
    // value has to be one that the attribute cannot hold: 0 works for the modes because each
    // accepted range starts above it.
    auto dc = FindDc(hdc);
    if (!dc) return failure;
    T old = dc->state.*field;
    dc->state.*field = value;
    return old;
}
template <class T>
static T GetAttr(HDC hdc, T DcState::*field, T failure) {
    auto dc = FindDc(hdc);
    return dc ? dc->state.*field : failure;
}

COLORREF SetTextColor(HDC hdc, COLORREF c) {
    // The mask also keeps a stored colour from ever being equal to CLR_INVALID, which would make a
    // later successful call look like a failure.
    return SwapAttr<COLORREF>(hdc, &DcState::textColour, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) {
    return GetAttr<COLORREF>(hdc, &DcState::textColour, CLR_INVALID);
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
    return SwapAttr<COLORREF>(hdc, &DcState::bkColour, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) {
    return GetAttr<COLORREF>(hdc, &DcState::bkColour, CLR_INVALID);
}
COLORREF SetDCBrushColor(HDC hdc, COLORREF c) {
    return SwapAttr<COLORREF>(hdc, &DcState::dcBrushColour, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF SetDCPenColor(HDC hdc, COLORREF c) {
    return SwapAttr<COLORREF>(hdc, &DcState::dcPenColour, c & 0xFFFFFF, CLR_INVALID);
}
int SetBkMode(HDC hdc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return SwapAttr(hdc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC hdc) {
    return GetAttr(hdc, &DcState::bkMode, 0);
}
int SetROP2(HDC hdc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return SwapAttr(hdc, &DcState::rop2, mode, 0);
}
int GetROP2(HDC hdc) {
    return GetAttr(hdc, &DcState::rop2, 0);
}
int SetStretchBltMode(HDC hdc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return SwapAttr(hdc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC hdc) {
    return GetAttr(hdc, &DcState::stretchMode, 0);
}
int SetPolyFillMode(HDC hdc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return SwapAttr(hdc, &DcState::polyFillMode, mode, 0);
}
int SetArcDirection(HDC hdc, int d) {
    if (d != AD_CLOCKWISE && d != AD_COUNTERCLOCKWISE) return 0;
    return SwapAttr(hdc, &DcState::arcDirection, d, 0);
}
int GetArcDirection(HDC hdc) {
    return GetAttr(hdc, &DcState::arcDirection, 0);
}
UINT SetTextAlign(HDC hdc, UINT align) {
    // Failure is all bits set, since 0 is a valid alignment (left and top). The flags are not
    // checked.
    return SwapAttr<UINT>(hdc, &DcState::textAlign, align, 0xFFFFFFFF);
}

// ---- pens, brushes, fonts ----

HPEN CreatePen(int style, int width, COLORREF colour) {
    // The range ends before the user style, which needs a list of lengths and can only be made
    // with ExtCreatePen.
    if (style < 0 || style > int(PS_INSIDEFRAME)) return nullptr;
    return static_cast<HPEN>(AddObject(NewPen(DWORD(style), width, colour)));
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
    if (!brush) return nullptr;
    // A user style needs its lengths (at most 16, not all zero); other styles take none.
    const bool user = (style & PS_STYLE_MASK) == PS_USERSTYLE;
    // The first test refuses a mismatch either way: a user style with no lengths, or a solid pen
    // with some. Once this line is passed, styles is known to be readable for styleCount entries,
    // which the next line relies on.
    if (user != (styleCount > 0) || styleCount > 16 || (styleCount && !styles)) return nullptr;
    if (user && std::all_of(styles, styles + styleCount, [](DWORD length) { return length == 0; })) return nullptr;
    auto pen = NewPen(style, int(width), brush->lbStyle == BS_NULL ? 0 : brush->lbColor);
    // The lengths are copied, so the caller's array need not outlive the call.
    if (user) pen->dashes.assign(styles, styles + styleCount);
    // A null brush makes the pen invisible. Only the style bits are replaced; the type, cap and
    // join bits stay.
    if (brush->lbStyle == BS_NULL) pen->style = (style & ~PS_STYLE_MASK) | PS_NULL;
    return static_cast<HPEN>(AddObject(pen));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return static_cast<HBRUSH>(AddObject(NewBrush(BS_SOLID, colour)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    return static_cast<HBRUSH>(AddObject(NewBrush(BS_HATCHED, colour, hatch)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto bm = Find<BitmapObject>(bitmap);
    if (!bm) return nullptr;
    auto b = NewBrush(BS_PATTERN, 0);
    b->pattern = std::make_shared<PixelStore>();
    b->pattern->image = bm->pixels->image.copy();  // the brush keeps its own copy, as in GDI
    return static_cast<HBRUSH>(AddObject(b));
}

// lbHatch means different things by style: a hatch number for BS_HATCHED, a bitmap handle for
// BS_PATTERN. Those two and solid brushes go through the public creators, so the same checks
// apply.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return nullptr;
    switch (lb->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(lb->lbColor);
        case BS_NULL:
            return static_cast<HBRUSH>(AddObject(NewBrush(BS_NULL, 0)));
        case BS_HATCHED:
            return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
        case BS_PATTERN:
            return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
        default:
            return nullptr;
    }
}

HFONT CreateFontIndirectW(const LOGFONTW* log) {
    if (!log) return nullptr;
    // Nothing is checked here. Odd heights, weights and widths are stored as given, so GetObjectW
    // returns them unchanged, and they are brought into range only when MakeQFont builds the font.
    return static_cast<HFONT>(AddObject(NewFont(*log)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, const wchar_t* face) {
    // Starting from zeros matters twice: a null face leaves an empty name, which MakeQFont
    // handles, and a copied name gets its terminator from the zeros behind it.
    LOGFONTW log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    // Compared with 0 before narrowing: a flag of 256 cut down to a byte would be 0 and lose the
    // italic.
    log.lfItalic = BYTE(italic != 0);
    log.lfUnderline = BYTE(underline != 0);
    log.lfStrikeOut = BYTE(strikeOut != 0);
    log.lfCharSet = BYTE(charSet);
    log.lfOutPrecision = BYTE(outPrecision);
    log.lfClipPrecision = BYTE(clipPrecision);
    log.lfQuality = BYTE(quality);
    log.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (face) {
        // At most 31 characters are copied, leaving the last element for the terminator; a longer
        // name is cut off.
        size_t n = std::min<size_t>(wcslen(face), LF_FACESIZE - 1);
        std::wmemcpy(log.lfFaceName, face, n);
    }
    return CreateFontIndirectW(&log);
}
