// The handwriting panel and its symbol panel: candidates from the recogniser, commits to the host's main
// window, the two punctuation modes, the automatic commit and dragging the panel by a button.
#include "widgetry/HandWriting.h"

#include <algorithm>

#include "artbank/PicRes.h"
#include "oscore/Clock.h"
#include "osui/App.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "stylusgate/Stylusgate.h"
#include "widgetry/Library.h"

namespace {

// Runs a handwriting panel of candidate, punctuation and mode buttons, with a symbol panel made on
// demand. InitHandWriting registers GetText with the recogniser; GetText places a hidden panel at
// the pen and lets FillCandidates set the button texts and start the commit timer. A button, a
// symbol, the timer or AutoSetData then sends the chosen text to the host in m_info, after which
// ResetAfterCommit clears up. The exports share the single panel g_panel, which exists from the
// first create call until CloseHandWriting.
enum : int {
    kCandidate1 = 41901, kCandidate5 = 41905, kComma = 41906, kFullStop = 41907, kExclaim = 41908,
    kQuestion = 41909, kSymbols = 41910, kExtra = 41911, kMode = 41912, kHostRequest = 41913, kSpace1 = 41914,
    kSpace2 = 41915, kClose = 41916,
};

// Codes of WM_HANDWRITING_PANEL to the host.
enum : WPARAM { kNoteReset = 0, kNoteButton = 1, kNoteRequest = 2, kNoteExtra = 3, kNoteMode = 4, kNoteDone = 5,
                kNoteCommit = 6, kNoteResult = 8 };

struct ButtonRow {
    int id;
    UINT normal, pressed, hover, disabled;
    int x, y, cx, cy;
};

// Candidate rows lead the table in id order: FillCandidates stops at the first button outside the
// candidate range, and ResetAfterCommit looks only at the front one.
constexpr ButtonRow kPanelButtons[] = {
    {41901, 30714, 30714, 30714, 30714, 13, 3, 148, 68},  {41902, 30714, 30714, 30714, 30714, 158, 3, 148, 68},
    {41903, 30714, 30714, 30714, 30714, 303, 3, 148, 68}, {41904, 30714, 30714, 30714, 30714, 448, 3, 148, 68},
    {41905, 30714, 30714, 30714, 30714, 593, 3, 148, 68}, {41906, 30716, 30716, 30717, 30716, 16, 71, 62, 63},
    {41907, 30718, 30718, 30719, 30718, 82, 71, 62, 63},  {41908, 30720, 30720, 30721, 30720, 148, 71, 62, 63},
    {41909, 30722, 30722, 30723, 30722, 214, 71, 62, 63}, {41910, 30724, 30724, 30725, 30724, 280, 71, 62, 63},
    {41911, 30726, 30727, 30726, 30726, 346, 71, 62, 63}, {41912, 30728, 30729, 30728, 30728, 412, 71, 62, 63},
    {41913, 30730, 30730, 30731, 30730, 478, 71, 62, 63}, {41914, 30732, 30732, 30733, 30732, 544, 71, 62, 63},
    {41915, 30734, 30734, 30735, 30734, 610, 71, 62, 63}, {41916, 30736, 30736, 30737, 30736, 676, 71, 62, 63},
};

// One symbol button with its text for mode 1 and its text for mode 0.
struct SymbolRow {
    ButtonRow button;
    const wchar_t* fullWidth;
    const wchar_t* ascii;
};

constexpr SymbolRow kSymbolButtons[] = {
    {{41918, 30740, 30740, 30741, 30740, 9, 3, 62, 63}, L"\u3001", L"/"},
    {{41919, 30744, 30744, 30745, 30744, 75, 3, 62, 63}, L"\uFF1A", L":"},
    {{41920, 30746, 30746, 30747, 30746, 141, 3, 62, 63}, L"\uFF1B", L";"},
    {{41921, 30751, 30751, 30752, 30751, 9, 71, 62, 63}, L"~", L"~"},
    {{41923, 30742, 30742, 30743, 30742, 75, 71, 62, 63}, L"\uFF08\uFF09", L"()"},
    {{41922, 30749, 30749, 30750, 30749, 141, 71, 62, 63}, L"\u2026\u2026", L"\u2026\u2026"},
};

CHandWriting* g_panel = nullptr;

HWND Host() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}
// Queued, so the host handles it later; pass plain numbers here, not pointers to data that may
// change.
void Post(WPARAM code, LPARAM value = 0) {
    if (HWND host = Host()) ::PostMessage(host, WM_HANDWRITING_PANEL, code, value);
}
// Waits until the host has handled the message, which lets commits pass the address of m_info.
// Without a main window both Post and Send do nothing.
void Send(WPARAM code, LPARAM value = 0) {
    if (HWND host = Host()) ::SendMessage(host, WM_HANDWRITING_PANEL, code, value);
}

