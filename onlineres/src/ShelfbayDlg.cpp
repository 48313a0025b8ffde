// The resource window: construction, panes, buttons, keys, the Delete question and the pages.
#include "cloudshelf/ShelfbayDlg.h"

#include <cstring>

#include "artbank/TextRes.h"
#include "cloudagent/ClientInterface.h"
#include "cloudshelf/InfoDatabase.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "wireformat/HostName.h"
#include "widgetry/MsgBox.h"

namespace {

constexpr UINT kBackgroundPng = 4087;
// The system may use the low four bits of a WM_SYSCOMMAND value, so WindowProc masks them before
// comparing: 0xF063 & 0xFFF0 is 0xF060.
constexpr WPARAM kScClose = 0xF060;
// The function keys are numbered in sequence: 0x70 + 3 = 0x73, the F4 key.
constexpr WPARAM kVkF4 = VK_F1 + 3;
// The window that receives client replies. It is set at the end of OnInitDialog and cleared in the
// destructor; while it is null, OnClientReply drops what arrives.
CShelfbayDlg* g_shelfbay = nullptr;

// Finds the library that contains this code by the address of one of its own functions, so no
// module handle has to be passed in.
HMODULE OwnModule() {
    static const HMODULE module = os::LibraryHandleOf(reinterpret_cast<const void*>(&OwnModule));
    return module;
}

// The static's initializer runs once per process, so building a second window does not register
// the templates again. They go in under both the null module and this one, so a lookup with either
// handle finds them.
void RegisterShelfTemplates() {
    static const bool once = [] {
        DialogTemplate window;
        window.style = WS_CHILD;
        window.rect = RECT{0, 0, kShelfWidth, kShelfHeight};
        DialogTemplate curtain;
        curtain.style = WS_CHILD;
        curtain.rect = RECT{0, 0, kShelfWidth, kShelfListHeight};
        for (HMODULE module : {HMODULE{}, OwnModule()}) {
            osui::RegisterDialogTemplate(module, kShelfbayTemplate, window);
            osui::RegisterDialogTemplate(module, kConnectTemplate, curtain);
        }
        return true;
    }();
    (void)once;
}

// Stays empty until SetShelfbayServerFile is called; ReadServerAddress then falls back to
// ipconfig.ini in the program's Locale folder.
std::wstring& ServerFile() {
    static std::wstring path;
    return path;
}

std::wstring& DatabasePath() {
    static std::wstring path = CInfoDatabase::DefaultPath();
    return path;
}

}  // namespace

CShelfbayDlg* CurrentShelfbay() { return g_shelfbay; }

// Both setters have to run before a window is constructed, because the constructor opens the
// database and reads the server file; a later call affects the next window.
void SetShelfbayDatabasePath(const std::wstring& path) { DatabasePath() = path; }
void SetShelfbayServerFile(const std::wstring& path) { ServerFile() = path; }

// Index of a pane's back and forward lists. The online pane has no test of its own and shares slot
// 0 with unknown names.
int PaneSlot(const std::wstring& pane) {
    if (pane == kPaneLocal) return 1;
    if (pane == kPaneGallery) return 2;
    if (pane == kPaneFavorite) return 3;
    return 0;
}

// Builds the browser, client and database and links them by raw pointers; the window owns the
// client and the database. The download root has to be chosen before it is copied to the client,
// and ReadServerAddress comes last because it writes into the client.
CShelfbayDlg::CShelfbayDlg(CWnd* parent) : CDialogEx(kShelfbayTemplate, parent) {
    RegisterShelfTemplates();
    m_pBrowser = GetResourceBrowser();
    if (m_pBrowser->m_strDownloadRoot.empty()) m_pBrowser->ChooseDownloadRoot();
    m_pClient = std::make_unique<CClientInterface>();
    m_pClient->m_strDownloadRoot = m_pBrowser->m_strDownloadRoot;
    m_pClient->m_pCallback = OnClientReply;
    m_database = std::make_unique<CInfoDatabase>(DatabasePath());
    m_pDatabase = m_database.get();
    m_pBrowser->m_pClient = m_pClient.get();
    m_pBrowser->m_pDatabase = m_pDatabase;
    m_pBrowser->m_pWindow = this;
    ReadServerAddress();
}

