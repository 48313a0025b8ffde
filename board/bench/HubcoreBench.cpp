// Engine time on a page that already holds 10,000 pen strokes, with the real services (objects, commands,
// pages, data manager and the engine) and a 1366x768 view window on Qt's offscreen platform.
//
// The 10,000 strokes are made by the object factory (begin, 19 moves, end, as the pen receives them) and
// added to the page directly, then the page is bound again so that the engine paints them: drawing them
// through pointer input would record 10,000 commands and take minutes to set up. The strokes the
// benchmarks draw, undo and redo go through the engine's pointer input and its command stacks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#ifdef WB_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "groundwork/ViewMemDC.h"
#include "hubcore/FloodFill.h"
#include "hubcore/Hubcore.h"
#include "interfaces/Docvault.h"
#include "interfaces/EventChannels.h"
#include "interfaces/WidgetryRecords.h"
#include "interfaces/ServiceIds.h"
#include "osui/App.h"
#include "osui/Screens.h"
#include "osui/Window.h"
#include "wbsandbox/UserFolders.h"

namespace {

constexpr int kViewWidth = 1366;
constexpr int kViewHeight = 768;
constexpr int kPointsPerStroke = 20;

// The platform, the engine, a view window and the current page with its stroke count.
struct Board {
    IKernelCenter* engine = nullptr;
    IDocvault* documents = nullptr;
    IGraphicFactory* objects = nullptr;
    IDrawPage* page = nullptr;
    CWnd window;
    tagDrawConfig config{};
    RECT view{0, 0, kViewWidth, kViewHeight};
    int strokes = -1;
    int next = 0;  // where the next benchmark stroke starts, so that strokes fall all over the page

    bool Start() {
        if (!osui::InitUi()) return false;
        // The offscreen platform's screen is 800 x 800; new pages take the screen's size, so the screen is
        // set to the size the page is meant to have.
        osui::SetMonitorsForTests({{{0, 0, kViewWidth, kViewHeight}, {0, 0, kViewWidth, kViewHeight}, true}});
        Util::Property::SetBgColor(Util::Property::Color{0xFFFFFFFF});
        if (Util::Kernel::InitPlatform() != 1) return false;
        engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
        documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        objects = Util::Kernel::ServiceAs<IGraphicFactory>(SERVICE_GRAPHIC_FACTORY);
        if (!engine || !documents || !objects ||
            !Util::Kernel::ServiceAs<ICommandFactory>(SERVICE_COMMAND_FACTORY))
            return false;
        if (window.CreateEx(0, nullptr, L"board", WS_OVERLAPPEDWINDOW, view, nullptr, 0))
            engine->SetView(window.m_hWnd);
        config.pen = tagPenStyle{3.0f, 0xFF2040C0, 2, 2, 0};
        config.drawType = L"pen";
        config.drawSubType = L"normalpen";
        engine->SetDrawProperty(&config);
        return true;
    }

    // A new page holding `count` strokes spread over the whole page, bound and painted.
    void Fill(int count) {
        if (strokes == count) return;
        page = documents->NewDocument();
        engine->SetCurPage(page, &view, nullptr, nullptr);  // gives the page its background
        SIZE size{0, 0};
        page->GetSize(&size);
        for (int s = 0; s < count; ++s) {
            IGraphicObject* stroke = objects->Create(L"pen", L"normalpen");
            if (!stroke) break;
            stroke->SetPageRect(0, 0, size.cx, size.cy);
            stroke->SetDrawConfig(&config);
            const float x0 = float((s * 37) % (size.cx - 80)), y0 = float((s * 53) % (size.cy - 10));
            stroke->CreateBegin(x0, y0);
            for (int i = 1; i < kPointsPerStroke - 1; ++i) stroke->CreateMove(x0 + float(i) * 4, y0 + float(i % 5));
            stroke->CreateEnd(x0 + 80, y0);
            page->AddObject(stroke, true);
        }
        engine->SetCurPage(page, &view, nullptr, nullptr);
        strokes = page->GetObjectCount();
    }

    // Where the n-th benchmark stroke starts (view coordinates), always far enough inside the page for the
    // whole stroke: a stroke off the page would repaint nothing, and one such stroke in the trial run that
    // sizes a benchmark once made BM_Redo/10000 run thousands of full-cost iterations.
    POINT StrokeOrigin(int n) const {
        POINT origin{0, 0};
        engine->GetScrollOffset(&origin);
        SIZE size{kViewWidth, kViewHeight};
        if (page) page->GetSize(&size);
        const int spanX = std::max(1, int(size.cx) - 400), spanY = std::max(1, int(size.cy) - 250);
        return POINT{origin.x + 100 + (n * 97) % spanX, origin.y + 100 + (n * 61) % spanY};
    }

