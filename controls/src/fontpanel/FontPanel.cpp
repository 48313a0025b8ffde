// The font and paragraph panel: the back window with its picture and the front dialog with the lists
// and picture buttons whose commands go to the bound edit control.
#include "widgetry/FontPanel.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "artbank/TextRes.h"
#include "oscore/Process.h"
#include "oscore/Text.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "tracebook/Tracebook.h"
#include "widgetry/ButtonList.h"
#include "widgetry/Library.h"
#include "widgetry/Resources.h"

using osui::rich::Align;
using osui::rich::CharFormat;
using osui::rich::ParaFormat;
namespace charmask = widgetry::charmask;
namespace paramask = widgetry::paramask;

namespace {

constexpr int kControlsTop = 18;
constexpr int kListItemHeight = 20;
// 200 twips are 10 points, as a point has 20 twips.
constexpr int kIndentTwips = 200;
// A Windows LOGFONT holds 32 characters for the face name, the closing null included, which leaves
// 31.
constexpr size_t kMaxFaceLength = 31;
constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;  // 0xF012
constexpr UINT kShowFront = WM_APP + 17;                 // posted by the back as it shows

// One picture button of the panel: id, text key, normal and pressed picture, place and size.
struct ButtonFace {
    int id;
    const wchar_t* key;
    UINT normal, pressed;
    int x, y, cx, cy;
};

// Every control at y 18, 3 pixels after the one before; the keyboard 10 pixels after, 6 higher.
constexpr ButtonFace kButtons[] = {
    {IDC_FONT_ITALIC, L"Italic", 5004, 5005, 192, kControlsTop, 27, 26},
    {IDC_FONT_BOLD, L"Bold", 5002, 5003, 222, kControlsTop, 27, 26},
    {IDC_FONT_UNDERLINE, L"Underline", 5006, 5007, 252, kControlsTop, 27, 26},
    {IDC_FONT_LEFT, L"LeftAlign", 5008, 5009, 282, kControlsTop, 27, 26},
    {IDC_FONT_RIGHT, L"RightAlign", 5010, 5011, 312, kControlsTop, 27, 26},
    {IDC_FONT_CENTER, L"Center", 5012, 5013, 342, kControlsTop, 27, 26},
    {IDC_FONT_BULLETS, L"Bullets", 5014, 5015, 372, kControlsTop, 27, 26},
    {IDC_FONT_START_INDENT, L"StartIndent", 5016, 5017, 402, kControlsTop, 27, 26},
    {IDC_FONT_RIGHT_INDENT, L"RightIndent", 5018, 5019, 432, kControlsTop, 27, 26},
    {IDC_FONT_KEYBOARD, L"keyboard", 5021, 5022, 469, kControlsTop - 6, 49, 38},
};
// These rectangles hold right and bottom edges, unlike the widths and heights in the button table.
// The names take 90 by 20 pixels, the sizes 50 by 20, and the colour button ends at 189, 3 before
// the italic button at 192.
constexpr RECT kNamesRect{14, kControlsTop, 104, kControlsTop + 20};
constexpr RECT kSizesRect{110, kControlsTop, 160, kControlsTop + 20};
constexpr RECT kColorRect{163, kControlsTop, 189, kControlsTop + 26};

// A premultiplied bitmap of this library's PNG picture `id`, or null (logged).
HBITMAP OwnPng(UINT id) {
    std::string bytes;
    CImage image;
    HBITMAP bitmap = nullptr;
    // The steps depend on each other and stop at the first that fails. LoadFromMemory reports
    // success as 0, while the other two report it as true.
    if (!widgetry::LoadOwnPicture(id, L"PNG", bytes) ||
        image.LoadFromMemory(bytes.data(), bytes.size()) != 0 || !CImageToBmp(image, bitmap))
        LogUser("widgetry", "CFontSetDlg", __LINE__, "picture %u missing", id);
    return bitmap;
}

// The panel's faces: normal, pressed, and the normal one for hover and disabled (the button frees
// a bitmap it holds twice once).
void SetFaces(CPngButton& button, const ButtonFace& face) {
    const HBITMAP normal = OwnPng(face.normal);
    button.m_hBmp[0] = button.m_hBmp[2] = button.m_hBmp[3] = normal;
    button.m_hBmp[1] = OwnPng(face.pressed);
}

// Every id other than right and center counts as left, so callers must pass only the three
// alignment ids.
Align AlignmentOf(int id) {
    return id == IDC_FONT_RIGHT ? Align::Right : id == IDC_FONT_CENTER ? Align::Center : Align::Left;
}

// Works in screen coordinates. The right and bottom edges lie outside, so two windows that touch
// never both claim a point; a null window contains nothing.
bool Contains(HWND window, POINT screen) {
    RECT r{};
    return window && GetWindowRect(window, &r) && screen.x >= r.left && screen.x < r.right &&
           screen.y >= r.top && screen.y < r.bottom;
}

// The one place where the chosen command is kept. No value means that none was set and the path is
// searched; an empty vector is a setting too and means no keyboard.
std::optional<std::vector<std::wstring>>& KeyboardSetting() {
    static std::optional<std::vector<std::wstring>> setting;
    return setting;
}

// Looks for the program in each folder of the colon-separated PATH and skips empty parts; a
// missing PATH counts as empty. With "/usr/bin:/bin" the first part ends at 8 and the second at
// 13, and start 14 then ends the loop.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t start = 0; start <= folders.size();) {
        // For the last folder find gives npos, which min turns into the length of the text.
        const size_t end = std::min(folders.find(':', start), folders.size());
        // With an error code exists does not throw over a folder it can't read; that folder counts
        // as one without the program.
        std::error_code error;
        if (end > start && std::filesystem::exists(
                               std::filesystem::path(folders.substr(start, end - start)) / program, error))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

namespace widgetry {

void StartOnScreenKeyboard() {
    const std::vector<std::wstring> command = OnScreenKeyboard();
    if (command.empty()) {
        LogUser("widgetry", "CFontSetDlg", __LINE__, "no on-screen keyboard is set or installed");
        return;
    }
    // Skips the program itself, the first element; the return for an empty command above makes
    // begin() + 1 valid.
    const std::vector<std::wstring> arguments(command.begin() + 1, command.end());
    if (!os::StartProcess(std::wstring_view(command.front()), arguments))
        LogUser("widgetry", "CFontSetDlg", __LINE__, "the on-screen keyboard does not start");
}

// An empty command switches the keyboard off, even if one could be found on the path.
void SetOnScreenKeyboard(std::vector<std::wstring> command) {
    KeyboardSetting() = std::move(command);
}

// Without a setting the path is searched on each call, so a keyboard installed while the program
// runs is found at the next press.
std::vector<std::wstring> OnScreenKeyboard() {
    if (KeyboardSetting()) return *KeyboardSetting();
    if (OnPath("onboard")) return {L"onboard"};
    return {};
}

}  // namespace widgetry

// ---- CFrontDialogBase ----

BOOL CFrontDialogBase::OnEraseBkgnd(HDC dc) {
    RECT all{};
    GetClientRect(&all);
    HBRUSH key = CreateSolidBrush(m_clrKey);
    FillRect(dc, &all, key);
    DeleteObject(key);
    // A nonzero answer tells the system that the background is done, so it does not erase with
    // another brush.
    return TRUE;
}

// ---- CBackDialogBase ----

CBackDialogBase::~CBackDialogBase() {
    if (m_hBackPicture) DeleteObject(m_hBackPicture);
    if (m_hMemDC) DeleteDC(m_hMemDC);
}

// The order matters: the picture sets the window's size, the window is then placed and painted,
// and the front dialog comes last because it copies the finished rectangle.
BOOL CBackDialogBase::OnInitDialog() {
    CDialog::OnInitDialog();
    // The template's caption, frame and child style give way to a plain popup, so the picture
    // alone shapes the window.
    ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_CHILD, WS_POPUP);
    // WS_EX_APPWINDOW would force the panel onto the taskbar.
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_LAYERED);
    std::string bytes;
    CImage image;
    if (widgetry::LoadOwnPicture(kFontBackPicture, L"PNG", bytes))
        image.LoadFromMemory(bytes.data(), bytes.size());
    m_szPicture = SIZE{image.GetWidth(), image.GetHeight()};
    CImageToBmp(image, m_hBackPicture);
    // Keeps the window at least 1 by 1 pixel when no picture was loaded.
    const int cx = std::max<int>(m_szPicture.cx, 1), cy = std::max<int>(m_szPicture.cy, 1);
    // Despite its name this is the whole primary screen, taskbar included. On a screen 1920 wide a
    // picture 540 wide starts at x 690.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SetWindowPos(nullptr, (work.right - cx) / 2, (work.bottom - cy) / 2, cx, cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    HDC dc = GetDC(m_hWnd);
    PaintTransBkgnd(this, dc, m_hMemDC, m_hBackPicture, 0, 0, 0);
    ReleaseDC(m_hWnd, dc);
    m_pFrontDlg = CreateFrontDialog();
    FollowWithFront();
    return FALSE;  // the focus stays where it is
}

