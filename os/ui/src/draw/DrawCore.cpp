#include "DrawCore.h"

#include <cmath>

#include "ScreenGrabImage.h"

#include <QPainterPath>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace osui::detail {
namespace {

std::mutex g_tableLock;
std::unordered_map<uintptr_t, ObjectPtr>& Table() {
    static auto* table = new std::unordered_map<uintptr_t, ObjectPtr>;
    return *table;
}
// Handle values are never reused, so a stale handle can never reach a newer object.
uintptr_t g_nextHandle = 0x1000;

}  // namespace

PixelsPtr NewPixels(int width, int height, QImage::Format format, uint32_t fill) {
    auto p = std::make_shared<PixelStore>();
    p->image = QImage(std::max(width, 1), std::max(height, 1), format);
    if (p->image.isNull()) return nullptr;
    p->image.fill(fill);
    return p;
}

void* AddObject(ObjectPtr object) {
    if (!object) return nullptr;
    std::lock_guard lock(g_tableLock);
    uintptr_t h = (g_nextHandle++ << 4) | static_cast<uintptr_t>(object->kind);
    Table().emplace(h, std::move(object));
    return reinterpret_cast<void*>(h);
}

ObjectPtr FindObject(const void* handle) {
    if (!handle) return nullptr;
    std::lock_guard lock(g_tableLock);
    auto it = Table().find(reinterpret_cast<uintptr_t>(handle));
    return it == Table().end() ? nullptr : it->second;
}

bool RemoveObject(const void* handle) {
    ObjectPtr keep;  // destroyed outside the lock
    std::lock_guard lock(g_tableLock);
    auto it = Table().find(reinterpret_cast<uintptr_t>(handle));
    if (it == Table().end() || it->second->stock) return false;
    keep = std::move(it->second);
    Table().erase(it);
    return true;
}

size_t ObjectCount() {
    std::lock_guard lock(g_tableLock);
    size_t n = 0;
    for (auto& [h, o] : Table()) n += o->stock ? 0 : 1;
    return n;
}

std::shared_ptr<DcObject> FindDc(HDC hdc) {
    return Find<DcObject>(hdc);
}

QImage::Format NativeFormat() {
    return QImage::Format_ARGB32_Premultiplied;
}

// ---- DcTarget ----

DcTarget::DcTarget(DcObject& dc, DcUse use) : dc_(dc) {
    if (dc.dcKind == DcKind::Memory) {
        auto& bm = dc.state.bitmap.object;
        if (!bm || !bm->pixels) return;
        image_ = &bm->pixels->image;
        mono_ = bm->pixels->mono;
        bottomUp_ = bm->pixels->bottomUp;
        clip_ = QRegion(image_->rect());
    } else if (dc.dcKind == DcKind::Window) {
        if (!LockWindowSurface(dc.hwnd, dc.clientArea, surface_) || !surface_.image) return;
        window_ = true;
        image_ = surface_.image;
        deviceOrigin_ = surface_.origin;
        QRegion area(surface_.clip.intersected(image_->rect()));
        if (dc.paintClip) area &= QRegion(dc.paintClip->translated(deviceOrigin_));
        clip_ = area;
    } else if (use == DcUse::Read) {
        // The screen DC reads what the screen shows; drawing on it goes nowhere.
        const QRect screen = VirtualScreenRect();
        std::string whyNot;
        if (!GrabScreenImage(screen, screen_, whyNot)) return;
        image_ = &screen_;
        deviceOrigin_ = -screen.topLeft();
        clip_ = QRegion(image_->rect());
    } else {
        return;  // the screen DC has no picture of its own to draw on
    }
    if (dc.state.clip) clip_ &= dc.state.clip->translated(deviceOrigin_);
    // Bottom-up pictures keep the last row first: the clip is kept in picture rows.
    if (bottomUp_) clip_ = QTransform(1, 0, 0, -1, 0, image_->height()).map(clip_);
}

DcTarget::~DcTarget() {
    if (window_) UnlockWindowSurface(dc_.hwnd, surface_, dirty_.intersected(surface_.clip));
}

QTransform DcTarget::toImage() const {
    QPoint o = deviceOrigin_ + dc_.state.viewportOrg - dc_.state.windowOrg;
    QTransform t = QTransform::fromTranslate(o.x(), o.y());
    if (bottomUp_) t = t * QTransform(1, 0, 0, -1, 0, image_->height());
    return t;
}

void DcTarget::markDrawn(const QRectF* bounds) {
    const QRect whole = clip_.boundingRect();
    const bool finite = bounds && std::isfinite(bounds->x()) && std::isfinite(bounds->y()) &&
                        std::isfinite(bounds->width()) && std::isfinite(bounds->height());
    if (!finite) return markDirty(whole);
    // Cut to the clip in doubles first: a far shape's bounds lie beyond the int range.
    const QRectF near = bounds->normalized().adjusted(-1, -1, 1, 1) & QRectF(whole);
    if (near.isEmpty()) return;
    markDirty(near.toAlignedRect() & whole);
}

void DcTarget::beginPainter(QPainter& p, const QRectF* logicalBounds) {
    p.begin(image_);
    p.setClipRegion(clip_);
    p.setTransform(toImage());
    if (logicalBounds) {
        const QRectF drawn = toImage().mapRect(*logicalBounds);
        markDrawn(&drawn);
    } else {
        markDrawn(nullptr);
    }
}

// ---- conversions ----

