// The drawing board window never drops a changed board without asking: Board → Close, Board → Open and
// the host's Quit ask to save it first, as the whiteboard asks for its document (Yes saves, No leaves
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

HWND BoardWindow() {
    CSKView* view = currentView();
    return view && view->m_hWnd ? GetParent(view->m_hWnd) : nullptr;
}

// The id of the Board menu's entry with this label.
UINT BoardEntry(const wchar_t* label) {
    HMENU board = GetSubMenu(GetMenu(BoardWindow()), 0);
    for (int i = 0; i < GetMenuItemCount(board); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(board, UINT(i), text, 64, MF_BYPOSITION);
        if (std::wstring(text) == label) return GetMenuItemID(board, i);
    }
    return 0;
}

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
        SendMessage(BoardWindow(), WM_COMMAND, BoardEntry(entry), 0);
        RunUntilIdle();
    }
    static size_t Figures() { return currentView()->curPage->getShapeList().size(); }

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

TEST_F(DrawingBoardUnsaved, CloseOpenAndQuitAskAboutAChangedBoard) {
    struct Case {
        const char* name;
        const wchar_t* entry;  // null: the host's Quit
        int answer;
        bool stays;  // the changed board is still shown
        bool saves;
    };
    const Case cases[] = {
        {"Close, Cancel", L"Close", IDCANCEL, true, false},
        {"Close, No", L"Close", IDNO, false, false},
        {"Close, Yes", L"Close", IDYES, false, true},
        {"Open, Cancel", L"Open…", IDCANCEL, true, false},
        {"Open, No", L"Open…", IDNO, false, false},
        {"Open, Yes", L"Open…", IDYES, false, true},
        {"Quit, Cancel", nullptr, IDCANCEL, true, false},
        {"Quit, No", nullptr, IDNO, true, false},
        {"Quit, Yes", nullptr, IDYES, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        os::DeleteFileAt(saved);
        ASSERT_TRUE(Sketch("sketch open " + stored));
        ASSERT_TRUE(Sketch("sketch point 200 200"));  // the change: a second point
        Answer();
        const size_t changed = Figures();
        asked.clear();
        answer = c.answer;
        bool leaves = false;
        if (c.entry) Choose(c.entry);
        else leaves = LeaveDrawingBoard();
        EXPECT_EQ(asked, std::vector<std::wstring>{kQuestion});
        const bool shown = currentView() && Figures() == changed;
        EXPECT_EQ(shown, c.stays);
        if (!c.entry) {
            EXPECT_EQ(leaves, c.answer != IDCANCEL) << "the host quits unless Cancel";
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
