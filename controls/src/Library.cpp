// The library's exports by name and by ordinal, its module handle, and its start and exit.
#include "widgetry/Library.h"

#include <cwchar>
#include <mutex>

#include "oscore/Library.h"
#include "osui/Dialogs.h"
#include "widgetry/FloatDialogs.h"
#include "widgetry/FontPanel.h"
#include "widgetry/GestureConvert.h"
#include "widgetry/MediaControls.h"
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

IMediaPlayer* CreateMediaControl(const wchar_t* className, const wchar_t* mediaPath, HWND parent, ICallBack* sink,
                                 int32_t pageKey, int32_t controlId, int32_t flag, int32_t left, int32_t top,
                                 int32_t right, int32_t bottom) {
    widgetry::CControlMgr& manager = widgetry::ManagerOf(pageKey);
    if (!className) return nullptr;
    widgetry::MediaKind kind;
    if (std::wcscmp(className, L"CMediaPlayer") == 0)
        kind = widgetry::MediaKind::Video;
    else if (std::wcscmp(className, L"CZRFlashPlayer") == 0)
        kind = widgetry::MediaKind::Flash;
    else
        return nullptr;
    return manager.Create(kind, mediaPath, parent, sink, controlId, flag, RECT{left, top, right, bottom}, true);
}

namespace {
// Copies the source page's windows of a kind to the page numbered `targetPageNumber` (key number - 1),
// hidden, at the windows' current places.
void CopyPagePlayers(widgetry::MediaKind kind, int32_t sourcePageKey, int32_t targetPageNumber) {
    widgetry::CControlMgr* source = widgetry::FindManager(sourcePageKey);
    if (!source) return;
    widgetry::CControlMgr& target = widgetry::ManagerOf(targetPageNumber - 1);
    if (&target == source) return;
    for (auto& [id, record] : source->Records(kind)) {
        RECT where{};
        if (record.dialog->HasWindow()) record.dialog->GetWindowRect(&where);
        target.Create(kind, record.path.c_str(), record.parent, record.sink, id, record.dialog->m_nFlag, where, false);
    }
}
}  // namespace

void CopyPageMediaPlayers(int32_t sourcePageKey, int32_t targetPageNumber) {
    CopyPagePlayers(widgetry::MediaKind::Video, sourcePageKey, targetPageNumber);
}

void CopyPageFlashPlayers(int32_t sourcePageKey, int32_t targetPageNumber) {
    CopyPagePlayers(widgetry::MediaKind::Flash, sourcePageKey, targetPageNumber);
}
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
__attribute__((destructor)) void WidgetryExit() {
    widgetry::ReleaseMediaManagers();
}
}  // namespace