QPen MakeQPen(const DcState& s) {
    const PenObject* pen = s.pen.object.get();
    if (!pen) return QPen(Qt::black, 1);
    DWORD type = pen->style & PS_STYLE_MASK;
    if (type == PS_NULL) return QPen(Qt::NoPen);
    QColor colour = ToQColor(pen->dcPen ? s.dcPenColour : pen->colour);
    QPen q(colour, std::max(pen->width, 1));
    bool geometric = (pen->style & PS_GEOMETRIC) || pen->width > 1;
    if (geometric) {
        DWORD cap = pen->style & PS_ENDCAP_MASK;
        q.setCapStyle(cap == PS_ENDCAP_FLAT     ? Qt::FlatCap
                      : cap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                                                : Qt::RoundCap);
        DWORD join = pen->style & PS_JOIN_MASK;
        q.setJoinStyle(join == PS_JOIN_BEVEL   ? Qt::BevelJoin
                       : join == PS_JOIN_MITER ? Qt::MiterJoin
                                               : Qt::RoundJoin);
    } else {
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
    }
    switch (type) {
        case PS_DASH:
            q.setDashPattern({6, 2});
            break;  // GDI's cosmetic dash lengths in pixels
        case PS_DOT:
            q.setDashPattern({1, 1});
            break;
        case PS_DASHDOT:
            q.setDashPattern({6, 2, 1, 2});
            break;
        case PS_DASHDOTDOT:
            q.setDashPattern({6, 2, 1, 2, 1, 2});
            break;
        case PS_USERSTYLE: {
            // The lengths are pixels; the toolkit's pattern counts pen widths, and wants pairs.
            QList<qreal> pattern;
            for (DWORD length : pen->dashes) pattern.push_back(qreal(length) / q.widthF());
            if (pattern.size() % 2) pattern.append(pattern);
            for (qreal& length : pattern) length = std::max<qreal>(length, 0.001);
            q.setDashPattern(pattern);
            break;
        }
        default:
            break;
    }
    return q;
}

static Qt::BrushStyle HatchStyle(int hatch) {
    switch (hatch) {
        case HS_HORIZONTAL:
            return Qt::HorPattern;
        case HS_VERTICAL:
            return Qt::VerPattern;
        case HS_FDIAGONAL:
            return Qt::FDiagPattern;
        case HS_BDIAGONAL:
            return Qt::BDiagPattern;
        case HS_CROSS:
            return Qt::CrossPattern;
        default:
            return Qt::DiagCrossPattern;
    }
}

QBrush MakeQBrush(const DcState& s, const BrushObject* brush) {
    if (!brush) return QBrush(Qt::white);
    switch (brush->style) {
        case BS_NULL:
            return QBrush(Qt::NoBrush);
        case BS_HATCHED:
            return QBrush(ToQColor(brush->colour), HatchStyle(brush->hatch));
        case BS_PATTERN:
            if (brush->pattern) return QBrush(brush->pattern->image);
            return QBrush(Qt::black);
        default:
            return QBrush(ToQColor(brush->dcBrush ? s.dcBrushColour : brush->colour));
    }
}

// ---- raster operations ----

uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest) {
    // R2 codes minus one are 4-bit truth tables indexed by (pen << 1) | dest.
    uint32_t table = static_cast<uint32_t>(rop2 - 1) & 0xF;
    uint32_t r = 0;
    if (table & 1) r |= ~pen & ~dest;
    if (table & 2) r |= ~pen & dest;
    if (table & 4) r |= pen & ~dest;
    if (table & 8) r |= pen & dest;
    return r & 0xFFFFFF;
}

uint32_t ApplyRop3(DWORD rop, uint32_t pat, uint32_t src, uint32_t dest) {
    // The third byte of a raster operation is an 8-bit truth table indexed by (P << 2) | (S << 1) | D.
    uint32_t table = (rop >> 16) & 0xFF;
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(table & (1u << i))) continue;
        uint32_t p = (i & 4) ? pat : ~pat;
        uint32_t s = (i & 2) ? src : ~src;
        uint32_t d = (i & 1) ? dest : ~dest;
        r |= p & s & d;
    }
    return r & 0xFFFFFF;
}

void With32BitPixels(QImage& image, const std::function<void(QImage&)>& edit) {
    if (image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32) {
        edit(image);
        return;
    }
    QImage work = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    edit(work);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, work);
}

void PaintWithRop2(DcTarget& t, int rop2, const std::function<void(QPainter&)>& draw) {
    if (rop2 == R2_COPYPEN) {
        QPainter p;
        t.beginPainter(p);
        draw(p);
        return;
    }
    if (rop2 == R2_NOP) return;
    QImage& img = t.image();
    QImage cover(img.size(), QImage::Format_ARGB32);
    cover.fill(0);
    {
        QPainter p(&cover);
        p.setClipRegion(t.clip());
        p.setTransform(t.toImage());
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        draw(p);
    }
    t.markDirty(t.clip().boundingRect());
    With32BitPixels(img, [&](QImage& pixels) {
        for (int y = 0; y < pixels.height(); ++y) {
            const QRgb* c = reinterpret_cast<const QRgb*>(cover.constScanLine(y));
            QRgb* d = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                if (qAlpha(c[x]) == 0) continue;
                d[x] = (d[x] & 0xFF000000u) | ApplyRop2(rop2, c[x] & 0xFFFFFF, d[x] & 0xFFFFFF);
            }
        }
    });
}

}  // namespace osui::detail
