#pragma once
// The board's pointer tools: the tool state the view keeps for them, the services they need from the
// view (ToolHost), and one entry point per tool family. Each family lives in a source file of its own;
// ToolModes.cpp routes a press, move or release to the family the tool mode names.
#include <figcore/GShape.h>
#include <numerant/IntersectRecords.h>
#include <numerant/Vector.h>
#include <osui/NarrowText.h>
#include <osui/Types.h>

#include "plotwright/CSKView.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GImageData;
class GImageTexture;
class GShapeMgr;
class GSBoxMesh;
class GSButton;
class GSChessWZ;
class GSPoint;
class GSText;
class GTiltedScene;

namespace plotwright::tools {

// The tool modes that have their own handlers (the view's commands choose them).
enum ToolMode : int {
    kSelect = 0,
    kRegionCopy = 1,
    kPoint = 2,
    kSegment = 3,
    kRay = 4,
    kLine = 5,
    kText = 6,
    kBlocks = 7,
    kPolygon = 8,
    kPolygon2 = 9,
    kCircle = 10,
    kArc = 11,
    kAniButton = 12,
    kSolid4 = 13,
    kSolid6 = 14,
    kSolid8 = 15,
    kSolid12 = 16,
    kSolid20 = 17,
    kVisibleButton = 19,
    kSetSquare30 = 20,
    kSetSquare45 = 21,
    kGroupVisibleButton = 23,
    kLinkButton = 24,
    kPenTrace = 25,
    kAxisLine = 26,
    kTraceEraser = 27,
    kBoundCircle = 28,
    kCommandText = 29,
};

// Tool steps shared by the construction tools; the selection tool uses its own (SelectionTool.cpp).
constexpr int kStepIdle = 0;
constexpr int kStepUnderWay = 4;
constexpr int kStepArcSweep = 5;
// The part code of a game's playable area or a command text's action area.
constexpr int kActionCode = 1001;

// The tools' own state beside the view's tool state (ToolState, CSKView.h). Its figure pointers are
// dropped by the tools' forgetter whenever figures may have gone.
struct ToolExtras {
    int labelCounter = 0;  // the next label letter, 0..25
    std::vector<GShape*> stackedPlanes;
    GVector3 rotateCentre{0.0f, 0.0f, 0.0f};
};

// After figures went: drops the stacked planes (all of them, or those equal to `gone`), and ends a
// construction whose figure the view has forgotten.
WB_EXPORT void forgetToolFigures(ToolState& state, ToolExtras& extras, const GShape* gone);

// The view's settings the tools read.
struct ToolSettings {
    bool snapGrid = true;
    int autoRotateKind = 0;
    bool autoAnimation = false;
    bool axisOnChanging = true;
    bool showAxis = false;
    bool lockMove = false;
};

// The board commands a command text can run.
enum class EventCommand { Perspective, ThreeView, RotateReset, Undo };

// The services of the board view the tools use. The view implements it; tests pass a recording one.
class WB_EXPORT ToolHost {
public:
    virtual ~ToolHost() = default;
    virtual ToolState& tools() = 0;
    virtual ToolExtras& extras() = 0;
    // The text figure edited in the in-place field, or null.
    virtual GSText*& editText() = 0;
    virtual GShapeMgr* page() = 0;
    virtual GTiltedScene* scene() = 0;
    virtual ToolSettings settings() const = 0;
    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;
    virtual void repaint() = 0;
    // The view's forgetting place, after figures were deleted.
    virtual void forgetFigures() = 0;
    // Repaints the area without erasing; the whole view by default.
    virtual void repaintArea(const RECT&) { repaint(); }
    virtual void captureMouse() = 0;
    virtual void releaseMouse() = 0;
    // The board's message box (one OK button).
    virtual void message(const char* text) = 0;
    // The XOR focus rectangle on a client DC: drawn twice it is gone.
    virtual void drawFocusRect(const RECT& rect) = 0;
    virtual void startRotationTimer() = 0;
    // The framed area of the window image onto the clipboard.
    virtual void copyAreaToClipboard(const RECT& area) = 0;
    virtual void runBoardCommand(EventCommand command) = 0;
    // A client DC to measure texts on, and its release.
    virtual HDC measureDC() = 0;
    virtual void releaseMeasureDC(HDC dc) = 0;
    // The in-place text field.
    virtual bool textBoxVisible() const = 0;
    virtual std::string textBoxText() const = 0;
    virtual void showTextBox(const RECT& rect, const std::string& text) = 0;
    virtual void hideTextBox() = 0;
    // Gives the button its "BUTTON" child window of the view, numbered `number` (CSKView::makeButtonWindow).
    virtual void makeButtonWindow(GSButton& button, int number) = 0;
    virtual int nextButtonId() = 0;
    virtual void focusView() = 0;
    // Opens a link button's address in the default program: an absolute http or https address only,
    // anything else does nothing.
    virtual void openLink(const std::string& url) = 0;
    // The pseudo-random source of the plane colours.
    virtual int random() = 0;
    // Runs the block-placing window on the solid until it closes; false when it cannot be opened.
    virtual bool runBlockWindow(GSBoxMesh* blocks) = 0;
    // A new texture of the application showing `image`, made in the board's rendering context.
    virtual GImageTexture* textureShowing(GImageData* image) = 0;
};

// The unit vector along v (zero for a zero vector).
inline GVector3 unitOf(GVector3 v) {
    v.Normalize();
    return v;
}

// ---- the family on the view (ToolFamily.cpp) ----
// What opens a link button's address (checked to be http/https first); empty: the default program.
using LinkOpener = std::function<void(const std::string& url)>;
WB_EXPORT void setLinkOpener(LinkOpener opener);
// The pseudo-random source of the plane colours; empty: the C library's rand.
using RandomSource = std::function<int()>;
WB_EXPORT void setRandomSource(RandomSource source);
// Fills the view's mode table, press hook, button handler, forgetter and double-click rows.
WB_EXPORT void registerTools(CSKView& view, BoardExtensions& extensions);
// The double-click rows (DoubleClick.cpp).
WB_EXPORT void registerDoubleClickRows(CSKView& view, BoardExtensions& extensions, ToolHost& host);

// ---- double-click editing (DoubleClick.cpp) ----
// What a double-click row asks of its editor: a dialog (by its resource id), a panel (by its row of
// the panel table) or the formula editor, on a figure of the page, with the fields filled. The editor
// shows them, and on OK answers true with the fields as the user left them; the row then applies them.
struct EditorRequest {
    enum class Kind { Dialog, Panel, Formula };
    Kind kind = Kind::Dialog;
    int id = 0;
    const char* caption = "";
    GShape* figure = nullptr;
    GShapeMgr* page = nullptr;
    std::map<std::string, float> numbers;
    std::map<std::string, std::string> texts;
    std::map<std::string, GVector3> colours;
    std::map<std::string, LOGFONTA> fonts;
    float number(const std::string& key) const {
        auto it = numbers.find(key);
        return it == numbers.end() ? 0.0f : it->second;
    }
};
// The seam the dialogs and panels plug into. The default runs the formula editor and opens nothing
// else (answers false).
class WB_EXPORT Editors {
public:
    virtual ~Editors();
    virtual bool edit(CSKView& view, EditorRequest& request);
};
// Null restores the default editors.
WB_EXPORT void setEditors(Editors* editors);
WB_EXPORT Editors& editors();
// An axis line's step from its dialog's scale, value interval, trigonometric flag and decimal choice.
WB_EXPORT float axisStep(float scale, float interval, bool trigonometric, int decimals);
// The five-in-a-row dialog's mode for a game's status: 1 -> 1, 2 -> 2, 4 -> 3, 5 -> 4, any other -> 0.
WB_EXPORT int fiveInARowMode(int status);
// What the dialog's answer does to the game: a new game or not, then the status (which also sets the
// turn and, for 1, the centre stone). The placing modes 3 and 4 keep the board unless "clear".
struct FiveInARowPlan {
    bool newGame;
    int status;
    bool operator==(const FiveInARowPlan&) const = default;
};
WB_EXPORT FiveInARowPlan fiveInARowPlan(int mode, bool clear);
WB_EXPORT void applyFiveInARowPlan(GSChessWZ& game, const FiveInARowPlan& plan);
// A circle's sweep for the range dialog's choice: 0 full circle, 1 half, 2 the other half.
WB_EXPORT float circleSweep(int choice);

// ---- pointer dispatch (ToolModes.cpp) ----
WB_EXPORT void press(ToolHost& host, POINT pt);
// False only while the selection tool's press has not moved far enough.
WB_EXPORT bool move(ToolHost& host, POINT pt);
WB_EXPORT void release(ToolHost& host, POINT pt);
// Whether the mode has a tool of its own (any other mode is the selection tool's).
WB_EXPORT bool hasTool(int mode);
// The undo snapshot every change starts with.
WB_EXPORT void takeSnapshot(ToolHost& host);

// ---- snapping and placement (Snapping.cpp) ----
// Where a free pointer lands on the grids: 2D (with the scroll offset) and 3D positions.
struct GridPlace {
    GVector2 coord2;
    GVector3 coord3;
};
// The floor grid's mapping (floor true) or the upright grid's; snapping rounds to the 50-pixel grid
// about the screen's middle column (and row or depth). `scroll` is the page's scroll offset.
WB_EXPORT GridPlace floorGridPlace(POINT pt, int width, int height, bool snap, const GVector2& scroll);
WB_EXPORT GridPlace uprightGridPlace(POINT pt, int width, int height, const GVector2& scroll);
// The grid index of an offset from the grid's middle: truncate((offset +- 25) * 0.02).
WB_EXPORT int gridIndex(float offset);
WB_EXPORT bool snap(ToolHost& host, POINT pt, GShape* excluded);
WB_EXPORT GSPoint* placePoint(ToolHost& host, POINT pt);
WB_EXPORT void pointToolPress(ToolHost& host, POINT pt);
// The figure takes the owner body of `from` as an auxiliary member (nothing when it has one already or
// `from` has none).
WB_EXPORT void joinOwner(GShape* figure, GShape* from);

// ---- construction tools (Constructions.cpp) ----
WB_EXPORT void constructionPress(ToolHost& host, POINT pt);
WB_EXPORT bool constructionMove(ToolHost& host, POINT pt);
WB_EXPORT void constructionRelease(ToolHost& host, POINT pt);
// A right press or Escape while a construction is under way: the page goes back to where the
// construction's first press found it (its points and figure gone, nothing left to redo).
WB_EXPORT void cancelConstruction(ToolHost& host);
// True for the modes of the construction tools (ToolModes.cpp).
WB_EXPORT bool isConstructionMode(int mode);

// ---- selection tool and region copy (SelectionTool.cpp) ----
WB_EXPORT void selectionPress(ToolHost& host, POINT pt);
WB_EXPORT bool selectionMove(ToolHost& host, POINT pt);
WB_EXPORT void selectionRelease(ToolHost& host, POINT pt);
WB_EXPORT void regionPress(ToolHost& host, POINT pt);
WB_EXPORT bool regionMove(ToolHost& host, POINT pt);
WB_EXPORT void regionRelease(ToolHost& host, POINT pt);
// Moves the transform handle to the selection's centre, or hides it when nothing is selected.
WB_EXPORT void updateHandle(ToolHost& host);
// Runs a command text's event (kinds 0..8).
WB_EXPORT void runEventText(ToolHost& host, GShape* eventText);

// ---- texts and labels (TextTools.cpp) ----
WB_EXPORT void textToolPress(ToolHost& host, POINT pt);
// At the start of every left press: commits an open text box and hides it.
WB_EXPORT void commitOpenText(ToolHost& host);
// Gives the point a one-letter label at `position` (primed: "A'"); the caller places it.
WB_EXPORT GSText* makePointLabel(ToolHost& host, GSPoint* point, POINT position, bool primed);
// The letter of label counter value `counter` (wrapped past 25) and the counter after it.
WB_EXPORT char labelLetter(int& counter);

// ---- button tools (ButtonTools.cpp) ----
WB_EXPORT void buttonToolPress(ToolHost& host, POINT pt);
// A click of the button window with id `commandId` (201 + the button's number).
WB_EXPORT void buttonCommand(ToolHost& host, int commandId);
// Whether a link button may open the address: an absolute http or https address only.
WB_EXPORT bool isWebAddress(const std::string& url);

// ---- traces and blocks (TraceTools.cpp) ----
WB_EXPORT void tracePress(ToolHost& host, POINT pt);
WB_EXPORT bool traceMove(ToolHost& host, POINT pt);
WB_EXPORT void traceRelease(ToolHost& host, POINT pt);
WB_EXPORT void blockPress(ToolHost& host, POINT pt);

// ---- regular solids (Solids.cpp) ----
struct SolidTable {
    int faces;
    std::vector<GVector3> vertices;
    std::vector<std::array<int, 2>> edges;     // 0-based vertex indices
    std::vector<std::vector<int>> faceCorners; // 0-based vertex indices
    std::vector<GVector3> faceColours;
};
// The table of the solid with `faces` faces (4, 6, 8, 12 or 20); empty for any other count.
WB_EXPORT const SolidTable& solidTable(int faces);
// Builds the solid about `centre` on the page; the figures made, points first.
WB_EXPORT std::vector<GShape*> buildSolid(GShapeMgr& page, int faces, const GVector3& centre);
WB_EXPORT void solidPress(ToolHost& host, POINT pt);
// Labels the cube's eight corners (the last eight points of the page): A'..D' above, A..D below.
WB_EXPORT void labelCube(ToolHost& host);

// ---- plane and selection operations (PlaneOps.cpp) ----
WB_EXPORT void makePlaneFromSelection(ToolHost& host, int kind);
// The selection with the bodies it belongs to and their members, each once, in document order.
WB_EXPORT std::vector<GShape*> gatherSelectionWithBodies(GShapeMgr& page);
WB_EXPORT void deleteSelection(ToolHost& host);

}  // namespace plotwright::tools
