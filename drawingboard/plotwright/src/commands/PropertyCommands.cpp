// How the selected figures look: sizes, widths, dashes, arrows, kinds, colour sources, opacity, the
// surfaces of revolution, colours, fonts and textures. Figures outside the named category stay as
// they are.
#include <cmath>
#include <cstring>
#include <cwchar>

#include <figcore/Annotations.h>
#include <figcore/Lines.h>
#include <figcore/Planes.h>
#include <figcore/Points.h>
#include <figcore/Turning.h>
#include <oscore/Text.h>
#include <osui/NarrowText.h>

#include "PageCommands.h"

namespace plotwright {

namespace {

// `apply` on every selected figure that is a T.
template <class T, class Apply>
void forSelected(GShapeMgr& page, Apply apply) {
    for (GShape* figure : selectedFigures(page))
        if (auto* typed = dynamic_cast<T*>(figure)) apply(*typed);
}

template <class Apply>
void forSelectedSurfaces(GShapeMgr& page, Apply apply) {
    for (GShape* body : collectSelectedBodies(page))
        if (auto* surface = body->type() == 41 ? dynamic_cast<GSTurningMesh*>(body) : nullptr) apply(*surface);
}

GSTurningMesh* surfaceHost(const GShape* figure) {
    GShape* host = figure->getHost();
    return host && host->type() == 41 ? dynamic_cast<GSTurningMesh*>(host) : nullptr;
}

}  // namespace

void setPointSize(GShapeMgr& page, float size) {
    forSelected<GSPoint>(page, [&](GSPoint& p) { p.setPointSize(size); });
}

void setPointBorderColour(GShapeMgr& page, const GVector3& colour) {
    forSelected<GSPoint>(page, [&](GSPoint& p) { p.setBordColor(colour); });
}

void setLineWidth(GShapeMgr& page, int width) {
    for (GShape* figure : selectedFigures(page)) figure->setLineWide(width);
}

void setLineDash(GShapeMgr& page, int dash) {
    forSelected<GSLine>(page, [&](GSLine& l) { l.setLineType(dash); });
}

void setLineArrow(GShapeMgr& page, int kind, float size) {
    forSelected<GSLine>(page, [&](GSLine& l) {
        l.setLineArrow(kind);
        l.setArrowSize(size);
    });
}

void setSegmentKind(GShapeMgr& page, int kind) {
    forSelected<GSSegLine>(page, [&](GSSegLine& l) {
        if (l.type() == 17) l.setSegLineType(kind);
    });
}

void setLineColourSource(GShapeMgr& page, int source) {
    forSelected<GSLine>(page, [&](GSLine& l) { l.setLineShowType(source); });
}

void setPlaneColourSource(GShapeMgr& page, int source) {
    forSelected<GSPlane>(page, [&](GSPlane& plane) {
        const bool locus = plane.type() == 68;
        if (source == 4 && !locus) return;  // the grid is a locus surface's
        plane.setPlaneShowType(source);
        if (source == 2 || ((source == 0 || source == 1) && !locus)) plane.setFuZu(true);
        if (source == 3 && !locus) plane.setFuZu(false);
    });
}

float opacityOfTransparency(double percent) {
    const double opacity = (100.0 - percent) * 0.01;
    if (!(opacity < 1.0)) return 1.0f;  // also a value that is no number
    return opacity > 0.0 ? float(opacity) : 0.0f;
}

void setPlaneOpacity(GShapeMgr& page, float opacity) {
    forSelected<GSPlane>(page, [&](GSPlane& plane) { plane.setTouMingDu(opacity); });
}

void setSurfaceDisplay(GShapeMgr& page, int mode) {
    forSelectedSurfaces(page, [&](GSTurningMesh& s) { s.setPlaneShowType(mode); });
}

void setSurfaceSubdivision(GShapeMgr& page, int count) {
    forSelectedSurfaces(page, [&](GSTurningMesh& s) {
        s.setIncise(count);
        s.reLoad();
    });
}

void setSelectionColour(GShapeMgr& page, const GVector3& colour) {
    for (GShape* figure : selectedFigures(page)) {
        figure->setColor(colour);
        if (GSTurningMesh* surface = surfaceHost(figure)) surface->setColor(colour);
    }
}

LOGFONTA startingFont(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        if (figure->maintype() == kTexts)
            if (auto* text = dynamic_cast<GSText*>(figure)) return text->getFont();
        auto* point = figure->maintype() == kPoints ? dynamic_cast<GSPoint*>(figure) : nullptr;
        if (point && point->getLabel()) return point->getLabel()->getFont();
    }
    LOGFONTA arial{};
    arial.lfHeight = -29;
    arial.lfWeight = 400;
    arial.lfCharSet = 134;
    std::strcpy(arial.lfFaceName, "Arial");
    return arial;
}

void setSelectionFont(GShapeMgr& page, const LOGFONTA& font) {
    for (GShape* figure : selectedFigures(page)) {
        if (figure->maintype() == kTexts)
            if (auto* text = dynamic_cast<GSText*>(figure)) text->setFont(font);
        auto* point = figure->maintype() == kPoints ? dynamic_cast<GSPoint*>(figure) : nullptr;
        if (point && point->getLabel()) point->getLabel()->setFont(font);
    }
}

LOGFONTW wideFont(const LOGFONTA& font) {
    return osui::WideLogFont(font);
}

LOGFONTA narrowFont(const LOGFONTW& font) {
    LOGFONTA out{};
    out.lfHeight = font.lfHeight;
    out.lfWidth = font.lfWidth;
    out.lfEscapement = font.lfEscapement;
    out.lfOrientation = font.lfOrientation;
    out.lfWeight = font.lfWeight;
    out.lfItalic = font.lfItalic;
    out.lfUnderline = font.lfUnderline;
    out.lfStrikeOut = font.lfStrikeOut;
    out.lfCharSet = font.lfCharSet;
    out.lfOutPrecision = font.lfOutPrecision;
    out.lfClipPrecision = font.lfClipPrecision;
    out.lfQuality = font.lfQuality;
    out.lfPitchAndFamily = font.lfPitchAndFamily;
    os::CopyToCp936Buffer(std::wstring_view(font.lfFaceName, std::wcslen(font.lfFaceName) < LF_FACESIZE ? std::wcslen(font.lfFaceName) : LF_FACESIZE), out.lfFaceName, sizeof out.lfFaceName);
    return out;
}

void applyTexture(GShapeMgr& page, GImageTexture* texture) {
    for (GShape* figure : selectedFigures(page)) {
        if (figure->type() == 34) {
            auto* face = dynamic_cast<GSPlane*>(figure);
            face->setImageData(texture);
            face->setFuZu(true);
            face->setPlaneShowType(2);
        } else if (GSTurningMesh* surface = surfaceHost(figure)) {
            surface->setPlaneShowType(1);
            surface->setImageData(texture);
        }
    }
}

GVector3 colourOf(COLORREF colour) {
    return GVector3(float(GetRValue(colour)) / 255.0f, float(GetGValue(colour)) / 255.0f,
                    float(GetBValue(colour)) / 255.0f);
}

}  // namespace plotwright
