// The handwriting panel as a person and the recogniser use it: where it shows at the pen, what the host
// window hears for each click, the two punctuation modes, the automatic commit, dragging by a button, and
// the symbol panel.
#include <gtest/gtest.h>

#include "WidgetryTest.h"
#include "osui/App.h"
#include "osui/Input.h"
#include "stylusgate/Stylusgate.h"
#include "widgetry/HandWriting.h"

using namespace widgetry_test;
using wbtesting::Input::ClientPoint;

namespace {

struct Heard {
    WPARAM code;
    LPARAM value;
    std::wstring text;
    bool operator==(const Heard&) const = default;
};
void PrintTo(const Heard& h, std::ostream* out) {
    *out << "{" << h.code << ", " << h.value << ", " << h.text.size() << " characters}";
}

// The host's main window: keeps every panel message, with the committed text of code 6.
class HostWindow : public CWnd {
public:
    std::vector<Heard> heard;
    std::vector<Heard> Take() { return std::exchange(heard, {}); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_HANDWRITING_PANEL) {
            Heard h{wp, wp == 6 ? 0 : lp, {}};
            if (wp == 6) h.text = reinterpret_cast<const tagHANDWRITEINFO*>(lp)->text;
            heard.push_back(h);
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};

class HandWritingTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        SetScreenSize(1920, 1080);
        host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1920, 1080}, nullptr, 0);
        osui::SetHostWindow(host.m_hWnd);
        ShowHandWriting(&host);
        RunUntilIdle();
        panel = widgetry::CurrentHandWriting();
        ASSERT_NE(panel, nullptr);
        host.Take();
    }
    void TearDown() override {
        CloseHandWriting();
        stylusgate::HwEnd();
        stylusgate::SetModelPath("");
        osui::SetHostWindow(nullptr);
        host.DestroyWindow();
        WidgetryTest::TearDown();
    }
    void Result(std::vector<std::wstring> texts, POINT pen = {900, 500}, int size = 100) {
        std::vector<std::wstring*> candidates;
        for (std::wstring& t : texts) candidates.push_back(&t);
        int32_t position[2] = {pen.x, pen.y};
        EXPECT_TRUE(GetText(candidates, static_cast<int>(candidates.size()), position, size));
        RunUntilIdle();
    }
    void Click(int id) {
        Advance(600);  // a second click on the same button within the double-click time would be a double click
        host.Take();   // what the earlier clicks left behind
        CPngButton* button = panel->Button(id);
        ASSERT_NE(button, nullptr) << id;
        wbtesting::Input::Click(ClientPoint(button->m_hWnd, 20, 20));
        RunUntilIdle();
    }
    RECT PanelRect() {
        RECT r{};
        panel->GetWindowRect(&r);
        return r;
    }
    HostWindow host;
    CHandWriting* panel = nullptr;
};

TEST_F(HandWritingTest, TheFirstResultShowsThePanelAtThePenAndLaterOnesOnlyReplaceTheTexts) {
    const struct {
        POINT pen;
        POINT at;
    } cases[] = {{{100, 100}, {100, 489}}, {{1800, 1000}, {1165, 611}}, {{900, 500}, {523, 211}}};
    for (const auto& c : cases) {
        panel->ShowWindow(SW_HIDE);
        Result({L"\u5341"}, c.pen);
        ASSERT_TRUE(panel->IsWindowVisible());
        const RECT r = PanelRect();
        EXPECT_EQ(r.left, c.at.x) << c.pen.x;
        EXPECT_EQ(r.top, c.at.y) << c.pen.x;
        EXPECT_EQ(r.right - r.left, kHandPanelWidth);
    }
    // A character written high on a screen of 768 rows: the panel below it stays on the screen.
    SetScreenSize(1366, 768);
    panel->ShowWindow(SW_HIDE);
    Result({L"\u5341"}, {500, 250});
    EXPECT_EQ(PanelRect().left, 123);
    EXPECT_EQ(PanelRect().bottom, 768);
    SetScreenSize(1920, 1080);
    panel->ShowWindow(SW_HIDE);
    Result({L"\u5341"}, {900, 500});
    host.Take();
    Result({L"\u4E00", L"\u4E8C"}, {100, 100}, 20);
    EXPECT_EQ(PanelRect().left, 523);  // already up: it stays where it is
    std::wstring text;
    panel->Button(41902)->GetBtnText(text);
    EXPECT_EQ(text, L"\u4E8C");
    EXPECT_EQ(panel->Record().size, 40.0f);  // 0.6 x 20 is below the floor
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{8, 0, L""}}));
    Result({}, {100, 100});  // no candidates: nothing but the notice changes
    panel->Button(41901)->GetBtnText(text);
    EXPECT_EQ(text, L"\u4E00");
}

TEST_F(HandWritingTest, ACandidateClickCommitsItsTextAndTheHostHearsTheSequence) {
    Result({L"\u5341", L"\u5343", L"\u5E72"});
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{8, 0, L""}, {1, 0, L""}}));
    Click(41902);
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{1, 0, L""}, {6, 0, L"\u5343"}, {0, 0, L""}, {5, 0, L""}}));
    Advance(50);
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{5, 1, L""}}));
    // An empty candidate button sends no text; the other codes still come.
    Result({L"\u4E00"});
    host.Take();
    Click(41905);
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{1, 0, L""}, {0, 0, L""}, {5, 0, L""}}));
}

