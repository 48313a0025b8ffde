// CCameraData: the chosen device, the worker reading its frames, the preview window, photos and
// recordings, controls and properties.
#include "visualizer/CameraData.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "Picture.h"
#include "Sources.h"
#include "osmedia/Encoder.h"
#include "osui/Gdi.h"
#include "osui/Messages.h"
#include "osui/Window.h"

namespace visualizer {

namespace {

// Runs one camera at a time: a worker thread pulls frames from the open source, applies
// adjustment, zoom and turns, and keeps the result as the latest picture, also handing it to the
// encoder while a recording is on. The worker does not paint; it posts a message to the preview
// window, whose procedure repaints from that same picture. Photos use it too, so they show what
// the preview shows. A mutex guards the picture, the view settings and the recording clock. A
// device must be chosen, by the caller or by StartPreview taking the first, before a source can
// open.
constexpr const wchar_t* kPreviewClass = L"VisualizerPreview";
constexpr const wchar_t* kOwnerProperty = L"visualizer.camera";
// Sent by the worker to the preview; it lies in the WM_APP range, so it cannot collide with system
// messages.
constexpr UINT kFrameMessage = WM_APP + 0x116;
constexpr int kRecordRate = 30;
// Digital zoom only: twelve steps lead from 1.0 to 4.0.
constexpr double kZoomStep = 0.25, kMaxZoom = 4.0;

// Empty means nobody has chosen yet, which is what makes GetCameraSource look at the environment.
std::optional<CameraSource>& ChosenSource() {
    static std::optional<CameraSource> source;
    return source;
}

bool SameSize(SIZE a, SIZE b) {
    return a.cx == b.cx && a.cy == b.cy;
}

}  // namespace

// Takes precedence over the environment. It takes effect at the next ListDevices; a source that is
// already running carries on.
void SetCameraSource(CameraSource source) {
    ChosenSource() = source;
}

// The environment is read at most once and the answer kept, so changing the variable later has no
// effect. An unset or unrecognised value means real devices.
CameraSource GetCameraSource() {
    if (!ChosenSource()) {
        const char* text = std::getenv("WB_CAMERA_SOURCE");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        const std::string value = text ? text : "";
        ChosenSource() = value == "simulated" ? CameraSource::Simulated
                         : value == "none"    ? CameraSource::None
                                              : CameraSource::Devices;
    }
    return *ChosenSource();
}

struct CCameraData::Impl {
    std::vector<detail::Device> devices;
    // Index into devices, or -1 while none is chosen.
    int device = -1;
    SIZE size{};
    // Null for a device without a node, the simulated camera; zoom, roll and properties are then
    // applied to the pixels instead.
    std::unique_ptr<detail::DeviceControls> controls;
    std::unique_ptr<detail::FrameSource> source;
    std::thread worker;
    HWND parent = nullptr;
    HWND preview = nullptr;

    mutable std::mutex lock;  // guards what follows
    // The picture after adjustment, zoom and turns, not the raw camera frame.
    osmedia::VideoFrame latest;
    bool haveFrame = false;
    bool frozen = false;
    double zoom = 1.0;
    // Clockwise quarter turns, kept in 0..3.
    int turns = 0;
    detail::Adjustment adjustment;
    std::unique_ptr<osmedia::VideoEncoder> encoder;
    int64_t recordBaseMs = 0;     // recording time at the start of the running stretch
    int64_t stretchStartMs = -1;  // the source time the stretch began at (-1: on the next frame)
    int64_t lastRecordedMs = 0;

    // True while a frame message is waiting, so a slow window gets one pending repaint instead of
    // a growing queue.
    std::atomic<bool> repaintPosted{false};
    std::atomic<uint64_t> shown{0};

