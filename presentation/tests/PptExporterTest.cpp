// exportline's presentation exporter through its interface, as the document manager calls it; what
// it writes is read back by the deck model's reader, and opened by LibreOffice where it is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "deckmodel/Deck.h"
#include "deckmodel/Geometry.h"
#include "deckmodel/Package.h"
#include "decktest/PptxBuilder.h"
#include "groundwork/Xml.h"
#include "interfaces/Exportline.h"
#include "oscore/Files.h"
#include "oscore/Library.h"
#include "osui/GfxImage.h"
#include "widgetry/MsgBox.h"
#include "wbtesting/Processes.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

namespace fs = std::filesystem;

// Float precision is enough here, because the boxes made with it are rounded to whole page pixels.
constexpr float kPi = 3.14159265f;


// Builds the rectangle record that the Add calls take, in page pixels. The angle travels in the
// record beside the bounding box, so the exporter can work back from the box to the shape's own
// sides.
ShapeRectInfo Box(int left, int top, int right, int bottom, float angle = 0) {
    return ShapeRectInfo{32, left, top, right, bottom, angle, 0, 0};
}

// The bounding box of a w x h rectangle centred on (cx, cy) and turned by `degrees`.
ShapeRectInfo RotatedBox(int cx, int cy, float w, float h, float degrees) {
    // Absolute values keep both extents positive past 90 degrees: at 120 degrees the cosine is
    // -0.5, but the shape's width still adds half its length to the box.
    const float t = degrees * kPi / 180, c = std::fabs(std::cos(t)), s = std::fabs(std::sin(t));
    // A 300 x 200 rectangle at 30 degrees gives W = 300 * 0.866 + 200 * 0.5 = 359.8 and H = 300 *
    // 0.5 + 200 * 0.866 = 323.2. Centred on (700, 500) and rounded, that is the box 520, 338, 880,
    // 662.
    const float W = w * c + h * s, H = w * s + h * c;
    return Box(int(std::lround(cx - W / 2)), int(std::lround(cy - H / 2)), int(std::lround(cx + W / 2)),
               int(std::lround(cy + H / 2)), degrees);
}

// Gives each test a fresh exporter from the loaded library and a temporary directory of its own. A
// test usually calls OpenWithSlide, adds and changes shapes, then checks what SavedDeck reads
// back. Coordinates go in as page pixels and come back as slide points.
class PptExporterTest : public wbtesting::UiTest {
protected:
    // The order matters: the factory comes from the library and the exporter from the factory. A
    // failed ASSERT leaves this method early with the later members still null, which TearDown
    // allows for.
    void SetUp() override {
        UiTest::SetUp();
        module_ = os::LoadLibraryByName(L"exportline.dll");
        ASSERT_TRUE(module_);
        // The entry point is found by ordinal 1, not by name, and the class to create is then
        // named in the call to the factory.
        factory_ = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module_, 1));
        ASSERT_TRUE(factory_);
        exporter_ = static_cast<IPPTEmporterS*>(factory_(L"CPPTExmporter"));
        ASSERT_TRUE(exporter_);
        target_ = dir_.path() / "lesson.pptx";
    }
    void TearDown() override {
        // The exporter's code lives in the library, so it must be released before the library is
        // unloaded. A test that releases exporter_ itself must set it to null, or it would be
        // released a second time here.
        if (exporter_) exporter_->Release();
        if (module_) os::FreeLibraryHandle(module_);
        UiTest::TearDown();
    }

    // Opened for a 1440 x 1080 page: the slide is 720 x 540 points, half a point per page pixel.
    void OpenWithSlide(SIZE page = {1440, 1080}) {
        // An ASSERT in a helper ends the helper alone, so after a failure here the calling test
        // still runs on.
        ASSERT_EQ(exporter_->Open(target_.wstring().c_str(), page), 0);
        int32_t number = 0;
        ASSERT_EQ(exporter_->AddSlide(&number), 0);
        EXPECT_EQ(number, 1);
    }
    // Saves and then reads the target from disk, so a test sees the written file and not the
    // exporter's own state. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value; after a failure the deck may be empty.
    deck::Deck SavedDeck() {
        EXPECT_EQ(exporter_->Save(), 0);
        deck::Deck deck;
        EXPECT_EQ(deck::LoadDeckFile(target_.string(), deck), deck::DeckError::None);
        return deck;
    }
    // The result refers into the caller's deck, so pass a named deck that outlives it, not the
    // temporary from SavedDeck().
    const deck::Shape& OnlyShape(const deck::Deck& deck) {
        // Static, so that the reference returned after a failure stays valid.
        static const deck::Shape none;
        if (deck.slides.size() != 1 || deck.slides[0].shapes.size() != 1) {
            ADD_FAILURE() << "one slide with one shape expected";
            return none;
        }
        return deck.slides[0].shapes[0];
    }
    std::wstring WriteFile(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_.path() / name;
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before the path is returned. A file of the same name is replaced, which the media
        // test uses to change a film after it was added. Binary mode keeps line ends as they are.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }

    HMODULE module_ = nullptr;
    CreateClassInstanceFn factory_ = nullptr;
    // Owned by the fixture: TearDown releases it unless a test has done so and cleared it.
    IPPTEmporterS* exporter_ = nullptr;
    wbtesting::TempDir dir_;
    fs::path target_;
};

