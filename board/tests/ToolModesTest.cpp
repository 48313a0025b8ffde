// Link-shape mode and the text band, drawn by a person's pointer on a real page.
#include "BoardFixture.h"
#include "artbank/TextRes.h"
#include "hubcore/SmartShapes.h"

namespace {

// Drives the link-shape, text-band, rectangle-eraser and hand tools with pointer input and
// compares the page's objects, its pixels and its undo records before and after. A test picks a
// tool through Use, drags on the page, then reads State or Pixels. Message boxes are caught in a
// list instead of being shown. Objects that a test needs beforehand are made first and their
// records forgotten, so that undo counts cover the tool alone. A separate table test checks the
// names given to recognised shape types.
struct Shown {
    std::wstring text, caption;
    uint32_t flags;
};

class ToolModes : public Erasing {
public:
    void SetUp() override {
        Erasing::SetUp();
        // The handler stores into this fixture, so TearDown has to remove it before the fixture
        // goes.
        hubcore::SetMessageBox([this](const std::wstring& text, const std::wstring& caption, uint32_t flags) {
            shown.push_back(Shown{text, caption, flags});
        });
        // Drops what the base set-up recorded, so a CanUndo of 0 means that the test itself
        // recorded nothing.
        ForgetRecords();
    }
    void TearDown() override {
        hubcore::SetMessageBox(nullptr);
        // Needs the page, so it runs before the base class takes it down.
        SetBackgroundKind(0);
        Erasing::TearDown();
    }
    // Has to be called again after a tool that switches itself to gesture, as a drawn link shape
    // does.
    void Use(const wchar_t* type, const wchar_t* subType = L"") {
        config.drawType = type;
        config.drawSubType = subType;
        engine->SetDrawProperty(&config);
    }
    void SetBackgroundKind(int32_t kind) {
        // Reads the whole record and changes one field, so the rest of the background is written
        // back as it was.
        PageBgInfo record{};
        page->GetBackground(&record);
        record.bgType = kind;
        page->SetBackground(&record);
        // The path array filled in by GetBackground is the caller's to free, and is freed only
        // after SetBackground, which gets the record still pointing to it. A null path is harmless
        // to delete.
        delete[] record.path;
    }
    std::vector<Shown> shown;
};

TEST_F(ToolModes, ALinkShapeOnAPlainPageIsRefusedWithTheMessage) {
    Use(L"shapehypelinks");
    const std::vector<uint32_t> before = Pixels();
    Drag(1, POINT{200, 200}, POINT{400, 300});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, GetText(L"ShapeLinkError"));
    EXPECT_EQ(shown[0].flags, 0x10u) << "the stop icon";
    EXPECT_TRUE(State().ids.empty());
    // The refusal must also take away whatever the drag drew on its way.
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(engine->CanUndo(), 0);
}

TEST_F(ToolModes, ALinkShapeOnABookPageIsRecordedAndTheNextPressSelects) {
    SetBackgroundKind(kBookPageBgType);
    Use(L"shapehypelinks");
    Drag(1, POINT{200, 200}, POINT{400, 300});
    EXPECT_TRUE(shown.empty());
    const PageState drawn = State();
    ASSERT_EQ(drawn.ids.size(), 1u);
    EXPECT_TRUE(page->FindObject(drawn.ids[0])->IsType(L"shapehypelinks"));
    // The engine wrote this into the fixture's own config: a link shape is drawn once, then the
    // tool falls back to selecting.
    EXPECT_EQ(config.drawType, L"gesture");
    EXPECT_TRUE(ShowsAFullRepaint());
    // The state before the shape was an empty page, so one undo must lead there.
    ExpectUndoRedo(PageState{}, drawn);
}

TEST_F(ToolModes, DraggingALinkShapesPointRecordsOnePointEdit) {
    SetBackgroundKind(kBookPageBgType);
    Use(L"shapehypelinks");
    Drag(1, POINT{200, 200}, POINT{400, 300});
    const PageState drawn = State();
    IGraphicObject* callout = page->FindObject(drawn.ids[0]);
    IGraphicShape* shape = nullptr;
    ASSERT_EQ(callout->GetInterface(L"shape", reinterpret_cast<void**>(&shape)), 0);
    PointFList points;
    shape->GetPoints(&points);
    POINT handle{-1, -1};
    // The shape's points are tried one by one, because a listed point need not answer as a handle;
    // if several do, the last is used.
    for (const auto& p : points)
        if (callout->HitTest(LONG(p.X), LONG(p.Y), 0) == HIT_LINK_SHAPE_POINT) handle = POINT{LONG(p.X), LONG(p.Y)};
    ASSERT_NE(handle.x, -1) << "a point handle";
    // Drawing the shape switched the config to gesture, and the point is to be dragged in
    // link-shape mode.
    Use(L"shapehypelinks");
    Drag(1, handle, POINT{handle.x + 40, handle.y + 30});
    const PageState edited = State();
    // Equal ids with different bounds tell an edited point from a second shape drawn over the
    // first.
    EXPECT_EQ(edited.ids, drawn.ids) << "the same shape, no new one";
    EXPECT_NE(edited.bounds, drawn.bounds);
    engine->Undo();
    EXPECT_EQ(State(), drawn) << "undo takes the point back and keeps the shape";
    engine->Redo();
    EXPECT_EQ(State(), edited);
}

// The end point is a position, not a distance: {321, 310} makes a band 21 wide and 10 high.
struct BandCase {
    const char* name;
    POINT to;  // from the press at (300, 300)
    bool drawn;
};