// Goes by the visibility at this moment. OnShowWindow can't use it, since its notice arrives
// before the visibility changes, and passes the state itself.
void CBackDialogBase::FollowWithFront() { FollowWithFront(IsWindowVisible() != FALSE); }

void CBackDialogBase::FollowWithFront(bool shown) {
    // OnMove and OnSize can run before OnInitDialog has made the front dialog, and
    // CreateFrontDialog may have returned null.
    if (!m_pFrontDlg || !::IsWindow(m_pFrontDlg->m_hWnd)) return;
    RECT r{};
    GetWindowRect(&r);
    // Owned by the back window, the front stays above it in the z-order.
    m_pFrontDlg->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown without activation, so the keyboard stays with the edit control.
    m_pFrontDlg->ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The front dialog is a window of its own and not a child of this one, so it has to be moved along
// by hand.
void CBackDialogBase::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    FollowWithFront();
}

void CBackDialogBase::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    FollowWithFront();
}

void CBackDialogBase::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (!show) return FollowWithFront(false);
    // The notice comes before the back shows, and the desktop stacks windows in the order they come up:
    // the front comes up again once the back stands, above it.
    PostMessage(kShowFront);
}

LRESULT CBackDialogBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != kShowFront) return CDialog::WindowProc(msg, wParam, lParam);
    // The message was posted, so by now the panel may be hidden again or the front dialog
    // destroyed.
    if (IsWindowVisible() && m_pFrontDlg && ::IsWindow(m_pFrontDlg->m_hWnd)) {
        // The front dialog may already be visible, for instance after PlaceBeside, and showing it
        // again would not restack it; hiding it first makes it come up anew.
        m_pFrontDlg->ShowWindow(SW_HIDE);
        FollowWithFront(true);
    }
    return 0;
}

