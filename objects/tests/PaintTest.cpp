// Painting into an image: a picture in its rectangle, a fill inside its region, the background
// outside; transforms of objects and groups; the selection frame.
#include <memory>

#include "PaintSupport.h"
#include "TestSupport.h"
#include "pagemodel/GraphicFill.h"
#include "pagemodel/GraphicGroup.h"
#include "pagemodel/GraphicPageBg.h"
#include "wbtesting/TempDir.h"

using pmtest::ImageCanvas;
using pmtest::SamePixel;

namespace {

struct Released {
    // Accepts null as well, so it can also be called directly on an empty pointer.
    void operator()(IGraphicObject* o) const {
        if (o) o->Release();
    }
};
template <class T>
using Owned = std::unique_ptr<T, Released>;

constexpr uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00C000, kWhite = 0xFFFFFFFF;

class PaintTest : public pmtest::ScreenTest {
protected:
    std::string File(const std::string& name) { return dir.path().string() + "/" + name; }
    std::wstring WFile(const std::string& name) { return os::FromUtf8(File(name)); }

    // With a null path there is no picture and the page paints its plain colour. SetRefSize fits
    // its rectangle to the canvas, in place of the screen size it starts with.
    Owned<CGraphicPageBg> Background(uint32_t colour, int w, int h) {
        Owned<CGraphicPageBg> bg(new CGraphicPageBg);
        PageBgInfo record{};
        record.path = nullptr;
        record.colour = colour;
        bg->SetBackground(&record);
        bg->SetRefSize(w, h);
        return bg;
    }
    Owned<CGraphicFill> Fill(const std::string& file, uint32_t colour) {
        Owned<CGraphicFill> fill(new CGraphicFill);
        // Success is 0 here, whereas SetBackground reports success as 1. A failure prints the file
        // name and lets the test go on.
        EXPECT_EQ(fill->SetResPath(WFile(file).c_str()), 0) << file;
        fill->SetStyle(L"fill", int32_t(colour));
        return fill;
    }
    wbtesting::TempDir dir;
};

TEST_F(PaintTest, PictureFillAndBackground) {
    ASSERT_TRUE(pmtest::WritePng(File("red.png"), 8, 8, kRed));
    ASSERT_TRUE(pmtest::WriteRegionFile(File("area.rgn"), {100, 100, 50, 40}));
    ImageCanvas canvas(200, 200);
    auto bg = Background(kBlue, 200, 200);
    Owned<CGraphicPicture> picture(new CGraphicPicture);
    // The 8 by 8 picture is stretched over this rectangle of 60 by 40 pixels.
    picture->SetRect(20, 20, 80, 60);
    picture->SetResPath(WFile("red.png").c_str());
    auto fill = Fill("area.rgn", kGreen);
    // SetRect takes edges, the region file takes a corner and a size: 100, 100, 50, 40 there is
    // the same area as 100, 100 to 150, 140 here.
    fill->SetRect(100, 100, 150, 140);

    // Later objects paint over earlier ones, so the background has to come first or it would cover
    // the picture and the fill.
    for (IGraphicObject* o :
         {static_cast<IGraphicObject*>(bg.get()), static_cast<IGraphicObject*>(picture.get()),
          static_cast<IGraphicObject*>(fill.get())})
        o->Draw(&canvas.graphics, nullptr, 0);

    // The probes sit just beside the edges: for the picture from (20, 20) to (80, 60), (21, 21)
    // and (78, 58) are inside and (19, 40) is outside. The border pixels themselves are not
    // probed, so blending at an edge cannot decide the result.
    struct Probe {
        int x, y;
        uint32_t colour;
    } probes[] = {{50, 40, kRed},    {21, 21, kRed},     {78, 58, kRed},     {19, 40, kBlue},
                  {50, 62, kBlue},   {120, 120, kGreen}, {101, 101, kGreen}, {148, 138, kGreen},
                  {155, 120, kBlue}, {120, 142, kBlue},  {5, 5, kBlue},      {199, 199, kBlue}};
    for (const Probe& p : probes)
        EXPECT_TRUE(SamePixel(canvas.At(p.x, p.y), p.colour))
            << p.x << "," << p.y << " " << std::hex << canvas.At(p.x, p.y);
}

TEST_F(PaintTest, UnreadablePictureDrawsNothingAndBackgroundPictureCoversItsRectangle) {
    // The file exists but cannot be decoded, which is a different case from a path that leads
    // nowhere.
    ASSERT_TRUE(os::WriteFileAtomic(File("broken.png"), "not a picture"));
    ASSERT_TRUE(pmtest::WritePng(File("back.png"), 4, 4, kRed));
    ImageCanvas canvas(100, 100, kWhite);
    Owned<CGraphicPicture> picture(new CGraphicPicture);
    picture->SetRect(0, 0, 100, 100);
    picture->SetResPath(WFile("broken.png").c_str());
    picture->Draw(&canvas.graphics, nullptr, 0);
    EXPECT_TRUE(SamePixel(canvas.At(50, 50), kWhite));

    auto bg = Background(kBlue, 100, 100);
    const std::u16string path = os::ToUtf16(WFile("back.png"));
    std::unique_ptr<char16_t[]> buffer(new char16_t[kBgPathChars]{});
    std::copy(path.begin(), path.end(), buffer.get());
    PageBgInfo record{};
    record.path = buffer.get();
    record.colour = kBlue;
    bg->SetBackground(&record);
    // This paints over the canvas that the unreadable picture left white. The 4 by 4 picture
    // reaches the centre of the 100 by 100 page, so it is stretched and hides the blue.
    bg->Draw(&canvas.graphics, nullptr, 0);
    EXPECT_TRUE(SamePixel(canvas.At(50, 50), kRed));

    // A picture that exists but does not load paints nothing, not even the colour.
    const std::u16string broken = os::ToUtf16(WFile("broken.png"));
    // The buffer is used again and record.path still points to it. Wiping it first keeps the tail
    // of a longer old path from being left behind a shorter new one.
    std::fill(buffer.get(), buffer.get() + kBgPathChars, 0);
    std::copy(broken.begin(), broken.end(), buffer.get());
    bg->SetBackground(&record);
    // A new white canvas is needed, since the first one is red by now and could not show that
    // nothing was painted.
    ImageCanvas second(100, 100, kWhite);
    bg->Draw(&second.graphics, nullptr, 0);
    EXPECT_TRUE(SamePixel(second.At(50, 50), kWhite));

    // A missing picture paints the colour.
    const std::u16string missing = os::ToUtf16(WFile("missing.png"));
    std::fill(buffer.get(), buffer.get() + kBgPathChars, 0);
    std::copy(missing.begin(), missing.end(), buffer.get());
    bg->SetBackground(&record);
    // The same canvas can serve again, because the broken picture left it white.
    bg->Draw(&second.graphics, nullptr, 0);
    EXPECT_TRUE(SamePixel(second.At(50, 50), kBlue));
}

TEST_F(PaintTest, EllipseAndPolygonFills) {
    // The pairs are a corner and a size. 82 wide less 2 puts the right edge at 10 + 80 = 90, and
    // 42 high less 2 puts the bottom edge at 10 + 40 = 50.
    ASSERT_TRUE(pmtest::WriteUtf16File(File("box.rc"), u"10,10 82,42"));
    ASSERT_TRUE(pmtest::WriteUtf16File(File("tri.PT"),
                                       std::u16string(u"110,10 190,10 150,90 ") + char16_t(0) + u"junk"));
    ImageCanvas canvas(200, 100);
    auto ellipse = Fill("box.rc", kGreen);
    // Both files hold plain coordinate pairs, yet the .rc file gives an ellipse and the .PT file a
    // polygon.
    EXPECT_EQ(ellipse->ShapeKind(), FILL_SHAPE_ELLIPSE);
    auto polygon = Fill("tri.PT", kRed);
    EXPECT_EQ(polygon->ShapeKind(), FILL_SHAPE_POLYGON);
    // The zero character ends the point list, so the text behind it adds no fourth point.
    EXPECT_EQ(polygon->Points().size(), 3u);
    ellipse->Draw(&canvas.graphics, nullptr, 0);
    polygon->Draw(&canvas.graphics, nullptr, 0);
    EXPECT_TRUE(SamePixel(canvas.At(50, 30), kGreen));
    EXPECT_TRUE(SamePixel(canvas.At(11, 11), kWhite));  // outside the ellipse's corner
    // The box is 2 pixels narrower and lower than the rectangle: (10, 10) to (90, 50).
    EXPECT_TRUE(SamePixel(canvas.At(88, 30), kGreen));
    EXPECT_TRUE(SamePixel(canvas.At(91, 30), kWhite));
    EXPECT_TRUE(SamePixel(canvas.At(150, 40), kRed));
    // Within the triangle's bounding box but outside the triangle: at y 80 its left side, from
    // (110, 10) to (150, 90), has reached x 145.
    EXPECT_TRUE(SamePixel(canvas.At(115, 80), kWhite));
}

TEST_F(PaintTest, TransformedObjectsPaintWhereTheyAreHit) {
    ASSERT_TRUE(pmtest::WriteRegionFile(File("bar.rgn"), {100, 40, 60, 20}));
    ImageCanvas canvas(300, 300);
    auto fill = Fill("bar.rgn", kGreen);
    fill->SetRect(100, 40, 160, 60);
    auto* group = new CGraphicGroup;
    void* p = nullptr;
    // AddObjects belongs to the group interface, which is asked for by name before the group gets
    // its owner.
    group->GetInterface(L"group", &p);
    // release() hands the fill over to the group. Keeping it in the Owned pointer too would
    // release it a second time.
    static_cast<IGraphicGroup*>(p)->AddObjects({fill.release()});
    Owned<CGraphicGroup> owner(group);
    group->MoveBy(50, 100);
    group->Rotate(90);
    group->Draw(&canvas.graphics, nullptr, 0);
    // The bar's centre (130, 50) moves to (180, 150); turned a quarter about it, the bar stands upright.
    EXPECT_TRUE(SamePixel(canvas.At(180, 150), kGreen));
    // Upright, the 60 by 20 bar covers x 170 to 190 and y 120 to 180, which takes in this point.
    // The next probe, (200, 150), would be green if only the move had worked, because the flat bar
    // would reach from x 150 to 210.
    EXPECT_TRUE(SamePixel(canvas.At(180, 125), kGreen));
    EXPECT_TRUE(SamePixel(canvas.At(200, 150), kWhite));
    EXPECT_TRUE(SamePixel(canvas.At(130, 50), kWhite));
    // The hit test is asked about points that were just probed for colour, so a transform applied
    // to painting alone would fail here.
    EXPECT_EQ(group->HitTest(180, 125, 0), HIT_BODY);
    EXPECT_EQ(group->HitTest(200, 150, 0), HIT_NONE);
}

TEST_F(PaintTest, ChildTransformComposesWithTheGroups) {
    ASSERT_TRUE(pmtest::WriteRegionFile(File("dot.rgn"), {10, 10, 10, 10}));
    ImageCanvas canvas(200, 200);
    auto fill = Fill("dot.rgn", kRed);
    fill->SetRect(10, 10, 20, 20);
    fill->MoveBy(30, 0);  // the child's own move
    auto* group = new CGraphicGroup;
    void* p = nullptr;
    group->GetInterface(L"group", &p);
    static_cast<IGraphicGroup*>(p)->AddObjects({fill.release()});
    Owned<CGraphicGroup> owner(group);
    group->MoveBy(0, 50);  // the group's move comes on top
    group->Draw(&canvas.graphics, nullptr, 0);
    // The child's move takes x 10..20 to 40..50 and the group's move takes y 10..20 to 60..70, so
    // the dot's centre is (45, 65). Red at (45, 15) would mean that the group's move was lost, red
    // at (15, 15) that both were.
    EXPECT_TRUE(SamePixel(canvas.At(45, 65), kRed));
    EXPECT_TRUE(SamePixel(canvas.At(15, 15), kWhite));
    EXPECT_TRUE(SamePixel(canvas.At(45, 15), kWhite));
}

TEST_F(PaintTest, SelectionFrameIsDrawnAndKeptForTheHandleTest) {
    ImageCanvas canvas(300, 300);
    pmtest::TestObject o({100, 100, 200, 180});
    o.DrawSelection(&canvas.graphics, nullptr, 0);
    EXPECT_EQ(o.DrawnRect(), (RECT{100, 100, 200, 180}));
    // One match out of two points on the top edge is enough, at a tolerance of 40 per channel
    // instead of 8, so the line need not be unbroken or exact in colour.
    EXPECT_TRUE(SamePixel(canvas.At(150, 100), 0xFF8EEA3B, 40) ||
                SamePixel(canvas.At(110, 100), 0xFF8EEA3B, 40));
    EXPECT_TRUE(SamePixel(canvas.At(150, 140), kWhite));
    o.SetEditMode(1);
    // The rotate handle is hit 20 pixels above the middle of the top edge, at (150, 80). The frame
    // was drawn and edit mode switched on before this.
    EXPECT_EQ(o.HitTest(150, 80, 0), HIT_ROTATE);

    ImageCanvas locked(300, 300);
    o.SetLocked(1);
    // Drawn on a second canvas so that the first frame cannot show through. Locking turns the
    // frame red.
    o.DrawSelection(&locked.graphics, nullptr, 0);
    EXPECT_TRUE(SamePixel(locked.At(150, 100), kRed, 40) || SamePixel(locked.At(110, 100), kRed, 40));
}

}  // namespace

