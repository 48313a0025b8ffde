/*
 * Turns typed conic parameters into figures on a page. Each build() reads its fields, sets up a
 * ConicBuilder, adds the curve first and then, when the page has a system with both axes, the
 * construction points and lines. The order matters: the moving point takes its host from the
 * curve, and the foot of the perpendicular needs both the moving point and the directrix. For the
 * Y variants build() exchanges the curve expressions itself, while the construction points are
 * exchanged inside ConicBuilder.
 */
#include "dialogs/ConicPanels.h"

#include <cmath>
#include <cstdio>

#include "dialogs/BoardMessages.h"
#include "dialogs/SelectionPicks.h"
#include "figcore/Annotations.h"
#include "figcore/Axes.h"
#include "figcore/Constructions.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Graphs.h"
#include "figcore/Lines.h"
#include "figcore/ParamPoints.h"
#include "figcore/Projection.h"
#include "numerant/Distance.h"

namespace plotwright {
namespace {

DialogTemplate ellipseLayout() {
    return DialogLayout(L"椭圆")
        .edit(ids::kConicA, L"a:")
        .edit(ids::kConicB, L"b:")
        .radios({{ids::kConicOnX, L"长轴在X轴上"}, {ids::kConicOnY, L"长轴在Y轴上"}})
        .check(ids::kEllipseVertices, L"顶点")
        .check(ids::kEllipseDirectrices, L"准线")
        .finish();
}

// Control ids are unique only within one dialog: 1015 is the vertices box of the ellipse but the
// asymptotes box here, so ids must not be carried from one layout or exchange() to another.
DialogTemplate hyperbolaLayout() {
    return DialogLayout(L"双曲线")
        .edit(ids::kConicA, L"a:")
        .edit(ids::kConicB, L"b:")
        .check(ids::kHyperbolaVertices, L"顶点")
        .check(ids::kHyperbolaDirectrices, L"准线")
        .check(ids::kHyperbolaAsymptotes, L"渐近线")
        .radios({{ids::kConicOnX, L"焦点在X轴上"}, {ids::kConicOnY, L"焦点在Y轴上"}})
        .finish();
}

DialogTemplate parabolaLayout() {
    return DialogLayout(L"抛物线")
        .edit(ids::kParabolaP, L"p:")
        .radios({{ids::kConicOnX, L"焦点在X轴上"}, {ids::kConicOnY, L"焦点在Y轴上"}})
        .finish();
}

// A field's text inside a format: in parentheses, so that an expression (or a parameter's name, which
// binds the curve to that parameter) keeps its meaning next to the operators around it.
std::string formatted(const char* format, const std::string& text) {
    // snprintf cuts longer results at 1199 characters and still terminates them.
    char out[1200];
    std::snprintf(out, sizeof out, format, ("(" + text + ")").c_str());
    return out;
}

// "%f" writes six decimals, so 1 in "(%f)*t^2" becomes "(1.000000)*t^2". The format brings its own
// parentheses, which keep a negative value together as one factor.
std::string formattedNumber(const char* format, float value) {
    char out[200];
    std::snprintf(out, sizeof out, format, static_cast<double>(value));
    return out;
}

const GVector3 kGreen(0, 1, 0), kBlack(0, 0, 0), kDirectrixColour(1, 0.5f, 1), kAsymptoteColour(0, 0, 1);

// Builds one conic on a page: its frame (the page's coordinate system, else the canvas centre at 50
// pixels a unit), its curves and, in a system, its construction.
class ConicBuilder {
public:
    // The canvas centre and kUnitPixels are the defaults; a system with both axes replaces the
    // rates, and the origin too if it has an axis point. The labeler is kept by reference, so the
    // builder must not outlive the panel that owns it; build() keeps it as a local.
    ConicBuilder(GShapeMgr& page, const PointLabeler& labeler, bool swapAxes)
        : page_(page), labeler_(labeler), swap_(swapAxes) {
        int width = 0, height = 0;
        figcore::getCanvsSize(width, height);
        origin_ = GVector3(width / 2.0f, height / 2.0f, 0);
        system_ = findSystem(page);
        if (system_ && hasAxes()) {
            if (const GSPoint* o = system_->getAxisPoint()) origin_ = o->getCoord3();
            xRate_ = system_->getXRate();
            yRate_ = system_->getYRate();
        }
    }
    bool hasSystem() const { return system_ != nullptr; }
    // Dereferences system_, so ask hasSystem() first, as the callers here do.
    bool hasAxes() const { return system_->getXPtr() && system_->getYPtr(); }

