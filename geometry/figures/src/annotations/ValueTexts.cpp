// The expression text (57) with its calculator, and the parameter texts (71, 77) a point on a path drives.
#include <algorithm>
#include <cctype>

#include "figcore/Annotations.h"
#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"
#include "figcore/GShapeMgr.h"
#include "figcore/ParamBinding.h"
#include "figcore/Points.h"
#include "figcore/TextRefresh.h"

namespace {

bool isFoundByName(int kind) { return kind == 44 || kind == 45 || kind == 50 || kind == 57 || kind == 77; }

// The comparison is on a lower-cased copy: the label keeps its name as typed.
std::string lowered(const char* text) {
    std::string s(text);
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

template <class Text>
void follow(GShape* follower, float t) {
    if (auto* text = dynamic_cast<Text*>(follower)) text->setDistValue(t);
}

const bool kRegistered = [] {
    figcore::setFollowerHook(71, follow<GSParamText>);
    figcore::setFollowerHook(77, follow<GSParamText2>);
    return true;
}();

// The old point no longer lists the text; the new one is stored only.
template <class Text>
void rebind(Text* text, GSLinePoint*& slot, GSLinePoint* point) {
    if (slot) slot->deleteRelatingShape(text);
    slot = point;
}

// A stored point id: resolved among the loaded figures, of the point-on-a-path kind or none, and linked
// both ways; 0 leaves the link.
void loadBindPoint(void* file, std::list<GShape*>& figures, GShape* text, GSLinePoint*& slot) {
    int32_t id = 0;
    if (!figstream::readInt(file, id) || id == 0) return;
    auto* point = dynamic_cast<GSLinePoint*>(GShape::findShape(id, figures));
    if (slot && slot != point) slot->deleteRelatingShape(text);
    slot = point;
    if (point) point->addRelatingShape(text);
}

GSLinePoint* copiedPoint(const GSLinePoint* point, std::list<GShape*>& clones) {
    return point ? dynamic_cast<GSLinePoint*>(GShape::findShape(point->getId(), clones)) : nullptr;
}

}  // namespace

// ---- the calculator ----

double GSExponentCalculator::findTable(const char* name) {
    const ValMap* entry = nullptr;
    for (const ValMap* candidate : variables)
        if (candidate->name == name) entry = entry ? entry : candidate;
    if (!entry) {
        AddMap(name, 0.0);
        return 0.0;
    }
    if (shapeMgr) {
        for (GShape* figure : shapeMgr->getShapeList()) {
            if (!isFoundByName(figure->type())) continue;
            auto* label = dynamic_cast<GSCalTxt*>(figure);
            if (label && lowered(label->getParamName()) == name) return double(label->getCalValue());
        }
    }
    return entry->value;
}

// ---- the expression text ----

void GSExponentTxt::setExponentString(const char* text) {
    exponentString = std::string(text ? text : "").substr(0, size_t(figstream::kNameLimit));
    calculator.setString(exponentString.c_str());
}

void GSExponentTxt::updateData() {
    calValue = float(calculator.Engine(exponentString.data()));
    composeValue(double(calValue), false);
}

void GSExponentTxt::writeFile(void* file, int version) {
    GSCalTxt::writeFile(file, version);
    figstream::writeName(file, exponentString);
}

// Until the document evaluates it, the text shows the stored value in two decimals.
void GSExponentTxt::readFile(void* file, int version) {
    GSCalTxt::readFile(file, version);
    std::string stored;
    figcore::readExpression(file, stored);
    setExponentString(stored.c_str());
    const std::string text = showParamName && !paramName.empty()
                                 ? figcore::composedText("%s=%3.2f", paramName.c_str(), double(calValue))
                                 : figcore::composedText("%3.2f", double(calValue));
    setText(text.c_str());
    setFont(getFont());
}

GShape* GSExponentTxt::clone() const {
    auto* copy = new GSExponentTxt;
    deepCopy(copy);
    return copy;
}

void GSExponentTxt::deepCopy(GShape* target) const {
    GSCalTxt::deepCopy(target);
    if (auto* text = dynamic_cast<GSExponentTxt*>(target)) text->setExponentString(exponentString.c_str());
}

void figcore::bindExpression(GShapeMgr* document, GShape* figure) {
    auto* text = figure && figure->type() == 57 ? dynamic_cast<GSExponentTxt*>(figure) : nullptr;
    if (!text) return;
    text->setShapeMgr(document);
    text->updateData();
}

// ---- the ranges ----

float ParamRange::valueAt(float d) const {
    if (d < startValue || endValue == startValue) return d > endValue ? maxValue : minValue;
    if (d > endValue) return maxValue;
    return minValue + (d - startValue) / (endValue - startValue) * (maxValue - minValue);
}

void ParamRange::writeRange(void* file) const {
    for (float v : {maxValue, minValue, startValue, endValue}) figstream::writeFloat(file, v);
}

void ParamRange::readRange(void* file) {
    for (float* v : {&maxValue, &minValue, &startValue, &endValue}) figstream::readFloat(file, *v);
}

// ---- the first parameter text ----

GSParamText::~GSParamText() {
    if (bindPoint) bindPoint->deleteRelatingShape(this);
}

void GSParamText::setName(const char* value) {
    paramName = figcore::cutAtCharacter(value ? value : "", figstream::kNameLimit);
}

void GSParamText::setBindPoint(GSLinePoint* point) { rebind(this, bindPoint, point); }

void GSParamText::setDistValue(float distance) {
    value = valueAt(distance);
    showText(figcore::composedText("%s=%3.2f", paramName.c_str(), double(value)));
    figcore::refreshDependents(this, {62});
}

void GSParamText::deleteParentRelating(GShape* parent) {
    GSText::deleteParentRelating(parent);
    if (parent == bindPoint) bindPoint = nullptr;
}

void GSParamText::writeFile(void* file, int version) {
    GSText::writeFile(file, version);
    figstream::writeName(file, paramName);
    figstream::writeFloat(file, value);
    writeRange(file);
}

void GSParamText::readFile(void* file, int version) {
    GSText::readFile(file, version);
    std::string stored = paramName;
    figstream::readName(file, stored);
    setName(stored.c_str());
    figstream::readFloat(file, value);
    readRange(file);
}

void GSParamText::saveRelating(void* file, int version) {
    GSText::saveRelating(file, version);
    figstream::writeInt(file, bindPoint ? bindPoint->getId() : 0);
}

void GSParamText::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSText::loadRelating(file, figures, version);
    loadBindPoint(file, figures, this, bindPoint);
}

