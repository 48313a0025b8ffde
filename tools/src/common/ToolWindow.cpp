#include "gadgetry/ToolWindow.h"

#include <map>

#include "artbank/TextRes.h"
#include "gadgetry/CustomMenu.h"
#include "osui/Menus.h"

#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Property.h"
#include "interfaces/EventChannels.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "osui/App.h"
#include "tracebook/Tracebook.h"
#include "gadgetry/Tool.h"

namespace gadgetry {
namespace {

// The drawing setting in force before a tool's line, shared by every tool.
std::wstring g_savedType, g_savedSubType;

IKernelCenter* g_testEngine = nullptr;

}  // namespace

IKernelCenter* BoardEngine() {
    if (g_testEngine) return g_testEngine;
    IKernelService* service = nullptr;
    Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service);
    return static_cast<IKernelCenter*>(service);
}

POINT ScreenToBoard(IKernelCenter* engine, POINT screen) {
    HWND view = engine ? engine->GetView() : nullptr;
    if (view && IsWindow(view)) ::ScreenToClient(view, &screen);
    return screen;
}

void SetBoardEngineForTests(IKernelCenter* engine) {
    g_testEngine = engine;
}

CToolWindow::CToolWindow() = default;
CToolWindow::~CToolWindow() {
    if (m_hWnd) DestroyWindow();
}

bool CToolWindow::CreateFullScreen(int width, int height) {
    ResizeCanvas(width, height);
    // Owned by the host's window, as a dialog without parent is: it stays above the board.
    CWnd* owner = CWnd::FromHandle(osui::GetHostWindow());
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP, RECT{0, 0, width, height}, owner, 0))
        return false;
    ShowWindow(SW_SHOWNA);
    return true;
}

void CToolWindow::ResizeCanvas(int width, int height) {
    bitmap_.reset();
    canvas_.width = std::max(1, width);
    canvas_.height = std::max(1, height);
    canvas_.argb.assign(size_t(canvas_.width) * canvas_.height, 0);
    bitmap_ = std::make_unique<osui::gfx::Bitmap>(canvas_.width, canvas_.height, canvas_.width * 4,
                                                   osui::gfx::PixelFormat32bppPARGB,
                                                   reinterpret_cast<BYTE*>(canvas_.argb.data()));
    if (m_hWnd) MoveWindow(0, 0, width, height, FALSE);
}

std::unique_ptr<osui::gfx::Graphics> CToolWindow::BeginFrame() {
    std::fill(canvas_.argb.begin(), canvas_.argb.end(), 0u);
    return std::make_unique<osui::gfx::Graphics>(bitmap_.get());
}

void CToolWindow::Present(BYTE constantAlpha) {
    if (!m_hWnd) return;
    const POINT origin{0, 0};
    const SIZE size{canvas_.width, canvas_.height};
    osui::UpdateLayeredWindowPixels(m_hWnd, &origin, &size, canvas_, POINT{0, 0}, 0, constantAlpha, ULW_ALPHA);
}

