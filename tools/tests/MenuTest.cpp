// The owner-drawn menus and the rounded-menu hook, on menus shown by the layer's tracking loop.
#include "ToolFixture.h"
#include "gadgetry/CustomMenu.h"
#include "osui/Gdi.h"
#include "osui/Menus.h"
#include "osui/WindowExtras.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

// An owner window that hands the menu's measure and draw requests to its custom menu.
class MenuOwner : public CWnd {
public:
    CCustomMenu menu;

protected:
    // Windows sends the measure and draw requests of an owner-drawn menu to the window that owns
    // the popup, not to the menu. Without these two overrides the custom menu would never be asked
    // for a size or a picture.
    void OnMeasureItem(int, MEASUREITEMSTRUCT* mis) override { menu.MeasureItem(mis); }
    void OnDrawItem(int, DRAWITEMSTRUCT* dis) override { menu.DrawItem(dis); }
};

class Menus : public ToolTest {
protected:
    // Tracks the menu and answers with nothing once it has been painted; what it showed and its items.
    struct Shown {
        HWND window = nullptr;
        RECT rect{};
        osui::Pixels pixels;
        // Screen rectangles, in item order by position. They stay empty if the menu was never
        // captured, which is why the tests assert the count before they index.
        std::vector<RECT> items;
        bool hadRegion = false;
    };
    // TrackPopupMenu does not return while the menu is open, so everything is captured from inside
    // the modal callback. The callback passes on its first call, captures on the second and then
    // ends the tracking. It must be installed before the tracking call, and it writes into locals
    // of this method by reference.
    Shown Track(HMENU menu, HWND owner) {
        Shown shown;
        int asked = 0;
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (asked++ == 0) return std::nullopt;  // let it paint first
            shown.window = r.window;
            shown.pixels = osui::GrabWindowPixels(r.window);
            GetWindowRect(r.window, &shown.rect);
            // GetWindowRgn copies into a region that must already exist and returns RGN_ERROR for
            // a window that has none. The copy belongs to this code, so it is deleted at once.
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            shown.hadRegion = GetWindowRgn(r.window, region) != RGN_ERROR;
            DeleteObject(region);
            // The item rectangles can only be read while the popup is on screen. Only the tracked
            // menu's own items are listed, not those of its submenus.
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                RECT rect{};
                GetMenuItemRect(r.window, menu, UINT(i), &rect);
                shown.items.push_back(rect);
            }
            return 0;
        });
        // With TPM_RETURNCMD a choice would come back as the return value instead of a WM_COMMAND
        // to the owner. The value is ignored, since nothing is chosen here.
        TrackPopupMenu(menu, TPM_RETURNCMD, 200, 200, 0, owner, nullptr);
        return shown;
    }
};

// Fills in the alpha byte and leaves the colour bytes alone: 0x00F0F8FF becomes 0xFFF0F8FF.
uint32_t Opaque(uint32_t argb) { return argb | 0xFF000000u; }

}  // namespace

TEST_F(Menus, ItemsAreFixedSizeAndTheCheckedOneIsHighlighted) {
    ASSERT_TRUE(CoolMenu_Installed()) << "the library installs the hook as it loads";
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    owner.menu.CreatePopupMenu();
    AppendMenuW(owner.menu.m_hMenu, MF_STRING, 11, L"One");
    AppendMenuW(owner.menu.m_hMenu, MF_STRING | MF_CHECKED, 12, L"Two");
    AppendMenuW(owner.menu.m_hMenu, MF_STRING, 13, L"Three");
    HBITMAP background = LibraryBitmap(IDB_MENU_BACKGROUND);
    ASSERT_NE(background, nullptr) << "gadgetry.pack holds the menu pictures";
    owner.menu.SetBackground(background);
    ASSERT_TRUE(owner.menu.ConvertToOwnerDraw(owner.menu.m_hMenu));
    // The check mark must survive the conversion, because the highlight looked for below depends
    // on it.
    EXPECT_TRUE(GetMenuState(owner.menu.m_hMenu, 1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(owner.menu.m_hMenu, 0, MF_BYPOSITION) & MF_OWNERDRAW);

    const Shown shown = Track(owner.menu.m_hMenu, owner.m_hWnd);
    ASSERT_EQ(shown.items.size(), 3u);
    for (const RECT& r : shown.items) {
        EXPECT_EQ(r.right - r.left, 100);
        EXPECT_EQ(r.bottom - r.top, 30);
    }
    const RECT window = shown.rect;
    // The item rectangles are in screen coordinates and the pixels are relative to the window.
    // Equal widths show that subtracting the window's origin leads to the right pixel.
    ASSERT_EQ(shown.pixels.width, window.right - window.left);
    // Samples 50 pixels in, the middle of a 100 pixel item, and 3 pixels below its top edge, to
    // read the background rather than the text.
    const auto at = [&](const RECT& item) {
        return Opaque(shown.pixels.At(item.left - window.left + 50, item.top - window.top + 3));
    };
    const auto red = [](uint32_t argb) { return (argb >> 16) & 0xFF; };
    EXPECT_LT(red(at(shown.items[1])), 0x80u) << "the checked item shows the blue highlight picture";
    EXPECT_GT(red(at(shown.items[0])), 0xE0u) << "the others show the pale background";
    EXPECT_GT(red(at(shown.items[2])), 0xE0u);
    EXPECT_TRUE(shown.hadRegion);
    // Compared without Opaque, since the zero alpha is the point: a pixel that was cut away reads
    // 0, while Opaque would turn it into 0xFF000000.
    EXPECT_EQ(shown.pixels.At(0, 0), 0u) << "the frame and the corners are cut away";
    EXPECT_EQ(shown.pixels.At(1, shown.pixels.height / 2), 0u);
}

TEST_F(Menus, AnyPopupMenuOfTheThreadIsRoundedAndAHiddenOneIsTakenAgain) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Plain");
    // The menu is neither a CCustomMenu nor owner-drawn, so its rounding comes from the hook
    // alone. The second round tracks the same handle after its popup has closed once, so the hook
    // must work on it again.
    for (int round = 0; round < 2; ++round) {
        const Shown shown = Track(menu, owner.m_hWnd);
        EXPECT_TRUE(shown.hadRegion) << round;
        EXPECT_EQ(shown.pixels.At(0, 0), 0u) << round;
        // A grab that failed and gave only zeros would satisfy the corner check, so the middle
        // must hold something.
        EXPECT_NE(shown.pixels.At(shown.pixels.width / 2, shown.pixels.height / 2), 0u) << round;
    }
    DestroyMenu(menu);
}

