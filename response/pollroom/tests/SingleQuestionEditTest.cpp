// The single question editor as a teacher uses it, opened by the controller on a three-page document:
// typing into the bar, saving, starting the answering, the worked answer's page, and every way of
// quitting with what it leaves on the board and tells the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PictureButtonCheck.h"
#include "PollroomFixture.h"
#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "interfaces/HostMessages.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/Controls.h"
#include "pollcellar/EmbeddedDB.h"
#include "pollroom/IrsSession.h"
#include "pollroom/SingleQuestionEdit.h"
#include "pagemodel/GraphicHypeLinks.h"

namespace {

// Expected box texts are looked up by key at run time, so the comparisons hold in whatever
// language the text module is loaded.
std::wstring Text(const wchar_t* key) {
    std::wstring out;
    GetText(&out, key, eLanguageIrs);
    return out;
}

// A document of three pages (ids 1, 2, 3) as the editor sees it through the board, with what it was
// asked to do, in order.
class FakeBoard : public IQuestionBoard {
public:
    int CurrentPageId() override { return current; }
    // Ids start at 100, apart from the document's own 1 to 3, so a page made by the editor stands
    // out in the calls: the first call logs "create 100" and returns 100, the next would give 101.
    // The page shown stays the same.
    int CreatePage() override {
        pages.push_back(nextId);
        calls.push_back("create " + std::to_string(nextId));
        return nextId++;
    }
    // Accepts an id that is not in pages, even one just deleted, and answers true. A test that
    // depends on a missing page being refused needs the real board further down.
    bool ShowPage(int id) override {
        calls.push_back("show " + std::to_string(id));
        current = id;
        return true;
    }
    // Leaves current alone even when the shown page is the one deleted. Whether the editor moved
    // away first is judged from the order of the entries in calls.
    void DeletePage(int id) override {
        calls.push_back("delete " + std::to_string(id));
        std::erase(pages, id);
    }
    // Indexing the map adds a zero for a page it does not know, so a page counts as empty until a
    // test gives it a number.
    bool CurrentPageHasUnlockedObjects() override { return objects[current] > 0; }
    // Keeps the element's text as well as the page it landed on, because a later test feeds that
    // text to the real question object.
    bool InsertTest(const std::wstring& element) override {
        calls.push_back("insert on " + std::to_string(current));
        inserted.push_back(element);
        return true;
    }