CShelfbayDlg::~CShelfbayDlg() {
    // The language callback receives `this`, so it is withdrawn before anything it would touch is
    // torn down.
    DelTextNotify(this);
    // Cleared before the client is destroyed, so a reply delivered during its shutdown finds no
    // window and is dropped. The client in turn goes before the browser.
    if (g_shelfbay == this) g_shelfbay = nullptr;
    m_pClient.reset();
    for (auto& list : m_pBrowser->m_back) list.clear();
    for (auto& list : m_pBrowser->m_forward) list.clear();
    DeleteResourceBrowser();
    DeleteAllButton(m_buttons);
    if (m_hBackground) DeleteObject(m_hBackground);
    if (m_hMemDC) DeleteDC(m_hMemDC);
    if (m_hWndDC) ReleaseDC(m_hWnd, m_hWndDC);
    for (auto& frame : m_frames)
        if (frame.m_hWnd) frame.DestroyWindow();
    if (m_pConnect && m_pConnect->m_hWnd) m_pConnect->DestroyWindow();
}

// Fills in the client's host, port and certificate setting from the ini file. A missing file, an
// empty or unresolvable host, or a name too long for the buffer returns early and leaves the
// client's own values as they were.
void CShelfbayDlg::ReadServerAddress() {
    const std::string file = ServerFile().empty() ? Util::Path::ProgramFile(L"\\Locale\\ipconfig.ini")
                                                  : os::ToUtf8(ServerFile());
    const std::wstring wide = os::FromUtf8(file);
    if (file.empty() || !QuorvelUtil::FS::IsFileExist(wide)) return;
    const std::wstring host = QuorvelUtil::FS::GetProfileStringW(L"IP", L"ipaddr", L"", wide.c_str());
    char name[256] = {};
    CStringToChar(host, name, sizeof name);
    // Stays zeroed when there is no name to look up, so its first byte tells below whether the
    // host resolved.
    char address[64] = {};
    if (name[0]) GetHostByName(name, address);
    // The client resolves the name itself and checks the server's certificate against it: it is given
    // the name, once the name is known to resolve.
    if (!address[0] || std::strlen(name) >= sizeof m_pClient->m_szServerAddr) return;
    // The name is shorter than the buffer by the test above, so zeroing it first leaves a
    // terminator after the copied bytes.
    std::memset(m_pClient->m_szServerAddr, 0, sizeof m_pClient->m_szServerAddr);
    std::memcpy(m_pClient->m_szServerAddr, name, std::strlen(name));
    m_pClient->m_nPort = QuorvelUtil::FS::GetProfileIntW(L"IP", L"ipport", 0, wide.c_str());
    m_pClient->LoadCaSetting(file);
}

// A language change: the buttons' tooltips are read again in the new language.
void* CShelfbayDlg::TextsReleased(void*) { return nullptr; }

// Static, because it is registered as a plain callback with the window passed as a pointer. The
// IsWindow test skips a dialog whose window does not exist at that moment.
void* CShelfbayDlg::TextsChanged(void* window) {
    if (auto* self = static_cast<CShelfbayDlg*>(window); self && ::IsWindow(self->m_hWnd))
        ChangeBtnText(self->m_buttons, 0);
    return nullptr;
}

