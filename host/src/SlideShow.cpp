/*
 * Runs a slide show over the host's board and lets a script work it as a person would. Starting a
 * show clears away the one before, gives the plug-in object its path and runs it; the plug-in
 * later sends host commands when the show ends or the user goes back to the board. Script words
 * become clicks at the centre of real buttons, key presses, or checks of the show's state. An
 * ended flag, cleared on each start and set by the end command, ties the two sides together.
 */
#include "SlideShow.h"

#include <map>

#include "deckshow/ControlBar.h"
#include "deckshow/PPTShowInterface.h"
#include "deckshow/ShowContext.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/GfxImage.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "widgetry/MsgBox.h"

namespace {

constexpr int kProgramVersion = 16;

// The object is made on first use and never deleted, so no destructor runs during static
// destruction.
CPPTShowInterface& Show() {
    static auto* show = new CPPTShowInterface;  // released by EndSlideShow while the toolkit still runs
    return *show;
}

bool g_ended = false;
std::wstring g_asked;  // what the exit box asked last

deckshow::SlideShowView* View() {
    deckshow::SlideShowContext* context = deckshow::CurrentContext();
    return context ? context->showWindow : nullptr;
}

POINT Centre(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// True means that the click was sent, not that the button had an effect. The bar must pass
// IsLiveBar before its buttons are looked up.
bool ClickBarButton(int id, const std::function<void(POINT)>& click) {
    CPPTMenu* bar = Show().m_pLeftMenu;
    CPngButton* button = bar && deckshow::IsLiveBar(bar) ? bar->Button(id) : nullptr;
    if (!button || !button->m_hWnd) return false;
    click(Centre(button->m_hWnd));
    return true;
}

// Takes two clicks: the bar's colour button has to bring up the popup before the colour in it can
// be found. An id that is no colour is refused before anything is clicked.
bool ChooseColour(int id, const std::function<void(POINT)>& click) {
    if (deckshow::ColourOfButton(id) < 0 || !ClickBarButton(deckshow::kBtnColour, click)) return false;
    deckshow::CColorDlg* colours = Show().m_pLeftMenu->ColourPopup();
    if (!colours || !colours->IsWindowVisible() || !colours->Button(id)) return false;
    click(Centre(colours->Button(id)->m_hWnd));
    return true;
}

bool Jump(int item, const std::function<void(POINT)>& click) {
    if (!ClickBarButton(deckshow::kBtnJump, click)) return false;
    deckshow::CDlgList* list = Show().m_pLeftMenu->SlideList();
    if (!list || !list->IsWindowVisible() || item < 0 || item >= list->ItemCount()) return false;
    RECT r{};
    list->GetWindowRect(&r);
    // Items count from 0, and y is measured from the list window's top: unscrolled, item 0 gives
    // kItemTop plus half of kItemHeight. An item below the window's lower edge is refused, not
    // scrolled to.
    const int y = deckshow::kItemTop + deckshow::kItemPitch * item + deckshow::kItemHeight / 2 - list->Scroller().Offset();
    if (y >= r.bottom - r.top) return false;
    click(POINT{r.left + deckshow::kItemLeft + deckshow::kItemWidth / 2, r.top + y});
    return true;
}

bool Exit(const std::function<void(POINT)>& click) {
    // Installed before the click, because the exit box may come up while the click is still being
    // handled. Every dialog gets Yes meanwhile, but only a CMsgBoxDlg leaves its text for "asked".
    osui::SetModalAnswerer([](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (request.kind != osui::ModalKind::Dialog) return std::nullopt;
        if (const auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window))) g_asked = box->m_strMsg;
        return IDYES;
    });
    const bool clicked = ClickBarButton(deckshow::kBtnExit, click);
    // Removed whether or not the click succeeded, so that later dialogs wait for a real answer.
    osui::SetModalAnswerer({});
    osui::PumpUntilIdle();
    return clicked;
}

bool Key(const std::string& name) {
    static const std::map<std::string, UINT> keys = {
        {"escape", VK_ESCAPE}, {"right", VK_RIGHT}, {"left", VK_LEFT}, {"b", 'B'}, {"w", 'W'}};
    const auto key = keys.find(name);
    deckshow::SlideShowView* view = View();
    if (key == keys.end() || !view || !view->m_hWnd) return false;
    // DeliverKey is given no window, so the show is brought to the front first.
    SetForegroundWindow(view->m_hWnd);
    osui::DeliverKey(key->second, true);
    osui::DeliverKey(key->second, false);
    osui::PumpUntilIdle();
    return true;
}