tagBUTINFO RecordOf(const ButtonRow& row) {
    tagBUTINFO r;
    r.nID = row.id;
    r.nPngNormal = row.normal, r.nPngPressed = row.pressed, r.nPngHover = row.hover, r.nPngDisable = row.disabled;
    r.x = row.x, r.y = row.y, r.cx = row.cx, r.cy = row.cy;
    return r;
}

void LoadBackground(UINT id, HBITMAP& bitmap) {
    CImage image;
    std::string bytes;
    if (LoadPictureBytes(GetHInstance(), id, L"png", bytes)) image.LoadFromMemory(bytes.data(), bytes.size());
    CImageToBmp(image, bitmap);
}

CPngButton* Find(const PngButtonList& buttons, int id) {
    for (CPngButton* b : buttons)
        if (b->GetDlgCtrlID() == id) return b;
    return nullptr;
}

bool IsCandidate(int id) {
    return id >= kCandidate1 && id <= kCandidate5;
}

// The layer of a panel: its memory DC, its background picture and its buttons on it.
template <class Dialog>
void MakeLayer(Dialog& dialog, UINT background) {
    HDC dc = ::GetDC(dialog.m_hWnd);
    dialog.m_hMemDC = CreateCompatibleDC(dc);
    ::ReleaseDC(dialog.m_hWnd, dc);
    LoadBackground(background, dialog.m_hBkBmp);
    // Fills m_lstBtnInfo, from which the next call makes the buttons, so the two cannot change
    // places.
    dialog.BuildButtonList();
    AddBtnList(dialog.m_lstBtnInfo, dialog.m_lstButtons, &dialog, dialog.m_hBkBmp, dialog.m_hMemDC, nullptr, 0);
}

// Makes a dialog window from template 5020 of this library, pushes its skin once.
template <class Dialog>
void CreateWithSkin(Dialog& dialog, CWnd* parent) {
    {
        // The inner block limits these resources to the Create call.
        widgetry::LibraryResources resources;
        dialog.Create(kHandWritingTemplate, parent);
    }
    HDC dc = ::GetDC(dialog.m_hWnd);
    // Relies on OnInitDialog having filled the memory DC and the background picture during Create.
    PaintTransBkgnd(&dialog, dc, dialog.m_hMemDC, dialog.m_hBkBmp, 0, 0, 0);
    ::ReleaseDC(dialog.m_hWnd, dc);
}

// Runs when the library is loaded, before a panel can ask for the template. Both dialogs share it,
// and each sets its own size in OnInitDialog.
__attribute__((constructor)) void RegisterHandWritingTemplate() {
    DialogTemplate popup;
    popup.style = WS_POPUP;
    popup.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    popup.rect = RECT{0, 0, kHandPanelWidth, kHandPanelHeight};
    osui::RegisterDialogTemplate(widgetry::Module(), kHandWritingTemplate, popup);
}

void CreateHandWritingPanel(CWnd* parent) {
    // A second call only shows the existing panel, so ShowHandWriting after InitHandWriting brings
    // it up.
    if (g_panel) {
        g_panel->ShowWindow(SW_SHOW);
        return;
    }
    g_panel = new CHandWriting(parent);
    CreateWithSkin(*g_panel, parent);
    // OnInitDialog has shown the window; it stays hidden from here until results arrive or it is
    // asked for again.
    g_panel->ShowWindow(SW_HIDE);
}

}  // namespace

namespace widgetry {
CHandWriting* CurrentHandWriting() {
    return g_panel;
}
}  // namespace widgetry

// ---- the exports ----

bool InitHandWriting(CWnd* parent) {
    // GetText is handed over as the callback for results. If the recogniser does not start, no
    // panel is made.
    if (!parent || !HwInitial(parent->m_hWnd, &GetText, 0)) return false;
    CreateHandWritingPanel(parent);
    return true;
}

