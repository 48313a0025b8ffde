/*
 * Turns the page's selection and a panel's request into one animation bound to a variable. The
 * pick functions store anchors and return null on success, or a message with the output left as it
 * was. The add functions check the request, create and bind the animation, then give it figures
 * and a range. They read the selection afresh, so anchors are picked first and the figures to
 * animate selected afterwards.
 */
#include "measure/AnimationBuild.h"

#include <figcore/Animation.h>
#include <figcore/Annotations.h>
#include <figcore/Circles.h>
#include <figcore/GMulCalculator.h>
#include <figcore/GShapeMgr.h>
#include <figcore/GVar.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>

#include <algorithm>
#include <cmath>

namespace plotwright {
namespace {

// Returns a list of its own in page order, so callers can count the matches without touching the
// page's list.
template <class Fits>
std::vector<GShape*> selected(GShapeMgr& page, Fits fits) {
    std::vector<GShape*> out;
    for (GShape* f : page.getShapeList())
        if (f->getSelected() && fits(f)) out.push_back(f);
    return out;
}

bool drivenItself(const GShape* f) {
    if (f->maintype() == 1) return true;
    switch (f->type()) {
    case 19: case 62: case 67: case 68: case 69: case 79:
        return true;
    default:
        return false;
    }
}

void addOnce(std::vector<GShape*>& list, GShape* f) {
    if (std::find(list.begin(), list.end(), f) == list.end()) list.push_back(f);
}

// One calculator for the three values of a request.
struct Values {
    float start, end, amount;
};
Values evaluate(const AniRange& range) {
    GMulCalculator calc;
    // Engine is handed a writable buffer, so it works on copies and the request's strings cannot
    // change.
    std::string s = range.start, e = range.end, a = range.amount;
    return {float(calc.Engine(s.data())), float(calc.Engine(e.data())), float(calc.Engine(a.data()))};
}

// A new animation of the kind, bound to the variable at once.
template <class Kind>
Kind* boundAnimation(int id, GVar* variable) {
    GAnimation* made = GAnimation::createAnimation(id);
    auto* animation = dynamic_cast<Kind*>(made);
    // A null or wrongly typed result is deleted before the variable knows of it, and the caller
    // then answers with neither animation nor message. Checks and evaluation come before this call
    // because a successful one already changes the variable.
    if (!animation) {
        delete made;
        return nullptr;
    }
    variable->addAnimation(animation);
    return animation;
}

void addAll(GAnimation* animation, const std::vector<GShape*>& figures) {
    for (GShape* f : figures) animation->addShape(f);
}

}  // namespace

void AxisPick::forget(const GShape* gone) {
    // The null test matters for a half-set pick: a null `gone` would equal the unset end and clear
    // the other one.
    if (gone && (static_cast<const GShape*>(start) == gone || static_cast<const GShape*>(end) == gone)) *this = {};
}

const char* pickVariablePoint(GShapeMgr& page, GSLinePoint*& point) {
    auto points = selected(page, [](GShape* f) { return f->type() == 28; });
    auto* p = points.size() == 1 ? dynamic_cast<GSLinePoint*>(points.front()) : nullptr;
    if (!p) return kPickLinePointMessage;
    // Runs only once the pick has proved valid, so a refused pick binds nothing; a variable
    // already there is kept.
    if (!p->getVar()) p->bindVar(0);
    point = p;
    return nullptr;
}

const char* pickAxis(GShapeMgr& page, bool axisLines, AxisPick& axis) {
    auto lines = selected(page, [axisLines](GShape* f) { return f->type() == 17 || (axisLines && f->type() == 70); });
    auto* line = lines.size() == 1 ? dynamic_cast<GSSegLine*>(lines.front()) : nullptr;
    if (!line) return kPickLineMessage;
    axis = {line->getPoint1(), line->getPoint2()};
    return nullptr;
}

const char* pickPoint(GShapeMgr& page, GSPoint*& point) {
    auto points = selected(page, [](GShape* f) { return f->maintype() == 1; });
    auto* p = points.size() == 1 ? dynamic_cast<GSPoint*>(points.front()) : nullptr;
    if (!p) return kPickPointMessage;
    point = p;
    return nullptr;
}

std::vector<GShape*> motionFigures(GShapeMgr& page, bool wholeBody) {
    std::vector<GShape*> out;
    for (GShape* f : selected(page, [](GShape*) { return true; })) {
        // Three selected figures with one common host give that host once. A figure without a host
        // falls through to the kind test even with wholeBody, so a lone segment (type 17) is left
        // out either way.
        if (wholeBody && f->getHost())
            addOnce(out, f->getHost());
        else if (drivenItself(f))
            addOnce(out, f);
    }
    return out;
}

BuildResult addRotateAnimation(GShapeMgr& page, const RotateRequest& r) {
    if (!r.variable) return {nullptr, kNoVariableMessage};
    if (r.mode == 1 && !r.centre) return {nullptr, kNoCentreMessage};
    if (r.mode != 1 && !r.axis.isSet()) return {nullptr, kNoRotateAxisMessage};
    Values v = evaluate(r.range);
    GAnimation* animation = nullptr;
    // Mode 1 needs only the centre and any other value both axis ends; the checks above split the
    // same way, so the pointers used in each branch are not null.
    if (r.mode == 1) {
        auto* turn = boundAnimation<GAniRotateAxis>(1, r.variable);
        if (!turn) return {};
        addAll(turn, motionFigures(page, r.wholeBody));
        turn->setPublicAxis(3);
        turn->setCenter(r.centre);
        animation = turn;
    } else {
        auto* turn = boundAnimation<GAniRotate>(2, r.variable);
        if (!turn) return {};
        addAll(turn, motionFigures(page, r.wholeBody));
        turn->setAxis(r.axis.start, r.axis.end);
        animation = turn;
    }
    animation->setStartEndValue(v.start, v.end, v.amount);
    return {animation, nullptr};
}

BuildResult addMoveAnimation(GShapeMgr& page, const MoveRequest& r) {
    if (!r.variable) return {nullptr, kNoVariableMessage};
    if (!r.axis.isSet()) return {nullptr, kNoAxisMessage};
    Values v = evaluate(r.range);
    auto* move = boundAnimation<GAniMove>(3, r.variable);
    if (!move) return {};
    addAll(move, motionFigures(page, r.wholeBody));
    move->setAxis(r.axis.start, r.axis.end);
    move->setStartEndValue(v.start, v.end, v.amount);
    return {move, nullptr};
}

BuildResult addVisibleAnimation(GShapeMgr& page, GVar* variable, const AniRange& range) {
    if (!variable) return {nullptr, kNoVariableMessage};
    Values v = evaluate(range);
    auto* show = boundAnimation<GAniVisable>(5, variable);
    if (!show) return {};
    for (GShape* f : selected(page, [](GShape*) { return true; })) {
        show->addShape(f);
        // A point brings its label along, so the label need not be selected to appear and vanish
        // with it.
        if (auto* point = f->maintype() == 1 ? dynamic_cast<GSPoint*>(f) : nullptr)
            if (point->getLabel()) show->addShape(point->getLabel());
    }
    show->setStartEndValue(v.start, v.end, v.amount);
    return {show, nullptr};
}

BuildResult addColorAnimation(GShapeMgr& page, GVar* variable, const AxisPick& axis, const AniRange& range) {
    if (!variable) return {nullptr, kNoVariableMessage};
    if (!axis.isSet()) return {nullptr, kNoAxisMessage};
    // range.amount is not used here: "1" fills the third slot, and the animation gets a fixed 1.0.
    Values v = evaluate({range.start, range.end, "1"});
    auto* colour = boundAnimation<GAniColor>(6, variable);
    if (!colour) return {};
    addAll(colour, selected(page, [](GShape*) { return true; }));
    colour->setAxis(axis.start, axis.end);
    colour->setStartEndValue(v.start, v.end, 1.0f);
    return {colour, nullptr};
}

BuildResult addArcAngleAnimation(GShapeMgr& page, GVar* variable, const AniRange& range, int direction) {
    if (!variable) return {nullptr, kNoVariableMessage};
    Values v = evaluate(range);
    auto* sweep = boundAnimation<GAniCircleAngle>(11, variable);
    if (!sweep) return {};
    for (GShape* f : selected(page, [](GShape* s) { return s->type() == 19; })) {
        auto* circle = dynamic_cast<GSCircle*>(f);
        if (!circle) continue;
        sweep->addShape(circle);
        // The sign goes to the circles and the size to the animation: -90 marks each circle 1 and
        // sweeps 90, while 90 marks it 0. `direction` is set separately, on the animation itself.
        circle->setRotateType(v.amount < 0.0f ? 1 : 0);
    }
    sweep->setStartEndValue(v.start, v.end, std::fabs(v.amount));
    sweep->setRotateType(direction);
    return {sweep, nullptr};
}

BuildResult addCircleScaleAnimation(GShapeMgr& page, const CircleScaleRequest& r) {
    if (!r.variable) return {nullptr, kNoVariableMessage};
    if (!r.edge) return {nullptr, kNoEdgePointMessage};
    auto* scale = boundAnimation<GAniCircleScale>(10, r.variable);
    if (!scale) return {};
    addAll(scale, selected(page, [](GShape* s) { return s->type() == 19; }));
    scale->setScaleCenter(r.edge);
    scale->setStartEndValue(r.start, r.end, 1.0f);
    // Both move axes are optional, unlike the edge point: an unset one is passed on as null ends.
    scale->setMoveAxis(r.centreMove.start, r.centreMove.end);
    scale->setMoveEdgeAxis(r.edgeMove.start, r.edgeMove.end);
    return {scale, nullptr};
}

AutoRotation autoRotationFor(const AxisPick& axis, float speed) {
    AutoRotation a;
    if (!axis.isSet()) return a;
    a.centre = axis.start->getCoord3();
    GVector3 d = axis.end->getCoord3() - axis.start->getCoord3();
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Coinciding ends would divide by zero, so the direction then stays (0, 1, 0) while centre and
    // rate are still set. Ends (0, 0, 0) and (0, 0, 10) with speed 2 give direction (0, 0, 1) and
    // rate 0.1.
    if (length > 0.0f) a.direction = d * (1.0f / length);
    a.rate = speed * 0.05f;
    return a;
}

}  // namespace plotwright