    // Judged by the source alone: it stays true after the worker has ended on a failed read, until
    // Stop is called.
    bool Running() const { return source != nullptr; }
    bool Start();
    void Stop();
    void Run();
    void Record(const osmedia::VideoFrame& frame);
    void Paint(HWND hwnd);
    // With nothing running this succeeds at once, and the changed setting is used by the next
    // Start.
    bool Restart() {
        if (!Running()) return true;
        Stop();
        return Start();
    }
    bool Digital() const { return !controls; }
};

namespace {

// The owner is found through a window property set after creation, so messages that arrive during
// CreateWindowExW find no owner and fall through to the default handling.
LRESULT PreviewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* impl = static_cast<CCameraData::Impl*>(GetPropW(hwnd, kOwnerProperty));
    if (impl && msg == kFrameMessage) {
        // Cleared before painting, so that a frame arriving during the paint can post its own
        // message.
        impl->repaintPosted = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        return 0;
    }
    if (impl && msg == WM_PAINT) {
        impl->Paint(hwnd);
        return 0;
    }
    // Claims the background is erased; Paint fills the whole client area itself, and a separate
    // erase would flicker.
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterPreviewClass() {
    // The static initialiser runs once, so later previews do not register the class again.
    static const bool registered = [] {
        WNDCLASSW wc{0, PreviewProc, nullptr, 0x000000, kPreviewClass};
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

// Largest centred rectangle with the picture's aspect. For a 1280x720 picture in an 800x600 area,
// 800*720 is less than 600*1280, so the full width is used: the height is 800*720/1280 = 450, with
// 75 left above and below. The products are 64-bit to avoid overflow.
RECT Fit(const RECT& area, int width, int height) {
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    if (width <= 0 || height <= 0 || aw <= 0 || ah <= 0) return area;
    if (int64_t(aw) * height > int64_t(ah) * width) {
        const int w = static_cast<int>(int64_t(ah) * width / height);
        return RECT{area.left + (aw - w) / 2, area.top, area.left + (aw - w) / 2 + w, area.bottom};
    }
    const int h = static_cast<int>(int64_t(aw) * height / width);
    return RECT{area.left, area.top + (ah - h) / 2, area.right, area.top + (ah - h) / 2 + h};
}

}  // namespace

bool CCameraData::Impl::Start() {
    if (device < 0 || device >= static_cast<int>(devices.size())) return false;
    source = detail::OpenSource(devices[device], size);
    if (!source) return false;
    // Started only once source is set, because Run dereferences it straight away.
    worker = std::thread([this] { Run(); });
    return true;
}

// The order matters: stopping the source makes Read return false, the join waits for the worker to
// leave it, and only then may the source be freed. Callers must not hold lock here, since the
// worker may need it to finish its frame.
void CCameraData::Impl::Stop() {
    if (!source) return;
    source->Stop();
    if (worker.joinable()) worker.join();
    source.reset();
}

void CCameraData::Impl::Run() {
    osmedia::VideoFrame frame, view;
    while (source->Read(frame)) {
        std::unique_lock guard(lock);
        // Frames are still read while frozen, which keeps the source moving, but they are dropped,
        // so the latest picture stands still.
        if (frozen) continue;
        detail::Adjust(frame, adjustment);
        // The exact comparison works because zoom moves in steps of 0.25, which a double holds
        // exactly.
        const bool plain = zoom == 1.0 && turns == 0;
        if (!plain) detail::ViewOf(frame, zoom, turns, view);
        // Swapping avoids copying a whole picture; the worker gets the old buffer back and
        // overwrites it on a later pass.
        std::swap(latest, plain ? frame : view);
        haveFrame = true;
        if (encoder) Record(latest);
        guard.unlock();
        // Posted after unlocking, so the window can take the lock in Paint without waiting for the
        // worker.
        if (preview && !repaintPosted.exchange(true)) PostMessage(preview, kFrameMessage, 0, 0);
    }
}

// Frames go into the recording on a clock that stands still while the picture is frozen.
void CCameraData::Impl::Record(const osmedia::VideoFrame& frame) {
    // The first frame of a stretch sets its zero. With a base of 0, source times 5000 and 5033 are
    // recorded as 0 and 33.
    if (stretchStartMs < 0) stretchStartMs = frame.timeMs;
    osmedia::VideoFrame timed;
    timed.width = frame.width, timed.height = frame.height;
    timed.timeMs = recordBaseMs + frame.timeMs - stretchStartMs;
    timed.bgra = frame.bgra;
    // Moves on only when the write succeeded, so a resumed recording continues from the last frame
    // really written.
    if (encoder->Write(timed)) lastRecordedMs = timed.timeMs;
}

void CCameraData::Impl::Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint are needed even without a frame: they validate the window, and
    // Windows would otherwise keep sending WM_PAINT.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &client, black);
    DeleteObject(black);
    std::lock_guard guard(lock);
    if (haveFrame) {
        BITMAPINFO info{};
        // The negative height asks for a top-down bitmap, matching the row order of the frame.
        // Rows of 32-bit pixels need no padding, so one copy fills it.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), latest.width, -latest.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        if (HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)) {
            if (bits) {
                std::memcpy(bits, latest.bgra.data(), latest.bgra.size());
                HDC memory = CreateCompatibleDC(dc);
                HGDIOBJ old = SelectObject(memory, bitmap);
                const RECT to = Fit(client, latest.width, latest.height);
                StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, memory, 0, 0, latest.width,
                           latest.height, SRCCOPY);
                // A bitmap must be selected out of its device context before it can be deleted.
                SelectObject(memory, old);
                DeleteDC(memory);
            }
            DeleteObject(bitmap);
        }
        // Counts paints that had a picture, so repainting the same frame counts again.
        ++shown;
    }
    EndPaint(hwnd, &ps);
}

