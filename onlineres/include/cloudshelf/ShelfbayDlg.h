#pragma once
// The resource window: the list of a pane's entries over a strip with the Login, Back, Forward and
// Delete buttons and the server folder's path. It owns the online client, the page frames and the
// progress dialog, keeps the panes' histories (in the browser) and handles the server's replies.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cloudshelf/AccountDialogs.h"
#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/LoginDlg.h"
#include "cloudshelf/RegisterDlg.h"
#include "cloudshelf/UploadDlg.h"
#include "cloudshelf/ProgressWindows.h"
#include "cloudshelf/ResourceBrowser.h"
#include "cloudshelf/ResourceInterface.h"
#include "cloudshelf/ResourceWindowLink.h"
#include "cloudshelf/TilePictures.h"
#include "osui/Dialogs.h"
#include "osui/IconView.h"
#include "osui/ListView.h"
#include "widgetry/ButtonList.h"

class CClientInterface;
class CInfoDatabase;

inline constexpr UINT kShelfbayTemplate = 9000;
inline constexpr UINT kShelfListId = 9001;
inline constexpr UINT kConnectTemplate = 9002;
inline constexpr int kShelfWidth = 413, kShelfHeight = 527, kShelfListHeight = 450;
inline constexpr UINT WM_RES_REPLY_RESULT = 1830;
// Our own: a reply of the online client, copied on its thread and handled on the window's.
inline constexpr UINT WM_RES_CLIENT_REPLY = 1831;
// Our own: a tile's picture was made by the list's workers.
inline constexpr UINT WM_RES_TILE_PICTURE = 1832;

enum ShelfButtonId : int { BTN_LOGIN = 1000, BTN_BACK = 1001, BTN_FORWARD = 1002, BTN_DELETE = 1023 };
enum ReplyTag : int { TAG_NONE = 0, TAG_DOWNLOAD = 32, TAG_TRANSFER_FAILED = 100, TAG_UPLOAD_DONE = 101 };
inline constexpr UINT kLoginOutPng = 4023, kLoginInPng = 4024;

// The path bar's layout: the pieces of the text that fit, their segments (the current folder has none).
struct PathBarLayout {
    std::wstring text;
    int usedWidth = 0;
    std::vector<RECT> segments;  // segment i leads i folders up
};
// Lays the text out from its end in pieces led by a backslash, while they fit in `pathWidth`.
WB_EXPORT PathBarLayout LayoutPathBar(const std::wstring& text, int pathWidth,
                                      const std::function<int(const std::wstring&)>& measure);

// The curtain over the window while a request waits for its connection: 413 × 450 at the window's
// origin, a pale grey at alpha 200 with the text of "Connect".
class WB_EXPORT CConnectDlg : public CDialogEx {
public:
    CConnectDlg() : CDialogEx(kConnectTemplate) {}
    int m_nX = 0, m_nY = 0;
    std::wstring m_strText = L"Connect";

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(HDC dc) override;
};

// The copy of one reply of the online client.
struct ClientReply {
    int kind = 0;
    short result = 0;
    std::vector<int32_t> numbers;      // kinds 4 and 5
    tagLoginAck login{};               // kind 9
    std::vector<std::wstring> names;   // kind 25
    std::wstring entry;                // kind 32
};
// The callback the window gives its online client: copies the reply and posts it to the window.
WB_EXPORT void OnClientReply(int kind, short result, void* data);

