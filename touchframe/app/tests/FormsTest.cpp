// The settings form's caption rule and Save, the about form's labels, the diagnose link and the
// password check.
#include "oscore/Process.h"
#include "oscore/Profile.h"
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../../tests/SimFixture.h"
#include "quorvelapp/AboutForm.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/SmallForms.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/UserConfig.h"

namespace {

using namespace quorvel;

// With a maximum above two points, multi-touch captions carry the current count: points 2 of 10
// gives M_2, while a maximum of 2 gives the bare M. The no-single flag turns the mouse caption
// into the single one, and the unlisted mode 0x33 is captioned like mouse.
TEST(ConfigCaptionTest, ModeMaximumPointsAndNoSingleFlag) {
    ResetLanguageForTests();
    PutLanguageText("FormConfig.LabelTouchMode_Vaule_Single", "S");
    PutLanguageText("FormConfig.LabelTouchMode_Vaule_Multi", "M");
    PutLanguageText("FormConfig.LabelTouchMode_Vaule_Mouse", "H");
    const struct {
        uint8_t mode;
        int max, points;
        bool noSingle;
        const wchar_t* caption;
    } cases[] = {
        {TOUCH_MODE_SINGLE, 10, 10, false, L"S"}, {TOUCH_MODE_MULTI, 10, 10, false, L"M_10"},
        {TOUCH_MODE_MULTI, 10, 2, false, L"M_2"}, {TOUCH_MODE_MULTI, 2, 2, false, L"M"},
        {TOUCH_MODE_MOUSE, 10, 2, false, L"H"},   {TOUCH_MODE_MOUSE, 10, 2, true, L"S"},
        {0x33, 10, 2, false, L"H"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigForm::TouchModeCaption(c.mode, c.max, c.points, c.noSingle), c.caption) << int(c.mode);
    ResetLanguageForTests();
}

// Adds nothing to the fixture; it only gives the settings form's tests their own suite name over
// the simulated frame helpers.
class ConfigFormTest : public testing_support::SimFrameTest {};

// Picks from the reports a frame has received those with the given command in byte 1 and
// sub-command in byte 3, in the order written. The from index is a count taken earlier, so traffic
// before that moment is left out; with nothing written since, the result is empty.
std::vector<osdevice::SimReport> WrittenOf(const osdevice::SimulatedFrame& frame, uint8_t command, uint8_t sub,
                                           size_t from) {
    std::vector<osdevice::SimReport> out;
    const auto written = frame.Written();
    for (size_t i = from; i < written.size(); ++i)
        if (written[i][1] == command && written[i][3] == sub) out.push_back(written[i]);
    return out;
}

TEST_F(ConfigFormTest, AnUnchangedSaveSendsNothingAndAChangedOneOneSettingsWrite) {
    auto frame = AddFrame();
    Connect(1);
    BringUp(0);
    DirectForm banner;
    ConfigForm form(banner);
    form.Show();
    // Counted after the form is shown, so the reports of connecting, bringing up and showing stay
    // out of both checks below.
    const size_t before = frame->Written().size();
    form.ButtonSaveClick();
    EXPECT_EQ(frame->Written().size(), before);
    form.Control("TrackBarSmoothCoefficient").position = 15;
    form.Control("TrackBarRightKeyDelay").position = 4;
    WithTimePassing([&] {
        form.ButtonSaveClick();
        return 0;
    });
    // The unchanged save added nothing, so the earlier count still marks where the second save's
    // reports begin.
    const auto writes = WrittenOf(*frame, CMD_SETTINGS, SUB_SETTINGS_WRITE, before);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0][10], 15);                          // single-touch smoothing
    // The delay travels low byte first: position 4 gives 2000, which is 0x07D0, so byte 11 holds
    // 0xD0 and byte 12 holds 0x07.
    EXPECT_EQ(writes[0][11] | (writes[0][12] << 8), 2000);  // delay 4 x 500 ms
    // The values the test left alone go out in the same report: one write carries the settings
    // together, not just the two that changed.
    EXPECT_EQ(writes[0][13], 3);                           // tolerance
    EXPECT_EQ(writes[0][14], 1);                           // right button on
    EXPECT_EQ(writes[0][20], 8);                           // multi-touch smoothing
    EXPECT_EQ(frame->Model().smoothCoefficient, 15);
    // Besides the settings write, the changed save sends exactly one run-mode report with
    // sub-command 18.
    EXPECT_EQ(WrittenOf(*frame, CMD_RUN_MODE, 18, before).size(), 1u);
}

