// What the page shows: the drawing order with a playing video in front, the snapshot and the preview
// picture.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../../../commands/tests/support/TestObject.h"
#include "../../src/page/Page.h"
#include "groundwork/Kernel.h"
#include "groundwork/ViewMemDC.h"
#include "interfaces/KernelCenter.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "wbtesting/TempDir.h"

using namespace testobjects;

namespace {

std::vector<int32_t> Ids(const GraphicObjectList& list) {
    std::vector<int32_t> ids;
    for (IGraphicObject* o : list) ids.push_back(o->GetID());
    return ids;
}

std::vector<int32_t> DrawOrder(docvault::CPage& page) {
    GraphicObjectList order;
    page.GetDrawOrder(&order);
    return Ids(order);
}

// The page listens for the playing video on the platform's event channels.
class PageDrawOrder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Util::Kernel::InitPlatform(), 1); }
    void TearDown() override {
        // The page has to go while the platform and its event channels still exist.
        page.reset();
        Util::Kernel::ExitPlatform();
    }
    // The false keeps the given id, so the expected drawing orders can be written as lists of ids.
    void Add(const wchar_t* type, int32_t id) { page->AddObject(new TestObject(type, id), false); }
    // Constructed before SetUp starts the platform; the tests call Init afterwards, when the event
    // channels are there.
    std::unique_ptr<docvault::CPage> page = std::make_unique<docvault::CPage>();
};

TEST_F(PageDrawOrder, PlayingVideoIsDrawnBetweenTheObjects) {
    page->Init();
    for (int32_t id = 0; id < 5; ++id) Add(L"image", id);
    Add(L"video", 10);
    Add(L"audio", 11);
    Add(L"video", 12);
    Add(L"videocapture", 13);
    EXPECT_EQ(DrawOrder(*page), (std::vector<int32_t>{13, 0, 1, 2, 3, 4, 10, 11, 12}))
        << "no video in front: media after the objects, the camera first";

    Util::Event::RaiseEvent(EVENT_PAGE_FRONT, 0, 1);  // the last video plays in front of five objects
    Add(L"image", 5);
    // The mark stands at 5, the number of objects when the event came. Ids 0 to 4 are drawn, then
    // video 12, then image 5, which was added above the mark.
    EXPECT_EQ(DrawOrder(*page), (std::vector<int32_t>{13, 0, 1, 2, 3, 4, 12, 5, 11}))
        << "the front video after the fifth object, the later object above it, the other video left out";

    auto* inserted = new TestObject(L"image", 6);
    page->InsertObjectAt(0, inserted, false);  // below the mark: the video stays above the same objects
    // The new object lands at index 1, below the mark, which therefore moves from 5 to 6. Had it
    // stayed at 5, video 12 would be drawn before image 4.
    EXPECT_EQ(DrawOrder(*page), (std::vector<int32_t>{13, 0, 6, 1, 2, 3, 4, 12, 5, 11}));
    EXPECT_EQ(page->RemoveObject(6), inserted);
    inserted->Release();
    // Removing an object below the mark takes it back to 5, so the order is the same as before the
    // insertion.
    EXPECT_EQ(DrawOrder(*page), (std::vector<int32_t>{13, 0, 1, 2, 3, 4, 12, 5, 11}));

    Util::Event::RaiseEvent(EVENT_PAGE_FRONT, 0, 0);  // the video leaves the front layer
    // Without the mark, image 5 joins the other images and video 10 is drawn again.
    EXPECT_EQ(DrawOrder(*page), (std::vector<int32_t>{13, 0, 1, 2, 3, 4, 5, 10, 11, 12}));
}

