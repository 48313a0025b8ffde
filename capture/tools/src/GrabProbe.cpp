// grabprobe: a helper of the capture's X11 tests and benchmark, run on an X display.
//   grabprobe show X Y W H       shows a window of four known colours there, says "READY", and stays
//                                until its standard input closes
//   grabprobe grab X Y W H FILE  grabs that part of the screen into FILE (BGRA rows), says "GRABBED"
//   grabprobe bench X Y W H N    grabs N times and says "GRABS <N> <milliseconds>"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Messages.h"
#include "osui/ScreenGrab.h"
#include "osui/Window.h"

namespace {

// The four quadrants' colours, left to right, top to bottom.
constexpr COLORREF kQuadrants[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};

void Paint(HWND window, int w, int h) {
    HDC dc = GetDC(window);
    for (int i = 0; i < 4; ++i) {
        const RECT r{(i % 2) * w / 2, (i / 2) * h / 2, (i % 2 + 1) * w / 2, (i / 2 + 1) * h / 2};
        HBRUSH brush = CreateSolidBrush(kQuadrants[i]);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    ReleaseDC(window, dc);
}

// The test ends a shown probe by closing its standard input: a reader thread notes the end.
std::atomic<bool> g_inputClosed{false};

void WatchInput() {
    std::thread([] {
        while (std::getchar() != EOF) {
        }
        g_inputClosed = true;
    }).detach();
}

bool InputOpen(int timeoutMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return !g_inputClosed;
}

int Show(int x, int y, int w, int h) {
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"CWnd", L"", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, 0, nullptr);
    if (!window) return 1;
    for (int i = 0; i < 20; ++i) {  // mapped, painted and flushed to the server
        osui::PumpUntilIdle();
        Paint(window, w, h);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::printf("READY\n");
    std::fflush(stdout);
    WatchInput();
    while (InputOpen(50)) osui::PumpUntilIdle();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return 2;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!osui::InitUi(argc, argv)) return 3;
    const std::string mode = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    if (mode == "show") return Show(x, y, w, h);
    const RECT area{x, y, x + w, y + h};
    osui::Pixels shot;
    std::string why;
    if (mode == "bench" && argc > 6) {
        const int count = std::atoi(argv[6]);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            if (!osui::GrabScreen(area, shot, &why)) return 4;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("GRABS %d %.3f\n", count, ms);
        return 0;
    }
    if (mode != "grab" || argc < 7) return 2;
    if (!osui::GrabScreen(area, shot, &why)) {
        std::fprintf(stderr, "grabprobe: %s\n", why.c_str());
        return 4;
    }
    std::ofstream out(argv[6], std::ios::binary);
    out.write(reinterpret_cast<const char*>(shot.argb.data()), std::streamsize(shot.argb.size() * 4));
    std::printf("GRABBED\n");
    return out ? 0 : 5;
}
