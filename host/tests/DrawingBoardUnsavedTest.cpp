// The drawing board window never drops a changed board without asking: Board → Close, Board → Open,
// the host's Quit entry and the host window's close ask to save it first, as the whiteboard asks for its document (Yes saves, No leaves
// it, Cancel stays); an unchanged or just saved board is left without a question. A board that cannot be
// read is named with the reason, and the open board stays.
#include <gtest/gtest.h>

#include <figcore/GShapeMgr.h>
#include <osgl/Wgl.h>
#include <oscore/Files.h>
#include <oscore/Text.h>
#include <osui/Menus.h>

#include <sstream>
#include <string>
#include <vector>

#include "Answers.h"
#include "BoardWindow.h"
#include "DrawingBoard.h"
#include "plotwright/CSKView.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// A script word; it answers the reader's boxes itself, so the test's answerer is set again after it.
bool Sketch(const std::string& words) {
    std::istringstream in(words);
    std::string first;
    in >> first;  // "sketch"
    return RunSketchWord(in);
}

HWND DrawingBoardWindow() {
    CSKView* view = currentView();
    return view && view->m_hWnd ? GetParent(view->m_hWnd) : nullptr;
}

// The id of the Board menu's entry with this label.
UINT BoardEntry(const wchar_t* label) {
    HMENU board = GetSubMenu(GetMenu(DrawingBoardWindow()), 0);
    for (int i = 0; i < GetMenuItemCount(board); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(board, UINT(i), text, 64, MF_BYPOSITION);
        if (std::wstring(text) == label) return GetMenuItemID(board, i);
    }
    return 0;
}

// The whiteboard's own window as the host makes it (no document service here: its document never
// asks), for its real Quit entry and its close.
struct HostWindow {
    Board board{nullptr, nullptr, nullptr, nullptr, RECT{0, 0, 800, 600}};
    Response response;
    Tools tools;
    BoardWindow window{board, response, tools};
    HostWindow() { window.Open(800, 600, false, false); }
    ~HostWindow() {
        if (window.m_hWnd && IsWindow(window.m_hWnd)) window.DestroyWindow();
    }
    bool Shown() const { return window.m_hWnd && IsWindow(window.m_hWnd); }
};

enum class Way { BoardClose, BoardOpen, HostQuit, HostClose };

class DrawingBoardUnsaved : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
        stored = (temp / "stored.zqm").string();
        saved = (temp / "saved.zqm").string();
        ASSERT_TRUE(Sketch("sketch open"));
        ASSERT_TRUE(Sketch("sketch point 100 100"));
        ASSERT_TRUE(Sketch("sketch save " + stored));  // a board to open: one point
        Answer();
    }
    void Answer() {
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.kind == osui::ModalKind::MessageBox) {
                asked.push_back(r.text);
                return answer;
            }
            if (r.kind == osui::ModalKind::FileDialog) {
                r.path = os::FromUtf8(r.file->save ? saved : stored);
                return 1;
            }
            return std::nullopt;
        });
    }
    void TearDown() override {
        CloseDrawingBoard();
        RunUntilIdle();
        UiTest::TearDown();
    }
    void Choose(const wchar_t* entry) {
        SendMessage(DrawingBoardWindow(), WM_COMMAND, BoardEntry(entry), 0);
        RunUntilIdle();
    }
    static size_t Figures() { return currentView()->curPage->getShapeList().size(); }
    // The host's menu answers its boxes and file dialogs with what a script queued, as a person chose:
    // the answer and the file to save to are queued, and what the box asked is taken from the host.
    void ChooseQuit(HostWindow& host, int button) {
        const char* word = button == IDYES ? "yes" : button == IDNO ? "no" : "cancel";
        std::vector<std::string> queued{word};
        if (button == IDYES) queued.push_back("file " + saved);  // the save dialog
        for (const std::string& answer : queued) {
            std::istringstream in(answer);
            host::RunAnswerWord(in);
        }
        host::KeepAsked(L"");
        std::wstring problem;
        EXPECT_TRUE(host.window.ChooseFromMenu({L"Quit"}, problem)) << os::ToUtf8(problem);
        if (!host::LastAsked().empty()) asked.push_back(host::LastAsked());
        Answer();
    }

    wbtesting::TempDir temp;
    std::string stored, saved;
    std::vector<std::wstring> asked;
    int answer = IDCANCEL;
};

