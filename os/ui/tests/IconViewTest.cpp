// The icon view: tiles laid out from the work area at the spacing, hit tests, clicks, double clicks,
// drags and line scrolling as the parent sees them.
#include <gtest/gtest.h>

#include <vector>

#include "osui/IconView.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// Drives the icon view, image lists, scaled images, edit hints, sorted combo boxes and drag
// pictures through their window calls, and checks what they return, report or paint. The fixtures
// build their windows afresh in SetUp, so tests share only the drag, which lives in static
// functions and is ended in TearDown. Input tests send mouse events at screen points and read the
// notifications the parent recorded in order. Painting tests let the message queue run idle first,
// then grab a window's pixels and compare colours.
class Parent : public CWnd {
public:
    struct Seen {
        UINT code;
        int item;
    };
    std::vector<Seen> seen;

protected:
    // Click and drag notifications carry different structures, but NMLISTVIEW and NMITEMACTIVATE
    // both begin with the header followed by iItem. Reading just those two fields through one cast
    // therefore works for either.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_NOTIFY) {
            const auto* a = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            seen.push_back({a->hdr.code, a->iItem});
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

class IconViewTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 413, 450}, nullptr, 0));
        ASSERT_TRUE(view.Create(WS_VISIBLE, RECT{0, 0, 413, 450}, &parent, 9001));
        // Twenty tiles, indices 0 to 19, fill three rows of six and leave two in a fourth. The
        // click and wheel tests count on that layout at the view's initial spacing.
        for (int i = 0; i < 20; ++i) view.InsertItem(i, (L"tile " + std::to_wstring(i)).c_str());
    }
    POINT Screen(int x, int y) { return wbtesting::Input::ClientPoint(view.m_hWnd, x, y); }
    Parent parent;
    CIconView view;
};

TEST_F(IconViewTest, TilesFromTheWorkAreaAtTheSpacing) {
    // Expected rectangles follow from column = item % perRow and row = item / perRow, offset by
    // the area's left and top. With four a row, item 5 is in column 1, row 1: left 10 + 100 = 110,
    // top 5 + 150 = 155. In the last case the area is only 50 high, yet the tile keeps its full
    // height of 150.
    struct Case {
        RECT area;
        int cx, cy, item;
        RECT want;
    } const cases[] = {
        {{0, 0, 0, 0}, 64, 89, 0, {0, 0, 64, 89}},
        {{0, 0, 0, 0}, 64, 89, 6, {0, 89, 64, 178}},  // 413 / 64 = 6 a row
        {{10, 5, 0, 0}, 100, 150, 5, {110, 155, 210, 305}},  // (413 - 10) / 100 = 4 a row
        {{150, 150, 250, 200}, 100, 150, 0, {150, 150, 250, 300}},
    };
    // The view is reused across cases, so each one sets both the area and the spacing and nothing
    // carries over from the case before.
    for (const Case& c : cases) {
        view.SetWorkArea(c.area);
        view.SetIconSpacing(c.cx, c.cy);
        RECT r{};
        ASSERT_TRUE(view.GetItemRect(c.item, &r));
        EXPECT_EQ(r.left, c.want.left) << c.item;
        EXPECT_EQ(r.top, c.want.top) << c.item;
        EXPECT_EQ(r.right, c.want.right) << c.item;
        EXPECT_EQ(r.bottom, c.want.bottom) << c.item;
    }
    // Index 20 is one past the last tile and is refused.
    EXPECT_FALSE(view.GetItemRect(20, nullptr));
}