    std::vector<int> pages{1, 2, 3};
    // Page id to the number of unlocked objects on it.
    std::map<int, int> objects;
    int current = 1;
    int nextId = 100;
    // One list for every kind of call, so that a test can compare the order across creating,
    // showing, inserting and deleting.
    std::vector<std::string> calls;
    std::vector<std::wstring> inserted;
};

// Opens the editor through the facade over the fake board and drives it with clicks and keys. Two
// logs gather what happens: the board's calls, and the host's messages read through HostSaw. Modal
// boxes are answered from the answer field and their texts kept in boxes.
class QuestionEditor : public pollroomtest::ControllerTest {
protected:
    // The board and the window factory are put in place before the facade opens the mode, so the
    // editor under test meets the fake board from its first step. A failed ASSERT here keeps the
    // test body from running, so the tests may use bar without checking it.
    void SetUp() override {
        ControllerTest::SetUp();
        ASSERT_EQ(Pollstore::GetInstance()->Init(), POLLSTORE_OK);
        pollroom::SetQuestionBoardForTests(&board);
        // The factory setting lives outside the fixture and would reach into later tests, so the
        // one it replaces is kept for TearDown.
        previous_ = pollroom::SetModeWindowFactory(IRS_MODE_QUESTION_EDIT, pollroom::MakeQuestionEditWindow);
        // The hook reads answer at the moment a box appears, so a test can change the reply
        // between two presses.
        AnswerModals([this](osui::ModalRequest& request) {
            boxes.push_back(pollroomtest::BoxShown(request).first);
            return std::optional<intptr_t>(answer);
        });
        // As the host opens it: the question gets page 3, the teacher came from page 1.
        facade->RunInterActive(IRS_MODE_QUESTION_EDIT, 5);
        // The first number is the page to go back to, the second the question's own page: quitting
        // shows 1 and may delete 3.
        facade->RecordPageID(1, 3);
        // RecordPageID does not touch the fake, whose current changes through ShowPage, so the
        // question's page is set by hand.
        board.current = 3;
        RunUntilIdle();
        // The cast gives null when no window or one of another class stands for the mode, which
        // the next line turns into a clear failure.
        bar = dynamic_cast<CParentEditDlg*>(pollroom::ModeWindowForTests(IRS_MODE_QUESTION_EDIT));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->IsWindowVisible());
        ASSERT_TRUE(Editor().IsWindowVisible());
        // Messages sent while opening are skipped, so the first HostSaw of a test starts with what
        // the test itself caused.
        hostSeenAll_ = host.Received().size();
        TakeHostModes();
    }
    // The modal hook goes first because it captures the fixture. The board is a member and still
    // exists while the base class closes the windows, so the pointer to it is withdrawn last.
    void TearDown() override {
        AnswerModals({});
        ControllerTest::TearDown();
        pollroom::SetModeWindowFactory(IRS_MODE_QUESTION_EDIT, previous_);
        pollroom::SetQuestionBoardForTests(nullptr);
    }
    CSingleQuestionEdit& Editor() { return bar->Editor(); }
    // The controls belong to the editor window inside the bar, so the lookup starts from the
    // editor and not from bar.
    HWND Item(int id) { return GetDlgItem(Editor().m_hWnd, id); }
    // Clicks the middle of the control by position, so a hidden or covered button would miss the
    // click. The wait lets posted messages finish before the test looks at the outcome.
    void Press(int id) {
        RECT rect{};
        ::GetClientRect(Item(id), &rect);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(Item(id), rect.right / 2, rect.bottom / 2));
        RunUntilIdle();
    }
    // The click gives the field the focus and the selection from 0 to -1 takes its whole text, so
    // typing replaces what was there. Typing a single backspace therefore empties the field.
    void TypeInto(int id, const std::wstring& text) {
        Press(id);
        ::SendMessage(Item(id), EM_SETSEL, 0, -1);
        wbtesting::Input::Type(text);
        RunUntilIdle();
    }
    // The host window's messages since the last look, as names, in the order they arrived.
    std::vector<std::string> HostSaw() {
        // Returns what arrived since the last call and moves the mark on, so a call whose result
        // is dropped simply discards the backlog. Kinds of message outside the four below are
        // passed over. A handwriting message with 5 and 0 reads "handwriting(5,0)".
        std::vector<std::string> seen;
        const auto& all = host.Received();
        for (size_t i = hostSeenAll_; i < all.size(); ++i) {
            const wbtesting::Message& m = all[i];
            const std::string args = "(" + std::to_string(m.wParam) + "," + std::to_string(m.lParam) + ")";
            if (m.msg == WM_HANDWRITING_PANEL) seen.push_back("handwriting" + args);
            if (m.msg == WM_HOST_IRS_MODE) seen.push_back("mode" + args);
            if (m.msg == WM_HOST_COMMAND) seen.push_back("command" + args);
            // A sent message is handled before its sender goes on, a posted one when the message
            // loop gets to it. The prefix keeps the two apart, because the tests require this
            // command to be posted.
            if (m.msg == WM_HOST_RUN_COMMAND) seen.push_back(std::string(m.sent ? "sent " : "posted ") + "run" + args);
        }
        hostSeenAll_ = all.size();
        return seen;
    }
    int StoredTests() { return data.Count("TESTS"); }

    pollroomtest::StoreWithClasses data;
    FakeBoard board;
    // Found through the controller's test access in SetUp and not owned here, so nothing in the
    // fixture deletes it.
    CParentEditDlg* bar = nullptr;
    std::vector<std::wstring> boxes;
    intptr_t answer = IDYES;

private:
    ModeWindowFactory previous_ = nullptr;
    // Index into the host's message list up to which HostSaw has already reported.
    size_t hostSeenAll_ = 0;
};

