// The formula editor dialog: template, buffer, commands, keys, clipboard, painting and resizing.
#include "wordpane/DlgEdiotor.h"

#include <oscore/Text.h>
#include <osui/Controls.h>
#include <osui/Input.h>
#include <osui/Menus.h>
#include <osui/Messages.h>
#include <osui/NarrowText.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>

namespace {

constexpr int kToolBand = 25;  // the band at the top kept for the tool bar
constexpr UINT kToolBarId = 0xE800;  // the class library's standard tool-bar id
constexpr float kPasteOffset = 20.0f;
// COLORREF holds its bytes as 0x00BBGGRR, so this is red 255, green 255, blue 100.
constexpr COLORREF kColourDialogStart = 0x0064FFFF;

// The template, registered when the library loads. 387 x 145 dialog units of the 10-point System font.
const bool g_registered = [] {
    // Runs during static initialisation, so the template is known before a dialog is created from
    // IDD_FORMULA_EDITOR.
    DialogTemplate tmpl;
    tmpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // The rectangle is the dialog units doubled on both axes: 387 x 2 = 774 and 145 x 2 = 290.
    tmpl.rect = {0, 0, 774, 290};
    tmpl.title = L"二维编辑器";
    osui::RegisterDialogTemplate(IDD_FORMULA_EDITOR, tmpl);
    return true;
}();

struct ToolCommand {
    UINT id;
    int tool;
};
// The numbers end up in toolType, and MouseTools.cpp dispatches on them. Those that KindOfTool
// maps to a kind create a shape by dragging; 0, 3, 9, 10 and 11 map to none and have their own
// branches. A number changed here must change there too.
constexpr std::array<ToolCommand, 19> kToolCommands{{
    {ID_K_SELECT, 0},        {ID_K_TEXT, 3},     {ID_K_AS, 4},          {ID_K_SO, 5},
    {ID_K_BRACKET, 6},       {ID_K_DETRUSTARROW, 7}, {ID_K_RADICAL, 12}, {ID_K_COVER, 13},
    {ID_K_UNCOVER, 14},      {ID_K_PART, 15},    {ID_K_UNPART, 16},     {ID_K_INTERSECTION, 17},
    {ID_K_COMBINE, 18},      {ID_K_EMPTGATHER, 20}, {ID_K_RECT, 2},     {ID_K_ELLIPSE, 19},
    {ID_K_UPFLAG, 9},        {ID_K_DOWNFLAG, 10}, {ID_K_FRACTION, 11},
}};

struct InsertCommand {
    UINT id;
    const char* bytes;  // code page 936
};
constexpr std::array<InsertCommand, 10> kInsertCommands{{
    {ID_K_PI, "\xA6\xD0"},      {ID_K_JIAO, "\xA1\xCF"},  {ID_K_DU, "\xA1\xE3"},   {ID_K_SANJIAO, "\xA1\xF7"},
    {ID_K_CHUIZHI, "\xA1\xCD"}, {ID_K_PINGXING, "\xA1\xCE"}, {ID_K_AERFA, "\xA6\xC1"}, {ID_K_BETA, "\xA6\xC2"},
    {ID_K_GAMA, "\xA6\xC3"},    {ID_K_BUDEN, "\xA1\xD9"},
}};

// Sends the vector through a shape's own setter and getter, so the background gets the same
// conversion to COLORREF as the shapes drawn on it.
COLORREF ColourOf(const GVector3& c) {
    KRect probe;
    probe.setColor(c);
    return probe.getColor();
}

}  // namespace

// ---- the buffer ----

CEditorMemDC::~CEditorMemDC() { release(); }

// Serves as both first creation and resize. The first call makes the DC and keeps the bitmap it
// came with; later calls keep the DC and only swap in a bitmap of the new size.
void CEditorMemDC::create(HDC reference, int width, int height) {
    HBITMAP bitmap = CreateCompatibleBitmap(reference, width, height);
    if (!made) {
        dc = CreateCompatibleDC(reference);
        oldBitmap = SelectObject(dc, bitmap);
        made = true;
        return;
    }
    // SelectObject hands back the bitmap of the previous size, which is no longer selected and so
    // can be deleted.
    DeleteObject(SelectObject(dc, bitmap));
}

