// Stroke replay with the real services on the manual clock: the strokes recorded on a page come back one
// step after another on a scratch page while the host plays, pauses, skips and ends the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "BoardFixture.h"
#include "FakePage.h"
#include "groundwork/Kernel.h"
#include "hubcore/Hubcore.h"
#include "interfaces/Docvault.h"
#include "interfaces/EventChannels.h"
#include "oscore/Clock.h"
#include "oscore/Library.h"
#include "oscore/Sync.h"
#include "wbtesting/Waits.h"

namespace {

// The codes raised on one channel, from whichever thread raised them.
class CodeLog final : public IEventListener {
public:
    // May run on the replay thread while the test thread reads, so the list is only touched under
    // the lock. Only the first argument, the code, is kept.
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t) override {
        std::lock_guard hold(lock_);
        codes_.push_back(wParam);
        return 0;
    }
    // Returns a copy made under the lock, so the caller can compare it while further codes arrive.
    std::vector<uintptr_t> Codes() {
        std::lock_guard hold(lock_);
        return codes_;
    }
    size_t Count(uintptr_t code) {
        std::lock_guard hold(lock_);
        return static_cast<size_t>(std::count(codes_.begin(), codes_.end(), code));
    }

private:
    std::mutex lock_;
    std::vector<uintptr_t> codes_;
};

// The host's side of a replay: its pages by list entry, the pages it refuses, the scratch pages it hands out
// and the pages it was told are done.
struct ReplayHost {
    // Guards the lists against HostPageCallback, which the replay may call on its own thread.
    // Tests fill pages and refused before the start and read done directly only after
    // ReplayRelease has joined the thread. The mutex is not recursive, so the counting methods
    // must not be called while it is held.
    std::mutex lock;
    std::vector<IDrawPage*> pages;
    std::vector<IDrawPage*> refused;
    // Held by pointer because the engine keeps the raw address of a page it was given; the pages
    // stay put when the vector grows, and older ones live as long as the host.
    std::vector<std::unique_ptr<FakePage>> scratch;
    std::vector<IDrawPage*> done;

    size_t ScratchCount() {
        std::lock_guard hold(lock);
        return scratch.size();
    }
    // Objects on the newest scratch page.
    size_t Replayed() {
        std::lock_guard hold(lock);
        // No scratch page yet counts as 0 objects, so a test can ask before the replay has
        // requested one.
        return scratch.empty() ? 0 : scratch.back()->Count();
    }
};
// The page callback gets no pointer to its fixture and finds the current host here; SetUp sets it
// before a replay can start and TearDown clears it after the thread has ended.
ReplayHost* g_host = nullptr;

intptr_t HostPageCallback(int32_t code, intptr_t argument, IDrawPage* page) {
    std::lock_guard hold(g_host->lock);
    switch (code) {
        case REPLAY_PAGE_LOOKUP:
        case REPLAY_PAGE_LOOKUP_ALT:
            // The sign is checked before the cast, since a negative entry would turn into a huge
            // index. With one page, entry 0 gives its address and entry 1 gives 0, no page.
            return argument >= 0 && size_t(argument) < g_host->pages.size()
                       ? reinterpret_cast<intptr_t>(g_host->pages[size_t(argument)])
                       : 0;
        case REPLAY_PAGE_ALLOWED:
            // Answers 1 for a page that may be replayed and 0 for one on the refused list.
            return std::find(g_host->refused.begin(), g_host->refused.end(), page) == g_host->refused.end();
        case REPLAY_PAGE_DONE:
            g_host->done.push_back(page);
            return 0;
        case REPLAY_PAGE_SCRATCH:
            // The host keeps ownership and hands out a bare address; each request adds a page, so
            // the size of scratch tells how many times one was asked for.
            return reinterpret_cast<intptr_t>(
                g_host->scratch.emplace_back(std::make_unique<FakePage>(1, 1)).get());
        default:
            return 0;
    }
}

class ReplayTest : public ::testing::Test {
protected:
    // The services belong to the whole process, so they are started once for the suite and not for
    // each test.
    static void SetUpTestSuite() {
        os::SetLibraryFolderForTests("");
        Util::Kernel::InitPlatform();
    }
    static void TearDownTestSuite() { Util::Kernel::ExitPlatform(); }