// Four picture buttons: the first picture at rest and pressed, the second pointed at, white captions
// below; starting the answering puts them back to rest.
TEST_F(QuestionEditor, TheBarsButtonsArePictureButtonsWithWhiteCaptionsBelow) {
    using pollroomtest::IrsText;
    const uint32_t white = pollroomtest::kWhite;
    // Each list gives the pictures of four button states. The third one differs, as 30347 does
    // from 30346, and the other three share a picture.
    pollroomtest::ExpectPictureButtons(
        Editor().m_hWnd, {{kQuestionStart, {30346, 30346, 30347, 30346}, IrsText(L"Reply"), white, ALIGN_BELOW},
                          {kQuestionAnswerPage, {30344, 30344, 30345, 30344}, IrsText(L"ResolvePage"), white, ALIGN_BELOW},
                          {kQuestionSave, {30356, 30356, 30358, 30356}, IrsText(L"Save"), white, ALIGN_BELOW},
                          {kQuestionQuit, {30360, 30360, 30362, 30360}, IrsText(L"Quit"), white, ALIGN_BELOW}});
}

// The answer field takes letters and digits up to six characters, the score and limit fields
// digits. The first two checks fix the values a fresh bar starts with.
TEST_F(QuestionEditor, EditsKeepOnlyWhatTheyMayHold) {
    EXPECT_EQ(Editor().Input().score, L"10");
    EXPECT_EQ(Editor().Input().limit, L"6");
    struct Case {
        int edit;
        const wchar_t* typed;
        const wchar_t* kept;
    };
    // "a1-B" loses the dash but keeps the case of its letters, "1a2" closes up to "12", and
    // "ABCDEFGH" stops after the sixth letter. The answer field can appear twice because TypeInto
    // replaces the earlier text.
    for (const Case& c : {Case{kQuestionAnswer, L"a1-B", L"a1B"}, Case{kQuestionScore, L"5x", L"5"},
                          Case{kQuestionLimit, L"1a2", L"12"}, Case{kQuestionAnswer, L"ABCDEFGH", L"ABCDEF"}}) {
        SCOPED_TRACE(os::ToUtf8(c.typed));
        TypeInto(c.edit, c.typed);
        wchar_t text[32] = {};
        ::GetWindowTextW(Item(c.edit), text, 32);
        EXPECT_STREQ(text, c.kept);
    }
}

