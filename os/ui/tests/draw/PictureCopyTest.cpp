// A picture drawn at its own size onto whole pixels is blended without smoothing (the toolkit then keeps
// the work on the drawing thread); these pin that its pixels stay, bit for bit, those the toolkit gives
// with smoothing on, as the graphics object drew them before, from every source format onto every target,
// short and tall; a picture placed between pixels is still smoothed.
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "osui/Graphics.h"

using namespace osui::gfx;

namespace {

struct Format {
    PixelFormat gdi;
    QImage::Format qt;
    int bytes;
};

constexpr Format kArgb{PixelFormat32bppARGB, QImage::Format_ARGB32, 4};
constexpr Format kPargb{PixelFormat32bppPARGB, QImage::Format_ARGB32_Premultiplied, 4};
constexpr Format kRgb{PixelFormat32bppRGB, QImage::Format_RGB32, 4};
constexpr Format kRgb24{PixelFormat24bppRGB, QImage::Format_BGR888, 3};
constexpr Format kRgb565{PixelFormat16bppRGB565, QImage::Format_RGB16, 2};

struct CopyCase {
    const char* name;
    Format source, target;
    int height;       // of the part drawn: tall parts are the ones the toolkit splits over its workers
    float shiftX, shiftY;  // the world's translation
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

constexpr int kWidth = 180, kHeight = 320;

// Pixels of `format` with random values (premultiplied ones valid), rows 4-byte aligned.
struct Buffer {
    Buffer(const Format& f, int w, int h, std::mt19937& rng) : stride((w * f.bytes + 3) & ~3), bytes(size_t(stride) * h) {
        QImage argb(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) argb.setPixel(x, y, rng() | (y % 3 == 0 ? 0xFF000000u : 0u));
        const QImage converted = argb.convertToFormat(f.qt);
        for (int y = 0; y < h; ++y)
            std::copy_n(converted.constScanLine(y), w * f.bytes, bytes.begin() + ptrdiff_t(y) * stride);
    }
    QImage View(const Format& f, int w, int h) { return QImage(bytes.data(), w, h, stride, f.qt); }
    int stride;
    std::vector<uint8_t> bytes;
};

class PictureCopy : public ::testing::TestWithParam<CopyCase> {
protected:
    void SetUp() override { drawtest::EnsureApp(); }
};

}  // namespace

TEST_P(PictureCopy, IsThePictureTheToolkitSmooths) {
    const CopyCase& c = GetParam();
    std::mt19937 rng(2027);
    Buffer source(c.source, kWidth, kHeight, rng), target(c.target, kWidth + 40, kHeight + 20, rng);
    Buffer expected = target;
    const std::vector<uint8_t> before = target.bytes;
    const QRectF part(11, 9, kWidth - 30, c.height);  // from (13, 7) of the source
    {
        QImage picture = source.View(c.source, kWidth, kHeight), into = expected.View(c.target, kWidth + 40, kHeight + 20);
        QPainter p(&into);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(QTransform::fromTranslate(c.shiftX, c.shiftY));
        p.drawImage(part, picture, QRectF(13, 7, part.width(), part.height()));
    }
    Bitmap picture(kWidth, kHeight, source.stride, c.source.gdi, source.bytes.data());
    Bitmap into(kWidth + 40, kHeight + 20, target.stride, c.target.gdi, target.bytes.data());
    {
        Graphics g(&into);
        g.TranslateTransform(c.shiftX, c.shiftY);
        ASSERT_EQ(g.DrawImage(&picture, RectF{float(part.x()), float(part.y()), float(part.width()), float(part.height())},
                              13, 7, float(part.width()), float(part.height()), UnitPixel),
                  Ok);
    }
    size_t differing = 0;
    for (size_t i = 0; i < target.bytes.size(); ++i) differing += target.bytes[i] != expected.bytes[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_NE(target.bytes, before) << "the picture was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PictureCopy,
    ::testing::Values(CopyCase{"ArgbOntoPargbTall", kArgb, kPargb, 300, 0, 0},
                      CopyCase{"PargbOntoPargbTall", kPargb, kPargb, 300, 17, 5},
                      CopyCase{"PargbOntoPargbShort", kPargb, kPargb, 40, 0, 0},
                      CopyCase{"PargbOntoArgbTall", kPargb, kArgb, 300, 0, 0},
                      CopyCase{"ArgbOntoArgbTall", kArgb, kArgb, 300, -3, 2},
                      CopyCase{"RgbOntoRgbTall", kRgb, kRgb, 300, 0, 0},
                      CopyCase{"PargbOntoRgbTall", kPargb, kRgb, 300, 0, 0},
                      CopyCase{"Rgb24OntoPargb", kRgb24, kPargb, 200, 1, 1},
                      CopyCase{"Rgb565OntoArgb", kRgb565, kArgb, 200, 0, 0},
                      CopyCase{"BetweenPixelsIsSmoothed", kPargb, kPargb, 300, 0.5f, 0.25f}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });
