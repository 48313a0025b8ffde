#pragma once
// What the host sees of the online resources: the exported interface that makes, places and drives the
// resource window, the record handed to the host's callback, and how a chosen resource is activated.
#include <cstdint>
#include <string>

#include "cloudshelf/ResourceBrowser.h"
#include "oscore/Export.h"
#include "osui/Types.h"

class CShelfbayDlg;
class CWnd;

// Handed to the host's callback (code 1): a picture, film, sound or flash file to place on the board.
#pragma pack(push, 1)
struct ResourceDropInfo {
    int32_t nKind;
    int32_t x;
    int32_t y;
    int32_t nReserved1;
    int32_t nReserved2;
    char16_t szPath[524];  // UTF-16, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(ResourceDropInfo) == 1068);
static_assert(offsetof(ResourceDropInfo, szPath) == 20);
inline constexpr size_t kDropPathChars = 523;

// Resource kinds of the callback.
enum ResourceKind : int { RES_NONE = 0, RES_PICTURE = 1, RES_VIDEO = 4, RES_AUDIO = 5, RES_FLASH = 6 };

// The callback kind of an extension (compared in lower case); 0 for any other.
WB_EXPORT int ResourceKindOfExtension(const std::wstring& extension);
// Whether a file may go to the default program: not executable, not a launcher or script type.
WB_EXPORT bool IsSafeToOpen(const std::wstring& path);
// The address of a ".url" file's URL= line when it is http or https; empty otherwise.
WB_EXPORT std::string ReadSafeShortcutUrl(const std::wstring& path);

// A message box with the text of the key (an English text when the language has none).
WB_EXPORT void ShowNotice(ResourceBrowser& browser, const wchar_t* key);

// Where an activation goes: the host's callback and window, and the notice shown for a refused file.
struct ActivationTarget {
    ResourceNotify notify = nullptr;
    HWND hostWindow = nullptr;     // receives HOST_CMD_OPEN_DOCUMENT
    HWND outsideWindow = nullptr;  // receives HOST_CMD_FILE_OPENED_OUTSIDE (null: the application's)
};
// Activates the browser's selected path (a ".url" is appended in the Favorites pane) by its extension:
// the callback, a posted host command, or the default program; a refused file is told with a notice.
// The browser then records the opening.
WB_EXPORT void ActivateResource(ResourceBrowser& browser, const ActivationTarget& target);

// The anchor rule: the window's top-left corner for the mode, point, window and screen sizes.
WB_EXPORT POINT AnchorOrigin(int mode, int x, int y, int width, int height, int screenWidth, int screenHeight);

class WB_EXPORT CResourceInterface {
public:
    CResourceInterface();
    ~CResourceInterface();
    CResourceInterface(const CResourceInterface&);
    CResourceInterface& operator=(const CResourceInterface&);

    int m_nReserved;
    CShelfbayDlg* m_pShelfbayDlg;
    int m_nPosX;
    int m_nPosY;
    int m_nAnchor;
    std::wstring m_strPaneName;
    int m_nLanguageID;
    ResourceNotify m_pNotify;

    int CreateShelfbay(CWnd* parent, HWND host, ResourceNotify notify);
    void ShowShelfbayMenu(int show, int reload);
    void DeleteShelfbayMenu();
    void DeleteAllWindow();
    void OnClickReturn();
    void ShowPocket();
    int GetDragFlag();
    void SetDragFlag(int flag);
    void TragItemToView(POINT point, int unused);
    void SetLanguageID(int id);

private:
    bool HasWindowHandle() const;
};
