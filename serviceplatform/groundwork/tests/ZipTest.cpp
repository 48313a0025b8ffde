/*
 * Packs real folders and extracts them again, comparing trees, names, flags and times, and feeds
 * the extractor archives it must refuse. The refused ones are mostly built by WriteArchive
 * straight with minizip and, where the library would not write such bytes, altered afterwards by
 * Patch. Each test works in its own temporary folder. The extract limit and the hold budget are
 * settings that outlive a call, so the tests that change one keep the previous value and put it
 * back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <unzip.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../src/zip/ZipPack.h"
#include "groundwork/Zip.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte, zeros included. A file that cannot be opened reads as an empty
// string, so a missing file and an empty one look the same here.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Paths are UTF-8 bytes on disk; std::filesystem would convert through the C locale.
std::wstring W(const fs::path& path) {
    return os::FromUtf8(path.string());
}

void Write(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a caller sets the file time or reads the file back.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Takes local time, which is what a zip entry's DOS time field holds. That field counts in steps
// of two seconds, so tests that expect an exact time back must pass even seconds, such as 10 or
// 58.
fs::file_time_type At(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // With -1, mktime works out for itself whether daylight saving applies on that date; a fixed 0
    // would shift summer dates by an hour in some zones.
    local.tm_isdst = -1;
    return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&local)));
}

struct StoredEntry {
    std::string name;  // raw bytes
    unsigned long flag;
};

// Reads the archive with minizip and not with the extractor under test, so names and flags are
// seen as stored. An archive that cannot be opened gives an empty list, so assert that packing
// succeeded before looping over the result.
std::vector<StoredEntry> ListEntries(const fs::path& zipPath) {
    std::vector<StoredEntry> entries;
    unzFile unz = unzOpen64(zipPath.c_str());
    if (!unz) return entries;
    for (int rc = unzGoToFirstFile(unz); rc == UNZ_OK; rc = unzGoToNextFile(unz)) {
        unz_file_info64 info{};
        char name[1024];
        unzGetCurrentFileInfo64(unz, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // The length comes from the header and not from a terminator, so a zero byte inside a name
        // would be kept. Names have to fit the 1024-byte buffer.
        entries.push_back({std::string(name, info.size_filename), info.flag});
    }
    unzClose(unz);
    return entries;
}

// Every file and folder below `root`, relative, with the contents of files.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        // Folders get a marker as their value, so an empty folder that goes missing still makes
        // two trees differ. Times are not part of the comparison.
        tree[rel] = e.is_directory() ? "<dir>" : Read(e.path());
    }
    return tree;
}

struct RawEntry {
    std::string name;
    std::string data;
    // The high byte names the system that made the entry and the low byte the format version: 20
    // is host 0 (DOS) with version 2.0. The Unix mode in the attributes has its meaning only with
    // host 3.
    unsigned long versionMadeBy = 20;
    unsigned long externalAttributes = 0;
};

// An archive written directly with minizip, for names and kinds our own writer never makes.
void WriteArchive(const fs::path& path, const std::vector<RawEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const RawEntry& e : entries) {
        zip_fileinfo info{};
        info.external_fa = e.externalAttributes;
        // Deflates at level 9 as a raw stream, which the negative window bits select. The flag
        // base of 0 leaves the UTF-8 name flag unset.
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, e.versionMadeBy, 0, 0),
                  ZIP_OK);
        if (!e.data.empty()) zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// Replaces every occurrence of `from` in the file by `to` (same length).
void Patch(const fs::path& path, const std::string& from, const std::string& to) {
    std::string bytes = Read(path);
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
        bytes.replace(at, from.size(), to);
    Write(path, bytes);
}

// The folder tree covers nested and empty folders, an empty file, Chinese names, a long
// compressible file and binary data. It is built anew for each test.
class ZipFolders : public ::testing::Test {
protected:
    void SetUp() override {
        source_ = dir_ / "源文件夹";
        fs::create_directories(source_ / "页面" / "图片");
        fs::create_directories(source_ / "empty");
        Write(source_ / "manifest.xml", "<manifest/>");
        Write(source_ / "页面" / "第一页.xml", std::string(50000, 'a') + "中文");
        // The explicit length of 7 keeps the zero byte and what follows; without it the string
        // would end after four bytes.
        Write(source_ / "页面" / "图片" / "pic.png", std::string("\x89PNG\0\1\2", 7));
        Write(source_ / "empty.bin", "");
        // Times are set after the writes, since writing a file would replace them with the current
        // time.
        fs::last_write_time(source_ / "manifest.xml", At(2020, 5, 6, 7, 8, 10));
        fs::last_write_time(source_ / "页面" / "第一页.xml", At(2011, 12, 31, 23, 59, 58));
    }

    wbtesting::TempDir dir_;
    fs::path source_;
};

}  // namespace

TEST_F(ZipFolders, Utf8NamesRoundTripWithFoldersAndTimes) {
    const fs::path zipPath = dir_ / "doc.zip", target = dir_ / "out";
    ASSERT_EQ(KxZipCompress(W(source_).c_str(), W(zipPath).c_str(), true), 1);
    const auto entries = ListEntries(zipPath);
    std::vector<std::string> names;
    for (const auto& e : entries) {
        names.push_back(e.name);
        // Bit 0x800 in an entry's flags declares its name to be UTF-8.
        EXPECT_EQ(e.flag & 0x800, 0x800u) << e.name;
        EXPECT_EQ(e.flag & 0x2, 0x2u) << e.name;  // maximum compression
    }
    // Names are relative to the source folder, whose own name does not appear. A folder comes
    // before its contents and sorts without its slash: "empty/" precedes "empty.bin", although "/"
    // is greater than "." in byte order.
    EXPECT_EQ(names, (std::vector<std::string>{"empty/", "empty.bin", "manifest.xml", "页面/", "页面/图片/",
                                               "页面/图片/pic.png", "页面/第一页.xml"}));

    ASSERT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 1);
    EXPECT_EQ(Tree(target), Tree(source_));
    EXPECT_TRUE(fs::is_directory(target / "empty"));
    EXPECT_EQ(fs::last_write_time(target / "manifest.xml"), At(2020, 5, 6, 7, 8, 10));
    EXPECT_EQ(fs::last_write_time(target / "页面" / "第一页.xml"), At(2011, 12, 31, 23, 59, 58));
}

TEST_F(ZipFolders, CodePage936NamesWithoutTheFlag) {
    const fs::path zipPath = dir_ / "cp936.zip", target = dir_ / "out";
    // The trailing slash on the source must not change the stored names, which still begin below
    // the folder.
    ASSERT_EQ(KxZipCompress((W(source_) + L"/").c_str(), W(zipPath).c_str(), false), 1);
    bool sawChinese = false;
    for (const auto& e : ListEntries(zipPath)) {
        EXPECT_EQ(e.flag & 0x800, 0u) << e.name;
        if (e.name == "\xD2\xB3\xC3\xE6/") sawChinese = true;  // "页面" in code page 936
    }
    EXPECT_TRUE(sawChinese);
    // With no flag in the archive, the extractor has to read the names as code page 936 to get the
    // same tree back.
    ASSERT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 1);
    EXPECT_EQ(Tree(target), Tree(source_));
}

TEST_F(ZipFolders, TheArchiveIsNeverPackedIntoItself) {
    // The output lies inside the folder being packed, so a walk over that folder can meet the
    // archive itself.
    const fs::path zipPath = source_ / "inside.zip";
    ASSERT_EQ(KxZipCompress(W(source_).c_str(), W(zipPath).c_str(), true), 1);
    for (const auto& e : ListEntries(zipPath)) EXPECT_NE(e.name, "inside.zip");
}

TEST_F(ZipFolders, MissingInputsFail) {
    EXPECT_EQ(KxZipCompress(W(dir_ / "none").c_str(), W(dir_ / "a.zip").c_str(), true), 0);
    // The output's parent folders do not exist, and the packer is expected to fail rather than
    // create them.
    EXPECT_EQ(KxZipCompress(W(source_).c_str(), W(dir_ / "no" / "such" / "a.zip").c_str(), true), 0);
    EXPECT_EQ(KxZipExtract(W(dir_ / "none.zip").c_str(), W(dir_ / "out").c_str()), 0);
    Write(dir_ / "junk.zip", "this is no zip file");
    EXPECT_EQ(KxZipExtract(W(dir_ / "junk.zip").c_str(), W(dir_ / "out").c_str()), 0);
    EXPECT_EQ(KxZipCompress(nullptr, L"x", true), 0);
    EXPECT_EQ(KxZipExtract(L"x", nullptr), 0);
}

TEST(ZipExtractSafety, HostileArchivesAreRefusedWhole) {
    // A symbolic link's Unix mode, in octal, moved to the upper 16 bits of the external attributes
    // where zip keeps it. The link case pairs it with host 3, and the entry's data is the link's
    // target.
    const unsigned long unixLink = (0120777ul << 16);
    const struct {
        const char* label;
        RawEntry bad;
    } cases[] = {
        {"parent", {"../evil.txt", "x"}},
        {"nested parent", {"a/../../evil.txt", "x"}},
        {"backslash parent", {"a\\..\\..\\evil.txt", "x"}},
        {"absolute", {"/tmp/evil.txt", "x"}},
        {"drive letter", {"C:/evil.txt", "x"}},
        {"drive relative", {"C:evil.txt", "x"}},
        {"only dots", {"./", ""}},
        {"link", {"link", "/etc/passwd", (3u << 8) | 20u, unixLink}},
    };
    for (const auto& c : cases) {
        wbtesting::TempDir dir;
        // The target sits two levels down so that escapes stay inside the temporary folder where
        // the checks can see them: "a/../../evil.txt" below dir/sub/out would land at
        // dir/sub/evil.txt.
        const fs::path zipPath = dir / "bad.zip", target = dir / "sub" / "out";
        fs::create_directory(dir / "sub");
        // The good entry goes first, so an extractor that checked entries only as it wrote them
        // would leave good.txt behind.
        WriteArchive(zipPath, {{"good.txt", "fine"}, c.bad});
        EXPECT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 0) << c.label;
        EXPECT_FALSE(fs::exists(target / "good.txt")) << c.label;  // refused before anything is written
        EXPECT_FALSE(fs::exists(dir / "sub" / "evil.txt")) << c.label;
        EXPECT_FALSE(fs::exists(dir / "evil.txt")) << c.label;
    }
}

TEST(ZipExtractSafety, NulInANameIsRefused) {
    wbtesting::TempDir dir;
    const fs::path zipPath = dir / "nul.zip", target = dir / "out";
    WriteArchive(zipPath, {{"goodQname.txt", "x"}});
    // Both strings are nine bytes long. Code that handles the name as a C string would see just
    // "good", which is why the test looks for that file.
    Patch(zipPath, "goodQname", std::string("good\0name", 9));
    EXPECT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 0);
    EXPECT_FALSE(fs::exists(target / "good"));
}

TEST(ZipExtractSafety, NothingIsWrittenThroughAnExistingLink) {
    wbtesting::TempDir dir;
    const fs::path outside = dir / "outside", target = dir / "out", zipPath = dir / "a.zip";
    fs::create_directories(outside);
    fs::create_directories(target);
    fs::create_directory_symlink(outside, target / "link");
    // This link dangles, as outside/file.txt does not exist; writing through it would create the
    // file there. The check that the outside folder is still empty thus covers both the folder
    // link and the file link.
    fs::create_symlink(outside / "file.txt", target / "file.txt");
    WriteArchive(zipPath, {{"link/x.txt", "x"}});
    EXPECT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 0);
    WriteArchive(zipPath, {{"file.txt", "x"}});
    EXPECT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 0);
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST(ZipExtractSafety, SizesStopAtTheLimit) {
    wbtesting::TempDir dir;
    const fs::path zipPath = dir / "bomb.zip", target = dir / "out";
    // Each entry is 614,400 bytes and fits the 1 MiB limit alone, but together they make 1,228,800
    // against 1,048,576. The refusal therefore shows that the limit applies to the sum, and the
    // missing zeros1 that it is applied before writing.
    WriteArchive(zipPath,
                 {{"zeros1", std::string(600 * 1024, '\0')}, {"zeros2", std::string(600 * 1024, '\0')}});
    const uint64_t previous = KxZipSetExtractLimit(1024 * 1024);
    EXPECT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 0);
    EXPECT_FALSE(fs::exists(target / "zeros1"));
    // Under 2 MiB the same archive extracts, so the refusal above came from the limit and not from
    // the archive.
    KxZipSetExtractLimit(2 * 1024 * 1024);
    EXPECT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 1);
    KxZipSetExtractLimit(previous);
}

namespace {

// The four bytes of a little-endian 32-bit value.
std::string Le32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

uint32_t Crc(const std::string& bytes) {
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

}  // namespace

// Headers that do not match the data they describe, and a path named twice: the archive is refused
// before anything is written, the good entry ahead of the bad one included.
TEST(ZipExtractSafety, ArchivesThatLieOrRepeatANameAreRefusedWithNothingWritten) {
    const std::string data(70000, 'z'), other = "other bytes";
    const struct {
        const char* label;
        std::vector<RawEntry> entries;
        std::string from, to;  // a patch of the written archive
    } cases[] = {
        {"size understated", {{"good.txt", "fine"}, {"data", data}}, Le32(70000), Le32(100)},
        {"size overstated", {{"good.txt", "fine"}, {"data", data}}, Le32(70000), Le32(70001)},
        {"crc wrong", {{"good.txt", "fine"}, {"data", data}}, Le32(Crc(data)), Le32(Crc(data) ^ 1)},
        {"same name twice", {{"good.txt", "fine"}, {"page0.svg", "first"}, {"page0.svg", other}}, "", ""},
        {"same name in another case",
         {{"good.txt", "fine"}, {"Images/a.png", "1"}, {"images/A.png", "2"}},
         "",
         ""},
        {"same name, other separator", {{"good.txt", "fine"}, {"a/b.txt", "1"}, {"a\\b.txt", "2"}}, "", ""},
    };
    // Checked from memory (decoded on the pool) and, with no memory budget, as a stream.
    for (const uint64_t budget : {uint64_t(64) << 20, uint64_t(0)}) {
        const uint64_t previous = groundwork::zip::SetExtractHoldBudget(budget);
        for (const auto& c : cases) {
            wbtesting::TempDir dir;
            const fs::path zipPath = dir / "bad.zip", target = dir / "out";
            WriteArchive(zipPath, c.entries);
            // The cases about repeated names have an empty `from`: their archives are well formed
            // as written and need no patch.
            if (!c.from.empty()) Patch(zipPath, c.from, c.to);
            EXPECT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 0) << c.label << " " << budget;
            // Stricter than looking for good.txt: not even the target folder may have been
            // created.
            EXPECT_FALSE(fs::exists(target)) << c.label << " " << budget;
        }
        groundwork::zip::SetExtractHoldBudget(previous);
    }
}

// Entries held in memory and entries past the budget (inflated again when written) in one archive.
TEST(ZipExtractSafety, EntriesPastTheMemoryBudgetAreWrittenAsWell) {
    const std::string big(300000, 'b'), small = "small";
    wbtesting::TempDir dir;
    const fs::path zipPath = dir / "mixed.zip", target = dir / "out";
    // Against a budget of 1000 bytes, big.bin with 300,000 is too large, while a.txt with 5 and
    // c/d.txt with 10 are small. The small entries stand on both sides of the big one, and no
    // entry exists for the folder "c", which extraction has to create itself.
    WriteArchive(zipPath, {{"a.txt", small}, {"big.bin", big}, {"c/d.txt", small + small}});
    const uint64_t previous = groundwork::zip::SetExtractHoldBudget(1000);
    ASSERT_EQ(KxZipExtract(W(zipPath).c_str(), W(target).c_str()), 1);
    groundwork::zip::SetExtractHoldBudget(previous);
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(target / "a.txt"), small);
    EXPECT_EQ(read(target / "big.bin"), big);
    EXPECT_EQ(read(target / "c" / "d.txt"), small + small);
}

TEST(ZipExtractSafety, ARepeatedFolderEntryIsANameTwiceButAFolderAndItsFilesAreNot) {
    wbtesting::TempDir dir;
    // A folder entry and files below it share a prefix but are different paths, so only an exact
    // repeat like "Images/" twice counts as a duplicate.
    WriteArchive(dir / "ok.zip", {{"Images/", ""}, {"Images/a.png", "1"}, {"Images/b.png", "2"}});
    EXPECT_EQ(KxZipExtract(W(dir / "ok.zip").c_str(), W(dir / "ok").c_str()), 1);
    EXPECT_EQ(Read(dir / "ok" / "Images" / "b.png"), "2");
    WriteArchive(dir / "twice.zip", {{"Images/", ""}, {"Images/", ""}});
    EXPECT_EQ(KxZipExtract(W(dir / "twice.zip").c_str(), W(dir / "twice").c_str()), 0);
}

namespace {

// Bytes deflate cannot shrink, the same on every run.
std::string Noise(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Page-like text with some variety, so deflate has matches to find and zlib takes it for text.
std::string PageText(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size)
        text += "<path d=\"M" + std::to_string(random() % 1280) + " " + std::to_string(random() % 720) +
                "\" stroke=\"#" + std::to_string(random() % 999999) + "\"/>\n";
    // The loop ends at or past the wanted size, so the text is cut to it, possibly in the middle
    // of a tag.
    text.resize(size);
    return text;
}

}  // namespace

TEST(ZipPacking, ThreadsWriteTheSameArchiveByteForByte) {
    wbtesting::TempDir dir;
    const fs::path source = dir / "文档";
    fs::create_directories(source / "pages" / "图片");
    fs::create_directories(source / "空文件夹");
    Write(source / "empty.bin", "");
    Write(source / "manifest.xml", "<manifest/>");
    Write(source / "noise.bin", Noise(300 * 1024, 1));
    // At 3,350,528 bytes this file is far above the 262,144-byte window used below. The random
    // tail puts text that shrinks and data that does not into a single entry.
    Write(source / "large.xml", PageText(3 * 1024 * 1024, 2) + Noise(200 * 1024, 3));
    for (int i = 0; i < 24; ++i)
        Write(source / "pages" / ("第" + std::to_string(i) + "页.xml"), PageText(1000 + 9000 * i, 10 + i));
    Write(source / "pages" / "图片" / "pic.png", Noise(70 * 1024, 4));
    // Archives store times, so all entries get one fixed value. This runs after everything is
    // written, because adding files to a folder changes that folder's time.
    for (const auto& entry : fs::recursive_directory_iterator(source))
        fs::last_write_time(entry.path(), At(2019, 3, 4, 5, 6, 8));

    const struct {
        const char* label;
        groundwork::zip::PackOptions options;
    } cases[] = {
        {"two threads, everything ahead", {2, 64ull << 20}},
        {"eight threads, everything ahead", {8, 64ull << 20}},
        {"four threads, a small window and the large file streamed", {4, 256 * 1024}},
        {"three threads, one file at a time", {3, 1}},
    };
    for (const bool utf8 : {true, false}) {
        const fs::path serialZip = dir / "serial.zip";
        ASSERT_EQ(
            groundwork::zip::PackFolder(W(source).c_str(), W(serialZip).c_str(), utf8, {1, 64ull << 20}), 1);
        const std::string serial = Read(serialZip);
        ASSERT_EQ(ListEntries(serialZip).size(), 32u);  // 29 files, 3 folders
        for (const auto& c : cases) {
            const fs::path parallelZip = dir / "parallel.zip";
            ASSERT_EQ(groundwork::zip::PackFolder(W(source).c_str(), W(parallelZip).c_str(), utf8, c.options),
                      1)
                << c.label;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of archive
            // bytes.
            EXPECT_TRUE(Read(parallelZip) == serial) << c.label << (utf8 ? ", UTF-8" : ", code page 936");
        }
    }
    const fs::path target = dir / "out";
    // parallel.zip is overwritten by each run, so this extracts the last one: three threads with
    // code page 936 names.
    ASSERT_EQ(KxZipExtract(W(dir / "parallel.zip").c_str(), W(target).c_str()), 1);
    EXPECT_EQ(Tree(target), Tree(source));
}
