// Bitmaps and blits: compatible and monochrome bitmaps, DIB sections, BitBlt with raster operations,
// StretchBlt, AlphaBlend (premultiplied), TransparentBlt, PatBlt and the DIB pixel copies.
#include <cmath>
#include <cstring>

#include "DrawCore.h"

using namespace osui::detail;

namespace {

// Both limits apply: 32768 x 8192 is just allowed by the area, 32768 x 8193 is not. At 4 bytes a
// pixel a picture stays within 2^30 bytes, so strides and sizes computed in int do not overflow.
constexpr int kMaxSide = 32768;
constexpr qint64 kMaxPixels = qint64(16384) * 16384;

bool SizeOk(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && qint64(w) * h <= kMaxPixels;
}

// Null pixels give a null handle, so callers can hand over the result of NewPixels unchecked.
HBITMAP AddBitmap(PixelsPtr pixels, int bpp, bool dib) {
    if (!pixels) return nullptr;
    auto bm = std::make_shared<BitmapObject>();
    bm->pixels = std::move(pixels);
    bm->bitsPerPixel = bpp;
    bm->dibSection = dib;
    return static_cast<HBITMAP>(AddObject(bm));
}

// Monochrome pixels are kept as 32-bit black or white and start black. The mono flag is what makes
// SourcePixels convert colours; the depth of 1 is what GetDIBits reports.
HBITMAP MonoBitmap(int w, int h) {
    auto p = NewPixels(w, h, NativeFormat(), 0xFF000000u);
    if (p) p->mono = true;
    return AddBitmap(p, 1, false);
}

// Image pixel of a logical DC point (GDI DCs only translate, and bottom-up DIBs flip).
struct PixelMap {
    int dx = 0, dy = 0, height = 0;
    bool flip = false;
    explicit PixelMap(DcTarget& t) {
        // Mapping the origin alone is enough because the transform only translates or flips; a
        // scaling DC would need more than dx and dy.
        QPointF o = t.toImage().map(QPointF(0, 0));
        flip = t.bottomUp();
        height = t.image().height();
        dx = int(std::lround(o.x()));
        // A flipped origin maps to the image's lower edge, not to a row. In an image 10 high with
        // no offset o.y() is 10, so dy is 0 and logical row 0 becomes image row 9.
        dy = flip ? int(std::lround(height - o.y())) : int(std::lround(o.y()));
    }
    QPoint operator()(int x, int y) const {
        return flip ? QPoint(x + dx, height - 1 - (y + dy)) : QPoint(x + dx, y + dy);
    }
};

// The source pixels of a logical rectangle, top row first, in the native 32-bit format, with the
// monochrome conversions of GDI (black -> text colour, white -> background colour).
QImage SourcePixels(DcTarget& src, const QRect& logical, const DcState& destState, bool destMono,
                    COLORREF srcBk) {
    QRect imgRect = src.toImage().mapRect(QRectF(logical)).toRect();
    // The copy is deep, so a blit within one picture reads its source before anything is
    // overwritten. Parts outside the picture come out as zero pixels.
    QImage part = src.image().copy(imgRect);
    // After this the top row is first, whatever the storage order, and callers need not think of
    // bottomUp again.
    if (src.bottomUp()) part.mirror(false, true);
    if (part.format() != NativeFormat()) part = part.convertToFormat(NativeFormat());
    if (src.mono() && !destMono) {
        QRgb fg = qRgb(GetRValue(destState.textColour), GetGValue(destState.textColour),
                       GetBValue(destState.textColour));
        QRgb bg =
            qRgb(GetRValue(destState.bkColour), GetGValue(destState.bkColour), GetBValue(destState.bkColour));
        for (int y = 0; y < part.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(part.scanLine(y));
            // Any colour other than black counts as white; the alpha byte is ignored.
            for (int x = 0; x < part.width(); ++x) row[x] = (row[x] & 0xFFFFFF) ? bg : fg;
        }
    } else if (destMono && !src.mono()) {
        for (int y = 0; y < part.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                // Only an exact match with the source DC's background colour turns white; a shade
                // next to it turns black.
                row[x] = FromRgb(row[x]) == (srcBk & 0xFFFFFF) ? 0xFFFFFFFFu : 0xFF000000u;
            }
        }
    }
    return part;
}

