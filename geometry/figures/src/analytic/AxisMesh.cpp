// The coordinate system (its axes found among its members, scaling, handle drags) and its unit grid.
#include <osgl/Wgl.h>

#include <cmath>
#include <vector>

#include "AnalyticKit.h"
#include "figcore/Axes.h"

using namespace figcore_analytic;

namespace {

// Accepts null and figures of other types and answers null for them, so callers can pass each
// member straight in.
GSAxisLine* asAxis(GShape* figure) {
    return figure && figure->type() == 70 ? dynamic_cast<GSAxisLine*>(figure) : nullptr;
}

GSAxisMesh* asSystem(GShape* figure) {
    return figure && figure->type() == 72 ? dynamic_cast<GSAxisMesh*>(figure) : nullptr;
}

}  // namespace

// ---- the coordinate system ----

GSAxisMesh::GSAxisMesh() : grid(nullptr) {}

// The grid isn't deleted here, just told that its system is going. That clears its axisMesh, so
// its own destructor won't reach back into a destroyed system.
GSAxisMesh::~GSAxisMesh() {
    if (GSAxisGrid* own = grid) {
        grid = nullptr;
        own->deleteParentRelating(this);
    }
}

// An axis is recognised by direction and label sign, not by a stored pointer. The first match in
// the order of dependents wins, and a change to align or textSign changes which axis is found.
GSAxisLine* GSAxisMesh::axisOf(int wantedAlign, int sign) const {
    for (GShape* member : dependents)
        if (GSAxisLine* axis = asAxis(member); axis && axis->getAlign() == wantedAlign && axis->getTextSign() == sign)
            return axis;
    return nullptr;
}

// A negative wantedAlign accepts either direction.
GSAxisLine* GSAxisMesh::firstAxis(int wantedAlign) const {
    for (GShape* member : dependents)
        if (GSAxisLine* axis = asAxis(member); axis && (wantedAlign < 0 || axis->getAlign() == wantedAlign))
            return axis;
    return nullptr;
}

// The start point of the first axis found serves as the origin of the whole system; null when
// there is no axis.
GSPoint* GSAxisMesh::getAxisPoint() const {
    const GSAxisLine* axis = firstAxis(-1);
    return axis ? axis->getPoint1() : nullptr;
}

// Window length of a value of 1.0 in x. Without a horizontal axis it falls back to 1, so
// GSCurvePoint::coordText can still divide by it.
float GSAxisMesh::getXRate() const {
    const GSAxisLine* axis = firstAxis(0);
    return axis ? axis->getRealRate() : 1.0f;
}

float GSAxisMesh::getYRate() const {
    const GSAxisLine* axis = firstAxis(1);
    return axis ? axis->getRealRate() : 1.0f;
}

// Works in three passes because axes can share points. Lengths are noted before anything moves,
// then the members are scaled, and last each axis fits its rate to the change. Updating an axis
// during the second pass could measure a length that is still half changed.
void GSAxisMesh::scaleAllAxis(float factor, const GVector3& centre) {
    std::vector<std::pair<GSAxisLine*, float>> axes;
    forMembers([&](GShape* member) {
        if (GSAxisLine* axis = asAxis(member)) axes.emplace_back(axis, axis->getLength());
    });
    forMembers([&](GShape* member) {
        // Members with getFuZu set aren't scaled here, yet an axis among them still gets its rate
        // updated in the last pass.
        if (!member->getFuZu()) member->scaleAllAxis(factor, centre);
    });
    for (auto& [axis, oldLength] : axes) axis->calculateRate(oldLength);
}

// The copy starts without a grid; GSAxisGrid::setRelating connects the copied grid to it later.
GShape* GSAxisMesh::clone() const {
    auto* copy = new GSAxisMesh;
    GSMesh::deepCopy(copy);
    return copy;
}

// Drags one handle. Codes start at 10, so 12 is the third handle point. The end point of an axis
// changes the length of that axis alone, while its start point zooms the whole system.
void GSAxisMesh::ChangeSize(const GVector2& offset, int handle) {
    const std::list<GSPoint*> points = handlePoints();
    if (handle < 10 || handle - 10 >= int(points.size())) return;
    GSPoint* point = *std::next(points.begin(), handle - 10);
    GSAxisLine* axis = nullptr;
    for (GShape* dependent : point->getRelatingList())
        if (GSAxisLine* a = asAxis(dependent); a && (a->getPoint1() == point || a->getPoint2() == point)) {
            axis = a;
            break;
        }
    if (!axis || !axis->getPoint1() || !axis->getPoint2()) return;
    if (axis->getPoint2() == point) {
        GVector2 along = point->getCoord2() - axis->getPoint1()->getCoord2();
        // A zero-length axis has no direction to project on, so align supplies one and the axis
        // can be pulled out again.
        if (along.x == 0.0f && along.y == 0.0f) along = axis->getAlign() == 0 ? GVector2(1, 0) : GVector2(0, 1);
        along.Normalize();
        // Keeps just the part of the drag that runs along the axis, so its direction holds. The
        // rate isn't touched: a longer axis shows more units, not wider ones.
        point->change(along * offset.Dot(along), 9);
        return;
    }
    const float v = offset.y / 256.0f;
    // Turns the vertical drag into a factor that stays positive: +256 doubles, -256 halves.
    // Opposite drags of equal size cancel, as the two branches are reciprocal.
    const float k = v > 0.0f ? 1.0f + v : v < 0.0f ? 1.0f / (1.0f - v) : 1.0f;
    scaleAllAxis(k, point->getCoord3());
}

// ---- the grid ----