CCameraData::CCameraData() : impl_(std::make_unique<Impl>()) {}

CCameraData::~CCameraData() {
    // Inside the class this name means the member function, not the C library's exit. It joins the
    // worker before impl_ goes away; destroying a joinable std::thread would end the process.
    exit(0);
}

void CCameraData::GetDeviceList(std::vector<std::wstring>& names) {
    // The list is left alone while a camera runs, so the device index keeps pointing at the
    // running camera.
    if (!impl_->Running()) impl_->devices = detail::ListDevices();
    names.clear();
    for (const detail::Device& device : impl_->devices) names.push_back(device.name);
}

HRESULT CCameraData::SetDevice(int index) {
    Impl& d = *impl_;
    if (!d.Running()) d.devices = detail::ListDevices();
    if (index < 0 || index >= static_cast<int>(d.devices.size())) return E_POINTER;
    const bool running = d.Running();
    d.Stop();
    d.device = index;
    // ListDevices returns no device without sizes, so front() exists. Sizes are in ascending
    // order, so a newly set device starts at its smallest.
    d.size = d.devices[index].sizes.front();
    d.controls = d.devices[index].node.empty() ? nullptr
                                               : std::make_unique<detail::DeviceControls>(d.devices[index].node);
    // If the new camera does not open, it stays selected although nothing runs.
    if (running && !d.Start()) return E_POINTER;
    return S_OK;
}

HRESULT CCameraData::GetResolutions(std::vector<tagSIZE>& sizes) {
    sizes.clear();
    if (impl_->device < 0 || impl_->device >= static_cast<int>(impl_->devices.size())) return E_POINTER;
    sizes = impl_->devices[impl_->device].sizes;
    return S_OK;
}

void CCameraData::GetCurResolution(tagSIZE& size) {
    size = impl_->size;
}

HRESULT CCameraData::SetResolution(tagSIZE size) {
    Impl& d = *impl_;
    if (d.device < 0 || d.device >= static_cast<int>(d.devices.size())) return E_POINTER;
    const auto& sizes = d.devices[d.device].sizes;
    if (std::none_of(sizes.begin(), sizes.end(), [size](SIZE s) { return SameSize(s, size); })) return E_UNEXPECTED;
    // Avoids interrupting a running camera for no change.
    if (SameSize(size, d.size)) return S_OK;
    const SIZE before = d.size;
    d.size = size;
    if (d.Restart()) return S_OK;
    d.size = before;
    // The call has failed either way: E_UNEXPECTED says the former size is in use again, E_POINTER
    // that the camera could not be reopened at all.
    return d.Restart() ? E_UNEXPECTED : E_POINTER;
}

