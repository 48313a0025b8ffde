// The login dialog as a teacher uses it.
#include <filesystem>
#include <fstream>

#include "PictureButtonCheck.h"
#include "PollroomFixture.h"
#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/Docvault.h"
#include "interfaces/HostMessages.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/Controls.h"
#include "osui/Screens.h"
#include "pagemodel/GraphicResObject.h"

namespace pollroomtest {
namespace {

// Control ids in the dialog. The helpers below take an id and look up the control on each call.
constexpr int kStatus = 5172, kClassCombo = 5039, kCourseCombo = 5015, kTeacherCombo = 5016;
constexpr int kLoginButton = 5037, kCloseButton = 5193, kCornerButton = 5106;

// Expected texts come from the text module in its current language, so the tests hold in whichever
// language is set.
std::wstring Irs(const wchar_t* key) {
    std::wstring out;
    GetText(&out, key, eLanguageIrs);
    return out;
}

// Drives the real dialog with mouse and keys. Each test has its own program folder for the channel
// setting, and each message box is answered with OK and its text recorded.
class LoginDialog : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The text module reads its language lists once, from the program folder: before the folder moves.
        Irs(L"Login");
        // From here on the settings file is looked for in the temporary folder, which is where
        // WriteChannel puts it.
        Util::Path::SetModuleFolderForTests(program_.path().string());
        // Without an answer a box would hold up the test. The recorded texts also let a test prove
        // that no box appeared.
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            boxes.push_back(BoxShown(r).first);
            return IDOK;
        });
    }
    void TearDown() override {
        ControllerTest::TearDown();
        // The folder set in SetUp belongs to program_, which goes away with this fixture, so the
        // setting must not stay behind.
        Util::Path::SetModuleFolderForTests("");
    }

    // Goes through the facade, as the host does. It also serves to show the dialog again after it
    // was hidden.
    HWND Open() {
        facade->RunInterActive(IRS_MODE_LOGIN, 0);
        RunUntilIdle();
        return pollroom::LoginWindowForTests();
    }
    HWND Item(int id) { return GetDlgItem(pollroom::LoginWindowForTests(), id); }
    // A control that does not exist gives an empty text, since the buffer starts zeroed. Longer
    // texts are cut at 255 characters.
    std::wstring Text(int id) {
        wchar_t text[256] = {};
        GetWindowTextW(Item(id), text, 256);
        return text;
    }
    // Entries in the order the list shows them, empty if there are none. CB_GETLBTEXT is not told
    // the buffer's size, so entries must be shorter than 256 characters.
    std::vector<std::wstring> Items(int combo) {
        std::vector<std::wstring> out;
        const LRESULT count = SendMessage(Item(combo), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            SendMessage(Item(combo), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    std::wstring Selected(int combo) {
        const LRESULT index = SendMessage(Item(combo), CB_GETCURSEL, 0, 0);
        return index == CB_ERR ? L"<none>" : Items(combo)[static_cast<size_t>(index)];
    }
    // Screen coordinates, which is what the simulated mouse works in.
    POINT Centre(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(int id) { wbtesting::Input::Click(Centre(Item(id))); }
    // Drops the list, walks to the entry with the arrow keys and closes the list again.
    void Choose(int combo, int index) {
        RECT r{};
        GetWindowRect(Item(combo), &r);
        // A point in the closed field at the top of the combo, not in its dropped list, so the
        // same point opens and closes it.
        const POINT field{r.left + 10, r.top + 8};
        wbtesting::Input::Click(field);
        // With nothing selected this is CB_ERR, which is -1. Reaching entry 1 then takes two
        // presses of Down, through entry 0.
        int at = static_cast<int>(SendMessage(Item(combo), CB_GETCURSEL, 0, 0));
        // The position is counted here, not read back, so each key press must move the selection
        // by exactly one. If the entry is already selected, no key is sent.
        while (at < index) {
            wbtesting::Input::Key(VK_DOWN);
            ++at;
        }
        while (at > index) {
            wbtesting::Input::Key(VK_UP);
            --at;
        }
        Advance(1000);  // a second click, not a double click, closes the list
        wbtesting::Input::Click(field);
    }
    void WriteChannel(const std::string& value) {
        // The stream does not create folders, so Locale has to exist before the file is opened.
        std::filesystem::create_directories(program_.path() / "Locale");
        std::ofstream(program_.path() / "Locale" / "ClasskeeperConfig.ini")
            << "[ChannelSetting]\r\nReceiveChannel=" << value << "\r\n";
    }

    wbtesting::TempDir program_;
    std::vector<std::wstring> boxes;
};

TEST_F(LoginDialog, ShowsTheCurrentClassWithItsCoursesAndTeacher) {
    // Fills the database before the dialog opens, because the dialog reads its classes from there.
    StoreWithClasses store;
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    RECT r{};
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.right - r.left, 286);
    EXPECT_EQ(r.bottom - r.top, 392);
    EXPECT_EQ(Items(kClassCombo), (std::vector<std::wstring>{L"Class 3A", L"Class 3B"}));
    EXPECT_EQ(Selected(kClassCombo), L"Class 3A");
    EXPECT_EQ(Items(kCourseCombo), (std::vector<std::wstring>{L"Maths", L"Music"}));
    EXPECT_EQ(Selected(kCourseCombo), L"Maths");
    EXPECT_EQ(Selected(kTeacherCombo), L"Ms Lin");
    // The teacher cannot be chosen by hand; it follows from the class and the course.
    EXPECT_FALSE(IsWindowEnabled(Item(kTeacherCombo)));
    EXPECT_EQ(Text(kStatus), Irs(L"UnLogin"));
    EXPECT_EQ(Text(kLoginButton), Irs(L"Login"));
    Choose(kCourseCombo, 1);
    EXPECT_EQ(Selected(kTeacherCombo), L"Mr Wang");
    // Music is taught by Mr Wang in 3A and by Ms Lin in 3B, so the teacher depends on the pair of
    // class and course, not on the course alone.
    Choose(kClassCombo, 1);
    EXPECT_EQ(Items(kCourseCombo), std::vector<std::wstring>{L"Music"});
    EXPECT_EQ(Selected(kTeacherCombo), L"Ms Lin");
    EXPECT_TRUE(boxes.empty());
}

// One round trip: a login that fills the session and starts the polling thread, then a logout with
// the same button that empties the one and stops the other.
TEST_F(LoginDialog, LogInAndOutAsATeacherDoes) {
    StoreWithClasses store;
    Open();
    TakeHostModes();
    // Moves off the preselected Maths, so the session below must hold the teacher's choice and not
    // the default.
    Choose(kCourseCombo, 1);
    Click(kLoginButton);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{1, 3}}));
    EXPECT_FALSE(IsWindowVisible(pollroom::LoginWindowForTests()));
    CIrsSession* session = CIrsSession::GetInstance();
    EXPECT_STREQ(session->m_class.class_name, "Class 3A");
    EXPECT_STREQ(session->m_course.course_name, "Music");
    EXPECT_STREQ(session->m_teacher.teacher_name, "Mr Wang");
    EXPECT_EQ(session->m_students.size(), 3u);
    EXPECT_TRUE(pollroom::PollingThreadRuns());
    // The dialog is hidden by now, but its controls still exist and can be read.
    EXPECT_EQ(Text(kStatus), Irs(L"Logined"));
    EXPECT_EQ(Text(kLoginButton), Irs(L"QuitLogin"));
    EXPECT_FALSE(IsWindowEnabled(Item(kClassCombo)));

    facade->RunInterActive(IRS_MODE_LOGIN, 0);
    // Opening the dialog while logged in reports {1, 1}; the opener table in the controller tests
    // has {1, 2} for the logged-out case.
    EXPECT_EQ(TakeHostModes(), (HostCalls{{1, 1}}));
    // While logged in this button logs out, and the host hears {1, 4} where the login gave {1, 3}.
    Click(kLoginButton);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{1, 4}}));
    EXPECT_TRUE(session->m_students.empty());
    EXPECT_FALSE(pollroom::PollingThreadRuns());
    EXPECT_EQ(Text(kLoginButton), Irs(L"Login"));
    EXPECT_TRUE(IsWindowEnabled(Item(kClassCombo)));
    EXPECT_FALSE(IsWindowVisible(pollroom::LoginWindowForTests()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LoginDialog, ThePictureButtonsCarryTheirPicturesTipsAndClicks) {
    StoreWithClasses store;
    const HWND dialog = Open();
    ExpectPictureButtons(dialog, {{kLoginButton, {30374, 30375, 30375, 30374}, Irs(L"Login")},
                                  {kCloseButton, {30374, 30375, 30375, 30374}, Irs(L"Close")},
                                  {kCornerButton, {30376, 30378, 30378, 30376}, L""}});
    RECT corner{}, window{};
    GetWindowRect(Item(kCornerButton), &corner);
    GetWindowRect(dialog, &window);
    // Taken relative to the window's corner, so the result does not depend on where on the screen
    // the dialog opened.
    EXPECT_EQ(std::vector<LONG>({corner.left - window.left, corner.top - window.top, corner.right - corner.left,
                                 corner.bottom - corner.top}),
              std::vector<LONG>({256, 10, 30, 27}));  // the template's place moved by (10, 5)
    Click(kCornerButton);  // no action
    EXPECT_TRUE(IsWindowVisible(dialog));
    Click(kLoginButton);
    // Login turns this button into the logout button, and both its tooltip and the caption it
    // draws must follow.
    EXPECT_EQ(PictureButtonOf(dialog, kLoginButton)->GetTooltip(), Irs(L"QuitLogin"));
    std::wstring caption;
    PictureButtonOf(dialog, kLoginButton)->GetBtnText(caption);
    EXPECT_EQ(caption, Irs(L"QuitLogin"));
    facade->RunInterActive(IRS_MODE_LOGIN, 0);
    RunUntilIdle();
    Click(kCloseButton);
    EXPECT_FALSE(IsWindowVisible(dialog));
    // Closing hides the dialog without logging out.
    EXPECT_EQ(Text(kStatus), Irs(L"Logined"));
}

// The window's region has corners of radius 5: a point just inside a corner's square misses the
// window, one on the edge beside the corner hits it.
TEST_F(LoginDialog, TheRoundedCornersAreNotPartOfTheWindow) {
    StoreWithClasses store;
    const HWND dialog = Open();
    RECT r{};
    GetWindowRect(dialog, &r);
    // Right and bottom of a window rectangle lie just outside it, so r.right - 1 and r.bottom - 1
    // are its last pixels. The points are given in screen coordinates.
    const struct {
        POINT at;
        bool hits;
    } cases[] = {
        {{r.left + 1, r.top}, false},         {{r.left, r.top + 1}, false},
        {{r.right - 2, r.top}, false},        {{r.right - 1, r.bottom - 1}, false},
        {{r.left, r.bottom - 1}, false},      {{r.left, r.top + 12}, true},
        {{r.left + 12, r.top}, true},         {{r.right - 1, r.bottom - 12}, true},
        {{r.left + 140, r.bottom - 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x - r.left) + "," + std::to_string(c.at.y - r.top));
        // WindowFromPoint respects a window's region, so a point cut off by a rounded corner finds
        // whatever lies behind the dialog.
        const HWND hit = WindowFromPoint(c.at);
        // A point on a control finds the control and not the dialog, so children count as hits as
        // well.
        EXPECT_EQ(hit == dialog || IsChild(dialog, hit), c.hits);
    }
    const uint32_t corner = osui::GrabWindowPixels(dialog).At(0, 0);
    EXPECT_EQ(corner >> 24, 0u);  // nothing drawn outside the region
}

// The same class chosen again leaves the course chosen under it; a course taught in several rows shows
// the first row's teacher; course names come from the store's code page.
TEST_F(LoginDialog, ClassAndCourseChoicesFollowTheStoredRows) {
    StoreWithClasses store;
    Pollstore* data = Pollstore::GetInstance();
    ASSERT_EQ(data->Init(), POLLSTORE_OK);
    st_CourseInfo chinese{};
    // The name is stored as code page 936 bytes. The copy leaves out the terminator and relies on
    // the zeroed struct for it.
    const std::string name = os::ToCp936(L"语文");
    std::memcpy(chinese.course_name, name.data(), name.size());
    data->AddCourse(chinese);
    // Ties class, course and teacher together by id, so the course must have been added before its
    // row is made.
    const auto assign = [&](const st_ClassInfo& c, const st_CourseInfo& k, const st_TeacherInfo& t) {
        st_ClassCourseTeacher row{};
        std::strcpy(row.class_id, c.class_id);
        std::strcpy(row.course_id, k.course_id);
        std::strcpy(row.teacher_id, t.teacher_id);
        ASSERT_EQ(data->AddClassCourseTeacher(row), POLLSTORE_OK);
    };
    assign(store.classB, store.music, store.wang);  // a second row for 3B's music: Ms Lin stays
    assign(store.classB, chinese, store.wang);
    // Closed before the dialog opens, since the dialog opens the store itself.
    data->Close();
    Open();
    Choose(kClassCombo, 1);
    EXPECT_EQ(Items(kCourseCombo), (std::vector<std::wstring>{L"Music", L"语文"}));
    EXPECT_EQ(Selected(kTeacherCombo), L"Ms Lin");
    Choose(kCourseCombo, 1);
    EXPECT_EQ(Selected(kTeacherCombo), L"Mr Wang");
    // The list is opened and closed with no key pressed in between, so the selection does not move
    // and the course must stay.
    Choose(kClassCombo, 1);  // the same class again
    EXPECT_EQ(Selected(kCourseCombo), L"语文");
    EXPECT_EQ(Selected(kTeacherCombo), L"Mr Wang");
    // A different class does reset the course: it goes back to the first one, Maths.
    Choose(kClassCombo, 0);
    EXPECT_EQ(Selected(kCourseCombo), L"Maths");
}

// A language change gives the buttons, labels and status the new language's texts.
TEST_F(LoginDialog, ALanguageChangeRelabelsTheDialog) {
    StoreWithClasses store;
    const HWND dialog = Open();
    std::vector<std::wstring> captions;
    for (uint16_t language : {uint16_t(1033), uint16_t(2052)}) {
        SCOPED_TRACE(language);
        // The texts are loaded anew, and RunUntilIdle then lets the open dialog take up the change
        // before it is checked.
        ASSERT_EQ(ReInitTextModule(language), 1);
        RunUntilIdle();
        // Irs reads the expected text after the switch, so dialog and expectation must both be in
        // the new language. The comparison of the two captions at the end rules out that nothing
        // changed at all.
        EXPECT_EQ(PictureButtonOf(dialog, kLoginButton)->GetTooltip(), Irs(L"Login"));
        EXPECT_EQ(PictureButtonOf(dialog, kCloseButton)->GetTooltip(), Irs(L"Close"));
        std::wstring caption;
        PictureButtonOf(dialog, kCloseButton)->GetBtnText(caption);
        EXPECT_EQ(caption, Irs(L"Close"));
        EXPECT_EQ(Text(kStatus), Irs(L"UnLogin"));
        EXPECT_EQ(Text(5038), Irs(L"Class"));
        captions.push_back(caption);
    }
    EXPECT_NE(captions[0], captions[1]);  // the two languages differ
}

TEST_F(LoginDialog, ReturnLogsInAndEscapeCloses) {
    StoreWithClasses store;
    const HWND dialog = Open();
    wbtesting::Input::Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(dialog));
    Open();
    TakeHostModes();
    // Return is pressed in a combo, not on the login button, and must log in all the same.
    SetFocus(Item(kCourseCombo));
    wbtesting::Input::Key(VK_RETURN);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{1, 3}}));
}

