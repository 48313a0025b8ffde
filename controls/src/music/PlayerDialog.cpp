// The music player window: its picture, buttons and texts, the play list and its file, the commands,
// the play clock, and the one player of the process.
#include <algorithm>
#include <cwchar>

#include "artbank/PicRes.h"
#include "groundwork/PathUtil.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "widgetry/Library.h"
#include "widgetry/MsgBox.h"
#include "widgetry/MusicPlayer.h"
#include "widgetry/SongTags.h"

using namespace osui::gfx;

namespace {

// X, Y, width and height in pixels of the skin picture. The title and time boxes serve both
// EraseRect and DrawTextArea, so moving one of them moves the erasing and the drawing together.
const RectF kTitleRect{20, 55, 360, 30};
const RectF kTimeRect{320, 115, 60, 30};
const RectF kAddCaption{45, 195, 50, 24};
const RectF kDeleteCaption{128, 195, 50, 24};
// ARGB black with alpha 254. The button captions take the same value through SetTextColor.
constexpr uint32_t kTextColour = 0xFE000000;
constexpr const wchar_t* kMessageCaption = L"Background music";
constexpr WPARAM kMoveByCaption = 61458;  // SC_MOVE | HTCAPTION

// firstPng is the first of four consecutive picture ids: normal, pressed, hover and disabled, in
// the order OnInitDialog hands them out.
struct ButtonRow {
    int id;
    const wchar_t* key;
    UINT firstPng;
    int x, y, cx, cy;
};
// Play takes pictures 1171 to 1174 and Pause starts at 1175, so a new row needs four free ids in a
// run. Play and Pause have the same rectangle, as do mute and unmute; HiddenByState decides which
// of each pair is shown.
constexpr ButtonRow kButtons[] = {
    {MUSIC_PREVIOUS, L"Music_Pre", 1179, 25, 124, 44, 45},   {MUSIC_PLAY, L"Music_Play", 1171, 70, 115, 62, 62},
    {MUSIC_PAUSE, L"Music_Pause", 1175, 70, 115, 62, 62},    {MUSIC_NEXT, L"Music_Next", 1183, 132, 124, 44, 45},
    {MUSIC_MUTE, L"Music_Silence", 1187, 202, 132, 31, 28},  {MUSIC_UNMUTE, L"Music_Volume", 1191, 202, 132, 31, 28},
    {MUSIC_HIDE, L"Music_Hide", 1195, 317, 11, 31, 28},      {MUSIC_CLOSE, L"Music_Close", 1199, 352, 12, 31, 28},
    {MUSIC_ADD, L"Music_Add", 1203, 25, 188, 81, 28},        {MUSIC_DELETE, L"Music_Del", 1207, 103, 188, 81, 28},
};

CPlayerDialog* g_player = nullptr;

// Minutes are not folded into hours: with "%02d:%02d", 125 seconds give "02:05" and 3700 seconds
// give "61:40".
std::wstring Clock(const wchar_t* format, int seconds) {
    wchar_t text[32];
    std::swprintf(text, 32, format, seconds / 60, seconds % 60);
    return text;
}

// Cuts after the last separator of either kind; a path without one is returned whole.
std::wstring FileNameOf(const std::wstring& path) {
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

std::wstring Section(int n) {
    return L"field" + std::to_wstring(n);
}

// INI values are read as a 260-character buffer reads them.
std::wstring ReadListValue(int n, const wchar_t* key) {
    std::wstring value = os::ReadProfileString(Section(n), key, L"", widgetry::GetMusicListPath());
    // One place of the 260 belongs to the terminating null, so a value of 300 characters is cut to
    // 259.
    if (value.size() > 259) value.resize(259);
    return value;
}

RECT ToRect(const RectF& r) {
    return RECT{static_cast<LONG>(r.X), static_cast<LONG>(r.Y), static_cast<LONG>(r.X + r.Width),
                static_cast<LONG>(r.Y + r.Height)};
}

// Passed to AddTextNotify beside OnTextReInit. The context there is the dialog itself, which
// ClosePlayerDialog deletes, so there is nothing to free here.
void* NothingToRelease(void*) {
    return nullptr;
}

// Runs when the module is loaded, ahead of main for a linked library, so both templates are
// registered before ShowPlayerDialog can ask for them.
__attribute__((constructor)) void RegisterPlayerTemplates() {
    DialogTemplate layered;
    layered.style = WS_POPUP;
    layered.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    layered.rect = RECT{0, 0, 400, 500};
    osui::RegisterDialogTemplate(widgetry::Module(), kPlayerTemplate, layered);
    DialogTemplate strip;
    strip.style = WS_POPUP;
    strip.exStyle = WS_EX_TOOLWINDOW;
    strip.rect = RECT{0, 0, 400, 500};
    osui::RegisterDialogTemplate(widgetry::Module(), kPlayerStripTemplate, strip);
}

}  // namespace

namespace widgetry {

std::string GetMusicListPath() {
    return Util::Path::ProgramFile(L"BackgroundMusicList.ini");
}

void ClearMusicList() {
    const std::string file = GetMusicListPath();
    // A null key name removes the whole section. The walk ends at the first section without a
    // name, the same end mark LoadMusicList uses, so both rely on sections numbered from 0 without
    // gaps.
    for (int n = 0; !ReadListValue(n, L"musicName").empty(); ++n)
        os::WritePrivateProfileStringW(Section(n).c_str(), nullptr, nullptr, os::FromUtf8(file).c_str());
}

CPlayerDialog* CurrentPlayer() {
    return g_player;
}

}  // namespace widgetry

// ---- the exports ----

void ShowPlayerDialog(CWnd* parent) {
    // The first call builds the player and later calls reuse it. A window that is already visible,
    // or one whose icon is showing, is left alone; only a fully hidden player is shown again.
    if (g_player) {
        CHideDialog* icon = g_player->RestoreIcon();
        if (g_player->IsWindowVisible() || (icon && icon->m_hWnd && icon->IsWindowVisible())) return;
        g_player->ShowWindow(SW_SHOW);
        return;
    }
    // Set before Create, so CurrentPlayer already answers while the window and its strip are being
    // built.
    g_player = new CPlayerDialog(parent);
    {
        widgetry::LibraryResources resources;
        g_player->Create(kPlayerTemplate, parent);
    }
    g_player->ShowWindow(SW_SHOW);
}

void ClosePlayerDialog() {
    if (!g_player) return;
    // The order matters: the command silences the music and closes the icon and strip while their
    // windows still exist, DestroyWindow then makes OnDestroy save the list, and only after that
    // may the object go. The destructor itself saves nothing.
    g_player->OnMusicCommand(MUSIC_CLOSE);
    g_player->DestroyWindow();
    delete g_player;
    g_player = nullptr;
}

// ---- the player ----

CPlayerDialog::CPlayerDialog(CWnd* parent) : CDialogEx(kPlayerTemplate, parent) {
    // Read before any window exists; OnCreate later copies the entries into the strip's list
    // control.
    LoadMusicList();
}

CPlayerDialog::~CPlayerDialog() {
    // The notification holds this object as its context, so it is withdrawn before anything the
    // callback uses is torn down.
    DelTextNotify(this);
    if (m_pHide) {
        // The window is destroyed before its C++ object is deleted, since its messages still run
        // through that object.
        if (m_pHide->m_hWnd) m_pHide->DestroyWindow();
        delete m_pHide;
    }
    if (m_pStrip) {
        if (m_pStrip->m_hWnd) m_pStrip->DestroyWindow();
        delete m_pStrip;
    }
    DeleteAllButton(m_lstButtons);
    // GDI does not delete a bitmap that is still selected into a device context, so the contexts
    // are deleted before the bitmap.
    if (m_hMemDC) DeleteDC(m_hMemDC);
    if (m_hBkDC) DeleteDC(m_hBkDC);
    if (m_hBkBmp) DeleteObject(m_hBkBmp);
}

void CPlayerDialog::LoadMusicList() {
    for (int n = 0;; ++n) {
        tagMUSICINFO entry{ReadListValue(n, L"musicName"), L"", L""};
        // An empty name is the end mark, so the list file needs no count. An entry with an empty
        // time or path is still loaded.
        if (entry.name.empty()) break;
        entry.time = ReadListValue(n, L"musictime");
        entry.path = ReadListValue(n, L"musicpath");
        m_entries.push_back(entry);
    }
}

void CPlayerDialog::SaveMusicList() {
    // The old sections go first; otherwise saving three entries over a list of five would leave
    // field3 and field4 to be loaded again.
    widgetry::ClearMusicList();
    const std::string file = widgetry::GetMusicListPath();
    for (size_t n = 0; n < m_entries.size(); ++n) {
        const std::wstring section = Section(static_cast<int>(n));
        os::WriteProfileString(section, L"musicName", m_entries[n].name, file);
        os::WriteProfileString(section, L"musictime", m_entries[n].time, file);
        os::WriteProfileString(section, L"musicpath", m_entries[n].path, file);
    }
}

// Adds a row to the control only. Rows and m_entries must keep the same order and count, because
// one index is used for both in PlayTrack, TitleOf and DeleteSelected.
void CPlayerDialog::AddListItem(const tagMUSICINFO& entry) {
    CSkinListCtrl& list = m_pStrip->m_listMusic;
    const int at = list.InsertItem(list.GetItemCount(), entry.name.c_str());
    list.SetItemText(at, 1, entry.time.c_str());
}

int CPlayerDialog::OnCreate(CREATESTRUCTW* cs) {
    const int result = CDialogEx::OnCreate(cs);
    // The strip is made here because OnInitDialog, which runs later in the creation of a dialog,
    // already sizes it, and because the loaded entries need its list.
    m_pStrip = new CPlayerDialogCtrl(this);
    {
        widgetry::LibraryResources resources;
        m_pStrip->CreateOverOwner();
    }
    for (const tagMUSICINFO& entry : m_entries) AddListItem(entry);
    return result;
}

BOOL CPlayerDialog::OnInitDialog() {
    CDialogEx::OnInitDialog();
    AddTextNotify(NothingToRelease, &CPlayerDialog::OnTextReInit, this);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_HIDE);
    CImage skin;
    std::string bytes;
    if (LoadPictureBytes(GetHInstance(), kPlayerSkinPng, L"png", bytes)) skin.LoadFromMemory(bytes.data(), bytes.size());
    // The picture decides the size of the window, and the strip is given the same size so that its
    // controls line up with the skin.
    m_nWidth = skin.GetWidth();
    m_nHeight = skin.GetHeight();
    CImageToBmp(skin, m_hBkBmp);
    SetWindowPos(HWND_TOPMOST, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_HIDEWINDOW | SWP_NOACTIVATE);
    m_pStrip->SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW | SWP_NOACTIVATE);
    HDC windowDc = GetDC(m_hWnd);
    m_hMemDC = CreateCompatibleDC(windowDc);
    m_hBkDC = CreateCompatibleDC(windowDc);
    // m_hBkDC receives the bare background and gets no text or buttons afterwards. EraseRect
    // copies from it to wipe old text out of m_hMemDC.
    PaintTransBkgnd(this, windowDc, m_hBkDC, m_hBkBmp, 0, 0, 0);
    ReleaseDC(m_hWnd, windowDc);
    for (const ButtonRow& row : kButtons) {
        tagBUTINFO record;
        record.nID = row.id;
        record.strKey = row.key;
        record.nPngNormal = row.firstPng;
        record.nPngPressed = row.firstPng + 1;
        record.nPngHover = row.firstPng + 2;
        record.nPngDisable = row.firstPng + 3;
        record.x = row.x, record.y = row.y, record.cx = row.cx, record.cy = row.cy;
        m_lstBtnInfo.push_back(record);
    }
    // The buttons need m_hBkBmp and m_hMemDC, so both are made before this call.
    AddBtnList(m_lstBtnInfo, m_lstButtons, this, m_hBkBmp, m_hMemDC, nullptr, 0);
    for (CPngButton* button : m_lstButtons) button->SetTooltip(GetText(button->m_strTextKey.c_str()).c_str());
    UpdateButtonVisibility();  // Play and Pause share a place: only the one drawn takes clicks
    RedrawAll();
    // Set last, so CPlayMusic can post WM_PLAYER_NEXT_TRACK to this window when a file is missing.
    m_music.m_hNotifyWnd = m_hWnd;
    return TRUE;
}

