// How the selected figures look: sizes, widths, dashes, arrows, kinds, colour sources, opacity, the
// surfaces of revolution, colours, fonts and textures. Figures outside the named category stay as
// they are.
#include <cstring>
#include <optional>

#include <figcore/Annotations.h>
#include <figcore/GImageData.h>
#include <figcore/GJpgResource.h>
#include <figcore/Lines.h>
#include <figcore/Planes.h>
#include <figcore/Points.h>
#include <figcore/Turning.h>
#include <oscore/Text.h>
#include <osui/Dialogs.h>

#include "commands/CommandFamily.h"
#include "dialogs/BoardMessages.h"
#include "dialogs/ValueDialogs.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace plotwright {

namespace {

// `apply` on every selected figure that is a T.
template <class T, class Apply>
void forSelected(GShapeMgr& page, Apply apply) {
    // The walk goes over a vector returned by value, so the setter does not work on the page's own
    // list. Figures whose cast fails are skipped silently.
    for (GShape* figure : selectedFigures(page))
        if (auto* typed = dynamic_cast<T*>(figure)) apply(*typed);
}

template <class Apply>
void forSelectedSurfaces(GShapeMgr& page, Apply apply) {
    // Going through the bodies means a surface with several selected members is handled once, not
    // once per member. The type number is tested before the cast, so other bodies never reach the
    // setter.
    for (GShape* body : collectSelectedBodies(page))
        if (auto* surface = body->type() == 41 ? dynamic_cast<GSTurningMesh*>(body) : nullptr) apply(*surface);
}

// Only the host is examined. A figure without a host, or with a host of another type, gives null,
// and callers use that as their test.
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
    // There is no category filter here, unlike the point and line setters around it: each selected
    // figure receives the width.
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
        // GSSegLine also covers figures of other type numbers, and those keep their kind.
        if (l.type() == 17) l.setSegLineType(kind);
    });
}

void setLineColourSource(GShapeMgr& page, int source) {
    forSelected<GSLine>(page, [&](GSLine& l) { l.setLineShowType(source); });
}

// The auxiliary flag depends on both the source and the plane's type. An ordinary plane gets true
// for sources 0, 1 and 2 and false for 3, and ignores 4 entirely. A locus surface accepts all of
// them, but only source 2 touches its flag.
void setPlaneColourSource(GShapeMgr& page, int source) {
    forSelected<GSPlane>(page, [&](GSPlane& plane) {
        const bool locus = plane.type() == 68;
        if (source == 4 && !locus) return;  // the grid is a locus surface's
        plane.setPlaneShowType(source);
        if (source == 2 || ((source == 0 || source == 1) && !locus)) plane.setFuZu(true);
        if (source == 3 && !locus) plane.setFuZu(false);
    });
}

// A transparency of 30 gives 0.7 and 100 gives 0. Entries outside the percent range are clamped:
// 120 would give -0.2 and becomes 0, while -10 would give 1.1 and becomes 1. The first test is
// written negated because comparisons with a NaN are false, which sends a NaN to 1.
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
        // The count is stored before the reload so that the reload sees the new value. The
        // subdivision command keeps the scene's context current around this call.
        s.setIncise(count);
        s.reLoad();
    });
}

void setSelectionColour(GShapeMgr& page, const GVector3& colour) {
    for (GShape* figure : selectedFigures(page)) {
        figure->setColor(colour);
        // Several selected members of one surface set the same colour on it repeatedly, which
        // gives the same result as setting it once.
        if (GSTurningMesh* surface = surfaceHost(figure)) surface->setColor(colour);
    }
}

