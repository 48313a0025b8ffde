// The tilted pie's painting in the window's own premultiplied format, against the same chart painted the
// way it was before: every face of every slice painted, and every fill by the toolkit (a straight-alpha
// picture, which the area filler does not take). The faces an opaque slice leaves out lie under its own
// near faces, computed apart from them: along the edges between faces a sliver of less than a pixel that
// showed before may be gone. So a pixel may change by more than 2 levels only on an edge of the picture
// before (a neighbour more than 24 levels from it), and at most an eighth of the edge pixels change;
// with every face painted (translucent slices) no pixel changes by more than 8 levels. And the kept
// background and legend: after any change the picture is the one a new window paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "osui/Window.h"
#include "pollroom/PieChartWnd.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using osui::gfx::Bitmap;
using osui::gfx::PixelFormat;

constexpr int kValues[] = {7, 3, 12, 5, 9, 1, 4, 6, 2, 8};

class PieCompose : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"statistics", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1019, 679}, nullptr, 0));
    }
    void TearDown() override {
        SetPieUnseenFacesPaintedForTests(false);
        owner.DestroyWindow();
        wbtesting::UiTest::TearDown();
    }
    // The statistics dialog's chart of ten answers, `change` made to it before it first paints.
    std::unique_ptr<CPieChartWnd> Chart(const std::function<void(CPieChartWnd&)>& change = {}) {
        auto pie = std::make_unique<CPieChartWnd>();
        EXPECT_TRUE(pie->Create(L"Answers", RECT{10, 0, 1004, 504}, &owner, 1));
        pie->tiltAngle = 35;
        pie->SetDepth(60);
        for (int i = 0; i < 10; ++i) {
            const std::wstring letter(1, wchar_t(L'A' + i));
            pie->AddSlice(letter, L"Answer " + letter, 0, kValues[i]);
        }
        if (change) change(*pie);
        RunUntilIdle();
        return pie;
    }
    static std::vector<uint32_t> Picture(CPieChartWnd& pie, PixelFormat format = CPieChartWnd::kComposeFormat) {
        RECT c{};
        pie.GetClientRect(&c);
        Bitmap bitmap(c.right, c.bottom, format);
        pie.Compose(bitmap);
        // Straight alpha, whatever the painting's format.
        osui::gfx::BitmapData data{};
        const osui::gfx::Rect all(0, 0, c.right, c.bottom);
        EXPECT_EQ(bitmap.LockBits(&all, osui::gfx::ImageLockModeRead, osui::gfx::PixelFormat32bppARGB, &data),
                  osui::gfx::Ok);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < c.bottom; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) + y * data.Stride);
            pixels.insert(pixels.end(), row, row + c.right);
        }
        bitmap.UnlockBits(&data);
        return pixels;
    }

    CWnd owner;
};

int Largest(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

struct Look {
    const char* name;
    int slices;  // the first of the ten answers
    bool exploded;
    int selected;   // the selected slice, −1 none
    uint8_t alpha;  // of every slice
    int largest;    // the largest change of a pixel
};

class PieLooks : public PieCompose, public ::testing::WithParamInterface<Look> {};

TEST_P(PieLooks, PaintedAsEveryFaceByTheToolkit) {
    const Look& look = GetParam();
    auto pie = Chart([&](CPieChartWnd& p) {
        while (p.sliceCount > look.slices) p.RemoveSlice(p.slices.rbegin()->second->key);
    });
    if (look.exploded) pie->ExplodeAll();
    for (auto& [position, slice] : pie->slices) {
        slice->selected = position == look.selected ? 1 : 0;
        slice->alpha = look.alpha;
    }
    const std::vector<uint32_t> ours = Picture(*pie);
    SetPieUnseenFacesPaintedForTests(true);
    const std::vector<uint32_t> before = Picture(*pie, osui::gfx::PixelFormat32bppARGB);
    ASSERT_EQ(ours.size(), before.size());
    RECT c{};
    pie->GetClientRect(&c);
    const auto at = [&](const std::vector<uint32_t>& picture, int x, int y) {
        const size_t row = size_t(std::clamp(y, 0, int(c.bottom) - 1)), column = size_t(std::clamp(x, 0, int(c.right) - 1));
        return picture[row * size_t(c.right) + column];
    };
    // An edge pixel of the picture before: a neighbour of another colour.
    const auto onEdge = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Largest(at(before, x + dx, y + dy), at(before, x, y)) > 24) return true;
        return false;
    };
    int changed = 0, largest = 0, inside = 0, edges = 0;
    for (int y = 0; y < c.bottom; ++y)
        for (int x = 0; x < c.right; ++x) {
            edges += onEdge(x, y);
            const int d = Largest(at(ours, x, y), at(before, x, y));
            largest = std::max(largest, d);
            if (d <= 2) continue;
            ++changed;
            inside += !onEdge(x, y);
        }
    EXPECT_EQ(inside, 0) << look.name;
    EXPECT_LE(changed * 8, edges) << look.name << ": " << changed << " of " << edges << " edge pixels";
    EXPECT_LE(largest, look.largest) << look.name;
}

