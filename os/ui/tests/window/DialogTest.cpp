// Dialogs, message boxes, layered windows, popup menus and the clipboard, used as a person would.
#include <QApplication>
#include <QWidget>
#include <functional>

#include "osui/App.h"
#include "osui/Clipboard.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Menus.h"
#include "osui/Screens.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Opens windows through the osui layer and answers their modal loops from inside the test, on one
// thread. AnswerModals installs a callback that a running modal loop asks: a returned value ends
// the modal with that result, while nullopt lets the loop go on and handle the input the callback
// has just sent. The tests then check results, focus, pixels or recorded messages. The fixture
// registers one template under this id before each test, and tests that need another shape
// register it under the ids just above. RunUntilIdle is called where posted work has to finish
// before the result is read.
constexpr UINT kTemplate = 4001;
constexpr UINT WM_OPEN_NESTED = WM_USER + 10;

class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        DialogTemplate t;
        t.rect = RECT{0, 0, 240, 120};
        t.title = L"Question";
        // Neither button has WS_TABSTOP, so the Tab tests go round just the edits they add
        // themselves.
        t.controls = {{WC_BUTTON, L"OK", IDOK, WS_VISIBLE, RECT{20, 80, 100, 108}},
                      {WC_BUTTON, L"Cancel", IDCANCEL, WS_VISIBLE, RECT{120, 80, 200, 108}}};
        osui::RegisterDialogTemplate(kTemplate, t);
    }
};

// Clicks a control of the modal window the answerer was asked about.
void ClickControl(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    // A failed ASSERT leaves this helper but not the test that called it; it keeps the click from
    // being aimed at a null window.
    ASSERT_TRUE(c);
    Input::Click(Input::ClientPoint(c, 5, 5));
}

TEST_F(DialogTest, AModalDialogReturnsTheCodeOfTheButtonClicked) {
    int asked = 0;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        EXPECT_EQ(r.kind, osui::ModalKind::Dialog);
        EXPECT_EQ(r.templateId, kTemplate);
        // The click is sent on the first question only. A second question would raise the count to
        // 2 and show that the click had not ended the loop.
        if (asked++ == 0) ClickControl(r.window, IDCANCEL);
        return std::nullopt;
    });
    CDialog dlg(kTemplate);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(asked, 1) << "the click ended the loop before it ran dry";
    EXPECT_FALSE(IsWindow(dlg.m_hWnd));
}

// Opens a second modal dialog from inside its own modal loop, keeps the inner result and then ends
// itself with 42.
class NestingDialog : public CDialog {
public:
    using CDialog::CDialog;
    intptr_t innerResult = 0;
    int depthInside = 0;

protected:
    BOOL OnInitDialog() override {
        // Posted, not opened here, so that the inner dialog starts from the outer one's running
        // loop and not in the middle of its initialisation.
        PostMessage(WM_OPEN_NESTED);
        return TRUE;
    }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_OPEN_NESTED) {
            CDialog inner(kTemplate, this);
            innerResult = inner.DoModal();
            // Read after the inner loop has returned, so the expected depth is 1: the outer dialog
            // alone.
            depthInside = osui::ModalDepth();
            EndDialog(42);
            return 0;
        }
        return CDialog::WindowProc(msg, wp, lp);
    }
};

TEST_F(DialogTest, ANestedModalDialogRunsItsOwnLoopAndTheOuterOneEndsWithItsCode) {
    std::vector<HWND> seen;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        // The same window can be asked about several times in a row, so it is noted only when it
        // differs from the last one. The first entry is the outer dialog and the second the inner.
        if (seen.empty() || seen.back() != r.window) seen.push_back(r.window);
        if (seen.size() == 2 && IsWindow(r.window)) {
            // The outer dialog is disabled while the inner one runs.
            EXPECT_FALSE(IsWindowEnabled(seen[0]));
            return 7;
        }
        return std::nullopt;
    });
    NestingDialog outer(kTemplate);
    EXPECT_EQ(outer.DoModal(), 42);
    EXPECT_EQ(outer.innerResult, 7);
    EXPECT_EQ(outer.depthInside, 1);
    EXPECT_EQ(osui::ModalDepth(), 0);
    // A third entry would mean that the outer dialog was asked about again after the inner one
    // closed, instead of ending at once with 42.
    ASSERT_EQ(seen.size(), 2u);
}

