// Images and bitmaps: decoding through Qt's readers, our own BMP writer (24-bit and 32-bit bottom-up),
// the pixel formats the creator asks for, lock bits and the conversions to and from GDI bitmaps.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cstring>

#include "GfxInternal.h"
#include "JpegDecode.h"

namespace osui::gfx {

// ---- well-known ids ----
#define WB_GUID(name, d1, d2, d3, ...)                  \
    const GUID& name() {                                \
        static const GUID g{d1, d2, d3, {__VA_ARGS__}}; \
        return g;                                       \
    }
// Each id is a function around a local static, built on its first call, so it can be used from
// another static initialiser. The Encoder ids choose a writer in Save; the ImageFormat ids are
// what GetRawFormat reports.
WB_GUID(EncoderBmp, 0x557CF400, 0x1A04, 0x11D3, 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(EncoderJpeg, 0x557CF401, 0x1A04, 0x11D3, 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(EncoderGif, 0x557CF402, 0x1A04, 0x11D3, 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(EncoderPng, 0x557CF406, 0x1A04, 0x11D3, 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(ImageFormatMemoryBMP, 0xB96B3CAA, 0x0728, 0x11D3, 0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(ImageFormatBMP, 0xB96B3CAB, 0x0728, 0x11D3, 0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(ImageFormatJPEG, 0xB96B3CAE, 0x0728, 0x11D3, 0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(ImageFormatPNG, 0xB96B3CAF, 0x0728, 0x11D3, 0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(ImageFormatGIF, 0xB96B3CB0, 0x0728, 0x11D3, 0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E)
WB_GUID(FrameDimensionTime, 0x6AEDBD6D, 0x3FB5, 0x418A, 0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72)
WB_GUID(FrameDimensionPage, 0x7462DC86, 0x6180, 0x4C7E, 0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83)
#undef WB_GUID

namespace {

// The table is built once, on first use, and handed out by reference, so GetImageEncodersSize and
// GetImageEncoders see the same entries in the same order.
const std::vector<ImageCodecInfo>& Encoders() {
    static const std::vector<ImageCodecInfo> list = [] {
        auto make = [](const CLSID& id, const GUID& fmt, const wchar_t* name, const wchar_t* ext,
                       const wchar_t* mime) {
            ImageCodecInfo i{};
            i.Clsid = id;
            i.FormatID = fmt;
            i.CodecName = name;
            i.DllName = nullptr;
            i.FormatDescription = name;
            i.FilenameExtension = ext;
            i.MimeType = mime;
            i.Flags = 0x00010007;  // encoder, decoder, supports bitmap, built in
            i.Version = 1;
            return i;
        };
        return std::vector<ImageCodecInfo>{
            make(EncoderBmp(), ImageFormatBMP(), L"BMP", L"*.BMP;*.DIB;*.RLE", L"image/bmp"),
            make(EncoderJpeg(), ImageFormatJPEG(), L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg"),
            make(EncoderGif(), ImageFormatGIF(), L"GIF", L"*.GIF", L"image/gif"),
            make(EncoderPng(), ImageFormatPNG(), L"PNG", L"*.PNG", L"image/png"),
        };
    }();
    return list;
}

// An empty file that opens still gives Ok with no bytes; Decode is what turns that into
// InvalidParameter.
QByteArray ReadFile(const wchar_t* name, Status& status) {
    if (!name) {
        status = InvalidParameter;
        return {};
    }
    QFile f(QString::fromWCharArray(name));
    if (!f.open(QIODevice::ReadOnly)) {
        status = FileNotFound;
        return {};
    }
    status = Ok;
    return f.readAll();
}

// Reads the little-endian bit count at offset 28: 14 bytes of file header plus 14 into the info
// header. Bytes 20 00 (hex) give 32. Data that is too short or lacks the BM signature gives 0,
// which matches no depth the caller tests for.
int BmpBitCount(const QByteArray& bytes) {
    if (bytes.size() < 30 || bytes[0] != 'B' || bytes[1] != 'M') return 0;
    return uint8_t(bytes[28]) | (uint8_t(bytes[29]) << 8);
}

// Decodes every frame; the pixel format follows what the file holds. A JPEG with a `draw` size is
// decoded at the smallest scale that covers it.
std::shared_ptr<ImageData> Decode(const QByteArray& bytes, Status& status, const QSize& draw = {},
                                  PixelFormat photoFormat = PixelFormat24bppRGB) {
    // The dedicated JPEG decoder goes first and is asked for the layout NewImageData will want, so
    // the pixels need no second conversion. This path leaves `frames` empty, which GetFrameCount
    // and SelectActiveFrame both allow for. A null photo falls through to Qt's reader.
    if (QImage photo = DecodeColourJpeg(bytes, draw, QtFormat(photoFormat)); !photo.isNull()) {
        auto data = NewImageData(std::move(photo), photoFormat);
        if (data) data->rawFormat = ImageFormatJPEG();
        status = data ? Ok : OutOfMemory;
        return data;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Any orientation stored in the file is not applied by this reader, so width and height stay
    // as the file stores them.
    reader.setAutoTransform(false);
    const QByteArray kind = reader.format().toLower();
    if ((kind == "jpeg" || kind == "jpg") && draw.isValid()) {
        const QSize scaled = ScaledJpegSize(reader.size(), draw);
        // The scaled size has to be set before the first read(), since it steers the decoding
        // itself.
        if (scaled.isValid()) reader.setScaledSize(scaled);
    }
    std::vector<QImage> frames;
    const bool animated = reader.supportsAnimation();
    // The cap bounds time and memory for a file that keeps yielding frames. A still format leaves
    // the loop after one read, and a frame that fails to decode ends the list while keeping those
    // before it.
    for (int i = 0; i < 10000; ++i) {  // each read of an animated file gives its next frame
        QImage frame = reader.read();
        if (frame.isNull()) break;
        frames.push_back(std::move(frame));
        if (!animated) break;
    }
    if (frames.empty()) {
        status = bytes.isEmpty() ? InvalidParameter : UnknownImageFormat;
        return nullptr;
    }
    PixelFormat format = FormatOfDecoded(frames[0]);
    // FormatOfDecoded would call an image without alpha 24-bit. A 32-bit BMP has to keep reporting
    // 32 bits, so the depth is taken from the file header instead.
    if (kind == "bmp" && BmpBitCount(bytes) == 32 && !frames[0].hasAlphaChannel())
        format = PixelFormat32bppRGB;
    // frames[0] is passed as a cheap shared copy, and NewImageData detaches it, so drawing on the
    // image leaves the stored frame alone. This must come before the move of `frames` below, which
    // empties the local vector.
    auto data = NewImageData(frames[0], format);
    if (!data) {
        status = OutOfMemory;
        return nullptr;
    }
    data->frames = std::move(frames);
    data->rawFormat = kind == "png"                       ? ImageFormatPNG()
                      : kind == "gif"                     ? ImageFormatGIF()
                      : (kind == "jpeg" || kind == "jpg") ? ImageFormatJPEG()
                      : kind == "bmp"                     ? ImageFormatBMP()
                                                          : ImageFormatMemoryBMP();
    status = Ok;
    return data;
}

// Put16 and Put32 write the low byte first whatever the host's byte order, as BMP headers require.
void Put16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void Put32(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// BMP as the GDI+ encoder writes it: 24-bit for 24-bit images, 32-bit (straight alpha) otherwise, rows bottom-up.
QByteArray EncodeBmp(const QImage& img, PixelFormat format) {
    // Only the three 32-bit formats get a fourth byte per pixel; 565 and indexed images also go
    // out as 24-bit.
    const bool deep =
        format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB || format == PixelFormat32bppRGB;
    const int bpp = deep ? 32 : 24;
    // BMP rows are padded to a multiple of 4 bytes. A 24-bit row of 5 pixels has 120 bits: (120 +
    // 31) / 32 = 4 words, so 16 bytes, 15 of them pixels and one padding.
    const int stride = ((img.width() * bpp + 31) / 32) * 4;
    const uint32_t pixels = uint32_t(stride) * uint32_t(img.height());
    QByteArray b;
    b.reserve(int(54 + pixels));
    b.append("BM");
    // The file size is 54 header bytes (14 for the file header, 40 for the info header) plus the
    // padded rows. A 5x2 image at 24 bits gives 54 + 32 = 86.
    Put32(b, 54 + pixels);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(img.width()));
    // A positive height declares bottom-up rows, so it has to agree with the loop below, which
    // starts at the last row.
    Put32(b, uint32_t(img.height()));
    Put16(b, 1);
    Put16(b, uint16_t(bpp));
    Put32(b, 0);  // BI_RGB
    Put32(b, pixels);
    // Resolution is stored in pixels per metre: 96 / 0.0254 is about 3779.5, rounded up.
    Put32(b, 3780);  // 96 dpi
    Put32(b, 3780);
    Put32(b, 0);
    Put32(b, 0);
    // ARGB32 holds straight alpha, so premultiplied sources are divided back here and the loop can
    // read one layout for every input format.
    QImage src = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = img.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        int written = 0;
        for (int x = 0; x < img.width(); ++x) {
            b.append(char(qBlue(row[x]))).append(char(qGreen(row[x]))).append(char(qRed(row[x])));
            written += 3;
            if (deep) {
                // The fourth byte of a 32bppRGB pixel carries no alpha, so it is written as opaque
                // instead of being taken from the source.
                b.append(char(format == PixelFormat32bppRGB ? 0xFF : qAlpha(row[x])));
                ++written;
            }
        }
        for (; written < stride; ++written) b.append('\0');
    }
    return b;
}

// BMP goes through EncodeBmp because it depends on the image's declared pixel format, which a
// QImage alone does not tell: 4bpp and 8bpp, for instance, share one Qt format. The other kinds go
// through Qt's writers. An id outside the four gives UnknownImageFormat.
Status Encode(const ImageData& d, const CLSID* encoder, QByteArray& out) {
    if (!encoder) return InvalidParameter;
    const QImage& img = d.pixels->image;
    if (*encoder == EncoderBmp()) {
        out = EncodeBmp(img, d.format);
        return Ok;
    }
    const char* kind = *encoder == EncoderPng()    ? "PNG"
                       : *encoder == EncoderJpeg() ? "JPEG"
                       : *encoder == EncoderGif()  ? "GIF"
                                                   : nullptr;
    if (!kind) return UnknownImageFormat;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kind);
    if (*encoder == EncoderJpeg()) writer.setQuality(90);
    // JPEG has no alpha channel, so the image is reduced to RGB32 before writing.
    QImage toWrite = (*encoder == EncoderJpeg()) ? img.convertToFormat(QImage::Format_RGB32) : img;
    if (!writer.write(toWrite))
        return writer.error() == QImageWriter::UnsupportedFormatError ? NotImplemented : Win32Error;
    return Ok;
}

// Copies `src` into `dst` at `at`, converting to dst's format.
void CopyInto(QImage& dst, const QPoint& at, const QImage& src) {
    // An indexed target brings its own colour table, so source colours are matched to the palette
    // already in use and the copied indices keep their meaning there.
    QImage conv = dst.colorCount() > 0 ? src.convertToFormat(dst.format(), dst.colorTable())
                                       : src.convertToFormat(dst.format());
    // With whole bytes per pixel a row can be copied as a block. It goes row by row because the
    // two images may have different strides.
    if (dst.depth() >= 8) {
        const int bytesPerPixel = dst.depth() / 8;
        for (int y = 0; y < conv.height(); ++y) {
            std::memcpy(dst.scanLine(at.y() + y) + size_t(at.x()) * bytesPerPixel, conv.constScanLine(y),
                        size_t(conv.width()) * bytesPerPixel);
        }
        return;
    }
    // Below 8 bits several pixels share a byte, and a block copy would overwrite neighbours
    // outside the target area, so each index is set singly.
    for (int y = 0; y < conv.height(); ++y) {
        for (int x = 0; x < conv.width(); ++x)
            dst.setPixel(at.x() + x, at.y() + y, uint(conv.pixelIndex(x, y)));
    }
}

}  // namespace

Status GetImageEncodersSize(UINT* count, UINT* size) {
    if (!count || !size) return InvalidParameter;
    *count = UINT(Encoders().size());
    *size = UINT(Encoders().size() * sizeof(ImageCodecInfo));
    return Ok;
}

// Expects the figures from GetImageEncodersSize: `count` must match exactly, while `size`, in
// bytes, may be larger than needed.
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* out) {
    if (!out || count != Encoders().size() || size < count * sizeof(ImageCodecInfo)) return InvalidParameter;
    std::copy(Encoders().begin(), Encoders().end(), out);
    return Ok;
}

// Format_Invalid marks an unsupported format, and callers use it as their validity test.
QImage::Format QtFormat(PixelFormat f) {
    switch (f) {
        case PixelFormat32bppARGB:
            return QImage::Format_ARGB32;
        case PixelFormat32bppPARGB:
            return QImage::Format_ARGB32_Premultiplied;
        case PixelFormat32bppRGB:
            return QImage::Format_RGB32;
        case PixelFormat24bppRGB:
            // 24bppRGB keeps blue in the lowest byte, which is Qt's BGR888 and not its RGB888.
            return QImage::Format_BGR888;
        case PixelFormat16bppRGB565:
            return QImage::Format_RGB16;
        case PixelFormat8bppIndexed:
        case PixelFormat4bppIndexed:
            // 4-bit images are held with one byte per index; ImageData::format still records the
            // 4-bit format that was asked for.
            return QImage::Format_Indexed8;
        case PixelFormat1bppIndexed:
            return QImage::Format_Mono;
        default:
            return QImage::Format_Invalid;
    }
}

// The indexed tests come before the alpha test because a palette with a transparent entry also
// makes hasAlphaChannel() true, and such an image would otherwise be reported as 32bppARGB.
PixelFormat FormatOfDecoded(const QImage& img) {
    if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB)
        return PixelFormat1bppIndexed;
    if (img.format() == QImage::Format_Indexed8) return PixelFormat8bppIndexed;
    if (img.hasAlphaChannel()) return PixelFormat32bppARGB;
    return PixelFormat24bppRGB;
}

// Returns null for an unsupported format, a null image or a conversion that fails; Decode reports
// any of these as OutOfMemory. `image` is taken by value so that a caller can move its pixels in.
std::shared_ptr<ImageData> NewImageData(QImage image, PixelFormat format) {
    QImage::Format q = QtFormat(format);
    if (q == QImage::Format_Invalid || image.isNull()) return nullptr;
    auto d = std::make_shared<ImageData>();
    d->pixels = std::make_shared<detail::PixelStore>();
    d->pixels->image = image.format() == q ? std::move(image) : image.convertToFormat(q);
    // A 1-bit image without a table gets index 0 as black and 1 as white; a table that came with
    // the image is kept.
    if (format == PixelFormat1bppIndexed && d->pixels->image.colorCount() == 0)
        d->pixels->image.setColorTable({0xFF000000u, 0xFFFFFFFFu});
    d->format = format;
    d->rawFormat = ImageFormatMemoryBMP();
    if (d->pixels->image.isNull()) return nullptr;
    d->pixels->image.detach();  // never shared: painting must not copy it
    return d;
}

// ---- Image ----

Image::Image() = default;
// Keeps the object usable without data: size queries then give 0 and the editing methods refuse.
// Factories that know a more exact reason overwrite this status.
Image::Image(std::shared_ptr<ImageData> data) : data_(std::move(data)) {
    if (!data_) lastStatus_ = InvalidParameter;
}
Image::Image(const wchar_t* fileName, BOOL) {
    Status s;
    QByteArray bytes = ReadFile(fileName, s);
    if (s == Ok) data_ = Decode(bytes, s);
    lastStatus_ = s;
}
Image::~Image() = default;

Image* Image::FromFile(const wchar_t* fileName, BOOL icm) {
    return new Image(fileName, icm);
}
// Decodes for display at a known size: a JPEG may come back smaller than the file's own
// dimensions, so GetWidth and GetHeight then describe the scaled pixels.
Image* Image::FromFileToDraw(const wchar_t* fileName, UINT width, UINT height) {
    Status s;
    std::shared_ptr<ImageData> d;
    const QByteArray bytes = ReadFile(fileName, s);
    if (s == Ok)
        d = Decode(bytes, s, QSize(int(std::min<UINT>(width, 1u << 30)), int(std::min<UINT>(height, 1u << 30))),
                   PixelFormat32bppRGB);
    auto* img = new Image(d);
    img->lastStatus_ = d ? Ok : s;
    return img;
}
// The bytes are copied and fully decoded before returning, so the caller may release its buffer at
// once. A new object is returned even on failure, with the reason in GetLastStatus.
Image* Image::FromMemory(const void* data, size_t size) {
    Status s = InvalidParameter;
    std::shared_ptr<ImageData> d;
    if (data && size > 0) d = Decode(QByteArray(static_cast<const char*>(data), qsizetype(size)), s);
    auto* img = new Image(d);
    img->lastStatus_ = d ? Ok : s;
    return img;
}

UINT Image::GetWidth() const {
    return data_ ? UINT(data_->pixels->image.width()) : 0;
}
UINT Image::GetHeight() const {
    return data_ ? UINT(data_->pixels->image.height()) : 0;
}
PixelFormat Image::GetPixelFormat() const {
    return data_ ? data_->format : PixelFormatUndefined;
}
// Save, LockBits and the like return Ok without touching lastStatus_, so an earlier failure
// remains visible here after later successes.
Status Image::GetLastStatus() const {
    return lastStatus_;
}

Status Image::GetRawFormat(GUID* f) const {
    if (!f || !data_) return InvalidParameter;
    *f = data_->rawFormat;
    return Ok;
}

Status Image::GetBounds(RectF* b, Unit* unit) const {
    if (!b || !unit || !data_) return InvalidParameter;
    *b = RectF{0, 0, float(GetWidth()), float(GetHeight())};
    *unit = UnitPixel;
    return Ok;
}

// An unknown or null dimension gives 0, which also makes SelectActiveFrame reject every index.
// Images with no stored frames count as one.
UINT Image::GetFrameCount(const GUID* dim) const {
    if (!data_ || !dim || !(*dim == FrameDimensionTime() || *dim == FrameDimensionPage())) return 0;
    return std::max<UINT>(1, UINT(data_->frames.size()));
}

Status Image::SelectActiveFrame(const GUID* dim, UINT index) {
    if (!data_ || index >= GetFrameCount(dim)) return lastStatus_ = InvalidParameter;
    if (!data_->frames.empty()) {
        // The frames stay as decoded and are converted to the image's fixed format on selection.
        // Coming back to a frame therefore shows its decoded pixels, without anything drawn on it
        // earlier.
        data_->pixels->image = data_->frames[index].convertToFormat(QtFormat(data_->format));
        data_->activeFrame = index;
    }
    return Ok;
}

Image* Image::GetThumbnailImage(UINT w, UINT h, void*, void*) {
    if (!data_) return nullptr;
    // Both sizes zero means the default of 120x120. A single zero is raised to 1 below, so 0x50
    // gives 1x50.
    if (w == 0 && h == 0) w = h = 120;
    // Scaling in premultiplied form keeps the hidden colour of transparent pixels from bleeding
    // into visible edges.
    QImage scaled = data_->pixels->image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(int(std::max<UINT>(w, 1)), int(std::max<UINT>(h, 1)), Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    // Smoothing creates colours the palette may lack, so 8-bit and 1-bit sources give a 32bppARGB
    // thumbnail.
    PixelFormat f = data_->format == PixelFormat8bppIndexed || data_->format == PixelFormat1bppIndexed
                        ? PixelFormat32bppARGB
                        : data_->format;
    return new Bitmap(NewImageData(scaled, f));
}

Image* Image::Clone() const {
    if (!data_) return nullptr;
    // Copying ImageData copies only the pointer to its pixel store. The new store and the deep
    // copy() make later drawing on either image invisible to the other, and free the clone from
    // any caller memory the original wraps.
    auto d = std::make_shared<ImageData>(*data_);
    d->pixels = std::make_shared<detail::PixelStore>();
    d->pixels->image = data_->pixels->image.copy();
    return new Image(d);
}

Status Image::Save(const wchar_t* fileName, const CLSID* encoder, const EncoderParameters*) {
    if (!data_ || !fileName) return lastStatus_ = InvalidParameter;
    QByteArray bytes;
    // Encoding finishes before the file is opened, so a failed encode does not truncate a file
    // that already exists.
    if (Status s = Encode(*data_, encoder, bytes); s != Ok) return lastStatus_ = s;
    QFile f(QString::fromWCharArray(fileName));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return lastStatus_ = Win32Error;
    return Ok;
}

Status Image::Save(std::vector<uint8_t>& out, const CLSID* encoder) {
    if (!data_) return lastStatus_ = InvalidParameter;
    QByteArray bytes;
    if (Status s = Encode(*data_, encoder, bytes); s != Ok) return lastStatus_ = s;
    out.assign(bytes.begin(), bytes.end());
    return Ok;
}

// ---- Bitmap ----

struct Bitmap::Lock {
    BitmapData* data = nullptr;
    QImage buffer;  // converted pixels (or a view on the caller's buffer)
    QRect rect;
    UINT flags = 0;
    bool direct = false;  // Scan0 points into the bitmap itself
};

namespace {
std::shared_ptr<ImageData> Blank(INT w, INT h, PixelFormat format, Status& status) {
    // The area limit is 268435456 pixels: 20000x13000 passes and 20000x14000 does not. The product
    // is taken in 64 bits because 65536x65536 would overflow an int.
    if (w <= 0 || h <= 0 || QtFormat(format) == QImage::Format_Invalid ||
        qint64(w) * h > qint64(16384) * 16384) {
        status = InvalidParameter;
        return nullptr;
    }
    QImage img(w, h, QtFormat(format));
    if (img.isNull()) {
        status = OutOfMemory;
        return nullptr;
    }
    if (format == PixelFormat1bppIndexed) img.setColorTable({0xFF000000u, 0xFFFFFFFFu});
    if (format == PixelFormat8bppIndexed) {
        QVector<QRgb> grey;
        for (int i = 0; i < 256; ++i) grey << qRgb(i, i, i);
        img.setColorTable(grey);
    }
    // A new QImage has undefined contents, so it is cleared; for the indexed formats, 0 is the
    // first palette entry, black.
    img.fill(0);
    status = Ok;
    return NewImageData(img, format);
}
}  // namespace

Bitmap::Bitmap(INT w, INT h, PixelFormat format) {
    data_ = Blank(w, h, format, lastStatus_);
}
Bitmap::Bitmap(std::shared_ptr<ImageData> data) : Image(std::move(data)) {}
Bitmap::~Bitmap() = default;

// With `scan0` the bitmap draws straight into the caller's memory, which must outlive it and hold
// `stride` bytes for each row. Without it the bitmap owns blank pixels and `stride` is ignored.
Bitmap::Bitmap(INT w, INT h, INT stride, PixelFormat format, BYTE* scan0) {
    QImage::Format q = QtFormat(format);
    if (w <= 0 || h <= 0 || q == QImage::Format_Invalid || (scan0 && stride <= 0)) {
        lastStatus_ = InvalidParameter;  // bottom-up caller memory (negative stride) is not supported
        return;
    }
    if (!scan0) {
        data_ = Blank(w, h, format, lastStatus_);
        return;
    }
    data_ = std::make_shared<ImageData>();
    data_->pixels = std::make_shared<detail::PixelStore>();
    data_->pixels->image = QImage(scan0, w, h, stride, q);
    if (format == PixelFormat1bppIndexed) data_->pixels->image.setColorTable({0xFF000000u, 0xFFFFFFFFu});
    data_->format = format;
    data_->rawFormat = ImageFormatMemoryBMP();
}

Bitmap::Bitmap(INT w, INT h, Graphics*) : Bitmap(w, h, PixelFormat32bppPARGB) {}
Bitmap::Bitmap(const wchar_t* fileName, BOOL icm) : Image(fileName, icm) {}

Bitmap* Bitmap::FromFile(const wchar_t* fileName, BOOL icm) {
    return new Bitmap(fileName, icm);
}
Bitmap* Bitmap::FromMemory(const void* data, size_t size) {
    Status s = InvalidParameter;
    std::shared_ptr<ImageData> d;
    if (data && size > 0) d = Decode(QByteArray(static_cast<const char*>(data), qsizetype(size)), s);
    auto* b = new Bitmap(d);
    b->lastStatus_ = d ? Ok : s;
    return b;
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP hbm, void*) {
    auto bm = detail::Find<detail::BitmapObject>(hbm);
    if (!bm) return new Bitmap(std::shared_ptr<ImageData>());
    QImage img = bm->pixels->image.copy();
    // A bottom-up store keeps its last row first, so the copy is flipped vertically to give the
    // top-down order used here.
    if (bm->pixels->bottomUp) img.mirror(false, true);
    PixelFormat f = bm->bitsPerPixel == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB;
    // The inner QImage only wraps img's bits, so copy() must take its own pixels before the
    // assignment replaces img.
    if (f == PixelFormat32bppRGB) {
        // The alpha byte is dropped, as GDI+ does: reinterpret, do not unpremultiply.
        img = QImage(img.constBits(), img.width(), img.height(), img.bytesPerLine(), QImage::Format_RGB32)
                  .copy();
    }
    return new Bitmap(NewImageData(img, f));
}

Status Bitmap::GetPixel(INT x, INT y, Color* c) const {
    if (!data_ || !c) return lastStatus_ = InvalidParameter;
    const QImage& img = data_->pixels->image;
    if (!img.rect().contains(x, y)) return lastStatus_ = InvalidParameter;
    *c = FromQColor(img.pixelColor(x, y));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& c) {
    if (!data_) return lastStatus_ = InvalidParameter;
    QImage& img = data_->pixels->image;
    if (!img.rect().contains(x, y)) return lastStatus_ = InvalidParameter;
    if (img.colorCount() > 0)
        return lastStatus_ = InvalidParameter;  // indexed pixels are set through LockBits
    img.setPixelColor(x, y, ToQColor(c));
    return Ok;
}

// Offers pixels in one of three ways: through the caller's buffer, by a pointer into the bitmap
// itself, or through a converted copy. The lock is registered only at the end, so a failed call
// leaves nothing to unlock.
Status Bitmap::LockBits(const Rect* r, UINT flags, PixelFormat format, BitmapData* data) {
    if (!data_ || !data || !(flags & (ImageLockModeRead | ImageLockModeWrite)))
        return lastStatus_ = InvalidParameter;
    QImage& img = data_->pixels->image;
    QRect rect = r ? QRect(r->X, r->Y, r->Width, r->Height) : img.rect();
    if (rect.isEmpty() || !img.rect().contains(rect) || QtFormat(format) == QImage::Format_Invalid)
        return lastStatus_ = InvalidParameter;
    // One BitmapData can describe only one lock at a time, as UnlockBits finds the lock by that
    // address.
    for (auto& l : locks_) {
        if (l->data == data) return lastStatus_ = WrongState;
    }
    auto lock = std::make_unique<Lock>();
    lock->data = data;
    lock->rect = rect;
    lock->flags = flags;
    const int bits = int(GetPixelFormatSize(format));
    if (flags & ImageLockModeUserInputBuf) {
        // The stride must cover a row rounded up to whole bytes: 5 pixels at 24 bits need (120 +
        // 7) / 8 = 15.
        if (!data->Scan0 || data->Stride < (rect.width() * bits + 7) / 8)
            return lastStatus_ = InvalidParameter;
        lock->buffer = QImage(static_cast<uchar*>(data->Scan0), rect.width(), rect.height(), data->Stride,
                              QtFormat(format));
        // The caller's buffer is filled only for reading. With a write-only lock its present
        // contents are what UnlockBits stores.
        if (flags & ImageLockModeRead) CopyInto(lock->buffer, QPoint(0, 0), img.copy(rect));
    } else if (format == data_->format && (rect.x() * img.depth()) % 8 == 0) {
        lock->direct = true;
        data->Scan0 = img.scanLine(rect.y()) + rect.x() * img.depth() / 8;
        data->Stride = int32_t(img.bytesPerLine());
    } else {
        // The copy is filled even for a write-only lock, so pixels the caller leaves untouched
        // return with their old colours.
        lock->buffer = img.copy(rect).convertToFormat(QtFormat(format));
        if (lock->buffer.isNull()) return lastStatus_ = OutOfMemory;
        data->Scan0 = lock->buffer.bits();
        data->Stride = int32_t(lock->buffer.bytesPerLine());
    }
    data->Width = UINT(rect.width());
    data->Height = UINT(rect.height());
    data->PixelFormat = format;
    locks_.push_back(std::move(lock));
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data) {
    auto it = std::find_if(locks_.begin(), locks_.end(), [&](auto& l) { return l->data == data; });
    if (it == locks_.end()) return lastStatus_ = WrongState;
    Lock& l = **it;
    // Direct writes are already in the bitmap. Only a separate buffer locked for writing has to be
    // converted back to the bitmap's format.
    if ((l.flags & ImageLockModeWrite) && !l.direct)
        CopyInto(data_->pixels->image, l.rect.topLeft(), l.buffer);
    // Erasing the lock frees its converted buffer, so Scan0 must not be used afterwards; the copy
    // back has to come first.
    locks_.erase(it);
    return Ok;
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* out) {
    if (!data_ || !out) return lastStatus_ = InvalidParameter;
    const QImage& img = data_->pixels->image;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = img.width();
    // A negative height asks for top-down rows, the order QImage uses.
    info.bmiHeader.biHeight = -img.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP h = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!h) return lastStatus_ = OutOfMemory;
    auto bm = detail::Find<detail::BitmapObject>(h);
    QPainter p(&bm->pixels->image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Source mode replaces the pixels outright, alpha included. A background that is not fully
    // opaque counts as transparent, so alpha 128 is not blended in. The image is then drawn over
    // the result.
    p.fillRect(img.rect(), background.GetA() == 255 ? ToQColor(background) : QColor(Qt::transparent));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, img);
    *out = h;
    return Ok;
}

Bitmap* Bitmap::Clone(const Rect& r, PixelFormat format) const {
    if (!data_ || QtFormat(format) == QImage::Format_Invalid) return nullptr;
    QRect rect(r.X, r.Y, r.Width, r.Height);
    // The rectangle must lie wholly inside the image; it is not clipped, and one that reaches
    // outside gives null.
    if (rect.isEmpty() || !data_->pixels->image.rect().contains(rect)) return nullptr;
    return new Bitmap(NewImageData(data_->pixels->image.copy(rect), format));
}

Bitmap* Bitmap::Clone(const RectF& r, PixelFormat format) const {
    // Fractions are cut off, not rounded: x = 10.9 becomes 10, and a width of 0.5 becomes 0 and so
    // gives null.
    return Clone(Rect{int(r.X), int(r.Y), int(r.Width), int(r.Height)}, format);
}

// Pixels equal to `key` become 1 (white) and the rest 0 (black). All four channels are compared,
// alpha included, so a key differing only in alpha does not match.
Bitmap* Bitmap::CreateMask(const Color& key) const {
    if (!data_) return nullptr;
    const QImage& img = data_->pixels->image;
    QImage mask(img.size(), QImage::Format_Mono);
    mask.setColorTable({0xFF000000u, 0xFFFFFFFFu});
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            mask.setPixel(x, y, FromQColor(img.pixelColor(x, y)).Argb == key.Argb ? 1 : 0);
    }
    return new Bitmap(NewImageData(mask, PixelFormat1bppIndexed));
}

// ---- ImageAttributes ----

Status ImageAttributes::SetColorKey(const Color& low, const Color& high, ColorAdjustType) {
    hasKey = true;
    keyLow = low;
    keyHigh = high;
    return Ok;
}
Status ImageAttributes::ClearColorKey(ColorAdjustType) {
    return hasKey = false, Ok;
}
Status ImageAttributes::SetColorMatrix(const ColorMatrix* m, ColorMatrixFlags, ColorAdjustType) {
    if (!m) return InvalidParameter;
    hasMatrix = true;
    // The matrix is copied, so the caller's need not outlive the call.
    matrix = *m;
    return Ok;
}
Status ImageAttributes::ClearColorMatrix(ColorAdjustType) {
    return hasMatrix = false, Ok;
}
Status ImageAttributes::SetWrapMode(WrapMode m, const Color&, BOOL) {
    return wrap = m, Ok;
}
Status ImageAttributes::Reset(ColorAdjustType) {
    *this = ImageAttributes();
    return Ok;
}

}  // namespace osui::gfx
