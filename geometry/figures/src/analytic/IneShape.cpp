// The inequality region: its inequalities, parameters, hit codes, drags, record and copies.
#include <osgl/Wgl.h>

#include <algorithm>

#include "AnalyticKit.h"
#include "figcore/Annotations.h"
#include "figcore/Inequalities.h"
#include "figcore/ParamBinding.h"

namespace {

// The smallest stored inequality: kind id, empty expression, anchor, value and flag.
constexpr uint32_t kLeastInequality = 4 + 4 + 12 + 4 + 4;

}  // namespace

// Gives labelFont a description at once, so the two agree before setTextFont is first called.
GSIneShape::GSIneShape() : textFont(figcore_analytic::labelFont()) {
    labelFont.setSharedFont(textFont);
}

GSIneShape::~GSIneShape() {
    // The loop walks a local list. If deleteRelatingShape calls back into deleteParentRelating,
    // the entries being walked are not disturbed.
    const std::list<GSCalTxt*> bound = std::move(paramTextList);
    paramTextList.clear();
    // The parameter texts are not owned: they are told to forget the region, while the
    // inequalities are deleted.
    for (GSCalTxt* param : bound) param->deleteRelatingShape(this);
    clearInequalities();
}

// The region owns its inequalities; emptying the list with the deletion leaves no dangling pointer
// for a later pass.
void GSIneShape::clearInequalities() {
    for (GSInequality* inequality : inequalityList) delete inequality;
    inequalityList.clear();
}

// Takes ownership and makes the region the owner, through which the inequality gets its
// parameters, rate, origin and colours. Null is ignored.
void GSIneShape::addInequality(GSInequality* inequality) {
    if (!inequality) return;
    inequality->setParenShape(this);
    inequalityList.push_back(inequality);
}

// Serves only to bind the parameters named in the text; the computed value is dropped and no
// inequality changes. The anchors follow at the next calSelfPoint.
void GSIneShape::TransFun(GShapeMgr* document, char* text) {
    GMulCalculator calc;
    calc.Engine(text);  // lower-cases the text and enters its names into the table
    figcore::bindParameters(document, this, calc, paramTextList);
}

void GSIneShape::TransFun(GShapeMgr* document, const char* text) {
    std::string copy = text ? text : "";
    TransFun(document, copy.data());
}

// Each inequality evaluates its expressions again with the region's present parameters, rate and
// orxis.
void GSIneShape::calSelfPoint() {
    for (GSInequality* inequality : inequalityList) inequality->calSelfPoint();
}

// The description and the printing font change together, because labels are printed with labelFont
// but placed by the height in textFont.
void GSIneShape::setTextFont(const LOGFONTA& description) {
    textFont = description;
    labelFont.setSharedFont(textFont);
}

void GSIneShape::updateFont() { labelFont.setSharedFont(textFont); }

void GSIneShape::render() const {
    for (const GSInequality* inequality : inequalityList) {
        inequality->render();
        if (showText) inequality->renderText(labelFont, textColor, xiaoType);
    }
}

void GSIneShape::renderFlagPlane() const {
    if (!showPlane) return;
    for (const GSInequality* inequality : inequalityList) inequality->renderFlagPlane();
}

// Packs the position in the list and the part into one code. The parts run from 1 to 4, so steps
// of 5 keep them apart: part 3 of the second inequality gives 10 + 5 + 3 = 18. The first
// inequality hit wins.
int GSIneShape::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    for (size_t i = 0; i < inequalityList.size(); ++i)
        if (const int part = inequalityList[i]->InPoint(pt, hit, tolerance)) return 10 + 5 * int(i) + part;
    return 0;
}

// Undoes the packing of InPoint: 18 gives index 1 and part 3. enableChanged lets one change
// through and is then cleared, also when the code matched nothing.
void GSIneShape::change(const GVector2& d, int code) {
    if (!enableChanged) return;
    if (code == 9) {
        // orxis moves along with the anchors; otherwise the next calSelfPoint would put them back
        // at the old place.
        orxis += GVector3(d.x, d.y, 0.0f);
        for (GSInequality* inequality : inequalityList) inequality->change(d, 9);
    } else {
        const int index = (code - 10) / 5, part = (code - 10) % 5;
        // Codes 6 to 8 also give index 0, as the division drops the fraction, but with a negative
        // part, to which no kind reacts.
        if (index >= 0 && size_t(index) < inequalityList.size()) inequalityList[size_t(index)]->change(d, part);
    }
    setEnableChanged(false);
}

void GSIneShape::changeXZ(const GVector2& d, int code, int) { change(d, code); }

void GSIneShape::scaleAllAxis(float k, const GVector3& c) {
    if (!enableChanged) return;
    // The origin and the anchors go through the same mapping about c, so their relative places are
    // kept up to the factor k.
    orxis = c + (orxis - c) * k;
    for (GSInequality* inequality : inequalityList) inequality->scaleAllAxis(k, c);
    setEnableChanged(false);
}