// Fast path of a plain copy: same 32-bit format, no flips, one clip rectangle, different pictures.
bool CopyRows(DcTarget& dst, int x, int y, int cx, int cy, DcTarget& src, int x1, int y1) {
    // False means nothing has been written and the caller must take the general path.
    if (dst.bottomUp() || src.bottomUp() || dst.mono() != src.mono()) return false;
    // Rows of one picture could overlap, which memcpy does not allow, so that case is left to the
    // general path.
    if (&dst.image() == &src.image() || dst.image().format() != src.image().format()) return false;
    if (dst.image().depth() != 32 || dst.clip().rectCount() != 1) return false;
    QPoint d0 = dst.toImage().map(QPoint(x, y));
    QPoint s0 = src.toImage().map(QPoint(x1, y1));
    // The clip, not only the image, bounds the copy. The test for a single clip rectangle above
    // makes boundingRect() the exact clip.
    QRect dr = QRect(d0, QSize(cx, cy)) & dst.clip().boundingRect();
    // Source pixels outside the source picture are left out: GDI leaves them undefined.
    QRect sr = QRect(s0, QSize(cx, cy)) & src.image().rect();
    dr &= sr.translated(d0 - s0);
    // Nothing visible is a finished copy, not a reason to try the general path.
    if (dr.isEmpty()) return true;
    // Moves the source start by as much as clipping cut from the destination: with d0.x 10, s0.x 0
    // and a clip starting at 15, reading starts at 5.
    QPoint so = dr.topLeft() - d0 + s0;
    const size_t bytes = size_t(dr.width()) * 4;
    for (int row = 0; row < dr.height(); ++row) {
        std::memcpy(dst.image().scanLine(dr.top() + row) + size_t(dr.left()) * 4,
                    src.image().constScanLine(so.y() + row) + size_t(so.x()) * 4, bytes);
    }
    dst.markDirty(dr);
    return true;
}

QRgb Opaque(uint32_t rgb) {
    return 0xFF000000u | rgb;
}
uint32_t Rgb(QRgb c) {
    return c & 0xFFFFFF;
}

// The pattern colour for raster operations, in pixel order: COLORREF keeps red in its low byte, a
// QRgb keeps blue there, so the channels swap. No brush or a null brush counts as white.
uint32_t BrushRgb(const DcState& s) {
    const BrushObject* b = s.brush.object.get();
    if (!b || b->style == BS_NULL) return 0xFFFFFF;
    COLORREF c = b->dcBrush ? s.dcBrushColour : b->colour;
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

bool UsesSource(DWORD rop) {
    // The third byte of the code is a truth table over pattern, source and destination; entries
    // two bits apart differ only in the source. If each such pair agrees, the source is not
    // needed: PATCOPY (0xF0) gives 0, SRCCOPY (0xCC) gives 0x33.
    return (((rop >> 2) ^ rop) & 0x330000) != 0;
}

// Any raster operation, pixel by pixel, with the source scaled by nearest pixel.
void RopBlit(DcTarget& dst, const DcState& ds, const QRect& destLogical, const QImage* source, DWORD rop) {
    PixelMap map(dst);
    QRegion clip = dst.clip();
    uint32_t pat = BrushRgb(ds);
    const int w = destLogical.width(), h = destLogical.height();
    With32BitPixels(dst.image(), [&](QImage& img) {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                QPoint p = map(destLogical.left() + i, destLogical.top() + j);
                // The bounds test must come before the scanLine pointer is formed, since a
                // destination may reach outside the image.
                if (!img.rect().contains(p) || !clip.contains(p)) continue;
                QRgb* d = reinterpret_cast<QRgb*>(img.scanLine(p.y())) + p.x();
                // Without a source the 0 has no effect on the result: Stretch passes null only for
                // operations that ignore the source.
                uint32_t s = 0;
                if (source) {
                    // Rounding down keeps the index below the source width: 2 source pixels over 5
                    // destination pixels give 0, 0, 0, 1, 1. The product needs 64 bits for large
                    // extents.
                    int sx = int(int64_t(i) * source->width() / w);
                    int sy = int(int64_t(j) * source->height() / h);
                    s = Rgb(source->pixel(sx, sy));
                }
                *d = Opaque(ApplyRop3(rop, pat, s, Rgb(*d)));
            }
        }
    });
    dst.markDirty(clip.boundingRect());
}

