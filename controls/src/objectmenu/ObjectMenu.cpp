// One object menu: its background and column of buttons by kind, its placement on the screens, the
// toggle faces and the command rules of a press.
#include "widgetry/ObjectMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Input.h"
#include "osui/Screens.h"

namespace {

// The button at index n stands at y = 4 + 38n, so the third one is at 80, and its 34 pixels leave
// a gap of 4 to the next.
constexpr int kButtonX = 2, kButtonTop = 4, kButtonPitch = 38, kButtonSize = 34;
constexpr int kFirstToggleKind = 7;  // kind 7 has neither Lock nor Top

// The id is the command OnButton receives. The key both finds the row for LayoutOf's lists and
// names the tooltip text. Where normal and pressed are equal, as for Group, the button looks the
// same in both states until SetFace gives it other pictures.
struct ButtonKind {
    const wchar_t* key;
    int id;
    UINT normal, pressed;
};

// Every button but kind 7's, by tooltip key.
constexpr ButtonKind kButtons[] = {
    {L"ManRead", OBJECT_MENU_MAN_READ, 30758, 30759}, {L"WomanRead", OBJECT_MENU_WOMAN_READ, 30760, 30761},
    {L"Translate", OBJECT_MENU_TRANSLATE, 30762, 30763}, {L"Copy", OBJECT_MENU_COPY, 30780, 30781},
    {L"Clone", OBJECT_MENU_CLONE, 30768, 30769},       {L"Top", OBJECT_MENU_TOP, 30770, 30785},
    {L"Delete", OBJECT_MENU_DELETE, 30764, 30765},     {L"Lock", OBJECT_MENU_LOCK, 30774, 30791},
    {L"Mirror", OBJECT_MENU_MIRROR, 30772, 30773},     {L"Link", OBJECT_MENU_LINK, 30778, 30779},
    {L"Group", OBJECT_MENU_GROUP, 30776, 30776},       {L"Save", OBJECT_MENU_SAVE, 30787, 30788},
};

struct KindLayout {
    UINT background;
    std::vector<const wchar_t*> keys;
};

// Indexed by kind, so the rows have to stay in kind order, and the keys run down the column. A
// kind outside the table is clamped to the nearest end: -1 gets row 0. Kind 7 has a background
// here but no keys, because SetButtonInfo takes its buttons from kKind7Buttons.
const KindLayout& LayoutOf(int kind) {
    static const std::array<KindLayout, kObjectMenuKinds> layouts = {{
        {30786, {L"Copy", L"Clone", L"Top", L"Delete", L"Lock", L"Mirror", L"Link", L"Save"}},
        {30755, {L"ManRead", L"WomanRead", L"Translate", L"Copy", L"Clone", L"Top", L"Delete", L"Lock", L"Save"}},
        {30755, {L"Copy", L"Clone", L"Top", L"Delete", L"Lock", L"Mirror", L"Link", L"Group", L"Save"}},
        {30789, {L"Copy", L"Clone", L"Top", L"Delete", L"Lock"}},
        {30790, {L"Copy", L"Clone", L"Top", L"Delete", L"Lock", L"Save"}},
        {30789, {L"Copy", L"Clone", L"Top", L"Delete", L"Lock"}},
        {30789, {L"Delete", L"Lock"}},
        {30798, {}},
    }};
    return layouts[std::clamp(kind, 0, kObjectMenuKinds - 1)];
}

// Kind 7: three buttons without tooltip, one picture for every state.
struct PlainButton {
    int id;
    UINT picture;
};
constexpr PlainButton kKind7Buttons[] = {
    {OBJECT_MENU_OPEN, 30795}, {OBJECT_MENU_LINK_ALT, 30778}, {OBJECT_MENU_DELETE, 30764}};

// Compares characters, not pointers, since equal literals in two tables need not share an address.
// The result points into kButtons and stays valid for the whole run. Each key in LayoutOf needs a
// row there, as SetButtonInfo uses the row it gets directly.
const ButtonKind* FindButton(const wchar_t* key) {
    for (const ButtonKind& b : kButtons)
        if (std::wstring(b.key) == key) return &b;
    return nullptr;
}

struct FacePictures {
    UINT normal, pressed;
    const wchar_t* key;
};

// Link is left out because OnButton hides the menu for it in its own case, once the command has
// really gone out. Copy, Translate, Top and Lock leave the menu up.
bool HidesAfter(int command) {
    return command == OBJECT_MENU_CLONE || command == OBJECT_MENU_DELETE || command == OBJECT_MENU_MIRROR ||
           command == OBJECT_MENU_SAVE || command == OBJECT_MENU_GROUP;
}

// Only the two bytes the board engine fills are read: the rest of the field is undefined.
bool WideScreenFlag(int32_t field) {
    return (static_cast<uint32_t>(field) & 0xFFFFu) != 0;
}

// The right edge a menu may reach: both of the first two monitors with the wide flag, else the primary.
int RightLimit(bool wide) {
    tagScreenMode modes[2]{};
    const size_t count = GetScreenInfo(modes, 2);
    if (wide && count > 1) return int(modes[0].pelsWidth + modes[1].pelsWidth);
    return GetSystemMetrics(SM_CXSCREEN);
}

}  // namespace