void TrackToolMenu(std::unique_ptr<CCustomMenu>& slot, HWND owner, const std::vector<ToolMenuItem>& items,
                   POINT screen) {
    slot = std::make_unique<CCustomMenu>();
    slot->CreatePopupMenu();
    for (const ToolMenuItem& item : items) {
        if (item.text)
            AppendMenuW(slot->m_hMenu, MF_STRING | (item.checked ? MF_CHECKED : 0), item.id, item.text);
        else if (!item.key)
            AppendMenuW(slot->m_hMenu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(slot->m_hMenu, MF_STRING | (item.checked ? MF_CHECKED : 0), item.id, GetText(item.key).c_str());
    }
    slot->SetBackground(LibraryBitmap(IDB_MENU_BACKGROUND));
    slot->ConvertToOwnerDraw(slot->m_hMenu);
    TrackPopupMenu(slot->m_hMenu, TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, 0, owner, nullptr);
}

void CToolWindow::ShowMenu(const std::vector<ToolMenuItem>& items, POINT screen) {
    TrackToolMenu(menu_, m_hWnd, items, screen);
}

HMENU CToolWindow::MenuHandle() const { return menu_ ? menu_->m_hMenu : nullptr; }

void CToolWindow::OnMeasureItem(int id, MEASUREITEMSTRUCT* mis) {
    if (menu_ && mis && mis->CtlType == ODT_MENU) return menu_->MeasureItem(mis);
    CWnd::OnMeasureItem(id, mis);
}

void CToolWindow::OnDrawItem(int id, DRAWITEMSTRUCT* dis) {
    if (menu_ && dis && dis->CtlType == ODT_MENU) return menu_->DrawItem(dis);
    CWnd::OnDrawItem(id, dis);
}

void BoardLine::Begin(POINT p, int flags) {
    Util::Property::GetCurrentDrawType(g_savedType, g_savedSubType);
    Util::Property::SetCurrentDrawType(L"shape", L"beeline");
    active_ = true;
    last_ = p;
    engine_ = BoardEngine();
    if (!engine_) return;
    p = ScreenToBoard(engine_, p);
    engine_->OnPointerDown(0, p.x, p.y, flags);
}

void BoardLine::Move(POINT p, int flags) {
    if (!active_) return;
    last_ = p;
    if (!engine_) return;
    p = ScreenToBoard(engine_, p);
    engine_->OnPointerMove(0, p.x, p.y, flags);
}

void BoardLine::End(POINT p, int flags) {
    if (!active_) return;
    if (engine_) {
        const POINT at = ScreenToBoard(engine_, p);
        engine_->OnPointerUp(0, at.x, at.y, flags);
    }
    Util::Property::SetCurrentDrawType(g_savedType, g_savedSubType);
    active_ = false;
    engine_ = nullptr;
}

void BoardLine::Abort() {
    End(last_, 0);
}

void PostToHost(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (HWND host = osui::GetHostWindow(); host && IsWindow(host)) {
        PostMessage(host, msg, wParam, lParam);
        return;
    }
    LogError("gadgetry", "ToolWindow", __LINE__, "no host window: message %u (%lu) dropped", msg,
             static_cast<unsigned long>(wParam));
}

LRESULT SendToHost(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (HWND host = osui::GetHostWindow(); host && IsWindow(host)) return SendMessage(host, msg, wParam, lParam);
    LogError("gadgetry", "ToolWindow", __LINE__, "no host window: message %u (%lu) dropped", msg,
             static_cast<unsigned long>(wParam));
    return 0;
}

void RaiseToolMoved(POINT p) {
    Util::Event::RaiseEvent(EVENT_FLOAT_WINDOW, FLOAT_EVT_TOOL_MOVED, reinterpret_cast<LPARAM>(&p));
}

void RaiseToolReleased(unsigned code, POINT p) {
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, code, reinterpret_cast<LPARAM>(&p));
}

HWND MakeControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, RECT r, UINT id) {
    return CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, uintptr_t(id), nullptr);
}

std::wstring ItemText(HWND parent, UINT id, int limit) {
    std::wstring text(size_t(limit) + 1, L'\0');
    text.resize(size_t(std::max(0, GetWindowTextW(GetDlgItem(parent, int(id)), text.data(), limit + 1))));
    return text;
}

void SetItemText(HWND parent, UINT id, const std::wstring& text) {
    SetWindowTextW(GetDlgItem(parent, int(id)), text.c_str());
}

LRESULT ItemMessage(HWND parent, UINT id, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(GetDlgItem(parent, int(id)), msg, wParam, lParam);
}

namespace {

std::map<void*, void (*)(void*)>& LanguageListeners() {
    static std::map<void*, void (*)(void*)> listeners;
    return listeners;
}

void* Unused(void*) { return nullptr; }

void* Reload(void* context) {
    const auto it = LanguageListeners().find(context);
    if (it != LanguageListeners().end()) it->second(context);
    return nullptr;
}

}  // namespace

void ListenForLanguage(void* context, void (*reload)(void*)) {
    DelTextNotify(context);
    LanguageListeners()[context] = reload;
    AddTextNotify(Unused, Reload, context);
}

void StopListeningForLanguage(void* context) {
    DelTextNotify(context);
    LanguageListeners().erase(context);
}

BITMAPINFO TopDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HBITMAP TopDownDib(HDC dc, int width, int height, void** bits) {
    const BITMAPINFO info = TopDownInfo(width, height);
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

std::wstring ProgramFile(const wchar_t* name) {
    return QuorvelUtil::FS::GetModulePath() + name;
}

}  // namespace gadgetry
