// Page pictures as the importer writes them (deckmodel's PNG writer, in bands side by side) read back by
// the toolkit's own decoder: opaque and see-through pixels, picture sizes across band edges, pictures
// painted again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "deckmodel/Render.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace osui::gfx;

class PagePictureTest : public wbtesting::UiTest {
protected:
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    wbtesting::TempDir dir_;
};

}  // namespace

TEST_F(PagePictureTest, PixelsComeBackAsPainted) {
    struct Case {
        int width, height;
        uint32_t clear;
    } cases[] = {{1, 1, 0xFFFFFFFF}, {300, 97, 0xFFFFFFFF}, {257, 400, 0x00FFFFFF}, {1920, 1080, 0xFF102030}};
    deck::PictureCanvas canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 10000 + c.height);
        const std::wstring png = (dir_ / "page.png").wstring();
        const bool see = (c.clear >> 24) == 0;
        const float w = float(c.width), h = float(c.height);
        ASSERT_TRUE(deck::WritePng(canvas, png, c.width, c.height, c.clear, [&](Graphics& g) {
            SolidBrush half(Color{0x80FF0000u}), blue(Color{0xFF0000FFu});
            g.FillRectangle(&half, RectF{0, 0, w / 2, h});
            g.FillRectangle(&blue, RectF{w / 2, h - 8, w, 8});
        }));
        std::unique_ptr<Bitmap> back(Bitmap::FromFile(png.c_str()));
        ASSERT_TRUE(back);
        ASSERT_EQ(int(back->GetWidth()), c.width);
        ASSERT_EQ(int(back->GetHeight()), c.height);
        if (c.width < 16) continue;
        Color half, last, clear;
        back->GetPixel(c.width / 4, c.height / 2, &half);
        back->GetPixel(c.width - 2, c.height - 4, &last);
        back->GetPixel(c.width * 3 / 4, c.height / 4, &clear);
        // Half red over the ground colour is their mean; over nothing it stays half red, its colour straight.
        const double a = 128.0 / 255, groundR = (c.clear >> 16) & 0xFF, groundG = (c.clear >> 8) & 0xFF;
        EXPECT_NEAR(double(half.GetA()), see ? 128 : 255, 2);
        EXPECT_NEAR(double(half.GetR()), see ? 255 : groundR + (255 - groundR) * a, 2);
        EXPECT_NEAR(double(half.GetG()), see ? 0 : groundG * (1 - a), 2);
        EXPECT_EQ(last.Argb, 0xFF0000FFu) << "the last rows, past the band edges";
        EXPECT_EQ(clear.Argb, see ? 0u : c.clear);
    }
}

// A picture painted again pixel for pixel takes the file encoded before; any other is encoded anew. The
// files are the very ones a fresh canvas writes, whatever came between: pictures of other sizes, another
// picture of the same size, a change of one pixel.
TEST_F(PagePictureTest, APictureComingAgainIsTheFileMadeBefore) {
    struct Picture {
        int width, height;
        uint32_t clear;
        float mark;  // where a small square is drawn
    };
    const Picture slide{640, 360, 0xFFFFFFFF, 10}, shape{90, 40, 0x00FFFFFF, 5}, moved{640, 360, 0xFFFFFFFF, 11};
    const auto write = [&](deck::PictureCanvas& canvas, const Picture& p, const std::wstring& png) {
        return deck::WritePng(canvas, png, p.width, p.height, p.clear, [&](Graphics& g) {
            SolidBrush ink(Color{0xC0203040u});
            g.FillEllipse(&ink, RectF{p.mark, p.mark, 33.3f, 21.7f});
        });
    };
    const auto bytes = [](const std::wstring& path) {
        std::unique_ptr<Bitmap> back(Bitmap::FromFile(path.c_str()));
        std::vector<uint32_t> pixels;
        for (int y = 0; back && y < int(back->GetHeight()); ++y)
            for (int x = 0; x < int(back->GetWidth()); ++x) {
                Color c;
                back->GetPixel(x, y, &c);
                pixels.push_back(c.Argb);
            }
        return pixels;
    };
    deck::PictureCanvas kept;
    const std::vector<Picture> order = {slide, shape, slide, moved, shape, slide, moved};
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const std::wstring again = (dir_ / ("kept" + std::to_string(i) + ".png")).wstring();
        const std::wstring fresh = (dir_ / ("fresh" + std::to_string(i) + ".png")).wstring();
        deck::PictureCanvas alone;
        ASSERT_TRUE(write(kept, order[i], again));
        ASSERT_TRUE(write(alone, order[i], fresh));
        EXPECT_EQ(ReadBytes(again), ReadBytes(fresh));
        EXPECT_EQ(bytes(again), bytes(fresh));
    }
    EXPECT_NE(ReadBytes(dir_ / "kept2.png"), ReadBytes(dir_ / "kept3.png")) << "one pixel moved is another picture";
}
