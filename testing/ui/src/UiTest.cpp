/*
 * Drives windows from a test by recording their messages, imitating input and running the queue
 * under a clock that the test moves. A process-wide map links each watched window to its log and
 * its former procedure; the static Proc looks itself up there, records the message and passes it
 * on. The input helpers deliver one event at a time and pump until idle. The fixture installs
 * clock, screen and modal answerer in SetUp and takes them out again in TearDown, after the
 * windows are gone.
 */
#include "wbtesting_ui/UiTest.h"

#include <chrono>
#include <map>

#include "osui/App.h"
#include "osui/Screens.h"

namespace wbtesting {
namespace {

std::map<HWND, std::pair<MessageLog*, WNDPROC>>& Watched() {
    static std::map<HWND, std::pair<MessageLog*, WNDPROC>> m;
    return m;
}

LRESULT HostProc(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(h, m, wp, lp); }

}  // namespace

// Windows still alive get their former procedure back, so none is left calling into a log that no
// longer exists.
MessageLog::~MessageLog() {
    for (auto it = Watched().begin(); it != Watched().end();) {
        if (it->second.first == this) {
            if (IsWindow(it->first)) SetWindowLongPtr(it->first, GWLP_WNDPROC, reinterpret_cast<intptr_t>(it->second.second));
            it = Watched().erase(it);
        } else {
            ++it;
        }
    }
}

// Expects a window that is not watched yet, since the procedure found here is saved as the one
// Proc forwards to.
void MessageLog::Watch(HWND hwnd) {
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC));
    Watched()[hwnd] = {this, old};
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&MessageLog::Proc));
}

LRESULT MessageLog::Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto it = Watched().find(h);
    if (it == Watched().end()) return DefWindowProc(h, m, wp, lp);
    // A copy, not a reference: the entry may be erased below, and the former procedure is still
    // needed for the last call.
    auto [log, next] = it->second;
    // The message in dispatch from the queue was posted; everything else came by a send.
    const MSG* d = osui::CurrentDispatch();
    bool posted = d && d->hwnd == h && d->message == m && d->wParam == wp && d->lParam == lp;
    log->messages_.push_back(Message{h, m, wp, lp, !posted});
    // The entry goes with the window's last message, so a later window that gets the same handle
    // does not inherit this log.
    if (m == WM_NCDESTROY) Watched().erase(h);
    return CallWindowProc(next, h, m, wp, lp);
}

// The result keeps the order of arrival, not the order of `only`; a number listed twice there
// yields its messages twice.
std::vector<Message> MessageLog::Filter(const std::vector<UINT>& only) const {
    std::vector<Message> out;
    for (const Message& m : messages_)
        for (UINT n : only)
            if (m.msg == n) out.push_back(m);
    return out;
}

std::vector<UINT> MessageLog::Numbers(const std::vector<UINT>& only) const {
    std::vector<UINT> out;
    for (const Message& m : Filter(only)) out.push_back(m.msg);
    return out;
}

TestHostWindow::TestHostWindow() {
    static bool registered = [] {
        WNDCLASSW wc{0, HostProc, nullptr, 0xFFFFFF, L"WbTestHost"};
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    hwnd_ = CreateWindowExW(0, L"WbTestHost", L"host", WS_POPUP, 0, 0, 200, 100, nullptr, 0, nullptr);
    // Watching starts after creation, so messages sent while the window was being made are not in
    // the log.
    log_.Watch(hwnd_);
    osui::SetHostWindow(hwnd_);
}

// The log is a member and outlives this body, so it can still record what arrives during
// DestroyWindow. The host window is cleared only if it is still this one.
TestHostWindow::~TestHostWindow() {
    if (osui::GetHostWindow() == hwnd_) osui::SetHostWindow(nullptr);
    DestroyWindow(hwnd_);
}

namespace Input {
namespace {
// A person's next move comes after the program handled the last one.
void Settle() { osui::PumpUntilIdle(); }
}  // namespace

POINT ClientPoint(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

void Move(POINT screen) {
    osui::DeliverMouseMove(screen);
    Settle();
}

void Click(POINT screen, osui::MouseButton button) {
    Move(screen);
    osui::DeliverMouseButton(button, true, screen);
    Settle();
    osui::DeliverMouseButton(button, false, screen);
    Settle();
}

void DoubleClick(POINT screen) {
    Click(screen);
    Click(screen);
}

void Drag(POINT from, POINT to, int steps) {
    Move(from);
    osui::DeliverMouseButton(osui::MouseButton::Left, true, from);
    Settle();
    // Multiplying before dividing keeps the points even and ends exactly on `to`: from 10 to 21 in
    // 4 steps gives 12, 15, 18, 21. With 0 steps no move is sent between press and release.
    for (int i = 1; i <= steps; ++i) {
        osui::DeliverMouseMove(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps},
                               MK_LBUTTON);
        Settle();
    }
    osui::DeliverMouseButton(osui::MouseButton::Left, false, to);
    Settle();
}

void Type(const std::wstring& text) {
    for (wchar_t c : text) {
        osui::DeliverChar(c);
        Settle();
    }
}

void Key(UINT vk) {
    osui::DeliverKey(vk, true);
    Settle();
    osui::DeliverKey(vk, false);
    Settle();
}

void Wheel(POINT screen, int delta) {
    osui::DeliverWheel(screen, delta);
    Settle();
}

void Touch(const std::vector<osui::TouchPoint>& points) {
    osui::DeliverTouch(points);
    Settle();
}

}  // namespace Input

void UiTest::SetUp() {
    // A failure here leaves SetUp at once, and GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(osui::InitUi());
    os::SetClockForTests(&clock);
    SetScreenSize(1280, 800);
    osui::SetModalAnswerer([](osui::ModalRequest& r) -> std::optional<intptr_t> {
        ADD_FAILURE() << "unanswered modal window: " << static_cast<int>(r.kind);
        return IDCANCEL;
    });
}

// The second run handles what destroying the windows left in the queue. The clock is taken out
// last, because the queue still runs under it until then and the pointer must not outlast this
// fixture's member.
void UiTest::TearDown() {
    RunUntilIdle();
    for (HWND top : osui::TopLevelWindows()) DestroyWindow(top);
    RunUntilIdle();
    osui::SetModalAnswerer(nullptr);
    osui::SetMonitorsForTests({});
    os::SetClockForTests(nullptr);
}

int UiTest::RunUntilIdle() { return osui::PumpUntilIdle(); }

bool UiTest::RunUntilTrue(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    // A bounded run between checks: a window fed without end (a camera's preview) never lets the queue
    // go idle, and an unbounded run would never come back to the check or the deadline.
    constexpr UINT kNoSuchMessage = 0x7FFF0000u;
    return wbtesting::WaitUntil(done, [] { osui::PumpUntilMessage(nullptr, kNoSuchMessage, 200); }, deadline);
}

bool UiTest::RunUntil(HWND hwnd, UINT msg) { return osui::PumpUntilMessage(hwnd, msg); }

// The clock jumps by the whole amount before the queue runs, so handlers see the end time and none
// of the times between.
void UiTest::Advance(uint64_t ms) {
    clock.Advance(ms);
    RunUntilIdle();
}

// Sets up one monitor at the origin whose second rectangle is 40 shorter: a height of 800 gives
// 760 there.
void UiTest::SetScreenSize(int width, int height) {
    osui::SetMonitorsForTests({{{0, 0, width, height}, {0, 0, width, height - 40}, true}});
}

void UiTest::AnswerModals(osui::ModalAnswerer answerer) { osui::SetModalAnswerer(std::move(answerer)); }

}  // namespace wbtesting
