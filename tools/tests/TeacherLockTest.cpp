// The teacher lock: the entry rules, the settings window's checks in order, arming and unlocking, and
// the keyboard filter over the keys the layer delivers.
#include <cwctype>
#include <filesystem>

#include "ToolFixture.h"
#include "artbank/PicRes.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "artbank/TextRes.h"
#include "gadgetry/TeacherLock.h"
#include "osui/Controls.h"
#include "osui/Input.h"
#include "wbtesting/Waits.h"
#include "widgetry/Buttons.h"
#include "widgetry/FontPanel.h"
#include "widgetry/MsgBox.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

TEST(LockEntry, SpacesGoAndLettersAreLowerCased) {
    EXPECT_EQ(NormaliseLockEntry(L" Ab C1 "), L"abc1");
    EXPECT_EQ(NormaliseLockEntry(L""), L"");
}

TEST(LockEntry, RefusalsInTheirOrder) {
    struct Case {
        const wchar_t *first, *second, *refusal;
    } cases[] = {
        {L"ab-1", L"", L"InValidateWord"},  // the character check comes before the empty check
        {L"", L"abc", L"InValidateWord"},
        {L"abc", L"", L"InValidateWord"},
        {L"abc", L"abd", L"NotSame"},
        {L"abc1", L"abc1", nullptr},
    };
    for (const Case& c : cases) {
        const wchar_t* refusal = RefuseLockSettings(c.first, c.second);
        EXPECT_EQ(refusal ? std::wstring(refusal) : L"", c.refusal ? std::wstring(c.refusal) : L"") << c.first;
    }
}

TEST(LockKeys, OnlyLettersDigitsKeypadDigitsAndBackspacePass) {
    // Enter confirms the entry: without it a lock whose OK cannot be reached would keep the teacher out.
    for (UINT vk :
         {UINT('0'), UINT('9'), UINT('A'), UINT('Z'), UINT(48), UINT(90), VK_NUMPAD0, VK_NUMPAD0 + 9, VK_BACK, VK_RETURN})
        EXPECT_TRUE(LockKeyPasses(vk)) << vk;
    for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU, 0x5BU /* left Windows */, 0x5CU, VK_ESCAPE, VK_TAB, VK_F1,
                    VK_F12, VK_SPACE, 47U, 91U, 106U})
        EXPECT_FALSE(LockKeyPasses(vk)) << vk;
}

class TeacherLock : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ResetTeacherLockForTests();
        AnswerModals([this](osui::ModalRequest& request) -> std::optional<intptr_t> {
            auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window));
            messages.push_back(box ? box->m_strMsg : request.text);
            return IDOK;
        });
    }
    void TearDown() override {
        ResetTeacherLockForTests();
        ToolTest::TearDown();
    }
    void Run() {
        tools.RunTool(TOOL_TEACHER_LOCK, nullptr);
        RunUntilIdle();
    }
    CTeacherLockSet& Settings() { return *TeacherLockSettings(); }
    CTeacherLock& Lock() { return *TeacherLockWindow(); }
    void Fill(HWND window, UINT field, const std::wstring& text) {
        SetWindowTextW(GetDlgItem(window, int(field)), text.c_str());
    }
    std::wstring Field(HWND window, UINT field) {
        wchar_t text[64]{};
        GetWindowTextW(GetDlgItem(window, int(field)), text, 64);
        return text;
    }
    void SetPassword(const std::wstring& first, const std::wstring& second) {
        Fill(Settings().m_hWnd, CTeacherLockSet::kPasswordField, first);
        Fill(Settings().m_hWnd, CTeacherLockSet::kConfirmField, second);
        Settings().Confirm();
        RunUntilIdle();
    }
    // A key as the desktop gives it: its characters only when the key-down was let through.
    void TypeKey(UINT vk, wchar_t ch) {
        if (osui::DeliverKey(vk, true) && ch) osui::DeliverChar(ch);
        RunUntilIdle();
        osui::DeliverKey(vk, false);
        RunUntilIdle();
    }
    std::vector<std::wstring> messages;
};

