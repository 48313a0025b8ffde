#pragma once
// The running slide show's context (one at a time, reachable module-wide), the toolbar registry of the
// control bars, the event sink, and the context operations the bars and popups use.
#include <memory>
#include <string>

#include "deckshow/ShowEngine.h"
#include "oscore/Export.h"
#include "osui/Types.h"

class CPPTMenu;

namespace deckshow {

inline constexpr size_t kContextPathUnits = 260;  // with its terminating zero

// Listens to the engine's application events while a show runs.
class WB_EXPORT CMyPPTEventsHandler {
public:
    // Handles one event by dispatch id; ids the sink does not know change nothing.
    void Invoke(int dispatchId);
    int cookie = 0;
};

struct SlideShowContext {
    std::unique_ptr<ShowApplication> application;
    ShowPresentation* presentation = nullptr;  // refreshed from the application's active presentation
    SlideShowView* showWindow = nullptr;          // the show window, also its view
    std::wstring firstText;
    COLORREF penColour = 0x000000FF;  // 0x00BBGGRR
    int programVersion = 0;
    int slideCount = 0;
    std::unique_ptr<CMyPPTEventsHandler> sink;
    bool endPosted = false;  // the host hears of the show's end once
    wchar_t path[kContextPathUnits] = {};
};

// The module-wide context; null when no show was started.
WB_EXPORT SlideShowContext* CurrentContext();
// Makes a new context the module-wide one, releasing the one before.
SlideShowContext& NewContext();
// Disconnects the sink, quits the engine and frees the context.
void ReleaseContext();

// Connects the sink to the context's application; 1 when it could not.
int ConnectSink(SlideShowContext& context);
void DisconnectSink(SlideShowContext& context);

// Context operations: 1 when no show is running.
WB_EXPORT bool RefreshShow();  // true while a show runs (presentation, show window and its view)
WB_EXPORT int GoToSlide(int index);
WB_EXPORT int CurrentShowPosition();

// Posts WM_HOST_COMMAND / HOST_CMD_SLIDESHOW_END to the host's main window, once per show.
void PostShowEnd();

struct ToolbarRegistry {
    CPPTMenu* leftBar = nullptr;
    CPPTMenu* rightBar = nullptr;
    HWND mainWindow = nullptr;
    int selectedColour = 41052;
};
// Made on first use.
WB_EXPORT ToolbarRegistry& Registry();
WB_EXPORT ToolbarRegistry* RegistryIfMade();
void DropRegistry();

}  // namespace deckshow