CPngButton* CPlayerDialog::Button(int id) const {
    for (CPngButton* button : m_lstButtons)
        if (button->GetDlgCtrlID() == id) return button;
    // Null when no button has the id, or before AddBtnList has filled the list; callers must test
    // it.
    return nullptr;
}

// ---- drawing ----

void CPlayerDialog::RedrawAll() {
    if (!m_hWnd) return;
    HDC windowDc = GetDC(m_hWnd);
    // Painting the background over m_hMemDC wipes the previous frame, after which buttons and
    // texts are laid on top. Drawing in another order would cover them.
    PaintTransBkgnd(this, windowDc, m_hMemDC, m_hBkBmp, 0, 0, 0);
    ReleaseDC(m_hWnd, windowDc);
    DrawButtons();
    DrawTextArea(m_strTitle, kTitleRect);
    DrawTextArea(m_strTime, kTimeRect);
    PaintTransDC(this, nullptr, m_hMemDC, 0, 0);
}

// Exactly one of Play and Pause shows, and one of mute and unmute.
static bool HiddenByState(int id, bool playing, bool muted) {
    // With playing true and muted false, Play and unmute are hidden while Pause and mute show.
    // Other ids are never hidden.
    return (id == MUSIC_PLAY && playing) || (id == MUSIC_PAUSE && !playing) || (id == MUSIC_MUTE && muted) ||
           (id == MUSIC_UNMUTE && !muted);
}

