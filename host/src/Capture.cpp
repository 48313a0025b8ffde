/*
 * Runs the screen capture and the translator lookup, and reports the outcome on the error output.
 * Both capture routes call StartCatchScreen and then PutOnPage, which asks for the name of the
 * picture file and inserts that picture through the engine. The scripted route also installs a
 * modal answerer first, which draws the region with pointer input while the capture window is up.
 */
#include "Capture.h"

#include "Authoring.h"
#include <cstdio>
#include <filesystem>

#include "oscore/Text.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "snapframe/Snapframe.h"
#include "translator/Translator.h"

namespace host {
namespace {

// The picture's path in UTF-8. It is empty when no length above 0 comes back, which PutOnPage
// takes as no picture.
std::string CaptureFile() {
    wchar_t path[1024];
    return GetCatchScreenFile(path, 1024) > 0 ? os::ToUtf8(path) : std::string();
}

// The capture's toolbar is the capture window's only child.
POINT FinishButton(HWND capture) {
    RECT bar{};
    ::GetWindowRect(::GetWindow(capture, GW_CHILD), &bar);
    // Screen coordinates, as DeliverMouseButton takes them: a toolbar at (400, 300) is clicked at
    // (427, 317).
    return POINT{bar.left + 27, bar.top + 17};
}

void Click(POINT p) {
    osui::DeliverMouseButton(osui::MouseButton::Left, true, p);
    osui::DeliverMouseButton(osui::MouseButton::Left, false, p);
    osui::PumpUntilIdle();
}

std::wstring ItemText(HWND window, int id) {
    wchar_t text[4096] = {};
    ::GetWindowTextW(::GetDlgItem(window, id), text, 4096);
    return text;
}

// The captured picture on the current page, where the engine places a picture given no point.
bool PutOnPage(IKernelCenter* engine) {
    const std::string file = CaptureFile();
    return !file.empty() && InsertPicture(engine, -1, -1, os::FromUtf8(file));
}

}  // namespace

void CaptureScreen(IKernelCenter* engine) {
    if (!StartCatchScreen()) return;
    std::fprintf(stderr, "whiteboard: capture: %s\n", CaptureFile().c_str());
    if (!PutOnPage(engine)) std::fprintf(stderr, "whiteboard: capture: not placed on the page\n");
}

bool CaptureRegion(IKernelCenter* engine, int x1, int y1, int x2, int y2, const std::string& file) {
    // Installed before StartCatchScreen because that call returns only after the capture is over,
    // so the drag has to happen from inside it.
    osui::SetModalAnswerer([=](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind != osui::ModalKind::Dialog) return 0;
        osui::PumpUntilIdle();
        osui::DeliverMouseButton(osui::MouseButton::Left, true, {x1, y1});
        osui::DeliverMouseMove({x2, y2}, MK_LBUTTON);
        osui::DeliverMouseButton(osui::MouseButton::Left, false, {x2, y2});
        osui::PumpUntilIdle();
        Click(FinishButton(r.window));
        // No answer is given for the dialog: the click on the finish button is what ends it.
        return std::nullopt;
    });
    const BOOL captured = StartCatchScreen();
    // Removed at once, so that a later dialog does not get the drag played into it.
    osui::SetModalAnswerer(nullptr);
    std::error_code error;
    // The copy is made only once the picture is on the page. With the error argument a failed copy
    // returns false instead of throwing.
    return captured && PutOnPage(engine) &&
           std::filesystem::copy_file(CaptureFile(), file, std::filesystem::copy_options::overwrite_existing, error);
}

bool Translate(const std::wstring& text) {
    const std::string narrow = os::ToCp936(text);
    TranslateText(narrow.c_str(), RECT{100, 100, 300, 130});
    for (HWND w : osui::TopLevelWindows()) {
        // The translator's window is recognised by being visible and having a control 9002; other
        // top-level windows are passed over.
        if (!::GetDlgItem(w, 9002) || !::IsWindowVisible(w)) continue;
        std::fprintf(stderr, "whiteboard: translation: %s | %s\n", os::ToUtf8(ItemText(w, 9000)).c_str(),
                     os::ToUtf8(ItemText(w, 9002)).c_str());
        return true;
    }
    return false;
}

}  // namespace host