    void SetUp() override {
        // The manual clock is in place before the engine is made, so the replay's delays pass only
        // when a test advances it.
        os::SetClockForTests(&clock);
        g_host = &host;
        documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        ASSERT_NE(documents, nullptr);
        ASSERT_NE(Util::Kernel::ServiceAs<ICommandFactory>(SERVICE_COMMAND_FACTORY), nullptr);
        engine = hubcore::NewKernelCenter();
        config.pen = tagPenStyle{4.0f, 0xFF0000FF, 2, 2, 0};
        config.drawType = L"pen";
        config.drawSubType = L"normalpen";
        engine->SetDrawProperty(&config);
        page = documents->NewDocument();
        ASSERT_NE(page, nullptr);
        Show(page);
        // Makes the page entry 0, which is the list Start uses by default.
        host.pages.push_back(page);
        Util::Event::ListenEvent(EVENT_REPLAY, &replayEvents);
        Util::Event::ListenEvent(EVENT_HOST_REQUEST, &hostRequests);
    }
    void TearDown() override {
        // Goes first because it ends the replay thread: after it no callback can reach g_host, the
        // listeners or the clock, which are taken away below.
        engine->ReplayRelease();
        Util::Event::UnlistenEvent(EVENT_REPLAY, &replayEvents);
        Util::Event::UnlistenEvent(EVENT_HOST_REQUEST, &hostRequests);
        hubcore::DestroyKernelCenter(engine);
        g_host = nullptr;
        os::SetClockForTests(nullptr);
    }

    void Show(IDrawPage* shown) {
        const RECT view{0, 0, 1366, 768};
        engine->SetCurPage(shown, &view, nullptr, nullptr);
    }
    void ThreeStrokes() {
        for (int i = 0; i < 3; ++i) {
            // The strokes start at y = 100, 180 and 260, and each press, two moves and a release
            // are recorded as one command, so a full replay holds 3 objects.
            const int y = 100 + 80 * i;
            engine->OnPointerDown(1, 100, y, 0);
            engine->OnPointerMove(1, 300, y + 20, 1);
            engine->OnPointerMove(1, 500, y, 1);
            engine->OnPointerUp(1, 500, y, 0);
        }
    }
    int32_t Start(int32_t speed, std::vector<int32_t> list = {0}) {
        // The request only points at the entries, so the list is moved into a member that lives on
        // after this call returns.
        entries = std::move(list);
        ReplayStartRecord request{speed, 0, entries.data(), int32_t(entries.size()), 0};
        return engine->StartReplay(&request, &buffer, reinterpret_cast<void*>(&HostPageCallback));
    }
    bool Ended() {
        // A replay that runs out raises its code on the replay channel, a skipped one on the
        // host's channel. In step mode the first code also comes after each stroke, so there it
        // does not mean the end.
        return replayEvents.Count(REPLAY_EVENT_STEP) > 0 || hostRequests.Count(REPLAY_EVENT_SKIPPED) > 0;
    }
    // Lets the replay run to its end one delay at a time, noting what the scratch page held at each.
    std::vector<size_t> StepToEnd() {
        return StepUntil([this] { return Ended(); });
    }
    template <typename Condition>
    std::vector<size_t> StepUntil(Condition ended) {
        std::vector<size_t> seen;
        // The bound on the rounds keeps a replay that never ends from hanging the test.
        for (int guard = 0; guard < 1000 && !ended(); ++guard) {
            uint64_t delay = 0;
            EXPECT_TRUE(wbtesting::WaitUntil([&] {
                delay = hubcore::ReplayDelayForTests(engine);
                // Delays are numbered upwards, so a number above lastDelay is a wait that has not
                // been passed yet. The end is checked too, because after the last step no new
                // delay comes.
                return delay > lastDelay || ended();
            })) << "delay "
                << delay << " after " << lastDelay << ", held " << hubcore::IsReplayHeldForTests(engine)
                << ", replayed " << host.Replayed() << ", state " << engine->GetReplayState();
            if (ended()) break;
            lastDelay = delay;
            // Noted before the clock moves, while the thread is still waiting, so the count
            // belongs to this delay and not to the step after it.
            seen.push_back(host.Replayed());
            PassDelay(delay);
        }
        return seen;
    }
    // Moves the clock until the thread has left the delay (a move just before it took its time is lost).
    void PassDelay(uint64_t delay) {
        // Set here as well because some tests call this directly, without StepUntil.
        lastDelay = delay;
        EXPECT_TRUE(wbtesting::WaitUntil([&] {
            // Any other number means the thread has left this delay, whether it is now in the next
            // one or in none. Each advance of 1000 ms is longer than the page's first wait of 500
            // ms.
            if (hubcore::ReplayDelayForTests(engine) != delay) return true;
            clock.Advance(1000);
            return false;
        }));
    }

