/*
 * Clicks, grips, native windows, stored records and copies of the page's buttons are exercised
 * here without the board itself. A click is a flag: setPutDown(1) arms a button, and animate()
 * carries the click out on the linked figures and clears the flag when the work is done. Links
 * have two ends, the button's list of figures and the figure's list of buttons, and both must
 * agree after reading, undo and deletion. Record tests write to memory and read back at a chosen
 * version. The scroll position is shared state, so whatever sets it puts it back to zero.
 */
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>
#include <osui/Controls.h>
#include <osui/Window.h>

#include <cstring>
#include <memory>
#include <vector>

#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/Buttons.h"
#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// Sets both ends of the link, since addVarShape and addButtonShape each write one side. With an
// end missing, a figure or button that is destroyed could not take itself out of the other's list.
void link(GSButton& button, GShape& figure) {
    button.addVarShape(&figure);
    figure.addButtonShape(&button);
}

TEST(Buttons, DefaultsOfEachKind) {
    GSButton plain;
    int w = 0, h = 0;
    plain.getSize(w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 30);
    // Captions are bytes in the font's character set, 134 (GB2312). The negative font height asks
    // for a character height of 29 rather than a cell height.
    EXPECT_STREQ(plain.getCaption(), "\xC3\xFC\xC1\xEE\xB0\xB4\xC5\xA5");
    EXPECT_STREQ(plain.getScript(), "");
    EXPECT_EQ(plain.getFont().lfHeight, -29);
    EXPECT_EQ(plain.getFont().lfWeight, 400);
    EXPECT_EQ(plain.getFont().lfCharSet, 134);
    EXPECT_EQ(plain.getPutDown(), 0);
    EXPECT_EQ(plain.getWnd(), nullptr);
    GSHttpButton linkButton;
    linkButton.getSize(w, h);
    EXPECT_EQ(w, 80);
    EXPECT_STREQ(linkButton.getCaption(), "\xC1\xB4\xBD\xD3");
    EXPECT_STREQ(linkButton.getHttpUrl(), "");  // the board asks for the address
    GSAniButton ani;
    EXPECT_FLOAT_EQ(ani.getAffect(), 0.01f);
    EXPECT_EQ(ani.getAniReturn(), 1);
    EXPECT_FLOAT_EQ(ani.getEndValue(), 1.0f);
}

TEST(Buttons, SetSizeKeepsTheGripAsHighAsTheWindow) {
    GSButton button;
    button.setRect(RECT{10, 20, 20, 50});
    button.setSize(120, 40);
    EXPECT_EQ(button.getRect().bottom, 60);
}

TEST(Buttons, AddingAFigureTwiceKeepsOneEntry) {
    GSPoint p;  // the button goes first: it names the figure, which does not name it
    GSButton button;
    EXPECT_TRUE(button.addVarShape(&p));
    EXPECT_FALSE(button.addVarShape(&p));
    EXPECT_FALSE(button.addVarShape(nullptr));
    EXPECT_EQ(button.getVarShapes(), (std::list<GShape*>{&p}));
}

TEST(Buttons, AClickIsConsumedOnlyWhenPutDown) {
    GSVisableButton button;
    GSPoint p;
    link(button, p);
    // Without the flag animate() does nothing. With it, the button turns the figure's visibility
    // over and drops the flag, so a second click shows the point again.
    EXPECT_EQ(button.animate(), 0);
    EXPECT_TRUE(p.getShow());  // no click, nothing done
    button.setPutDown(1);
    EXPECT_EQ(button.animate(), 0);
    EXPECT_FALSE(p.getShow());
    EXPECT_EQ(button.getPutDown(), 0);
    button.setPutDown(1);
    button.animate();
    EXPECT_TRUE(p.getShow());
}

