// Solids made from the selection: a surface of revolution from the selected profile, and the cut of a
// solid along the plane of the selected segments on it.
#include <numerant/Distance.h>
#include <numerant/Quaternion.h>

#include "CommandKit.h"
#include "figcore/Circles.h"
#include "figcore/Turning.h"

namespace {

constexpr float kHalfTurn = 3.1415925f;

bool contains(const std::list<GShape*>& list, const GShape* figure) {
    for (GShape* f : list)
        if (f == figure) return true;
    return false;
}

void pushOnce(std::list<GShape*>& list, GShape* figure) {
    // A null or an already listed figure is ignored, so callers need not check a lookup's result
    // first.
    if (figure && !contains(list, figure)) list.push_back(figure);
}

bool profileKind(const GShape* figure) {
    return (figure->maintype() == 1 || figure->maintype() == 2) && figure->type() != 67;
}

// The profile: the selected lines, curves and points but loci, with each selected segment's ends (which
// get selected), in document order; its points are the ones that get parallels.
std::list<GShape*> gatherProfile(std::list<GShape*>& shapes) {
    for (GShape* figure : shapes) {
        auto* segment = dynamic_cast<GSSegLine*>(figure);
        if (!segment || !figure->getSelected() || figure->type() != 17) continue;
        for (GSPoint* end : {segment->getPoint1(), segment->getPoint2()})
            if (end) end->setSelected(true, 9);
    }
    // Gathering waits for a second walk because an end may stand before its segment in the
    // document, and it has to be selected by then.
    std::list<GShape*> profile;
    for (GShape* figure : shapes)
        if (figure->getSelected() && profileKind(figure)) profile.push_back(figure);
    return profile;
}

// A figure joins the surface as one of its own (not auxiliary) members.
void join(GShapeMgr& document, GSTurningMesh* surface, GShape* figure) {
    figure->setFuZu(false);
    document.addShape(figure, false);
    figure->setHost(surface);
    surface->addRelatingShape(figure);
}

// A point of whatever kind is copied into a plain GSPoint, so a bound point's copy loses its
// subclass. Other figures are cloned; a clone may be null, and callers drop it.
GShape* copyOf(const GShape* figure) {
    if (const auto* point = dynamic_cast<const GSPoint*>(figure)) {
        auto* copy = figcommand::make<GSPoint>(4);
        point->deepCopyPoint(copy);
        return copy;
    }
    GShape* copy = figure->clone();
    if (copy) copy->setEnableChanged(true);
    return copy;
}

void emptyDependents(const std::list<GShape*>& copies) {
    for (GShape* figure : copies) {
        if (figure->maintype() != 2) continue;
        // Taken by value, since deleteRelatingShape is called on the very figure whose list is
        // being walked.
        const std::list<GShape*> dependents = figure->getRelatingList();
        for (GShape* d : dependents) figure->deleteRelatingShape(d);
    }
}

}  // namespace

GSTurningMesh* GShapeMgr::CreateTurning(const GVector3& axisPoint, const GVector3& axisDirection, float angle) {
    return CreateTurningNoMirror(axisPoint, axisDirection, angle, true);
}

