/*
 * Exercises the file helpers on real files in a temporary folder made anew for each test. The
 * helpers report trouble through false, an empty optional or an empty string, so the cases check
 * the return value and then look at the disk to see that a refused call changed nothing. Later
 * steps within a test build on the files left by earlier ones, so their order matters. The second
 * half deals with permissions: what counts as open to one user alone, and that symbolic links are
 * refused even when their target would pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "oscore/Files.h"
#include "wbtesting/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next line runs. Existing content is replaced.
void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(Files, ExistenceAndKinds) {
    wbtesting::TempDir dir;
    Write(dir / "f.txt", "abc");
    EXPECT_TRUE(os::PathExists((dir / "f.txt").string()));
    EXPECT_TRUE(os::IsFile((dir / "f.txt").string()));
    EXPECT_FALSE(os::IsDirectory((dir / "f.txt").string()));
    EXPECT_TRUE(os::IsDirectory(dir.str()));
    EXPECT_FALSE(os::PathExists((dir / "none").string()));
    EXPECT_FALSE(os::PathExists(""));
    EXPECT_TRUE(os::CreateFolderTree((dir / "a" / "b" / "c").string()));
    EXPECT_TRUE(os::IsDirectory((dir / "a" / "b" / "c").string()));
    // "f.txt" is a file and cannot hold a folder, so the tree cannot be made.
    EXPECT_FALSE(os::CreateFolderTree((dir / "f.txt" / "x").string()));
}

TEST(Files, WritableFoldersAndMountPoints) {
    wbtesting::TempDir dir;
    Write(dir / "f.txt", "abc");
    EXPECT_TRUE(os::IsWritableFolder(dir.str()));
    EXPECT_FALSE(os::IsWritableFolder((dir / "f.txt").string()));  // a file, not a folder
    EXPECT_FALSE(os::IsWritableFolder((dir / "none").string()));
    EXPECT_FALSE(os::IsMountPoint(dir.str()));  // on its parent's file system
    EXPECT_FALSE(os::IsMountPoint((dir / "f.txt").string()));
    EXPECT_FALSE(os::IsMountPoint((dir / "none").string()));
    // Only the checks on /proc depend on the machine; those above have already run when the test
    // is skipped here.
    if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no /proc on this machine";
    EXPECT_TRUE(os::IsMountPoint("/proc"));  // the kernel's own file system
    // A trailing slash must not change the answer.
    EXPECT_TRUE(os::IsMountPoint("/proc/"));
}

TEST(Files, CopyMoveDeleteReportWhatHappened) {
    wbtesting::TempDir dir;
    const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string(),
                      c = (dir / "c.txt").string();
    Write(a, "first");
    EXPECT_TRUE(os::CopyFileTo(a, b, false));
    EXPECT_EQ(os::ReadFileBytes(b), "first");
    // The source now differs from the target, so the contents of b tell a refused copy from one
    // that went through.
    Write(a, "second");
    EXPECT_FALSE(os::CopyFileTo(a, b, false));  // target exists
    EXPECT_EQ(os::ReadFileBytes(b), "first");
    EXPECT_TRUE(os::CopyFileTo(a, b, true));
    EXPECT_EQ(os::ReadFileBytes(b), "second");
    // The copy keeps the source's modification time.
    ASSERT_TRUE(os::SetFileModifiedTime(a, 1'600'000'000'000));
    EXPECT_TRUE(os::CopyFileTo(a, b, true));
    EXPECT_EQ(os::GetFileTimes(b)->modifiedMs, 1'600'000'000'000);
    // Overwriting is allowed here, so only the missing source can make the copy fail. It must not
    // leave an empty target behind.
    EXPECT_FALSE(os::CopyFileTo((dir / "missing").string(), c, true));
    EXPECT_FALSE(os::PathExists(c));

    // b exists, so the move is refused, and a must survive it for the next move to work.
    EXPECT_FALSE(os::MoveFileTo(a, b, false));
    EXPECT_TRUE(os::MoveFileTo(a, c, false));
    EXPECT_FALSE(os::PathExists(a));
    EXPECT_EQ(os::ReadFileBytes(c), "second");

    EXPECT_TRUE(os::DeleteFileAt(c));
    EXPECT_FALSE(os::DeleteFileAt(c));
    EXPECT_FALSE(os::DeleteFileAt(dir.str()));        // never a folder
    // a was moved to c and c deleted, so b is the one entry left.
    EXPECT_EQ(os::ListFolder(dir.str()).size(), 1u);  // no temporary files left behind
}

TEST(Files, FolderRemovalSizesAndListing) {
    wbtesting::TempDir dir;
    const fs::path tree = dir / "tree";
    fs::create_directories(tree / "sub" / "deeper");
    Write(tree / "one", "12345");
    Write(tree / "sub" / "two", "123");
    Write(tree / "sub" / "deeper" / "three", "1");
    Write(dir / "outside", "keep");
    // The link points out of the tree, so the removal below can show whether it follows links.
    fs::create_symlink(dir / "outside", tree / "link");
    // 5 + 3 + 1 bytes in the three files, plus the 4 bytes of "keep" reached through the link.
    EXPECT_EQ(os::FolderSize(tree.string()), 9u + 4u);  // the link counts as its target's file
    EXPECT_EQ(os::FileSize((tree / "one").string()), 5u);
    // A folder has no file size, which is reported as no value rather than 0.
    EXPECT_EQ(os::FileSize(tree.string()), std::nullopt);

    const auto entries = os::ListFolder(tree.string());
    // Only direct children are listed: "two" and "deeper" lie further down. The entries come
    // sorted by name, not in the order they were made.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "link");
    EXPECT_EQ(entries[1].name, "one");
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_EQ(entries[2].name, "sub");
    EXPECT_TRUE(entries[2].isDirectory);
    // A missing folder gives an empty list, the same answer as an empty folder.
    EXPECT_TRUE(os::ListFolder((dir / "none").string()).empty());

    // With false the folder is emptied but stays; with true it goes as well. A further call finds
    // nothing to remove and returns false.
    EXPECT_TRUE(os::RemoveFolderTree(tree.string(), false));
    EXPECT_TRUE(fs::is_directory(tree));
    EXPECT_TRUE(fs::is_empty(tree));
    EXPECT_EQ(os::ReadFileBytes((dir / "outside").string()), "keep");  // links are removed, not followed
    EXPECT_TRUE(os::RemoveFolderTree(tree.string(), true));
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_FALSE(os::RemoveFolderTree(tree.string(), true));
}

// Reads the entry itself rather than a link's target. The mask keeps the nine read, write and
// enter bits and drops set-id and sticky bits.
fs::perms Permissions(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::all; }

TEST(Files, PrivateFoldersAreThisUsersAlone) {
    wbtesting::TempDir dir;
    const fs::path made = dir / "made";
    EXPECT_TRUE(os::EnsurePrivateFolder(made.string()));
    EXPECT_EQ(Permissions(made), fs::perms::owner_all);
    EXPECT_TRUE(os::EnsurePrivateFolder(made.string())) << "an existing private folder stays";
    fs::create_directory(dir / "open");
    // Replaces the mode outright, since the one given at creation depends on the umask. The result
    // is 0750: one group with access is enough for a refusal.
    fs::permissions(dir / "open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::replace);
    Write(dir / "file", "x");
    // The target is the folder accepted above, so the refusal can only come from the entry being a
    // link.
    fs::create_directory_symlink(made, dir / "link");
    for (const char* refused : {"open", "file", "link"})
        EXPECT_FALSE(os::EnsurePrivateFolder((dir / refused).string())) << refused;
    EXPECT_FALSE(os::EnsurePrivateFolder(""));
}

// A path open to this user alone: owned by it and nobody else's to read, write or enter.
TEST(Files, OwnersOnlyPaths) {
    wbtesting::TempDir dir;
    Write(dir / "mine", "x");
    Write(dir / "shared", "x");
    fs::permissions(dir / "mine", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    // Mode 0440: group read alone already makes the path shared.
    fs::permissions(dir / "shared", fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
    EXPECT_TRUE(os::IsOwnersOnly((dir / "mine").string()));
    EXPECT_FALSE(os::IsOwnersOnly((dir / "shared").string()));
    EXPECT_FALSE(os::IsOwnersOnly((dir / "none").string()));
    ASSERT_TRUE(os::EnsurePrivateFolder((dir / "folder").string()));
    EXPECT_TRUE(os::IsOwnersOnly((dir / "folder").string()));
}

TEST(Files, AFileIsMadeOwnersOnlyInPlaceAndALinkIsNever) {
    wbtesting::TempDir dir;
    const fs::path f = dir / "settings.ini";
    EXPECT_FALSE(os::IsOwnersOnlyFile(f.string())) << "missing";
    ASSERT_TRUE(os::MakeOwnersOnlyFile(f.string()));
    EXPECT_TRUE(os::IsOwnersOnlyFile(f.string()));
    EXPECT_EQ(os::ReadFileBytes(f.string()), "") << "made empty";

    // Rewriting an existing file keeps its mode, so the next line widens the access to 0604 by
    // hand.
    std::ofstream(f) << "[Translator]\nKey=1\n";
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read,
                    fs::perm_options::replace);
    EXPECT_FALSE(os::IsOwnersOnlyFile(f.string())) << "others may read it";
    // Goes from 0604 to 0600 on the file as it stands; the content check below would fail if it
    // were made anew.
    ASSERT_TRUE(os::MakeOwnersOnlyFile(f.string()));
    EXPECT_EQ(Permissions(f), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(os::ReadFileBytes(f.string()), "[Translator]\nKey=1\n") << "content kept";

    fs::create_symlink(f, dir / "link");
    EXPECT_FALSE(os::IsOwnersOnlyFile((dir / "link").string())) << "a link, though its target is private";
    EXPECT_FALSE(os::MakeOwnersOnlyFile((dir / "link").string())) << "never through a link";
    fs::create_directory(dir / "folder");
    // Mode 0700 shuts others out, so it is the kind of entry that fails the check, not its
    // permissions.
    fs::permissions(dir / "folder", fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_FALSE(os::IsOwnersOnlyFile((dir / "folder").string())) << "a folder";
}

TEST(Files, PrivateFilesAreWrittenWholeForThisUserOnly) {
    wbtesting::TempDir dir;
    const fs::path f = dir / "secret.bin";
    // The explicit length carries the zero byte into the string; a plain literal would stop after
    // "a".
    ASSERT_TRUE(os::WritePrivateFile(f.string(), std::string("a\0b", 3)));
    EXPECT_EQ(os::ReadFileBytes(f.string()), std::string("a\0b", 3));
    EXPECT_EQ(Permissions(f), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(os::WritePrivateFile(f.string(), "new"));
    EXPECT_EQ(os::ReadFileBytes(f.string()), "new");
    fs::create_symlink(f, dir / "link");
    EXPECT_FALSE(os::WritePrivateFile((dir / "link").string(), "through")) << "never through a link";
    // Not only the return value counts: the file behind the link must still hold the old bytes.
    EXPECT_EQ(os::ReadFileBytes(f.string()), "new");

    // Folder, prefix and suffix are the same in both calls, so the names differ only by the part
    // the function makes up. Reading both files afterwards shows that the second call did not
    // overwrite the first.
    const std::string first = os::WriteUniquePrivateFile(dir.str(), "fill-", ".rgn", "one");
    const std::string second = os::WriteUniquePrivateFile(dir.str(), "fill-", ".rgn", "two");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), dir.path());
    // Searching backwards from position 0 can match only there, which makes this a test for the
    // prefix.
    EXPECT_EQ(fs::path(first).filename().string().rfind("fill-", 0), 0u);
    EXPECT_EQ(fs::path(first).extension(), ".rgn");
    EXPECT_EQ(os::ReadFileBytes(first), "one");
    EXPECT_EQ(os::ReadFileBytes(second), "two");
    EXPECT_EQ(Permissions(first), fs::perms::owner_read | fs::perms::owner_write);
    // Failure is reported as an empty path, here because the folder does not exist.
    EXPECT_EQ(os::WriteUniquePrivateFile((dir / "none").string(), "fill-", ".rgn", "x"), "");
}

TEST(Files, TimesAndAtomicWrites) {
    wbtesting::TempDir dir;
    const std::string f = (dir / "f.bin").string();
    EXPECT_EQ(os::GetFileTimes(f), std::nullopt);
    EXPECT_TRUE(os::WriteFileAtomic(f, std::string("a\0b", 3)));
    EXPECT_EQ(os::ReadFileBytes(f), std::string("a\0b", 3));
    // Mode 0640 is neither private nor likely to be a default, so finding it again after the
    // second write shows that the mode was carried over.
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    EXPECT_TRUE(os::WriteFileAtomic(f, "new"));
    EXPECT_EQ(os::ReadFileBytes(f), "new");
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The parent folder is missing and is not created on the way.
    EXPECT_FALSE(os::WriteFileAtomic((dir / "no" / "folder").string(), "x"));

    // The 123 milliseconds at the end would be lost if times were kept in whole seconds.
    EXPECT_TRUE(os::SetFileModifiedTime(f, 1600000000123));
    const auto times = os::GetFileTimes(f);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->modifiedMs, 1600000000123);
    // The file itself is the one entry, so the writes left no temporary file beside it.
    EXPECT_EQ(os::ListFolder(dir.str()).size(), 1u);
}

}  // namespace