// Every way out: whether the question was saved, whether the bar changed after, and the answer to the
// question asked, give the object placed or not and the question's pages kept or deleted.
TEST_F(QuestionEditor, QuitLeavesTheBoardAsTheTeacherChose) {
    // One way of leaving the editor: what is done before Quit, the reply to the box, and the three
    // results to check. Placed and pagesDeleted are separate because both can be false.
    struct Case {
        const char* what;
        bool saveFirst;
        const wchar_t* answerThen;  // typed after the save (or from the start), null for nothing
        intptr_t reply;             // to "save before leaving?"
        bool asked, placed, pagesDeleted;
    };
    // An unsaved question answered with No loses its page, while a saved one answered with No
    // keeps it but gets no object on the board. The unchanged row covers the score being stored as
    // "10.0" against "10" in the field: a comparison of texts would ask a needless question.
    const Case cases[] = {
        {"nothing written", false, nullptr, IDYES, false, false, true},
        {"written, not saved, No", false, L"B", IDNO, true, false, true},
        {"written, not saved, Yes", false, L"B", IDYES, true, true, false},
        {"saved, unchanged (score 10 kept as 10.0)", true, nullptr, IDYES, false, true, false},
        {"saved, changed, No", true, L"C", IDNO, true, false, false},
        {"saved, changed, Yes", true, L"C", IDYES, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each quit ends the mode, so every row opens it again with the same pages. The first row
        // does so over the run that SetUp began.
        facade->RunInterActive(IRS_MODE_QUESTION_EDIT, 5);
        facade->RecordPageID(1, 3);
        // Assigning into the same object empties the logs while the address the editor was given
        // stays valid.
        board = FakeBoard{};
        board.current = 3;
        board.pages = {1, 2, 3};
        RunUntilIdle();
        ASSERT_TRUE(Editor().IsWindowVisible());
        if (c.saveFirst) {
            TypeInto(kQuestionAnswer, L"A");
            Press(kQuestionSave);
        }
        if (c.answerThen) TypeInto(kQuestionAnswer, c.answerThen);
        // Drops the messages of opening and saving, so the list compared below starts at the quit.
        HostSaw();
        // The save has shown its own success note, which must not count as the question asked at
        // quit.
        boxes.clear();
        answer = c.reply;
        TakeHostModes();
        Press(kQuestionQuit);
        EXPECT_EQ(boxes, c.asked ? std::vector<std::wstring>{Text(L"SaveFile")} : std::vector<std::wstring>{});
        // The teacher's page has to be shown before the insert, because the object goes onto the
        // page on show. The question's page is deleted last, when it is no longer the one shown.
        std::vector<std::string> expected{"show 1"};
        if (c.placed) expected.push_back("insert on 1");
        if (c.pagesDeleted) expected.push_back("delete 3");
        EXPECT_EQ(board.calls, expected);
        // The host hears of the panel and the mode in every row, but gets the extra command only
        // when an object was placed. The run command closes the list each time.
        std::vector<std::string> told{"handwriting(5,0)", "handwriting(7,0)", "mode(3,1)"};
        if (c.placed) told.push_back("command(1930,0)");
        told.push_back("posted run(41803,0)");
        EXPECT_EQ(HostSaw(), told);
        EXPECT_FALSE(bar->IsWindowVisible());
        EXPECT_EQ(Status(), IRS_MODE_NONE);  // the editor's (3, 34) ended the mode
        // The flag is 1 while the editor is open, as the refused quit further down checks, and has
        // to fall back on every way out.
        EXPECT_EQ(CIrsSession::GetInstance()->m_nQuestionEdit, 0);
    }
}

// Checks the placed element twice: the real object reads single values from it, then the whole
// text is compared with one built afresh from the typed input.
TEST_F(QuestionEditor, ThePlacedObjectCarriesTheStoredTestAndItsPages) {
    TypeInto(kQuestionAnswer, L"AC");
    TypeInto(kQuestionScore, L"5");
    Press(kQuestionSave);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Text(L"SaveSuccess")});
    Press(kQuestionSave);  // a second save stores the same test again
    EXPECT_EQ(StoredTests(), 1);
    Press(kQuestionQuit);
    ASSERT_EQ(board.inserted.size(), 1u);
    // The real question object reads the element back: the stored test's key, its values, its pages.
    CGraphicIRSTest object;
    object.LoadTestXml(board.inserted[0].c_str());
    const std::string key = object.Attributes().testId;
    // The key in the element has to be one the store knows, otherwise the object would point at no
    // stored test.
    EXPECT_TRUE(Pollstore::GetInstance()->JudgeTest(key.c_str()));
    EXPECT_STREQ(object.Attributes().modeAnswer, "AC");
    EXPECT_FLOAT_EQ(object.Attributes().score, 5.0f);
    IdList content, answers;
    object.GetContentPages(content);
    object.GetAnswerPages(answers);
    EXPECT_EQ(content, IdList{3});
    EXPECT_TRUE(answers.empty()) << "the page id -1 stands for no page";
    // The limit was not typed, so the record takes the default 6. Comparing the whole text also
    // covers the limit and the course, which are not checked one by one above.
    st_Test record = pollroom::BuildTestRecord({L"AC", L"5", L"6"}, CIrsSession::GetInstance()->m_course.course_name);
    // A freshly built record has an empty key, so the stored one is copied in before the
    // comparison.
    std::snprintf(record.test_id, sizeof record.test_id, "%s", key.c_str());
    EXPECT_EQ(board.inserted[0], pollroom::TestElementXml(record, 3, -1));
}

// The login and the answer are given, so the missing limit is the one reason left for refusing. No
// stored row shows that the check comes before the store is touched.
TEST_F(QuestionEditor, AnEmptyTimeLimitStartsNothing) {
    LogIn();
    // Empties the log of the calls made while logging in.
    pollroomtest::Log().Take();
    TypeInto(kQuestionAnswer, L"B");
    TypeInto(kQuestionLimit, L"\b");
    Press(kQuestionStart);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Text(L"SingleTestNullValue")});
    EXPECT_EQ(StoredTests(), 0);
    EXPECT_EQ(pollroomtest::Log().Take(), std::vector<std::string>{});
}

// Save is not pressed here: starting stores the test by itself and then hands it over.
TEST_F(QuestionEditor, StartingTheAnsweringHandsTheStoredTestToThePanel) {
    LogIn();
    pollroomtest::Log().Take();
    TypeInto(kQuestionAnswer, L"B");
    Press(kQuestionStart);
    EXPECT_EQ(StoredTests(), 1);
    const std::vector<std::string> calls = pollroomtest::Log().Take();
    // Other calls may stand around this one in the log, so it is searched for and the list is not
    // compared as a whole.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "9 TakeTest"), calls.end()) << ::testing::PrintToString(calls);
}

