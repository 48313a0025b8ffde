// Turning the page with a swipe: the page-turn spots, the curl over the neighbouring page, snapping back,
// the sound and the host's callback.

#include "BoardFixture.h"
#include "hubcore/FloodFill.h"
#include "hubcore/PageTurn.h"
#include "interfaces/ResourceInsert.h"
#include "osmedia/Audio.h"
#include "osui/App.h"
#include "osui/Input.h"
#include "wbtesting/Clips.h"
#include "wbtesting/Waits.h"

namespace {

// Drives the engine with made-up pointer input and judges the outcome by three traces: the calls
// the host callback received, the pixels of the view buffer and the starts counted by a recording
// audio sink. LoggingHost appends to gHostCalls, which the fixture empties and Turns() filters for
// page turns. The tests that swipe first call ShowBetweenNeighbours, which makes the page current
// between its neighbours and then clears the log, so that only the gesture under test is counted.
// The last tests check the spread's geometry and the fold's angle as plain calculations, with no
// engine.
constexpr uint32_t kPreviousColour = 0xFF0000C0u;
constexpr uint32_t kNextColour = 0xFF00C000u;

// The defaulted comparison lets a test check the code and both arguments of a call in one
// EXPECT_EQ.
struct HostCall {
    int32_t code;
    intptr_t a, b;
    bool operator==(const HostCall&) const = default;
};
// Global because the callback is a plain function that gets no pointer to the fixture; SetUp
// empties it so that no test sees the calls of the one before.
std::vector<HostCall> gHostCalls;
intptr_t LoggingHost(int32_t code, intptr_t a, intptr_t b) {
    gHostCalls.push_back(HostCall{code, a, b});
    return 0;
}

class PageTurn : public Editing {
public:
    // The base goes first because engine and page are used right after it. The sound path names a
    // missing file, so turns are silent unless a test sets a real clip, and size is read here
    // because the tests derive their coordinates from it.
    void SetUp() override {
        Editing::SetUp();
        gHostCalls.clear();
        engine->SetCallback(reinterpret_cast<void*>(&LoggingHost), KERNEL_CALLBACK_HOST);
        hubcore::SetPageTurnSound(L"/nonexistent/pageturn.wav", sound);
        page->GetSize(&size);
    }
    // Takes the callback and the sound sink off again while the engine is still there, before the
    // base fixture is torn down.
    void TearDown() override {
        engine->SetCallback(nullptr, KERNEL_CALLBACK_HOST);
        hubcore::SetPageTurnSound(L"", nullptr);
        Editing::TearDown();
    }
    // The page between a blue previous page and a green next one, each shown once so it keeps a picture.
    void ShowBetweenNeighbours(bool withPrevious = true, bool withNext = true) {
        // Inserting at 0 pushes the page under test to index 1, so the next page goes in at index
        // 2.
        previous = documents->InsertPage(0, kPreviousColour);
        next = documents->InsertPage(2, kNextColour);
        Paint(previous, kPreviousColour);
        Paint(next, kNextColour);
        const RECT view{0, 0, 1366, 768};
        // Painting left the next page current, so the page is shown again here. An unwanted
        // neighbour is passed as null although it still exists in the document.
        engine->SetCurPage(page, &view, withPrevious ? previous : nullptr, withNext ? next : nullptr);
        ForgetRecords();
        gHostCalls.clear();
    }
    // Shows the page covered by one fill of the colour and keeps that picture.
    void Paint(IDrawPage* shown, uint32_t colour) {
        Show(shown);
        hubcore::FloodArea whole;
        // One run per row, from column 0 to column cx - 1, covers the whole page.
        for (int32_t row = 0; row < size.cy; ++row) whole.runs.push_back(hubcore::FillRun{row, 0, size.cx - 1});
        const std::wstring file = hubcore::WritePrivateRegionFile(hubcore::FloodRegionData(whole));
        Util::Property::SetManualFillColor(Util::Property::Color{colour});
        ResourceInsertInfo info{};
        info.kind = RESOURCE_INSERT_FILL;
        info.width = size.cx;
        info.height = size.cy;
        // copy() writes no terminating zero; the end of the string comes from the zeroed info, so
        // the path has to be shorter than the field.
        file.copy(info.sourcePath, file.size());
        engine->InsertResource(&info, 0);
        engine->PaintPage();
        // The page is painted before the region file is removed, and the fill colour is put back
        // to 0 because it is a shared property that later inserts would see.
        std::filesystem::remove(file);
        Util::Property::SetManualFillColor(Util::Property::Color{0});
    }
    std::vector<HostCall> Turns() const {
        std::vector<HostCall> turns;
        for (const HostCall& call : gHostCalls)
            if (call.code == HOST_CALLBACK_TURN_PAGE) turns.push_back(call);
        return turns;
    }
    uint32_t PixelAt(int32_t x, int32_t y) {
        // Rows are as long as the buffer is wide, so the index uses the buffer's width and not the
        // page's. The coordinates go in without the ox and oy that the pointer calls add.
        const SIZE buffer = hubcore::GetViewBuffer(engine)->GetDcSize();
        return Pixels()[size_t(y) * buffer.cx + x];
    }
    // Four fifths down lies below the strip's upper limit at three fifths: on a page 768 high that
    // is row 614 against 460.
    int32_t Low() const { return size.cy * 4 / 5; }  // a height in the page-turn strips

