// Picture buttons as a person uses them: the messages their parent gets, their states and their pictures.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetryTest.h"
#include "osui/Input.h"
#include "widgetry/ButtonList.h"
#include "widgetry/Buttons.h"
#include "widgetry/Library.h"

using namespace widgetry_test;
using wbtesting::Input::ClientPoint;

namespace {

constexpr int kId = 77;
constexpr UINT kExtraMessage = WM_USER + 42;

// The part of a message that the case table compares. The defaulted == is what lets whole vectors
// be compared with EXPECT_EQ.
struct Posted {
    UINT msg = 0;
    WPARAM wParam = 0;
    bool operator==(const Posted&) const = default;
};

// The host stands at (100, 100) on the screen and the button at (20, 30) inside it, 86 x 42 in
// size. Mouse input needs screen points, which ClientPoint supplies, while PixelAt takes points
// relative to the host.
class ButtonTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        host = std::make_unique<LayerHost>(100, 100, 300, 120, 0x808080);
        tagBUTINFO record;
        record.nID = kId;
        record.strKey = L"OK";
        record.nPngNormal = record.nPngDisable = 30810;
        record.nPngPressed = record.nPngHover = 30811;
        record.x = 20, record.y = 30, record.cx = 86, record.cy = 42;
        records.push_back(record);
        AddBtnList(records, buttons, host.get(), host->background, host->memoryDc, nullptr, 0);
        // Must be fatal, because front() on an empty list is undefined.
        ASSERT_EQ(buttons.size(), 1u);
        button = buttons.front();
        log.Watch(host->m_hWnd);
        RunUntilIdle();
        // Drops what creating and first drawing the button sent, so a test sees only the messages
        // it causes itself.
        log.Clear();
    }
    void TearDown() override {
        DeleteAllButton(buttons);
        host.reset();
        WidgetryTest::TearDown();
    }

    // The button messages the parent got, in order.
    std::vector<Posted> ButtonMessages() const {
        std::vector<Posted> out;
        // wParam is kept for the drag and click messages, where it is a small code. In the state,
        // pressed and released messages it is the button's address, which a constant table cannot
        // hold, so it becomes 0.
        for (const auto& m : log.Filter({WM_BUTTON_STATE_CHANGED, WM_BUTTON_DRAG, WM_BUTTON_PRESSED,
                                         WM_BUTTON_CLICKED, WM_BUTTON_RELEASED}))
            out.push_back({m.msg, m.msg == WM_BUTTON_DRAG || m.msg == WM_BUTTON_CLICKED ? m.wParam : 0});
        return out;
    }
    uint32_t PixelAt(int x, int y) const { return osui::GrabWindowPixels(host->m_hWnd).At(x, y); }

    std::unique_ptr<LayerHost> host;
    BtnInfoList records;
    PngButtonList buttons;
    CPngButton* button = nullptr;
    wbtesting::MessageLog log;
};

const Posted kChanged{WM_BUTTON_STATE_CHANGED, 0}, kDragStart{WM_BUTTON_DRAG, 0},
    kDragMove{WM_BUTTON_DRAG, 1}, kPressed{WM_BUTTON_PRESSED, 0}, kClicked{WM_BUTTON_CLICKED, 0},
    kClickedDisabled{WM_BUTTON_CLICKED, 1}, kReleased{WM_BUTTON_RELEASED, 0};

