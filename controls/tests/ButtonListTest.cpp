// Button rows: creation from records, the layout rules at both screen sizes, states, deletion, drawing.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetryTest.h"
#include "widgetry/ButtonList.h"

using namespace widgetry_test;

namespace {

// The fixture keeps two lists in step: the record at a place in records describes the button at
// the same place in buttons. The layout functions under test take both lists and must move the
// record and its button together.
class ButtonListTest : public WidgetryTest {
protected:
    // Replaces the host but appends to records, and AddBtnList is then given the whole list. A
    // test that calls Make twice must first delete its buttons and clear the records, or the old
    // records would become buttons again. Ids run from 1000, so Make(3) gives 1000, 1001 and 1002.
    // The buttons are 40 wide but start only 10 apart, so they overlap until a layout function
    // spreads them.
    void Make(int count, int firstX = 0, int y = 0) {
        host = std::make_unique<LayerHost>(0, 0, 1280, 200, 0x404040);
        for (int i = 0; i < count; ++i) {
            tagBUTINFO r;
            r.nID = 1000 + i;
            r.strKey = L"OK";
            r.nPngNormal = r.nPngDisable = 30810;
            r.nPngPressed = r.nPngHover = 30811;
            r.x = firstX + i * 10, r.y = y, r.cx = 40, r.cy = 40;
            records.push_back(r);
        }
        AddBtnList(records, buttons, host.get(), host->background, host->memoryDc, nullptr, 0);
        RunUntilIdle();
    }
    void TearDown() override {
        // The buttons go while their parent still lives. Destroying the host first would take the
        // child windows with it and leave the button objects in the list without windows.
        DeleteAllButton(buttons);
        host.reset();
        WidgetryTest::TearDown();
    }
    // Checks, as it collects, that a button's record, its window and its m_nPosX and m_nPosY
    // agree, so a test that reads positions also proves the three were moved together. The walk
    // needs at least as many records as buttons, because r is not compared with the end.
    std::vector<POINT> Positions() const {
        std::vector<POINT> out;
        auto r = records.begin();
        for (CPngButton* b : buttons) {
            RECT w{};
            b->GetWindowRect(&w);
            // GetWindowRect answers in screen coordinates, while the record is relative to the
            // parent. They can be compared only because Make puts the host at (0, 0).
            EXPECT_EQ(w.left, r->x);
            EXPECT_EQ(b->m_nPosX, r->x);
            EXPECT_EQ(b->m_nPosY, r->y);
            out.push_back({r->x, r->y});
            ++r;
        }
        return out;
    }
    // The layer DC all black again.
    void ClearLayer() {
        HBITMAP blank = SolidBitmap(1280, 200, 0x000000);
        HDC temp = CreateCompatibleDC(host->memoryDc);
        HGDIOBJ old = SelectObject(temp, blank);
        BitBlt(host->memoryDc, 0, 0, 1280, 200, temp, 0, 0, SRCCOPY);
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // before blank is deleted.
        SelectObject(temp, old);
        DeleteDC(temp);
        DeleteObject(blank);
    }
    std::unique_ptr<LayerHost> host;
    BtnInfoList records;
    PngButtonList buttons;
};

TEST_F(ButtonListTest, AddBtnListMakesOneMemoryDcButtonPerRecordWithItsTooltip) {
    Make(3);
    ASSERT_EQ(buttons.size(), 3u);
    for (CPngButton* b : buttons) {
        EXPECT_TRUE(b->m_bMemDCMode);
        EXPECT_EQ(b->m_hLayerDC, host->memoryDc);
        EXPECT_EQ(b->m_hBkBitmap, host->background);
        EXPECT_EQ(b->GetTooltip(), L"OK");
        // The mask keeps the window style bits and the four bits of the button type. 0x50000000 is
        // WS_CHILD with WS_VISIBLE, and 0xB is BS_OWNERDRAW.
        EXPECT_EQ(b->GetStyle() & 0xFFFF000Fu, 0x5000000Bu);
        EXPECT_NE(b->m_hBmp[0], nullptr);
    }
}

TEST_F(ButtonListTest, CalBtnPosCentresTheRowOnBothScreenSizes) {
    // At 1280 the buttons are expected 64 apart, at 1024 they are 45 apart. outX is where a sixth
    // button would start: 711 + 64 = 775 and 562 + 45 = 607.
    struct Case {
        int screen;
        std::vector<int> xs;
        int outX;
    };
    for (const Case& c :
         {Case{1280, {455, 519, 583, 647, 711}, 775}, Case{1024, {382, 427, 472, 517, 562}, 607}}) {
        SetScreenSize(c.screen, 768);
        Make(5, 0, 12);
        POINT out{};
        CalBtnPos(host.get(), records, buttons, out, 5, 0, 0);
        std::vector<int> xs;
        for (POINT p : Positions()) {
            xs.push_back(p.x);
            EXPECT_EQ(p.y, 12);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(out.x, c.outX);
        EXPECT_EQ(out.y, 0);
        // Only the argument after the count differs from the first call, and it lowers the
        // returned point from y 0 to y 30.
        CalBtnPos(host.get(), records, buttons, out, 5, 1, 0);
        EXPECT_EQ(out.y, 30);
        // Make appends, so without this and the clear below the second screen size would lay out
        // ten records instead of five.
        DeleteAllButton(buttons);
        records.clear();
    }
}

TEST_F(ButtonListTest, CalFloatBarPosMakesOneOrTwoColumnsAndLeavesLongListsAlone) {
    for (int screen : {1280, 1024}) {
        SCOPED_TRACE(screen);
        SetScreenSize(screen, 768);
        // Does nothing on the first pass. On the second it removes the first pass's buttons before
        // Make replaces their host.
        DeleteAllButton(buttons);
        records.clear();
        Make(12);
        // With a last argument of 1 the buttons fill two columns, at x 40 and x 99, row by row and
        // 66 apart. Button 3 is the right one of the second row, so its y is 15 + 66 = 81.
        CalFloatBarPos(host.get(), records, buttons, 12, 1);
        const auto p = Positions();
        EXPECT_EQ(p[0].x, 40);
        EXPECT_EQ(p[1].x, 99);
        EXPECT_EQ(p[2].x, 40);
        EXPECT_EQ(p[0].y, 15);
        EXPECT_EQ(p[1].y, 15);
        EXPECT_EQ(p[2].y, 81);
        EXPECT_EQ(p[3].y, 81);
        const auto before = Positions();
        // A count of 21 is past what the layout handles, so button 5 must stay where the call for
        // 12 put it.
        CalFloatBarPos(host.get(), records, buttons, 21, 1);
        EXPECT_EQ(Positions()[5].x, before[5].x);
        // With a last argument of 0 there is one column at x 16. The fourth button is three steps
        // down, at 15 + 66 * 3 = 213.
        CalFloatBarPos(host.get(), records, buttons, 4, 0);
        EXPECT_EQ(Positions()[3].x, 16);
        EXPECT_EQ(Positions()[3].y, 15 + 66 * 3);
    }
}

TEST_F(ButtonListTest, ModifyCustomPosMovesBackOneSlotOrWrapsToTheRowAbove) {
    for (int screen : {1280, 1024}) {
        SCOPED_TRACE(screen);
        SetScreenSize(screen, 768);
        DeleteAllButton(buttons);
        records.clear();
        Make(3);
        auto r = records.begin();
        // The three records stand on both sides of the limits. 105 still has room to the left and
        // moves 70, to 35. 104 does not, so it wraps to x 525 and its y goes up by 110, from 200
        // to 90. With y 50 that step would end at -60, and the expected y is 355 instead. Only the
        // records are changed here, so the new places must be worked out from them.
        r->x = 105, r->y = 200;
        (++r)->x = 104, r->y = 200;
        (++r)->x = 104, r->y = 50;
        ModifyCustomPos(host.get(), records, buttons, 0);
        const auto p = Positions();
        EXPECT_EQ(p[0].x, 35);
        EXPECT_EQ(p[1].x, 525);
        EXPECT_EQ(p[1].y, 90);
        EXPECT_EQ(p[2].x, 525);
        EXPECT_EQ(p[2].y, 355);
    }
}

TEST_F(ButtonListTest, OnSmallScreensButtonPicturesAreScaledToTheButton) {
    for (auto [screen, drawnAt60] : {std::pair{1280, true}, std::pair{1024, false}}) {
        SCOPED_TRACE(screen);
        SetScreenSize(screen, 768);
        DeleteAllButton(buttons);
        records.clear();
        Make(1, 0, 100);  // a 40 x 40 button with an 86 x 42 picture
        // The checks below take a non-black pixel as drawn, so the layer must start black.
        ClearLayer();
        DrawPngButton(host->memoryDc, buttons, 1);
        // x 60 lies outside the 40 wide button but inside the 86 wide picture. It is painted at
        // 1280, where the picture keeps its own size, and stays black at 1024, where the picture
        // is shrunk to the button. x 20 is painted in both cases.
        EXPECT_EQ(GetPixel(host->memoryDc, 60, 110) != 0, drawnAt60);
        EXPECT_NE(GetPixel(host->memoryDc, 20, 110), 0u);
    }
}

TEST_F(ButtonListTest, ChangeButtonPosMovesEveryButtonAndRemembersTheDirection) {
    Make(2, 100, 100);
    // The arguments 1, 1 move the row down by 30, from y 100 to 130. The arguments 0, 0 below move
    // it left by 25, so the second button goes from x 110 to 85.
    ChangeButtonPos(host.get(), records, buttons, 1, 1);
    EXPECT_EQ(Positions()[0].y, 130);
    ChangeButtonPos(host.get(), records, buttons, 0, 0);
    EXPECT_EQ(Positions()[1].x, 110 - 25);
    EXPECT_EQ(buttons.front()->m_nMoveDir, 0);
}

TEST_F(ButtonListTest, StatesCheckDisableAndCommon) {
    Make(2);
    SetBtnCheck(buttons, 1001, 1);
    EXPECT_TRUE(buttons.back()->m_bCheck);
    EXPECT_EQ(buttons.back()->m_eStatus, BTN_PRESSED);
    SetBtnCheck(buttons, 1001, 0);
    EXPECT_EQ(buttons.back()->m_eStatus, BTN_NORMAL);
    SetBtnCheck(buttons, 4242, 1);  // no such button: nothing
    SetBtnDisable(buttons.front());
    EXPECT_EQ(buttons.front()->m_eStatus, BTN_DISABLE);
    // Asking for BTN_DISABLE on a button that is already disabled brings it back to BTN_NORMAL,
    // while BTN_HOVER below is set as given.
    ChangeBtnCommon(buttons.front(), BTN_DISABLE);
    EXPECT_EQ(buttons.front()->m_eStatus, BTN_NORMAL);
    ChangeBtnCommon(buttons.front(), BTN_HOVER);
    EXPECT_EQ(buttons.front()->m_eStatus, BTN_HOVER);
}

TEST_F(ButtonListTest, HideAndShowButtonsByPosition) {
    Make(3);
    // The number is a place in the list and not a control id. The button at that place stays
    // visible and the ones after it are hidden.
    HideButton(buttons, 0);
    std::vector<BOOL> visible;
    for (CPngButton* b : buttons) visible.push_back(b->IsWindowVisible());
    EXPECT_EQ(visible, (std::vector<BOOL>{TRUE, FALSE, FALSE}));
    ShowButton(buttons);
    for (CPngButton* b : buttons) EXPECT_TRUE(b->IsWindowVisible());
}

TEST_F(ButtonListTest, DeleteButtonRemovesTheRecordEvenWithoutAButton) {
    Make(2);
    tagBUTINFO out;
    EXPECT_EQ(DeleteButton(records, buttons, 4242, out), 0);
    CPngButton* first = buttons.front();
    // Taken out by hand so that the lists no longer match. The window is destroyed before the
    // object is deleted.
    buttons.pop_front();  // the record of 1000 now has no button
    first->DestroyWindow();
    delete first;
    // The record is found by its id and handed back in out although it has no button. The button
    // of 1001, now first in the list, must not be removed in its place.
    EXPECT_EQ(DeleteButton(records, buttons, 1000, out), 1);
    EXPECT_EQ(out.nID, 1000);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(buttons.size(), 1u);
    EXPECT_EQ(DeleteButton(records, buttons, 1001, out), 1);
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(buttons.empty());
    BtnInfoList none;
    EXPECT_EQ(DeleteButton(none, buttons, 1, out), 0);
}

// The colour of the memory DC at a point.
uint32_t MemoryPixel(HDC dc, int x, int y) {
    // GetPixel returns CLR_INVALID, which is not zero, for a point outside the bitmap. Such a
    // point would pass for drawn, so callers must stay within the layer's 1280 x 200.
    return GetPixel(dc, x, y);
}

TEST_F(ButtonListTest, DrawPngButtonSkips1018UnlessAllAndStopsAtAnUnknownState) {
    Make(3, 0, 100);
    auto b = buttons.begin();
    (*b)->m_nPosX = 0;
    // Changes the id on the window only, and the record keeps 1000. The skip is therefore decided
    // by the window's own id. The m_nPosX values are set 100 apart so that the 86 wide pictures do
    // not overlap, and only these members change, not the windows.
    SetWindowLongPtr((*b)->m_hWnd, GWLP_ID, kSkippedToolBarButton);
    (*++b)->m_nPosX = 100;
    (*++b)->m_nPosX = 200;
    auto reset = [&] { ClearLayer(); };
    auto drawn = [&](int x) { return MemoryPixel(host->memoryDc, x + 20, 110) != 0; };
    reset();
    DrawPngButton(host->memoryDc, buttons, 0);
    EXPECT_FALSE(drawn(0));
    EXPECT_TRUE(drawn(100));
    EXPECT_TRUE(drawn(200));
    reset();
    // The last button gets a state that can be drawn, so if it stays black the cause is the
    // unknown state before it.
    buttons.back()->m_eStatus = BTN_NORMAL;
    (*std::next(buttons.begin()))->m_eStatus = static_cast<eCustomButStatu>(8);
    DrawPngButton(host->memoryDc, buttons, 1);
    EXPECT_TRUE(drawn(0));
    EXPECT_FALSE(drawn(100));
    EXPECT_FALSE(drawn(200)) << "the drawing stops at the unknown state";
}

TEST_F(ButtonListTest, ButtonsOfADestroyedParentAreRefusedQuietly) {
    Make(2);
    // Kept in a local because the handle is still needed after DestroyWindow, for IsWindow and
    // UpdateLayeredWindow.
    HWND parent = host->m_hWnd;
    host->DestroyWindow();
    EXPECT_FALSE(IsWindow(parent));
    for (CPngButton* b : buttons) EXPECT_FALSE(IsWindow(b->m_hWnd)) << "the children went with it";
    // From here to PaintTransDC there is nothing to compare: the calls have to come back although
    // the windows are gone. The host object and its memory DC still exist and can be passed.
    SetBtnCheck(buttons, 1000, 1);
    HideButton(buttons, -1);
    ShowButton(buttons);
    DrawPngButton(host->memoryDc, buttons, 1);
    POINT out{};
    CalBtnPos(host.get(), records, buttons, out, 2, 0, 0);
    PaintTransDC(host.get(), nullptr, host->memoryDc, 0, 0);
    EXPECT_FALSE(UpdateLayeredWindow(parent, nullptr, nullptr, nullptr, host->memoryDc, nullptr, 0, nullptr,
                                     ULW_ALPHA));
    DeleteAllButton(buttons);
    EXPECT_TRUE(buttons.empty());
}

TEST_F(ButtonListTest, CImageToBmpPremultipliesAndHandsTheBitmapOver) {
    CImage empty;
    HBITMAP bitmap = nullptr;
    EXPECT_EQ(CImageToBmp(empty, bitmap), 0);
    EXPECT_EQ(bitmap, nullptr);
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 32));
    auto* px = static_cast<uint8_t*>(image.GetPixelAddress(0, 0));
    // The bytes lie in the order blue, green, red, alpha. Blue 255 at alpha 51 premultiplies to
    // 255 * 51 / 255 = 51, the value read back below.
    px[0] = 255, px[3] = 51;
    EXPECT_EQ(CImageToBmp(image, bitmap), 1);
    // The image gives up its bitmap, so the caller owns it and has to delete it, as the end of
    // this test does.
    EXPECT_TRUE(image.IsNull());
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(bitmap, sizeof info, &info));
    EXPECT_EQ(static_cast<uint8_t*>(info.bmBits)[0], 51);
    DeleteObject(bitmap);
}

}  // namespace