// Builds the surface from copies of the profile, adds a half-turned second set when mirror is
// true, then a parallel circle for each profile point off the axis. Returns null when the
// selection yields no profile.
GSTurningMesh* GShapeMgr::CreateTurningNoMirror(const GVector3& axisPoint, const GVector3& axisDirection,
                                                float angle, bool mirror) {
    // Collected before the surface and the copies enter the document, so none of them can end up
    // in the profile.
    const std::list<GShape*> profile = gatherProfile(shapes);
    if (profile.empty()) return nullptr;
    auto* surface = figcommand::make<GSTurningMesh>(41);
    surface->setRotateAngle(angle);
    addShape(surface, false);
    GMatrix3X3 half;
    GQuaternion(axisDirection, kHalfTurn).ToRotationMatrix(half);
    // Numbers must be in place before copying, because the mirror step finds a source's copy by
    // the source's id.
    figcore::numberFigures(shapes);
    const GSegment3 axis(axisPoint, axisPoint + axisDirection);
    // Closer than 1 unit counts as on the axis: a point 0.4 away does, one exactly 1.0 away does
    // not.
    const auto onAxis = [&](const GVector3& p) { return DistPoint3Straight3(p, axis) < 1.0f; };

    std::list<GShape*> copies;
    for (GShape* f : profile) copies.push_back(copyOf(f));
    copies.remove(nullptr);
    for (GShape* f : profile) f->setRelating(copies);
    for (GShape* copy : copies) join(*this, surface, copy);

    // Set by the last turned curve in the profile: 2 for type 19, 1 for 62 or 79. A circle
    // followed by a type 62 curve ends as 1; it stays 0 without a mirror.
    int kind = 0;
    if (mirror) {
        std::list<GShape*> turned;
        for (GShape* f : profile) {
            auto* point = dynamic_cast<GSPoint*>(f);
            if (point && onAxis(point->getCoord3())) {
                // A half turn leaves a point on the axis where it is, so both halves share its
                // first copy. The join loop below then skips it, as it already belongs to the
                // surface.
                pushOnce(turned, GShape::findShape(f->getId(), copies));
                continue;
            }
            GShape* copy = copyOf(f);
            if (!copy) continue;
            if (auto* p = dynamic_cast<GSPoint*>(copy)) {
                // Turns about the axis line, not the origin. With the axis through (10,0,0) along
                // y, (13,5,0) becomes offset (3,5,0), turns to (-3,5,0) and lands at (7,5,0).
                p->setCoord3(half * (p->getCoord3() - axisPoint) + axisPoint);
                p->reCalCoord2();
            } else if (f->type() == 19 || f->type() == 62 || f->type() == 79) {
                copy->setEnableChanged(true);
                copy->rotateAxis(half, axisPoint);
                kind = f->type() == 19 ? 2 : 1;
            }
            turned.push_back(copy);
        }
        for (GShape* f : profile) f->setRelating(turned);
        for (GShape* copy : turned)
            if (!contains(copies, copy)) join(*this, surface, copy);
        emptyDependents(turned);
    }
    emptyDependents(copies);
    // Counts the first set of copies only: a segment with its two ends gives 3, with or without
    // the mirrored set.
    surface->setObjNum(int(copies.size()));

    for (GShape* figure : profile) {
        const auto* point = dynamic_cast<GSPoint*>(figure);
        if (!point || figure->maintype() != 1) continue;
        const GVector3 p = point->getCoord3();
        const float d = DistPoint3Straight3(p, axis);
        if (d < 1.0f) continue;
        // The foot of the perpendicular; dividing by the squared length lets the direction have
        // any nonzero length. With the axis through the origin along (0,2,0), (3,4,0) gives 8 / 4
        // = 2, so centre (0,4,0) and radius 3.
        const GVector3 centre = axisPoint + axisDirection * (axisDirection.Dot(p - axisPoint) /
                                                             axisDirection.Dot(axisDirection));
        auto* parallel = figcommand::make<GSCircle>(19);
        parallel->setCenter(centre);
        parallel->setNormal(axisDirection);
        parallel->setRadius(d);
        GVector3 start = p - centre;
        start.Normalize();
        parallel->setRightDirect(start);
        parallel->calGPoints();
        join(*this, surface, parallel);
    }

    const auto project = [&] {
        for (GShape* member : surface->getRelatingList()) {
            member->setPersType(1);
            member->updateData();
        }
    };
    surface->setPersType(1);
    project();
    surface->setPlaneShowType(kind == 1 ? 0 : 2);
    if (kind == 2) project();
    surface->setTurningAxis(axisPoint, axisDirection);
    surface->reLoad();
    for (GShape* figure : shapes) figure->setEnableChanged(true);
    return surface;
}

// Only the first figure decides which solid is meant; the hosts of the others are not compared.
GShape* GShapeMgr::getInciseObject(const std::list<GShape*>& figures) {
    return figures.empty() ? nullptr : figures.front()->getHost();
}

// Returns 0 after a cut, 3 when the first selected segment has no solid or no segment is selected,
// 4 for a surface of revolution, and otherwise the code from incise_Plane.
int GShapeMgr::incise() {
    tmpSelectedList.clear();
    for (GShape* figure : shapes)
        if (figure->getSelected() && figure->type() == 17) tmpSelectedList.push_back(figure);
    auto* solid = dynamic_cast<GSMesh*>(getInciseObject(tmpSelectedList));
    if (!solid) return 3;
    if (solid->type() == 41) return 4;
    auto* halfA = figcommand::make<GSMesh>(7);
    auto* halfB = figcommand::make<GSMesh>(7);
    figcore::numberFigures(shapes);
    const int result = solid->incise_Plane(tmpSelectedList, halfA, halfB);
    if (result != 0) {
        // The halves have not joined the document yet, so they are still owned here.
        delete halfA;
        delete halfB;
        return result;
    }
    for (GSMesh* half : {halfA, halfB}) {
        clearSelect();
        addShape(half, true);
        // Has to be read while the old solid still exists; it is deleted below.
        half->setRotateMatrix(solid->getRotateMatrix());
    }
    clearSelect();
    // Emptied before the solid goes, so that the list keeps no pointers to its segments.
    tmpSelectedList.clear();
    deleteMesh(solid);
    for (GShape* figure : shapes) figure->updateData();
    return 0;
}
