// The drawing board window of the host: a top-level window holding the board's window, driven through
// the facade GPlotwright as the plug-in drives it.
#include "DrawingBoard.h"

#include "Answers.h"
#include "DrawingBoardCommands.h"
#include "DrawingBoardTools.h"
#include "SketchCommands.h"

#include <oscore/Files.h>
#include <oscore/Text.h>
#include <osui/Dialogs.h>
#include <osui/Menus.h>
#include <osui/Messages.h>
#include <osui/Screens.h>
#include <osui/Window.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"

namespace {

// These ids run from 1 to 6. They must stay clear of the measure and animate entries, which start
// at 100, and the tools, which start at 300, because OnCommand tells them apart by number alone.
enum : UINT { kOpen = 1, kSave, kPreview, kPrevious, kNext, kClose };

// Label and pattern alternate, separated by bars. Ask also uses the address of this array to tell
// a board from a picture.
const wchar_t kBoardFilter[] = L"Drawing boards|*.zqm|All files|*.*";
const wchar_t kPictureFilter[] = L"Pictures|*.bmp|All files|*.*";

// The window's wanted size; a smaller work area gets the window as large as it holds.
constexpr int kWantedWidth = 1024, kWantedHeight = 728;
constexpr int kFrame = 4;  // the desktop's border around the window, on each side

// The window and its board come and go together: Open makes both, Close drops both, and the object
// itself stays for the next Open. Between those times View() is null, so the handlers test it
// before use.
class DrawingBoardWindow : public CWnd {
public:
    bool Open(CWnd* owner) {
        // A window that is already up is kept with its board and contents; a second Open changes
        // nothing.
        if (m_hWnd) return true;
        if (!CreateEx(0, nullptr, L"Drawing board", WS_OVERLAPPEDWINDOW | WS_VISIBLE, DrawingBoardPlace(), owner, 0))
            return false;
        HMENU bar = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, kOpen, L"Open…");
        AppendMenuW(file, MF_STRING, kSave, L"Save…");
        AppendMenuW(file, MF_STRING, kPreview, L"Preview picture…");
        AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(file, MF_STRING, kClose, L"Close");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<uintptr_t>(file), L"Board");
        AppendMenuW(bar, MF_STRING, kPrevious, L"Previous page");
        AppendMenuW(bar, MF_STRING, kNext, L"Next page");
        AppendBoardCommandMenus(bar);
        AppendDrawingBoardTools(bar);
        AppendDrawingBoardCommands(bar);
        // The menu bar is set before the client area is measured, since it takes its strip from
        // that area; measured earlier, the board would be made too tall.
        SetMenu(m_hWnd, bar);
        RECT client{};
        GetClientRect(&client);
        board_ = std::make_unique<GPlotwright>();
        board_->CreateSketchdockWindow(m_hWnd, client);
        return board_->getView() != nullptr;
    }
    // Null before Open has made the board and after Close. Messages that arrive while the window
    // is being created also meet a null view.
    CSKView* View() const { return board_ ? board_->getView() : nullptr; }
    GPlotwright* Board() const { return board_.get(); }
    void Close() {
        // The board goes before the window that holds it, so a message sent during DestroyWindow
        // finds View() null and not a board half torn down.
        board_.reset();
        if (m_hWnd) DestroyWindow();
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word of wParam is the command id; the high word carries a notification code and
        // is cut off.
        switch (UINT(wParam & 0xFFFF)) {
            case kOpen:
                // False means that the person stays with the present board. The command still
                // counts as handled, and no file dialog comes up.
                if (!AskToSave()) return TRUE;
                return Ask(L"Open a drawing board", kBoardFilter, false, [&](const std::string& p) {
                    if (!Load(p)) ShowReadFailure(p);
                });
            // The result of the save is dropped here: TRUE tells the framework that the command
            // was handled, not that a file was written.
            case kSave: return AskAndSave(), TRUE;
            case kPreview: return Ask(L"Save a picture of the page", kPictureFilter, true,
                                      [&](const std::string& p) { board_->saveToBitmapFile(p); });
            case kPrevious: return board_->OnFilePrewPage(), TRUE;
            case kNext: return board_->OnFileNextPage(), TRUE;
            case kClose: return LeaveBoard(), TRUE;
            default:
                // Each of the three runners returns true only for an id it handles, so the next is
                // tried until one takes it. The first needs a board by reference, hence the test;
                // the other two are handed the view even when it is null.
                if (board_ && RunBoardMenuCommand(UINT(wParam & 0xFFFF), *board_)) return TRUE;
                if (RunDrawingBoardToolCommand(View(), UINT(wParam & 0xFFFF))) return TRUE;
                if (RunDrawingBoardCommand(View(), UINT(wParam & 0xFFFF))) return TRUE;
                return CWnd::OnCommand(wParam, lParam);
        }
    }
    void OnSize(UINT type, int cx, int cy) override {
        CWnd::OnSize(type, cx, cy);
        if (CSKView* view = View()) view->MoveWindow(0, 0, cx, cy);
    }
    void OnClose() override { LeaveBoard(); }
    // The window's keys are the board's (Escape drops a construction under way) while the board
    // itself has not the focus.
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override {
        // The message's lParam is put together again from its parts, the repeat count in the low
        // word and the flags in the high word.
        if (CSKView* view = View()) view->SendMessage(WM_KEYDOWN, vk, MAKELPARAM(repeat, flags));
        CWnd::OnKeyDown(vk, repeat, flags);
    }