// A step button over three show/hide buttons, each with a figure of its own.
TEST(Buttons, StepButtonShowsOneGroupAfterAnother) {
    GSGroupVisableButton step;
    GSVisableButton groups[3];
    GSPoint figures[3];
    for (int i = 0; i < 3; ++i) {
        link(groups[i], figures[i]);
        link(step, groups[i]);
    }
    GSPoint stranger;  // not a show/hide button: counted, never shown or hidden
    // Each click adds 1 to the count, wraps it at the number of linked entries and shows that
    // group while hiding the others. The count starts at 0, so the first click brings up group 1,
    // and group 0 comes with the third, when 3 wraps to 0.
    struct Click {
        int count;
        bool shown[3];
    } clicks[] = {{1, {false, true, false}}, {2, {false, false, true}}, {0, {true, false, false}}};
    for (const Click& c : clicks) {
        step.setPutDown(1);
        EXPECT_EQ(step.animate(), 0);
        EXPECT_EQ(step.getCount(), c.count);
        EXPECT_EQ(step.getPutDown(), 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(figures[i].getShow(), c.shown[i]) << c.count << " " << i;
    }
    link(step, stranger);
    stranger.setShow(false);
    // There are four entries now, so three clicks take the count from 0 to 3. That place belongs
    // to the plain point, which has no group to show, and all three groups end up hidden.
    step.setPutDown(1);
    step.animate();
    EXPECT_EQ(step.getCount(), 1);
    EXPECT_FALSE(stranger.getShow());
    step.setPutDown(1);
    step.animate();
    step.setPutDown(1);
    step.animate();  // the fourth entry
    EXPECT_EQ(step.getCount(), 3);
    for (const GSPoint& f : figures) EXPECT_FALSE(f.getShow());
}

TEST(Buttons, StepButtonWithoutFiguresKeepsCountZero) {
    GSGroupVisableButton step;
    // With no entries there is nothing to wrap the count by; the click is still used up.
    step.setPutDown(1);
    EXPECT_EQ(step.animate(), 0);
    EXPECT_EQ(step.getCount(), 0);
    EXPECT_EQ(step.getPutDown(), 0);
}

TEST(Buttons, AnimationButtonStepsPointsOnPaths) {
    GSAniButton button;
    GSPolyPoint a, b;
    GSPoint other;
    link(button, a);
    link(button, other);
    link(button, b);
    button.setAniReturn(2);
    // The affect is the step per call and the end value the stopping place: b goes 0, 0.25, 0.5.
    // The returned number counts the linked path points, moved or not, so it is 2 even with a
    // already at its end, and the plain point is left out.
    button.setAffect(0.25f);
    button.setEndValue(0.5f);
    a.setStartDist(0.5f);  // already there
    b.setStartDist(0.0f);
    button.setPutDown(1);
    EXPECT_EQ(button.animate(), 2);
    EXPECT_FLOAT_EQ(b.getStartDist(), 0.25f);
    EXPECT_EQ(button.getPutDown(), 1);  // b still moves
    EXPECT_EQ(button.animate(), 2);
    EXPECT_FLOAT_EQ(b.getStartDist(), 0.5f);
    // Both at the end: counted once more, then the button stops.
    EXPECT_EQ(button.animate(), 2);
    EXPECT_EQ(button.getPutDown(), 0);
    EXPECT_EQ(button.animate(), 0);
}

TEST(Buttons, KindsThatStepNothingAnswerZero) {
    GSPolyPoint onPath;
    GSPoint plainPoint;
    GSAniButton ani;
    link(ani, plainPoint);
    GSVisableButton shows;
    GSGroupVisableButton steps;
    GSHttpButton opens;
    GSButton base;
    for (GSButton* b : std::initializer_list<GSButton*>{&ani, &shows, &steps, &opens, &base}) {
        link(*b, onPath);
        b->setPutDown(1);
    }
    // Both ends are undone by hand, which leaves the animation button only a figure it cannot
    // step.
    ani.deleteVarShape(&onPath);
    onPath.deleteButtonShape(&ani);
    for (GSButton* b : std::initializer_list<GSButton*>{&ani, &shows, &steps, &opens, &base}) {
        EXPECT_EQ(b->animate(), 0) << b->type();
        if (b != &base) {
            EXPECT_EQ(b->getPutDown(), 0) << b->type();
        }
    }
}

TEST(Buttons, TheGripAnswersNineStrictlyInside) {
    GSButton button;
    button.setRect(RECT{100, 50, 110, 80});
    struct Case {
        POINT pt;
        int code;
    } cases[] = {{{100, 60}, 0}, {{101, 60}, 9}, {{109, 79}, 9}, {{110, 60}, 0}, {{105, 50}, 0}, {{105, 80}, 0}};
    // The sides of the grip do not count, and the 5 passed as reach does not widen it: x = 100 and
    // x = 110 miss, 101 and 109 hit.
    for (const Case& c : cases) EXPECT_EQ(button.InPoint(c.pt, nullptr, 5), c.code) << c.pt.x << "," << c.pt.y;
    setScallPosition(GVector2(20, 10));
    // The scroll is added to the client point: (85, 45) becomes (105, 55), inside the grip, and
    // (105, 60) becomes (125, 70), outside. The band {79, 39, 91, 71} likewise becomes {99, 49,
    // 111, 81}, which holds the grip with a pixel to spare on every side; from 80 its left side
    // meets the grip's at 100.
    EXPECT_EQ(button.InPoint(POINT{85, 45}, nullptr, 5), 9);
    EXPECT_EQ(button.InPoint(POINT{105, 60}, nullptr, 5), 0);
    EXPECT_TRUE(button.IntersectRect(RECT{79, 39, 91, 71}));
    EXPECT_FALSE(button.IntersectRect(RECT{80, 39, 91, 71}));  // the grip's side on the band: not inside
    setScallPosition(GVector2(0, 0));
}

TEST(Buttons, MovingNeedsThePermissionEachTime) {
    GSButton button;
    button.setRect(RECT{10, 10, 20, 40});
    button.setEnableChanged(true);
    // The sum is cut to a whole number, not the shift: 10 - 3.2 = 6.8 gives 6, where cutting -3.2
    // first would give 7. The move also uses up the permission, so the second call changes
    // nothing.
    button.change(GVector2(5.7f, -3.2f), 0);
    const RECT r = button.getRect();
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 25);
    EXPECT_EQ(r.bottom, 36);
    EXPECT_FALSE(button.getEnableChanged());
    button.change(GVector2(5, 5), 0);
    EXPECT_EQ(button.getRect().left, 15);
}

