// The function graph: parsing the user's text, binding parameters, sampling, the record.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Graphs.h"
#include "figcore/ParamBinding.h"

namespace {

// Turns a text such as "y=x^2,-1<x<3" into a sampled curve that can follow parameter figures.
// Control runs from transExpress through TransField, which sets the bound texts, to TransFun,
// which binds the parameters and ends in calSelfPoint, where pts is filled. checkExpress splits
// the text the same way but touches no field and reports the first fault with its place. funcText,
// startText and endText are the source; startValue, endValue and pts are derived from them and
// paramList, so calSelfPoint has to run again when one of those changes.
void lowerInPlace(char* text) {
    for (char* c = text; *c; ++c) *c = char(std::tolower(static_cast<unsigned char>(*c)));
}

std::string lowered(std::string text) {
    lowerInPlace(text.data());
    return text;
}

// A part keeps its first characters up to the parse limit.
void appendBounded(std::string& part, char c) {
    // Characters past the limit are dropped without a report, so a longer part is parsed by its
    // beginning.
    if (int(part.size()) < figcore::kPartLimit) part += c;
}

}  // namespace

// Both bounds start at 0, an empty range, for which getCalCurDist answers NaN until a text has
// been transformed.
GSFuncLine::GSFuncLine() : GSSampledLine(1.0f, false), startValue(0.0f), endValue(0.0f), step(0.05f) {
    breaksAtPoles = true;
}