// Sets up the hidden window; SwitchPane or ShowPocketFolder shows it later. The order matters: the
// list must exist before LayoutList, which otherwise returns early, and the background and both
// device contexts before CreateButtons, which passes them on.
BOOL CShelfbayDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, kShelfWidth, kShelfHeight, SWP_NOZORDER);
    ShowWindow(SW_HIDE);
    AddTextNotify(&CShelfbayDlg::TextsReleased, &CShelfbayDlg::TextsChanged, this);
    m_list.Create(WS_CHILD | WS_VISIBLE, m_listArea, this, kShelfListId);
    m_list.m_pBrowser = m_pBrowser;
    m_list.m_pClient = m_pClient.get();
    // The lambda holds `this`, which is sound because the list is a member and ends with the
    // window.
    m_list.m_onComplete = [this] { ActivateSelected(); };
    LayoutList();
    m_list.InitList(1);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_hWndDC = GetDC(m_hWnd);
    m_hMemDC = CreateCompatibleDC(m_hWndDC);
    LoadPngBitmap(m_hBackground, kBackgroundPng);
    CreateButtons();
    m_pBrowser->m_pWindow = this;
    // Published last, so replies are accepted only once the list and the buttons exist.
    g_shelfbay = this;
    return TRUE;
}

// Builds the buttons from a table of id, text key, four pictures, position and size. m_buttons is
// the list that DeleteAllButton frees; m_pLogin, m_pBack, m_pForward and m_pDelete are just
// aliases into it.
void CShelfbayDlg::CreateButtons() {
    m_records = {
        {BTN_LOGIN, L"Login", kLoginOutPng, kLoginOutPng, kLoginOutPng, kLoginOutPng, 5, 490, 32, 32, {}},
        {BTN_BACK, L"Retreat", 4025, 4026, 4026, 4028, 40, 490, 32, 32, {}},
        {BTN_FORWARD, L"Goahead", 4029, 4030, 4030, 4032, 80, 490, 32, 32, {}},
        {BTN_DELETE, L"Delete", 4083, 4083, 4083, 4083, 380, 490, 30, 30, {}},
    };
    AddBtnList(m_records, m_buttons, this, m_hBackground, m_hMemDC, m_hWndDC, 0);
    for (CPngButton* button : m_buttons) {
        // Matched by control id and not by position, so the rows of the table can be reordered
        // freely.
        switch (button->GetDlgCtrlID()) {
            case BTN_LOGIN: m_pLogin = button; break;
            case BTN_BACK: m_pBack = button; break;
            case BTN_FORWARD: m_pForward = button; break;
            case BTN_DELETE: m_pDelete = button; break;
            default: break;
        }
    }
    // Delete appears when an item in the user's own folder is clicked. Back and Forward start
    // disabled because there is no history yet.
    if (m_pDelete) m_pDelete->ShowWindow(SW_HIDE);
    SetButtonEnabled(m_pBack, false);
    SetButtonEnabled(m_pForward, false);
}

// Accepts null, so callers need not check whether the button was created.
void CShelfbayDlg::SetButtonEnabled(CPngButton* button, bool enabled) {
    if (!button) return;
    if (enabled) ChangeBtnCommon(button, BTN_NORMAL);
    else SetBtnDisable(button);
    button->Invalidate(FALSE);
}

void CShelfbayDlg::EnableBackButton() { SetButtonEnabled(m_pBack, true); }

// The same picture serves the four button states, so the login button changes with the session and
// not with the mouse.
void CShelfbayDlg::SetLoginPictures(UINT picture) {
    if (m_pLogin) m_pLogin->ReSetBtnPng(picture, picture, picture, picture);
}

std::wstring CShelfbayDlg::Text(const wchar_t* key) const { return m_pBrowser->Text(key); }

// Rebuilt at each call from the current user name: "D:/Down" and "anna" give "D:/Down/anna". With
// no user it gives "D:/Down/", which differs from the root itself. Callers compare paths as exact
// strings, so the "/" separator has to stay the same.
std::wstring CShelfbayDlg::PrivateFolder() const {
    return m_pBrowser->m_strDownloadRoot + L"/" + m_pBrowser->m_strUserName;
}

