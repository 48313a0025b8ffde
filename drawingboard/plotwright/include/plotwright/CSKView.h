#pragma once
// The board view: the drawing board's child window. It owns the board document and shows its current
// page through a GTiltedScene on its own GL context; it routes the pointer into the tool-mode table,
// double-clicks into the double-click table, runs the two 30 ms timers (1: automatic rotation, 2: button
// animations), owns the 31 modeless panels and the three outside geometry windows, and offers the view
// services the facade, commands, tools and panels call. The families extend it through `extensions`
// (BoardExtensions.h); none edits this class.
//
// The view belongs to its window: destroying the window deletes the view.
#include <figcore/Scenes.h>
#include <numerant/IntersectRecords.h>
#include <osui/Window.h>

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plotwright/BoardExtensions.h"
#include "plotwright/CSKDocument.h"

class CDialog;
class GMy3ViewWindow;
class GMyBoxWindow;
class GMySceneWindow;
class GSButton;
class GSLine;
class GSPoint;
class GSText;
class GShape;
class GShapeMgr;
namespace plotwright {
struct FrameMarks;
}

// The state the tools keep in the view (all zero or null when the view is built).
struct ToolState {
    int toolMode = 0;   // the active tool; 0 the selection tool
    int subMode = 0;    // its progress; 0 idle
    POINT downPoint{0, 0};
    POINT lastPoint{0, 0};
    int pressState = 0;  // 1 pressed, not dragged; 2 dragged
    GShape* pickedShape = nullptr;  // not owned
    int hitCode = 0;
    GShape* snapFirst = nullptr;   // not owned
    GShape* snapSecond = nullptr;  // not owned
    GObj2DInPoint hitDetail;
    G2DObjIntersect intersect;
    int interIndex = 0;
    int circle2D = 0;
    int polygonSides = 3;
    int textKind = 6;
    bool dragFlagA = false;
    bool dragFlagB = false;
    int dragState = 0;
    std::vector<POINT> points;  // collected by the selection tool
    GVector3 scratch;
};

class WB_EXPORT CSKView : public CWnd {
public:
    static constexpr UINT kWindowId = 61447;
    static constexpr DWORD kWindowStyle = 0x500110C4;
    static constexpr uintptr_t kAutoRotateTimer = 1;
    static constexpr uintptr_t kAnimationTimer = 2;
    static constexpr UINT kTimerPeriodMs = 30;
    static constexpr int kFirstButtonId = 201;
    static constexpr int kLastButtonId = 401;
    static constexpr int kPanelCount = plotwright::BoardExtensions::kPanelRows;

    CSKView();
    ~CSKView() override;

    // Makes the child window (kWindowStyle, id 61447) in the parent's client rectangle.
    bool createBoardWindow(HWND parent, const RECT& rect);
    // Scene, text field, first page, settings, timer 2, button windows (again after every load).
    void OnInitialUpdate();
    // Builds the panels of the panel table's rows that have a factory.
    void createPanels();

    // --- pages
    void prevPage();
    void nextPage();
    // Makes the document's page `index` current (scene, trace canvas, button windows, redraw).
    void showPage(int index);
    GShapeMgr* page() const { return curPage; }

    // --- the forgetting place: every deletion, undo, redo, page switch and load ends here. Null: any
    // figure may be gone; else only `gone` was deleted. Drops the figure pointers of the view (tool
    // state, editText, turningAxis), of every registered forgetter, and resets the panels.
    void forgetFigures(const GShape* gone = nullptr);
    // Every panel drops its picks; the exact-move, exact-rotate and move-transform panels are hidden.
    void resetPanels();
    // The panel of a row (1..31), or null.
    CDialog* panel(int row) const;
    static const plotwright::PanelRow& panelRow(int row);

    // --- board commands without their own code here (BoardCommands.h)
    void runCommand(plotwright::BoardCommand command);
    // Tool-mode setters: mode, sub-mode cleared; a construction under way is dropped.
    void setToolMode(int mode);

    // --- drawing
    void redraw() const;          // invalidates the client area
    void drawScene();             // renders the page inside the scene's context (paint)
    // The next paint draws the whole page, not only what changed since the last frame.
    void forgetFrame();
    // Reads the page's picture into exportBits: the frame the paint left in the scene's buffer when it
    // still shows the page as it is (`paintedFrameIsCurrent`), else the page rendered anew as the paint
    // renders it (only what changed, when it can); false before the buffer exists.
    bool renderToExportBits();
    // True when the last frame drawn is the page as it is now: same page, size, display type and scroll
    // position, the page's figure stream and each figure's shown, selected and highlighted flags as
    // then, and nothing invalidated since.
    bool paintedFrameIsCurrent();