// Within a page pixel (half a point) unless said.
void ExpectBox(const deck::Box& box, float x, float y, float w, float h, float tolerance = 0.5f) {
    EXPECT_NEAR(box.x, x, tolerance);
    EXPECT_NEAR(box.y, y, tolerance);
    EXPECT_NEAR(box.w, w, tolerance);
    EXPECT_NEAR(box.h, h, tolerance);
}

}  // namespace

TEST_F(PptExporterTest, OpenWritesAnEmptyPresentationBesideAndSaveReplacesTheTarget) {
    // Known old content, so that any early write to the target would show.
    std::ofstream(target_) << "old";
    ASSERT_EQ(exporter_->Open(target_.wstring().c_str(), SIZE{1600, 900}), 0);
    // The presentation in progress lies in the target's directory, under the target's name with
    // "~$" in front.
    const fs::path pending = dir_.path() / "~$lesson.pptx";
    deck::Deck empty;
    // NoSlides is the wanted answer: the reader got far enough into the package to find that it
    // holds no slides yet.
    EXPECT_EQ(deck::LoadDeckFile(pending.string(), empty), deck::DeckError::NoSlides) << "a valid package at once";
    EXPECT_EQ(*os::ReadFileBytes(target_.string()), "old") << "the target stays until the presentation is complete";
    // The second Open reports success but its 10 x 10 page is ignored: the width checked below
    // still follows from 1600 x 900.
    EXPECT_EQ(exporter_->Open(target_.wstring().c_str(), SIZE{10, 10}), 0) << "opens once";
    int32_t number = 0;
    exporter_->AddSlide(&number);
    exporter_->AddSlide(&number);
    EXPECT_EQ(number, 2);
    const deck::Deck deck = SavedDeck();
    EXPECT_EQ(deck.slides.size(), 2u);
    EXPECT_FLOAT_EQ(deck.height, 540) << "7.5 inches high";
    // The height is fixed and the width follows the page: 540 * 1600 / 900 = 960 points.
    EXPECT_NEAR(deck.width, 960, 0.01) << "the page's proportions";
    exporter_->Release();
    exporter_ = nullptr;
    // Checked after the release, since it is by then that the pending file has to be gone.
    EXPECT_FALSE(fs::exists(pending));
}

TEST_F(PptExporterTest, ReleasedUnsavedTheTargetStaysAsItWas) {
    std::ofstream(target_) << "old";
    OpenWithSlide();
    // Leaves unsaved work in the presentation, so the release has something to throw away.
    exporter_->AddRectangle(Box(0, 0, 100, 100));
    exporter_->Release();
    exporter_ = nullptr;
    EXPECT_EQ(*os::ReadFileBytes(target_.string()), "old");
    EXPECT_FALSE(fs::exists(dir_.path() / "~$lesson.pptx"));
}

// Three ways to be refused: an old extension, a directory that does not exist and an extension of
// another kind. Each must show one message box, make Open return 1 and leave no file.
TEST_F(PptExporterTest, TargetsThatCannotBeWrittenShowTheBoxAndWriteNothing) {
    struct Case {
        fs::path target;
    } cases[] = {{dir_.path() / "old.ppt"}, {dir_.path() / "missing" / "lesson.pptx"}, {dir_.path() / "lesson.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        int boxes = 0;
        // Answers the modal box with OK, so the test does not wait for a user, and counts how
        // often one is shown. The counter belongs to one pass of the loop, so the handler is set
        // anew for each case.
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            ++boxes;
            EXPECT_EQ(r.templateId, kMsgBoxTemplate);
            return IDOK;
        });
        IPPTEmporterS* exporter = static_cast<IPPTEmporterS*>(factory_(L"CPPTExmporter"));
        EXPECT_EQ(exporter->Open(c.target.wstring().c_str(), SIZE{1024, 768}), 1);
        EXPECT_EQ(boxes, 1);
        exporter->Release();
        EXPECT_FALSE(fs::exists(c.target));
    }
    // The fixture's own exporter was never opened here, so an empty directory shows that the
    // refused ones left neither a target nor a pending file, and did not create the missing
    // directory.
    EXPECT_TRUE(fs::is_empty(dir_.path()));
}

