#pragma once
// CCatchScreenDlg: the capture window. It covers the screen with the picture of the screen frozen when
// the object was made, lets the user drag out and adjust a selection, annotate the frozen picture
// (rectangles, ellipses, arrows, the brush that wipes annotations, text) with undo, and finish, which
// writes the selection. Exported for the tests; the host reaches it only through StartCatchScreen.
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "snapframe/MyTracker.h"

class CTrueColorToolBar;

enum CaptureTool : int {
    TOOL_RECTANGLE = 1,
    TOOL_ELLIPSE = 2,
    TOOL_ARROW = 3,
    TOOL_TEXT = 4,
    TOOL_BRUSH = 5,
    TOOL_SELECT = 7,
};

inline constexpr UINT WM_CAPTURE_TEXT_BEGIN = 1032;
inline constexpr UINT WM_CAPTURE_DRAW_FEEDBACK = 1034;

// The commands of the capture window (the toolbar carries finish and cancel).
enum CaptureCommand : UINT {
    ID_CAPTURE_RECTANGLE = 32771,
    ID_CAPTURE_ELLIPSE = 32772,
    ID_CAPTURE_ARROW = 32773,
    ID_CAPTURE_BRUSH = 32774,
    ID_CAPTURE_TEXT = 32775,
    ID_CAPTURE_UNUSED = 32776,
    ID_CAPTURE_UNDO = 32777,
    ID_CAPTURE_SAVE = 32778,
    ID_CAPTURE_SAVE_AS = 32779,
    ID_CAPTURE_CANCEL = 32780,
    ID_CAPTURE_FINISH = 32781,
    ID_CAPTURE_RESIZE_TIP = 32783,
};

// The tooltip text of a command id (the string of the same id); empty for an id without one.
WB_EXPORT std::wstring CaptureTooltip(UINT id);

class WB_EXPORT CCatchScreenDlg : public CDialog {
public:
    static constexpr UINT IDD = 4007;

    CCatchScreenDlg();
    ~CCatchScreenDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // What the tests look at.
    bool HasSelection() const { return m_bHasSelection; }
    RECT Selection() const { return m_rectTracker.Normalised(); }
    CMyTracker& Tracker() { return m_rectTracker; }
    HWND ToolbarWindow() const;
    CaptureTool Tool() const { return m_tool; }
    COLORREF PenColour() const { return m_penColour; }
    bool TextMode() const { return m_bTextMode; }
    size_t UndoDepth() const { return m_undo.size(); }
    const std::wstring& TypedText() const { return m_typed; }
    POINT TextPosition() const { return m_textPos; }
    // The working picture's pixel (the frozen screen with its annotations).
    COLORREF WorkPixel(int x, int y) const;
    // The result of the file write of the last finishing command.
    bool Written() const { return m_written; }
    // False when the screen could not be read when the object was made.
    bool ScreenGrabbed() const { return m_grabbed; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;

private:
    struct Snapshot {
        RECT area;       // the part of the working picture it holds
        HBITMAP pixels;  // that part, as it was
    };

    void ChooseColourTool(CaptureTool tool);
    void ChooseFont();
    void Undo();
    void FinishWith(const std::string& path, bool hideToolbar);
    void SaveAs();
    void EndText();
    void CreateToolbar();
    void PlaceToolbar(int x, int y);
    void FollowSelection();
    void RepaintSelection();
    void CopyWorkToSnapshot();
    void PushUndo();
    bool PopUndo();
    void DrawShape(HDC dc, int penWidth);
    void CommitDrag();
    void OnDrawFeedback();
    void OnCharacter(wchar_t ch, LPARAM marker);
    void TypeCharacter(wchar_t ch);
    void Backspace();
    void PlaceCaret();
    void DropSelection();
    void ShowCursorFor(UINT hitTestArea);

    int m_cxScreen = 0;
    int m_cyScreen = 0;
    HDC m_workDc = nullptr;
    HBITMAP m_work = nullptr;  // the frozen screen with its annotations
    HDC m_snapDc = nullptr;
    HBITMAP m_snap = nullptr;  // the working picture before the current drag
    HDC m_cleanDc = nullptr;
    HBITMAP m_clean = nullptr;  // the screen as it was, for the brush
    CMyTracker m_rectTracker;
    std::unique_ptr<CTrueColorToolBar> m_toolbar;
    HCURSOR m_cursor = nullptr;

    bool m_bHasSelection = false;
    bool m_bDraggingNew = false;
    bool m_bFollow = false;
    bool m_bDrawing = false;
    bool m_bTextMode = false;
    bool m_bFirstChar = true;
    bool m_bFontChosen = false;
    int m_nHitCode = -1;
    CaptureTool m_tool = TOOL_SELECT;
    POINT m_start{};
    POINT m_end{};
    COLORREF m_penColour = RGB(255, 0, 0);

    HFONT m_font = nullptr;
    POINT m_textPos{};
    POINT m_lineStart{};
    int m_lineHeight = 0;
    SIZE m_lastChar{};
    std::vector<POINT> m_charPositions;
    std::wstring m_typed;
    std::vector<Snapshot> m_undo;
    bool m_written = false;
    bool m_grabbed = false;
};