// May be called repeatedly: the dialog's destructor calls it and the buffer's own destructor calls
// it again, when made is already false.
void CEditorMemDC::release() {
    if (!made) return;
    DeleteObject(SelectObject(dc, oldBitmap));
    DeleteDC(dc);
    dc = nullptr;
    made = false;
}

// ---- the dialog ----

CDlgEdiotor::CDlgEdiotor(KShapeManager* shapes, CWnd* parent)
    : CDialog(IDD_FORMULA_EDITOR, parent), toolType(shapes->getShapeList().empty() ? 3 : 0), shapeMgr(shapes) {
    (void)g_registered;
}

CDlgEdiotor::~CDlgEdiotor() {
    // The copies are clones made by copySelection and belong to the dialog, not to the shape
    // manager.
    for (KShape* shape : copyList) delete shape;
    copyList.clear();
    memDC.release();
    if (menu) DestroyMenu(menu);
    if (toolStrip) DeleteObject(toolStrip);
}

BOOL CDlgEdiotor::Create(CWnd* parent) { return CDialog::Create(IDD_FORMULA_EDITOR, parent); }

GVector2 CDlgEdiotor::getWindowSize() const { return GVector2(float(clientWidth), float(clientHeight)); }

void CDlgEdiotor::createToolBar() {
    menu = CreateEditorMenu();
    SetMenu(m_hWnd, menu);
    toolStrip = CreateEditorToolStrip();
    toolBar.Create(WS_VISIBLE, this, kToolBarId, toolStrip, SIZE{kEditorToolImage, kEditorToolImage});
    toolBar.AddButton(ID_K_SELECT, 0, L"选取");
    toolBar.AddButton(ID_K_TEXT, 1, L"文本");
}

BOOL CDlgEdiotor::OnInitDialog() {
    CDialog::OnInitDialog();
    // Comes before the client area is measured, because attaching a menu takes height from it.
    createToolBar();
    RECT client;
    GetClientRect(&client);
    HDC windowDc = GetDC(m_hWnd);
    memDC.create(windowDc, client.right, client.bottom);
    ReleaseDC(m_hWnd, windowDc);
    textEdit.CreateEx(0, WC_EDIT, L"",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                          ES_WANTRETURN,
                      RECT{100, 100, 200, 200}, this, IDC_FORMULA_TEXT);
    // Whether this box is visible is the dialog's test for an open text: PreTranslateMessage,
    // insertCharacter and commitText all ask it.
    textEdit.ShowWindow(SW_HIDE);
    // The keys belong to the dialog while no text is open (the hidden text box must not take them).
    SetFocus();
    // FALSE tells the dialog manager that the focus has been set already; TRUE would let it move
    // the focus to a control.
    return FALSE;
}

void CDlgEdiotor::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    clientWidth = cx;
    clientHeight = cy;
    // A size message can arrive before OnInitDialog has made the tool bar, hence the handle check.
    if (toolBar.m_hWnd) toolBar.MoveWindow(0, 0, cx, toolBar.BarHeight());
    HDC windowDc = GetDC(m_hWnd);
    memDC.create(windowDc, cx, cy);
    ReleaseDC(m_hWnd, windowDc);
    recentre();
}

// Shifts the whole formula so that the middle of its bounds meets the middle of the client area.
// With a width of 600 and bounds from 10 to 50, the shift is (600 - 60) / 2 = 270, which takes the
// middle from 30 to 300.
void CDlgEdiotor::recentre() {
    if (shapeMgr->getShapeList().empty()) return;
    GVector2 low, high;
    shapeMgr->getSize(low, high);
    shapeMgr->changePos(GVector2((float(clientWidth) - (low.x + high.x)) / 2, (float(clientHeight) - (low.y + high.y)) / 2));
}