TEST_F(TeacherLock, FirstRunShowsTheSettingsWithSixCharacterFields) {
    Run();
    ASSERT_NE(TeacherLockSettings(), nullptr);
    EXPECT_TRUE(Settings().IsWindowVisible());
    EXPECT_EQ(TeacherLockWindow(), nullptr);
    RECT r;
    Settings().GetWindowRect(&r);
    EXPECT_EQ(r.left, 1920 / 2 - 176);
    EXPECT_EQ(r.right - r.left, 352);
    for (UINT field : {CTeacherLockSet::kPasswordField, CTeacherLockSet::kConfirmField}) {
        ::SetFocus(GetDlgItem(Settings().m_hWnd, int(field)));
        wbtesting::Input::Type(L"abcdefgh");
        RunUntilIdle();
        EXPECT_EQ(Field(Settings().m_hWnd, field), L"abcdef") << "the settings take what the lock can take";
    }
    EXPECT_EQ(HostCommands().front(), (std::pair<WPARAM, LPARAM>{HOST_CMD_TOOL_OPENED, 0}));
}

TEST_F(TeacherLock, RefusedEntriesKeepTheSettingsOpen) {
    Run();
    SetPassword(L"ab-c", L"ab-c");
    SetPassword(L"abc", L"abd");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], GetText(L"InValidateWord"));
    EXPECT_EQ(messages[1], GetText(L"NotSame"));
    EXPECT_TRUE(Settings().IsWindowVisible());
    EXPECT_EQ(Field(Settings().m_hWnd, CTeacherLockSet::kPasswordField), L"abc") << "fields stay as typed";
    EXPECT_FALSE(LockPasswordSet());
}

TEST_F(TeacherLock, CancelLeavesNoPasswordAndTheNextRunShowsTheSettings) {
    Run();
    Settings().Abandon();
    RunUntilIdle();
    EXPECT_FALSE(Settings().IsWindowVisible());
    EXPECT_FALSE(LockPasswordSet());
    Run();
    EXPECT_TRUE(Settings().IsWindowVisible());
    EXPECT_EQ(TeacherLockWindow(), nullptr);
}

TEST_F(TeacherLock, ThePasswordLocksAndOpensTypedInEitherCase) {
    Run();
    SetPassword(L"Ab 1", L"aB1");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Settings().IsWindowVisible());
    ASSERT_NE(TeacherLockWindow(), nullptr);
    EXPECT_TRUE(Lock().IsWindowVisible());
    EXPECT_TRUE(LockKeyboardFilterOn());
    RECT r;
    Lock().GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 1920);
    EXPECT_EQ(r.bottom - r.top, 1080);

    Fill(Lock().m_hWnd, CTeacherLock::kEntryField, L"ab2");
    Lock().Unlock();
    RunUntilIdle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], GetText(L"PWError"));
    EXPECT_TRUE(Lock().IsWindowVisible());
    EXPECT_TRUE(LockKeyboardFilterOn()) << "a wrong password keeps the filter";

    Fill(Lock().m_hWnd, CTeacherLock::kEntryField, L"AB1");
    Lock().Unlock();
    RunUntilIdle();
    EXPECT_FALSE(Lock().IsWindowVisible());
    EXPECT_FALSE(LockKeyboardFilterOn());

    Run();  // a later run locks at once
    EXPECT_TRUE(Lock().IsWindowVisible());
    EXPECT_TRUE(LockKeyboardFilterOn());
    EXPECT_EQ(Field(Lock().m_hWnd, CTeacherLock::kEntryField), L"") << "arming clears the entry";
    Fill(Lock().m_hWnd, CTeacherLock::kEntryField, L"ab1");
    Lock().Unlock();
    EXPECT_FALSE(Lock().IsWindowVisible());
}

TEST_F(TeacherLock, ResetClearsTheEntry) {
    Run();
    SetPassword(L"abc", L"abc");
    Fill(Lock().m_hWnd, CTeacherLock::kEntryField, L"xy");
    Lock().Button(CTeacherLock::kReset)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Lock().Button(CTeacherLock::kReset)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    RunUntilIdle();
    EXPECT_EQ(Field(Lock().m_hWnd, CTeacherLock::kEntryField), L"");
}

TEST_F(TeacherLock, StoppingToolsLeavesBothWindows) {
    Run();
    SetPassword(L"abc", L"abc");
    EXPECT_EQ(tools.StopTool(TOOL_TEACHER_LOCK), 1);
    tools.StopAllTool();
    RunUntilIdle();
    ASSERT_NE(TeacherLockSettings(), nullptr);
    ASSERT_NE(TeacherLockWindow(), nullptr);
    EXPECT_TRUE(Lock().IsWindowVisible());
    EXPECT_TRUE(LockKeyboardFilterOn());
    EXPECT_EQ(tools.IsRunIng(TOOL_TEACHER_LOCK), 0);
}

