// A 2,000-figure page (1,000 points, 1,000 segments joining them in a ring): the figure stream written
// and read back, a hit test that misses everything, a refresh pass, and a frame of the page headless on
// EGL surfaceless, with the vertices the frame sends counted in GL feedback mode.
#include <benchmark/benchmark.h>

#include <oscore/FileHandle.h>
#include <osgl/Wgl.h>
#include <osui/App.h>
#include <osui/Window.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "HeadlessBoard.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace {

// Times saving, hit testing, refreshing and drawing on one ring-shaped page. Page creates the
// points, then the segments that join them, and refreshes once; each benchmark builds its own Page
// outside the timed loop. Frame also runs the drawing once through countVertices, which decodes
// the GL feedback stream, so the reported vertex count comes from the same drawPage that is timed.
constexpr int kPoints = 1000;

struct Page {
    GShapeMgr document;
    Page() {
        setCanvsSize(1024, 768);
        setScallPosition(GVector2(0, 0));
        std::vector<GSPoint*> points;
        for (int i = 0; i < kPoints; ++i) {
            auto* p = new GSPoint;
            // i = 250 is a quarter turn, which puts the point at about (512, 684).
            const float a = float(i) * 6.2831853f / kPoints;
            p->setPersType(2);
            p->setCoord3(GVector3(512 + 300 * std::cos(a), 384 + 300 * std::sin(a), 0));
            p->reCalCoord2();
            document.addShape(p, false);
            points.push_back(p);
        }
        for (int i = 0; i < kPoints; ++i) {
            GSPoint* a = points[size_t(i)];
            // The modulo closes the ring: segment 999 runs from point 999 back to point 0.
            GSPoint* b = points[size_t((i + 1) % kPoints)];
            auto* line = new GSSegLine;
            line->setPoint1(a);
            line->setPoint2(b);
            a->addRelatingShape(line);
            b->addRelatingShape(line);
            document.addShape(line, false);
        }
        document.refresh();
    }
};

void WriteRead(benchmark::State& state) {
    Page page;
    // One untimed write, made only to learn the size for the bytes counter.
    HANDLE sized = os::CreateMemoryFile();
    page.document.writeFile(sized, 50);
    const size_t bytes = os::MemoryFileBytes(sized).size();
    CloseHandle(sized);
    for (auto _ : state) {
        HANDLE file = os::CreateMemoryFile();
        page.document.writeFile(file, 50);
        // Writing leaves the file position at the end, so it must be rewound or the read would
        // find nothing.
        SetFilePointer(file, 0, nullptr, FILE_BEGIN);
        // A fresh document each round keeps earlier reads out of this one; building and destroying
        // it counts in the time.
        GShapeMgr reread;
        if (!reread.readFile(file, 50)) state.SkipWithError("the page did not read back");
        CloseHandle(file);
    }
    state.counters["bytes"] = double(bytes);
}

void CursorMiss(benchmark::State& state) {
    Page page;
    int code = 0;
    for (auto _ : state) {
        // The cursor is at the ring's centre, about 300 from every point and segment, so no figure
        // is near enough to end the search early.
        GShape* hit = page.document.Change_Cursor(POINT{512, 384}, nullptr, code);
        benchmark::DoNotOptimize(hit);
    }
}

void RefreshPass(benchmark::State& state) {
    Page page;
    for (auto _ : state) page.document.refresh();
}


void drawPage(GShapeMgr& document) {
    for (GShape* figure : document.getShapeList())
        if (figure->maintype() == 2) figure->render();
    for (GShape* figure : document.getShapeList())
        if (figure->maintype() == 1) figure->render();
}

// The vertices of the primitives the frame sends, counted from GL feedback.
long countVertices(GShapeMgr& document) {
    std::vector<GLfloat> buffer(16 * 1024 * 1024);
    // GL requires the buffer to be set before feedback mode is entered. Switching back to
    // GL_RENDER returns the number of values written, or a negative number if they did not fit.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    drawPage(document);
    const GLint used = glRenderMode(GL_RENDER);
    long vertices = 0;
    for (GLint i = 0; i < used;) {
        const GLint token = GLint(buffer[size_t(i++)]);
        int n = 0;
        if (token == GL_POLYGON_TOKEN)
            n = GLint(buffer[size_t(i++)]);
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            n = 2;
        else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                 token == GL_COPY_PIXEL_TOKEN)
            n = 1;
        else if (token == GL_PASS_THROUGH_TOKEN)
            ++i;
        // GL_2D stores two floats per vertex. A polygon of 4 takes a token, a count and 8 floats,
        // so i moves on by 10 and vertices by 4; a line takes 5 values and adds 2.
        i += 2 * n;
        vertices += n;
    }
    // On overflow the loop above never runs, and -1 marks the count as unknown.
    return used < 0 ? -1 : vertices;
}

void Frame(benchmark::State& state) {
    figbench::Board& board = figbench::board();
    Page page;
    board.scene.makeCurrent();
    board.overlay();
    // Needs the current context, and stays outside the loop so the feedback pass is not timed.
    const long vertices = countVertices(page.document);
    for (auto _ : state) {
        board.overlay();
        drawPage(page.document);
        SwapBuffers(board.scene.hdc);
    }
    board.scene.releaseCurrent();
    state.counters["vertices"] = double(vertices);
}

BENCHMARK(WriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(CursorMiss)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return figbench::runHeadless(argc, argv);
}