TEST_F(DialogTest, EscapeCancelsAndReturnIsOk) {
    struct Case {
        UINT key;
        intptr_t want;
    };
    for (Case c : {Case{VK_ESCAPE, IDCANCEL}, Case{VK_RETURN, IDOK}}) {
        bool pressed = false;
        AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> {
            // The key is pressed once per dialog, even if the loop asks again before it ends.
            if (!pressed) Input::Key(c.key), pressed = true;
            return std::nullopt;
        });
        CDialog dlg(kTemplate);
        EXPECT_EQ(dlg.DoModal(), c.want) << c.key;
    }
}

TEST_F(DialogTest, AModelessDialogStaysUpUntilDestroyed) {
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd)) << "the template has no WS_VISIBLE";
    dlg.ShowWindow(SW_SHOW);
    RECT r;
    dlg.GetWindowRect(&r);
    // The template is 240 wide, so on a screen 1280 wide the left edge comes to 520, not to the 0
    // in its rectangle.
    EXPECT_EQ(r.left, (1280 - 240) / 2) << "centred on the primary screen";
    ClickControl(dlg.m_hWnd, IDOK);
    RunUntilIdle();
    // OK hides a modeless dialog but leaves its window alive, so whoever created it still has to
    // destroy it.
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd));
}

// Tab goes round the controls that take it, Shift+Tab back; a control without WS_TABSTOP is passed over.
TEST_F(DialogTest, TabMovesTheFocusRoundTheControlsThatTakeIt) {
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    HWND first = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20, dlg.m_hWnd,
                                 101, nullptr);
    CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 10, 35, 100, 20, dlg.m_hWnd, 102, nullptr);
    HWND third = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 60, 100, 20, dlg.m_hWnd,
                                 103, nullptr);
    ::SetFocus(first);
    // The order is 101, 103, 101, and with Shift 103 again; 102 is never reached.
    Input::Key(VK_TAB);
    EXPECT_EQ(GetFocus(), third);
    Input::Key(VK_TAB);
    EXPECT_EQ(GetFocus(), first) << "round to the first";
    // Shift is held down around the whole Tab press and let go afterwards, so that it does not
    // affect later keys.
    osui::DeliverKey(VK_SHIFT, true);
    Input::Key(VK_TAB);
    osui::DeliverKey(VK_SHIFT, false);
    EXPECT_EQ(GetFocus(), third) << "Shift+Tab goes back";
    EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
}

// An edit reached by Tab (either way) has its text selected, so a number typed next replaces the one there
// instead of being put in front of it ("5" into "10" gave "510").
TEST_F(DialogTest, AnEditReachedByTabHasItsTextReplacedByWhatIsTyped) {
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    HWND score = CreateWindowExW(0, WC_EDIT, L"10", edit, 10, 10, 100, 20, dlg.m_hWnd, 101, nullptr);
    HWND limit = CreateWindowExW(0, WC_EDIT, L"6", edit, 10, 35, 100, 20, dlg.m_hWnd, 102, nullptr);
    struct Case {
        HWND from;
        bool back;
        HWND to;
        const wchar_t* typed;
        const wchar_t* want;
    };
    // The second row goes back from the limit to the score: "25" must replace "10", where an
    // unselected text would give "2510".
    const Case cases[] = {{score, false, limit, L"3", L"3"}, {limit, true, score, L"25", L"25"}};
    for (const Case& c : cases) {
        ::SetFocus(c.from);
        if (c.back) osui::DeliverKey(VK_SHIFT, true);
        Input::Key(VK_TAB);
        if (c.back) osui::DeliverKey(VK_SHIFT, false);
        ASSERT_EQ(GetFocus(), c.to);
        Input::Type(c.typed);
        wchar_t text[16] = {};
        GetWindowTextW(c.to, text, 16);
        EXPECT_STREQ(text, c.want) << (c.back ? "Shift+Tab" : "Tab");
    }
}