INSTANTIATE_TEST_SUITE_P(Charts, PieLooks,
                         ::testing::Values(Look{"exploded", 10, true, -1, 255, 255},
                                           Look{"together", 10, false, -1, 255, 255},
                                           Look{"selected", 10, true, 3, 255, 255},
                                           Look{"translucent", 10, true, -1, 160, 8},
                                           Look{"one slice", 1, false, -1, 255, 255},  // painted in two passes
                                           Look{"two slices", 2, true, 1, 255, 255}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

struct Change {
    const char* name;
    std::function<void(CPieChartWnd&)> apply;
};

class PieChanges : public PieCompose, public ::testing::WithParamInterface<Change> {};

// A window that painted before the change paints what a new window with the change paints, and the
// change shows.
TEST_P(PieChanges, PaintLikeANewWindow) {
    const Change& change = GetParam();
    auto painted = Chart();
    const std::vector<uint32_t> first = Picture(*painted);
    change.apply(*painted);
    RunUntilIdle();
    const std::vector<uint32_t> after = Picture(*painted);
    auto fresh = Chart(change.apply);
    EXPECT_TRUE(after == Picture(*fresh)) << change.name;
    EXPECT_FALSE(after == first) << change.name << " changes the picture";
}

INSTANTIATE_TEST_SUITE_P(
    Charts, PieChanges,
    ::testing::Values(
        Change{"size", [](CPieChartWnd& p) { p.SetWindowPos(nullptr, 0, 0, 900, 560, SWP_NOMOVE | SWP_NOZORDER); }},
        Change{"value", [](CPieChartWnd& p) { p.SetSliceValue(p.FindSlice(L"C"), 30); }},
        Change{"label", [](CPieChartWnd& p) { p.SetSliceLabel(p.FindSlice(L"B"), L"Answer Z"); }},
        Change{"added slice", [](CPieChartWnd& p) { p.AddSlice(L"K", L"Answer K", 0, 5); }},
        Change{"removed slice", [](CPieChartWnd& p) { p.RemoveSlice(L"D"); }},
        Change{"slice colour", [](CPieChartWnd& p) { p.FindSlice(L"A")->color = 0xFF102030u; }},
        Change{"background", [](CPieChartWnd& p) { p.gradientColor2 = 0xFFC0D0FFu; }},
        Change{"text colour", [](CPieChartWnd& p) { p.textColor = 0xFF800000u; }},
        Change{"title", [](CPieChartWnd& p) { p.title = L"答题统计"; }},
        Change{"legend font", [](CPieChartWnd& p) { p.legendFontSize = 11; }},
        Change{"scrolled legend", [](CPieChartWnd& p) { p.firstVisibleRow = 2; }},
        Change{"explode", [](CPieChartWnd& p) { p.ExplodeAll(); }},
        Change{"flat style", [](CPieChartWnd& p) { p.style = 1; }}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Painting again with nothing changed gives the same picture, and the legend's edge that the pie's
// area follows stays where drawing the legend put it.
TEST_F(PieCompose, PaintingAgainKeepsPictureAndLayout) {
    auto pie = Chart();
    pie->ExplodeAll();
    const std::vector<uint32_t> first = Picture(*pie);
    const int legendLeft = pie->legendLeft;
    const RECT area = pie->GetPieRect();
    pie->legendLeft = 0;  // the painting puts it back where the legend's edge lies
    EXPECT_TRUE(Picture(*pie) == first);
    EXPECT_EQ(pie->legendLeft, legendLeft);
    EXPECT_EQ(pie->GetPieRect().right, area.right);
}

}  // namespace
