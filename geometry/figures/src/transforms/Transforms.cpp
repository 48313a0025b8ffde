// The transform kinds: forward and back runs, the rigid shift of a construction whose reference points
// are copies, records, relations and copying.
#include <numerant/Matrix.h>
#include <numerant/Quaternion.h>

#include "../RelationWalk.h"
#include "figcore/FigureStream.h"
#include "figcore/GTranslate.h"
#include "figcore/Points.h"

using namespace figcore_detail;

namespace {

// Walks up a chain of copies (mainIsTrans) and along it (pushMember); a damaged stream can close such a
// chain into a cycle, which the guard ends.
constexpr int kTransformWalk = 16;

// Null becomes id 0, which readFigure turns back into null, so an unset relation still takes its
// place in the record and the ids after it stay aligned.
int idOf(const GShape* figure) {
    return figure ? figure->getId() : 0;
}

// The order of the list is the order in the stream; the matching loadRelating has to read the ids
// in that same order.
void writeIds(void* file, std::initializer_list<const GShape*> figures) {
    for (const GShape* figure : figures) figstream::writeInt(file, idOf(figure));
}

// The figure a stored id names; 0, an unknown id or a failed read give null.
GShape* readFigure(void* file, std::list<GShape*>& figures) {
    int32_t id = 0;
    // A failed read is tested first, so the id is looked up only after it was really read.
    if (!figstream::readInt(file, id) || id == 0) return nullptr;
    return GShape::findShape(id, figures);
}

// A reference point: an id naming no point stays empty.
GSPoint* readPoint(void* file, std::list<GShape*>& figures, GTranslate* transform) {
    auto* point = dynamic_cast<GSPoint*>(readFigure(file, figures));
    // Registration pairs with release in the destructors: what is added here is taken off by
    // deleteTrans when the transform goes.
    if (point) point->addTransObj(transform);
    return point;
}

// Unregisters the transform from a figure it refers to. The figure itself is not deleted, since a
// transform does not own its source or its reference points.
void release(GShape* figure, GTranslate* transform) {
    if (figure) figure->deleteTrans(transform);
}

// Clears one relation if it names the figure. A figure can fill several roles in one transform, so
// callers run this on each of their pointers and not just on the first match.
template <class T>
void forget(T*& pointer, const GShape* figure) {
    if (pointer && pointer == figure) pointer = nullptr;
}

// The copy among `clones` of `figure`, registered with `transform`.
template <class T>
T* counterpart(const T* figure, std::list<GShape*>& clones, GTranslate* transform) {
    if (!figure) return nullptr;
    // The lookup goes by the original's id among the clones. A figure that was not copied along,
    // or whose copy is of another class, gives null and the relation stays empty.
    auto* copy = dynamic_cast<T*>(GShape::findShape(figure->getId(), clones));
    if (copy) copy->addTransObj(transform);
    return copy;
}

// The shift of changeBack: a figure not yet moved in this pass moves by `delta`. A point keeps its own
// once-per-pass gate (it clears its flag before its transforms pass the move on); any other figure's
// flag is cleared first, so that the transforms it calls on find it done.
void shiftOnce(GShape* figure, const GVector3& delta) {
    // The flag also covers a figure that fills two roles: if the source is also a direction point,
    // a delta of (5, 0, 0) moves it by 5 and not by 10.
    if (!figure || !figure->getEnableChanged()) return;
    if (!dynamic_cast<GSPoint*>(figure)) figure->setEnableChanged(false);
    figure->changeTrans(delta);
}

// Null counts as no copy, so an unset reference point can be passed in.
bool isCopy(const GShape* figure) {
    return figure && figure->type() == 81;
}

// When the guard refuses entry the answer is false, so a closed chain still ends with a definite
// result.
bool sourceMainIsTrans(GShape* source) {
    WalkGuard<kTransformWalk> guard(source);
    return source && guard.entered() && source->mainIsTrans();
}

void pushOf(GShape* figure, std::list<GShape*>& out, bool withHost) {
    if (figure) figure->pushMember(out, withHost);
}

// Ends a run on `figure`: it is done for this pass, and what depends on it follows.
void finishForward(GShape* figure) {
    // The flag is cleared before the dependents run, so a path leading back to this figure is
    // stopped by canRunForward.
    figure->setEnableChanged(false);
    figure->runOrder();
}

void finishBack(GShape* figure) {
    figure->setEnableChanged(false);
    figure->runback();
}

}  // namespace

GTranslate::GTranslate() : parentObj(nullptr), childObj(nullptr) {}

// The child is not released, because it was never registered through addTransObj; it is the figure
// that owns this transform.
GTranslate::~GTranslate() {
    release(parentObj, this);
}