    // One pointer stroke of kPointsPerStroke points through the engine.
    void Stroke() {
        const POINT p = StrokeOrigin(next++);
        engine->OnPointerDown(1, p.x, p.y, 0);
        for (int i = 1; i < kPointsPerStroke; ++i) engine->OnPointerMove(1, p.x + i * 8, p.y + (i % 4) * 6, 1);
        engine->OnPointerUp(1, p.x + (kPointsPerStroke - 1) * 8, p.y, 0);
    }
};

Board& TheBoard() {
    static Board board;
    return board;
}

void Label(benchmark::State& state, const Board& board) {
    state.counters["page_objects"] = double(board.strokes);
    SIZE size{0, 0};
    if (board.page) board.page->GetSize(&size);
    state.counters["page_width"] = double(size.cx);
    state.counters["page_height"] = double(size.cy);
}

// One pointer move: the stroke grows by a segment, the segment is painted into the view buffer over the
// settled picture and copied to the view window. Every 200 moves the stroke is lifted and undone
// (not timed), so the page keeps its stroke count.
void BM_PointerMoveToPainted(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(int(state.range(0)));
    const POINT p = board.StrokeOrigin(0);
    board.engine->OnPointerDown(1, p.x, p.y, 0);
    int step = 0;
    for (auto _ : state) {
        ++step;
        board.engine->OnPointerMove(1, p.x + (step % 200) * 5, p.y + (step % 7) * 9 + (step / 200 % 50) * 8, 1);
        if (step % 200 == 0) {
            state.PauseTiming();
            board.engine->OnPointerUp(1, p.x + 1000, p.y, 0);
            board.engine->Undo();
            board.engine->OnPointerDown(1, p.x, p.y, 0);
            state.ResumeTiming();
        }
    }
    board.engine->OnPointerUp(1, p.x, p.y, 0);
    board.engine->Undo();
    Label(state, board);
}
BENCHMARK(BM_PointerMoveToPainted)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Adding a stroke: press, 19 moves and release through the engine (the release repaints the stroke's bound
// and records the draw-new command). The stroke is undone afterwards, not timed. release_ms is the release
// alone.
void BM_AddStroke(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(int(state.range(0)));
    double releaseSeconds = 0;
    for (auto _ : state) {
        const POINT p = board.StrokeOrigin(board.next++);
        board.engine->OnPointerDown(1, p.x, p.y, 0);
        for (int i = 1; i < kPointsPerStroke; ++i) board.engine->OnPointerMove(1, p.x + i * 8, p.y + (i % 4) * 6, 1);
        const auto before = std::chrono::steady_clock::now();
        board.engine->OnPointerUp(1, p.x + (kPointsPerStroke - 1) * 8, p.y, 0);
        releaseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        state.PauseTiming();
        board.engine->Undo();
        state.ResumeTiming();
    }
    state.counters["release_ms"] = benchmark::Counter(releaseSeconds * 1000 / double(state.iterations()));
    Label(state, board);
}
BENCHMARK(BM_AddStroke)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// Undo (or redo) of the last record, timed; the redo (or undo) around it that puts the page back is not.
void TimeUndoOrRedo(benchmark::State& state, Board& board, bool undo) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!undo) board.engine->Undo();
        state.ResumeTiming();
        if (undo)
            board.engine->Undo();
        else
            board.engine->Redo();
        state.PauseTiming();
        if (undo) board.engine->Redo();
        state.ResumeTiming();
    }
    board.engine->Undo();
    Label(state, board);
}

