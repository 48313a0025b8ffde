// Parametric points: their place from texts or numbers on the axes, the guide lines and label, records.
#include "figcore/ParamPoints.h"

#include <osgl/Wgl.h>

#include <cstdio>

#include "AnalyticKit.h"
#include "figcore/Annotations.h"
#include "figcore/Axes.h"

using namespace figcore_analytic;

namespace {

GSAxisLine* axisLineOf(GShape* figure) {
    return figure && figure->type() == 70 ? dynamic_cast<GSAxisLine*>(figure) : nullptr;
}
GSCalTxt* textOf(GShape* figure) { return dynamic_cast<GSCalTxt*>(figure); }

// Lets loadRole and mapRole serve axes and texts alike, while each kind keeps its own test. A role
// of a new class needs its own specialization, as the general template has no body.
template <class T>
T* roleOf(GShape* figure);
template <>
GSAxisLine* roleOf<GSAxisLine>(GShape* figure) { return axisLineOf(figure); }
template <>
GSCalTxt* roleOf<GSCalTxt>(GShape* figure) { return textOf(figure); }

void guide(const GVector2& a, const GVector2& b) {
    glBegin(GL_LINES);
    glVertex2f(a.x, a.y);
    glVertex2f(b.x, b.y);
    glEnd();
}

// A role set by the creator: the point becomes a dependent of the figure (and no longer of the one it
// replaces).
template <class T>
void bind(GShape* point, T*& role, T* figure) {
    // Setting the same figure again must not unlink it, so only a different one is released, and
    // before the pointer to it is overwritten.
    if (role && role != figure) role->deleteRelatingShape(point);
    role = figure;
    if (figure) figure->addRelatingShape(point);
}

int idOf(const GShape* figure) { return figure ? figure->getId() : 0; }

}  // namespace

// ---- shared ----

GSParamPoint::GSParamPoint() : axisCoordFont(labelFont()) { coordFont.setSharedFont(axisCoordFont); }

GSParamPoint::~GSParamPoint() {
    // The axes list this point as a dependent and would otherwise keep a pointer to a destroyed
    // object. Texts are unlinked by the destructors of the derived classes, which own those roles.
    for (GShape* line : {static_cast<GShape*>(lineX), static_cast<GShape*>(lineY)})
        if (line) line->deleteRelatingShape(this);
}

void GSParamPoint::setLineX(GSAxisLine* line) { bind(this, lineX, line); }
void GSParamPoint::setLineY(GSAxisLine* line) { bind(this, lineY, line); }

void GSParamPoint::setAxisCoordFont(const LOGFONTA& description) {
    // The description is stored first and the font is then set from the member, so printing and
    // the file record go by the same description.
    axisCoordFont = description;
    coordFont.setSharedFont(axisCoordFont);
}

void GSParamPoint::updateFont() { coordFont.setSharedFont(axisCoordFont); }

// Answering false makes render draw nothing, so a class whose place can be computed has to
// override this.
bool GSParamPoint::calcuteParamCoord() const { return false; }
float GSParamPoint::getParamX() const { return 0.0f; }
float GSParamPoint::getParamY() const { return 0.0f; }

// The origin is taken from the first point of the x axis, so that point is required as well as
// both axes. Everything that calls placeOnAxes checks this first.
bool GSParamPoint::hasAxes() const { return lineX && lineY && lineX->getPoint1(); }

void GSParamPoint::placeOnAxes(float x, float y) {
    const GVector2 o = lineX->getPoint1()->getCoord2();
    // y is subtracted because window coordinates grow downward. With the origin at (200, 300),
    // both rates 50 and the values (2, 1.5), the point lands at (300, 225). The pointers are used
    // unchecked, so hasAxes must hold.
    coord2 = GVector2(o.x + x * lineX->getRealRate(), o.y - y * lineY->getRealRate());
    // Only x and y of the space position follow; its z keeps its value.
    coord3.x = coord2.x;
    coord3.y = coord2.y;
    reCalLabelPosition();
}

void GSParamPoint::updateFromTexts() {
    // A deleted text or axis leaves its role empty: nothing to compute from (the point stays).
    if (!hasAxes() || !hasTexts()) return;
    const float x = getParamX();
    // An x outside the range hides the point but does not stop it from being placed, so it is
    // already in position when x comes back into range.
    setIntersectShow(inRange(x));
    placeOnAxes(x, getParamY());
    GShape::updateData();
}

