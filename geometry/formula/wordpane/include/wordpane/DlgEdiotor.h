#pragma once
// The formula editor: a resizable modal dialog (template 7000) that edits a formula-shape container in
// place through an off-screen buffer, with the select, creation, text and holder tools.
#include <flatfig/KShapeManager.h>
#include <flatfig/KText.h>
#include <osui/Dialogs.h>
#include <osui/ToolBar.h>

#include <list>

// Command ids of the editor's menu (and the first two of its tool bar).
enum : UINT {
    ID_K_SELECT = 52772, ID_K_TEXT = 52771, ID_K_AS = 52775, ID_K_SO = 52776, ID_K_BRACKET = 52777,
    ID_K_DETRUSTARROW = 52778, ID_K_RADICAL = 52783, ID_K_COVER = 52794, ID_K_UNCOVER = 52795,
    ID_K_PART = 52796, ID_K_UNPART = 52797, ID_K_INTERSECTION = 52798, ID_K_COMBINE = 52799,
    ID_K_EMPTGATHER = 52817, ID_K_RECT = 52773, ID_K_ELLIPSE = 52813, ID_K_UPFLAG = 52780,
    ID_K_DOWNFLAG = 52781, ID_K_FRACTION = 52782, ID_K_VECTOR = 52779, ID_K_TEXTRADICAL = 52805,
    ID_K_LINETYPE2 = 52810, ID_K_LINETYPE1 = 52806, ID_K_FONT = 52808, ID_K_COLOR = 52816, ID_K_COPY = 52814,
    ID_K_PASTE = 52815, ID_K_DELETE = 52812, ID_K_SELECTALL = 52811, ID_K_PI = 52784, ID_K_JIAO = 52785,
    ID_K_DU = 52786, ID_K_SANJIAO = 52787, ID_K_CHUIZHI = 52788, ID_K_PINGXING = 52789, ID_K_AERFA = 52790,
    ID_K_BETA = 52791, ID_K_GAMA = 52792, ID_K_BUDEN = 52802, ID_K_HELP = 65535
};
inline constexpr UINT IDD_FORMULA_EDITOR = 7000;
inline constexpr UINT IDR_FORMULA_MENU = 7001;
inline constexpr int IDC_FORMULA_TEXT = 7003;

// The editor's menu bar: pop-ups "画图", "编辑" and "插入" with the commands above, then "帮助".
WB_EXPORT HMENU CreateEditorMenu();
// The tool bar's pictures, select then text, each kEditorToolImage pixels square, side by side.
inline constexpr int kEditorToolImage = 16;
WB_EXPORT HBITMAP CreateEditorToolStrip();

// The off-screen buffer of the client area.
class WB_EXPORT CEditorMemDC {
public:
    CEditorMemDC() = default;
    CEditorMemDC(const CEditorMemDC&) = delete;
    CEditorMemDC& operator=(const CEditorMemDC&) = delete;
    virtual ~CEditorMemDC();
    // The first time a memory DC and a bitmap of the size; later only a new bitmap of the new size.
    void create(HDC reference, int width, int height);
    HDC getDC() const { return dc; }
    void release();

private:
    HDC dc = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    bool made = false;
};

class WB_EXPORT CDlgEdiotor : public CDialog {
public:
    CDlgEdiotor(KShapeManager* shapes, CWnd* parent = nullptr);
    ~CDlgEdiotor() override;

    // Modeless creation from template 7000 under `parent`.
    using CDialog::Create;
    BOOL Create(CWnd* parent);
    GVector2 getWindowSize() const;
    BOOL PreTranslateMessage(MSG* msg) override;

    int getToolType() const { return toolType; }
    int getDragState() const { return dragState; }
    const std::list<KShape*>& getCopyList() const { return copyList; }
    HWND getTextBox() const { return textEdit.m_hWnd; }

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT vk, UINT repeat, UINT flags) override;
    void OnClose() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Commands and keys (DlgEdiotor.cpp).
    bool runCommand(UINT id);
    void handleKey(UINT vk);
    void deleteSelection();
    void selectAll();
    void copySelection();
    void paste();
    void setLineWidth(int width, bool repaint);
    void chooseFont();
    void chooseColour();
    void decorate(int flag);
    void insertCharacter(const char* cp936);
    void createToolBar();
    void recentre();
    void repaint();
    template <class Action>
    void forSelected(Action action);

    // Mouse tools (MouseTools.cpp).
    void selectPress();
    bool selectMove(POINT pt);
    void selectRelease(POINT pt);
    void creationPress(POINT pt);
    void creationMove(POINT pt);
    void creationRelease(POINT pt);
    void updateCorners(POINT pt);
    void finishCreation(POINT pt);
    void textPress(POINT pt);
    void holderPress(POINT pt);
    void commitText();
    void openText(KText* text);
    void fitTextBox();
    void drawBand(POINT to) const;
    bool dragStarted(POINT pt);
    bool isCreationTool() const;

    CToolBarCtrl toolBar;  // select and text, in the band at the top
    HBITMAP toolStrip = nullptr;
    HMENU menu = nullptr;  // the menu bar
    bool ctrlDown = false;
    CEditorMemDC memDC;
    int clientWidth = 0, clientHeight = 0;
    GVector3 bkColor{255.0f, 255.0f, 255.0f};
    int toolType = 0;
    int dragState = 0;
    POINT anchorPt{0, 0};
    POINT lastPt{0, 0};
    int dragPhase = 1;
    KShape* curShape = nullptr;
    int hitCode = 0;
    CWnd textEdit;
    KText* editText = nullptr;
    KShapeManager* shapeMgr;
    std::list<KShape*> copyList;
};