// The list depends on m_strPane, so the pane must be switched before its history is touched.
std::vector<std::wstring>& CShelfbayDlg::BackList() { return m_pBrowser->m_back[PaneSlot(m_strPane)]; }
std::vector<std::wstring>& CShelfbayDlg::ForwardList() { return m_pBrowser->m_forward[PaneSlot(m_strPane)]; }

// Moves the window without resizing it; its present size goes into the anchor calculation. The
// result is kept in m_origin, where OnConnectResult later anchors the progress box.
void CShelfbayDlg::PlaceWindow(int mode, int x, int y) {
    RECT r{};
    GetWindowRect(&r);
    const POINT at = AnchorOrigin(mode, x, y, r.right - r.left, r.bottom - r.top, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN));
    SetWindowPos(HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    m_origin = at;
}

void CShelfbayDlg::LayoutList() {
    m_listArea = RECT{0, 0, kShelfWidth, kShelfListHeight};
    if (!m_list.m_hWnd) return;
    m_list.MoveWindow(m_listArea);
    // ModifyStyle takes the styles to remove first and those to add second: the online pane gets
    // single selection, the others lose it.
    if (m_strPane == kPaneOnline) m_list.ModifyStyle(0, LVS_SINGLESEL);
    else m_list.ModifyStyle(LVS_SINGLESEL, 0);
    m_list.InitList(0);
}

// `show` matters for the online pane alone, and Delete is left as it is there because clicks
// control it. The other panes show just Back and Forward, with Back enabled; SwitchPane then sets
// it again from the history.
void CShelfbayDlg::ShowPaneButtons(int show) {
    const bool online = m_strPane == kPaneOnline;
    for (CPngButton* button : m_buttons) {
        const int id = button->GetDlgCtrlID();
        if (!online) {
            const bool nav = id == BTN_BACK || id == BTN_FORWARD;
            button->ShowWindow(nav ? SW_SHOW : SW_HIDE);
            if (id == BTN_BACK) SetButtonEnabled(button, true);
        } else if (id != BTN_DELETE) {
            button->ShowWindow(show ? SW_SHOW : SW_HIDE);
        }
    }
}

// Enters a pane at its root with a fresh history. An unknown key still changes m_strPane and hides
// Delete, but the window, the browser and the list stay as they were.
void CShelfbayDlg::SwitchPane(const std::wstring& key) {
    m_strPane = key;
    ResourceBrowser& b = *m_pBrowser;
    if (key != kPaneOnline && m_pDelete) m_pDelete->ShowWindow(SW_HIDE);
    const bool known = key == kPaneOnline || key == kPaneGallery || key == kPaneLocal || key == kPaneFavorite;
    if (!known) return;
    ShowWindow(SW_SHOW);
    b.m_strPane = key;
    LoadPngBitmap(m_hBackground, kBackgroundPng);
    ShowPaneButtons(1);
    // Relies on m_strPane having been set above, as BackList and ForwardList pick their slot from
    // it.
    BackList().clear();
    ForwardList().clear();
    if (key == kPaneOnline) {
        b.m_strSelectedPath.clear();
        b.m_strCurrentPath = b.m_strDownloadRoot;
        m_pClient->m_hResWnd = m_hWnd;
    } else if (key == kPaneGallery) {
        b.m_strGalleryRoot = QuorvelUtil::FS::GetModulePath() + L"Gallery";
        b.m_strCurrentPath = b.m_strGalleryRoot;
    } else if (key == kPaneLocal) {
        b.ListDrives();
    } else {
        b.LoadFavoritesRoot();
        b.m_strCurrentPath = b.m_strFavoritesRoot;
    }
    // The root becomes the first history entry, so Back is enabled only from two entries on.
    BackList().push_back(b.m_strCurrentPath);
    SetButtonEnabled(m_pBack, BackList().size() > 1);
    SetButtonEnabled(m_pForward, !ForwardList().empty());
    m_list.ReloadFolder();
    // The local panes are finished here; the online pane goes on to ask the server for its root
    // list, with the curtain over the list until a connection notice or the listing arrives.
    if (key != kPaneOnline) return;
    DrawPathBar();
    Invalidate();
    m_nRequestKind = REQ_LIST;
    RequestRootList();
    ShowConnectCurtain();
}

