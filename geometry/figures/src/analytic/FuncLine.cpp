// The function graph: parsing the user's text, binding parameters, sampling, the record.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "figcore/FigureStream.h"
#include "figcore/Graphs.h"
#include "figcore/ParamBinding.h"

namespace {

void lowerInPlace(char* text) {
    for (char* c = text; *c; ++c) *c = char(std::tolower(static_cast<unsigned char>(*c)));
}

std::string lowered(std::string text) {
    lowerInPlace(text.data());
    return text;
}

// A part keeps its first characters up to the parse limit.
void appendBounded(std::string& part, char c) {
    if (int(part.size()) < figcore::kPartLimit) part += c;
}

}  // namespace

GSFuncLine::GSFuncLine() : GSSampledLine(1.0f, false), startValue(0.0f), endValue(0.0f), step(0.05f) {}

void GSFuncLine::transExpress(GShapeMgr* document, char* text, const GVector3& at, float xRate, float yRate) {
    if (!text) return;
    lowerInPlace(text);
    std::string function, range;
    bool inRange = false, afterEquals = false;
    for (const char* c = text; *c; ++c) {
        if (inRange) {
            appendBounded(range, *c);
        } else if (*c == ',') {
            inRange = true;
        } else if (afterEquals) {
            appendBounded(function, *c);
        } else if (*c == '=') {
            afterEquals = true;
        }
    }
    TransField(range.c_str());
    origin = at;
    rateAffectX = xRate;
    rateAffectY = yRate;
    TransFun(document, function.c_str());
}

void GSFuncLine::transExpress(GShapeMgr* document, const char* text, const GVector3& at, float xRate, float yRate) {
    std::string copy = text ? text : "";
    transExpress(document, copy.data(), at, xRate, yRate);
}

void GSFuncLine::TransField(const char* text) {
    std::string parts[3];
    int part = 0;
    for (const char* c = text ? text : ""; *c && part < 3; ++c) {
        if (*c == '<')
            ++part;
        else if (part < 3)
            appendBounded(parts[part], char(std::tolower(static_cast<unsigned char>(*c))));
    }
    const bool given = !parts[0].empty() && !parts[2].empty();
    startText = given ? parts[0] : "-10.0";
    endText = given ? parts[2] : "10.0";
    step = 0.05f;
}

void GSFuncLine::TransFun(GShapeMgr* document, const char* text) {
    funcText = lowered(text ? text : "");
    GMulCalculator calc;
    calc.SetMap("x", 1.0);
    std::string work = funcText, start = startText, end = endText;
    calc.Engine(work.data());
    startValue = float(calc.Engine(start.data()));
    endValue = float(calc.Engine(end.data()));
    if (endValue < startValue) std::swap(startValue, endValue);
    figcore::bindParameters(document, this, calc, paramList);
    calSelfPoint();
}

void GSFuncLine::calSelfPoint() {
    GMulCalculator calc;
    figcore::defineParameters(calc, paramList);
    std::string start = startText, end = endText, work = funcText;
    float a = float(calc.Engine(start.data())), b = float(calc.Engine(end.data()));
    if (b < a) std::swap(a, b);
    startValue = a;
    endValue = b;
    pts.clear();
    const int n = figcore::sampleCount(a, b, step);
    pts.resize(size_t(n));
    figcore::forSamples(a, b, step, n, [&](int i, float x) {
        calc.SetMap("x", double(x));
        const float y = -float(calc.Engine(work.data()));
        pts[size_t(i)] = GVector3(x * rateAffectX, y * rateAffectY, 0.0f) + origin;
    });
}

float GSFuncLine::calulateExp(float x) const {
    GMulCalculator calc;
    figcore::defineParameters(calc, paramList);
    calc.SetMap("x", double(x));
    std::string work = funcText;
    return float(calc.Engine(work.data()));
}

GVector3 GSFuncLine::getCalCurPos(float t) const {
    const float x = startValue + (endValue - startValue) * t;
    return origin + GVector3(x * rateAffectX, -calulateExp(x) * rateAffectY, 0.0f);
}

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
