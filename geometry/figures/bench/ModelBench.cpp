// Model meshes: a 100,000-triangle sphere loaded from its ".gzf" file beside Assimp reading the same
// mesh as binary PLY, cut in half with caps, and drawn in a llvmpipe frame; a 2048 x 2048 TGA decoded
// to pixels beside Qt's TGA reader.
#include <benchmark/benchmark.h>

#include <QImage>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessBoard.h"
#include "figcore/GS3DMesh.h"
#include "figcore/GTgaResource.h"

namespace {

// Times loading, cutting and drawing one generated mesh and decoding one generated image, with
// Assimp and Qt reading the same data for comparison. Sphere builds the mesh in memory, gzfBytes
// and plyBytes serialize it, and Files writes the results and the TGA into a temporary directory.
// The benchmarks reach that data through files(), which creates it on first use and keeps it until
// the process ends. Only the frame benchmark draws on the shared board.
constexpr int kSlices = 250, kRings = 200;  // 2 * 250 + 2 * 199 * 250 = 100,000 triangles

struct Sphere {
    // Flat arrays: three floats for each vertex and three vertex indices for each triangle.
    std::vector<float> xyz;
    std::vector<int32_t> triangles;
    Sphere() {
        auto vertex = [&](float x, float y, float z) {
            for (const float c : {x, y, z}) xyz.push_back(c);
            return int32_t(xyz.size() / 3 - 1);
        };
        const int32_t top = vertex(0, 1, 0);
        for (int r = 1; r <= kRings; ++r) {
            // Dividing by kRings + 1 keeps the rings off the poles: phi runs from pi/201 to 200
            // pi/201. Each pole is therefore a single vertex, not a ring of coincident ones.
            const float phi = 3.14159265f * float(r) / float(kRings + 1);
            for (int s = 0; s < kSlices; ++s) {
                const float theta = 6.2831853f * float(s) / float(kSlices);
                vertex(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            }
        }
        const int32_t bottom = vertex(0, -1, 0);
        // Vertex 0 is the top, so ring r starts at 1 + (r - 1) * 250. The modulo closes the ring:
        // ring(1, 250) is 1 again. The last ring vertex is 50,000 and the bottom pole 50,001.
        auto ring = [](int r, int s) { return int32_t(1 + (r - 1) * kSlices + (s % kSlices)); };
        for (int s = 0; s < kSlices; ++s) {
            // Corners run counterclockwise as seen from outside, here and in the triangles below,
            // so normals computed from them point outward. Swapping two corners would turn a face
            // inside out.
            triangles.insert(triangles.end(), {top, ring(1, s + 1), ring(1, s)});
            triangles.insert(triangles.end(), {bottom, ring(kRings, s), ring(kRings, s + 1)});
            // Stops one short of kRings because each quad joins ring r to ring r + 1. Its two
            // triangles share the diagonal from (r, s) to (r + 1, s + 1).
            for (int r = 1; r < kRings; ++r) {
                triangles.insert(triangles.end(), {ring(r, s), ring(r, s + 1), ring(r + 1, s + 1)});
                triangles.insert(triangles.end(), {ring(r, s), ring(r + 1, s + 1), ring(r + 1, s)});
            }
        }
    }
};

// Appends the raw bytes of the value in the machine's own order. The argument type fixes the width
// in the file, which is why callers cast counts to int32_t.
template <class T>
void put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Stores a 4-byte length and then the characters without a terminator, so an empty string takes
// just 4 bytes.
void putString(std::string& out, const std::string& s) {
    put(out, int32_t(s.size()));
    out += s;
}

// The fields follow one another without tags or padding, so a value of another width or in another
// place shifts everything after it for the reader.
std::string gzfBytes(const Sphere& m) {
    std::string b;
    putString(b, "bench");
    put(b, int32_t(1));
    putString(b, "grey");
    for (int i = 0; i < 12; ++i) put(b, 0.6f);
    put(b, int32_t(0));
    putString(b, "");
    put(b, int32_t(0));
    put(b, int32_t(1));
    putString(b, "sphere");
    put(b, int32_t(1));
    for (int i = 0; i < 12; ++i) put(b, 0.0f);
    put(b, int32_t(1));  // one chunk
    put(b, int32_t(0));  // no texture coordinates
    put(b, int32_t(m.xyz.size() / 3));
    for (float v : m.xyz) put(b, v);
    // This counts indices, 300,000 for the sphere, whereas the PLY header counts triangles.
    put(b, int32_t(m.triangles.size()));
    for (int32_t i : m.triangles) put(b, i);
    put(b, int32_t(1));
    for (int32_t v : {0, 0, 0}) put(b, v);
    return b;
}

// The data starts right after the newline of end_header. The header promises little-endian values
// and put writes host order, so the two agree only on a little-endian machine.
std::string plyBytes(const Sphere& m) {
    std::string b = "ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(m.xyz.size() / 3) +
                    "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                    std::to_string(m.triangles.size() / 3) + "\nproperty list uchar int vertex_indices\nend_header\n";
    for (float v : m.xyz) put(b, v);
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        // The one-byte count matches the uchar in the header's list property, making each face 1 +
        // 3 * 4 = 13 bytes.
        put(b, uint8_t(3));
        for (size_t k = 0; k < 3; ++k) put(b, m.triangles[t + k]);
    }
    return b;
}

struct Files {
    std::filesystem::path dir;
    std::string gzf, ply, tga;
    Files() {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/figmodels-XXXXXX";
        dir = mkdtemp(pattern);
        const Sphere sphere;
        gzf = (dir / "sphere.gzf").string();
        ply = (dir / "sphere.ply").string();
        tga = (dir / "big.tga").string();
        // The stream is a temporary that is flushed and closed at the end of the statement, so the
        // file is complete before anything reads it.
        std::ofstream(gzf, std::ios::binary) << gzfBytes(sphere);
        std::ofstream(ply, std::ios::binary) << plyBytes(sphere);
        std::string t(18, '\0');
        // Type 2 is uncompressed true colour at 24 bits per pixel. Sizes are stored low byte
        // first, so 0 and 8 give 8 * 256 = 2048.
        t[2] = 2, t[12] = 0, t[13] = 8, t[14] = 0, t[15] = 8, t[16] = 24;
        // Each pixel holds the low three bytes of its index, so no two are alike: pixel 70,000
        // (0x11170) becomes 0x70, 0x11, 0x01.
        for (int i = 0; i < 2048 * 2048; ++i) t.append({char(i), char(i >> 8), char(i >> 16)});
        // The explicit length 18 keeps the closing zero byte, which the footer signature includes
        // and a plain literal conversion would drop.
        t += std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);  // Qt's reader asks for the footer
        std::ofstream(tga, std::ios::binary) << t;
    }
    ~Files() { std::filesystem::remove_all(dir); }
};