CObjectMenu::CObjectMenu(CWnd* parent) : CDialogEx(kObjectMenuTemplate, parent) {}

// The text notification goes first, so that a change of texts can no longer reach a menu whose
// buttons are being deleted.
CObjectMenu::~CObjectMenu() {
    DelTextNotify(this);
    DeleteAllButton(m_lstButtons);
    if (m_hBkBmp) DeleteObject(m_hBkBmp);
    if (m_hMemDC) DeleteDC(m_hMemDC);
    if (m_hWnd) DestroyWindow();
}

// A static callback, so the menu arrives as the context that OnInitDialog registered.
void* CObjectMenu::ReInitTextNty(void* context) {
    if (auto* menu = static_cast<CObjectMenu*>(context)) ChangeBtnText(menu->m_lstButtons, 0);
    return nullptr;
}

void* CObjectMenu::ReleaseTextNty(void*) {
    return nullptr;
}

// The picture's size becomes the menu's size, which OnInitDialog and ShowDlg use for the window
// and the screen limits.
void CObjectMenu::GetBKPic(UINT png) {
    std::string bytes;
    CImage image;
    if (LoadPictureBytes(GetHInstance(), png, L"png", bytes)) image.LoadFromMemory(bytes.data(), bytes.size());
    m_nWidth = image.GetWidth();
    m_nHeight = image.GetHeight();
    CImageToBmp(image, m_hBkBmp);
}

// Kind and position have to be set before the window is created, since they are read here. The
// background comes first because it gives the window its size, and the memory DC has to exist
// before AddButtons draws into it.
BOOL CObjectMenu::OnInitDialog() {
    CDialogEx::OnInitDialog();
    AddTextNotify(&CObjectMenu::ReleaseTextNty, &CObjectMenu::ReInitTextNty, this);
    GetBKPic(LayoutOf(m_nKind).background);
    // Kind 6 shares its picture with the five-button kinds 3 and 5 but has two buttons, so it
    // takes two fifths of the height: 200 pixels would become 80, and the second button ends at 4
    // + 38 + 34 = 76.
    if (m_nKind == 6) m_nHeight = 2 * m_nHeight / 5;
    ::MoveWindow(m_hWnd, m_nX, m_nY, m_nWidth, m_nHeight, FALSE);
    HDC dc = GetDC(m_hWnd);
    m_hMemDC = CreateCompatibleDC(dc);
    ReleaseDC(m_hWnd, dc);
    SetButtonInfo();
    AddButtons();
    return TRUE;
}