// A press over one of the front dialog's buttons is only remembered here and becomes a click in
// OnLButtonUp. A press anywhere else drags the panel.
void CBackDialogBase::OnLButtonDown(UINT, POINT pt) {
    // The handles are fetched at the first press and kept until OnDestroy, so a button made later
    // would not be noticed.
    if (m_buttons.empty()) m_buttons = FrontButtons();
    POINT screen = pt;
    ClientToScreen(&screen);
    const auto hit =
        std::find_if(m_buttons.begin(), m_buttons.end(), [&](HWND b) { return Contains(b, screen); });
    if (hit != m_buttons.end()) {
        m_pressed = *hit;
        return;
    }
    // The panel has no caption, so this asks the system for the same move that dragging a caption
    // starts; the front dialog follows through OnMove.
    SendMessage(WM_SYSCOMMAND, kMoveByCaption, MAKELPARAM(screen.x, screen.y));
}

void CBackDialogBase::OnLButtonUp(UINT, POINT) {
    if (!m_pressed) return;
    // Posted, not sent, so the command runs after this handler has returned and m_pressed is
    // cleared; a command such as the colour choice may keep a dialog open for long. The id goes in
    // the low word and the notice in the high word, as CFontSetDlg::OnCommand splits them.
    if (m_pFrontDlg && ::IsWindow(m_pressed))
        m_pFrontDlg->PostMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_pressed), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(m_pressed));
    m_pressed = nullptr;
}