TEST_F(LoginDialog, StoreThatDoesNotOpen) {
    wbtesting::TempDir dir;
    // A folder stands where the database file should be, so the store cannot be opened.
    std::filesystem::create_directories(dir / "taken.db");
    pollcellar::SetDatabaseFile((dir / "taken.db").string());
    Open();
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"connect db error"});
    EXPECT_TRUE(Items(kClassCombo).empty());
    TakeHostModes();
    Click(kLoginButton);
    // A failed opening leaves the dialog usable. The login attempt then gets its own message, and
    // the host is told nothing.
    EXPECT_EQ(boxes.back(), Irs(L"MsgError"));
    EXPECT_EQ(TakeHostModes(), HostCalls{});
    // Ends the redirection to the path inside this test's temporary folder.
    pollcellar::SetDatabaseFile({});
}

TEST_F(LoginDialog, NoCurrentClassSelectsNothingAndLoginAsksForIt) {
    StoreWithClasses store;
    {
        Pollstore* direct = Pollstore::GetInstance();
        ASSERT_EQ(direct->Init(), POLLSTORE_OK);
        EmbeddedDB* db = EmbeddedDBFactory::GetInstance()->CreateObject(1);
        ASSERT_TRUE(db->Open());
        // Removes the record of the current class, leaving the classes themselves in place.
        ASSERT_EQ(db->Execute("DELETE FROM CURRENT_CLASS_SET", STMT_DELETE), EMBEDDED_DB_OK);
        // The deletion has to be committed, and both connections given up, before the dialog reads
        // the store.
        ASSERT_TRUE(db->Commit());
        db->Release();
        direct->Close();
    }
    const HWND dialog = Open();
    EXPECT_EQ(Items(kClassCombo).size(), 2u);
    // Both classes are offered but none is selected, so there are no courses to list either.
    EXPECT_EQ(Selected(kClassCombo), L"<none>");
    EXPECT_TRUE(Items(kCourseCombo).empty());
    TakeHostModes();
    Click(kLoginButton);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Irs(L"MsgError")});
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(TakeHostModes(), HostCalls{});
    // After the refused login the same dialog can still be used. From no selection, entry 1 is
    // reached with two presses of Down.
    Choose(kClassCombo, 1);
    Click(kLoginButton);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{1, 3}}));
    EXPECT_STREQ(CIrsSession::GetInstance()->m_class.class_name, "Class 3B");
}

