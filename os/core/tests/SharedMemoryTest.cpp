/*
 * Exercises named shared memory blocks and named semaphores within one process and across fork.
 * Each test builds its own name, creates the object and reaches it again through a second handle
 * or a child. The path helpers find the backing file under /dev/shm, so that a test can check its
 * mode or change mode and owner to provoke a refusal. The creating handle has to stay alive while
 * others open a block, because destroying it removes the name.
 */
#include "oscore/SharedMemory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// Names unique to this test process, so parallel test runs never meet.
std::wstring UniqueName(const std::wstring& base) {
    // A forked child has another process id, so the name must be built before the fork and handed
    // over, as the tests here do.
    return base + L"_" + std::to_wstring(getpid());
}

std::string ShmPath(const std::wstring& name) {
    // The private name already begins with a slash, so the two parts join without a separator.
    return "/dev/shm" + os::PrivateObjectName(name);
}
std::string SemPath(const std::wstring& name) {
    // glibc keeps a semaphore named "/x" in the file "sem.x", hence the dropped slash. The name
    // must be one that PrivateObjectName accepts: it answers "" otherwise, and substr(1) throws on
    // that.
    return "/dev/shm/sem." + os::PrivateObjectName(name).substr(1);
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    // Keeps the permission bits and drops the file type, so the result compares directly with
    // 0600.
    return st.st_mode & 0777;
}

// Runs `body` in a forked child; returns its exit code.
template <typename Body>
int RunInChild(Body body) {
    pid_t pid = fork();
    // _exit runs no destructors for the objects copied from the parent, so the child does not
    // remove names the parent still uses, and it does not flush the parent's buffered output a
    // second time.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no normal exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrivateObjectName, CarriesUserIdAndEscapesOddCharacters) {
    const std::string prefix = "/wb-" + std::to_string(geteuid()) + "-";
    EXPECT_EQ(os::PrivateObjectName(L"Hostwd_Share_Memory_Name"), prefix + "Hostwd_Share_Memory_Name");
    // Escapes are the UTF-8 bytes in hex: "/" is 2F and a space 20, while the letter in the next
    // case takes two bytes.
    EXPECT_EQ(os::PrivateObjectName(L"a/b c"), prefix + "a%2Fb%20c");
    EXPECT_EQ(os::PrivateObjectName(L"\u00e9"), prefix + "%C3%A9");
    EXPECT_EQ(os::PrivateObjectName(L""), "");
    // Longer than the 255 bytes a Linux file name may have; the answer is empty, not a shortened
    // name that could collide with another.
    EXPECT_EQ(os::PrivateObjectName(std::wstring(300, L'x')), "");
}

TEST(SharedMemory, OpenWithoutCreatorFails) {
    EXPECT_EQ(os::SharedMemory::Open(UniqueName(L"absent"), 16), nullptr);
}

TEST(SharedMemory, CreateThenCreateAgainOpensTheSameBlock) {
    const auto name = UniqueName(L"twice");
    // Starts as the opposite of the expected value, so the check proves that Create sets it.
    bool existed = true;
    auto first = os::SharedMemory::Create(name, 64, &existed);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(existed);
    EXPECT_EQ(ModeOf(ShmPath(name)), 0600u);
    auto second = os::SharedMemory::Create(name, 64, &existed);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(existed);
    // 7 bytes: six letters and the terminating zero.
    std::memcpy(first->data(), "shared", 7);
    EXPECT_STREQ(static_cast<const char*>(second->data()), "shared");
}