// The board's push-button windows, offscreen.
class ButtonWindows : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        frame.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
        board = frame.m_hWnd;
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override {
        setScallPosition(GVector2(0, 0));
        frame.DestroyWindow();
        wbtesting::UiTest::TearDown();
    }
    // Gives the button a child window whose control id is kControlBase plus the index 3 that
    // setPtr also gets. Its size of 50 by 20 differs from the button's own, so updateWindow has
    // something to correct. From here on the button destroys the window when it is hidden or
    // deleted.
    HWND push(GSButton& button) {
        HWND w = CreateWindowExW(0, WC_BUTTON, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, board,
                                 GSButton::kControlBase + 3, nullptr);
        button.setPtr(w, 3);
        return w;
    }
    // GetWindowRect answers in screen coordinates, so the corner is turned into board coordinates
    // and the size, which does not depend on the origin, is added to it.
    RECT placed(HWND w) const {
        RECT r{0, 0, 0, 0};
        GetWindowRect(w, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(board, &corner);
        return RECT{corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top)};
    }
    CWnd frame;
    HWND board = nullptr;
};

TEST_F(ButtonWindows, UpdateWindowPlacesItRightOfTheGripLessTheScroll) {
    GSButton button;
    HWND w = push(button);
    button.setRect(RECT{100, 50, 110, 80});
    button.setCaption("\xC1\xB4\xBD\xD3");
    setScallPosition(GVector2(30, 20));
    // The window goes to the grip's right side less the scroll: x = 110 - 30 = 80 and y = 50 - 20
    // = 30, with the button's own size of 100 by 30. The caption's bytes reach the window as wide
    // characters.
    button.updateWindow();
    const RECT r = placed(w);
    EXPECT_EQ(r.left, 80);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 30);
    wchar_t text[16] = {};
    GetWindowTextW(w, text, 16);
    EXPECT_STREQ(text, L"\u94FE\u63A5");
    // A move keeps the window's own size.
    MoveWindow(w, r.left, r.top, 60, 25, TRUE);
    button.setEnableChanged(true);
    // The move shifts the window too, with no updateWindow in between: 80 + 10 = 90 and 30 + 5 =
    // 35.
    button.change(GVector2(10, 5), 0);
    const RECT moved = placed(w);
    EXPECT_EQ(moved.left, 90);
    EXPECT_EQ(moved.top, 35);
    EXPECT_EQ(moved.right - moved.left, 60);
}