// A box asked over a modeless dialog of the main window gives the keys back to that dialog when it
// ends, to the control that had them: Escape then closes the dialog instead of reaching the main window.
// The file and colour dialogs are the toolkit's own windows, up while the answerer is asked.
TEST_F(DialogTest, AModalWindowGivesTheKeysBackToTheWindowThatHadThem) {
    TestHostWindow host;
    ShowWindow(host.hwnd(), SW_SHOW);
    const osui::FileDialogRequest open{};
    // Four ways to open a modal window over the same dialog. Their results are dropped, since the
    // test is about what has the focus afterwards.
    const std::function<void()> modals[] = {
        [] {
            CDialog box(kTemplate);  // without a parent, as the suite's message box makes it
            box.DoModal();
        },
        [] { MessageBoxW(GetActiveWindow(), L"A test is running. Stop it?", L"Board", MB_OKCANCEL); },
        [&open] { osui::ShowFileDialog(GetActiveWindow(), open); },
        [] { osui::ShowColorDialog(GetActiveWindow(), RGB(200, 0, 0)); },
    };
    DialogTemplate popup;  // a window of its own, owned by the main window, as the response windows are
    popup.style = WS_POPUP;
    popup.rect = RECT{0, 0, 240, 120};
    // An id of its own, so that the fixture's template with its two buttons stays as it is.
    osui::RegisterDialogTemplate(kTemplate + 1, popup);
    for (const auto& ask : modals) {
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(kTemplate + 1, CWnd::FromHandle(host.hwnd())));
        dlg.ShowWindow(SW_SHOW);
        HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20, dlg.m_hWnd,
                                    101, nullptr);
        ::SetFocus(edit);
        RunUntilIdle();
        // The answerer holds a reference to this flag, which lives for one pass; the next pass
        // installs a new answerer before it opens its modal.
        bool windowUp = false;
        AnswerModals([&windowUp](osui::ModalRequest& r) -> std::optional<intptr_t> {
            const QWidget* toolkitDialog = QApplication::activeModalWidget();
            // A request without a window handle comes from a toolkit dialog, so Qt is asked for
            // its active modal widget instead.
            windowUp = r.window ? ::IsWindow(r.window) != FALSE : toolkitDialog && toolkitDialog->isVisible();
            return IDCANCEL;
        });
        ask();
        RunUntilIdle();
        EXPECT_TRUE(windowUp) << "the modal window is up while it is answered";
        // Both are checked because the dialog could become active again while the focus landed on
        // the dialog itself and not on its edit.
        EXPECT_EQ(GetActiveWindow(), dlg.m_hWnd);
        EXPECT_EQ(GetFocus(), edit);
        // The key goes to the focused edit, and the dialog around it must still act on it.
        Input::Key(VK_ESCAPE);
        EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd)) << "Escape closed the dialog";
        dlg.DestroyWindow();
    }
}

// A dialog opened from the main window's menu while the board has the keys takes them when it shows, so
// Escape closes it (it went to the board before); one shown without activation leaves them.
TEST_F(DialogTest, ADialogShownAndActivatedTakesTheKeysFromTheMainWindow) {
    TestHostWindow host;
    ShowWindow(host.hwnd(), SW_SHOW);
    HWND board = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, host.hwnd(), 7, nullptr);
    // No controls are given, so the dialog window itself is what takes the focus when it is
    // activated.
    DialogTemplate popup;
    popup.style = WS_POPUP;
    popup.rect = RECT{0, 0, 240, 120};
    osui::RegisterDialogTemplate(kTemplate + 2, popup);
    // SW_SHOW activates the dialog and moves the focus; SW_SHOWNA shows it without activation and
    // the board keeps the focus.
    for (const auto& [show, takes] : {std::pair{SW_SHOW, true}, std::pair{SW_SHOWNA, false}}) {
        SCOPED_TRACE(show);
        ::SetFocus(board);
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(kTemplate + 2, CWnd::FromHandle(host.hwnd())));
        dlg.ShowWindow(show);
        RunUntilIdle();
        EXPECT_EQ(GetFocus() == dlg.m_hWnd, takes);
        Input::Key(VK_ESCAPE);
        // In the second round Escape goes to the board, so the dialog must still be visible.
        EXPECT_EQ(!IsWindowVisible(dlg.m_hWnd), takes) << "Escape closes the dialog that has the keys";
        dlg.DestroyWindow();
    }
}

