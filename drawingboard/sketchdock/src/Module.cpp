// The plug-in's module-wide state: its resource module and dialog templates, the open board, the main
// menu that acts, the command context, the clock new boards are named by, and the shared drawing.
#include <cstdio>
#include <filesystem>

#include "Internal.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "groundwork/DrawUtil.h"
#include "groundwork/PathUtil.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "osui/Image.h"
#include "osui/Screens.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/SketchdockInterface.h"

namespace sketchdock {
namespace {

// Holds the single board, menu and context the rest of the plug-in works on, and offers shared
// helpers for names, pictures and text. The board and the context are deleted through functions
// here, while the menu is only pointed to and clears itself on destruction. Dialog templates are
// registered while the module loads, before any dialog can be created from them.
GPlotwright* g_board = nullptr;
CSketchdockMenu* g_menu = nullptr;
CCmdFunc* g_context = nullptr;
LocalTimeSource g_localTime;

// The templates are bare popups; their 300 by 200 is only a starting size, as the menu and panels
// set their own in OnInitDialog.
void RegisterTemplates() {
    DialogTemplate popup;
    popup.style = WS_POPUP;
    popup.rect = RECT{0, 0, 300, 200};
    osui::RegisterDialogTemplate(Module(), kHostDialogTemplate, popup);
    osui::RegisterDialogTemplate(Module(), kMenuTemplate, popup);
    osui::RegisterDialogTemplate(Module(), kPanelTemplate, popup);
    osui::RegisterDialogTemplate(Module(), 15003, popup);
    // The browser's list (id 15000) is its own icon view, made in its initialisation.
    osui::RegisterDialogTemplate(Module(), kBrowserTemplate, popup);
}

struct Start {
    Start() { RegisterTemplates(); }
} g_start;

}  // namespace

// Finds the module through the address of a function inside it. The function-local static makes it
// usable by g_start during loading, whatever the order of initialisation.
HMODULE Module() {
    static const HMODULE module = os::LibraryHandleOf(reinterpret_cast<const void*>(&Module));
    return module;
}

GPlotwright* CurrentBoard() {
    return g_board;
}
// Only replaces the pointer; a board set earlier is not deleted.
void SetCurrentBoard(GPlotwright* board) {
    g_board = board;
}
// The board window goes first, as on Exit: the facade then has no window left to close.
void DeleteCurrentBoard() {
    GPlotwright* board = g_board;
    // Cleared first, so code that runs while the window and board are destroyed finds no current
    // board.
    g_board = nullptr;
    if (!board) return;
    if (CSKView* view = board->getView(); view && IsWindow(view->m_hWnd)) ::DestroyWindow(view->m_hWnd);
    delete board;
}

CSketchdockMenu* CurrentMenu() {
    return g_menu;
}
void SetCurrentMenu(CSketchdockMenu* menu) {
    g_menu = menu;
}

CCmdFunc* Context() {
    return g_context;
}
// Creates the context on first use. The reference is good only until DeleteContext, after which
// the next call makes a new, blank one.
CCmdFunc& EnsureContext() {
    if (!g_context) g_context = new CCmdFunc();
    return *g_context;
}
void DeleteContext() {
    delete g_context;
    g_context = nullptr;
}

// An empty source brings the system clock back.
void SetLocalTimeSourceForTests(LocalTimeSource source) {
    g_localTime = std::move(source);
}

std::string NewBoardName() {
    std::tm now{};
    if (g_localTime) {
        now = g_localTime();
    } else {
        const std::time_t t = std::time(nullptr);
        localtime_r(&t, &now);
    }
    char digits[32];
    std::strftime(digits, sizeof digits, "%Y%m%d%H%M%S", &now);
    // The name is "sk" and 14 digits, exact to the second, so two boards made within one second
    // get the same name; NewBoardBase tells them apart.
    return std::string("sk") + digits;
}

std::string NewBoardBase() {
    const std::string base = os::ToUtf8(GetTempFilePath()) + NewBoardName();
    std::string candidate = base;
    std::error_code ec;
    // Tries the plain name, then -2, -3 and so on, until no .zqm file has it. The result carries
    // no extension. With the error code, a failed check counts as not existing and ends the loop.
    for (int n = 2; std::filesystem::exists(candidate + ".zqm", ec); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

int ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

HBITMAP LoadPictureBitmap(UINT id) {
    std::string bytes;
    CImage image;
    // Null both when the picture isn't found and when its bytes don't decode, so callers must cope
    // with a missing background.
    if (!LoadPictureBytes(GetHInstance(), id, L"png", bytes)) return nullptr;
    image.LoadFromMemory(bytes.data(), bytes.size());
    HBITMAP bitmap = nullptr;
    if (!image.IsNull()) CImageToBmp(image, bitmap);
    return bitmap;
}

std::wstring BoardText(const wchar_t* key) {
    std::wstring text;
    if (!key || !*key) return text;
    GetText(&text, key, eLanguageSketchdock);
    return text;
}

void DrawLabel(HDC dc, float size, const std::wstring& text, float x, float y, float w, float h) {
    if (text.empty()) return;
    osui::gfx::Graphics graphics(dc);
    DrawMenuText(&graphics, size, L"Tahoma", text.c_str(), osui::gfx::RectF(x, y, w, h), 0, false);
}

float LabelWidth(HDC dc, float size, const std::wstring& text) {
    osui::gfx::Graphics graphics(dc);
    const osui::gfx::Font font(L"Tahoma", size, osui::gfx::FontStyleRegular, osui::gfx::UnitPixel);
    osui::gfx::RectF box{};
    // The empty layout box sets no width to wrap at, so the text is measured on one line; -1 means
    // it ends at its null. Font name and size must match what DrawLabel is given, or TitleRect's
    // widths won't fit.
    graphics.MeasureString(text.c_str(), -1, &font, osui::gfx::RectF(0, 0, 0, 0), nullptr, &box);
    return box.Width;
}

}  // namespace sketchdock
