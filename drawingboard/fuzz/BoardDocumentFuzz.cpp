// Bytes of any kind read as a board document ("zqm"), first into a new document: a refused file leaves
// the document as it was; one that was read is written, read again and written to as many bytes. Then,
// where OpenGL is at hand, the bytes are opened as the plug-in opens a stored board: a board window on
// a host window, the load and the initial update (button windows), the animation and rotation timers,
// a click on every button window, a drag in the selection tool, undo and redo, the pages turned, and
// Exit, which saves the board and tears it down.
#include <figcore/GShapeMgr.h>
#include <osgl/Wgl.h>
#include <oscore/FileHandle.h>
#include <oscore/Files.h>
#include <osui/App.h>
#include <osui/Dialogs.h>
#include <osui/Messages.h>
#include <osui/Window.h>

#include <string>

#include "plotwright/CSKDocument.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "wbfuzz/FuzzInput.h"

namespace {

int readBytes(CSKDocument& document, const std::string& bytes) {
    HANDLE file = os::CreateMemoryFile(bytes);
    int16_t kind = 0;
    const int read = document.read(file, "fuzz.zqm", kind);
    CloseHandle(file);
    return read;
}

std::string writeBytes(CSKDocument& document) {
    HANDLE file = os::CreateMemoryFile();
    const bool written = document.write(file);
    const std::string bytes = written ? os::MemoryFileBytes(file) : std::string();
    CloseHandle(file);
    return bytes;
}

// True when the document reader took the bytes.
bool readAndWrite(const std::string& bytes) {
    CSKDocument document;
    GShapeMgr* before = document.pages[0];
    if (!readBytes(document, bytes)) {
        wbfuzz::Require(document.pageCount() == 1 && document.pages[0] == before,
                        "a refused file leaves the document as it was");
        wbfuzz::Require(document.version == CSKDocument::kVersion, "the version is put back");
        return false;
    }
    const std::string written = writeBytes(document);
    wbfuzz::Require(!written.empty(), "a document read is written");
    CSKDocument again;
    wbfuzz::Require(readBytes(again, written) == 1, "a written document reads back");
    wbfuzz::Require(writeBytes(again).size() == written.size(), "a document read back writes as many bytes");
    wbfuzz::Require(document.nextButtonId() >= document.pageCount(), "button numbers count every page");
    return true;
}

// The host's window the board opens over, made once.
HWND hostWindow() {
    static CWnd host;
    if (!host.m_hWnd) host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 480}, nullptr, 0);
    return host.m_hWnd;
}

void send(HWND window, UINT message, WPARAM wp, int x, int y) {
    SendMessage(window, message, wp, MAKELPARAM(x, y));
}

// A press, two moves and a release in the selection tool: whatever lies under (100, 100) is dragged.
void drag(HWND view) {
    send(view, WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    send(view, WM_MOUSEMOVE, MK_LBUTTON, 130, 90);
    send(view, WM_MOUSEMOVE, MK_LBUTTON, 170, 140);
    send(view, WM_LBUTTONUP, 0, 170, 140);
}

void openAsThePlugInDoes(const std::string& bytes) {
    const std::string path = wbfuzz::WriteScratchFile("board.zqm", bytes);
    GPlotwright board;
    board.CreateSketchdockWindow(hostWindow(), RECT{0, 0, 640, 480});
    CSKView* view = board.getView();
    if (!view) return;
    GShapeMgr* before = view->curPage;
    const bool loaded = view->loadDocument(path);
    view->OnInitialUpdate();
    if (!loaded) {
        wbfuzz::Require(view->document.pageCount() == 1 && view->curPage == before,
                        "a refused board leaves the open board as it was");
    }
    for (int tick = 0; tick < 3; ++tick) {
        SendMessage(view->m_hWnd, WM_TIMER, CSKView::kAnimationTimer, 0);
        SendMessage(view->m_hWnd, WM_TIMER, CSKView::kAutoRotateTimer, 0);
    }
    for (int id = CSKView::kFirstButtonId; id < CSKView::kFirstButtonId + view->document.nextButtonId(); ++id)
        if (HWND button = GetDlgItem(view->m_hWnd, id)) SendMessage(view->m_hWnd, WM_COMMAND, WPARAM(id), LPARAM(button));
    drag(view->m_hWnd);
    board.OnEditUndo();
    board.OnEditRedo();
    board.OnFileNextPage();
    drag(view->m_hWnd);
    board.OnFilePrewPage();
    // Exit: the stored board is saved over its file, then the board window is destroyed and the facade
    // deleted.
    if (loaded) wbfuzz::Require(view->saveDocument(path), "an opened board is saved on Exit");
    DestroyWindow(view->m_hWnd);
    osui::PumpUntilIdle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wbfuzz::Scratch();
    static const bool gl = [] {
        osui::InitUi();
        // The reader's boxes ("必需是zqm文件", the version box) are answered at once.
        osui::SetModalAnswerer([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDOK; });
        return osgl::Available();
    }();
    const std::string bytes(wbfuzz::Bytes(data, size));
    // A board the reader took is opened as the plug-in opens it; of the refused ones (most inputs) every
    // sixteenth, by its size, which is enough to see the open board left as it was.
    const bool read = readAndWrite(bytes);
    if (gl && (read || size % 16 == 0)) openAsThePlugInDoes(bytes);
    return 0;
}