void CDlgEdiotor::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    HDC buffer = memDC.getDC();
    if (buffer) {
        HBRUSH background = CreateSolidBrush(ColourOf(bkColor));
        const RECT all{0, 0, clientWidth, clientHeight};
        FillRect(buffer, &all, background);
        DeleteObject(background);
        shapeMgr->draw(buffer);
        // Copies from row 25 down in both source and target, so shapes that reach into the band
        // are not painted over the tool bar.
        BitBlt(dc, 0, kToolBand, clientWidth, clientHeight, buffer, 0, kToolBand, SRCCOPY);
    }
    EndPaint(m_hWnd, &ps);
}

// Claims the erase as done. OnPaint fills the background in the buffer, and a separate erase on
// screen would flicker.
BOOL CDlgEdiotor::OnEraseBkgnd(HDC) { return TRUE; }

// Paints before it returns, since UpdateWindow sends WM_PAINT at once instead of leaving it to the
// message queue.
void CDlgEdiotor::repaint() {
    Invalidate(FALSE);
    UpdateWindow();
}

// Takes key presses ahead of normal dispatch only while the text box is hidden. With a text open
// they pass on, so Delete and Ctrl+C act on the text and not on the shapes.
BOOL CDlgEdiotor::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && !textEdit.IsWindowVisible()) {
        handleKey(UINT(msg->wParam));
        return TRUE;  // handled here only: a second delivery would act twice
    }
    return CDialog::PreTranslateMessage(msg);
}

void CDlgEdiotor::handleKey(UINT vk) {
    switch (vk) {
        case VK_BACK:
        case VK_DELETE: deleteSelection(); break;
        // Ctrl is remembered from its own key press until OnKeyUp clears it; the letter cases rely
        // on that flag.
        case VK_CONTROL: ctrlDown = true; break;
        case 'A': if (ctrlDown) selectAll(); break;
        case 'C': if (ctrlDown) copySelection(); break;
        case 'V': if (ctrlDown) paste(); break;
        default: break;
    }
}

void CDlgEdiotor::OnKeyDown(UINT vk, UINT repeat, UINT flags) { CDialog::OnKeyDown(vk, repeat, flags); }

void CDlgEdiotor::OnKeyUp(UINT vk, UINT repeat, UINT flags) {
    if (vk == VK_CONTROL) ctrlDown = false;
    CDialog::OnKeyUp(vk, repeat, flags);
}

void CDlgEdiotor::OnClose() {
    // Closing counts as a commit: an open text is stored in the shape manager, which belongs to
    // the caller and is still in use after the dialog ends.
    commitText();
    shapeMgr->clearSelect();
    CDialog::OnClose();
}

BOOL CDlgEdiotor::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_FORMULA_TEXT) {
        if (HIWORD(wParam) == EN_CHANGE) fitTextBox();
        return TRUE;
    }
    if (runCommand(id)) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Looks the id up in the tool table, then in the insert table, then among the single commands.
// False means the id is unknown here, and OnCommand passes it to the base class.
bool CDlgEdiotor::runCommand(UINT id) {
    for (const ToolCommand& c : kToolCommands) {
        if (c.id == id) {
            toolType = c.tool;
            // A creation tool starts a new shape only from state 0, so a state left by the
            // previous tool must not survive the switch.
            dragState = 0;
            return true;
        }
    }
    for (const InsertCommand& c : kInsertCommands) {
        if (c.id == id) {
            insertCharacter(c.bytes);
            return true;
        }
    }
    switch (id) {
        case ID_K_VECTOR: decorate(2); return true;
        case ID_K_TEXTRADICAL: decorate(1); return true;
        case ID_K_LINETYPE2: setLineWidth(3, false); return true;  // shows at the next repaint
        case ID_K_LINETYPE1: setLineWidth(1, true); return true;
        case ID_K_FONT: chooseFont(); return true;
        case ID_K_COLOR: chooseColour(); return true;
        case ID_K_COPY: copySelection(); return true;
        case ID_K_PASTE: paste(); return true;
        case ID_K_DELETE: deleteSelection(); return true;
        case ID_K_SELECTALL: selectAll(); return true;
        case ID_K_HELP: return true;
        default: return false;
    }
}