// Undo of the last drawn stroke (the redo that brings it back is not timed).
void BM_Undo(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(int(state.range(0)));
    board.Stroke();
    TimeUndoOrRedo(state, board, true);
}
BENCHMARK(BM_Undo)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// Redo of the last undone stroke (the undo before it is not timed).
void BM_Redo(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(int(state.range(0)));
    board.Stroke();
    TimeUndoOrRedo(state, board, false);
}
BENCHMARK(BM_Redo)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// The full repaint: the show mode set again makes the engine render the whole page into its view buffer
// and copy it to the view window (RenderPage over the page, then Redraw of the whole view).
void BM_FullRepaint(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(int(state.range(0)));
    emShowMode mode{};
    Util::Property::GetShowMode(mode);
    const int32_t flag = mode == SHOW_MODE_0 ? 1 : 0;
    for (auto _ : state) board.engine->SetShowMode(flag);
    Label(state, board);
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Binding the page to the view again and showing it (SetCurPage: fitting, the base picture, the view
// buffers, the copy to the view window).
void BM_BindAndShow(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(int(state.range(0)));
    for (auto _ : state) board.engine->SetCurPage(board.page, &board.view, nullptr, nullptr);
    Label(state, board);
}
BENCHMARK(BM_BindAndShow)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The copy of the whole view buffer to the view window alone.
void BM_RedrawWholeView(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(int(state.range(0)));
    for (auto _ : state) board.engine->Redraw(nullptr);
    state.counters["has_window"] = board.engine->GetView() ? 1 : 0;
    Label(state, board);
}
BENCHMARK(BM_RedrawWholeView)->Arg(10000)->Unit(benchmark::kMillisecond);

// The host's part of a body drag: each gesture step goes to the engine's TransformFocus.
class GestureSteps final : public IEventListener {
public:
    explicit GestureSteps(IKernelCenter* engine) : engine_(engine) { Util::Event::ListenEvent(EVENT_HOST_REQUEST, this); }
    ~GestureSteps() { Util::Event::UnlistenEvent(EVENT_HOST_REQUEST, this); }
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override {
        if (wParam != kHostRequestGesture || !lParam) return 0;
        auto* step = reinterpret_cast<tagGESTUREINFO*>(lParam);
        FocusTransformInfo info{step->key, step->dx, step->dy, step->scaleX, step->scaleY, 0.0f};
        engine_->TransformFocus(0, &info);
        delete step;
        return 0;
    }

private:
    IKernelCenter* engine_;
};

// Select mode on the board for as long as it lives; the selection is cleared at its end.
struct SelectMode {
    Board& board;
    explicit SelectMode(Board& b) : board(b) { board.config.drawType = L"gesture"; }
    ~SelectMode() {
        board.engine->ClearFocus(0);
        board.config.drawType = L"pen";
    }
    POINT Origin() const {
        POINT origin{0, 0};
        board.engine->GetScrollOffset(&origin);
        return origin;
    }
    void Press(POINT page) { board.engine->OnPointerDown(1, page.x + Origin().x, page.y + Origin().y, 0); }
    void Move(POINT page) { board.engine->OnPointerMove(1, page.x + Origin().x, page.y + Origin().y, 1); }
    void Release(POINT page) { board.engine->OnPointerUp(1, page.x + Origin().x, page.y + Origin().y, 0); }
    // A square band from the page's top-left corner just large enough to hold `count` whole strokes. Ten
    // thousand strokes cover the page several times over, so the band starts just off the page, where a
    // press finds no stroke.
    RECT BandHolding(int count) const {
        GraphicObjectList all;
        board.page->GetForegroundObjects(&all);
        for (LONG side = 20;; side += 1) {
            const RECT band{-10, -10, side, side};
            int inside = 0;
            for (IGraphicObject* o : all) {
                RECT r{0, 0, 0, 0};
                o->GetUpdateRect(&r);
                // As the page selects: more than half of the object's box inside the band.
                const int64_t w = std::max<LONG>(0, std::min(r.right, band.right) - std::max(r.left, band.left));
                const int64_t h = std::max<LONG>(0, std::min(r.bottom, band.bottom) - std::max(r.top, band.top));
                inside += w * h > int64_t(r.right - r.left) * (r.bottom - r.top) / 2;
            }
            if (inside >= count || side > 2000) return band;  // nothing more on a page is 2000 px
        }
    }
    void Band(const RECT& band) {
        Press(POINT{band.left, band.top});
        Move(POINT{band.right, band.bottom});
        Release(POINT{band.right, band.bottom});
    }
    size_t Selected() const {
        IFocusMgr* focus = hubcore::GetFocus(board.engine, 0);
        IGraphicObject* first = focus ? focus->GetFirst() : nullptr;
        IGraphicGroup* group = nullptr;
        if (!first || first->GetInterface(L"group", reinterpret_cast<void**>(&group)) != 0 || !group) return first ? 1 : 0;
        GraphicObjectList members;
        group->GetObjects(members, 0);
        return members.size();
    }
};

// One gesture step of a 100-stroke selection (the host hands the step to TransformFocus, which moves the
// selection and paints the area it touched) on a page of 10,000 strokes.
void BM_GestureStep(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(10000);
    SelectMode select(board);
    select.Band(select.BandHolding(int(state.range(0))));
    IFocusMgr* focus = hubcore::GetFocus(board.engine, 0);
    float step = 1.0f;
    for (auto _ : state) {
        FocusTransformInfo info{focus, step, 0.0f, 1.0f, 1.0f, 0.0f};
        board.engine->TransformFocus(0, &info);
        step = -step;
    }
    state.counters["selected"] = double(select.Selected());
    Label(state, board);
}
BENCHMARK(BM_GestureStep)->Arg(100)->Unit(benchmark::kMillisecond);

// The release of a rubber band over about 1,000 strokes: selecting, grouping, repainting and the menu. The
// press and the move before it, and clearing the selection after it, are not timed.
void BM_RubberBandRelease(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(10000);
    SelectMode select(board);
    const RECT band = select.BandHolding(int(state.range(0)));
    size_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        select.Press(POINT{band.left, band.top});
        select.Move(POINT{band.right, band.bottom});
        state.ResumeTiming();
        select.Release(POINT{band.right, band.bottom});
        state.PauseTiming();
        selected = select.Selected();
        board.engine->ClearFocus(0);
        state.ResumeTiming();
    }
    state.counters["selected"] = double(selected);
    Label(state, board);
}
BENCHMARK(BM_RubberBandRelease)->Arg(1000)->Unit(benchmark::kMillisecond);

// Clearing that selection: its temporary group dissolves with every stroke back at its own place in the
// paint order, and the frame's area is painted again. The band before it is not timed.
void BM_BandSelectionCleared(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(10000);
    SelectMode select(board);
    const RECT band = select.BandHolding(int(state.range(0)));
    size_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        select.Band(band);
        selected = select.Selected();
        state.ResumeTiming();
        board.engine->ClearFocus(1);
    }
    state.counters["selected"] = double(selected);
    Label(state, board);
}
BENCHMARK(BM_BandSelectionCleared)->Arg(1000)->Unit(benchmark::kMillisecond);