BOOL CCameraData::StartPreview(HWND window) {
    Impl& d = *impl_;
    if (d.Running()) return TRUE;
    d.devices = detail::ListDevices();  // cameras come and go between previews
    // The fresh list may be shorter; an index past its end is dropped, and the first device is
    // taken instead.
    if (d.device >= static_cast<int>(d.devices.size())) d.device = -1;
    if (d.device < 0 && SetDevice(0) != S_OK) return FALSE;
    d.parent = window;
    // Created once and kept for later calls, one pixel in size until SetWindowPositions places it.
    // Without a parent window the camera still runs, just with no preview.
    if (!d.preview && window) {
        RegisterPreviewClass();
        d.preview = CreateWindowExW(0, kPreviewClass, L"Camera", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, window, 0, nullptr);
        if (d.preview) SetPropW(d.preview, kOwnerProperty, &d);
    }
    return d.Start() ? TRUE : FALSE;
}

void CCameraData::SetWindowPositions(const RECT& rect) {
    if (impl_->preview)
        MoveWindow(impl_->preview, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CCameraData::Start(HWND window) {
    if (window) impl_->parent = window;
    std::lock_guard guard(impl_->lock);
    // Resumes one frame interval after the last recorded time: if that was 2000 ms, the next frame
    // is written at 2033. The pause itself takes no time in the recording.
    if (impl_->frozen && impl_->encoder) impl_->recordBaseMs = impl_->lastRecordedMs + 1000 / kRecordRate;
    impl_->stretchStartMs = -1;
    impl_->frozen = false;
}

void CCameraData::Pause() {
    std::lock_guard guard(impl_->lock);
    impl_->frozen = true;
}

// Holds the lock while writing, so the worker cannot swap the picture away halfway through.
BOOL CCameraData::TakePhoto(const std::wstring& path) {
    std::lock_guard guard(impl_->lock);
    return impl_->haveFrame && detail::WriteBmp(path, impl_->latest) ? TRUE : FALSE;
}

int CCameraData::StartCapture(const std::wstring& path) {
    Impl& d = *impl_;
    if (!d.Running()) return 0;
    auto encoder = std::make_unique<osmedia::VideoEncoder>();
    // Opened before taking the lock, so frames keep flowing meanwhile, and the worker only ever
    // sees an encoder that opened successfully.
    if (!encoder->Open(path, osmedia::EncoderSettings{d.size.cx, d.size.cy, kRecordRate})) return 0;
    std::lock_guard guard(d.lock);
    d.encoder = std::move(encoder);
    d.recordBaseMs = 0, d.lastRecordedMs = 0, d.stretchStartMs = -1;
    return 1;
}

void CCameraData::StopCapture() {
    std::unique_ptr<osmedia::VideoEncoder> encoder;
    {
        std::lock_guard guard(impl_->lock);
        // Taken away under the lock, after which the worker records nothing more; closing then
        // happens outside it, without holding up the preview.
        encoder = std::move(impl_->encoder);
    }
    if (encoder) encoder->Close();
}

void CCameraData::SetCameraControl(int control, int step) {
    Impl& d = *impl_;
    // Other controls give id 0 and are ignored.
    const unsigned id = control == kControlZoom ? detail::ZoomControlId() : control == kControlRoll ? detail::RollControlId() : 0;
    if (!id || step == 0) return;
    if (d.controls) {
        // The camera's own control comes first. If it lacks one, the code below does the same
        // digitally.
        if (auto range = d.controls->Query(id)) {
            d.controls->Set(id, std::clamp(range->value + step * range->step, range->minimum, range->maximum));
            return;
        }
    }
    std::lock_guard guard(d.lock);
    if (control == kControlZoom) d.zoom = std::clamp(d.zoom + step * kZoomStep, 1.0, kMaxZoom);
    else d.turns = (((d.turns + (step > 0 ? 1 : -1)) % 4) + 4) % 4;
}

bool CCameraData::CameraControl(int control, int mode) {
    Impl& d = *impl_;
    if (control != kControlZoom && control != kControlRoll) return false;
    const unsigned id = control == kControlZoom ? detail::ZoomControlId() : detail::RollControlId();
    if (d.controls) {
        // Mode 1 restores the default; other modes just report that the control is available.
        if (auto range = d.controls->Query(id)) return mode != 1 || d.controls->Set(id, range->defaultValue);
    }
    if (mode == 1) {
        std::lock_guard guard(d.lock);
        if (control == kControlZoom) d.zoom = 1.0;
        else d.turns = 0;
    }
    return true;
}

void CCameraData::SetCameraProperty(int property, int value) {
    Impl& d = *impl_;
    if (d.controls) {
        // Unlike zoom and roll, a property the device lacks is ignored and not imitated digitally.
        if (const unsigned id = detail::PropertyControlId(property); id && d.controls->Query(id)) d.controls->Set(id, value);
        return;
    }
    std::lock_guard guard(d.lock);
    const int level = std::clamp(value, 0, 255);
    if (property == kPropertyBrightness) d.adjustment.brightness = level;
    if (property == kPropertyContrast) d.adjustment.contrast = level;
    if (property == kPropertySaturation) d.adjustment.saturation = level;
}

bool CCameraData::GetCameraProperty(int property, int& minimum, int& maximum, int& step, int& value) {
    Impl& d = *impl_;
    if (d.controls) {
        const unsigned id = detail::PropertyControlId(property);
        const auto range = id ? d.controls->Query(id) : std::nullopt;
        if (!range) return false;
        minimum = range->minimum, maximum = range->maximum, step = range->step, value = range->value;
        return true;
    }
    // The id serves here only to test that the property is a known one; no device is asked.
    if (d.device < 0 || !detail::PropertyControlId(property)) return false;
    std::lock_guard guard(d.lock);
    minimum = 0, maximum = 255, step = 1;
    value = property == kPropertyBrightness ? d.adjustment.brightness
            : property == kPropertyContrast ? d.adjustment.contrast
                                            : d.adjustment.saturation;
    return true;
}

int CCameraData::exit(int) {
    StopCapture();
    // Must come before the window is destroyed, because the worker posts to it, and before the
    // lock below is taken, because the join could otherwise wait forever. Zoom, turns and
    // adjustments survive for the next preview.
    impl_->Stop();
    if (impl_->preview) {
        DestroyWindow(impl_->preview);
        impl_->preview = nullptr;
    }
    std::lock_guard guard(impl_->lock);
    impl_->haveFrame = false;
    impl_->frozen = false;
    impl_->repaintPosted = false;  // a repaint posted to the closed preview never arrives
    return 0;
}

HWND CCameraData::PreviewWindow() const {
    return impl_->preview;
}
uint64_t CCameraData::FramesShown() const {
    return impl_->shown;
}
double CCameraData::DigitalZoom() const {
    std::lock_guard guard(impl_->lock);
    return impl_->zoom;
}
int CCameraData::QuarterTurns() const {
    std::lock_guard guard(impl_->lock);
    return impl_->turns;
}
bool CCameraData::LatestFrame(osmedia::VideoFrame& out) const {
    std::lock_guard guard(impl_->lock);
    // Without a frame, out is left untouched.
    if (impl_->haveFrame) out = impl_->latest;
    return impl_->haveFrame;
}
int64_t CCameraData::FramesRecorded() const {
    std::lock_guard guard(impl_->lock);
    return impl_->encoder ? impl_->encoder->FramesWritten() : 0;
}

// Shows a picture from the caller as it is, without adjustment, zoom or recording. The lock is
// released first because UpdateWindow paints before it returns, and Paint takes the same
// non-recursive mutex.
void CCameraData::PresentFrame(const osmedia::VideoFrame& frame) {
    {
        std::lock_guard guard(impl_->lock);
        impl_->latest = frame;
        impl_->haveFrame = true;
    }
    if (impl_->preview) {
        InvalidateRect(impl_->preview, nullptr, FALSE);
        UpdateWindow(impl_->preview);
    }
}

}  // namespace visualizer
