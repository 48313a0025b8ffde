// The live bar chart dialog as a vote window uses it: created as a child, fed by call and by posted
// WM_CHART_ADD_VALUE records, painted on every change.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "pollroom/IRSChartDialog.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// A grabbed pixel has red in bits 16 to 23, a COLORREF has it in the lowest byte, so the bytes are
// reordered: 0x00FF0000 becomes RGB(255, 0, 0), stored as 0x000000FF. Alpha is dropped.
COLORREF ColourOf(uint32_t argb) {
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

class ChartDialog : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"vote", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
        dialog = std::make_unique<CIRSChartDialog>();
        ASSERT_TRUE(dialog->Create(kChartDialogId, &owner));
        dialog->ShowWindow(SW_SHOW);
        // Lets the creation and show messages run, so a test starts from a settled window.
        RunUntilIdle();
    }
    void TearDown() override {
        // The dialog goes first because it was created with a pointer to owner as its parent.
        dialog.reset();
        owner.DestroyWindow();
        wbtesting::UiTest::TearDown();
    }
    // A failed ASSERT leaves only this helper; the test body carries on after it.
    void Post(const wchar_t* label, int change) { ASSERT_TRUE(PostChartValue(dialog->m_hWnd, label, change)); }
    const CGraph& Graph() const { return *dialog->Graph(); }
    const CGraphSeries& Series() const { return *dialog->Series(); }
    COLORREF PixelAt(int x, int y) const {  // in the dialog's client coordinates
        const osui::Pixels picture = osui::GrabWindowPixels(dialog->m_hWnd);
        POINT at{x, y};
        ClientToScreen(dialog->m_hWnd, &at);
        POINT origin{0, 0};
        ClientToScreen(owner.m_hWnd, &origin);
        // The picture is indexed from the owner's client origin, so the dialog point goes through
        // screen coordinates and the owner's origin is subtracted.
        return ColourOf(picture.At(at.x - origin.x, at.y - origin.y));
    }

    CWnd owner;
    std::unique_ptr<CIRSChartDialog> dialog;
};

TEST_F(ChartDialog, InitialChartIsOneBarA) {
    RECT client{};
    dialog->GetClientRect(&client);
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 435);
    EXPECT_EQ(Graph().graphTitle, L"mschart test");
    EXPECT_EQ(Graph().graphType, GRAPH_BAR_3D);
    EXPECT_EQ(dialog->Labels(), std::vector<std::wstring>{L"A"});
    ASSERT_EQ(Series().GetDataCount(), 1);
    EXPECT_EQ(Series().GetData(0), 0);
    EXPECT_EQ(Graph().legend.GetLegendText(0), L"A");
    EXPECT_EQ(Graph().valueMin, 0);
    EXPECT_EQ(Graph().valueMax, 20);
    EXPECT_EQ(Graph().tickCount, 4);
}

TEST_F(ChartDialog, PostedVotesCountAndTakeBack) {
    Post(L"A", +1);
    Post(L"B", +1);
    Post(L"B", +1);
    // A goes 0, 1, 0 and is removed at 0 with its label and legend entry; B, at 2, moves to index
    // 0 and so takes the first palette colour.
    Post(L"A", -1);
    RunUntilIdle();
    EXPECT_EQ(dialog->Labels(), std::vector<std::wstring>{L"B"});
    ASSERT_EQ(Series().GetDataCount(), 1);
    EXPECT_EQ(Series().GetData(0), 2);
    ASSERT_EQ(Graph().legend.GetCount(), 1);
    EXPECT_EQ(Graph().legend.GetLegendText(0), L"B");
    EXPECT_EQ(Graph().groupSize, 1);

    // The picture: one bar of 2 in the first palette colour, one legend swatch.
    const CGraph& g = Graph();
    // The bar's slot is 0.8 of the axis width, centred on c; a sixth of the slot stays empty at
    // its left side.
    const int w = static_cast<int>(g.axisWidth * 0.8), c = g.originX + g.axisWidth - g.axisWidth / 2;
    const int left = w / 6 + c - w / 2, right = left + w - w / 6;
    // The axis still ends at 20, so a value of 2 stands a tenth of axisHeight high.
    const int top = g.originY - static_cast<int>(g.axisHeight / 20.0 * 2);
    EXPECT_EQ(PixelAt((left + right) / 2, (top + g.originY) / 2), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt((left + right) / 2, top - g.depth - 30), RGB(255, 255, 255));
    const int legendTop = g.drawHeight / 2 - 44 / 2, legendRight = g.drawWidth - 5;
    EXPECT_EQ(PixelAt(legendRight - 7, legendTop + 25 + 6), RGB(255, 0, 0));
    // Legend rows are 18 pixels apart; a swatch left over from a second entry would show here.
    EXPECT_EQ(PixelAt(legendRight - 7, legendTop + 25 + 18 + 6), RGB(255, 255, 255));
}

