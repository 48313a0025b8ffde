#pragma once
// The plug-in's windows besides the board: the main menu along the bottom of the screen, the floating
// tool bar, the sub-menu panels, the example browser and the settings panel. All are borderless
// layered pop-ups drawn from pictures; their picture buttons post WM_BUTTON_CLICKED, handled while the
// message is pre-translated.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "osui/GfxTypes.h"
#include "osui/IconView.h"
#include "sketchdock/Commands.h"
#include "widgetry/ButtonList.h"

// What a command needs of the open board.
class WB_EXPORT CCmdFunc {
public:
    virtual ~CCmdFunc() = default;
    HWND hostWindow = nullptr;
    HWND boardWindow = nullptr;
    std::wstring documentPath;  // empty for a new board
};

namespace sketchdock {

enum DialogTemplateId : UINT {
    kHostDialogTemplate = 15000,
    kMenuTemplate = 15001,
    kPanelTemplate = 15002,
    kBrowserTemplate = 15004,
};

// A panel's fixed layout.
struct PanelLine {
    int firstRow, lastRow, y;
};
struct PanelTitle {
    const wchar_t* key;
    int left, top, width;
};
struct PanelLayout {
    SketchdockCommandId id;
    int width, height;
    UINT background;
    int dx;             // placed at the main-menu button's left - dx
    bool keepsPressed;  // the last pressed button stays drawn pressed
    bool staysOpen;
    int firstX, stepX;  // stepX 0: one column, the lines' y give the rows
    std::vector<PanelLine> lines;
    std::vector<PanelTitle> titles;
};
WB_EXPORT const PanelLayout* LayoutOf(SketchdockCommandId panel);
// The button records of a panel's table laid out on its grid.
WB_EXPORT BtnInfoList PanelRecords(const PanelLayout& layout);
// Button records of rows: pictures n to n + 3, the size of each.
WB_EXPORT BtnInfoList RowRecords(ButtonRows rows, const std::vector<POINT>& at, int side);
WB_EXPORT BtnInfoList MainMenuRecords(int screenWidth);
WB_EXPORT BtnInfoList FloatBarRecords();

// Where a panel draws a button's label: under the button and 15 pixels past each side, but not over the
// middle of the gap to a neighbour in its row, so that a long label wraps onto its second line instead
// of running into the next one's.
WB_EXPORT osui::gfx::RectF ButtonLabelRect(const tagBUTINFO& record, const BtnInfoList& records);
// Where a group title is drawn: its place, grown about its middle to hold `textWidth` on one line.
WB_EXPORT osui::gfx::RectF TitleRect(const PanelTitle& title, float textWidth);

}  // namespace sketchdock

// The base of every panel: placement above the main menu, layered drawing, labels and titles.
class WB_EXPORT CDlgBasic : public CDialogEx {
public:
    CDlgBasic();
    ~CDlgBasic() override;
    virtual void ShowPanel() {}

    void LoadPanelPicture(UINT id);
    void PlacePanel(int x, int y);
    void DrawMenuTexts(HDC memoryDc, const std::vector<sketchdock::PanelTitle>& titles);
    PngButtonList& Buttons() { return buttons; }
    const BtnInfoList& Records() const { return buttonInfos; }
    CPngButton* Button(int id) const;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}
    virtual void OnButtonClicked(int /*id*/) {}
    void MakeSurface();
    // Background, buttons, labels under them: the common picture of a panel, pushed to the screen.
    void PaintPanel(int srcX, int srcY, const std::vector<sketchdock::PanelTitle>& titles);

    PngButtonList buttons;
    BtnInfoList buttonInfos;
    HBITMAP background = nullptr;
    HDC memoryDc = nullptr;
};

class CResDlg;

// One sub-menu panel of the table of panels; the ten named classes only choose their row.
class WB_EXPORT CSubMenuDlg : public CDlgBasic {
public:
    explicit CSubMenuDlg(sketchdock::SketchdockCommandId id);
    BOOL OnInitDialog() override;
    void ShowPanel() override;
    const sketchdock::PanelLayout& Layout() const { return *layout_; }
    int LastCommand() const { return lastCommand_; }

protected:
    void OnButtonClicked(int id) override;

private:
    const sketchdock::PanelLayout* layout_;
    int lastCommand_ = 0;
};

class WB_EXPORT CEditDlg : public CSubMenuDlg {
public:
    CEditDlg() : CSubMenuDlg(sketchdock::kPanelEdit) {}
};
class WB_EXPORT CShapeDlg : public CSubMenuDlg {
public:
    CShapeDlg() : CSubMenuDlg(sketchdock::kPanelShape) {}
};
class WB_EXPORT CCreateDlg : public CSubMenuDlg {
public:
    CCreateDlg() : CSubMenuDlg(sketchdock::kPanelCreate) {}
};
class WB_EXPORT CMakeDlg : public CSubMenuDlg {
public:
    CMakeDlg() : CSubMenuDlg(sketchdock::kPanelMake) {}
};
class WB_EXPORT CTranslateDlg : public CSubMenuDlg {
public:
    CTranslateDlg() : CSubMenuDlg(sketchdock::kPanelTranslate) {}
};
class WB_EXPORT CAnimateDlg : public CSubMenuDlg {
public:
    CAnimateDlg() : CSubMenuDlg(sketchdock::kPanelAnimation) {}
};
class WB_EXPORT CMeasureDlg : public CSubMenuDlg {
public:
    CMeasureDlg() : CSubMenuDlg(sketchdock::kPanelMeasure) {}
};
class WB_EXPORT CFunctionDlg : public CSubMenuDlg {
public:
    CFunctionDlg() : CSubMenuDlg(sketchdock::kPanelFunction) {}
};
class WB_EXPORT CViewDlg : public CSubMenuDlg {
public:
    CViewDlg() : CSubMenuDlg(sketchdock::kPanelView) {}
};