// A touch-mode change waits 7 s with one frame, 14 s with two, before it polls for the settings; the
// settings come back during the first poll's wait (as the connect pass would bring them).
class ModeChangeTest : public testing_support::SimFrameTest, public ::testing::WithParamInterface<int> {};

// The wait hook records each requested wait. With one frame the list is 500, seven times 1000,
// then 1000, 3000 and 2000; with two frames there are fourteen of the one-second waits in the
// middle.
TEST_P(ModeChangeTest, WaitsSevenSecondsPerFrameCountBeforePolling) {
    const int count = GetParam();
    for (int i = 0; i < count; ++i) AddFrame();
    Connect(count);
    BringUp(0);
    DirectForm banner;
    ConfigForm form(banner);
    const size_t seconds = count == 1 ? 7 : 14;
    std::vector<uint32_t> waits;
    form.SetWaitForTests([&](uint32_t ms) {
        waits.push_back(ms);
        // The first wait is the 500, followed by the one-second ones, so entry 2 + seconds is the
        // first poll's wait: the 9th with one frame, the 16th with two. Reading the settings there
        // lets the change find its answer and finish with RESULT_OK.
        if (waits.size() == 2 + seconds) ReadSettings(0, 1);
    });
    EXPECT_EQ(form.ChangeTouchMode(0, TOUCH_MODE_MOUSE, 2), RESULT_OK);
    std::vector<uint32_t> expected = {500};
    expected.insert(expected.end(), seconds, 1000);
    expected.insert(expected.end(), {1000, 3000, 2000});
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(banner.BannerColour(), BANNER_BLUE);
    EXPECT_FALSE(banner.Visible());
    EXPECT_EQ(frames[0]->Model().touchMode, TOUCH_MODE_MOUSE);
}

// One and two frames take the two sides of the 7 or 14 second choice.
INSTANTIATE_TEST_SUITE_P(Frames, ModeChangeTest, ::testing::Values(1, 2));