TEST_F(IconViewTest, ClicksDoubleClicksAndDragsReachTheParent) {
    wbtesting::Input::Click(Screen(70, 10));
    wbtesting::Input::DoubleClick(Screen(10, 100));
    wbtesting::Input::Click(Screen(400, 440));  // below the last tile: none
    // The drag is reported for the tile under the press, item 2, not for whatever lies at the
    // release point.
    wbtesting::Input::Drag(Screen(140, 10), Screen(300, 300));
    std::vector<std::pair<UINT, int>> got;
    for (const auto& s : parent.seen) got.emplace_back(s.code, s.item);
    // Stops here if too little arrived, since front() and back() need a filled vector. The double
    // click may add plain clicks of its own, so only the first and last entries are checked by
    // position and the others are searched for.
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got.front(), (std::pair<UINT, int>{NM_CLICK, 1}));
    EXPECT_NE(std::find(got.begin(), got.end(), std::pair<UINT, int>{NM_DBLCLK, 6}), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), std::pair<UINT, int>{NM_CLICK, -1}), got.end());
    EXPECT_EQ(got.back(), (std::pair<UINT, int>{LVN_BEGINDRAG, 2}));
    EXPECT_EQ(view.GetItemState(2, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_EQ(view.GetItemState(1, LVIS_SELECTED), 0u) << "one selection";
}

TEST_F(IconViewTest, WheelScrollsByRowsWithinTheTiles) {
    // A delta of -120 is one wheel notch towards the user, which moves the view by one row. The
    // point that lay on tile 0 then lies on tile 6.
    wbtesting::Input::Wheel(Screen(10, 10), -120);
    EXPECT_EQ(view.GetTopRow(), 1);
    EXPECT_EQ(view.HitTest(POINT{10, 10}), 6);
    view.ScrollLines(100);
    EXPECT_EQ(view.GetTopRow(), 3) << "20 tiles in rows of 6: the last row on top at most";
    view.ScrollLines(-100);
    EXPECT_EQ(view.GetTopRow(), 0);
}

// A parent that paints a colour as its background.
class ColouredParent : public CWnd {
public:
    // Read anew at each erase, so a test can change it and tell from the pixels whether a repaint
    // has happened since.
    COLORREF colour = RGB(200, 30, 30);

protected:
    BOOL OnEraseBkgnd(HDC dc) override {
        RECT r{0, 0, 2000, 2000};
        const HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        return TRUE;
    }
};

// A 20 x 20 premultiplied picture: an opaque blue square in its middle, transparent around it.
HBITMAP HalfTransparentPicture() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 20;
    // A negative height stores the rows top down, so px[y * 20 + x] is the pixel at column x, row
    // y as seen on screen.
    info.bmiHeader.biHeight = -20;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<uint32_t*>(bits);
    // Pixels are 0xAARRGGBB: columns and rows 5 to 14 become opaque blue, and the rest is zero in
    // alpha and colour alike, as premultiplied transparency requires.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) px[y * 20 + x] = (x >= 5 && x < 15 && y >= 5 && y < 15) ? 0xFF0000FFu : 0u;
    return bitmap;
}

class IconViewBackgroundTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
        // The view's corner sits at (40, 30) in the parent, the same offset that At() adds.
        ASSERT_TRUE(view.Create(WS_VISIBLE, RECT{40, 30, 240, 180}, &parent, 9002));
        images.Create(20, 20);
        images.Add(HalfTransparentPicture());
        view.SetImageList(&images);
        view.SetIconSpacing(40, 60);
    }
    // Grabs the parent rather than the view, so whatever the parent paints beneath the view is in
    // the picture too. Pending paints are run first, and the mask drops the alpha byte to leave
    // 0xRRGGBB.
    uint32_t At(int x, int y) {  // in the list's client coordinates
        RunUntilIdle();
        return osui::GrabWindowPixels(parent.m_hWnd).At(40 + x, 30 + y) & 0xFFFFFF;
    }
    ColouredParent parent;
    CIconView view;
    CImageList images;
};

TEST_F(IconViewBackgroundTest, WithoutAColourTheParentPaintsUnderTheTilesAndPicturesKeepTheirAlpha) {
    view.SetBkColor(CLR_NONE);
    view.InsertItem(0, L"", 0);
    // Tile 0 covers 40 x 60 from the origin, so (150, 120) is bare background. RGB(200, 30, 30)
    // reads back as 0xC81E1E.
    EXPECT_EQ(At(150, 120), 0xC81E1Eu);  // no tile there: the parent's colour
    // The 20 wide picture is centred in the 40 wide tile, which puts its left edge at 10; its top
    // edge is 4 below the tile's.
    const int left = (40 - 20) / 2;
    EXPECT_EQ(At(left + 1, 4 + 1), 0xC81E1Eu);   // the picture's transparent corner
    EXPECT_EQ(At(left + 10, 4 + 10), 0x0000FFu);  // its opaque middle
    // With a colour of its own the view fills its background itself, and the parent's no longer
    // shows through.
    view.SetBkColor(RGB(0, 255, 0));
    EXPECT_EQ(At(150, 120), 0x00FF00u);
    view.SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(view.GetTextColor(), RGB(1, 2, 3));
}

