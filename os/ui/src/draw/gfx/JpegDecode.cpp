// A photograph decoded in one pass into the pixels it is kept in: no intermediate 32-bit copy and no
// conversion after. The decoder's settings are those of the general reader (accurate transform, smooth
// chroma upsampling), so both give the same pixels.
#include "JpegDecode.h"

#include <turbojpeg.h>

#include <memory>

namespace osui::gfx {

QSize ScaledJpegSize(const QSize& full, const QSize& draw) {
    if (!full.isValid() || draw.width() <= 0 || draw.height() <= 0) return {};
    for (const int denominator : {8, 4, 2}) {
        const QSize scaled((full.width() + denominator - 1) / denominator,
                           (full.height() + denominator - 1) / denominator);
        if (scaled.width() >= draw.width() && scaled.height() >= draw.height()) return scaled;
    }
    return {};
}

namespace {

struct Decompressor {
    void operator()(void* handle) const { tjDestroy(handle); }
};

bool IsJpeg(const QByteArray& bytes) {
    return bytes.size() > 3 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8 && uint8_t(bytes[2]) == 0xFF;
}

}  // namespace

QImage DecodeColourJpeg(const QByteArray& bytes, const QSize& draw, QImage::Format format) {
    if (!IsJpeg(bytes)) return {};
    const std::unique_ptr<void, Decompressor> handle(tjInitDecompress());
    if (!handle) return {};
    auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colourspace) != 0)
        return {};
    if (colourspace != TJCS_YCbCr && colourspace != TJCS_RGB) return {};
    const QSize full(width, height);
    const QSize scaled = ScaledJpegSize(full, draw);
    const QSize out = scaled.isValid() ? scaled : full;
    if (format != QImage::Format_BGR888 && format != QImage::Format_RGB32) return {};
    QImage image(out, format);
    if (image.isNull()) return {};
    // Warnings (a truncated file, corrupt data) fail too: the general reader decides what such files show.
    if (tjDecompress2(handle.get(), data, size, image.bits(), out.width(), int(image.bytesPerLine()),
                      out.height(), format == QImage::Format_RGB32 ? TJPF_BGRX : TJPF_BGR,
                      TJFLAG_STOPONWARNING) != 0)
        return {};
    return image;
}

}  // namespace osui::gfx