Files& files() {
    static Files f;
    return f;
}

void BM_LoadGzf(benchmark::State& state) {
    for (auto _ : state) {
        // A new model per pass keeps one load from reusing another's data; its destruction also
        // falls within the timed loop.
        GS3DMesh model;
        if (!model.loadFile(files().gzf)) state.SkipWithError("the model did not load");
        benchmark::DoNotOptimize(model.getBox());
    }
}
BENCHMARK(BM_LoadGzf)->Unit(benchmark::kMillisecond);

void BM_AssimpPly(benchmark::State& state) {
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(files().ply, 0);
        // Checking for one mesh of exactly 100,000 faces keeps a partial read from passing as a
        // result. The flags value 0 asks for no post-processing.
        if (!scene || scene->mNumMeshes != 1 || scene->mMeshes[0]->mNumFaces != 100000)
            state.SkipWithError("Assimp did not read the PLY");
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_AssimpPly)->Unit(benchmark::kMillisecond);

void BM_CutWithCaps(benchmark::State& state) {
    GS3DMesh model;
    model.loadFile(files().gzf);
    for (auto _ : state) {
        // The halves are new in each pass and are destroyed inside the loop, so their teardown is
        // timed too; loading the model is not.
        GS3DMesh a, b;
        model.incise(&a, &b, GVector3(1, 0, 0), GVector3(0.1f, 0, 0), true);
        benchmark::DoNotOptimize(a.getChunks().size());
    }
}
BENCHMARK(BM_CutWithCaps)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state) {
    figbench::Board& board = figbench::board();
    GS3DMesh model;
    model.loadFile(files().gzf);
    model.setCenter(GVector2(0, 0), GVector3());
    board.scene.makeCurrent();
    for (auto _ : state) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Puts the origin at the centre of the 1024 x 768 board with y up and one unit per pixel,
        // unlike overlay(), which has y down from the top left corner.
        glOrtho(-512, 512, -384, 384, -500, 500);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // Lets glColor set the material, which lighting would otherwise ignore.
        glEnable(GL_COLOR_MATERIAL);
        model.render3D(0);
        SwapBuffers(board.scene.hdc);
    }
    board.scene.releaseCurrent();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// Decoding only: without a current context no texture is built.
void BM_TgaToPixels(benchmark::State& state) {
    for (auto _ : state) {
        GTgaResource res;
        if (!res.loadFile(files().tga.c_str())) state.SkipWithError("the TGA did not load");
        benchmark::DoNotOptimize(res.getPixels());
    }
}
BENCHMARK(BM_TgaToPixels)->Unit(benchmark::kMillisecond);

void BM_QtTga(benchmark::State& state) {
    for (auto _ : state) {
        QImage image(QString::fromStdString(files().tga));
        if (image.isNull()) state.SkipWithError("Qt's reader read nothing");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QtTga)->Unit(benchmark::kMillisecond);

}  // namespace

// The OpenGL check in runHeadless applies to the whole program: without it the load and decode
// benchmarks do not run either, and the exit code is 1.
int main(int argc, char** argv) { return figbench::runHeadless(argc, argv); }
