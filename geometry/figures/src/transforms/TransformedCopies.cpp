// The copy of a point, which runs its parent transform when dragged, and the line with its own segments.
#include "figcore/TransformedCopies.h"

#include <osgl/Wgl.h>

#include "../LineKinds.h"
#include "../RelationWalk.h"
#include "figcore/FigureStream.h"
#include "figcore/GKLine.h"
#include "figcore/GTranslate.h"

using namespace figcore_detail;

namespace {

// pushMember walks from copy to source through the transforms; a damaged stream can make that a cycle.
constexpr int kCopyWalk = 17;

GSegment2 zeroSegment2() {
    GSegment2 s;
    s.origin = GVector2(0.0f, 0.0f);
    s.direction = GVector2(0.0f, 0.0f);
    s.length = 0.0f;
    return s;
}

GSegment3 zeroSegment3() {
    GSegment3 s;
    s.origin = GVector3(0.0f, 0.0f, 0.0f);
    s.direction = GVector3(0.0f, 0.0f, 0.0f);
    s.length = 0.0f;
    return s;
}

}  // namespace

GTPoint::GTPoint() {
    colour = GVector3(1.0f, 1.0f, 0.0f);
}

GTPoint::~GTPoint() {
    GTranslate* owned = parentTrans;
    parentTrans = nullptr;
    delete owned;
}

void GTPoint::adoptTrans(GTranslate* transform) {
    if (transform == parentTrans) return;
    GTranslate* former = parentTrans;
    parentTrans = transform;
    if (transform) transform->setChildObj(this);
    delete former;
}

void GTPoint::change(const GVector2& delta, int code) {
    if (code != 9 || !beginMove()) return;
    coord2 += delta;
    coord3.x += delta.x;
    coord3.y += delta.y;
    reCalLabelPosition();
    runTrans(GVector3(delta.x, delta.y, 0.0f), true);
    setEnableChanged(false);
}

void GTPoint::deleteParentRelating(GShape* parent) {
    GShape::deleteParentRelating(parent);
}

void GTPoint::saveRelating(void* file, int version) {
    GSPoint::saveRelating(file, version);
    figstream::writeInt(file, parentTrans ? parentTrans->type() : 0);
    if (!parentTrans) return;
    parentTrans->writeFile(file, version);
    parentTrans->saveRelating(file, version);
}

// A kind the factory of transforms refuses cannot be read past: the handle fails. The copy is the child
// of its transform whatever id the stream names for it, so the transform never points at another figure.
void GTPoint::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSPoint::loadRelating(file, figures, version);
    int32_t kind = 0;
    if (!figstream::readInt(file, kind)) return;
    GTranslate* transform = GTranslate::creatTrans(kind);
    if (!transform) return figstream::markFailed(file);
    transform->readFile(file, version);
    transform->loadRelating(file, figures, version);
    adoptTrans(transform);
}

GShape* GTPoint::clone() const {
    auto* copy = new GTPoint;
    deepCopy(copy);
    return copy;
}

GShape* GTPoint::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSPoint::setRelating(clones);
    auto* point = dynamic_cast<GTPoint*>(copy);
    if (!point || !parentTrans) return copy;
    GTranslate* transform = parentTrans->clone();
    if (!transform) return copy;
    parentTrans->setRelating(transform, clones);
    point->adoptTrans(transform);
    return copy;
}

void GTPoint::pushMember(std::list<GShape*>& out, bool withHost) {
    WalkGuard<kCopyWalk> guard(this);
    GSPoint::pushMember(out, withHost);
    if (guard.entered() && parentTrans) parentTrans->pushMember(out, withHost);
}

GTLine::GTLine() : segment3(zeroSegment3()), segment2(zeroSegment2()), kind(2), drawing(new GKSegment) {}

GTLine::~GTLine() {
    delete drawing;
}

void GTLine::setSegments(const GSegment3& line3, const GSegment2& line2) {
    segment3 = line3;
    segment2 = line2;
}

void GTLine::render() const {
    if (!show || !intersectShow) return;
    glLineWidth(float(lineWide));
    drawing->renderSeg(segment3, segment2);
}

// The drawing object's own render draws between end points this line never has: the 2D segment is
// drawn instead.
void GTLine::renderSelect(bool) const {
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glLineWidth(float(lineWide + 4));
    drawing->renderSeg(segment3, segment2);
}

int GTLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    if (kind < 0 || kind > 2) return 0;
    GObj2DInPoint unused;
    const GVector2 p(float(pt.x), float(pt.y));
    return distanceByKind(kind, p, segment2, hit ? hit : &unused) < tolerance ? 9 : 0;
}

bool GTLine::IntersectRect(const RECT& r) const {
    if (segment2.direction.x == 0.0f && segment2.direction.y == 0.0f) return false;
    const GVector2 corners[4] = {{float(r.left), float(r.top)}, {float(r.right), float(r.top)},
                                 {float(r.right), float(r.bottom)}, {float(r.left), float(r.bottom)}};
    for (int i = 0; i < 4; ++i)
        if (intersectByKind(kind, segment2, GSegment2(corners[i], corners[(i + 1) % 4]))) return true;
    return false;
}

void GTLine::updateData() {
    drawing->updateData(segment2);
    GShape::updateData();
}

void GTLine::rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) {
    if (!enableChanged) return;
    segment3.origin = rotation * (segment3.origin - centre) + centre;
    segment3.direction = rotation * segment3.direction;
    const GVector3 end = segment3.origin + segment3.direction * segment3.length;
    segment2.setValue(getPersCoord2(segment3.origin), getPersCoord2(end));
    setEnableChanged(false);
}

// Kept with the copy, so that undo keeps the line where it was.
GShape* GTLine::clone() const {
    auto* copy = new GTLine;
    deepCopy(copy);
    copy->segment3 = segment3;
    copy->segment2 = segment2;
    copy->kind = kind;
    return copy;
}

void GTLine::copyTrans(GShape* other) {
    auto* line = dynamic_cast<GSLine*>(other);
    if (!line) return;
    segment2 = line->getSegment();
    segment3 = line->getSegment3();
}