TEST(SharedMemory, BlockWrittenInOneMappingIsSeenInAnotherAndInAChild) {
    const auto name = UniqueName(L"seen");
    auto writer = os::SharedMemory::Create(name, 4096);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(static_cast<const unsigned char*>(writer->data())[4095], 0);  // created zero-filled
    auto reader = os::SharedMemory::Open(name, 4096);
    ASSERT_NE(reader, nullptr);
    // Two separate mappings, so text written through one and read through the other really passes
    // through the shared block.
    EXPECT_NE(reader->data(), writer->data());

    std::memcpy(writer->data(), "from parent", 12);
    EXPECT_STREQ(static_cast<const char*>(reader->data()), "from parent");

    // A failed check inside the child would not reach the parent's test result, so the child
    // reports by exit code: 2 when it cannot open the block, 3 when the text differs.
    const int rc = RunInChild([&] {
        auto child = os::SharedMemory::Open(name, 4096);
        if (!child) return 2;
        if (std::strcmp(static_cast<const char*>(child->data()), "from parent") != 0) return 3;
        // Offset 100 lies clear of the parent's 12 bytes at the start.
        std::memcpy(static_cast<char*>(child->data()) + 100, "from child", 11);
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_STREQ(static_cast<const char*>(reader->data()) + 100, "from child");
}

TEST(SharedMemory, SizeRulesOfCreateAndOpen) {
    const auto name = UniqueName(L"size");
    auto block = os::SharedMemory::Create(name, 28);
    ASSERT_NE(block, nullptr);
    EXPECT_NE(os::SharedMemory::Open(name, 28), nullptr);
    EXPECT_NE(os::SharedMemory::Open(name, 8), nullptr);   // a view of the first bytes
    EXPECT_EQ(os::SharedMemory::Open(name, 29), nullptr);  // larger than the block
    // Create on an existing name does not enlarge the block; asking for more than its 28 bytes
    // fails.
    EXPECT_EQ(os::SharedMemory::Create(name, 4096), nullptr);
    EXPECT_EQ(os::SharedMemory::Create(name, 0), nullptr);
}

TEST(SharedMemory, CreatorRemovesTheNameWhenItGoes) {
    const auto name = UniqueName(L"gone");
    auto block = os::SharedMemory::Create(name, 16);
    ASSERT_NE(block, nullptr);
    // Has to be opened before the reset, since the name cannot be opened afterwards.
    auto opened = os::SharedMemory::Open(name, 16);
    block.reset();
    EXPECT_EQ(os::SharedMemory::Open(name, 16), nullptr);
    ASSERT_NE(opened, nullptr);
    std::memcpy(opened->data(), "still", 6);  // an existing mapping stays valid
    EXPECT_STREQ(static_cast<const char*>(opened->data()), "still");
}

TEST(SharedMemory, BlockReadableByOthersIsRefused) {
    const auto name = UniqueName(L"wide");
    auto block = os::SharedMemory::Create(name, 16);
    ASSERT_NE(block, nullptr);
    // Only the mode changes, the owner stays the same, so the refusals below come from the added
    // read bits. Create checks an existing block just as Open does.
    ASSERT_EQ(chmod(ShmPath(name).c_str(), 0644), 0);
    EXPECT_EQ(os::SharedMemory::Open(name, 16), nullptr);
    EXPECT_EQ(os::SharedMemory::Create(name, 16), nullptr);
}

TEST(SharedMemory, BlockOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the block to another user";
    const auto name = UniqueName(L"foreign");
    auto block = os::SharedMemory::Create(name, 16);
    ASSERT_NE(block, nullptr);
    // The mode stays 0600 and root could open the file anyway, so the refusal must come from a
    // check of the owner.
    ASSERT_EQ(chown(ShmPath(name).c_str(), 65534, 65534), 0);
    EXPECT_EQ(os::SharedMemory::Open(name, 16), nullptr);
}

TEST(NamedSemaphore, CreateOpenAndCount) {
    const auto name = UniqueName(L"sem");
    EXPECT_EQ(os::NamedSemaphore::Open(name), nullptr);
    bool existed = true;
    auto sem = os::NamedSemaphore::Create(name, 1, &existed);
    ASSERT_NE(sem, nullptr);
    EXPECT_FALSE(existed);
    EXPECT_EQ(ModeOf(SemPath(name)), 0600u);
    // The initial count 5 is ignored because the semaphore exists.
    auto again = os::NamedSemaphore::Create(name, 5, &existed);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(existed);
    EXPECT_EQ(again->Value(), 1);  // an existing semaphore keeps its count

    auto other = os::NamedSemaphore::Open(name);
    ASSERT_NE(other, nullptr);
    // Takes the single count through one handle; the next two checks find none left through
    // another, so all handles share one count.
    EXPECT_TRUE(other->TryWait());
    EXPECT_FALSE(sem->TryWait());
    EXPECT_FALSE(sem->Wait(0));
    EXPECT_TRUE(sem->Release());
    EXPECT_TRUE(other->Wait(0));
    EXPECT_TRUE(other->Release());
}

TEST(NamedSemaphore, ChildTakesWhatTheParentReleases) {
    const auto name = UniqueName(L"semchild");
    // Both semaphores start at 0 and exist before the fork, so the child can open them and neither
    // side gets ahead of the other.
    auto sem = os::NamedSemaphore::Create(name, 0);
    ASSERT_NE(sem, nullptr);
    auto done = os::NamedSemaphore::Create(name + L"_done", 0);
    ASSERT_NE(done, nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        auto child = os::NamedSemaphore::Open(name);
        auto childDone = os::NamedSemaphore::Open(name + L"_done");
        // Blocks until the parent's Release, or leaves with 2 if a step fails.
        if (!child || !childDone || !child->Wait()) _exit(2);
        childDone->Release();
        _exit(0);
    }
    EXPECT_TRUE(sem->Release());
    // Bounded, so a child that left early makes the test fail instead of hang.
    EXPECT_TRUE(done->Wait(60000));
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(NamedSemaphore, SemaphoreReadableByOthersIsRefused) {
    const auto name = UniqueName(L"semwide");
    auto sem = os::NamedSemaphore::Create(name, 1);
    ASSERT_NE(sem, nullptr);
    ASSERT_EQ(chmod(SemPath(name).c_str(), 0666), 0);
    EXPECT_EQ(os::NamedSemaphore::Open(name), nullptr);
}

}  // namespace
