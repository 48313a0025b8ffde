/*
 * Applies a value range to selected points that run along a figure, and builds named parameter
 * texts. valueRangePoints collects the points that setValueRange can then work on, while
 * addNamedParameter stands alone and gets its number from evaluateExpression.
 */
#include "measure/Measurements.h"

#include "dialogs/BoardMessages.h"
#include "measure/AnimationBuild.h"

#include <figcore/Annotations.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>

#include <cstdio>
#include <vector>

namespace plotwright {

std::vector<GSLinePoint*> valueRangePoints(GShapeMgr& page) {
    std::vector<GSLinePoint*> out;
    for (GShape* f : page.getShapeList())
        if (f->getSelected() && (f->type() == 28 || f->type() == 29))
            if (auto* p = dynamic_cast<GSLinePoint*>(f)) out.push_back(p);
    return out;
}

void setValueRange(const std::vector<GSLinePoint*>& points, int value, const LabelMaker& makeLabel) {
    for (GSLinePoint* p : points) {
        p->setTotalValue(value);
        // A point that already has a label only has it shown, so no second one is made; without a
        // makeLabel an unlabelled point still gets its range.
        if (GSText* label = p->getLabel())
            label->setShow(true);
        else if (makeLabel)
            makeLabel(p, p->getCoord2());
    }
}

GSParamText2* addNamedParameter(GShapeMgr& page, const std::string& name, const std::string& value,
                                const TextMeasure& measure) {
    auto* text = dynamic_cast<GSParamText2*>(GShape::createShape(77));
    if (!text) return nullptr;
    page.addShape(text, false);
    text->setParamName(name.c_str());
    text->setCalValue(float(evaluateExpression(value)));
    // The 64 spare characters hold the equals sign, the terminator and even the largest float,
    // which prints 39 digits, a sign and two decimals.
    std::vector<char> shown(name.size() + 64);
    std::snprintf(shown.data(), shown.size(), "%s=%3.2f", name.c_str(), double(text->getCalValue()));
    text->setText(shown.data());
    // Without a measure the rectangle stays at (10, 0) with no width or height.
    int width = 0, height = 0;
    if (measure) measure(name.c_str(), width, height);
    text->setRect(RECT{10, 0, 10 + width, height});
    text->setFont(text->getFont());
    return text;
}

}  // namespace plotwright
