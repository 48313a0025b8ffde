#pragma once
// The conversion of presentations (and PDF files) into pages: exportline is loaded by name, its
// importer reads the file, one empty page file is made per slide, and each page is filled (its
// background picture and one element per shape) when the file system converts it.
#include <cstdint>
#include <memory>
#include <string>

#include "Export.h"
#include "interfaces/Docvault.h"
#include "interfaces/Exportline.h"

namespace docvault {

// The office version assumed when the key store has none.
inline constexpr int32_t kDefaultOfficeVersion = 16;

struct ConvertContext {
    int32_t width = 0, height = 0;  // for an export
    IFileSystem* fs = nullptr;
    HMODULE module = nullptr;
    IPDFImporterS* pdf = nullptr;
    std::wstring pdfPath;
    IPPTImporterS* ppt = nullptr;
    int32_t option = 0;
    int32_t pdfDpiX = 72, pdfDpiY = 72;  // PDF pages rendered to the pages' height
    std::unique_ptr<ExportState> exporting;
};

// exportline loaded into `module` (kept for the caller to free) and its object of that class, or null.
IKernelService* MakeConverter(HMODULE& module, const wchar_t* className);

// 1 when the file was read into page files, 0 when not (its extension names no importable kind).
uint32_t ImportByExtension(const std::wstring& path, ConvertContext& context);
int32_t ConvertSlideToPage(ConvertContext& context, int32_t index);
int32_t ConvertPdfPageToPage(ConvertContext& context, int32_t index);
// Releases the importers and ends a running export without completing it.
void ReleaseConverters(ConvertContext& context);

}  // namespace docvault
