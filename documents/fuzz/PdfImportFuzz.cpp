// A PDF file of any bytes imported by the data manager as the host imports one: the PDF importer
// (exportline, loaded by name) opens it through poppler, each page becomes a page with its picture
// rendered, then the pages are opened.
//
// Input: the PDF file. Its layout is a PDF the importer opens.
#include "ImportReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    importfuzz::Import("document.pdf", wbfuzz::Bytes(data, size));
    return 0;
}
