// Buttons and games on a headless board: the program's five-in-a-row reply on a half-full board, a Go
// capture of a 120-stone group, an animation tick of 50 buttons driving 20 points each (with the
// refresh pass it causes), and a frame of a full Go board beside a Chinese chess board.
#include <memory>

#include "HeadlessBoard.h"
#include "figcore/Buttons.h"
#include "figcore/Constructions.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Games.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"

namespace {

struct FiveReply : GSChessWZ {
    using GSChessWZ::Select;
};

// Runs of at most two of either colour over the first half of the cells, column by column.
void FiveInARowReplyHalfFull(benchmark::State& state) {
    FiveReply five;
    five.setPoint2(GVector2(480, 480));
    for (int i = 0; i < 112; ++i) five.put(i / 15, i % 15, (i / 15 / 2 + i % 15) % 2 + 1);
    for (auto _ : state) {
        const POINT move = five.Select();
        benchmark::DoNotOptimize(move);
    }
}

// White fills columns 1-8 of rows 1-15 (120 stones), black surrounds it but for (0, 1); black's click
// there takes the group. Each round starts from a copy of that board.
void GoCapture120(benchmark::State& state) {
    GSChessWQ start;
    start.setPoint2(GVector2(400, 400));
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 15; ++r) start.put(c, r, 2);
    for (int r = 1; r <= 15; ++r) {
        if (r != 1) start.put(0, r, 1);
        start.put(9, r, 1);
    }
    for (int c = 1; c <= 8; ++c) {
        start.put(c, 0, 1);
        start.put(c, 16, 1);
    }
    GSChessWQ go;
    for (auto _ : state) {
        start.deepCopy(&go);
        benchmark::DoNotOptimize(go.onMouseDown(POINT{20, 40}));
        if (go.at(1, 1) != 0) state.SkipWithError("the group was not taken");
    }
}

// 50 animation buttons, each looping 20 points along its own segment.
void Animate50Buttons(benchmark::State& state) {
    GShapeMgr page;
    for (int b = 0; b < 50; ++b) {
        auto* a = new GSPoint;
        auto* z = new GSPoint;
        a->setCoord3(GVector3(0, float(b * 10), 0));
        z->setCoord3(GVector3(500, float(b * 10), 0));
        auto* segment = new GSSegLine;
        segment->setPoint1(a);
        segment->setPoint2(z);
        a->addRelatingShape(segment);
        z->addRelatingShape(segment);
        for (GShape* f : std::initializer_list<GShape*>{a, z, segment}) page.addShape(f, false);
        auto* button = new GSAniButton;
        button->setAniReturn(0);
        for (int p = 0; p < 20; ++p) {
            auto* on = new GSPolyPoint;
            on->setParentLine(segment);
            on->setStartDist(float(p) / 20.0f);
            segment->addRelatingShape(on);
            page.addShape(on, false);
            button->addVarShape(on);
            on->addButtonShape(button);
        }
        button->setPutDown(1);
        page.addShape(button, false);
    }
    page.refresh();
    for (auto _ : state) benchmark::DoNotOptimize(page.animate());
}

// A full Go board and a chess board in its start position, drawn and finished (argument: 1 Go only,
// 2 chess only, 3 both, 0 the cleared frame alone).
void FrameGoAndChess(benchmark::State& state) {
    figbench::Board& b = figbench::board();
    b.scene.makeCurrent();
    HDC dc = CreateCompatibleDC(nullptr);
    figcore::setTextDC(dc);  // the chess glyphs are made where a page shows
    GSChessWQ go;
    go.setPoint2(GVector2(380, 380));
    for (int c = 0; c < 19; ++c)
        for (int r = 0; r < 19; ++r) go.put(c, r, (c + r) % 2 + 1);
    GSChessXQ chess;
    chess.setPoint1(GVector2(400, 0));
    chess.setPoint2(GVector2(800, 440));
    for (auto _ : state) {
        b.overlay();
        if (state.range(0) & 1) go.render();
        if (state.range(0) & 2) chess.render();
        glFinish();
    }
    figcore::setTextDC(nullptr);
    DeleteDC(dc);
    b.scene.releaseCurrent();
}

BENCHMARK(FiveInARowReplyHalfFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(GoCapture120)->Unit(benchmark::kMicrosecond);
BENCHMARK(Animate50Buttons)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameGoAndChess)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return figbench::runHeadless(argc, argv); }