// The walk stops at the first figure that yields a font, so page order decides between a text and
// a labelled point. Points without a label are passed over, and the built-in font is used only
// when nothing in the selection supplies one.
LOGFONTA startingFont(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        if (figure->maintype() == kTexts)
            if (auto* text = dynamic_cast<GSText*>(figure)) return text->getFont();
        auto* point = figure->maintype() == kPoints ? dynamic_cast<GSPoint*>(figure) : nullptr;
        if (point && point->getLabel()) return point->getLabel()->getFont();
    }
    LOGFONTA arial{};
    // A negative height asks Windows for a character height, not a cell height. Weight 400 is
    // regular and character set 134 is GB2312, which covers simplified Chinese text.
    arial.lfHeight = -29;
    arial.lfWeight = 400;
    arial.lfCharSet = 134;
    std::strcpy(arial.lfFaceName, "Arial");
    return arial;
}

void setSelectionFont(GShapeMgr& page, const LOGFONTA& font) {
    for (GShape* figure : selectedFigures(page)) {
        // Texts and points are separate categories, so a figure takes at most one of the two
        // branches. A label selected together with its point receives the font twice, with no
        // further effect.
        if (figure->maintype() == kTexts)
            if (auto* text = dynamic_cast<GSText*>(figure)) text->setFont(font);
        auto* point = figure->maintype() == kPoints ? dynamic_cast<GSPoint*>(figure) : nullptr;
        if (point && point->getLabel()) point->getLabel()->setFont(font);
    }
}

void applyTexture(GShapeMgr& page, GImageTexture* texture) {
    for (GShape* figure : selectedFigures(page)) {
        // A polygon face takes the picture itself, even when its host is a surface of revolution.
        // Other figures only pass the picture on to such a host, and are left alone if they have
        // none.
        if (figure->type() == 34) {
            auto* face = dynamic_cast<GSPlane*>(figure);
            face->setImageData(texture);
            face->setFuZu(true);
            // This is the source value the plane texture command uses, and the flag set above
            // matches what setPlaneColourSource does for it. The surface branch uses 1, the
            // texture mode of the turning commands.
            face->setPlaneShowType(2);
        } else if (GSTurningMesh* surface = surfaceHost(figure)) {
            surface->setPlaneShowType(1);
            surface->setImageData(texture);
        }
    }
}

// Decoding and the size test both come before the image is created, so the refusing paths have
// nothing to release.
GImageData* imageFromJpeg(const std::string& path, int maxTextureSide) {
    GJpgResource jpeg;
    if (!jpeg.loadFile(path.c_str())) return nullptr;
    const uint32_t w = jpeg.getWidth(), h = jpeg.getHeight();
    // The limit is tested for being positive before it is cast: -1 as an unsigned number would be
    // 4294967295 and let any size through.
    if (maxTextureSide <= 0 || w > uint32_t(maxTextureSide) || h > uint32_t(maxTextureSide)) return nullptr;
    // Rows of 24-bit pixels are padded to a multiple of 4 bytes. For a width of 5, 120 bits plus
    // 31 is 151, divided by 32 is 4, times 4 is 16 bytes, one more than the 15 the pixels use. The
    // byte count passed to copyData relies on this padding.
    const int32_t rowBytes = int32_t((w * 24 + 31) / 32 * 4);
    GImageData* image = GImageData::createThis();
    image->setFileType(1);
    image->copyData(jpeg.getPixels(), int32_t(w), int32_t(h), int32_t(h) * rowBytes);
    return image;
}

GVector3 colourOf(COLORREF colour) {
    // A COLORREF keeps red in its lowest byte, so 0x64FFFF is red 255, green 255, blue 100 and
    // becomes about (1, 1, 0.39).
    return GVector3(float(GetRValue(colour)) / 255.0f, float(GetGValue(colour)) / 255.0f,
                    float(GetBValue(colour)) / 255.0f);
}

// ---- the view's commands