// Walks the manager's live list, so the action may change a shape but must not add or remove any.
template <class Action>
void CDlgEdiotor::forSelected(Action action) {
    for (KShape* shape : shapeMgr->getShapeList()) {
        if (shape->getSelected()) action(*shape);
    }
}

void CDlgEdiotor::deleteSelection() {
    shapeMgr->deleteSeleted();
    // The shape under the cursor may be among those just deleted, so the pointer must not be kept.
    curShape = nullptr;
    toolType = 0;
    repaint();
}

void CDlgEdiotor::selectAll() {
    for (KShape* shape : shapeMgr->getShapeList()) shape->setSelected(true);
    repaint();
}

// Replaces the previous copy, even with an empty one when nothing is selected. Clones keep the
// copy independent of later edits to the originals.
void CDlgEdiotor::copySelection() {
    for (KShape* shape : copyList) delete shape;
    copyList.clear();
    forSelected([&](KShape& shape) { copyList.push_back(shape.clone()); });
}

void CDlgEdiotor::paste() {
    shapeMgr->clearSelect();
    for (const KShape* copied : copyList) {
        // Clones again, so the copy list stays intact for the next paste. The offset counts from
        // the copied position: a shape at 10,40 lands at 30,60 on each paste.
        KShape* shape = copied->clone();
        shapeMgr->addShape(shape);
        shape->setSelected(true);
        // Code 9 moves the whole shape; selectMove treats the codes below it as a resize of one
        // shape.
        shape->change(GVector2(kPasteOffset, kPasteOffset), 9);
    }
    repaint();
}

void CDlgEdiotor::setLineWidth(int width, bool andRepaint) {
    forSelected([&](KShape& shape) { shape.setLineWide(width); });
    if (andRepaint) repaint();
}

void CDlgEdiotor::chooseFont() {
    LOGFONTW wide{};
    if (!osui::ShowFontDialog(m_hWnd, wide)) return;
    LOGFONTA font{};
    // LOGFONTA and LOGFONTW have the same layout up to the face name, so that part is copied as
    // bytes and the name is converted separately.
    std::memcpy(&font, &wide, offsetof(LOGFONTA, lfFaceName));
    os::CopyToCp936Buffer(std::wstring_view(wide.lfFaceName), font.lfFaceName, LF_FACESIZE);
    HDC dc = GetDC(m_hWnd);
    forSelected([&](KShape& shape) { shape.setFont(dc, font); });
    ReleaseDC(m_hWnd, dc);
    repaint();
}

void CDlgEdiotor::chooseColour() {
    const std::optional<COLORREF> chosen = osui::ShowColorDialog(m_hWnd, kColourDialogStart);
    if (!chosen) return;
    // Unpacks red from the lowest byte upwards: 0x00563412 becomes 18, 52, 86.
    const GVector3 rgb(float(*chosen & 0xFF), float((*chosen >> 8) & 0xFF), float((*chosen >> 16) & 0xFF));
    forSelected([&](KShape& shape) { shape.setColor(rgb); });
    repaint();
}

// A text reopened by double click takes the flag alone. A box for a new text has no KText yet, so
// the flag then goes to the selected texts.
void CDlgEdiotor::decorate(int flag) {
    if (editText) return editText->setRadicalFlag(flag);
    forSelected([&](KShape& shape) {
        if (shape.type() == 14) static_cast<KText&>(shape).setRadicalFlag(flag);
    });
}

void CDlgEdiotor::insertCharacter(const char* cp936) {
    if (!textEdit.IsWindowVisible()) return;
    // Appends at the end of the text, wherever the caret is.
    textEdit.SetWindowText(textEdit.GetWindowText() + osui::NarrowToWide(cp936, -1));
    fitTextBox();
}
