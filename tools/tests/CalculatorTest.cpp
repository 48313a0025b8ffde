// The calculator window through the layer's clicks and keys: keys, the keyboard filter per base,
// disabled keys, OFF, dragging, and the animated keys.
#include <map>

#include "ToolFixture.h"
#include "artbank/TextRes.h"
#include "gadgetry/Calculator.h"
#include "interfaces/EventChannels.h"
#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Compositor.h"
#include "osui/Input.h"
#include "osui/Window.h"

using namespace gadgetry;
using namespace gadgetry::testing;
using wbtesting::Input::Click;

namespace {

// Each test starts with an open calculator. Key ids are control ids of the dialog, and clicks go
// through screen coordinates, so the layer's hit testing is exercised too.
class Calculator : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        tools.RunTool(TOOL_CALCULATOR, nullptr);
        RunUntilIdle();
        // A fatal failure in SetUp keeps the test body from running, which matters because
        // Window() dereferences the pointer without a check.
        ASSERT_NE(CalculatorWindow(), nullptr);
    }
    CCalculatorDlg& Window() { return *CalculatorWindow(); }
    // The rectangle is read anew for each click, so the point stays right after the window has
    // moved.
    POINT KeyCentre(UINT id) {
        RECT r;
        Window().Key(id)->GetWindowRect(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Press(std::initializer_list<UINT> ids) {
        // The clicks are delivered back to back and the queue is drained once at the end, so read
        // the display after Press returns.
        for (UINT id : ids) Click(KeyCentre(id));
        RunUntilIdle();
    }
    void Keys(std::initializer_list<UINT> vks) {
        for (UINT vk : vks) wbtesting::Input::Key(vk);
        RunUntilIdle();
    }
};

// The ids do not follow the digits' values: 1 to 3 are 2242 to 2244, but 4 starts at 2238 and 7 at
// 2234. KeyFor below has the full pad.
constexpr UINT kTwo = 2243, kThree = 2244, kPlus = 2230, kEquals = 2247, kOff = 2210, kHex = 2205, kBinary = 2202;

TEST_F(Calculator, ClickedKeysEvaluate) {
    // Multiplication binds tighter, so the result is 2+6 = 8 and not 10. The display shows the
    // multiplication sign where the engine's text has an asterisk.
    Press({kTwo, kPlus, kThree, 2232 /* × */, kTwo, kEquals});
    EXPECT_EQ(Window().ExpressionText(), L"2+3\u00D72");
    EXPECT_EQ(Window().ResultText(), L"=8");
    Press({2212 /* M+ */});
    EXPECT_EQ(Window().MemoryText(), L"M=8");
}

TEST_F(Calculator, KeyboardKeysMapOntoTheKeys) {
    // Mixes the main row's 1 with the number pad's plus and 2, since both sets of virtual keys
    // have to reach the same calculator keys.
    Keys({'1', VK_ADD, VK_NUMPAD0 + 2});
    EXPECT_EQ(Window().ExpressionText(), L"1+2");
    Keys({VK_RETURN});
    EXPECT_EQ(Window().ResultText(), L"=3");
    // Escape would normally cancel a dialog. Window() is still used on the next line, so the
    // calculator must survive the key as well as keep its text.
    Keys({'Q', VK_ESCAPE});
    EXPECT_EQ(Window().ExpressionText(), L"1+2") << "swallowed keys change nothing";
}

TEST_F(Calculator, ShiftedNineAndZeroTypeBrackets) {
    // Key() takes virtual-key codes and not characters, so an asterisk here is not the multiply
    // key; VK_MULTIPLY below is.
    Keys({'2', '*'});  // '*' is swallowed
    EXPECT_EQ(Window().ExpressionText(), L"2");
    Keys({VK_MULTIPLY});
    // Shift stays down for all three keys: 9 and 0 turn into brackets, while 1 still types its
    // digit.
    osui::DeliverKey(VK_SHIFT, true);
    Keys({'9', '1', '0'});
    osui::DeliverKey(VK_SHIFT, false);
    RunUntilIdle();
    EXPECT_EQ(Window().ExpressionText(), L"2\u00D7(1)");
}

// The board behind the calculator, recording the keys it is handed.
class KeyRecordingBoard : public CWnd {
public:
    std::vector<std::pair<UINT, bool>> keys;  // key, Ctrl down when it arrived

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // The Ctrl state is sampled as the message arrives, because by the time the list is
        // compared the key has long been released.
        if (msg == WM_KEYDOWN) keys.emplace_back(UINT(wParam), GetKeyState(VK_CONTROL) < 0);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

TEST_F(Calculator, KeysHeldWithCtrlOrAltGoToTheBoard) {
    KeyRecordingBoard board;
    ASSERT_TRUE(board.CreateEx(0, nullptr, L"board", WS_POPUP, RECT{0, 0, 200, 200}, nullptr, 0));
    // The host window is shared by the whole process and the board is a local object, so the old
    // host is kept and put back before the board goes away.
    const HWND host = osui::GetHostWindow();
    osui::SetHostWindow(board.m_hWnd);
    Window().FocusExpression();
    for (UINT modifier : {UINT(VK_CONTROL), UINT(VK_MENU)}) {
        osui::DeliverKey(modifier, true);
        // Both keys would change the expression without a modifier: N enters "ln(" and 1 a digit.
        // An empty expression therefore shows that they were withheld from it.
        Keys({'N', '1'});
        osui::DeliverKey(modifier, false);
        RunUntilIdle();
        EXPECT_EQ(Window().ExpressionText(), L"") << "modifier " << modifier;
    }
    // The host's message loop hands the key to the field without the dialog's pretranslation.
    const HWND field = ::GetFocus();
    osui::DeliverKey(VK_CONTROL, true);
    ::SendMessage(field, WM_KEYDOWN, 'S', 1);
    osui::DeliverKey(VK_CONTROL, false);
    RunUntilIdle();
    osui::SetHostWindow(host);
    const std::vector<std::pair<UINT, bool>> expected{{VK_CONTROL, true}, {'N', true},  {'1', true},
                                                      {VK_MENU, false},   {'N', false}, {'1', false},
                                                      {'S', true}};
    EXPECT_EQ(board.keys, expected);
    EXPECT_EQ(Window().ExpressionText(), L"");
    // With the modifiers up the same key works again, so neither Ctrl nor Alt is left stuck in the
    // field's state.
    Keys({'N'});
    EXPECT_EQ(Window().ExpressionText(), L"ln(");
}

struct FilterCase {
    UINT baseKey;
    UINT vk;
    const wchar_t* shown;
};

TEST_F(Calculator, TheFilterAndMappingPerBase) {
    // Letters stand for functions on the keyboard even in base 16: A gives "Abs(" and not the
    // digit, and B and F, which have no function, give nothing. Digits are held to the base: 2203
    // takes 7 but not 9.
    const FilterCase cases[] = {
        {kHex, 'A', L"Abs("}, {kHex, 'C', L"cos("}, {kHex, 'E', L"e"},  {kHex, 'B', L""},
        {kHex, 'F', L""},     {kHex, '9', L"9"},    {kBinary, '5', L""}, {kBinary, '1', L"1"},
        {2203, '9', L""},     {2203, '7', L"7"},    {2204, 'S', L"sin("}, {2204, 'G', L"lg("},
    };
    for (const FilterCase& c : cases) {
        // All cases share one window, so the expression is cleared after each base switch;
        // otherwise the text of the previous case would be carried along.
        Press({c.baseKey, 2220 /* AC */});
        Keys({c.vk});
        EXPECT_EQ(Window().ExpressionText(), c.shown) << "base key " << c.baseKey << " key " << char(c.vk);
    }
}

TEST_F(Calculator, KeysOfOtherBasesAreDisabledAndShowTheirDisabledFrame) {
    Press({kBinary});
    RunUntilIdle();
    // The u suffixes are needed: a braced list in a range-for must have one element type, and kTwo
    // is a UINT. The ids are 2, 9 and a key that base 16 enables again.
    for (UINT id : {kTwo, 2236u, 2255u}) {
        EXPECT_FALSE(Window().Key(id)->IsWindowEnabled()) << id;
        EXPECT_EQ(Window().Key(id)->LastPaintedFrame(), 3) << id;
    }
    EXPECT_TRUE(Window().Key(2242)->IsWindowEnabled());
    Press({kHex});
    RunUntilIdle();
    EXPECT_TRUE(Window().Key(2255)->IsWindowEnabled());
    EXPECT_EQ(Window().Key(2255)->LastPaintedFrame(), 0);
}

TEST_F(Calculator, SwitchingBaseShowsTheValueInTheNewBase) {
    // 245 is 15*16+5, so the digits F and 5 replace the decimal text.
    Press({kTwo, 2238 /* 4 */, 2239 /* 5 */, kHex});
    EXPECT_EQ(Window().ExpressionText(), L"F5");
}

TEST_F(Calculator, OffTellsTheHostAndTheHostsCloseEndsIt) {
    Press({kOff});
    // The first entry comes from SetUp, which opened the tool. OFF then reports the closing first
    // and asks the host to close the calculator second.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{
        {HOST_CMD_TOOL_OPENED, 0}, {HOST_CMD_TOOL_CLOSED, TOOL_CALCULATOR}, {HOST_CMD_CALCULATOR_CLOSE, 0}};
    EXPECT_EQ(HostCommands(), expected);
    EXPECT_FALSE(Window().IsWindowVisible()) << "OFF ends the dialog; the registry's object stays";
    tools.StopTool(TOOL_CALCULATOR);  // as the host answers the close request
    RunUntilIdle();
    EXPECT_EQ(CalculatorWindow(), nullptr);
    // The last command before StopTool was the close request, so finding TOOL_CLOSED at the end
    // means that StopTool reported once more.
    EXPECT_EQ(HostCommands().back(), (std::pair<WPARAM, LPARAM>{HOST_CMD_TOOL_CLOSED, TOOL_CALCULATOR}));
}

TEST_F(Calculator, APressInTheTopFortyPixelsDragsTheWindowAndTellsTheHost) {
    // The recorders must exist before the drag, as they have to be listening while the events are
    // sent.
    EventRecorder moved(EVENT_FLOAT_WINDOW), released(EVENT_HOST_REQUEST);
    RECT before;
    Window().GetWindowRect(&before);
    // Pressed 100 pixels below the top, outside the strip that drags.
    wbtesting::Input::Drag({before.left + 150, before.top + 100}, {before.left + 250, before.top + 150});
    RECT after;
    Window().GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left) << "a press below 40 px does not drag";
    EXPECT_EQ(released.Count(54), 0u);

    // Pressed 20 pixels below the top, inside the strip. The window moves by the pointer's
    // distance, 250-150 = 100 across and 70-20 = 50 down, and the end is reported once with the
    // pointer's screen position.
    wbtesting::Input::Drag({before.left + 150, before.top + 20}, {before.left + 250, before.top + 70});
    RunUntilIdle();
    Window().GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left + 100);
    EXPECT_EQ(after.top, before.top + 50);
    EXPECT_GT(moved.Count(FLOAT_EVT_TOOL_MOVED), 0u);
    ASSERT_EQ(released.Count(54), 1u);
    EXPECT_EQ(released.points.back().x, before.left + 250);
}

