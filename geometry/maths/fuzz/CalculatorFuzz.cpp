// The expression calculator on any text, with and without variables set beforehand.
#include <string>

#include "numerant/Calculator.h"
#include "wbfuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(wbfuzz::Bytes(data, size));  // the calculator reads up to the first NUL
    GCalculator plain;
    plain.setString(text.c_str());
    plain.Engine();

    GCalculator withNames;
    withNames.SetMap("x", 2.5);
    withNames.AddMap("radius", -1e308);
    std::string editable = text;
    withNames.setString(editable.data());
    withNames.Engine();
    GCalculator copy(withNames);
    copy.Engine();
    return 0;
}