// Undo and redo of a drag that moved a 100-stroke selection through the gesture conversion.
void MoveSelection(Board& board, SelectMode& select) {
    GestureSteps host(board.engine);
    const RECT band = select.BandHolding(100);
    select.Band(band);
    const POINT from{(band.left + band.right) / 2, (band.top + band.bottom) / 2};
    IFocusMgr* focus = hubcore::GetFocus(board.engine, 0);
    IGraphicObject* group = focus ? focus->GetFirst() : nullptr;
    POINT on = from;
    // A point of the group's body (the band's centre may fall between strokes).
    if (group) {
        for (LONG dy = -40; dy <= 40; dy += 2)
            for (LONG dx = -40; dx <= 40; dx += 2)
                if (group->HitTest(from.x + dx, from.y + dy, 0) == HIT_BODY) on = POINT{from.x + dx, from.y + dy};
    }
    select.Press(on);
    for (int i = 1; i <= 12; ++i) select.Move(POINT{on.x + i * 8, on.y + i * 5});
    select.Release(POINT{on.x + 96, on.y + 60});
}

// Argument 1: undo of the move timed; 0: its redo.
void BM_UndoOrRedoMove(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(10000);
    SelectMode select(board);
    MoveSelection(board, select);
    state.counters["recorded"] = board.engine->CanUndo();
    TimeUndoOrRedo(state, board, state.range(0) == 1);
}
BENCHMARK(BM_UndoOrRedoMove)->ArgName("undo")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Sets the drawing tool of the board's settings.
void Use(Board& board, const wchar_t* type, const wchar_t* subType) {
    board.config.drawType = type;
    board.config.drawSubType = subType;
}

// One eraser move of the 30 px square across a page of 10,000 strokes: the strokes under it are cut, the
// dirty box repainted and copied to the window. Every 100 moves the eraser is lifted and the erase undone
// (not timed), so the page keeps its strokes.
void BM_EraserMoveToPainted(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(int(state.range(0)));
    Use(board, L"erase", L"erase-point");
    const POINT p = board.StrokeOrigin(0);
    board.engine->OnPointerDown(1, p.x, p.y, 0);
    int step = 0;
    for (auto _ : state) {
        ++step;
        board.engine->OnPointerMove(1, p.x + (step % 100) * 7, p.y + (step / 100 % 40) * 9, 1);
        if (step % 100 == 0) {
            state.PauseTiming();
            board.engine->OnPointerUp(1, p.x + 700, p.y, 0);
            if (board.engine->CanUndo()) board.engine->Undo();
            board.engine->OnPointerDown(1, p.x, p.y, 0);
            state.ResumeTiming();
        }
    }
    board.engine->OnPointerUp(1, p.x, p.y, 0);
    if (board.engine->CanUndo()) board.engine->Undo();
    Use(board, L"pen", L"normalpen");
    Label(state, board);
}
BENCHMARK(BM_EraserMoveToPainted)->Arg(10000)->Unit(benchmark::kMillisecond);

