// A ".pptx" of any bytes imported by the data manager as the host imports a deck: the presentation
// importer (exportline, loaded by name) reads it, one page is made per slide and filled (its background
// picture, one object per shape), then the pages are opened.
//
// Input: the ".pptx" file. Its layout is a deck the importer reads.
#include "ImportReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    importfuzz::Import("deck.pptx", wbfuzz::Bytes(data, size));
    return 0;
}