void CPlayerDialog::UpdateButtonVisibility() {
    for (CPngButton* button : m_lstButtons)
        button->ShowWindow(HiddenByState(button->GetDlgCtrlID(), m_bPlaying, m_bMuted) ? SW_HIDE : SW_SHOW);
}

void CPlayerDialog::DrawButtons() {
    for (CPngButton* button : m_lstButtons) {
        const int id = button->GetDlgCtrlID();
        // The hidden partner shares its rectangle with the visible one, so drawing both would
        // paint one over the other.
        if (HiddenByState(id, m_bPlaying, m_bMuted)) continue;
        DrawOneButton(button, m_hMemDC);
        // Only Add and Delete carry a caption. It is fetched on every redraw, so a change of text
        // shows at the next one.
        if (id != MUSIC_ADD && id != MUSIC_DELETE) continue;
        const RECT caption = ToRect(id == MUSIC_ADD ? kAddCaption : kDeleteCaption);
        button->SetBtnText(GetText(button->m_strTextKey.c_str()));
        button->SetTextColor(kTextColour);
        button->m_bShowText = TRUE;
        button->SetFixedRect(caption);
        button->DrawTransText(caption);
    }
}

void CPlayerDialog::EraseRect(const RectF& rect) {
    const RECT r = ToRect(rect);
    // Changes the memory picture only; the window shows it after the next PaintTransDC, which
    // DrawTextArea performs. Without this step new digits would be drawn over the old ones.
    if (m_hMemDC && m_hBkDC) BitBlt(m_hMemDC, r.left, r.top, r.right - r.left, r.bottom - r.top, m_hBkDC, r.left, r.top, SRCCOPY);
}

