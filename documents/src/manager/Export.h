#pragma once
// The export of the open document into a presentation or a PDF file: exportline is loaded by name; its
// presentation exporter takes one slide per visible page (native shapes, pictures where it has no
// matching kind), its PDF exporter one picture per visible page, drawn from the page's own objects.
#include <cstdint>
#include <string>

#include "interfaces/Docvault.h"
#include "interfaces/Exportline.h"

namespace docvault {

struct ConvertContext;

// A page not shown since the document opened holds no objects yet: the board engine reads them from
// its page element the way it reads a page it is about to show, without painting it (nothing happens
// without the engine).
void LoadPageObjects(IDrawPage& page);

// A page whose objects are needed once (to be exported): the page itself when it holds its objects or
// has been shown, else a copy read from its page file for this alone, which goes with this record, so
// that the page itself stays unread and an export holds no more than the pages under way.
class PageInHand {
public:
    PageInHand(IDrawPage& page, IFileSystem& fs);
    ~PageInHand();
    PageInHand(const PageInHand&) = delete;
    PageInHand& operator=(const PageInHand&) = delete;
    IDrawPage& page() const { return copy_ ? *copy_ : page_; }

private:
    IDrawPage& page_;
    IDrawPage* copy_ = nullptr;
};

struct ExportState {
    HMODULE module = nullptr;
    IPPTEmporterS* ppt = nullptr;
    IPDFExporterS* pdf = nullptr;
    int32_t width = 0, height = 0;
    IFileSystem* fs = nullptr;
    int32_t option = 0;
};

// 1 when an export to the target is ready, 0 when not (the state keeps what it made for CloseExport).
int32_t StartExport(ConvertContext& context, const std::wstring& path);
// 1 when the page became one page of the export, 0 when not (or no export is running).
int32_t ExportOnePage(ExportState& state, IDrawPage* page);
// 1 when every page became one page of the export, in order; 0 when one did not.
int32_t ExportPages(ExportState& state, const DrawPageList& pages);
// Completes the running export: true when the target was written whole (or no export ran).
bool FinishExport(ExportState& state);
// Ends the running export without completing it: an existing target stays as it was.
void CloseExport(ExportState& state);

// A fresh exporter of that class from exportline (any running export ended first); null, with the
// export ended, when there is none.
IKernelService* MakeExporter(ExportState& state, const wchar_t* className);

// The presentation half (SlideExport.cpp).
int32_t BeginPresentationExport(ExportState& state, const std::wstring& path);
int32_t ExportPageToSlide(ExportState& state, IDrawPage* page);

}  // namespace docvault
