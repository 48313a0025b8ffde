// The facade the host drives: starting the show with its engine, the two bars, and the teardown.
#include "deckshow/PPTShowInterface.h"

#include "deckshow/ControlBar.h"
#include "deckshow/ShowContext.h"
#include "groundwork/MouseHook.h"
#include "osui/Screens.h"

using namespace deckshow;

namespace {

// Starts a presentation as a looping show, places one bar at each side of the screen and tears
// everything down again. RunPPTShow clears old bars, fills a new context, opens and runs the file,
// then makes the bars and starts the mouse hook. The show lives in the module-wide context, not in
// the facade, while the bars are held by raw pointers that copies of a facade share. Those
// pointers are therefore checked against the live set before use. Bars and show are released
// separately, by DeletePPTMenu and DeletePPTObject.
constexpr int kRunRightInset = 50, kRunHalfHeight = 335;
// On a 1920 x 1080 screen RunPPTShow puts the right bar at x 1870, y 205 and CreateMenu at x 1860,
// y 225.
constexpr int kMenuRightInset = 60, kMenuHalfHeight = 315;

// Window handles have 32 significant bits, so one survives storage in an int; going through
// intptr_t widens it with its sign.
HWND AsWindow(int handle) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(handle));
}

// The live set is asked before m_hWnd is read, so a pointer to a deleted bar is never
// dereferenced.
bool Live(CPPTMenu* bar) {
    return bar && IsLiveBar(bar) && bar->m_hWnd;
}

// The caller owns the returned bar and the registry only refers to it. Registration follows a
// successful Create, so a failed bar never appears there. The bar is still hidden when it is
// returned.
CPPTMenu* MakeBar(HWND host, int side, CWnd* showWindow, int x, int y) {
    auto* bar = new CPPTMenu(host, side);
    if (!bar->Create(showWindow)) {
        delete bar;
        return nullptr;
    }
    (side ? Registry().rightBar : Registry().leftBar) = bar;
    bar->SetWindowPos(HWND_TOPMOST, x, y, kBarWidth, kBarHeight, SWP_NOACTIVATE);
    return bar;
}

// Needs a left bar. The hook is bound to window handles, so it is stopped and started again with
// the current ones.
void RestartHook(HWND showWindow, CPPTMenu* leftBar) {
    CommonUtil::MouseHook::StopHook();
    CommonUtil::MouseHook::StartHook(showWindow, leftBar->m_hWnd);
}

}  // namespace

// The context is shared by the module, so constructing a facade ends a show started through
// another one. Copying does not.
CPPTShowInterface::CPPTShowInterface() {
    ReleaseContext();
}

CPPTShowInterface::~CPPTShowInterface() {
    DeletePPTMenu();
}

// Opens the presentation and runs it with the settings the bars expect; 0 when it cannot.
int CPPTShowInterface::StartShow() {
    SlideShowContext* context = CurrentContext();
    ShowPresentation* presentation = context->application->Open(context->path);
    if (!presentation) return 0;
    ShowSettings& settings = presentation->SlideShowSettings();
    if (settings.showType == kShowTypeKiosk) settings.showType = kShowTypeSpeaker;
    if (!settings.loopUntilStopped) settings.loopUntilStopped = true;
    SlideShowView* window = presentation->Run();
    if (!window) return 0;
    context->presentation = presentation;
    context->showWindow = window;
    m_hShowWnd = window->m_hWnd;
    context->slideCount = presentation->SlidesCount();
    ConnectSink(*context);
    return 1;
}

