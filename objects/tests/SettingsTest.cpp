// What the objects take from the drawing settings and the picture pack.
#include <memory>

#include "PaintSupport.h"
#include "TestSupport.h"
#include "artbank/PicRes.h"
#include "groundwork/Property.h"
#include "oscore/Paths.h"
#include "pagemodel/GraphicPageBg.h"
#include "wbtesting/TempDir.h"

using pmtest::ImageCanvas;
using pmtest::SamePixel;
using pmtest::TestObject;

namespace {

// Deleter that gives the object back through Release instead of delete, so a unique_ptr can hold
// it and let go of it even when an assertion leaves the test early.
struct Released {
    void operator()(IGraphicObject* o) const { o->Release(); }
};

class SettingsTest : public pmtest::ScreenTest {
protected:
    // The drawing settings are reached through static functions and outlive a test, so each value
    // changed here is put back before the base fixture is torn down.
    void TearDown() override {
        Util::Property::SetCurrentDrawType(L"pen", L"normalpen");
        Util::Property::SetShowMode(SHOW_MODE_0);
        Util::Property::SetBgColor(osui::gfx::Color{0xFFFFFFFF});
        ScreenTest::TearDown();
    }
};

TEST_F(SettingsTest, LockedObjectMovesOnlyWithTheHand) {
    TestObject o({0, 0, 10, 10});
    o.SetLocked(1);
    Util::Property::SetCurrentDrawType(L"pen", L"normalpen");
    o.MoveBy(5, 5);
    EXPECT_EQ(o.OffsetX(), 0);
    Util::Property::SetCurrentDrawType(L"hand", L"");
    o.MoveBy(5, 5);
    // The result is 5 and not 10, which shows that the refused move was dropped and not saved up
    // for later.
    EXPECT_EQ(o.OffsetX(), 5);
}

TEST_F(SettingsTest, BookShowsItsBadgeOnlyInShowMode1) {
    wbtesting::TempDir dir;
    const std::string png = dir.path().string() + "/page.png";
    ASSERT_TRUE(pmtest::WritePng(png, 4, 4, 0xFFFFFFFF));
    for (emShowMode mode : {SHOW_MODE_0, SHOW_MODE_1}) {
        Util::Property::SetShowMode(mode);
        std::unique_ptr<CGraphicBook, Released> book(new CGraphicBook);
        book->SetRect(0, 0, 100, 100);
        book->SetResPath(os::FromUtf8(png).c_str());
        // The canvas starts black and the page picture is white, so the white pixel at (60, 60)
        // proves that the picture was painted in both modes.
        ImageCanvas canvas(100, 100, 0xFF000000);
        book->Draw(&canvas.graphics, nullptr, 0);
        // The circle's left edge at (5, 15) and the line at y = 20.
        const bool badge =
            SamePixel(canvas.At(5, 15), 0xFFFF0000, 60) && SamePixel(canvas.At(15, 20), 0xFFFF0000, 60);
        EXPECT_EQ(badge, mode == SHOW_MODE_1) << mode;
        EXPECT_TRUE(SamePixel(canvas.At(60, 60), 0xFFFFFFFF));
    }
}

TEST_F(SettingsTest, BackgroundColourFollowsThePageBackground) {
    PageBgInfo record{};
    record.path = nullptr;
    record.colour = 0xFF445566;
    std::unique_ptr<CGraphicPageBg, Released> bg(new CGraphicPageBg);
    // Setting a background on the page also writes its colour into the shared settings, which is
    // where the next lines read it from.
    bg->SetBackground(&record);
    osui::gfx::Color colour;
    Util::Property::GetBgColor(colour);
    EXPECT_EQ(colour.Argb, 0xFF445566u);

    // A new background takes the settings' colour on a screen at least 1280 wide, white on a smaller one.
    std::unique_ptr<CGraphicPageBg, Released> wide(new CGraphicPageBg);
    PageBgInfo out{};
    out.path = nullptr;
    wide->GetBackground(&out);
    EXPECT_EQ(out.colour, 0xFF445566u);
    // One monitor 1024 wide, below the limit of 1280. It has to be in place before the next
    // background is built, and the settings still hold 0xFF445566, so white can come only from the
    // screen width.
    osui::SetMonitorsForTests({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true}});
    std::unique_ptr<CGraphicPageBg, Released> narrow(new CGraphicPageBg);
    narrow->GetBackground(&out);
    EXPECT_EQ(out.colour, 0xFFFFFFFFu);
}

TEST_F(SettingsTest, SelectionShowsTheHandlePicturesOfThePack) {
    ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
    osui::gfx::Image* direct = nullptr;
    EXPECT_EQ(ImageFromIDResource(30753, L"PNG", direct), 1);
    // The caller owns the image it was handed and deletes it.
    delete direct;
    ImageCanvas canvas(300, 300, 0xFF000000);  // the handles are white discs
    TestObject o({100, 100, 200, 180});
    o.DrawSelection(&canvas.graphics, nullptr, 0);
    int painted = 0;
    // A window of 33 by 33 pixels around (149, 76), above the middle of the frame's top edge.
    for (int y = 60; y < 93; ++y)
        for (int x = 133; x < 166; ++x)
            if (SamePixel(canvas.At(x, y), 0xFFFFFFFF)) ++painted;
    EXPECT_GT(painted, 100);  // the rotate handle above the frame
    int resize = 0;
    // A window of 32 by 32 pixels around (212, 192), just outside the bottom right corner (200,
    // 180).
    for (int y = 176; y < 208; ++y)
        for (int x = 196; x < 228; ++x)
            if (SamePixel(canvas.At(x, y), 0xFFFFFFFF)) ++resize;
    EXPECT_GT(resize, 100);
    o.SetResizeEnable(0);
    // A fresh canvas is needed because the first one already carries the white discs.
    ImageCanvas without(300, 300, 0xFF000000);
    o.DrawSelection(&without.graphics, nullptr, 0);
    EXPECT_TRUE(SamePixel(without.At(212, 192), 0xFF000000));
    artbank::EndPictureModule();
}

}  // namespace
