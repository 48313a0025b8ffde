// The expression calculator on any text, with and without variables set beforehand; a text evaluated
// again runs its compiled program, which must answer what the first reading answered.
#include <cmath>
#include <cstdlib>
#include <string>

#include "numerant/Calculator.h"
#include "wbfuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(wbfuzz::Bytes(data, size));  // the calculator reads up to the first NUL
    wbfuzz::Layout(!text.empty() && text.find('\0') == std::string::npos);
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

    GCalculator twice;
    twice.SetMap("x", 0.5);
    twice.setString(text.c_str());
    const double first = twice.Engine();
    twice.setString(text.c_str());
    const double again = twice.Engine();
    if (!(first == again || (std::isnan(first) && std::isnan(again)))) std::abort();
    return 0;
}