int CPPTShowInterface::RunPPTShow() {
    // At most 259 units fit beside the terminating zero; a path of 260 is refused.
    if (m_strPath.empty() || m_strPath.size() >= kContextPathUnits) return 0;  // refused, never cut
    DeletePPTMenu();  // bars of an earlier show went with its window
    SlideShowContext& context = NewContext();
    context.programVersion = m_nVersion;
    context.application = std::make_unique<ShowApplication>();
    context.firstText = m_strFirstText;
    // The copy writes no terminator; the zero-filled array of the new context supplies it.
    m_strPath.copy(context.path, m_strPath.size());
    if (!StartShow()) {
        ReleaseContext();
        m_hShowWnd = nullptr;
        return 0;
    }
    // Set only now because DeletePPTMenu above dropped the earlier registry.
    Registry().mainWindow = AsWindow(m_hHostWnd);
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const int y = screenH / 2 - kRunHalfHeight;
    m_pRightMenu = MakeBar(AsWindow(m_hHostWnd), 1, context.showWindow, screenW - kRunRightInset, y);
    if (!m_pRightMenu) return 0;
    m_pLeftMenu = MakeBar(AsWindow(m_hHostWnd), 0, context.showWindow, 0, y);
    if (!m_pLeftMenu) return 0;
    m_pRightMenu->ShowWindow(SW_SHOWNOACTIVATE);
    m_pLeftMenu->ShowWindow(SW_SHOWNOACTIVATE);
    RestartHook(m_hShowWnd, m_pLeftMenu);
    return 1;
}

// Makes bars for a show that is already running. Two live bars are just shown again, a single one
// is refused with 0, and only with none left is a new pair made.
int CPPTShowInterface::CreateMenu() {
    if (!RefreshShow()) return 0;
    SlideShowContext* context = CurrentContext();
    m_hShowWnd = context->showWindow->m_hWnd;
    const bool left = Live(m_pLeftMenu), right = Live(m_pRightMenu);
    if (left && right) return ShowPPTMenu();
    if (left || right) return 0;
    Registry().mainWindow = AsWindow(m_hHostWnd);
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const int y = screenH / 2 - kMenuHalfHeight;
    m_pLeftMenu = MakeBar(AsWindow(m_hHostWnd), 0, context->showWindow, 0, y);
    if (!m_pLeftMenu) return 0;
    m_pRightMenu = MakeBar(AsWindow(m_hHostWnd), 1, context->showWindow, screenW - kMenuRightInset, y);
    if (!m_pRightMenu) return 0;
    m_pLeftMenu->ShowWindow(SW_SHOWNOACTIVATE);
    m_pRightMenu->ShowWindow(SW_SHOWNOACTIVATE);
    RestartHook(m_hShowWnd, m_pLeftMenu);
    return 1;
}

// Needs both bars. They are shown without activation, so the show window activated just before
// keeps its place.
int CPPTShowInterface::ShowPPTMenu() {
    if (!Live(m_pLeftMenu) || !Live(m_pRightMenu)) return 0;
    if (RefreshShow()) CurrentContext()->showWindow->Activate();
    m_pLeftMenu->ShowWindow(SW_SHOWNOACTIVATE);
    m_pRightMenu->ShowWindow(SW_SHOWNOACTIVATE);
    RestartHook(m_hShowWnd, m_pLeftMenu);
    return 1;
}

// The bars stay alive and the mouse hook keeps running, so ShowPPTMenu can bring them back.
void CPPTShowInterface::HidePPTMenu() {
    for (CPPTMenu* bar : {m_pLeftMenu, m_pRightMenu})
        if (Live(bar)) bar->ShowWindow(SW_HIDE);
}

void CPPTShowInterface::DeletePPTMenu() {
    for (CPPTMenu** bar : {&m_pLeftMenu, &m_pRightMenu}) {
        if (*bar && IsLiveBar(*bar)) delete *bar;  // a copy of this facade may have freed them already
        *bar = nullptr;
    }
    // Dropped after the bars, whose destructors still clear their entries in it.
    DropRegistry();
    CommonUtil::MouseHook::StopHook();
}

int CPPTShowInterface::DeletePPTObject() {
    SlideShowContext* context = CurrentContext();
    if (!context) return 1;
    // Read before the release, which frees the application. Without a context the method returns
    // 1.
    const int result = context->application && context->application->PresentationsCount() > 1 ? 1 : 0;
    ReleaseContext();
    m_hShowWnd = nullptr;
    return result;
}

// Does nothing without a live left bar, yet returns 1 either way.
int CPPTShowInterface::ClosePPT() {
    if (Live(m_pLeftMenu)) {
        PostShowEnd();
        RunShowCommand(kCommandExit);
    }
    return 1;
}

// Reports the left bar, not the show: after HidePPTMenu the result is 0 even while slides are on
// screen.
int CPPTShowInterface::GetPPTStatus() {
    return Live(m_pLeftMenu) && m_pLeftMenu->IsWindowVisible() ? 1 : 0;
}