TEST_F(TeacherLock, OnlyLettersDigitsAndBackspaceReachTheArmedLock) {
    Run();
    SetPassword(L"abc", L"abc");
    ::SetFocus(GetDlgItem(Lock().m_hWnd, int(CTeacherLock::kEntryField)));
    TypeKey('A', L'a');
    TypeKey(VK_TAB, L'\t');
    TypeKey(VK_ESCAPE, 0x1B);
    TypeKey(VK_NUMPAD0 + 7, L'7');
    TypeKey(VK_SPACE, L' ');
    TypeKey('B', L'b');
    TypeKey(VK_BACK, L'\b');
    TypeKey('C', L'c');
    EXPECT_EQ(Field(Lock().m_hWnd, CTeacherLock::kEntryField), L"a7c");
    EXPECT_EQ(::GetFocus(), GetDlgItem(Lock().m_hWnd, int(CTeacherLock::kEntryField))) << "Tab moved nothing";

    Fill(Lock().m_hWnd, CTeacherLock::kEntryField, L"abc");
    Lock().Unlock();
    RunUntilIdle();
    EXPECT_TRUE(osui::DeliverKey(VK_TAB, true)) << "unlocked, keys pass again";
    osui::DeliverKey(VK_TAB, false);
}

// Armed, then opened as a teacher does it: the password typed at the keyboard and Enter; a wrong one
// with Enter keeps the lock.
TEST_F(TeacherLock, EnterConfirmsThePasswordTypedAtTheLock) {
    Run();
    ::SetFocus(GetDlgItem(Settings().m_hWnd, int(CTeacherLockSet::kPasswordField)));
    for (wchar_t c : std::wstring(L"ab1")) TypeKey(UINT(std::towupper(c)), c);
    ::SetFocus(GetDlgItem(Settings().m_hWnd, int(CTeacherLockSet::kConfirmField)));
    for (wchar_t c : std::wstring(L"ab1")) TypeKey(UINT(std::towupper(c)), c);
    TypeKey(VK_RETURN, L'\r');
    ASSERT_NE(TeacherLockWindow(), nullptr) << "Enter in the settings sets the password";
    ASSERT_TRUE(Lock().IsWindowVisible());
    EXPECT_EQ(::GetFocus(), GetDlgItem(Lock().m_hWnd, int(CTeacherLock::kEntryField)));
    for (wchar_t c : std::wstring(L"ab2")) TypeKey(UINT(std::towupper(c)), c);
    TypeKey(VK_RETURN, L'\r');
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], GetText(L"PWError"));
    EXPECT_TRUE(Lock().IsWindowVisible());
    Lock().Reset();
    for (wchar_t c : std::wstring(L"ab1")) TypeKey(UINT(std::towupper(c)), c);
    TypeKey(VK_RETURN, L'\r');
    EXPECT_FALSE(Lock().IsWindowVisible());
    EXPECT_FALSE(LockKeyboardFilterOn());
}

// The keyboard button of either window starts the on-screen keyboard and leaves the typing in the field.
TEST_F(TeacherLock, TheKeyboardButtonsStartTheOnScreenKeyboard) {
    const std::string mark = (folder.path() / "keyboard-started").string();
    widgetry::SetOnScreenKeyboard({L"/usr/bin/touch", os::FromUtf8(mark)});
    const auto press = [&](CLockWindowBase& window, UINT id) {
        std::filesystem::remove(mark);
        CPngButton* button = window.Button(id);
        button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        RunUntilIdle();
        // The child runs on its own.
        return wbtesting::WaitUntil([&] { return std::filesystem::exists(mark); });
    };
    Run();
    EXPECT_TRUE(press(Settings(), CTeacherLockSet::kTouchKeyboard));
    EXPECT_EQ(::GetFocus(), GetDlgItem(Settings().m_hWnd, int(CTeacherLockSet::kPasswordField)));
    SetPassword(L"abc", L"abc");
    EXPECT_TRUE(press(Lock(), CTeacherLock::kTouchKeyboard));
    EXPECT_EQ(::GetFocus(), GetDlgItem(Lock().m_hWnd, int(CTeacherLock::kEntryField)));
    widgetry::SetOnScreenKeyboard({});
}