// Normalises a signed extent: a negative size mirrors the picture along that axis.
QRect Normal(int x, int y, int cx, int cy, bool& mirrorX, bool& mirrorY) {
    mirrorX = cx < 0;
    mirrorY = cy < 0;
    // With a negative size the given point is the last pixel, not the edge after it: x = 10 and cx
    // = -4 cover pixels 7 to 10.
    return QRect(cx < 0 ? x + cx + 1 : x, cy < 0 ? y + cy + 1 : y, std::abs(cx), std::abs(cy));
}

// The common path of BitBlt, StretchBlt and PatBlt. It tries the row copy first, then the painter
// for plain and inverted copies, and leaves other operations to RopBlit.
BOOL Stretch(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1, DWORD rop) {
    auto dd = FindDc(dest);
    if (!dd) return FALSE;
    DcTarget dt(*dd);
    if (!dt.ok()) return FALSE;
    bool mx, my, smx, smy;
    QRect dr = Normal(x, y, cx, cy, mx, my);
    // An empty destination succeeds before the source is even looked up.
    if (dr.isEmpty()) return TRUE;
    // This must come before the source lookup: PatBlt passes a null source DC.
    if (!UsesSource(rop)) {
        RopBlit(dt, dd->state, dr, nullptr, rop);
        return TRUE;
    }
    auto sd = FindDc(src);
    if (!sd) return FALSE;
    std::unique_ptr<DcTarget> ownSt;
    DcTarget* st = &dt;
    // When both handles name one DC, the destination's target is also the source; the test st !=
    // &dt below then keeps the blit off the row copy.
    if (sd != dd) {
        ownSt = std::make_unique<DcTarget>(*sd, DcUse::Read);
        st = ownSt.get();
    }
    if (!st->ok()) return FALSE;
    QRect sr = Normal(x1, y1, cx1, cy1, smx, smy);
    if (sr.isEmpty()) return TRUE;
    // Mirroring on both sides cancels out, so only a difference between them flips the picture.
    bool mirrorX = mx != smx, mirrorY = my != smy;
    if (rop == SRCCOPY && !mirrorX && !mirrorY && dr.size() == sr.size() && st != &dt &&
        CopyRows(dt, dr.x(), dr.y(), dr.width(), dr.height(), *st, sr.x(), sr.y())) {
        return TRUE;
    }
    QImage pixels = SourcePixels(*st, sr, dd->state, dt.mono(), sd->state.bkColour);
    // The pixels are flipped here, once, so both paths below can draw into the normalised
    // rectangle.
    if (mirrorX || mirrorY) pixels.mirror(mirrorX, mirrorY);
    if (rop == SRCCOPY || rop == NOTSRCCOPY) {
        // InvertRgb leaves the alpha byte alone; inverting it too would make opaque pixels
        // transparent.
        if (rop == NOTSRCCOPY) pixels.invertPixels(QImage::InvertRgb);
        // Declared after dt, so painting ends before the target is released.
        QPainter p;
        const QRectF bounds(dr);
        dt.beginPainter(p, &bounds);
        // Source mode replaces the destination pixels; the default mode would blend by the
        // source's alpha, which a plain copy must not do.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, dd->state.stretchMode == HALFTONE);
        p.drawImage(QRectF(dr), pixels);
        return TRUE;
    }
    RopBlit(dt, dd->state, dr, &pixels, rop);
    return TRUE;
}

}  // namespace