std::string GSParamPoint::coordText() const {
    // The largest float takes 43 characters in this format, sign and decimals included. Two of
    // them with the brackets and separator make 90, so the buffer holds any finite pair.
    char text[96];
    std::snprintf(text, sizeof text, "(%3.2f, %3.2f)", double(getParamX()), double(getParamY()));
    return text;
}

void GSParamPoint::render() const {
    // The order matters: the axes and texts are tested before calcuteParamCoord, and that call
    // also moves the point to its current values, so coord2 is up to date when it is read below.
    if (!show || !intersectShow || !hasAxes() || !hasTexts() || !calcuteParamCoord()) return;
    const GVector2 s = getScallPosition(), o = lineX->getPoint1()->getCoord2();
    const GVector2 p = coord2 - s;
    glColor4f(axisLineColor.x, axisLineColor.y, axisLineColor.z, 1.0f);
    if (showPalX || showPalY) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(8, 0x5555);
        glLineWidth(2.0f);
        // showPalX draws the vertical guide from the x axis up or down to the point, and showPalY
        // the horizontal one from the y axis. Stippling is switched off afterwards so that the
        // point itself is not affected.
        if (showPalX) guide(GVector2(p.x, o.y - s.y), p);
        if (showPalY) guide(GVector2(o.x - s.x, p.y), p);
        glDisable(GL_LINE_STIPPLE);
    }
    if (showCoord) {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
        // The colour must be set before glRasterPos2f, since OpenGL fixes the colour of raster
        // text at that call. Smoothing and blending are off only while the text is drawn and are
        // left on afterwards.
        glColor4f(axisLineColor.x, axisLineColor.y, axisLineColor.z, 1.0f);
        glRasterPos2f(p.x, p.y);
        coordFont.glPrint("%s", coordText().c_str());
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_BLEND);
    }
    GSPoint::render();
}

void GSParamPoint::unlinkFrom(GShape* parent) {
    // One axis may fill both roles, so each is tested separately. Nothing is unlinked in the
    // parent, which is the one going away.
    if (parent == lineX) lineX = nullptr;
    if (parent == lineY) lineY = nullptr;
    if (parent == host) host = nullptr;
}

void GSParamPoint::deleteParentRelating(GShape* parent) { unlinkFrom(parent); }

void GSParamPoint::writeFile(void* file, int version) {
    GSPoint::writeFile(file, version);
    for (int v : {showCoord, showPalX, showPalY}) figstream::writeInt(file, v);
    writeFont(file, axisCoordFont);
    figstream::writeVector(file, axisLineColor);
    figstream::writeFloat(file, rangeMin);
    figstream::writeFloat(file, rangeMax);
}

void GSParamPoint::readFile(void* file, int version) {
    GSPoint::readFile(file, version);
    // Older records end after the plain point part; reading on would take bytes of whatever
    // follows. The label, guide and range settings then keep their present values.
    if (version <= plainRecordUpTo()) return;
    for (int* v : {&showCoord, &showPalX, &showPalY}) figstream::readInt(file, *v);
    readFont(file, axisCoordFont);
    figstream::readVector(file, axisLineColor);
    // Reading the description fills only the member, so it is handed to the font here; without
    // this the label would print with the former one.
    setAxisCoordFont(axisCoordFont);
    figstream::readFloat(file, rangeMin);
    figstream::readFloat(file, rangeMax);
}

void GSParamPoint::saveRelating(void* file, int version) {
    GSPoint::saveRelating(file, version);
    figstream::writeInt(file, idOf(lineX));
    figstream::writeInt(file, idOf(lineY));
}

template <class T>
void GSParamPoint::loadRole(void* file, std::list<GShape*>& figures, T*& role) {
    int32_t id = 0;
    // The id is taken from the file even when it is 0, so the roles after it stay in step. A role
    // whose figure is absent or of the wrong kind ends up null, and a found one is told of its new
    // dependent.
    if (!figstream::readInt(file, id) || id == 0) return;
    role = roleOf<T>(findShape(id, figures));
    if (role) role->addRelatingShape(this);
}

template <class T>
void GSParamPoint::mapRole(GSParamPoint* copy, T* const& mine, T*& theirs, std::list<GShape*>& clones) const {
    if (!mine) return;
    // Searches the clones by the id of the original's figure. If that figure was not cloned along,
    // the copy's role becomes null instead of pointing at the original's axis or text.
    theirs = roleOf<T>(findShape(mine->getId(), clones));
    if (theirs) theirs->addRelatingShape(copy);
}