// The buttons show their pictures over the window's background (the picture module's 70061 to 70070).
class TeacherLockPictures : public TeacherLock {
protected:
    void SetUp() override {
        TeacherLock::SetUp();
        ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
    }
    void TearDown() override {
        artbank::EndPictureModule();
        TeacherLock::TearDown();
    }
    // Pixels of the button's rectangle that differ clearly from the window's background just left of it.
    static int Drawn(CLockWindowBase& window, UINT id) {
        RunUntilIdle();
        const osui::Pixels shown = osui::GrabWindowPixels(window.m_hWnd);
        RECT r{};
        ::GetWindowRect(window.Button(id)->m_hWnd, &r);
        RECT w{};
        ::GetWindowRect(window.m_hWnd, &w);
        r = RECT{r.left - w.left, r.top - w.top, r.right - w.left, r.bottom - w.top};
        const uint32_t beside = shown.At(r.left - 3, (r.top + r.bottom) / 2);
        const auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
        int drawn = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t c = shown.At(x, y);
                int difference = 0;
                for (int shift : {0, 8, 16}) difference += std::abs(channel(c, shift) - channel(beside, shift));
                drawn += difference > 60;
            }
        return drawn;
    }
    static void RunUntilIdle() { osui::PumpUntilIdle(); }
};

TEST_F(TeacherLockPictures, BothWindowsDrawTheirButtons) {
    Run();
    for (UINT id : {CTeacherLockSet::kOk, CTeacherLockSet::kCancel, CTeacherLockSet::kTouchKeyboard})
        EXPECT_GT(Drawn(Settings(), id), 100) << "settings button " << id;
    SetPassword(L"abc", L"abc");
    for (UINT id : {CTeacherLock::kOk, CTeacherLock::kReset, CTeacherLock::kTouchKeyboard})
        EXPECT_GT(Drawn(Lock(), id), 100) << "lock button " << id;
}

}  // namespace

namespace {

// A wrong password as a teacher meets it: the box takes Enter from the keyboard, and the entry is empty
// for the next try, with the typing in it.
TEST_F(TeacherLock, TheWrongPasswordBoxTakesEnterAndTheEntryStartsAgain) {
    Run();
    SetPassword(L"ab1", L"ab1");
    bool boxHadTheKeys = false, enterSent = false, upAfterEnter = false;
    AnswerModals([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window));
        if (!box) return IDOK;
        if (enterSent) {
            upAfterEnter = true;
            return IDOK;
        }
        const HWND focus = ::GetFocus();
        boxHadTheKeys = focus == box->m_hWnd || ::IsChild(box->m_hWnd, focus);
        enterSent = osui::DeliverKey(VK_RETURN, true);
        osui::DeliverKey(VK_RETURN, false);
        return std::nullopt;  // the box stays up for the key
    });
    const HWND entry = GetDlgItem(Lock().m_hWnd, int(CTeacherLock::kEntryField));
    ::SetFocus(entry);
    for (wchar_t c : std::wstring(L"xy")) TypeKey(UINT(std::towupper(c)), c);
    TypeKey(VK_RETURN, L'\r');
    EXPECT_TRUE(enterSent) << "the filter lets Enter through";
    EXPECT_TRUE(boxHadTheKeys);
    EXPECT_FALSE(upAfterEnter) << "Enter answered the box";
    EXPECT_TRUE(Lock().IsWindowVisible());
    EXPECT_TRUE(LockKeyboardFilterOn());
    EXPECT_EQ(Field(Lock().m_hWnd, CTeacherLock::kEntryField), L"");
    EXPECT_EQ(::GetFocus(), entry);
}

// Both windows say what to type in their fields, and the settings' labels stand inside the window.
TEST_F(TeacherLock, TheFieldsCueWhatToTypeAndTheLabelsAreInside) {
    const auto cue = [](HWND window, UINT field) {
        wchar_t text[64]{};
        ::SendMessage(GetDlgItem(window, int(field)), EM_GETCUEBANNER, WPARAM(text), 64);
        return std::wstring(text);
    };
    Run();
    EXPECT_EQ(cue(Settings().m_hWnd, CTeacherLockSet::kPasswordField), GetText(L"LockSetWord"));
    EXPECT_EQ(cue(Settings().m_hWnd, CTeacherLockSet::kConfirmField), GetText(L"LockReSetWord"));
    RECT client{};
    Settings().GetClientRect(&client);
    for (UINT label : {CTeacherLockSet::kPasswordLabel, CTeacherLockSet::kConfirmLabel}) {
        RECT r{}, field{};
        GetWindowRect(GetDlgItem(Settings().m_hWnd, int(label)), &r);
        GetWindowRect(GetDlgItem(Settings().m_hWnd, int(CTeacherLockSet::kPasswordField)), &field);
        POINT topLeft{r.left, r.top};
        Settings().ScreenToClient(&topLeft);
        EXPECT_GE(topLeft.x, 0) << label;
        EXPECT_LE(r.right, field.left) << "beside the field, not under it";
    }
    SetPassword(L"ab1", L"ab1");
    EXPECT_EQ(cue(Lock().m_hWnd, CTeacherLock::kEntryField), GetText(L"LockSetWord"));
}

}  // namespace
