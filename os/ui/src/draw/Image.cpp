// CImage: pictures decoded by the toolkit into DIB sections.
#include "osui/Image.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "oscore/Text.h"

namespace {
constexpr long kFail = -2147467259;  // E_FAIL
}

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
    return FromQImage(*this, QImage(QString::fromStdString(os::ToUtf8(path))));
}

long CImage::LoadScaled(const wchar_t* path, int maxWidth, int maxHeight) {
    Destroy();
    if (!path || maxWidth <= 0 || maxHeight <= 0) return kFail;
    QImageReader reader(QString::fromStdString(os::ToUtf8(path)));
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > maxWidth || full.height() > maxHeight))
        reader.setScaledSize(full.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio));
    return FromQImage(*this, reader.read());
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