TEST_F(IconViewBackgroundTest, WithRedrawingOffNothingIsPaintedUntilItIsOn) {
    view.SetBkColor(CLR_NONE);
    // The red background has to be on screen before redrawing is switched off, or there would be
    // no old picture to stay.
    RunUntilIdle();
    view.SendMessage(WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(view.IsRedrawOn());
    // The new colour would show at once if the insertion or the invalidation below still led to a
    // paint.
    parent.colour = RGB(0, 0, 200);
    view.InsertItem(0, L"", 0);
    view.Invalidate();
    EXPECT_EQ(At(150, 120), 0xC81E1Eu) << "the old picture stays";
    // Switching redrawing back on is enough to bring the view up to date: no further Invalidate is
    // needed for the new blue to appear.
    view.SendMessage(WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(At(150, 120), 0x0000C8u);
}

TEST(ImageList, TakesAndReplacesBitmaps) {
    CImageList list;
    ASSERT_TRUE(list.Create(49, 49));
    const int first = list.Add(CreateBitmap(49, 49, 1, 32, nullptr));
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(list.Replace(0, CreateBitmap(49, 49, 1, 32, nullptr)));
    // The list holds one picture, so index 3 is refused; Replace doesn't append, and the count
    // stays at 1.
    EXPECT_FALSE(list.Replace(3, nullptr));
    EXPECT_EQ(list.GetImageCount(), 1);
    EXPECT_EQ(list.Get(7), nullptr);
}

TEST(ImageList, KeepsItsBackgroundColourAndAnswersThePreviousOne) {
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16));
    EXPECT_EQ(list.GetBkColor(), CLR_NONE);
    // Each set returns the colour it displaces, starting from CLR_NONE in a new list.
    EXPECT_EQ(list.SetBkColor(RGB(192, 192, 192)), CLR_NONE);
    EXPECT_EQ(list.SetBkColor(RGB(1, 2, 3)), RGB(192, 192, 192));
    EXPECT_EQ(list.GetBkColor(), RGB(1, 2, 3));
}

}  // namespace

#include <QImage>

#include "osui/Image.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(CImageScaled, FitsTheBoxAndNeverEnlarges) {
    wbtesting::TempDir temp;
    const std::string file = (temp / "wide.jpg").string();
    ASSERT_TRUE(QImage(400, 300, QImage::Format_RGB32).save(QString::fromStdString(file), "JPG"));
    const std::wstring path(file.begin(), file.end());
    // The smaller of the two ratios scales both sides, and fractions are dropped: 98 / 400 turns
    // 300 into 73.5, hence 73, and 100 / 300 turns 400 into 133. A box larger than the picture
    // leaves it at 400 x 300.
    struct Case {
        int maxWidth, maxHeight, width, height;
    } const cases[] = {{98, 98, 98, 73}, {1000, 1000, 400, 300}, {400, 100, 133, 100}};
    for (const Case& c : cases) {
        CImage image;
        ASSERT_EQ(image.LoadScaled(path.c_str(), c.maxWidth, c.maxHeight), 0);
        EXPECT_EQ(image.GetWidth(), c.width) << c.maxWidth;
        EXPECT_EQ(image.GetHeight(), c.height) << c.maxWidth;
    }
    CImage missing;
    EXPECT_NE(missing.LoadScaled(L"/nonexistent.jpg", 10, 10), 0);
    // A failed load leaves the image empty.
    EXPECT_TRUE(missing.IsNull());
}

}  // namespace

namespace {

class CueBannerTest : public wbtesting::UiTest {};

// Grey pixels (the hint's colour) in the window's picture.
int GreyPixels(HWND hwnd) {
    const osui::Pixels p = osui::GrabWindowPixels(hwnd);
    int grey = 0;
    for (uint32_t c : p.argb) {
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        // Counts equal channels strictly between 60 and 200, which leaves out black text and a
        // white background. Smoothed edges of black letters can still land in that range, so
        // callers compare counts instead of expecting zero.
        grey += r == g && g == b && r > 60 && r < 200;
    }
    return grey;
}

TEST_F(CueBannerTest, AnEmptyBoxShowsItsHintAlsoWhileFocusedWhenAsked) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, nullptr, 0));
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 10, 10, 240, 35, owner.m_hWnd, 9008, nullptr);
    ASSERT_NE(edit, nullptr);
    ::SetFocus(edit);
    RunUntilIdle();
    // The baseline takes in any grey the empty box already shows, such as in its frame, so later
    // differences come from the hint.
    const int before = GreyPixels(owner.m_hWnd);
    // A wParam of 0 asks for the hint only while the box lacks focus; the second call passes 1 to
    // show it with focus as well.
    EXPECT_TRUE(::SendMessage(edit, EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(L"Your name")));
    RunUntilIdle();
    EXPECT_EQ(GreyPixels(owner.m_hWnd), before) << "focused, and not asked to show it then";
    ::SendMessage(edit, EM_SETCUEBANNER, 1, reinterpret_cast<LPARAM>(L"Your name"));
    RunUntilIdle();
    const int withHint = GreyPixels(owner.m_hWnd);
    EXPECT_GT(withHint, before + 20) << "the hint shows";
    wchar_t text[32] = {};
    EXPECT_TRUE(::SendMessage(edit, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(text), 32));
    EXPECT_STREQ(text, L"Your name");
    ::SetWindowTextW(edit, L"anna");
    RunUntilIdle();
    EXPECT_LT(GreyPixels(owner.m_hWnd), withHint) << "typed text (black) replaces the hint";
}

}  // namespace

