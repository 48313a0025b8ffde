// Reading PDF files on poppler.
#include "osui/Pdf.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <mutex>
#include <vector>

#include "osui/RowDeflate.h"


namespace osui {
namespace {

QString ToQ(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// A rendered page (opaque: poppler lays it on white paper) as a PNG file, its rows filtered by the row
// above and deflated at zlib's fastest level: a few times faster than Qt's writer at any level, and a
// page's even areas shrink to almost nothing.
bool SavePagePng(const QImage& rendered, const QString& path) {
    const QImage image = rendered.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const RowPicture rows{image.constBits(), ptrdiff_t(image.bytesPerLine()), size_t(width) * 4, size_t(width) * 3,
                          image.height(), [width](const uint8_t* row, uint8_t* out) {
                              const auto* pixel = reinterpret_cast<const QRgb*>(row);
                              for (int x = 0; x < width; ++x, out += 3)
                                  out[0] = uint8_t(qRed(pixel[x])), out[1] = uint8_t(qGreen(pixel[x])),
                                  out[2] = uint8_t(qBlue(pixel[x]));
                          }};
    const std::vector<uint8_t> png = PngFile(rows, width, 1);  // pages are rendered side by side
    QFile file(path);
    return !png.empty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char*>(png.data()), qint64(png.size())) == qint64(png.size()) &&
           file.flush();
}

}  // namespace

// ---- reader ----

namespace {

// Poppler reports what it had to mend through one process-wide function: a load counts the reports
// while it runs, and a file that needed mending is refused.
std::mutex gLoadLock;
int gLoadErrors = 0;
void CountError(const QString&, const QVariant&) {
    ++gLoadErrors;
}

}  // namespace

struct PdfReader::State {
    std::unique_ptr<Poppler::Document> document;
    int32_t pages = 0;
};

PdfReader::PdfReader() = default;
PdfReader::~PdfReader() = default;

PdfOpenResult PdfReader::Open(const std::wstring& path) {
    Close();
    QFile file(ToQ(path));
    if (!file.open(QIODevice::ReadOnly)) return PdfOpenResult::Unreadable;
    if (file.size() > kMaxPdfFileBytes) return PdfOpenResult::TooLarge;
    const QByteArray bytes = file.read(kMaxPdfFileBytes + 1);
    return OpenBytes(bytes.constData(), size_t(bytes.size()));
}

PdfOpenResult PdfReader::OpenBytes(const void* data, size_t size) {
    Close();
    if (size > size_t(kMaxPdfFileBytes)) return PdfOpenResult::TooLarge;
    const QByteArray bytes(static_cast<const char*>(data), qsizetype(size));
    if (!bytes.startsWith("%PDF-")) return PdfOpenResult::Unreadable;
    std::unique_ptr<Poppler::Document> document;
    {
        std::lock_guard lock(gLoadLock);
        gLoadErrors = 0;
        Poppler::setDebugErrorFunction(&CountError, QVariant());
        document = Poppler::Document::loadFromData(bytes);
        if (document && !document->isLocked()) document->numPages();  // reads the page tree now
        if (gLoadErrors > 0) document.reset();
    }
    if (!document) return PdfOpenResult::Unreadable;
    if (document->isEncrypted() || document->isLocked()) return PdfOpenResult::Encrypted;
    const int count = document->numPages();
    if (count < 1) return PdfOpenResult::NoPages;
    if (count > kMaxPdfPages) return PdfOpenResult::TooManyPages;
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    state_ = std::make_unique<State>();
    state_->document = std::move(document);
    state_->pages = count;
    return PdfOpenResult::Ok;
}

bool PdfReader::IsOpen() const {
    return state_ != nullptr;
}

void PdfReader::Close() {
    state_.reset();
}

int32_t PdfReader::PageCount() const {
    return state_ ? state_->pages : 0;
}

bool PdfReader::PageSize(int32_t index, double* width, double* height) const {
    if (!state_ || index < 0 || index >= state_->pages) return false;
    const std::unique_ptr<Poppler::Page> page = state_->document->page(index);
    if (!page) return false;
    const QSizeF size = page->pageSizeF();
    if (!(size.width() > 0 && size.height() > 0)) return false;
    if (width) *width = size.width();
    if (height) *height = size.height();
    return true;
}

bool PdfReader::RenderPage(int32_t index, double dpiX, double dpiY, const std::wstring& picturePath) const {
    double width = 0, height = 0;
    if (!(dpiX >= 1 && dpiX <= 600 && dpiY >= 1 && dpiY <= 600)) return false;
    if (!PageSize(index, &width, &height)) return false;
    const double pixels = (width * dpiX / 72.0) * (height * dpiY / 72.0);
    if (pixels > double(kMaxPdfRenderPixels)) return false;
    const std::unique_ptr<Poppler::Page> page = state_->document->page(index);
    if (!page) return false;
    const QImage image = page->renderToImage(dpiX, dpiY);
    if (image.isNull()) return false;
    const QString path = ToQ(picturePath);
    if (path.endsWith(".png", Qt::CaseInsensitive)) return SavePagePng(image, path);
    return image.save(path, "BMP");
}

}  // namespace osui
