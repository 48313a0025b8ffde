#pragma once
// Helpers for testing windows headless: the fixture starts the user-interface layer on Qt's offscreen
// platform with a manual clock and a fixed screen; Input sends what a person does; MessageLog records
// what a window receives; TestHostWindow stands for the host program's main window.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "oscore/Clock.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "wbtesting/Waits.h"

namespace wbtesting {

struct Message {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool sent;  // true when it arrived by SendMessage (or from the layer directly), false when posted
};

// Records the messages windows receive, in order, by subclassing them.
class MessageLog {
public:
    MessageLog() = default;
    ~MessageLog();
    void Watch(HWND hwnd);
    const std::vector<Message>& All() const { return messages_; }
    // The messages numbered in `only`, in order, as (window, message) pairs.
    std::vector<Message> Filter(const std::vector<UINT>& only) const;
    std::vector<UINT> Numbers(const std::vector<UINT>& only) const;
    void Clear() { messages_.clear(); }
    static LRESULT Proc(HWND, UINT, WPARAM, LPARAM);

private:
    std::vector<Message> messages_;
};

// The host program's main window: records every message components send or post to it and answers
// sends with `answer` (0 unless set).
class TestHostWindow {
public:
    TestHostWindow();
    ~TestHostWindow();
    HWND hwnd() const { return hwnd_; }
    const std::vector<Message>& Received() const { return log_.All(); }
    std::vector<Message> Received(UINT msg) const { return log_.Filter({msg}); }
    std::function<LRESULT(UINT, WPARAM, LPARAM)> answer;

private:
    HWND hwnd_ = nullptr;
    MessageLog log_;
};

// Input as a person makes it, at screen points (ClientPoint converts). Each step is handled (the queue
// runs until idle) before the next, as it would be between a person's movements.
namespace Input {
POINT ClientPoint(HWND hwnd, int x, int y);
void Move(POINT screen);
void Click(POINT screen, osui::MouseButton button = osui::MouseButton::Left);
void DoubleClick(POINT screen);
void Drag(POINT from, POINT to, int steps = 4);
void Type(const std::wstring& text);
void Key(UINT vk);
void Wheel(POINT screen, int delta);
void Touch(const std::vector<osui::TouchPoint>& points);
}  // namespace Input

// Every test of windows derives from this: offscreen Qt, a 1280 x 800 screen, a manual clock, no
// modal answerer (a modal window then fails the test and ends with its cancel code).
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the queue until nothing is left or due.
    int RunUntilIdle();
    // Runs until `msg` reaches `hwnd` (any window for null); false when the queue emptied first.
    bool RunUntil(HWND hwnd, UINT msg);
    // Runs the queue until `done` holds (for work of other threads, such as a camera's frames); false
    // when the deadline (real time) passed first.
    bool RunUntilTrue(const std::function<bool()>& done,
                      std::chrono::milliseconds deadline = wbtesting::kEventDeadline);
    // Moves the manual clock and runs what became due.
    void Advance(uint64_t ms);
    void SetScreenSize(int width, int height);
    // Answers modal windows from the test.
    void AnswerModals(osui::ModalAnswerer answerer);

    os::ManualClock clock;
};

}  // namespace wbtesting
