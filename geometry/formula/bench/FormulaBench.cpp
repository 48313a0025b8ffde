// A 60-shape formula (30 texts, 6 fractions and scripts of two texts, 24 symbols and frames) at 800 x 600:
// the editor's repaint (fill the buffer, draw the shapes, copy to the window's DC) and a stream round trip.
#include <benchmark/benchmark.h>
#include <oscore/FileHandle.h>
#include <osui/App.h>

#include "flatfig/KFraction.h"
#include "flatfig/KShapeManager.h"
#include "flatfig/KSymbols.h"
#include "flatfig/KText.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

// Position and text go in before setFont, the one step here that receives the DC. The caller owns
// the result until a manager or holder takes it.
KText* TextAt(HDC dc, float x, float y, const char* value) {
    auto* text = new KText;
    text->setPt1(GVector2(x, y));
    text->setText(value);
    text->setFont(dc, text->getFont());
    return text;
}

void Fill(KShapeManager& shapes, HDC dc) {
    // Ten texts to a row, three rows: i = 25 lands at x = 20 + 5 * 70 = 370 and y = 40 + 2 * 60 =
    // 160.
    for (int i = 0; i < 30; ++i) shapes.addShape(TextAt(dc, float(20 + (i % 10) * 70), float(40 + (i / 10) * 60), "x+1"));
    for (int i = 0; i < 6; ++i) {
        // The cast is needed because pointers to the two script holders have no common type of
        // their own.
        KFraction* holder = i % 3 == 0 ? new KFraction : i % 3 == 1 ? static_cast<KFraction*>(new KUpFlag) : new KDownFlag;
        holder->setPt1(GVector2(float(40 + i * 120), 260.0f));
        holder->setFrac1(TextAt(dc, 0, 0, "a+b"));
        holder->setFrac2(TextAt(dc, 0, 0, "2"));
        // setFrac1 and setFrac2 only store the pointer, so the parent link is made by hand.
        holder->getFrac1()->setParent(holder);
        holder->getFrac2()->setParent(holder);
        // setFont returns at once when a part is missing, so it runs after both are in place.
        holder->setFont(dc, KText::defaultFont());
        shapes.addShape(holder);
    }
    for (int i = 0; i < 24; ++i) {
        // Odd i gives kind 10; even i gives 17, 19, 21 or 23, so i = 6 makes kind 23.
        KShape* symbol = KShape::createShape(i % 2 ? 10 : 17 + i % 8);
        symbol->setPt1(GVector2(float(20 + (i % 12) * 60), float(400 + (i / 12) * 80)));
        symbol->setPt2(GVector2(float(60 + (i % 12) * 60), float(450 + (i / 12) * 80)));
        shapes.addShape(symbol);
    }
}

struct Scene {
    Scene() {
        osui::InitUi();
        screen = CreateCompatibleDC(nullptr);
        screenBitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
        oldScreen = SelectObject(screen, screenBitmap);
        buffer = CreateCompatibleDC(nullptr);
        bufferBitmap = CreateCompatibleBitmap(buffer, kWidth, kHeight);
        oldBuffer = SelectObject(buffer, bufferBitmap);
        // Filling comes last because the texts need a DC for their fonts.
        Fill(shapes, buffer);
    }
    ~Scene() {
        // SelectObject hands back our bitmap as it leaves the DC; a bitmap still selected could
        // not be deleted.
        DeleteObject(SelectObject(buffer, oldBuffer));
        DeleteObject(SelectObject(screen, oldScreen));
        DeleteDC(buffer);
        DeleteDC(screen);
    }
    KShapeManager shapes;
    HDC screen, buffer;
    HBITMAP screenBitmap, bufferBitmap;
    HGDIOBJ oldScreen, oldBuffer;
};

void BM_EditorRepaint(benchmark::State& state) {
    Scene scene;
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        HBRUSH background = CreateSolidBrush(0x00FFFFFF);
        FillRect(scene.buffer, &all, background);
        DeleteObject(background);
        scene.shapes.draw(scene.buffer);
        // Both sides start at row 25, so rows 0 to 24 are not copied.
        BitBlt(scene.screen, 0, 25, kWidth, kHeight, scene.buffer, 0, 25, SRCCOPY);
        // GDI may batch calls; flushing makes their work count within this iteration.
        GdiFlush();
    }
}
BENCHMARK(BM_EditorRepaint)->Unit(benchmark::kMillisecond);

void BM_StreamWriteRead(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        HANDLE file = os::CreateMemoryFile();
        scene.shapes.writeFile(file, 1);
        // Writing leaves the file pointer at the end, so reading needs it set back.
        SetFilePointer(file, 0, nullptr, FILE_BEGIN);
        // readFile appends, so a manager kept across iterations would grow with each pass.
        KShapeManager read;
        read.readFile(file, 1);
        CloseHandle(file);
        benchmark::DoNotOptimize(read.getShapeList().size());
    }
}
BENCHMARK(BM_StreamWriteRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