void CPlayerDialog::DrawTextArea(const std::wstring& text, const RectF& rect) {
    // No memory context exists until OnInitDialog has made it, and there is nothing to draw on
    // before then.
    if (!m_hMemDC) return;
    {
        // The inner block ends the Graphics object before the context is handed to PaintTransDC,
        // so GDI+ has let go of it by then.
        Graphics graphics(m_hMemDC);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        Font font(L"Tahoma", 16, FontStyleRegular, UnitPixel);
        StringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        SolidBrush brush(Color{kTextColour});
        graphics.DrawString(text.c_str(), -1, &font, rect, &format, &brush);
    }
    PaintTransDC(this, nullptr, m_hMemDC, 0, 0);
}

void* CPlayerDialog::OnTextReInit(void* context) {
    // Static, so the dialog arrives as the context given to AddTextNotify.
    auto* player = static_cast<CPlayerDialog*>(context);
    if (!player || !player->m_hWnd) return nullptr;
    ChangeBtnText(player->m_lstButtons, 0);
    for (int id : {MUSIC_ADD, MUSIC_DELETE})
        if (CPngButton* button = player->Button(id)) button->Invalidate(TRUE);
    return nullptr;
}

// ---- messages ----

BOOL CPlayerDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return FALSE;  // Escape never closes it
    // Handles clicks that were posted. WindowProc has the same two steps for clicks that were
    // sent, so a change to one belongs in the other.
    if (msg->message == WM_BUTTON_CLICKED && msg->hwnd == m_hWnd) {
        SetBtnCheck(m_lstButtons, static_cast<int>(msg->lParam), 0);
        OnMusicCommand(static_cast<int>(msg->lParam));
        return TRUE;
    }
    return CDialogEx::PreTranslateMessage(msg);
}

