// Inserting resource files on a real page: the document's file callback, the object made and recorded.
#include <fstream>
#include <vector>

#include "BoardFixture.h"
#include "interfaces/ResourceInsert.h"
#include "oscore/KnownFolders.h"
#include "osui/Graphics.h"

namespace {

// The document side of an insertion: remembers what it was given and names the copy it "stored".
struct FileCallbackLog {
    std::vector<std::wstring> sources;
    std::vector<int32_t> kinds;
    // Returned to the engine as the out path. Leaving it empty also makes LoggingFileCallback
    // answer 0, so one field drives both the path and the result.
    std::wstring answer;  // the stored path; empty: the document kept nothing
    // Filled by CopyingFileCallback alone; under LoggingFileCallback it stays empty while sources
    // and kinds grow together, one entry a call.
    std::vector<std::filesystem::perms> permissions;
};
// The callback is a plain function with no argument for a context, so it reaches the running
// test's log through this pointer. It must be set before the engine can call back.
FileCallbackLog* gFileLog = nullptr;

int32_t LoggingFileCallback(const wchar_t* path, std::wstring& out, int32_t kind, int32_t) {
    gFileLog->sources.emplace_back(path);
    gFileLog->kinds.push_back(kind);
    out = gFileLog->answer;
    return out.empty() ? 0 : 1;
}

// The document side as the host has it: the file is copied into the document's folder.
std::filesystem::path gDocumentFolder;
int32_t CopyingFileCallback(const wchar_t* path, std::wstring& out, int32_t kind, int32_t) {
    gFileLog->sources.emplace_back(path);
    gFileLog->kinds.push_back(kind);
    const std::filesystem::path source(path);
    // The mode has to be read during the call: the engine's region file is gone by the time the
    // tap returns, as the pen loop test checks.
    gFileLog->permissions.push_back(std::filesystem::status(source).permissions());
    const auto copy = gDocumentFolder / source.filename();
    // Without an overwrite option copy_file throws if the target exists, so two sources with the
    // same file name in one test would fail here.
    std::filesystem::copy_file(source, copy);
    out = copy.wstring();
    return 1;
}

// Region data of one rectangle, as the fill tool writes it.
void WriteRegionFile(const std::filesystem::path& file, const osui::gfx::Rect& rect) {
    osui::gfx::Region region(rect);
    // The size is asked for first because GetData writes into a buffer the caller provides.
    std::vector<BYTE> data(region.GetDataSize());
    region.GetData(data.data(), UINT(data.size()));
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

ResourceInsertInfo Record(int32_t kind, const std::filesystem::path& file, RECT rect) {
    // The zeroed record supplies the path's terminator, since the copy below writes the characters
    // alone. The path must therefore be shorter than the sourcePath array.
    ResourceInsertInfo info{};
    info.kind = kind;
    info.x = rect.left;
    info.y = rect.top;
    // The record holds a corner and a size rather than two corners: RECT{298, 198, 422, 282}
    // becomes x 298, y 198, width 124, height 84.
    info.width = rect.right - rect.left;
    info.height = rect.bottom - rect.top;
    const std::wstring path = file.wstring();
    path.copy(info.sourcePath, path.size());
    return info;
}

class InsertResource : public Erasing {
public:
    void SetUp() override {
        Erasing::SetUp();
        gFileLog = &log;
        ForgetRecords();
    }
    void TearDown() override {
        // The callback is unregistered before the pointer it uses is cleared, and the base class
        // comes last because the engine is still needed here.
        engine->SetCallback(nullptr, KERNEL_CALLBACK_FILE);
        gFileLog = nullptr;
        // The fill colour is a static setting that outlives the fixture. Putting it back to 0 lets
        // AFillWithNoColourChosenIsBlack hold whichever test ran before it.
        Util::Property::SetManualFillColor(Util::Property::Color{0});
        Erasing::TearDown();
    }
    void UseFileCallback(std::wstring answer) {
        log.answer = std::move(answer);
        // Tests that skip this helper and register nothing else run with no document callback, a
        // case with its own result: the stored path is then the source path.
        engine->SetCallback(reinterpret_cast<void*>(&LoggingFileCallback), KERNEL_CALLBACK_FILE);
    }
    FileCallbackLog log;
    wbtesting::TempDir dir;
};

TEST_F(InsertResource, AFillIsStoredByTheDocumentMadeFromItsCopyPaintedAndUndoable) {
    const auto source = dir / "made.rgn";
    const auto stored = dir / "stored.rgn";
    // The two files hold different regions on purpose. The source covers one pixel at the origin,
    // so green at (310, 210) can come from the stored copy alone, which spans x 300 to 420 and y
    // 200 to 280.
    WriteRegionFile(source, osui::gfx::Rect(0, 0, 1, 1));
    WriteRegionFile(stored, osui::gfx::Rect(300, 200, 120, 80));
    UseFileCallback(stored.wstring());
    Util::Property::SetManualFillColor(Util::Property::Color{0xFF00FF00});
    const PageState before = State();
    ResourceInsertInfo info = Record(RESOURCE_INSERT_FILL, source, RECT{298, 198, 422, 282});

    EXPECT_EQ(engine->InsertResource(&info, 0), 1);

    ASSERT_EQ(log.sources.size(), 1u);
    EXPECT_EQ(log.sources[0], source.wstring());
    EXPECT_EQ(log.kinds[0], RESOURCE_INSERT_FILL);
    // The engine writes storedPath into the caller's record, which is why the record is passed by
    // pointer and read again after the call.
    EXPECT_EQ(std::wstring(info.storedPath), stored.wstring()) << "the record names the document's copy";
    const PageState filled = State();
    ASSERT_EQ(filled.ids.size(), 1u);
    IGraphicObject* fill = page->FindObject(filled.ids[0]);
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->IsType(L"Flood"));
    EXPECT_EQ(PixelAt(310, 210), 0x00FF00u) << "the object draws the stored region";
    // x 290 lies left of both the region (300) and the record's rectangle (298), so the page's
    // white must still show.
    EXPECT_EQ(PixelAt(290, 210), 0xFFFFFFu);
    EXPECT_TRUE(ShowsAFullRepaint());
    ExpectUndoRedo(before, filled);
}

TEST_F(InsertResource, AFillWithNoColourChosenIsBlack) {
    const auto source = dir / "made.rgn";
    WriteRegionFile(source, osui::gfx::Rect(100, 100, 50, 50));
    ResourceInsertInfo info = Record(RESOURCE_INSERT_FILL, source, RECT{98, 98, 152, 152});
    EXPECT_EQ(engine->InsertResource(&info, 0), 1);
    EXPECT_EQ(std::wstring(info.storedPath), source.wstring()) << "without a document callback the file stays";
    // The colour is still 0 here, and the fill comes out black rather than transparent: the white
    // page under (120, 120) is covered.
    EXPECT_EQ(PixelAt(120, 120), 0u);
}

struct KindCase {
    const char* name;
    int32_t kind;
    const wchar_t* answer;  // of the document's callback
    int32_t result;
    // How many times the document should be asked. It tells a kind refused before the callback (0)
    // from one that reaches it and still makes no object (1).
    size_t callbacks;
};

class InsertKinds : public InsertResource, public ::testing::WithParamInterface<KindCase> {};

TEST_P(InsertKinds, MakeNothing) {
    const KindCase& c = GetParam();
    const auto source = dir / "made.rgn";
    WriteRegionFile(source, osui::gfx::Rect(100, 100, 50, 50));
    UseFileCallback(c.answer);
    ResourceInsertInfo info = Record(c.kind, source, RECT{98, 98, 152, 152});
    // A result of 1 does not mean an object was made: kinds 3 and 9 answer 1, yet the page stays
    // empty and nothing can be undone.
    EXPECT_EQ(engine->InsertResource(&info, 0), c.result);
    EXPECT_EQ(log.sources.size(), c.callbacks);
    EXPECT_TRUE(State().ids.empty());
    EXPECT_EQ(engine->CanUndo(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Insertion, InsertKinds,
    ::testing::Values(KindCase{"kind_0_answers_0", RESOURCE_INSERT_NONE, L"/doc/x.rgn", 0, 0},
                      KindCase{"kind_8_answers_1", RESOURCE_INSERT_NOTHING, L"/doc/x.rgn", 1, 1},
                      KindCase{"kind_3_has_no_object", 3, L"/doc/x.rgn", 1, 1},
                      KindCase{"kind_9_has_no_object", 9, L"/doc/x.rgn", 1, 1},
                      KindCase{"a_file_the_document_did_not_keep", RESOURCE_INSERT_FILL, L"", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InsertResource, APathWithoutItsEndIsReadOnlyWithinTheRecord) {
    ResourceInsertInfo info{};
    info.kind = RESOURCE_INSERT_NOTHING;
    // Every character is filled, leaving no terminator in the array. The callback builds a string
    // up to the first null, so a length of exactly kResourcePathChars shows that the engine ended
    // the path itself.
    std::fill(std::begin(info.sourcePath), std::end(info.sourcePath), L'a');
    UseFileCallback(L"/doc/x.rgn");
    EXPECT_EQ(engine->InsertResource(&info, 0), 1);
    ASSERT_EQ(log.sources.size(), 1u);
    EXPECT_EQ(log.sources[0].size(), size_t(kResourcePathChars));
}

// Fill mode: a person taps with the fill tool on what the page shows.
class FillMode : public InsertResource {
public:
    void SetUp() override {
        InsertResource::SetUp();
        gDocumentFolder = dir / "document";
        std::filesystem::create_directories(gDocumentFolder);
        // This replaces the logging callback because a real copy is needed: the engine deletes its
        // own file after the call, and the fill object goes on using the document's.
        engine->SetCallback(reinterpret_cast<void*>(&CopyingFileCallback), KERNEL_CALLBACK_FILE);
        Util::Property::SetManualFillColor(Util::Property::Color{0xFF0000FF});
        config.drawType = L"Flood";
        config.drawSubType = L"";
        // The tool is read from config at this call, so the type and subtype have to be set first.
        engine->SetDrawProperty(&config);
    }
    // A closed pen loop around (200, 200)-(400, 360), a point every pixel.
    void PenLoop() {
        // The sides have 201, 161, 201 and 161 points, 724 in all. Each corner appears twice and
        // the last point equals the first, which closes the outline.
        std::vector<POINT> points;
        for (int32_t x = 200; x <= 400; ++x) points.push_back(POINT{x, 200});
        for (int32_t y = 200; y <= 360; ++y) points.push_back(POINT{400, y});
        for (int32_t x = 400; x >= 200; --x) points.push_back(POINT{x, 360});
        for (int32_t y = 360; y >= 200; --y) points.push_back(POINT{200, y});
        Stroke(points);
        FullRepaint();  // shown as a person sees it
        // The loop's own record is dropped so that a later CanUndo() of 0 means the tap recorded
        // nothing.
        ForgetRecords();
    }
};

TEST_F(FillMode, ATapInAPenLoopGivesOneUndoableFillOfItsInside) {
    PenLoop();
    const PageState before = State();
    Tap(1, POINT{300, 280});
    const PageState filled = State();
    // Two ids are expected: the pen loop comes first and the fill second, hence ids[1] below.
    ASSERT_EQ(filled.ids.size(), 2u) << Describe(filled);
    IGraphicObject* fill = page->FindObject(filled.ids[1]);
    ASSERT_TRUE(fill && fill->IsType(L"Flood"));
    EXPECT_EQ(PixelAt(300, 280), 0x0000FFu) << "the inside is filled";
    // (210, 210) is ten pixels in from the top and left strokes, so the fill must reach into the
    // corner and not just surround the tapped point.
    EXPECT_EQ(PixelAt(210, 210), 0x0000FFu) << "up to the ink";
    EXPECT_EQ(PixelAt(150, 150), 0xFFFFFFu) << "the outside stays";
    EXPECT_TRUE(ShowsAFullRepaint());

    ASSERT_EQ(log.sources.size(), 1u) << "the document was given the region file";
    EXPECT_EQ(log.kinds[0], RESOURCE_INSERT_FILL);
    const std::filesystem::path made(log.sources[0]);
    EXPECT_EQ(made.parent_path().string(), os::KnownFolderPath(os::KnownFolder::Runtime)) << "the user's runtime folder";
    EXPECT_EQ(log.permissions[0], std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(made)) << "removed once the document kept its copy";
    std::wstring kept;
    IGraphicResObject* resource = nullptr;
    ASSERT_EQ(fill->GetInterface(L"Resource", reinterpret_cast<void**>(&resource)), 0);
    resource->GetResPath(kept);
    // The object must point at the document's copy, because the file in the runtime folder no
    // longer exists.
    EXPECT_EQ(std::filesystem::path(kept).parent_path(), gDocumentFolder);
    ExpectUndoRedo(before, filled);
}

TEST_F(FillMode, TwoTapsMakeTwoFilesOfTheirOwn) {
    PenLoop();
    Tap(1, POINT{300, 280});
    // The colour has to change between the taps: a tap on an area that already has the chosen
    // colour makes no fill, as the NoFill cases show.
    Util::Property::SetManualFillColor(Util::Property::Color{0xFFFF0000});
    Tap(1, POINT{300, 280});
    ASSERT_EQ(log.sources.size(), 2u);
    EXPECT_NE(log.sources[0], log.sources[1]);
    EXPECT_EQ(PixelAt(300, 280), 0xFF0000u) << "the second fill lies over the first";
}

struct NoFillCase {
    const char* name;
    POINT at;
    uint32_t colour;
};

class NoFill : public FillMode, public ::testing::WithParamInterface<NoFillCase> {};

TEST_P(NoFill, LeavesThePageAsItWas) {
    PenLoop();
    Util::Property::SetManualFillColor(Util::Property::Color{GetParam().colour});
    const PageState before = State();
    const std::vector<uint32_t> shown = Pixels();
    Tap(1, GetParam().at);
    // Objects, pixels, callback and undo are checked apart, since a stray repaint or a region file
    // handed over would not show in the page state.
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Pixels(), shown);
    EXPECT_TRUE(log.sources.empty());
    EXPECT_EQ(engine->CanUndo(), 0);
}

// The first tap lands outside the loop, where the area reaches the page's edges. The second is
// inside it, but chooses white on a page that is already white.
INSTANTIATE_TEST_SUITE_P(
    Fill, NoFill,
    ::testing::Values(NoFillCase{"outside_the_loop_covers_the_page", POINT{50, 600}, 0xFF0000FF},
                      NoFillCase{"the_colour_under_the_tap", POINT{300, 280}, 0xFFFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
