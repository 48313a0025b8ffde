/*
 * Checks the order and the set of listeners an event reaches, also when listeners change the list
 * while it is being walked. Each Named listener appends "name:w:l" to the shared g_calls and may
 * then run an action that listens, unlistens or raises again. The tests raise events and compare
 * g_calls with the exact expected sequence. The fixture starts the platform and empties g_calls
 * before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "groundwork/Kernel.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"

namespace {

std::vector<std::string> g_calls;

struct Named : IEventListener {
    explicit Named(std::string n) : name(std::move(n)) {}
    intptr_t OnEventNotify(uintptr_t w, intptr_t l) override {
        g_calls.push_back(name + ":" + std::to_string(w) + ":" + std::to_string(l));
        // The call is recorded before the action runs, so a nested raise shows up after the call
        // that caused it.
        if (action) action();
        return 0;
    }
    std::string name;
    std::function<void()> action;
};

// The bus needs a running platform; the "nodocvault" stubs start quickly with every channel.
class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        os::SetLibraryFolderForTests(os::ProgramFolder() + "/stubs/nodocvault");
        // The stub folder must be set before the platform starts. A failure here skips the test
        // body, but TearDown still runs.
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        g_calls.clear();
    }
    void TearDown() override {
        Util::Kernel::ExitPlatform();
        os::SetLibraryFolderForTests({});
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(EventBus, RegistrationOrderAndDuplicates) {
    Named a("A"), b("B"), c("C");
    // A is registered twice yet expected once, in its first position: a repeated listen neither
    // adds a call nor moves the listener to the end.
    for (auto* l : {&a, &b, &c, &a}) Util::Event::ListenEvent(EVENT_DOCUMENT, l);
    Util::Event::RaiseEvent(EVENT_DOCUMENT, PAGE_EVENT_CHANGED, 7);
    EXPECT_EQ(g_calls, (Calls{"A:520:7", "B:520:7", "C:520:7"}));

    g_calls.clear();
    Util::Event::UnlistenEvent(EVENT_DOCUMENT, &b);
    Util::Event::UnlistenEvent(EVENT_DOCUMENT, &b);  // not listed any more: ignored
    Util::Event::RaiseEvent(EVENT_DOCUMENT, 1, -1);
    EXPECT_EQ(g_calls, (Calls{"A:1:-1", "C:1:-1"}));
}

TEST_F(EventBus, SeveralChannelsAndUnknownOnes) {
    Named a("A");
    Util::Event::ListenEvent(EVENT_EDIT_STATE, &a);
    Util::Event::ListenEvent(EVENT_PROGRESS, &a);
    // 0x1001 is the unknown channel: listening and raising on it must do nothing, so no "A:3:0"
    // appears below.
    Util::Event::ListenEvent(0x1001, &a);
    Util::Event::RaiseEvent(EVENT_EDIT_STATE, 1, 0);
    Util::Event::RaiseEvent(EVENT_PROGRESS, 2, 0);
    Util::Event::RaiseEvent(0x1001, 3, 0);
    EXPECT_EQ(g_calls, (Calls{"A:1:0", "A:2:0"}));
}

TEST_F(EventBus, PointerSizedNumbersPassUnchanged) {
    Named a("A");
    Util::Event::ListenEvent(EVENT_HOST_REQUEST, &a);
    // Bit 40 does not fit in 32 bits, so cutting either argument down to an int anywhere on the
    // way would change the recorded text.
    const uintptr_t big = uintptr_t{1} << 40;
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, big, -(intptr_t{1} << 40));
    EXPECT_EQ(g_calls, Calls{"A:" + std::to_string(big) + ":" + std::to_string(-(intptr_t{1} << 40))});
}

TEST_F(EventBus, ListenerAddedDuringRaiseIsCalledInTheSameRaise) {
    Named a("A"), late("L");
    // `late` joins while A is being called, so the walk has to notice entries appended after it
    // began.
    a.action = [&] { Util::Event::ListenEvent(EVENT_DOCUMENT, &late); };
    Util::Event::ListenEvent(EVENT_DOCUMENT, &a);
    Util::Event::RaiseEvent(EVENT_DOCUMENT, 1, 0);
    EXPECT_EQ(g_calls, (Calls{"A:1:0", "L:1:0"}));
}

TEST_F(EventBus, ListenersRemovedDuringRaiseAreSafe) {
    Named a("A"), b("B"), c("C");
    // A removes itself and B; C removes itself and re-adds A (appended, so called again).
    a.action = [&] {
        Util::Event::UnlistenEvent(EVENT_DOCUMENT, &a);
        Util::Event::UnlistenEvent(EVENT_DOCUMENT, &b);
    };
    c.action = [&] {
        Util::Event::UnlistenEvent(EVENT_DOCUMENT, &c);
        // Clearing the action keeps A from removing itself again on its second call, so A is still
        // listed for the raise with 2. C removed itself, and B was removed before its turn, so A
        // alone answers that one.
        a.action = nullptr;
        Util::Event::ListenEvent(EVENT_DOCUMENT, &a);
    };
    for (auto* l : {&a, &b, &c}) Util::Event::ListenEvent(EVENT_DOCUMENT, l);
    Util::Event::RaiseEvent(EVENT_DOCUMENT, 1, 0);
    EXPECT_EQ(g_calls, (Calls{"A:1:0", "C:1:0", "A:1:0"}));
    g_calls.clear();
    Util::Event::RaiseEvent(EVENT_DOCUMENT, 2, 0);
    EXPECT_EQ(g_calls, (Calls{"A:2:0"}));
}

TEST_F(EventBus, NestedRaiseOnTheSameChannel) {
    Named a("A"), b("B");
    int depth = 0;
    a.action = [&] {
        // The counter lets only the first call raise again; without it A would recurse without
        // end. B is removed before the inner raise, so neither the inner walk nor the resumed
        // outer one may call it.
        if (depth++ == 0) {
            Util::Event::UnlistenEvent(EVENT_DOCUMENT, &b);
            Util::Event::RaiseEvent(EVENT_DOCUMENT, 9, 0);
        }
    };
    Util::Event::ListenEvent(EVENT_DOCUMENT, &a);
    Util::Event::ListenEvent(EVENT_DOCUMENT, &b);
    Util::Event::RaiseEvent(EVENT_DOCUMENT, 1, 0);
    EXPECT_EQ(g_calls, (Calls{"A:1:0", "A:9:0"}));
}