public:
    // Before the board is left: nothing to ask when it is unchanged; Yes saves it (and stays when that
    // fails or is cancelled), No leaves it, Cancel stays.
    bool AskToSave() {
        CSKView* view = View();
        if (!view || !view->isModified()) return true;
        switch (MessageBoxW(m_hWnd, L"The drawing board has changes. Save them first?", L"Drawing board",
                            MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDYES: return AskAndSave();
            case IDNO: return true;
            // Anything but Yes or No stays, including a box that could not be shown, so changes
            // are never dropped without a clear No.
            default: return false;
        }
    }
    // Shared by the menu and the script word "open". It shows no failure box of its own; the menu
    // command does that from the returned false.
    bool Load(const std::string& path) {
        CSKView* view = View();
        if (!view) return false;
        const bool read = view->loadDocument(path);
        // The view is set up again and redrawn after a failed read too, so that what is shown
        // matches whatever the document now holds.
        view->OnInitialUpdate();  // as the facade's load does
        view->redraw();
        return read;
    }

private:
    // The file and why it was refused ("page 2 is cut short").
    void ShowReadFailure(const std::string& path) {
        const std::wstring text =
            CSKDocument::readFailureText(path, View() ? View()->document.readFailure : std::string());
        MessageBoxW(m_hWnd, text.c_str(), L"Drawing board", MB_OK);
    }
    void LeaveBoard() {
        if (AskToSave()) Close();
    }
    bool AskAndSave() {
        // Stays false when the file dialog is cancelled, because Ask then never calls the
        // function. AskToSave relies on this to keep the board open.
        bool saved = false;
        Ask(L"Save the drawing board", kBoardFilter, true, [&](const std::string& p) {
            saved = View()->saveDocument(p);
            if (!saved) MessageBoxW(m_hWnd, L"The drawing board could not be saved.", L"Drawing board", MB_OK);
        });
        return saved;
    }
    // Shows the file dialog and calls `use` with the chosen path in UTF-8, before returning.
    // Callers can therefore capture their locals by reference. The result is TRUE even after a
    // cancel, so it can be returned straight from OnCommand.
    template <class Use>
    BOOL Ask(const wchar_t* title, const wchar_t* filter, bool save, Use use) {
        osui::FileDialogRequest request;
        request.title = title;
        request.filter = filter;
        request.save = save;
        // Compares addresses, not text: the caller must pass kBoardFilter itself to get "zqm", and
        // any other pointer gives "bmp".
        request.defaultExtension = filter == kBoardFilter ? L"zqm" : L"bmp";
        if (const auto path = osui::ShowFileDialog(m_hWnd, request)) use(os::ToUtf8(*path));
        return TRUE;
    }

    std::unique_ptr<GPlotwright> board_;
};

DrawingBoardWindow& Window() {
    static DrawingBoardWindow* window = new DrawingBoardWindow;  // kept until the process ends
    return *window;
}

// The rest of the line without its leading blanks, so a path with spaces inside is taken whole:
// "save  my board.zqm" gives "my board.zqm". Empty when nothing is left.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