// Once the pointer is cleared, the destructor's release finds null and no longer touches that
// figure.
void GTranslate::deleteParentRelating(GShape* parent) {
    forget(parentObj, parent);
}

int GTranslate::type() const {
    return -1;
}

void GTranslate::orderRun() {}
void GTranslate::backRun() {}

// The copy takes the shift as it is, with nothing worked out again from the source; this suits a
// move in which source and reference points shift by the same delta.
void GTranslate::changeOrder(const GVector3& delta) {
    shiftOnce(childObj, delta);
}

void GTranslate::changeBack(const GVector3&) {}

bool GTranslate::mainIsTrans() const {
    return false;
}

void GTranslate::writeFile(void*, int) {}
void GTranslate::readFile(void*, int) {}

void GTranslate::saveRelating(void* file, int) {
    writeIds(file, {parentObj, childObj});
}

void GTranslate::loadRelating(void* file, std::list<GShape*>& figures, int) {
    parentObj = readFigure(file, figures);
    if (parentObj) parentObj->addTransObj(this);
    // The child's id must be read even though a GTPoint then makes itself the child, or the
    // reference points' ids would be read one place too early.
    childObj = readFigure(file, figures);
}

// Null tells GTPoint::setRelating that there is nothing to adopt, and the copied point stays
// without a transform.
GTranslate* GTranslate::clone() const {
    return nullptr;
}

void GTranslate::deepCopy(GTranslate*) const {}

// Works on the fresh transform in `target`, not on this one. If the source has no clone, the
// target's parentObj is null and its runs stop at canRunForward and canRunBack.
void GTranslate::setRelating(GTranslate* target, std::list<GShape*>& clones) const {
    target->parentObj = counterpart(parentObj, clones, target);
    target->childObj = childObj ? GShape::findShape(childObj->getId(), clones) : nullptr;
    if (target->childObj) target->childObj->setParentTrans(target);
}

void GTranslate::pushMember(std::list<GShape*>& out, bool withHost) {
    pushOf(parentObj, out, withHost);
}

// The numbers are stored in streams, where GTPoint::saveRelating writes type(), so renumbering a
// kind breaks figures already saved. The caller owns the new transform; a null result makes
// GTPoint::loadRelating fail the handle.
GTranslate* GTranslate::creatTrans(int type) {
    switch (type) {
    case 1: return new GTransRotate;
    case 4: return new GTransAxisRotate;
    case 5: return new GTransPegMove;
    case 6: return new GTransComMove;
    default: return nullptr;
    }
}

// Needs both ends and a copy not yet done in this pass. Since finishForward clears the copy's
// flag, a second run in the same pass does nothing.
bool GTranslate::canRunForward() const {
    return parentObj && childObj && childObj->getEnableChanged();
}

// The mirror of canRunForward: here the source is the figure to be written, so its flag decides.
bool GTranslate::canRunBack() const {
    return parentObj && childObj && parentObj->getEnableChanged();
}

// --- turns

GTransAxisRotate::GTransAxisRotate() : angle(0.0f), rotateCenter(nullptr) {}

GTransAxisRotate::~GTransAxisRotate() {
    release(rotateCenter, this);
}

void GTransAxisRotate::deleteParentRelating(GShape* figure) {
    forget(rotateCenter, figure);
    GTranslate::deleteParentRelating(figure);
}

// The direction is fixed, yet a centre is still required, because turn reads its position after
// this check succeeds.
bool GTransAxisRotate::axis(GVector3& out) const {
    if (!rotateCenter) return false;
    out = GVector3(0.0f, 0.0f, -1.0f);
    return true;
}

void GTransAxisRotate::turn(GShape* from, GShape* to, float radians) const {
    GVector3 unit;
    if (!axis(unit)) return;
    GMatrix3X3 rotation;
    GQuaternion(unit, radians).ToRotationMatrix(rotation);
    // rotateAxis turns a figure in place, so the target must first take over the other figure's
    // position. It may also refuse a figure whose flag is already cleared, as GTLine does, so the
    // flag is cleared only after the turn.
    to->copyTrans(from);
    to->rotateAxis(rotation, rotateCenter->getCoord3());
}

void GTransAxisRotate::orderRun() {
    GVector3 unit;
    // The axis is tested here as well as in turn; otherwise a missing centre would leave the copy
    // unmoved but still marked done, with its dependents run.
    if (!canRunForward() || !axis(unit)) return;
    turn(parentObj, childObj, angle);
    finishForward(childObj);
}

void GTransAxisRotate::backRun() {
    GVector3 unit;
    if (!canRunBack() || !axis(unit)) return;
    // The same axis with the opposite angle undoes orderRun, so the dragged copy yields the source
    // position that would produce it.
    turn(childObj, parentObj, -angle);
    finishBack(parentObj);
}