TEST_F(ButtonWindows, HidingDestroysTheWindowButNotTheFigure) {
    GSVisableButton button;
    HWND w = push(button);
    button.setShow(true);
    EXPECT_TRUE(IsWindow(w));
    button.setShow(false);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(button.getWnd(), nullptr);
    EXPECT_FALSE(button.getShow());
    button.setShow(true);
    EXPECT_EQ(button.getWnd(), nullptr);  // the board makes a new one
}

TEST_F(ButtonWindows, DestroyingTheFigureDestroysItsWindow) {
    auto* button = new GSButton;
    HWND w = push(*button);
    delete button;
    EXPECT_FALSE(IsWindow(w));
}

// ---- records ----

template <class T>
std::string recordOf(T& figure, int version) {
    return writtenBytes([&](HANDLE f) { figure.writeFile(f, version); });
}

// True when the reader met no error and used up every byte, so a reader that stops too early fails
// as well as one that runs past the end. The file's state is asked before the handle is closed.
template <class T>
bool readsWhole(T& figure, const std::string& bytes, int version) {
    HANDLE file = os::CreateMemoryFile(bytes);
    figure.readFile(file, version);
    const bool whole = !figstream::failed(file) && figstream::bytesLeft(file) == 0;
    CloseHandle(file);
    return whole;
}

TEST(ButtonRecords, EveryFieldComesBack) {
    GSHttpButton b;
    b.setButtonId(7);
    b.setSize(90, 25);
    b.setCaption("go");
    b.setScript("run()");
    b.setRect(RECT{1, 2, 11, 27});
    LOGFONTA f = b.getFont();
    f.lfItalic = 1;
    b.setFont(f);
    b.setTextColor(GVector3(0.5f, 0.25f, 1));
    b.setHttpUrl("http://example.org/");
    b.setJumpIndex(4);
    b.setPPType(2);
    const std::string bytes = recordOf(b, 50);
    GSHttpButton read;
    read.setCaption("old");
    ASSERT_TRUE(readsWhole(read, bytes, 50));
    EXPECT_EQ(read.getButtonId(), 7);
    EXPECT_STREQ(read.getCaption(), "go");
    EXPECT_STREQ(read.getScript(), "run()");
    EXPECT_EQ(read.getRect().bottom, 27);
    EXPECT_EQ(read.getFont().lfItalic, 1);
    EXPECT_EQ(read.getTextColor(), GVector3(0.5f, 0.25f, 1));
    EXPECT_STREQ(read.getHttpUrl(), "http://example.org/");
    EXPECT_EQ(read.getJumpIndex(), 4);
    EXPECT_EQ(read.getPPType(), 2);
    // Writing the copy again also covers fields without a check of their own, such as the size.
    EXPECT_EQ(recordOf(read, 50), bytes);
    // An empty caption reads as empty, not as the old one.
    GSButton blank;
    blank.setCaption("");
    GSButton over;
    ASSERT_TRUE(readsWhole(over, recordOf(blank, 50), 50));
    EXPECT_STREQ(over.getCaption(), "");
}

