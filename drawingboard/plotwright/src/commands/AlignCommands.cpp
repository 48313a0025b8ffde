// Moving and turning the selection by typed values, and placing bodies: expressions go through one new
// calculator per command.
#include <figcore/GMulCalculator.h>
#include <figcore/Meshes.h>

#include "PageCommands.h"

namespace plotwright {

namespace {

// A board unit is 50 page pixels.
constexpr float kUnit = 50.0f;
// Degrees to radians as the turn dialogs have always converted.
constexpr double kRadiansPerDegree = 0.017453291681077746;

}  // namespace

GVector3 offsetOf(const std::string& x, const std::string& y, const std::string& z) {
    GMulCalculator calculator;
    const float dx = float(calculator.Engine(x.c_str()));
    const float dy = float(calculator.Engine(y.c_str()));
    const float dz = float(calculator.Engine(z.c_str()));
    // The second and third axes point the other way in the scene.
    return GVector3(kUnit * dx, -kUnit * dy, -kUnit * dz);
}

float radiansOf(const std::string& degrees) {
    GMulCalculator calculator;
    return float(calculator.Engine(degrees.c_str()) * kRadiansPerDegree);
}

GVector3 axisOfIndex(int index) {
    if (index == 0) return GVector3(1, 0, 0);
    if (index == 1) return GVector3(0, 1, 0);
    return GVector3(0, 0, 1);
}

void moveBodiesTo(GShapeMgr& page, const GVector3& centre) {
    for (GShape* body : collectSelectedBodies(page))
        if (auto* mesh = dynamic_cast<GSMesh*>(body)) mesh->moveToCenter(centre);
}

void alignBodiesToFirst(GShapeMgr& page) {
    const std::vector<GShape*> bodies = collectSelectedBodies(page);
    if (!bodies.empty()) {
        const GVector3 c = bodies.front()->getSelfCenter3();
        for (GShape* body : bodies) body->changeXYZ(c - body->getSelfCenter3());
    }
    for (GShape* figure : page.getShapeList()) figure->updateData();
    for (GShape* figure : page.getShapeList()) figure->setEnableChanged(true);
}

}  // namespace plotwright