    std::shared_ptr<osmedia::RecordingAudioSink> sound = std::make_shared<osmedia::RecordingAudioSink>();
    IDrawPage* previous = nullptr;
    IDrawPage* next = nullptr;
    SIZE size{0, 0};
};

// One of fromRight and fromLeft holds a distance and the other is -1; a fromRight of 0 or more
// decides the side.
struct SpotCase {
    const char* name;
    int32_t fromRight;  // the press's x from the page's right edge, or -1
    int32_t fromLeft;   // its x from the left edge, or -1
    int32_t turnsTo;    // 1 next, -1 previous, 0 no turn
};

class PageTurnSpots : public PageTurn, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(PageTurnSpots, ASwipeFromTheSpotTurnsThePage) {
    ShowBetweenNeighbours();
    const SpotCase& c = GetParam();
    const int32_t x = c.fromRight >= 0 ? size.cx - c.fromRight : c.fromLeft;
    // The drag covers three quarters of the width towards the other side, well past the quarter
    // that snaps back. On a page 1366 wide, 14 px from the right is x = 1352 and the drag ends at
    // 1352 - 1024 = 328.
    const int32_t to = c.fromRight >= 0 ? x - size.cx * 3 / 4 : x + size.cx * 3 / 4;
    Drag(1, POINT{x, Low()}, POINT{to, Low()}, 10);
    const std::vector<HostCall> turns = Turns();
    if (c.turnsTo == 0) {
        EXPECT_TRUE(turns.empty());
        return;
    }
    ASSERT_EQ(turns.size(), 1u);
    // The host is told the ID of the page to turn to, not its index, and the second argument stays
    // 0.
    EXPECT_EQ(turns[0], (HostCall{HOST_CALLBACK_TURN_PAGE, (c.turnsTo > 0 ? next : previous)->GetPageID(), 0}));
}

INSTANTIATE_TEST_SUITE_P(PlainPage, PageTurnSpots,
                         ::testing::Values(SpotCase{"right_14_px_in_turns_forward", 14, -1, 1},
                                           SpotCase{"right_15_px_in_does_not", 15, -1, 0},
                                           SpotCase{"left_14_px_in_turns_back", -1, 14, -1},
                                           SpotCase{"left_15_px_in_does_not", -1, 15, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageTurn, TheStripIsOnlyLowOnThePage) {
    ShowBetweenNeighbours();
    // Three fifths of the height is the last row outside the strip: with a height of 768, row 460
    // turns nothing and row 461 does. The count of 1 after the second drag covers both drags.
    const int32_t high = size.cy * 3 / 5;
    Drag(1, POINT{size.cx - 5, high}, POINT{100, high}, 10);
    EXPECT_TRUE(Turns().empty());
    Drag(1, POINT{size.cx - 5, high + 1}, POINT{100, high + 1}, 10);
    EXPECT_EQ(Turns().size(), 1u);
}

struct SwipeCase {
    const char* name;
    int32_t distance;  // from the right edge at the release, in quarters of the page width
    bool turns;
};

class PageTurnSwipes : public PageTurn, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PageTurnSwipes, SnapBackWithinAQuarterWidth) {
    ShowBetweenNeighbours();
    const std::vector<uint32_t> shown = Pixels();
    // On a page 1366 wide a quarter is 341 px, so a release at x = 1025 snaps back, while one 2 px
    // further, at 1023, turns. The product is taken before the division, so half the width is 683
    // and not twice 341.
    const int32_t to = size.cx - size.cx * GetParam().distance / 4 + (GetParam().turns ? -2 : 0);
    Drag(1, POINT{size.cx - 5, Low()}, POINT{to, Low()}, 10);
    EXPECT_EQ(Turns().size(), GetParam().turns ? 1u : 0u);
    // Holds for a turn as well, because LoggingHost only notes the call and shows no other page.
    EXPECT_EQ(Pixels(), shown) << "the page shows as before the swipe (until the host shows the next)";
}

INSTANTIATE_TEST_SUITE_P(Release, PageTurnSwipes,
                         ::testing::Values(SwipeCase{"a_quarter_snaps_back", 1, false},
                                           SwipeCase{"more_turns", 1, true},
                                           SwipeCase{"half_turns", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageTurn, TheNextPageShowsBeyondTheFoldAndTheFlapLiesOverThePage) {
    ShowBetweenNeighbours();
    // An eighth of the width is less than the quarter needed for a turn, so the release at the end
    // snaps back. The pointer is moved by hand rather than with Drag because the curl has to be
    // read while the press still lasts.
    const int32_t d = size.cx / 8;
    engine->OnPointerDown(1, size.cx - 5 + ox, Low() + oy, 0);
    engine->OnPointerMove(1, size.cx - d + ox, Low() + oy, 1);
    // The fold runs up from d px before the lower right corner; a point inside the corner it cuts off,
    // and that point mirrored over the fold, where the leaf's back lies.
    const double m = hubcore::FoldAngle(float(d), size.cx / 2) * 3.14159265358979 / 180.0;
    // The fold starts at (px, py) on the bottom edge and meets the right edge rise px above the
    // corner.
    const double px = size.cx - d, py = size.cy, rise = std::tan(m) * d;
    // The centre of the triangle between the fold's two ends and the page corner, which keeps it
    // clear of all three edges. With a width of 1366, d is 170, px is 1196 and cx is (1196 + 2732)
    // / 3, about 1309.
    const double cx = (px + 2.0 * size.cx) / 3.0, cy = (3.0 * size.cy - rise) / 3.0;
    // (ux, uy) is the unit vector up the fold, with uy negative because y grows downwards; along
    // is how far up the fold the point's foot lies.
    const double ux = std::cos(m), uy = -std::sin(m), along = (cx - px) * ux + (cy - py) * uy;
    // Mirroring doubles the foot on the fold and subtracts the point, which lands as far on the
    // other side of the fold.
    const double fx = 2.0 * (px + along * ux) - cx, fy = 2.0 * (py + along * uy) - cy;
    EXPECT_EQ(PixelAt(int32_t(cx), int32_t(cy)), kNextColour & 0xFFFFFFu) << "beyond the fold";
    EXPECT_EQ(PixelAt(int32_t(fx), int32_t(fy)), kNextColour & 0xFFFFFFu) << "the leaf's back over the page";
    EXPECT_EQ(PixelAt(size.cx / 4, size.cy / 4), 0xFFFFFFu) << "the page away from the curl";
    EXPECT_EQ(PixelAt(size.cx - 3, 3), 0xFFFFFFu) << "the leaf's top corner still lies flat";
    engine->OnPointerUp(1, size.cx - d + ox, Low() + oy, 0);
}

TEST_F(PageTurn, ATurnPlaysTheSoundOnce) {
    // Replaces the missing file from SetUp with a real clip but keeps the same sink, so the starts
    // are still counted here.
    hubcore::SetPageTurnSound(wbtesting::ClipPath(wbtesting::Clip::Wav).wstring(), sound);
    ShowBetweenNeighbours();
    Drag(1, POINT{size.cx - 5, Low()}, POINT{100, Low()}, 10);
    ASSERT_EQ(Turns().size(), 1u);
    // The sound plays on the player's worker.
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return sound->Starts() > 0; })) << "the sound started";
    EXPECT_EQ(sound->Starts(), 1);
}

TEST_F(PageTurn, WithoutTheSoundFileTheTurnIsSilent) {
    ShowBetweenNeighbours();
    Drag(1, POINT{size.cx - 5, Low()}, POINT{100, Low()}, 10);
    EXPECT_EQ(Turns().size(), 1u);
    EXPECT_EQ(sound->Starts(), 0);
}

TEST_F(PageTurn, OnAPlainPageWithoutANextPageTheStripStartsNothingAndSelectsNothing) {
    ShowBetweenNeighbours(true, false);
    Rectangle(RECT{size.cx - 200, size.cy - 200, size.cx - 1, size.cy - 1});
    // The tap hits the rectangle just drawn but also lies in the strip, 5 px from the right edge,
    // and the strip wins: nothing is selected even though there is no page to turn to.
    Tap(1, POINT{size.cx - 5, size.cy - 100});
    EXPECT_EQ(hubcore::GetFocus(engine, 0), nullptr);
    Drag(1, POINT{size.cx - 5, size.cy - 100}, POINT{100, size.cy - 100}, 10);
    EXPECT_TRUE(Turns().empty());
}

TEST_F(PageTurn, TheCursorShowsTheTurnOverASpotWithANeighbour) {
    osui::InitUi();
    ShowBetweenNeighbours(true, false);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // Sets a known cursor first, so the first check shows that a spot without a neighbour leaves
    // it alone; the left spot has a previous page and changes it.
    SetCursor(arrow);
    engine->UpdateCursor(0, size.cx - 5 + ox, Low() + oy, 0);
    EXPECT_EQ(GetCursor(), arrow) << "no next page";
    engine->UpdateCursor(0, 5 + ox, Low() + oy, 0);
    EXPECT_EQ(osui::CursorShapeId(GetCursor()), 32649) << "the page-turn cursor";
}

TEST_F(PageTurn, OnABookSpreadTheCornerSpotTurnsAndTheStripSelectsAsUsual) {
    ShowBetweenNeighbours();
    PageBgInfo record{};
    page->GetBackground(&record);
    record.bgType = kBookPageBgType;
    page->SetBackground(&record);
    // GetBackground leaves the path array to the caller, and it is freed only after SetBackground
    // has been given the record.
    delete[] record.path;
    const RECT view{0, 0, 1366, 768};
    engine->SetCurPage(page, &view, previous, next);
    gHostCalls.clear();
    const hubcore::TurnGeometry book = hubcore::TurnGeometryOf(size, true);
    // The row is scaled from a spread 768 high, where it is 692 - 10 = 682, inside the rows 667 to
    // 696 that the BookSpots cases hit.
    const int32_t corner = size.cy * 692 / 768 - 10, edge = book.ForwardEdge();
    Drag(1, POINT{edge - 5, corner}, POINT{edge - book.HalfWidth(), corner}, 10);
    ASSERT_EQ(Turns().size(), 1u) << "the lower right corner of the spread";
    EXPECT_EQ(Turns()[0].a, next->GetPageID());
    const int32_t id = Rectangle(RECT{size.cx - 60, size.cy - 300, size.cx - 2, size.cy - 200});
    // On a plain page this point would be in the strip, 5 px from the edge and, at a height of
    // 768, on row 518, below 460. On a spread the tap selects the rectangle instead.
    Tap(1, POINT{size.cx - 5, size.cy - 250});
    ASSERT_NE(hubcore::GetFocus(engine, 0), nullptr) << "the plain page strip is no spot on a spread";
    EXPECT_EQ(hubcore::GetFocus(engine, 0)->GetFirst()->GetID(), id);
    EXPECT_EQ(Turns().size(), 1u);
}

struct BookSpotCase {
    const char* name;
    POINT at;
    hubcore::TurnSpot spot;
};

class BookSpots : public ::testing::TestWithParam<BookSpotCase> {};

// A 1366 × 768 spread: its border is 66 px and the corners' spots lie around row 692.
TEST_P(BookSpots, LieAtTheSpreadsLowerCorners) {
    const hubcore::TurnGeometry book = hubcore::TurnGeometryOf(SIZE{1366, 768}, true);
    EXPECT_EQ(book.border, 66);
    EXPECT_EQ(book.offset.y, 50);
    // The border is taken off both sides, 1366 - 2 × 66 = 1234, and the image runs from row 50 to
    // row 692, 642 high.
    EXPECT_EQ(book.image.cx, 1366 - 132);
    EXPECT_EQ(book.image.cy, 692 - 50);
    EXPECT_EQ(hubcore::TurnSpotAt(book, GetParam().at.x, GetParam().at.y), GetParam().spot);
}

// The hits are the outer columns of each spot, 1285 and 1304 forward, 61 and 80 backward; one
// pixel further, at column 1305 or 81 or row 697, is no spot. The last case, 6 px from the right
// edge, would be in a plain page's strip.
INSTANTIATE_TEST_SUITE_P(
    Book, BookSpots,
    ::testing::Values(BookSpotCase{"forward_first_column", POINT{1300 - 15, 692 - 25}, hubcore::TurnSpot::Forward},
                      BookSpotCase{"forward_last_column", POINT{1304, 696}, hubcore::TurnSpot::Forward},
                      BookSpotCase{"forward_past_it", POINT{1305, 692}, hubcore::TurnSpot::None},
                      BookSpotCase{"forward_below_it", POINT{1300, 697}, hubcore::TurnSpot::None},
                      BookSpotCase{"backward_first_column", POINT{61, 667}, hubcore::TurnSpot::Backward},
                      BookSpotCase{"backward_last_column", POINT{80, 696}, hubcore::TurnSpot::Backward},
                      BookSpotCase{"backward_past_it", POINT{81, 692}, hubcore::TurnSpot::None},
                      BookSpotCase{"page_edge_is_not_a_spot", POINT{1360, 700}, hubcore::TurnSpot::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FoldAngle, LeansFrom45DegreesAtTheEdgeToUpright) {
    EXPECT_FLOAT_EQ(hubcore::FoldAngle(0.0f, 600), 45.0f);
    // The three points fit 45 + 45 × distance / half width: 300 of 600 gives 45 + 22.5 = 67.5.
    EXPECT_FLOAT_EQ(hubcore::FoldAngle(300.0f, 600), 67.5f);
    EXPECT_FLOAT_EQ(hubcore::FoldAngle(600.0f, 600), 90.0f);
}

}  // namespace