// A 1920 x 1080 page picture: white, a closed black frame 20 px in from the edges, and 400 ink dots
// inside it, so the area inside the frame is large and not a plain rectangle.
struct FillPicture {
    static constexpr int kWidth = 1920, kHeight = 1080;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kWidth) * kHeight, 0xFFFFFFFFu);
    FillPicture() {
        for (int y = 20; y < kHeight - 20; ++y)
            for (int x = 20; x < kWidth - 20; ++x)
                if (y < 24 || y >= kHeight - 24 || x < 24 || x >= kWidth - 24) At(x, y) = 0xFF000000u;
        std::mt19937 random(27);
        for (int dot = 0; dot < 400; ++dot) {
            const int cx = 40 + int(random() % (kWidth - 80)), cy = 40 + int(random() % (kHeight - 80));
            for (int y = cy - 4; y <= cy + 4; ++y)
                for (int x = cx - 4; x <= cx + 4; ++x) At(x, y) = 0xFF000000u;
        }
    }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * kWidth + x]; }
};

// The fill of a tap inside the frame: the area found and turned into region data.
void BM_FillLargeArea(benchmark::State& state) {
    const FillPicture picture;
    size_t filled = 0;
    for (auto _ : state) {
        const auto area = hubcore::FloodFillArea(picture.pixels.data(), FillPicture::kWidth, FillPicture::kHeight, 960,
                                                 540, 0xFF00C000u, 10000);
        if (!area) {
            state.SkipWithError("nothing filled");
            return;
        }
        const std::vector<uint8_t> region = hubcore::FloodRegionData(*area);
        benchmark::DoNotOptimize(region.data());
        filled = area->runs.size();
    }
    state.counters["runs"] = double(filled);
}
BENCHMARK(BM_FillLargeArea)->Unit(benchmark::kMillisecond);

// A tap of the fill tool inside a rectangle drawn over most of the 1366 x 768 page: the area found, its
// region file written, kept and read by the new fill object, the object painted and recorded. The fill is
// undone afterwards (not timed).
void BM_FillTap(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(0);
    POINT origin{0, 0};
    board.engine->GetScrollOffset(&origin);
    SIZE size{0, 0};
    board.page->GetSize(&size);
    board.config.shape = tagShapeStyle{3.0f, 0xFF000000, 2, 2, 0, 0, 0, 0, 0};
    Use(board, L"shape", L"rectangle");
    board.engine->OnPointerDown(1, origin.x + 30, origin.y + 30, 0);
    board.engine->OnPointerMove(1, origin.x + size.cx - 30, origin.y + size.cy - 30, 1);
    board.engine->OnPointerUp(1, origin.x + size.cx - 30, origin.y + size.cy - 30, 0);
    Use(board, L"Flood", L"");
    const POINT tap{origin.x + size.cx / 2, origin.y + size.cy / 2};
    int made = 0;
    for (auto _ : state) {
        board.engine->OnPointerDown(1, tap.x, tap.y, 0);
        board.engine->OnPointerUp(1, tap.x, tap.y, 0);
        state.PauseTiming();
        made += board.page->GetObjectCount() - 1;
        board.engine->Undo();
        state.ResumeTiming();
    }
    state.counters["fills_made"] = benchmark::Counter(double(made) / double(state.iterations()));
    board.engine->Undo();  // the rectangle
    Use(board, L"pen", L"normalpen");
    Label(state, board);
    board.strokes = -1;  // the next benchmark makes its page anew
}
BENCHMARK(BM_FillTap)->Unit(benchmark::kMillisecond);

