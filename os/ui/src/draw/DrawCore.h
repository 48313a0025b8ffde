#pragma once
// Internal objects behind the drawing handles, the handle table, and the target a DC paints into.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "WindowSurface.h"
#include "osui/Gdi.h"

namespace osui::detail {

// Pixels shared by GDI bitmaps and graphics bitmaps: one QImage, never implicitly shared, so that
// painting never detaches it and DIB pointers stay valid.
struct PixelStore {
    QImage image;
    bool mono = false;                // a 1-bit GDI bitmap, stored as black/white pixels
    std::unique_ptr<uchar[]> buffer;  // owned memory when the image wraps it (DIB sections)
    bool bottomUp = false;            // DIB rows stored bottom-up: logical row y is image row h-1-y
};
using PixelsPtr = std::shared_ptr<PixelStore>;
PixelsPtr NewPixels(int width, int height, QImage::Format format, uint32_t fill);

enum class Kind : uint8_t { Dc = 1, Bitmap, Pen, Brush, Font, Region };

struct GdiObject {
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
    Kind kind;
    bool stock = false;
};
using ObjectPtr = std::shared_ptr<GdiObject>;

struct BitmapObject : GdiObject {
    static constexpr Kind kKind = Kind::Bitmap;
    BitmapObject() : GdiObject(kKind) {}
    PixelsPtr pixels;
    bool dibSection = false;
    int bitsPerPixel = 32;
};

struct PenObject : GdiObject {
    static constexpr Kind kKind = Kind::Pen;
    PenObject() : GdiObject(kKind) {}
    DWORD style = PS_SOLID;  // full style word (type, caps, join)
    int width = 1;
    COLORREF colour = 0;
    bool dcPen = false;  // DC_PEN: takes the DC's pen colour
    std::vector<DWORD> dashes;  // PS_USERSTYLE: dash, gap, dash … lengths in pixels
};

struct BrushObject : GdiObject {
    static constexpr Kind kKind = Kind::Brush;
    BrushObject() : GdiObject(kKind) {}
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int hatch = 0;
    PixelsPtr pattern;
    bool dcBrush = false;
};

struct FontObject : GdiObject {
    static constexpr Kind kKind = Kind::Font;
    FontObject() : GdiObject(kKind) {}
    LOGFONTW log{};
    // Made on first use: fonts need the application object, stock objects may exist before it.
    const QFont& qfont();

private:
    std::once_flag made_;
    QFont font_;
};

struct RegionObject : GdiObject {
    static constexpr Kind kKind = Kind::Region;
    RegionObject() : GdiObject(kKind) {}
    QRegion region;
};

template <class T>
struct Selected {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<T> object;
};

// Everything SaveDC keeps.
struct DcState {
    Selected<PenObject> pen;
    Selected<BrushObject> brush;
    Selected<FontObject> font;
    Selected<BitmapObject> bitmap;
    std::optional<QRegion> clip;  // device coordinates of the DC
    COLORREF textColour = 0;
    COLORREF bkColour = 0xFFFFFF;
    COLORREF dcPenColour = 0;
    COLORREF dcBrushColour = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    UINT textAlign = TA_LEFT | TA_TOP;
    QPoint viewportOrg;
    QPoint windowOrg;
    QPoint brushOrg;
    QPoint position;
};

enum class DcKind { Memory, Window, Screen };

struct DcObject : GdiObject {
    static constexpr Kind kKind = Kind::Dc;
    DcObject() : GdiObject(kKind) {}
    DcKind dcKind = DcKind::Memory;
    HWND hwnd = nullptr;
    bool clientArea = true;
    std::optional<QRect> paintClip;  // client coordinates
    DcState state;
    std::vector<DcState> saved;
};

// ---- handle table ----
void* AddObject(ObjectPtr object);
ObjectPtr FindObject(const void* handle);
bool RemoveObject(const void* handle);
size_t ObjectCount();
template <class T>
std::shared_ptr<T> Find(const void* handle) {
    ObjectPtr o = FindObject(handle);
    if (!o || o->kind != T::kKind) return nullptr;
    return std::static_pointer_cast<T>(o);
}
std::shared_ptr<DcObject> FindDc(HDC hdc);
HGDIOBJ StockObject(int which);

// ---- where a DC paints ----
// Holds the window surface lock (for window DCs) while it lives.
// What a target is opened for: the screen DC has a picture only to be read (a grab of the screen).
enum class DcUse { Draw, Read };

class DcTarget {
public:
    explicit DcTarget(DcObject& dc, DcUse use = DcUse::Draw);
    ~DcTarget();
    DcTarget(const DcTarget&) = delete;
    DcTarget& operator=(const DcTarget&) = delete;

    bool ok() const { return image_ != nullptr; }
    QImage& image() { return *image_; }
    bool mono() const { return mono_; }
    bool bottomUp() const { return bottomUp_; }
    // DC logical coordinates -> image coordinates (origin, viewport and window origins).
    QTransform toImage() const;
    QPoint deviceOrigin() const { return deviceOrigin_; }  // image position of DC device (0, 0)
    QRegion clip() const { return clip_; }                 // picture pixels (rows as stored)
    void markDirty(const QRect& imageRect) { dirty_ |= imageRect; }
    // Marks what a drawing can touch: `bounds` (image coordinates, widened by a pixel for smoothing)
    // within the clip; without bounds, the whole clip.
    void markDrawn(const QRectF* bounds);
    // A painter on the target with the clip and the logical transform set; `logicalBounds`, when the
    // drawing is known to stay inside them, limit what the window shows again.
    void beginPainter(QPainter& p, const QRectF* logicalBounds = nullptr);

private:
    DcObject& dc_;
    QImage* image_ = nullptr;
    bool mono_ = false;
    bool bottomUp_ = false;
    QPoint deviceOrigin_;
    QRegion clip_;
    QRect dirty_;
    bool window_ = false;
    WindowSurface surface_;
    QImage screen_;  // the grabbed screen of a screen DC read as a source
};

// ---- conversions ----
inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromRgb(QRgb c) {
    return RGB(qRed(c), qGreen(c), qBlue(c));
}
QPen MakeQPen(const DcState& s);
QBrush MakeQBrush(const DcState& s, const BrushObject* brush);
QFont MakeQFont(const LOGFONTW& log);
QImage::Format NativeFormat();  // the format of 32-bit GDI bitmaps (premultiplied ARGB)

// Paints `draw` onto the target honouring the DC's mix mode (SetROP2): direct for R2_COPYPEN, else
// through a coverage image whose colours are combined with the destination bit by bit.
void PaintWithRop2(DcTarget& t, int rop2, const std::function<void(QPainter&)>& draw);

// Runs `edit` on the pixels as 32-bit premultiplied words; other formats go through a copy.
void With32BitPixels(QImage& image, const std::function<void(QImage&)>& edit);

// Applies a binary mix mode (R2_*) to one RGB value.
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest);
// Applies a ternary raster operation to RGB values of pattern, source and destination.
uint32_t ApplyRop3(DWORD rop, uint32_t pat, uint32_t src, uint32_t dest);

}  // namespace osui::detail