GShape* GSParamText::clone() const {
    auto* copy = new GSParamText;
    deepCopy(copy);
    return copy;
}

void GSParamText::deepCopy(GShape* target) const {
    GSText::deepCopy(target);
    auto* text = dynamic_cast<GSParamText*>(target);
    if (!text) return;
    text->paramName = paramName;
    text->value = value;
    copyRange(*text);
}

GShape* GSParamText::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSText::setRelating(clones);
    if (auto* text = dynamic_cast<GSParamText*>(copy)) text->bindPoint = copiedPoint(bindPoint, clones);
    return copy;
}

// ---- the second parameter text ----

GSParamText2::~GSParamText2() {
    if (bindPoint) bindPoint->deleteRelatingShape(this);
}

void GSParamText2::setBindPoint(GSLinePoint* point) { rebind(this, bindPoint, point); }

void GSParamText2::setDistValue(float distance) { setParamValue(valueAt(distance)); }

void GSParamText2::setParamValue(float value) {
    calValue = value;
    composeValue(double(calValue), false, true);
    figcore::refreshDependents(this, {62, 79, 90, 92, 94, 93, 57});
}

void GSParamText2::deleteParentRelating(GShape* parent) {
    GSCalTxt::deleteParentRelating(parent);
    if (parent == bindPoint) bindPoint = nullptr;
}

void GSParamText2::writeFile(void* file, int version) {
    GSCalTxt::writeFile(file, version);
    writeRange(file);
}

void GSParamText2::readFile(void* file, int version) {
    GSCalTxt::readFile(file, version);
    readRange(file);
}

void GSParamText2::saveRelating(void* file, int version) {
    GSText::saveRelating(file, version);
    figstream::writeInt(file, bindPoint ? bindPoint->getId() : 0);
}

void GSParamText2::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSText::loadRelating(file, figures, version);
    loadBindPoint(file, figures, this, bindPoint);
}

GShape* GSParamText2::clone() const {
    auto* copy = new GSParamText2;
    deepCopy(copy);
    return copy;
}

void GSParamText2::deepCopy(GShape* target) const {
    GSCalTxt::deepCopy(target);
    if (auto* text = dynamic_cast<GSParamText2*>(target)) copyRange(*text);
}

GShape* GSParamText2::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSText::setRelating(clones);
    if (auto* text = dynamic_cast<GSParamText2*>(copy)) text->bindPoint = copiedPoint(bindPoint, clones);
    return copy;
}
