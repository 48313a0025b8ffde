#pragma once
// The conic panels: an ellipse, hyperbola or parabola from its standard equation, drawn as green
// parametric curves; with a coordinate system on the page also the classroom construction: vertices,
// foci, directrices, asymptotes, a moving point P on the curve with its focal segments, the foot M of
// the perpendicular from P to a directrix and the right-angle mark at M. No undo snapshot is taken.
#include <functional>
#include <string>

#include "dialogs/BoardPanel.h"

class GSPoint;
class GSText;

namespace plotwright {

// Labels a point with a text (unless it has a label): the view's point-label operation.
using PointLabeler = std::function<GSText*(GSPoint*, const std::string&)>;

class WB_EXPORT CConicPanel : public CBoardPanel {
public:
    using CBoardPanel::CBoardPanel;
    void setLabeler(PointLabeler labeler) { labeler_ = std::move(labeler); }
    const PointLabeler& labeler() const { return labeler_; }
    // Reads the fields and builds; the panel is hidden when the build is complete.
    virtual void build() = 0;

protected:
    void OnOK() override { build(); }

private:
    PointLabeler labeler_;
};

// "椭圆": a > b required ("a必须大于b!", also for a = b).
class WB_EXPORT CDlgEllipse : public CConicPanel {
public:
    CDlgEllipse();
    std::string m_a = "3", m_b = "2";
    int m_majorAxis = 0;  // 0 on X, 1 on Y
    bool m_vertices = true, m_directrices = true;
    void build() override;

protected:
    void exchange(DataExchange& dx) override;
};

// "双曲线".
class WB_EXPORT CDlgHyperbola : public CConicPanel {
public:
    CDlgHyperbola();
    std::string m_a = "3", m_b = "2";
    bool m_vertices = true, m_directrices = true, m_asymptotes = true;
    int m_focalAxis = 0;
    void build() override;

protected:
    void exchange(DataExchange& dx) override;
};

// "抛物线": x = p·t², y = 2p·t (axes exchanged for Y), focus at p, directrix at −p; p = 0 builds nothing.
class WB_EXPORT CDlgParabola : public CConicPanel {
public:
    CDlgParabola();
    std::string m_p = "1";
    int m_focalAxis = 0;
    void build() override;

protected:
    void exchange(DataExchange& dx) override;
};

namespace ids {
inline constexpr int kConicA = 1003, kConicB = 1056, kConicOnX = 1020, kConicOnY = 1050;
inline constexpr int kEllipseVertices = 1015, kEllipseDirectrices = 1016;
inline constexpr int kHyperbolaVertices = 1018, kHyperbolaDirectrices = 1016, kHyperbolaAsymptotes = 1015;
inline constexpr int kParabolaP = 1003;
}  // namespace ids

}  // namespace plotwright
