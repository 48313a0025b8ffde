#pragma once
// What the board's commands do to a page that needs no view: the copy list, the selection walks, the
// constructions the view builds itself, showing, hiding and labels, properties, body and alignment
// helpers and projection. The view's commands (CSKView) take the snapshot, open the dialogs, call these
// and rebuild and redraw; everything here runs on the board's thread and never takes a snapshot.
#include <oscore/Export.h>
#include <figcore/GShapeMgr.h>
#include <osui/Gdi.h>
#include <osui/NarrowText.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

class GImageData;
class GImageTexture;
class GSButton;
class GSText;

namespace plotwright {

// Figure categories (GShape::maintype).
enum Category : int {
    kPoints = 1,
    kLines = 2,
    kPlanes = 3,
    kSolids = 4,
    kTexts = 5,
    kButtons = 7,
    kOverlays = 8,
};

// The selection of `page` in page order.
WB_EXPORT std::vector<GShape*> selectedFigures(GShapeMgr& page);

// ---- edit and selection ----

// The clipboard of figures the board's windows share: clones that belong to the list, wired to each
// other only (nothing in it names a figure of a page), and whether the last copy took the whole page.
class WB_EXPORT CopyList {
public:
    CopyList() = default;
    CopyList(const CopyList&) = delete;
    CopyList& operator=(const CopyList&) = delete;
    ~CopyList() { clear(); }

    void clear();
    bool empty() const { return clones.empty(); }
    bool wholePage() const { return whole; }
    const std::list<GShape*>& figures() const { return clones; }

    // Fills the list from the selection of `page` with what the selected figures need (a segment's
    // end points, a label's point, a body's members); false (list kept) while the page's background
    // region is shown.
    bool copyFrom(GShapeMgr& page);