LRESULT CPlayerDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_BUTTON_CLICKED:  // sent rather than posted: the same as through the queue
            SetBtnCheck(m_lstButtons, static_cast<int>(lParam), 0);
            OnMusicCommand(static_cast<int>(lParam));
            return 0;
        case WM_PLAYER_PLAY_TRACK: return PlayTrack(static_cast<int>(wParam), static_cast<int>(lParam));
        case WM_PLAYER_STOP_CLOCK: StopClock(); return 0;
        case WM_PLAYER_NEXT_TRACK:
            // A message posted before the close may still be in the queue; ignoring it keeps a
            // closed player from starting again. PlayTrack clears the flag.
            if (m_bClosed) return 0;
            // Entries that would not open, one after another: one round of the list ends the chain.
            if (++m_nMissingInARow >= static_cast<int>(m_entries.size())) {
                // With three entries that all fail, the first two messages move on and the third
                // ends the chain here. PlayTrack also resets the count once a file opens, so only
                // failures in a row add up.
                m_nMissingInARow = 0;
                StopClock();
                QvMessageBox(L"None of the play list's files could be found.", kMessageCaption,
                             MB_OK | MB_ICONWARNING);
                return 0;
            }
            GoOnByItself();
            return 0;
        case WM_SLIDER_MOVED: SliderMoved(static_cast<UINT>(wParam), static_cast<int>(lParam)); return 0;
        case WM_SLIDER_MOVING: SliderMoving(static_cast<UINT>(wParam)); return 0;
        case WM_EXITSIZEMOVE: {
            RECT r{};
            GetWindowRect(&r);
            // A window dropped above the top of the screen is brought back to row 0 with its left
            // edge kept, and the strip is moved after it.
            if (r.top < 0) {
                SetWindowPos(HWND_TOPMOST, r.left, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
                if (m_pStrip) m_pStrip->FollowOwner();
            }
            break;
        }
        case WM_SHOWWINDOW: {
            // The base class handles the message first; then the picture is redrawn for a window
            // being shown, and the strip is shown or hidden along with it.
            const LRESULT result = CDialogEx::WindowProc(msg, wParam, lParam);
            if (wParam) RedrawAll();
            if (m_pStrip && m_pStrip->m_hWnd) m_pStrip->ShowWindow(wParam ? SW_SHOW : SW_HIDE);
            return result;
        }
        default: break;
    }
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

void CPlayerDialog::OnLButtonDown(UINT flags, POINT pt) {
    // Sending the system command enters the move loop, so this call returns when the drag is over.
    SendMessage(WM_SYSCOMMAND, kMoveByCaption, 0);  // dragged by any point of its picture
    CDialogEx::OnLButtonDown(flags, pt);
}

void CPlayerDialog::OnMove(int x, int y) {
    CDialogEx::OnMove(x, y);
    if (m_pStrip && m_pStrip->m_hWnd) m_pStrip->FollowOwner();
}

void CPlayerDialog::OnClose() {
    m_music.Stop();
    m_bPlaying = FALSE;
    m_strTitle.clear();
    // Title and time are only stored here, not drawn; the next RedrawAll shows them.
    m_strTime = L"00:00";
    if (m_pStrip && m_pStrip->m_hWnd) m_pStrip->m_sliderPos.SetPos(0);
    StopClock();
    CDialogEx::OnClose();
}

void CPlayerDialog::OnDestroy() {
    CDialogEx::OnDestroy();
    // The entries live in m_entries, so they can still be saved after the base class has dealt
    // with the destruction.
    SaveMusicList();
}

// ---- the play clock ----

void CPlayerDialog::StartClock() {
    SetTimer(kPlayClockTimer, kPlayClockMs);
}

void CPlayerDialog::StopClock() {
    // Also reached when there may be no window, and then there is no timer to stop.
    if (m_hWnd) KillTimer(kPlayClockTimer);
}

void CPlayerDialog::ShowTime(int seconds) {
    CBitmapSlider& position = m_pStrip->m_sliderPos;
    // Only the slider is clamped. For a track of 200 seconds the last tick passes 201: the thumb
    // stays at 200 while the text reads "03:21".
    position.SetPos(std::clamp(seconds, position.m_nMin, position.m_nMax));
    m_strTime = Clock(L"%02d:%02d", seconds);
    EraseRect(kTimeRect);
    DrawTextArea(m_strTime, kTimeRect);
}

void CPlayerDialog::OnTimer(uintptr_t id) {
    if (id == kPlayClockTimer) {
        // Time is counted in ticks rather than asked of the player, so PlayTrack and SliderMoved
        // must set m_nElapsed whenever the position jumps.
        ++m_nElapsed;
        ShowTime(m_nElapsed);
        // For a length of 200 this is true at 201, leaving room for the part of a second lost when
        // the length was cut to whole seconds.
        if (m_nElapsed >= m_pStrip->m_sliderPos.m_nMax + 1) {  // the track's length in seconds, passed by one
            m_music.Stop();
            GoOnByItself();
        }
    }
    CDialogEx::OnTimer(id);
}

// ---- the commands ----

