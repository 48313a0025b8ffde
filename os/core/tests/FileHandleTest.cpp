/*
 * Checks the Win32-style file calls on Linux-side handles together with the failure mark each
 * handle carries. The parameterised cases run twice, once on a memory file and once on a disk
 * file, so both kinds must give the same results. The plain tests after them cover what applies to
 * one kind only, or to pointers that are no handle at all. Reads and writes share one file
 * position, which is why the cases seek before they read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "oscore/FileHandle.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace {

// Reads from the current position to the end, so callers seek first. A failed read and a read of
// zero bytes both end the loop. A chunk smaller than the content takes several rounds: 6 bytes
// with a chunk of 4 arrive as 4, then 2, then 0.
std::string readAll(HANDLE file, DWORD chunk) {
    std::string out;
    std::string buffer(chunk, '\0');
    DWORD got = 0;
    while (ReadFile(file, buffer.data(), chunk, &got, nullptr) && got > 0) out.append(buffer.data(), got);
    return out;
}

class FileHandles : public ::testing::TestWithParam<int> {
protected:
    // Parameter 0 gives a memory file, anything else a new disk file in the test's own folder. The
    // caller closes the handle.
    HANDLE openFresh() {
        if (GetParam() == 0) return os::CreateMemoryFile();
        const std::wstring path = os::FromUtf8((dir / "stream.bin").string());
        return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    wbtesting::TempDir dir;
};

TEST_P(FileHandles, WriteSeekReadAndSize) {
    HANDLE file = openFresh();
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "abcdef", 6, &written, nullptr));
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(GetFileSize(file, nullptr), 6u);
    // The write left the position at 6; going back to 2 makes "XY" replace "cd", so the size stays
    // 6.
    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
    ASSERT_TRUE(WriteFile(file, "XY", 2, &written, nullptr));  // overwrites in place
    // One before the end of 6 bytes is position 5, which leaves just "f" to read.
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_END), 5u);
    EXPECT_EQ(readAll(file, 4), "f");
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_EQ(readAll(file, 4), "abXYef");
    // The position is 6 here, so -10 would land at -4. The seek is refused, but a bad seek does
    // not set the failure mark.
    EXPECT_EQ(SetFilePointer(file, -10, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_FALSE(os::FileFailed(file));
    EXPECT_TRUE(CloseHandle(file));
}

TEST_P(FileHandles, ShortReadAtTheEndIsNoFailure) {
    HANDLE file = openFresh();
    WriteFile(file, "abc", 3, nullptr, nullptr);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[8] = {};
    // Starts at a value no read of 8 bytes can return, so an untouched count would show.
    DWORD got = 99;
    EXPECT_TRUE(ReadFile(file, buffer, 8, &got, nullptr));
    EXPECT_EQ(got, 3u);
    // At the end a read succeeds with zero bytes, which is what stops readAll.
    EXPECT_TRUE(ReadFile(file, buffer, 8, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(os::FileFailed(file));
    CloseHandle(file);
}

TEST_P(FileHandles, FailureMarkStopsEveryLaterReadAndWrite) {
    HANDLE file = openFresh();
    WriteFile(file, "abc", 3, nullptr, nullptr);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    os::MarkFileFailed(file);
    EXPECT_TRUE(os::FileFailed(file));
    char c = 0;
    // Nonzero beforehand, to show that the refused read resets the count.
    DWORD got = 7;
    EXPECT_FALSE(ReadFile(file, &c, 1, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(WriteFile(file, "x", 1, &got, nullptr));
    CloseHandle(file);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndDisk, FileHandles, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Memory" : "Disk"; });

TEST(FileHandle, MemoryFileStartsWithItsBytesAndKeepsWrites) {
    // The length is given because the second byte is zero and would otherwise end the string.
    HANDLE file = os::CreateMemoryFile(std::string("\x01\x00\x02", 3));
    EXPECT_EQ(GetFileSize(file, nullptr), 3u);
    // With 3 bytes present, positions 3 and 4 become zeros and "z" lands at 5, making 6 bytes.
    SetFilePointer(file, 5, nullptr, FILE_BEGIN);  // past the end: a write fills the gap with zeros
    WriteFile(file, "z", 1, nullptr, nullptr);
    EXPECT_EQ(os::MemoryFileBytes(file), std::string("\x01\x00\x02\x00\x00z", 6));
    CloseHandle(file);
}

TEST(FileHandle, OpenDispositions) {
    wbtesting::TempDir dir;
    const std::wstring path = os::FromUtf8((dir / "d.bin").string());
    const auto open = [&](DWORD access, DWORD creation) {
        return CreateFileW(path.c_str(), access, 0, nullptr, creation, 0, nullptr);
    };
    // The failed open must not create the file either, or CREATE_NEW on the next line would fail.
    EXPECT_EQ(open(GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    HANDLE created = open(GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    WriteFile(created, "hello", 5, nullptr, nullptr);
    CloseHandle(created);
    EXPECT_EQ(open(GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
    HANDLE existing = open(GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(existing, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readAll(existing, 2), "hello");
    DWORD n = 0;
    EXPECT_FALSE(WriteFile(existing, "x", 1, &n, nullptr));  // opened for reading only
    EXPECT_TRUE(os::FileFailed(existing));
    CloseHandle(existing);
    HANDLE truncated = open(GENERIC_WRITE, TRUNCATE_EXISTING);
    EXPECT_EQ(GetFileSize(truncated, nullptr), 0u);
    CloseHandle(truncated);
    // 99 is none of the creation values Windows defines, which run from 1 to 5.
    EXPECT_EQ(open(GENERIC_READ, 99), INVALID_HANDLE_VALUE);
}

TEST(FileHandle, UnknownHandlesAreRefused) {
    // The address of a local gives a non-null pointer that no open call handed out.
    int notAFile = 0;
    HANDLE bogus = &notAFile;
    char c;
    DWORD n = 5;
    EXPECT_FALSE(ReadFile(bogus, &c, 1, &n, nullptr));
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(WriteFile(INVALID_HANDLE_VALUE, &c, 1, nullptr, nullptr));
    EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
    EXPECT_FALSE(CloseHandle(bogus));
    EXPECT_TRUE(os::FileFailed(bogus));
    HANDLE file = os::CreateMemoryFile("a");
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));  // twice: the second is refused
}

}  // namespace
