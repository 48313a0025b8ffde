// CImage: pictures decoded by the toolkit into DIB sections.
#include "osui/Image.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "oscore/Text.h"

namespace {
constexpr long kFail = -2147467259;  // E_FAIL

// Whether an uncompressed TGA file with its 26-byte TrueVision 2.0 footer (the only kind the toolkit's
// reader takes) is long enough for the pixels its header declares. That reader reads each pixel it was
// promised, one byte at a time, however short the file: 67 bytes declaring 51,328 × 120 pixels took
// seconds.
bool TgaHoldsItsPixels(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(18);
    if (header.size() < 18) return false;
    const auto byte = [&header](int at) { return uint64_t(uint8_t(header[at])); };
    const uint64_t width = byte(12) | byte(13) << 8, height = byte(14) | byte(15) << 8;
    const uint64_t pixels = width * height * ((byte(16) + 7) / 8);
    return uint64_t(file.size()) >= 18 + byte(0) + pixels + 26;
}

// `size` shrunk to fit in `fit` in its proportions (never enlarged), at least a pixel a side.
QSize Fitted(const QSize& size, const QSize& fit) {
    if (size.width() <= fit.width() && size.height() <= fit.height()) return size;
    return size.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The file decoded, scaled down to fit `fit` when that is valid; null when it cannot be. The reader
// scales while it decodes where it can; what a reader leaves larger (a GIF's frame, when its declared
// screen differs) is scaled after.
QImage Decode(const QString& path, const QSize& fit = {}) {
    QImageReader reader(path);
    if (reader.format() == "tga" && !TgaHoldsItsPixels(path)) return {};
    const QSize full = reader.size();
    if (fit.isValid() && full.isValid() && Fitted(full, fit) != full) reader.setScaledSize(Fitted(full, fit));
    const QImage image = reader.read();
    if (!fit.isValid() || image.isNull() || Fitted(image.size(), fit) == image.size()) return image;
    return image.scaled(Fitted(image.size(), fit), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

CImage::~CImage() {
    Destroy();
}

BOOL CImage::Create(int width, int height, int bpp) {
    Destroy();
    if ((bpp != 24 && bpp != 32) || width <= 0 || height <= 0) return FALSE;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
    info.bmiHeader.biCompression = BI_RGB;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    if (!m_bitmap) return FALSE;
    m_width = width, m_height = height, m_bpp = bpp;
    return TRUE;
}

static long FromQImage(CImage& image, const QImage& decoded) {
    if (decoded.isNull()) return kFail;
    const bool alpha = decoded.hasAlphaChannel();
    const QImage pixels = decoded.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    if (!image.Create(pixels.width(), pixels.height(), alpha ? 32 : 24)) return kFail;
    const size_t rowBytes = static_cast<size_t>(pixels.width()) * (alpha ? 4 : 3);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(image.GetPixelAddress(0, y), pixels.constScanLine(y), rowBytes);
    return 0;
}

long CImage::Load(const wchar_t* path) {
    Destroy();
    if (!path) return kFail;
    return FromQImage(*this, Decode(QString::fromStdString(os::ToUtf8(path))));
}

long CImage::LoadScaled(const wchar_t* path, int maxWidth, int maxHeight) {
    Destroy();
    if (!path || maxWidth <= 0 || maxHeight <= 0) return kFail;
    return FromQImage(*this, Decode(QString::fromStdString(os::ToUtf8(path)), QSize(maxWidth, maxHeight)));
}

long CImage::LoadFromMemory(const void* data, size_t size) {
    Destroy();
    if (!data || size == 0) return kFail;
    QImage decoded;
    decoded.loadFromData(static_cast<const uchar*>(data), static_cast<int>(size));
    return FromQImage(*this, decoded);
}

void CImage::Destroy() {
    if (m_bitmap) DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = m_bpp = 0;
}

HBITMAP CImage::Detach() {
    HBITMAP bitmap = m_bitmap;
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_width = m_height = m_bpp = 0;
    return bitmap;
}

void CImage::Attach(HBITMAP bitmap) {
    Destroy();
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return;
    m_bitmap = bitmap;
    m_bits = info.bmBits;
    m_width = info.bmWidth, m_height = info.bmHeight, m_bpp = info.bmBitsPixel;
}

int CImage::GetPitch() const {
    return m_bpp == 32 ? m_width * 4 : ((m_width * 3 + 3) / 4) * 4;
}

void* CImage::GetPixelAddress(int x, int y) const {
    if (!m_bits) return nullptr;
    return static_cast<uint8_t*>(m_bits) + static_cast<ptrdiff_t>(y) * GetPitch() + x * (m_bpp / 8);
}

namespace osui {

bool ReadImageSize(const wchar_t* path, int* width, int* height) {
    if (!path || !width || !height) return false;
    const QSize size = QImageReader(QString::fromStdString(os::ToUtf8(path))).size();
    if (!size.isValid()) return false;
    *width = size.width();
    *height = size.height();
    return true;
}

}  // namespace osui
