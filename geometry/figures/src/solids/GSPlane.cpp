#include "figcore/Planes.h"

GSPlane::~GSPlane() = default;

bool GSPlane::getRealtingSelected() const {
    return false;
}

void GSPlane::calNormal(GVector3&, float&) {}
