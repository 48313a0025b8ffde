// The kinds of inserted resources and the special objects other components place, on a real page with the
// real commands: where each lands, its size, and that each recorded insertion undoes, redoes and comes
// back from a saved document.
#include <fstream>
#include <vector>

#include "BoardFixture.h"
#include "groundwork/ViewMemDC.h"
#include "hubcore/Insertion.h"
#include "interfaces/ResourceInsert.h"
#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Screens.h"

namespace {

void SetScreen(int width, int height) {
    // The second rectangle ends 40 pixels higher, so a height of 768 gives 728. Pictures are
    // fitted to the full height: 1000 x 3000 on a 1080 screen becomes 360 x 1080, not 1040 high.
    osui::SetMonitorsForTests({{{0, 0, width, height}, {0, 0, width, height - 40}, true}});
}

// A picture file of that size (a bitmap file: its header tells the size).
std::filesystem::path Picture(const std::filesystem::path& folder, int width, int height) {
    // The size is part of the name, so pictures of different sizes can share a folder; asking for
    // the same size again writes to the same file.
    const auto file = folder / ("picture" + std::to_string(width) + "x" + std::to_string(height) + ".bmp");
    CViewMemDC canvas;
    EXPECT_TRUE(canvas.Init(nullptr, width, height));
    // The bitmap is the one selected into the canvas and still belongs to it, so it is saved
    // before canvas goes out of scope. SaveBitmapToFile answers 0 on success.
    EXPECT_EQ(
        Util::Draw::SaveBitmapToFile(static_cast<HBITMAP>(GetCurrentObject(canvas.GetSafeHdc(), OBJ_BITMAP)),
                                     file.wstring().c_str()),
        0);
    return file;
}

ResourceInsertInfo Info(int32_t kind, const std::filesystem::path& file, int32_t x = -1, int32_t y = -1) {
    ResourceInsertInfo info{};
    // Width and height stay 0; for a picture the engine works them out and writes them back. The
    // default position of -1, -1 leaves the place to the engine.
    info.kind = kind;
    info.x = x;
    info.y = y;
    const std::wstring path = file.wstring();
    path.copy(info.sourcePath, path.size());
    return info;
}

std::vector<LONG> Box(const RECT& r) {
    // RECT has no comparison of its own, while vectors compare by element and are printed by the
    // test framework on a mismatch.
    return {r.left, r.top, r.right, r.bottom};
}

// Set to -1 before the call under test, so that a code left by an earlier call cannot pass for a
// new one.
intptr_t g_lastHostCode = -1;
intptr_t RecordHostCode(int32_t code, intptr_t, intptr_t) {
    g_lastHostCode = code;
    return 0;
}

class Insertion : public Erasing {
public:
    void SetUp() override {
        osui::InitUi();  // the arc's labels need fonts
        Erasing::SetUp();
        ForgetRecords();
        SetScreen(1366, 768);
    }
    void TearDown() override {
        engine->SetCallback(nullptr, KERNEL_CALLBACK_HOST);
        // The pretend screen is held outside the fixture, so it is cleared here to keep it from
        // reaching later tests.
        osui::SetMonitorsForTests({});
        Erasing::TearDown();
    }
    IGraphicObject* Only() {
        const PageState state = State();
        // Null means no object or more than one, so a caller's check for null also checks the
        // count.
        return state.ids.size() == 1 ? page->FindObject(state.ids[0]) : nullptr;
    }
    RECT BoundOf(IGraphicObject* object) {
        RECT r{};
        object->GetBound(&r, 1);
        return r;
    }
    // Undo takes the insertion away, redo brings it back, and a saved and opened document still holds it.
    void ExpectRecordedAndSaved(const wchar_t* type) {
        const PageState inserted = State();
        // A failed ASSERT in a helper ends the helper and not the calling test, which goes on with
        // its next line.
        ASSERT_EQ(inserted.ids.size(), 1u);
        engine->Undo();
        EXPECT_TRUE(State().ids.empty());
        engine->Redo();
        EXPECT_EQ(State(), inserted);
        const std::wstring path = (dir.path() / "board.wbd").wstring();
        ASSERT_EQ(documents->SaveFile(path.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
        ASSERT_EQ(documents->LoadFile(path.c_str()), 1);
        // Loading replaces the document's pages, so the page is fetched and shown again. Object
        // pointers a caller took before this helper must not be used after it.
        page = documents->GetPage(0);
        Show(page);
        IGraphicObject* back = Only();
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->IsType(type));
    }
    wbtesting::TempDir dir;
};

TEST_F(Insertion, APictureTakesItsOwnSizeMadeToFitTheScreen) {
    struct Case {
        int width, height;
        SIZE screen;
        SIZE inserted;
    };
    // The smaller ratio sets the scale: 1920 / 3000 = 0.64 turns 3000 x 1000 into 1920 x 640, and
    // 1080 / 3000 = 0.36 turns 1000 x 3000 into 360 x 1080. The 10 x 10 picture is not enlarged.
    for (const Case& c :
         {Case{3000, 1000, {1920, 1080}, {1920, 640}}, Case{1000, 3000, {1920, 1080}, {360, 1080}},
          Case{10, 10, {1920, 1080}, {10, 10}}}) {
        SetScreen(c.screen.cx, c.screen.cy);
        ResourceInsertInfo info =
            Info(RESOURCE_INSERT_PICTURE, Picture(dir.path(), c.width, c.height), 600, 400);
        EXPECT_EQ(engine->InsertResource(&info, 0), 1);
        EXPECT_EQ(info.width, c.inserted.cx) << c.width << " x " << c.height;
        EXPECT_EQ(info.height, c.inserted.cy) << c.width << " x " << c.height;
        engine->DeleteAll();
    }
}

TEST_F(Insertion, APictureIsCentredAtThePositionAndRecorded) {
    ResourceInsertInfo info =
        Info(RESOURCE_INSERT_PICTURE, Picture(dir.path(), 200, 100), 500 + ox, 300 + oy);
    ASSERT_EQ(engine->InsertResource(&info, 0), 1);
    IGraphicObject* picture = Only();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsType(L"image"));
    // The position goes in with ox and oy added and the bound comes back without them. Half of 200
    // x 100 on each side of (500, 300) gives 400 to 600 and 250 to 350.
    EXPECT_EQ(Box(BoundOf(picture)), (std::vector<LONG>{400, 250, 600, 350}));
    ExpectRecordedAndSaved(L"image");
}

TEST_F(Insertion, LinkIconsAtTheCentreShiftAlikeOnBothAxesAndTakeTheScreensSize) {
    const auto file = Picture(dir.path(), 4, 4);
    struct Case {
        int screenWidth;
        LONG width, height;
    };
    for (const Case& c : {Case{1366, 50, 62}, Case{1600, 80, 100}}) {
        SetScreen(c.screenWidth, 900);
        for (uint32_t seed : {1u, 7u, 42u}) {
            // A fixed seed makes the shift repeatable, and three of them check the range with more
            // than one draw.
            hubcore::SeedInsertOffsets(seed);
            ResourceInsertInfo info = Info(RESOURCE_INSERT_VIDEO_LINK, file);
            ASSERT_EQ(engine->InsertResource(&info, 0), 1);
            IGraphicObject* icon = Only();
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->IsType(L"hypelinks"));
            const RECT r = BoundOf(icon);
            const LONG e = c.width / 2;
            // Half the width is used on both axes, so a 50 x 62 icon is placed by 25 down as well
            // as across. The centre (683, 384) stays put when the pretend screen is 1600 wide; the
            // icon's size alone follows the screen.
            const LONG dx = r.left + e - (683 - ox), dy = r.top + e - (384 - oy);
            EXPECT_EQ(r.right - r.left, c.width);
            EXPECT_EQ(r.bottom - r.top, c.height);
            EXPECT_EQ(dx, dy) << "seed " << seed;
            // The shift runs from 5 to 34 pixels, so an icon does not land exactly on the centre.
            EXPECT_GE(dx, 5);
            EXPECT_LE(dx, 34);
            engine->DeleteAll();
        }
    }
}