// Every entry of the text goes: a text bound twice is told once when it goes (it lists the region once).
void GSIneShape::deleteParentRelating(GShape* parent) {
    // Entries are compared as pointers and nothing is called on them, which suits a parent that is
    // just being destroyed.
    paramTextList.remove_if([parent](const GSCalTxt* param) { return param == parent; });
    if (parent == host) host = nullptr;
}

void GSIneShape::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    for (int v : {pointSize, lineWide, showPlane}) figstream::writeInt(file, v);
    figstream::writeVector(file, planeColor1);
    figstream::writeVector(file, planeColor2);
    figstream::writeInt(file, showText);
    figcore_analytic::writeFont(file, textFont);
    figstream::writeVector(file, textColor);
    figstream::writeFloat(file, rate);
    figstream::writeInt(file, xiaoType);
    figstream::writeVector(file, orxis);
    figstream::writeInt(file, int32_t(inequalityList.size()));
    for (GSInequality* inequality : inequalityList) {
        // The kind goes ahead of each record, because readFile must create the right class before
        // it can read the rest.
        figstream::writeInt(file, inequality->type());
        inequality->writeFile(file, version);
    }
}

void GSIneShape::readFile(void* file, int version) {
    GShape::readFile(file, version);
    for (int* v : {&pointSize, &lineWide, &showPlane}) figstream::readInt(file, *v);
    figstream::readVector(file, planeColor1);
    figstream::readVector(file, planeColor2);
    figstream::readInt(file, showText);
    figcore_analytic::readFont(file, textFont);
    figstream::readVector(file, textColor);
    figstream::readFloat(file, rate);
    figstream::readInt(file, xiaoType);
    // Records up to version 36 hold no origin; orxis then keeps its value.
    if (version > 36) figstream::readVector(file, orxis);
    // Reading replaces the list, so a second read does not add to the first.
    clearInequalities();
    int32_t n = 0;
    // Passes the least size of one entry, 4 + 4 + 12 + 4 + 4 = 28 bytes, along with the count.
    if (figstream::readCount(file, n, kLeastInequality)) {
        for (int32_t i = 0; i < n; ++i) {
            int32_t kind = -1;
            if (!figstream::readInt(file, kind)) break;
            GSInequality* inequality = GSInequality::createInequality(kind);
            // An unknown kind's record cannot be walked: the read ends and the handle fails.
            if (!inequality) {
                figstream::markFailed(file);
                break;
            }
            // Added before its record is read, so the region already owns the object if the data
            // breaks off.
            addInequality(inequality);
            inequality->readFile(file, version);
        }
    }
    // readFont filled the description alone; this call brings labelFont in line with it.
    setTextFont(textFont);
}

// Parameters are stored by id, since pointers mean nothing in a record; loadRelating looks the ids
// up among the loaded figures.
void GSIneShape::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    figstream::writeInt(file, int32_t(paramTextList.size()));
    for (const GSCalTxt* param : paramTextList) figstream::writeInt(file, param->getId());
}

void GSIneShape::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    int32_t count = 0;
    if (!figstream::readCount(file, count, 4)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        if (!figstream::readInt(file, id)) return;
        // An id of no parameter text leaves no entry; a bound text lists the region, both ways.
        if (GSCalTxt* param = figcore::parameterText(findShape(id, figures))) {
            paramTextList.push_back(param);
            param->addRelatingShape(this);
        }
    }
}

GShape* GSIneShape::clone() const {
    auto* copy = new GSIneShape;
    deepCopy(copy);
    return copy;
}

// Copies appearance and inequalities but not the parameter bindings, which setRelating makes
// later. The target must be another object, because its own inequalities are deleted before this
// region's are cloned.
void GSIneShape::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* region = dynamic_cast<GSIneShape*>(target);
    if (!region) return;
    region->pointSize = pointSize;
    region->lineWide = lineWide;
    region->showPlane = showPlane;
    region->planeColor1 = planeColor1;
    region->planeColor2 = planeColor2;
    region->showText = showText;
    region->xiaoType = xiaoType;
    region->setTextFont(textFont);  // a copy prints with its own description
    region->textColor = textColor;
    region->orxis = orxis;
    region->rate = rate;
    region->clearInequalities();
    for (const GSInequality* inequality : inequalityList) region->addInequality(inequality->clone());
}

// Binds the copy to the copied parameters, found among the clones by the source's id. A parameter
// that is not found there leaves no entry, so the copy does not fall back on the original's
// parameter.
GShape* GSIneShape::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* region = dynamic_cast<GSIneShape*>(copy);
    if (!region) return copy;
    for (const GSCalTxt* param : paramTextList)
        if (GSCalTxt* copied = figcore::parameterText(findShape(param->getId(), clones))) {
            region->paramTextList.push_back(copied);
            copied->addRelatingShape(region);
        }
    return copy;
}

// The bound parameters go along with the region, so that the collected figures include what its
// bounds depend on.
void GSIneShape::pushMember(std::list<GShape*>& out, bool withHost) {
    GShape::pushMember(out, withHost);
    for (GSCalTxt* param : paramTextList) param->pushMember(out, withHost);
}