void CBackDialogBase::OnDestroy() {
    // Destroys only the window. The object stays, and ~CFontSetBackDlg deletes it.
    if (m_pFrontDlg && ::IsWindow(m_pFrontDlg->m_hWnd)) m_pFrontDlg->DestroyWindow();
    // These handles die with the front dialog; an empty list makes the next press fetch new ones.
    m_buttons.clear();
    m_pressed = nullptr;
    CDialog::OnDestroy();
}

// ---- CFontSetBackDlg ----

CFontSetBackDlg::~CFontSetBackDlg() {
    // The window must go while this object is still whole: OnDestroy uses m_pFrontDlg, which is
    // deleted right after.
    if (::IsWindow(m_hWnd)) DestroyWindow();
    delete m_pFrontDlg;
    m_pFrontDlg = nullptr;
}

// The resources object lives until Create has returned. Create runs OnInitDialog before that, so
// the front dialog is made within this call too.
BOOL CFontSetBackDlg::CreatePanel() {
    widgetry::LibraryResources resources;
    return Create(kFontBackTemplate, m_pParentWnd);
}

// Returns null when the window can't be made, after deleting the object. Otherwise the caller
// keeps the pointer in m_pFrontDlg, and the destructor deletes it.
CFrontDialogBase* CFontSetBackDlg::CreateFrontDialog() {
    auto* front = new CFontSetDlg(this);
    BOOL made = FALSE;
    {
        widgetry::LibraryResources resources;
        made = front->Create(kFontFrontTemplate, this);
    }
    if (!made) {
        LogUser("widgetry", "CFontSetBackDlg", __LINE__, "the panel's front dialog was not made");
        delete front;
        return nullptr;
    }
    return front;
}

// The cast holds because CreateFrontDialog makes nothing but a CFontSetDlg.
CFontSetDlg* CFontSetBackDlg::FrontDialog() const {
    return static_cast<CFontSetDlg*>(m_pFrontDlg);
}

std::vector<HWND> CFontSetBackDlg::FrontButtons() const {
    return FrontDialog() ? FrontDialog()->ButtonWindows() : std::vector<HWND>{};
}

// Places the panel directly above the edit control, or below it where there is no room. With a
// panel 60 high, an edit top of 100 gives 40, while a top of 30 gives -30 and so the edit's bottom
// is taken.
void CFontSetBackDlg::PlaceBeside(const RECT& edit) {
    RECT client{};
    GetClientRect(&client);
    int top = edit.top - (client.bottom - client.top);
    // Tested before the conversion to screen coordinates, so 0 here is the top of the parent's
    // client area and not of the screen.
    if (top < 0) top = edit.bottom;
    POINT at{edit.left, top};
    // A popup is placed in screen coordinates, while the edit rectangle is in the parent's.
    if (m_pParentWnd && (GetStyle() & WS_POPUP)) m_pParentWnd->ClientToScreen(&at);
    SetWindowPos(HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    FollowWithFront();
}

// ---- CFontSetDlg ----

CFontSetDlg::CFontSetDlg(CWnd* back) : CFrontDialogBase(kFontFrontTemplate, back) {}

CFontSetDlg::~CFontSetDlg() {
    // Done here so that OnDestroy can still reach the buttons, the image list and the device
    // contexts, which are members of this class.
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

// Gives null for any id outside the table of picture buttons, the colour button included;
// OnCommand uses that to tell its own commands from others.
CPngButton* CFontSetDlg::Button(int id) {
    for (auto& b : m_buttons)
        if (b->GetDlgCtrlID() == id) return b.get();
    return nullptr;
}

// The colour button is not part of m_buttons, so it is added by itself. The handles are good only
// until OnDestroy.
std::vector<HWND> CFontSetDlg::ButtonWindows() const {
    std::vector<HWND> out{m_btnColor.m_hWnd};
    for (const auto& b : m_buttons) out.push_back(b->m_hWnd);
    return out;
}

void CFontSetDlg::MakeControls() {
    m_cbNames.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, kNamesRect, this, IDC_FONT_NAMES);
    // Unlike the names, this list has a field to type in, which EnterTypedSize reads.
    m_cbSizes.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, kSizesRect, this, IDC_FONT_SIZES);
    for (CComboBox* list : {static_cast<CComboBox*>(&m_cbNames), static_cast<CComboBox*>(&m_cbSizes)})
        list->SetItemHeight(0, kListItemHeight);
    m_btnColor.Create(L"", WS_VISIBLE | BS_OWNERDRAW, kColorRect, this, IDC_FONT_COLOR);
    m_btnColor.SetColor(m_clrText);
    HDC dc = GetDC(m_hWnd);
    // One memory context serves all the picture buttons, so it may be deleted only after they are
    // gone; OnDestroy keeps that order.
    m_hButtonMemDC = CreateCompatibleDC(dc);
    m_hButtonDC = dc;  // kept: the buttons draw straight onto the dialog
    for (const ButtonFace& face : kButtons) {
        auto button = std::make_unique<CPngButton>();
        button->Create(L"", WS_VISIBLE | BS_OWNERDRAW,
                       RECT{face.x, face.y, face.x + face.cx, face.y + face.cy}, this,
                       static_cast<UINT>(face.id));
        button->m_hMemDC = m_hButtonMemDC;
        button->m_hDestDC = m_hButtonDC;
        // The button paints on the dialog's context, not its own, so it has to know its place
        // within the dialog.
        button->m_nPosX = face.x;
        button->m_nPosY = face.y;
        button->m_strTextKey = face.key;
        button->SetCheckStytle(TRUE);
        SetFaces(*button, face);
        button->SetTooltip(GetText(face.key).c_str());
        m_buttons.push_back(std::move(button));
    }
}

