// The constructions the view builds itself: equal-length marks, and the circle and arc bound to the
// points of selected segments.
#include <figcore/Circles.h>
#include <figcore/Lines.h>
#include <figcore/Marks.h>
#include <figcore/Points.h>

#include "commands/CommandFamily.h"
#include "dialogs/ValueDialogs.h"
#include "plotwright/CSKView.h"
#include "tools/ViewToolHost.h"

namespace plotwright {

namespace {

// Straight figures between two points (segments and axis lines).
bool isStraight(const GShape* figure) {
    // The bound arc accepts both types; the equal-length marks and the bound circle take type 17
    // alone.
    return figure->type() == 17 || figure->type() == 70;
}

// Makes a figure by its type number and checks that it really is a T. A figure of another class is
// deleted here, since nobody else holds it yet, and null is returned so that the caller can stop
// before touching the page.
template <class T>
T* created(int type) {
    GShape* figure = GShape::createShape(type);
    if (auto* made = dynamic_cast<T*>(figure)) return made;
    delete figure;
    return nullptr;
}

struct ArcPoints {
    GSPoint* centre = nullptr;
    GSPoint* start = nullptr;
    GSPoint* end = nullptr;
};

// The common end of r and s as the centre, the other two ends as start and end.
ArcPoints commonEnd(const GSSegLine& r, const GSSegLine& s) {
    // Ends are compared as objects, not by position: two segments that touch at one place but have
    // separate points share no end. For r = A-B and s = B-C the third test matches and gives
    // centre B, start A, end C; start comes from r and end from s.
    GSPoint *a1 = r.getPoint1(), *a2 = r.getPoint2(), *b1 = s.getPoint1(), *b2 = s.getPoint2();
    if (a1 == b1) return {a1, a2, b2};
    if (a1 == b2) return {a1, a2, b1};
    if (b1 == a2) return {a2, a1, b2};
    if (a2 == b2) return {a2, a1, b1};
    return {};
}

}  // namespace

// Answers the number of marks made. selectedFigures returns a separate vector, so adding marks to
// the page during the walk doesn't disturb it.
int addEqualLengthMarks(GShapeMgr& page, int strokes) {
    int made = 0;
    for (GShape* figure : selectedFigures(page)) {
        auto* segment = figure->type() == 17 ? dynamic_cast<GSSegLine*>(figure) : nullptr;
        if (!segment) continue;
        auto* mark = created<GSDenLine>(86);
        // Ends the walk but keeps the marks already added, and the count returned covers them.
        if (!mark) break;
        page.addShape(mark, false);
        // The link goes both ways: the segment lists the mark among its relations, and the mark
        // knows the segment it belongs to.
        segment->addRelatingShape(mark);
        mark->setLine(segment);
        mark->setPersType(segment->getPersType());
        mark->setNumLine(strokes);
        ++made;
    }
    return made;
}

// Draws a circle centred on the segment's first point and passing through its second. It needs
// exactly one selected type 17 figure with both ends present.
bool addBoundCircle(GShapeMgr& page) {
    GSSegLine* segment = nullptr;
    int count = 0;
    for (GShape* figure : selectedFigures(page))
        if (figure->type() == 17) {
            segment = dynamic_cast<GSSegLine*>(figure);
            ++count;
        }
    // These tests come before the figure is created, so a refusal leaves the page untouched.
    if (count != 1 || !segment || !segment->getPoint1() || !segment->getPoint2()) return false;
    auto* circle = created<GSCircle>(19);
    if (!circle) return false;
    page.addShape(circle, false);
    GSPoint* p1 = segment->getPoint1();
    GSPoint* p2 = segment->getPoint2();
    // With this normal and the right direction (1, 0, 0) set below, the circle lies in the plane
    // through its centre at right angles to y.
    circle->setNormal(GVector3(0, 1, 0));
    circle->setBundingPoint(p1, p2);
    p1->addRelatingShape(circle);
    p2->addRelatingShape(circle);
    circle->setCenter(p1->getCoord3());
    circle->setRightDirect(GVector3(1, 0, 0));
    // The distance between the two ends: (0, 0, 0) and (3, 4, 0) give a radius of 5.
    circle->setRadius((p2->getCoord3() - p1->getCoord3()).Length());
    circle->setPersType(p1->getPersType());
    circle->calGPoints();
    return true;
}

// Joins two selected straight figures that share an end by an arc around that end. The first in
// page order becomes r and later ones overwrite s, so of three lines the first and the last count.
bool addBoundArc(GShapeMgr& page) {
    GSSegLine *r = nullptr, *s = nullptr;
    for (GShape* figure : selectedFigures(page)) {
        if (!isStraight(figure)) continue;
        auto* line = dynamic_cast<GSSegLine*>(figure);
        if (!r) r = line;
        else s = line;
    }
    if (!r || !s) return false;
    const ArcPoints ends = commonEnd(*r, *s);
    // Also covers lines with missing ends: two null points compare equal in commonEnd and come
    // back as a null centre.
    if (!ends.centre || !ends.start || !ends.end) return false;
    auto* arc = created<GSArc>(85);
    if (!arc) return false;
    page.addShape(arc, false);
    for (GSPoint* point : {ends.centre, ends.start, ends.end}) point->addRelatingShape(arc);
    arc->setPoint0(ends.centre);
    arc->setPoint1(ends.start);
    arc->setPoint2(ends.end);
    arc->setPersType(ends.centre->getPersType());
    arc->reCalculate();
    // An arc whose centre belongs to a body becomes a member of that body, linked from both sides.
    // The centre alone decides this; the hosts of the other two points are not looked at.
    if (GShape* body = ends.centre->getHost()) {
        arc->setHost(body);
        body->addRelatingShape(arc);
        arc->setFuZu(true);
    }
    return true;
}

// ---- the view's commands

namespace {

// The page's own constructions: a snapshot, then the operation; no redraw, no message.
using PageConstruction = int (GShapeMgr::*)();

struct Delegated {
    BoardCommand command;
    PageConstruction construct;
};

const Delegated kDelegated[] = {
    {BoardCommand::OnCreateIntersectLineline, &GShapeMgr::CreateIntersectLineline},
    {BoardCommand::OnCreateIntersectLineplane, &GShapeMgr::CreateIntersectLineplane},
    {BoardCommand::OnCreateCenterpoint, &GShapeMgr::CreateCenterpoint},
    {BoardCommand::OnCreateAddpointCenter, &GShapeMgr::CreateAddpointCenter},
    {BoardCommand::OnCreatePprcircle, &GShapeMgr::CreatePPRCircle},
    {BoardCommand::OnCreateThirdcircle, &GShapeMgr::CreateThirdCircle},
    {BoardCommand::OnCreatePlumbPointline, &GShapeMgr::CreatePlumbPointline},
    {BoardCommand::OnCreatePlumbPointplane, &GShapeMgr::CreatePlumbPointplane},
    {BoardCommand::OnCreateAnglefire, &GShapeMgr::CreateAnglefire},
    {BoardCommand::OnCreateLineParallel, &GShapeMgr::CreateLineParallel},
};

void construct(CSKView& view, const std::function<void(GShapeMgr&)>& make) {
    GShapeMgr* page = view.page();
    if (!page) return;
    takeSnapshot(view);
    make(*page);
}

// The largest count a count dialog takes: more division points or sides than this draw nothing a
// person could tell apart and only cost time.
constexpr int kMaxCount = 1000;

// The dialog starts at 0 and its minimum is 0 as well, so 0 can be confirmed and is passed on.
// Cancelling returns before construct, so no snapshot is taken.
void divide(CSKView& view) {
    CountInput dialog(L"等分数值", 0);
    dialog.m_pParentWnd = &view;
    if (dialog.DoModal() != IDOK) return;
    construct(view, [n = dialog.m_value](GShapeMgr& page) { page.CreatePointfiren(n); });
}

// The kinds are handed unchanged to makePlaneFromSelection, so the numbers must agree with what
// that function expects. They are not consecutive: 5 has no command here.
const std::pair<BoardCommand, int> kPlaneKinds[] = {
    {BoardCommand::OnCreatePlanePoly, 1},     {BoardCommand::OnCreatePlaneArc, 2},
    {BoardCommand::OnCreatePlaneArcfront, 3}, {BoardCommand::OnCreatePlaneArcback, 4},
    {BoardCommand::OnCreatePlaneArcarc, 6},   {BoardCommand::OnCreatePlanePointarc, 7},
};

}  // namespace

CountInput::CountInput(const std::wstring& caption, int start) {
    m_caption = caption;
    m_value = start;
}

// Holds the value between `minimum` and 1000. `minimum` is 0 after construction; a caller that
// needs a higher bound sets it before DoModal.
void CountInput::exchange(DataExchange& dx) {
    dx.integer(ids::kValue, m_value, minimum, kMaxCount);
}

void registerConstructionCommands(BoardExtensions& ext) {
    for (const Delegated& d : kDelegated)
        ext.setCommand(d.command, [construct = d.construct](CSKView& v) {
            // The namespace is spelled out because the captured member pointer is also called
            // `construct` and hides the function. The pointer is captured by value, so the stored
            // command doesn't depend on the loop variable.
            plotwright::construct(v, [construct](GShapeMgr& page) { (page.*construct)(); });
        });
    // The fixed divisions into 2 and 3 go through the same page call as the typed count in divide.
    ext.setCommand(BoardCommand::OnCreatePointfire2, [](CSKView& v) { construct(v, [](GShapeMgr& p) { p.CreatePointfiren(2); }); });
    ext.setCommand(BoardCommand::OnCreatePointfire3, [](CSKView& v) { construct(v, [](GShapeMgr& p) { p.CreatePointfiren(3); }); });
    ext.setCommand(BoardCommand::OnCreatePointfiren, divide);
    ext.setCommand(BoardCommand::OnCreateFlagArc, [](CSKView& v) { construct(v, [](GShapeMgr& p) { p.CreateFlagArc(50); }); });
    ext.setCommand(BoardCommand::OnCreateFlagAngle, [](CSKView& v) { construct(v, [](GShapeMgr& p) { p.CreateFlagAngle(50); }); });
    // The marks and the bound arc take no snapshot of their own.
    const std::pair<BoardCommand, int> marks[] = {{BoardCommand::OnCreateFlagDen1, 1},
                                                  {BoardCommand::OnCreateFlagDen2, 2},
                                                  {BoardCommand::OnCreateFlagDen3, 3}};
    // `marks` is a local array, while the commands live on after this function returns, so the
    // stroke count is copied into each lambda.
    for (auto [command, strokes] : marks)
        ext.setCommand(command, [k = strokes](CSKView& v) {
            if (v.page()) addEqualLengthMarks(*v.page(), k);
        });
    ext.setCommand(BoardCommand::OnCreateBundingarc, [](CSKView& v) {
        if (v.page()) addBoundArc(*v.page());
    });
    ext.setCommand(BoardCommand::OnCreateBundingcircle, [](CSKView& v) {
        GShapeMgr* page = v.page();
        if (!page) return;
        int segments = 0;
        // Each comparison adds 0 or 1. Counting here, ahead of the snapshot, lets the command
        // explain a wrong selection; addBoundCircle tests the same condition again but answers
        // just false.
        for (GShape* f : selectedFigures(*page)) segments += f->type() == 17;
        if (segments != 1) return commandMessage(v, L"请只选中一条线!");
        takeSnapshot(v);
        addBoundCircle(*page);
    });
    for (auto [command, kind] : kPlaneKinds)
        ext.setCommand(command, [kind = kind](CSKView& v) {
            if (v.page()) tools::makePlaneFromSelection(toolHost(v), kind);
        });
}

}  // namespace plotwright