const std::wstring kQuestion = L"The drawing board has changes. Save them first?";

TEST_F(DrawingBoardUnsaved, AnUnchangedOrSavedBoardIsLeftWithoutAQuestion) {
    EXPECT_TRUE(LeaveDrawingBoard()) << "just saved";
    Choose(L"Open…");
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(LeaveDrawingBoard()) << "just read";
    Choose(L"Close");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(currentView(), nullptr) << "closed";
}

TEST_F(DrawingBoardUnsaved, CloseOpenQuitAndTheHostsCloseAskAboutAChangedBoard) {
    struct Case {
        const char* name;
        Way way;
        int answer;
        bool stays;  // the changed board is still shown
        bool saves;
    };
    const Case cases[] = {
        {"Close, Cancel", Way::BoardClose, IDCANCEL, true, false},
        {"Close, No", Way::BoardClose, IDNO, false, false},
        {"Close, Yes", Way::BoardClose, IDYES, false, true},
        {"Open, Cancel", Way::BoardOpen, IDCANCEL, true, false},
        {"Open, No", Way::BoardOpen, IDNO, false, false},
        {"Open, Yes", Way::BoardOpen, IDYES, false, true},
        {"Quit, Cancel", Way::HostQuit, IDCANCEL, true, false},
        {"Quit, No", Way::HostQuit, IDNO, true, false},
        {"Quit, Yes", Way::HostQuit, IDYES, true, true},
        {"host window closed, Cancel", Way::HostClose, IDCANCEL, true, false},
        {"host window closed, No", Way::HostClose, IDNO, true, false},
        {"host window closed, Yes", Way::HostClose, IDYES, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        os::DeleteFileAt(saved);
        HostWindow host;
        ASSERT_TRUE(host.Shown());
        ASSERT_TRUE(Sketch("sketch open " + stored));
        ASSERT_TRUE(Sketch("sketch point 200 200"));  // the change: a second point
        Answer();
        const size_t changed = Figures();
        asked.clear();
        answer = c.answer;
        switch (c.way) {
            case Way::BoardClose: Choose(L"Close"); break;
            case Way::BoardOpen: Choose(L"Open…"); break;
            case Way::HostQuit: ChooseQuit(host, c.answer); break;
            case Way::HostClose: host.window.SendMessage(WM_CLOSE, 0, 0); break;
        }
        RunUntilIdle();
        EXPECT_EQ(asked, std::vector<std::wstring>{kQuestion});
        const bool shown = currentView() && Figures() == changed;
        EXPECT_EQ(shown, c.stays);
        if (c.way == Way::HostQuit || c.way == Way::HostClose) {
            EXPECT_EQ(host.Shown(), c.answer == IDCANCEL) << "the host quits unless Cancel";
        }
        EXPECT_EQ(os::FileSize(saved).has_value(), c.saves);
        if (c.saves) {
            ASSERT_TRUE(Sketch("sketch open " + saved));
            EXPECT_EQ(Figures(), changed) << "the saved board holds the change";
            Answer();
        }
        asked.clear();
        CloseDrawingBoard();
        RunUntilIdle();
    }
}

}  // namespace

namespace {

// Board → Open on a file the board cannot read: the box names the file and why.
TEST_F(DrawingBoardUnsaved, ABoardThatCannotBeReadIsNamedWithTheReason) {
    const std::string whole = os::ReadFileBytes(stored).value_or("");
    ASSERT_GT(whole.size(), 10u);
    const struct {
        const char* name;
        std::string bytes;  // none: no such file
        const char* why;
    } cases[] = {
        {"cut.zqm", whole.substr(0, whole.size() - 2), "the picture list is cut short"},
        {"missing.zqm", "", "it cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (temp / c.name).string();
        if (!c.bytes.empty()) {
            ASSERT_TRUE(os::WriteFileAtomic(path, c.bytes));
        }
        stored = path;  // what the open dialog chooses
        asked.clear();
        Choose(L"Open…");
        const std::wstring expected =
            L"The drawing board \"" + os::FromUtf8(path) + L"\" could not be read: " + os::FromUtf8(c.why) + L".";
        EXPECT_EQ(asked, std::vector<std::wstring>{expected});
        EXPECT_EQ(Figures(), 1u) << "the open board stays as it was: its one point";
    }
}

}  // namespace
