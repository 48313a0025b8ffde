// Moving, turning and scaling the selection, the automatic rotation steps, the button animation step
// and the centres of the selection and of the solids.
#include <numerant/Quaternion.h>

#include <unordered_set>
#include <vector>

#include "figcore/Annotations.h"
#include "figcore/GSAxis.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Graphs.h"
#include "figcore/Constructions.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"

namespace {

constexpr float kTwoPi = 6.283185f;

// Points bound to a curve: a line point, a circle point, a graph point, a space-curve point.
bool onCurve(const GShape* figure) {
    const int kind = figure->type();
    return kind == 28 || kind == 29 || kind == 73 || kind == 83;
}

bool onLineOrCircle(const GShape* figure) {
    return figure->type() == 28 || figure->type() == 29;
}

// The figure an operation on `figure` reaches: its solid when it is a member.
GShape* moved(GShape* figure) {
    return figure->getHost() ? figure->getHost() : figure;
}

GMatrix3X3 turn(const GVector3& axis, float angle) {
    GMatrix3X3 m;
    GQuaternion(axis, angle).ToRotationMatrix(m);
    return m;
}

GVector2 deltaOf(const POINT& from, const POINT& to) {
    return GVector2(float(to.x - from.x), float(to.y - from.y));
}

GVector2 along(const GVector2& d, GVector2 u) {
    u.Normalize();
    return u * d.Dot(u);
}

// A member's 2D drag moves its solid (code 9) or resizes it (a handle code).
void dragIn(GShape* figure, const GVector2& d, int code, bool depth) {
    auto* solid = dynamic_cast<GSMesh*>(figure->getHost());
    if (solid && depth) return solid->changeChildXZ(d, code);
    if (solid) return solid->changeChild(d, code);
    if (depth) return figure->changeXZ(d, code, 0);
    figure->change(d, code);
}

template <class Visit>
int forSelected(std::list<GShape*>& figures, Visit visit) {
    int count = 0;
    // Walks a snapshot, so a visit may alter the document's list. The count includes figures the
    // visit chooses to skip, which is how a lone curve point still reaches the special handling in
    // the callers.
    for (GShape* figure : std::vector<GShape*>(figures.begin(), figures.end())) {
        if (!figure->getSelected()) continue;
        ++count;
        visit(figure);
    }
    return count;
}

// The only selected figure, or null.
GShape* soleSelected(std::list<GShape*>& figures, int count) {
    if (count != 1) return nullptr;
    for (GShape* figure : figures)
        if (figure->getSelected()) return figure;
    return nullptr;
}

// A centre set without repeats, in the order found.
struct CentreSet {
    std::vector<GShape*> figures;
    std::unordered_set<const GShape*> seen;  // keeps a whole page's selection linear
    // Null is ignored, and a figure reached by several routes weighs in the average once.
    void add(GShape* figure) {
        if (figure && seen.insert(figure).second) figures.push_back(figure);
    }
    // Members that stand for a solid's centre: circles of a sector, else points and circles (and every
    // member for a graph, a space curve or an overlay).
    void addMembers(GShape* host, bool everyMember) {
        for (GShape* member : host->getRelatingList()) {
            if (member == host || member->getFuZu()) continue;
            const bool circle = member->type() == 19;
            if (host->type() == 32 ? circle : (everyMember || circle || member->maintype() == 1)) add(member);
        }
    }
    // A mesh with a centre point is represented by that point alone; any other host falls back on
    // its members.
    void addSolid(GShape* host, bool everyMember) {
        auto* mesh = dynamic_cast<GSMesh*>(host);
        if (mesh && mesh->getCenterPoint()) return add(mesh->getCenterPoint());
        addMembers(host, everyMember);
    }
    // The plain mean of the gathered centres: (0,0), (4,0) and (2,6) give (2,2). An empty set
    // returns false with both centres zeroed, before any division by the count.
    bool average(GVector2& centre2, GVector3& centre3) const {
        centre2 = GVector2(0.0f, 0.0f);
        centre3 = GVector3(0.0f, 0.0f, 0.0f);
        if (figures.empty()) return false;
        for (GShape* figure : figures) {
            centre2 = centre2 + figure->getSelfCenter2();
            centre3 = centre3 + figure->getSelfCenter3();
        }
        centre2 = centre2 / float(figures.size());
        centre3 = centre3 / float(figures.size());
        return true;
    }
};

bool standsAlone(const GShape* figure) {
    const int kind = figure->type();
    return figure->maintype() == 1 || figure->maintype() == 8 || kind == 19 || kind == 38 || kind == 79 ||
           kind == 62;
}

}  // namespace