TEST_F(Calculator, ShowToolGivesTheExpressionFieldTheKeyboard) {
    Press({kTwo});
    // Takes the keyboard away first; otherwise the 3 would reach the field whether or not ShowTool
    // moved the focus.
    SetFocus(host->hwnd());
    tools.ShowTool();
    Keys({'3'});
    EXPECT_EQ(Window().ExpressionText(), L"23");
}

TEST_F(Calculator, OpensAtXTwoHundredCentredVertically) {
    RECT r;
    Window().GetWindowRect(&r);
    EXPECT_EQ(r.left, 200);
    // The screen is 1080 high. The height is halved on its own, so an odd window height rounds
    // here just as written.
    EXPECT_EQ(r.top, 1080 / 2 - (r.bottom - r.top) / 2);
    EXPECT_EQ(Window().Key(kTwo)->FrameWidth(), 35);
}

// Only the rounded body shows on the desktop: outside the region the board shows, not a black frame.
TEST_F(Calculator, TheDesktopShowsOnlyTheRoundedBody) {
    RECT r;
    Window().GetWindowRect(&r);
    const struct {
        POINT at;  // window coordinates
        bool shown;
    } cases[] = {{{3, 3}, false},   {{20, 100}, false}, {{27, 7}, false},  {{int(r.right - r.left) - 10, 100}, false},
                 {{100, 4}, false}, {{45, 25}, true},   {{200, 150}, true}, {{int(r.right - r.left) - 30, 30}, true}};
    // The points are turned into screen coordinates. Comparing with a filled optional also fails a
    // window that has no shape at all, since an empty optional equals neither true nor false.
    for (const auto& c : cases)
        EXPECT_EQ(osui::ShapeContains(Window().m_hWnd, POINT{r.left + c.at.x, r.top + c.at.y}),
                  std::optional<bool>(c.shown))
            << c.at.x << ", " << c.at.y;
}

