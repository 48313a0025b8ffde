// The resource list: tiles of the browser's entries, folder listings from the server and downloads.
#include <algorithm>
#include <filesystem>
#include <thread>

#include "cloudagent/ClientInterface.h"
#include "cloudshelf/ShelfbayDlg.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "osui/FileIcons.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"
#include "oscore/WidePath.h"

namespace fs = std::filesystem;

namespace {

// The side file of a download target: the text after the last dot replaced by ".tmp".
std::wstring SideFileOf(const std::wstring& target) {
    // "C:/a/b.mp3" gives "C:/a/b.tmp". For "C:/a.b/c" the dot lies before the last slash, so the
    // name is kept whole and the result is "C:/a.b/c.tmp".
    const auto slash = target.find_last_of(L"/\\");
    const auto dot = target.rfind(L'.');
    const bool hasDot = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    return (hasDot ? target.substr(0, dot) : target) + L".tmp";
}

bool Exists(const std::wstring& path) {
    // With an error code passed in, the check does not throw; a path that can't be examined counts
    // as absent.
    std::error_code error;
    return fs::exists(os::ToUtf8(path), error);
}

// The zeros are the starting values that SideValue falls back on until the "Download" section
// holds its own.
void WriteFreshSideFile(const std::wstring& side, const std::wstring& name) {
    const wchar_t* file = side.c_str();
    os::WritePrivateProfileStringW(L"FileInfo", L"FileName", name.c_str(), file);
    os::WritePrivateProfileStringW(L"FileInfo", L"FileMD5", L"0", file);
    os::WritePrivateProfileStringW(L"FileInfo", L"Offset", L"0", file);
    os::WritePrivateProfileStringW(L"FileInfo", L"FileSize", L"0", file);
}

// The value the client keeps current ("Download"), else the one written when the side file was made.
int SideValue(const std::wstring& side, const wchar_t* key) {
    // The default of -1 tells a missing key from a stored 0. With Offset 4096 under "Download" and
    // 0 under "FileInfo" the result is 4096; without the first key it is 0.
    const int kept = static_cast<int>(os::GetPrivateProfileIntW(L"Download", key, -1, side.c_str()));
    return kept >= 0 ? kept : static_cast<int>(os::GetPrivateProfileIntW(L"FileInfo", key, 0, side.c_str()));
}

}  // namespace

// The window grows by a scroll bar's width and height and its region keeps the old client's width less
// a bar: the vertical scroll bar (and a strip beside it) never shows; the list scrolls by drags and wheel.
void CListCtrlCustom::InitList(int first) {
    if (m_hWnd) {
        RECT client{};
        GetClientRect(&client);
        const int v = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYVSCROLL);
        const int width = client.right - client.left, height = client.bottom - client.top;
        // With a client area of 500 by 300 and bars of 17, the window becomes 517 by 317 and the
        // visible region 483 by 317.
        SetWindowPos(nullptr, 0, 0, client.right + v, client.bottom + h, SWP_NOMOVE | SWP_NOZORDER);
        // After SetWindowRgn the system owns the region, so it must not be deleted here.
        SetWindowRgn(m_hWnd, CreateRectRgn(0, 0, width - v, height + h), TRUE);
    }
    if (first) {
        // The size 49 has to match the one used for file icons in AddImage and for the picture
        // workers in ReloadFolder.
        m_images.Create(49, 49);
        SetImageList(&m_images);
    }
}

// The entry must be a valid index into m_items. An empty current path is the drive listing, where
// the name is already the full path.
std::wstring CListCtrlCustom::EntryPath(size_t entry) const {
    const std::wstring& name = m_pBrowser->m_items[entry].name;
    return m_pBrowser->m_strCurrentPath.empty() ? name : m_pBrowser->m_strCurrentPath + L"/" + name;
}

// The entry's own picture, else the desktop's icon of the file (as the shell's file information gives).
int CListCtrlCustom::AddImage(HBITMAP picture, const std::wstring& path) {
    if (!picture) picture = osui::FileIconBitmap(path, 49);
    return picture ? m_images.Add(picture) : -1;
}

