/*
 * Checks the settings object and the logger against real files in a temporary folder that stands
 * in for the module folder. Each test writes its own SystemConfig.ini or sets a fixed date, then
 * compares the objects' answers with what is on disk. The singleton and the overrides outlive a
 * test, so the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "groundwork/CommonDate.h"
#include "groundwork/PathUtil.h"
#include "oscore/Profile.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

class CommonDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must exist first, because the ofstream in the tests creates the ini file but
        // not its parent folder.
        fs::create_directories(dir / "Locale");
        Util::Path::SetModuleFolderForTests(dir.str());
        CCommonDate::ResetForTests();
    }
    void TearDown() override {
        CCommonDate::ResetForTests();
        // The dates handed over are locals of a test body, so the override must not outlast the
        // test.
        CQuorvelLog::SetDateForTests(nullptr);
        Util::Path::SetModuleFolderForTests({});
    }
    std::string settings() const { return (dir / "Locale" / "SystemConfig.ini").string(); }
    wbtesting::TempDir dir;
};

TEST_F(CommonDateTest, FreshSettingsFileGainsTheVolume) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // GetInstance runs.
    std::ofstream(settings()) << "[Other]\r\nKey=1\r\n";
    CCommonDate* config = CCommonDate::GetInstance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(CCommonDate::GetInstance(), config);
    EXPECT_EQ(config->Cfg_GetEbookVolume(), 500u);
    EXPECT_EQ(os::ReadProfileString(L"EBook", L"Volume", L"", settings()), L"500");
    EXPECT_EQ(os::ReadProfileString(L"Other", L"Key", L"", settings()), L"1");
}

TEST_F(CommonDateTest, StoredVolumeIsReadAndChangesAreWrittenAtOnce) {
    std::ofstream(settings()) << "[EBook]\r\nVolume=120\r\n";
    CCommonDate* config = CCommonDate::GetInstance();
    EXPECT_EQ(config->Cfg_GetEbookVolume(), 120u);
    config->Cfg_SetEbookVolume(730);
    EXPECT_EQ(config->Cfg_GetEbookVolume(), 730u);
    EXPECT_EQ(os::ReadProfileString(L"EBook", L"Volume", L"", settings()), L"730");
}

TEST_F(CommonDateTest, LoggerMakesTheFolderOfTheDay) {
    tagLocalDate date{2024, 3, 5, 9, 30, 0};
    CQuorvelLog::SetDateForTests(&date);
    CQuorvelLog log;
    // Month and day carry no leading zeros: March 5 gives "2024-3-5".
    EXPECT_TRUE(fs::is_directory(dir / "Release_Log" / "2024-3-5"));
    EXPECT_EQ(fs::path(log.LogFile()), dir / "Release_Log" / "2024-3-5" / "log.txt");
    EXPECT_FALSE(fs::exists(log.LogFile()));  // no line is ever written
    CQuorvelLog copy(log);
    EXPECT_EQ(copy.LogFile(), log.LogFile());
    EXPECT_EQ(copy.Date().day, 5);
    tagLocalDate later{2024, 12, 25, 0, 0, 0};
    CQuorvelLog::SetDateForTests(&later);
    // Constructing `other` already makes the folder for December 25; the assignment then replaces
    // its file path with that of `log`.
    CQuorvelLog other;
    other = log;
    EXPECT_EQ(other.LogFile(), log.LogFile());
    EXPECT_TRUE(fs::is_directory(dir / "Release_Log" / "2024-12-25"));
}

}  // namespace