    // Takes x and y as given and does not look at swap_: the caller exchanges them for a Y
    // variant. The strings come by value because transExpress is handed their writable buffers
    // through data().
    GSParamXYZLine* curve(std::string x, std::string y, std::string from, std::string to) {
        auto* line = new GSParamXYZLine;
        line->setColor(kGreen);
        page_.addShape(line, false);
        std::string z = "0";
        line->transExpress(&page_, x.data(), y.data(), z.data(), from.data(), to.data(), origin_, xRate_, yRate_, 200);
        // With a system the link is made both ways: the curve knows its host and the host lists
        // the curve. mover() later reads that host from the curve. Without one the curve stays at
        // the canvas centre with 50 pixels a unit.
        if (system_ && hasAxes()) {
            line->setHost(system_);
            system_->addRelatingShape(line);
        }
        return line;
    }

    // A construction point at (x, y) in axis units (exchanged for the Y variants).
    GSParamValuePoint* point(float x, float y, bool small = false) {
        // The exchange happens here, so callers describe every construction as if its axis were X:
        // the vertex (3, 0) lands at (0, 3) when swap_ is set.
        auto* p = new GSParamValuePoint;
        placeInSystem(page_, p, system_);
        p->setValueCoord(swap_ ? GVector3(y, x, 0) : GVector3(x, y, 0));
        if (small) p->setPointSize(2.0f);
        p->updateData();
        return p;
    }
    // An unset labeler means no labels at all. A negative align keeps whatever alignment the new
    // text has, and a null result from the labeler is tolerated.
    void label(GSPoint* p, const char* text, int align = -1) {
        if (!labeler_) return;
        GSText* made = labeler_(p, text);
        if (made && align >= 0) made->setAlign(align);
    }
    // Both end points list the segment among their relating shapes, while its type and host are
    // taken from b alone. The order of the arguments therefore matters when only one of the points
    // has a host.
    GSSegLine* segment(GSPoint* a, GSPoint* b, int kind = 2) {
        auto* s = new GSSegLine;
        s->setPersType(b->getPersType());
        s->setPoint1(a);
        s->setPoint2(b);
        s->setSegLineType(kind);
        a->addRelatingShape(s);
        b->addRelatingShape(s);
        page_.addShape(s, false);
        s->updateData();
        takeHost(b, s);
        return s;
    }
    GSSegLine* coloured(GSSegLine* s, const GVector3& colour, bool dashed = false) {
        s->setColor(colour);
        if (dashed) s->setLineType(1);
        return s;
    }
    // The foci F1 (-c, 0) and F2 (c, 0) and a point moving along the curve, joined to both: the two
    // distances whose sum or difference stays the same. Returns the moving point.
    GSxyzPoint* focalRadii(GSParamXYZLine* curve, float c) {
        // For the ellipse the two distances add up to 2a, for the hyperbola they differ by 2a.
        // With a = 3 that is 6 in axis units.
        GSPoint* f1 = point(-c, 0);
        label(f1, "F#1");
        GSPoint* f2 = point(c, 0);
        label(f2, "F#2");
        GSxyzPoint* p = mover(curve, 0.155f);
        coloured(segment(f1, p), kBlack);
        coloured(segment(f2, p), kBlack);
        return p;
    }
    // Call it after curve(): the point takes its host and type from the curve. Parent and position
    // are set before reCalculate(), which works from them.
    GSxyzPoint* mover(GSParamXYZLine* on, float position) {
        auto* p = new GSxyzPoint;
        p->setParentLine(on);
        on->addRelatingShape(p);
        p->setStartDist(position);
        p->setPersType(on->getPersType());
        p->reCalculate();
        takeHost(on, p);
        p->setShowPalX(0);
        p->setShowPalY(0);
        p->setShowCoord(0);
        page_.addShape(p, false);
        label(p, "P", 4);
        return p;
    }
    // The foot M of the perpendicular from P to the directrix, segment M-P and the right-angle mark.
    GSPoint* foot(GSPoint* p, GSSegLine* directrix, GSPoint* markEnd, int align = -1) {
        // The carrier is built from the directrix's present coordinates, so the choice between the
        // two kinds of foot below is made once, for where P stands at build time.
        const GSegment3 carrier(directrix->getPoint1()->getCoord3(), directrix->getPoint2()->getCoord3());
        auto make = [&](GSPlumbPLPoint* m) {
            m->setParentPoint(p);
            m->setParentLine(directrix);
            p->addRelatingShape(m);
            directrix->addRelatingShape(m);
            m->setPersType(p->getPersType());
            page_.addShape(m, false);
            m->reCalculate();
            return m;
        };
        GSPoint* m = nullptr;
        // With P at least 1 away from the directrix, one perpendicular foot is enough. Closer than
        // that, P counts as lying on the line and the other point class is used.
        if (DistPoint3Straight3(p->getCoord3(), carrier) >= 1.0f) {
            m = make(new GSPlumbPLPoint);
        } else {
            // A point is made for each side, and both go on the page. Only the one for side 0
            // becomes M, joins P's host and gets the label, the segment and the mark.
            for (int side : {0, 1}) {
                auto* onLine = new GSPlumbPLPoint2;
                onLine->setZhenVal(side);
                make(onLine);
                if (side == 0) {
                    takeHost(p, onLine);
                    m = onLine;
                }
            }
        }
        label(m, "M", align);
        coloured(segment(m, p), kBlack);
        // The mark sits at M between the directions to P and to markEnd, so markEnd has to be a
        // point of the directrix other than M.
        page_.addFlagArc(m, p, markEnd, 1, 20);
        return m;
    }