    os::ManualClock clock;
    ReplayHost host;
    IDocvault* documents = nullptr;
    IKernelCenter* engine = nullptr;
    IDrawPage* page = nullptr;
    tagDrawConfig config{};
    std::vector<int32_t> entries;
    CViewMemDC* buffer = nullptr;
    uint64_t lastDelay = 0;  // delays are counted over the engine's life
    // Two logs, because the start and the steps come on the replay channel and a skip on the
    // host's request channel.
    CodeLog replayEvents, hostRequests;
};

TEST_F(ReplayTest, ThreeStrokesRaiseTheStartGrowStepwiseAndRaiseTheEnd) {
    ThreeStrokes();
    const uint64_t before = clock.NowMs();
    ASSERT_EQ(Start(10), 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(engine->GetReplayState(), 1);
    // Read straight after Start without waiting: the start is raised before StartReplay returns,
    // and no step can follow until the clock moves.
    EXPECT_EQ(replayEvents.Codes(), (std::vector<uintptr_t>{REPLAY_EVENT_STARTED}));
    const std::vector<size_t> seen = StepToEnd();
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Ended(); }));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the scratch page only grows";
    // Each count from 0 to 3 must have been seen during some delay, so the strokes came one at a
    // time and the page was still held once after the third.
    for (size_t count : {0u, 1u, 2u, 3u})
        EXPECT_NE(std::find(seen.begin(), seen.end(), count), seen.end())
            << "a wait with " << count << " strokes";
    EXPECT_EQ(replayEvents.Codes(), (std::vector<uintptr_t>{REPLAY_EVENT_STARTED, REPLAY_EVENT_STEP}));
    EXPECT_GE(clock.NowMs() - before, 500u) << "the page waits before its first step";
    engine->ReplayRelease();  // joins the thread
    // Needs no lock, since the thread that wrote the list has been joined.
    EXPECT_EQ(host.done, (std::vector<IDrawPage*>{page}));
    EXPECT_EQ(host.Replayed(), 3u);
}

// A replay takes nothing off the page: a video the user placed is still there during and after it.
TEST_F(ReplayTest, AVideoOnThePageStaysThroughAReplay) {
    ThreeStrokes();
    auto* video = new StandIn(L"video", RECT{600, 300, 800, 450});
    page->AddObject(video, true);
    const int32_t id = video->GetID();
    // Kept to compare at the end: a replay must not add an undo step to the page or take one away.
    const uint8_t undoable = engine->CanUndo();
    ASSERT_EQ(Start(0), 0);
    EXPECT_EQ(page->FindObject(id), video) << "starting keeps the video";
    StepToEnd();
    engine->ReplayRelease();
    EXPECT_EQ(page->FindObject(id), video) << "and so does the end";
    EXPECT_EQ(engine->CanUndo(), undoable);
}

// The replay thread works on copies: drawing, undo, redo and page turns go on while it replays the
// page, and it replays the page as it was when the replay started (run under the tsan preset too).
TEST_F(ReplayTest, AReplayRunsBesideDrawingUndoAndPageTurns) {
    // Only a page to turn to while the replay runs; it is not among the host's pages, so the
    // replay is never given it.
    IDrawPage* second = documents->InsertPage(1, 0xFFFFFFFF);
    ASSERT_NE(second, nullptr);
    ThreeStrokes();
    ASSERT_EQ(Start(10), 0);  // a delay before each of the three steps
    auto work = [&](int step) {
        // Five kinds of work in turn: draw, undo, redo, show the other page, come back. Strokes
        // fall on steps 0, 5, 10 and 15, at y = 500, 550, 600 and 650, and then start over at 500.
        switch (step % 5) {
            case 0: {
                const int y = 500 + 10 * (step % 20);
                engine->OnPointerDown(1, 100, y, 0);
                engine->OnPointerMove(1, 300, y + 20, 1);
                engine->OnPointerUp(1, 300, y + 20, 0);
                break;
            }
            case 1: engine->Undo(); break;
            case 2: engine->Redo(); break;
            case 3: Show(second); break;
            default: Show(page); break;
        }
    };
    int step = 0;
    for (int guard = 0; guard < 1000 && !Ended(); ++guard) {
        // Each round works twice, once while the thread may be carrying out a step and once while
        // it sits in a delay, so both moments are covered.
        work(step++);
        uint64_t delay = 0;
        ASSERT_TRUE(wbtesting::WaitUntil([&] {
            delay = hubcore::ReplayDelayForTests(engine);
            return delay > lastDelay || Ended();
        }));
        if (Ended()) break;
        work(step++);
        PassDelay(delay);
    }
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Ended(); }));
    engine->ReplayRelease();
    EXPECT_EQ(host.Replayed(), 3u) << "the page as it was at the start";
    EXPECT_EQ(host.done, (std::vector<IDrawPage*>{page}));
    // The wait before the first step and one delay before each of the three strokes make four
    // delays, with two pieces of work each.
    EXPECT_GE(step, 8) << "the work went on at every delay of the replay";
}

