/*
 * Plays the other process that shares the memory block, reading and writing its bytes directly
 * while the functions under test work on their own mapping. Busy bytes guard the event and request
 * areas, and the state message has a busy byte and a named semaphore. The tests show that a writer
 * finding an area busy gives up without changing it. The mapping is process-wide, so each test
 * maps it anew and removes it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "oscore/SharedMemory.h"
#include "quorvelcore/ShareMemory.h"

namespace quorvel {
namespace {

// The block as the suite's side sees it: a second mapping of the same name.
class ShareMemoryTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the prefix keeps test processes running side by side from sharing one
        // block.
        os::SetObjectNamePrefixForTests("shm" + std::to_string(getpid()) + "-");
        ASSERT_EQ(ShareMemoryMap(), SHM_DONE);
        peer = os::SharedMemory::Open(SHARE_MEMORY_NAME, SHARE_MEMORY_SIZE);
        ASSERT_NE(peer, nullptr);
    }
    void TearDown() override {
        peer.reset();
        ShareMemoryUnmapForTests();
        // The semaphore outlives its handles, so it is removed by name, and that has to happen
        // while the prefix is still set.
        os::NamedSemaphore::Remove(SHARE_MEMORY_SEMAPHORE_NAME);
        os::SetObjectNamePrefixForTests("");
    }
    uint8_t* Peer() const { return static_cast<uint8_t*>(peer->data()); }

    std::unique_ptr<os::SharedMemory> peer;
};

TEST_F(ShareMemoryTest, MapIsOncePerProcessAndZeroesWhatThePeerLeft) {
    Peer()[SHM_PEN_CODE] = 9;
    EXPECT_EQ(ShareMemoryMap(), SHM_DONE);  // already mapped: nothing happens
    EXPECT_EQ(Peer()[SHM_PEN_CODE], 9);
    // The peer creates the block first and leaves something in it.
    peer.reset();
    // Both mappings must be gone before the peer can create the block afresh.
    ShareMemoryUnmapForTests();
    peer = os::SharedMemory::Create(SHARE_MEMORY_NAME, SHARE_MEMORY_SIZE);
    ASSERT_NE(peer, nullptr);
    Peer()[SHM_PEN_CODE] = 9;
    ASSERT_EQ(ShareMemoryMap(), SHM_DONE);
    EXPECT_EQ(Peer()[SHM_PEN_CODE], 0);
}

TEST_F(ShareMemoryTest, EdgeKeyEventWritesNumberCountAndProduct) {
    struct Case {
        uint8_t side;
        int numberOffset;  // -1: no key number anywhere
    };
    for (Case c : {Case{0, 90004}, Case{3, 90007}, Case{4, -1}}) {
        // The fill shows that the event clears the area, as every byte it doesn't set must read 0
        // and not 0xAA.
        std::memset(Peer() + SHM_EVENT, 0xAA, SHM_EVENT_SIZE);
        ASSERT_EQ(ShareMemoryWriteEKeyEvent(c.side, 5, 12, 20, 3, 7, 2), SHM_DONE);
        for (size_t i = 90001; i < 90100; ++i) {
            uint8_t expected = 0;
            // The number goes to 90004 plus the side, so side 3 uses 90007. Side 4 has no such
            // place, yet count and product are still written.
            if (static_cast<int>(i) == c.numberOffset) expected = 5;
            if (i == SHM_EKEY_COUNT) expected = 12;
            if (i >= SHM_EKEY_PRODUCT && i < SHM_EKEY_PRODUCT + 4)
                expected = std::array<uint8_t, 4>{20, 3, 7, 2}[i - SHM_EKEY_PRODUCT];
            EXPECT_EQ(Peer()[i], expected) << "side " << int(c.side) << " offset " << i;
        }
        EXPECT_EQ(Peer()[SHM_EVENT_BUSY], 0);
    }
}

TEST_F(ShareMemoryTest, PenCodeStaysUntilTheNextEdgeKeyEvent) {
    ASSERT_EQ(ShareMemoryWriteEKeyEvent(1, 2, 8, 0, 0, 23, 0), SHM_DONE);
    ASSERT_EQ(ShareMemoryWritePenEvent(0x21), SHM_DONE);
    EXPECT_EQ(Peer()[SHM_PEN_CODE], 0x21);
    EXPECT_EQ(Peer()[90005], 2);  // the key event is still there
    ASSERT_EQ(ShareMemoryWriteEKeyEvent(1, 3, 8, 0, 0, 23, 0), SHM_DONE);
    // The key event clears the whole event area first, and the pen code with it.
    EXPECT_EQ(Peer()[SHM_PEN_CODE], 0);
}

TEST_F(ShareMemoryTest, BusyAreasAreLeftAlone) {
    Peer()[SHM_EVENT_BUSY] = 1;  // the peer reads the event area
    EXPECT_EQ(ShareMemoryWritePenEvent(0x10), SHM_NOT_MAPPED_OR_BUSY);
    EXPECT_EQ(ShareMemoryWriteEKeyEvent(0, 1, 1, 0, 0, 0, 0), SHM_NOT_MAPPED_OR_BUSY);
    EXPECT_EQ(Peer()[SHM_PEN_CODE], 0);
    EXPECT_EQ(Peer()[SHM_EVENT_BUSY], 1);
    Peer()[SHM_REQUEST] = 1;
    Peer()[SHM_REQUEST_BUSY] = 16;
    uint8_t request = 7;
    EXPECT_EQ(ShareMemoryReadRequest(&request), SHM_REQUEST_BUSY_RESULT);
    // The caller's value is set to 0 even on failure, so an old request can't be acted on twice.
    // The stored one stays for a later read.
    EXPECT_EQ(request, 0);
    EXPECT_EQ(Peer()[SHM_REQUEST], 1);
}

TEST_F(ShareMemoryTest, RequestIsReadOnceAndOnlyCalibrationActs) {
    struct Case {
        uint8_t stored;
        uint8_t first;
    };
    // Only 1 is passed on; other values read as 0 but are cleared from the block all the same.
    for (Case c : {Case{1, 1}, Case{0, 0}, Case{2, 0}, Case{255, 0}}) {
        Peer()[SHM_REQUEST] = c.stored;
        uint8_t request = 9;
        EXPECT_EQ(ShareMemoryReadRequest(&request), SHM_DONE);
        EXPECT_EQ(request, c.first) << int(c.stored);
        EXPECT_EQ(Peer()[SHM_REQUEST], 0);
        EXPECT_EQ(ShareMemoryReadRequest(&request), SHM_DONE);
        EXPECT_EQ(request, 0);
        EXPECT_EQ(Peer()[SHM_REQUEST_BUSY], 0);
    }
}

TEST_F(ShareMemoryTest, StateMessageGoesToBytes1To63) {
    uint8_t message[64];
    for (int i = 0; i < 64; ++i) message[i] = static_cast<uint8_t>(100 + i);
    ASSERT_EQ(ShareMemoryWriteState(message), SHM_DONE);
    // Byte 0 is the busy flag and not part of the message, so message[0], which is 100, must not
    // appear there.
    EXPECT_EQ(Peer()[0], 0);
    EXPECT_EQ(std::memcmp(Peer() + 1, message + 1, 63), 0);
    auto semaphore = os::NamedSemaphore::Open(SHARE_MEMORY_SEMAPHORE_NAME);  // the peer finds it
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(semaphore->Value(), 1);
    Peer()[0] = 255;  // the peer is busy with the message
    message[1] = 1;
    EXPECT_EQ(ShareMemoryWriteState(message), SHM_NOT_MAPPED_OR_BUSY);
    EXPECT_EQ(Peer()[1], 101);
    // A refused write must give the semaphore back as well, or the next one would find it taken.
    EXPECT_EQ(semaphore->Value(), 1);
}

// A second process holds the semaphore, and two pipes fix the order: the child reports that it has
// it before the parent tries to write, and lets go only when told.
TEST_F(ShareMemoryTest, StateWriteGivesUpOnAPeerHoldingTheSemaphore) {
    auto semaphore = os::NamedSemaphore::Create(SHARE_MEMORY_SEMAPHORE_NAME, 1);
    ASSERT_NE(semaphore, nullptr);
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The peer: takes the semaphore and holds it until told to let go.
        auto held = os::NamedSemaphore::Open(SHARE_MEMORY_SEMAPHORE_NAME);
        char c = held && held->Wait(5000) ? 'y' : 'n';
        (void)!write(toParent[1], &c, 1);
        (void)!read(toChild[0], &c, 1);
        if (held) held->Release();
        // Leaves at once, so the child doesn't run on into the parent's remaining tests and
        // cleanup.
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(toParent[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    uint8_t message[64] = {};
    message[1] = 42;
    EXPECT_EQ(ShareMemoryWriteState(message), SHM_NOT_MAPPED_OR_BUSY);
    EXPECT_EQ(semaphore->Value(), 0);  // still the peer's: a failed wait gives nothing back
    EXPECT_EQ(Peer()[1], 0);
    const char go = 'g';
    ASSERT_EQ(write(toChild[1], &go, 1), 1);
    int status = 0;
    // Once the child has ended its release is certain, so the value can be checked without a race.
    waitpid(child, &status, 0);
    EXPECT_EQ(semaphore->Value(), 1);
    EXPECT_EQ(ShareMemoryWriteState(message), SHM_DONE);
    EXPECT_EQ(Peer()[1], 42);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

TEST(ShareMemoryUnmapped, EveryWriterAnswers18) {
    // Removes any mapping an earlier test may have left, so the result doesn't depend on the order
    // of tests.
    ShareMemoryUnmapForTests();
    uint8_t message[64] = {};
    uint8_t request = 5;
    EXPECT_EQ(ShareMemoryWriteState(message), SHM_NOT_MAPPED_OR_BUSY);
    EXPECT_EQ(ShareMemoryWriteEKeyEvent(0, 1, 1, 0, 0, 0, 0), SHM_NOT_MAPPED_OR_BUSY);
    EXPECT_EQ(ShareMemoryWritePenEvent(1), SHM_NOT_MAPPED_OR_BUSY);
    EXPECT_EQ(ShareMemoryReadRequest(&request), SHM_NOT_MAPPED_OR_BUSY);
    EXPECT_EQ(request, 0);
}

}  // namespace
}  // namespace quorvel
