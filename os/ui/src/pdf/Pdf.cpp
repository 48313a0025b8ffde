// Reading PDF files through the poppler back end loaded at the first one (PdfBackend.h).
#include "osui/Pdf.h"

#include <dlfcn.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <string>

#include "oscore/Library.h"
#include "pdf/PdfBackend.h"


namespace osui {
namespace {

QString ToQ(const std::wstring& text) {
    return QString::fromStdWString(text);
}

constexpr int kFastPngQuality = 90;  // Qt's PNG quality: zlib level (100 - quality) * 9 / 91, here 0..1

}  // namespace

// ---- reader ----

namespace {

// The back end, loaded once from the folder osui itself was loaded from and kept; null (said once on
// standard error) when it is missing.
pdf::LoadFn LoadBackend() {
    std::string folder = os::LibraryPathOf(reinterpret_cast<const void*>(&LoadBackend));
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    const std::string path = folder + "libosuipdf.so";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto load = module ? reinterpret_cast<pdf::LoadFn>(dlsym(module, pdf::kLoadSymbol)) : nullptr;
    if (!load) std::fprintf(stderr, "osui: the PDF reader %s cannot be loaded: %s\n", path.c_str(), dlerror());
    return load;
}

pdf::LoadFn Backend() {
    static const pdf::LoadFn load = LoadBackend();
    return load;
}

}  // namespace

struct PdfReader::State {
    std::unique_ptr<pdf::Document> document;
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
    const pdf::LoadFn load = Backend();
    if (!load) return PdfOpenResult::Unreadable;
    PdfOpenResult result = PdfOpenResult::Unreadable;
    std::unique_ptr<pdf::Document> document(load(bytes, result));
    if (!document) return result;
    state_ = std::make_unique<State>();
    state_->document = std::move(document);
    return PdfOpenResult::Ok;
}

bool PdfReader::IsOpen() const {
    return state_ != nullptr;
}

void PdfReader::Close() {
    state_.reset();
}

int32_t PdfReader::PageCount() const {
    return state_ ? state_->document->PageCount() : 0;
}

bool PdfReader::PageSize(int32_t index, double* width, double* height) const {
    if (!state_ || index < 0 || index >= state_->document->PageCount()) return false;
    return state_->document->PageSize(index, width, height);
}

bool PdfReader::RenderPage(int32_t index, double dpiX, double dpiY, const std::wstring& picturePath) const {
    double width = 0, height = 0;
    if (!(dpiX >= 1 && dpiX <= 600 && dpiY >= 1 && dpiY <= 600)) return false;
    if (!PageSize(index, &width, &height)) return false;
    const double pixels = (width * dpiX / 72.0) * (height * dpiY / 72.0);
    if (pixels > double(kMaxPdfRenderPixels)) return false;
    const QImage image = state_->document->Render(index, dpiX, dpiY);
    if (image.isNull()) return false;
    const QString path = ToQ(picturePath);
    // PNG at zlib's fastest level: a page picture is large, and its file is stored as it is.
    const bool png = path.endsWith(".png", Qt::CaseInsensitive);
    return image.save(path, png ? "PNG" : "BMP", png ? kFastPngQuality : -1);
}

}  // namespace osui