namespace {

// The parts of a function text: what follows the first '=' up to the first ',' and what follows that
// comma, with the places where they start (npos: no '=' or no ',').
struct FunctionParts {
    std::string function, range;
    std::size_t functionAt = std::string::npos, rangeAt = std::string::npos;
};

// "y=x^2,-1<x<3" gives function "x^2" at 2 and range "-1<x<3" at 6. A later '=' stays in the
// function and a later ',' in the range. A comma ahead of the first '=' sends the rest to the
// range, so functionAt stays npos.
FunctionParts splitFunctionText(const char* text) {
    FunctionParts parts;
    bool inRange = false, afterEquals = false;
    for (const char* c = text; *c; ++c) {
        if (inRange) {
            appendBounded(parts.range, *c);
        } else if (*c == ',') {
            inRange = true;
            parts.rangeAt = std::size_t(c - text) + 1;
        } else if (afterEquals) {
            appendBounded(parts.function, *c);
        } else if (*c == '=') {
            afterEquals = true;
            parts.functionAt = std::size_t(c - text) + 1;
        }
    }
    return parts;
}

// An empty text counts as blank too, since the search then finds nothing.
bool blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

bool isParameterName(GShapeMgr* document, const std::string& name) {
    // Without a document no parameter is known, and partFault then rejects names other than its
    // built-in ones.
    if (!document) return false;
    for (GShape* figure : document->getShapeList())
        if (const GSCalTxt* param = figcore::parameterText(figure); param && name == param->getParamName())
            return true;
    return false;
}

// The first fault of one part (an expression of x), its place counted from `at`.
std::optional<GMulCalculator::Fault> partFault(GShapeMgr* document, const std::string& part, std::size_t at) {
    if (blank(part)) return GMulCalculator::Fault{"expression expected", at};
    GMulCalculator calc;
    calc.SetMap("x", 0.123456789);  // far from the zeros of usual divisors
    calc.Engine(part.c_str());
    // Division by zero may come from the trial value of x alone, so it does not condemn the text.
    // The test compares the calculator's message letter by letter, so this spelling has to stay
    // equal to it.
    if (const auto& fault = calc.fault(); fault && fault->message != "devide by 0.")
        return GMulCalculator::Fault{fault->message, at + fault->place};
    // Engine has entered the names it met into the table; a name that is neither built in nor a
    // parameter figure's is the fault.
    for (const GMulCalculator::ValMap* entry : calc.getTable()) {
        if (entry->name == "x" || entry->name == "pi" || entry->name == "\xa6\xd0") continue;
        if (isParameterName(document, entry->name)) continue;
        const std::size_t found = part.find(entry->name);
        return GMulCalculator::Fault{"unknown name \"" + entry->name + "\"",
                                     at + (found == std::string::npos ? 0 : found)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<GMulCalculator::Fault> GSFuncLine::checkExpress(GShapeMgr* document, const std::string& text) {
    // The lowered text is a temporary that ends with this statement; parts holds its own copies,
    // so nothing points into it later.
    const FunctionParts parts = splitFunctionText(lowered(text).c_str());
    if (parts.functionAt == std::string::npos) return GMulCalculator::Fault{"\"y=\" expected", 0};
    if (auto fault = partFault(document, parts.function, parts.functionAt)) return fault;
    if (parts.rangeAt == std::string::npos || blank(parts.range)) return std::nullopt;
    // The range a<x<b: its first and last bounds (the middle names the variable).
    std::size_t at = parts.rangeAt;
    std::string bound;
    int index = 0;
    // The index runs one past the end so that the last bound, which no '<' follows, is checked as
    // well. With the range "-1<x<3" at 6, "-1" is checked at place 6, "x" is skipped and "3" is
    // checked at 11.
    for (std::size_t i = 0; i <= parts.range.size(); ++i) {
        if (i < parts.range.size() && parts.range[i] != '<') {
            bound += parts.range[i];
            continue;
        }
        if (index != 1)
            if (auto fault = partFault(document, bound, at)) return fault;
        ++index;
        bound.clear();
        at = parts.rangeAt + i + 1;
    }
    return std::nullopt;
}

// Lower-cases the caller's buffer in place; a null text leaves the graph as it was. The bound
// texts, origin and rates must be set before TransFun, because its last step already samples with
// them.
void GSFuncLine::transExpress(GShapeMgr* document, char* text, const GVector3& at, float xRate, float yRate) {
    if (!text) return;
    lowerInPlace(text);
    const FunctionParts parts = splitFunctionText(text);
    const std::string& function = parts.function;
    TransField(parts.range.c_str());
    origin = at;
    rateAffectX = xRate;
    rateAffectY = yRate;
    TransFun(document, function.c_str());
}

void GSFuncLine::transExpress(GShapeMgr* document, const char* text, const GVector3& at, float xRate, float yRate) {
    // The copy gives the other overload a buffer it may write to. Null becomes an empty text here,
    // so the graph is reset to an empty function instead of being left alone.
    std::string copy = text ? text : "";
    transExpress(document, copy.data(), at, xRate, yRate);
}

// "-2<x<5" gives the bounds "-2" and "5"; the middle part is not used, and reading stops at a
// third '<'.
void GSFuncLine::TransField(const char* text) {
    std::string parts[3];
    int part = 0;
    for (const char* c = text ? text : ""; *c && part < 3; ++c) {
        if (*c == '<')
            ++part;
        else if (part < 3)
            appendBounded(parts[part], char(std::tolower(static_cast<unsigned char>(*c))));
    }
    // Both bounds or neither: "1<x" has no third part, so the range falls back to -10.0 to 10.0 as
    // a whole.
    const bool given = !parts[0].empty() && !parts[2].empty();
    startText = given ? parts[0] : "-10.0";
    endText = given ? parts[2] : "10.0";
    step = 0.05f;
}

// Expects startText, endText, origin and the rates to be in place. The values worked out here
// serve to collect names; calSelfPoint computes the bounds again with the parameters defined.
void GSFuncLine::TransFun(GShapeMgr* document, const char* text) {
    funcText = lowered(text ? text : "");
    GMulCalculator calc;
    calc.SetMap("x", 1.0);
    std::string work = funcText, start = startText, end = endText;
    // All three texts go through the same calculator before the binding, so a parameter that
    // occurs only in a bound is bound too. Engine gets copies because it may write to its
    // argument.
    calc.Engine(work.data());
    startValue = float(calc.Engine(start.data()));
    endValue = float(calc.Engine(end.data()));
    if (endValue < startValue) std::swap(startValue, endValue);
    figcore::bindParameters(document, this, calc, paramList);
    calSelfPoint();
}

// Recomputes bounds and samples from the stored texts with the parameters in paramList, without
// binding anew.
void GSFuncLine::calSelfPoint() {
    GMulCalculator calc;
    figcore::defineParameters(calc, paramList);
    std::string start = startText, end = endText, work = funcText;
    float a = float(calc.Engine(start.data())), b = float(calc.Engine(end.data()));
    // Sampling steps upward from a, so bounds given as 5 and 2 are exchanged first.
    if (b < a) std::swap(a, b);
    startValue = a;
    endValue = b;
    pts.clear();
    const int n = figcore::sampleCount(a, b, step);
    // The samples are written by index, so all n places must exist before the loop.
    pts.resize(size_t(n));
    figcore::forSamples(a, b, step, n, [&](int i, float x) {
        calc.SetMap("x", double(x));
        // The minus puts larger function values at smaller y. For y=x^2 at x=2 with both rates 10
        // and origin (100,100,0), the value 4 lands at (120,60,0).
        const float y = -float(calc.Engine(work.data()));
        pts[size_t(i)] = GVector3(x * rateAffectX, y * rateAffectY, 0.0f) + origin;
    });
}

// Gives the plain function value, without the sign change and the rates that the samples carry.
float GSFuncLine::calulateExp(float x) const {
    GMulCalculator calc;
    figcore::defineParameters(calc, paramList);
    calc.SetMap("x", double(x));
    std::string work = funcText;
    return float(calc.Engine(work.data()));
}

// Takes t from 0 at startValue to 1 at endValue: over -10 to 10, t=0.25 means x=-5. The function
// is evaluated afresh, so the point lies on the curve itself and not on a chord between samples.
GVector3 GSFuncLine::getCalCurPos(float t) const {
    const float x = startValue + (endValue - startValue) * t;
    return origin + GVector3(x * rateAffectX, -calulateExp(x) * rateAffectY, 0.0f);
}

// The inverse of getCalCurPos in x: with origin.x 100, rate 10 and the range -10 to 10, sx=50
// gives x=-5 and so 0.25. An empty range or a zero rate would divide by zero and answers NaN.
float GSFuncLine::getCalCurDist(float sx) const {
    if (endValue == startValue || rateAffectX == 0.0f) return std::numeric_limits<float>::quiet_NaN();
    return ((sx - origin.x) / rateAffectX - startValue) / (endValue - startValue);
}

void GSFuncLine::writeFile(void* file, int version) {
    GSLine::writeFile(file, version);
    figstream::writeName(file, funcText);
    figstream::writeName(file, startText);
    figstream::writeName(file, endText);
    writeSamples(file, startValue, endValue, step);
}

void GSFuncLine::readFile(void* file, int version) {
    GSLine::readFile(file, version);
    figcore::readExpression(file, funcText);
    // Records up to version 25 carry no bound texts; startText and endText then keep what they
    // held.
    if (version > 25) {
        figcore::readExpression(file, startText);
        figcore::readExpression(file, endText);
    }
    readSamples(file, startValue, endValue, step);
}

GShape* GSFuncLine::clone() const {
    auto* copy = new GSFuncLine;
    deepCopy(copy);
    return copy;
}

void GSFuncLine::deepCopy(GShape* target) const {
    GSLine::deepCopy(target);
    // A target of another class gets the base part and nothing more.
    auto* graph = dynamic_cast<GSFuncLine*>(target);
    if (!graph) return;
    copySampled(graph);
    graph->funcText = funcText;
    graph->startText = startText;
    graph->endText = endText;
    graph->startValue = startValue;
    graph->endValue = endValue;
    graph->step = step;
}