// The exporter gets a bounding box and an angle and has to find the unrotated sides. At 45 degrees
// both extents are (w + h) * 0.707, so 300 x 200 and 250 x 250 give the same box; that case
// therefore uses a square.
TEST_F(PptExporterTest, RectanglesComeBackWithTheirOwnSizeAboutTheBoxCentre) {
    struct Case {
        float angle;
        float w, h;  // expected, page pixels
    } cases[] = {{0, 300, 200}, {30, 300, 200}, {120, 300, 200}, {210, 300, 200}, {300, 300, 200}, {45, 200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Each case writes a presentation of its own over the same target, so OnlyShape can be
        // used on the result.
        IPPTEmporterS* exporter = static_cast<IPPTEmporterS*>(factory_(L"CPPTExmporter"));
        ASSERT_EQ(exporter->Open(target_.wstring().c_str(), SIZE{1440, 1080}), 0);
        exporter->AddSlide(nullptr);
        // The box already encloses the turned shape, and Rotate then sets the angle on the shape
        // just added. Both take the same angle.
        EXPECT_EQ(exporter->AddRectangle(RotatedBox(700, 500, c.w, c.h, c.angle)), 0);
        EXPECT_EQ(exporter->Rotate(c.angle), 0);
        EXPECT_EQ(exporter->Save(), 0);
        exporter->Release();
        deck::Deck deck;
        ASSERT_EQ(deck::LoadDeckFile(target_.string(), deck), deck::DeckError::None);
        const deck::Shape& shape = OnlyShape(deck);
        EXPECT_EQ(shape.preset, "rect");
        // The bounding box comes in whole pixels; unrotating it doubles that rounding at 30 degrees.
        ExpectBox(shape.box, (700 - c.w / 2) / 2, (500 - c.h / 2) / 2, c.w / 2, c.h / 2, 1.0f);
        EXPECT_NEAR(shape.rotation, c.angle, 0.01);
    }
}

TEST_F(PptExporterTest, CirclesAndEllipsesAreOvals) {
    OpenWithSlide();
    exporter_->AddCircle(Box(100, 100, 300, 300));
    // The box of a 200 pixel circle at 30 degrees is 273 pixels wide, yet the oval must come back
    // 100 points wide: the angle in the record has to be taken out of a circle's box as well.
    exporter_->AddCircle(RotatedBox(600, 600, 200, 200, 30));
    exporter_->AddEllipse(Box(800, 100, 1200, 300));
    const deck::Deck deck = SavedDeck();
    ASSERT_EQ(deck.slides[0].shapes.size(), 3u);
    for (const deck::Shape& shape : deck.slides[0].shapes) EXPECT_EQ(shape.preset, "ellipse");
    ExpectBox(deck.slides[0].shapes[0].box, 50, 50, 100, 100);
    ExpectBox(deck.slides[0].shapes[1].box, 250, 250, 100, 100);
    ExpectBox(deck.slides[0].shapes[2].box, 400, 50, 200, 100);
}

// Strokes of four points and more are polylines through every point, as the pen draws them: the last
// point stays, and so do the corners.
TEST_F(PptExporterTest, StrokesBecomeLinesOrPolylinesThroughEveryPoint) {
    struct Case {
        int points;
        size_t shapes;
        size_t polylinePoints;  // 0: lines
    } cases[] = {{1, 1, 0}, {2, 1, 0}, {3, 2, 0}, {4, 1, 4}, {5, 1, 5}, {6, 1, 6}, {7, 1, 7}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        IPPTEmporterS* exporter = static_cast<IPPTEmporterS*>(factory_(L"CPPTExmporter"));
        ASSERT_EQ(exporter->Open(target_.wstring().c_str(), SIZE{1440, 1080}), 0);
        exporter->AddSlide(nullptr);
        std::vector<POINT> points;
        // A zigzag: x grows by 40 pixels a point and y alternates between 200 and 260. In slide
        // points that is (50, 100), (70, 130), (90, 100) and so on, so a dropped or smoothed
        // corner would change the nodes.
        for (int i = 0; i < c.points; ++i) points.push_back(POINT{100 + 40 * i, 200 + (i % 2) * 60});
        // The rectangle is empty because a stroke's place comes from its points. The count may be
        // zero, which succeeds and adds no shape.
        EXPECT_EQ(exporter->AddStroke(Box(0, 0, 0, 0), int32_t(points.size()), points.data()), 0);
        EXPECT_EQ(exporter->Save(), 0);
        exporter->Release();
        deck::Deck deck;
        ASSERT_EQ(deck::LoadDeckFile(target_.string(), deck), deck::DeckError::None);
        const std::vector<deck::Shape>& shapes = deck.slides.at(0).shapes;
        ASSERT_EQ(shapes.size(), c.shapes);
        if (c.polylinePoints) {
            ASSERT_EQ(shapes[0].type, deck::kFreeform);
            const std::vector<deck::PathCommand>& commands = shapes[0].custom.at(0).commands;
            ASSERT_EQ(commands.size(), c.polylinePoints);
            // Starts at 1 because the first command moves to the start of the path. With the count
            // equal to the number of points, there is no closing command either.
            for (size_t i = 1; i < commands.size(); ++i) EXPECT_EQ(commands[i].op, deck::PathCommand::Line);
            EXPECT_FALSE(shapes[0].custom[0].filled);
            // Four points span three steps of 20 points, so the box is 60 wide and 30 high.
            ExpectBox(shapes[0].box, 50, 100, 20.0f * float(c.polylinePoints - 1), 30);
            const std::vector<deck::PointPt> nodes = deck::FreeformNodes(shapes[0]);
            ASSERT_EQ(nodes.size(), size_t(c.points));
            EXPECT_NEAR(nodes.back().x, 50 + 20.0f * float(c.points - 1), 0.05) << "the last point is kept";
            EXPECT_NEAR(nodes.back().y, 100 + ((c.points - 1) % 2) * 30.0f, 0.05);
        } else {
            for (const deck::Shape& line : shapes) EXPECT_EQ(line.preset, "line");
        }
        // A single point still has to leave a visible mark, so it becomes a line in a box of 1 x 1
        // point.
        if (c.points == 1) ExpectBox(shapes[0].box, 50, 100, 1, 1);
        if (c.points == 3) {
            ExpectBox(shapes[0].box, 50, 100, 20, 30);
            // The second line runs from (140, 260) to (180, 200). A line's box holds only its
            // top-left corner and size, so the rising direction is kept as a vertical flip.
            EXPECT_TRUE(shapes[1].flipV) << "the second line goes up";
        }
    }
}

// A three-point stroke is one call but two shapes. Style and movement that follow must reach both
// of them, and must stop short of the rectangle added before.
TEST_F(PptExporterTest, BothLinesOfAThreePointStrokeTakeItsStyleAndMove) {
    OpenWithSlide();
    exporter_->AddRectangle(Box(0, 0, 100, 100));
    const POINT stroke[] = {{100, 100}, {200, 200}, {300, 100}};
    exporter_->AddStroke(Box(0, 0, 0, 0), 3, stroke);
    exporter_->SetLineStyle(ShapeLineInfo{40, 1, 6, 0, 0, 0, 0, 0x0000FF, 255, 0});
    exporter_->MoveBy(20, 40);
    const deck::Deck deck = SavedDeck();
    const std::vector<deck::Shape>& shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_NE(shapes[0].line.argb, 0xFFFF0000u) << "the shape before the stroke is left alone";
    ExpectBox(shapes[0].box, 0, 0, 50, 50);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(shapes[i].line.argb, 0xFFFF0000u);
        EXPECT_FLOAT_EQ(shapes[i].line.width, 3) << "6 page pixels";
        // Each line's top edge is at 100 pixels, or 50 points, and the move adds 40 pixels, or 20
        // points: 70.
        EXPECT_NEAR(shapes[i].box.y, 70, 0.5);
    }
}