void CPlayerDialog::OnMusicCommand(int id) {
    switch (id) {
        case MUSIC_PLAY:
            // A paused track resumes with m_nElapsed untouched. If there is nothing to resume, the
            // selected row is started from the beginning.
            if (m_music.Resume()) {
                StartClock();
            } else {
                // A nonzero result means nothing was started; leaving here keeps m_bPlaying from
                // being set, and the buttons are still refreshed below.
                if (PlayTrack(0, 0) != 0) break;
                m_nElapsed = 0;
                StartClock();
            }
            m_bPlaying = TRUE;
            break;
        case MUSIC_PAUSE:
            m_bPlaying = FALSE;
            m_music.Pause();
            StopClock();
            break;
        case MUSIC_PREVIOUS:
            // Stops at the first entry, whereas Next wraps round. The limit also brings an
            // m_nCurrent of -1, left by deleting row 0, back to 0.
            m_nCurrent = std::max(0, m_nCurrent - 1);
            PlayTrack(m_nCurrent, 1);
            break;
        case MUSIC_NEXT: Next(); break;
        case MUSIC_MUTE:
            // The slider keeps its position while muted; unmuting reads the volume back from
            // there.
            m_music.SetVolume(0);
            m_bMuted = TRUE;
            break;
        case MUSIC_UNMUTE:
            m_music.SetVolume(m_pStrip->m_sliderVolume.GetPos());
            m_bMuted = FALSE;
            break;
        case MUSIC_HIDE:
            // Made at the first hide and kept for later ones, until the destructor deletes it.
            if (!m_pHide) {
                m_pHide = new CHideDialog(this);
                widgetry::LibraryResources resources;
                m_pHide->Create(kHideDialogTemplate, this);
            }
            m_pStrip->ShowWindow(SW_HIDE);
            ShowWindow(SW_HIDE);
            m_pHide->ShowWindow(SW_SHOW);
            break;
        case MUSIC_CLOSE:
            m_music.Stop();
            StopClock();
            // Makes a WM_PLAYER_NEXT_TRACK still waiting in the queue have no effect.
            m_bClosed = true;
            m_bPlaying = FALSE;
            if (m_pHide && m_pHide->m_hWnd) m_pHide->SendMessage(WM_CLOSE);
            if (m_pStrip && m_pStrip->m_hWnd) m_pStrip->SendMessage(WM_CLOSE);
            break;
        case MUSIC_ADD: AddFiles(); break;
        case MUSIC_DELETE: DeleteSelected(); break;
        default: break;
    }
    UpdateButtonVisibility();
}

void CPlayerDialog::Next() {
    // With five entries, 3 goes to 4 and 4 goes to 0. An empty list gives 0, which PlayTrack
    // refuses.
    m_nCurrent = m_nCurrent + 1 >= static_cast<int>(m_entries.size()) ? 0 : m_nCurrent + 1;
    PlayTrack(m_nCurrent, 1);
}

// A track ended, or an entry would not open: the next entry plays without a word to the class.
void CPlayerDialog::GoOnByItself() {
    // The flag covers just this one call. When the next file fails too, a new message is posted
    // and the window procedure comes back here, so the flag is set afresh for each step.
    m_bByItself = true;
    Next();
    m_bByItself = false;
}

void CPlayerDialog::AddFiles() {
    osui::FileDialogRequest request;
    request.defaultExtension = L"*.mp3";
    request.filter = L"*.mp3;*.wma;*.m4a;*.wav;*.mid;*.midi|*.mp3;*.wma;*.m4a;*.wav;*.mid;*.midi";
    const auto chosen = osui::ShowOpenFilesDialog(m_hWnd, request);
    // No result means the dialog gave no files, and the list stays as it was.
    if (!chosen) return;
    CSkinListCtrl& list = m_pStrip->m_listMusic;
    for (const std::wstring& path : *chosen) {
        const std::wstring name = FileNameOf(path);
        bool known = false;
        // The list grows inside the loop, so two files of the same name within one selection are
        // caught as well.
        for (int i = 0; i < list.GetItemCount() && !known; ++i) known = list.GetItemText(i, 0) == name;
        if (known) continue;  // the same name (same case), from whatever folder
        // A separate player measures the length, because opening the file with m_music would stop
        // the track being played.
        CPlayMusic probe;
        // A file that does not open is still added, with "00:00"; PlayTrack replaces that time
        // once the file opens. Otherwise 215999 ms count as 215 seconds, shown as "03:35".
        const int seconds = probe.Open(path) ? static_cast<int>(probe.LengthMs() / 1000) : 0;
        const tagMUSICINFO entry{name, Clock(L"%02d:%02d", seconds), path};
        AddListItem(entry);
        m_entries.push_back(entry);
    }
}

