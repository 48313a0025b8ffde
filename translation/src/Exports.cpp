// The exports: one result window object per process, made by the first call of any of them.
#include "TranslatorDlg.h"
#include "oscore/Library.h"
#include "translator/Translator.h"

namespace {

CTranslatorDlg* g_window = nullptr;

CTranslatorDlg* Window() {
    if (!g_window) g_window = new CTranslatorDlg;  // kept until the process ends
    return g_window;
}

// Makes the library's resources current and restores the previous module on every way out.
class ResourceScope {
public:
    ResourceScope() : previous_(AfxGetResourceHandle()) {
        AfxSetResourceHandle(os::LibraryHandleOf(reinterpret_cast<const void*>(&TranslateText)));
    }
    ~ResourceScope() { AfxSetResourceHandle(previous_); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    HMODULE previous_;
};

}  // namespace

extern "C" BOOL TranslateText(const char* text, const RECT& rect) {
    ResourceScope scope;
    CTranslatorDlg* window = Window();
    if (!window->m_hWnd && !window->Create(CTranslatorDlg::IDD, nullptr)) return TRUE;
    window->PlaceBeside(rect);
    window->ShowWindow(SW_SHOWNOACTIVATE);
    window->Lookup(text);
    return TRUE;
}

extern "C" BOOL CloseTranslate() {
    ResourceScope scope;
    CTranslatorDlg* window = Window();
    if (window->m_hWnd) {
        window->ShowWindow(SW_HIDE);
        window->Clear();
    }
    return TRUE;
}

extern "C" bool IsTransDlgShow() {
    ResourceScope scope;
    CTranslatorDlg* window = Window();
    return window->m_hWnd && window->IsWindowVisible();
}