TEST_F(PptExporterTest, PolylinesCloseWhenTheyEndWhereTheyBegan) {
    OpenWithSlide();
    // The last point repeats the first, and that makes the outline closed and filled. The
    // two-point line below ends elsewhere and stays open and unfilled.
    const POINT triangle[] = {{100, 100}, {300, 100}, {200, 300}, {100, 100}};
    const POINT line[] = {{400, 400}, {600, 500}};
    EXPECT_EQ(exporter_->AddOutline(Box(0, 0, 0, 0), 4, triangle), 0);
    EXPECT_EQ(exporter_->AddOutline(Box(0, 0, 0, 0), 2, line), 0);
    const deck::Deck deck = SavedDeck();
    const std::vector<deck::Shape>& shapes = deck.slides[0].shapes;
    ASSERT_EQ(shapes.size(), 2u);
    ExpectBox(shapes[0].box, 50, 50, 100, 100);
    // The closed path must end in a Close command, not merely in a line back to the start.
    EXPECT_EQ(shapes[0].custom.at(0).commands.back().op, deck::PathCommand::Close);
    EXPECT_TRUE(shapes[0].custom[0].filled);
    EXPECT_EQ(shapes[1].custom.at(0).commands.size(), 2u);
    EXPECT_FALSE(shapes[1].custom[0].filled);
}

TEST_F(PptExporterTest, LineAndFillAlphasBecomeTransparency) {
    struct Case {
        int32_t alpha;
    } cases[] = {{255}, {0}, {128}};
    OpenWithSlide();
    for (const Case& c : cases) {
        // Style calls act on the shape added last, so each case adds its rectangle first. The
        // shapes then stand in the order of the cases.
        exporter_->AddRectangle(Box(0, 0, 100, 100));
        exporter_->SetLineStyle(ShapeLineInfo{40, 1, 5, 0, 0, 0, 0, 0x0000FF, c.alpha, 3});
        exporter_->SetFillStyle(ShapeFillInfo{16, 1, c.alpha, 0xFF0000});
    }
    exporter_->AddRectangle(Box(0, 0, 100, 100));
    // The second field is the apply flag. It is 0 here, so the width and the colours of these two
    // records must not reach the shape.
    exporter_->SetLineStyle(ShapeLineInfo{40, 0, 9, 0, 0, 0, 0, 0x00FF00, 255, 0});
    exporter_->SetFillStyle(ShapeFillInfo{16, 0, 255, 0x00FF00});
    const deck::Deck deck = SavedDeck();
    const std::vector<deck::Shape>& shapes = deck.slides[0].shapes;
    ASSERT_EQ(shapes.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].alpha);
        // Alpha goes into the top byte unchanged: 128 with red gives 0x80FF0000. An alpha of 0
        // must still keep its colour.
        EXPECT_EQ(shapes[i].line.argb, (uint32_t(cases[i].alpha) << 24) | 0xFF0000u) << "red from 0x00BBGGRR";
        EXPECT_FLOAT_EQ(shapes[i].line.width, 2.5) << "5 page pixels, at half a point each";
        EXPECT_EQ(shapes[i].line.dash, "solid");
        EXPECT_EQ(shapes[i].fill.argb, (uint32_t(cases[i].alpha) << 24) | 0x0000FFu);
    }
    EXPECT_NE(shapes[3].line.width, 9) << "a record without the apply flag changes nothing";
    // Green is the same number in either byte order, so it would be noticed however the channels
    // were read. The mask leaves alpha out of the comparison.
    EXPECT_NE(shapes[3].fill.argb & 0xFFFFFF, 0x00FF00u);
}

