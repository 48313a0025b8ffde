// Photographs are decoded by libjpeg-turbo straight into their pixels: the pixels must be those the
// toolkit's general JPEG reader gives, for every chroma layout and scale, and what that direct decoder
// leaves (grey, CMYK, damaged files) must still come through the general reader.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <turbojpeg.h>

#include <memory>
#include <random>

#include "DrawFixture.h"
#include "osui/GfxImage.h"

using namespace osui::gfx;

namespace {

std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

// A picture with smooth fields, sharp edges and grain, so that every decoding stage shows in its pixels.
std::vector<uint8_t> Pattern(int width, int height, int channels) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * size_t(channels));
    std::minstd_rand grain(11);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const int edge = ((x / 13 + y / 17) % 2) * 60;
                pixels[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels) + size_t(c)] =
                    uint8_t((x * (c + 1) + y * (3 - c) + edge + int(grain() % 31)) % 256);
            }
    return pixels;
}

struct JpegKind {
    const char* name;
    int subsampling;  // TJSAMP_*
    int pixelFormat;  // TJPF_*
    int flags;        // TJFLAG_*
};

// Written by libjpeg-turbo's own compressor, not by this system's writer.
QByteArray WriteJpeg(const JpegKind& kind, int width, int height) {
    const int channels = tjPixelSize[kind.pixelFormat];
    const std::vector<uint8_t> pixels = Pattern(width, height, channels);
    const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjCompress2(handle.get(), pixels.data(), width, 0, height, kind.pixelFormat, &out, &size,
                          kind.subsampling, 88, kind.flags),
              0)
        << kind.name << ": " << tjGetErrorStr2(handle.get());
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    return bytes;
}

std::string Save(const QByteArray& bytes, const std::string& name) {
    const std::string path = drawtest::TempPath(name);
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// What the toolkit's reader gives at `scaled` (its own size when invalid), as 32-bit pixels.
QImage GeneralReader(const std::string& path, const QSize& scaled = {}) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(false);
    if (scaled.isValid()) reader.setScaledSize(scaled);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The image's pixels read back through its own lock, as 32-bit pixels.
QImage PixelsOf(Image& image) {
    Bitmap bitmap(image.Data());
    const Rect all(0, 0, int(image.GetWidth()), int(image.GetHeight()));
    BitmapData bits{};
    if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &bits) != Ok) return {};
    QImage copy = QImage(static_cast<const uchar*>(bits.Scan0), int(bits.Width), int(bits.Height), bits.Stride,
                         QImage::Format_ARGB32)
                      .convertToFormat(QImage::Format_RGB32);
    bitmap.UnlockBits(&bits);
    return copy;
}

int LargestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            largest = std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                std::abs(qBlue(p[x]) - qBlue(q[x]))});
    }
    return largest;
}

const JpegKind kKinds[] = {
    {"4:4:4", TJSAMP_444, TJPF_RGB, 0},
    {"4:2:2", TJSAMP_422, TJPF_RGB, 0},
    {"4:2:0", TJSAMP_420, TJPF_RGB, 0},
    {"4:4:0", TJSAMP_440, TJPF_RGB, 0},
    {"4:2:0 progressive", TJSAMP_420, TJPF_RGB, TJFLAG_PROGRESSIVE},
    {"grey", TJSAMP_GRAY, TJPF_GRAY, 0},
    {"CMYK", TJSAMP_444, TJPF_CMYK, 0},
};

}  // namespace

TEST(GfxJpeg, PhotographsDecodeToTheGeneralReadersPixelsInEveryLayoutAndScale) {
    drawtest::EnsureApp();
    for (const JpegKind& kind : kKinds) {
        const std::string path = Save(WriteJpeg(kind, 320, 240), std::string("layout-") + kind.name + ".jpg");
        std::unique_ptr<Image> whole(Image::FromFile(Wide(path).c_str()));
        ASSERT_EQ(whole->GetLastStatus(), Ok) << kind.name;
        EXPECT_EQ(whole->GetPixelFormat(), PixelFormat24bppRGB) << kind.name;
        GUID raw{};
        whole->GetRawFormat(&raw);
        EXPECT_TRUE(raw == ImageFormatJPEG()) << kind.name;
        EXPECT_EQ(LargestDifference(PixelsOf(*whole), GeneralReader(path)), 0) << kind.name;
        for (const QSize shown : {QSize(160, 120), QSize(80, 60), QSize(40, 30), QSize(200, 10)}) {
            std::unique_ptr<Image> small(
                Image::FromFileToDraw(Wide(path).c_str(), UINT(shown.width()), UINT(shown.height())));
            ASSERT_EQ(small->GetLastStatus(), Ok) << kind.name;
            const QSize decoded(int(small->GetWidth()), int(small->GetHeight()));
            EXPECT_EQ(LargestDifference(PixelsOf(*small), GeneralReader(path, decoded)), 0)
                << kind.name << " shown at " << shown.width() << " x " << shown.height();
        }
    }
}

// Sizes that are no multiple of the block or of the scale: the size rounds up, the full decode is exact.
TEST(GfxJpeg, OddSizesDecodeWholeExactlyAndScaledToTheRoundedUpSize) {
    drawtest::EnsureApp();
    const std::string path = Save(WriteJpeg(kKinds[2], 333, 251), "odd.jpg");
    std::unique_ptr<Image> whole(Image::FromFile(Wide(path).c_str()));
    EXPECT_EQ(LargestDifference(PixelsOf(*whole), GeneralReader(path)), 0);
    const struct {
        UINT width, height, decodedWidth, decodedHeight;
    } cases[] = {{167, 126, 167, 126}, {84, 63, 84, 63}, {42, 32, 42, 32}, {43, 10, 84, 63}, {168, 1, 333, 251}};
    for (const auto& c : cases) {
        std::unique_ptr<Image> small(Image::FromFileToDraw(Wide(path).c_str(), c.width, c.height));
        EXPECT_EQ(small->GetWidth(), c.decodedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(small->GetHeight(), c.decodedHeight) << c.width << " x " << c.height;
    }
}

// A cut-off file and one with its entropy data overwritten come through the general reader as before.
TEST(GfxJpeg, DamagedPhotographsShowWhatTheGeneralReaderShows) {
    drawtest::EnsureApp();
    const QByteArray good = WriteJpeg(kKinds[2], 320, 240);
    QByteArray scribbled = good;
    for (qsizetype i = scribbled.size() / 2; i < scribbled.size() / 2 + 64; ++i) scribbled[i] = char(0xFF);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"cut", good.left(good.size() / 2)}, {"scribbled", scribbled}};
    for (const auto& c : cases) {
        const std::string path = Save(c.bytes, std::string("damaged-") + c.name + ".jpg");
        std::unique_ptr<Image> image(Image::FromFile(Wide(path).c_str()));
        const QImage expected = GeneralReader(path);
        if (expected.isNull()) {
            EXPECT_NE(image->GetLastStatus(), Ok) << c.name;
            continue;
        }
        ASSERT_EQ(image->GetLastStatus(), Ok) << c.name;
        EXPECT_EQ(LargestDifference(PixelsOf(*image), expected), 0) << c.name;
    }
}
