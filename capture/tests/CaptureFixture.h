#pragma once
// The capture's test bench: a 1920 x 1080 screen whose desktop is a known pattern, the capture run
// through its export with the test acting inside the modal loop, and input queued as a person gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Image.h"
#include "osui/Input.h"
#include "osui/ScreenGrab.h"
#include "snapframe/CatchScreenDlg.h"
#include "snapframe/Snapframe.h"
#include "wbtesting_ui/UiTest.h"

namespace capturetest {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The desktop's colour at a point: every pixel tells where it is.
inline COLORREF DesktopColour(int x, int y) { return RGB(x & 0xFF, y & 0xFF, (x / 256 + y / 256 * 8) & 0xFF); }

inline void Press(POINT p, osui::MouseButton b = osui::MouseButton::Left) { osui::DeliverMouseButton(b, true, p); }
inline void Release(POINT p, osui::MouseButton b = osui::MouseButton::Left) { osui::DeliverMouseButton(b, false, p); }
inline void MoveTo(POINT p) { osui::DeliverMouseMove(p); }

class CaptureTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(kWidth, kHeight);
        osui::Pixels desktop;
        desktop.width = kWidth;
        desktop.height = kHeight;
        desktop.argb.resize(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF c = DesktopColour(x, y);
                desktop.argb[size_t(y) * kWidth + x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        osui::SetDesktopPictureForTests(&desktop);
    }
    void TearDown() override {
        osui::SetDesktopPictureForTests(nullptr);
        UiTest::TearDown();
    }

    static std::string CaptureFile() {
        wchar_t buffer[512];
        const int n = GetCatchScreenFile(buffer, 512);
        std::string path;
        for (int i = 0; i < n; ++i) path += char(buffer[i]);  // ASCII below the test's home
        return path;
    }

    // Runs the export; `act` drives the capture window once it is up (the loop then runs until it ends).
    // Font, colour and file dialogs are answered from the members below.
    BOOL RunCapture(const std::function<void(CCatchScreenDlg&)>& act) {
        AnswerModals([this, act](osui::ModalRequest& r) -> std::optional<intptr_t> {
            switch (r.kind) {
                case osui::ModalKind::Dialog: {
                    auto* dialog = dynamic_cast<CCatchScreenDlg*>(CWnd::FromHandle(r.window));
                    if (!dialog) return IDCANCEL;
                    osui::PumpUntilIdle();
                    act(*dialog);
                    return std::nullopt;
                }
                case osui::ModalKind::ColorDialog:
                    r.color = colour;
                    return colourAnswer;
                case osui::ModalKind::FontDialog:
                    r.font = font;
                    return 1;
                case osui::ModalKind::FileDialog:
                    if (savePath.empty()) return 0;
                    r.path = std::wstring(savePath.begin(), savePath.end());
                    return 1;
                default:
                    ADD_FAILURE() << "unexpected modal window";
                    return IDCANCEL;
            }
        });
        return StartCatchScreen();
    }

    // Press, two moves and release, each gesture apart in time from the last.
    void Drag(POINT from, POINT to) {
        Advance(1000);
        Press(from);
        MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        MoveTo(to);
        Release(to);
        osui::PumpUntilIdle();
    }
    void Click(POINT p) {
        Advance(1000);
        Press(p);
        Release(p);
        osui::PumpUntilIdle();
    }
    void Key(UINT vk) {
        osui::DeliverKey(vk, true);
        osui::DeliverKey(vk, false);
        osui::PumpUntilIdle();
    }
    void Command(CCatchScreenDlg& d, UINT id) { ::SendMessage(d.m_hWnd, WM_COMMAND, id, 0); osui::PumpUntilIdle(); }
    // The centre of toolbar button `index` (0 finish, 1 cancel) on the screen.
    static POINT ToolbarButton(CCatchScreenDlg& d, int index) {
        RECT bar{};
        ::GetWindowRect(d.ToolbarWindow(), &bar);
        return POINT{bar.left + 4 + 46 * index + 23, bar.top + 4 + 13};
    }

    COLORREF colour = RGB(0, 0, 255);
    intptr_t colourAnswer = 1;
    LOGFONTW font{-20, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, L"DejaVu Sans"};
    std::string savePath;
};

// A PNG or BMP file's size and pixels.
struct Picture {
    CImage image;
    explicit Picture(const std::string& path) { image.Load(std::wstring(path.begin(), path.end()).c_str()); }
    COLORREF At(int x, int y) const {
        const auto* px = static_cast<const uint8_t*>(image.GetPixelAddress(x, y));
        return RGB(px[2], px[1], px[0]);
    }
};

}  // namespace capturetest
