// The PDF reader's back end on poppler (see src/pdf/PdfBackend.h): loaded by osui at its first PDF.
#include <poppler-qt6.h>

#include <memory>
#include <mutex>

#include "pdf/PdfBackend.h"

namespace {

// Poppler reports what it had to mend through one process-wide function: a load counts the reports
// while it runs, and a file that needed mending is refused.
std::mutex gLoadLock;
int gLoadErrors = 0;
void CountError(const QString&, const QVariant&) {
    ++gLoadErrors;
}

class PopplerDocument final : public osui::pdf::Document {
public:
    PopplerDocument(std::unique_ptr<Poppler::Document> document, int32_t pages)
        : document_(std::move(document)), pages_(pages) {}

    int32_t PageCount() const override { return pages_; }

    bool PageSize(int32_t index, double* width, double* height) const override {
        const std::unique_ptr<Poppler::Page> page = document_->page(index);
        if (!page) return false;
        const QSizeF size = page->pageSizeF();
        if (!(size.width() > 0 && size.height() > 0)) return false;
        if (width) *width = size.width();
        if (height) *height = size.height();
        return true;
    }

    QImage Render(int32_t index, double dpiX, double dpiY) const override {
        const std::unique_ptr<Poppler::Page> page = document_->page(index);
        return page ? page->renderToImage(dpiX, dpiY) : QImage();
    }

private:
    std::unique_ptr<Poppler::Document> document_;
    int32_t pages_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) osui::pdf::Document* osuipdf_Load(
    const QByteArray& bytes, osui::PdfOpenResult& result) {
    std::unique_ptr<Poppler::Document> document;
    {
        std::lock_guard lock(gLoadLock);
        gLoadErrors = 0;
        Poppler::setDebugErrorFunction(&CountError, QVariant());
        document = Poppler::Document::loadFromData(bytes);
        if (document && !document->isLocked()) document->numPages();  // reads the page tree now
        if (gLoadErrors > 0) document.reset();
    }
    result = osui::PdfOpenResult::Unreadable;
    if (!document) return nullptr;
    result = osui::PdfOpenResult::Encrypted;
    if (document->isEncrypted() || document->isLocked()) return nullptr;
    const int count = document->numPages();
    result = count < 1 ? osui::PdfOpenResult::NoPages : osui::PdfOpenResult::TooLarge;
    if (count < 1 || count > osui::kMaxPdfPages) return nullptr;
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    result = osui::PdfOpenResult::Ok;
    return new PopplerDocument(std::move(document), count);
}
