// What a person feels of the skinned controls: a state change on a full-width bar of PNG buttons (the
// button recomposes its place and the whole bar is pushed), and the message box from the call to its
// first picture on the screen; one point of a four-finger gesture; the object menu from its event to its
// picture on the screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Gdi.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "groundwork/Kernel.h"
#include "widgetry/ButtonList.h"
#include "widgetry/GestureConvert.h"
#include "widgetry/ObjectMenu.h"
#include "widgetry/MsgBox.h"
#include "widgetry/SkinList.h"

namespace {

// A layered 1920 x 100 bar whose picture lives in one memory DC.
class Bar : public CWnd {
public:
    Bar() {
        CreateEx(WS_EX_LAYERED, nullptr, L"bar", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1920, 100}, nullptr, 0);
        HDC dc = GetDC(m_hWnd);
        memoryDc = CreateCompatibleDC(dc);
        picture = CreateCompatibleBitmap(dc, 1920, 100);
        SelectObject(memoryDc, picture);
        background = CreateCompatibleBitmap(dc, 1920, 100);
        ReleaseDC(m_hWnd, dc);
        for (int i = 0; i < 20; ++i) {
            tagBUTINFO r;
            r.nID = 2000 + i;
            r.nPngNormal = r.nPngDisable = 30810;
            r.nPngPressed = r.nPngHover = 30811;
            r.x = 10 + i * 95, r.y = 30, r.cx = 86, r.cy = 42;
            records.push_back(r);
        }
        AddBtnList(records, buttons, this, background, memoryDc, nullptr, 0);
        osui::PumpUntilIdle();
    }
    ~Bar() override {
        DeleteAllButton(buttons);
        DestroyWindow();
        DeleteDC(memoryDc);
        DeleteObject(picture);
        DeleteObject(background);
    }
    BtnInfoList records;
    PngButtonList buttons;
    HDC memoryDc = nullptr;
    HBITMAP picture = nullptr, background = nullptr;

protected:
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
};

void BM_BarOf20ButtonsAfterOneStateChange(benchmark::State& state) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    Bar bar;
    CPngButton* button = *std::next(bar.buttons.begin(), 7);
    bool hover = false;
    for (auto _ : state) {
        hover = !hover;
        button->m_eStatus = hover ? BTN_HOVER : BTN_NORMAL;
        button->Invalidate(TRUE);
        button->UpdateWindow();
    }
    osui::SetMonitorsForTests({});
}
BENCHMARK(BM_BarOf20ButtonsAfterOneStateChange)->Unit(benchmark::kMillisecond);

void BM_MessageBoxToFirstPicture(benchmark::State& state) {
    // The box is answered as soon as it is up: its picture has been pushed by then.
    osui::SetModalAnswerer([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDOK; });
    for (auto _ : state)
        benchmark::DoNotOptimize(QvMessageBox(L"The document could not be saved.", L"Whiteboard", 0x34));
    osui::SetModalAnswerer(nullptr);
}
BENCHMARK(BM_MessageBoxToFirstPicture)->Unit(benchmark::kMillisecond);

// A page of a 1,000-row skinned list: every visible row drawn over its pictures with its two cells.
void BM_PageOfAThousandRowSkinnedList(benchmark::State& state) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    widgetry::SetSkinResourceModule(GetHInstance());
    CWnd strip;
    strip.CreateEx(0, nullptr, L"strip", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 320}, nullptr, 0);
    CSkinListCtrl list;
    list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, RECT{25, 20, 373, 290}, &strip, 1019);
    const std::wstring hover = L"30430", selected = L"30431", skin = L"30432";
    list.SetHoverRowImage(RECT{2, 2, 2, 2}, hover.c_str());
    list.SetSelectedRowImage(RECT{2, 2, 2, 2}, selected.c_str());
    list.SetItemHeight(30);
    list.InsertColumn(0, L"Title", LVCFMT_LEFT, 250);
    list.InsertColumn(1, L"Time", LVCFMT_LEFT, 80);
    for (int i = 0; i < 1000; ++i) {
        list.InsertItem(i, (L"A song with a rather long title, number " + std::to_wstring(i)).c_str());
        list.SetItemText(i, 1, L"03:15");
    }
    list.SetScrollBarSkin(skin.c_str());
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.EnsureVisible(500);
    osui::PumpUntilIdle();
    for (auto _ : state) {
        list.Invalidate(TRUE);
        list.UpdateWindow();
    }
    list.DestroyWindow();
    strip.DestroyWindow();
    osui::SetMonitorsForTests({});
}
BENCHMARK(BM_PageOfAThousandRowSkinnedList)->Unit(benchmark::kMillisecond);

// Frees the gesture steps as the board engine does.
class StepSink final : public IEventListener {
public:
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override {
        if (wParam == kHostRequestGesture) delete reinterpret_cast<tagGESTUREINFO*>(lParam);
        return 0;
    }
};

// Four fingers spreading and turning: each iteration is one finger's next point.
void BM_OnePointOfAFourFingerGesture(benchmark::State& state) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    StepSink sink;
    Util::Event::ListenEvent(EVENT_HOST_REQUEST, &sink);
    int key = 0;
    auto* focus = reinterpret_cast<IFocusMgr*>(&key);
    const POINT start[4] = {{800, 400}, {1100, 400}, {800, 700}, {1100, 700}};
    int64_t step = 0;
    for (auto _ : state) {
        const int finger = int(step % 4);
        const int round = int((step / 4) % 200);
        const int spread = (finger % 2 ? 1 : -1) * round;
        ConvertGestureByPointInfo(focus, finger + 1, POINT{start[finger].x + spread, start[finger].y + round / 2});
        ++step;
    }
    RemoveInputID(1);
    Util::Event::UnlistenEvent(EVENT_HOST_REQUEST, &sink);
    osui::SetMonitorsForTests({});
}
BENCHMARK(BM_OnePointOfAFourFingerGesture);

// A show request on the event bus until the menu's picture is on the screen, menus of two kinds in turn.
void BM_ObjectMenuShownAfterItsEvent(benchmark::State& state) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    CObjectMenuInterface menus;
    int turn = 0;
    for (auto _ : state) {
        tagOBJECTMENUINFO record{600 + turn % 7, 200, turn % 2 ? 2 : 0, 0, turn % 2, turn % 2, 0, 5};
        Util::Event::RaiseEvent(EVENT_OBJECT_MENU, reinterpret_cast<uintptr_t>(&record), 1);
        osui::PumpUntilIdle();
        state.PauseTiming();
        Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
        osui::PumpUntilIdle();
        ++turn;
        state.ResumeTiming();
    }
    osui::SetMonitorsForTests({});
}
BENCHMARK(BM_ObjectMenuShownAfterItsEvent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    osui::InitUi(argc, argv);
    ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
    ReInitTextModule(1033);
    Util::Kernel::InitPlatform();  // the event bus of the gestures and the object menu
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Util::Kernel::ExitPlatform();
    return 0;
}