TEST_F(ButtonTest, PressAndReleaseGiveTheTabledMessagesInEveryCase) {
    struct Case {
        const char* name;
        bool disabledState;
        bool hitTest;
        bool releaseOutside;
        std::vector<Posted> want;
        BOOL checkedAfter;
    };
    // The order within a row matters. A release outside gives a drag move in place of the click
    // and leaves the button unchecked. A disabled button reports only a click with wParam 1 and no
    // change of state. With the hit test off the press is still reported, but neither a click nor
    // a release follows.
    const Case cases[] = {
        {"click", false, true, false, {kChanged, kDragStart, kPressed, kClicked, kReleased, kChanged}, TRUE},
        {"release outside",
         false,
         true,
         true,
         {kChanged, kDragStart, kPressed, kDragMove, kReleased, kChanged},
         FALSE},
        {"disabled", true, true, false, {kClickedDisabled}, FALSE},
        {"hit test off", false, false, false, {kChanged, kDragStart, kPressed, kChanged}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A finished click leaves m_bCheck on, so it is reset here along with the state before the
        // next case.
        button->m_bCheck = FALSE;
        button->m_eStatus = c.disabledState ? BTN_DISABLE : BTN_NORMAL;
        button->SetHitTest(c.hitTest);
        log.Clear();
        const POINT inside = ClientPoint(button->m_hWnd, 40, 20),
                    outside = ClientPoint(host->m_hWnd, 250, 100);
        osui::DeliverMouseButton(osui::MouseButton::Left, true, inside);
        // The messages of the press are handled before the release is delivered, which keeps the
        // two groups apart in the log.
        RunUntilIdle();
        osui::DeliverMouseButton(osui::MouseButton::Left, false, c.releaseOutside ? outside : inside);
        RunUntilIdle();
        EXPECT_EQ(ButtonMessages(), c.want);
        EXPECT_EQ(button->m_bCheck, c.checkedAfter);
        // Takes the pointer off the button so that the next case does not begin with the button
        // hovered.
        wbtesting::Input::Move(ClientPoint(host->m_hWnd, 250, 100));
        Advance(1000);  // the next press is not a double click
    }
}

TEST_F(ButtonTest, MessagesCarryTheButtonAndItsControlIdAndTheExtraWindowHearsOfTheClick) {
    wbtesting::MessageLog extra;
    LayerHost other(500, 100, 50, 50, 0);
    extra.Watch(other.m_hWnd);
    button->SetMsgWnd(other.m_hWnd);
    button->SetPostMsgID(kExtraMessage);
    wbtesting::Input::Click(ClientPoint(button->m_hWnd, 40, 20));
    // These three carry the button's address in wParam and its id in lParam. The click message is
    // looked at separately, since its wParam is a code and only its lParam is the id.
    for (const auto& m : log.Filter({WM_BUTTON_STATE_CHANGED, WM_BUTTON_PRESSED, WM_BUTTON_RELEASED})) {
        EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(button));
        EXPECT_EQ(m.lParam, kId);
    }
    const auto clicked = log.Filter({WM_BUTTON_CLICKED});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].lParam, kId);
    const auto told = extra.Filter({kExtraMessage});
    ASSERT_EQ(told.size(), 1u);
    // The extra window gets the two values the other way round from the parent: the id in wParam
    // and the button in lParam.
    EXPECT_EQ(told[0].wParam, WPARAM(kId));
    EXPECT_EQ(told[0].lParam, reinterpret_cast<LPARAM>(button));
}

TEST_F(ButtonTest, CheckStyleDecidesWhetherAClickIsReportedAsChecked) {
    wbtesting::Input::Click(ClientPoint(button->m_hWnd, 40, 20));
    EXPECT_TRUE(button->m_bCheck);
    // The click has set m_bCheck, but IsCheck does not report it until the check style is on.
    // Turning the style on afterwards shows the stored value without a second click.
    EXPECT_FALSE(button->IsCheck());
    button->SetCheckStytle(1);
    EXPECT_TRUE(button->IsCheck());
}

