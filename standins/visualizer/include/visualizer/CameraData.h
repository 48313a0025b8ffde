#pragma once
// visualizer: the document camera library. CCameraData drives one capture device — a V4L2 camera read
// through FFmpeg's libavdevice, or the simulated camera (a moving test pattern) — shows its live picture
// in a preview window of its own over a window of the caller, takes photos (BMP) and records WMV2 in
// ASF through osmedia's encoder. Frames are read on a worker thread; the preview repaints on the
// window's thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osmedia/Video.h"
#include "osui/Types.h"

#ifndef WB_HRESULT_DEFINED
#define WB_HRESULT_DEFINED
using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
#endif
using tagSIZE = SIZE;

namespace visualizer {

// Where the cameras come from. The default is read once from the environment variable
// "WB_CAMERA_SOURCE" ("simulated", "none"; anything else: the V4L2 devices); tests set it.
enum class CameraSource { Devices, Simulated, None };
WB_EXPORT void SetCameraSource(CameraSource source);
WB_EXPORT CameraSource GetCameraSource();

// The simulated camera's name and picture sizes (its first size is the one it starts with).
inline constexpr const wchar_t* kSimulatedCameraName = L"Simulated document camera";
WB_EXPORT std::vector<SIZE> SimulatedSizes();
// One picture of the simulated camera's pattern: colour bars and a white block that moves with the
// frame number, a frame counter in the bottom row.
WB_EXPORT void DrawTestPattern(osmedia::VideoFrame& frame, int width, int height, int64_t number);

// Camera controls and picture properties, numbered as the callers know them.
enum CameraControlId : int { kControlRoll = 2, kControlZoom = 3 };
enum CameraPropertyId : int { kPropertyBrightness = 0, kPropertyContrast = 1, kPropertySaturation = 3 };

class WB_EXPORT CCameraData {
public:
    CCameraData();
    ~CCameraData();
    CCameraData(const CCameraData&) = delete;
    CCameraData& operator=(const CCameraData&) = delete;

    // The names of the capture devices there are (the list is read again on every call).
    void GetDeviceList(std::vector<std::wstring>& names);
    // Chooses a device (restarting the picture when it runs); E_POINTER for an index with no usable device.
    HRESULT SetDevice(int index);
    // The current device's picture sizes; E_POINTER without a device.
    HRESULT GetResolutions(std::vector<tagSIZE>& sizes);
    void GetCurResolution(tagSIZE& size);
    // E_POINTER without a usable device, E_UNEXPECTED for a size the device does not offer.
    HRESULT SetResolution(tagSIZE size);

    // Opens the current device (the first when none was chosen) and shows its picture in a window over
    // `window`; FALSE when there is no camera or it cannot be opened.
    BOOL StartPreview(HWND window);
    // The preview window's place in the coordinates of the window given to StartPreview.
    void SetWindowPositions(const RECT& rect);
    // Unfreezes the picture (and a paused recording); `window` is the caller's window, kept as the parent.
    void Start(HWND window);
    // Freezes the picture: the preview keeps the last frame and a recording pauses.
    void Pause();
    // Writes the current (zoomed, turned) picture as a 24-bit BMP; FALSE when there is none or the file
    // cannot be written.
    BOOL TakePhoto(const std::wstring& path);
    // Starts recording the picture as WMV2 in ASF at 30 frames a second; 1 on success, 0 otherwise.
    int StartCapture(const std::wstring& path);
    void StopCapture();
    // Control 3 zoom, 2 roll, one step (+1 or -1): the device's own control when it offers it, else a
    // digital zoom (1x to 4x in quarters) or a quarter turn of the picture.
    void SetCameraControl(int control, int step);
    // Mode 0 asks whether the control can be used, 1 sets it back to its default, 2 leaves it as it is;
    // true when the control can be used.
    bool CameraControl(int control, int mode);
    // Property 0 brightness, 1 contrast, 3 saturation: the device's control, or the simulated camera's
    // own adjustment of its pattern; other properties are kept only.
    void SetCameraProperty(int property, int value);
    // The range and current value of a property; false when the camera does not offer it.
    bool GetCameraProperty(int property, int& minimum, int& maximum, int& step, int& value);
    // Ends the picture, any recording and the preview window; 0.
    int exit(int code);

    // For tests and benchmarks: the preview window (null when not shown), the frames it painted, the
    // digital zoom and turn in force, and the last frame as the preview shows it.
    HWND PreviewWindow() const;
    uint64_t FramesShown() const;
    double DigitalZoom() const;
    int QuarterTurns() const;
    bool LatestFrame(osmedia::VideoFrame& out) const;
    // Frames written to the running recording (0 when none runs).
    int64_t FramesRecorded() const;
    // Shows a frame in the preview now, as a frame read from the device would be (the caller's thread
    // must be the window's).
    void PresentFrame(const osmedia::VideoFrame& frame);

    struct Impl;  // the library's own (its preview window reaches it)

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace visualizer