float GShapeMgr::dragScale(float pixels, float size) {
    const float b = pixels / size;
    if (b > 0.0f) return 1.0f + b;
    if (b < 0.0f) return 1.0f / (1.0f - b);
    return 1.0f;
}

// Tells the move methods whether dependent figures need recomputing: true once a selected figure
// has main type 1, 2 or 3.
bool GShapeMgr::selectionHasGeometry() const {
    for (GShape* figure : shapes) {
        const int main = figure->maintype();
        if (figure->getSelected() && (main == 1 || main == 2 || main == 3)) return true;
    }
    return false;
}

// Figures are recomputed in list order, then all are flagged as changed, and the spoor is updated
// last, from the new positions. Without recompute the flags and the spoor are still handled.
void GShapeMgr::refreshAfterMove(bool recompute) {
    if (recompute)
        for (GShape* figure : shapes) figure->updateData();
    for (GShape* figure : shapes) figure->setEnableChanged(true);
    updateSpoor();
}

// Points bound to a curve are left out of a group drag and move only when they are the sole
// selection. Type 90 regions take the drag directly, even if they have a host.
void GShapeMgr::change(const POINT& from, const POINT& to, int code) {
    const GVector2 d = deltaOf(from, to);
    const int count = forSelected(shapes, [&](GShape* figure) {
        if (onCurve(figure)) return;
        if (figure->type() == 90) return figure->change(d, code);
        dragIn(figure, d, code, false);
    });
    if (GShape* only = soleSelected(shapes, count)) {
        const GVector2 at(float(to.x), float(to.y));
        auto* linePoint = dynamic_cast<GSPolyPoint*>(only);
        // A line point with a positive move value goes to the cursor position, as does a
        // space-curve point; the other bound points take the drag distance.
        if (only->type() == 28 && linePoint && linePoint->getMoveVal() > 0)
            linePoint->changeTo(at, code);
        else if (only->type() == 28 || only->type() == 29 || only->type() == 73)
            only->change(d, code);
        else if (auto* spacePoint = dynamic_cast<GSxyzPoint*>(only); spacePoint && only->type() == 83)
            spacePoint->changeTo(at, code);
    }
    refresh();
}

// The counterpart of change for a bare offset. There is no cursor position here, so a line point
// with a positive move value and a space-curve point stay where they are.
void GShapeMgr::changeValue(const GVector2& delta, int code) {
    const int count = forSelected(shapes, [&](GShape* figure) {
        if (onCurve(figure)) return;
        if (figure->type() == 90) return figure->change(delta, code);
        dragIn(figure, delta, code, false);
    });
    if (GShape* only = soleSelected(shapes, count)) {
        auto* linePoint = dynamic_cast<GSLinePoint*>(only);
        if (only->type() == 28 && linePoint && linePoint->getMoveVal() <= 0) only->change(delta, code);
        if (only->type() == 29 || only->type() == 73) only->change(delta, code);
    }
    refreshAfterMove(selectionHasGeometry());
}

// The depth drag holds back only line and circle points. Graph and space-curve points go through
// dragIn like other figures, unlike in change.
void GShapeMgr::changeXZ(const POINT& from, const POINT& to, int code) {
    const GVector2 d = deltaOf(from, to);
    const int count = forSelected(shapes, [&](GShape* figure) {
        if (!onLineOrCircle(figure)) dragIn(figure, d, code, true);
    });
    GShape* only = soleSelected(shapes, count);
    // A lone line or circle point still takes the ordinary 2D drag, not the depth one.
    if (only && onLineOrCircle(only)) only->change(d, code);
    refreshAfterMove(selectionHasGeometry());
}

void GShapeMgr::changeXYZ(const GVector3& offset) {
    forSelected(shapes, [&](GShape* figure) {
        if (!onLineOrCircle(figure)) moved(figure)->changeXYZ(offset);
    });
    refreshAfterMove(selectionHasGeometry());
}

// Restricts the drag to one axis: kind 1 keeps x, kind 2 keeps y, and kind 3 keeps the part along
// the screen diagonal and moves in depth. For kind 3 a drag of (-10,4) becomes (-7,7).
void GShapeMgr::changeAxis(const POINT& from, const POINT& to, int axisKind) {
    GVector2 d = deltaOf(from, to);
    if (axisKind == 1) d.y = 0.0f;
    if (axisKind == 2) d.x = 0.0f;
    if (axisKind == 3) d = along(d, GVector2(-1.0f, 1.0f));
    const bool depth = axisKind == 3;
    const int count = forSelected(shapes, [&](GShape* figure) {
        if (!onLineOrCircle(figure)) dragIn(figure, d, 9, depth);
    });
    GShape* only = soleSelected(shapes, count);
    // The coordinate axis moves along with the selection, and also when nothing is selected. Only
    // a lone line or circle point keeps it still.
    if (only && onLineOrCircle(only))
        only->change(d, 9);
    else if (depth)
        axis->changeXZ(d, 9, 0);
    else
        axis->change(d, 9);
    refresh();
}

