// The GL kit headless at 1024 x 768 on EGL surfaceless: a frame of 2,000 screen lines and 200 labels,
// the swap alone, one label bitmap, BuildFont, and a 1920 x 1080 JPEG into pixels beside TurboJPEG.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <osui/App.h>
#include <osui/Window.h>

#include "HeadlessBoard.h"
#include "figcore/GGLFont.h"
#include "figcore/GJpgResource.h"
#include "figcore/GKLine.h"
#include "figcore/GScene.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace {

using figbench::Board;
using figbench::board;

// Times text, line and JPEG work, with fonts, points and files mostly prepared ahead of the timed
// loops so that these hold little but the measured calls. The GL benchmarks share the one window
// behind board() and pair makeCurrent with releaseCurrent, which leaves no context current for the
// benchmarks that follow. Both JPEG decoders read the same file, written by bigJpeg on its first
// call. runHeadless has to start the application object before any of this runs.
LOGFONTA labelFont() {
    LOGFONTA lf{};
    // A negative height asks for 16 pixels of character height; a positive one would mean the
    // whole cell, leading included.
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    return lf;
}

void Frame(benchmark::State& state) {
    Board& b = board();
    // Both vectors get their full size here, so the addresses passed to setPoint1 and setPoint2
    // stay valid. Segment i uses points 2i and 2i + 1.
    std::vector<GSPoint> points(4000);
    std::vector<GKSegment> lines(2000);
    for (int i = 0; i < 2000; ++i) {
        GSPoint& p = points[size_t(2 * i)];
        GSPoint& q = points[size_t(2 * i + 1)];
        p.setCoord2(GVector2(float(i % 1000), float(i % 700)));
        // The moduli keep every end on the board: x reaches at most 999 + 20 = 1019 and y at most
        // 699 + 30 = 729. Segment 1999 runs from (999, 599) to (1013, 117).
        q.setCoord2(GVector2(float((i * 7) % 1000 + 20), float((i * 13) % 700 + 30)));
        p.setColor(GVector3(1, 0, 0));
        q.setColor(GVector3(0, 0, 1));
        lines[size_t(i)].setPoint1(&p);
        lines[size_t(i)].setPoint2(&q);
    }
    b.scene.makeCurrent();
    std::vector<std::unique_ptr<GGLFont>> labels;
    const LOGFONTA lf = labelFont();
    // Font and text are set once per label here, so the timed loop pays for drawing them and not
    // for making their bitmaps.
    for (int i = 0; i < 200; ++i) {
        labels.push_back(std::make_unique<GGLFont>());
        labels.back()->setFont(&lf);
        labels.back()->updateBmpData3(("Label " + std::to_string(i)).c_str());
    }
    b.scene.releaseCurrent();
    // 3: the whole frame; 1: the lines only; 2: the labels only; 0: neither (each with the clear and swap).
    const bool drawLines = state.range(0) & 1, drawLabels = state.range(0) & 2;
    for (auto _ : state) {
        b.scene.makeCurrent();
        b.overlay();
        glColor3f(0, 0, 0);
        // The flag sits in the loop condition: with it off the loop ends before its first pass,
        // and the clear and swap still run.
        for (int i = 0; drawLines && i < 2000; ++i) {
            if (i % 2 == 0) {
                lines[size_t(i)].render();
                lines[size_t(i)].renderArrow(2);
            } else {
                lines[size_t(i)].renderPointColor();
            }
        }
        glColor3f(0, 0.4f, 0);
        for (int i = 0; drawLabels && i < 200; ++i) {
            // The raster position must stay inside the view, because GL marks a clipped one
            // invalid and then drops the bitmaps drawn at it. x ends at 899 and y at 20 + 739 =
            // 759, both within 1024 x 768.
            glRasterPos2i((i * 37) % 900, 20 + (i * 53) % 740);
            labels[size_t(i)]->render();
        }
        SwapBuffers(b.scene.hdc);
        b.scene.releaseCurrent();
    }
}
// Arg(0) is the baseline: taking its time from that of Arg(1) or Arg(2) leaves the cost of the
// lines or of the labels.
BENCHMARK(Frame)->Arg(3)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