void CPlayerDialog::DeleteSelected() {
    CSkinListCtrl& list = m_pStrip->m_listMusic;
    const int row = list.GetSelectionMark();
    // The mark is negative when no row is selected.
    if (row < 0 || row >= static_cast<int>(m_entries.size())) return;
    list.DeleteItem(row);
    m_entries.erase(m_entries.begin() + row);
    // Deleting the current row ends its playback. Deleting another row leaves the music alone and
    // only shifts m_nCurrent: with current 3, removing row 1 makes it 2, still the same song.
    if (row == m_nCurrent) {
        m_pStrip->m_sliderPos.SetPos(0);
        StopClock();
        m_music.Stop();
        m_strTitle.clear();
        EraseRect(kTitleRect);
        DrawTextArea(m_strTitle, kTitleRect);
        m_bPlaying = FALSE;
    }
    // The current entry moves up only when a row at or before it went.
    if (row <= m_nCurrent) --m_nCurrent;
}

// A file that is there but holds no sound plays nothing: the teacher is told which one.
void CPlayerDialog::TellNotPlayable(const std::wstring& name) {
    const std::wstring text = L"\"" + name + L"\" cannot be played: the file holds no sound.";
    QvMessageBox(text.c_str(), kMessageCaption, MB_OK | MB_ICONWARNING);
}

std::wstring CPlayerDialog::TitleOf(int index) const {
    // The index must be valid for both the list and m_entries; PlayTrack checks that before
    // calling.
    const std::wstring item = m_pStrip->m_listMusic.GetItemText(index, 0);
    std::wstring extension = item.size() >= 3 ? item.substr(item.size() - 3) : item;
    std::transform(extension.begin(), extension.end(), extension.begin(), ::towlower);
    if (extension == L"mp3") {
        const widgetry::SongTags tags = widgetry::ReadSongTags(m_entries[static_cast<size_t>(index)].path);
        // An mp3 without a title in its tags falls through to the file name.
        if (!tags.title.empty()) return tags.title + L"        " + tags.artist;
    }
    // Drops a dot and three letters: "Song.wav" becomes "Song". A name shorter than four
    // characters gives an empty title.
    return item.size() >= 4 ? item.substr(0, item.size() - 4) : std::wstring();
}

// Returns 0 when the track was opened and 1 when nothing was. Mode 1 plays the given index; mode 0
// ignores it and takes the selected row, or row 0 without a selection.
int CPlayerDialog::PlayTrack(int index, int mode) {
    CSkinListCtrl& list = m_pStrip->m_listMusic;
    if (m_entries.empty()) return 1;
    if (mode == 1) {
        // The unsigned comparison refuses negative indexes too: -1 becomes the largest unsigned
        // value.
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(list.GetItemCount())) return 1;
    } else if (mode == 0) {
        index = std::max(0, list.GetSelectionMark());
    } else {
        return 1;
    }
    if (index >= static_cast<int>(m_entries.size())) return 1;
    m_bClosed = false;
    // Set before the file is opened, so that after a failure Next goes on from the failed entry
    // instead of trying it again.
    m_nCurrent = index;
    m_music.Stop();
    if (!m_music.Open(m_entries[static_cast<size_t>(index)].path)) {
        // For a missing file CPlayMusic has already posted the message itself; only a file without
        // sound is dealt with here. The user hears of it when they chose the track, not when the
        // list moved on alone.
        if (m_music.HeldNoSound() && m_bByItself)
            PostMessage(WM_PLAYER_NEXT_TRACK);  // passed over as a missing file is
        else if (m_music.HeldNoSound())
            TellNotPlayable(m_entries[static_cast<size_t>(index)].name);
        return 1;
    }
    m_nMissingInARow = 0;
    CBitmapSlider& position = m_pStrip->m_sliderPos;
    position.m_nMin = 0;
    // Whole seconds, the unit of the slider, of m_nElapsed and of the end test in OnTimer.
    position.m_nMax = static_cast<int>(static_cast<uint64_t>(m_music.LengthMs()) / 1000);
    position.SetPos(0);
    m_strTitle = TitleOf(index);
    std::wstring time = list.GetItemText(index, 1);
    if (time == L"00:00") time = Clock(L"%2d:%2d", static_cast<int>(m_music.LengthMs() / 1000));
    list.SetItemText(index, 1, time.c_str());
    m_entries[static_cast<size_t>(index)].time = time;
    EraseRect(kTitleRect);
    list.EnsureVisible(index);
    list.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(index);
    list.SetFocus();
    position.SetPos(0);
    DrawTextArea(m_strTitle, kTitleRect);
    m_bPlaying = TRUE;
    UpdateButtonVisibility();
    m_nElapsed = 0;
    StartClock();
    m_music.SetVolume(m_pStrip->m_sliderVolume.GetPos());
    if (!m_music.Play()) SendMessage(WM_PLAYER_STOP_CLOCK);
    return 0;
}

// ---- the sliders ----