void GShapeMgr::rotateAxis(const POINT& from, const POINT& to, int axisKind, const GVector3& centre, float size) {
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (!(size > 0.0f)) return;
    const GVector2 d = deltaOf(from, to);
    float angle = 0.0f;
    GVector3 direction(0.0f, 1.0f, 0.0f);
    // Dragging down or up turns about x, sideways about y, and along the diagonal about z. Another
    // axisKind leaves the angle at 0.
    if (axisKind == 1) angle = d.y, direction = GVector3(1.0f, 0.0f, 0.0f);
    if (axisKind == 2) angle = -d.x;
    if (axisKind == 3) {
        GVector2 u(1.0f, 1.0f);
        u.Normalize();
        angle = d.Dot(u);
        direction = GVector3(0.0f, 0.0f, 1.0f);
    }
    // A drag as long as size is a full turn: 100 pixels at size 400 give about 1.571, a quarter
    // turn.
    angle = angle * kTwoPi / size;
    // Keeps the same turn, scaled by animationRate, as the step that the automatic rotation
    // repeats later.
    autoRotateMatrix = turn(direction, angle * animationRate);
    autoRotateCenter = centre;
    const GMatrix3X3 m = turn(direction, angle);
    const int count = forSelected(shapes, [&](GShape* figure) {
        if (figure->type() != 8) moved(figure)->rotateAxis(m, centre);
    });
    GShape* only = soleSelected(shapes, count);
    if (only && onLineOrCircle(only)) only->change(d, 9);
    refresh();
}

// Scales each selected figure itself, not its solid, whereas scaleAllAxis goes through moved to
// reach the host.
void GShapeMgr::scaleAxis(const POINT& from, const POINT& to, int axisKind, const GVector3& centre, float size) {
    if (!(size > 0.0f)) return;
    const GVector2 d = deltaOf(from, to);
    float pixels = d.y;
    if (axisKind == 1) pixels = d.x;
    // Screen y grows downwards, so the sign is flipped to make an upward drag enlarge: from y 300
    // to 200 at size 200 gives +100 pixels and a factor of 1.5.
    if (axisKind == 2) pixels = -d.y;
    if (axisKind == 3) {
        GVector2 u(-1.0f, 1.0f);
        u.Normalize();
        pixels = d.Dot(u);
    }
    const float factor = dragScale(pixels, size);
    const int count = forSelected(shapes, [&](GShape* figure) {
        if (figure->type() != 8) figure->scaleAxis(axisKind, factor, centre);
    });
    GShape* only = soleSelected(shapes, count);
    if (only && only->type() == 8) only->change(d, 9);
    refresh();
}

void GShapeMgr::scaleAllAxis(const POINT& from, const POINT& to, const GVector3& centre, float size) {
    if (!(size > 0.0f)) return;
    const GVector2 d = deltaOf(from, to);
    // Here y is used unflipped, so dragging down enlarges.
    const float factor = dragScale(d.y, size);
    const int count = forSelected(shapes, [&](GShape* figure) {
        if (figure->type() != 8) moved(figure)->scaleAllAxis(factor, centre);
    });
    GShape* only = soleSelected(shapes, count);
    if (only && only->type() == 8) only->change(d, 9);
    refresh();
}

// Turns by a given angle and leaves the stored automatic step untouched, unlike the drag versions.
void GShapeMgr::rotate(const GVector3& axisDirection, float angle, const GVector3& centre) {
    const GMatrix3X3 m = turn(axisDirection, angle);
    forSelected(shapes, [&](GShape* figure) {
        if (figure->type() != 8) moved(figure)->rotateAxis(m, centre);
    });
    refresh();
}

void GShapeMgr::rotateNoPoint(const GVector3& axisDirection, float angle, const GVector3& centre) {
    const GMatrix3X3 m = turn(axisDirection, angle);
    forSelected(shapes, [&](GShape* figure) {
        // Tests the selected figure and not its host, so a selected corner point does not turn its
        // solid, while a selected edge does.
        if (figure->maintype() != 1) moved(figure)->rotateAxis(m, centre);
    });
    refresh();
}

