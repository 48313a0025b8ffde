#pragma once
// The export of the open document into a PDF file: exportline is loaded by name, its PDF exporter
// takes one picture per visible page, drawn from the page's own objects.
#include <cstdint>
#include <string>

#include "interfaces/Docvault.h"
#include "interfaces/Exportline.h"

namespace docvault {

struct ConvertContext;

// A page not shown since the document opened holds no objects yet: the board engine reads them from
// its page file the way it reads a page it is about to show (nothing happens without the engine).
void LoadPageObjects(IDrawPage& page);

struct ExportState {
    HMODULE module = nullptr;
    IPDFExporterS* pdf = nullptr;
    int32_t width = 0, height = 0;
    IFileSystem* fs = nullptr;
    int32_t option = 0;
};

// 1 when an export to the target is ready, 0 when not (the state keeps what it made for CloseExport).
int32_t StartExport(ConvertContext& context, const std::wstring& path);
// 1 when the page became one page of the export, 0 when not (or no export is running).
int32_t ExportOnePage(ExportState& state, IDrawPage* page);
// Completes the running export: true when the target was written whole (or no export ran).
bool FinishExport(ExportState& state);
// Ends the running export without completing it: an existing target stays as it was.
void CloseExport(ExportState& state);

}  // namespace docvault