// At its start a dialog gives the keys to its first control that takes them, not to the label before it.
TEST_F(DialogTest, ADialogStartsWithTheKeysInItsFirstTabStop) {
    DialogTemplate form;
    form.rect = RECT{0, 0, 240, 120};
    // Each of the first two controls fails one condition: the label has no WS_TABSTOP and the
    // first edit is disabled. Control 3 is the first to meet both.
    form.controls = {{WC_STATIC, L"Paper test", 1, WS_VISIBLE, RECT{5, 5, 100, 25}},
                     {WC_EDIT, L"", 2, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, RECT{5, 30, 100, 50}},
                     {WC_EDIT, L"", 3, WS_VISIBLE | WS_TABSTOP, RECT{5, 60, 100, 80}}};
    osui::RegisterDialogTemplate(kTemplate + 3, form);
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate + 3));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg.m_hWnd, 3)) << "the label and the disabled box are passed over";
    Input::Type(L"Unit 2");
    wchar_t text[16] = {};
    GetWindowTextW(GetDlgItem(dlg.m_hWnd, 3), text, 16);
    EXPECT_STREQ(text, L"Unit 2");
    dlg.DestroyWindow();
}

TEST_F(DialogTest, MessageBoxesOfferTheFlagsButtonsAndReturnTheirIds) {
    struct Case {
        UINT flags;
        int click;  // index of the button clicked
        int want;
    };
    const Case cases[] = {{MB_OK, 0, IDOK},          {MB_OKCANCEL, 1, IDCANCEL}, {MB_YESNO | MB_ICONQUESTION, 1, IDNO},
                          {MB_YESNOCANCEL, 0, IDYES}, {MB_ABORTRETRYIGNORE, 2, IDIGNORE},
                          {MB_RETRYCANCEL, 0, IDRETRY}, {MB_CANCELTRYCONTINUE, 2, IDCONTINUE}};
    for (const Case& c : cases) {
        bool clicked = false;
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            EXPECT_EQ(r.kind, osui::ModalKind::MessageBox);
            EXPECT_EQ(r.text, L"Save?");
            if (!clicked) {
                // The index is turned into an id through the button list for these flags, and the
                // result is compared with a constant written in the table. MB_ABORTRETRYIGNORE
                // with index 2 has to end in IDIGNORE.
                auto buttons = osui::MessageBoxButtons(c.flags);
                ClickControl(r.window, buttons[static_cast<size_t>(c.click)].second);
                // Set after the click so that a further question does not look for a button in a
                // box that is already closing.
                clicked = true;
            }
            return std::nullopt;
        });
        EXPECT_EQ(MessageBoxW(nullptr, L"Save?", L"Board", c.flags), c.want) << c.flags;
    }
}

TEST_F(DialogTest, FileAndColourDialogsAreAnsweredThroughTheSeam) {
    AnswerModals([](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind == osui::ModalKind::FileDialog) {
            EXPECT_TRUE(r.file->save);
            // The answer travels in the request: the callback fills in the path or the colour, and
            // the non-zero return value says that the dialog was accepted.
            r.path = L"/tmp/page.png";
            return 1;
        }
        r.color = RGB(1, 2, 3);
        return 1;
    });
    osui::FileDialogRequest req;
    req.save = true;
    req.filter = L"Pictures|*.png";
    EXPECT_EQ(osui::ShowFileDialog(nullptr, req), std::optional<std::wstring>(L"/tmp/page.png"));
    EXPECT_EQ(osui::ShowColorDialog(nullptr, 0), std::optional<COLORREF>(RGB(1, 2, 3)));
    // Zero stands for a cancelled dialog, which the caller sees as an empty optional.
    AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return 0; });
    EXPECT_FALSE(osui::ShowFileDialog(nullptr, req));
}

osui::Pixels Picture(int w, int h, uint32_t argb) {
    osui::Pixels p;
    p.width = w, p.height = h;
    // One value per pixel, row after row, so pixel (x, y) is at y * w + x. The cast makes the
    // product a size_t before it is used as a length.
    p.argb.assign(static_cast<size_t>(w) * h, argb);
    return p;
}