namespace {

// The colour dialogs of the property and background commands open on this colour.
constexpr COLORREF kColourPreset = 0x64FFFF;

// The value dialog under `caption` starting at `start`; the value after OK.
std::optional<int> askValue(CSKView& view, const wchar_t* caption, int start) {
    CDlgValueInput dialog;
    dialog.m_pParentWnd = &view;
    dialog.m_caption = caption;
    dialog.m_value = start;
    // Any result other than OK comes back as no value, so callers can tell a cancelled dialog from
    // an entered 0.
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.m_value;
}

void setWith(BoardExtensions& ext, BoardCommand command, std::function<void(GShapeMgr&)> set) {
    // The setter is moved into the stored command, which keeps it alive for later calls after this
    // function has returned.
    ext.setCommand(command, [set = std::move(set)](CSKView& v) { onPage(v, true, set); });
}

void customPointSize(CSKView& view) {
    if (const auto size = askValue(view, L"设置点大小数值", 4))
        onPage(view, true, [s = float(*size)](GShapeMgr& page) { setPointSize(page, s); });
}

void customLineWidth(CSKView& view) {
    if (const auto width = askValue(view, L"设置线粗细", 2))
        onPage(view, true, [w = *width](GShapeMgr& page) { setLineWidth(page, w); });
    // This redraw also runs after a cancelled dialog.
    view.redraw();
}

void borderColour(CSKView& view) {
    if (const auto picked = osui::ShowColorDialog(view.m_hWnd, kColourPreset))
        onPage(view, true, [c = colourOf(*picked)](GShapeMgr& page) { setPointBorderColour(page, c); });
}

void colour(CSKView& view) {
    if (const auto picked = osui::ShowColorDialog(view.m_hWnd, kColourPreset))
        onPage(view, true, [c = colourOf(*picked)](GShapeMgr& page) { setSelectionColour(page, c); });
}

void arrow(CSKView& view) {
    CDlgArrowType dialog;
    dialog.m_pParentWnd = &view;
    if (dialog.DoModal() != IDOK) return;
    // The dialog is captured by reference, so the function must run before onPage returns. It must
    // not be kept for later.
    onPage(view, true, [&](GShapeMgr& page) { setLineArrow(page, dialog.m_kind, dialog.m_size); });
}

// The snapshot comes before the dialog: a cancelled transparency leaves an undo step.
void transparency(CSKView& view) {
    if (!view.page()) return;
    takeSnapshot(view);
    if (const auto percent = askValue(view, L"设置面的透明度", 50))
        setPlaneOpacity(*view.page(), opacityOfTransparency(*percent));
    view.redraw();
}

void subdivision(CSKView& view) {
    if (!view.page()) return;
    if (const auto count = askValue(view, L"旋转体细分数", 32)) {
        // The snapshot is taken only after OK, so cancelling here adds no undo step, unlike the
        // transparency command.
        takeSnapshot(view);
        // The surfaces are reloaded with the view's drawing context current, and it is released
        // straight after.
        view.scene.makeCurrent();
        setSurfaceSubdivision(*view.page(), *count);
        view.scene.releaseCurrent();
    }
    view.redraw();
}

void font(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    // The dialog opens on the font found in the selection, and pickFont writes the choice into the
    // same variable. Cancelling leaves the page untouched.
    LOGFONTA chosen = startingFont(*page);
    if (!pickFont(view.m_hWnd, chosen)) return;
    onPage(view, true, [&](GShapeMgr& p) { setSelectionFont(p, chosen); });
}

void textureFromFile(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    osui::FileDialogRequest request;
    request.filter = L"图片文件(*.jpg)|*.jpg;|All Files (*.*)|*.*||";
    request.defaultExtension = L"*.jpg";
    const auto path = osui::ShowFileDialog(view.m_hWnd, request);
    if (!path) return view.redraw();
    // The path is converted to UTF-8 for the loader, and the size limit comes from this view.
    GImageData* image = imageFromJpeg(os::ToUtf8(*path), maxTextureSide(view));
    if (!image) return;
    // The caller owns the image it gets from imageFromJpeg; from here on the application's list
    // holds it, so it outlasts this command.
    plotwrightApp().images.push_back(image);
    applyTexture(*page, textureInView(view, image));
    view.redraw();
}

}  // namespace