// Covers the three ways that lead to a store: starting, saving, and quitting with Yes.
TEST_F(QuestionEditor, ARefusedStoreSaysSoPlacesNothingAndStartsNothing) {
    LogIn();
    pollroomtest::Log().Take();
    TypeInto(kQuestionAnswer, L"B");
    // One refusal for each of the two presses that follow.
    pollcellar::FailNextCommits(2);
    Press(kQuestionStart);
    Press(kQuestionSave);
    EXPECT_EQ(boxes, (std::vector<std::wstring>{Text(L"SingleTestSaveFailed"), Text(L"SingleTestSaveFailed")}));
    EXPECT_EQ(pollroomtest::Log().Take(), std::vector<std::string>{});
    // Quitting with Yes while the store still refuses keeps the editor open and tells the host nothing.
    pollcellar::FailNextCommits(1);
    boxes.clear();
    HostSaw();
    answer = IDYES;
    Press(kQuestionQuit);
    EXPECT_EQ(boxes, (std::vector<std::wstring>{Text(L"SaveFile"), Text(L"SingleTestSaveFailed")}));
    EXPECT_TRUE(board.inserted.empty());
    EXPECT_TRUE(Editor().IsWindowVisible());
    // The two handwriting messages go out before the result of the save is known, but the mode
    // message, which would end the mode, does not follow.
    EXPECT_EQ(HostSaw(), (std::vector<std::string>{"handwriting(5,0)", "handwriting(7,0)"}));
    EXPECT_EQ(CIrsSession::GetInstance()->m_nQuestionEdit, 1);
}

// Goes to the answer page twice, coming back once by a click on the return window and once by a
// direct call.
TEST_F(QuestionEditor, TheAnswerPageIsMadeOnceAndTheReturnButtonComesBack) {
    Press(kQuestionAnswerPage);
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_FALSE(Editor().IsWindowVisible());
    ASSERT_TRUE(Editor().ReturnWindow().IsWindowVisible());
    EXPECT_EQ(Editor().ReturnWindow().m_nAnswerPage, 100);
    RECT rect{};
    ::GetClientRect(Editor().ReturnWindow().m_hWnd, &rect);
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(Editor().ReturnWindow().m_hWnd, rect.right / 2, rect.bottom / 2));
    RunUntilIdle();
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_TRUE(Editor().IsWindowVisible());
    EXPECT_FALSE(Editor().ReturnWindow().IsWindowVisible());
    Press(kQuestionAnswerPage);
    Editor().ReturnFromAnswerPage();
    // Two visits but one "create": the second press shows page 100 again. Both returns lead to the
    // question's page 3, not to the teacher's page 1.
    EXPECT_EQ(board.calls, (std::vector<std::string>{"create 100", "show 100", "show 3", "show 100", "show 3"}));
    // Quitting without a question deletes both of its pages.
    board.calls.clear();
    Press(kQuestionQuit);
    EXPECT_EQ(board.calls, (std::vector<std::string>{"show 1", "delete 3", "delete 100"}));
}

// The two numbers start at 0, so the -1 for a missing answer page must have been written by the
// call.
TEST_F(QuestionEditor, ThePagesOfAQuestionComeFromTheEditorWhileItHasNoObject) {
    int content = 0, answerPage = 0;
    facade->GetTestPageID(content, answerPage);
    EXPECT_EQ(content, 3);
    EXPECT_EQ(answerPage, -1);
}

}  // namespace