// A board command by its facade name; its dialogs are answered from the script's queue, else OK.
bool RunBoardCommand(CSKView& view, const std::string& name) {
    const auto command = plotwright::boardCommandNamed(name);
    if (!command) return false;
    // Lives until the return, so it covers both the command and the messages pumped after it.
    const host::QueuedAnswers answers;
    view.runCommand(*command);
    osui::PumpUntilIdle();
    return true;
}

}  // namespace

RECT DrawingBoardPlace() {
    // The wanted size stands in as the work area if the system call fails and leaves the rectangle
    // alone.
    RECT work{0, 0, kWantedWidth, kWantedHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The desktop puts its caption above the window and its border round it: both stay in the work area.
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // The room for the window itself, without caption and border. With a work area of 1920 × 1040
    // at (0, 0) and a caption of 23, it is 1912 × 1009; the window keeps 1024 × 728 and goes to
    // (448, 167). A work area of 800 × 600 leaves 792 × 569, which the window fills from (4, 27).
    const int roomX = work.right - work.left - 2 * kFrame, roomY = work.bottom - work.top - caption - 2 * kFrame;
    const int width = std::min(kWantedWidth, roomX), height = std::min(kWantedHeight, roomY);
    const int left = work.left + kFrame + (roomX - width) / 2;
    const int top = work.top + caption + kFrame + (roomY - height) / 2;
    return RECT{left, top, left + width, top + height};
}

void ShowDrawingBoard(CWnd* owner) {
    Window().Open(owner);
}

void CloseDrawingBoard() {
    Window().Close();
}

bool LeaveDrawingBoard() {
    // True straight away when no board is open or the board is unchanged.
    return Window().AskToSave();
}

bool RunSketchWord(std::istringstream& in) {
    DrawingBoardWindow& window = Window();
    std::string what;
    in >> what;
    // Handled before the view is looked up, as it is the one word that works without a board. All
    // others fail until "open" has run.
    if (what == "open") {
        const std::string path = Rest(in);
        if (!window.Open(nullptr)) return false;
        osui::PumpUntilIdle();
        const host::QueuedAnswers answers;  // the reader's boxes are answered OK, their text kept
        // Without a path, having the window open is enough.
        return path.empty() || window.Load(path);
    }
    CSKView* view = window.View();
    if (!view) return false;
    // Closes without asking to save, unlike the menu entry and the window's close button, which go
    // through AskToSave.
    if (what == "close") return window.Close(), true;
    if (what == "save") {
        const std::string path = Rest(in);
        window.Board()->OnFileSave(path);
        return os::FileSize(path).value_or(0) > 0;
    }
    if (what == "preview") {
        const std::string path = Rest(in);
        // An older picture at this path is removed first, so the size test below cannot pass on
        // it.
        os::DeleteFileAt(path);
        window.Board()->saveToBitmapFile(path);
        // A BMP file has 14 bytes of file header and 40 of info header before its pixels; anything
        // under 54 cannot be a picture.
        return os::FileSize(path).value_or(0) >= 54;
    }
    if (what == "page") {
        std::string which;
        in >> which;
        if (which == "next") return window.Board()->OnFileNextPage(), osui::PumpUntilIdle(), true;
        if (which == "prev") return window.Board()->OnFilePrewPage(), osui::PumpUntilIdle(), true;
        // A missing or unreadable number becomes 0, which matches no page counted from 1. The
        // document counts from 0, so currentPage 2 is page 3 here.
        const int wanted = std::atoi(which.c_str());
        if (view->document.currentPage + 1 != wanted)
            std::fprintf(stderr, "whiteboard: the drawing board shows page %d\n", view->document.currentPage + 1);
        return view->document.currentPage + 1 == wanted;
    }
    if (what == "command") return RunBoardCommand(*view, Rest(in));
    if (what == "panel") {
        int row = 0;
        in >> row;
        CDialog* panel = view->panel(row);
        return panel && panel->IsWindowVisible();
    }
    // Separates a tool word that failed from a word that is no tool word. Without it a failed
    // click would fall through to the tests below with its numbers already read.
    bool known = false;
    const bool done = RunSketchToolWord(what, in, *view, known);
    if (known) return done;
    if (what == "pages") {
        int count = 0;
        return bool(in >> count) && view->document.pageCount() == count;
    }
    return RunSketchCommandWord(what, in, *view) || RunSketchBoardWord(what, in, *window.Board());
}
