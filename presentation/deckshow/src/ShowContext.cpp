// The module-wide context, the registry and the event sink.
#include "deckshow/ShowContext.h"

#include "deckshow/ControlBar.h"
#include "groundwork/MouseHook.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Messages.h"

namespace deckshow {

namespace {
// Keeps one show context and one toolbar registry for the module, and turns the show's events into
// commands. ConnectSink hands the application a callback into a sink that the context owns, and
// Invoke acts on the start and end of a show. The context's presentation and window pointers are
// bare, so RefreshShow fetches them again before they are used. The registry is made on demand and
// can be dropped while the context lives on.
std::unique_ptr<SlideShowContext> g_context;
std::unique_ptr<ToolbarRegistry> g_registry;

HWND HostMainWindow() {
    HWND main = g_registry ? g_registry->mainWindow : nullptr;
    return main ? main : osui::GetHostWindow();
}
}  // namespace

SlideShowContext* CurrentContext() {
    return g_context.get();
}

SlideShowContext& NewContext() {
    ReleaseContext();
    g_context = std::make_unique<SlideShowContext>();
    return *g_context;
}

void ReleaseContext() {
    if (!g_context) return;
    // The sink goes first, so quitting sends it no events. The global is then emptied before Quit,
    // so code that runs meanwhile finds no context.
    DisconnectSink(*g_context);
    std::unique_ptr<SlideShowContext> context = std::move(g_context);
    if (context->application) context->application->Quit();
}

int ConnectSink(SlideShowContext& context) {
    if (!context.application) return 1;
    context.sink = std::make_unique<CMyPPTEventsHandler>();
    CMyPPTEventsHandler* sink = context.sink.get();
    context.application->Advise([sink](int id) { sink->Invoke(id); });
    sink->cookie = 1;
    return 0;
}

void DisconnectSink(SlideShowContext& context) {
    // The callback holds a bare pointer to the sink, so it has to go before the sink is freed.
    if (context.application) context.application->Unadvise();
    context.sink.reset();
}

// After true, callers use the context and its window without testing them.
bool RefreshShow() {
    SlideShowContext* context = CurrentContext();
    if (!context || !context->application) return false;
    context->presentation = context->application->ActivePresentation();
    context->showWindow = context->presentation ? context->presentation->SlideShowWindow() : nullptr;
    return context->showWindow && context->showWindow->Running();
}

int GoToSlide(int index) {
    if (!RefreshShow()) return 1;
    SlideShowView* view = CurrentContext()->showWindow;
    view->GotoSlide(index, false);
    view->Activate();
    return 0;
}

int CurrentShowPosition() {
    if (!RefreshShow()) return 1;
    return CurrentContext()->showWindow->CurrentShowPosition();
}

void PostShowEnd() {
    SlideShowContext* context = CurrentContext();
    if (context) {
        // Sends one notice per context, however many paths report the end.
        if (context->endPosted) return;
        context->endPosted = true;
    }
    PostMessage(HostMainWindow(), WM_HOST_COMMAND, HOST_CMD_SLIDESHOW_END, 0);
}

ToolbarRegistry& Registry() {
    if (!g_registry) g_registry = std::make_unique<ToolbarRegistry>();
    return *g_registry;
}

ToolbarRegistry* RegistryIfMade() {
    return g_registry.get();
}

void DropRegistry() {
    g_registry.reset();
}

void CMyPPTEventsHandler::Invoke(int dispatchId) {
    switch (dispatchId) {
        case kEventSlideShowBegin:
            // The bars' teardown without their windows: the hook stops and the registry goes; the
            // context stays, so the bars' commands still find the show.
            CommonUtil::MouseHook::StopHook();
            DropRegistry();
            break;
        case kEventSlideShowEnd:
            if (!CurrentContext()) break;
            RunShowCommand(kCommandExit);
            PostShowEnd();
            break;
        default: break;
    }
}

}  // namespace deckshow