// ---- bitmaps ----

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    // The DC is only checked, its format is not used: the result is 32-bit even for a monochrome
    // DC. A null DC is accepted, and StretchDIBits relies on that.
    if (hdc && !FindDc(hdc)) return nullptr;
    // A zero side gives a 1 x 1 monochrome bitmap, not a failure; negative sides fail in SizeOk.
    if (width == 0 || height == 0) return MonoBitmap(1, 1);
    if (!SizeOk(width, height)) return nullptr;
    return AddBitmap(NewPixels(width, height, NativeFormat(), 0xFF000000u), 32, false);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
    if (planes != 1 || !SizeOk(width, height)) return nullptr;
    if (bpp == 1) {
        HBITMAP h = MonoBitmap(width, height);
        if (h && bits) {
            auto bm = Find<BitmapObject>(h);
            const auto* src = static_cast<const uint8_t*>(bits);
            // A width of 17 needs 3 bytes and takes 4.
            int stride = ((width + 15) / 16) * 2;  // rows of CreateBitmap are word aligned
            for (int y = 0; y < height; ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(bm->pixels->image.scanLine(y));
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel is the highest bit: x = 9 is mask 0x40 of byte 1. A set
                    // bit is white.
                    bool white = src[y * stride + x / 8] & (0x80 >> (x % 8));
                    row[x] = white ? 0xFFFFFFFFu : 0xFF000000u;
                }
            }
        }
        return h;
    }
    if (bpp != 32) return nullptr;
    auto p = NewPixels(width, height, NativeFormat(), 0xFF000000u);
    if (p && bits) {
        // Rows of 32 bits are already word aligned, so the caller's rows follow each other without
        // padding.
        for (int y = 0; y < height; ++y)
            std::memcpy(p->image.scanLine(y), static_cast<const uint8_t*>(bits) + size_t(y) * width * 4,
                        size_t(width) * 4);
    }
    return AddBitmap(p, 32, false);
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    // Cleared before the checks, so the caller finds null after any failure.
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || (hdc && !FindDc(hdc))) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int w = h.biWidth, ht = std::abs(h.biHeight);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || !SizeOk(w, ht)) return nullptr;
    if (h.biBitCount != 32 && h.biBitCount != 24) return nullptr;
    auto p = std::make_shared<PixelStore>();
    // Rows of 24 bits are padded to 4 bytes: a width of 5 takes 16 bytes, not 15.
    const int stride = h.biBitCount == 32 ? w * 4 : ((w * 3 + 3) / 4) * 4;
    // The trailing parentheses zero the buffer; nothrow turns a failed allocation into the null
    // tested next.
    p->buffer.reset(new (std::nothrow) uchar[size_t(stride) * ht]());
    if (!p->buffer) return nullptr;
    // The image wraps the buffer without copying, so what the caller writes through `bits` is what
    // gets drawn. The buffer must therefore live as long as the image, which is why the PixelStore
    // holds both.
    p->image =
        QImage(p->buffer.get(), w, ht, stride, h.biBitCount == 32 ? NativeFormat() : QImage::Format_BGR888);
    // With a positive height image row 0 is the bottom row of the picture. The memory is never
    // reordered; users of the pixels must look at this flag.
    p->bottomUp = h.biHeight > 0;
    if (bits) *bits = p->buffer.get();
    return AddBitmap(p, h.biBitCount, true);
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* out) {
    auto bm = Find<BitmapObject>(bitmap);
    if (!bm || !out) return FALSE;
    *out = SIZE{bm->pixels->image.width(), bm->pixels->image.height()};
    return TRUE;
}

// Row `line` of a DIB in the caller's order, as an image row of the bitmap.
static int ImageRow(const PixelStore& p, bool callerBottomUp, int line) {
    int h = p.image.height();
    int logical = callerBottomUp ? h - 1 - line : line;
    return p.bottomUp ? h - 1 - logical : logical;
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    auto bm = Find<BitmapObject>(bitmap);
    if (!bm || !info || usage != DIB_RGB_COLORS || (hdc && !FindDc(hdc))) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    const QImage& img = bm->pixels->image;
    // Without a buffer this is a query: it fills the header and returns 1. A 24-bit section is
    // reported as 32-bit, a depth the copy below can deliver.
    if (!bits) {
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = img.width();
        h.biHeight = img.height();
        h.biPlanes = 1;
        h.biBitCount = WORD(bm->bitsPerPixel == 1 ? 1 : 32);
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(((img.width() * h.biBitCount + 31) / 32) * 4 * img.height());
        return 1;
    }
    // Only a header of exactly the bitmap's size is served. There is no 1-bit output, so the
    // header a query fills for a monochrome bitmap must be changed before asking for pixels.
    if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth != img.width() ||
        std::abs(h.biHeight) != img.height())
        return 0;
    const bool bottomUp = h.biHeight > 0;
    const int stride = ((img.width() * h.biBitCount + 31) / 32) * 4;
    const int total = img.height();
    int copied = 0;
    // `start` picks the DIB line, but the buffer is filled from its beginning, so a band needs
    // room for its own lines only. The loop stops at the last row, and the count returned may be
    // less than `lines`.
    for (UINT i = 0; i < lines && int(start + i) < total; ++i, ++copied) {
        int row = ImageRow(*bm->pixels, bottomUp, int(start + i));
        uint8_t* out = static_cast<uint8_t*>(bits) + size_t(i) * stride;
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = img.pixel(x, row);
            // Native pixels are taken as stored, alpha included, without any conversion that
            // pixel() makes for the format.
            if (img.format() == NativeFormat()) c = reinterpret_cast<const QRgb*>(img.constScanLine(row))[x];
            if (h.biBitCount == 32) {
                std::memcpy(out + x * 4, &c, 4);
            } else {
                out[x * 3] = uint8_t(qBlue(c));
                out[x * 3 + 1] = uint8_t(qGreen(c));
                out[x * 3 + 2] = uint8_t(qRed(c));
            }
        }
    }
    // The size of the whole picture, even when only a band was copied.
    h.biSizeImage = DWORD(stride * total);
    return copied;
}