// A light is listed when a reading leaves the limits, with its values from both tables in
// hexadecimal; below the rule stand the averages of the two tables, by direction and board.
TEST_F(ConfigFormTest, TheCheckReportListsAnAbnormalLightOnceWithBothValues) {
    ResetLanguageForTests();
    PutLanguageText("FormConfig.DirectTitle", "Dir");
    PutLanguageText("FormConfig.BoardTitle", "Board");
    PutLanguageText("FormConfig.LightNumberTitle", "Light");
    PutLanguageText("FormConfig.ADValueTitle", "AD");
    auto model = testing_support::StandardModel();
    // The first group gives X three lights on board 1, the fourth gives Y two lights on board 3:
    // offsets 0 and 128 at 64 a board, counted from 1. The groups with a count of 0 add no lines
    // to the report.
    model.groups[0] = {0x2C00, 3};
    model.groups[1] = {0x2C00 + 64, 0};
    model.groups[2] = {0x2C00 + 64, 0};
    model.groups[3] = {0x2800 + 128, 2};
    model.groups[4] = {0, 0};
    model.groups[5] = {0, 0};
    model.config[0] = 0x10;  // X AD minimum
    model.config[1] = 0xF0;  // X AD maximum
    model.config[2] = 0x10;
    model.config[3] = 0xF0;
    AddFrame(model);
    Connect(1);
    BringUp(0);
    DirectForm banner;
    ConfigForm form(banner);
    // Entries past the first three X and two Y lights stay 0, which is under the minimum of 0x10,
    // yet they must not be reported: the group counts bound what is examined.
    _LIGHT_TABLE a{}, b{};
    // Only 0x05, the second X light in table b, lies outside 0x10 to 0xF0. Its partner 0x30 is in
    // range but is printed beside it.
    const uint8_t ax[3] = {0x20, 0x30, 0x40}, bx[3] = {0x22, 0x05, 0x40};
    for (int i = 0; i < 3; ++i) a.x[i] = ax[i], b.x[i] = bx[i];
    a.y[0] = b.y[0] = 0x50;
    a.y[1] = b.y[1] = 0x60;
    form.ShowPanelInfo();
    EXPECT_EQ(form.Control("LabelXBoardStart").caption, L"  1");
    EXPECT_EQ(form.Control("LabelYBoardStart").caption, L"  3");
    EXPECT_EQ(form.Control("LabelXSection1").caption, L"  3");
    EXPECT_EQ(form.Control("LabelYADMax").caption, L"0xF0");
    form.ShowCheckResult({a, b});
    std::vector<std::wstring> lines;
    for (const auto& line : form.Report()) lines.push_back(line.text);
    // Lights are numbered from 1, so index 1 prints as 002. The averages round down: 0x20 and 0x22
    // give 21, 0x30 and 0x05 give 53 / 2 = 26, printed as 1A. Comparing the whole list also proves
    // that the abnormal light appears once.
    const std::vector<std::wstring> expected = {
        L"Dir: X, Board:01, Light:002, AD:  30  05 ",
        std::wstring(59, L'='),
        L"    Dir: X, Board:01\uFF1A",
        L"21 1A 40 ",
        L"    Dir: Y, Board:03\uFF1A",
        L"50 60 ",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(form.Report()[0].colour, BANNER_RED);
    ResetLanguageForTests();
}

// Texts applied again in another language take the panel's touch mode and feature answers along: none of
// the panel's texts stays in the language before.
TEST_F(ConfigFormTest, NewLanguageTextsRecaptionThePanelsValues) {
    AddFrame();
    Connect(1);
    BringUp(0);
    DirectForm banner;
    ConfigForm form(banner);
    // Emptying the table first means a text from the previous language cannot linger under a key.
    const auto useLanguage = [](const char* single, const char* multi, const char* mouse, const char* yes, const char* no) {
        ResetLanguageForTests();
        PutLanguageText("FormConfig.LabelTouchMode_Vaule_Single", single);
        PutLanguageText("FormConfig.LabelTouchMode_Vaule_Multi", multi);
        PutLanguageText("FormConfig.LabelTouchMode_Vaule_Mouse", mouse);
        PutLanguageText("FormConfig.LabelSupport_Value_Yes", yes);
        PutLanguageText("FormConfig.LabelSupport_Value_No", no);
    };
    useLanguage("单点", "多点", "鼠标", "是", "否");
    form.ShowPanelInfo();
    const std::wstring modeBefore = form.Control("SpeedButtonTouchMode").caption;
    // The test does not fix the frame's mode, so each of the three captions will do; multi-touch
    // is matched by its beginning because a point count may follow.
    ASSERT_TRUE(modeBefore == L"单点" || modeBefore.rfind(L"多点", 0) == 0 || modeBefore == L"鼠标") << modeBefore;
    useLanguage("Single", "Multi", "Mouse", "Yes", "No");
    // The panel is not filled again here: applying the texts must by itself renew the captions
    // that were derived from the frame's values.
    form.ApplyConfigTexts();
    const std::wstring mode = form.Control("SpeedButtonTouchMode").caption;
    EXPECT_TRUE(mode == L"Single" || mode.rfind(L"Multi", 0) == 0 || mode == L"Mouse") << mode;
    for (const char* value : {"LabelMTSupport", "LabelPSSupport"}) {
        const std::wstring answer = form.Control(value).caption;
        EXPECT_TRUE(answer == L"Yes" || answer == L"No") << value;
    }
    ResetLanguageForTests();
}

// The mode menu: which items show, with which captions, by mode, maximum points and the no-single flag.
TEST_F(ConfigFormTest, TheModeMenuFollowsModeMaximumPointsAndTheNoSingleFlag) {
    ResetLanguageForTests();
    PutLanguageText("FormConfig.LabelTouchMode_Vaule_Single", "S");
    PutLanguageText("FormConfig.LabelTouchMode_Vaule_Multi", "M");
    PutLanguageText("FormConfig.LabelTouchMode_Vaule_Mouse", "H");
    CheckOsVersion();
    const struct {
        uint8_t mode;
        uint8_t maxPoints, points, noSingle;
        const wchar_t* single;  // caption, or null when hidden
        const wchar_t* multi;
        const wchar_t* multiMax;
        const wchar_t* mouse;
    } cases[] = {
        {TOUCH_MODE_SINGLE, 10, 1, 0, nullptr, L"M", nullptr, L"H"},
        {TOUCH_MODE_MULTI, 10, 10, 0, L"S", L"M_2", nullptr, L"H"},
        {TOUCH_MODE_MULTI, 10, 4, 0, L"S", nullptr, L"M_10", L"H"},
        {TOUCH_MODE_MULTI, 2, 2, 0, L"S", nullptr, nullptr, L"H"},
        {TOUCH_MODE_MOUSE, 2, 2, 0, L"S", L"M", nullptr, nullptr},
        {TOUCH_MODE_MOUSE, 6, 2, 0, L"S", L"M_2", L"M_6", nullptr},
        {TOUCH_MODE_MULTI, 6, 6, 1, nullptr, L"M_2", nullptr, L"S"},
    };
    for (const auto& c : cases) {
        // The fixture lives for the whole test, so each case first drops the previous case's
        // device state and frame; the new frame is then again the only one, at index 0.
        ResetDeviceServiceForTests();
        bus.Remove("sim/hidraw0");
        frames.clear();
        auto model = testing_support::StandardModel();
        model.touchMode = c.mode;
        model.maxPoints = c.maxPoints;
        model.touchPoints = c.points;
        model.multiTouch = 1;
        // The simulated frame carries the no-single flag in this field.
        model.reservedC = c.noSingle;
        AddFrame(model);
        Connect(1);
        BringUp(0);
        DirectForm banner;
        ConfigForm form(banner);
        form.Show();
        form.SpeedButtonTouchModeClick();
        const std::pair<const char*, const wchar_t*> items[] = {{"PopupMenuTouchModeSingle", c.single},
                                                                  {"PopupMenuTouchModeMulti", c.multi},
                                                                  {"PopupMenuTouchModeMulti_Max", c.multiMax},
                                                                  {"PopupMenuTouchModeMouse", c.mouse}};
        for (const auto& [name, caption] : items) {
            EXPECT_EQ(form.Control(name).visible, caption != nullptr) << name << " mode " << int(c.mode);
            // A hidden item's caption is left unchecked, since nobody sees it.
            if (caption) {
                EXPECT_EQ(form.Control(name).caption, caption) << name << " mode " << int(c.mode);
            }
        }
        // The report threads end while this case's forms still exist and before the next case
        // takes the frame off the bus.
        StopReportThreads();
    }
    ResetLanguageForTests();
}

// One frame with serial 250000 is enough to hide the labels, even though the other frame is a
// standard one.
TEST_F(ConfigFormTest, ANeutralFrameAmongSeveralHidesTheMakerLabels) {
    AddFrame();
    auto neutral = testing_support::StandardModel();
    neutral.productSerial = 250000;
    AddFrame(neutral);
    Connect(2);
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    ASSERT_EQ(ReadDeviceInfo(1, 1), RESULT_OK);
    AboutForm about;
    about.Show();
    EXPECT_FALSE(about.Control("LabelCopyRight").visible);
    EXPECT_FALSE(about.Control("LabelCompanyName").visible);
    frames[1]->UpdateModel([](osdevice::SimFrameModel& m) { m.productSerial = 123457; });
    // The changed serial is only in the simulated frame until this read brings it over; showing
    // the form then decides the labels anew.
    ASSERT_EQ(ReadDeviceInfo(1, 1), RESULT_OK);
    about.Show();
    EXPECT_TRUE(about.Control("LabelCopyRight").visible);
}

TEST(AboutFormTest, NoFrameHidesTheMakerLabelsAndF3ShowsThem) {
    AboutForm about;
    about.Show();
    EXPECT_FALSE(about.Control("LabelCopyRight").visible);
    // Key code 114 is F3; 27, used further down, is Escape and closes the form.
    about.OnKeyDown(114);
    EXPECT_TRUE(about.Control("LabelCompanyName").visible);
    // The connect pass's refresh (still no frame) leaves the revealed labels; showing the form again hides them.
    about.UpdateMakerLabels();
    EXPECT_TRUE(about.Control("LabelCopyRight").visible);
    EXPECT_TRUE(about.Control("LabelCompanyName").visible);
    about.Show();
    EXPECT_FALSE(about.Control("LabelCopyRight").visible);
    about.OnKeyDown(114);
    EXPECT_EQ(about.Control("LabelSWVersionInfo").caption, L"R01B112");
    about.OnKeyDown(27);
    EXPECT_FALSE(about.Visible());
}

// The help picture opens the manual of the language the user chose.
TEST(AboutFormTest, TheHelpPictureOpensTheManualOfTheChosenLanguage) {
    std::vector<std::string> opened;
    // The opener is replaced for the whole process: it records the path and reports success, so no
    // viewer starts. The null at the end takes it out again.
    os::SetDefaultProgramOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    const _USER_CONFIG_INFO saved = GetUserConfig();
    // Chinese needs the full locale number: 4100 (0x1004) and 5124 (0x1404) share the primary
    // language 4 but open different manuals. 3081 and 1033 are two English locales with one
    // manual.
    const std::pair<int32_t, const char*> cases[] = {
        {4100, "SimplifiedChinese"}, {5124, "TraditionalChinese"}, {3081, "English"}, {1033, "English"}};
    for (const auto& [lcid, manual] : cases) {
        _USER_CONFIG_INFO config = saved;
        config.LanguageNum = lcid;
        SetUserConfig(config);
        AboutForm about;
        about.Show();
        // Cleared after the form is shown, so the single path counted below comes from the click.
        opened.clear();
        ASSERT_TRUE(about.Click("ImageHelp")) << lcid;
        ASSERT_EQ(opened.size(), 1u) << lcid;
        EXPECT_EQ(opened[0], QuorvelProgramFolder() + "/Manual/help_" + manual + ".pdf") << lcid;
    }
    SetUserConfig(saved);
    os::SetDefaultProgramOpener(nullptr);
}

TEST(DiagnoseFormTest, ConnectsOnlyToTheConfiguredPeer) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, so the system picks a free one on the loopback address; getsockname then
    // tells which, and the form is given that number.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const uint16_t port = ntohs(address.sin_port);

    DiagnoseForm form("127.0.0.1", port);
    EXPECT_TRUE(form.ConnectionPassPending());
    form.Button1Click();
    // The click's attempt is waited for before the state is read. No accept is needed: the system
    // completes the connection from the listen queue.
    form.WaitForConnect();
    EXPECT_TRUE(form.IsConnected());
    EXPECT_FALSE(form.ConnectionPassPending());
    close(listener);

    DiagnoseForm refused("127.0.0.1", port);  // the listener is gone: refused, no message
    refused.Button1Click();
    refused.WaitForConnect();
    EXPECT_FALSE(refused.IsConnected());
    EXPECT_TRUE(refused.ConnectionPassPending());

    DiagnoseForm none("", port);  // no host configured: nothing is tried
    none.Button1Click();
    none.WaitForConnect();
    EXPECT_FALSE(none.IsConnected());
    EXPECT_TRUE(none.ConnectionPassPending());
}