TEST_F(Insertion, ABookFillsTheLeftHalfForAnOddSideAndTheRightForAnEven) {
    const auto file = Picture(dir.path(), 4, 4);
    SIZE size{};
    page->GetSize(&size);
    for (int32_t side : {3, 2}) {
        ResourceInsertInfo info = Info(RESOURCE_INSERT_BOOK, file);
        info.bookSide = side;
        ASSERT_EQ(engine->InsertResource(&info, 0), 1);
        IGraphicObject* book = Only();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(Box(BoundOf(book)), Box(hubcore::BookRect(size, side))) << "side " << side;
        const RECT r = BoundOf(book);
        // Both directions are checked at once: side 3 must end at or before the middle of the
        // page, and side 2 must reach past it.
        EXPECT_EQ(side % 2 == 1, r.right <= size.cx / 2) << "side " << side;
        // Saved and loaded on the last round alone, because the helper replaces the page that the
        // earlier round works on.
        if (side == 2) ExpectRecordedAndSaved(L"book");
        engine->DeleteAll();
    }
}

TEST_F(Insertion, ABackgroundPictureChangesThePageWithoutARecordAndAMissingOneNothing) {
    engine->SetCallback(reinterpret_cast<void*>(&RecordHostCode), KERNEL_CALLBACK_HOST);
    ResourceInsertInfo missing = Info(RESOURCE_INSERT_BACKGROUND_PICTURE, dir.path() / "none.bmp");
    EXPECT_EQ(engine->InsertResource(&missing, 0), 0);
    // Reset after the failed insertion, so the code checked below comes from the one that
    // succeeds.
    g_lastHostCode = -1;
    ResourceInsertInfo info = Info(RESOURCE_INSERT_BACKGROUND_PICTURE, Picture(dir.path(), 64, 48));
    EXPECT_EQ(engine->InsertResource(&info, 0), 1);
    PageBgInfo record{};
    page->GetBackground(&record);
    ASSERT_NE(record.path, nullptr);
    // The path is an array of char16_t and not wchar_t, so its length is found with matching
    // traits and each unit is widened into the string.
    EXPECT_EQ(std::wstring(record.path, record.path + std::char_traits<char16_t>::length(record.path)),
              std::wstring(info.storedPath));
    EXPECT_EQ(record.bgType, kBookPageBgType);
    // GetBackground hands the path array to the caller, who has to free it.
    delete[] record.path;
    EXPECT_EQ(g_lastHostCode, HOST_CALLBACK_EDIT_STATE);
    EXPECT_EQ(engine->CanUndo(), 0);
    EXPECT_TRUE(State().ids.empty());
}

