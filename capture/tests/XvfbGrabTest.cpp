// The screen grab on a real X server: another program's window is found where it is shown, and the
// grab equals ffmpeg's x11grab picture of the same area.
#include <gtest/gtest.h>

#include <fstream>

#include "XDisplay.h"
#include "oscore/Paths.h"
#include "wbtesting/TempDir.h"

namespace {

using capturetest::XDisplay;

// Grabs in a separate process on the given display and reads the pixels back from `file`. Any
// answer other than "GRABBED" gives an empty string, which the caller's size check reports.
std::string ProbeGrab(const XDisplay& display, int x, int y, int w, int h, const std::filesystem::path& file,
                      const std::string& errors) {
    auto grab = display.Start({os::ProgramFolder() + "/grabprobe", "grab", std::to_string(x), std::to_string(y),
                               std::to_string(w), std::to_string(h), file.string()},
                              errors);
    if (grab->ReadLine() != "GRABBED") return {};
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Rgb(const std::string& bgra, int w, int x, int y) {
    // Four bytes a pixel, rows without padding: with w = 500, pixel (60, 60) starts at byte
    // 120240. The uint8_t casts below stop a signed char of 0xFF from spreading into the higher
    // bits.
    const size_t at = (size_t(y) * w + x) * 4;
    return uint32_t(uint8_t(bgra[at + 2])) << 16 | uint32_t(uint8_t(bgra[at + 1])) << 8 | uint8_t(bgra[at]);
}

TEST(XvfbGrab, AnotherProgramsWindowIsGrabbedAsShown) {
    if (!capturetest::HaveXTools()) GTEST_SKIP() << "Xvfb or ffmpeg is not installed";
    wbtesting::TempDir temp;
    XDisplay display(1280, 720, (temp / "xvfb.err").string());
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
    // `shown` has to live to the end of the test, since its process keeps the window up. "READY"
    // comes only after the window has been painted.
    auto shown = display.Start({os::ProgramFolder() + "/grabprobe", "show", "200", "100", "400", "300"},
                               (temp / "show.err").string());
    ASSERT_EQ(shown->ReadLine(), "READY");

    // The area reaches 50 pixels past the window on every side, so the grab also holds some of the
    // root window.
    constexpr int x = 150, y = 50, w = 500, h = 400;
    const std::string ours = ProbeGrab(display, x, y, w, h, temp / "ours.raw", (temp / "grab.err").string());
    // An ASSERT, because Rgb indexes without a bounds check and needs all 800000 bytes.
    ASSERT_EQ(ours.size(), size_t(w) * h * 4);
    // Screen points, one near the outer corner of each quadrant; the loop takes off the area's
    // origin, so x = 210 is read at column 60.
    struct Case { int x, y; uint32_t rgb; } cases[] = {
        {200 + 10, 100 + 10, 0xFF0000}, {200 + 390, 100 + 10, 0x00FF00},
        {200 + 10, 100 + 290, 0x0000FF}, {200 + 390, 100 + 290, 0xFFFF00},
        {160, 60, 0x000000},  // Xvfb's empty root window
    };
    for (const Case& c : cases) EXPECT_EQ(Rgb(ours, w, c.x - x, c.y - y), c.rgb) << c.x << "," << c.y;
    size_t transparent = 0;
    // Byte 3 of each pixel is its alpha, which Rgb leaves out.
    for (size_t i = 3; i < ours.size(); i += 4) transparent += uint8_t(ours[i]) != 0xFF;
    EXPECT_EQ(transparent, 0u);  // a grab is opaque

    const std::string theirs = display.FfmpegGrab(x, y, w, h, temp / "ffmpeg.raw");
    ASSERT_EQ(theirs.size(), ours.size());
    // Differences are counted so that a bad grab gives one failure instead of up to 200000.
    size_t differing = 0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) differing += Rgb(ours, w, px, py) != Rgb(theirs, w, px, py);
    EXPECT_EQ(differing, 0u);
}

}  // namespace