// With no stored hash even a plausible text is refused. Once one is stored, a leading space, a
// trailing space or a different case each fail, so the text is neither trimmed nor folded before
// hashing.
TEST(PasswordFormTest, OnlyTheWholeTextMatchesTheStoredHashAndNoHashMatchesNothing) {
    PasswordForm form;
    form.Control("EditPasswd").caption = L"ABCDE";
    form.ButtonOKClick();
    EXPECT_FALSE(form.PasswordAccepted());  // none set
    ASSERT_TRUE(SetAccessPassword("ABCDE"));
    EXPECT_EQ(StoredAccessPasswordHash().rfind("pbkdf2-sha256$", 0), 0u);
    for (const wchar_t* wrong : {L" ABCDE", L"ABCDE ", L"aBCDE"}) {
        form.Control("EditPasswd").caption = wrong;
        form.ButtonOKClick();
        EXPECT_FALSE(form.PasswordAccepted());
    }
    // Shown first, so that the form being invisible at the end is the doing of the accepted OK.
    form.Show();
    form.Control("EditPasswd").caption = L"ABCDE";
    form.ButtonOKClick();
    EXPECT_TRUE(form.PasswordAccepted());
    EXPECT_FALSE(form.Visible());
    os::WriteProfileString(L"Access", L"PasswordHash", L"", QuorvelSettingsFile());  // none set again
}

}  // namespace