// The pens' anchor caps become the line's ends, two widths long and wide as the board draws them;
// round and flat caps end the line itself.
TEST_F(PptExporterTest, AnchorCapsBecomeLineEnds) {
    struct Case {
        int32_t startCap, endCap;
        const char *head, *tail;
    } cases[] = {{2, 20, "none", "triangle"}, {20, 0, "triangle", "none"}, {18, 19, "oval", "diamond"}, {17, 2, "none", "none"}};
    OpenWithSlide();
    const POINT line[] = {{100, 100}, {600, 500}};
    for (const Case& c : cases) {
        exporter_->AddOutline(Box(0, 0, 0, 0), 2, line);
        exporter_->SetLineStyle(ShapeLineInfo{40, 1, 4, c.startCap, 0, c.endCap, 0, 0, 255, 0});
    }
    const deck::Deck deck = SavedDeck();
    const std::vector<deck::Shape>& shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[i].line.headType, cases[i].head);
        EXPECT_EQ(shapes[i].line.tailType, cases[i].tail);
        // The length is compared only where there is a tail end to measure.
        if (shapes[i].line.tailType != "none") {
            EXPECT_EQ(shapes[i].line.tailLength, "sm");
        }
    }
}

// The rectangle starts at 50, 50 with 100 x 50 points. MoveBy takes page pixels, so (40, -20)
// moves it by (20, -10). The last argument of Scale picks the fixed point: 0 keeps the centre
// (100, 75), so doubling the width and tripling the height puts the corner at 0, 0; 2 keeps (150,
// 100), which gives -50, -50.
TEST_F(PptExporterTest, MovesAndScalesInSlidePoints) {
    struct Case {
        const char* what;
        std::function<void(IPPTEmporterS&)> act;
        deck::Box expected;
    } cases[] = {
        {"MoveBy(0, 0)", [](IPPTEmporterS& e) { e.MoveBy(0, 0); }, {50, 50, 100, 50}},
        {"Scale(1, 1)", [](IPPTEmporterS& e) { e.Scale(1, 1, 2); }, {50, 50, 100, 50}},
        {"MoveBy(40, -20)", [](IPPTEmporterS& e) { e.MoveBy(40, -20); }, {70, 40, 100, 50}},
        {"Scale about the middle", [](IPPTEmporterS& e) { e.Scale(2, 3, 0); }, {0, 0, 200, 150}},
        {"Scale about the top-left", [](IPPTEmporterS& e) { e.Scale(2, 3, 1); }, {50, 50, 200, 150}},
        {"Scale about the bottom-right", [](IPPTEmporterS& e) { e.Scale(2, 3, 2); }, {-50, -50, 200, 150}},
    };
    OpenWithSlide();
    for (const Case& c : cases) {
        // A new rectangle for each case keeps the operations apart, since each acts on the latest
        // shape.
        exporter_->AddRectangle(Box(100, 100, 300, 200));
        c.act(*exporter_);
    }
    const deck::Deck deck = SavedDeck();
    ASSERT_EQ(deck.slides[0].shapes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const deck::Box& e = cases[i].expected;
        ExpectBox(deck.slides[0].shapes[i].box, e.x, e.y, e.w, e.h);
    }
}

// There are two ways to fail: shape operations throw, while setting a background returns 1.
// Callers have to be ready for both.
TEST_F(PptExporterTest, ShapeOperationsWithoutASlideFailAsThePresentationWould) {
    ASSERT_EQ(exporter_->Open(target_.wstring().c_str(), SIZE{800, 600}), 0);
    EXPECT_THROW(exporter_->AddRectangle(Box(0, 0, 10, 10)), std::exception);
    EXPECT_EQ(exporter_->SetBackgroundColor(0xFF, 0), 1);
    exporter_->AddSlide(nullptr);
    EXPECT_THROW(exporter_->Rotate(10), std::exception) << "no current shape";
    EXPECT_THROW(exporter_->AddPictureFile(Box(0, 0, 10, 10), (dir_.path() / "none.png").wstring().c_str(), {}),
                 std::exception);
    // The file exists here, unlike the one above, but its content is no picture; the name alone
    // must not get it accepted.
    EXPECT_THROW(exporter_->AddPictureFile(Box(0, 0, 10, 10), WriteFile("text.png", "not a picture").c_str(), {}),
                 std::exception);
    EXPECT_EQ(SavedDeck().slides.at(0).shapes.size(), 0u) << "a failed operation adds nothing";
}

TEST_F(PptExporterTest, BackgroundsArePictureOrColourWithTransparency) {
    OpenWithSlide();
    EXPECT_EQ(exporter_->SetBackgroundColor(0x0000FF, 0.0f), 0);
    exporter_->AddSlide(nullptr);
    // The argument is transparency, not alpha: 1 - 128/255 has to come back as alpha 128, the 0x80
    // in the colour expected below.
    EXPECT_EQ(exporter_->SetBackgroundColor(0x00FF00, 1.0f - 128.0f / 255.0f), 0);
    exporter_->AddSlide(nullptr);
    const std::string png = decktest::Png(8, 6, 0xFF123456);
    EXPECT_EQ(exporter_->SetBackgroundPicture(WriteFile("ground.png", png).c_str(), 0), 0);
    const deck::Deck deck = SavedDeck();
    ASSERT_EQ(deck.slides.size(), 3u);
    EXPECT_EQ(deck.slides[0].background.argb, 0xFFFF0000u);
    EXPECT_EQ(deck.slides[1].background.argb, 0x8000FF00u);
    EXPECT_EQ(deck.slides[2].background.kind, deck::FillKind::Picture);
    ASSERT_TRUE(deck.slides[2].background.picture);
    // The picture is compared byte for byte, so it must be stored as it was and not encoded again.
    EXPECT_EQ(*deck.slides[2].background.picture, png);
}

