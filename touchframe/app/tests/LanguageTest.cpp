// Language index and text files: the index rules, the table that keeps old keys, the digest.
#include <gtest/gtest.h>

#include <fstream>

#include "groundwork/Md5.h"
#include "quorvelapp/AboutForm.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/ScreenForm.h"
#include "quorvelapp/ServiceForms.h"
#include "wbtesting/TempDir.h"

namespace {

using namespace quorvel;

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLanguageForTests(); }
    void TearDown() override { ResetLanguageForTests(); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir.str() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // An index of the given text files, each with its digest.
    void Index(const std::vector<std::pair<std::string, std::string>>& files, int languages) {
        std::string text = "<LANGInfo>\r\n";
        for (int i = 0; i < languages; ++i) text += "0x040" + std::to_string(i + 1) + " Lang" + std::to_string(i) + "\r\n";
        text += "</LANGInfo>\r\n<LANGFile>\r\n";
        for (const auto& [name, lcids] : files)
            text += "[" + name + " " + lcids + "]\r\nFileName " + name + "\r\nEncryptStr " +
                    LanguageFileDigest(dir.str() + "/" + name) + "\r\n";
        text += "</LANGFile>\r\n";
        LoadLanguageIndex(Write("Language.ini", text));
    }

    wbtesting::TempDir dir;
};

TEST_F(LanguageTest, TextLinesKeepBlanksAndSkipLinesWithoutBlanksAroundTheEqualsSign) {
    const std::string a = Write("A.txt", "Two = two words\r\nGlued=text\r\nK = from A\r\n");
    Index({{"A.txt", "0x0401"}}, 1);
    ASSERT_EQ(LoadLanguageFile(a), 1u);
    EXPECT_EQ(GetLanguageText("Two"), L"two words");
    EXPECT_FALSE(GetLanguageText("Glued"));
    EXPECT_FALSE(GetLanguageText("Glued=text"));
}

TEST_F(LanguageTest, KeysTheNewFileLacksKeepTheOldTextAndAFileLoadsOncePerWholePath) {
    const std::string a = Write("A.txt", "K = from A\r\nL = A\r\n");
    const std::string b = Write("B.txt", "L = B\r\n");
    Index({{"A.txt", "0x0401"}, {"B.txt", "0x0402 0x0401"}}, 2);
    ASSERT_EQ(LoadLanguageFile(a), 1u);
    ASSERT_EQ(LoadLanguageFile(b), 1u);
    EXPECT_EQ(GetLanguageText("K"), L"from A");
    EXPECT_EQ(GetLanguageText("L"), L"B");
    EXPECT_EQ(FindLanguageFileByLcid(0x0401), FindLanguageFileByName("A.txt"));  // the first entry serving it
    // The same path again reads nothing; a longer path that only begins with it is a file of its own.
    Write("A.txt", "K = changed\r\n");
    EXPECT_EQ(LoadLanguageFile(b), 1u);
    EXPECT_EQ(LoadLanguageFile(b + "x"), LANGUAGE_REFUSED);
}

TEST_F(LanguageTest, AFileWhoseDigestDiffersIsRefusedAndTheLanguageStays) {
    const std::string a = Write("A.txt", "K = one\r\n");
    Index({{"A.txt", "0x0401"}}, 1);
    ASSERT_EQ(LoadLanguageFile(a), 1u);
    ResetLanguageForTests();
    Index({{"A.txt", "0x0401"}}, 1);
    PutLanguageText("K", "kept");
    Write("A.txt", "K = tampered\r\n");
    EXPECT_EQ(LoadLanguageFile(a), LANGUAGE_REFUSED);
    EXPECT_EQ(GetLanguageText("K"), L"kept");
}