TEST_F(PageDrawOrder, FrontVideoIsLeftOutWhenNoObjectIsBelowTheMark) {
    page->Init();
    Add(L"image", 0);
    Add(L"video", 10);
    Add(L"flash", 11);
    Util::Event::RaiseEvent(EVENT_PAGE_FRONT, 0, 1);
    // The mark is 1 here, so the video follows image 0; the order is the same as it would be with
    // no video in front.
    EXPECT_EQ(DrawOrder(*page), (std::vector<int32_t>{0, 10, 11}));
    GraphicObjectList taken;
    page->TakeForegroundObjects(&taken);  // the mark stays set, at 0, over an empty list
    // The front video is drawn after the object just below the mark. With the mark at 0 there is
    // none, so only the flash object is left.
    EXPECT_EQ(DrawOrder(*page), (std::vector<int32_t>{11}));
    // TakeForegroundObjects passes the objects to the caller, who releases them.
    for (IGraphicObject* o : taken) o->Release();
}

// ---- snapshot and preview ----

// A memory DC of the given size painted in one colour.
std::unique_ptr<CViewMemDC> Painted(int width, int height, uint32_t argb) {
    auto dc = std::make_unique<CViewMemDC>();
    // Null tells the caller that the DC could not be made; the tests check for it before drawing
    // or copying.
    if (!dc->Init(nullptr, width, height)) return nullptr;
    osui::gfx::Graphics graphics(dc->GetSafeHdc());
    osui::gfx::SolidBrush brush(osui::gfx::Color{argb});
    graphics.FillRectangle(&brush, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    return dc;
}

uint32_t Pixel(const CViewMemDC& dc, int x, int y) {
    const auto* bits = static_cast<const uint8_t*>(dc.GetBits());
    // Rows run from the top, without padding, at four bytes a pixel. In a DC 3 wide, pixel (2, 1)
    // starts at byte (1 * 3 + 2) * 4 = 20.
    const uint8_t* p = bits + (static_cast<size_t>(y) * dc.GetDcSize().cx + x) * 4;
    // The bytes lie in memory as blue, green, red, alpha and are put together as 0xAARRGGBB, the
    // form the colours are written in here.
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

TEST(PageSnapshot, IsGreyWithTheSourcesTopLeftCopiedIn) {
    docvault::CPage page;
    page.Init();
    EXPECT_EQ(page.GetSnapshot(), nullptr);
    // With no source DC the snapshot is still made, in the size asked for and all grey.
    page.MakeSnapshot(nullptr, 3, 2);
    ASSERT_NE(page.GetSnapshot(), nullptr);
    ASSERT_NE(page.GetSnapshot()->GetBits(), nullptr) << "a top-down DIB section";
    EXPECT_EQ(page.GetSnapshot()->GetDcSize().cx, 3);
    EXPECT_EQ(page.GetSnapshot()->GetDcSize().cy, 2);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{2, 1}})
        EXPECT_EQ(Pixel(*page.GetSnapshot(), x, y), 0xFF808080u);

    // Source: red on the left, blue from column 4 on; the snapshot takes the 4 x 3 top-left corner.
    auto source = Painted(8, 4, 0xFFFF0000);
    ASSERT_NE(source, nullptr);
    {
        // The inner scope ends the drawing objects before the DC is used as a source.
        osui::gfx::Graphics graphics(source->GetSafeHdc());
        osui::gfx::SolidBrush blue(osui::gfx::Color{0xFF0000FF});
        graphics.FillRectangle(&blue, 4.0f, 0.0f, 4.0f, 4.0f);
    }
    // Takes columns 0 to 3 and rows 0 to 2, which are all red. If the 8 columns were squeezed into
    // 4 instead, column 3 would come out blue.
    page.MakeSnapshot(source->GetSafeHdc(), 4, 3);
    const CViewMemDC* snapshot = page.GetSnapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->GetDcSize().cx, 4);
    EXPECT_EQ(snapshot->GetDcSize().cy, 3);
    // The mask leaves alpha out, so only the colour of the copied pixels is checked.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{3, 2}})
        EXPECT_EQ(Pixel(*snapshot, x, y) & 0xFFFFFF, 0xFF0000u) << x << "," << y;

    // A clone carries a copy of the snapshot, of the same size.
    IDrawPage* clone = page.Clone();
    ASSERT_NE(clone->GetSnapshot(), nullptr);
    // A different pointer shows that the clone has its own bitmap and does not share the page's.
    EXPECT_NE(clone->GetSnapshot(), snapshot);
    EXPECT_EQ(clone->GetSnapshot()->GetDcSize().cx, 4);
    EXPECT_EQ(Pixel(*clone->GetSnapshot(), 3, 2) & 0xFFFFFF, 0xFF0000u);
    // Release empties the page but does not delete it, which is why it can also be called on pages
    // that are locals. The clone is on the heap, so it needs the delete as well.
    clone->Release();
    delete static_cast<docvault::CPage*>(clone);
}