void registerPropertyCommands(BoardExtensions& ext) {
    using C = BoardCommand;
    // The fixed numbers below are the contract with the setters. In particular,
    // setPlaneColourSource treats 2, 3 and 4 specially, so changing a value here means changing
    // the rules there.
    setWith(ext, C::OnPropertyPointsizeLittle, [](GShapeMgr& p) { setPointSize(p, 2.0f); });
    setWith(ext, C::OnPropertyPointsizeNormal, [](GShapeMgr& p) { setPointSize(p, 4.0f); });
    setWith(ext, C::OnPropertyPointsizeBig, [](GShapeMgr& p) { setPointSize(p, 8.0f); });
    setWith(ext, C::OnPropertyLinewideMax, [](GShapeMgr& p) { setLineWidth(p, 4); });
    setWith(ext, C::OnPropertyLinewideMin, [](GShapeMgr& p) { setLineWidth(p, 1); });
    setWith(ext, C::OnPropertyLinetypeVirtual, [](GShapeMgr& p) { setLineDash(p, 1); });
    setWith(ext, C::OnPropertyLinetypeReal, [](GShapeMgr& p) { setLineDash(p, 0); });
    setWith(ext, C::OnPropertyLineStright, [](GShapeMgr& p) { setSegmentKind(p, 0); });
    setWith(ext, C::OnPropertyLineRay, [](GShapeMgr& p) { setSegmentKind(p, 1); });
    setWith(ext, C::OnPropertyLineSegment, [](GShapeMgr& p) { setSegmentKind(p, 2); });
    setWith(ext, C::OnPropertyLineSelfcolor, [](GShapeMgr& p) { setLineColourSource(p, 0); });
    setWith(ext, C::OnPropertyLinePointcolor, [](GShapeMgr& p) { setLineColourSource(p, 1); });
    setWith(ext, C::OnPropertyPlanePlanecolor, [](GShapeMgr& p) { setPlaneColourSource(p, 0); });
    setWith(ext, C::OnPropertyPlanePointcolor, [](GShapeMgr& p) { setPlaneColourSource(p, 1); });
    setWith(ext, C::OnPropertyPlaneTexture, [](GShapeMgr& p) { setPlaneColourSource(p, 2); });
    setWith(ext, C::OnPropertyPlaneMain, [](GShapeMgr& p) { setPlaneColourSource(p, 3); });
    setWith(ext, C::OnPropertyPlaneGrid, [](GShapeMgr& p) { setPlaneColourSource(p, 4); });
    setWith(ext, C::OnPropertyTurningPlanegrid, [](GShapeMgr& p) { setSurfaceDisplay(p, 0); });
    setWith(ext, C::OnPropertyTurningTexture, [](GShapeMgr& p) { setSurfaceDisplay(p, 1); });
    setWith(ext, C::OnPropertyTurningBackcolor, [](GShapeMgr& p) { setSurfaceDisplay(p, 2); });
    // These commands ask for a value first and need the view as the dialog's parent, so they are
    // registered directly and not through setWith.
    ext.setCommand(C::OnPropertyPointsizeCustom, customPointSize);
    ext.setCommand(C::OnPropertyLinewideFree, customLineWidth);
    ext.setCommand(C::OnPropertyBordcolor, borderColour);
    ext.setCommand(C::OnPropertyColor, colour);
    ext.setCommand(C::OnPropertyLineAddarrow, arrow);
    ext.setCommand(C::OnPropertyPlaneToumingdu, transparency);
    ext.setCommand(C::OnPropertyTurningIncise, subdivision);
    ext.setCommand(C::OnPropertyFont, font);
    ext.setCommand(C::OnPropertyTexture, textureFromFile);
}

}  // namespace plotwright