void CFontSetDlg::MakeImageList() {
    m_imageList.Create(kFontImageSize, kFontImageSize);
    m_imageList.SetBkColor(kFontImageBackground);
    // Image i comes from picture kFontFirstImage + i, so the pictures must stay numbered without
    // gaps and in this order.
    for (int i = 0; i < kFontImageCount; ++i) {
        const UINT id = kFontFirstImage + UINT(i);
        HBITMAP picture = widgetry::LoadOwnBitmap(id);
        if (!picture) LogUser("widgetry", "CFontSetDlg", __LINE__, "picture %u missing", id);
        m_imageList.Add(picture);  // a missing one keeps its place, so the indexes stay
    }
}

void CFontSetDlg::ReadTexts() {
    SetWindowTextW(m_hWnd, GetText(L"Font").c_str());
    SetWindowTextW(m_btnColor.m_hWnd, GetText(L"Color").c_str());
}

// Nothing of the text bank is held here between calls, so there is nothing to let go.
void* CFontSetDlg::TextsReleased(void*) {
    return nullptr;
}

// The argument is the pointer that OnInitDialog registered. OnDestroy takes the registration back,
// so the pointer is not used after the dialog is gone.
void* CFontSetDlg::TextsChanged(void* dlg) {
    if (auto* self = static_cast<CFontSetDlg*>(dlg); self && ::IsWindow(self->m_hWnd)) self->ReadTexts();
    return nullptr;
}

// The controls must exist before the lists are filled and the toggles shown, and the enumeration
// must run before FillFonts, which reads its records.
BOOL CFontSetDlg::OnInitDialog() {
    CFrontDialogBase::OnInitDialog();
    MakeControls();
    MakeImageList();
    ReadTexts();
    AddTextNotify(&CFontSetDlg::TextsReleased, &CFontSetDlg::TextsChanged, this);
    m_fonts.EnumerateFonts(m_hWnd);
    m_cbNames.FillFonts(m_fonts);
    const int sel = m_cbNames.GetCurSel();
    CWizFontsEnumerator::Font* font = nullptr;
    // The item data is an index into the records, not the position in the list. With no selection
    // font stays null and the sizes list takes the standard sizes.
    if (sel != CB_ERR && m_cbNames.GetItemData(sel) < m_fonts.m_fonts.size())
        font = &m_fonts.m_fonts[m_cbNames.GetItemData(sel)];
    // Must come before the style flags are read: for a raster face this call is what enumerates
    // the styles and sets stylesKnown.
    m_cbSizes.FillSizes(font);
    // A raster face offers only the styles it has; outline faces have all three.
    const bool known = font && font->stylesKnown;
    ::EnableWindow(Button(IDC_FONT_ITALIC)->m_hWnd, !known || font->italic);
    ::EnableWindow(Button(IDC_FONT_BOLD)->m_hWnd, !known || font->bold);
    ::EnableWindow(Button(IDC_FONT_UNDERLINE)->m_hWnd, TRUE);
    ShowToggle(IDC_FONT_ITALIC, m_bItalic);
    ShowToggle(IDC_FONT_BOLD, m_bBold);
    ShowToggle(IDC_FONT_UNDERLINE, m_bUnderline);
    ShowToggle(IDC_FONT_BULLETS, m_bBullets);
    // m_nAlignment holds the id of a button, so comparing ids leaves exactly that one pressed.
    for (int id : {IDC_FONT_LEFT, IDC_FONT_RIGHT, IDC_FONT_CENTER}) ShowToggle(id, id == m_nAlignment);
    // A target bound before the dialog existed could not get the state then, as the lists had no
    // selection; it gets it now.
    if (m_pTarget) ApplyState();
    return FALSE;  // the focus stays in the edit control
}

