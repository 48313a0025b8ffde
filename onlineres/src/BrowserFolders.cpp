// The browser's local state: download root, Favorites, drives and folders per pane, labels and paths.

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "artbank/TextRes.h"
#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/ResourceBrowser.h"
#include "cloudshelf/ResourceWindowLink.h"
#include "oscore/Files.h"
#include "oscore/KeyStore.h"
#include "oscore/KnownFolders.h"
#include "oscore/Text.h"
#include "osui/Messages.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kDownloadFolder = L"ResourceData";
constexpr const wchar_t* kPocket = L"Pocket";
constexpr const wchar_t* kShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Paths are held as wide strings; file system calls go through this UTF-8 conversion.
fs::path Real(const std::wstring& path) { return fs::path(os::ToUtf8(path)); }

std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

// The extension after the last full stop, lower case; empty when there is none.
std::wstring ExtensionOf(const std::wstring& name) {
    // "Photo.old.JPG" gives "jpg"; a name ending in a full stop gives an empty extension, just
    // like a name without one.
    const auto dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : Lower(name.substr(dot + 1));
}

bool IsResourceExtension(const std::wstring& ext) {
    static const wchar_t* const known[] = {L"bmp", L"jpg", L"tif", L"wmf", L"png", L"avi", L"mpeg", L"mpg",
                                           L"wmv", L"wav", L"wma", L"mp3", L"mid", L"midi", L"swf"};
    return std::any_of(std::begin(known), std::end(known), [&](const wchar_t* k) { return ext == k; });
}

// The length test must come first, since size() - 4 would wrap round on a shorter name.
bool EndsWithUrl(const std::wstring& name) { return name.size() >= 4 && Lower(name.substr(name.size() - 4)) == L".url"; }

// Gives -1 when the space cannot be read, a value ChooseDownloadRoot passes over.
int64_t FreeBytes(const std::string& path) {
    std::error_code error;
    const fs::space_info space = fs::space(path, error);
    return error ? -1 : static_cast<int64_t>(space.available);
}