TEST_F(PptExporterTest, PicturesAndMediaAreEmbedded) {
    OpenWithSlide();
    const std::string png = decktest::Png(40, 20, 0xFF00FF00);
    EXPECT_EQ(exporter_->AddPictureFile(Box(100, 200, 500, 400), WriteFile("p.png", png).c_str(), {}), 0);
    // The centre of this box is pixel 213, or 106.5 points, and the icon's left and top edges are
    // expected there. The second box has its centre at (800, 550), which gives (400, 275).
    EXPECT_EQ(exporter_->AddMedia(Box(200, 200, 226, 226), WriteFile("tune.mp3", "ID3 sound").c_str()), 0);
    EXPECT_EQ(exporter_->AddMedia(Box(600, 400, 1000, 700), WriteFile("clip.mp4", "film").c_str()), 0);
    const deck::Deck deck = SavedDeck();
    const std::vector<deck::Shape>& shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].type, deck::kPicture);
    ExpectBox(shapes[0].box, 50, 100, 200, 100);
    ASSERT_TRUE(shapes[0].picture);
    EXPECT_EQ(*shapes[0].picture, png);
    EXPECT_EQ(shapes[1].type, deck::kPicture) << "the icon the media is shown as";
    EXPECT_NEAR(shapes[1].box.x, 106.5, 0.5) << "at the box centre";
    EXPECT_NEAR(shapes[1].box.y, 106.5, 0.5);
    EXPECT_NEAR(shapes[2].box.x, 400, 0.5);
    EXPECT_NEAR(shapes[2].box.y, 275, 0.5);

    deck::Package package;
    ASSERT_TRUE(package.Open([&] {
        const std::string bytes = *os::ReadFileBytes(target_.string());
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }()));
    std::string media;
    // Each medium hangs on the slide by two relationships, one for audio or video and one for
    // media. Both must lead to the file's bytes, and the string also fixes their order.
    for (const deck::Relationship& r : package.Relationships("ppt/slides/slide1.xml"))
        if (r.type == "media" || r.type == "audio" || r.type == "video") media += r.type + ":" + *package.Read(r.part) + ";";
    EXPECT_EQ(media, "audio:ID3 sound;media:ID3 sound;video:film;media:film;");
}

// Media are copied from their files when the presentation is saved, piece by piece, not held from
// AddMedia on: a film of several pieces comes back byte for byte, as the file stands at the save; a
// film gone by then fails the save, which leaves the presentation as it was and nothing beside.
TEST_F(PptExporterTest, MediaAreCopiedFromTheirFilesWhenThePresentationIsSaved) {
    OpenWithSlide();
    // The length is odd, so a copy in pieces of an even size has to end with a short piece.
    std::string film(3u * (1u << 20) + 5, '\0');
    // Changing bytes make zeros left in place, or data that slipped by a byte, compare unequal.
    for (size_t i = 0; i < film.size(); ++i) film[i] = char((i * 7919u) >> 3);
    const std::wstring path = WriteFile("long.mp4", "a first take");
    ASSERT_EQ(exporter_->AddMedia(Box(600, 400, 1000, 700), path.c_str()), 0);
    // Replaces the short content after AddMedia has returned. Finding the film in the package
    // shows that the file was read at the save.
    WriteFile("long.mp4", film);
    EXPECT_EQ(exporter_->Save(), 0);
    deck::Package package;
    ASSERT_TRUE(package.Open([&] {
        const std::string bytes = *os::ReadFileBytes(target_.string());
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }()));
    int found = 0;
    for (const deck::Relationship& r : package.Relationships("ppt/slides/slide1.xml"))
        if (r.type == "media") {
            const std::optional<std::string> stored = package.Read(r.part);
            ASSERT_TRUE(stored);
            // Compared inside EXPECT_TRUE so that a failure prints the size and not three
            // megabytes of bytes.
            EXPECT_TRUE(*stored == film) << "the film as it stands at the save, " << stored->size() << " bytes";
            ++found;
        }
    EXPECT_EQ(found, 1);

    const std::string saved = *os::ReadFileBytes(target_.string());
    ASSERT_TRUE(fs::remove(fs::path(path)));
    // The same exporter is saved a second time. It must go back to the source file, find it
    // missing and report 1 while the earlier result stays in place.
    EXPECT_EQ(exporter_->Save(), 1) << "the film is gone";
    EXPECT_TRUE(*os::ReadFileBytes(target_.string()) == saved) << "the target as it was";
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
}