// Animation records gain endValue at version 29, link records their address, jump index and kind at 31.
TEST(ButtonRecords, VersionGates) {
    GSAniButton ani;
    ani.setEndValue(0.5f);
    ani.setAffect(0.125f);
    const std::string v28 = recordOf(ani, 28);
    // The end value adds one 4-byte float. A reader given version 28 must not look for it and
    // leaves the constructor's 1.0 in place.
    EXPECT_EQ(recordOf(ani, 29).size(), v28.size() + 4);
    GSAniButton oldAni;
    ASSERT_TRUE(readsWhole(oldAni, v28, 28));
    EXPECT_FLOAT_EQ(oldAni.getAffect(), 0.125f);
    EXPECT_FLOAT_EQ(oldAni.getEndValue(), 1.0f);
    GSAniButton newAni;
    ASSERT_TRUE(readsWhole(newAni, recordOf(ani, 29), 29));
    EXPECT_FLOAT_EQ(newAni.getEndValue(), 0.5f);

    GSHttpButton web;
    web.setHttpUrl("abc");
    web.setJumpIndex(2);
    web.setPPType(1);
    const std::string v30 = recordOf(web, 30);
    // The gain is the address, a 4-byte length and the 3 bytes of "abc" with no terminator, plus
    // two 4-byte ints for the jump index and the kind.
    EXPECT_EQ(recordOf(web, 31).size(), v30.size() + 4 + 3 + 8);
    GSHttpButton oldWeb;
    ASSERT_TRUE(readsWhole(oldWeb, v30, 30));
    EXPECT_STREQ(oldWeb.getHttpUrl(), "");
    EXPECT_EQ(oldWeb.getJumpIndex(), 0);
    EXPECT_EQ(oldWeb.getPPType(), 0);
    GSHttpButton newWeb;
    ASSERT_TRUE(readsWhole(newWeb, recordOf(web, 31), 31));
    EXPECT_STREQ(newWeb.getHttpUrl(), "abc");
    EXPECT_EQ(newWeb.getPPType(), 1);
}

// Stored texts come from outside: a long one keeps 1,023 bytes and the record stays in step; a negative
// length or one past the end ends the record.
TEST(ButtonRecords, DamagedTextLengths) {
    GSGroupVisableButton step;
    step.setCount(5);
    step.setScript(std::string(1500, 'x').c_str());
    GSGroupVisableButton read;
    ASSERT_TRUE(readsWhole(read, recordOf(step, 50), 50));
    EXPECT_EQ(std::string(read.getScript()), std::string(1023, 'x'));
    EXPECT_EQ(read.getCount(), 5);
    const std::string good = recordOf(step, 50);
    // The caption's length follows the base record and the three ints.
    GShape bare;  // the same base record: no name
    // The three ints are the button id, the width and the height, 12 bytes in all.
    const size_t at = recordOf(bare, 50).size() + 12;
    ASSERT_LT(at + 4, good.size());
    for (int32_t length : {-1, 1 << 30}) {
        std::string bytes = good;
        std::memcpy(&bytes[at], &length, 4);
        GSGroupVisableButton damaged;
        HANDLE file = os::CreateMemoryFile(bytes);
        damaged.readFile(file, 50);
        EXPECT_TRUE(figstream::failed(file)) << length;
        CloseHandle(file);
        // The step count lies behind the caption in the record, so it keeps its default 0 once the
        // bad length ends the reading.
        EXPECT_EQ(damaged.getCount(), 0) << length;
    }
}