TEST_F(DialogTest, ALayeredWindowShowsThePushedPictureWithItsAlpha) {
    HWND under = CreateWindowExW(0, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, 0, nullptr);
    HWND w = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 50, 50, 20, 10,
                             nullptr, 0, nullptr);
    RunUntilIdle();
    // Alpha is 0x80, so red is stored already scaled by it and may not exceed it.
    osui::Pixels pic = Picture(20, 10, 0x80400000u);  // half-transparent dark red, premultiplied
    pic.argb[0] = 0;                                  // a fully transparent corner
    // The window was created at (50, 50), so the push moves it as well as filling it.
    POINT dst{60, 60};
    SIZE size{20, 10};
    ASSERT_TRUE(osui::UpdateLayeredWindowPixels(w, &dst, &size, pic, POINT{0, 0}, 0, 254, ULW_ALPHA));
    osui::Pixels shown = osui::GrabWindowPixels(w);
    ASSERT_EQ(shown.width, 20);
    // The constant alpha of 254 scales alpha and colour alike, rounding down: 128 * 254 / 255
    // gives 127, and 64 * 254 / 255 gives 63.
    EXPECT_EQ(shown.At(5, 5) >> 24, 0x80u * 254 / 255);
    EXPECT_EQ((shown.At(5, 5) >> 16) & 0xFF, 0x40u * 254 / 255);
    EXPECT_EQ(shown.At(0, 0), 0u);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 60);
    // The mouse goes through the transparent pixel to the window beneath.
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), under);
    // Screen point (65, 65) is pixel (5, 5), which is half transparent; any alpha above zero is
    // expected to catch the mouse here.
    EXPECT_EQ(WindowFromPoint(POINT{65, 65}), w);
    DestroyWindow(w);
    DestroyWindow(under);
}

// A picture pushed while hidden is what the window shows once shown or invalidated: the default erase
// leaves it (the writing layer came up opaque white over the board); after SetLayeredWindowAttributes the
// window paints again and its erase fills the background.
TEST_F(DialogTest, ShowingOrInvalidatingALayeredWindowKeepsItsPushedPicture) {
    HWND w = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST, L"CWnd", L"", WS_POPUP, 0, 0, 20, 10, nullptr, 0, nullptr);
    // Alpha 1 is nearly invisible, yet differs both from a cleared 0 and from the white an erase
    // would leave, so either mistake shows in the pixel.
    osui::Pixels pic = Picture(20, 10, 0x01010101u);  // all but clear
    // Row 5, column 5 of a picture 20 wide, which is index 105.
    pic.argb[5 * 20 + 5] = 0xFF1D5EA8u;
    SIZE size{20, 10};
    // No destination is passed, so this push concerns the size and the picture, not the position.
    ASSERT_TRUE(osui::UpdateLayeredWindowPixels(w, nullptr, &size, pic, POINT{0, 0}, 0, 255, ULW_ALPHA));
    ShowWindow(w, SW_SHOWNA);
    RunUntilIdle();
    EXPECT_EQ(osui::GrabWindowPixels(w).At(1, 1), 0x01010101u) << "shown";
    // TRUE asks for the background to be erased, the step that could paint over the pushed
    // picture.
    InvalidateRect(w, nullptr, TRUE);
    RunUntilIdle();
    osui::Pixels shown = osui::GrabWindowPixels(w);
    EXPECT_EQ(shown.At(1, 1), 0x01010101u) << "invalidated";
    EXPECT_EQ(shown.At(5, 5), 0xFF1D5EA8u);
    // From here on the window is composed from its own painting, so the same invalidation must now
    // give white.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA));
    InvalidateRect(w, nullptr, TRUE);
    RunUntilIdle();
    EXPECT_EQ(osui::GrabWindowPixels(w).At(1, 1), 0xFFFFFFFFu) << "painted again: the class's white";
    DestroyWindow(w);
}

TEST_F(DialogTest, AColourKeyMakesThatColourTransparent) {
    HWND w = CreateWindowExW(WS_EX_LAYERED, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, 0, nullptr);
    // The alpha of 0 has no effect because LWA_ALPHA is not among the flags; with it the window
    // would be invisible.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, RGB(255, 0, 255), 0, LWA_COLORKEY));
    RunUntilIdle();  // the default erase paints white
    osui::Pixels before = osui::GrabWindowPixels(w);
    // White is not the key colour, so it stays opaque. This shows that the later transparency
    // comes from the colour and not from the window's style.
    EXPECT_EQ(before.At(3, 3), 0xFFFFFFFFu);
    osui::Pixels magenta = Picture(10, 10, 0xFFFF00FFu);
    // Index 1 is pixel (1, 0), the one pixel that does not match the key and so must come through
    // unchanged.
    magenta.argb[1] = 0xFF00FF00u;
    ASSERT_TRUE(osui::UpdateLayeredWindowPixels(w, nullptr, nullptr, magenta, POINT{0, 0}, RGB(255, 0, 255), 255, ULW_COLORKEY));
    osui::Pixels shown = osui::GrabWindowPixels(w);
    EXPECT_EQ(shown.At(0, 0), 0u);
    EXPECT_EQ(shown.At(1, 0), 0xFF00FF00u);
    DestroyWindow(w);
}

