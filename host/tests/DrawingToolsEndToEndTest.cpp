// The fill tool and page turning by swipe in the reference host, driven by its script as a person would.
#include <gtest/gtest.h>

#include <iterator>

#include "HostScreens.h"
#include "groundwork/Zip.h"
#include "wbtesting/TempDir.h"

namespace {

// The tests write a script, let a whole host run it, then judge the screenshots and files it left.
// RunHost is expected to give 0 when the script went through and 1 when a word was refused. Pixels
// compared with a colour first get their alpha byte forced to FF, so only red, green and blue
// count.
constexpr uint32_t kGreen = 0xFF00C000u;

// A closed black loop around (300, 200)-(600, 450).
const char kLoop[] =
    "pen normalpen\ncolour 000000\nwidth 6\n"
    "down 300 200\nmove 600 200\nmove 600 450\nmove 300 450\nmove 300 200\nup 300 200\n";

// A file that cannot be opened gives an empty string, not an error, so a missing page shows up as
// a failed search in the caller.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(HostDrawingTools, ATapWithTheFillToolFillsTheLoopAndTheFillIsKeptInTheDocument) {
    wbtesting::TempDir temp;
    const std::filesystem::path filled = temp / "filled.png", reopened = temp / "reopened.png", document = temp / "fill.wbd";
    ASSERT_EQ(RunHost({},
                      std::string(kLoop) + "fillcolour 00c000\nmenu Drawing tools/Fill\ndown 450 325\nup 450 325\nscreenshot " +
                          filled.string() + "\nsave " + document.string() + "\n",
                      temp / "fill.txt"),
              0u);
    const Picture picture = Load(filled);
    ASSERT_GT(picture.width, 600u);
    EXPECT_EQ(picture.At(450, 325) | 0xFF000000u, kGreen) << "inside the loop";
    // The left edge is at x 300 and the pen is 6 wide, so ink ends near 303; this point is 17
    // pixels inside that, far from the tap at (450, 325).
    EXPECT_EQ(picture.At(320, 220) | 0xFF000000u, kGreen) << "up to the ink";
    EXPECT_EQ(picture.At(150, 150) | 0xFF000000u, 0xFFFFFFFFu) << "outside it";

    const std::filesystem::path unpacked = temp / "unpacked";
    ASSERT_EQ(KxZipExtract(os::FromUtf8(document.string()).c_str(), os::FromUtf8(unpacked.string()).c_str()), 1);
    EXPECT_NE(Read(unpacked / "page0.svg").find("class=\"Flood\""), std::string::npos);
    size_t regions = 0;
    // Subfolders are not entered. A total of 1 also shows that the black loop put no file of its
    // own here.
    for (const auto& entry : std::filesystem::directory_iterator(unpacked / "DrawObjects"))
        regions += entry.is_regular_file();
    EXPECT_EQ(regions, 1u) << "the fill's region went into the document";

    ASSERT_EQ(RunHost({}, "open " + document.string() + "\nscreenshot " + reopened.string() + "\n", temp / "open.txt"),
              0u);
    EXPECT_EQ(Load(reopened).At(450, 325) | 0xFF000000u, kGreen) << "the fill comes back with the document";
}

TEST(HostDrawingTools, ASwipeAlongTheLowerEdgeTurnsToTheNeighbouringPage) {
    wbtesting::TempDir temp;
    const std::filesystem::path next = temp / "next.png", back = temp / "back.png";
    const std::string stroke = "pen normalpen\ncolour ff0000\nwidth 6\ndown 200 200\nmove 400 250\nup 600 250\n";
    // The stroke goes on the new page and prevpage returns to the blank one, so each swipe lands
    // on a page that looks different from the one it left.
    ASSERT_EQ(RunHost({},
                      "newpage\n" + stroke + "prevpage\nswipe next\nscreenshot " + next.string() +
                          "\nswipe prev\nscreenshot " + back.string() + "\n",
                      temp / "swipe.txt"),
              0u);
    EXPECT_GT(Inked(Load(next), Region{190, 190, 610, 260}), 300u) << "the second page with its stroke";
    EXPECT_EQ(Inked(Load(back), Region{0, 0, 1366, 700}), 0u) << "the blank first page again";
    EXPECT_EQ(RunHost({}, "swipe prev\n", temp / "first.txt"), 1u) << "nothing before the first page";
    EXPECT_EQ(RunHost({}, "newpage\nswipe next\n", temp / "last.txt"), 1u) << "nothing after the last";
}

// Pixels of the region with exactly that colour.
size_t Coloured(const Picture& picture, Region r, uint32_t argb) {
    size_t count = 0;
    // Right and bottom are exclusive, and the part of a region beyond the picture is not counted.
    for (UINT y = r.top; y < r.bottom && y < picture.height; ++y)
        for (UINT x = r.left; x < r.right && x < picture.width; ++x) count += (picture.At(x, y) | 0xFF000000u) == argb;
    return count;
}

TEST(HostDrawingTools, WhileTheSwipeIsDraggedTheNextPageShowsBeyondTheFold) {
    wbtesting::TempDir temp;
    const std::filesystem::path curl = temp / "curl.png";
    // The screenshot comes before the up, so it catches the swipe still held at (1000, 640).
    ASSERT_EQ(RunHost({},
                      "newpage\npen normalpen\ncolour ff0000\nwidth 8\ndown 900 300\nmove 1200 500\nup 1300 600\n"
                      "prevpage\ncolour 0000ff\ndown 100 100\nup 1300 700\n"
                      "select\ndown 1362 650\nmove 1200 650\nmove 1000 640\nscreenshot " +
                          curl.string() + "\nup 1000 640\n",
                      temp / "curl.txt"),
              0u);
    const Picture picture = Load(curl);
    EXPECT_GT(Coloured(picture, Region{1150, 480, 1310, 610}, 0xFFFF0000u), 200u) << "the next page's stroke";
    // The blue line falls 1 for every 2 across, so it runs from (1100, 600) to (1300, 700) here
    // and would show if the page lay flat.
    EXPECT_EQ(Coloured(picture, Region{1100, 600, 1300, 720}, 0xFF0000FFu), 0u) << "this page's is under the curl";
    EXPECT_GT(Coloured(picture, Region{100, 90, 700, 400}, 0xFF0000FFu), 500u) << "and shows away from it";
}

}  // namespace
