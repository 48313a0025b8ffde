// The exports: the capture run modally with the library's own resources current, and its file's path.
#include <cstdio>
#include <cstring>

#include "CaptureFiles.h"
#include "LibraryPictures.h"
#include "oscore/Text.h"
#include "osui/ScreenGrab.h"
#include "snapframe/CatchScreenDlg.h"
#include "snapframe/Snapframe.h"
#include "tracebook/Tracebook.h"

namespace {

void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate capture;
        capture.style = WS_POPUP;
        capture.rect = {0, 0, 640, 480};  // sized to the screen when it initialises
        osui::RegisterDialogTemplate(snapframe::LibraryModule(), CCatchScreenDlg::IDD, capture);
        return true;
    }();
    (void)registered;
}

}  // namespace

extern "C" BOOL StartCatchScreen() {
    osui::ResourceModuleScope scope(snapframe::LibraryModule());
    RegisterTemplate();
    const std::string file = snapframe::CaptureFile();
    if (file.empty()) return FALSE;
    std::remove(file.c_str());  // no picture of an earlier capture stays behind
    CCatchScreenDlg dialog;
    if (!dialog.ScreenGrabbed()) {
        osui::Pixels probe;
        std::string why;
        osui::GrabScreen(RECT{0, 0, 1, 1}, probe, &why);
        LogError("snapframe", "Export.cpp", __LINE__, "the screen cannot be captured: %s", why.c_str());
        return FALSE;
    }
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

extern "C" int GetCatchScreenFile(wchar_t* buffer, int capacity) {
    const std::wstring path = os::FromUtf8(snapframe::CaptureFile());
    if (path.empty() || !buffer || capacity <= int(path.size())) return 0;
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    return int(path.size());
}