TEST_F(ChartDialog, RisingValueLiftsTheAxis) {
    // 25 passes the old end of 20, so the axis is raised to 25 + 10 = 35, which at a step of 5
    // makes 7 ticks.
    dialog->UpdateBar(0, 25, FALSE);
    EXPECT_EQ(Graph().valueMax, 35);
    EXPECT_EQ(Graph().tickCount, 7);
    EXPECT_EQ(Series().GetData(0), 25);
}

TEST_F(ChartDialog, SetChartDataReplacesLabelsAndKeepsLaterBars) {
    dialog->SetChartData(L"Question 1", {L"A", L"B", L"C"});
    // The shorter list replaces Labels() and the first legend text, but bars 1 and 2 stay, and so
    // does the legend text C.
    dialog->SetChartData(L"Question 2", {L"X"});
    EXPECT_EQ(dialog->Labels(), std::vector<std::wstring>{L"X"});
    EXPECT_EQ(Series().GetDataCount(), 3);
    EXPECT_EQ(Graph().legend.GetLegendText(0), L"X");
    EXPECT_EQ(Graph().legend.GetLegendText(2), L"C");
    EXPECT_EQ(Graph().graphTitle, L"Question 2");
}

TEST_F(ChartDialog, TakingBackAnUnknownChoiceChangesNothing) {
    Post(L"Z", -1);
    RunUntilIdle();
    EXPECT_EQ(dialog->Labels(), std::vector<std::wstring>{L"A"});
    EXPECT_EQ(Series().GetDataCount(), 1);
    EXPECT_EQ(Graph().legend.GetCount(), 1);
}

TEST_F(ChartDialog, RemovalWithoutLegendEntryDropsNothing) {
    dialog->AddBar(1);  // a bar without a legend entry or label
    // Removal needs the bar, its legend entry and its label to exist at the index; two are missing
    // here, so the bar stays as well.
    dialog->UpdateBar(1, 0, TRUE);
    EXPECT_EQ(Series().GetDataCount(), 2);
    EXPECT_EQ(Graph().legend.GetCount(), 1);
    EXPECT_EQ(dialog->Labels().size(), 1u);
    dialog->UpdateBar(0, 0, TRUE);  // "A" has all three: they go together
    EXPECT_EQ(Series().GetDataCount(), 1);
    EXPECT_EQ(Graph().legend.GetCount(), 0);
    EXPECT_TRUE(dialog->Labels().empty());
}

TEST_F(ChartDialog, EnterKeepsItOpen) {
    SetFocus(dialog->m_hWnd);
    wbtesting::Input::Key(VK_RETURN);
    RunUntilIdle();
    EXPECT_TRUE(IsWindow(dialog->m_hWnd));
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(ChartDialog, DegenerateChartsPaint) {
    dialog->UpdateBar(0, 0, TRUE);  // no bar left: groupSize 0
    RunUntilIdle();
    EXPECT_EQ(Graph().groupSize, 0);
    dialog->UpdateBar(0, INT_MAX, FALSE);  // the axis end cannot go 10 higher
    EXPECT_EQ(Graph().valueMax, INT_MAX);
    dialog->UpdateBar(0, INT_MIN, FALSE);
    InvalidateRect(dialog->m_hWnd, nullptr, TRUE);
    RunUntilIdle();
    EXPECT_EQ(PixelAt(0, 10), RGB(0, 0, 0));  // still framed
}

TEST_F(ChartDialog, QueuedRecordsGoWithTheDialog) {
    Post(L"A", +1);
    Post(L"B", +1);
    // The handle is copied before DestroyWindow so that the dead window can still be named in the
    // later post.
    const HWND window = dialog->m_hWnd;
    dialog->DestroyWindow();
    MSG msg;
    // A null window argument makes PeekMessage search the messages of the whole thread, so a
    // record left behind would be found.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_CHART_ADD_VALUE, WM_CHART_ADD_VALUE, PM_NOREMOVE));
    EXPECT_FALSE(PostChartValue(window, L"C", +1));  // a dead window: the record is freed here
    EXPECT_FALSE(PostChartValue(nullptr, L"C", +1));
}

}  // namespace