// Asks for the top-level listing and stores the current path in the client as the path the list
// belongs to, so callers set m_strCurrentPath first.
void CShelfbayDlg::RequestRootList() {
    // The first 13 characters of the buffer are kept and the 180 after them cleared, so no text of
    // an earlier request remains there.
    std::memset(m_szListText + 13, 0, 180);
    m_pClient->m_nRequestMode = 0;
    m_pClient->m_bListPrivate = 0;
    m_pClient->m_strListPath = m_pBrowser->m_strCurrentPath;
    tagListReq request{};
    request.nType = 1;
    // "Rootlist" is 8 bytes, copied without a terminator; nPathLen carries the length, so the
    // text, the copy size and nPathLen have to change together.
    std::memcpy(request.szPath, "Rootlist", 8);
    request.nPathLen = 8;
    m_pClient->ListDataReq(request, m_szListText);
}

void CShelfbayDlg::RequestFolderList() { m_list.RequestFolderList(m_pBrowser->m_strCurrentPath); }

// Jumps straight to the Pocket folder of the gallery. Unlike SwitchPane it keeps the pane's
// history and adds the folder unless it is already the current one.
void CShelfbayDlg::ShowPocketFolder() {
    ShowWindow(SW_SHOW);
    m_strPane = kPaneGallery;
    ResourceBrowser& b = *m_pBrowser;
    b.m_strPane = kPaneGallery;
    ShowPaneButtons(0);
    b.m_strGalleryRoot = QuorvelUtil::FS::GetModulePath() + L"Gallery";
    const std::wstring pocket = b.m_strGalleryRoot + L"/Pocket";
    if (b.m_strCurrentPath != pocket) BackList().push_back(pocket);
    b.m_strCurrentPath = b.m_strSelectedPath = pocket;
    m_list.ReloadFolder();
}

// An existing curtain is reused, and m_bWaiting is set in both cases. OnConnectResult reads that
// flag to decide whether a progress box is still needed.
void CShelfbayDlg::ShowConnectCurtain() {
    if (!m_pConnect) {
        const HMODULE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_hModule ? m_hModule : OwnModule());
        m_pConnect = std::make_unique<CConnectDlg>();
        // Set before Create, because the curtain draws this text when it erases its background.
        m_pConnect->m_strText = Text(L"Connect");
        m_pConnect->Create(kConnectTemplate, this);
        AfxSetResourceHandle(previous);
    }
    m_bWaiting = 1;
}

BOOL CConnectDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowPos(HWND_TOP, m_nX, m_nY, kShelfWidth, kShelfListHeight, SWP_SHOWWINDOW);
    // The layered style has to be present before SetLayeredWindowAttributes can take effect. An
    // alpha of 200 out of 255 leaves the curtain about 78 percent opaque, with the list showing
    // through.
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hWnd, 0, 200, LWA_ALPHA);
    return TRUE;
}

BOOL CConnectDlg::OnEraseBkgnd(HDC dc) {
    const RECT all{0, 0, kShelfWidth, kShelfListHeight};
    // A COLORREF is laid out as 0xBBGGRR, so this is red F2, green F0, blue F1. The brush is made
    // at each erase and must be deleted each time, or GDI handles run out.
    const HBRUSH pale = CreateSolidBrush(0xF1F0F2);
    FillRect(dc, &all, pale);
    DeleteObject(pale);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0xFFFFFF);
    RECT text{200, 200, 300, 220};
    DrawTextW(dc, m_strText.c_str(), static_cast<int>(m_strText.size()), &text, DT_LEFT | DT_SINGLELINE);
    return TRUE;
}