TEST_F(HandWritingTest, PunctuationFollowsTheModeAndTheExtraToggleOnlyWorksInTheSecondMode) {
    Result({L"\u597D"});
    host.Take();
    EXPECT_EQ(panel->Button(41911)->m_eStatus, BTN_DISABLE);
    Click(41906);
    std::vector<Heard> heard = host.Take();
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[1], (Heard{6, 0, L"\u597D\uFF0C"}));

    Result({L"\u597D"});  // the comma hid the panel: the next result brings it back
    Click(41912);
    EXPECT_EQ(panel->Mode(), 0);
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{1, 0, L""}, {4, 40001, L""}}));
    Result({L"\u597D"});
    host.Take();
    Click(41906);
    heard = host.Take();
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[1], (Heard{6, 0, L"\u597D,"}));

    Result({L"\u597D"});
    Click(41911);
    EXPECT_TRUE(panel->ExtraOn());
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{1, 0, L""}, {3, 0, L""}}));
    Click(41912);  // back to the first mode while the toggle is on: it goes off without a word of its own
    EXPECT_FALSE(panel->ExtraOn());
    EXPECT_EQ(panel->Mode(), 1);
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{1, 0, L""}, {4, 40002, L""}}));
    EXPECT_EQ(panel->Button(41911)->m_eStatus, BTN_DISABLE);
}

TEST_F(HandWritingTest, ThreeSecondsWithoutAClickCommitTheFirstCandidateAndADragStartsThemAgain) {
    Result({L"\u4EBA"});
    host.Take();
    Advance(2900);
    EXPECT_TRUE(host.Take().empty());
    Advance(200);
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{1, 0, L""}, {6, 0, L"\u4EBA"}, {0, 0, L""}, {5, 0, L""}}));
    EXPECT_FALSE(panel->IsWindowVisible());

    Result({L"\u5927"});
    const RECT before = PanelRect();
    Advance(2000);
    host.Take();
    // A press on a candidate dragged sideways by more than 3 pixels moves the panel; its release commits nothing.
    CPngButton* button = panel->Button(41903);
    wbtesting::Input::Drag(ClientPoint(button->m_hWnd, 20, 20), ClientPoint(button->m_hWnd, 80, 30), 6);
    RunUntilIdle();
    const RECT after = PanelRect();
    EXPECT_GT(after.left, before.left);
    EXPECT_EQ(host.Take(), (std::vector<Heard>{{1, 0, L""}}));
    Advance(2000);  // the drag started the three seconds again
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(HandWritingTest, TheSymbolPanelOpensUnderItsButtonAndClosesOnASecondClickOrAChosenSymbol) {
    Result({L"\u5B57"});
    Click(41910);
    ASSERT_NE(panel->SymbolPanel(), nullptr);
    EXPECT_TRUE(panel->SymbolPanel()->IsWindowVisible());
    RECT symbols{}, button{};
    panel->SymbolPanel()->GetWindowRect(&symbols);
    panel->Button(41910)->GetWindowRect(&button);
    EXPECT_EQ(symbols.left, button.left - 74);
    EXPECT_EQ(symbols.top, button.bottom + 1);
    Click(41910);
    EXPECT_FALSE(panel->SymbolPanel()->IsWindowVisible());

    Click(41910);
    host.Take();
    CPngButton* colon = panel->SymbolPanel()->Button(41919);
    ASSERT_NE(colon, nullptr);
    wbtesting::Input::Click(ClientPoint(colon->m_hWnd, 20, 20));
    RunUntilIdle();
    std::vector<Heard> heard = host.Take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], (Heard{6, 0, L"\u5B57\uFF1A"}));
    EXPECT_FALSE(panel->SymbolPanel()->IsWindowVisible());
    EXPECT_FALSE(panel->IsWindowVisible());
}

// With the panel at the screen's bottom edge the symbol panel opens above it, on the screen.
TEST_F(HandWritingTest, TheSymbolPanelOfAPanelAtTheBottomEdgeOpensAboveIt) {
    SetScreenSize(1366, 768);
    Result({L"\u5B57"}, {500, 250});
    ASSERT_EQ(PanelRect().bottom, 768);
    Click(41910);
    ASSERT_NE(panel->SymbolPanel(), nullptr);
    RECT symbols{};
    panel->SymbolPanel()->GetWindowRect(&symbols);
    EXPECT_EQ(symbols.bottom, PanelRect().top - 1);
    EXPECT_GE(symbols.top, 0);
}

TEST_F(HandWritingTest, WithoutTheRecogniserNoPanelIsMade) {
    CloseHandWriting();
    stylusgate::SetModelPath("/nonexistent/handwriting.model");
    EXPECT_FALSE(InitHandWriting(&host));
    EXPECT_EQ(widgetry::CurrentHandWriting(), nullptr);
    std::vector<std::wstring*> none;
    int32_t position[2] = {0, 0};
    EXPECT_TRUE(GetText(none, 0, position, 10));  // a result without a panel is ignored
    EXPECT_TRUE(AutoSetData());
}

}  // namespace
