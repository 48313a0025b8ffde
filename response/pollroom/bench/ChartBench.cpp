// The live vote chart: a 3D bar chart of 8 answers at 1000 x 600 painted by DrawGraph, 60 posted
// answer changes handled and painted by the bar chart dialog, and beside them Qt Charts rendering a
// bar chart of the same data and size into an image; the tilted pie chart window (994 x 504, 10
// exploded slices, legend and captions) composed and hit-tested, beside Qt Charts drawing an exploded
// pie of the same data and size.
#include <benchmark/benchmark.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <chrono>
#include <string>

#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "pollroom/IRSChartDialog.h"
#include "pollroom/PieChartWnd.h"

namespace {

constexpr int kWidth = 1000, kHeight = 600, kAnswers = 8;
constexpr int kVotes[kAnswers] = {7, 3, 12, 5, 9, 1, 4, 6};

std::wstring Letter(int i) {
    return std::wstring(1, static_cast<wchar_t>(L'A' + i));
}

HWND g_canvas = nullptr;

// Qt Charts' side: the chart rendered into an image of the same size once per iteration.
void RenderEachIteration(benchmark::State& state, QChart& chart, int width, int height) {
    chart.setAnimationOptions(QChart::NoAnimation);
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setGeometry(0, 0, width, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
    }
    scene.removeItem(&chart);
}

void BM_DrawGraph3DBars(benchmark::State& state) {
    CGraph g;
    auto* series = new CGraphSeries;
    g.SetGraphTitle(L"Question 1");
    g.SetGraphType(GRAPH_BAR_3D);
    g.SetValueRange(0, 20, 5);
    for (int i = 0; i < kAnswers; ++i) {
        g.SetLegendText(i, Letter(i));
        series->SetData(i, kVotes[i]);
    }
    g.AddSeries(series);
    HDC dc = GetDC(g_canvas);
    for (auto _ : state) g.DrawGraph(dc);
    ReleaseDC(g_canvas, dc);
}
BENCHMARK(BM_DrawGraph3DBars)->Unit(benchmark::kMillisecond);

void BM_QtChartsBars(benchmark::State& state) {
    QChart chart;
    chart.setTitle("Question 1");
    auto* series = new QBarSeries;
    QStringList categories;
    for (int i = 0; i < kAnswers; ++i) {
        auto* set = new QBarSet(QString(QChar('A' + i)));
        *set << kVotes[i];
        series->append(set);
    }
    categories << "";
    chart.addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* y = new QValueAxis;
    y->setRange(0, 20);
    y->setTickCount(5);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    RenderEachIteration(state, chart, kWidth, kHeight);
}
BENCHMARK(BM_QtChartsBars)->Unit(benchmark::kMillisecond);

// Sixty devices answering at once: each posted change is handled and the chart painted again.
void BM_SixtyPostedAnswers(benchmark::State& state) {
    for (auto _ : state) {
        CIRSChartDialog dialog;
        dialog.Create(kChartDialogId, CWnd::FromHandle(g_canvas));
        dialog.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
        std::vector<std::wstring> labels;
        for (int i = 0; i < kAnswers; ++i) labels.push_back(Letter(i));
        dialog.SetChartData(L"Question 1", labels);
        osui::PumpUntilIdle();
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < 60; ++n) PostChartValue(dialog.m_hWnd, Letter(n % kAnswers), +1);
        osui::PumpUntilIdle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SixtyPostedAnswers)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

constexpr int kPieWidth = 994, kPieHeight = 504, kPieSlices = 10;
constexpr int kPieValues[kPieSlices] = {7, 3, 12, 5, 9, 1, 4, 6, 2, 8};

// The statistics dialog's pie: tilt 35, 60 pixels deep, every slice exploded.
void FillPie(CPieChartWnd& pie) {
    pie.Create(L"", RECT{0, 0, kPieWidth, kPieHeight}, CWnd::FromHandle(g_canvas), 1);
    pie.tiltAngle = 35;
    pie.SetDepth(60);
    for (int i = 0; i < kPieSlices; ++i) pie.AddSlice(Letter(i), L"Answer " + Letter(i), 0, kPieValues[i]);
    pie.ExplodeAll();
}

void BM_PieChartPaint(benchmark::State& state) {
    CPieChartWnd pie;
    FillPie(pie);
    osui::gfx::Bitmap bitmap(kPieWidth, kPieHeight, CPieChartWnd::kComposeFormat);
    for (auto _ : state) pie.Compose(bitmap);
}
BENCHMARK(BM_PieChartPaint)->Unit(benchmark::kMillisecond);

// A click below the front of the pie, which every face is tested against, and one on the top of the
// back slice, which the nearest-first walk reaches last.
void BM_PieChartHitTest(benchmark::State& state) {
    CPieChartWnd pie;
    FillPie(pie);
    osui::gfx::Bitmap bitmap(kPieWidth, kPieHeight, CPieChartWnd::kComposeFormat);
    pie.Compose(bitmap);
    const RECT area = pie.GetPieRect();
    const bool back = state.range(0) == 1;
    const float x = float(area.left + area.right) / 2 - (back ? 0 : 20);
    const float y = back ? float(area.top + (area.bottom - area.top) / 4) : float(area.bottom) - 40;
    int hit = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hit = pie.HitTest(x, y));
    state.SetLabel(back ? (hit ? "back slice, hit" : "back slice, missed") : (hit ? "below, hit" : "below, missed"));
}
BENCHMARK(BM_PieChartHitTest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_QtChartsExplodedPie(benchmark::State& state) {
    QChart chart;
    auto* series = new QPieSeries;
    for (int i = 0; i < kPieSlices; ++i) {
        QPieSlice* slice = series->append(QString("Answer %1").arg(QChar('A' + i)), kPieValues[i]);
        slice->setExploded(true);
        slice->setLabelVisible(true);
    }
    chart.addSeries(series);
    RenderEachIteration(state, chart, kPieWidth, kPieHeight);
}
BENCHMARK(BM_QtChartsExplodedPie)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    osui::InitUi();
    static CWnd canvas;
    canvas.CreateEx(0, nullptr, L"chart", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
    g_canvas = canvas.m_hWnd;
    osui::PumpUntilIdle();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    canvas.DestroyWindow();
    return 0;
}