void CShelfbayDlg::ActivateSelected() {
    ActivationTarget target;
    target.notify = m_pNotify;
    target.hostWindow = m_hHost;
    target.outsideWindow = m_hOutside;
    ActivateResource(*m_pBrowser, target);
}

// The path travels as a new string on the heap, since the message is handled after this method has
// returned. Nothing here keeps the pointer, so the host must free it. Without a host window
// nothing is allocated.
void CShelfbayDlg::PostOpenDocument(const std::wstring& path) {
    if (m_hHost)
        ::PostMessage(m_hHost, WM_HOST_COMMAND, HOST_CMD_OPEN_DOCUMENT, reinterpret_cast<LPARAM>(new std::wstring(path)));
}

// Sends just the request: the local file and its row go when REPLY_DELETE reports success. The
// button is hidden whichever answer is given.
void CShelfbayDlg::DeleteSelected() {
    const int answer = QvMessageBox(Text(L"DeleteFile").c_str(), QuorvelUtil::FS::GetAppName().c_str(),
                                    MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) m_pBrowser->SendDeletePrivateFileReq(m_pBrowser->m_strSelectedPath);
    if (m_pDelete) m_pDelete->ShowWindow(SW_HIDE);
}

// Shows an account page inside its reusable frame. Kinds run from 1 to 7: the frame is at index
// kind - 1 but the page at index kind, so kind 3 uses m_frames[2] and m_pages[3].
void CShelfbayDlg::RunFrame(int kind, CAccountPage* page, POINT at) {
    CParentDlg& frame = m_frames[static_cast<size_t>(kind - 1)];
    frame.m_nKind = kind;
    if (page) {
        page->m_pShelf = this;
        page->m_pFrame = &frame;
        frame.m_pages[kind] = page;
    }
    const HMODULE previous = AfxGetResourceHandle();
    // The resource handle is switched for the creation of the frame and the running of the page,
    // then put back so that the host's own resource lookups are not affected.
    AfxSetResourceHandle(m_hModule ? m_hModule : OwnModule());
    // The frame is created at first use and afterwards only moved and shown; CloseAllPages hides
    // it and the destructor destroys it.
    if (!frame.m_hWnd) frame.Create(kParentTemplate, this);
    if (frame.m_hWnd) {
        frame.SetWindowPos(HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        frame.RunPage(at.x - 100, at.y - 70);
    }
    AfxSetResourceHandle(previous);
}

// One button serves both states: a logged-in user gets the account information page, anybody else
// the login page.
void CShelfbayDlg::OpenLoginPage() {
    m_loginPage.m_pDatabase = m_infoPage.m_pDatabase = m_pDatabase;
    if (m_pBrowser->m_bLoggedIn) RunFrame(4, &m_infoPage);
    else RunFrame(1, &m_loginPage);
}

void CShelfbayDlg::OpenRegisterPage() { RunFrame(2, &m_registerPage); }

void CShelfbayDlg::OpenModifyPage(int mode) {
    m_modifyPage.m_nMode = mode;
    RunFrame(5, &m_modifyPage);
}

void CShelfbayDlg::OpenFindPasswordPage(int x, int y) {
    // Frame 5 belongs to kind 6, this very page, so a second request while it is visible is
    // ignored.
    if (m_frames[5].m_hWnd && m_frames[5].IsWindowVisible()) return;
    RunFrame(6, &m_findPage, {x, y});
}

// Closes a page through its own action handler, as if its close button had been used, so `action`
// has to be the id that this page knows. A page without a window is skipped.
void CShelfbayDlg::EndPage(CAccountPage& page, int action) {
    if (page.m_hWnd) page.RunAction(action);
}

void CShelfbayDlg::OpenUploadPage() {
    m_uploadPage.m_nMode = 0;
    RunFrame(3, &m_uploadPage);
}

void CShelfbayDlg::OpenVerifyPage(int afterChange) {
    // Mode 1 follows a registration, mode 2 a change of the account's details.
    m_verifyPage.m_nMode = afterChange ? 2 : 1;
    RunFrame(7, &m_verifyPage);
}

void CShelfbayDlg::CloseLoginPage() { EndPage(m_loginPage, BTN_PAGE_EXIT); }

// Pairs the pages with their own close ids, since they do not share one. The frames are hidden
// afterwards, which also covers a frame whose page had no window.
void CShelfbayDlg::CloseAllPages() {
    const std::pair<CAccountPage*, int> pages[] = {
        {&m_findPage, BTN_FIND_CANCEL},  {&m_modifyPage, BTN_MODIFY_CANCEL}, {&m_verifyPage, kPageExitId},
        {&m_uploadPage, kPageExitId},    {&m_infoPage, kPageExitId},         {&m_registerPage, BTN_REGISTER_CANCEL},
        {&m_loginPage, BTN_PAGE_EXIT}};
    for (const auto& [page, action] : pages) EndPage(*page, action);
    for (auto& frame : m_frames)
        if (frame.m_hWnd) frame.ShowWindow(SW_HIDE);
}

BOOL CShelfbayDlg::OnEraseBkgnd(HDC dc) {
    if (!m_hBackground) return TRUE;
    PaintBkgnd(this, m_hBackground, dc);
    if (m_strPane == kPaneOnline) PaintPathText(dc);
    // Painting the background covers the buttons, so they are marked for redrawing.
    for (CPngButton* button : {m_pBack, m_pForward})
        if (button) button->Invalidate(FALSE);
    if (m_strPane == kPaneOnline && m_pLogin) m_pLogin->Invalidate(FALSE);
    return TRUE;
}

BOOL CShelfbayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case BTN_LOGIN: return OpenLoginPage(), TRUE;
        case BTN_PAGE_REGISTER: return OpenRegisterPage(), TRUE;
        case BTN_BACK: return GoBack(), TRUE;
        case BTN_FORWARD: return GoForward(), TRUE;
        default: return CDialogEx::OnCommand(wParam, lParam);
    }
}