bool Screenshot(const std::wstring& path) {
    deckshow::SlideShowView* view = View();
    if (!view || !view->m_hWnd) return false;
    osui::Pixels shown = osui::GrabWindowPixels(view->m_hWnd);
    osui::gfx::Bitmap bitmap(shown.width, shown.height, shown.width * 4, osui::gfx::PixelFormat32bppARGB,
                             reinterpret_cast<BYTE*>(shown.argb.data()));
    return bitmap.Save(path.c_str(), &osui::gfx::EncoderPng()) == osui::gfx::Ok;
}

// Mind the crossed names: "eraser" presses kBtnOEraser, while "clear" presses kBtnEraser.
const std::map<std::string, int> kBarWords = {
    {"next", deckshow::kBtnNext},     {"prev", deckshow::kBtnPrevious}, {"black", deckshow::kBtnBlack},
    {"pen", deckshow::kBtnPen},       {"eraser", deckshow::kBtnOEraser}, {"clear", deckshow::kBtnEraser},
    {"arrow", deckshow::kBtnArrow},   {"music", deckshow::kBtnMusic},   {"return", deckshow::kBtnReturn},
};

bool Check(const std::string& what, std::istringstream& in) {
    deckshow::SlideShowView* view = View();
    const bool running = view && view->Running();
    int n = 0;
    if (what == "running") return running && !g_ended;
    // Needs both the end command and the context gone; either alone is not enough.
    if (what == "ended") return g_ended && !deckshow::CurrentContext();
    if (what == "hidden") return running && !IsWindowVisible(view->m_hWnd);
    if (what == "slide") return bool(in >> n) && running && view->CurrentShowPosition() == n;
    if (what == "ink") return bool(in >> n) && running && int(view->Ink(view->CurrentShowPosition()).size()) == n;
    return false;
}

}  // namespace

namespace host {

bool StartSlideShow(const std::wstring& path) {
    CPPTShowInterface& show = Show();
    show.DeletePPTMenu();
    show.DeletePPTObject();
    show.m_strPath = path;
    show.m_nVersion = kProgramVersion;
    show.m_hHostWnd = static_cast<int>(reinterpret_cast<intptr_t>(osui::GetHostWindow()));
    // Cleared before the run, so an end command arriving during the start or the pump below is
    // kept.
    g_ended = false;
    const bool started = show.RunPPTShow() == 1;
    osui::PumpUntilIdle();
    return started;
}

bool OnSlideShowMessage(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_HOST_COMMAND) return false;
    if (wParam == HOST_CMD_SLIDESHOW_END) {
        Show().DeletePPTMenu();
        Show().DeletePPTObject();
        g_ended = true;
    } else if (wParam == HOST_CMD_SLIDESHOW_RETURN) {
        // The show is hidden, not deleted, and g_ended stays false, so "resume" can bring it back.
        Show().HidePPTMenu();
    } else {
        return false;
    }
    if (HWND board = osui::GetHostWindow()) SetForegroundWindow(board);
    return true;
}

bool RunShowWord(std::istringstream& in, const std::function<void(POINT)>& click) {
    std::string word;
    in >> word;
    int n = 0;
    if (const auto bar = kBarWords.find(word); bar != kBarWords.end()) return ClickBarButton(bar->second, click);
    if (word == "colour") return bool(in >> n) && ChooseColour(n, click);
    if (word == "jump") return bool(in >> n) && Jump(n, click);
    if (word == "exit") return Exit(click);
    if (word == "resume") return Show().ShowPPTMenu() == 1 && (osui::PumpUntilIdle(), true);
    if (word == "key") return bool(in >> word) && Key(word);
    if (word == "running" || word == "ended" || word == "hidden" || word == "slide" || word == "ink")
        return Check(word, in);
    std::string rest;
    std::getline(in >> std::ws, rest);
    if (word == "screenshot") return Screenshot(os::FromUtf8(rest));
    if (word == "asked") return g_asked == os::FromUtf8(rest);
    // Any other word begins a path: "my show.pptx" is read as "my" and "show.pptx", then joined
    // with one space. A new script word must therefore be tested above this line.
    return StartSlideShow(os::FromUtf8(rest.empty() ? word : word + " " + rest));
}

void EndSlideShow() {
    Show().DeletePPTMenu();
    Show().DeletePPTObject();
}

}  // namespace host