void ShowHandWriting(CWnd* parent) {
    CreateHandWritingPanel(parent);
}

void CloseHandWriting() {
    if (!g_panel) return;
    // The window goes before its object, and the cleared pointer lets a later call make a new
    // panel.
    g_panel->DestroyWindow();
    delete g_panel;
    g_panel = nullptr;
}

void SetWindowPosition(POINT) {}

// Receives the recogniser's results. position holds x and y of the writing, size its extent; the
// host is told of a result even when there is no panel to show it.
bool GetText(std::vector<std::wstring*>& candidates, int count, int32_t* position, int size) {
    Post(kNoteResult);
    if (!g_panel || !g_panel->m_hWnd || !position) return true;  // no panel, or no place: ignored
    // Only a hidden panel is placed, so further results do not make a visible one jump away from
    // the user.
    if (!g_panel->IsWindowVisible() && count > 0) {
        g_panel->PlaceAtPen(POINT{position[0], position[1]});
        Post(kNoteButton);
    }
    g_panel->FillCandidates(candidates, count, position, size);
    return true;
}

bool AutoSetData() {
    if (g_panel) g_panel->AutoCommit();
    return true;
}

// ---- the symbol panel ----

CHandChildDlg::~CHandChildDlg() {
    DeleteAllButton(m_lstButtons);
    // The DC goes before the bitmap, because GDI does not delete a bitmap that is still selected
    // into a DC.
    if (m_hMemDC) DeleteDC(m_hMemDC);
    if (m_hBkBmp) DeleteObject(m_hBkBmp);
}

void CHandChildDlg::BuildButtonList() {
    for (const SymbolRow& row : kSymbolButtons) m_lstBtnInfo.push_back(RecordOf(row.button));
}

BOOL CHandChildDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // Starts hidden; ToggleSymbolPanel gives it its real place.
    SetWindowPos(HWND_TOPMOST, 200, 337, kSymbolPanelWidth, kSymbolPanelHeight, SWP_HIDEWINDOW | SWP_NOACTIVATE);
    MakeLayer(*this, 30739);
    return TRUE;
}

CPngButton* CHandChildDlg::Button(int id) const {
    return Find(m_lstButtons, id);
}

BOOL CHandChildDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_BUTTON_CLICKED && msg->hwnd == m_hWnd) {
        const int id = static_cast<int>(msg->lParam);
        // Posted, so the button below is back to normal before the panel inserts the symbol and
        // hides this window.
        if (CWnd* panel = GetParent()) panel->PostMessage(WM_HANDWRITING_SYMBOL, static_cast<WPARAM>(id), 0);
        if (CPngButton* button = Button(id)) {
            SetBtnCheck(m_lstButtons, id, 0);
            button->m_eStatus = BTN_NORMAL;
            DrawOneButton(button, m_hMemDC);
            PaintTransDC(this, nullptr, m_hMemDC, 0, 0);
        }
    }
    return CDialogEx::PreTranslateMessage(msg);
}

// ---- the panel ----

CHandWriting::~CHandWriting() {
    // The symbol panel belongs to this object. Its window may already be gone, but the object
    // still has to be freed.
    if (m_pChild) {
        if (m_pChild->m_hWnd) m_pChild->DestroyWindow();
        delete m_pChild;
    }
    DeleteAllButton(m_lstButtons);
    if (m_hMemDC) DeleteDC(m_hMemDC);
    if (m_hBkBmp) DeleteObject(m_hBkBmp);
}

void CHandWriting::BuildButtonList() {
    for (const ButtonRow& row : kPanelButtons) m_lstBtnInfo.push_back(RecordOf(row));
}

BOOL CHandWriting::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowPos(HWND_TOPMOST, 200, 200, kHandPanelWidth, kHandPanelHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    MakeLayer(*this, 30713);
    if (CPngButton* extra = Button(kExtra)) extra->m_eStatus = BTN_DISABLE;  // the mode starts at 1
    return TRUE;
}

CPngButton* CHandWriting::Button(int id) const {
    return Find(m_lstButtons, id);
}