void GSParamPoint::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSPoint::loadRelating(file, figures, version);
    loadRole(file, figures, lineX);
    loadRole(file, figures, lineY);
}

// Settings are copied, but the axes are not: the copy has no links until setRelating finds their
// counterparts among the clones.
void GSParamPoint::deepCopy(GShape* target) const {
    GSPoint::deepCopy(target);
    auto* point = dynamic_cast<GSParamPoint*>(target);
    if (!point) return;
    point->rangeMin = rangeMin;
    point->rangeMax = rangeMax;
    point->showCoord = showCoord;
    point->showPalX = showPalX;
    point->showPalY = showPalY;
    point->setAxisCoordFont(axisCoordFont);  // a copy prints with its own description
    point->axisLineColor = axisLineColor;
}

GShape* GSParamPoint::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSPoint::setRelating(clones);
    auto* point = dynamic_cast<GSParamPoint*>(copy);
    if (!point) return copy;
    mapRole(point, lineX, point->lineX, clones);
    mapRole(point, lineY, point->lineY, clones);
    return copy;
}

void GSParamPoint::pushMember(std::list<GShape*>& out, bool withHost) {
    GSPoint::pushMember(out, withHost);
    // Passing the call on collects the axes and what they in turn depend on, so that a group taken
    // from this point includes the figures setRelating will look for.
    for (GShape* role : {static_cast<GShape*>(lineX), static_cast<GShape*>(lineY)})
        if (role) role->pushMember(out, withHost);
}

// ---- two texts ----

GSParamTwoPoint::~GSParamTwoPoint() {
    for (GShape* text : {static_cast<GShape*>(ptrX), static_cast<GShape*>(ptrY)})
        if (text) text->deleteRelatingShape(this);
}

void GSParamTwoPoint::setPtrX(GSCalTxt* text) { bind(this, ptrX, text); }
void GSParamTwoPoint::setPtrY(GSCalTxt* text) { bind(this, ptrY, text); }
// A missing text counts as 0; callers test hasTexts first where 0 would be mistaken for a real
// value.
float GSParamTwoPoint::getParamX() const { return ptrX ? ptrX->getCalValue() : 0.0f; }
float GSParamTwoPoint::getParamY() const { return ptrY ? ptrY->getCalValue() : 0.0f; }

bool GSParamTwoPoint::calcuteParamCoord() const {
    if (!hasAxes() || !hasTexts() || !inRange(getParamX())) return false;
    // The method is const because render calls it while drawing, yet it has to refresh the stored
    // position, hence the cast. Out of range it returns before moving anything.
    const_cast<GSParamTwoPoint*>(this)->placeOnAxes(getParamX(), getParamY());
    return true;
}

void GSParamTwoPoint::updateData() { updateFromTexts(); }

GShape* GSParamTwoPoint::clone() const {
    auto* copy = new GSParamTwoPoint;
    deepCopy(copy);
    return copy;
}

void GSParamTwoPoint::deleteParentRelating(GShape* parent) {
    // The axes and host are cleared by the shared helper and the texts here; a text used for both
    // coordinates clears both roles.
    unlinkFrom(parent);
    if (parent == ptrX) ptrX = nullptr;
    if (parent == ptrY) ptrY = nullptr;
}

void GSParamTwoPoint::saveRelating(void* file, int version) {
    GSParamPoint::saveRelating(file, version);
    // The text ids follow the two axis ids written by the base class, and loadRelating reads all
    // four in that order.
    figstream::writeInt(file, idOf(ptrX));
    figstream::writeInt(file, idOf(ptrY));
}

void GSParamTwoPoint::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSParamPoint::loadRelating(file, figures, version);
    loadRole(file, figures, ptrX);
    loadRole(file, figures, ptrY);
}

GShape* GSParamTwoPoint::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSParamPoint::setRelating(clones);
    auto* point = dynamic_cast<GSParamTwoPoint*>(copy);
    if (!point) return copy;
    mapRole(point, ptrX, point->ptrX, clones);
    mapRole(point, ptrY, point->ptrY, clones);
    return copy;
}

void GSParamTwoPoint::pushMember(std::list<GShape*>& out, bool withHost) {
    GSParamPoint::pushMember(out, withHost);
    for (GShape* text : {static_cast<GShape*>(ptrX), static_cast<GShape*>(ptrY)})
        if (text) text->pushMember(out, withHost);
}