// In the text markup "#00112233" stands for a space, "#tab1313" for a tab, and "#Enter1010" at the
// start of a run for the break before its paragraph, which adds no character of its own.
TEST_F(PptExporterTest, TextElementsBecomeTextBoxesWithRunsBulletsAndAlignment) {
    IXmlStream* stream = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
    ASSERT_TRUE(stream);
    // Releases the stream on every way out, including an ASSERT that ends the test early.
    std::unique_ptr<IXmlStream, void (*)(IXmlStream*)> owner(stream, [](IXmlStream* s) { s->Release(); });
    const wchar_t* element =
        LR"(<g><g class="textimage" Orientation="%d" editWidth="100" editHeight="50"><rect stroke="#FF0000"/><text>)"
        LR"(<tspan justification="center" bullet-visible="visible" bullet-id="1" bullet-character="8226" bullet-name="Arial")"
        LR"( bullet-fontsize="20" bullet-textcolor="NULL" bullet-fill="#00FF00"><tspan>)"
        LR"(<tspan font-family="Arial" font-charset="0" font-size="24" font-weight="bold" fill="#0000FF" textLength="17">Hello#00112233you</tspan>)"
        LR"(<tspan font-family="SimSun" font-charset="134" font-size="20" font-style="italic" fill="#FF0000" textLength="3">世界</tspan>)"
        LR"(</tspan></tspan>)"
        LR"(<tspan justification="right" bullet-visible="visible" bullet-id="2"><tspan>)"
        LR"(<tspan font-family="Arial" font-size="18" text-decoration="underline" textLength="20">#Enter1010Two#tab1313end</tspan>)"
        LR"(</tspan></tspan></text></g></g>)";
    OpenWithSlide();
    for (int orientation : {1, 4, 9}) {
        wchar_t xml[2048];
        // The markup is itself the format string, so the orientation must remain its only
        // conversion; a literal percent sign added to it would have to be doubled.
        std::swprintf(xml, 2048, element, orientation);
        ASSERT_TRUE(stream->LoadXml(xml));
        const int32_t reserved[9] = {};
        EXPECT_EQ(exporter_->AddText(Box(200, 100, 600, 300), reserved, stream), 0);
    }
    ASSERT_TRUE(stream->LoadXml(LR"(<g><g class="image"/></g>)"));
    // Refused with 1 and without a shape, so three shapes are counted below although AddText was
    // called four times.
    EXPECT_EQ(exporter_->AddText(Box(0, 0, 10, 10), nullptr, stream), 1) << "not a text element";
    const deck::Deck deck = SavedDeck();
    const std::vector<deck::Shape>& shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].type, deck::kTextBox);
    ExpectBox(shapes[0].box, 100, 50, 200, 100);
    EXPECT_EQ(shapes[0].text.orientation, 1);
    EXPECT_EQ(shapes[1].text.orientation, 4);
    EXPECT_EQ(shapes[2].text.orientation, 1) << "an orientation outside 1..6 makes a horizontal box";
    const std::vector<deck::Paragraph>& paragraphs = shapes[0].text.paragraphs;
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].Text(), L"Hello you世界");
    EXPECT_EQ(paragraphs[1].Text(), L"Two\tend");
    EXPECT_EQ(paragraphs[0].align, 2);
    EXPECT_EQ(paragraphs[1].align, 3);
    EXPECT_EQ(paragraphs[0].bullet.type, 1);
    EXPECT_EQ(paragraphs[0].bullet.character, L'\x2022');
    EXPECT_EQ(paragraphs[0].bullet.argb, 0xFF00FF00u);
    EXPECT_EQ(paragraphs[1].bullet.type, 2);
    ASSERT_EQ(paragraphs[0].runs.size(), 2u);
    const deck::Run& hello = paragraphs[0].runs[0];
    EXPECT_TRUE(hello.bold);
    EXPECT_FALSE(hello.italic);
    EXPECT_FLOAT_EQ(hello.size, 24);
    // Colours in the markup are written red first, unlike the 0x00BBGGRR values of the line and
    // fill records: "#0000FF" is blue here.
    EXPECT_EQ(hello.argb, 0xFF0000FFu);
    EXPECT_EQ(hello.latin, L"Arial");
    const deck::Run& world = paragraphs[0].runs[1];
    EXPECT_TRUE(world.italic);
    EXPECT_EQ(world.eastAsian, L"SimSun");
    EXPECT_TRUE(paragraphs[1].runs.at(0).underline);
}

// The text control keeps each run between two '#' marks; only that pair goes. A '#' of the text itself
// stays, at either end of an imported run as inside the text control's.
TEST_F(PptExporterTest, HashMarksOfTheTextItselfStay) {
    IXmlStream* stream = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
    ASSERT_TRUE(stream);
    std::unique_ptr<IXmlStream, void (*)(IXmlStream*)> owner(stream, [](IXmlStream* s) { s->Release(); });
    struct Case {
        const wchar_t* kind;
        const wchar_t* run;
        const wchar_t* shown;
    } cases[] = {
        {L"textimage", L"#1#00112233and#00112233C#", L"#1 and C#"},
        {L"textimage", L"#tag", L"#tag"},
        {L"text", L"##1 and C##", L"#1 and C#"},
        {L"text", L"#plain#", L"plain"},
        {L"text", L"#", L"#"},
    };
    OpenWithSlide();
    for (const Case& c : cases) {
        // The run is put into the markup unescaped, so a new case must not contain characters such
        // as "<" or "&".
        const std::wstring xml = std::wstring(L"<g><g class=\"") + c.kind +
                                 L"\" Orientation=\"1\"><text><tspan justification=\"left\"><tspan><tspan font-size=\"20\">" +
                                 c.run + L"</tspan></tspan></tspan></text></g></g>";
        // One stream is loaded again for each case while the earlier shapes must keep their text,
        // so AddText has to take what it needs before it returns.
        ASSERT_TRUE(stream->LoadXml(xml.c_str()));
        EXPECT_EQ(exporter_->AddText(Box(0, 0, 400, 100), nullptr, stream), 0);
    }
    const deck::Deck deck = SavedDeck();
    const std::vector<deck::Shape>& shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(shapes[i].text.Text(), cases[i].shown) << cases[i].run;
}