// Moving source and centre by one delta moves the turned copy by that delta too. With the centre
// at (0, 0) and the copy at (0, 1), a shift of (5, 0) puts them at (5, 0) and (5, 1), the angle
// unchanged.
void GTransAxisRotate::changeBack(const GVector3& delta) {
    shiftOnce(parentObj, delta);
    shiftOnce(rotateCenter, delta);
}

bool GTransAxisRotate::mainIsTrans() const {
    return isCopy(rotateCenter) || sourceMainIsTrans(parentObj);
}

void GTransAxisRotate::writeFile(void* file, int) {
    figstream::writeFloat(file, angle);
}

void GTransAxisRotate::readFile(void* file, int) {
    figstream::readFloat(file, angle);
}

void GTransAxisRotate::saveRelating(void* file, int version) {
    GTranslate::saveRelating(file, version);
    writeIds(file, {rotateCenter});
}

void GTransAxisRotate::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GTranslate::loadRelating(file, figures, version);
    rotateCenter = readPoint(file, figures, this);
}

GTranslate* GTransAxisRotate::clone() const {
    auto* copy = new GTransAxisRotate;
    deepCopy(copy);
    return copy;
}

// Carries over the number alone; figures are linked later by setRelating, once the clones exist.
// GTransRotate adds no number of its own and inherits this.
void GTransAxisRotate::deepCopy(GTranslate* target) const {
    if (auto* turn = dynamic_cast<GTransAxisRotate*>(target)) turn->angle = angle;
}

void GTransAxisRotate::setRelating(GTranslate* target, std::list<GShape*>& clones) const {
    GTranslate::setRelating(target, clones);
    if (auto* turn = dynamic_cast<GTransAxisRotate*>(target))
        turn->rotateCenter = counterpart(rotateCenter, clones, target);
}

void GTransAxisRotate::pushMember(std::list<GShape*>& out, bool withHost) {
    GTranslate::pushMember(out, withHost);
    pushOf(rotateCenter, out, withHost);
}

GTransRotate::GTransRotate() : rotateDir(nullptr) {}

GTransRotate::~GTransRotate() {
    release(rotateDir, this);
}

void GTransRotate::deleteParentRelating(GShape* figure) {
    forget(rotateDir, figure);
    GTransAxisRotate::deleteParentRelating(figure);
}

// The axis runs from the centre to the direction point: (1, 1, 0) and (1, 1, 5) give (0, 0, 5),
// normalized to (0, 0, 1). The inherited orderRun, backRun and turn pick up this axis through the
// virtual call.
bool GTransRotate::axis(GVector3& out) const {
    if (!rotateCenter || !rotateDir) return false;
    out = rotateDir->getCoord3() - rotateCenter->getCoord3();
    out.Normalize();
    return true;
}

void GTransRotate::changeBack(const GVector3& delta) {
    GTransAxisRotate::changeBack(delta);
    // The direction point must shift along with the centre, or the axis between them would tilt.
    shiftOnce(rotateDir, delta);
}

bool GTransRotate::mainIsTrans() const {
    return isCopy(rotateDir) || GTransAxisRotate::mainIsTrans();
}

void GTransRotate::saveRelating(void* file, int version) {
    GTransAxisRotate::saveRelating(file, version);
    writeIds(file, {rotateDir});
}

// The id of the direction point comes last, after source, child and centre, as saveRelating wrote
// them.
void GTransRotate::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GTransAxisRotate::loadRelating(file, figures, version);
    rotateDir = readPoint(file, figures, this);
}

GTranslate* GTransRotate::clone() const {
    auto* copy = new GTransRotate;
    deepCopy(copy);
    return copy;
}

void GTransRotate::setRelating(GTranslate* target, std::list<GShape*>& clones) const {
    GTransAxisRotate::setRelating(target, clones);
    if (auto* turn = dynamic_cast<GTransRotate*>(target)) turn->rotateDir = counterpart(rotateDir, clones, target);
}

void GTransRotate::pushMember(std::list<GShape*>& out, bool withHost) {
    GTransAxisRotate::pushMember(out, withHost);
    pushOf(rotateDir, out, withHost);
}

// --- shifts

GTransMove::GTransMove() : dirPt1(nullptr), dirPt2(nullptr), moveLenth(0.0f) {}

GTransMove::~GTransMove() {
    release(dirPt1, this);
    release(dirPt2, this);
}

void GTransMove::deleteParentRelating(GShape* figure) {
    forget(dirPt1, figure);
    forget(dirPt2, figure);
    GTranslate::deleteParentRelating(figure);
}

// Both points must be set, so the runs ask hasDirection() first. The vector is not normalized: its
// length matters to GTransComMove.
GVector3 GTransMove::direction() const {
    return dirPt2->getCoord3() - dirPt1->getCoord3();
}

