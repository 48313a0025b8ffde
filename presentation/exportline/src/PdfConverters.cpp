/*
 * Writes a PDF page by page through osui's writer, and turns PDF pages into picture files for
 * import. On the exporter the calls run Open, BeginPage, AddImage or AddPixels, EndPage, Close.
 * The importer opens a file in whichever call names it and keeps it open while the path stays the
 * same. RenderPage delivers one page's picture and starts worker threads on the pages after it;
 * the workers share a locked pool of readers, while the queue of pending pages has no lock and
 * belongs to the calling thread.
 */
#include "PdfConverters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "groundwork/PathUtil.h"
#include "oscore/WidePath.h"

namespace exportline {
namespace {

// Failures of the writer that are errors (not a file that cannot be made) go to the error stream.
int32_t Failed(const char* what) {
    std::fprintf(stderr, "错误信息：%s\n", what);
    return -1;
}

}  // namespace

int32_t CPDFExporter::Open(const wchar_t* path) {
    // Clearing open_ first makes Close after a failed Open do nothing and return 0.
    open_ = false;
    if (!path || !*path) return 1;
    const std::wstring name = QuorvelUtil::FS::GetAppName();
    if (!writer_.Open(path, osui::PdfInfo{name, name})) return 1;
    open_ = true;
    return 0;
}

int32_t CPDFExporter::BeginPage(int32_t width, int32_t height, int32_t) {
    if (!writer_.BeginPage(width, height)) return Failed("the page cannot be begun");
    return 0;
}

// A picture that cannot be read leaves the page empty; that is no error of the file.
int32_t CPDFExporter::AddImage(const wchar_t* png) {
    if (!writer_.IsOpen()) return Failed("no document is open");
    if (png) writer_.AddImage(png);
    return 0;
}

int32_t CPDFExporter::AddPixels(const uint8_t* rows, int32_t width, int32_t height, int32_t stride,
                                int32_t bytesPerPixel) {
    if (!writer_.IsOpen()) return Failed("no document is open");
    if (!writer_.AddPixels(rows, width, height, stride, bytesPerPixel)) return Failed("the picture cannot be placed");
    return 0;
}

int32_t CPDFExporter::EndPage() {
    if (!writer_.EndPage()) return Failed("no page is open");
    return 0;
}

int32_t CPDFExporter::Close() {
    if (!open_) return 0;
    open_ = false;
    if (!writer_.Close()) return Failed("the document cannot be completed");
    return 0;
}

// ---- importer ----

std::unique_ptr<osui::PdfReader> PdfReaders::Take() {
    {
        // The lock covers the list alone. A new reader parses the document below, outside it, so
        // other threads can take and give back readers meanwhile.
        std::lock_guard hold(lock_);
        if (!free_.empty()) {
            auto reader = std::move(free_.back());
            free_.pop_back();
            return reader;
        }
    }
    auto reader = std::make_unique<osui::PdfReader>();
    return reader->Open(path_) == osui::PdfOpenResult::Ok ? std::move(reader) : nullptr;
}

void PdfReaders::GiveBack(std::unique_ptr<osui::PdfReader> reader) {
    std::lock_guard hold(lock_);
    free_.push_back(std::move(reader));
}

bool PdfReaders::Render(int32_t index, double dpiX, double dpiY, const std::wstring& file) {
    auto reader = Take();
    if (!reader) return false;
    const bool rendered = reader->RenderPage(index, dpiX, dpiY, file);
    GiveBack(std::move(reader));
    return rendered;
}

bool CPDFImporter::OpenFile(const wchar_t* path) {
    if (!path || !*path) return false;
    // The same path keeps the open document and the pages rendered ahead. For another path the
    // pending pages go first, as they belong to the old document; path_ stays empty if the new one
    // cannot be opened.
    if (reader_.IsOpen() && path_ == path) return true;
    DropPending();
    path_.clear();
    readers_.reset();
    if (reader_.Open(path) != osui::PdfOpenResult::Ok) return false;
    path_ = path;
    readers_ = std::make_shared<PdfReaders>(path_);
    return true;
}

// The pages take the first page's proportions at the given height (the screen's).
int32_t CPDFImporter::Open(int32_t, int32_t* width, int32_t* height, const wchar_t* path, int32_t) {
    if (!OpenFile(path)) return 1;
    double w = 0, h = 0;
    if (!reader_.PageSize(0, &w, &h)) return 1;
    // A page of 595 by 842 at height 1080 gives lround(595 * 1080 / 842) = 763. Without a positive
    // height both values are set to the page's own size.
    if (width && height && *height > 0) {
        *width = std::max(1, int32_t(std::lround(w * *height / h)));
    } else if (width && height) {
        *width = int32_t(std::lround(w));
        *height = int32_t(std::lround(h));
    }
    return 0;
}

int32_t CPDFImporter::GetPageCount(int32_t* count, const wchar_t* path, const wchar_t*) {
    if (!count) return 1;
    *count = OpenFile(path) ? reader_.PageCount() : 0;
    return *count > 0 ? 0 : 1;
}

CPDFImporter::~CPDFImporter() {
    DropPending();
}

void CPDFImporter::DropPending() {
    for (PendingPage& pending : pending_) {
        // The worker may still be writing, so its file is removed only after it ends. wait() does
        // not rethrow what the worker threw, as get() would; the destructor runs through here too.
        pending.rendered.wait();
        std::error_code error;
        std::filesystem::remove(os::WidePath(pending.file), error);
    }
    pending_.clear();
}

// Pages from `page` on (1-based) to a few ahead are being rendered, the first of them at the front.
void CPDFImporter::RenderAhead(int32_t page) {
    // Half the hardware threads, within 1 to 8: 6 threads give 3, and an unknown count (0) gives
    // 1.
    static const size_t kAhead = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 8);
    if (!pending_.empty() && pending_.front().page != page) DropPending();
    int32_t next = pending_.empty() ? page : pending_.back().page + 1;
    while (pending_.size() < kAhead && next <= reader_.PageCount()) {
        PendingPage pending;
        pending.page = next;
        pending.file = pendingFolder_ + L"/~!PdfPage" + std::to_wstring(next) + pendingExtension_;
        // The worker gets copies and its own share of the reader pool, and so reads no member of
        // the importer.
        pending.rendered = std::async(std::launch::async, [readers = readers_, index = next - 1, dpiX = pendingDpiX_,
                                                           dpiY = pendingDpiY_, file = pending.file] {
            return readers->Render(index, dpiX, dpiY, file);
        });
        pending_.push_back(std::move(pending));
        ++next;
    }
}