// A stored grip beyond the page coordinates, or a window size the panel would not take, refuses the
// record: the board would place the window outside the int range.
TEST(ButtonRecords, GripsAndSizesBeyondWhatTheBoardPlacesAreRefused) {
    GSButton good;
    good.setCaption("");
    good.setRect(RECT{10, 20, 20, 50});
    const std::string bytes = recordOf(good, 50);
    GShape bare;
    // Both texts are empty and take only their 4-byte lengths, so the grip starts after 8 bytes of
    // sizes and 8 bytes of lengths. Its left, top and right then lie at offsets 0, 4 and 8.
    const size_t sizes = recordOf(bare, 50).size() + 4, grip = sizes + 8 + 8;  // after the id; the texts
    // The furthest grip coordinate accepted, 16,777,216. The limit itself still reads and one
    // beyond it is refused, just as a width of 1000 reads and 1001 does not.
    const int32_t far = 1 << 24;
    struct Case {
        const char* name;
        size_t at;
        int32_t value;
        bool reads;
    } cases[] = {
        {"widest window", sizes, 1000, true},       {"window too wide", sizes, 1001, false},
        {"negative width", sizes, -1, false},        {"height past the int range", sizes + 4, INT32_MAX, false},
        {"grip at the page's edge", grip, -far, true}, {"grip left beyond", grip, -far - 1, false},
        {"grip right at the int limit", grip + 8, INT32_MAX, false}, {"grip top at the int limit", grip + 4, INT32_MIN, false},
    };
    for (const Case& c : cases) {
        std::string stored = bytes;
        std::memcpy(&stored[c.at], &c.value, 4);
        GSButton read;
        EXPECT_EQ(readsWhole(read, stored, 50), c.reads) << c.name;
    }
}

// A page holding buttons and the figures they control, before and after them in the list.
struct ButtonPage {
    GShapeMgr document;
    GSPoint* before = new GSPoint;
    GSVisableButton* shows = new GSVisableButton;
    GSAniButton* runs = new GSAniButton;
    GSPolyPoint* after = new GSPolyPoint;
    ButtonPage() {
        for (GShape* f : std::initializer_list<GShape*>{before, shows, runs, after}) document.addShape(f, false);
        // The later figure is linked first, so the link order differs from the page order and a
        // reader that sorted links by place would be caught. The button's record also names a
        // figure that comes after it in the page.
        link(*shows, *after);
        link(*shows, *before);
        link(*runs, *after);
        shows->setCaption("show");
        runs->setRect(RECT{5, 6, 15, 36});
    }
};

TEST(ButtonRecords, APageLinksButtonsAndFiguresOnBothSides) {
    ButtonPage page;
    const std::string bytes = figtest::pageBytes(page.document);
    GShapeMgr read;
    ASSERT_TRUE(figtest::readPage(read, bytes));
    std::vector<GShape*> f(read.getShapeList().begin(), read.getShapeList().end());
    ASSERT_EQ(f.size(), 4u);
    auto* shows = dynamic_cast<GSVisableButton*>(f[1]);
    auto* runs = dynamic_cast<GSAniButton*>(f[2]);
    ASSERT_TRUE(shows && runs);
    EXPECT_EQ(shows->getVarShapes(), (std::list<GShape*>{f[3], f[0]}));  // the stored order
    EXPECT_EQ(runs->getVarShapes(), (std::list<GShape*>{f[3]}));
    EXPECT_EQ(f[0]->getButtonList(), (std::list<GSButton*>{shows}));
    EXPECT_EQ(f[3]->getButtonList(), (std::list<GSButton*>{shows, runs}));
    EXPECT_EQ(figtest::pageBytes(read), bytes);
    // Whichever goes first unlinks the other.
    read.deleteShape(f[3]);
    EXPECT_EQ(shows->getVarShapes(), (std::list<GShape*>{f[0]}));
    EXPECT_TRUE(runs->getVarShapes().empty());
    read.deleteShape(shows);
    EXPECT_TRUE(f[0]->getButtonList().empty());
}