// Catches keys before the dialog's default handling. Backspace goes up one folder; Escape, Enter
// and Alt+F4 are swallowed, as they would otherwise cancel, confirm or close the dialog.
BOOL CShelfbayDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_BACK) return GoUp(), TRUE;
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) return TRUE;
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == kVkF4) return TRUE;
    return CDialogEx::PreTranslateMessage(msg);
}

// Entry point for the list's notifications and for the messages posted by the client's side. Cases
// that return have dealt with the message; those that break go on to the base class.
LRESULT CShelfbayDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_BUTTON_CLICKED: {
            for (CPngButton* button : m_buttons) {
                ChangeBtnCommon(button, BTN_NORMAL);
                button->Invalidate(FALSE);
            }
            if (static_cast<int>(lParam) == BTN_DELETE) DeleteSelected();
            return 0;
        }
        case WM_NOTIFY: {
            // lParam is read as the plain header first and cast to the larger structure only after
            // the list's id and the code have matched.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header && header->idFrom == kShelfListId && header->code == NM_DBLCLK) {
                OnListDoubleClick(*reinterpret_cast<const NMITEMACTIVATE*>(lParam));
                return 0;
            }
            if (header && header->idFrom == kShelfListId && header->code == LVN_BEGINDRAG) {
                // A drag notice is really an NMLISTVIEW, but its fields are laid out like
                // NMITEMACTIVATE as far as ptAction, so this read is valid.
                m_list.m_actionPoint = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->ptAction;
                return 0;
            }
            if (header && header->idFrom == kShelfListId && header->code == NM_CLICK) {
                OnListClick(*reinterpret_cast<const NMITEMACTIVATE*>(lParam));
                return 0;
            }
            break;
        }
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == kScClose) return 0;
            break;
        case WM_RES_PATH_CHANGED: return DrawPathBar(), 1;
        case WM_RES_LIST_REFRESH: return OnListRefresh(wParam);
        case WM_RES_ITEM_READY: return OnItemReady();
        case WM_RES_CONNECT_RESULT: return OnConnectResult(wParam);
        case WM_RES_REPLY_RESULT: return OnReplyResult(wParam, lParam);
        case WM_RES_CLIENT_REPLY: {
            std::deque<ClientReply> replies;
            {
                std::lock_guard lock(m_replyLock);
                // Takes the whole queue under the lock and handles it outside, so the client's
                // thread is not held up by message boxes. Replies keep their order. If one message
                // collects three replies, the other two messages find an empty queue and do
                // nothing.
                replies.swap(m_replies);
            }
            for (const ClientReply& reply : replies) HandleReply(reply);
            return 1;
        }
        default: break;
    }
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

