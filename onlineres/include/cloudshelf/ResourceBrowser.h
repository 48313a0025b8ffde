#pragma once
// The one browsing state of the online resources: panes, paths, entries, navigation, login state, the
// pending data of requests, and the request builders.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cloudshelf/CloudTypes.h"
#include "oscore/Export.h"
#include "osui/Types.h"

class CClientInterface;
class CInfoDatabase;
class IResourceWindowLink;

inline constexpr UINT WM_RES_PATH_CHANGED = 1825;

// Entry types.
enum ResourceItemType : int {
    ITEM_FILE = 0,
    ITEM_FOLDER = 1,
    ITEM_FAVORITE_LINK = 2,
    ITEM_DRIVE = 4,
    ITEM_UPLOAD = 5,
    ITEM_OTHER = 7,
};

struct ResourceItem {
    std::wstring name;
    int type = ITEM_FILE;
    bool operator==(const ResourceItem&) const = default;
};

// Pane keys.
inline constexpr const wchar_t* kPaneOnline = L"onlinemanager";
inline constexpr const wchar_t* kPaneLocal = L"localmanager";
inline constexpr const wchar_t* kPaneGallery = L"resmanager";
inline constexpr const wchar_t* kPaneFavorite = L"favorite";

// A volume of the computer: a mount point (or the home folder) with its free bytes.
struct Volume {
    std::wstring root;  // without a trailing separator
    int64_t freeBytes = -1;  // -1: unknown (passed over when choosing)
};

// The host's callback: code 1 with the address of a ResourceDropInfo, valid during the call.
using ResourceNotify = int (*)(UINT code, long param);

// Character checks of the account dialogs.
WB_EXPORT int CheckPasswordChars(std::string_view password);  // 0, or 4 for a character outside the set
WB_EXPORT int CheckNameChars(std::wstring_view name);          // 1, or 0 for a forbidden mark

// Releases the old bitmap and loads a picture of the picture module; 1.
WB_EXPORT int LoadPngBitmap(HBITMAP& bitmap, UINT pictureId);
// The picture id an entry shows without reading its file (folders, links, drives, the upload entry,
// flash), or 0 when its own content (a frame or a thumbnail) is to be shown.
WB_EXPORT UINT ItemPictureId(int type, const std::wstring& name);

// Cuts the text at its last full stop, when it has one.
WB_EXPORT void StripExtension(std::wstring& text);

class WB_EXPORT ResourceBrowser {
public:
    ResourceBrowser() = default;

    // Collaborators, set by the resource window.
    CClientInterface* m_pClient = nullptr;
    CInfoDatabase* m_pDatabase = nullptr;
    IResourceWindowLink* m_pWindow = nullptr;

    std::vector<ResourceItem> m_items;
    std::vector<std::pair<std::wstring, std::wstring>> m_galleryNames;  // label, file name
    std::wstring m_strPane, m_strCurrentPath, m_strSelectedPath, m_strFavoritesRoot, m_strGalleryRoot,
        m_strDownloadRoot, m_strFavoritesPath;
    int m_bOpenedFile = 0;
    int m_bDragging = 0;
    int m_nLastAction = 0;
    std::vector<std::wstring> m_back[4], m_forward[4];  // online, local, gallery, Favorites
    std::vector<std::wstring> m_serverNames;
    char m_szCookie[13] = {};
    tagRegister m_pendingRegister{};
    int m_bLoggedIn = 0;
    std::wstring m_strUserName;
    tagUserChange m_pendingChange;
    std::wstring m_strPendingDelete;
    ResourceNotify m_pNotify = nullptr;

    // Request builders.
    void SendLoginReq(const std::wstring& name, const std::wstring& password);
    void SendRegisterReq(const std::wstring& name, const std::wstring& password, const std::wstring& email);
    void SendVerifyEmailReq(const std::wstring& code, int forChange);
    void SendUploadReq(const std::wstring& localPath);
    void SendLogoutReq();
    void SendModifyInfoReq(const std::wstring& password, const std::wstring& email);
    void SendModifyPWReq(const std::wstring& oldPassword, const std::wstring& newPassword);
    void SendFindPWReq(const std::wstring& name, const std::wstring& email);
    void SendDeletePrivateFileReq(const std::wstring& localPath);

    // 1 when the path lies in the logged-in user's private area.
    int BuildRemotePath(const std::wstring& localPath, std::string& remote, std::wstring& relative) const;
    // 1 no row, 2 a partial row (its offset in `offset`), 0 complete.
    int FindUploadRecord(const std::wstring& localPath, int64_t& offset) const;
    void AddUploadRecord(const std::wstring& localPath, int64_t size);
    void SaveUploadOffset(int64_t offset);
    // 1 when it updated a known user, 0 when it inserted one.
    int SaveLoginUser(const tagLoginAck& ack);

    // Local state and folders.
    void ChooseDownloadRoot();
    void LoadFavoritesRoot();
    int EnsureFolder(const std::wstring& path);
    void ListDrives();
    int ListFolder(const std::wstring& folder);
    int IsListedOnServer(const std::wstring& name) const;
    int IsCachedUser(const std::wstring& name) const;
    int ProbePath(const std::wstring& path) const;
    int ActivateItem(int action, int x, int y);
    void GetItemLabel(size_t index, std::wstring& label);
    void GetItemPath(const std::wstring& label, std::wstring& path) const;
    // A bitmap for the entry, owned by the caller; null when none can be made.
    HBITMAP GetItemPicture(int type, const std::wstring& fullPath) const;
    // The same for a given pane; safe on any thread (the list's workers make tiles with it).
    static HBITMAP EntryPicture(int type, const std::wstring& fullPath, const std::wstring& pane);
    // 1 when the entry's picture is read from a file (slow), 0 when it is fixed by type or there is none.
    static int HasFilePicture(int type, const std::wstring& fullPath, const std::wstring& pane);
    void GoUp(int count);
    static void CutToCurrentFolder(std::wstring& path);
    void ShowUploadedFile(const std::wstring& uploadedPath);
    void RemoveDeletedItem(size_t index);

    // Where volumes come from (tests inject them): the home folder, then writable mounts under /media,
    // /run/media and /mnt.
    static std::vector<Volume> SystemVolumes();
    std::function<std::vector<Volume>()> m_volumes = SystemVolumes;
    // The text of a key (the language layer's; tests may replace it).
    std::function<std::wstring(const wchar_t* key)> m_text;
    std::wstring Text(const wchar_t* key) const;

private:
    void Send(int kind, int mode);
    int PaneIndex() const;
    std::wstring UserFolder() const;
};

// The one browser of the library, created on first use; DeleteResourceBrowser ends it (the resource
// window's destructor) and the next caller gets a new one.
WB_EXPORT ResourceBrowser* GetResourceBrowser();
WB_EXPORT void DeleteResourceBrowser();