// Stands in as the owner of an owner-drawn menu: it gives each item a fixed size of 120 by 30 and
// records the ids it is asked to measure and draw, in order.
class MenuOwner : public CWnd {
public:
    std::vector<UINT> measured, drawn;

protected:
    void OnMeasureItem(int, MEASUREITEMSTRUCT* mis) override {
        measured.push_back(mis->itemID);
        mis->itemWidth = 120;
        mis->itemHeight = 30;
    }
    void OnDrawItem(int, DRAWITEMSTRUCT* dis) override {
        EXPECT_EQ(dis->CtlType, ODT_MENU);
        drawn.push_back(dis->itemID);
        EXPECT_EQ(dis->rcItem.bottom - dis->rcItem.top, 30);
        // Item 102 is the one appended with MF_CHECKED, so its state must arrive with the draw
        // request.
        if (dis->itemID == 102) {
            EXPECT_TRUE(dis->itemState & ODS_CHECKED);
        }
    }
};

TEST_F(DialogTest, AnOwnerDrawnPopupMenuIsMeasuredDrawnAndReturnsTheChosenId) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
    HMENU menu = CreatePopupMenu();
    // With MF_OWNERDRAW the last argument is the item's own data and not a text, so the number is
    // never read as a pointer to a string.
    AppendMenuW(menu, MF_OWNERDRAW, 101, reinterpret_cast<const wchar_t*>(11));
    AppendMenuW(menu, MF_OWNERDRAW | MF_CHECKED, 102, reinterpret_cast<const wchar_t*>(12));
    AppendMenuW(menu, MF_OWNERDRAW | MF_GRAYED, 103, reinterpret_cast<const wchar_t*>(13));
    int round = 0;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        EXPECT_EQ(r.kind, osui::ModalKind::PopupMenu);
        // Clicks are sent on the second question alone; on the others the loop just goes on. The
        // checks inside are EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        if (++round == 2) {
            RECT item;
            // Positions count from zero, so 2 is item 103 and 1 is item 102. If the grayed item
            // closed the menu, the second click could not choose 102.
            EXPECT_TRUE(GetMenuItemRect(r.window, menu, 2, &item));  // grayed: a click does nothing
            Input::Click(POINT{item.left + 5, item.top + 5});
            EXPECT_TRUE(GetMenuItemRect(r.window, menu, 1, &item));
            Input::Click(POINT{item.left + 5, item.top + 5});
        }
        return std::nullopt;
    });
    // TPM_RETURNCMD makes the chosen id the return value.
    auto chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 40, 50, 0, owner.m_hWnd, nullptr);
    EXPECT_EQ(chosen, 102);
    EXPECT_EQ(owner.measured, (std::vector<UINT>{101, 102, 103}));
    // Items may be drawn again as the highlight moves, so the count is a lower bound and only the
    // first three entries are compared.
    ASSERT_GE(owner.drawn.size(), 3u);
    EXPECT_EQ(std::vector<UINT>(owner.drawn.begin(), owner.drawn.begin() + 3), (std::vector<UINT>{101, 102, 103}));
    // The return value is the state before the call, which also shows that the check mark was
    // still set.
    EXPECT_EQ(CheckMenuItem(menu, 102, MF_UNCHECKED), MF_CHECKED);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
}

TEST_F(DialogTest, APressOutsideDismissesTheMenu) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 5, L"Copy");
    bool clicked = false;
    AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> {
        // The point lies inside the owner's 300 by 300 window but away from the small menu opened
        // at (10, 10).
        if (!clicked) Input::Click(POINT{280, 280}), clicked = true;
        return std::nullopt;
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner.m_hWnd, nullptr), 0);
    DestroyMenu(menu);
}