    // The two directrices x = ±d from (±d, h) to (±d, −h) with their points, labelled "l#2" and "l#1",
    // dashed, as segments (kind 2) or lines (0); then M from P to the first, its mark towards (d, −h).
    void directrices(GSPoint* p, float d, float h, int kind) {
        // The two points at (±d, 0) mark where the directrices cross the axis; nothing is joined
        // to them, so their results are dropped. The segment at +d is kept because foot() needs
        // it.
        GSPoint* top = point(d, h, true);
        label(top, "l#2", 4);
        GSPoint* bottom = point(d, -h, true);
        GSPoint* otherTop = point(-d, h, true);
        label(otherTop, "l#1", 4);
        GSPoint* otherBottom = point(-d, -h, true);
        point(-d, 0, true);
        point(d, 0, true);
        GSSegLine* right = coloured(segment(top, bottom, kind), kDirectrixColour, true);
        coloured(segment(otherTop, otherBottom, kind), kDirectrixColour, true);
        foot(p, right, bottom);
    }

private:
    // `figure` joins the host of `from`, as an auxiliary member.
    static void takeHost(GShape* from, GShape* figure) {
        // A figure without a host, such as one made with no system, passes nothing on, and the new
        // figure then stays unmarked as auxiliary.
        GShape* host = from->getHost();
        if (!host) return;
        figure->setHost(host);
        host->addRelatingShape(figure);
        figure->setFuZu(true);
    }

