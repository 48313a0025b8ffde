/*
 * Carries out the edits behind the point panels: tying selected points to a variable, fixing a
 * point's move value and shifting the selection onto a fixed point. Each function tests its
 * required object first and reports a missing one through the optional message; on success the
 * message is left as the caller had it.
 */
#include "measure/PointEdits.h"

#include "dialogs/BoardMessages.h"
#include "measure/AnimationBuild.h"

#include <figcore/Animation.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GShapeMgr.h>
#include <figcore/GVar.h>
#include <figcore/Points.h>

namespace plotwright {
namespace {

void say(const char** message, const char* text) {
    if (message) *message = text;
}

}  // namespace

GAnimation* bindPointsToVariable(GShapeMgr& page, GVar* variable, const GShape* mainPoint, const std::string& start,
                                 const std::string& end, const char** message) {
    if (!variable) {
        say(message, kNoMainVariableMessage);
        return nullptr;
    }
    float from = float(evaluateExpression(start));
    float to = float(evaluateExpression(end));
    GAnimation* animation = GAnimation::createAnimation(12);
    if (!animation) return nullptr;
    // The animation is attached before the points are gathered, so it stays on the variable even
    // when no selected point fits.
    variable->addAnimation(animation);
    for (GShape* f : page.getShapeList()) {
        int kind = f->type();
        if (f->getSelected() && f != mainPoint && (kind == 28 || kind == 73 || kind == 83)) animation->addShape(f);
    }
    animation->setStartEndValue(from, to, 1.0f);
    return animation;
}

bool fixMoveValue(GSLinePoint* mainPoint, const std::string& value, const char** message) {
    if (!mainPoint) {
        say(message, kNoMainPointMessage);
        return false;
    }
    mainPoint->setMoveVal(evaluateUnitValue(value));
    return true;
}

bool alignToFixedPoint(GShapeMgr& page, GSPoint* fixed, const char** message) {
    if (!fixed) {
        say(message, kNoFixedPointMessage);
        return false;
    }
    page.getUndoRedo()->copyAllTooplist(true);
    GSPoint* moving = nullptr;
    // pickPoint returns the refusal text, or null once moving holds the picked point.
    if (const char* refused = pickPoint(page, moving)) {
        say(message, refused);
        return false;
    }
    // With the fixed point at (5, 2, 0) and the moving one at (1, 1, 0) the shift is (4, 1, 0).
    page.changeXYZ(fixed->getCoord3() - moving->getCoord3());
    return true;
}

}  // namespace plotwright