// The example browser: thumbnails of the current category; a click imports that example.
class WB_EXPORT CResDlg : public CDialogEx {
public:
    CResDlg();
    ~CResDlg() override;
    BOOL OnInitDialog() override;
    void RefreshExamples();
    void SelectExampleCategory(int id);
    void LoadExample(int category, int index);
    int Category() const { return category; }
    CIconView& List() { return list; }
    CImageList& Images() { return images; }

    POINT origin{0, 0};
    HBITMAP background = nullptr;  // the Resource panel's, not owned

protected:
    BOOL OnEraseBkgnd(HDC dc) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int category = 0;
    CIconView list;
    CImageList images;
    HFONT font = nullptr;
};

class WB_EXPORT CResourceDlg : public CSubMenuDlg {
public:
    CResourceDlg() : CSubMenuDlg(sketchdock::kPanelResource) {}
    ~CResourceDlg() override;
    void ShowPanel() override;
    CResDlg& Browser() { return browser; }

private:
    CResDlg browser;
};

// The settings panel: five tabs over three pages of option buttons.
class WB_EXPORT CSetDlg : public CDlgBasic {
public:
    CSetDlg();
    ~CSetDlg() override;
    BOOL OnInitDialog() override;
    void ShowPanel() override;
    void ResetSettings();
    void RunSetting(int id);

    int currentPage = 0;
    int lockMoveOff = 1, createPlane = 1, autoAnimate = 0, showAxes = 0;
    int currentTab = sketchdock::kSetBasicTab;
    int bodyDisplay = 37504, projection = 37601, pointSize = 37104, lineWidth = 37203, lineType = 37213,
        planeColour = 37302;
    PngButtonList& PageButtons(int page) { return pages[page]; }
    PngButtonList& TabButtons() { return buttons; }

protected:
    void OnButtonClicked(int id) override;

private:
    void SetPageCheck(int page, int id, int on);
    void Choose(int page, int& remembered, int id);
    void OpenHelp();

    PngButtonList pages[3];
    BtnInfoList pageInfos[3];
};

// The floating tool bar: two columns of buttons at the left; drags by any point, collapses to a strip.
class WB_EXPORT CSKFloatBar : public CDlgBasic {
public:
    CSKFloatBar();
    BOOL OnInitDialog() override;
    void ShowPanel() override;
    int expanded = 1;
    int handleArmed = 0;
    // The collapse handle in screen coordinates.
    RECT Handle() const;

protected:
    void OnButtonClicked(int id) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnExitSizeMove() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Collapses the bar when the handle was pressed and the pointer is over it.
    bool CollapseAt(POINT screenPt);
};

// The main menu: sixteen buttons along the bottom of the screen; owns the panels and the float bar.
class WB_EXPORT CSketchdockMenu : public CDialogEx {
public:
    CSketchdockMenu();
    ~CSketchdockMenu() override;
    BOOL OnInitDialog() override;
    void ShowMenu();
    void HideSubMenus();
    void ShowSubMenu(sketchdock::SketchdockCommandId id);
    CDlgBasic* Panel(sketchdock::SketchdockCommandId id) const;
    CSetDlg* SetPanel() const;
    CResourceDlg* ResourcePanel() const;
    CPngButton* Button(int id) const;
    const std::list<CDlgBasic*>& Panels() const { return panels; }
    PngButtonList& Buttons() { return buttons; }
    // Refreshes the context and routes a click as the main menu's button would.
    void Click(int id);
    void DestroyPanels();

    int mode = 0;
    std::wstring documentPath;
    HWND hostWindow = nullptr, boardWindow = nullptr, hostDialogWindow = nullptr;
    HMODULE resourceModule = nullptr;
    int lastCommand = 0;
    bool loadFailed = false;  // the stored board did not load: it is never saved over
    CSKFloatBar floatBar;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}

private:
    void Paint();
    void RefreshContext();

    PngButtonList buttons;
    BtnInfoList buttonInfos;
    HBITMAP background = nullptr;
    HDC memoryDc = nullptr;
    RECT windowRect{};
    std::vector<std::pair<sketchdock::SketchdockCommandId, CDlgBasic*>> pointers;
    std::list<CDlgBasic*> panels;
};

namespace sketchdock {
// The main menu's routine (the float bar's for its tools, with no windows and mode 0): hides every
// panel, then runs a tool, shows a panel or exits.
WB_EXPORT void RunCommand(HWND hostDialog, HWND menuWindow, CCmdFunc& context, int id, int mode);
// The float bar's routine.
WB_EXPORT void RunFloatBarCommand(int id);
// A panel's routine: the row of its table (nothing for another id).
WB_EXPORT void RunPanelCommand(SketchdockCommandId panel, int id);
// The help document's path below the program folder.
WB_EXPORT std::string HelpDocumentPath();
// Opens documents with the desktop's program; tests see the path instead.
WB_EXPORT void SetDocumentOpenerForTests(std::function<void(const std::string&)> opener);
// The example's real path; empty when the name cannot be resolved below the program folder.
WB_EXPORT std::string ExamplePath(int category, int index);
}  // namespace sketchdock