void Swap(benchmark::State& state) {
    Board& b = board();
    b.scene.makeCurrent();
    for (auto _ : state) SwapBuffers(b.scene.hdc);
    b.scene.releaseCurrent();
}
BENCHMARK(Swap)->Unit(benchmark::kMillisecond);

// One GGLFont is reused, so each pass sets the font again and replaces the text on the same
// object.
void LabelBitmap(benchmark::State& state) {
    const LOGFONTA lf = labelFont();
    GGLFont f;
    for (auto _ : state) {
        f.setFont(&lf);
        f.updateBmpData3("Label 123456");
    }
}
BENCHMARK(LabelBitmap)->Unit(benchmark::kMicrosecond);

void BuildFont(benchmark::State& state) {
    Board& b = board();
    b.scene.makeCurrent();
    GGLFont f;
    for (auto _ : state) {
        f.BuildFont(b.scene.hdc);
        // KillFont is inside the loop, so the reported time covers the pair of calls and not
        // BuildFont alone.
        f.KillFont();
    }
    b.scene.releaseCurrent();
}
BENCHMARK(BuildFont)->Unit(benchmark::kMillisecond);

std::string bigJpeg() {
    // The static initializer runs the lambda once per process; later calls just return the path.
    // Callers ask for it before their loop, which keeps the encoding out of the timing.
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "glkit-bench-1080p.jpg").string();
        const int w = 1920, h = 1080;
        std::vector<uint8_t> rgb(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* px = &rgb[(size_t(y) * w + x) * 3];
                // Red and green are ramps from 0 to 254 (1919 * 255 / 1920 = 254), while blue
                // changes quickly from pixel to pixel, so the picture is not smooth throughout.
                px[0] = uint8_t(x * 255 / w);
                px[1] = uint8_t(y * 255 / h);
                px[2] = uint8_t((x * y) % 251);
            }
        std::FILE* file = std::fopen(p.c_str(), "wb");
        jpeg_compress_struct info;
        jpeg_error_mgr errors;
        // libjpeg needs the error manager in place before jpeg_create_compress, which may already
        // report through it. The standard manager ends the process on a fatal error.
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        jpeg_stdio_dest(&info, file);
        info.image_width = w;
        info.image_height = h;
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so that is set first. The quality comes after
        // them, since jpeg_set_defaults would overwrite it.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 90, TRUE);
        jpeg_start_compress(&info, TRUE);
        // jpeg_write_scanlines advances next_scanline itself, so the row pointer is worked out
        // anew each time, in steps of 1920 * 3 = 5,760 bytes.
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = &rgb[size_t(info.next_scanline) * w * 3];
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return p;
    }();
    return path;
}

// No context is current: the texture upload is left out, the decode into pixels is measured.
void JpegIntoPixels(benchmark::State& state) {
    const std::string path = bigJpeg();
    for (auto _ : state) {
        GJpgResource res;
        if (!res.loadFile(path.c_str())) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(res.getPixels());
    }
}
BENCHMARK(JpegIntoPixels)->Unit(benchmark::kMillisecond);

void TurboJpegDecode(benchmark::State& state) {
    const std::string path = bigJpeg();
    tjhandle tj = tjInitDecompress();
    std::vector<uint8_t> rgb(size_t(1920) * 1080 * 3);
    for (auto _ : state) {
        // The file is read again in each pass, so the reading counts in the time along with the
        // decoding.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // A pitch of 0 means tightly packed rows, 5,760 bytes each, which matches the size of the
        // buffer above.
        tjDecompress2(tj, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                      rgb.data(), 1920, 0, 1080, TJPF_RGB, 0);
        benchmark::DoNotOptimize(rgb.data());
    }
    tjDestroy(tj);
}
BENCHMARK(TurboJpegDecode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return figbench::runHeadless(argc, argv);
}
