// Texts and labels on a 1024 x 768 board: 1,000 labelled points and 200 length labels. A drag of a point
// that 50 labels measure (the refresh pass recomposes and re-measures them), reading the page from its
// stream, and a frame of 400 labels alone.
#include <oscore/FileHandle.h>

#include <string>
#include <vector>

#include "HeadlessBoard.h"
#include "figcore/Annotations.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"

namespace {

struct TextPage {
    GShapeMgr document;
    GSPoint* hub = nullptr;
    std::vector<GSPoint*> points;
    std::vector<GSText*> labels;

    // The label is numbered before the point is pushed, so numbers run 1 to 26 and start over: the
    // first point gets 1, the 27th gets 1 again. One push to each vector per call keeps labels[i]
    // the label of points[i].
    GSPoint* point(float x, float y) {
        auto* p = new GSPoint;
        p->setPersType(2);
        p->setCoord3(GVector3(x, y, 0));
        p->reCalCoord2();
        document.addShape(p, false);
        figcore::giveLabel(p, document.getHDC(), int(points.size() % 26) + 1);
        document.addShape(p->getLabel(), false);
        labels.push_back(p->getLabel());
        points.push_back(p);
        return p;
    }
    GSSegLine* segment(GSPoint* a, GSPoint* b) {
        auto* line = new GSSegLine;
        line->setPersType(2);
        line->setPoint1(a);
        line->setPoint2(b);
        // Both end points list the line as their dependent, which is how a moved point reaches it
        // in a refresh.
        a->addRelatingShape(line);
        b->addRelatingShape(line);
        document.addShape(line, false);
        line->updateData();
        return line;
    }
    explicit TextPage(HDC dc) {
        // The DC has to be set first, because `point` hands document.getHDC() to giveLabel.
        document.setHDC(dc);
        hub = point(512, 384);
        for (int i = 1; i < 1000; ++i) point(float(20 + (i * 37) % 980), float(20 + (i * 53) % 720));
        // 200 length labels, the first 50 on segments from the hub.
        for (int i = 0; i < 200; ++i) {
            // Segments 0 to 49 join the hub to points 1, 3, ..., 99. From 50 on each has its own
            // pair, 100-101 up to 398-399, so moving the hub leaves those 150 lengths alone.
            GSPoint* from = i < 50 ? hub : points[size_t(2 * i)];
            document.addCalLength(segment(from, points[size_t(2 * i + 1)]));
        }
        document.refresh();
    }
};

HDC pageDc() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

void DragRecomposingFiftyLabels(benchmark::State& state) {
    TextPage page(pageDc());
    float x = 512;
    for (auto _ : state) {
        // The hub steps a pixel at a time from 512 to 601, then jumps back, so it is in a new
        // place at every refresh.
        x = x > 600 ? 512 : x + 1;
        page.hub->setCoord3(GVector3(x, 384, 0));
        page.hub->reCalCoord2();
        page.document.refresh();
    }
}

void ReadThePage(benchmark::State& state) {
    TextPage page(pageDc());
    HANDLE out = os::CreateMemoryFile();
    page.document.writeFile(out, 50);
    const std::string bytes = os::MemoryFileBytes(out);
    CloseHandle(out);
    for (auto _ : state) {
        // Each pass reads from a new handle into an empty document; destroying that document is
        // timed too.
        HANDLE file = os::CreateMemoryFile(bytes);
        GShapeMgr read;
        benchmark::DoNotOptimize(read.readFile(file, 50));
        CloseHandle(file);
    }
    state.counters["bytes"] = double(bytes.size());
}

void FrameOfFourHundredLabels(benchmark::State& state) {
    TextPage page(pageDc());
    figbench::Board& board = figbench::board();
    board.scene.makeCurrent();
    for (auto _ : state) {
        board.overlay();
        // `labels` holds only the points' labels, so the length labels are not drawn here.
        for (size_t i = 0; i < 400; ++i) page.labels[i]->renderLabel();
        // Waits until GL has finished the drawing, so the time covers more than issuing the calls.
        glFinish();
    }
    board.scene.releaseCurrent();
}

BENCHMARK(DragRecomposingFiftyLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadThePage)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOfFourHundredLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return figbench::runHeadless(argc, argv); }
