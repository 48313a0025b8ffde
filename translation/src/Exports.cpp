// The exports: one result window object per process, made by the first call of any of them.
#include "TranslatorDlg.h"
#include "oscore/Library.h"
#include "osui/Dialogs.h"
#include "translator/Translator.h"

namespace {

CTranslatorDlg* g_window = nullptr;

CTranslatorDlg* Window() {
    if (!g_window) g_window = new CTranslatorDlg;  // kept until the process ends
    return g_window;
}

HMODULE Library() { return os::LibraryHandleOf(reinterpret_cast<const void*>(&TranslateText)); }

}  // namespace

extern "C" BOOL TranslateText(const char* text, const RECT& rect) {
    osui::ResourceModuleScope scope(Library());
    CTranslatorDlg* window = Window();
    if (!window->m_hWnd && !window->Create(CTranslatorDlg::IDD, nullptr)) return TRUE;
    window->PlaceBeside(rect);
    window->ShowWindow(SW_SHOWNOACTIVATE);
    window->Lookup(text);
    return TRUE;
}

extern "C" BOOL CloseTranslate() {
    osui::ResourceModuleScope scope(Library());
    CTranslatorDlg* window = Window();
    if (window->m_hWnd) {
        window->ShowWindow(SW_HIDE);
        window->Clear();
    }
    return TRUE;
}

extern "C" bool IsTransDlgShow() {
    osui::ResourceModuleScope scope(Library());
    CTranslatorDlg* window = Window();
    return window->m_hWnd && window->IsWindowVisible();
}
