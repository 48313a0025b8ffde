/*
 * Checks the text module against language files that the tests write into a temporary program
 * folder, and once against the installed ones. The usual path is to write Language.ini and the
 * text files it names, load one LCID with ReInitTextModule or ReInitTextModuleIrs, and then look
 * keys up in a text set. The module keeps its state between calls, so EndTextModule separates the
 * tests and also stands inside a test wherever settings must be read from disk again. A failed
 * lookup hands back the key itself, which is why many expectations name the key as the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "artbank/TextRes.h"
#include "groundwork/PathUtil.h"
#include "oscore/Paths.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\r\n" as written, which matters because the reader treats lines with and
// without the carriage return differently. The stream is a temporary, so the file is flushed and
// closed when the statement ends and can be read at once.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Each test gets a program folder of its own with the files it writes, and a fresh text module.
class TextRes : public ::testing::Test {
protected:
    // The folder is set before the module is ended, so whatever the module loads next comes from
    // this test's folder.
    void SetUp() override {
        Util::Path::SetModuleFolderForTests(dir.str());
        artbank::EndTextModule();
    }
    // Ends the module and resets both overrides, so that no folder or LCID set here reaches the
    // next test. The member dir is destroyed only after this has run.
    void TearDown() override {
        artbank::EndTextModule();
        artbank::SetSystemDefaultLcidForTests(0);
        Util::Path::SetModuleFolderForTests({});
    }
    // Each entry of the list is "name file lcid"; the file is looked for beside Language.ini,
    // where TextFile writes it.
    void Languages(const std::string& list) { Write(dir / "Locale" / "Language" / "Language.ini", list); }
    void TextFile(const std::string& name, const std::string& body) {
        Write(dir / "Locale" / "Language" / name, body);
    }
    // The marker put in first tells a call that leaves the output alone ("<untouched>") from one
    // that writes the key or an empty text.
    std::wstring Text(const wchar_t* key, eLanguageType set = eLanguageMain) {
        std::wstring out = L"<untouched>";
        GetText(&out, key, set);
        return out;
    }
    wbtesting::TempDir dir;
};

TEST_F(TextRes, TextFileLines) {
    struct Case {
        std::string line;
        const wchar_t* key;
        std::wstring expected;  // the key itself when the line gives no text
        // What GetText returns: 1 when the file gave a text, 0 when the key was handed back.
        int found;
    };
    // All lines go into one file, so a line that is passed over must not disturb those after it.
    // In the last case 150 characters go in and 99 come out: longer texts are cut, not refused.
    const std::vector<Case> cases = {
        {"Two = two words\r\n", L"Two", L"two words", 1},
        {"NoCr = two words\n", L"NoCr", L"two", 1},  // without the carriage return: the first word only
        {"Empty =\r\n", L"Empty", L"Empty", 0},      // no text: passed over
        {"Eq = a = b\r\n", L"Eq", L"a = b", 1},      // the text starts after the first "="
        {"[Section]\r\n", L"[Section]", L"[Section]", 0},
        {"ActiveTitle = Title here\r\n", L"ActiveTitle", L"Title here", 1},
        {"Utf8 = \xe4\xb8\xad\xe6\x96\x87\r\n", L"Utf8", L"\u4e2d\u6587", 1},
        {"Long = " + std::string(150, 'x') + "\r\n", L"Long", std::wstring(99, L'x'), 1},
    };
    std::string body = "Anchor = a\r\n";
    for (const Case& c : cases) body += c.line;
    TextFile("English.txt", body);
    Languages("English English.txt 1033\r\n");
    ASSERT_EQ(ReInitTextModule(1033), 1);
    for (const Case& c : cases) {
        std::wstring out;
        EXPECT_EQ(GetText(&out, c.key, eLanguageMain), c.found) << c.line;
        EXPECT_EQ(out, c.expected) << c.line;
    }
    EXPECT_EQ(Text(L"ANCHOR"), L"a");  // keys do not depend on letter case
}

// Two kinds of failure: an unknown key returns 0 and writes the key to the output, while an
// unknown set, an empty key or a null key returns 0 and leaves the output as it was.
TEST_F(TextRes, LookupFailures) {
    TextFile("English.txt", "Tips = Tips\r\n");
    Languages("English English.txt 1033\r\n");
    ReInitTextModule(1033);
    std::wstring out = L"<untouched>";
    EXPECT_EQ(GetText(&out, L"Unknown", eLanguageMain), 0);
    EXPECT_EQ(out, L"Unknown");
    out = L"<untouched>";
    EXPECT_EQ(GetText(&out, L"Tips", static_cast<eLanguageType>(5)), 0);
    EXPECT_EQ(out, L"<untouched>");
    EXPECT_EQ(GetText(&out, L"", eLanguageMain), 0);
    EXPECT_EQ(GetText(&out, nullptr, eLanguageMain), 0);
    EXPECT_EQ(GetText(nullptr, L"Tips", eLanguageMain), 0);
    // The marker from before the unknown-set call is still there after all the calls in between.
    EXPECT_EQ(out, L"<untouched>");
    EXPECT_EQ(GetText(L"Tips"), L"Tips");
    EXPECT_EQ(GetText(L"Missing"), L"Missing");
    EXPECT_EQ(GetText(L""), L"");
}

// Of five entries two remain: one file has no pairs, one does not exist, and one lies outside the
// language folder.
TEST_F(TextRes, LanguageListsDropLanguagesWithoutTexts) {
    TextFile("a.txt", "K = first\r\nOnlyA = a\r\n");
    TextFile("b.txt", "K = second\r\nOnlyB = b\r\n");
    TextFile("empty.txt", "; nothing\r\n");
    Languages(
        "; name file lcid\r\n[Language]\r\nFirst a.txt 2052\r\nNone empty.txt 1041\r\nMissing no.txt 1042\r\n"
        "Second b.txt 2052\r\nEscape ..\\..\\secret.txt 1043\r\n");
    // From Locale/Language the path ..\..\secret.txt leads to this file. It exists and holds a
    // valid line, so the entry's absence from the list is not due to a missing or empty file.
    Write(dir / "secret.txt", "K = leaked\r\n");
    _ALL_LANGUAGE_INFO* info = GetAllLanguageInfo();
    // An assertion that ends the test, because the lines below index the first two entries.
    ASSERT_EQ(info->count, 2);
    EXPECT_EQ(os::FromUtf16(info->languages[0].name), L"First");
    EXPECT_EQ(os::FromUtf16(info->languages[1].file), L"b.txt");
    EXPECT_EQ(info->languages[1].pairCount, 2);
    // 1041 belonged to the dropped entry "None", so nothing is loaded and K comes back as its own
    // key.
    EXPECT_EQ(ReInitTextModule(1041), 0);
    EXPECT_EQ(Text(L"K"), L"K");
    // Two languages with one LCID both fill the map; the first one's texts win.
    EXPECT_EQ(ReInitTextModule(2052), 1);
    EXPECT_EQ(Text(L"K"), L"first");
    EXPECT_EQ(Text(L"OnlyB"), L"b");
    // The class-management set has its own list (none here).
    EXPECT_EQ(GetAllLanguageInfoIrs()->count, 0);
    EXPECT_EQ(ReInitTextModuleIrs(2052), 0);
    EXPECT_EQ(Text(L"K", eLanguageClasskeep), L"K");
}

// The same key has a different text in each set, so a lookup in the wrong set shows at once. The
// IRS file has the main file's name in a subfolder, while the class-management set has its own
// list, naming en.txt.
TEST_F(TextRes, SetsReadTheirOwnFolders) {
    Languages("English English.txt 1033\r\n");
    TextFile("English.txt", "K = main\r\n");
    TextFile("IRS/English.txt", "K = irs\r\n");
    Write(dir / "Locale" / "ClasskeepLanguage" / "Language.ini", "English en.txt 1033\r\n");
    Write(dir / "Locale" / "ClasskeepLanguage" / "en.txt", "K = classkeep\r\n");
    EXPECT_EQ(ReInitTextModule(1033), 1);
    EXPECT_EQ(ReInitTextModuleIrs(1033), 1);
    EXPECT_EQ(Text(L"K"), L"main");
    EXPECT_EQ(Text(L"K", eLanguageIrs), L"irs");
    EXPECT_EQ(Text(L"K", eLanguageClasskeep), L"classkeep");
    EXPECT_EQ(Text(L"K", eLanguageSketchdock), L"K");  // no sketchdock files
}

TEST_F(TextRes, CurrentLanguageFromTheConfigurationFiles) {
    struct Case {
        std::string config;  // empty: no file
        // Counts only when the file says LCID = 0; without a file the result is 1033 even on a
        // 2052 system.
        int systemLcid;
        int16_t expected;
    };
    // With LCID = 0 the system's language is mapped to a supported one: 3076 gives 1028, 4100
    // gives 2052, and 1031, which is not Chinese, gives 1033. The section line and the spaces
    // around "=" may be left out.
    const std::vector<Case> cases = {
        {"", 2052, 1033},
        {"[Language]\r\nLCID = 2052\r\n", 1033, 2052},
        {"LCID = 1028\r\nLCID = 1041\r\n", 1033, 1041},  // the last line wins
        {"[Language]\r\nLCID = 0\r\n", 3076, 1028},
        {"LCID = 0\r\n", 4100, 2052},
        {"LCID = 0\r\n", 1031, 1033},
        {"LCID=2052\r\n", 1033, 2052},
    };
    for (const Case& c : cases) {
        // Ending the module makes GetCurConfig read the file again; removing the file keeps one
        // case's settings out of the next.
        artbank::EndTextModule();
        fs::remove(dir / "Locale" / "Config.ini");
        if (!c.config.empty()) Write(dir / "Locale" / "Config.ini", c.config);
        artbank::SetSystemDefaultLcidForTests(c.systemLcid);
        EXPECT_EQ(GetCurConfig()->lcid, c.expected) << c.config;
    }
}

TEST_F(TextRes, WritingTheCurrentLanguage) {
    fs::create_directories(dir / "Locale");
    SetCurConfig({2052});
    EXPECT_EQ(Read(dir / "Locale" / "Config.ini"), "[Language]\r\nLCID = 2052\r\n");
    EXPECT_EQ(GetCurConfig()->lcid, 2052);
    SetCurConfigIrs({1028});
    EXPECT_EQ(GetCurConfigIrs()->lcid, 1028);
    EXPECT_EQ(
        os::ReadProfileString(L"Language", L"LCID", L"", (dir / "Locale" / "ClasskeeperConfig.ini").string()),
        L"1028");
    // After this the values can only come from the two files, which shows that both settings were
    // stored and not just remembered.
    artbank::EndTextModule();
    EXPECT_EQ(GetCurConfig()->lcid, 2052);
    EXPECT_EQ(GetCurConfigIrs()->lcid, 1028);
}

// "ZH-cn" is the answer without a file. The second call finds the new file with no EndTextModule
// in between, so the id is not kept from the first call.
TEST_F(TextRes, LanguageId) {
    EXPECT_EQ(GetLanguageid(), L"ZH-cn");
    Write(dir / "Locale" / "language.ini", "[languageid]\r\nlanguage=EN-us\r\n");
    EXPECT_EQ(GetLanguageid(), L"EN-us");
}

// The callbacks append here in the order they are called, each with the number its context points
// to, so a context must outlive its registration.
std::vector<std::string> g_calls;
void* Release(void* context) {
    g_calls.push_back("release " + std::to_string(*static_cast<int*>(context)));
    return nullptr;
}
void* Reinit(void* context) {
    g_calls.push_back("reinit " + std::to_string(*static_cast<int*>(context)));
    return nullptr;
}
void* Other(void* context) {
    g_calls.push_back("other " + std::to_string(*static_cast<int*>(context)));
    return nullptr;
}

TEST_F(TextRes, NoticesGoOutInContextOrderAroundTheReload) {
    TextFile("English.txt", "K = v\r\n");
    Languages("English English.txt 1033\r\n");
    int contexts[3] = {0, 1, 2};  // ascending addresses
    g_calls.clear();
    // Registered in the order 2, 0, 1, so calls in the order 0, 1, 2 cannot come from the order of
    // registration.
    AddTextNotify(Release, Reinit, &contexts[2]);
    AddTextNotify(Release, Reinit, &contexts[0]);
    AddTextNotify(Release, Reinit, &contexts[1]);
    AddTextNotify(Other, Other, &contexts[1]);  // the first registration stays
    EXPECT_EQ(ReInitTextModule(1033), 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"release 0", "release 1", "release 2", "reinit 0",
                                                 "reinit 1", "reinit 2"}));
    g_calls.clear();
    // The context alone identifies a registration; no callback has to be passed.
    DelTextNotify(&contexts[1]);
    EXPECT_EQ(ReInitTextModule(4242), 0);  // no language: notices all the same
    EXPECT_EQ(g_calls, (std::vector<std::string>{"release 0", "release 2", "reinit 0", "reinit 2"}));
    EXPECT_EQ(Text(L"K"), L"K");  // the map was cleared

    g_calls.clear();
    DelTextNotify(&contexts[0]);
    DelTextNotify(&contexts[2]);
    // Adding the same context twice leaves one registration, so a single removal is enough and the
    // reload below calls nothing.
    AddTextNotify(Release, Reinit, &contexts[0]);
    AddTextNotify(Release, Reinit, &contexts[0]);
    DelTextNotify(&contexts[0]);
    ReInitTextModuleIrs(1033);
    EXPECT_TRUE(g_calls.empty());
}

// A program's start loads the texts of the languages its settings name, for both language settings.
TEST_F(TextRes, StartLoadsTheLanguagesOfTheSettings) {
    Languages("English English.txt 1033\r\nChinese Chinese.txt 2052\r\n");
    TextFile("English.txt", "Hello = Hello\r\n");
    TextFile("Chinese.txt", "Hello = \xe4\xbd\xa0\xe5\xa5\xbd\r\n");
    Write(dir / "Locale" / "ClasskeepLanguage" / "Language.ini", "English English.txt 1033\r\nChinese Chinese.txt 2052\r\n");
    Write(dir / "Locale" / "ClasskeepLanguage" / "English.txt", "Class = Class\r\n");
    Write(dir / "Locale" / "ClasskeepLanguage" / "Chinese.txt", "Class = \xe7\x8f\xad\r\n");
    struct Case {
        const char* config;  // "" for no Config.ini
        std::wstring hello;
        // The result expected from StartTextModule. 1041 is not in the list, so it is 0 and
        // "Hello" comes back as its own key.
        int found;
    };
    const Case cases[] = {{"", L"Hello", 1}, {"[Language]\r\nLCID = 2052\r\n", L"\u4f60\u597d", 1},
                          {"[Language]\r\nLCID = 1041\r\n", L"Hello", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        artbank::EndTextModule();
        fs::remove(dir / "Locale" / "Config.ini");
        if (*c.config) Write(dir / "Locale" / "Config.ini", c.config);
        // The class-management language stays 2052 in every case, so its text must load even when
        // the main language is not found.
        Write(dir / "Locale" / "ClasskeeperConfig.ini", "[Language]\r\nLCID=2052\r\n");
        EXPECT_EQ(artbank::StartTextModule(), c.found);
        EXPECT_EQ(Text(L"Hello"), c.found ? c.hello : L"Hello");
        EXPECT_EQ(Text(L"Class", eLanguageClasskeep), L"\u73ed");
    }
}

// The files the build installs into the program folder.
TEST(InstalledLocale, BothLanguagesCarryTheSameKeys) {
    Util::Path::SetModuleFolderForTests(os::ProgramFolder());
    artbank::EndTextModule();
    _ALL_LANGUAGE_INFO* info = GetAllLanguageInfo();
    ASSERT_EQ(info->count, 2);
    EXPECT_EQ(info->languages[0].lcid, 2052);
    EXPECT_EQ(info->languages[1].lcid, 1033);
    // Folded and sorted, the keys compare without regard to letter case or line order. Repeated
    // keys stay in, so a key doubled in one language only also makes the lists differ.
    auto keys = [](const tagLanguageEntry& e) {
        std::vector<std::wstring> out;
        for (int i = 0; i < e.pairCount; ++i) out.push_back(os::FoldCase(os::FromUtf16(e.pairs[i].key)));
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(keys(info->languages[0]), keys(info->languages[1]));
    EXPECT_EQ(ReInitTextModule(2052), 1);
    EXPECT_EQ(GetText(L"Tips"), L"\u63d0\u793a");
    EXPECT_EQ(ReInitTextModule(1033), 1);
    EXPECT_EQ(GetText(L"NoVIVO"), L"No video input device!");
    artbank::EndTextModule();
    Util::Path::SetModuleFolderForTests({});
}

class WindowText : public wbtesting::UiTest {};

// This fixture derives from UiTest and not from TextRes, so the test sets up and resets the
// program folder and the module itself.
TEST_F(WindowText, ControlGetsTheTextOfItsKey) {
    wbtesting::TempDir dir;
    Util::Path::SetModuleFolderForTests(dir.str());
    artbank::EndTextModule();
    Write(dir / "Locale" / "Language" / "Language.ini", "English English.txt 1033\r\n");
    Write(dir / "Locale" / "Language" / "English.txt", "OkButton = Close window\r\n");
    ReInitTextModule(1033);
    HWND parent = CreateWindowExW(0, L"CWnd", L"", WS_POPUP, 0, 0, 200, 100, nullptr, 0, nullptr);
    // For a child window the menu argument carries the control's id, here 1001, by which
    // SetWndItemText finds it.
    HWND child = CreateWindowExW(0, L"CWnd", L"old", WS_CHILD, 0, 0, 50, 20, parent, 1001, nullptr);
    SetWndItemText(parent, 1001, L"OkButton");
    wchar_t text[64] = {};
    GetWindowTextW(child, text, 64);
    EXPECT_EQ(std::wstring(text), L"Close window");
    SetWndItemText(parent, 1002, L"OkButton");  // no such control: nothing happens
    // An unknown key replaces the old text with the key itself and does not leave "Close window"
    // standing.
    SetWndItemText(parent, 1001, L"Unknown");
    GetWindowTextW(child, text, 64);
    EXPECT_EQ(std::wstring(text), L"Unknown");
    // Destroying the parent destroys the child with it.
    DestroyWindow(parent);
    artbank::EndTextModule();
    Util::Path::SetModuleFolderForTests({});
}

}  // namespace
