// The exported interface, the anchor rule and how an activated resource reaches the host.
#include "cloudshelf/ResourceInterface.h"


#include <algorithm>
#include <cwctype>
#include <fstream>

#include "cloudagent/ClientInterface.h"
#include "cloudshelf/ShelfbayDlg.h"
#include "interfaces/HostMessages.h"
#include "oscore/Library.h"
#include "oscore/Files.h"
#include "oscore/Process.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Screens.h"
#include "widgetry/MsgBox.h"
#include "groundwork/PathUtil.h"

namespace {

// The text is taken by value, so the caller's string keeps its case.
std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

// The extension comes back in lower case and without its dot. A dot counts only in the last path
// component: in "C:/a.b/readme" the last slash is at 6 and the last dot at 4, so the result is
// empty rather than "b/readme".
std::wstring ExtensionOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"/\\");
    const auto dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    return Lower(path.substr(dot + 1));
}

// Types that start a program or are run by one rather than read.
// True when the default program took the file.
bool OpenOutside(ResourceBrowser& browser, const std::wstring& path) {
    // The test comes before the open call because that call hands the path to another program. A
    // refused file shows a notice and returns false, so the caller posts nothing to the host.
    if (!IsSafeToOpen(path)) {
        ShowNotice(browser, L"RefuseOpen");
        return false;
    }
    return os::OpenWithDefaultProgram(os::ToUtf8(path));
}

// What is opened is the address read out of the shortcut, not the shortcut file itself. An empty
// string from ReadSafeShortcutUrl means the address was missing or refused.
void OpenShortcut(ResourceBrowser& browser, const std::wstring& path) {
    const std::string url = ReadSafeShortcutUrl(path);
    if (url.empty()) return ShowNotice(browser, L"RefuseOpen");
    os::OpenWithDefaultProgram(url);
}

void Notify(ResourceBrowser& browser, ResourceNotify notify, int kind, const std::wstring& path) {
    if (!notify || kind == RES_NONE) return;
    // The record holds UTF-16 units: a character above U+FFFF takes two of the 523.
    const std::u16string units = os::ToUtf16(path);
    // The check must precede the copy, since std::copy into the fixed array does not test for
    // room. The size is counted in UTF-16 units, not in characters of the wide string.
    if (units.size() > kDropPathChars) return ShowNotice(browser, L"PathTooLong");
    // The braces zero the whole record, so units beyond the copied path stay 0.
    ResourceDropInfo info{};
    info.nKind = kind;
    info.x = info.y = -1;
    std::copy(units.begin(), units.end(), info.szPath);
    // The record lives on this stack frame and the callback gets only its address. The receiver
    // has to read or copy what it needs before it returns.
    notify(1, static_cast<long>(reinterpret_cast<intptr_t>(&info)));
}

// The address of this very function identifies the module that contains it. The static keeps the
// handle after the first call.
HMODULE OwnModule() {
    static const HMODULE module = os::LibraryHandleOf(reinterpret_cast<const void*>(&OwnModule));
    return module;
}

}  // namespace

// A text counts as missing when Text returns an empty string or the key itself; then the built-in
// English wording for that key is used. A key absent from the table is shown just as Text returned
// it. A new notice key therefore needs a row here to have a fallback.
void ShowNotice(ResourceBrowser& browser, const wchar_t* key) {
    static const struct {
        const wchar_t* key;
        const wchar_t* text;
    } fallbacks[] = {{L"RefuseOpen", L"This file is not opened from the resource window."},
                     {L"PathTooLong", L"The path of this file is too long."}};
    std::wstring text = browser.Text(key);
    for (const auto& f : fallbacks)
        if ((text.empty() || text == key) && std::wstring(key) == f.key) text = f.text;
    QvMessageBox(text.c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_ICONEXCLAMATION | MB_TOPMOST);
}

// The extension is expected without its dot and in any case: "JPG" gives RES_PICTURE, ".jpg" gives
// RES_NONE. ActivateResource uses the result as a condition, so RES_NONE has to stay 0 and the
// other kinds non-zero.
int ResourceKindOfExtension(const std::wstring& extension) {
    static const struct {
        const wchar_t* ext;
        int kind;
    } kinds[] = {{L"jpg", RES_PICTURE}, {L"png", RES_PICTURE}, {L"bmp", RES_PICTURE}, {L"wmf", RES_PICTURE},
                 {L"avi", RES_VIDEO},   {L"mpeg", RES_VIDEO},  {L"mpg", RES_VIDEO},   {L"wmv", RES_VIDEO},
                 {L"wav", RES_AUDIO},   {L"wma", RES_AUDIO},   {L"mp3", RES_AUDIO},   {L"mid", RES_AUDIO},
                 {L"midi", RES_AUDIO},  {L"swf", RES_FLASH}};
    const std::wstring lower = Lower(extension);
    for (const auto& k : kinds)
        if (lower == k.ext) return k.kind;
    return RES_NONE;
}