// Expands %NAME% and $NAME from the environment.
std::wstring ExpandEnvironment(const std::wstring& text) {
    std::wstring out;
    // With HOME set to /home/u, "%HOME%/Favorites" becomes "/home/u/Favorites". An unset name, a
    // lone "%" or an empty "%%" is copied as it stands. Inserted values are not scanned again,
    // because i moves past the name in the source text.
    for (size_t i = 0; i < text.size();) {
        const bool percent = text[i] == L'%';
        if (percent || text[i] == L'$') {
            size_t end = percent ? text.find(L'%', i + 1) : i + 1;
            if (!percent)
                while (end < text.size() && (std::iswalnum(text[end]) || text[end] == L'_')) ++end;
            if (end != std::wstring::npos && end > i + 1) {
                const std::string name = os::ToUtf8(text.substr(i + 1, end - i - 1));
                if (const char* value = std::getenv(name.c_str())) {
                    out += os::FromUtf8(value);
                    i = percent ? end + 1 : end;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace

// Only the last part goes: "song.old.mp3" becomes "song.old". Text without a full stop is
// unchanged.
void StripExtension(std::wstring& text) {
    const auto dot = text.rfind(L'.');
    if (dot != std::wstring::npos) text.erase(dot);
}

// The home folder comes first, so it heads the drive list and wins a tie on free space in
// ChooseDownloadRoot. A base folder that does not exist sets the error code, which ends its loop,
// and the next base is tried.
std::vector<Volume> ResourceBrowser::SystemVolumes() {
    std::vector<Volume> volumes;
    if (const char* home = std::getenv("HOME"); home && *home)
        volumes.push_back({os::FromUtf8(fs::path(home).lexically_normal().string()), FreeBytes(home)});
    std::error_code error;
    for (const char* base : {"/media", "/run/media", "/mnt"}) {
        // Mounts sit one level below (/mnt/usb) or, per user, two (/media/<user>/usb).
        for (fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error)) {
            // Depth 0 is /mnt/usb and depth 1 is /media/user/usb; stopping here keeps the walk
            // from reading whole disks.
            if (it.depth() >= 1) it.disable_recursion_pending();
            const std::string folder = it->path().string();
            if (os::IsWritableFolder(folder) && os::IsMountPoint(folder))
                volumes.push_back({os::FromUtf8(folder), FreeBytes(folder)});
        }
    }
    return volumes;
}

std::wstring ResourceBrowser::Text(const wchar_t* key) const { return m_text ? m_text(key) : GetText(key); }

std::wstring ResourceBrowser::UserFolder() const { return m_strDownloadRoot + L"/" + m_strUserName; }

// Picks the history in m_back; the online pane and any unknown one share 0.
int ResourceBrowser::PaneIndex() const {
    if (m_strPane == kPaneLocal) return 1;
    if (m_strPane == kPaneGallery) return 2;
    if (m_strPane == kPaneFavorite) return 3;
    return 0;
}

// A volume that already holds the download folder beats any amount of free space, so earlier
// downloads are found again. Otherwise the roomiest volume is taken: with 10 GB free on one and 50
// GB on another, the second gets a new folder.
void ResourceBrowser::ChooseDownloadRoot() {
    std::wstring chosen;
    int64_t most = -1;
    bool found = false;
    for (const Volume& volume : m_volumes()) {
        std::error_code error;
        if (fs::is_directory(Real(volume.root + L"/" + kDownloadFolder), error)) {
            chosen = volume.root;
            found = true;
            break;
        }
        if (volume.freeBytes >= 0 && volume.freeBytes > most) {
            most = volume.freeBytes;
            chosen = volume.root;
        }
    }
    // With no usable volume the former download root stays as it was.
    if (chosen.empty()) return;
    m_strDownloadRoot = chosen + L"/" + kDownloadFolder;
    if (!found) EnsureFolder(m_strDownloadRoot);
}

// Both paths are cleared first, so they stay empty when neither the registry value nor the
// application data folder gives a place. The registry value may hold environment names, hence the
// expansion; only the fallback folder is created here.
void ResourceBrowser::LoadFavoritesRoot() {
    m_strFavoritesRoot.clear();
    m_strFavoritesPath.clear();
    auto value = os::KeyStore::User().GetString(os::RegRoot::CurrentUser, kShellFolders, L"Favorites");
    std::wstring path = value ? ExpandEnvironment(value->substr(0, 260)) : std::wstring();
    if (path.empty()) {
        const std::string suite = os::SuiteFolder(os::KnownFolder::AppData);
        if (suite.empty()) return;
        path = os::FromUtf8(suite + "/Favorites");
        EnsureFolder(path);
    }
    m_strFavoritesRoot = m_strFavoritesPath = path;
}

int ResourceBrowser::EnsureFolder(const std::wstring& path) {
    std::error_code error;
    // create_directories reports false when the folder is already there, so an existing folder
    // must be answered before it is called.
    if (fs::is_directory(Real(path), error)) return 1;
    return fs::create_directories(Real(path), error) ? 1 : 0;
}

// An empty current path stands for the drive list; GetItemPath and GoUp rely on this.
void ResourceBrowser::ListDrives() {
    m_items.clear();
    m_strCurrentPath.clear();
    for (const Volume& volume : m_volumes()) m_items.push_back({volume.root, ITEM_DRIVE});
}

int ResourceBrowser::IsListedOnServer(const std::wstring& name) const {
    // An empty listing (none yet, or the server's folder is empty) hides nothing: the user's own files
    // here, in the private folder too, stay in view rather than seem lost.
    if (m_serverNames.empty()) return 1;
    return std::find(m_serverNames.begin(), m_serverNames.end(), name) != m_serverNames.end() ? 1 : 0;
}

// No database, a failed select and a failed query all count as not cached. eof() throws when the
// query holds no statement, which the catch turns into 0.
int ResourceBrowser::IsCachedUser(const std::wstring& name) const {
    if (!m_pDatabase) return 0;
    CppSQLite3Query query;
    if (!m_pDatabase->Select(query, DB_SELECT_USER, name.c_str())) return 0;
    try {
        return query.eof() ? 0 : 1;
    } catch (const CppSQLite3Exception&) {
        return 0;
    }
}

// Fills m_items for the current pane and returns 1. When nothing is found it returns 0 and leaves
// the former list in place, which is why entries are gathered in a separate vector.
int ResourceBrowser::ListFolder(const std::wstring& folder) {
    std::wstring base = folder;
    while (base.size() > 1 && base.back() == L'/') base.pop_back();
    const bool online = m_strPane == kPaneOnline, favorites = m_strPane == kPaneFavorite;
    const bool atRoot = online && base == m_strDownloadRoot;
    const bool atGalleryRoot = !m_strGalleryRoot.empty() && base == m_strGalleryRoot;
    std::vector<ResourceItem> found;
    // The upload entry comes first, and only in the logged-in user's own folder.
    if (online && m_bLoggedIn && base == UserFolder()) found.push_back({Text(L"Upload"), ITEM_UPLOAD});
    std::error_code error;
    for (fs::directory_iterator it(Real(base), error), end; !error && it != end; it.increment(error)) {
        const std::wstring name = os::FromUtf8(it->path().filename().string());
        const bool folderEntry = it->is_directory(error);
        if (folderEntry) {
            if (name == L"." || name == L"..") continue;
            if (!favorites) {
                // Pocket is left out here and added at the end, so it is listed last and appears
                // even when the folder does not exist.
                if (atGalleryRoot && name == kPocket) continue;
                // At the download root, folders named after users in the database are hidden; the
                // logged-in user's own is added after the loop.
                if (online && (!IsListedOnServer(name) || (atRoot && IsCachedUser(name)))) continue;
            }
            found.push_back({name, ITEM_FOLDER});
            continue;
        }
        if (favorites) {
            if (EndsWithUrl(name)) found.push_back({name, ITEM_FAVORITE_LINK});
            continue;
        }
        if (name.front() == L'.') continue;  // hidden
        const std::wstring ext = ExtensionOf(name);
        if (ext.empty()) continue;
        // Online, the server's listing decides and "dat" and "tmp" files stay hidden; elsewhere
        // the extension must be a known resource type.
        if (online ? (ext != L"dat" && ext != L"tmp" && IsListedOnServer(name)) : IsResourceExtension(ext))
            found.push_back({name, ITEM_FILE});
    }
    if (atRoot && m_bLoggedIn) found.push_back({m_strUserName, ITEM_FOLDER});
    if (atGalleryRoot) found.push_back({kPocket, ITEM_FOLDER});
    if (found.empty()) return 0;
    m_items = std::move(found);
    return 1;
}

// Returns 1 for a folder, 2 for anything else that exists, and -1 when the path is missing or
// cannot be examined. Links are followed.
int ResourceBrowser::ProbePath(const std::wstring& path) const {
    std::error_code error;
    const auto status = fs::status(Real(path), error);
    if (error || !fs::exists(status)) return -1;
    return fs::is_directory(status) ? 1 : 2;
}

// Action 2 keeps the current folder and cuts the selected path to its parent; other actions make
// the selected path current and, unless dragging, add it to the pane's history.
int ResourceBrowser::ActivateItem(int action, int /*x*/, int /*y*/) {
    if (action == 2) {
        CutToCurrentFolder(m_strSelectedPath);
        m_nLastAction = 3;
        m_bOpenedFile = 1;
        return 1;
    }
    m_bOpenedFile = 0;
    m_strCurrentPath = m_strSelectedPath;
    if (m_bDragging) {
        CutToCurrentFolder(m_strSelectedPath);
        return 1;
    }
    auto& back = m_back[PaneIndex()];
    back.push_back(m_strCurrentPath);
    // The first entry has nothing before it, so Back is enabled from the second on.
    if (back.size() > 1 && m_pWindow) m_pWindow->EnableBackButton();
    if (m_strPane == kPaneOnline && m_pWindow && m_pWindow->GetWindowHandle())
        PostMessage(m_pWindow->GetWindowHandle(), WM_RES_PATH_CHANGED, 0, 0);
    return 1;
}

// An index past the end gives an empty label.
void ResourceBrowser::GetItemLabel(size_t index, std::wstring& label) {
    if (index >= m_items.size()) return label.clear();
    const ResourceItem& item = m_items[index];
    label = item.name;
    if (m_strPane == kPaneFavorite && EndsWithUrl(label)) {
        label.resize(label.size() - 4);
    } else if (m_strPane == kPaneGallery) {
        if (item.type == ITEM_FOLDER && item.name == kPocket) label = Text(L"Pocket");
        else if (item.type == ITEM_FILE) StripExtension(label);
        // The shown name can differ from the file's, so the pair is kept for GetItemPath: "photo"
        // with "photo.jpg".
        m_galleryNames.emplace_back(label, item.name);
    }
}

void ResourceBrowser::GetItemPath(const std::wstring& label, std::wstring& path) const {
    std::wstring name = label;
    if (m_strPane == kPaneGallery) {
        for (const auto& [shown, file] : m_galleryNames)
            if (os::EqualsNoCase(shown, label)) {
                name = file;
                break;
            }
    }
    // In the drive list the name is already a full root, so it only gains a closing slash:
    // "/mnt/usb" becomes "/mnt/usb/", and "/" is not doubled. Elsewhere it is joined to the
    // current path.
    if (m_strCurrentPath.empty()) path = name + (name.empty() || name.back() == L'/' ? L"" : L"/");
    else path = m_strCurrentPath + L"/" + name;
}

// From "/mnt/usb/a" one step gives "/mnt/usb" and a second gives the drive list, as that path is a
// volume root. Further steps leave the path empty.
void ResourceBrowser::GoUp(int count) {
    for (int i = 0; i < count; ++i) {
        const auto volumes = m_volumes();
        // Up from a volume root is the drive list.
        if (std::any_of(volumes.begin(), volumes.end(), [&](const Volume& v) { return v.root == m_strCurrentPath; })) {
            m_strCurrentPath.clear();
            continue;
        }
        const auto slash = m_strCurrentPath.rfind(L'/');
        m_strCurrentPath.erase(slash == std::wstring::npos ? 0 : slash);
    }
}

// Changes the caller's string in place: "/a/b/c.jpg" becomes "/a/b". Text without a slash becomes
// empty.
void ResourceBrowser::CutToCurrentFolder(std::wstring& path) {
    const auto slash = path.rfind(L'/');
    path.erase(slash == std::wstring::npos ? 0 : slash);
}

// Adds the entry without reading the folder again, and only while the user's folder is on view.
// Both kinds of slash are accepted in the uploaded path.
void ResourceBrowser::ShowUploadedFile(const std::wstring& uploadedPath) {
    if (m_strCurrentPath != UserFolder()) return;
    const auto slash = uploadedPath.find_last_of(L"/\\");
    m_items.push_back({slash == std::wstring::npos ? uploadedPath : uploadedPath.substr(slash + 1), ITEM_FILE});
    if (m_pWindow) m_pWindow->RefreshList();
}

// The index counts positions in m_items, including the upload entry that ListFolder puts first.
// Only the list entry goes; no file is touched here.
void ResourceBrowser::RemoveDeletedItem(size_t index) {
    if (m_strCurrentPath != UserFolder() || index >= m_items.size()) return;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_pWindow) m_pWindow->RefreshList();
}