void CHandWriting::PlaceAtPen(POINT pen) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // Centres the panel on the pen unless that would cross the left or right edge. On a screen
    // 1366 wide a pen at x 600 gives 223, while one beyond 989 puts the panel against the right
    // edge.
    const int x = pen.x <= 377 ? pen.x : (pen.x > w - 377 ? w - kHandPanelWidth : pen.x - 377);
    // A pen near the top gets the panel below it, other positions above it. On 768 rows a pen at y
    // 600 lies beyond 479 and gives 211.
    int y = pen.y < 289 ? pen.y + 389 : (pen.y > h - 289 ? pen.y - 389 : pen.y - 289);
    // Kept on the screen: below a character written high on a screen of 768 rows it would hang off the
    // bottom edge.
    y = std::clamp(y, 0, std::max(0, h - kHandPanelHeight));
    // Shown without activation, so the keyboard focus stays where the text is going.
    ShowWindow(SW_SHOWNA);
    Invalidate();
    SetWindowPos(HWND_TOP, x, y, kHandPanelWidth, kHandPanelHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CHandWriting::FillCandidates(std::vector<std::wstring*>& candidates, int count, const int32_t* position, int size) {
    // The smaller of the two counts, so the index into candidates below stays in range.
    m_nCandidates = std::min<int>(count, static_cast<int>(candidates.size()));
    // An empty result leaves the old texts, the record and the timer as they were.
    if (m_nCandidates <= 0) return;
    // Clears the previous text and place; the text is filled in only at the commit.
    m_info = tagHANDWRITEINFO{};
    for (CPngButton* button : m_lstButtons) {
        // Each result restarts the wait for the automatic commit. Setting a timer with the same id
        // replaces it, so repeating this per button leaves one timer.
        m_nLastResult = os::TickCount();
        SetTimer(kHandCommitTimer, 100);
        const int id = button->GetDlgCtrlID();
        if (!IsCandidate(id)) break;
        const int wanted = id - kCandidate1;
        if (wanted >= m_nCandidates) return;  // fewer candidates: the other buttons keep their texts
        button->SetBtnText(*candidates[static_cast<size_t>(wanted)]);
        button->m_bShowText = TRUE;
        button->Invalidate(TRUE);
        button->UpdateWindow();
        m_info.x = position[0];
        m_info.y = position[1];
        // The size sent to the host is 0.6 of the written size but at least 40: 100 gives about
        // 60, while 50 gives 40.
        m_info.size = std::max(0.6f * static_cast<float>(size), 40.0f);
    }
}

void CHandWriting::CommitCandidate(int id) {
    CPngButton* button = Button(id);
    if (!button) return;
    // The button's text is the only copy of the candidate, so this must come before
    // ResetAfterCommit empties the first button. An empty text commits nothing.
    button->GetBtnText(m_info.text);
    if (!m_info.text.empty()) Send(kNoteCommit, reinterpret_cast<LPARAM>(&m_info));
}

// Commits the first candidate together with the symbol: with "ab" on the first button, a comma in
// mode 0 sends "ab,". With no candidate the symbol goes alone.
void CHandWriting::InsertSymbol(const wchar_t* fullWidth, const wchar_t* ascii) {
    std::wstring first;
    if (CPngButton* button = Button(kCandidate1)) button->GetBtnText(first);
    m_info.text = first + (m_nMode == 1 ? fullWidth : ascii);
    Send(kNoteCommit, reinterpret_cast<LPARAM>(&m_info));
}

void CHandWriting::ResetAfterCommit() {
    if (!m_lstButtons.empty()) {
        CPngButton* first = m_lstButtons.front();
        std::wstring text;
        first->GetBtnText(text);
        if (IsCandidate(first->GetDlgCtrlID()) && !text.empty()) {
            // The first button's text would otherwise be committed again by the next symbol or
            // automatic commit.
            first->SetBtnText(L"");
            first->Invalidate(TRUE);
            first->UpdateWindow();
        }
    }
    // The reset is handled before this returns, while the done note waits in the queue. OnTimer
    // posts a second one, with value 1, about 50 ms later.
    Send(kNoteReset);
    Post(kNoteDone);
    SetTimer(kHandResetTimer, 50);
}

void CHandWriting::Hide() {
    ShowWindow(SW_HIDE);
}

void CHandWriting::HideSymbolPanel() {
    if (m_pChild && m_pChild->m_hWnd) m_pChild->ShowWindow(SW_HIDE);
}

void CHandWriting::OnPanelButton(int id) {
    // The host hears of each released button, even one that only ends a drag.
    Send(kNoteButton);
    if (m_bDragMode) {
        m_bDragMode = FALSE;  // a drag is no click
        return;
    }
    // The click settles the current result, so the timer must not commit a candidate after it.
    m_nCandidates = 0;
    KillTimer(kHandCommitTimer);
    bool checked = false;
    switch (id) {
        case kComma:
            InsertSymbol(L"\uFF0C", L",");
            ResetAfterCommit();
            Hide();
            break;
        case kFullStop:
        case kExclaim:
        case kQuestion: {
            static const wchar_t* const fullWidth[] = {L"\u3002", L"\uFF01", L"\uFF1F"};
            static const wchar_t* const ascii[] = {L".", L"!", L"?"};
            Hide();
            // The three ids follow one another, so the distance from kFullStop is the index:
            // kQuestion is 41909 - 41907 = 2.
            InsertSymbol(fullWidth[id - kFullStop], ascii[id - kFullStop]);
            ResetAfterCommit();
            break;
        }
        case kSymbols: ToggleSymbolPanel(); break;
        case kExtra:
            // The first click checks the button and returns before the line at the end would
            // uncheck it; the second click takes the check away.
            if (!m_bExtra) {
                SetBtnCheck(m_lstButtons, kExtra, 1);
                Post(kNoteExtra);
                m_bExtra = TRUE;
                return;  // the button stays checked
            }
            SetBtnCheck(m_lstButtons, kExtra, 0);
            m_bExtra = FALSE;
            break;
        case kMode:
            // A change of mode ends the extra state.
            if (m_bExtra) {
                SetBtnCheck(m_lstButtons, kExtra, 0);
                m_bExtra = FALSE;
            }
            // This line, the note and the check all read the old mode, so m_nMode may change only
            // after them. Leaving mode 1 enables the extra button, posts 40001, checks the mode
            // button and sets the mode to 0.
            if (CPngButton* extra = Button(kExtra)) extra->m_eStatus = m_nMode == 1 ? BTN_NORMAL : BTN_DISABLE;
            Post(kNoteMode, m_nMode == 1 ? 40001 : 40002);
            checked = m_nMode == 1;
            m_nMode = m_nMode == 1 ? 0 : 1;
            break;
        case kHostRequest: Send(kNoteRequest); break;
        case kSpace1:
        case kSpace2:
            Hide();
            InsertSymbol(L" ", L" ");
            ResetAfterCommit();
            break;
        case kClose:
            ResetAfterCommit();
            Post(kNoteDone);
            // The panel object stays in g_panel; CloseHandWriting frees it.
            EndDialog(IDCANCEL);
            break;
        default:
            if (IsCandidate(id)) {
                Hide();
                CommitCandidate(id);
                ResetAfterCommit();
            }
            break;
    }
    // Buttons return to unchecked here, except the mode button when it has just left mode 1.
    SetBtnCheck(m_lstButtons, id, checked ? 1 : 0);
}

void CHandWriting::ToggleSymbolPanel() {
    RECT r{};
    if (CPngButton* button = Button(kSymbols)) button->GetWindowRect(&r);
    // Just below the symbol button and 74 pixels to its left.
    POINT at{r.left - 74, r.bottom + 1};
    // Above the panel where the screen has no room for it below.
    if (at.y + kSymbolPanelHeight > GetSystemMetrics(SM_CYSCREEN)) {
        RECT panel{};
        GetWindowRect(&panel);
        at.y = std::max(0, int(panel.top) - kSymbolPanelHeight - 1);
    }
    // A second click closes the symbol panel; the window is kept for the next time.
    if (m_pChild && m_bChildShown) {
        m_pChild->ShowWindow(SW_HIDE);
        m_bChildShown = FALSE;
        return;
    }
    if (m_pChild) {
        m_pChild->ShowWindow(SW_SHOWNA);
    } else {
        // This panel is passed as parent because the symbol panel posts its clicks to its parent.
        m_pChild = new CHandChildDlg(this);
        CreateWithSkin(*m_pChild, this);
        m_pChild->ShowWindow(SW_SHOWNA);
    }
    m_bChildShown = TRUE;
    m_pChild->MoveWindow(at.x, at.y, kSymbolPanelWidth, kSymbolPanelHeight, TRUE);
    HwShowWnd(1);
    HwSetFocus();
}

// Commits the first candidate without a click and closes both panels. With no text on the first
// button nothing is committed, but the host still gets the reset notes.
void CHandWriting::AutoCommit() {
    m_nCandidates = 0;
    KillTimer(kHandCommitTimer);
    // Tests the real visibility as well as the flag, since the two can differ.
    if (m_pChild && (m_bChildShown || (m_pChild->m_hWnd && m_pChild->IsWindowVisible()))) {
        HideSymbolPanel();
        m_bChildShown = FALSE;
    }
    Hide();
    CommitCandidate(kCandidate1);
    ResetAfterCommit();
    KillTimer(kHandCommitTimer);
}

LRESULT CHandWriting::OnSymbolMessage(int id) {
    for (const SymbolRow& row : kSymbolButtons)
        if (row.button.id == id) InsertSymbol(row.fullWidth, row.ascii);
    // Forces ToggleSymbolPanel into its hiding branch; with the flag off it would open the symbol
    // panel again.
    m_bChildShown = TRUE;
    ToggleSymbolPanel();
    ResetAfterCommit();
    Hide();
    HideSymbolPanel();
    return 1;
}

LRESULT CHandWriting::OnButtonDrag(LPARAM screen) {
    const POINT point{GET_X_LPARAM(screen), GET_Y_LPARAM(screen)};
    // A last position of 0, 0 means no drag has begun, so the first message only stores the point.
    // After that the window moves by the difference: from 100, 100 to 110, 105 it goes 10 right
    // and 5 down.
    if (m_ptLastDrag.x != 0 || m_ptLastDrag.y != 0) {
        if (m_bDragMode) {
            RECT r{};
            GetWindowRect(&r);
            MoveWindow(r.left + point.x - m_ptLastDrag.x, r.top + point.y - m_ptLastDrag.y, kHandPanelWidth,
                       kHandPanelHeight, TRUE);
            m_nLastResult = os::TickCount();  // the automatic commit starts again
        }
    }
    m_ptLastDrag = point;
    if (m_pChild && m_pChild->m_hWnd && m_pChild->IsWindowVisible()) m_pChild->ShowWindow(SW_HIDE);
    return 1;
}

BOOL CHandWriting::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_BUTTON_RELEASED && msg->hwnd == m_hWnd) {
        // Forgets the drag position, or the next drag would begin with a jump from the old one.
        m_ptLastDrag = POINT{0, 0};
        OnPanelButton(static_cast<int>(msg->lParam));
        return TRUE;
    }
    if (msg->message == WM_BUTTON_DRAG && msg->hwnd == m_hWnd) {
        const POINT cursor{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        // wParam 0 marks the press, whose position is the start for measuring a drag. The message
        // is not consumed here, so it still reaches OnButtonDrag.
        if (msg->wParam == 0) {
            m_ptPress = cursor;
        } else if (std::abs(cursor.x - m_ptPress.x) > 3) {
            // Only sideways travel counts: after a press at x 200, x 203 is still a click and x
            // 204 a drag.
            m_bDragMode = TRUE;
            m_ptPress = POINT{0, 0};
        }
    }
    return CDialogEx::PreTranslateMessage(msg);
}