GSAxisGrid::GSAxisGrid()
    : axisMesh(nullptr), xAxis(nullptr), yAxis(nullptr), xfAxis(nullptr), yfAxis(nullptr), curPos(0.0f, 0.0f) {}

// The system's grid pointer is cleared just when it names this grid, since another grid may have
// taken the place.
GSAxisGrid::~GSAxisGrid() {
    if (!axisMesh) return;
    if (axisMesh->getGrid() == this) axisMesh->setGrid(nullptr);
    axisMesh->deleteRelatingShape(this);
}

// The link runs both ways (the grid is one of the system's dependents), so whichever goes first unlinks
// the other, also when a damaged stream names one system from two grids.
void GSAxisGrid::setAxisMesh(GSAxisMesh* mesh) {
    if (axisMesh && axisMesh != mesh) {
        if (axisMesh->getGrid() == this) axisMesh->setGrid(nullptr);
        axisMesh->deleteRelatingShape(this);
    }
    axisMesh = mesh;
    refreshAxes();
    if (!mesh) return;
    mesh->setGrid(this);
    mesh->addRelatingShape(this);
}

// The axis pointers are a cache. render and InPoint renew it before use, because axes may have
// come, gone or changed sign since the last call.
void GSAxisGrid::refreshAxes() const {
    xAxis = axisMesh ? axisMesh->getXPtr() : nullptr;
    yAxis = axisMesh ? axisMesh->getYPtr() : nullptr;
    xfAxis = axisMesh ? axisMesh->getXFPtr() : nullptr;
    yfAxis = axisMesh ? axisMesh->getYFPtr() : nullptr;
}

void GSAxisGrid::render() const {
    if (!show) return;
    refreshAxes();
    // Draws the mesh between two neighbouring axes: each one's lines run as far as the other
    // reaches. The sign turns them towards the partner, so xAxis uses +1 for yAxis and -1 for
    // yfAxis. If either axis is missing, that quadrant stays empty.
    const auto quadrant = [](const GSAxisLine* a, float aSign, const GSAxisLine* b, float bSign) {
        if (!a || !b) return;
        a->renderGrid(aSign * b->getAxisLength());
        b->renderGrid(bSign * a->getAxisLength());
    };
    quadrant(xAxis, 1.0f, yAxis, -1.0f);
    quadrant(xfAxis, -1.0f, yAxis, 1.0f);
    quadrant(xfAxis, 1.0f, yfAxis, -1.0f);
    quadrant(xAxis, -1.0f, yfAxis, 1.0f);
}

int GSAxisGrid::InPoint(const POINT& pt, GObj2DInPoint* hit, float) const {
    refreshAxes();
    const GSPoint* origin = axisMesh ? axisMesh->getAxisPoint() : nullptr;
    if (!origin) return 0;
    const GVector2 o = windowOf(origin);
    const auto length = [](const GSAxisLine* a) { return a ? a->getLength() : 0.0f; };
    const float px = float(pt.x), py = float(pt.y);
    // The box spans the axes around the origin; a missing axis counts as length 0 and closes its
    // side. Window y grows downwards, so yAxis extends the box towards smaller y.
    if (!(o.x - length(xfAxis) < px && px < o.x + length(xAxis))) return 0;
    if (!(o.y - length(yAxis) < py && py < o.y + length(yfAxis))) return 0;
    if (!xAxis || !yAxis) return 9;
    const float ux = 2.0f * xAxis->getRate(), uy = 2.0f * yAxis->getRate();
    if (!(ux > 0.0f) || !(uy > 0.0f)) return 9;  // no unit to snap to
    const float gx = (px - o.x) / ux, gy = -(py - o.y) / uy;
    // Adding half a unit away from zero lets the trunc below round to the nearest line. With 50
    // per unit, 130 right of the origin is 2.6, stored as 3.1, and snaps to 3, or 150. curPos
    // keeps the shifted value, not the rounded one.
    curPos = GVector2(gx > 0.0f ? gx + 0.5f : gx - 0.5f, gy > 0.0f ? gy + 0.5f : gy - 0.5f);
    if (hit) hit->point = o + GVector2(std::trunc(curPos.x) * ux, -std::trunc(curPos.y) * uy);
    return 9;
}

void GSAxisGrid::deleteParentRelating(GShape* parent) {
    GSGrid::deleteParentRelating(parent);
    // The axis pointers go together with the system, so none is left pointing into it.
    if (parent == axisMesh) {
        axisMesh = nullptr;
        refreshAxes();
    }
}

void GSAxisGrid::saveRelating(void* file, int version) {
    GSGrid::saveRelating(file, version);
    // An id of 0 stands for no system; loadRelating stops at it.
    figstream::writeInt(file, axisMesh ? axisMesh->getId() : 0);
}

void GSAxisGrid::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSGrid::loadRelating(file, figures, version);
    int32_t id = 0;
    if (!figstream::readInt(file, id) || id == 0) return;
    GShape* figure = findShape(id, figures);
    // An id that leads to a figure of another type is ignored, and the grid stays without a
    // system.
    if (GSAxisMesh* system = asSystem(figure)) setAxisMesh(system);
}

GShape* GSAxisGrid::clone() const {
    auto* copy = new GSAxisGrid;
    GSGrid::deepCopy(copy);
    return copy;
}

// Connects the copied grid to the copied system, sought among the clones by the original's id.
// asSystem turns null or another type into null, and the copy then has no system.
GShape* GSAxisGrid::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSGrid::setRelating(clones);
    auto* grid = dynamic_cast<GSAxisGrid*>(copy);
    if (!grid || !axisMesh) return copy;
    GShape* mesh = findShape(axisMesh->getId(), clones);
    grid->setAxisMesh(asSystem(mesh));
    return copy;
}