namespace {

// The -1 tells a log without any step from one that recorded 0 milliseconds.
struct StepLog {
    int calls = 0;
    int32_t milliseconds = -1;
    HANDLE first = nullptr;
};
// The callback gets no argument through which a test could pass its own log, so the log is global
// and has to be reset before use.
StepLog g_steps;
void RecordStep(HANDLE pause, HANDLE, int32_t ms) {
    ++g_steps.calls;
    // Only the latest step's values are kept, while calls counts them all.
    g_steps.milliseconds = ms;
    g_steps.first = pause;
}

TEST_F(PaintTest, CachedDrawingPaintsUnlessSkippedAndReportsTheStep) {
    ASSERT_TRUE(pmtest::WriteRegionFile(File("c.rgn"), {10, 10, 30, 30}));
    auto fill = Fill("c.rgn", kRed);
    Owned<CGraphicPicture> picture(new CGraphicPicture);
    ASSERT_TRUE(pmtest::WritePng(File("g.png"), 4, 4, kGreen));
    picture->SetRect(50, 50, 90, 90);
    picture->SetResPath(WFile("g.png").c_str());

    CachedDrawContext context{};
    context.waitStep = &RecordStep;
    // A marker, not a real handle: the test only compares it with what the callback receives.
    context.pauseMutex = reinterpret_cast<HANDLE>(0x1234);
    context.speed = 7;
    context.zoom = 1.0f;
    // With the flag set, the objects neither paint nor report a step. Both are checked before the
    // flag is cleared for the second round.
    context.skipFlag = 1;
    g_steps = {};
    ImageCanvas canvas(100, 100);
    fill->DrawToCache(&canvas.graphics, &context);
    picture->DrawToCache(&canvas.graphics, &context);
    EXPECT_TRUE(SamePixel(canvas.At(20, 20), kWhite));
    EXPECT_EQ(g_steps.calls, 0);

    context.skipFlag = 0;
    fill->DrawToCache(&canvas.graphics, &context);
    picture->DrawToCache(&canvas.graphics, &context);
    EXPECT_TRUE(SamePixel(canvas.At(20, 20), kRed));
    EXPECT_TRUE(SamePixel(canvas.At(70, 70), kGreen));
    // One step for each of the two objects. The speed of 7 set above reaches the callback as 210
    // milliseconds.
    EXPECT_EQ(g_steps.calls, 2);
    EXPECT_EQ(g_steps.milliseconds, 210);
    EXPECT_EQ(g_steps.first, reinterpret_cast<HANDLE>(0x1234));

    // The page background has no cached drawing of its own.
    auto bg = Background(kBlue, 100, 100);
    bg->DrawToCache(&canvas.graphics, &context);
    EXPECT_TRUE(SamePixel(canvas.At(5, 5), kWhite));
}

}  // namespace