namespace {

// A question already on the board: the bar shows its test, and quitting with a change hands the new
// element to the same object instead of placing another.
TEST_F(QuestionEditor, AQuestionOnTheBoardIsEditedAgainInPlace) {
    pollroom::SavedQuestion saved;
    st_Test record = pollroom::BuildTestRecord({L"B", L"5", L"8"}, "");
    ASSERT_EQ(pollroom::StoreTest(*Pollstore::GetInstance(), record, saved), POLLSTORE_OK);
    CGraphicIRSTest object;
    // The object is given pages 3 and 100 without the fake having made 100. The facade has to
    // report these very numbers once the editing starts.
    object.LoadTestXml(pollroom::TestElementXml(record, 3, 100).c_str());
    // Nothing was written in this run, so quitting asks nothing and deletes page 3. The fake still
    // shows that page afterwards because it does not check ids.
    Press(kQuestionQuit);  // the first editing run ends
    board.calls.clear();
    // The return page is taken from the page on show when the editing starts, which is why the
    // last call below is "show 2".
    board.current = 2;

    // Quitting writes into this object, so it has to outlive the editing run.
    facade->ReEditTest(&object);
    RunUntilIdle();
    ASSERT_TRUE(Editor().IsWindowVisible());
    EXPECT_EQ(Editor().Input().answer, L"B");
    // The score comes back from a stored number, so the typed "5" reads "5.0", while the limit is
    // kept as text.
    EXPECT_EQ(Editor().Input().score, L"5.0");
    EXPECT_EQ(Editor().Input().limit, L"8");
    EXPECT_EQ(board.calls, std::vector<std::string>{"show 3"});
    int content = 0, answerPage = 0;
    facade->GetTestPageID(content, answerPage);
    EXPECT_EQ(std::pair(content, answerPage), std::pair(3, 100));

    TypeInto(kQuestionAnswer, L"C");
    boxes.clear();
    answer = IDYES;
    Press(kQuestionQuit);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Text(L"SaveFile")});
    EXPECT_TRUE(board.inserted.empty());
    EXPECT_STREQ(object.Attributes().modeAnswer, "C");
    EXPECT_STREQ(object.Attributes().testId, record.test_id) << "the same stored test, changed";
    EXPECT_EQ(data.Count("TESTS"), 1);
    // Going to the question's page and back is the whole traffic: nothing inserted, nothing
    // deleted.
    EXPECT_EQ(board.calls, (std::vector<std::string>{"show 3", "show 2"}));
}

// The board of the platform's own services on a three-page document, the first page shown.
class QuestionBoardServices : public wbtesting::UiTest {
protected:
    // The services exist only after InitPlatform, and the engine needs a current page and a view
    // before the tests can ask for the page or draw on it. The new document brings one page, and
    // inserts at 1 and 2 make it three.
    void SetUp() override {
        UiTest::SetUp();
        os::SetLibraryFolderForTests("");
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        IKernelService* service = nullptr;
        Util::Kernel::GetService(SERVICE_DATA_MGR, &service);
        documents = static_cast<IDocvault*>(service);
        Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service);
        engine = static_cast<IKernelCenter*>(service);
        ASSERT_TRUE(documents && engine);
        ASSERT_NE(documents->NewDocument(), nullptr);
        documents->InsertPage(1, 0xFFFFFFFFu);
        documents->InsertPage(2, 0xFFFFFFFFu);
        ASSERT_EQ(documents->GetPageCount(), 3);
        // The platform hands out the page ids, so the tests refer to pages by position and take
        // the id from here.
        for (int i = 0; i < 3; ++i) ids.push_back(documents->GetPage(i)->GetPageID());
        const RECT view{0, 0, 1280, 800};
        engine->SetCurPage(documents->SelectPage(0, true), &view, nullptr, nullptr);
    }
    // The two service pointers come from the platform and are of no use after this call.
    void TearDown() override {
        Util::Kernel::ExitPlatform();
        UiTest::TearDown();
    }
    // Takes the page's position in the document, not its id.
    GraphicObjectList ObjectsOf(int index) {
        GraphicObjectList objects;
        documents->GetPage(index)->GetAllObjects(&objects, false);
        return objects;
    }

    IDocvault* documents = nullptr;
    IKernelCenter* engine = nullptr;
    std::vector<int> ids;
};

TEST_F(QuestionBoardServices, PagesAreMadeShownAndDeletedOnTheDocument) {
    std::unique_ptr<IQuestionBoard> board = pollroom::MakeServiceQuestionBoard();
    EXPECT_EQ(board->CurrentPageId(), ids[0]);
    EXPECT_TRUE(board->ShowPage(ids[2]));
    EXPECT_EQ(engine->GetCurPageID(), ids[2]);
    EXPECT_FALSE(board->CurrentPageHasUnlockedObjects());
    tagDrawConfig pen{};
    pen.pen = tagPenStyle{5.0f, 0xFFFF0000, 2, 2, 0};
    pen.drawType = L"pen";
    pen.drawSubType = L"normalpen";
    engine->SetDrawProperty(&pen);
    // Down, move and up make one pen stroke, which gives the shown page the object that the next
    // check looks for.
    engine->OnPointerDown(1, 200, 200, 0);
    engine->OnPointerMove(1, 300, 260, 1);
    engine->OnPointerUp(1, 300, 260, 0);
    EXPECT_TRUE(board->CurrentPageHasUnlockedObjects());

    const int made = board->CreatePage();
    ASSERT_NE(made, -1);
    EXPECT_EQ(documents->GetPageCount(), 4);
    EXPECT_TRUE(board->ShowPage(made));
    EXPECT_EQ(engine->GetCurPageID(), made);
    // Another page is put on show first, so the one being deleted is not the current one.
    EXPECT_TRUE(board->ShowPage(ids[1]));
    board->DeletePage(made);
    EXPECT_EQ(documents->GetPageCount(), 3);
    EXPECT_EQ(documents->GetPageIndexByID(made), -1);
    // Unlike the fake, the real board refuses an id that the document no longer has.
    EXPECT_FALSE(board->ShowPage(made));
}