TEST_F(LanguageTest, AnIndexWithMoreLanguagesThanFilesIsEmpty) {
    Write("A.txt", "K = one\r\n");
    Write("B.txt", "K = two\r\n");
    Index({{"A.txt", "0x0401"}, {"B.txt", "0x0402"}}, 3);
    EXPECT_EQ(GetLanguageIndex().fileCount, 0u);
    Index({{"A.txt", "0x0401"}, {"B.txt", "0x0402"}}, 2);
    EXPECT_EQ(GetLanguageIndex().fileCount, 2u);
}

TEST_F(LanguageTest, TheDigestIsTheSaltedDigestOfTheWholeFile) {
    const std::string content = "K = value\r\n";
    const std::string a = Write("A.txt", content);
    char expected[33] = {};
    MD5EncryptStr(reinterpret_cast<const unsigned char*>(content.data()), static_cast<int>(content.size()),
                  kLanguageSalt, expected);
    EXPECT_EQ(LanguageFileDigest(a), expected);
    EXPECT_EQ(LanguageFileDigest(dir.str() + "/missing.txt"), "");
    EXPECT_EQ(kLanguageSalt[15], 0);
}

TEST_F(LanguageTest, TheShippedFilesLoadAndHoldTheSameKeys) {
    LoadLanguageIndex("Language/Language.ini");
    ASSERT_EQ(GetLanguageIndex().fileCount, 3u);
    std::vector<int> counts;
    for (const char* file : {"English.txt", "SimplifiedChinese.txt", "TraditionalChinese.txt"}) {
        ResetLanguageForTests();
        LoadLanguageIndex("Language/Language.ini");
        ASSERT_EQ(LoadLanguageFile(std::string("Language/") + file), 1u) << file;
        counts.push_back(GetLanguageTextCount());
        EXPECT_TRUE(GetLanguageText("TrayIcoHintConnect")) << file;
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(counts[0], counts[2]);
}

// Every caption key the forms read, and the texts their runs and messages read, are in every shipped file.
TEST_F(LanguageTest, TheShippedFilesHoldEveryKeyTheFormsRead) {
    const char* const kRunTexts[] = {
        "FormScreen.DirectEkeyMsg01", "FormScreen.DirectEkeyMsg03", "FormScreen.DirectEkeyTitle",
        "FormScreen.EKey_DirectRightStart", "FormScreen.EKey_DirectRightEnd", "FormScreen.EKey_DirectLeftStart",
        "FormScreen.EKey_DirectLeftEnd", "FormScreen.ShortCutKeyNumInputError", "FormScreen.ShortCutKeyNumInputDiff",
        "ScreenDirectFail_ReadNull", "FormDirect.DirectLeftTop", "FormDirect.DirectCenter", "ResetDeviceStartInfo",
        "DrawTestNoHidMouseModeInfo", "FormConfig.DirectTitle", "FormConfig.BoardTitle", "FormConfig.LightNumberTitle",
        "FormConfig.ADValueTitle", "FormConfig.LabelSupport_Value_Yes", "FormConfig.LabelTouchMode_Vaule_Mouse"};
    for (const char* file : {"English.txt", "SimplifiedChinese.txt", "TraditionalChinese.txt"}) {
        ResetLanguageForTests();
        LoadLanguageIndex("Language/Language.ini");
        ASSERT_EQ(LoadLanguageFile(std::string("Language/") + file), 1u) << file;
        DirectForm direct;
        DirectNewForm cluster;
        ConfigForm config(direct);
        ScreenForm screen(direct, cluster);
        AboutForm about;
        CustomKeyForm customKeys;
        DrawTestForm drawTest;
        drawTest.ApplyDrawTestTexts();
        for (const char* key : kRunTexts) EXPECT_TRUE(GetLanguageText(key)) << file << " " << key;
        EXPECT_EQ(MissedLanguageKeys(), std::vector<std::string>{}) << file;
        EXPECT_EQ(screen.Control("ButtonExit").caption, *GetLanguageText("FormScreen.ButtonExit")) << file;
    }
}

}  // namespace