// Turns every figure of main type 4, selected or not, as if rolled by the drag.
void GShapeMgr::rotateOPtionsSelf(const POINT& from, const POINT& to, const GVector3& centre, float size) {
    if (!(size > 0.0f)) return;
    const GVector2 d = deltaOf(from, to);
    GVector3 v(d.x, d.y, 0.0f);
    // The length has to be read before Normalize discards it, since it sets the angle.
    const float length = v.Length();
    v.Normalize();
    // The axis lies in the screen plane at right angles to the drag: (3,4) normalizes to
    // (0.6,0.8,0) and gives (0.8,-0.6,0).
    const GVector3 direction = v.Cross(GVector3(0.0f, 0.0f, 1.0f));
    const float angle = length * kTwoPi / size;
    autoRotateMatrix = turn(direction, angle * animationRate);
    autoRotateCenter = centre;
    const GMatrix3X3 m = turn(direction, angle);
    for (GShape* figure : std::vector<GShape*>(shapes.begin(), shapes.end()))
        if (figure->maintype() == 4) figure->rotateAxis(m, centre);
    refresh();
}

void GShapeMgr::scaleOPtionsSelf(int, const GVector3& centre) {
    for (GShape* figure : std::vector<GShape*>(shapes.begin(), shapes.end()))
        if (figure->maintype() == 4) figure->scaleAllAxis(1.0f, centre);
    refresh();
}

// The angle is stored as the step itself, without the animationRate factor that the drag methods
// apply.
void GShapeMgr::SetAniAuto(const GVector3& centre, const GVector3& axisDirection, float angle) {
    autoRotateMatrix = turn(axisDirection, angle);
    autoRotateCenter = centre;
}

// Applies the stored step once per call, so turns add up: ten calls with a 0.1 step turn the
// selection by 1 radian. Returns true even when nothing is selected.
bool GShapeMgr::autoRotateAnimation() {
    forSelected(shapes, [&](GShape* figure) {
        if (figure->type() != 8) moved(figure)->rotateAxis(autoRotateMatrix, autoRotateCenter);
    });
    for (GShape* figure : shapes) figure->updateData();
    for (GShape* figure : shapes) figure->setEnableChanged(true);
    return true;
}

// Takes the same stored step, but ignores the selection and turns the figures of main type 4.
bool GShapeMgr::autoMeshRotateAnimation() {
    for (GShape* figure : std::vector<GShape*>(shapes.begin(), shapes.end()))
        if (figure->maintype() == 4) figure->rotateAxis(autoRotateMatrix, autoRotateCenter);
    for (GShape* figure : shapes) figure->updateData();
    for (GShape* figure : shapes) figure->setEnableChanged(true);
    return true;
}

int GShapeMgr::animate() {
    int stepped = 0;
    for (GShape* figure : shapes)
        if (figure->isButton())
            if (auto* button = dynamic_cast<GSButton*>(figure)) stepped += button->animate();
    // Refreshes once after all buttons have stepped, and not at all when their steps sum to zero.
    if (stepped != 0) refresh();
    return stepped;
}

// The order of cases matters. Types 38 and 40 count as themselves even inside a host; then a
// member yields its solid's centre; only figures without a host use their own centre or their
// ends. Two selected edges of one solid add its centre once.
bool GShapeMgr::getSelectCenter(GVector2& centre2, GVector3& centre3, bool) {
    CentreSet set;
    for (GShape* figure : shapes) {
        if (!figure->getSelected()) continue;
        const int kind = figure->type();
        if (kind == 38 || kind == 40) {
            set.add(figure);
        } else if (GShape* host = figure->getHost()) {
            set.addSolid(host, kind == 62 || kind == 79 || figure->maintype() == 8);
        } else if (standsAlone(figure)) {
            set.add(figure);
        } else if (auto* segment = dynamic_cast<GSSegLine*>(figure); segment && kind == 17) {
            // A free segment counts through its ends, so (0,0) and (10,4) average to (5,2). Two
            // segments sharing an end contribute three points, not four.
            for (GSPoint* end : {segment->getPoint1(), segment->getPoint2()})
                if (end && !end->getFuZu()) set.add(end);
        }
    }
    return set.average(centre2, centre3);
}

// Looks at the whole document and ignores the selection. Each member leads to its host again, and
// the set keeps the repeats from adding weight. Returns false when no centre is found.
bool GShapeMgr::getMeshCenter(GVector2& centre2, GVector3& centre3) {
    CentreSet set;
    for (GShape* figure : shapes)
        if (GShape* host = figure->getHost()) set.addSolid(host, false);
    return set.average(centre2, centre3);
}