#ifdef WB_BENCH_OPENCV
// OpenCV's flood fill of the same tap on the same picture (24-bit, 4-connected, exact colour), for
// comparison: it paints the picture and gives the bound, no region.
void BM_FillLargeAreaOpenCv(benchmark::State& state) {
    const FillPicture picture;
    cv::Mat bgr(FillPicture::kHeight, FillPicture::kWidth, CV_8UC3);
    for (int y = 0; y < FillPicture::kHeight; ++y)
        for (int x = 0; x < FillPicture::kWidth; ++x) {
            const uint32_t c = picture.pixels[size_t(y) * FillPicture::kWidth + x];
            bgr.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(c), uchar(c >> 8), uchar(c >> 16));
        }
    for (auto _ : state) {
        state.PauseTiming();
        cv::Mat copy = bgr.clone();
        state.ResumeTiming();
        cv::Rect bound;
        cv::floodFill(copy, cv::Point(960, 540), cv::Scalar(0, 192, 0), &bound, cv::Scalar(), cv::Scalar(), 4);
        benchmark::DoNotOptimize(bound.width);
    }
}
BENCHMARK(BM_FillLargeAreaOpenCv)->Unit(benchmark::kMillisecond);
#endif

// The release of a 500-point smart-pen stroke (a rough rectangle): recognised, placed, recorded, the page
// repainted. The shape is undone afterwards (not timed).
void BM_SmartPenRelease(benchmark::State& state) {
    Board& board = TheBoard();
    board.Fill(0);
    Use(board, L"pen", L"smart-pen");
    const int points = int(state.range(0));
    const POINT p = board.StrokeOrigin(3);
    const auto along = [&](int i) {  // round the rectangle 300 x 200 from p, with a little shake
        const int run = i * 1000 / points, shake = (i * 7) % 3;
        if (run < 300) return POINT{p.x + run, p.y + shake};
        if (run < 500) return POINT{p.x + 300 + shake, p.y + run - 300};
        if (run < 800) return POINT{p.x + 800 - run, p.y + 200 + shake};
        return POINT{p.x + shake, p.y + 1000 - run};
    };
    for (auto _ : state) {
        state.PauseTiming();
        board.engine->OnPointerDown(1, p.x, p.y, 0);
        for (int i = 1; i < points - 1; ++i) board.engine->OnPointerMove(1, along(i).x, along(i).y, 1);
        state.ResumeTiming();
        board.engine->OnPointerUp(1, p.x, p.y + 2, 0);
        state.PauseTiming();
        if (board.engine->CanUndo()) board.engine->Undo();
        state.ResumeTiming();
    }
    Use(board, L"pen", L"normalpen");
    Label(state, board);
}
BENCHMARK(BM_SmartPenRelease)->Arg(500)->Unit(benchmark::kMillisecond);

// One frame of the page curl on a 1920 x 1080 page between two neighbours: the settled page put back, the
// curl drawn over it and the whole view copied to the window.
void BM_CurlFrame(benchmark::State& state) {
    Board& board = TheBoard();
    constexpr int kWidth = 1920, kHeight = 1080;
    const RECT view{0, 0, kWidth, kHeight};
    osui::SetMonitorsForTests({{view, view, true}});
    IDrawPage* page = board.documents->NewDocument();
    IDrawPage* next = board.documents->InsertPage(1, 0xFF00C000u);
    board.engine->SetCurPage(next, &view, nullptr, nullptr);
    board.engine->SetCurPage(page, &view, nullptr, next);
    Use(board, L"gesture", L"");
    SIZE size{0, 0};
    page->GetSize(&size);
    POINT origin{0, 0};
    board.engine->GetScrollOffset(&origin);
    const int y = origin.y + size.cy * 4 / 5;
    board.engine->OnPointerDown(1, origin.x + size.cx - 5, y, 0);
    int step = 0;
    for (auto _ : state) {
        const int distance = size.cx / 8 + (step++ % 50) * size.cx / 200;  // within the turning half
        board.engine->OnPointerMove(1, origin.x + size.cx - distance, y, 1);
    }
    board.engine->OnPointerMove(1, origin.x + size.cx - 10, y, 1);
    board.engine->OnPointerUp(1, origin.x + size.cx - 10, y, 0);  // snaps back
    Use(board, L"pen", L"normalpen");
    osui::SetMonitorsForTests({{board.view, board.view, true}});
    board.strokes = -1;  // the next benchmark makes its page anew
    state.counters["page_width"] = double(size.cx);
    state.counters["page_height"] = double(size.cy);
}
BENCHMARK(BM_CurlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform writes settings under the user's folders: give it throwaway ones.
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("bench_hubcore-" + std::to_string(std::random_device{}()));
    wbsandbox::UsePrivateUserFolders(root);
    benchmark::Initialize(&argc, argv);
    if (!TheBoard().Start()) {
        std::fprintf(stderr, "bench_hubcore: the platform or its services did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Util::Kernel::ExitPlatform();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
