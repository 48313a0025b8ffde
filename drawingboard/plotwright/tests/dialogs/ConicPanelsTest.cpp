// The conic panels: the curves, and in a coordinate system the construction with its labels, P on the
// curve and M on the directrix.
#include <map>
#include <memory>

#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/ConicPanels.h"
#include "figcore/Constructions.h"
#include "figcore/Graphs.h"
#include "figcore/ParamPoints.h"

namespace plotwright {
namespace {

using plotwright_test::BoardPage;

// Opens the ellipse, hyperbola and parabola panels on a test page, clicks and types in them as a
// user would, and checks the figures that OK leaves behind. `open` gives the panel a labeler that
// makes a text for a point and records it in `labels`, so a test can compare the texts and their
// order. `counted` and `all` read the page's shape list, one for numbers per type, the other for
// the figures themselves. The coordinate system has to be on the page before OK is clicked, as it
// decides between the full construction and bare curves.
class ConicPanels : public dialogtest::DialogTest {
protected:
    template <class Panel>
    PanelPtr<Panel> open() {
        auto panel = openPanel<Panel>(page.document());
        // A point that already has a label gets it back unrecorded, so `labels` holds new labels
        // alone, in the order the panel asked for them. The lambda captures the fixture; the panel
        // has to be gone first, which holds while tests keep it in a local.
        panel->setLabeler([this](GSPoint* point, const std::string& text) -> GSText* {
            if (point->getLabel()) return point->getLabel();
            auto* label = new GSText;
            point->setLabel(label);
            page.document().addShape(label, false);
            label->setText(text.c_str());
            labels.push_back(text);
            return label;
        });
        return panel;
    }
    // Figures of the page by type.
    std::map<int, int> counted() const {
        std::map<int, int> count;
        for (GShape* f : const_cast<GShapeMgr&>(page.document()).getShapeList()) ++count[f->type()];
        return count;
    }
    template <class T>
    std::vector<T*> all() {
        // The dynamic_cast would also accept classes derived from T; comparing with the type
        // number of a fresh T keeps the exact kind.
        std::vector<T*> out;
        for (GShape* f : page.document().getShapeList())
            if (auto* t = dynamic_cast<T*>(f); t && f->type() == T().type()) out.push_back(t);
        return out;
    }
    static float distance(const GSPoint* a, const GSPoint* b) { return (a->getCoord3() - b->getCoord3()).Length(); }