    // --- view services
    // False when the file was not taken; `document.readFailure` then says why.
    bool loadDocument(const std::string& path);
    bool saveDocument(const std::string& path);
    // The document as its file holds it; empty when it cannot be written.
    std::string documentBytes();
    // True when the document differs from the one last read, saved or made new.
    bool isModified();
    void importExgFile(const std::string& path);
    void createButtonWindows(bool currentPageOnly);
    // The one place a button's window is made (the tools, loading, undo and redo, paste): the
    // button's caption and size at `GSButton::windowRect`, control id 201 + `number`; an older window
    // of the button goes first.
    void makeButtonWindow(GSButton& button, int number);
    void showPageButtons(int index);
    void reloadTurningMeshes();
    void reloadPageTurningMeshes();
    void refreshPageTextures();
    void reloadPageModels();
    void rebuildTextures();
    void rebuildTexturesHere();
    int attachToTurningMesh();
    GSText* addPointLabel(GSPoint* point, const std::string& text);
    GSText* addTextAt(const std::string& text, float x, float y);
    void setPageAnimationRate(float rate);
    void setAutoAnimation(bool on, const GVector3& centre, const GVector3& axis, float rate);
    // Every solid of the page resets its own rotation when each solid turns (the double-click's reset).
    void resetOwnRotations();

    // --- pictures
    bool saveToBitmapFile(const std::string& path);
    void copyScene(HDC dc, int x, int y, int width, int height);
    bool pasteClipboardPicture();

    // Runs the press hooks (an in-place text edit is finished before every left press).
    void finishTextEdit();

    // --- the pieces of the view
    std::array<std::unique_ptr<CDialog>, kPanelCount + 1> panels;  // row 1..31
    std::vector<uint8_t> exportBits;
    int exportRowBytes = 0;
    GShapeMgr* curPage = nullptr;  // owned by the document
    CSKDocument document;
    int reserved1 = 0;
    int reserved2 = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int showType = 1;
    GTiltedScene scene;
    ToolState tool;
    bool showAxis = false;
    bool snapGrid = true;
    bool axisOnChanging = true;
    bool autoAnimation = false;
    bool autoCreatePlane = true;
    CWnd textEdit;                 // the in-place text field
    GSText* editText = nullptr;    // not owned
    GSLine* turningAxis = nullptr;  // not owned
    float turningAngle = 0;
    bool turningSymmetric = false;
    GMySceneWindow* persWindow = nullptr;
    GMyBoxWindow* boxWindow = nullptr;
    GMy3ViewWindow* threeViewWindow = nullptr;
    int autoRotateKind = 0;
    int framesDrawn = 0;  // frames the paint drew (none before the initial update)
    int previewRenders = 0;  // pictures (preview, copy) that had to render the page again
    int partialFrames = 0;   // frames the paint drew within the damaged box only
    plotwright::BoardExtensions extensions{*this};

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    void OnRButtonDown(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnTimer(uintptr_t id) override;
    void OnSetFocus(HWND oldFocus) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // The in-place text field made as large as what is typed in it needs.
    void fitTextField();
    // The page into the current context: within the box that changed since the last frame when every
    // figure can be bounded (FrameDamage.h), else whole; the marks kept for the next.
    void renderPage();
    // What a frame showed: compared to tell whether the frame in the buffer is still the page's picture.
    struct FrameStamp {
        const GShapeMgr* page = nullptr;
        int width = 0, height = 0, showType = 0;
        float scrollX = 0, scrollY = 0;
        size_t content = 0;  // hash of the figure stream and the per-figure flags
        bool complete = false;  // the stream could be written (every figure has a record)
        bool operator==(const FrameStamp&) const = default;
    };
    FrameStamp frameStamp();
    void takeDocumentSettings();
    void resizeExportBits();
    void initPageTrace();
    // The mode's handler after a press: modes that return to the selection tool.
    bool buttonWindowsMade_ = false;
    // The document's bytes when it was last read, saved or made new.
    std::optional<std::string> unmodifiedBytes_;
    // The stamp of the frame the paint or the last picture left in the scene's buffer.
    std::optional<FrameStamp> paintedFrame_;
    // The marks of the last frame drawn (FrameDamage.h), when its figures could all be bounded: the
    // next paint draws only what changed since. Null when the buffer holds something else.
    std::unique_ptr<plotwright::FrameMarks> lastMarks_;
};

// The view made or focused last; null when it is gone.
WB_EXPORT CSKView* currentView();
WB_EXPORT void setCurrentView(CSKView* view);
