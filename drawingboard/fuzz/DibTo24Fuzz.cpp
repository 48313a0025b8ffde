// Bytes of any kind as a clipboard DIB converted to 24-bit rows: a conversion answers exactly the rows
// of the sizes it reports, within the limits, or nothing with a reason.
#include <string>

#include "plotwright/BmpFile.h"
#include "wbfuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBmpFile conversion;
    int width = 0, height = 0, bpp = 0, rowBytes = 0;
    const std::vector<uint8_t> rows = conversion.dibTo24(data, size, width, height, bpp, rowBytes);
    if (rows.empty()) {
        wbfuzz::Require(conversion.status != "OK", "a refusal says why");
        return 0;
    }
    wbfuzz::Require(width > 0 && height > 0 && width <= CBmpFile::kMaxSide && height <= CBmpFile::kMaxSide,
                    "sizes within the limits");
    wbfuzz::Require(rowBytes == CBmpFile::rowBytes(width), "rows padded to four bytes");
    wbfuzz::Require(rows.size() == size_t(rowBytes) * size_t(height), "every row is there");
    const std::string bmp = CBmpFile::bmpBytes(rows.data(), width, height);
    wbfuzz::Require(bmp.size() == 54 + rows.size(), "the rows make a whole BMP file");
    return 0;
}