TEST_F(ReplayTest, APauseBeforeTheFirstStepHoldsTheReplayThere) {
    ThreeStrokes();
    ASSERT_EQ(Start(0), 0);
    // The same call pauses and resumes: the state goes to 2 here and back to 1 with the second
    // call.
    EXPECT_EQ(engine->ReplayPlayPause(0), 0);
    EXPECT_EQ(engine->GetReplayState(), 2);
    // The gate holds the thread before the first delay, or after it once the clock has passed it.
    ASSERT_TRUE(wbtesting::WaitUntil(
        [&] { return hubcore::ReplayDelayForTests(engine) > 0 || hubcore::IsReplayHeldForTests(engine); }));
    // A number of 0 means the thread is in no delay and already stands at the gate; otherwise the
    // clock has to move past the delay before it gets there.
    if (const uint64_t delay = hubcore::ReplayDelayForTests(engine)) PassDelay(delay);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return hubcore::IsReplayHeldForTests(engine); }));
    EXPECT_EQ(host.Replayed(), 0u);
    EXPECT_EQ(engine->ReplayPlayPause(0), 0);
    EXPECT_EQ(engine->GetReplayState(), 1);
    StepToEnd();
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Ended(); }));
    engine->ReplayRelease();
    EXPECT_EQ(host.Replayed(), 3u);
}

TEST_F(ReplayTest, PlayAfterTheEndReplaysAgainButNotAfterASkip) {
    ThreeStrokes();
    ASSERT_EQ(Start(0), 0);
    StepToEnd();
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Ended(); }));
    EXPECT_EQ(engine->ReplayPlayPause(0), 0);
    // A second scratch page shows that the replay began anew, since one is asked for per replayed
    // page. After the skip the call still answers 0 but asks for no third.
    EXPECT_EQ(host.ScratchCount(), 2u) << "played again from the first page";
    EXPECT_EQ(engine->ReplaySkip(), 0);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return hostRequests.Count(REPLAY_EVENT_SKIPPED) == 1; }));
    EXPECT_EQ(engine->ReplayPlayPause(0), 0);
    EXPECT_EQ(host.ScratchCount(), 2u) << "a skipped replay does not start again";
}

TEST_F(ReplayTest, SkipWhilePausedResumesAndTellsTheHost) {
    ThreeStrokes();
    ASSERT_EQ(Start(10), 0);
    engine->ReplayPlayPause(0);
    EXPECT_EQ(engine->ReplaySkip(), 0);
    // The skip lifts the pause, as a thread held at the gate could not go on to end the replay and
    // tell the host.
    EXPECT_EQ(engine->GetReplayState(), 1);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return hostRequests.Count(REPLAY_EVENT_SKIPPED) == 1; }));
    engine->ReplayRelease();
    EXPECT_EQ(engine->GetReplayState(), 0);
}

TEST_F(ReplayTest, APageTheHostRefusesIsPassedOver) {
    IDrawPage* second = documents->InsertPage(1, 0xFFFFFFFF);
    ASSERT_NE(second, nullptr);
    host.pages.push_back(second);
    host.refused.push_back(page);
    // The strokes go to the page being shown, so the second page has to be current before they are
    // drawn.
    Show(second);
    ThreeStrokes();
    ASSERT_EQ(Start(0, {0, 1}), 0);
    StepToEnd();
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Ended(); }));
    engine->ReplayRelease();
    // The refused page is neither reported as done nor given a scratch page, so both lists hold
    // one entry for a replay of two.
    EXPECT_EQ(host.done, (std::vector<IDrawPage*>{second}));
    EXPECT_EQ(host.ScratchCount(), 1u);
}