void CFontSetDlg::OnDestroy() {
    // Comes first, so no text change can reach the dialog while it is being taken apart.
    DelTextNotify(this);
    // The buttons go before the two contexts they draw with.
    m_buttons.clear();
    m_imageList.DeleteAll();
    // A context from GetDC is given back with ReleaseDC, while one from CreateCompatibleDC is
    // deleted.
    if (m_hButtonDC) ReleaseDC(m_hWnd, m_hButtonDC);
    if (m_hButtonMemDC) DeleteDC(m_hButtonMemDC);
    m_hButtonDC = m_hButtonMemDC = nullptr;
    CFrontDialogBase::OnDestroy();
}

// A new target takes the panel's state as its default format. Nothing here deletes the target, so
// pass null to unbind it before it goes away.
void CFontSetDlg::Bind(widgetry::IFontFormatTarget* target) {
    m_pTarget = target;
    if (m_pTarget) ApplyState(true);
}

// Collects the whole panel state for ApplyState, which makes sure that a face and a size are
// selected.
CharFormat CFontSetDlg::StateFormat() const {
    CharFormat f;
    f.bold = m_bBold;
    f.italic = m_bItalic;
    f.underline = m_bUnderline;
    // The format counts in twips, 20 to a point, so size 14 becomes 280.
    f.twips = m_cbSizes.GetSelectedSize() * 20;
    f.colour = m_clrText;
    f.face = m_cbNames.GetSelectedFace().substr(0, kMaxFaceLength);
    f.charset = 0;  // the whole state sets the character set too, to 0, as every other field it names
    return f;
}

void CFontSetDlg::ApplyState(bool asDefault) {
    // Without a selected face or size the format would carry an empty name or height 0, so nothing
    // is applied at all.
    if (!m_pTarget || m_cbNames.GetCurSel() == CB_ERR || m_cbSizes.GetCurSel() == CB_ERR) return;
    if (asDefault)
        m_pTarget->SetDefaultCharFormat(charmask::kPanelState, StateFormat());
    else
        m_pTarget->SetSelectionCharFormat(charmask::kPanelState, StateFormat());
    FocusEditor();
}

// Brings the panel in line with a given format. With apply unset only the lists and the toggles
// change; the colour is left out and the target is not touched.
void CFontSetDlg::SetFormat(int points, const std::wstring& face, COLORREF colour, int styles, BOOL apply) {
    // A face that is not listed falls back to the first entry.
    if (!m_cbNames.SelectFace(face) && m_cbNames.GetCount() > 0) m_cbNames.SetCurSel(0);
    // A size missing from the list is added to it; 0 or less keeps the present one.
    if (points > 0) m_cbSizes.SelectSize(points);
    // The styles are bits: 1 bold, 2 italic, 4 underline, so 5 means bold and underlined.
    m_bBold = (styles & 1) != 0;
    m_bItalic = (styles & 2) != 0;
    m_bUnderline = (styles & 4) != 0;
    ShowToggle(IDC_FONT_BOLD, m_bBold);
    ShowToggle(IDC_FONT_ITALIC, m_bItalic);
    ShowToggle(IDC_FONT_UNDERLINE, m_bUnderline);
    if (!apply) return;
    m_clrText = colour;
    m_btnColor.SetColor(colour);
    m_btnColor.Invalidate(TRUE);
    ApplyState();
}

