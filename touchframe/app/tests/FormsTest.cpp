// The settings form's caption rule and Save, the about form's labels, the diagnose link and the
// password check.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../../tests/SimFixture.h"
#include "quorvelapp/AboutForm.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/SmallForms.h"

namespace {

using namespace quorvel;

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

class ConfigFormTest : public testing_support::SimFrameTest {};

TEST_F(ConfigFormTest, AnUnchangedSaveSendsNothingAndAChangedOneOneSettingsWrite) {
    auto frame = AddFrame();
    Connect(1);
    BringUp(0);
    DirectForm banner;
    ConfigForm form(banner);
    form.Show();
    const size_t before = frame->Written().size();
    form.ButtonSaveClick();
    EXPECT_EQ(frame->Written().size(), before);
    form.Control("TrackBarSmoothCoefficient").position = 15;
    WithTimePassing([&] {
        form.ButtonSaveClick();
        return 0;
    });
    ASSERT_TRUE(GetSettings(0));
    EXPECT_EQ(GetSettings(0)->smoothCoefficient, 15);
    EXPECT_EQ(frame->Model().smoothCoefficient, 15);
}

TEST(AboutFormTest, NoFrameHidesTheMakerLabelsAndF3ShowsThem) {
    AboutForm about;
    about.Show();
    EXPECT_FALSE(about.Control("LabelCopyRight").visible);
    about.OnKeyDown(114);
    EXPECT_TRUE(about.Control("LabelCompanyName").visible);
    EXPECT_EQ(about.Control("LabelSWVersionInfo").caption, L"R01B112");
    EXPECT_STREQ(ManualLanguage(4100), "SimplifiedChinese");
    EXPECT_STREQ(ManualLanguage(5124), "TraditionalChinese");
    EXPECT_STREQ(ManualLanguage(3081), "English");
    about.OnKeyDown(27);
    EXPECT_FALSE(about.Visible());
}

TEST(DiagnoseFormTest, ConnectsOnlyToTheConfiguredPeer) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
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
    form.WaitForConnect();
    EXPECT_TRUE(form.IsConnected());
    EXPECT_FALSE(form.ConnectionPassPending());
    close(listener);

    DiagnoseForm none("", port);  // no host configured: nothing is tried
    none.Button1Click();
    none.WaitForConnect();
    EXPECT_FALSE(none.IsConnected());
    EXPECT_TRUE(none.ConnectionPassPending());
}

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
    form.Show();
    form.Control("EditPasswd").caption = L"ABCDE";
    form.ButtonOKClick();
    EXPECT_TRUE(form.PasswordAccepted());
    EXPECT_FALSE(form.Visible());
}

}  // namespace