// ---- a fixed x and a text ----

GSParamOnePoint::~GSParamOnePoint() {
    // Only the text is unlinked here; the base destructor then takes care of the axes.
    if (ptrY) ptrY->deleteRelatingShape(this);
}

void GSParamOnePoint::setPtrY(GSCalTxt* text) { bind(this, ptrY, text); }
float GSParamOnePoint::getParamY() const { return ptrY ? ptrY->getCalValue() : 0.0f; }

bool GSParamOnePoint::calcuteParamCoord() const {
    if (!hasAxes() || !hasTexts() || !inRange(getParamX())) return false;
    const_cast<GSParamOnePoint*>(this)->placeOnAxes(getParamX(), getParamY());
    return true;
}

void GSParamOnePoint::updateData() { updateFromTexts(); }

GShape* GSParamOnePoint::clone() const {
    auto* copy = new GSParamOnePoint;
    deepCopy(copy);
    return copy;
}

void GSParamOnePoint::deleteParentRelating(GShape* parent) {
    unlinkFrom(parent);
    if (parent == ptrY) ptrY = nullptr;
}

void GSParamOnePoint::writeFile(void* file, int version) {
    GSParamPoint::writeFile(file, version);
    figstream::writeFloat(file, xCoord);
}

void GSParamOnePoint::readFile(void* file, int version) {
    GSParamPoint::readFile(file, version);
    // The fixed x comes after the whole base part, matching writeFile; if it cannot be read,
    // xCoord is not replaced by anything from this method.
    figstream::readFloat(file, xCoord);
}

void GSParamOnePoint::saveRelating(void* file, int version) {
    GSParamPoint::saveRelating(file, version);
    figstream::writeInt(file, idOf(ptrY));
}

void GSParamOnePoint::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSParamPoint::loadRelating(file, figures, version);
    loadRole(file, figures, ptrY);
}

void GSParamOnePoint::deepCopy(GShape* target) const {
    GSParamPoint::deepCopy(target);
    // Only the number is copied; the text is a link and is restored by setRelating.
    if (auto* point = dynamic_cast<GSParamOnePoint*>(target)) point->xCoord = xCoord;
}

GShape* GSParamOnePoint::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSParamPoint::setRelating(clones);
    if (auto* point = dynamic_cast<GSParamOnePoint*>(copy)) mapRole(point, ptrY, point->ptrY, clones);
    return copy;
}

void GSParamOnePoint::pushMember(std::list<GShape*>& out, bool withHost) {
    GSParamPoint::pushMember(out, withHost);
    if (ptrY) ptrY->pushMember(out, withHost);
}

// ---- two numbers ----

GSParamValuePoint::GSParamValuePoint() { coord3.z = 0.0f; }

bool GSParamValuePoint::calcuteParamCoord() const {
    // The place depends on two stored numbers, so only the axes are required and the range is not
    // consulted, unlike for the points driven by texts.
    if (!hasAxes()) return false;
    const_cast<GSParamValuePoint*>(this)->placeOnAxes(valueCoord.x, valueCoord.y);
    return true;
}

void GSParamValuePoint::updateData() {
    if (!hasAxes()) return;
    // Placed before the base update runs, so that the update already works with the new position.
    placeOnAxes(valueCoord.x, valueCoord.y);
    GShape::updateData();
}

GShape* GSParamValuePoint::clone() const {
    auto* copy = new GSParamValuePoint;
    deepCopy(copy);
    return copy;
}

void GSParamValuePoint::writeFile(void* file, int version) {
    GSParamPoint::writeFile(file, version);
    // The whole vector is stored, though only x and y are used to place the point.
    figstream::writeVector(file, valueCoord);
}

void GSParamValuePoint::readFile(void* file, int version) {
    GSParamPoint::readFile(file, version);
    figstream::readVector(file, valueCoord);
}

void GSParamValuePoint::deepCopy(GShape* target) const {
    GSParamPoint::deepCopy(target);
    if (auto* point = dynamic_cast<GSParamValuePoint*>(target)) point->valueCoord = valueCoord;
}

GShape* GSParamFuncPoint::clone() const {
    // Builds its own class so that a copy keeps the same behaviour; the links are filled in later
    // by setRelating.
    auto* copy = new GSParamFuncPoint;
    deepCopy(copy);
    return copy;
}