TEST_F(Menus, MoreItemsThanSlotsStayAsTheyAre) {
    CCustomMenu menu;
    menu.CreatePopupMenu();
    // Forty items are more than the slots can hold. The checks at positions 29 and 30 sit on
    // either side of the limit: the first 30 items are converted and the other ten keep their
    // plain text.
    for (UINT i = 0; i < 40; ++i) AppendMenuW(menu.m_hMenu, MF_STRING, 100 + i, L"item");
    menu.ConvertToOwnerDraw(menu.m_hMenu);
    EXPECT_EQ(menu.SlotsUsed(), CCustomMenu::kSlots);
    EXPECT_TRUE(GetMenuState(menu.m_hMenu, 29, MF_BYPOSITION) & MF_OWNERDRAW);
    EXPECT_FALSE(GetMenuState(menu.m_hMenu, 30, MF_BYPOSITION) & MF_OWNERDRAW);
    wchar_t text[8];
    // The result is the length without the terminator, so 4 means that "item" is still stored as
    // an ordinary string.
    EXPECT_EQ(GetMenuStringW(menu.m_hMenu, 35, text, 8, MF_BYPOSITION), 4);
    // A null menu counts as success, with nothing to convert.
    EXPECT_TRUE(menu.ConvertToOwnerDraw(nullptr));
}

// A submenu stays attached to its item, and its own items are drawn by the menu too.
TEST_F(Menus, SubmenuItemsAreConvertedAndStayAttached) {
    CCustomMenu menu;
    menu.CreatePopupMenu();
    HMENU sizes = CreatePopupMenu();
    AppendMenuW(sizes, MF_STRING, 21, L"Small");
    AppendMenuW(sizes, MF_STRING | MF_CHECKED, 22, L"Large");
    AppendMenuW(menu.m_hMenu, MF_STRING, 11, L"One");
    // With MF_POPUP the id parameter carries the submenu's handle. A conversion that rewrote the
    // item without it would detach the submenu.
    AppendMenuW(menu.m_hMenu, MF_POPUP, reinterpret_cast<uintptr_t>(sizes), L"Size");
    ASSERT_TRUE(menu.ConvertToOwnerDraw(menu.m_hMenu));
    // Items of both levels take slots from the same menu object: One and Size, then Small and
    // Large.
    EXPECT_EQ(menu.SlotsUsed(), 4);
    EXPECT_EQ(GetSubMenu(menu.m_hMenu, 1), sizes) << "the item still opens its submenu";
    EXPECT_TRUE(GetMenuState(menu.m_hMenu, 1, MF_BYPOSITION) & MF_OWNERDRAW);
    for (int position : {0, 1}) {
        EXPECT_TRUE(GetMenuState(sizes, UINT(position), MF_BYPOSITION) & MF_OWNERDRAW) << position;
        EXPECT_EQ(GetMenuItemID(sizes, position), UINT(21 + position));
    }
    EXPECT_TRUE(GetMenuState(sizes, 1, MF_BYPOSITION) & MF_CHECKED);
}