TEST_F(Insertion, TrianglesAndArcsAreRecordedShapes) {
    const POINT a{200 + ox, 200 + oy}, b{400 + ox, 200 + oy}, c{300 + ox, 350 + oy};
    EXPECT_EQ(engine->InsertTriangle(&a, &b, &c), 1);
    IGraphicObject* triangle = Only();
    ASSERT_NE(triangle, nullptr);
    EXPECT_TRUE(triangle->IsType(L"triangle"));
    IGraphicShape* shape = nullptr;
    ASSERT_EQ(triangle->GetInterface(L"shape", reinterpret_cast<void**>(&shape)), 0);
    PointFList points;
    shape->GetPoints(&points);
    ASSERT_EQ(points.size(), 3u);
    // The third corner went in as (300 + ox, 350 + oy), so the shape keeps its points in page
    // coordinates with the offset taken off.
    EXPECT_EQ(points[2].X, 300.0f);
    EXPECT_EQ(points[2].Y, 350.0f);
    ExpectRecordedAndSaved(L"triangle");
    engine->DeleteAll();
    // The triangle's records are dropped so that CanUndo() at the end speaks for the arc alone.
    ForgetRecords();
    float centre[2] = {float(600 + ox), float(400 + oy)}, start = 0, sweep = 90, radius = 100;
    // The box encloses the whole circle and not just the 90 degree sweep: centre (600, 400) with
    // radius 100 gives 500 to 700 and 300 to 500.
    RECT box{500 + ox, 300 + oy, 700 + ox, 500 + oy};
    EXPECT_EQ(engine->InsertArc(centre, &start, &sweep, &radius, &box), 1);
    IGraphicObject* arc = Only();
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->IsType(L"arc"));
    EXPECT_EQ(engine->CanUndo(), 1);
}

TEST_F(Insertion, ABackgroundColourRepaintsThePageAndRecordsNothing) {
    EXPECT_EQ(engine->SetBackgroundColor(0xFF336699), 0);
    // The colour is given with its alpha byte, while PixelAt answers without one, so 0xFF336699
    // reads back as 0x336699.
    EXPECT_EQ(PixelAt(10, 10), 0x336699u);
    EXPECT_EQ(engine->CanUndo(), 0);
    engine->SetBackgroundColor(0xFFFFFFFF);
}

TEST_F(Insertion, ATestIsPlacedAndTakesItsPages) {
    std::wstring empty;
    // The result is 0 for an empty test, an unreadable one and one that is placed, so the page's
    // ids are what tells them apart.
    EXPECT_EQ(engine->InsertResourceFile(&empty, nullptr), 0);
    EXPECT_TRUE(State().ids.empty()) << "an empty test inserts nothing";
    // The three texts are a tag left open, text with no markup, and a closing tag that does not
    // match.
    for (std::wstring unreadable : {L"<test>", L"not a test", L"<a></b>"}) {
        EXPECT_EQ(engine->InsertResourceFile(&unreadable, nullptr), 0);
        EXPECT_TRUE(State().ids.empty()) << "a test that cannot be read places nothing";
    }
    EXPECT_EQ(engine->CanUndo(), 0);
    std::wstring test = L"<test/>";
    // -1, -1 asks the engine to choose the place, and it writes its choice into the same point.
    POINT where{-1, -1};
    EXPECT_EQ(engine->InsertResourceFile(&test, &where), 0);
    IGraphicObject* object = Only();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsType(L"irstest"));
    EXPECT_NE(where.x, -1) << "the place chosen is handed back";
    const IdList content{3, 4}, answers{5};
    EXPECT_EQ(engine->SetTestPages(object->GetID(), &content, &answers), 1);
    // No object has this id, since the test object is the only one on the page, so the pages are
    // refused with 0.
    EXPECT_EQ(engine->SetTestPages(object->GetID() + 50, &content, &answers), 0);
}

}  // namespace
