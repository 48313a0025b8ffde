#include "figcore/Points.h"

#include "RelationWalk.h"
#include "figcore/Animation.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GVar.h"
#include "figcore/Projection.h"

using namespace figcore_detail;

GSPoint::GSPoint()
    : bordColor(0.0f, 0.0f, 0.0f),
      pointSize(4.0f),
      coord2(0.0f, 0.0f),
      coord3(0.0f, 0.0f, 0.0f),
      label(nullptr),
      spoor(0) {
    colour = GVector3(1.0f, 0.0f, 0.0f);
}

GSPoint::~GSPoint() {
    tellAnimationsOfEnd(axisAnimations, this);
}

GSRelatingPoint::~GSRelatingPoint() = default;

void GSPoint::reCalCoord2() {
    if (persType >= 0 && persType <= 3) coord2 = getPersCoord2(coord3);
}

bool GSPoint::beginMove() {
    return enableChanged;
}

void GSPoint::endMove(const GVector3& delta) {
    reCalCoord2();
    runTrans(GVector3(delta.x, delta.y, 0.0f), false);
    setEnableChanged(false);
}

void GSPoint::changeXYZ(const GVector3& delta) {
    if (!beginMove()) return;
    coord3 += delta;
    endMove(delta);
}

void GSPoint::rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) {
    if (!beginMove()) return;
    coord3 = rotation * (coord3 - centre) + centre;
    reCalCoord2();
    setEnableChanged(false);
}

void GSPoint::scaleAllAxis(float factor, const GVector3& centre) {
    if (!beginMove()) return;
    coord3 = (coord3 - centre) * factor + centre;
    reCalCoord2();
    setEnableChanged(false);
}

void GSPoint::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    for (int i = 0; i < 2; ++i) figstream::writeFloat(file, coord2[i]);
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, coord3[i]);
    figstream::writeFloat(file, pointSize);
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, bordColor[i]);
    figstream::writeInt(file, spoor);
}

void GSPoint::readFile(void* file, int version) {
    GShape::readFile(file, version);
    for (int i = 0; i < 2; ++i) figstream::readFloat(file, coord2[i]);
    for (int i = 0; i < 3; ++i) figstream::readFloat(file, coord3[i]);
    if (version < 12) {
        int32_t twice = 0;
        if (figstream::readInt(file, twice)) pointSize = float(twice / 2);
    } else {
        figstream::readFloat(file, pointSize);
    }
    if (version > 13)
        for (int i = 0; i < 3; ++i) figstream::readFloat(file, bordColor[i]);
    if (version > 15) figstream::readInt(file, spoor);
}

void GSPoint::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    figstream::writeInt(file, label ? label->getId() : 0);
}

void GSPoint::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    int32_t labelId = 0;
    if (figstream::readInt(file, labelId) && labelId != 0)
        label = dynamic_cast<GSText*>(findShape(labelId, figures));
}

GShape* GSPoint::clone() const {
    auto* copy = new GSPoint;
    deepCopy(copy);
    return copy;
}

void GSPoint::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* point = dynamic_cast<GSPoint*>(target);
    if (!point) return;
    point->coord2 = coord2;
    point->coord3 = coord3;
    point->colour = colour;
    point->pointSize = pointSize;
}

GShape* GSPoint::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* point = dynamic_cast<GSPoint*>(copy);
    if (point && label) point->label = dynamic_cast<GSText*>(findShape(label->getId(), clones));
    return copy;
}

void GSPoint::addAxisAnimation(GAnimation* animation) {
    if (animation) axisAnimations.push_back(animation);
}

bool GSPoint::deleteAxisAnimation(GAnimation* animation) {
    return eraseFirst(axisAnimations, animation);
}

GSLinePoint::GSLinePoint() : moveVal(0.0), var(nullptr) {}

GSLinePoint::~GSLinePoint() {
    GVar* owned = var;
    var = nullptr;
    delete owned;
}

GShape* GSLinePoint::clone() const {
    auto* copy = new GSLinePoint;
    deepCopy(copy);
    copy->moveVal = moveVal;
    return copy;
}

GShape* GSLinePoint::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSPoint::setRelating(clones);
    auto* point = dynamic_cast<GSLinePoint*>(copy);
    if (point && var) {
        auto* copied = new GVar(point);
        point->setVar(copied);
        var->deepCopyAnimation(copied, clones);
    }
    return copy;
}

void GSLinePoint::sportTo(float) {}

void GSLinePoint::setVar(GVar* variable) {
    if (variable == var) return;
    GVar* previous = var;
    var = variable;
    delete previous;
}

void GSLinePoint::deleteVar(GVar* variable) {
    if (variable != var || !var) return;
    var = nullptr;
    delete variable;
}