LRESULT CHandWriting::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_HANDWRITING_SYMBOL: return OnSymbolMessage(static_cast<int>(wParam));
        case WM_BUTTON_DRAG: return OnButtonDrag(lParam);
        case WM_NCHITTEST: {
            const LRESULT hit = CDialogEx::WindowProc(msg, wParam, lParam);
            return hit == HTCLIENT ? HTCAPTION : hit;  // the background drags the panel
        }
        default: break;
    }
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

void CHandWriting::OnTimer(uintptr_t id) {
    if (id == kHandResetTimer) {
        // Stopped on its first tick, so the late done note goes out once per reset.
        KillTimer(kHandResetTimer);
        Post(kNoteDone, 1);
    } else if (id == kHandCommitTimer) {
        if (m_nLastResult == 0) return;
        // The timer ticks every 100 ms and only checks the age of the last result, so the commit
        // can come about one tick after the limit.
        if (os::TickCount() - m_nLastResult >= kHandAutoCommitMs) {
            // Takes the same path as a click on the first candidate, including the hiding and the
            // reset.
            if (m_nCandidates > 0) OnPanelButton(kCandidate1);
            m_nLastResult = 0;
            KillTimer(kHandCommitTimer);
        }
    }
    CDialogEx::OnTimer(id);
}