// The engine answers 0 either way: the board tells a placed question by the page it lands on.
TEST_F(QuestionBoardServices, AQuestionIsPlacedOnTheShownPageWithItsPages) {
    std::unique_ptr<IQuestionBoard> board = pollroom::MakeServiceQuestionBoard();
    EXPECT_FALSE(board->InsertTest(L"")) << "an empty element places nothing";
    ASSERT_TRUE(board->ShowPage(ids[1]));
    st_Test record = pollroom::BuildTestRecord({L"B", L"5", L"6"}, "Maths");
    std::snprintf(record.test_id, sizeof record.test_id, "%s", "Q7");
    // The question names the third page as its content but is placed on the second, so mixing up
    // the two pages would show.
    EXPECT_TRUE(board->InsertTest(pollroom::TestElementXml(record, ids[2], -1)));
    EXPECT_TRUE(ObjectsOf(0).empty());
    const GraphicObjectList placed = ObjectsOf(1);
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_TRUE(placed[0]->IsType(L"irstest"));
    auto* question = dynamic_cast<CGraphicIRSTest*>(placed[0]);
    ASSERT_NE(question, nullptr);
    EXPECT_STREQ(question->Attributes().testId, "Q7");
    EXPECT_STREQ(question->Attributes().modeAnswer, "B");
    IdList content;
    question->GetContentPages(content);
    EXPECT_EQ(content, IdList{ids[2]});
    EXPECT_EQ(engine->CanUndo(), 1) << "placing the question is one step the teacher can undo";
}

}  // namespace

namespace {

// Both keys are pressed with the focus in one of the bar's fields, so they have to reach the
// editor and not stop in the edit control.
TEST_F(QuestionEditor, ReturnSavesAndEscapeQuits) {
    TypeInto(kQuestionAnswer, L"D");
    wbtesting::Input::Key(VK_RETURN);
    RunUntilIdle();
    EXPECT_EQ(boxes, std::vector<std::wstring>{Text(L"SaveSuccess")});
    EXPECT_EQ(data.Count("TESTS"), 1);
    Press(kQuestionScore);  // back into the bar after the note
    wbtesting::Input::Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_EQ(board.inserted.size(), 1u) << "saved and unchanged: placed without asking";
}

// The fixture does not log in by itself. An answer is typed so that an incomplete question cannot
// be the reason for the box.
TEST_F(QuestionEditor, StartingWhileLoggedOutSaysSo) {
    TypeInto(kQuestionAnswer, L"B");
    Press(kQuestionStart);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Text(L"NoLoginTip")});
}

// For this mode, 3 shows the return button and 4 hides it, 0 hides the bar and 2 brings it back
// together with the editor. There is no wait in between, so each change must be done when the call
// returns.
TEST_F(QuestionEditor, TheHostShowsAndHidesTheReturnButtonAndTheBar) {
    facade->RunInterActive(IRS_MODE_QUESTION_EDIT, 3);
    EXPECT_TRUE(Editor().ReturnWindow().IsWindowVisible());
    facade->RunInterActive(IRS_MODE_QUESTION_EDIT, 4);
    EXPECT_FALSE(Editor().ReturnWindow().IsWindowVisible());
    facade->RunInterActive(IRS_MODE_QUESTION_EDIT, 0);
    EXPECT_FALSE(bar->IsWindowVisible());
    facade->RunInterActive(IRS_MODE_QUESTION_EDIT, 2);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_TRUE(Editor().IsWindowVisible());
}

}  // namespace
