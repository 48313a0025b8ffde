#include "StoredText.h"

#include <oscore/FileHandle.h>

#include "figcore/FigureStream.h"

void figcore_buttons::readText(void* file, std::string& text) {
    int32_t length = 0;
    if (!figstream::readCount(file, length, 1)) return;
    text.clear();
    if (length == 0) return;
    // The length is read again by the name reader, which keeps the limit and skips the rest.
    SetFilePointer(file, -4, nullptr, FILE_CURRENT);
    figstream::readName(file, text);
}

void figcore_buttons::writeText(void* file, const std::string& text) {
    figstream::writeName(file, text);
}