int CListCtrlCustom::AddPicture(size_t entry) {
    const std::wstring path = EntryPath(entry);
    // The cached picture is dropped first, so a later reload can't bring back the one made before
    // the file changed.
    if (m_pictures) m_pictures->Forget(path);
    return AddImage(m_pBrowser->GetItemPicture(m_pBrowser->m_items[entry].type, path), path);
}

// Keeps the filling of the list quick. Entries without a picture of their own file get their image
// at once, and a cached picture is reused. The rest are queued in later with their tile number and
// start with -1, until TakeTilePictures sets the image.
int CListCtrlCustom::QuickPicture(size_t entry, int tile, std::vector<TilePictures::Job>& later) {
    const int type = m_pBrowser->m_items[entry].type;
    const std::wstring path = EntryPath(entry);
    if (!ResourceBrowser::HasFilePicture(type, path, m_pBrowser->m_strPane)) return AddImage(m_pBrowser->GetItemPicture(type, path), path);
    if (m_pictures)
        if (HBITMAP cached = m_pictures->Cached(path)) return m_images.Add(cached);
    later.push_back({tile, type, path, m_pBrowser->m_strPane});
    return -1;
}

// Decoding a photo takes milliseconds: a few workers make the pictures while the list stays responsive.
static size_t PictureWorkers() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp then gives 2. A
    // machine with 16 threads gets 8.
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8);
}

// Collects all finished pictures in one go, so a message may find nothing left to do. The lock is
// the one ReloadFolder holds while it replaces entries and tiles.
void CListCtrlCustom::TakeTilePictures() {
    std::lock_guard lock(m_lock);
    if (!m_pictures || !m_pBrowser) return;
    for (const auto& done : m_pictures->TakeFinished()) {
        // The listing may have become shorter since the job was queued. A tile out of range gets
        // the entry count as its index, and the -1 of the "NoFile" tile turns into a huge unsigned
        // number, so both fail the next test.
        const size_t entry = done.tile < GetItemCount() ? GetItemData(done.tile) : m_pBrowser->m_items.size();
        if (entry >= m_pBrowser->m_items.size()) {
            // No tile will take this bitmap, so it is deleted here to avoid leaking a GDI object.
            if (done.picture) DeleteObject(done.picture);
            continue;
        }
        const int image = AddImage(done.picture, EntryPath(entry));
        if (image >= 0) SetItemImage(done.tile, image);
    }
}

// Escape and Enter are swallowed, as a dialog would otherwise treat them as Cancel and OK.
// Backspace moves one folder up and is consumed even when the parent is not the shelf dialog.
BOOL CListCtrlCustom::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CIconView::PreTranslateMessage(msg);
    if (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) return TRUE;
    if (msg->wParam != VK_BACK) return CIconView::PreTranslateMessage(msg);
    if (auto* window = dynamic_cast<CShelfbayDlg*>(CWnd::FromHandle(::GetParent(m_hWnd)))) window->GoUp();
    return TRUE;
}

// The picture workers are started with this window and message, so the tiles are changed in the
// window's own message handling.
LRESULT CListCtrlCustom::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_RES_TILE_PICTURE) return CIconView::WindowProc(msg, wParam, lParam);
    TakeTilePictures();
    return 0;
}

void CListCtrlCustom::OnLButtonDown(UINT flags, POINT point) {
    // This is the flag that GetDragFlag and SetDragFlag expose; it is set before the base class
    // handles the press.
    if (m_pBrowser) m_pBrowser->m_bDragging = 1;
    m_nPressY = point.y;
    CIconView::OnLButtonDown(flags, point);
}

void CListCtrlCustom::OnMouseMove(UINT flags, POINT point) {
    // The high bit means the button is down now, the low bit that it was pressed since the last
    // query; either counts as held.
    const bool held = (GetAsyncKeyState(VK_LBUTTON) & 0x8001) != 0;
    // Short lists of up to 35 tiles don't scroll by dragging. The pointer is compared with the
    // place of the press, not with the last move: pressed at y 200, each move at 210 scrolls one
    // line up, even when the pointer is on its way back.
    if (held && GetItemCount() > 35 && m_pBrowser && m_pBrowser->m_bDragging && point.y != m_nPressY)
        ScrollLines(point.y > m_nPressY ? -1 : 1);
    CIconView::OnMouseMove(flags, point);
}

