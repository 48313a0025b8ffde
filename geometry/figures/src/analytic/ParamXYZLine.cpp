// The space curve: set up from five expressions, sampled in t, the record.
#include "figcore/FigureStream.h"
#include "figcore/Graphs.h"
#include "figcore/ParamBinding.h"

namespace {

// z(t) enters at a fixed scale, whatever the rates are.
constexpr float kZRate = 50.0f;
// How far a dragged point may be from the curve.
constexpr float kCatchDistance = 20.0f;

}  // namespace

// The two base arguments double the pointer tolerance in InPoint and make IntersectRect test x and
// y without projection. The default step 0.025 equals what transExpress derives from a divisor of
// 200.
GSParamXYZLine::GSParamXYZLine() : GSSampledLine(2.0f, true), tStart(0.0f), tEnd(0.0f), tStep(0.025f) {}

// Sets the curve up in a fixed order: scale and step first, then the five texts, then the
// parameters they use, and last the range and the points, which read all of these. A null text is
// stored as an empty one.
void GSParamXYZLine::transExpress(GShapeMgr* document, char* x, char* y, char* z, char* start, char* end,
                                  const GVector3& at, float xRate, float yRate, int divisor) {
    origin = at;
    rateAffectX = xRate;
    rateAffectY = yRate;
    tStep = 5.0f / float(divisor);
    GMulCalculator calc;
    calc.SetMap("t", 1.0);
    std::string* stored[5] = {&expX, &expY, &expZ, &expStart, &expEnd};
    char* given[5] = {x, y, z, start, end};
    for (int i = 0; i < 5; ++i) {
        if (given[i]) calc.Engine(given[i]);  // lower-cases the caller's text
        *stored[i] = given[i] ? given[i] : "";
    }
    figcore::bindParameters(document, this, calc, paramList);
    calSelfMinMax();
    calSelfPoint();
}

// Evaluates only the range. The end never lies before the start: texts giving 3 and 1 leave the
// range 3 to 3.
void GSParamXYZLine::calSelfMinMax() {
    GMulCalculator calc;
    figcore::defineParameters(calc, paramList);
    // Engine works on writable text, so the stored expressions are copied and stay as they were.
    std::string start = expStart, end = expEnd;
    tStart = float(calc.Engine(start.data()));
    tEnd = float(calc.Engine(end.data()));
    if (tEnd < tStart) tEnd = tStart;
}

// Rebuilds every sample from the stored texts, working out the range again so that it may run
// without calSelfMinMax.
void GSParamXYZLine::calSelfPoint() {
    GMulCalculator calc;
    figcore::defineParameters(calc, paramList);
    std::string start = expStart, end = expEnd, x = expX, y = expY, z = expZ;
    tStart = float(calc.Engine(start.data()));
    tEnd = float(calc.Engine(end.data()));
    if (tEnd < tStart) tEnd = tStart;
    pts.clear();
    const int n = figcore::sampleCount(tStart, tEnd, tStep);
    // The lambda below writes by index, so the points must exist before sampling starts.
    pts.resize(size_t(n));
    figcore::forSamples(tStart, tEnd, tStep, n, [&](int i, float t) {
        calc.SetMap("t", double(t));  // after the parameters: t is the curve's variable here
        const float px = float(calc.Engine(x.data())), py = float(calc.Engine(y.data())),
                    pz = float(calc.Engine(z.data()));
        // y is negated and origin added last. With rates of 50 and origin at zero, the values (1,
        // 2, 0.5) become (50, -100, 25).
        pts[size_t(i)] = GVector3(px * rateAffectX, -py * rateAffectY, pz * kZRate) + origin;
    });
}

// Gives the scaled position without origin; getCalCurPos adds it.
GVector3 GSParamXYZLine::calulateExpXYZ(float t) const {
    GMulCalculator calc;
    calc.SetMap("t", double(t));
    figcore::defineParameters(calc, paramList);  // after t: a parameter text named t wins here
    std::string x = expX, y = expY, z = expZ;
    const float px = float(calc.Engine(x.data())), py = float(calc.Engine(y.data())), pz = float(calc.Engine(z.data()));
    return GVector3(px * rateAffectX, -py * rateAffectY, pz * kZRate);
}

// Maps the fraction f linearly onto the range and evaluates the expressions there, so the result
// isn't interpolated between samples. On a range of 0 to 4, f = 0.25 means t = 1.
GVector3 GSParamXYZLine::getCalCurPos(float f) const {
    return calulateExpXYZ(tStart + (tEnd - tStart) * f) + origin;
}

bool GSParamXYZLine::getCalCurDist(const GVector2& p, float& f) const {
    return nearestOnSamples(p, kCatchDistance, f);
}

void GSParamXYZLine::writeFile(void* file, int version) {
    GSLine::writeFile(file, version);
    for (const std::string* text : {&expX, &expY, &expZ, &expStart, &expEnd}) figstream::writeName(file, *text);
    writeSamples(file, tStart, tEnd, tStep);
}

// Must read in the order of writeFile. The samples come from the record, so nothing is evaluated
// here; the parameter texts are linked later, in loadRelating.
void GSParamXYZLine::readFile(void* file, int version) {
    GSLine::readFile(file, version);
    for (std::string* text : {&expX, &expY, &expZ, &expStart, &expEnd}) figcore::readExpression(file, *text);
    readSamples(file, tStart, tEnd, tStep);
}

GShape* GSParamXYZLine::clone() const {
    auto* copy = new GSParamXYZLine;
    deepCopy(copy);
    return copy;
}

// Copies values only. The links to parameter texts are left to setRelating, which looks up their
// clones.
void GSParamXYZLine::deepCopy(GShape* target) const {
    GSLine::deepCopy(target);
    auto* curve = dynamic_cast<GSParamXYZLine*>(target);
    if (!curve) return;
    copySampled(curve);
    curve->tStart = tStart;
    curve->tEnd = tEnd;
    curve->tStep = tStep;
    curve->expX = expX;
    curve->expY = expY;
    curve->expZ = expZ;
    curve->expStart = expStart;
    curve->expEnd = expEnd;
}