    GShapeMgr& page_;
    const PointLabeler& labeler_;
    bool swap_;
    GSAxisMesh* system_ = nullptr;
    GVector3 origin_;
    float xRate_ = kUnitPixels, yRate_ = kUnitPixels;
};

float valueOf(const std::string& expression) { return static_cast<float>(evaluateExpression(expression)); }

}  // namespace

// ---- ellipse ----

CDlgEllipse::CDlgEllipse() : CConicPanel(190, ellipseLayout) {}

// The radio ids are listed X first, which makes index 1 the Y choice that build() tests for.
// Changing their order would turn the ellipse.
void CDlgEllipse::exchange(DataExchange& dx) {
    dx.text(ids::kConicA, m_a);
    dx.text(ids::kConicB, m_b);
    dx.radio({ids::kConicOnX, ids::kConicOnY}, m_majorAxis);
    dx.check(ids::kEllipseVertices, m_vertices);
    dx.check(ids::kEllipseDirectrices, m_directrices);
}

// A field that fails, or a not greater than b, returns before anything is added to the page, and
// the panel stays open with the text as typed.
void CDlgEllipse::build() {
    if (!page() || !UpdateData(true)) return;
    const float a = valueOf(m_a), b = valueOf(m_b);
    // a = b too: the foci coincide and the directrices would lie at infinity.
    if (a <= b) return message(L"a必须大于b!");
    const bool onY = m_majorAxis == 1;
    ConicBuilder build(*page(), labeler(), onY);
    // The typed texts go into the expressions, not the numbers a and b. With "3" and "2" the X
    // form is (3)*cos(t), (2)*sin(t); the Y form puts the longer half axis into y.
    GSParamXYZLine* curve = onY ? build.curve(formatted("%s*sin(t)", m_b), formatted("%s*cos(t)", m_a), "0", "2*pi")
                                : build.curve(formatted("%s*cos(t)", m_a), formatted("%s*sin(t)", m_b), "0", "2*pi");
    if (build.hasSystem() && !build.hasAxes()) return;
    if (build.hasSystem()) {
        // For a = 3, b = 2: c = √5 ≈ 2.236, and the directrices lie at 9 / 2.236 ≈ 4.025, outside
        // the vertices at 3. They reach 1.2 · 2 = 2.4 up and down, just past the curve.
        const float c = std::sqrt(a * a - b * b);
        if (m_vertices) {
            build.label(build.point(a, 0), "A#2");
            build.label(build.point(-a, 0), "A#1", 2);
            build.label(build.point(0, b), "B#2", 1);
            build.label(build.point(0, -b), "B#1");
        }
        GSxyzPoint* p = build.focalRadii(curve, c);
        if (m_directrices) build.directrices(p, a * a / c, 1.2f * b, 2);
    }
    redrawBoard();
    ShowWindow(SW_HIDE);
}

// ---- hyperbola ----

CDlgHyperbola::CDlgHyperbola() : CConicPanel(5006, hyperbolaLayout) {}

void CDlgHyperbola::exchange(DataExchange& dx) {
    dx.text(ids::kConicA, m_a);
    dx.text(ids::kConicB, m_b);
    dx.check(ids::kHyperbolaVertices, m_vertices);
    dx.check(ids::kHyperbolaDirectrices, m_directrices);
    dx.check(ids::kHyperbolaAsymptotes, m_asymptotes);
    dx.radio({ids::kConicOnX, ids::kConicOnY}, m_focalAxis);
}

void CDlgHyperbola::build() {
    if (!page() || !UpdateData(true)) return;
    const float a = valueOf(m_a), b = valueOf(m_b);
    const bool onY = m_focalAxis == 1;
    ConicBuilder build(*page(), labeler(), onY);
    // One branch per sign of x, as 1/cos(t) stays positive between the limits. They stop just
    // short of ±pi/2, where cos(t) is 0 and both expressions would run to infinity.
    const std::string branch = formatted("%s/cos(t)", m_a), other = formatted("-%s/cos(t)", m_a);
    const std::string across = formatted("%s*tan(t)", m_b);
    const char* from = "-pi*0.4999";
    const char* to = "pi*0.4999";
    // Only this branch is kept, since P moves on it; the opposite one is drawn and needs no
    // further handling.
    GSParamXYZLine* curve = onY ? build.curve(across, branch, from, to) : build.curve(branch, across, from, to);
    if (onY)
        build.curve(across, other, from, to);
    else
        build.curve(other, across, from, to);
    if (build.hasSystem() && !build.hasAxes()) return;
    if (build.hasSystem()) {
        // Here c² is a sum, so the foci lie beyond the vertices: 3 and 2 give c = √13 ≈ 3.606 and
        // d = 9 / 3.606 ≈ 2.496, between the centre and the vertex at 3.
        const float c = std::sqrt(a * a + b * b), d = a * a / c;
        if (m_vertices) {
            build.point(a, 0);
            build.point(-a, 0);
        }
        if (m_asymptotes) {
            // Opposite corners of the box 2a by 2b lie on the asymptotes y = ±(b/a)x. For 3 and 2,
            // one line runs through (3, 2) and (-3, -2), the other through (-3, 2) and (3, -2).
            GSPoint* ab = build.point(a, b, true);
            GSPoint* minusAb = build.point(-a, -b, true);
            GSPoint* minusA = build.point(-a, b, true);
            GSPoint* minusB = build.point(a, -b, true);
            build.coloured(build.segment(ab, minusAb, 0), kAsymptoteColour);
            build.coloured(build.segment(minusA, minusB, 0), kAsymptoteColour);
        }
        GSxyzPoint* p = build.focalRadii(curve, c);
        // Kind 0 draws the directrices as whole lines, so 2b only places their labelled points and
        // the arm of the right-angle mark.
        if (m_directrices) build.directrices(p, d, 2 * b, 0);
    }
    redrawBoard();
    ShowWindow(SW_HIDE);
}

// ---- parabola ----

CDlgParabola::CDlgParabola() : CConicPanel(5007, parabolaLayout) {}

void CDlgParabola::exchange(DataExchange& dx) {
    dx.text(ids::kParabolaP, m_p);
    dx.radio({ids::kConicOnX, ids::kConicOnY}, m_focalAxis);
}

// A negative p is accepted: the parabola opens the other way, and the focus and directrix change
// sides with it.
void CDlgParabola::build() {
    if (!page() || !UpdateData(true)) return;
    const float p = valueOf(m_p);
    if (p == 0) return;  // no parabola: the panel stays
    const bool onY = m_focalAxis == 1;
    ConicBuilder build(*page(), labeler(), onY);
    // Unlike the other two conics, the evaluated number goes into the expressions, so a parameter
    // named in the field does not stay bound to this curve. With p = 1 the curve runs from (16,
    // -8) at t = -4 to (16, 8) at t = 4.
    const std::string square = formattedNumber("(%f)*t^2", p), linear = formattedNumber("2*(%f)*t", p);
    GSParamXYZLine* curve = onY ? build.curve(linear, square, "-4", "4") : build.curve(square, linear, "-4", "4");
    if (build.hasSystem() && !build.hasAxes()) return;
    if (build.hasSystem()) {
        // Every point of the curve is as far from the focus as from the directrix: with p = 1, t =
        // 1 gives (1, 2), which is 2 from the focus (1, 0) and 2 from x = -1.
        GSPoint* focus = build.point(p, 0);
        build.label(focus, "F");
        GSPoint* mover = build.mover(curve, 0.655f);
        build.coloured(build.segment(focus, mover), kBlack);
        // The directrix x = −p (for Y: y = −p).
        GSPoint* top = build.point(-p, 4, true);
        build.label(top, "l", 4);
        GSPoint* bottom = build.point(-p, -4, true);
        build.point(-p, 0, true);
        GSSegLine* directrix = build.coloured(build.segment(top, bottom), kDirectrixColour, true);
        // The 0 is a real alignment for the label M, whereas the default of -1 would leave the
        // alignment alone.
        build.foot(mover, directrix, bottom, 0);
    }
    redrawBoard();
    ShowWindow(SW_HIDE);
}

}  // namespace plotwright