// The text written as ReceiveChannel and the channel the session must have after login.
struct ChannelCase {
    const char* name;
    const char* value;  // null: no file
    int channel;
};

void PrintTo(const ChannelCase& c, std::ostream* out) {
    *out << c.name;
}

class ChannelSetting : public LoginDialog, public testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelSetting, ReadAtLogin) {
    StoreWithClasses store;
    if (GetParam().value) WriteChannel(GetParam().value);
    // A starting value that no row with a file expects, so that a kept channel can be told from
    // the fallback 1 and from a value read.
    CIrsSession::GetInstance()->m_nReceiveChannel = 7;
    Open();
    TakeDeviceCalls();
    Click(kLoginButton);
    EXPECT_EQ(CIrsSession::GetInstance()->m_nReceiveChannel, GetParam().channel);
    const std::string set = "SetChannelMode " + std::to_string(GetParam().channel);
    bool told = false;
    // Searched for among the calls and not compared as a whole list, because login makes other
    // receiver calls as well.
    for (const std::string& call : TakeDeviceCalls()) told |= call == set;
    EXPECT_TRUE(told);
}

// Both sides of the limits: 28 is taken as it is, while 29, 0 and -1 become 1. Without a file the
// session keeps its 7.
INSTANTIATE_TEST_SUITE_P(Values, ChannelSetting,
                         testing::Values(ChannelCase{"Zero", "0", 1}, ChannelCase{"TwentyNine", "29", 1},
                                         ChannelCase{"MinusOne", "-1", 1}, ChannelCase{"TwentyEight", "28", 28},
                                         ChannelCase{"Five", "5", 5}, ChannelCase{"NoFileKeepsIt", nullptr, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands for the question object until the page objects have their own: a resource object of category
// "irstest" with a test record.
class TestQuestion final : public CGraphicResObject {
public:
    explicit TestQuestion(std::wstring id) : CGraphicResObject(L"irstest") { info.testId = std::move(id); }
    IGraphicObject* Clone() override { return new TestQuestion(info.testId); }
    // Hands out a copy of the record, so the caller's changes come back solely through SetTestId.
    int32_t GetTestInfo(QuestionTestInfo& out) override {
        out = info;
        return 1;
    }
    // The collection writes the stored test's id back here, and the tests read it from info. A
    // null id is taken as an empty one.
    int32_t SetTestId(const wchar_t* id) override {
        info.testId = id ? id : L"";
        return 1;
    }
    QuestionTestInfo info;

protected:
    const wchar_t* TypeName() const override { return L"irstest"; }
    const wchar_t* CategoryName() const override { return L"irstest"; }
};

TEST_F(LoginDialog, QuestionsOfTheDocumentAreStoredOnce) {
    StoreWithClasses store;
    os::SetLibraryFolderForTests("");
    // The document service is fetched from the kernel, so the platform must be up first;
    // ExitPlatform at the end is its counterpart.
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    IKernelService* service = nullptr;
    Util::Kernel::GetService(SERVICE_DATA_MGR, &service);
    auto* documents = static_cast<IDocvault*>(service);
    ASSERT_NE(documents, nullptr);
    IDrawPage* first = documents->NewDocument();
    ASSERT_NE(first, nullptr);
    std::vector<TestQuestion*> questions;
    // The entries are evaluated from left to right, so the new page 1 exists before page 2 is
    // inserted after it.
    std::vector<IDrawPage*> pages{first, documents->InsertPage(1, 0xFFFFFFFF), documents->InsertPage(2, 0xFFFFFFFF)};
    for (size_t i = 0; i < pages.size(); ++i) {
        ASSERT_NE(pages[i], nullptr);
        auto* question = new TestQuestion(L"unknown" + std::to_wstring(i));
        question->info.modelAnswer = L"A";
        question->info.score = 2.5f;
        // Gives the second question a course of its own and leaves the others without one, so both
        // kinds pass through the collection.
        if (i == 1) question->info.courseName = L"Physics";
        pages[i]->AddObject(question, true);
        // The pointers are kept in order to read the ids after the login, while the document still
        // exists.
        questions.push_back(question);
    }
    ASSERT_EQ(documents->GetPageCount(), 3);

    Open();
    Click(kLoginButton);  // the first collection
    EXPECT_EQ(store.Count("TESTS"), 3);
    Pollstore* check = Pollstore::GetInstance();
    for (TestQuestion* question : questions) {
        const std::string id(question->info.testId.begin(), question->info.testId.end());
        // The 8 characters of an id such as "unknown0" have been replaced by a 20-character id
        // from the store, under which JudgeTest finds the test.
        EXPECT_EQ(id.size(), 20u);
        EXPECT_TRUE(check->JudgeTest(id.c_str()));
    }
    // The questions now carry ids the store knows, so they are recognised and the count stays at
    // 3.
    facade->Put2Sql();  // a second collection adds none
    EXPECT_EQ(store.Count("TESTS"), 3);
    Util::Kernel::ExitPlatform();
}

// Texts longer than their fields: a course name is cut before the double-byte character that does not
// fit whole, and an id too long for the store is no stored test's, even one its cut would name.
TEST_F(LoginDialog, CutFieldsKeepWholeCharactersAndALongIdMatchesNoStoredTest) {
    StoreWithClasses store;
    Pollstore* data = Pollstore::GetInstance();
    ASSERT_EQ(data->Init(), POLLSTORE_OK);
    st_Test stored{};
    // Adding the test fills in its id, which the question below needs in order to carry one that
    // nearly matches.
    ASSERT_EQ(data->AddTest(stored), POLLSTORE_OK);
    const std::string storedId = stored.test_id;
    ASSERT_EQ(storedId.size(), 20u);
    data->Close();
    os::SetLibraryFolderForTests("");
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    auto* documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
    ASSERT_NE(documents, nullptr);
    IDrawPage* page = documents->NewDocument();
    ASSERT_NE(page, nullptr);
    // The stored id with a 7 added has 21 characters. Cut to 20 it would equal the stored id, and
    // the question would wrongly be taken for that test.
    auto* question = new TestQuestion(std::wstring(storedId.begin(), storedId.end()) + L"7");
    question->info.courseName = L"x" + std::wstring(26, L'语');  // 53 bytes for a field of 50
    question->info.modelAnswer = L"A";
    page->AddObject(question, true);
    Open();
    Click(kLoginButton);
    // One test was there before and the question adds a second. Had the cut id matched, the count
    // would still be 1.
    EXPECT_EQ(store.Count("TESTS"), 2) << "stored anew, not taken for the stored test";
    const std::string newId(question->info.testId.begin(), question->info.testId.end());
    EXPECT_EQ(newId.size(), 20u);
    EXPECT_NE(newId, storedId);
    // The cast to BLOB makes length count bytes. One byte for "x" and 24 characters of two bytes
    // make 49; a 25th would need 51, more than the field's 50.
    EXPECT_EQ(store.Count("TESTS WHERE length(CAST(course_name AS BLOB)) = 49"), 1);  // "x" and 24 whole
    Util::Kernel::ExitPlatform();
}

}  // namespace
}  // namespace pollroomtest
