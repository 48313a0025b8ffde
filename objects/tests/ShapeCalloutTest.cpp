// The callout link shape: its drag and quadrant, notched corners and moved edges, hit codes, drawing
// by show mode, the link and its sound, the host message and its element.
#include <algorithm>
#include <string>
#include <vector>

#include "ShapeTestSupport.h"
#include "SoundSupport.h"
#include "interfaces/HostMessages.h"
#include "interfaces/PenShape.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicGroup.h"

using namespace pmtest;
using osui::gfx::PointF;
using pmtest::SoundRig;

namespace {

// Gives each test a sound rig and show mode 1, the mode in which the callout draws itself. Tests
// that need the other mode switch it themselves, and TearDown puts the setting back because it
// outlives the test.
class ShapeCallout : public ShapeTest {
protected:
    void SetUp() override {
        ShapeTest::SetUp();
        rig_ = std::make_unique<SoundRig>();
        Util::Property::SetShowMode(SHOW_MODE_1);
    }
    void TearDown() override {
        // The rig goes before the base fixture is torn down, the reverse of the order in SetUp.
        rig_.reset();
        Util::Property::SetShowMode(SHOW_MODE_0);
        ShapeTest::TearDown();
    }
    bool SoundsAs(int32_t id) {
        // Both conditions are needed, since the id alone does not say that the sound is still
        // running. The id is the one given to the shape with SetID.
        return rig_->RunUntil([&] { return Player()->Sounding() && Player()->PlayingId() == id; });
    }
    bool Silent() {
        return rig_->RunUntil([&] { return !Player()->Sounding(); });
    }
    static SoundPlayer* Player() { return SoundPlayer::GetInstance(); }
    std::unique_ptr<SoundRig> rig_;
};

// A drag to the left or upwards can leave a rectangle whose left exceeds its right or whose top
// exceeds its bottom. Ordering the edges lets one expected value serve all directions.
RECT Normalised(RECT r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

int32_t Trunc(float v) {
    return static_cast<int32_t>(v);
}

// The cast is unchecked, so the object must have been made as a shapehypelinks shape.
CGraphicShapeHypeLinks& Callout(Owned<IGraphicObject>& o) {
    return static_cast<CGraphicShapeHypeLinks&>(*o);
}

// The first point presses, those between are moves and the last one releases. A move therefore has
// to be listed even when it equals the release point.
Owned<IGraphicObject> Drawn(std::initializer_list<PointF> drag) {
    auto shape = MakeShape(L"shapehypelinks");
    Drag(*shape, drag);
    return shape;
}

// The quadrant-2 shape from (100, 100) to (300, 200).
Owned<IGraphicObject> Plain() {
    return Drawn({{100, 100}, {300, 200}, {300, 200}});
}

PointF At(IGraphicObject& o, size_t i) {
    // at() throws when the shape has fewer points than expected, where [] would read past the end.
    return PointsOf(o).at(i);
}

// The first twelve points form four groups of three, one for each corner, and the middle one of
// each group (1, 4, 7 and 10) is the corner itself. Its two neighbours coincide with it until the
// corner is notched.
std::vector<PointF> Corners(IGraphicObject& o) {
    const PointFList p = PointsOf(o);
    return {p[1], p[4], p[7], p[10]};
}

// Points 12 to 15 are the edge handles, each in the middle of what is left of its edge.
std::vector<PointF> EdgeHandles(IGraphicObject& o) {
    const PointFList p = PointsOf(o);
    return {p[12], p[13], p[14], p[15]};
}

// On a shape that is already drawn, the press grabs the handle near it and the move drags that
// handle, so from must lie on a handle's current place.
void Press(IGraphicObject& o, PointF from, PointF to) {
    o.CreateBegin(from.X, from.Y);
    o.CreateMove(to.X, to.Y);
    o.CreateEnd(to.X, to.Y);
}

// The corners start at the press point, so their order depends on the direction of the drag. The
// quadrant depends on the moves as well: left and up gives 4 with two moves, but stays 2 with a
// single one, although the corners are the same.
TEST_F(ShapeCallout, DragGivesGroupsEdgeHandlesAndQuadrant) {
    struct Case {
        const char* what;
        std::initializer_list<PointF> drag;
        int32_t quadrant;
        std::vector<PointF> corners;
    } cases[] = {
        {"right and down",
         {{100, 100}, {300, 200}, {300, 200}},
         2,
         {{100, 100}, {300, 100}, {300, 200}, {100, 200}}},
        {"left and up, several moves",
         {{300, 200}, {250, 150}, {100, 100}, {100, 100}},
         4,
         {{300, 200}, {100, 200}, {100, 100}, {300, 100}}},
        {"left and up, one move",
         {{300, 200}, {100, 100}, {100, 100}},
         2,
         {{300, 200}, {100, 200}, {100, 100}, {300, 100}}},
        {"right and up",
         {{100, 200}, {150, 150}, {300, 100}, {300, 100}},
         1,
         {{100, 200}, {100, 100}, {300, 100}, {300, 200}}},
        {"left and down",
         {{300, 100}, {250, 150}, {100, 200}, {100, 200}},
         3,
         {{300, 100}, {300, 200}, {100, 200}, {100, 100}}},
    };
    for (const Case& c : cases) {
        auto shape = Drawn(c.drag);
        EXPECT_EQ(Callout(shape).Quadrant(), c.quadrant) << c.what;
        EXPECT_EQ(Corners(*shape), c.corners) << c.what;
        EXPECT_EQ(Normalised(Callout(shape).BodyRect()), (RECT{100, 100, 300, 200})) << c.what;
        // The bound is the body widened by 3 on each side, the margin for this shape's stroke
        // width of 2.
        EXPECT_EQ(BoundOf(*shape), (RECT{97, 97, 303, 203})) << c.what;
        EXPECT_TRUE(Callout(shape).Created()) << c.what;
    }
    auto plain = Plain();
    EXPECT_EQ(EdgeHandles(*plain), (std::vector<PointF>{{200, 100}, {300, 150}, {200, 200}, {100, 150}}));
    EXPECT_EQ(PointsOf(*plain).size(), 16u);
    EXPECT_EQ(Callout(plain).TrackPoints(), (PointFList{{300, 200}}));
    EXPECT_EQ(Callout(plain).LinkIconAnchor(), (PointF{100, 200}));
    EXPECT_EQ(BoundOf(*Drawn({{0, 0}, {2, 2}, {2, 2}})), (RECT{}));  // a tiny shape has no bound
}

// A handle reaches from 5 before its point up to, but not including, 5 after it. So 195 still
// grabs the corner at 200, while 105 misses the one at 100 and hits the body.
TEST_F(ShapeCallout, HandlesAreGrabbedWithinFivePixels) {
    struct Case {
        PointF press;
        int32_t grabbed;
        int32_t hit;
    } cases[] = {
        {{104, 104}, 1, HIT_LINK_SHAPE_POINT},
        {{96, 96}, 1, HIT_LINK_SHAPE_POINT},
        {{105, 100}, -1, HIT_BODY},
        {{300, 195}, 7, HIT_LINK_SHAPE_POINT},
        {{200, 100}, 12, HIT_LINK_SHAPE_POINT},
        {{99, 150}, 15, HIT_LINK_SHAPE_POINT},
        {{200, 150}, -1, HIT_BODY},
        {{100, 94}, -1, HIT_NONE},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh shape, because the press leaves it with a grabbed handle.
        auto shape = Plain();
        shape->CreateBegin(c.press.X, c.press.Y);
        EXPECT_EQ(Callout(shape).GrabbedHandle(), c.grabbed) << c.press;
        EXPECT_EQ(shape->HitTest(Trunc(c.press.X), Trunc(c.press.Y), 0), c.hit) << c.press;
    }
    auto shape = Plain();
    EXPECT_EQ(shape->HitTest(250, 180, 0), HIT_BODY);
    EXPECT_EQ(shape->HitTest(350, 150, 0), HIT_NONE);
    // This call answers 0 even on a corner; the callout reports its handles through HitTest
    // instead.
    EXPECT_EQ(shape->HitTestHandles(100, 100), 0);
}

TEST_F(ShapeCallout, CornerDragMakesANotchWithinFivePixelsOfTheBody) {
    auto shape = Plain();
    // The corner moves to (150, 130) and its neighbours slide along the two edges to (100, 130)
    // and (150, 100), which cuts the notch out. The top edge now runs from 150 to 300, so its
    // handle moves to 225, and the left one from 130 to 200, which gives 165.
    Press(*shape, {100, 100}, {150, 130});
    const PointFList p = PointsOf(*shape);
    EXPECT_EQ((std::vector<PointF>{p[0], p[1], p[2]}),
              (std::vector<PointF>{{100, 130}, {150, 130}, {150, 100}}));
    EXPECT_EQ(p[12], (PointF{225, 100}));
    EXPECT_EQ(p[15], (PointF{100, 165}));
    EXPECT_EQ(shape->HitTest(120, 110, 0), HIT_NONE);  // inside the notch
    EXPECT_EQ(shape->HitTest(120, 140, 0), HIT_BODY);

    struct Case {
        PointF to;
        PointF corner;
    } cases[] = {{{96, 96}, {96, 96}}, {{94, 94}, {100, 100}}, {{305, 205}, {100, 100}}};
    // A target 4 outside the body is taken. One 6 outside, or exactly 5 beyond the far corner, is
    // refused and the corner stays where it was.
    for (const Case& c : cases) {
        auto s = Plain();
        Press(*s, {100, 100}, c.to);
        EXPECT_EQ(At(*s, 1), c.corner) << c.to;
    }
}

TEST_F(ShapeCallout, EdgeDragStopsShortOfTheOppositeEdgeAndKeepsNotches) {
    auto shape = Plain();
    // The top edge is pulled to 250, past the bottom edge at 200, and stops at 195, which is 5
    // short of it. The side handles land halfway, at (195 + 200) / 2 = 197.5.
    Press(*shape, {200, 100}, {200, 250});
    PointFList p = PointsOf(*shape);
    EXPECT_EQ(p[12].Y, 195);
    // Points 0 to 5 are the groups of both top corners, and all of them must follow the edge.
    for (size_t i : {0u, 1u, 2u, 3u, 4u, 5u}) EXPECT_EQ(p[i].Y, 195) << i;
    EXPECT_EQ(p[15], (PointF{100, 197.5f}));
    EXPECT_EQ(p[13], (PointF{300, 197.5f}));

    // Outward with a notched corner: the notch moves with the edge.
    auto notched = Plain();
    Press(*notched, {100, 100}, {150, 130});
    // The notch has shifted the top handle to x = 225, so the press has to aim there and no longer
    // at 200. The edge rises by 20 and takes the notch along, from 130 to 110.
    Press(*notched, {225, 100}, {225, 80});
    p = PointsOf(*notched);
    EXPECT_EQ((std::vector<PointF>{p[0], p[1], p[2], p[3], p[4]}),
              (std::vector<PointF>{{100, 110}, {150, 110}, {150, 80}, {300, 80}, {300, 80}}));
    EXPECT_EQ(p[12], (PointF{225, 80}));
    EXPECT_EQ(Normalised(Callout(notched).BodyRect()), (RECT{100, 80, 300, 200}));

    // Inward past a notch: the notched corner comes onto the edge.
    auto inward = Plain();
    Press(*inward, {100, 100}, {150, 130});
    // The edge comes down by 40 and passes the notch's inner corner at 130. That corner is not
    // pushed on to 170 but lies on the edge at 140, so the notch closes.
    Press(*inward, {225, 100}, {225, 140});
    p = PointsOf(*inward);
    EXPECT_EQ((std::vector<PointF>{p[0], p[1], p[2]}),
              (std::vector<PointF>{{100, 140}, {150, 140}, {150, 140}}));
}

TEST_F(ShapeCallout, DrawsOnlyInShowModeOneAlongItsOutline) {
    auto shape = Plain();
    Canvas shown(320, 320);
    shown.Draw(*shape);
    // One point on each of the four edges; the white centre checked next shows that the body is
    // not filled.
    for (const PointF& p : std::vector<PointF>{{150, 100}, {300, 170}, {250, 200}, {100, 120}})
        EXPECT_FALSE(shown.IsWhite(int(p.X), int(p.Y))) << p;
    EXPECT_TRUE(shown.IsWhite(200, 150));
    // The sample lies 4 off the corner in both directions, inside the handle's square but clear of
    // the outline. The mask drops the alpha before the colours are compared.
    EXPECT_EQ(shown.At(104, 104) & 0x00FFFFFFu, 0x000080u);  // corner handle
    EXPECT_EQ(shown.At(204, 104) & 0x00FFFFFFu, 0x800000u);  // edge handle

    Util::Property::SetShowMode(SHOW_MODE_0);
    Canvas hidden(320, 320);
    hidden.Draw(*shape);
    for (int x = 90; x < 310; x += 5) EXPECT_TRUE(hidden.IsWhite(x, 100)) << x;
    // Hiding affects the drawing alone; the shape can still be hit.
    EXPECT_EQ(shape->HitTest(200, 150, 0), HIT_BODY);
    std::wstring ding = rig_->Tone("ding.wav", 2.0);
    // The id has to be set before playing, because SoundsAs recognises the sound by it.
    shape->SetID(4);
    shape->DoCommand(GCMD_LINK_SET, ding.data(), 0);
    // Despite its name, this command is what starts the linked sound, here and in the tests below.
    shape->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
    EXPECT_TRUE(SoundsAs(4));  // the sound plays whatever the show mode
}

TEST_F(ShapeCallout, LinkCommandsAndSound) {
    auto shape = Plain();
    shape->SetID(9);
    shape->DoCommand(GCMD_GET_COLOUR, nullptr, 0);  // no target: nothing to play
    // The passes give the player time to open something, so that a count of 0 means it was not
    // asked to.
    rig_->RunPasses(3);
    EXPECT_EQ(rig_->OpenedCount(), 0u);

    std::wstring ding = rig_->Tone("ding.wav", 3.0);
    shape->DoCommand(GCMD_LINK_SET, ding.data(), 0);
    shape->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
    ASSERT_TRUE(SoundsAs(9));
    EXPECT_EQ(rig_->OpenedNames(), std::vector<std::wstring>{L"ding.wav"});
    shape->StopSound();
    EXPECT_TRUE(Silent());

    shape->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
    ASSERT_TRUE(SoundsAs(9));
    // The last argument tells the kinds of link apart: 100 makes it a page jump and 0 a sound. The
    // cast is needed because the command takes a pointer to non-const data.
    shape->DoCommand(GCMD_LINK_SET, const_cast<wchar_t*>(L"page3"), 100);  // a new link stops the sound
    EXPECT_TRUE(Silent());
    EXPECT_EQ(Callout(shape).PageJump(), 1);
    shape->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
    rig_->RunPasses(3);
    // The two openings are the plays before the jump was set, so the count must not have grown.
    EXPECT_EQ(rig_->OpenedCount(), 2u);  // a page jump plays nothing
    // Without a text there is no link, so the flag falls back to 0 even though 100 is passed.
    shape->DoCommand(GCMD_LINK_SET, nullptr, 100);
    EXPECT_EQ(Callout(shape).PageJump(), 0);
    EXPECT_EQ(Callout(shape).LinkTarget(), L"") << "a null text takes the link away";
    shape->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
    rig_->RunPasses(3);
    EXPECT_EQ(rig_->OpenedCount(), 2u) << "and nothing plays then";

    shape->DoCommand(GCMD_LINK_SET, ding.data(), 0);
    shape->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
    ASSERT_TRUE(SoundsAs(9));
    shape->Release();  // a released callout stops its sound
    // The line above already gave up the reference. release() only detaches the pointer, so that
    // its destructor does not give it up a second time.
    shape.release();
    EXPECT_TRUE(Silent());
}

TEST_F(ShapeCallout, LinkRecordIsStoredAndReadBack) {
    auto shape = Plain();
    ShapeLinkRecord record{};
    EXPECT_EQ(shape->GetSound(record.units, 0), 0);  // no target
    shape->DoCommand(GCMD_LINK_SET, const_cast<wchar_t*>(L"/doc/mediaboxmedia/ding.wav"), 0);
    // With 0 as the second argument the whole record is filled: unit 0 holds the page jump flag
    // and the UTF-16 text follows from unit 1.
    ASSERT_EQ(shape->GetSound(record.units, 0), 1);
    EXPECT_EQ(record.units[0], 0);
    EXPECT_EQ(os::FromUtf16(record.units + 1), L"/doc/mediaboxmedia/ding.wav");

    char16_t shortPath[CGraphicShapeHypeLinks::kShortPathUnits] = {};
    // With 1 the buffer receives the short form instead, the part from mediaboxmedia on, with a
    // backslash as separator.
    ASSERT_EQ(shape->GetSound(shortPath, 1), 1);
    EXPECT_EQ(os::FromUtf16(shortPath), L"mediaboxmedia\\ding.wav");
    StringList attachments;
    shape->CollectAttachments(attachments);
    EXPECT_EQ(attachments, (StringList{L"mediaboxmedia\\ding.wav"}));

    auto other = Plain();
    // Only the flag is changed, so the text read from the first shape is handed on as a page jump.
    record.units[0] = 1;
    EXPECT_EQ(other->SetSound(&record), 1);
    EXPECT_EQ(Callout(other).PageJump(), 1);
    EXPECT_EQ(Callout(other).LinkTarget(), L"/doc/mediaboxmedia/ding.wav");
    StringList none;
    other->CollectAttachments(none);
    EXPECT_TRUE(none.empty());  // a page jump is no file of the document
    // A null record clears the text but leaves the flag at 1, unlike a null text with
    // GCMD_LINK_SET, which resets it.
    EXPECT_EQ(other->SetSound(nullptr), 1);
    EXPECT_EQ(Callout(other).LinkTarget(), L"");
    EXPECT_EQ(Callout(other).PageJump(), 1);

    // A record without its terminator is read up to its end only.
    std::fill(std::begin(record.units), std::end(record.units), u'a');
    // The fill above overwrote the flag as well, so it is set again to a plain sound link.
    record.units[0] = 0;
    other->SetSound(&record);
    EXPECT_EQ(Callout(other).LinkTarget().size(), CGraphicShapeHypeLinks::kMaxTargetUnits);
    // A target whose short form does not fit the attachments' buffer is not handed out cut.
    other->DoCommand(GCMD_LINK_SET,
                     const_cast<wchar_t*>((L"/doc/mediaboxmedia/" + std::wstring(300, L'b')).c_str()), 0);
    EXPECT_EQ(other->GetSound(shortPath, 1), 0);
    // The larger record still holds the target in full, 19 units of folder and 300 of name. The
    // refusal before concerned the short form alone.
    ASSERT_EQ(other->GetSound(record.units, 0), 1);
    EXPECT_EQ(os::FromUtf16(record.units + 1).size(), 19u + 300u);
}

TEST_F(ShapeCallout, HostIsToldWhenTheShapeIsFirstDrawn) {
    // The host window must exist before the shape is drawn, or there is nobody to receive the
    // message.
    wbtesting::TestHostWindow host;
    auto shape = Plain();
    Press(*shape, {200, 100}, {200, 120});
    auto got = host.Received(WM_HOST_COMMAND);
    // The edge drag goes through the same begin, move and end calls as the first drag, but adds no
    // second message.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].sent);
    EXPECT_EQ(got[0].wParam, WPARAM(HOST_CMD_PAGE_SHOWN));
    EXPECT_EQ(got[0].lParam, 0);
}

TEST_F(ShapeCallout, ElementRoundTrips) {
    auto shape = Plain();
    shape->SetID(4);
    shape->DoCommand(GCMD_LINK_SET, const_cast<wchar_t*>(L"/doc/mediaboxmedia/ding.wav"), 0);
    // The link is written in its short form, and the points attribute lists all 16 points, with
    // each corner three times because none is notched. The bound is given as left, top, width and
    // height, so 97 to 303 becomes 206.
    ExpectRoundTrip(
        *shape, L"shapehypelinks",
        L"<polygon class=\"shapehypelinks\" gid=\"4\" isrealgroup=\"0\" bound=\"97,97 206,106\" "
        L"stroke=\"#000000\" stroke-width=\"2.00\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" "
        L"fill=\"none\" NumPoint=\"1\" Point0.x=\"300.00\" Point0.y=\"200.00\" "
        L"points=\"100.00,100.00 100.00,100.00 100.00,100.00 300.00,100.00 300.00,100.00 "
        L"300.00,100.00 300.00,200.00 300.00,200.00 300.00,200.00 100.00,200.00 100.00,200.00 "
        L"100.00,200.00 200.00,100.00 300.00,150.00 200.00,200.00 100.00,150.00 \" "
        L"xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"mediaboxmedia\\ding.wav\" "
        L"page-jump=\"0\" Quadrant=\"2\"/>");
    auto clone = Owned<IGraphicObject>(shape->Clone());
    EXPECT_EQ(PointsOf(*clone), PointsOf(*shape));
    EXPECT_EQ(Callout(clone).LinkTarget(), Callout(shape).LinkTarget());
    EXPECT_EQ(Callout(clone).Quadrant(), 2);
    EXPECT_TRUE(Callout(clone).Created());
}

std::wstring Sixteen() {
    std::wstring points;
    // Sixteen pairs, the number of points the shape is made of, each followed by a space as in the
    // written element.
    for (int i = 0; i < 16; ++i) points += L"1,2 ";
    return points;
}

// Wrong points make the read fail with 0, while a bad flag or target only loses its own value. A
// flag of 7 reads as 0, and a target that leads out of the document's folder becomes empty. A page
// jump's text is kept as it stands, but a sound's short path is joined to /doc.
TEST_F(ShapeCallout, ReadingChecksPointsFlagAndLinkTarget) {
    struct Case {
        const char* what;
        std::wstring attributes;
        int32_t result;
        int32_t pageJump;
        std::wstring target;
    } cases[] = {
        {"four points", L"points=\"1,2 3,4 5,6 7,8\"", 0, 0, L""},
        {"empty points", L"points=\"\"", 0, 0, L""},
        {"odd flag", L"points=\"" + Sixteen() + L"\" page-jump=\"7\"", 1, 0, L""},
        {"sound", L"points=\"" + Sixteen() + L"\" xlink:href=\"mediaboxmedia\\a.wav\"", 1, 0,
         L"/doc/mediaboxmedia/a.wav"},
        {"page jump kept as text", L"points=\"" + Sixteen() + L"\" xlink:href=\"page3\" page-jump=\"1\"", 1,
         1, L"page3"},
        {"escaping", L"points=\"" + Sixteen() + L"\" xlink:href=\"..\\..\\etc\\passwd\"", 1, 0, L""},
        {"absolute", L"points=\"" + Sixteen() + L"\" xlink:href=\"/etc/passwd\"", 1, 0, L""},
    };
    for (const Case& c : cases) {
        PageXml xml;
        xml.Load(L"<page><polygon class=\"shapehypelinks\" " + c.attributes + L"/></page>");
        auto read = MakeShape(L"shapehypelinks");
        SvgIoContext rc = xml.ReadContext();
        EXPECT_EQ(read->ReadSvg(&rc), c.result) << c.what;
        EXPECT_EQ(Callout(read).PageJump(), c.pageJump) << c.what;
        EXPECT_EQ(Callout(read).LinkTarget(), c.target) << c.what;
    }
    PageXml xml;
    xml.Load(L"<page><polygon class=\"shapehypelinks\" points=\"" + Sixteen() +
             L"\" xlink:href=\"mediaboxmedia\\" + std::wstring(2000, L'c') + L"\"/></page>");
    auto read = MakeShape(L"shapehypelinks");
    SvgIoContext rc = xml.ReadContext();
    ASSERT_EQ(read->ReadSvg(&rc), 1);
    // The target has over 2000 characters and is cut to the limit.
    EXPECT_EQ(Callout(read).LinkTarget().size(), CGraphicShapeHypeLinks::kMaxTargetUnits);
    // rfind with position 0 looks at the start only, so this checks that the cut took the end and
    // left the folder in front.
    EXPECT_EQ(Callout(read).LinkTarget().rfind(L"/doc/mediaboxmedia/", 0), 0u);
    EXPECT_TRUE(Callout(read).Created());
}

// The draw context takes plain functions that cannot capture anything, so they record into
// globals. A test has to clear these before it replays.
std::vector<RECT> g_restored;
int g_steps = 0;

intptr_t RecordRestore(CachedDrawContext*, int32_t code, ReplayItem* item) {
    // Other codes may come through the same callback; just the redraws count as frames.
    if (code == REPLAY_REDRAW) g_restored.push_back(item->rect);
    return 0;
}
void RecordStep(HANDLE, HANDLE, int32_t) {
    ++g_steps;
}

TEST_F(ShapeCallout, ReplayGrowsTheRectangleAlongTheTrack) {
    // Three moves make three track points, and the first of them has no frame of its own, so two
    // frames are expected.
    auto shape = Drawn({{100, 100}, {150, 130}, {200, 160}, {300, 200}, {300, 200}});
    g_restored.clear();
    g_steps = 0;
    CachedDrawContext context{};
    context.zoom = 1.0f;
    context.applyOperation = RecordRestore;
    context.waitStep = RecordStep;
    osui::gfx::Bitmap bitmap(320, 320);
    osui::gfx::Graphics g(&bitmap);
    // A white ground lets the pixels read back below show what the replay drew.
    g.Clear(osui::gfx::Color{0xFFFFFFFFu});
    shape->DrawToCache(&g, &context);
    EXPECT_EQ(g_restored.size(), 2u);  // one frame per track point after the first
    EXPECT_EQ(g_steps, 2);
    osui::gfx::Color c{};
    bitmap.GetPixel(250, 200, &c);
    EXPECT_NE(c.Argb & 0x00FFFFFFu, 0x00FFFFFFu);  // the last frame's bottom edge
    bitmap.GetPixel(204, 104, &c);
    EXPECT_EQ(c.Argb & 0x00FFFFFFu, 0x800000u);  // its top edge handle
    // The replay grows a rectangle step by step, yet must leave the shape with its full set of
    // points.
    EXPECT_EQ(PointsOf(*shape).size(), 16u);

    // Once the context is marked as finished, a replay must return without restoring a single
    // frame.
    context.finished = 1;
    g_restored.clear();
    shape->DrawToCache(&g, &context);
    EXPECT_TRUE(g_restored.empty());
}

TEST_F(ShapeCallout, DrawingSettingsDoNotRestyle) {
    auto shape = MakeShape(L"shapehypelinks");
    tagDrawConfig config{};
    config.shape.width = 9.0f;
    shape->SetDrawConfig(&config);
    // The configured width of 9 is not taken over; the callout keeps its own 2.
    EXPECT_EQ(Callout(shape).ShapeStyle().width, 2.0f);
    shape->MoveBy(10, 10);
    EXPECT_EQ(shape->GetStyle(L"stroke-width"), 2);
}

}  // namespace

TEST_F(ShapeCallout, AGroupListsItsCalloutsSoundOnce) {
    auto callout = Plain();
    callout->DoCommand(GCMD_LINK_SET, const_cast<wchar_t*>(L"/doc/mediaboxmedia/ding.wav"), 0);
    auto* group = new CGraphicGroup;
    void* groupInterface = nullptr;
    group->GetInterface(L"group", &groupInterface);
    ASSERT_NE(groupInterface, nullptr);
    // release() hands the reference over to the group, so the test must not release the callout
    // again; the group's own Release at the end covers both.
    static_cast<IGraphicGroup*>(groupInterface)->AddObjects({callout.release()});
    StringList attachments;
    group->CollectAttachments(attachments);
    EXPECT_EQ(attachments, (StringList{L"mediaboxmedia\\ding.wav"}));
    group->Release();
}