namespace {

class SortedComboTest : public wbtesting::UiTest {};

TEST_F(SortedComboTest, AddedNamesTakeTheirPlace) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, nullptr, 0));
    CComboBox sorted, plain;
    ASSERT_TRUE(sorted.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_SORT, RECT{0, 0, 200, 30}, &owner, 1));
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, RECT{0, 40, 200, 70}, &owner, 2));
    // Both boxes get the same names in the same order, so the unsorted one shows that the order
    // comes from CBS_SORT.
    for (const wchar_t* name : {L"bert", L"anna", L"cleo"}) {
        sorted.AddString(name);
        plain.AddString(name);
    }
    // AddString answers the index where the name landed: after anna and bert, 2, where appending
    // would have given 3.
    EXPECT_EQ(sorted.AddString(L"bob"), 2);
    std::vector<std::wstring> got, unsorted;
    for (int i = 0; i < sorted.GetCount(); ++i) got.push_back(sorted.GetLBText(i));
    for (int i = 0; i < plain.GetCount(); ++i) unsorted.push_back(plain.GetLBText(i));
    EXPECT_EQ(got, (std::vector<std::wstring>{L"anna", L"bert", L"bob", L"cleo"}));
    EXPECT_EQ(unsorted, (std::vector<std::wstring>{L"bert", L"anna", L"cleo"}));
}

}  // namespace

namespace {

// A solid picture of `colour`, as a list holds it.
HBITMAP Solid(int cx, int cy, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with that would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, cx, cy};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The bitmap must be out of the DC before it is handed on, since a bitmap can be selected into
    // only one DC at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

class DragImageTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The corner at (100, 50) is away from the screen's origin, so a position not counted from
        // this window would show up in the drag tests.
        ASSERT_TRUE(lock.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{100, 50, 700, 450}, nullptr, 0));
        images.Create(40, 50);
        images.Add(Solid(40, 50, RGB(200, 10, 30)));
    }
    void TearDown() override {
        // A drag belongs to no single list, so one left running by a failed assertion would make
        // the next test's BeginDrag fail. This also runs when no drag is under way.
        CImageList::EndDrag();
        lock.DestroyWindow();
        UiTest::TearDown();
    }
    RECT DragRect() {
        RECT r{};
        GetWindowRect(CImageList::DragWindow(), &r);
        return r;
    }
    CWnd lock;
    CImageList images;
};

// The picture's hotspot sits at the point, counted from the lock window's corner, and follows moves.
TEST_F(DragImageTest, ThePictureFollowsThePointerAtItsHotspot) {
    ASSERT_TRUE(images.BeginDrag(0, POINT{10, 20}));
    EXPECT_FALSE(images.BeginDrag(0, POINT{0, 0}));  // one drag at a time
    ASSERT_TRUE(CImageList::DragEnter(lock.m_hWnd, POINT{30, 40}));
    RunUntilIdle();
    EXPECT_TRUE(IsWindowVisible(CImageList::DragWindow()));
    RECT r = DragRect();
    // Window corner plus point minus hotspot: 100 + 30 - 10 = 120 across and 50 + 40 - 20 = 70
    // down.
    EXPECT_EQ(r.left, 100 + 30 - 10);
    EXPECT_EQ(r.top, 50 + 40 - 20);
    EXPECT_EQ(r.right - r.left, 40);
    EXPECT_EQ(r.bottom - r.top, 50);
    const osui::Pixels picture = osui::GrabWindowPixels(CImageList::DragWindow());
    ASSERT_GT(picture.width, 5);
    EXPECT_EQ(picture.At(5, 5) & 0xFFFFFF, 0xC80A1Eu);
    ASSERT_TRUE(CImageList::DragMove(POINT{200, 100}));
    r = DragRect();
    EXPECT_EQ(r.left, 100 + 200 - 10);
    EXPECT_EQ(r.top, 50 + 100 - 20);
    // Leaving only hides the drag window; it takes EndDrag to do away with it, after which moves
    // are refused.
    EXPECT_TRUE(CImageList::DragLeave(lock.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(CImageList::DragWindow()));
    CImageList::EndDrag();
    EXPECT_EQ(CImageList::DragWindow(), nullptr);
    EXPECT_FALSE(CImageList::DragMove(POINT{0, 0}));
}

TEST_F(DragImageTest, NoDragWithoutThePicture) {
    // Only index 0 exists, so no drag begins, and DragEnter then has nothing to show and creates
    // no window.
    EXPECT_FALSE(images.BeginDrag(3, POINT{0, 0}));
    EXPECT_FALSE(CImageList::DragEnter(lock.m_hWnd, POINT{0, 0}));
    EXPECT_EQ(CImageList::DragWindow(), nullptr);
}

}  // namespace