void CFontSetDlg::FocusEditor() const {
    // While a list is open the keys are the list's; the editor takes them back when it closes.
    if (m_cbNames.GetDroppedState() || m_cbSizes.GetDroppedState()) return;
    // The target can outlive its window, so the handle is tested before the focus goes there.
    if (m_pTarget && ::IsWindow(m_pTarget->FormatWindow())) ::SetFocus(m_pTarget->FormatWindow());
}

// The mask names the fields that count, so callers fill in just those and leave the others at
// their defaults.
void CFontSetDlg::ApplyChar(uint32_t mask, const CharFormat& format) {
    if (!m_pTarget) return;
    m_pTarget->SetSelectionCharFormat(mask, format);
    FocusEditor();
}

void CFontSetDlg::ApplyPara(uint32_t mask, const ParaFormat& format) {
    if (!m_pTarget) return;
    m_pTarget->SetSelectionParaFormat(mask, format);
    FocusEditor();
}

void CFontSetDlg::ShowToggle(int id, bool on) {
    CPngButton* button = Button(id);
    if (!button) return;
    button->SetCheck(on);
    // A disabled button keeps its disabled look; its check is still recorded above.
    if (button->m_eStatus != BTN_DISABLE) button->SetButtonStatus(on ? BTN_PRESSED : BTN_NORMAL);
    button->Invalidate(TRUE);
}

// state refers to one of the three members read below, so it has to flip before the format is
// built. All three styles are filled in, but the mask applies only the one that changed.
void CFontSetDlg::Toggle(int id, bool& state, uint32_t mask) {
    state = !state;
    ShowToggle(id, state);
    CharFormat f;
    f.bold = m_bBold;
    f.italic = m_bItalic;
    f.underline = m_bUnderline;
    ApplyChar(mask, f);
}

void CFontSetDlg::Align(int id) {
    m_nAlignment = id;
    // The three act as one group: pressing one releases the others, and pressing it again keeps it
    // down.
    for (int each : {IDC_FONT_LEFT, IDC_FONT_RIGHT, IDC_FONT_CENTER}) ShowToggle(each, each == id);
    ParaFormat p;
    p.align = AlignmentOf(id);
    ApplyPara(paramask::kAlignment, p);
}

