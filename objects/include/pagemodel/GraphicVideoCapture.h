#pragma once
// The document camera on the page ("videocapture"): one shared object showing the camera's live picture
// (the visualizer library's preview window over the object), a floating bar of buttons to zoom, turn,
// freeze, photograph and record, commands from the host on EVENT_VIDEO_CAPTURE and reports to the host
// through its callback and EVENT_HOST_REQUEST.
#include <string>
#include <vector>

#include "interfaces/IEventListener.h"
#include "pagemodel/GraphicObject.h"
#include "visualizer/CameraData.h"

// The host's callback: (code, a, b); rectangles and paths go as pointers in b.
using CameraHostFn = intptr_t (*)(int32_t code, intptr_t a, intptr_t b);

// What the settings button (code 126) hands the host in a.
struct CameraSettingsRecord {
    const std::vector<std::wstring>* devices = nullptr;
    const std::vector<SIZE>* resolutions = nullptr;
    SIZE current{};
    int32_t properties[3]{};  // the values last set for properties 0, 1 and 3
};

struct CameraBarButton {
    const wchar_t* key;  // the button's text key
    int32_t code;        // the command it runs
    int32_t picture, pressedPicture;
    int32_t width, height;
    RECT rect;  // placed by the layout
};

class WB_EXPORT CGraphicVideoCapture final : public CGraphicObject, public IGraphicActive, public IEventListener {
public:
    // The one instance of the process (listening on EVENT_VIDEO_CAPTURE from its making on).
    static CGraphicVideoCapture& Shared();

    // IGraphicObject
    void Release() override;
    int32_t GetInterface(const wchar_t* name, void** out) override;
    void Rotate(float) override {}
    void RotateAbout(float, float, float) override {}
    void MoveBy(float dx, float dy) override;
    void ScaleBy(float fx, float fy) override;
    void ResizeBy(float dx, float dy) override;
    void ScaleAbout(float px, float py, float fx, float fy) override;
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t flag) override;
    int32_t WriteSvg(SvgIoContext*) override { return 1; }
    int32_t ReadSvg(SvgIoContext*) override { return 1; }
    IGraphicObject* Clone() override { return this; }

    // IGraphicActive (slot 12 opens the camera with the host callback, slot 13 closes it)
    int32_t SetMediaPath(const wchar_t* path) override;
    std::wstring GetMediaPath() override { return {}; }
    int32_t SetMediaTag(int32_t) override { return 0; }
    int32_t GetMediaTag() override { return 0; }
    int32_t SetPlayRect(const RECT* rect) override;
    int32_t GetPlayRect(RECT* out) override;
    int32_t SetParent(HWND parent) override;
    int32_t Play(intptr_t) override { return 0; }
    int32_t Pause() override { return 0; }
    int32_t Stop() override { return 0; }
    int32_t Activate(int32_t, int32_t) override { return 0; }
    int32_t Reserved11(int32_t) override { return 0; }
    int32_t CreatePlayer(intptr_t hostCallback) override;
    int32_t DestroyPlayer() override;
    int32_t Reserved14(int32_t) override { return 0; }
    int32_t SetOffset(int32_t x, int32_t y) override;
    int32_t SetZoom(float zoom) override;
    int32_t IsPlaying() override { return 1; }
    int32_t Close() override { return 0; }
    int32_t SetWindowRect(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t DrawContent(osui::gfx::Graphics*) override { return 0; }
    int32_t IsVideoOpen() override { return 0; }
    int32_t OnHostCommand(int32_t, void*, void*) override { return 0; }

    // EVENT_VIDEO_CAPTURE: (command, value).
    intptr_t OnEventNotify(uintptr_t command, intptr_t value) override;

    int32_t Open(CameraHostFn hostCallback);
    int32_t CloseCamera();

    // The layout: the preview area, the preview window (offset applied), the bar and its shown buttons.
    RECT PreviewArea();
    RECT PreviewWindowRect();
    RECT BarRect() const;
    std::vector<CameraBarButton> ShownButtons() const;
    // Runs the button under a page point; false when there is none.
    bool PressAt(POINT point);

    int32_t BarMode() const { return barMode_; }
    bool Frozen() const { return frozen_; }
    bool Closed() const { return closed_ != 0; }
    const std::vector<std::wstring>& MadeFiles() const { return madeFiles_; }
    const std::wstring& PhotoFolder() const { return photoFolder_; }
    const std::wstring& TipKey() const { return tipKey_; }
    const RECT& TipRect() const { return tipRect_; }
    const std::vector<SIZE>& Resolutions() const { return resolutions_; }
    SIZE CurrentResolution() const { return resolution_; }
    visualizer::CCameraData& Camera() { return camera_; }

protected:
    const wchar_t* TypeName() const override { return L"videocapture"; }

private:
    CGraphicVideoCapture();
    ~CGraphicVideoCapture() override;

    intptr_t Report(int32_t code, intptr_t a, intptr_t b) const;
    bool LoadDevices();
    void SelectDevice(int32_t index);
    void SelectResolution(int32_t index);
    void PlacePreview();
    void TakePhoto();
    void StartRecording();
    void StopRecording();
    void PlaceTip(int32_t code, const wchar_t* key);
    // The scale floor of 0.85: whether a shrinking operation may run, and the floor after one.
    bool MayShrink(bool shrinking) const;
    void HoldFloor();
    void BuildBars();
    std::vector<CameraBarButton>& CurrentBar() { return barMode_ == 2 ? recordBar_ : mainBar_; }

    std::vector<std::wstring> madeFiles_;
    std::wstring mediaPath_ = L" ";
    visualizer::CCameraData camera_;
    RECT playRect_{};
    int32_t closed_ = 0;
    std::vector<CameraBarButton> mainBar_, recordBar_;
    std::wstring photoFolder_;
    RECT previewRect_{};
    SIZE resolution_{};
    SIZE pictureSize_{};
    std::vector<SIZE> resolutions_;
    std::vector<std::wstring> devices_;
    int32_t properties_[3]{};
    RECT tipRect_{};
    std::wstring tipKey_;
    int32_t barMode_ = 1;
    CameraHostFn hostCallback_ = nullptr;
    int32_t showBar_ = 1;
    float playZoom_ = 1.0f;
    int32_t playOffsetX_ = 0, playOffsetY_ = 0;
    HWND parentWindow_ = nullptr;
    bool frozen_ = false;
    bool paused_ = false;
};
