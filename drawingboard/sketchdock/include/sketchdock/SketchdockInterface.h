#pragma once
// The drawing-board plug-in the host drives: it opens a new or stored board full-screen over the host's
// window with its main menu and floating tool bar, and on Exit saves the board and hands it back with
// WM_HOST_COMMAND / HOST_CMD_SKETCHDOCK_DONE.
#include <ctime>
#include <functional>
#include <string>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "sketchdock/Menus.h"

class GPlotwright;

// The host dialog: a borderless pop-up covering the screen but its bottom 73 pixels.
class WB_EXPORT CDlgSketchdock : public CDialogEx {
public:
    CDlgSketchdock();
    BOOL OnInitDialog() override;
};

class WB_EXPORT CSketchdockInterface : public CDlgSketchdock {
public:
    CSketchdockInterface();
    ~CSketchdockInterface() override;

    // Background colours are ARGB words; alpha is ignored. While a board is open the entry points
    // refuse with 0 and leave it as it is.
    int CreateSKObject(uint32_t background, HWND host);
    int EnterSketchdock(uint32_t background, HWND host);
    // A path longer than 259 bytes (UTF-8) is refused with 0 and opens nothing.
    int EditSketchdock(uint32_t background, HWND host, std::wstring path);
    void DeleteMenu();

    CSketchdockMenu menu;
    HWND boardWindow = nullptr;
    HWND hostWindow = nullptr;
};

namespace sketchdock {

// The board facade of the open board; null while none is open.
WB_EXPORT GPlotwright* CurrentBoard();
// The main menu that last initialised or handled a click.
WB_EXPORT CSketchdockMenu* CurrentMenu();
WB_EXPORT void SetCurrentMenu(CSketchdockMenu* menu);
// The command context, made on first need.
WB_EXPORT CCmdFunc* Context();
WB_EXPORT CCmdFunc& EnsureContext();
// The plug-in's own module: its dialog templates 15000 to 15004 are registered under it.
WB_EXPORT HMODULE Module();

// The local time new boards are named by; tests set their own.
using LocalTimeSource = std::function<std::tm()>;
WB_EXPORT void SetLocalTimeSourceForTests(LocalTimeSource source);
// "sk" + the local time "%Y%m%d%H%M%S".
WB_EXPORT std::string NewBoardName();
// The temporary-files path + the name; "-2", "-3" … only when that board's file exists already.
WB_EXPORT std::string NewBoardBase();
inline constexpr size_t kMaxPathBytes = 259;

// The Exit flow: saves and hands the board back; false when a failed save kept the board open.
WB_EXPORT bool RunExit(HWND hostDialog, CCmdFunc& context, int mode, bool keepOpenOnFailure = true);

}  // namespace sketchdock
