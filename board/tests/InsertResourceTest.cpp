// Inserting resource files on a real page: the document's file callback, the object made and recorded.
#include <fstream>
#include <vector>

#include "BoardFixture.h"
#include "interfaces/ResourceInsert.h"
#include "osui/Graphics.h"

namespace {

// The document side of an insertion: remembers what it was given and names the copy it "stored".
struct FileCallbackLog {
    std::vector<std::wstring> sources;
    std::vector<int32_t> kinds;
    std::wstring answer;  // the stored path; empty: the document kept nothing
};
FileCallbackLog* gFileLog = nullptr;

int32_t LoggingFileCallback(const wchar_t* path, std::wstring& out, int32_t kind, int32_t) {
    gFileLog->sources.emplace_back(path);
    gFileLog->kinds.push_back(kind);
    out = gFileLog->answer;
    return out.empty() ? 0 : 1;
}

// Region data of one rectangle, as the fill tool writes it.
void WriteRegionFile(const std::filesystem::path& file, const osui::gfx::Rect& rect) {
    osui::gfx::Region region(rect);
    std::vector<BYTE> data(region.GetDataSize());
    region.GetData(data.data(), UINT(data.size()));
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

ResourceInsertInfo Record(int32_t kind, const std::filesystem::path& file, RECT rect) {
    ResourceInsertInfo info{};
    info.kind = kind;
    info.x = rect.left;
    info.y = rect.top;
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
        engine->SetCallback(nullptr, KERNEL_CALLBACK_FILE);
        gFileLog = nullptr;
        Util::Property::SetManualFillColor(Util::Property::Color{0});
        Erasing::TearDown();
    }
    void UseFileCallback(std::wstring answer) {
        log.answer = std::move(answer);
        engine->SetCallback(reinterpret_cast<void*>(&LoggingFileCallback), KERNEL_CALLBACK_FILE);
    }
    FileCallbackLog log;
    wbtesting::TempDir dir;
};

TEST_F(InsertResource, AFillIsStoredByTheDocumentMadeFromItsCopyPaintedAndUndoable) {
    const auto source = dir / "made.rgn";
    const auto stored = dir / "stored.rgn";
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
    EXPECT_EQ(std::wstring(info.storedPath), stored.wstring()) << "the record names the document's copy";
    const PageState filled = State();
    ASSERT_EQ(filled.ids.size(), 1u);
    IGraphicObject* fill = page->FindObject(filled.ids[0]);
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->IsType(L"Flood"));
    EXPECT_EQ(PixelAt(310, 210), 0x00FF00u) << "the object draws the stored region";
    EXPECT_EQ(PixelAt(290, 210), 0xFFFFFFu);
    EXPECT_EQ(Pixels(), FullRepaint());
    ExpectUndoRedo(before, filled);
}

TEST_F(InsertResource, AFillWithNoColourChosenIsBlack) {
    const auto source = dir / "made.rgn";
    WriteRegionFile(source, osui::gfx::Rect(100, 100, 50, 50));
    ResourceInsertInfo info = Record(RESOURCE_INSERT_FILL, source, RECT{98, 98, 152, 152});
    EXPECT_EQ(engine->InsertResource(&info, 0), 1);
    EXPECT_EQ(std::wstring(info.storedPath), source.wstring()) << "without a document callback the file stays";
    EXPECT_EQ(PixelAt(120, 120), 0u);
}

struct KindCase {
    const char* name;
    int32_t kind;
    const wchar_t* answer;  // of the document's callback
    int32_t result;
    size_t callbacks;
};

class InsertKinds : public InsertResource, public ::testing::WithParamInterface<KindCase> {};

TEST_P(InsertKinds, MakeNothing) {
    const KindCase& c = GetParam();
    const auto source = dir / "made.rgn";
    WriteRegionFile(source, osui::gfx::Rect(100, 100, 50, 50));
    UseFileCallback(c.answer);
    ResourceInsertInfo info = Record(c.kind, source, RECT{98, 98, 152, 152});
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
    std::fill(std::begin(info.sourcePath), std::end(info.sourcePath), L'a');
    UseFileCallback(L"/doc/x.rgn");
    EXPECT_EQ(engine->InsertResource(&info, 0), 1);
    ASSERT_EQ(log.sources.size(), 1u);
    EXPECT_EQ(log.sources[0].size(), size_t(kResourcePathChars));
}

}  // namespace