// The reverse of GetDIBits, with the same row order and the same demand for matching sizes. The
// header is only read.
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
    auto bm = Find<BitmapObject>(bitmap);
    if (!bm || !info || !bits || usage != DIB_RGB_COLORS || (hdc && !FindDc(hdc))) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    QImage& img = bm->pixels->image;
    if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth != img.width() ||
        std::abs(h.biHeight) != img.height())
        return 0;
    const int stride = ((img.width() * h.biBitCount + 31) / 32) * 4;
    int copied = 0;
    for (UINT i = 0; i < lines && int(start + i) < img.height(); ++i, ++copied) {
        int row = ImageRow(*bm->pixels, h.biHeight > 0, int(start + i));
        const uint8_t* in = static_cast<const uint8_t*>(bits) + size_t(i) * stride;
        for (int x = 0; x < img.width(); ++x) {
            // Four-byte pixels keep their fourth byte as alpha, even when it is 0; three-byte
            // pixels become opaque through qRgb.
            QRgb c = h.biBitCount == 32 ? QRgb(in[x * 4] | (in[x * 4 + 1] << 8) | (in[x * 4 + 2] << 16) |
                                               (uint32_t(in[x * 4 + 3]) << 24))
                                        : qRgb(in[x * 3 + 2], in[x * 3 + 1], in[x * 3]);
            // Native pixels are stored word for word; setPixel converts for the other formats,
            // such as a 24-bit section.
            if (img.format() == NativeFormat()) {
                reinterpret_cast<QRgb*>(img.scanLine(row))[x] = c;
            } else {
                img.setPixel(x, row, c);
            }
        }
    }
    return copied;
}