TEST_F(ButtonTest, ThePictureFollowsTheStateAndIsPushedAtAlpha254) {
    // x 63 is the middle of the button, which starts at 20 and is 86 wide. y 40 is 10 below its
    // top.
    const uint32_t normal = PixelAt(20 + 43, 30 + 10);
    EXPECT_GT(Red(normal), 200) << "the light normal face";
    // The constant alpha scales the pixel's own alpha, so a fully opaque pixel comes out as 255 *
    // 254 / 255 = 254.
    EXPECT_EQ(Alpha(normal), 254);
    EXPECT_EQ(Alpha(PixelAt(250, 100)), 254) << "the background, pushed with constant alpha 254";

    // Resting on the button: hover, drawn with the blue face.
    wbtesting::Input::Move(ClientPoint(button->m_hWnd, 40, 20));
    Advance(5);
    EXPECT_EQ(button->m_eStatus, BTN_HOVER);
    const uint32_t hover = PixelAt(20 + 43, 30 + 10);
    // Hover and pressed share picture 30811, so this test of blue against red tells them from the
    // normal face but not from each other.
    EXPECT_GT(Blue(hover), Red(hover) + 60);

    // Leaving: normal again, and the parent is told.
    log.Clear();
    wbtesting::Input::Move(ClientPoint(host->m_hWnd, 250, 100));
    RunUntilIdle();
    EXPECT_EQ(button->m_eStatus, BTN_NORMAL);
    EXPECT_EQ(log.Filter({WM_BUTTON_STATE_CHANGED}).size(), 1u);
    EXPECT_GT(Red(PixelAt(20 + 43, 30 + 10)), 200);

    // A checked button draws pressed.
    SetBtnCheck(buttons, kId, 1);
    RunUntilIdle();
    const uint32_t checked = PixelAt(20 + 43, 30 + 10);
    EXPECT_GT(Blue(checked), Red(checked) + 60);
}

TEST_F(ButtonTest, RestingOnTheButtonShowsItsTooltipAndLeavingHidesIt) {
    EXPECT_EQ(osui::TooltipWindow(), nullptr);
    wbtesting::Input::Move(ClientPoint(button->m_hWnd, 40, 20));
    Advance(5);
    HWND tip = osui::TooltipWindow();
    ASSERT_NE(tip, nullptr);
    wchar_t text[16]{};
    GetWindowTextW(tip, text, 16);
    EXPECT_STREQ(text, L"OK") << "the translation of the record's key";
    // The tooltip belongs to the button's own window, not to the host.
    EXPECT_EQ(osui::TooltipOwner(), button->m_hWnd);
    wbtesting::Input::Move(ClientPoint(host->m_hWnd, 250, 100));
    RunUntilIdle();
    EXPECT_EQ(osui::TooltipWindow(), nullptr);
}

TEST_F(ButtonTest, TheHitTestTimerFollowsThePointer) {
    button->SetTimer(kButtonHitTestTimer, 50);
    wbtesting::Input::Move(ClientPoint(button->m_hWnd, 40, 20));
    // Undoes a hover that the move itself may have set, so that only the timer can bring it back.
    button->m_eStatus = BTN_NORMAL;
    // Long enough for one tick of the 50 ms timer. The second wait reaches the tick at 100 ms,
    // with the pointer still on the button.
    Advance(60);
    EXPECT_EQ(button->m_eStatus, BTN_HOVER);
    button->SetHitTest(0);
    Advance(60);
    EXPECT_EQ(button->m_eStatus, BTN_NORMAL) << "hit test off: never hover or pressed";
    button->KillTimer(kButtonHitTestTimer);
}

TEST_F(ButtonTest, MissingPicturesDrawNothingAndNeverFail) {
    CPngButton missing;
    tagBUTINFO record;
    record.nID = 5;
    // A number with no picture behind it, used for the four states alike, so StateBitmap has
    // nothing to return.
    record.nPngNormal = record.nPngPressed = record.nPngHover = record.nPngDisable = 999999;
    record.x = 150, record.y = 30, record.cx = 40, record.cy = 40;
    HBITMAP background = host->background;
    AddButton(record, &missing, host.get(), background, host->memoryDc);
    EXPECT_EQ(missing.StateBitmap(), nullptr);
    missing.Invalidate(TRUE);
    RunUntilIdle();
    // (170, 50) is the middle of the 40 x 40 button at (150, 30), and (250, 100) is bare
    // background. Equal pixels mean that the button added nothing.
    EXPECT_EQ(PixelAt(170, 50), PixelAt(250, 100)) << "only the background under it";
    // This button is a local and is not in the fixture's list, so TearDown would not destroy its
    // window.
    missing.DestroyWindow();
}