// An item whose text is longer than the fixed width widens its menu to the whole text, and the pale
// background reaches its right end.
TEST_F(Menus, AnItemWithALongTextIsAsWideAsItsText) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    owner.menu.CreatePopupMenu();
    const std::wstring longText = L"Count down from the time set";
    AppendMenuW(owner.menu.m_hMenu, MF_STRING, 11, L"Clock");
    AppendMenuW(owner.menu.m_hMenu, MF_STRING, 12, longText.c_str());
    HBITMAP background = LibraryBitmap(IDB_MENU_BACKGROUND);
    ASSERT_NE(background, nullptr);
    owner.menu.SetBackground(background);
    ASSERT_TRUE(owner.menu.ConvertToOwnerDraw(owner.menu.m_hMenu));

    HDC screen = GetDC(nullptr);
    SIZE text{};
    // Measured with the font that a fresh screen DC has selected. The 8 added in the check below
    // is the margin beside the text.
    GetTextExtentPoint32W(screen, longText.c_str(), int(longText.size()), &text);
    ReleaseDC(nullptr, screen);
    const Shown shown = Track(owner.menu.m_hMenu, owner.m_hWnd);
    ASSERT_EQ(shown.items.size(), 2u);
    const RECT item = shown.items[1];
    EXPECT_GT(item.right - item.left, 100);
    EXPECT_GE(item.right - item.left, text.cx + 8) << "the whole text fits after its margin";
    const RECT window = shown.rect;
    const uint32_t farRight = Opaque(shown.pixels.At(item.right - window.left - 6, item.top - window.top + 3));
    EXPECT_GT((farRight >> 16) & 0xFF, 0xE0u) << "the pale background, not black, at the item's right end";
}

// A text longer than the item's 100 pixels widens the menu: every text ends inside its item.
TEST_F(Menus, ALongTextWidensTheItemsAndEndsInsideThem) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    owner.menu.CreatePopupMenu();
    AppendMenuW(owner.menu.m_hMenu, MF_STRING, 11, L"System clock");
    AppendMenuW(owner.menu.m_hMenu, MF_STRING, 12, L"Count down timer");
    owner.menu.SetBackground(LibraryBitmap(IDB_MENU_BACKGROUND));
    ASSERT_TRUE(owner.menu.ConvertToOwnerDraw(owner.menu.m_hMenu));
    const Shown shown = Track(owner.menu.m_hMenu, owner.m_hWnd);
    ASSERT_EQ(shown.items.size(), 2u);
    EXPECT_GT(shown.items[1].right - shown.items[1].left, 100);
    // Both items share one width, set by the widest text, so the shorter text gets a wider item as
    // well.
    EXPECT_EQ(shown.items[0].right - shown.items[0].left, shown.items[1].right - shown.items[1].left);
    const RECT window = shown.rect;
    for (const RECT& item : shown.items) {
        int dark = 0, darkAtTheEnd = 0;
        // Leaves out four rows at the top and bottom, so that edges are not counted as text.
        for (int y = item.top + 4; y < item.bottom - 4; ++y)
            for (int x = item.left; x < item.right; ++x) {
                const uint32_t argb = Opaque(shown.pixels.At(x - window.left, y - window.top));
                // Text is any pixel with both red and green below 0x60. Blue is not looked at, so
                // dark blue counts as text too.
                const bool isText = ((argb >> 16) & 0xFF) < 0x60 && ((argb >> 8) & 0xFF) < 0x60;
                dark += isText;
                // Covers the five columns from 8 to 4 pixels before the right edge. For an item
                // from 0 to 130 those are x = 122 to 126.
                darkAtTheEnd += isText && x >= item.right - 8 && x < item.right - 3;  // inside the cut frame
            }
        // Without this, an item with no text at all would pass the next check.
        EXPECT_GT(dark, 0);
        EXPECT_EQ(darkAtTheEnd, 0) << "the text is not cut at the item's end";
        const uint32_t end = Opaque(shown.pixels.At(item.right - 5 - window.left, item.top + 3 - window.top));
        EXPECT_GT((end >> 16) & 0xFF, 0xE0u) << "the pale background reaches the item's end";
    }
}

// A menu taller than its background picture shows the pale background behind its last items too.
TEST_F(Menus, ItemsBelowThePicturesEndKeepThePaleBackground) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    owner.menu.CreatePopupMenu();
    // At 30 pixels an item, fourteen items make about 420 pixels of menu.
    for (UINT i = 0; i < 14; ++i) AppendMenuW(owner.menu.m_hMenu, MF_STRING, 100 + i, L"item");
    HBITMAP background = LibraryBitmap(IDB_MENU_BACKGROUND);
    BITMAP picture{};
    // The picture's height is read from the bitmap, so the assertion below still tells whether the
    // menu is tall enough if the picture is replaced.
    GetObjectW(background, sizeof picture, &picture);
    owner.menu.SetBackground(background);
    owner.menu.ConvertToOwnerDraw(owner.menu.m_hMenu);
    const Shown shown = Track(owner.menu.m_hMenu, owner.m_hWnd);
    ASSERT_EQ(shown.items.size(), 14u);
    const RECT last = shown.items.back();
    ASSERT_GT(last.bottom - shown.rect.top, picture.bmHeight) << "the menu reaches beyond the picture";
    const uint32_t argb = Opaque(shown.pixels.At(last.left - shown.rect.left + 60, last.top - shown.rect.top + 3));
    EXPECT_GT((argb >> 16) & 0xFF, 0xC0u) << "the picture's pale last rows, not black";
}