TEST_F(ReplayTest, StopSetsStepModeAndRaisesTheStartAgain) {
    ThreeStrokes();
    ASSERT_EQ(Start(0), 0);
    EXPECT_EQ(engine->ReplayStop(), 0);
    EXPECT_EQ(replayEvents.Count(REPLAY_EVENT_STARTED), 2u);
    // StepToEnd would stop too early here, because in step mode the code it takes for the end is
    // raised after the first stroke. The wait is for the host to be told that the page is done,
    // read under the lock as the thread is still running.
    StepUntil([this] {
        std::lock_guard hold(host.lock);
        return !host.done.empty();
    });
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return replayEvents.Count(REPLAY_EVENT_STEP) == 4; }))
        << "one after each stroke, then the end";
}

TEST_F(ReplayTest, SpeedsAboveFiftyBecomeSixteen) {
    ThreeStrokes();
    ASSERT_EQ(Start(0), 0);
    struct Case {
        uint32_t asked;
        int32_t kept;
    };
    // 50 is the highest speed kept as asked; 51 becomes 16, not 50.
    for (const Case& c : {Case{0, 0}, Case{50, 50}, Case{51, 16}, Case{1000, 16}}) {
        EXPECT_EQ(engine->SetReplaySpeed(&c.asked), 0);
        // Starts at a value that is in none of the cases, so a call that leaves it unset would
        // fail the check.
        int32_t speed = -1;
        EXPECT_EQ(engine->GetReplaySpeed(&speed), 0);
        EXPECT_EQ(speed, c.kept) << "asked " << c.asked;
    }
}

TEST_F(ReplayTest, WithoutAReplayTheOperationsAnswerTheirFailures) {
    const uint32_t speed = 10;
    int32_t out = 0;
    // Playing, and reading or setting the speed, need a replay and answer 1 without one;
    // finishing, stopping, skipping and releasing have nothing to do and answer 0.
    EXPECT_EQ(engine->ReplayPlayPause(0), 1);
    EXPECT_EQ(engine->SetReplaySpeed(&speed), 1);
    EXPECT_EQ(engine->GetReplaySpeed(&out), 1);
    EXPECT_EQ(engine->GetReplayState(), 0);
    EXPECT_EQ(engine->ReplayFinish(), 0);
    EXPECT_EQ(engine->ReplayStop(), 0);
    EXPECT_EQ(engine->ReplaySkip(), 0);
    EXPECT_EQ(engine->ReplayRelease(), 0);
    EXPECT_EQ(engine->StartReplay(nullptr, &buffer, reinterpret_cast<void*>(&HostPageCallback)), 1);
    EXPECT_EQ(buffer, nullptr);
    ReplayStartRecord request{0, 0, nullptr, 0, 0};
    EXPECT_EQ(engine->StartReplay(&request, &buffer, nullptr), 1) << "no page callback";
    EXPECT_EQ(engine->StartFocusReplay(&request, &buffer, 0), 1) << "no selection";
    EXPECT_TRUE(replayEvents.Codes().empty());
}

// The page waits through the engine's wait callback: 500 ms before its first step, then the speed before
// each recorded command.
std::vector<int32_t> g_waits;
void RecordWait(HANDLE, HANDLE, int32_t milliseconds) {
    // Returns at once and leaves both handles alone, so the replay runs through without waiting or
    // clock moves and only the lengths asked for are kept.
    g_waits.push_back(milliseconds);
}

TEST_F(ReplayTest, ThePageWaitsHalfASecondThenTheSpeedBeforeEachCommand) {
    ThreeStrokes();
    FakePage target(1366, 768);
    CachedDrawContext context{};
    // Any speed other than 500 would do: it tells the waits before the commands from the page's
    // first wait.
    context.speed = 7;
    context.waitStep = &RecordWait;
    context.targetPage = &target;
    g_waits.clear();
    // Runs on the test's own thread, without the engine's replay around it, so g_waits needs no
    // lock and is complete when the call returns.
    page->Replay(&context, nullptr);
    ASSERT_FALSE(g_waits.empty());
    EXPECT_EQ(g_waits.front(), 500);
    EXPECT_EQ(std::count(g_waits.begin(), g_waits.end(), 7), 3) << "one wait of the speed per command";
}

}  // namespace