void CListCtrlCustom::OnLButtonUp(UINT flags, POINT point) {
    if (m_pBrowser) m_pBrowser->m_bDragging = 0;
    CIconView::OnLButtonUp(flags, point);
}

// Rebuilds entries, images and tiles together under the lock. An empty current path skips
// ListFolder and shows the entries already in m_items, which is how the drive listing gets here.
void CListCtrlCustom::ReloadFolder() {
    std::lock_guard lock(m_lock);
    if (!m_pBrowser) return;
    // A folder with nothing to show shows "NoFile", not the entries of the folder shown before.
    if (!m_pBrowser->m_strCurrentPath.empty() && !m_pBrowser->ListFolder(m_pBrowser->m_strCurrentPath))
        m_pBrowser->m_items.clear();
    // The entries are refreshed even without a window; only the tiles need one.
    if (!m_hWnd) return;
    DeleteAllItems();
    m_images.DeleteAll();
    if (m_pictures) m_pictures->Start({}, nullptr, 0);  // the old listing's pictures are not wanted
    m_pBrowser->m_galleryNames.clear();
    if (m_pBrowser->m_items.empty()) {
        SetWorkArea(RECT{150, 150, 250, 200});
        SetIconSpacing(100, 150);
        InsertItem(0, m_pBrowser->Text(L"NoFile").c_str());
        // The value -1 marks the tile as no entry. SelectedLabel returns an empty string for it
        // and the thumbnail updates pass it by.
        SetItemData(0, static_cast<uintptr_t>(-1));
        m_nTileCount = 0;
        return;
    }
    SetWorkArea(RECT{0, 0, 0, 0});
    SetIconSpacing(64, 89);
    std::vector<TilePictures::Job> later;
    for (size_t i = 0; i < m_pBrowser->m_items.size(); ++i) {
        std::wstring label;
        m_pBrowser->GetItemLabel(i, label);
        const int image = QuickPicture(i, static_cast<int>(i), later);
        // The item data holds the index into m_items, and the other methods go from tile to entry
        // through it. Both therefore have to change together.
        SetItemData(InsertItem(static_cast<int>(i), label.c_str(), image), i);
    }
    m_nTileCount = GetItemCount();
    // The workers are created at the first listing that needs them and kept for later ones.
    if (!m_pictures && !later.empty())
        m_pictures = std::make_unique<TilePictures>(ResourceBrowser::EntryPicture, 49, PictureWorkers());
    // The jobs start after all tiles are in place, so each finished picture finds its tile.
    if (!later.empty()) m_pictures->Start(std::move(later), m_hWnd, WM_RES_TILE_PICTURE);
}

// Acts only while the download root is shown. With drop set, the last entry and the last tile go
// together, so the indices held by the other tiles stay valid.
void CListCtrlCustom::ShowPrivateFolder(int drop) {
    if (!m_pBrowser || m_pBrowser->m_strCurrentPath != m_pBrowser->m_strDownloadRoot) return;
    // ReloadFolder takes the lock itself, so it is called before this method does.
    if (!drop) return ReloadFolder();
    std::lock_guard lock(m_lock);
    if (!m_pBrowser->m_items.empty()) m_pBrowser->m_items.pop_back();
    if (m_hWnd && GetItemCount() > 0) DeleteItem(GetItemCount() - 1);
}

void CListCtrlCustom::UpdateItemThumbnail(const std::wstring& name) {
    if (!m_pBrowser || !m_hWnd) return;
    for (int tile = 0; tile < GetItemCount(); ++tile) {
        const size_t entry = GetItemData(tile);
        // The entry is found through the item data, and its name is compared rather than the
        // label. Only the first match is refreshed.
        if (entry >= m_pBrowser->m_items.size() || m_pBrowser->m_items[entry].name != name) continue;
        const int image = AddPicture(entry);
        if (image >= 0) SetItemImage(tile, image);
        return;
    }
}

void CListCtrlCustom::UpdateSelectedThumbnail() {
    if (!m_pBrowser || !m_hWnd) return;
    for (int tile = 0; tile < GetItemCount(); ++tile)
        if (GetItemState(tile, LVIS_SELECTED) && GetItemData(tile) < m_pBrowser->m_items.size())
            return UpdateItemThumbnail(m_pBrowser->m_items[GetItemData(tile)].name);
}