// A window that hears which menus are about to show and which commands arrive.
class CommandWindow : public CWnd {
public:
    std::vector<std::pair<HMENU, int>> initialised;
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        // For this message wp is the menu about to open and lp its position in the parent menu, so
        // "Recent" is recorded with 1.
        if (msg == WM_INITMENUPOPUP) initialised.emplace_back(reinterpret_cast<HMENU>(wp), static_cast<int>(lp));
        // A menu command has zero in the high word of wp, so the whole value is the item's id.
        if (msg == WM_COMMAND) commands.push_back(static_cast<UINT>(wp));
        // Recording does not consume the message; the base class still handles it.
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// File (New, Recent > One, Two) and a plain Help item.
struct NestedMenu {
    HMENU top = CreatePopupMenu(), recent = CreatePopupMenu();
    NestedMenu() {
        AppendMenuW(recent, MF_STRING, 21, L"One");
        AppendMenuW(recent, MF_STRING, 22, L"Two");
        AppendMenuW(top, MF_STRING, 11, L"New");
        // With MF_POPUP the id argument carries the submenu's handle.
        AppendMenuW(top, MF_POPUP, reinterpret_cast<uintptr_t>(recent), L"Recent");
    }
    ~NestedMenu() {
        DestroyMenu(top);
        DestroyMenu(recent);
    }
    POINT Centre(HWND menuWindow, HMENU menu, UINT position) const {
        // The same menu window is passed for the top menu and for its submenu; the menu handle
        // tells which one's item is meant. A submenu's items can be located once it is open.
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(menuWindow, menu, position, &r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(DialogTest, ASubmenuOpensFromItsItemAndItsItemsAreChosenByMouseOrKeys) {
    CommandWindow owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
    NestedMenu m;
    // Shared by the three answerers below and set back before each, so that every menu gets its
    // input once.
    bool done = false;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (done) return std::nullopt;
        done = true;
        Input::Move(m.Centre(r.window, m.top, 1));  // resting on "Recent" opens it at its right
        // Fetched after the move, because the submenu has to be open before its items have a place
        // on the screen.
        const POINT two = m.Centre(r.window, m.recent, 1);
        RECT recent{};
        GetMenuItemRect(r.window, m.top, 1, &recent);
        EXPECT_GE(two.x, recent.right);
        Input::Click(m.Centre(r.window, m.top, 1));  // a click on a submenu item chooses nothing
        Input::Click(two);
        return std::nullopt;
    });
    EXPECT_EQ(TrackPopupMenu(m.top, TPM_RETURNCMD, 20, 20, 0, owner.m_hWnd, nullptr), 22);
    // Checked before the next menu is tracked, since the owner's list keeps growing. Each menu is
    // announced once, although "Recent" was both hovered and clicked.
    EXPECT_EQ(owner.initialised, (std::vector<std::pair<HMENU, int>>{{m.top, 0}, {m.recent, 1}}));

    done = false;
    AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> {
        if (done) return std::nullopt;
        done = true;
        for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN}) Input::Key(key);
        return std::nullopt;
    });
    // Down twice: "Recent"; Right opens it on "One"; Down: "Two"; Left closes it; Right opens it again on
    // "One", which Enter chooses.
    EXPECT_EQ(TrackPopupMenu(m.top, TPM_RETURNCMD, 20, 20, 0, owner.m_hWnd, nullptr), 21);

    done = false;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (done) return std::nullopt;
        done = true;
        Input::Move(m.Centre(r.window, m.top, 1));
        // The first Escape closes the submenu and the second the top menu, which then returns 0
        // for nothing chosen.
        Input::Key(VK_ESCAPE);  // closes the whole menu from the top level only
        Input::Key(VK_ESCAPE);
        return std::nullopt;
    });
    EXPECT_EQ(TrackPopupMenu(m.top, TPM_RETURNCMD, 20, 20, 0, owner.m_hWnd, nullptr), 0);
}