void CObjectMenu::SetButtonInfo() {
    m_lstBtnInfo.clear();
    int y = kButtonTop;
    auto add = [&](int id, const wchar_t* key, UINT normal, UINT pressed) {
        tagBUTINFO record;
        record.nID = id;
        record.strKey = key;
        // Two pictures serve four states: disabled looks like normal, hover like pressed.
        record.nPngNormal = record.nPngDisable = normal;
        record.nPngPressed = record.nPngHover = pressed;
        record.x = kButtonX, record.y = y, record.cx = kButtonSize, record.cy = kButtonSize;
        m_lstBtnInfo.push_back(record);
        y += kButtonPitch;
    };
    if (m_nKind == 7) {
        // The empty key makes AddButtons leave out the tooltip.
        for (const PlainButton& b : kKind7Buttons) add(b.id, L"", b.picture, b.picture);
        return;
    }
    for (const wchar_t* key : LayoutOf(m_nKind).keys) {
        const ButtonKind* b = FindButton(key);
        // Kind 1's toggles keep their first face in every state until the menu is shown.
        const bool plainUntilShown = m_nKind == 1 && (b->id == OBJECT_MENU_TOP || b->id == OBJECT_MENU_LOCK);
        add(b->id, b->key, b->normal, plainUntilShown ? b->normal : b->pressed);
    }
}

// Remembers the Lock, Group and Top buttons so that SetFace can change them later without a search
// by id.
void CObjectMenu::AddButtons() {
    AddBtnList(m_lstBtnInfo, m_lstButtons, this, m_hBkBmp, m_hMemDC, nullptr, 0);
    for (CPngButton* button : m_lstButtons) {
        const int id = button->GetDlgCtrlID();
        if (!button->m_strTextKey.empty()) button->SetTooltip(GetText(button->m_strTextKey.c_str()).c_str());
        if (id == OBJECT_MENU_LOCK) m_pLockBtn = button;
        if (id == OBJECT_MENU_GROUP) m_pGroupBtn = button;
        if (id == OBJECT_MENU_TOP) m_pTopBtn = button;
        DrawOneButton(button, m_hMemDC);
    }
}

// The background goes into the memory DC first and the buttons over it; the finished picture is
// then brought to the window in one step.
void CObjectMenu::PaintBackground() {
    HDC dc = GetDC(m_hWnd);
    PaintTransBkgnd(this, dc, m_hMemDC, m_hBkBmp, 0, 0, m_nKind == 6 ? 1 : 0);
    for (CPngButton* button : m_lstButtons) DrawOneButton(button, m_hMemDC);
    PaintTransDC(this, dc, m_hMemDC, 0, 0);
    ReleaseDC(m_hWnd, dc);
}

// Changes key, tooltip and pictures together, so that a later refresh of the texts finds the key
// of the face on show. The value of Face is the row index, so the table must follow the order of
// the enum.
void CObjectMenu::SetFace(CPngButton* button, Face face) {
    if (!button) return;
    static const FacePictures faces[] = {
        {30774, 30791, L"Lock"}, {30775, 30792, L"UnLock"}, {30770, 30785, L"Top"},
        {30771, 30784, L"Bottom"}, {30776, 30793, L"Group"}, {30777, 30794, L"UNGroup"},
    };
    const FacePictures& f = faces[static_cast<int>(face)];
    button->m_strTextKey = f.key;
    button->SetTooltip(GetText(f.key).c_str());
    button->ReSetBtnPng(f.normal, f.pressed, f.pressed, f.normal);
}

// The buttons are kept between shows and may still carry the face of an earlier object, so the
// toggles are set anew from m_info. A face names what the next press does: a locked object gets
// UnLock. Kind 6 has no Top button, and Group belongs to kind 2 alone.
void CObjectMenu::ShowFaces() {
    if (m_nKind >= kFirstToggleKind) return;
    SetFace(m_pLockBtn, m_info.locked ? Face::UnLock : Face::Lock);
    if (m_nKind != 6) SetFace(m_pTopBtn, m_info.topState != 0 ? Face::Bottom : Face::Top);
    if (m_nKind == 2) SetFace(m_pGroupBtn, m_info.grouped ? Face::UNGroup : Face::Group);
}

