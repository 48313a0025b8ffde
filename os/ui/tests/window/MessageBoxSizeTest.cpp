// A message box is as large as its text: the whole text shows in it (a long path broken, not cut), its
// buttons lie below the text, and the box is centred on its owner inside the work area.
#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <cwctype>

#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Screens.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

constexpr int kTextId = 0xFFFF;  // the box's text control
constexpr RECT kScreen{0, 0, 1280, 800};
constexpr RECT kWork{0, 0, 1280, 760};  // a panel along the bottom

const std::wstring kLongPath =
    L"/home/teacher/Documents/Lessons/2026-2027/Physics/Term one/Unit 4 - Waves and optics/"
    L"Week 12 revision lesson with the whole class, second attempt after the projector failed/board.qvb";
// A file name with no place to break a line at.
const std::wstring kUnbrokenName =
    L"Week_12_revision_lesson_with_the_whole_class_second_attempt_after_the_projector_failed_in_the_morning_"
    L"and_the_boards_had_to_be_drawn_again.qvb";
const std::wstring kBoardUnreadable =
    L"The drawing board \"" + kLongPath + L"\" could not be read: the page list of page 3 is damaged or cut short.";

RECT InClient(HWND box, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(box, &tl);
    ScreenToClient(box, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::wstring WithoutSpaces(std::wstring s) {
    std::erase_if(s, [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; });
    return s;
}

bool Dark(uint32_t c) { return ((c >> 16) & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && (c & 0xFF) < 128; }

// Text drawn past the control's edge is cut there: its ink then reaches the last columns or rows.
bool InkAtTheFarEdges(HWND control) {
    const osui::Pixels p = osui::GrabWindowPixels(control);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((x >= p.width - 2 || y >= p.height - 2) && Dark(p.At(x, y))) return true;
    return false;
}

struct Seen {
    RECT box{}, client{}, text{};
    std::wstring shown;
    bool cutInk = false;
    std::vector<RECT> buttons;
};

Seen Look(HWND box, UINT flags) {
    Seen s;
    GetWindowRect(box, &s.box);
    GetClientRect(box, &s.client);
    const HWND text = GetDlgItem(box, kTextId);
    s.text = InClient(box, text);
    wchar_t shown[4096] = {};
    GetWindowTextW(text, shown, 4096);
    s.shown = shown;
    s.cutInk = InkAtTheFarEdges(text);
    for (const auto& b : osui::MessageBoxButtons(flags)) s.buttons.push_back(InClient(box, GetDlgItem(box, b.second)));
    return s;
}

// The height and width the text control's own drawing needs for `shown` at its width: word-wrapped in
// the font it draws in (the system's font, on an image).
QRect NeededFor(const std::wstring& shown, int width) {
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetrics metrics(QFont(QFont(), &device), &device);
    return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                QString::fromStdWString(shown));
}

class MessageBoxSize : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        osui::SetMonitorsForTests({{kScreen, kWork, true}});
    }
    void TearDown() override {
        osui::SetMonitorsForTests({});
        UiTest::TearDown();
    }
    // Shows the box and looks at it once it is drawn; Return's answer ends it.
    Seen Show(HWND owner, const std::wstring& text, UINT flags) {
        Seen seen;
        int asked = 0;
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            EXPECT_EQ(r.text, text) << "the answerer is told the text as given";
            if (asked++ == 0) return std::nullopt;  // not drawn yet
            seen = Look(r.window, flags);
            return IDOK;
        });
        EXPECT_EQ(MessageBoxW(owner, text.c_str(), L"Board", flags), IDOK);
        EXPECT_EQ(asked, 2);
        return seen;
    }
};

TEST_F(MessageBoxSize, TheWholeTextShowsAboveTheButtonsInsideTheWorkArea) {
    struct Case {
        const char* name;
        std::wstring text;
        UINT flags;
    };
    const Case cases[] = {{"short", L"Save the board?", MB_YESNOCANCEL},
                          {"unreadable board", kBoardUnreadable, MB_OK | MB_ICONERROR},
                          {"unbroken name", L"The drawing board \"" + kUnbrokenName + L"\" could not be read.", MB_OK},
                          {"lines of their own", L"Could not open:\n" + kLongPath + L"\n\nTry again?", MB_RETRYCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen s = Show(nullptr, c.text, c.flags);
        EXPECT_TRUE(Inside(s.box, kWork));
        EXPECT_NEAR((s.box.left + s.box.right) / 2, 640, 1) << "centred on the work area";
        EXPECT_NEAR((s.box.top + s.box.bottom) / 2, 380, 1);
        EXPECT_LE(s.box.right - s.box.left, 1280 * 3 / 4) << "long lines wrap well inside the screen's width";
        EXPECT_TRUE(Inside(s.text, s.client));
        EXPECT_EQ(WithoutSpaces(s.shown), WithoutSpaces(c.text)) << "nothing of the text is left out";
        const QRect need = NeededFor(s.shown, s.text.right - s.text.left);
        EXPECT_LE(need.width(), s.text.right - s.text.left) << "no line runs past the right edge";
        EXPECT_LE(need.height(), s.text.bottom - s.text.top) << "no line falls below the bottom";
        EXPECT_FALSE(s.cutInk) << "no glyph is cut at the text's edges";
        for (const RECT& b : s.buttons) {
            EXPECT_TRUE(Inside(b, s.client));
            EXPECT_GE(b.top, s.text.bottom) << "the buttons are below the text";
        }
    }
}

TEST_F(MessageBoxSize, ATextTallerThanTheWorkAreaGivesABoxNoLargerThanIt) {
    std::wstring tall;
    for (int i = 0; i < 80; ++i) tall += kBoardUnreadable + L"\n";
    const Seen s = Show(nullptr, tall, MB_OKCANCEL);
    EXPECT_TRUE(Inside(s.box, kWork));
    for (const RECT& b : s.buttons) {
        EXPECT_TRUE(Inside(b, s.client)) << "the buttons stay in the box";
        EXPECT_GE(b.top, s.text.bottom);
    }
}

TEST_F(MessageBoxSize, TheBoxIsCentredOnItsOwnerAndKeptInTheWorkArea) {
    struct Case {
        RECT owner;
        bool centred;  // else it is moved to lie inside the work area
    };
    const Case cases[] = {{RECT{100, 100, 700, 500}, true}, {RECT{1000, 680, 1280, 800}, false}};
    for (const Case& c : cases) {
        const RECT& o = c.owner;
        HWND owner = CreateWindowExW(0, L"Message", L"", WS_POPUP | WS_VISIBLE, o.left, o.top, o.right - o.left,
                                     o.bottom - o.top, nullptr, 0, nullptr);
        ASSERT_TRUE(owner);
        const Seen s = Show(owner, kBoardUnreadable, MB_OK);
        EXPECT_TRUE(Inside(s.box, kWork));
        if (c.centred) {
            EXPECT_NEAR((s.box.left + s.box.right) / 2, (o.left + o.right) / 2, 1);
            EXPECT_NEAR((s.box.top + s.box.bottom) / 2, (o.top + o.bottom) / 2, 1);
        } else {
            EXPECT_EQ(s.box.right, kWork.right);
            EXPECT_EQ(s.box.bottom, kWork.bottom);
        }
        DestroyWindow(owner);
    }
}

}  // namespace
