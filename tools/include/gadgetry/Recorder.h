#pragma once
// The screen recorder: a small floating bar (record, stop, close, the audio device box and its list)
// that shrinks to a blinking indicator while it records; the recording graph over os/media.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gadgetry/Text.h"
#include "osmedia/Capture.h"
#include "osui/Window.h"

namespace gadgetry {

inline constexpr unsigned TOOL_RELEASED_RECORDER = 51;

// Where the recorder's sources come from (tests put synthetic ones here).
struct CaptureDevices {
    std::function<std::unique_ptr<osmedia::VideoSource>()> desktop;  // null result: no desktop source
    std::function<std::vector<osmedia::AudioInput>()> inputs;
    std::function<std::unique_ptr<osmedia::AudioSource>(const osmedia::AudioInput&)> openAudio;
    bool threaded = true;
};
// Null puts the system's devices back.
WB_EXPORT void SetCaptureDevicesForTests(const CaptureDevices* devices);

// The recording graph: the audio inputs with "NoDevice" last, the desktop source and one recording.
class WB_EXPORT CaptureGraph {
public:
    void Create();
    // An index at or past the device count: no sound, 0; else that device, 1.
    int SelectAudio(int index);
    std::wstring DeviceName(int index) const;
    int NameCount() const { return int(names_.size()); }
    int DeviceCount() const { return int(inputs_.size()); }
    bool HasDesktop() const { return desktopAvailable_; }
    int Build(const std::wstring& file);
    // A name: select the chosen audio, build and run; empty: resume.
    int Start(const std::wstring& file);
    void Stop();
    void Pause();
    int selected = 0;
    osmedia::ScreenRecording* Recording() const { return recording_.get(); }

private:
    std::vector<osmedia::AudioInput> inputs_;
    std::vector<std::wstring> names_;
    int audio_ = -1;  // the chosen input, -1 for none
    bool desktopAvailable_ = false;
    std::unique_ptr<osmedia::ScreenRecording> recording_;
};

enum RecorderState : int { RECORDER_RECORDING = 1, RECORDER_PAUSED = 2, RECORDER_STOPPED = 3 };
enum : UINT { ID_RECORD = 32791, ID_RECORD_STOP = 32792, ID_RECORD_PAUSE = 32793, ID_RECORD_CLOSE = 32771 };

class WB_EXPORT CScreenRecordDlg : public CWnd {
public:
    static constexpr UINT kTemplate = 2033;
    static constexpr uintptr_t kBlinkTimer = 1025;
    static constexpr RECT kRecordButton{26, 48, 55, 77}, kStopButton{72, 48, 101, 77}, kCloseButton{118, 48, 147, 77},
                          kDeviceBox{42, 11, 156, 31};
    CScreenRecordDlg();
    ~CScreenRecordDlg() override;
    bool Create();
    int State() const { return state_; }
    int BarSize() const { return barSize_; }
    bool ListOpen() const { return listOpen_; }
    CaptureGraph& Graph() { return graph_; }
    const std::vector<RECT>& ListEntries() const { return entries_; }
    void Record();  // command 32791
    void StopRecording();
    void Close();   // command 32771

protected:
    void OnLButtonDown(UINT flags, POINT p) override;
    void OnMouseMove(UINT flags, POINT p) override;
    void OnLButtonUp(UINT flags, POINT p) override;
    void OnLButtonDblClk(UINT flags, POINT p) override;
    void OnTimer(uintptr_t id) override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Click(POINT p);
    void ShowFullBar();
    void ShrinkToIndicator();
    void OpenList();
    void MeasureList();
    void Present(bool blink = false);
    void Hover(POINT p);
    SIZE FullSize() const;

    CaptureGraph graph_;
    int state_ = RECORDER_STOPPED;
    int barSize_ = 1;
    bool listOpen_ = false;
    std::vector<RECT> entries_;
    RECT listBounds_{};
    int marked_ = -1;
    int hover_ = 5;
    bool pressed_ = false, dragged_ = false;
    POINT pressAt_{0, 0};
    bool blinkOn_ = false;
    PictureCache pictures_;
};

WB_EXPORT CScreenRecordDlg*& RecorderWindow();

}  // namespace gadgetry
