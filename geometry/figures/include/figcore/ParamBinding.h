#pragma once
// How the function graphs, space curves and inequality regions take their parameters: each expression
// is evaluated once with the figure's variable defined (which enters every name it uses into the
// calculator's table, lower-cased, and lower-cases the caller's buffer in place); every name of the table
// then binds the parameter texts (kind 77) of the document whose name equals it byte for byte. Sampling
// goes from a to b in single-precision steps with a running sum, the last sample exactly at b.
#include <figcore/GMulCalculator.h>
#include <figcore/GShape.h>

#include <cmath>
#include <list>
#include <string>

class GSCalTxt;
class GShapeMgr;

namespace figcore {

// A parsed part or expression keeps at most this many characters.
inline constexpr int kPartLimit = 51;
// The most samples a curve takes; a range asking for more gives none.
inline constexpr int kMostSamples = 200000;

// After the caller evaluated its texts in `calc` (Engine on its buffers): for every name of the
// calculator's table in table order and every parameter text of the document in document order with
// that name, the text gets `owner` as a dependent (no duplicates) and is appended to `bound`.
WB_EXPORT void bindParameters(GShapeMgr* document, GShape* owner, GMulCalculator& calc,
                              std::list<GSCalTxt*>& bound);
// Defines each bound parameter's name with its present value, in list order.
WB_EXPORT void defineParameters(GMulCalculator& calc, const std::list<GSCalTxt*>& bound);
// The parameter text a stored or cloned id names: a kind-77 text, else null.
WB_EXPORT GSCalTxt* parameterText(GShape* figure);

// Samples from a to b at `step`: c = trunc((b − a) / step), one more when a + c·step < b, plus the first.
// 0 when that is under 3, over kMostSamples, an end is not finite or the step is not above 0.
WB_EXPORT int sampleCount(float a, float b, float step);

// sample(i, x) for i = 0 … n − 1: x runs from a by `step` (single precision), the last is b.
template <class Sample>
void forSamples(float a, float b, float step, int n, Sample sample) {
    float x = a;
    for (int i = 0; i + 1 < n; ++i, x += step) sample(i, x);
    if (n > 0) sample(n - 1, b);
}

// A stored expression: int32 length, then the bytes; at most 1,023 are kept, a length of 0 or less is
// the empty text.
WB_EXPORT void readExpression(void* file, std::string& text);

}  // namespace figcore