// Program files are turned down first; what remains must exist as a folder or a file. A path that
// names nothing on disk therefore gives false too.
bool IsSafeToOpen(const std::wstring& path) {
    const std::string local = os::ToUtf8(path);
    return !os::IsProgramFile(local) && (os::IsDirectory(local) || os::IsFile(local));
}

// The first line that starts with exactly "URL=" decides the result, and later ones are not read.
// A file that can't be opened yields no lines and so an empty string.
std::string ReadSafeShortcutUrl(const std::wstring& path) {
    std::ifstream file(os::ToUtf8(path));
    std::string line;
    while (std::getline(file, line)) {
        // getline drops only the line feed. A carriage return left at the end would fail the
        // control character test below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("URL=", 0) != 0) continue;
        const std::string url = line.substr(4);
        std::string scheme = url.substr(0, url.find(':'));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool web = (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
        const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
        return web && clean ? url : std::string();
    }
    return {};
}

// The extension chooses one of four routes: web shortcut, media kind for the callback, "wbd"
// document for the host, or the default program. The order matters, because the last branch takes
// whatever the others did not.
void ActivateResource(ResourceBrowser& browser, const ActivationTarget& target) {
    // This is a copy, so the suffix added for the favourites pane does not change the browser's
    // selected path.
    std::wstring path = browser.m_strSelectedPath;
    if (browser.m_strPane == kPaneFavorite) path += L".url";
    const std::wstring extension = ExtensionOf(path);
    if (extension == L"url") {
        OpenShortcut(browser, path);
    } else if (const int kind = ResourceKindOfExtension(extension)) {
        Notify(browser, target.notify, kind, path);
    } else if (extension == L"wbd") {
        // PostMessage returns before the message is handled, so the path travels in a heap string.
        // Ownership passes with the message and the receiving window has to delete it.
        if (target.hostWindow)
            PostMessage(target.hostWindow, WM_HOST_COMMAND, HOST_CMD_OPEN_DOCUMENT,
                        reinterpret_cast<LPARAM>(new std::wstring(path)));
    } else {
        // The host window stands in when the target names no outside window. The message goes out
        // only if the default program took the file.
        HWND outside = target.outsideWindow ? target.outsideWindow : osui::GetHostWindow();
        if (OpenOutside(browser, path) && outside) PostMessage(outside, WM_HOST_COMMAND, HOST_CMD_FILE_OPENED_OUTSIDE, 0);
    }
    // Reached on every route, including a refused or failed open.
    browser.ActivateItem(2, -1, -1);
}

// Places the window by mode, then pulls it back inside the right, top and bottom screen edges. The
// shift of 108 comes after the right edge test. With mode 0, x 700, y 100, size 400 by 300 and
// screen 1024 by 768, the start is {700, 162}; 1100 exceeds 1024, so x becomes 624 and the result
// is {732, 162}.
POINT AnchorOrigin(int mode, int x, int y, int width, int height, int screenWidth, int screenHeight) {
    POINT at{x, y + 62};
    if (mode == 1) at = {x, y - height};
    else if (mode == 4) at = {x + 5, y};
    if (at.x + width > screenWidth) at.x = screenWidth - width;
    if (at.y < 0) at.y = 0;
    else if (at.y + height > screenHeight) at.y = screenHeight - height;
    at.x += 108;
    return at;
}

// ---- CResourceInterface -------------------------------------------------------------------------

CResourceInterface::CResourceInterface()
    : m_nReserved(0), m_pShelfbayDlg(nullptr), m_nPosX(0), m_nPosY(0), m_nAnchor(0), m_nLanguageID(0),
      m_pNotify(nullptr) {}

CResourceInterface::~CResourceInterface() = default;
CResourceInterface::CResourceInterface(const CResourceInterface&) = default;
CResourceInterface& CResourceInterface::operator=(const CResourceInterface&) = default;

bool CResourceInterface::HasWindowHandle() const { return m_pShelfbayDlg && m_pShelfbayDlg->m_hWnd; }

// Returns 1 only when this call made the window; an existing window or a failed creation gives 0.
int CResourceInterface::CreateShelfbay(CWnd* parent, HWND host, ResourceNotify notify) {
    m_pNotify = notify;
    if (m_pShelfbayDlg) return 0;
    // The dialog template must be looked up in this module, so the resource handle is switched
    // around Create. It is put back before the result is tested, which covers the failure path as
    // well.
    const HMODULE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(OwnModule());
    auto* window = new CShelfbayDlg(parent);
    window->m_pNotify = notify;
    const BOOL made = window->Create(kShelfbayTemplate, parent);
    AfxSetResourceHandle(previous);
    if (!made || !window->m_hWnd) {
        delete window;
        return 0;
    }
    // The member is set only after creation succeeded, so the other methods never find a window
    // that failed to be made.
    m_pShelfbayDlg = window;
    window->m_hModule = OwnModule();
    window->m_nLanguageID = m_nLanguageID;
    window->PlaceWindow(m_nAnchor, m_nPosX, m_nPosY);
    window->LayoutList();
    window->SwitchPane(m_strPaneName);
    window->m_hHost = host;
    return 1;
}

// Hiding ignores the reload argument. Showing without reload switches to the stored pane and shows
// the window; with reload it only places the window again and, in the online pane, asks the server
// for the folder anew.
void CResourceInterface::ShowShelfbayMenu(int show, int reload) {
    if (!HasWindowHandle()) return;
    CShelfbayDlg& window = *m_pShelfbayDlg;
    if (!show) {
        window.ShowWindow(SW_HIDE);
        return;
    }
    if (!reload) {
        // The window is hidden while pane and layout change, so the half-built state isn't seen.
        window.ShowWindow(SW_HIDE);
        window.m_strPane = m_strPaneName;
        window.LayoutList();
        window.SwitchPane(m_strPaneName);
        window.ShowWindow(SW_SHOW);
        window.PlaceWindow(m_nAnchor, m_nPosX, m_nPosY);
        return;
    }
    window.PlaceWindow(m_nAnchor, m_nPosX, m_nPosY);
    if (window.m_strPane == kPaneOnline) window.RequestFolderList();
}

// The system window is destroyed before its C++ object is freed. Clearing the pointer makes a
// second call harmless and lets CreateShelfbay make a new window.
void CResourceInterface::DeleteShelfbayMenu() {
    if (!m_pShelfbayDlg) return;
    if (m_pShelfbayDlg->m_hWnd) m_pShelfbayDlg->DestroyWindow();
    delete m_pShelfbayDlg;
    m_pShelfbayDlg = nullptr;
}

void CResourceInterface::DeleteAllWindow() {
    if (!m_pShelfbayDlg) return;
    // The pages are closed while the dialog still exists, since DeleteShelfbayMenu frees it.
    m_pShelfbayDlg->CloseAllPages();
    DeleteShelfbayMenu();
}

void CResourceInterface::OnClickReturn() {
    if (m_pShelfbayDlg) m_pShelfbayDlg->GoUp();
}

void CResourceInterface::ShowPocket() {
    // The pane name is stored even without a window, so a later CreateShelfbay opens on the
    // gallery.
    m_strPaneName = kPaneGallery;
    if (m_pShelfbayDlg) m_pShelfbayDlg->ShowPocketFolder();
}

int CResourceInterface::GetDragFlag() { return HasWindowHandle() ? m_pShelfbayDlg->m_pBrowser->m_bDragging : 0; }

void CResourceInterface::SetDragFlag(int flag) {
    if (HasWindowHandle()) m_pShelfbayDlg->m_pBrowser->m_bDragging = flag;
}

// The drop point matters only in the online pane, where it is kept for the download; other panes
// activate the item directly. The second argument is not used. An empty label means no selection
// or the "NoFile" tile, and nothing happens.
void CResourceInterface::TragItemToView(POINT point, int) {
    if (!m_pShelfbayDlg) return;
    CShelfbayDlg& window = *m_pShelfbayDlg;
    const std::wstring label = window.m_list.SelectedLabel();
    if (label.empty()) return;
    // The selected path has to be set first, because DownloadItem takes its target from it.
    window.m_pBrowser->GetItemPath(label, window.m_pBrowser->m_strSelectedPath);
    if (window.m_strPane == kPaneOnline) {
        window.m_list.m_actionPoint = point;
        window.m_list.DownloadItem();
    } else {
        window.ActivateSelected();
    }
}

void CResourceInterface::SetLanguageID(int id) {
    if (!HasWindowHandle()) return;
    m_pShelfbayDlg->m_nLanguageID = id;
    m_pShelfbayDlg->m_pClient->m_nLanguage = id;
}