int32_t CPDFImporter::RenderPage(int32_t page, const wchar_t* path, const wchar_t* picture, int32_t dpiX,
                                 int32_t dpiY, int32_t) {
    if (!picture || !OpenFile(path) || page < 1 || page > reader_.PageCount()) return 1;
    const std::filesystem::path target = os::WidePath(picture);
    const std::wstring folder = os::PathText(target.parent_path()), extension = os::PathText(target.extension());
    // Another resolution, folder or kind of picture starts the pages ahead again.
    if (dpiX != pendingDpiX_ || dpiY != pendingDpiY_ || folder != pendingFolder_ || extension != pendingExtension_)
        DropPending();
    pendingDpiX_ = dpiX;
    pendingDpiY_ = dpiY;
    pendingFolder_ = folder;
    pendingExtension_ = extension;
    // The page is within the document and kAhead is at least 1, so this page is now at the front
    // of the queue. It is taken out and the queue refilled before get() waits: with kAhead 3,
    // asking for page 5 leaves 6, 7 and 8 rendering.
    RenderAhead(page);
    PendingPage ready = std::move(pending_.front());
    pending_.pop_front();
    RenderAhead(page + 1);
    std::error_code error;
    const bool rendered = ready.rendered.get();
    if (rendered) std::filesystem::rename(os::WidePath(ready.file), target, error);
    if (!rendered || error) {
        std::filesystem::remove(os::WidePath(ready.file), error);
        return 1;
    }
    return 0;
}

}  // namespace exportline
