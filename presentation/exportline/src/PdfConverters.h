#pragma once
// The PDF exporter (one picture per page) and the PDF importer (pages rendered into pictures), both on
// os/ui's PDF files.
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "interfaces/Exportline.h"
#include "osui/Pdf.h"

namespace exportline {

class CPDFExporter final : public IPDFExporterS {
public:
    LONG Init() override { return 0; }
    void Release() override { delete this; }
    int32_t Open(const wchar_t* path) override;
    int32_t BeginPage(int32_t width, int32_t height, int32_t ignored) override;
    int32_t AddImage(const wchar_t* png) override;
    int32_t EndPage() override;
    int32_t Close() override;
    int32_t IsOpen() override { return 1; }  // the caller always closes; Close of nothing is harmless
    int32_t AddPixels(const uint8_t* rows, int32_t width, int32_t height, int32_t stride, int32_t bytesPerPixel) override;

    bool Opened() const { return open_; }

private:
    ~CPDFExporter() = default;
    osui::PdfWriter writer_;
    bool open_ = false;
};

// Readers of one file for the pages rendered side by side: a document is read by one thread at a time,
// so each render takes a reader no other render holds, opened once and given back for the next page
// (not the whole file parsed again for every page).
class PdfReaders {
public:
    explicit PdfReaders(std::wstring path) : path_(std::move(path)) {}
    bool Render(int32_t index, double dpiX, double dpiY, const std::wstring& file);

private:
    std::unique_ptr<osui::PdfReader> Take();
    void GiveBack(std::unique_ptr<osui::PdfReader> reader);
    const std::wstring path_;
    std::mutex lock_;
    std::vector<std::unique_ptr<osui::PdfReader>> free_;
};

// A page picture being rendered on a worker thread into a file beside the pictures asked for.
struct PendingPage {
    int32_t page = 0;
    std::wstring file;
    std::future<bool> rendered;
};

class CPDFImporter final : public IPDFImporterS {
public:
    LONG Init() override { return 0; }
    void Release() override { delete this; }
    int32_t Open(int32_t flag, int32_t* width, int32_t* height, const wchar_t* path, int32_t reserved) override;
    int32_t GetPageCount(int32_t* count, const wchar_t* path, const wchar_t* ignored) override;
    int32_t RenderPage(int32_t page, const wchar_t* path, const wchar_t* picture, int32_t dpiX, int32_t dpiY,
                       int32_t reserved) override;

private:
    ~CPDFImporter();
    bool OpenFile(const wchar_t* path);
    void DropPending();
    void RenderAhead(int32_t page);
    osui::PdfReader reader_;
    std::wstring path_;
    // Pages are asked for one after the other: the next few are rendered meanwhile, each on a worker
    // thread with a reader no other holds.
    std::deque<PendingPage> pending_;
    std::shared_ptr<PdfReaders> readers_;
    int32_t pendingDpiX_ = 0, pendingDpiY_ = 0;
    std::wstring pendingFolder_, pendingExtension_;
};

}  // namespace exportline
