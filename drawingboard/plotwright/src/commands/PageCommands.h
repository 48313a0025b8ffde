#pragma once
// What the board's commands do to a page that needs no view: the copy list, the selection walks, the
// constructions the view builds itself, showing, hiding and labels, properties, body and alignment
// helpers and projection. The view's commands (CSKView) take the snapshot, open the dialogs, call these
// and rebuild and redraw; everything here runs on the board's thread and never takes a snapshot.
#include <figcore/GShapeMgr.h>
#include <osui/Gdi.h>
#include <osui/NarrowText.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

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
std::vector<GShape*> selectedFigures(GShapeMgr& page);

// ---- edit and selection ----

// The clipboard of figures the board's windows share: clones that belong to the list, wired to each
// other only (nothing in it names a figure of a page), and whether the last copy took the whole page.
class CopyList {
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
std::list<GShape*> wiredClones(std::list<GShape*>& figures, bool otherRelations);

void selectAll(GShapeMgr& page);
// Replaces the selection by the members of category `category` of the selected figures' bodies.
void selectParents(GShapeMgr& page, int category);
// Replaces the selection by the labels of the point members of those bodies.
void selectParentLabels(GShapeMgr& page);
// The bodies of the selection: a model solid itself, else the host; each once, in order found.
std::vector<GShape*> collectSelectedBodies(GShapeMgr& page);

// ---- constructions ----

// An equal-length mark of `strokes` strokes on every selected segment; how many were made.
int addEqualLengthMarks(GShapeMgr& page, int strokes);
// The circle about the one selected segment's first end through its second; false when not exactly
// one segment is selected.
bool addBoundCircle(GShapeMgr& page);
// The arc between the first and last selected segments about their common end; false when none.
bool addBoundArc(GShapeMgr& page);

// ---- show, hide and labels ----

void showCategory(GShapeMgr& page, int category);
void showAll(GShapeMgr& page);
void showFigures(const std::list<GShape*>& figures);
// Hides the selection and the labels of selected points.
void hideSelected(GShapeMgr& page);
void hideSelectedOfCategory(GShapeMgr& page, int category);
// Hides the selected plain texts and the labels of selected points (measurement texts stay).
void hideSelectedLabels(GShapeMgr& page);
// Shows the labels of the selected points that have one; the points that have none, in page order.
std::vector<GSPoint*> showOrListUnlabelled(GShapeMgr& page);
// Deletes the labels of the selected points and the selected texts.
void deleteSelectedLabels(GShapeMgr& page);
// The subscript 1 on the selected plain texts and labels of selected points.
void subscriptSelectedLabels(GShapeMgr& page);

// ---- properties ----

void setPointSize(GShapeMgr& page, float size);
void setPointBorderColour(GShapeMgr& page, const GVector3& colour);
void setLineWidth(GShapeMgr& page, int width);
void setLineDash(GShapeMgr& page, int dash);
void setLineArrow(GShapeMgr& page, int kind, float size);
void setSegmentKind(GShapeMgr& page, int kind);
void setLineColourSource(GShapeMgr& page, int source);
// The plane colour sources 0..4 with their auxiliary-flag rules.
void setPlaneColourSource(GShapeMgr& page, int source);
// A transparency in percent to an opacity: (100 - percent) / 100 within [0, 1], 1 for no number.
float opacityOfTransparency(double percent);
void setPlaneOpacity(GShapeMgr& page, float opacity);
void setSurfaceDisplay(GShapeMgr& page, int mode);
void setSurfaceSubdivision(GShapeMgr& page, int count);
// The colour of the selection; a member of a surface of revolution colours the surface too.
void setSelectionColour(GShapeMgr& page, const GVector3& colour);
// The font a font dialog starts from: the first selected text's or labelled point's, else Arial.
LOGFONTA startingFont(GShapeMgr& page);
void setSelectionFont(GShapeMgr& page, const LOGFONTA& font);
LOGFONTW wideFont(const LOGFONTA& font);
LOGFONTA narrowFont(const LOGFONTW& font);
// A picture for polygon faces and for the surfaces of revolution of selected members.
void applyTexture(GShapeMgr& page, GImageTexture* texture);
// A COLORREF as three floats 0..1.
GVector3 colourOf(COLORREF colour);

// ---- bodies ----

// The refusal message of a sweep of the selection (a member of a body, an inequality), or empty.
std::wstring sweepRefusal(GShapeMgr& page);
// The first selected segment in page order, or null.
GSSegLine* firstSelectedSegment(GShapeMgr& page);
// Makes the one selected point its body's turning centre, or clears the centres of the selection's
// bodies.
void chooseTurningCentre(GShapeMgr& page);
void resetBodyRotation(GShapeMgr& page);
// The message for a cut's result code, or empty.
std::wstring cutMessage(int result);

// ---- alignment ----

// Three expressions to the page offset (50 x, -50 y, -50 z); one new calculator for the command.
GVector3 offsetOf(const std::string& x, const std::string& y, const std::string& z);
// The angle in radians of an expression in degrees.
float radiansOf(const std::string& degrees);
GVector3 axisOfIndex(int index);
void moveBodiesTo(GShapeMgr& page, const GVector3& centre);
void alignBodiesToFirst(GShapeMgr& page);

// ---- projection ----

// Writes `persType` into every figure of `figures` and lets the page reproject.
void setProjection(GShapeMgr& page, const std::list<GShape*>& figures, int persType);

}  // namespace plotwright