// With several tiles selected, the first one counts.
std::wstring CListCtrlCustom::SelectedLabel() const {
    if (!m_hWnd) return {};
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            return GetItemData(i) == static_cast<uintptr_t>(-1) ? std::wstring() : GetItemText(i, 0);
    return {};
}

// Fills the request and the client's state, then sends it. The entries arrive later, so this
// method changes no tiles.
void CListCtrlCustom::RequestFolderList(const std::wstring& folder) {
    if (!m_pBrowser || !m_pClient) return;
    std::string remote;
    std::wstring relative;
    const int privateArea = m_pBrowser->BuildRemotePath(folder, remote, relative);
    tagListReq request{};
    request.nType = 1;
    // Using >= leaves at least one zero byte after the path in the zeroed record. A refusal
    // returns before the client's state is touched.
    if (remote.size() >= sizeof request.szPath) return ShowNotice(*m_pBrowser, L"PathTooLong");
    std::copy(remote.begin(), remote.end(), request.szPath);
    request.nPathLen = static_cast<uint16_t>(remote.size());
    m_pClient->m_nRequestMode = 0;
    m_pClient->m_strListPath = folder;
    m_pClient->m_bListPrivate = privateArea;
    // Names from the previous folder are dropped before the new request goes out.
    m_pBrowser->m_serverNames.clear();
    if (m_pBrowser->m_pWindow) {
        m_pBrowser->m_pWindow->SetRequestKind(REQ_LIST);
        m_pBrowser->m_pWindow->ShowConnectCurtain();
    }
    m_pClient->ListDataReq(request, nullptr);
}

void CListCtrlCustom::DownloadItem() {
    if (!m_pBrowser || !m_pClient) return;
    const std::wstring target = m_pBrowser->m_strSelectedPath;
    std::string remote;
    std::wstring relative;
    m_pBrowser->BuildRemotePath(target, remote, relative);
    // A name the record cannot hold is refused, never cut into another one.
    if (remote.size() >= sizeof tagDownLoadReq{}.szPath) return ShowNotice(*m_pBrowser, L"PathTooLong");
    CFileOperation files;
    // A target that already has content counts as downloaded, and the completion callback runs at
    // once without a request. An empty file is fetched again.
    if (files.GetFileSize(target.c_str()) > 0) {
        if (m_onComplete) m_onComplete();
        return;
    }
    // For "D:/r/a.mp3" the side file is "D:/r/a.tmp" and the partial data goes to
    // "D:/r/a.mp3.dat".
    const std::wstring side = SideFileOf(target), partial = target + L".dat";
    tagDownLoadReq request{};
    request.nType = 1;
    // Resuming needs both files: the offset means nothing without the data, and the data nothing
    // without the offset. If either is missing, both are started afresh and the request keeps
    // offset and size 0.
    if (Exists(side) && Exists(partial)) {
        request.nOffset = SideValue(side, L"Offset");
        request.nFileSize = SideValue(side, L"FileSize");
    } else {
        WriteFreshSideFile(side, os::PathText(os::WidePath(target).filename()));
        files.OpenFileFunc(partial.c_str(), "w+", 0);
    }
    std::copy(remote.begin(), remote.end(), request.szPath);
    request.nPathLen = static_cast<uint16_t>(remote.size());
    const std::wstring wide = os::FromCp936(remote);
    // The record takes at most 259 wide units, while the client keeps the full text in
    // m_strDownloadRemote.
    std::copy_n(wide.begin(), std::min<size_t>(wide.size(), 259), request.wszPath);
    m_pClient->m_nRequestMode = 0;
    m_pClient->m_strDownloadRemote = wide;
    m_pClient->m_strDownloadTarget = target;
    m_pClient->m_strDownloadSideFile = side;
    if (m_pBrowser->m_pWindow) {
        m_pBrowser->m_pWindow->SetRequestKind(REQ_DOWNLOAD);
        m_pBrowser->m_pWindow->ShowConnectCurtain();
    }
    m_pClient->DownLoadFileReq(request, nullptr);
}