// Paragraph levels and indents of an imported text come back in the written presentation.
TEST_F(PptExporterTest, ParagraphLevelsAndIndentsAreWritten) {
    IXmlStream* stream = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
    ASSERT_TRUE(stream);
    std::unique_ptr<IXmlStream, void (*)(IXmlStream*)> owner(stream, [](IXmlStream* s) { s->Release(); });
    ASSERT_TRUE(stream->LoadXml(
        LR"(<g><g class="textimage" Orientation="1"><text>)"
        LR"(<tspan justification="left" level="0" margin-left="0.00" indent="0.00"><tspan><tspan font-size="24">Top</tspan></tspan></tspan>)"
        LR"(<tspan justification="left" level="2" margin-left="54.00" indent="-18.00"><tspan><tspan font-size="16">#Enter1010Deep</tspan></tspan></tspan>)"
        LR"(</text></g></g>)"));
    OpenWithSlide();
    EXPECT_EQ(exporter_->AddText(Box(0, 0, 800, 300), nullptr, stream), 0);
    const deck::Deck deck = SavedDeck();
    const deck::Shape& shape = OnlyShape(deck);
    ASSERT_EQ(shape.text.paragraphs.size(), 2u);
    const deck::Paragraph& deep = shape.text.paragraphs[1];
    EXPECT_EQ(deep.level, 2);
    EXPECT_NEAR(deep.marginLeft, 54, 0.01);
    // Both values are in points. The negative indent makes a hanging first line, which starts at
    // 54 - 18 = 36.
    EXPECT_NEAR(deep.indent, -18, 0.01);
    EXPECT_EQ(shape.text.paragraphs[0].level, 0);
    EXPECT_FLOAT_EQ(deep.runs.at(0).size, 16);
}

TEST_F(PptExporterTest, LibreOfficeOpensWhatIsWritten) {
    // Skips instead of failing where the tools are not installed.
    if (!wbtesting::HasTool("soffice") || !wbtesting::HasTool("pdftotext") || !wbtesting::HasTool("pdfinfo")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    IXmlStream* stream = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
    ASSERT_TRUE(stream);
    OpenWithSlide();
    exporter_->SetBackgroundColor(0xFFFFFF, 0);
    exporter_->AddRectangle(RotatedBox(300, 300, 200, 100, 30));
    exporter_->Rotate(30);
    exporter_->SetFillStyle(ShapeFillInfo{16, 1, 255, 0x0000FF});
    const POINT stroke[] = {{800, 200}, {900, 300}, {1000, 200}, {1100, 300}};
    exporter_->AddStroke(Box(0, 0, 0, 0), 4, stroke);
    exporter_->SetLineStyle(ShapeLineInfo{40, 1, 4, 0, 0, 0, 0, 0x00FF00, 255, 0});
    ASSERT_TRUE(stream->LoadXml(
        LR"(<g><g class="textimage" Orientation="1"><text><tspan justification="left"><tspan>)"
        LR"(<tspan font-family="Arial" font-size="28" fill="#000000" textLength="11">Exported#00112233text</tspan>)"
        LR"(</tspan></tspan></text></g></g>)"));
    EXPECT_EQ(exporter_->AddText(Box(200, 700, 1200, 900), nullptr, stream), 0);
    stream->Release();
    exporter_->AddSlide(nullptr);
    exporter_->SetBackgroundColor(0x00FF00, 0);
    ASSERT_EQ(exporter_->Save(), 0);

    // A profile inside the temporary directory keeps the conversion apart from the user's own
    // LibreOffice settings and from an instance already running.
    const fs::path profile = dir_.path() / "office-profile";
    wbtesting::ToolOutput("soffice -env:UserInstallation=file://" + profile.string() + " --headless --convert-to pdf --outdir '" +
            dir_.path().string() + "' '" + target_.string() + "'");
    const fs::path pdf = dir_.path() / "lesson.pdf";
    // The output of the conversion is not looked at; the PDF's existence is what shows that it
    // worked.
    ASSERT_TRUE(fs::exists(pdf)) << "LibreOffice converted the presentation";
    const std::string info = wbtesting::ToolOutput("pdfinfo '" + pdf.string() + "'");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos);
    // Skips the six characters of "Pages:"; atoi passes over the blanks that follow.
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 2);
    EXPECT_NE(wbtesting::ToolOutput("pdftotext '" + pdf.string() + "' -").find("Exported text"), std::string::npos);
    // The rectangle's fill at its centre (page pixel 300, 300 = point 150, 150), the second slide's colour.
    const std::string probe = (dir_.path() / "probe").string();
    // At 72 dots per inch one pixel is one point, so slide coordinates can be used directly as
    // pixel positions. The page number is added to the file name.
    wbtesting::ToolOutput("pdftoppm -r 72 -png '" + pdf.string() + "' '" + probe + "'");
    auto pixel = [&](const std::string& file, int x, int y) {
        std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromFile(fs::path(file).wstring().c_str()));
        osui::gfx::Color c;
        if (bitmap) bitmap->GetPixel(x, y, &c);
        return c.Argb;
    };
    EXPECT_EQ(pixel(probe + "-1.png", 150, 150), 0xFFFF0000u);
    // Near the corner and well outside the turned rectangle, so the white background has to show.
    EXPECT_EQ(pixel(probe + "-1.png", 20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(probe + "-2.png", 360, 270), 0xFF00FF00u);
}
