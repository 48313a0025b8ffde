// The library's exports by name and by ordinal, its module handle, and its start and exit.
#include "widgetry/Library.h"

#include <cwchar>
#include <mutex>

#include "oscore/Library.h"
#include "osui/Dialogs.h"
#include "widgetry/FloatDialogs.h"
#include "widgetry/FontPanel.h"
#include "widgetry/GestureConvert.h"
#include "widgetry/MsgBox.h"
#include "widgetry/ObjectMenu.h"
#include "widgetry/RichEditFontPanel.h"

namespace widgetry {

HMODULE Module() {
    static const HMODULE module = os::LibraryHandleOf(reinterpret_cast<const void*>(&Module));
    return module;
}

void RegisterTemplates() {
    DialogTemplate popup;
    popup.style = WS_POPUP;
    popup.rect = RECT{0, 0, kMsgBoxWidth, kMsgBoxHeight};
    osui::RegisterDialogTemplate(Module(), kMsgBoxTemplate, popup);
    popup.rect = RECT{0, 0, 40, 40};
    osui::RegisterDialogTemplate(Module(), kHideDialogTemplate, popup);
    osui::RegisterDialogTemplate(Module(), kObjectMenuTemplate, popup);
    // The font panel's back window and front dialog take the back picture's size when they are made.
    popup.rect = RECT{0, 0, 530, 56};
    osui::RegisterDialogTemplate(Module(), kFontBackTemplate, popup);
    osui::RegisterDialogTemplate(Module(), kFontFrontTemplate, popup);
}

}  // namespace widgetry

extern "C" {

// The gesture recogniser is the one class made by name; every call gives the same object.
IKernelService* CreateClassInstance(const wchar_t* className) {
    if (!className || std::wcscmp(className, L"CCmdGestureConvert") != 0) return nullptr;
    return CCmdGestureConvert::Instance();
}

IMediaPlayer* CreateMediaControl(const wchar_t*, const wchar_t*, HWND, ICallBack*, int32_t, int32_t, int32_t,
                                 int32_t, int32_t, int32_t, int32_t) {
    return nullptr;
}

void CopyPageMediaPlayers(int32_t, int32_t) {}
void CopyPageFlashPlayers(int32_t, int32_t) {}
int32_t WidgetryNoEffect() {
    return 1;
}

}  // extern "C"

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateMediaControl)},
                 {2, reinterpret_cast<void*>(&CopyPageMediaPlayers)},
                 {3, reinterpret_cast<void*>(&WidgetryNoEffect)},
                 {4, reinterpret_cast<void*>(&CopyPageFlashPlayers)},
                 {5, reinterpret_cast<void*>(&WidgetryNoEffect)},
                 {6, reinterpret_cast<void*>(&WidgetryNoEffect)});

namespace {
// The library's start and exit (the application object's InitInstance and ExitInstance): its dialog
// templates are there from the load on; nothing outlives the library at its exit.
__attribute__((constructor)) void WidgetryStart() {
    widgetry::RegisterTemplates();
    widgetry::RegisterFontPanel();
}
}  // namespace
