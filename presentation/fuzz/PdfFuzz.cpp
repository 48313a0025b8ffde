// A PDF file of any bytes, as the PDF importer reads one: refused (broken, encrypted, too large) or
// opened within the reader's limits, then every page measured and the first pages rendered small.
#include <random>
#include <string>

#include "osui/App.h"
#include "osui/Pdf.h"
#include "wbfuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ui = osui::InitUi();
    wbfuzz::Require(ui, "the toolkit starts");
    osui::PdfReader reader;
    const bool opened = reader.OpenBytes(data, size) == osui::PdfOpenResult::Ok;
    wbfuzz::Layout(opened);
    if (!opened) return 0;
    wbfuzz::Require(reader.PageCount() >= 1 && reader.PageCount() <= osui::kMaxPdfPages, "pages within limits");
    static const std::wstring picture = L"/tmp/pdf_document-" + std::to_wstring(std::random_device{}()) + L".png";
    for (int32_t page = 0; page < reader.PageCount(); ++page) {
        double width = 0, height = 0;
        if (!reader.PageSize(page, &width, &height)) continue;
        wbfuzz::Require(width > 0 && height > 0, "a page has a size");
        if (page < 3) reader.RenderPage(page, 9, 9, picture);
    }
    return 0;
}