// Adds just the parameter part, because ToolModes already brings gtest's Test base and a second
// one would clash.
class TextBands : public ToolModes, public ::testing::WithParamInterface<BandCase> {};

TEST_P(TextBands, AreHatchedAbove20PxAndGoAtTheRelease) {
    Use(L"text", L"text");
    const std::vector<uint32_t> before = Pixels();
    // The press, move and release are sent separately, so that the pixels can be read while the
    // band is still being drawn.
    engine->OnPointerDown(1, 300 + ox, 300 + oy, 0);
    engine->OnPointerMove(1, GetParam().to.x + ox, GetParam().to.y + oy, 1);
    const std::vector<uint32_t> banded = Pixels();
    size_t marked = 0;
    // Each differing pixel adds 1.
    for (size_t i = 0; i < banded.size(); ++i) marked += banded[i] != before[i];
    if (GetParam().drawn)
        EXPECT_GT(marked, 20u) << "the band's hatched edge";
    else
        EXPECT_EQ(marked, 0u);
    engine->OnPointerUp(1, GetParam().to.x + ox, GetParam().to.y + oy, 0);
    EXPECT_EQ(Pixels(), before) << "the release takes the band away";
    EXPECT_TRUE(State().ids.empty());
}

// One side above 20 is enough: 20 x 20 stays unseen, while 21 x 10 and 5 x 21 are drawn.
INSTANTIATE_TEST_SUITE_P(Text, TextBands,
                         ::testing::Values(BandCase{"twenty_square_is_not_drawn", POINT{320, 320}, false},
                                           BandCase{"twenty_one_wide_is", POINT{321, 310}, true},
                                           BandCase{"twenty_one_high_is", POINT{305, 321}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolModes, ATextBandMovedBackLeavesNoTraceOfTheLargerOne) {
    Use(L"text", L"text");
    const std::vector<uint32_t> before = Pixels();
    engine->OnPointerDown(1, 300 + ox, 300 + oy, 0);
    engine->OnPointerMove(1, 600 + ox, 500 + oy, 1);
    // The band shrinks from 300 x 200 to 10 x 10, which is too small to be drawn, so the old band
    // has to be wiped even though no new one replaces it.
    engine->OnPointerMove(1, 310 + ox, 310 + oy, 1);
    EXPECT_EQ(Pixels(), before) << "a small band is not drawn, and the large one is gone";
    engine->OnPointerUp(1, 310 + ox, 310 + oy, 0);
}

TEST_F(ToolModes, ABookUnderTheRectangleEraserStays) {
    const int32_t id = Book(RECT{100, 100, 400, 300});
    ASSERT_GE(id, 0);
    const int32_t shape = Rectangle(RECT{150, 150, 250, 250});
    ForgetRecords();
    UseEraser(L"erase-rect");
    // The drag encloses both the book and the rectangle on it, so the different outcome comes from
    // the kind of object and not from its place.
    Drag(1, POINT{60, 60}, POINT{450, 350}, 10);
    EXPECT_NE(page->FindObject(id), nullptr) << "the book stays";
    EXPECT_EQ(page->FindObject(shape), nullptr) << "what lies on it goes";
}

struct HandCase {
    const char* name;
    POINT by;
    bool moves;
};

class HandSteps : public ToolModes, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandSteps, MoveTheContentFrom10PxInEitherDirection) {
    Rectangle(RECT{100, 100, 200, 200});
    Line(POINT{300, 300}, 100);
    ForgetRecords();
    Use(L"hand");
    // The tool is set in two places, in the engine's config by Use and in the shared property
    // here.
    Util::Property::SetCurrentDrawType(L"hand", L"");
    const PageState before = State();
    Drag(1, POINT{400, 400}, POINT{400 + GetParam().by.x, 400 + GetParam().by.y}, 1);
    const PageState after = State();
    EXPECT_EQ(after != before, GetParam().moves);
    // Two objects move, yet a single record covers them.
    EXPECT_EQ(engine->CanUndo(), GetParam().moves ? 1 : 0) << "one record for the whole content";
    // The shift checks below would be wrong for a drag that moved nothing.
    if (!GetParam().moves) return;
    // Objects are paired by index, so the move must also keep their order.
    for (size_t i = 0; i < after.ids.size(); ++i) {
        EXPECT_EQ(after.bounds[i][0], before.bounds[i][0] + GetParam().by.x);
        EXPECT_EQ(after.bounds[i][1], before.bounds[i][1] + GetParam().by.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Hand, HandSteps,
                         ::testing::Values(HandCase{"nine_by_nine_moves_nothing", POINT{9, 9}, false},
                                           HandCase{"ten_across_moves_all", POINT{10, 0}, true},
                                           HandCase{"ten_down_moves_all", POINT{0, 10}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmartShapes, EachRecognisedTypeHasItsShape) {
    // The index is the type number. Types 2 and 3 share the ellipse and 5 and 7 the rectangle, so
    // a name does not lead back to one type; 0 and 11, just outside the named range, give null.
    const wchar_t* const expected[] = {nullptr,     L"beeline",       L"ellipse",   L"ellipse",
                                       L"triangle", L"rectangle",     L"parallelogram", L"rectangle",
                                       L"diamond",  L"trapezia",      L"hexagon",   nullptr};
    for (int type = 0; type < 12; ++type) {
        const wchar_t* name = hubcore::SmartShapeName(type);
        if (!expected[type])
            EXPECT_EQ(name, nullptr) << "type " << type;
        else
            EXPECT_STREQ(name, expected[type]) << "type " << type;
    }
}

}  // namespace
