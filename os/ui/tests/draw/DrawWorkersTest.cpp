// Drawing on the toolkit's drawing workers: the result and what the drawing threw come back, and a picture
// drawn there is the picture drawn on the calling thread, pixel for pixel (there the painter fills each
// area on one thread instead of handing its rows out).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "osui/DrawWorkers.h"
#include "osui/Graphics.h"
#include "wbtesting_ui/UiTest.h"

using namespace osui::gfx;

namespace {

class DrawWorkers : public wbtesting::UiTest {};

// Large gradient and solid fills (many rows, so the painter would hand them out) and a stroke.
bool DrawScene(Bitmap& bitmap) {
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.Clear(Color(0xFFFFFFFFu));
    LinearGradientBrush shade(PointF(0, 0), PointF(0, 300), Color(0xFF2050C0u), Color(0x80F0A020u));
    GraphicsPath pie;
    pie.AddPie(RectF(10, 10, 380, 280), 30, 250);
    g.FillPath(&shade, &pie);
    SolidBrush wall(Color(0xC0308030u));
    g.FillEllipse(&wall, 100.0f, 60.0f, 240.0f, 200.0f);
    Pen outline(Color(0xFF000000u), 2.5f);
    g.DrawPath(&outline, &pie);
    return true;
}

std::vector<uint32_t> Pixels(Bitmap& bitmap) {
    std::vector<uint32_t> out;
    for (int y = 0; y < int(bitmap.GetHeight()); ++y)
        for (int x = 0; x < int(bitmap.GetWidth()); ++x) {
            Color c{};
            bitmap.GetPixel(x, y, &c);
            out.push_back(c.Argb);
        }
    return out;
}

}  // namespace

TEST_F(DrawWorkers, APictureDrawnOnAWorkerIsThePictureDrawnHere) {
    Bitmap here(400, 300, PixelFormat32bppPARGB), there(400, 300, PixelFormat32bppPARGB);
    ASSERT_TRUE(DrawScene(here));
    std::vector<std::future<bool>> drawn;
    std::vector<std::unique_ptr<Bitmap>> pictures;
    for (int i = 0; i < 4; ++i) {  // several at once, as the export draws its pages
        pictures.push_back(std::make_unique<Bitmap>(400, 300, PixelFormat32bppPARGB));
        drawn.push_back(DrawOnWorker([picture = pictures.back().get()] { return DrawScene(*picture); }));
    }
    const std::vector<uint32_t> expected = Pixels(here);
    for (size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_TRUE(drawn[i].get()) << i;
        EXPECT_EQ(Pixels(*pictures[i]), expected) << i;
    }
}

TEST_F(DrawWorkers, TheResultAndWhatTheDrawingThrewComeBack) {
    EXPECT_FALSE(DrawOnWorker([] { return false; }).get());
    std::future<bool> failed = DrawOnWorker([]() -> bool { throw std::runtime_error("no picture"); });
    EXPECT_THROW(failed.get(), std::runtime_error);
}