TEST_F(ButtonTest, AButtonWithoutASurfaceAsksItsParentToDrawIt) {
    CPngButton bare;
    // Created directly instead of through AddButton, so it is never given a layer DC to draw into.
    // Painting it sends the parent a request with the control id in lParam.
    ASSERT_TRUE(
        bare.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{150, 30, 190, 70}, host.get(), 55));
    log.Clear();
    bare.Invalidate(TRUE);
    RunUntilIdle();
    const auto asked = log.Filter({WM_BUTTON_DRAW_REQUEST});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lParam, 55);
    bare.DestroyWindow();
}

TEST_F(ButtonTest, EscapeAndReturnAreSwallowedByAPngButton) {
    for (UINT key : {VK_ESCAPE, VK_RETURN}) {
        MSG msg{button->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
        // TRUE means the message is used up and goes no further, so Escape and Return pressed on
        // the button cannot reach a dialog's default handling and close it. Other keys, such as A
        // below, pass through.
        EXPECT_TRUE(button->PreTranslateMessage(&msg));
    }
    MSG other{button->m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(button->PreTranslateMessage(&other));
}

TEST_F(ButtonTest, APictureButtonDrawsTheBitmapOfItsStateAndPressedWhenChecked) {
    CWnd dialog;
    dialog.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, RECT{500, 300, 800, 400}, nullptr, 0);
    CPicButton pic;
    // Set before InitButBitmap, which is given only resource numbers and needs to know which
    // module holds them.
    pic.m_hInstance = widgetry::Module();
    ASSERT_TRUE(pic.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 110, 24}, &dialog, 31));
    // This library's slider channels as faces: the normal one grey-blue, the "pressed" one bright blue.
    pic.InitButBitmap(1023, 1024, 1024, 1023);
    ASSERT_NE(pic.m_hBitmap[0], nullptr);
    RunUntilIdle();
    // Masks off the top byte so that only the colour is compared. (50, 6) is about the middle of
    // the 100 x 14 button.
    auto face = [&] { return osui::GrabWindowPixels(pic.m_hWnd).At(50, 6) & 0xFFFFFFu; };
    EXPECT_EQ(face(), 0x5B6F86u);
    pic.SetCheck(1);
    pic.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(face(), 0x3D8CE0u) << "a checked button draws pressed";
    CPicButton::PicReleaseNotify(&pic);
    EXPECT_EQ(pic.m_hBitmap[0], nullptr) << "the release notice frees the bitmaps";
    // A null pointer must be accepted and do nothing.
    CPicButton::PicReleaseNotify(nullptr);
    pic.DestroyWindow();
    dialog.DestroyWindow();
}

TEST(PngPictures, PremultiplyAndGrayFollowTheirFormulas) {
    CImage image;
    ASSERT_TRUE(image.Create(1, 1, 32));
    auto* px = static_cast<uint8_t*>(image.GetPixelAddress(0, 0));
    px[0] = 200, px[1] = 100, px[2] = 50, px[3] = 128;  // B, G, R, A
    CImage gray;
    ASSERT_TRUE(gray.Create(1, 1, 32));
    auto* g = static_cast<uint8_t*>(gray.GetPixelAddress(0, 0));
    // Copied before Premultiply changes px in place, so the gray conversion starts from the
    // original colours.
    std::copy(px, px + 4, g);
    widgetry::Premultiply(image);
    // In whole numbers 200 * 128 / 255 is 100, and green and red become 50 and 25. The fraction is
    // cut off, not rounded, and alpha stays 128.
    EXPECT_EQ(px[0], 200 * 128 / 255);
    EXPECT_EQ(px[1], 100 * 128 / 255);
    EXPECT_EQ(px[2], 50 * 128 / 255);
    EXPECT_EQ(px[3], 128);
    CPngButton::PixelsChangedToGray(gray);
    // 14.95 + 58.7 + 22.8 = 96.45, cut to 96. Alpha takes no part in the sum and must come out
    // unchanged.
    const auto want = static_cast<uint8_t>(0.299 * 50 + 0.587 * 100 + 0.114 * 200);
    EXPECT_EQ(g[0], want);
    EXPECT_EQ(g[1], want);
    EXPECT_EQ(g[2], want);
    EXPECT_EQ(g[3], 128);
}

}  // namespace