    // What a paste needs of the view.
    struct PasteServices {
        // A new texture sharing `source`'s picture, made in the view's context and kept by the module.
        std::function<GImageTexture*(GImageTexture* source)> remakeTexture;
        // Makes the window of a shown pasted button with the given id (the old one destroyed first).
        std::function<void(GSButton* button, int id)> createButtonWindow;
    };
    // Appends fresh clones of the list to `page`, wired to each other, each selected (a text whose
    // owner is selected too is not), pasted buttons numbered from `firstButtonId` on; the clones.
    std::list<GShape*> pasteInto(GShapeMgr& page, int firstButtonId, const PasteServices& services) const;

private:
    std::list<GShape*> clones;
    bool whole = false;
};

// Clones of `figures`, in order, wired by id to each other (with `otherRelations` also their buttons).
WB_EXPORT std::list<GShape*> wiredClones(std::list<GShape*>& figures, bool otherRelations);

WB_EXPORT void selectAll(GShapeMgr& page);
// Replaces the selection by the members of category `category` of the selected figures' bodies.
WB_EXPORT void selectParents(GShapeMgr& page, int category);
// Replaces the selection by the labels of the point members of those bodies.
WB_EXPORT void selectParentLabels(GShapeMgr& page);
// The bodies of the selection: a model solid itself, else the host; each once, in order found.
WB_EXPORT std::vector<GShape*> collectSelectedBodies(GShapeMgr& page);

// ---- constructions ----

// An equal-length mark of `strokes` strokes on every selected segment; how many were made.
WB_EXPORT int addEqualLengthMarks(GShapeMgr& page, int strokes);
// The circle about the one selected segment's first end through its second; false when not exactly
// one segment is selected.
WB_EXPORT bool addBoundCircle(GShapeMgr& page);
// The arc between the first and last selected segments about their common end; false when none.
WB_EXPORT bool addBoundArc(GShapeMgr& page);

// ---- show, hide and labels ----

WB_EXPORT void showCategory(GShapeMgr& page, int category);
WB_EXPORT void showAll(GShapeMgr& page);
WB_EXPORT void showFigures(const std::vector<GShape*>& figures);
// Hides the selection and the labels of selected points.
WB_EXPORT void hideSelected(GShapeMgr& page);
WB_EXPORT void hideSelectedOfCategory(GShapeMgr& page, int category);
// Hides the selected plain texts and the labels of selected points (measurement texts stay).
WB_EXPORT void hideSelectedLabels(GShapeMgr& page);
// Shows the labels of the selected points that have one; the points that have none, in page order.
WB_EXPORT std::vector<GSPoint*> showOrListUnlabelled(GShapeMgr& page);
// Deletes the labels of the selected points and the selected texts.
WB_EXPORT void deleteSelectedLabels(GShapeMgr& page);
// The subscript 1 on the selected plain texts and labels of selected points.
WB_EXPORT void subscriptSelectedLabels(GShapeMgr& page);

// ---- properties ----

WB_EXPORT void setPointSize(GShapeMgr& page, float size);
WB_EXPORT void setPointBorderColour(GShapeMgr& page, const GVector3& colour);
WB_EXPORT void setLineWidth(GShapeMgr& page, int width);
WB_EXPORT void setLineDash(GShapeMgr& page, int dash);
WB_EXPORT void setLineArrow(GShapeMgr& page, int kind, float size);
WB_EXPORT void setSegmentKind(GShapeMgr& page, int kind);
WB_EXPORT void setLineColourSource(GShapeMgr& page, int source);
// The plane colour sources 0..4 with their auxiliary-flag rules.
WB_EXPORT void setPlaneColourSource(GShapeMgr& page, int source);
// A transparency in percent to an opacity: (100 - percent) / 100 within [0, 1], 1 for no number.
WB_EXPORT float opacityOfTransparency(double percent);
WB_EXPORT void setPlaneOpacity(GShapeMgr& page, float opacity);
WB_EXPORT void setSurfaceDisplay(GShapeMgr& page, int mode);
WB_EXPORT void setSurfaceSubdivision(GShapeMgr& page, int count);
// The colour of the selection; a member of a surface of revolution colours the surface too.
WB_EXPORT void setSelectionColour(GShapeMgr& page, const GVector3& colour);
// The font a font dialog starts from: the first selected text's or labelled point's, else Arial.
WB_EXPORT LOGFONTA startingFont(GShapeMgr& page);
WB_EXPORT void setSelectionFont(GShapeMgr& page, const LOGFONTA& font);
// A picture for polygon faces and for the surfaces of revolution of selected members.
WB_EXPORT void applyTexture(GShapeMgr& page, GImageTexture* texture);
// The picture of a JPEG file as a new image of RGB rows (the caller owns it), or null when the file does
// not decode or a side exceeds `maxTextureSide` (a texture the GL could not hold).
WB_EXPORT GImageData* imageFromJpeg(const std::string& path, int maxTextureSide);
// A COLORREF as three floats 0..1.
WB_EXPORT GVector3 colourOf(COLORREF colour);

// ---- tool modes ----

// The side count of the polygon tools for an entered value: at least 3.
WB_EXPORT int polygonSidesOf(int entered);

// ---- bodies ----

// The refusal message of a sweep of the selection (a member of a body, an inequality), or empty.
WB_EXPORT std::wstring sweepRefusal(GShapeMgr& page);
// The first selected segment in page order, or null.
WB_EXPORT GSSegLine* firstSelectedSegment(GShapeMgr& page);
// Makes the one selected point its body's turning centre, or clears the centres of the selection's
// bodies.
WB_EXPORT void chooseTurningCentre(GShapeMgr& page);
WB_EXPORT void resetBodyRotation(GShapeMgr& page);
// The message for a cut's result code, or empty.
WB_EXPORT std::wstring cutMessage(int result);

// ---- alignment ----

// The angle in radians of an expression in degrees.
WB_EXPORT float radiansOf(const std::string& degrees);
WB_EXPORT GVector3 axisOfIndex(int index);
WB_EXPORT void moveBodiesTo(GShapeMgr& page, const GVector3& centre);
WB_EXPORT void alignBodiesToFirst(GShapeMgr& page);

// ---- projection ----

// Writes `persType` into every figure of `figures` and lets the page reproject.
WB_EXPORT void setProjection(GShapeMgr& page, const std::vector<GShape*>& figures, int persType);
// The box of the figures' 3D extents, from the largest float inwards.
WB_EXPORT void extendBox(const std::list<GShape*>& figures, GVector3& minimum, GVector3& maximum);

}  // namespace plotwright
