#pragma once
// The PDF reader's back end: poppler and the dozen libraries behind it live in their own module
// (libosuipdf.so, os/ui/pdfreader/), loaded from osui's own folder at the first PDF a program reads,
// so a board that never opens one does not map them at start.
#include <QByteArray>
#include <QImage>
#include <cstdint>

#include "osui/Pdf.h"

namespace osui::pdf {

// One loaded document.
class Document {
public:
    virtual ~Document() = default;
    virtual int32_t PageCount() const = 0;
    // The page's size in points; false when poppler gives none.
    virtual bool PageSize(int32_t index, double* width, double* height) const = 0;
    virtual QImage Render(int32_t index, double dpiX, double dpiY) const = 0;
};

// What the module exports by this name: the document in `bytes` (which start with "%PDF-" and are
// within the size limit), or null with `result` saying why.
inline constexpr const char* kLoadSymbol = "osuipdf_Load";
using LoadFn = Document* (*)(const QByteArray& bytes, PdfOpenResult& result);

}  // namespace osui::pdf
