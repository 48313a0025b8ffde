// The start-up sequence of the main form in a program folder of the test's own: the language checks
// and the language items of the tray.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "osui/Menus.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/MainForm.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/Results.h"
#include "quorvelcore/UserConfig.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace quorvel;

// Gives each test a temporary program folder and cleared language and configuration state. A test
// first writes the language files and stores a LanguageNum, and only then calls
// FormCreateQuorvelDevice, since the outcome of the start depends on both being in place.
class StartupTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ResetLanguageForTests();
        ResetUserConfigForTests();
        SetProgramFolderForTests(folder.str());
        // Write opens its files with ofstream, which creates no directories, so Language has to
        // exist before the first call.
        std::filesystem::create_directories(folder.path() / "Language");
    }
    void TearDown() override {
        SetProgramFolderForTests("");
        // The language and configuration state lives outside the fixture, so it is cleared here as
        // well as in SetUp and nothing passes to the next test in the process.
        ResetLanguageForTests();
        ResetUserConfigForTests();
        UiTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps the \r\n bytes exactly as given. The temporary stream closes at the
        // end of the statement, so the file is complete when LanguageFileDigest reads it.
        std::ofstream(folder.path() / "Language" / name, std::ios::binary) << text;
    }
    // English and British English served by one file, German by another.
    void WriteLanguages() {
        Write("A.txt", "TrayIcoHintDisconnect = Nothing there\r\n");
        Write("B.txt", "TrayIcoHintDisconnect = Nichts da\r\n");
        const std::string dir = (folder.path() / "Language").string();
        // The digests are taken from the files on disk, so A.txt and B.txt must be written first.
        // 0x0409 and 0x0809 both lead to A.txt and 0x0407 to B.txt, but 0x0407 has no line under
        // LANGInfo.
        Write("Language.ini", "<LANGInfo>\r\n0x0409 English\r\n0x0809 British\r\n</LANGInfo>\r\n<LANGFile>\r\n"
                              "[A 0x0409 0x0809]\r\nFileName A.txt\r\nEncryptStr " + LanguageFileDigest(dir + "/A.txt") +
                              "\r\n[B 0x0407]\r\nFileName B.txt\r\nEncryptStr " + LanguageFileDigest(dir + "/B.txt") +
                              "\r\n</LANGFile>\r\n");
    }
    // Starts from a default configuration, so every setting other than LanguageNum is put back to
    // its default.
    void ChooseLanguage(int32_t lcid) {
        _USER_CONFIG_INFO config;
        config.LanguageNum = lcid;
        SetUserConfig(config);
        SaveUserConfig(nullptr);
    }
    bool Checked(MainForm& form, int item) {
        return GetMenuState(form.LanguageSubmenu(), CMD_LANGUAGE_FIRST + item, MF_BYCOMMAND) & MF_CHECKED;
    }

    wbtesting::TempDir folder;
};

// No index, or a LanguageNum that no file serves: "Less Language File" and the start ends.
TEST_F(StartupTest, WithoutAUsableLanguageTheStartEnds) {
    // Both passes share one folder, so the pass without an index has to come first. In the second,
    // 0x0411 is in neither the A nor the B entry.
    for (bool withIndex : {false, true}) {
        if (withIndex) {
            WriteLanguages();
            ChooseLanguage(0x0411);
        }
        MainForm form;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(form.FormCreateQuorvelDevice()) << withIndex;
        EXPECT_NE(testing::internal::GetCapturedStdout().find("touch: Less Language File"), std::string::npos);
    }
}

TEST_F(StartupTest, TwoLanguagesOfOneFileAreBothMarkedUntilOneIsChosen) {
    WriteLanguages();
    ChooseLanguage(0x0409);
    MainForm form;
    ASSERT_TRUE(form.FormCreateQuorvelDevice());
    // Two items, as LANGInfo lists two languages; the German file adds none.
    EXPECT_EQ(GetMenuItemCount(form.LanguageSubmenu()), 2);
    EXPECT_TRUE(Checked(form, 0));
    EXPECT_TRUE(Checked(form, 1));
    // Item 1 is the second LANGInfo line, 0x0809. The file in use stays A.txt, so only the mark
    // and the stored number tell the two languages apart.
    form.Command(CMD_LANGUAGE_FIRST + 1);
    EXPECT_FALSE(Checked(form, 0));
    EXPECT_TRUE(Checked(form, 1));
    EXPECT_EQ(GetUserConfig().LanguageNum, 0x0809);
}

TEST_F(StartupTest, ALanguageSwitchThatFailsKeepsTheLanguage) {
    WriteLanguages();
    ChooseLanguage(0x0409);
    MainForm form;
    ASSERT_TRUE(form.FormCreateQuorvelDevice());
    form.ShowTrayState(DEVICE_DISCONNECTED);
    EXPECT_EQ(form.Tray().State().hint, L"Nothing there");
    // The index still holds the digest of the old text, so B.txt no longer matches it and the
    // switch to 0x0407 is refused.
    Write("B.txt", "TrayIcoHintDisconnect = changed after the index\r\n");
    testing::internal::CaptureStdout();
    form.SwitchLanguage(0x0407);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("touch: Less Language File"), std::string::npos);
    // The state is shown again so that the hint is set after the failed switch, not merely left
    // over from before it.
    form.ShowTrayState(DEVICE_DISCONNECTED);
    EXPECT_EQ(form.Tray().State().hint, L"Nothing there");
    EXPECT_EQ(GetUserConfig().LanguageNum, 0x0409);
}

}  // namespace