void CFontSetDlg::ChooseColour() {
    long start = 0, end = 0;
    // Noted before the dialog opens, because the selection is set again from these values
    // afterwards.
    if (m_pTarget) m_pTarget->GetSelection(start, end);
    const HWND owner = m_pTarget ? m_pTarget->FormatWindow() : m_hWnd;
    // The panel stands on top of the board; while the dialog is up it steps down, so the dialog shows.
    const HWND back = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // Remembered so that a panel that was not topmost is not made so afterwards.
    const bool topmost = back && (GetWindowLongPtr(back, GWL_EXSTYLE) & WS_EX_TOPMOST);
    if (topmost) ::SetWindowPos(back, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const std::optional<COLORREF> chosen = osui::ShowColorDialog(owner, m_clrText);
    if (topmost) ::SetWindowPos(back, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (chosen) {
        m_clrText = *chosen;
        m_btnColor.SetColor(m_clrText);
        m_btnColor.Invalidate(TRUE);
    }
    // The selection comes back and takes the panel's colour, also when the dialog was cancelled.
    if (m_pTarget) m_pTarget->SetSelection(start, end);
    CharFormat f;
    f.colour = m_clrText;
    ApplyChar(charmask::kColor, f);
}

void CFontSetDlg::OnSizeTyped() {
    // The list is closed first, because FocusEditor does nothing while a list is open.
    m_cbSizes.ShowDropDown(FALSE);
    const int size = m_cbSizes.EnterTypedSize();
    // Input that gives no size changes nothing, and the focus stays in the field for another try.
    if (size <= 0) return;
    CharFormat f;
    f.twips = size * 20;
    ApplyChar(charmask::kSize, f);
}

void CFontSetDlg::Command(int id, int notice) {
    // Closing a list gives the focus back whether or not an entry was chosen. While the list is
    // open a changed selection is applied, but FocusEditor leaves the keys to the list.
    if ((id == IDC_FONT_NAMES || id == IDC_FONT_SIZES) && notice == CBN_CLOSEUP) return FocusEditor();
    switch (id) {
        case IDC_FONT_NAMES:
            if (notice == CBN_SELCHANGE) {
                CharFormat f;
                f.face = m_cbNames.GetSelectedFace().substr(0, kMaxFaceLength);
                ApplyChar(charmask::kFace, f);
            }
            return;
        case IDC_FONT_SIZES:
            if (notice == CBN_SELCHANGE) {
                CharFormat f;
                f.twips = m_cbSizes.GetSelectedSize() * 20;
                ApplyChar(charmask::kSize, f);
            }
            return;
        default:
            break;
    }
    // The list ids have returned above, so what remains are buttons, and those act on a click
    // only.
    if (notice != BN_CLICKED) return;
    switch (id) {
        case IDC_FONT_BOLD:
            Toggle(id, m_bBold, charmask::kBold);
            return;
        case IDC_FONT_ITALIC:
            Toggle(id, m_bItalic, charmask::kItalic);
            return;
        case IDC_FONT_UNDERLINE:
            Toggle(id, m_bUnderline, charmask::kUnderline);
            return;
        case IDC_FONT_COLOR:
            ChooseColour();
            return;
        case IDC_FONT_LEFT:
        case IDC_FONT_RIGHT:
        case IDC_FONT_CENTER:
            Align(id);
            return;
        case IDC_FONT_BULLETS: {
            m_bBullets = !m_bBullets;
            ShowToggle(id, m_bBullets);
            ParaFormat p;
            p.numbering = m_bBullets ? osui::rich::kBullet : osui::rich::kNoNumbering;
            ApplyPara(paramask::kNumbering, p);
            return;
        }
        case IDC_FONT_START_INDENT:
        case IDC_FONT_RIGHT_INDENT: {
            // Indenting is a single action with no lasting state, so the button springs back; each
            // press applies 200 twips one way or the other.
            ShowToggle(id, false);
            ParaFormat p;
            p.indentTwips = id == IDC_FONT_START_INDENT ? kIndentTwips : -kIndentTwips;
            ApplyPara(paramask::kStartIndent, p);
            return;
        }
        case IDC_FONT_KEYBOARD:
            // The button springs back at once, and the focus returns to the editor below so that
            // the keys typed on the on-screen keyboard arrive there.
            ShowToggle(id, false);
            widgetry::StartOnScreenKeyboard();
            FocusEditor();
            return;
        default:
            return;
    }
}

// Also receives the clicks that the back window posts from OnLButtonUp. Ids that belong to no
// control of the panel go on to the base class.
BOOL CFontSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), notice = HIWORD(wParam);
    if (id == IDC_FONT_NAMES || id == IDC_FONT_SIZES || id == IDC_FONT_COLOR || Button(id)) {
        Command(id, notice);
        return TRUE;
    }
    return CFrontDialogBase::OnCommand(wParam, lParam);
}

bool CFontSetDlg::OverLists(POINT screen) const {
    return Contains(m_cbNames.m_hWnd, screen) || Contains(m_cbSizes.m_hWnd, screen);
}

BOOL CFontSetDlg::PreTranslateMessage(MSG* msg) {
    // Enter in the size field applies the typed number and goes no further.
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_cbSizes.m_hWnd && msg->wParam == VK_RETURN) {
        OnSizeTyped();
        return TRUE;
    }
    // The base class would treat Enter as OK and Escape as Cancel, which would close the panel.
    // FALSE lets the key go on to its window as an ordinary message.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return FALSE;
    return CFrontDialogBase::PreTranslateMessage(msg);
}

LRESULT CFontSetDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEACTIVATE) {
        // WM_MOUSEACTIVATE carries no position, so the cursor is asked for it.
        POINT cursor{};
        GetCursorPos(&cursor);
        // Only the two lists take the keyboard; a press anywhere else leaves the edit control active.
        return OverLists(cursor) ? MA_ACTIVATE : MA_NOACTIVATE;
    }
    return CFrontDialogBase::WindowProc(msg, wParam, lParam);
}
