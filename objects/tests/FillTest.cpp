/*
 * Checks the fill object: its colour styles, the region, point and ellipse files it loads, hit
 * testing, zoom and cloning. The tests write small shape files into a temporary directory, load
 * them through SetResPath and look at the shape then held. The file's extension goes with the kind
 * of shape, and the three kinds are held side by side.
 */
#include <memory>

#include "PaintSupport.h"
#include "TestSupport.h"
#include "pagemodel/GraphicFill.h"
#include "wbtesting/TempDir.h"

namespace {

struct Released {
    // Needs no null test, since unique_ptr calls its deleter for non-null pointers only.
    void operator()(IGraphicObject* o) const { o->Release(); }
};
using FillPtr = std::unique_ptr<CGraphicFill, Released>;

class FillTest : public pmtest::ScreenTest {
protected:
    std::string File(const std::string& name) { return dir.path().string() + "/" + name; }
    std::wstring WFile(const std::string& name) { return os::FromUtf8(File(name)); }
    wbtesting::TempDir dir;
};

// SetStyle answers the value held before. "opacity" replaces just the alpha, so 0xFFFF0000 with
// 128 becomes 0x80FF0000. "stroke" sets the same colour as "fill", an unsupported "width" answers
// 0, and GetStyle gives 0 for "fill" although a colour is set.
TEST_F(FillTest, Styles) {
    FillPtr fill(new CGraphicFill);
    EXPECT_EQ(fill->Colour(), 0xFF009B00u);
    EXPECT_EQ(fill->SetStyle(L"fill", int32_t(0xFFFF0000)), int32_t(0xFF009B00));
    EXPECT_EQ(fill->SetStyle(L"opacity", 128), 255);
    EXPECT_EQ(fill->Colour(), 0x80FF0000u);
    EXPECT_EQ(fill->SetStyle(L"width", 3), 0);
    EXPECT_EQ(fill->SetStyle(L"stroke", int32_t(0xFF00FF00)), int32_t(0x80FF0000));
    EXPECT_EQ(fill->GetStyle(L"fill"), 0);
    EXPECT_EQ(fill->Colour(), 0xFF00FF00u);
}

// SetResPath answers 0 for success and 1 for failure. An absent file and one with unreadable
// content must both leave the earlier region in use.
TEST_F(FillTest, FailedReloadKeepsTheShapeItHad) {
    ASSERT_TRUE(pmtest::WriteRegionFile(File("a.rgn"), {0, 0, 10, 10}));
    ASSERT_TRUE(os::WriteFileAtomic(File("bad.rgn"), "definitely no region data"));
    FillPtr fill(new CGraphicFill);
    ASSERT_EQ(fill->SetResPath(WFile("a.rgn").c_str()), 0);
    ASSERT_NE(fill->ShapeRegion(), nullptr);
    EXPECT_EQ(fill->SetResPath(WFile("missing.rgn").c_str()), 1);
    ASSERT_NE(fill->ShapeRegion(), nullptr);
    EXPECT_EQ(fill->SetResPath(WFile("bad.rgn").c_str()), 1);
    ASSERT_NE(fill->ShapeRegion(), nullptr);
    EXPECT_TRUE(fill->ShapeRegion()->IsVisible(5.0f, 5.0f));
}

// Loading replaces the points and doesn't append to them; appending would give four after the
// second read of the same file.
TEST_F(FillTest, ASecondPointFileReplacesThePointsHeld) {
    ASSERT_TRUE(pmtest::WriteUtf16File(File("a.pt"), u"1,2 3,4"));
    ASSERT_TRUE(pmtest::WriteUtf16File(File("b.pt"), u"5,6 7,8 9,10"));
    FillPtr fill(new CGraphicFill);
    fill->SetResPath(WFile("a.pt").c_str());
    fill->SetResPath(WFile("a.pt").c_str());
    EXPECT_EQ(fill->Points().size(), 2u) << "read twice, the outline is still its two points";
    fill->SetResPath(WFile("b.pt").c_str());
    ASSERT_EQ(fill->Points().size(), 3u);
    EXPECT_EQ(fill->Points()[0].x, 5);
}

// The region covers 500 to 520 in both directions, so 510 lies inside and 530 outside. Unlocked,
// the object ignores it and goes by its bound.
TEST_F(FillTest, LockedFillIsHitInsideItsRegion) {
    ASSERT_TRUE(pmtest::WriteRegionFile(File("far.rgn"), {500, 500, 20, 20}));
    FillPtr fill(new CGraphicFill);
    fill->SetRect(0, 0, 10, 10);  // the region lies outside the displayed bound
    fill->SetResPath(WFile("far.rgn").c_str());
    EXPECT_EQ(fill->HitTest(510, 510, 0), HIT_NONE);
    fill->SetLocked(1);
    EXPECT_EQ(fill->HitTest(510, 510, 0), HIT_BODY);
    EXPECT_EQ(fill->HitTest(530, 530, 0), HIT_NONE);
    EXPECT_EQ(fill->HitTest(5, 5, 0), HIT_BODY);  // the base hit test still answers first
}

TEST_F(FillTest, ZoomScalesEveryShape) {
    ASSERT_TRUE(pmtest::WriteRegionFile(File("r.rgn"), {10, 20, 30, 40}));
    ASSERT_TRUE(pmtest::WriteUtf16File(File("p.pt"), u"3,5 7,9"));
    // The two pairs are a corner and a size: (5, 5) with 10 by 10 spans 5 to 15, which doubles to
    // the 10 to 30 expected below.
    ASSERT_TRUE(pmtest::WriteUtf16File(File("e.rc"), u"5,5 10,10"));
    FillPtr fill(new CGraphicFill);
    fill->SetResPath(WFile("r.rgn").c_str());
    fill->SetResPath(WFile("p.pt").c_str());
    fill->SetResPath(WFile("e.rc").c_str());
    // One call must scale the region, the points and the ellipse together, because the three were
    // loaded one after another and are still held.
    fill->Zoom(2);
    osui::gfx::RectF bounds;
    ASSERT_NE(fill->ShapeRegion(), nullptr);
    fill->ShapeRegion()->GetBounds(&bounds);
    EXPECT_FLOAT_EQ(bounds.X, 20);
    EXPECT_FLOAT_EQ(bounds.Y, 40);
    EXPECT_FLOAT_EQ(bounds.Width, 60);
    EXPECT_FLOAT_EQ(bounds.Height, 80);
    EXPECT_EQ(fill->Points()[1].x, 14);
    EXPECT_EQ(fill->Points()[1].y, 18);
    EXPECT_EQ(fill->EllipseRect(), (RECT{10, 10, 30, 30}));
}

TEST_F(FillTest, CloneCopiesTheShapeWithoutReadingTheFileAgain) {
    ASSERT_TRUE(pmtest::WriteRegionFile(File("c.rgn"), {0, 0, 10, 10}));
    FillPtr fill(new CGraphicFill);
    fill->SetResPath(WFile("c.rgn").c_str());
    fill->SetStyle(L"fill", int32_t(0xFF112233));
    // The file is gone before the clone is made, so a clone that read it again would have no
    // region. The path is still copied.
    os::DeleteFileAt(File("c.rgn"));
    FillPtr clone(static_cast<CGraphicFill*>(fill->Clone()));
    ASSERT_NE(clone->ShapeRegion(), nullptr);
    EXPECT_TRUE(clone->ShapeRegion()->IsVisible(5.0f, 5.0f));
    EXPECT_EQ(clone->Colour(), 0xFF112233u);
    EXPECT_EQ(clone->GetFlags(), 10u);
    std::wstring path;
    clone->GetResPath(path);
    EXPECT_EQ(path, WFile("c.rgn"));
}

}  // namespace