// ---- blits ----

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop) {
    // Equal extents on both sides mean no scaling, and a negative size mirrors both sides and so
    // cancels out.
    return Stretch(dest, x, y, cx, cy, src, x1, y1, cx, cy, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1,
                DWORD rop) {
    return Stretch(dest, x, y, cx, cy, src, x1, y1, cx1, cy1, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop) {
    // Refused here because Stretch would look for a source DC, and there is none. The zeros passed
    // as the source rectangle are never read.
    if (UsesSource(rop)) return FALSE;
    return Stretch(hdc, x, y, cx, cy, nullptr, 0, 0, 0, 0, rop);
}

BOOL AlphaBlend(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1,
                BLENDFUNCTION bf) {
    // Negative sizes do not mirror here, unlike in StretchBlt; they fail.
    if (bf.BlendOp != AC_SRC_OVER || cx < 0 || cy < 0 || cx1 < 0 || cy1 < 0) return FALSE;
    auto dd = FindDc(dest);
    auto sd = FindDc(src);
    if (!dd || !sd || dd == sd) return FALSE;
    DcTarget dt(*dd);
    DcTarget st(*sd, DcUse::Read);
    if (!dt.ok() || !st.ok()) return FALSE;
    QRect sr(x1, y1, cx1, cy1);
    QRect srcImageRect = st.toImage().mapRect(QRectF(sr)).toRect();
    // Tested before the empty case, so a source outside fails even when nothing would be drawn.
    if (!st.image().rect().contains(srcImageRect)) return FALSE;  // AlphaBlend refuses sources outside
    if (cx == 0 || cy == 0 || sr.isEmpty()) return TRUE;
    QImage pixels;
    QRect from;
    if (!st.bottomUp() && !st.mono() && st.image().format() == NativeFormat()) {
        pixels = st.image();  // shallow: only read while this painter runs
        from = srcImageRect;
    } else {
        pixels = SourcePixels(st, sr, dd->state, false, sd->state.bkColour);
        // SourcePixels has already cut the rectangle out, so it now starts at (0, 0).
        from = pixels.rect();
    }
    if (!(bf.AlphaFormat & AC_SRC_ALPHA)) {
        // Without per-pixel alpha the source counts as opaque: its stored colours with alpha 255.
        QImage opaque = pixels.copy(from);
        for (int y = 0; y < opaque.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(opaque.scanLine(y));
            for (int x = 0; x < opaque.width(); ++x) row[x] |= 0xFF000000u;
        }
        pixels = opaque;
        from = pixels.rect();
    }
    QPainter p;
    const QRectF bounds(x, y, cx, cy);
    dt.beginPainter(p, &bounds);
    // The constant multiplies the per-pixel alpha: 255 leaves it as it is, 0 draws nothing
    // visible.
    p.setOpacity(bf.SourceConstantAlpha / 255.0);
    // Any change of size is smoothed, whatever the stretch mode of the DC.
    p.setRenderHint(QPainter::SmoothPixmapTransform,
                    dd->state.stretchMode == HALFTONE || QSize(cx, cy) != sr.size());
    if (QSize(cx, cy) == sr.size()) {
        p.drawImage(QPointF(x, y), pixels, QRectF(from));
    } else {
        p.drawImage(QRectF(x, y, cx, cy), pixels, QRectF(from));
    }
    return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1,
                    UINT key) {
    if (cx <= 0 || cy <= 0 || cx1 <= 0 || cy1 <= 0) return FALSE;
    auto dd = FindDc(dest);
    auto sd = FindDc(src);
    if (!dd || !sd || dd == sd) return FALSE;
    DcTarget dt(*dd);
    DcTarget st(*sd, DcUse::Read);
    if (!dt.ok() || !st.ok()) return FALSE;
    // The monochrome conversion comes before the key test, so for a monochrome source the key is
    // compared with the destination's text and background colours.
    QImage pixels = SourcePixels(st, QRect(x1, y1, cx1, cy1), dd->state, dt.mono(), sd->state.bkColour);
    const COLORREF k = key & 0xFFFFFF;
    for (int j = 0; j < pixels.height(); ++j) {
        QRgb* row = reinterpret_cast<QRgb*>(pixels.scanLine(j));
        // A keyed pixel becomes fully transparent and the others opaque, so the painter's default
        // blending leaves the destination showing at the keyed ones.
        for (int i = 0; i < pixels.width(); ++i) row[i] = FromRgb(row[i]) == k ? 0u : (row[i] | 0xFF000000u);
    }
    QPainter p;
    const QRectF bounds(x, y, cx, cy);
    dt.beginPainter(p, &bounds);
    p.drawImage(QRectF(x, y, cx, cy), pixels);  // nearest pixel, keyed pixels stay transparent
    return TRUE;
}

// Goes through a temporary bitmap: the whole DIB is copied into it, then the wanted part is
// stretched. For a bottom-up DIB 100 high, ySrc 10 and hSrc 20 start at bitmap row 70. The result
// is the number of DIB rows copied, not hSrc, and 0 on failure.
int StretchDIBits(HDC dest, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (!dest || !info || !bits || usage != DIB_RGB_COLORS) return 0;
    const int width = info->bmiHeader.biWidth;
    const int height = std::abs(info->bmiHeader.biHeight);
    if (width <= 0 || height <= 0) return 0;
    HBITMAP picture = CreateCompatibleBitmap(nullptr, width, height);
    if (!picture) return 0;
    // A depth SetDIBits does not take gives 0 here, which skips the blit but not the cleanup.
    int copied = SetDIBits(nullptr, picture, 0, UINT(height), bits, info, usage);
    HDC source = CreateCompatibleDC(dest);
    HGDIOBJ old = SelectObject(source, picture);
    // The DIB's rows from the bottom: the bitmap's top row is the DIB's last for a bottom-up DIB.
    const int top = info->bmiHeader.biHeight > 0 ? height - ySrc - hSrc : ySrc;
    if (copied && !StretchBlt(dest, x, y, w, h, source, xSrc, top, wSrc, hSrc, rop)) copied = 0;
    // The old bitmap goes back first: a bitmap still selected into a DC cannot be deleted under
    // the GDI rules.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(picture);
    return copied;
}