void CPlayerDialog::SliderMoved(UINT id, int) {
    // The volume needs no final step, since SliderMoving has applied each change already.
    if (id != kPositionSliderId) return;
    CBitmapSlider& position = m_pStrip->m_sliderPos;
    const int seconds = position.GetPos();
    m_music.SeekAndPlay(seconds);
    // The tick count is moved to the new place, or the next tick would jump back to the old time.
    m_nElapsed = seconds;
    StartClock();
    ShowTime(static_cast<int>(m_music.PositionMs() / 1000));
}

void CPlayerDialog::SliderMoving(UINT id) {
    if (id == kPositionSliderId) {
        // A tick during the drag would set the slider and pull the thumb away from the mouse.
        // SliderMoved starts the clock again.
        StopClock();
        return;
    }
    if (id != kVolumeSliderId) return;
    const int volume = m_pStrip->m_sliderVolume.GetPos();
    m_music.SetVolume(volume);
    // Moving the volume slider lifts the mute; a volume of 0 then sets it again, so the button
    // agrees with the slider.
    if (m_bMuted) {
        m_bMuted = FALSE;
        UpdateButtonVisibility();
    }
    if (volume == 0) {
        m_bMuted = TRUE;
        UpdateButtonVisibility();
    }
}

// ---- the strip ----

CPlayerDialogCtrl::CPlayerDialogCtrl(CWnd* player) : CForeDialogBase(kPlayerStripTemplate, player) {
    m_clrKey = RGB(0, 255, 0);
}

BOOL CPlayerDialogCtrl::OnInitDialog() {
    CForeDialogBase::OnInitDialog();
    m_sliderPos.Create(WS_CHILD | WS_VISIBLE, RECT{20, 94, 20 + 357, 94 + 14}, this, kPositionSliderId);
    m_sliderPos.SetBitmapChannel(1023, 1024);
    m_sliderPos.SetBitmapThumb(1026, 1025);
    m_sliderPos.m_bDrawFocusRect = FALSE;
    m_sliderVolume.Create(WS_CHILD | WS_VISIBLE, RECT{242, 138, 242 + 102, 138 + 16}, this, kVolumeSliderId);
    m_sliderVolume.SetBitmapChannel(1027, 1028);
    m_sliderVolume.SetBitmapThumb(1029, 1030);
    m_sliderVolume.m_nMin = 0;
    m_sliderVolume.m_nMax = 100;
    m_sliderVolume.SetPos(100);
    m_sliderVolume.m_bDrawFocusRect = FALSE;
    widgetry::SetSkinResourceModule(GetHInstance());
    m_listMusic.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                       RECT{25, 220, 25 + 348, 220 + 270}, this, kPlayListId);
    m_listMusic.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    const RECT noMargins{0, 0, 0, 0};
    m_listMusic.SetHoverRowImage(noMargins, L"30430");
    m_listMusic.SetSelectedRowImage(noMargins, L"30431");
    m_listMusic.SetScrollBarSkin(L"30432");
    m_listMusic.SetItemHeight(30);
    m_listMusic.InsertColumn(0, L"歌名名", LVCFMT_LEFT, 250);
    m_listMusic.InsertColumn(1, L"演唱者", LVCFMT_LEFT, 80);
    return TRUE;
}

LRESULT CPlayerDialogCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SLIDER_MOVING:
        case WM_SLIDER_MOVED:
            // The sliders are children of the strip, while the commands live in the player.
            // Posting lets the slider finish its own handling first.
            if (CWnd* player = GetParent()) player->PostMessage(msg, wParam, lParam);
            return 0;
        case WM_ERASEBKGND: {  // the dialog's background is the key colour: the player shows through
            RECT client{};
            GetClientRect(&client);
            HBRUSH key = CreateSolidBrush(m_clrKey);
            FillRect(reinterpret_cast<HDC>(wParam), &client, key);
            DeleteObject(key);
            // A nonzero result tells Windows the background has been erased.
            return 1;
        }
        default: break;
    }
    return CForeDialogBase::WindowProc(msg, wParam, lParam);
}

BOOL CPlayerDialogCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    if (wParam == kPlayListId && activate->hdr.code == NM_DBLCLK) {
        // A double click below the last row reports item -1 and is swallowed without playing
        // anything.
        if (activate->iItem >= 0 && activate->iItem < m_listMusic.GetItemCount())
            if (CWnd* player = GetParent()) player->SendMessage(WM_PLAYER_PLAY_TRACK, static_cast<WPARAM>(activate->iItem), 0);
        *result = 0;
        return TRUE;
    }
    return CForeDialogBase::OnNotify(wParam, lParam, result);
}
