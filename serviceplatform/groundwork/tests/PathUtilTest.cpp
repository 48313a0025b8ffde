#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "groundwork/PathUtil.h"
#include "oscore/Clock.h"
#include "oscore/Text.h"
#include "osui/Screens.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::wstring W(const fs::path& p) {
    return os::FromUtf8(p.string());
}

TEST(PathHelpers, GlobalFunctionsCutAtTheLastSeparatorOrDot) {
    struct Case {
        std::wstring path;
        std::wstring ext;  // GetExtByPath
        int extResult;
        std::wstring name;     // GetNameByPath without the flag
        std::wstring nameExt;  // with the flag
        std::wstring dir;      // GetDirByPath; "#" = untouched
        std::wstring folder;   // GetFolderByPath
    };
    const std::vector<Case> cases = {
        {L"C:\\a\\b.c.txt", L"txt", 1, L"b.c", L"b.c.txt", L"C:\\a\\", L"C:\\a\\"},
        {L"name.txt", L"txt", 1, L"name", L"name.txt", L"#", L""},
        {L"C:\\a.b\\file", L"b\\file", 1, L"file", L"file", L"C:\\a.b\\", L"C:\\a.b\\"},
        {L"C:\\a\\", L"", 0, L"", L"", L"C:\\a\\", L"C:\\a\\"},
        {L"/home/u/pic.png", L"png", 1, L"pic", L"pic.png", L"/home/u/", L"/home/u/"},
        {L"", L"", 0, L"", L"", L"#", L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(GetExtByPath(c.path.c_str(), buffer, 64), c.extResult);
        EXPECT_EQ(std::wstring(buffer), c.ext) << os::ToUtf8(c.path);
        std::wstring ext = L"x";
        GetExtByPath(c.path, ext);
        EXPECT_EQ(ext, c.ext);
        EXPECT_EQ(GetNameByPath(c.path.c_str(), buffer, 64, false), 1);
        EXPECT_EQ(std::wstring(buffer), c.name);
        GetNameByPath(c.path.c_str(), buffer, 64, true);
        EXPECT_EQ(std::wstring(buffer), c.nameExt);
        buffer[0] = L'#';
        buffer[1] = 0;
        GetDirByPath(c.path.c_str(), buffer, 64);
        EXPECT_EQ(std::wstring(buffer), c.dir);
        GetFolderByPath(c.path.c_str(), buffer, 64);
        EXPECT_EQ(std::wstring(buffer), c.folder);
    }
}

TEST(PathHelpers, QuorvelFunctionsDifferWhereDocumented) {
    struct Case {
        std::wstring path;
        std::wstring ext;   // the whole path when there is no dot
        std::wstring name;  // without the flag
        std::wstring dir;   // without the trailing separator
    };
    const std::vector<Case> cases = {
        {L"C:\\a\\b.txt", L"txt", L"b", L"C:\\a"},
        {L"dir/sub/file.png", L"png", L"file", L"dir/sub"},
        {L"noext", L"noext", L"noext", L""},
        {L"C:\\a.b\\file", L"b\\file", L"file", L"C:\\a.b"},
    };
    for (const Case& c : cases) {
        std::wstring out;
        QuorvelUtil::FS::GetExtFromPath(c.path, out);
        EXPECT_EQ(out, c.ext) << os::ToUtf8(c.path);
        QuorvelUtil::FS::GetNameFromPath(c.path, out, false);
        EXPECT_EQ(out, c.name);
        QuorvelUtil::FS::GetDirFromPath(c.path, out);
        EXPECT_EQ(out, c.dir);
        wchar_t buffer[64] = {};
        QuorvelUtil::FS::GetDirFromPath(c.path.c_str(), buffer, 64);
        EXPECT_EQ(std::wstring(buffer), c.dir);
    }
}

TEST(PathHelpers, BufferFormsNeverWritePastTheGivenSize) {
    wchar_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    GetNameByPath(L"C:\\folder\\averyveryverylongname.txt", buffer, 5, false);
    EXPECT_EQ(std::wstring(buffer), L"aver");
    EXPECT_EQ(buffer[5], L'#');
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    QuorvelUtil::FS::GetModulePath(buffer, 4);
    EXPECT_EQ(std::wstring(buffer).size(), 3u);
    EXPECT_EQ(buffer[4], L'#');
}

TEST(PathHelpers, FullPaths) {
    struct Case {
        std::wstring path;
        int expected;
    };
    const std::vector<Case> cases = {
        {L"C:", 1},
        {L"C:\\a.txt", 1},
        {L"\\\\server\\share", 0},
        {L"a\\b", 0},
        {L"/home/u", 1},
        {L"", 0},
        {L"C:\\" + std::wstring(258, L'x'), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsFullPath(c.path.c_str()), c.expected) << os::ToUtf8(c.path);
    EXPECT_EQ(QuorvelUtil::FS::IsFullPath(L"relative"), 1);
}

TEST(PathHelpers, ModulePathIsTheProgramFolder) {
    wbtesting::TempDir dir;
    Util::Path::SetModuleFolderForTests(dir.str());
    wchar_t buffer[512] = {};
    EXPECT_EQ(GetModulePath(buffer, 512), 1);
    EXPECT_EQ(std::wstring(buffer), W(dir.path()) + L"/");
    EXPECT_EQ(QuorvelUtil::FS::GetModulePath(), W(dir.path()) + L"/");
    QuorvelUtil::FS::GetModulePath(buffer, 512);
    EXPECT_EQ(std::wstring(buffer), W(dir.path()));
    fs::create_directories(dir / "Locale");
    EXPECT_EQ(Util::Path::ProgramFile(L"\\locale\\Config.ini"), (dir / "Locale" / "Config.ini").string());
    EXPECT_EQ(Util::Path::ProgramFile(L"..\\x"), "");
    Util::Path::SetModuleFolderForTests({});
}

TEST(FileHelpers, CopyFileReallyCopiesAndReportsFailure) {
    wbtesting::TempDir dir;
    std::ofstream(dir / "a.txt") << "content";
    std::wstring a = W(dir / "a.txt"), b = W(dir / "b.txt");
    EXPECT_EQ(QuorvelUtil::FS::CopyFileW(a.c_str(), b.c_str()), 1);
    std::ifstream in(dir / "b.txt");
    std::string copied((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(copied, "content");
    std::wstring missing = W(dir / "missing.txt"), c = W(dir / "c.txt");
    EXPECT_EQ(QuorvelUtil::FS::CopyFileW(missing.c_str(), c.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "c.txt"));
    EXPECT_EQ(QuorvelUtil::FS::CopyFileW(a.c_str(), (W(dir.path()) + L"/x\\..\\..\\escaped").c_str()), 0);
}

TEST(FileHelpers, ExistenceSizesAndRemoval) {
    wbtesting::TempDir dir;
    fs::create_directories(dir / "tree" / "sub");
    std::ofstream(dir / "tree" / "one.bin") << std::string(10, 'x');
    std::ofstream(dir / "tree" / "sub" / "two.bin") << std::string(32, 'y');
    std::wstring tree = W(dir / "tree"), one = W(dir / "tree" / "one.bin");
    EXPECT_EQ(FileExist(one.c_str()), 1);
    EXPECT_EQ(FileExist(tree.c_str()), 0);  // a folder cannot be opened as a file
    EXPECT_EQ(QuorvelUtil::FS::IsFileExist(tree), 1);
    EXPECT_EQ(QuorvelUtil::FS::GetDirSize(tree.c_str()), 42u);
    EXPECT_EQ(QuorvelUtil::FS::GetFileSize(one.c_str()), 10u);
    EXPECT_EQ(QuorvelUtil::FS::GetFileSize((tree + L"/none").c_str()), 0u);
    // Stored parts below a real folder resolve case-insensitively.
    EXPECT_EQ(FileExist((tree + L"\\SUB\\Two.bin").c_str()), 1);
    RemoveFolder(tree.c_str(), false);
    EXPECT_TRUE(fs::exists(dir / "tree"));
    EXPECT_TRUE(fs::is_empty(dir / "tree"));
    RemoveFolder(tree.c_str(), true);
    EXPECT_FALSE(fs::exists(dir / "tree"));
}

TEST(FileHelpers, ProfileReadsAndWrites) {
    wbtesting::TempDir dir;
    std::wstring ini = W(dir / "s.ini");
    EXPECT_EQ(QuorvelUtil::FS::GetProfileIntW(L"A", L"N", 7, ini.c_str()), 7);
    EXPECT_EQ(QuorvelUtil::FS::WriteProfileInt(L"A", L"N", -12, ini.c_str()), 1);
    EXPECT_EQ(QuorvelUtil::FS::WriteProfileStringW(L"A", L"T", L"text with blanks", ini.c_str()), 1);
    EXPECT_EQ(QuorvelUtil::FS::GetProfileIntW(L"a", L"n", 7, ini.c_str()), -12);
    EXPECT_EQ(QuorvelUtil::FS::GetProfileStringW(L"A", L"T", L"", ini.c_str()), L"text with blanks");
    // A write that cannot happen is reported.
    std::wstring unreachable = W(dir / "no" / "such" / "folder.ini");
    EXPECT_EQ(QuorvelUtil::FS::WriteProfileInt(L"A", L"N", 1, unreachable.c_str()), 0);
}

TEST(FileHelpers, TempFolderIsCreatedBelowTheApplicationData) {
    std::wstring temp = GetTempFilePath();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp, QuorvelUtil::FS::GetAppDataPath() + L"Temp");
    EXPECT_TRUE(fs::is_directory(os::ToUtf8(temp)));
    EXPECT_NE(temp.find(L"/quillmarsh/"), std::wstring::npos);
}

TEST(MachineHelpers, ConversionsIdsAndCounters) {
    EXPECT_EQ(std::wstring(ToWChar(nullptr)), L"");
    EXPECT_EQ(std::wstring(ToWChar("caf\xC3\xA9")), L"caf\u00e9");
    EXPECT_EQ(std::string(ToMulti(L"\u4e2d")), "\xD6\xD0");
    EXPECT_EQ(std::wstring(ToWChar(std::string(400, 'a').c_str())).size(), 259u);
    EXPECT_EQ(charFind("abc", 'c'), 2);
    EXPECT_EQ(charFind("abc", 'z'), 3);
    EXPECT_EQ(charFind(nullptr, 'a'), 0);

    char id[32];
    GetGUID(id, sizeof id);
    EXPECT_EQ(std::string(id).size(), 20u);
    EXPECT_EQ(std::string(id).find_first_not_of("0123456789"), std::string::npos);
    // Ids made in quick succession (within one clock tick) differ: they are database keys.
    std::set<std::string> ids;
    for (int i = 0; i < 2000; ++i) {
        GetGUID(id, sizeof id);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 2000u);
    char small[8];
    GetGUID(small, sizeof small);
    EXPECT_EQ(std::string(small).size(), 7u);

    EXPECT_EQ(GetRandNum(0, 3), 0u);
    for (unsigned bound : {1u, 7u, 1000u}) EXPECT_LT(GetRandNum(bound, 5), bound);
    EXPECT_EQ(QuorvelUtil::FS::GetAppName(), L"quillmarsh");
    EXPECT_EQ(QuorvelUtil::FS::GetQuorvelVersionNumber(), L"R02B051.8");
    EXPECT_EQ(QuorvelUtil::FS::GetCustomerNumber(), 1);
    std::wstring hash = L"kept";
    EXPECT_EQ(QuorvelUtil::FS::GetFileHash(L"x", hash), 0);
    EXPECT_EQ(hash, L"kept");
}

TEST(MachineHelpers, SleepAndTimeFollowTheInjectableClock) {
    os::ManualClock clock;
    os::SetClockForTests(&clock);
    int before = GetTime();
    CustomSleep(250);
    EXPECT_EQ(GetTime() - before, 250);
    os::SetClockForTests(nullptr);
}

TEST(MachineHelpers, ScreenInfoHasOneRecordPerMonitor) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                               {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}});
    tagScreenMode modes[3] = {};
    ASSERT_EQ(GetScreenInfo(modes, 3), 2u);
    EXPECT_EQ(modes[0].pelsWidth, 1920u);
    EXPECT_EQ(modes[1].position.x, 1920);
    EXPECT_EQ(modes[1].pelsHeight, 1024u);
    EXPECT_EQ(GetScreenInfo(modes, 1), 1u);
    osui::SetMonitorsForTests({});
}

}  // namespace
