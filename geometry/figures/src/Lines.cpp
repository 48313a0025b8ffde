#include "figcore/Lines.h"

#include <numerant/Quaternion.h>

GShape* GSLine::clone() const {
    auto* copy = new GSLine;
    deepCopy(copy);
    return copy;
}

GSConeLine::~GSConeLine() = default;
GSRelatingLine::~GSRelatingLine() = default;

GSCircle::GSCircle()
    : center(0.0f, 0.0f, 0.0f),
      normal(0.0f, 0.0f, 1.0f),
      rightDirect(1.0f, 0.0f, 0.0f),
      radius(0.0f),
      arcAngle(6.283185f),
      rotateType(0) {
    calGPoints();
}

void GSCircle::changeXYZ(const GVector3& delta) {
    center += delta;
    calGPoints();
}

GShape* GSCircle::clone() const {
    auto* copy = new GSCircle;
    deepCopy(copy);
    return copy;
}

void GSCircle::deepCopy(GShape* target) const {
    GSLine::deepCopy(target);
    auto* circle = dynamic_cast<GSCircle*>(target);
    if (!circle) return;
    circle->center = center;
    circle->normal = normal;
    circle->rightDirect = rightDirect;
    circle->radius = radius;
    circle->arcAngle = arcAngle;
    circle->rotateType = rotateType;
    circle->calGPoints();
}

GCircle3 GSCircle::getCircle3() const {
    GCircle3 circle;
    circle.setValue(center, center + rightDirect * radius, normal);
    return circle;
}

void GSCircle::calGPoints() {
    GVector3 axis = rotateType ? -normal : normal;
    axis.Normalize();
    const GVector3 spoke = rightDirect * radius;
    const float step = arcAngle / float(kOutlinePoints - 1);
    for (int i = 0; i < kOutlinePoints; ++i) {
        GMatrix3X3 turn;
        GQuaternion(axis, step * float(i)).ToRotationMatrix(turn);
        outline[i] = center + turn * spoke;
        outline2[i] = getPersCoord2(outline[i]);
    }
}