struct BmpHeader {
    std::string magic;
    int32_t width = 0, height = 0;
};

BmpHeader ReadBmpHeader(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // 26 bytes reach just to the end of the height field: the width is at offset 18 and the height
    // at 22, four bytes each.
    char bytes[26] = {};
    in.read(bytes, sizeof bytes);
    BmpHeader header;
    // A missing or short file gives an empty magic and zero sizes, so the caller's checks fail
    // instead of reading leftovers.
    if (in.gcount() != sizeof bytes) return header;
    header.magic.assign(bytes, 2);
    std::memcpy(&header.width, bytes + 18, 4);
    std::memcpy(&header.height, bytes + 22, 4);
    return header;
}

TEST(PagePreview, IsSavedAsBitmapUnderTheFirstPath) {
    wbtesting::TempDir dir;
    docvault::CPage page(os::FromUtf8(dir.path().string()).c_str());
    page.Init();
    page.SetPageID(3);
    // Without a DC nothing is saved, and the path stays unset for the first real preview.
    EXPECT_EQ(page.SavePreview(nullptr), 0);
    std::wstring previewPath;
    page.GetPreviewPath(previewPath);
    EXPECT_TRUE(previewPath.empty());

    auto dc = Painted(5, 3, 0xFF336699);
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(page.SavePreview(dc->GetSafeHdc()), 1);
    const std::filesystem::path expected = dir.path() / "PreviewImage" / "page3.bmp";
    page.GetPreviewPath(previewPath);
    // Both sides are normalized, so a different spelling of the same path does not fail the test.
    EXPECT_EQ(std::filesystem::path(os::ToUtf8(previewPath)).lexically_normal(), expected.lexically_normal());
    const BmpHeader header = ReadBmpHeader(expected);
    EXPECT_EQ(header.magic, "BM");
    EXPECT_EQ(header.width, 5);
    // A bitmap stored from the top row down has a negative height, so either row order is
    // accepted.
    EXPECT_EQ(std::abs(header.height), 3);

    // The path is fixed by the first preview, whatever the page's id becomes.
    std::filesystem::remove(expected);
    page.SetPageID(9);
    auto larger = Painted(7, 2, 0xFF000000);
    ASSERT_EQ(page.SavePreview(larger->GetSafeHdc()), 1);
    // The first file was removed, so a width of 7 proves that the second preview was written to
    // the path with page3 in it.
    EXPECT_EQ(ReadBmpHeader(expected).width, 7);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "PreviewImage" / "page9.bmp"));
}

TEST(PagePreview, FolderThatCannotBeMadeGivesZero) {
    wbtesting::TempDir dir;
    const std::filesystem::path blocker = dir.path() / "not-a-folder";
    // The stream is a temporary and closes at the end of the statement, so the file is on disk
    // before the page uses its path. No folder can be made below a plain file.
    std::ofstream(blocker) << "a file where the document folder should be";
    docvault::CPage page(os::FromUtf8(blocker.string()).c_str());
    page.Init();
    auto dc = Painted(2, 2, 0xFFFFFFFF);
    EXPECT_EQ(page.SavePreview(dc->GetSafeHdc()), 0);
    std::wstring previewPath;
    page.GetPreviewPath(previewPath);
    EXPECT_TRUE(previewPath.empty()) << "no path is fixed by a failed preview";
}

}  // namespace