// The resource list: one tile per entry of the browser's current folder, with its picture.
class WB_EXPORT CListCtrlCustom : public CIconView {
public:
    void InitList(int first);
    void ReloadFolder();
    void ShowPrivateFolder(int drop);
    void UpdateItemThumbnail(const std::wstring& name);
    void UpdateSelectedThumbnail();
    // The label of the selected tile, empty without one.
    std::wstring SelectedLabel() const;
    // Asks the server for the folder's list (online pane).
    void RequestFolderList(const std::wstring& folder);
    // Activates the browser's selected file when it is complete, else starts or resumes its download.
    void DownloadItem();
    // Puts the pictures the workers finished on their tiles (on the window's thread).
    void TakeTilePictures();
    // Tiles of the current listing still waiting for their picture.
    size_t PendingPictures() const { return m_pictures ? m_pictures->Pending() : 0; }
    std::function<void()> m_onComplete;
    CImageList m_images;  // 49 × 49, one per tile
    int m_nTileCount = 0;

protected:
    // The browser's drag flag is up while the left button is down on the list.
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    // While the button is held on a list of more than 35 tiles, a move below the press point scrolls up
    // a line, one above it down a line.
    void OnMouseMove(UINT flags, POINT point) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

public:
    // Escape and Return are kept from the window; Backspace takes the resource window up one folder.
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    int m_nPressY = 0;
    std::unique_ptr<TilePictures> m_pictures;  // made with the first listing that needs it
    // The picture of the entry as a new image; its index, -1 without one.
    int AddPicture(size_t entry);
    // A fixed or cached picture at once as an image index; else the entry joins `later` and gets -1.
    int QuickPicture(size_t entry, int tile, std::vector<TilePictures::Job>& later);
    int AddImage(HBITMAP picture, const std::wstring& path);
    std::wstring EntryPath(size_t entry) const;

public:
    ResourceBrowser* m_pBrowser = nullptr;
    CClientInterface* m_pClient = nullptr;
    int m_nDeleteCandidate = -2;
    POINT m_actionPoint{0, 0};
    std::mutex m_lock;
};

class WB_EXPORT CShelfbayDlg : public CDialogEx, public IResourceWindowLink {
public:
    explicit CShelfbayDlg(CWnd* parent = nullptr);
    ~CShelfbayDlg() override;

    // IResourceWindowLink.
    void SetRequestKind(int kind) override { m_nRequestKind = kind; }
    void ShowConnectCurtain() override;
    void EnableBackButton() override;
    void RefreshList() override { m_list.ReloadFolder(); }
    HWND GetWindowHandle() override { return m_hWnd; }

    void SwitchPane(const std::wstring& key);
    void PlaceWindow(int mode, int x, int y);
    void LayoutList();
    void ShowPocketFolder();
    void ShowPaneButtons(int show);
    void RequestRootList();
    void RequestFolderList();
    void GoBack();
    void GoForward();
    void GoUp();
    // Lays the server folder's path out and draws it on the strip.
    void DrawPathBar();
    // The laid-out path on the strip (also when the window paints afresh).
    void PaintPathText(HDC dc) const;
    void OnPathClick(POINT point);
    // Runs the login page over its frame (or, logged in, the user information page's frame).
    void OpenLoginPage();
    // Ends the login page, its frame hidden.
    void CloseLoginPage();
    void OpenRegisterPage();
    void OpenModifyPage(int mode);
    // The recovery page where the login page stands; nothing while it shows.
    void OpenFindPasswordPage(int x, int y);
    void OpenUploadPage();
    // The code page for a new account (0) or a changed e-mail address (1).
    void OpenVerifyPage(int afterChange);
    void CloseAllPages();
    void PostOpenDocument(const std::wstring& path);
    // Activates the browser's selected item for the host (callback, host command or default program).
    void ActivateSelected();
    void DeleteSelected();

    // Reply handling (on the window's thread).
    void HandleReply(const ClientReply& reply);
    LRESULT OnReplyResult(WPARAM result, LPARAM tag);
    LRESULT OnConnectResult(WPARAM failed);
    LRESULT OnListRefresh(WPARAM finished);
    LRESULT OnItemReady();

    std::vector<std::wstring>& BackList();
    std::vector<std::wstring>& ForwardList();

