// Two touch contacts on a window that is not registered for touch make a gesture: the window is asked
// (WM_GESTURENOTIFY), then told the begin, the rotation (when it asked for it) and the end.
#include <cmath>

#include "osui/Gestures.h"
#include "osui/Input.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

using namespace wbtesting;
using osui::TouchState;

namespace {

class GestureWindow : public CWnd {
public:
    bool wantRotation = true;
    int notified = 0;
    std::vector<GESTUREINFO> gestures;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_GESTURENOTIFY) {
            ++notified;
            // With wantRotation off the wanted flags are 0, so the window still answers the
            // question but asks for no rotation.
            const GESTURECONFIG config{GID_ROTATE, wantRotation ? GC_ROTATE : 0u, 0};
            SetGestureConfig(m_hWnd, 0, 1, &config, sizeof config);
            return 0;
        }
        if (msg == WM_GESTURE) {
            GESTUREINFO info{};
            // The size has to be filled in before the call, which checks it.
            info.cbSize = sizeof info;
            if (GetGestureInfo(HGESTUREINFO(lp), &info)) gestures.push_back(info);
            // A window that handles WM_GESTURE itself closes the handle; the record kept in the
            // list is a copy and outlives it.
            CloseGestureInfoHandle(HGESTUREINFO(lp));
            return 0;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};

class Gestures : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(
            w.CreateEx(0, nullptr, L"gestures", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
        RunUntilIdle();
    }
    // Two contacts 200 px apart about (400, 300), turned counter-clockwise by each angle in turn, then
    // lifted.
    void Turn(const std::vector<double>& degrees) {
        // Screen y grows downwards, so the sine is subtracted to turn counter-clockwise: 0 degrees
        // is (500, 300), 90 degrees is (400, 200).
        const auto at = [](double d) {
            const double a = d / 57.2957795;
            return POINT{LONG(std::lround(400 + 100 * std::cos(a))),
                         LONG(std::lround(300 - 100 * std::sin(a)))};
        };
        const POINT left{300, 300};
        // The first contact lands alone and the second joins in the next call, while the first is
        // reported as moving without changing place.
        Input::Touch({{1, left, TouchState::Down}});
        Input::Touch({{1, left, TouchState::Move}, {2, at(0), TouchState::Down}});
        for (double d : degrees) Input::Touch({{1, left, TouchState::Move}, {2, at(d), TouchState::Move}});
        // Both contacts lift where they last were; with no angles that is the start position,
        // since back() needs a non-empty list.
        Input::Touch(
            {{1, left, TouchState::Up}, {2, at(degrees.empty() ? 0 : degrees.back()), TouchState::Up}});
        RunUntilIdle();
    }
    std::vector<DWORD> Ids() const {
        std::vector<DWORD> ids;
        for (const GESTUREINFO& g : w.gestures) ids.push_back(g.dwID);
        return ids;
    }
    GestureWindow w;
};

}  // namespace

TEST_F(Gestures, TwoContactsTurningGiveTheRotationSinceTheBegin) {
    Turn({10, 20, 30});
    EXPECT_EQ(w.notified, 1);
    const std::vector<DWORD> expected{GID_BEGIN, GID_ROTATE, GID_ROTATE, GID_ROTATE, GID_END};
    ASSERT_EQ(Ids(), expected);
    // The second contact goes round a circle through the first, so the line between them turns by half.
    const double angles[] = {5 / 57.2957795, 10 / 57.2957795, 15 / 57.2957795};
    // Entry 0 is the begin, so rotation i is at i + 1. Each angle counts from the begin, not from
    // the step before: a turn to 20 degrees reads 10 degrees, about 0.175 radians. The tolerance
    // takes up the rounding of contacts to whole pixels.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(GID_ROTATE_ANGLE_FROM_ARGUMENT(w.gestures[size_t(i) + 1].ullArguments), angles[i], 0.01)
            << i;
    // Only the first rotation of the gesture carries GF_BEGIN; the second one must not.
    EXPECT_EQ(w.gestures[1].dwFlags & GF_BEGIN, DWORD(GF_BEGIN));
    EXPECT_EQ(w.gestures[2].dwFlags & GF_BEGIN, 0u);
    EXPECT_EQ(w.gestures[0].hwndTarget, w.m_hWnd);
}

TEST_F(Gestures, NoRotationUnlessAskedAndNoGestureForATouchWindow) {
    w.wantRotation = false;
    Turn({15, 30});
    const std::vector<DWORD> beginEnd{GID_BEGIN, GID_END};
    EXPECT_EQ(Ids(), beginEnd);
    // The window keeps its records from one turn to the next, so they are cleared to let the check
    // below see only the second turn.
    w.gestures.clear();
    RegisterTouchWindow(w.m_hWnd, 0);
    Turn({15, 30});
    EXPECT_TRUE(w.gestures.empty());
    UnregisterTouchWindow(w.m_hWnd);
}

TEST(GestureArguments, TheAngleSurvivesTheArgument) {
    // The angles are radians and stay inside one full turn either way (about 6.283); the tolerance
    // allows for the coarser steps of the packed argument.
    for (double a : {-6.0, -3.14159, -0.5, 0.0, 0.52359877, 3.0, 6.2})
        EXPECT_NEAR(GID_ROTATE_ANGLE_FROM_ARGUMENT(GID_ROTATE_ANGLE_TO_ARGUMENT(a)), a, 0.0005) << a;
    GESTUREINFO info{};
    info.cbSize = sizeof info;
    // No WM_GESTURE delivered this handle, and the size is set, so the refusal comes from the
    // handle alone.
    EXPECT_FALSE(GetGestureInfo(123456, &info));
}