// The mode labels are drawn in a 14-pixel cell: their ink is most of it high, not a few pixels.
TEST_F(Calculator, ModeLabelsAreDrawnAtTheirSize) {
    const osui::Pixels pixels = osui::GrabWindowPixels(Window().m_hWnd);
    RECT key;
    Window().Key(2204)->GetWindowRect(&key);
    // The captured pixels are indexed from the window's corner, so the key's screen position is
    // converted. The scan starts at the key's right edge, where the label is.
    POINT at{key.right, key.top};
    ::ScreenToClient(Window().m_hWnd, &at);
    // The limits start inverted. If no dark pixel is found, bottom stays -1 and top stays at the
    // height, and the assertion below stops before sizes are worked out from them.
    int top = pixels.height, bottom = -1, right = -1;
    for (int y = at.y - 2; y < at.y + 20; ++y)
        for (int x = at.x; x < at.x + 40; ++x) {
            const uint32_t p = pixels.At(x, y);
            if (((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                right = std::max(right, x);
            }
        }
    ASSERT_GE(bottom, top) << "no label beside the decimal key";
    EXPECT_GE(bottom - top + 1, 9) << "the label's ink height";
    EXPECT_GE(right - at.x + 1, 12) << "the label's ink width";
}

TEST_F(Calculator, ARestingPointerFadesTheKeyInSevenTicks) {
    CAnimateButton& key = *Window().Key(kTwo);
    wbtesting::Input::Move(KeyCentre(kTwo));
    Advance(1);
    RunUntilIdle();
    ASSERT_TRUE(key.Hovered());
    EXPECT_EQ(key.TargetFrame(), 1);
    std::vector<int> alphas;
    int last = key.ShownAlpha();
    for (int tick = 0; tick < 8; ++tick) {
        Advance(2);
        RunUntilIdle();
        // Records changes only, so a pass that leaves the alpha alone adds nothing: eight passes
        // yield seven values. The steps are 40 each until 240, where the next one is capped at 255
        // instead of reaching 280.
        if (key.ShownAlpha() != last) alphas.push_back(last = key.ShownAlpha());
    }
    EXPECT_EQ(alphas, (std::vector<int>{40, 80, 120, 160, 200, 240, 255}));
    wbtesting::Input::Move({5, 5});
    RunUntilIdle();
    EXPECT_FALSE(key.Hovered());
    EXPECT_EQ(key.TargetFrame(), 0);
}

TEST(AnimateButtonRegion, MagentaWithALittleGreenIsOutside) {
    // Red and blue must be exactly FF and green at most 10 for a pixel to fall outside. Green 11,
    // red FE or blue FE are each enough to bring it inside.
    const uint32_t pixels[] = {0xFFFF00FF, 0xFFFF10FF, 0xFFFF11FF, 0xFF000000,   // row 0
                               0xFFFE00FF, 0xFFFF00FE, 0xFFFF00FF, 0xFFFF00FF};  // row 1
    HRGN region = BitmapFrameToRegion(pixels, 4, 0, 4, 2);
    const bool inside[] = {false, false, true, true, true, true, false, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(PtInRegion(region, i % 4, i / 4) != 0, inside[i]) << i;
    // The region belongs to the caller, who has to delete it.
    DeleteObject(region);
}

// Keys typed on the pad as a person would, character by character; the display's two lines after them.
struct PadCase {
    const char* keys;
    const wchar_t* expression;
    const wchar_t* result;  // nullptr: the "ZeroErr" text
};

class CalculatorPad : public Calculator, public ::testing::WithParamInterface<PadCase> {
protected:
    static UINT KeyFor(char c) {
        static const std::map<char, UINT> kKeys{
            {'0', 2246}, {'1', 2242}, {'2', 2243}, {'3', 2244}, {'4', 2238}, {'5', 2239}, {'6', 2240},
            {'7', 2234}, {'8', 2235}, {'9', 2236}, {'+', 2230}, {'-', 2231}, {'*', 2232}, {'/', 2233},
            {'^', 2237}, {'%', 2241}, {'(', 2218}, {')', 2219}, {'=', kEquals},   {'H', kHex}};
        // at() throws for a character without a key, so a mistyped case fails instead of clicking
        // some other key. H is the base 16 key.
        return kKeys.at(c);
    }
    void Type(const char* keys) {
        for (const char* c = keys; *c; ++c) Click(KeyCentre(KeyFor(*c)));
        RunUntilIdle();
    }
};

// Remainders of integer parts beyond 32 bits, beyond 64 bits and of no finite value, and a base switch
// after an infinite result: no signal, the display says what happened.
TEST_P(CalculatorPad, RemaindersAndBaseSwitchesOfHugeValues) {
    const PadCase& c = GetParam();
    Type(c.keys);
    EXPECT_EQ(Window().ExpressionText(), c.expression) << c.keys;
    EXPECT_EQ(Window().ResultText(), c.result ? std::wstring(c.result) : GetText(L"ZeroErr")) << c.keys;
}

// Operands of % are cut to 32 bits: 4294967296 becomes 0 and shows the zero text, and 4294967299
// becomes 3, so 5%3 = 2. -5 becomes 4294967291, whose remainder by 3 is 2. % also binds before the
// power: 2^70%3 is 2^(70%3) = 2, while (2^70)%3 is 0%3 = 0.
INSTANTIATE_TEST_SUITE_P(
    Calculator, CalculatorPad,
    ::testing::Values(PadCase{"5%(4294967296)=", L"5%(4294967296)", nullptr},
                      PadCase{"5%(4294967299)=", L"5%(4294967299)", L"=2"},
                      PadCase{"7%3*2=", L"7%3\u00D72", L"=2"}, PadCase{"2^70%3=", L"2\u222770%3", L"=2"},
                      PadCase{"(2^70)%3=", L"(2\u222770)%3", L"=0"},
                      PadCase{"(10^400)%3=", L"(10\u2227400)%3", L"=Error"},
                      PadCase{"3%(10^400)=", L"3%(10\u2227400)", L"=Error"},
                      PadCase{"10^400H", L"", L"=Error"}, PadCase{"(0-5)%3H", L"2", L"=2"}));

}  // namespace

namespace {

// Each mode key's text ends before the next key: no ink in the few pixels before it.
TEST_F(Calculator, EachModeTextEndsBeforeTheNextKey) {
    const osui::Pixels pixels = osui::GrabWindowPixels(Window().m_hWnd);
    // Maps both corners of the rectangle at once, hence the count of 2, from the screen to the
    // window whose pixels were captured.
    const auto clientRect = [&](UINT id) {
        RECT r;
        Window().Key(id)->GetWindowRect(&r);
        MapWindowPoints(nullptr, Window().m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    // Counts dark pixels in the columns from left up to but not including right, over 18 rows that
    // start 2 above the key, so a label slightly higher than its key is still seen.
    const auto ink = [&](int left, int right, int top) {
        int dark = 0;
        for (int y = top - 2; y < top + 16; ++y)
            for (int x = left; x < right; ++x) {
                const uint32_t p = pixels.At(x, y);
                dark += ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
            }
        return dark;
    };
    // Each key is paired with the one after it, so the loop stops at 2204 and reads 2205 as the
    // last neighbour. The gap must hold some ink, but none in its last three columns.
    for (UINT id = 2200; id < 2205; ++id) {
        const RECT key = clientRect(id), next = clientRect(id + 1);
        EXPECT_EQ(key.top, next.top);
        EXPECT_GT(next.left, key.right) << id;
        EXPECT_GT(ink(key.right, next.left, key.top), 0) << "the text of " << id;
        EXPECT_EQ(ink(next.left - 3, next.left, key.top), 0) << "the text of " << id << " runs into the next key";
    }
}

}  // namespace