#include "groundwork/ViewMemDC.h"
#include "oscore/Sync.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// The cached drawing is copied to the window where the object now is, moved by the scroll origin.
class CachedCopyTest : public wbtesting::UiTest {};

TEST_F(CachedCopyTest, CopiesTheChangedAreaToTheWindow) {
    wbtesting::TempDir dir;
    const std::string rgn = dir.path().string() + "/c.rgn";
    ASSERT_TRUE(pmtest::WriteRegionFile(rgn, {10, 10, 20, 20}));
    std::unique_ptr<CGraphicFill, Released> fill(new CGraphicFill);
    ASSERT_EQ(fill->SetResPath(os::FromUtf8(rgn).c_str()), 0);
    fill->SetRect(10, 10, 30, 30);
    fill->SetStyle(L"fill", int32_t(kRed));
    fill->MoveBy(40, 0);  // drawn at (50, 10) .. (70, 30)

    HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0, nullptr);
    ASSERT_NE(window, nullptr);
    // Lets the new window finish its own painting first, since a later paint could wipe out the
    // copied pixels.
    RunUntilIdle();
    CViewMemDC cache;
    ASSERT_TRUE(cache.Init(nullptr, 200, 100));
    {
        // Each Graphics on the cache's device context lives in its own scope, so this one is gone
        // before the drawing below opens another.
        osui::gfx::Graphics clear(cache.GetSafeHdc());
        clear.Clear(osui::gfx::Color{kWhite});
    }
    os::CriticalSection lock;
    POINT scroll{5, 0};
    // The context only points at the cache, the scroll origin and the lock, so all three must
    // outlive the draw call. No waitStep is set this time.
    CachedDrawContext context{};
    context.window = window;
    context.buffer = &cache;
    context.zoom = 1.0f;
    context.scrollOffset = &scroll;
    context.criticalSection = &lock;
    {
        osui::gfx::Graphics g(cache.GetSafeHdc());
        fill->DrawToCache(&g, &context);
    }
    HDC screen = GetDC(window);
    // The moved fill covers x 50 to 70 in the cache, with its middle at 60. The scroll origin is
    // subtracted on the way to the window, which puts that middle at x 55.
    const COLORREF copied = GetPixel(screen, 60 - 5, 20);
    ReleaseDC(window, screen);
    EXPECT_EQ(copied, RGB(255, 0, 0));
    EXPECT_TRUE(lock.TryEnter());  // left again
    lock.Leave();
    DestroyWindow(window);
}

}  // namespace