// Both direction points and the source take the same delta, so the vector between the points, and
// with it the offset of the copy, is unchanged.
void GTransMove::changeBack(const GVector3& delta) {
    shiftOnce(dirPt1, delta);
    shiftOnce(dirPt2, delta);
    shiftOnce(parentObj, delta);
}

bool GTransMove::mainIsTrans() const {
    return isCopy(dirPt1) || isCopy(dirPt2) || sourceMainIsTrans(parentObj);
}

void GTransMove::writeFile(void* file, int) {
    figstream::writeFloat(file, moveLenth);
}

void GTransMove::readFile(void* file, int) {
    figstream::readFloat(file, moveLenth);
}

void GTransMove::saveRelating(void* file, int version) {
    GTranslate::saveRelating(file, version);
    writeIds(file, {dirPt1, dirPt2});
}

void GTransMove::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GTranslate::loadRelating(file, figures, version);
    dirPt1 = readPoint(file, figures, this);
    dirPt2 = readPoint(file, figures, this);
}

GTranslate* GTransMove::clone() const {
    auto* copy = new GTransMove;
    deepCopy(copy);
    return copy;
}

void GTransMove::deepCopy(GTranslate* target) const {
    if (auto* move = dynamic_cast<GTransMove*>(target)) move->moveLenth = moveLenth;
}

void GTransMove::setRelating(GTranslate* target, std::list<GShape*>& clones) const {
    GTranslate::setRelating(target, clones);
    auto* move = dynamic_cast<GTransMove*>(target);
    if (!move) return;
    move->dirPt1 = counterpart(dirPt1, clones, target);
    move->dirPt2 = counterpart(dirPt2, clones, target);
}

void GTransMove::pushMember(std::list<GShape*>& out, bool withHost) {
    GTranslate::pushMember(out, withHost);
    pushOf(dirPt1, out, withHost);
    pushOf(dirPt2, out, withHost);
}

void GTransPegMove::orderRun() {
    if (!canRunForward() || !hasDirection()) return;
    GVector3 unit = direction();
    unit.Normalize();
    childObj->copyTrans(parentObj);
    // Here moveLenth is a distance along the unit direction: points (0, 0, 0) and (3, 4, 0) with
    // moveLenth 2 shift the copy by (1.2, 1.6, 0), however far apart the points are.
    childObj->changeXYZ(unit * moveLenth);
    finishForward(childObj);
}

// Takes the same distance off the copy's position to find the source; the direction points are
// left where they are.
void GTransPegMove::backRun() {
    if (!canRunBack() || !hasDirection()) return;
    GVector3 unit = direction();
    unit.Normalize();
    parentObj->copyTrans(childObj);
    parentObj->changeXYZ(unit * -moveLenth);
    finishBack(parentObj);
}

// Each kind needs its own clone, or the copy would come out as a plain GTransMove and lose this
// kind's runs. The inherited deepCopy supplies moveLenth.
GTranslate* GTransPegMove::clone() const {
    auto* copy = new GTransPegMove;
    deepCopy(copy);
    return copy;
}

void GTransComMove::orderRun() {
    if (!canRunForward() || !hasDirection()) return;
    childObj->copyTrans(parentObj);
    // Here moveLenth is a factor on the whole vector: points (0, 0, 0) and (3, 4, 0) with
    // moveLenth 2 shift the copy by (6, 8, 0).
    childObj->changeXYZ(direction() * moveLenth);
    finishForward(childObj);
}

// The direction points follow the source's displacement, so B - A keeps its value; a source that is not
// a point has no position to measure, and they stay.
void GTransComMove::backRun() {
    if (!canRunBack() || !hasDirection()) return;
    const bool point = parentObj->maintype() == 1;
    // Must be read before copyTrans overwrites the source. Take A (0, 0), B (1, 0), factor 2 and
    // the source at (0, 0): a copy dragged from (2, 0) to (2, 3) puts the source at (0, 3), so A
    // and B move by (0, 3) and a forward run gives (2, 3) again.
    const GVector3 before = parentObj->getSelfCenter3();
    parentObj->copyTrans(childObj);
    parentObj->changeXYZ(direction() * -moveLenth);
    const GVector3 moved = point ? parentObj->getSelfCenter3() - before : GVector3(0.0f, 0.0f, 0.0f);
    if (!dirPt2->getEnableChanged()) return;
    dirPt2->changeXYZ(moved);
    if (!dirPt1->getEnableChanged()) return;
    dirPt1->changeXYZ(moved);
    // The finishing calls come after all three figures have moved, so what runback sets off reads
    // final positions and not a half-moved construction.
    finishBack(parentObj);
    finishBack(dirPt2);
    finishBack(dirPt1);
}

GTranslate* GTransComMove::clone() const {
    auto* copy = new GTransComMove;
    deepCopy(copy);
    return copy;
}
