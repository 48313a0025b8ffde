#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "quorvelcore/Results.h"
#include "quorvelcore/UserConfig.h"
#include "wbtesting/TempDir.h"

namespace quorvel {
namespace {

class UserConfigTest : public testing::Test {
protected:
    void SetUp() override {
        SetProgramFolderForTests(programFolder.str());
        path = QuorvelConfigFile("UserConfig.ini");
        ASSERT_FALSE(path.empty());
        std::filesystem::remove(path);
        ResetUserConfigForTests();
        setenv("LC_ALL", "de_DE.UTF-8", 1);
    }
    void TearDown() override {
        std::filesystem::remove(path);
        SetProgramFolderForTests("");
        unsetenv("LC_ALL");
    }
    void WriteFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string ReadFile() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    wbtesting::TempDir programFolder;
    std::string path;
};

TEST_F(UserConfigTest, ACustomKeyLineAloneLoadsTheDefaults) {
    WriteFile("UserDefineShowInf.CustomKey 3 5\n");
    ASSERT_EQ(LoadUserConfig(0), RESULT_OK);
    const _USER_CONFIG_INFO c = GetUserConfig();
    EXPECT_EQ(c.LanguageNum, 1031);  // the system locale's
    EXPECT_EQ(c.CheckConsistencyTimes, 2);
    EXPECT_EQ(c.InitTimes, 1);
    EXPECT_EQ(c.CustomKey[3], 5);
}

TEST_F(UserConfigTest, OutOfRangeAndMalformedLinesAreIgnored) {
    WriteFile(
        "UserDefineShowInf.CustomKey 20 5\n"
        "UserDefineShowInf.CustomKey 2 21\n"
        "UserDefineShowInf.CustomKey -1 3\n"
        "UserDefineShowInf.CustomKey 4 0\n"
        "UserDefineShowInf.CustomKey 6\n"
        "UserDefineShowInf.LanguageNum 99999999999\n"
        "UserDefineShowInf.LanguageNumber 7\n"
        "UserDefineShowInf.CheckConsistencyTimes  +3\n"
        "UserDefineShowInf.InitTimes 4 trailing words\n"
        "UserDefineShowInf.CustomKey 19 20\r\n");
    ASSERT_EQ(LoadUserConfig(0), RESULT_OK);
    const _USER_CONFIG_INFO c = GetUserConfig();
    for (int i = 0; i < 19; ++i) EXPECT_EQ(c.CustomKey[i], 0) << i;
    EXPECT_EQ(c.CustomKey[19], 20);
    EXPECT_EQ(c.LanguageNum, 1031);
    EXPECT_EQ(c.CheckConsistencyTimes, 3);
    EXPECT_EQ(c.InitTimes, 4);
}

TEST_F(UserConfigTest, ALineLongerThanTheLimitIsReadInPieces) {
    // 49 characters fill the line buffer; what follows them is read as a line of its own.
    WriteFile(std::string(49, 'x') + "UserDefineShowInf.LanguageNum 2052\nUserDefineShowInf.InitTimes 3\n");
    ASSERT_EQ(LoadUserConfig(0), RESULT_OK);
    EXPECT_EQ(GetUserConfig().LanguageNum, 2052);
    EXPECT_EQ(GetUserConfig().InitTimes, 3);
}

TEST_F(UserConfigTest, FirstStartCreatesTheFileWithOneCheck) {
    EXPECT_EQ(LoadUserConfig(0), RESULT_CONFIG_MISSING);
    ASSERT_EQ(LoadUserConfig(1), RESULT_OK);
    EXPECT_EQ(GetUserConfig().CheckConsistencyTimes, 1);
    EXPECT_EQ(GetUserConfig().LanguageNum, 1031);
    EXPECT_EQ(ReadFile(),
              "UserDefineShowInf.LanguageNum 1031\nUserDefineShowInf.CheckConsistencyTimes 1\n");
}

TEST_F(UserConfigTest, ACopyBesideTheProgramSeedsTheFirstStart) {
    std::ofstream(programFolder / "UserConfig.ini") << "UserDefineShowInf.LanguageNum 1028\n";
    ASSERT_EQ(LoadUserConfig(1), RESULT_OK);
    EXPECT_EQ(GetUserConfig().LanguageNum, 1028);
    EXPECT_EQ(ReadFile(), "UserDefineShowInf.LanguageNum 1028\n");
}

TEST_F(UserConfigTest, SavingDropsInitTimesAndUnassignedKeys) {
    WriteFile("UserDefineShowInf.LanguageNum 2052\nUserDefineShowInf.InitTimes 4\nUserDefineShowInf.CustomKey 1 2\n");
    ASSERT_EQ(LoadUserConfig(0), RESULT_OK);
    _USER_CONFIG_INFO c = GetUserConfig();
    c.CustomKey[7] = 5;
    SetUserConfig(c);
    SaveUserConfig(nullptr);
    EXPECT_EQ(ReadFile(),
              "UserDefineShowInf.LanguageNum 2052\nUserDefineShowInf.CheckConsistencyTimes 2\n"
              "UserDefineShowInf.CustomKey 1 2\nUserDefineShowInf.CustomKey 7 5\n");
    ASSERT_EQ(LoadUserConfig(0), RESULT_OK);
    EXPECT_EQ(GetUserConfig().InitTimes, 1);
    EXPECT_EQ(GetUserConfig().CustomKey[7], 5);
}

TEST(LocaleLcidTest, TableOfLocales) {
    struct Case {
        const char* locale;
        int32_t lcid;
    };
    for (Case c : {Case{"zh_CN.UTF-8", 2052}, Case{"zh_TW", 1028}, Case{"en_GB.UTF-8", 2057},
                   Case{"en_US", 1033}, Case{"de_CH", 2055}, Case{"fr_FR@euro", 1036}, Case{"ja_JP.UTF-8", 1041},
                   Case{"eo", 0}, Case{"C", 0}, Case{"", 0}})
        EXPECT_EQ(LocaleToLcid(c.locale), c.lcid) << c.locale;
}

}  // namespace
}  // namespace quorvel
