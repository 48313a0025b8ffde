// Parameter binding and sampling for the curves from expressions.
#include "figcore/ParamBinding.h"

#include <cmath>
#include <cstring>

#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GShapeMgr.h"

GSCalTxt* figcore::parameterText(GShape* figure) {
    // The type number is checked before the cast, so a text class derived from GSCalTxt but
    // reporting another type is not taken as a parameter. Null is accepted.
    return figure && figure->type() == 77 ? dynamic_cast<GSCalTxt*>(figure) : nullptr;
}

void figcore::bindParameters(GShapeMgr* document, GShape* owner, GMulCalculator& calc,
                             std::list<GSCalTxt*>& bound) {
    if (!document) return;
    for (const GMulCalculator::ValMap* entry : calc.getTable())
        for (GShape* figure : document->getShapeList()) {
            GSCalTxt* param = parameterText(figure);
            // Two texts with the same name are both bound. Nothing is cleared first, so a second
            // call appends again.
            if (!param || entry->name != param->getParamName()) continue;
            param->addRelatingShape(owner);
            bound.push_back(param);
        }
}

void figcore::defineParameters(GMulCalculator& calc, const std::list<GSCalTxt*>& bound) {
    for (const GSCalTxt* param : bound) calc.SetMap(param->getParamName(), double(param->getCalValue()));
}

int figcore::sampleCount(float a, float b, float step) {
    if (!std::isfinite(a) || !std::isfinite(b) || !(step > 0.0f) || !std::isfinite(step)) return 0;
    const float spans = (b - a) / step;
    // Negated comparisons also reject NaN, and the limit is tested before the conversion to int.
    if (!(spans >= 0.0f) || !(spans < float(kMostSamples))) return 0;
    const int c = int(spans);
    // Adds a last sample when whole steps stop short of b. For 0 to 1 by 0.25 there are 5 samples;
    // for 0 to 1.1 there are 6.
    const int n = c + (a + float(c) * step < b ? 1 : 0) + 1;
    return n < 3 || n > kMostSamples ? 0 : n;
}

void figcore::readExpression(void* file, std::string& text) {
    std::string read;
    // A failed read keeps the former expression.
    if (figstream::readName(file, read)) text = read;
}