    BoardPage page;
    std::vector<std::string> labels;
};

TEST_F(ConicPanels, DefaultEllipseInASystemBuildsTheWholeConstruction) {
    GSAxisMesh* system = page.system();
    // Taken after the system is added, so the system's own figures drop out of the difference
    // below. A type that was absent reads as 0 through the map's operator[].
    const auto before = counted();
    auto panel = open<CDlgEllipse>();
    click(panel->m_hWnd, IDOK);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(panel->IsWindowVisible());
    auto made = counted();
    for (const auto& [type, n] : before) made[type] -= n;
    EXPECT_EQ(made[79], 1);   // the curve
    EXPECT_EQ(made[76], 12);  // 4 vertices, 2 foci, 6 directrix points
    EXPECT_EQ(made[83], 1);   // P
    EXPECT_EQ(made[17], 5);   // 2 focal segments, 2 directrices, M-P
    // M can be of either type, so the two counts are summed.
    EXPECT_EQ(made[26] + made[78], 1);
    EXPECT_EQ(made[23] + made[24], 1);  // the right-angle mark
    // Four vertices, two foci, P, two directrices and M make ten labels; comparing vectors pins
    // their order as well as their texts.
    EXPECT_EQ(labels, (std::vector<std::string>{"A#2", "A#1", "B#2", "B#1", "F#1", "F#2", "P", "l#2", "l#1", "M"}));
    const auto curves = all<GSParamXYZLine>();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->getExpX(), "(3)*cos(t)");
    EXPECT_EQ(curves[0]->getHost(), system);
    EXPECT_EQ(curves[0]->getColor().y, 1.0f);
    EXPECT_EQ(page.undoCount(), 0u);  // no undo snapshot
}

TEST_F(ConicPanels, EllipseNeedsAGreaterThanB) {
    page.system();
    auto panel = open<CDlgEllipse>();
    // a keeps its default of 3, so "3" is the equal case and "4" the greater one. The refused
    // panel stays open, which lets the second round type into it again.
    for (const wchar_t* b : {L"3", L"4"}) {
        messages.clear();
        type(panel->m_hWnd, ids::kConicB, b);
        click(panel->m_hWnd, IDOK);
        EXPECT_EQ(messages, std::vector<std::wstring>{L"a必须大于b!"});
        EXPECT_TRUE(panel->IsWindowVisible());
        EXPECT_TRUE(all<GSParamXYZLine>().empty());
    }
}

TEST_F(ConicPanels, WithoutASystemOnlyTheCurvesAreDrawnAroundTheCanvasCentre) {
    auto panel = open<CDlgHyperbola>();
    click(panel->m_hWnd, IDOK);
    const auto curves = all<GSParamXYZLine>();
    ASSERT_EQ(curves.size(), 2u);
    // The second branch mirrors the first through the minus sign.
    EXPECT_EQ(curves[1]->getExpX(), "-(3)/cos(t)");
    EXPECT_EQ(curves[0]->getV0().x, 400.0f);  // half the 800-pixel canvas
    EXPECT_EQ(all<GSxyzPoint>().size(), 0u);
    EXPECT_FALSE(panel->IsWindowVisible());
}

TEST_F(ConicPanels, HyperbolaWithEveryCheckOffStillBuildsFociPAndFocalSegments) {
    page.system();
    const auto before = counted();
    auto panel = open<CDlgHyperbola>();
    // The checks start on, so one click each turns them off.
    for (int id : {ids::kHyperbolaVertices, ids::kHyperbolaDirectrices, ids::kHyperbolaAsymptotes}) click(panel->m_hWnd, id);
    click(panel->m_hWnd, IDOK);
    auto made = counted();
    for (const auto& [type, n] : before) made[type] -= n;
    EXPECT_EQ(made[79], 2);
    // These are the two foci. Without directrices the labels l and M are gone too, and the type 17
    // figures shrink to the two focal segments.
    EXPECT_EQ(made[76], 2);
    EXPECT_EQ(made[83], 1);
    EXPECT_EQ(made[17], 2);
    EXPECT_EQ(labels, (std::vector<std::string>{"F#1", "F#2", "P"}));
}

TEST_F(ConicPanels, ParabolaPointIsAsFarFromTheFocusAsFromTheDirectrix) {
    struct Case {
        const wchar_t* p;
        int axisButton;
    };
    // Whole, fractional and negative p are covered, and both axis choices.
    const Case cases[] = {{L"1", ids::kConicOnX}, {L"2", ids::kConicOnX}, {L"-0.5", ids::kConicOnX}, {L"2", ids::kConicOnY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.p)));
        // Each case on an empty page: the figures of the case before go with `own`.
        BoardPage own;
        std::swap(own.document().getShapeList(), page.document().getShapeList());
        // The swap leaves the page without a system, so each case adds one. `labels` belongs to
        // the fixture and has to be emptied by hand.
        page.system();
        labels.clear();
        auto panel = open<CDlgParabola>();
        type(panel->m_hWnd, ids::kParabolaP, c.p);
        click(panel->m_hWnd, c.axisButton);
        click(panel->m_hWnd, IDOK);
        const auto movers = all<GSxyzPoint>();
        ASSERT_EQ(movers.size(), 1u);
        // The focus comes first among the points of this type in page order.
        GSPoint* focus = all<GSParamValuePoint>().front();
        GSPoint* foot = nullptr;
        for (GShape* f : page.document().getShapeList())
            if (f->type() == 26 || f->type() == 78) foot = static_cast<GSPoint*>(f);
        ASSERT_NE(foot, nullptr);
        for (float at : {0.655f, 0.3f, 0.9f}) {  // P moved along the curve
            // P is recalculated and the page refreshed before the distances are read, so that M
            // has followed P; otherwise pm would be measured to the old foot.
            movers[0]->setStartDist(at);
            movers[0]->reCalculate();
            page.document().refresh();
            const float pf = distance(focus, movers[0]), pm = distance(foot, movers[0]);
            // The allowance grows with the distance: for pf = 100 it is 0.01 × 100 + 0.5 = 1.5.
            EXPECT_NEAR(pf, pm, 0.01f * pf + 0.5f) << at;
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"F", "P", "l", "M"}));
    }
}

TEST_F(ConicPanels, ParabolaWithPZeroBuildsNothingAndStays) {
    page.system();
    auto panel = open<CDlgParabola>();
    type(panel->m_hWnd, ids::kParabolaP, L"0");
    click(panel->m_hWnd, IDOK);
    EXPECT_TRUE(all<GSParamXYZLine>().empty());
    EXPECT_TRUE(panel->IsWindowVisible());
}

}  // namespace
}  // namespace plotwright