    PngButtonList m_buttons;
    BtnInfoList m_records;
    HDC m_hMemDC = nullptr;
    HDC m_hWndDC = nullptr;
    HBITMAP m_hBackground = nullptr;
    ResourceBrowser* m_pBrowser = nullptr;
    HMODULE m_hModule = nullptr;
    std::wstring m_strPane;
    int m_nRequestKind = 0;
    PathBarLayout m_pathBar;
    int m_nPathWidth = 0;
    RECT m_pathStrip{120, 490, 410, 520};
    std::unique_ptr<CClientInterface> m_pClient;
    char m_szListText[193] = {};
    CProgressBar* m_pProgress = nullptr;
    std::unique_ptr<CConnectDlg> m_pConnect;
    std::array<CParentDlg, 7> m_frames;
    CLoginDlg m_loginPage;
    CRegisterDlg m_registerPage;  // kind 2
    CUploadDlg m_uploadPage;  // kind 3
    CUploadDlg m_verifyPage;  // kind 7
    CInfoDlg m_infoPage;       // kind 4
    CModifyDlg m_modifyPage;   // kind 5
    CForgetPWDlg m_findPage;   // kind 6
    std::wstring m_strPending;
    std::unique_ptr<CInfoDatabase> m_database;
    CInfoDatabase* m_pDatabase = nullptr;
    int m_bWaiting = 0;
    CPngButton* m_pLogin = nullptr;
    CPngButton* m_pDelete = nullptr;
    CPngButton* m_pForward = nullptr;
    CPngButton* m_pBack = nullptr;
    int m_bLoginAfterDownload = 0;
    int m_nLanguageID = 0;
    HWND m_hHost = nullptr;
    POINT m_origin{0, 0};
    RECT m_listArea{0, 0, kShelfWidth, kShelfListHeight};
    CListCtrlCustom m_list;
    ResourceNotify m_pNotify = nullptr;
    // Where the host's other-file notice goes (null: the application's main window).
    HWND m_hOutside = nullptr;

    // Replies waiting for the window's thread.
    std::mutex m_replyLock;
    std::deque<ClientReply> m_replies;

    // Escape, Enter, Backspace and Alt+F4 never reach the dialog handling.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonUp(UINT flags, POINT point) override;

private:
    static void* TextsReleased(void* window);
    static void* TextsChanged(void* window);
    // Shows the frame of the kind over the window and runs its page.
    void RunFrame(int kind, CAccountPage* page, POINT at);
    void RunFrame(int kind, CAccountPage* page) { RunFrame(kind, page, {m_origin.x + 100, m_origin.y + 70}); }
    // Ends a page through its own closing action, when it runs.
    static void EndPage(CAccountPage& page, int action);
    // The kind of the clicked tile (0 none, 1 folder, 2 file, 3 the upload entry); its path becomes the
    // browser's selected path.
    int ClassifySelection(int item);
    void OnListClick(const NMITEMACTIVATE& activate);
    void OnListDoubleClick(const NMITEMACTIVATE& activate);
    void ReadServerAddress();
    void CreateButtons();
    void SetButtonEnabled(CPngButton* button, bool enabled);
    void SetLoginPictures(UINT picture);
    void CloseProgress();
    // The curtain shown while the server is asked goes; it lay over the list and took its clicks.
    void CloseConnectCurtain();
    void ShowPending(short result);
    void UploadReceived(const ClientReply& reply);
    void LoginSucceeded(const tagLoginAck& ack);
    void LoggedOut();
    void RebuildAfterMove();
    std::wstring Text(const wchar_t* key) const;
    std::wstring PrivateFolder() const;
};

// The history slot of a pane: 0 online (also for any other key), 1 local, 2 gallery, 3 Favorites.
WB_EXPORT int PaneSlot(const std::wstring& pane);
// Where windows made from now on keep their cache (tests use a temporary folder).
WB_EXPORT void SetShelfbayDatabasePath(const std::wstring& path);
// The server settings windows made from now on read (section "IP": "ipaddr", "ipport"; "CaFile=" when
// the file is private to its owner); empty: "Locale/ipconfig.ini" in the program folder.
WB_EXPORT void SetShelfbayServerFile(const std::wstring& path);
// The text key of a reply's result; `keep` when the pending message stays as it is.
WB_EXPORT const wchar_t* ReplyTextKey(int kind, short result, bool& keep);
// The one resource window of the process (the reply callback's way to it).
WB_EXPORT CShelfbayDlg* CurrentShelfbay();