// A figure's relations that name a button whose own record forgot the figure: still linked both ways.
TEST(ButtonRecords, AOneSidedStoredLinkIsMadeTwoSided) {
    GSPoint p;
    GSButton b;
    b.setId(4);
    std::list<GShape*> figures{&p, &b};
    GSPoint named;
    named.addButtonShape(&b);
    // The figure called named serves only to write a record that mentions id 4, and b has no entry
    // for it. When p reads that record and finds id 4 among the given figures, b must gain p.
    const std::string relations = writtenBytes([&](HANDLE f) { named.saveRelating(f, 50); });
    HANDLE file = os::CreateMemoryFile(relations);
    p.loadRelating(file, figures, 50);
    CloseHandle(file);
    EXPECT_EQ(b.getVarShapes(), (std::list<GShape*>{&p}));
    named.deleteButtonShape(&b);
    {
        GSButton gone;
        gone.setId(5);
        std::list<GShape*> with{&p, &gone};
        named.addButtonShape(&gone);
        const std::string more = writtenBytes([&](HANDLE f) { named.saveRelating(f, 50); });
        HANDLE again = os::CreateMemoryFile(more);
        p.loadRelating(again, with, 50);
        CloseHandle(again);
        // The button gone has no entry for named, so its destructor could not remove this link and
        // named would keep a dangling pointer. The load linked gone and p at both ends, and that
        // link goes away by itself at the closing brace.
        named.deleteButtonShape(&gone);
    }
    EXPECT_EQ(p.getButtonList(), (std::list<GSButton*>{&b}));  // the button that went left no pointer
}

TEST(ButtonCopies, CloneCopiesTheStoredFieldsOnly) {
    GSGroupVisableButton step;
    GSPoint p;
    link(step, p);
    step.setCount(2);
    step.setCaption("next");
    step.setRect(RECT{1, 2, 3, 4});
    step.setButtonId(9);
    step.setPutDown(1);
    std::unique_ptr<GShape> copy(step.clone());
    auto* c = dynamic_cast<GSGroupVisableButton*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getCount(), 2);
    EXPECT_STREQ(c->getCaption(), "next");
    EXPECT_EQ(c->getRect().right, 3);
    // The id, the click flag and the links are not carried over: the copy starts with 0, 0 and an
    // empty list.
    EXPECT_EQ(c->getButtonId(), 0);
    EXPECT_EQ(c->getPutDown(), 0);
    EXPECT_TRUE(c->getVarShapes().empty());
    for (int kind : {1, 2, 52, 61, 65}) {
        std::unique_ptr<GShape> made(GShape::createShape(kind));
        std::unique_ptr<GShape> cloned(made->clone());
        EXPECT_EQ(cloned->type(), kind);
    }
}

TEST(ButtonCopies, AnUndoSnapshotLinksTheCopiesOnBothSides) {
    ButtonPage page;
    page.document.getUndoRedo()->copyAllTooplist(true);
    ASSERT_TRUE(page.document.getUndoRedo()->unDo());
    // The list is fetched again because undo puts the snapshot's copies on the page, so page.shows
    // is no use here. The links must run between those copies.
    std::vector<GShape*> f(page.document.getShapeList().begin(), page.document.getShapeList().end());
    ASSERT_EQ(f.size(), 4u);
    auto* shows = dynamic_cast<GSVisableButton*>(f[1]);
    ASSERT_NE(shows, nullptr);
    EXPECT_EQ(shows->getVarShapes(), (std::list<GShape*>{f[3], f[0]}));
    EXPECT_EQ(f[0]->getButtonList(), (std::list<GSButton*>{shows}));
    EXPECT_STREQ(shows->getCaption(), "show");
}

}  // namespace