TEST_F(DialogTest, AMenuBarStandsOverTheClientAreaAndItsItemsOpenTheirMenusOrSendTheirCommand) {
    CommandWindow owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400}, nullptr, 0));
    NestedMenu m;
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<uintptr_t>(m.top), L"File");
    AppendMenuW(bar, MF_STRING, 99, L"Help");
    ASSERT_TRUE(SetMenu(owner.m_hWnd, bar));
    EXPECT_EQ(GetMenu(owner.m_hWnd), bar);
    RECT client{};
    owner.GetClientRect(&client);
    // The window is 300 high, and the bar takes its height from the client area, which therefore
    // also starts that much lower on the screen.
    EXPECT_EQ(client.bottom, 300 - GetSystemMetrics(SM_CYMENU));
    POINT origin{0, 0};
    ClientToScreen(owner.m_hWnd, &origin);
    EXPECT_EQ(origin.y, 100 + GetSystemMetrics(SM_CYMENU));

    RECT file{}, help{};
    ASSERT_TRUE(GetMenuBarItemRect(owner.m_hWnd, 0, &file));
    ASSERT_TRUE(GetMenuBarItemRect(owner.m_hWnd, 1, &help));
    // Bar item rectangles are in screen coordinates, so the top is the window's own 100.
    EXPECT_EQ(file.top, 100);
    EXPECT_EQ(file.bottom, 100 + GetSystemMetrics(SM_CYMENU));
    EXPECT_GE(help.left, file.right);
    RECT none{};
    // The bar has items 0 and 1; a position past the last one is refused.
    EXPECT_FALSE(GetMenuBarItemRect(owner.m_hWnd, 2, &none));

    RECT shownAt{};
    // Installed before the click on "File", because the menu that click opens runs its own loop
    // and asks from there.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        GetWindowRect(r.window, &shownAt);
        Input::Click(m.Centre(r.window, m.top, 0));  // "New"
        return std::nullopt;
    });
    Input::Click(POINT{file.left + 5, file.top + 5});
    RunUntilIdle();
    EXPECT_EQ(shownAt.left, file.left);  // the menu opens under its bar item
    EXPECT_EQ(shownAt.top, file.bottom);
    Input::Click(POINT{help.left + 5, help.top + 5});
    RunUntilIdle();
    // "New" arrives from the opened menu, while "Help" has no submenu and sends its command
    // straight from the bar.
    EXPECT_EQ(owner.commands, (std::vector<UINT>{11, 99}));

    ASSERT_TRUE(SetMenu(owner.m_hWnd, nullptr));
    owner.GetClientRect(&client);
    EXPECT_EQ(client.bottom, 300);
    // Taking the bar off the window does not destroy it, so the test does that itself.
    EXPECT_TRUE(IsMenu(bar));
    DestroyMenu(bar);
}

TEST_F(DialogTest, TheClipboardRoundTripsTextPicturesAndOwnFormats) {
    UINT format = RegisterClipboardFormatW(L"Quillray_Formate");
    // Registered formats have ids from 0xC000 up, apart from the predefined ones, and the same
    // name in another case gives the same id.
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(L"quillray_formate"), format);
    EXPECT_FALSE(osui::SetClipboardText(L"closed")) << "writing needs the clipboard open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The clipboard can be held open once at a time, so a second open fails until CloseClipboard.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EmptyClipboard();
    osui::Pixels pic = Picture(3, 2, 0xFF102030u);
    // The last pixel of the 3 by 2 picture is half transparent, so the comparison below also shows
    // that alpha survives.
    pic.argb[5] = 0x80402010u;
    EXPECT_TRUE(osui::SetClipboardText(L"Tafel \u00e9"));
    EXPECT_TRUE(osui::SetClipboardPicture(pic));
    EXPECT_TRUE(osui::SetClipboardBytes(format, {1, 2, 3}));
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    // Read after CloseClipboard: unlike writing, these reads are expected to work without opening
    // it again.
    EXPECT_EQ(osui::GetClipboardText(), std::optional<std::wstring>(L"Tafel \u00e9"));
    auto back = osui::GetClipboardPicture();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->argb, pic.argb);
    EXPECT_EQ(osui::GetClipboardBytes(format), (std::optional<std::vector<uint8_t>>{{1, 2, 3}}));
}

TEST_F(DialogTest, ScreenMetricsFollowTheInjectedMonitors) {
    SetScreenSize(1024, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    // Each entry holds the monitor's area, its work area and whether it is the primary one. The
    // second stands to the right, from 1280 to 3200, which makes the virtual screen 3200 wide.
    osui::SetMonitorsForTests({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true}, {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1080}, false}});
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // The work area is that of the primary monitor, whose last 40 rows are reserved: 1024 - 40 =
    // 984.
    EXPECT_EQ(work.bottom, 984);
    // The size has to be filled in before the call, as GetMonitorInfoW uses it to tell which
    // structure it was given.
    MONITORINFO mi{sizeof mi, {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{2000, 10}, MONITOR_DEFAULTTONULL), &mi));
    EXPECT_EQ(mi.rcMonitor.left, 1280);
    EXPECT_EQ(mi.dwFlags, 0u);
    // MONITOR_DEFAULTTONULL gives null for a point on no monitor, instead of falling back to the
    // nearest or the primary one.
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
}

}  // namespace