// Returns 0 for no usable row, 3 for the upload entry, otherwise what ProbePath finds: callers
// open a 1 as a folder and download or activate a 2. As a side effect it stores the row's path in
// m_strSelectedPath, which the callers then use; 0 and 3 leave that path unchanged.
int CShelfbayDlg::ClassifySelection(int item) {
    ResourceBrowser& b = *m_pBrowser;
    if (item < 0 || m_list.GetItemData(item) == static_cast<uintptr_t>(-1)) return 0;
    const size_t index = m_list.GetItemData(item);
    if (b.m_strCurrentPath == PrivateFolder() && b.m_bLoggedIn && index == 0) return 3;  // the upload entry
    // In the list of drives the path comes from the stored item and not from the text shown in the
    // row.
    if (m_strPane == kPaneLocal && b.m_strCurrentPath.empty() && index < b.m_items.size())
        b.m_strSelectedPath = b.m_items[index].name;  // a volume
    else
        b.GetItemPath(m_list.GetItemText(item, 0), b.m_strSelectedPath);
    return b.ProbePath(b.m_strSelectedPath);
}

// A single click opens folders and the upload page; files wait for a double click. In the user's
// own folder it also decides whether Delete is offered.
void CShelfbayDlg::OnListClick(const NMITEMACTIVATE& activate) {
    ResourceBrowser& b = *m_pBrowser;
    const bool ownFolder = b.m_bLoggedIn && b.m_strCurrentPath == PrivateFolder();
    const int kind = ClassifySelection(activate.iItem);
    if (activate.iItem < 0) {
        if (m_pDelete) m_pDelete->ShowWindow(SW_HIDE);
        m_list.m_nDeleteCandidate = -1;
    } else if (ownFolder) {
        // Row data 0 is the upload entry, which cannot be deleted, so Delete is hidden for it and
        // the candidate stays unchanged.
        const bool first = m_list.GetItemData(activate.iItem) == 0;
        if (m_pDelete) m_pDelete->ShowWindow(first ? SW_HIDE : SW_SHOW);
        if (!first) m_list.m_nDeleteCandidate = activate.iItem;
        DrawPathBar();
    }
    if (kind == 3) {
        OpenUploadPage();
    } else if (kind == 1) {
        // Online folders are requested from the server as well; the local step below then enters
        // the folder and reloads the list.
        if (m_strPane == kPaneOnline) m_list.RequestFolderList(b.m_strSelectedPath);
        b.m_bDragging = 0;
        b.ActivateItem(1, -1, -1);
        m_list.ReloadFolder();
    }
    b.m_bDragging = 0;
}

void CShelfbayDlg::OnListDoubleClick(const NMITEMACTIVATE& activate) {
    if (m_pDelete && m_pDelete->IsWindowVisible()) m_pDelete->ShowWindow(SW_HIDE);
    // Folders were already opened by the single click, so just a file goes further.
    if (ClassifySelection(activate.iItem) != 2) return;
    if (m_strPane == kPaneOnline) {
        // Stored before the download starts, because OnConnectResult places the download's
        // progress box at this point.
        m_list.m_actionPoint = activate.ptAction;
        m_list.DownloadItem();
    } else {
        ActivateSelected();
    }
}