// Expects m_info, m_nX and m_nY to be filled in for this show. A menu 40 wide asked for at x 1900
// with a limit of 1920 moves to 1880, and the bottom edge works likewise. The faces are set before
// PaintBackground so that it draws the new pictures.
void CObjectMenu::ShowDlg() {
    m_bWideScreen = WideScreenFlag(m_info.wideScreen) ? TRUE : FALSE;
    int left = m_nX, top = std::max(m_nY, 0);
    const int right = RightLimit(m_bWideScreen);
    if (left + m_nWidth > right) left = right - m_nWidth;
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (top + m_nHeight > screenHeight) top = screenHeight - m_nHeight;
    ::MoveWindow(m_hWnd, left, top, m_nWidth, m_nHeight, FALSE);
    ShowWindow(SW_SHOW);
    KeepTheKeys();
    ShowFaces();
    PaintBackground();
}

// SendMessage returns after the host has handled the command, so whatever OnButton changes in
// m_info afterwards is not yet visible to the host's handler.
void CObjectMenu::Send(int command, LPARAM lParam) const {
    ::SendMessage(osui::GetHostWindow(), WM_OBJECT_MENU_COMMAND, command, lParam);
}

void CObjectMenu::SendWithId(int command) const {
    Send(command, m_info.objectId);
}

// The pointer stays valid while the menu exists.
void CObjectMenu::SendWithRecord(int command) {
    Send(command, reinterpret_cast<LPARAM>(&m_info));
}

// TRUE means the press is used up; FALSE lets PreTranslateMessage pass the message on. While the
// object is locked, a press of anything but Lock ends here without reaching the host.
BOOL CObjectMenu::OnButton(int command) {
    SetBtnCheck(m_lstButtons, command, 0);
    if (m_info.locked && command != OBJECT_MENU_LOCK) return TRUE;
    switch (command) {
        case OBJECT_MENU_TOP:
            // With -1 there is nothing to toggle: no command goes out, and the face stays.
            if (m_info.topState == -1) return FALSE;
            // The face already shows the state after the press, but the record goes out with the
            // old one: the host reads topState 0, and then it turns to 1.
            SetFace(m_pTopBtn, m_info.topState != 0 ? Face::Top : Face::Bottom);
            SendWithRecord(command);
            m_info.topState = 1 - m_info.topState;
            break;
        case OBJECT_MENU_LOCK:
            SetFace(m_pLockBtn, m_info.locked ? Face::Lock : Face::UnLock);
            SendWithId(command);
            m_info.locked = 1 - m_info.locked;
            break;
        case OBJECT_MENU_LINK:
            if (m_nKind == 2 && m_info.grouped == 0) break;
            SendWithId(command);
            ShowWindow(SW_HIDE);
            break;
        case OBJECT_MENU_SAVE:
            SendWithRecord(command);
            break;
        case OBJECT_MENU_GROUP:
            // The grouped field is not flipped as the other toggles are: the menu hides after this
            // command, and the next show brings a new record.
            SetFace(m_pGroupBtn, m_info.grouped ? Face::Group : Face::UNGroup);
            SendWithRecord(command);
            break;
        default:
            SendWithId(command);
            break;
    }
    if (HidesAfter(command)) ShowWindow(SW_HIDE);
    PaintBackground();
    return TRUE;
}

// The menu holds the keys itself, never one of its buttons: a picture button swallows Return and Escape,
// so a menu whose button had them would not hear Escape.
void CObjectMenu::KeepTheKeys() {
    ::SetFocus(m_hWnd);
}

// Takes the button notifications before they are dispatched. A key other than Escape, meant for
// the menu or one of its children, is sent to the host and still goes on to the base class; Escape
// goes to the base class alone.
BOOL CObjectMenu::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_BUTTON_PRESSED && msg->hwnd == m_hWnd) KeepTheKeys();  // the press gave them away
    if (msg->message == WM_BUTTON_CLICKED && msg->hwnd == m_hWnd) {
        if (OnButton(static_cast<int>(msg->lParam))) return TRUE;
    } else if (msg->message == WM_KEYDOWN && msg->wParam != VK_ESCAPE &&
               (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        ::SendMessage(osui::GetHostWindow(), WM_OBJECT_MENU_KEY, msg->wParam, 0);
    }
    return CDialogEx::PreTranslateMessage(msg);
}
