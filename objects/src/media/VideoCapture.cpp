// CGraphicVideoCapture: the document camera object — host commands, the two bars, the layout of the
// preview, photos and recordings.
#include <algorithm>
#include <ctime>
#include <filesystem>

#include "../SharedPictures.h"
#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/EventChannels.h"
#include "osui/Dialogs.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicVideoCapture.h"
#include "widgetry/MsgBox.h"
#include "oscore/WidePath.h"

using namespace osui::gfx;

namespace {

// Runs a camera as an object on the page: it opens the device, fits the live preview into the
// object, paints a button bar and turns presses into camera calls. Presses come in through PressAt
// and DoCommand, choices from the host's settings through OnEventNotify; answers go back through
// Report or as EVENT_HOST_REQUEST. barMode_, frozen_ and paused_ decide which buttons ShownButtons
// lays out, and drawing, hit testing and tips share that layout. SetParent has to come before
// CreatePlayer, because the preview starts in the parent window.
constexpr float kScaleFloor = 0.85f;
constexpr int32_t kBarWidth = 458;
constexpr UINT kNoCameraBoxFlags = 0x40040;  // information icon, top-most

// Values count up from 118, so an entry added in the middle shifts the ones after it: kSettings,
// the ninth, comes out as 126.
enum Command : int32_t {
    kZoomDown = 118, kZoomUp, kPhoto, kRecord, kClock, kUnClock, kTurnLeft, kTurnRight, kSettings, kAskHost,
    kQuit, kStopRecord, kStartRecord, kPauseRecord, kControlMode = 154
};
// One code can carry two messages, told apart by the first argument of Report. kHostControl sends
// 0 with the bar mode or 1 with the outcome of a camera control; kHostSettings sends a settings
// record or 0 with the preview rectangle.
enum HostCode : int32_t {
    kHostSettings = 126, kHostControl = 154, kHostShowTip = 41403, kHostObject = 41404, kHostPreview = 41405,
    kHostPhoto = 41409, kHostRefused = 41410, kHostQuit = 41427
};
// The three picture properties must stay consecutive, since their distance from kBrightness serves
// as an index: kSaturation is 0x9005 and gets slot 2. The gap at 0x9006 is kObjectChanged, which
// travels the other way.
enum CameraCommand : uintptr_t {
    kSelectDevice = 0x9001, kSelectResolution, kBrightness, kContrast, kSaturation, kControl = 0x9007
};
constexpr uintptr_t kObjectChanged = 0x9006;

// Zero asks for the default: the pressed picture is then the number after picture, and the size 40
// by 45. A given side makes the button square. The rectangle stays empty until ShownButtons places
// the button.
CameraBarButton Button(const wchar_t* key, int32_t code, int32_t picture, int32_t pressed = 0, int32_t side = 0) {
    return CameraBarButton{key, code, picture, pressed ? pressed : picture + 1, side ? side : 40, side ? side : 45, {}};
}

// The text of a key, or the preset when the key has none.
std::wstring TextOr(const wchar_t* key, const wchar_t* preset) {
    std::wstring text = GetText(key);
    return text.empty() || text == key ? std::wstring(preset) : text;
}

std::wstring NowAs(const wchar_t* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t text[32]{};
    std::wcsftime(text, 32, format, &local);
    return text;
}

// Right and bottom edges are outside, so two buttons that touch never both claim a point.
bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// The instance is never deleted, so its destructor does not run; Release only closes the camera.
CGraphicVideoCapture& CGraphicVideoCapture::Shared() {
    static auto* instance = new CGraphicVideoCapture;  // lives as long as the process
    return *instance;
}

CGraphicVideoCapture::CGraphicVideoCapture()
    : photoFolder_(QuorvelUtil::FS::GetAppDataPath() + L"Photo/") {
    SetRotateEnable(0);
    Util::Event::ListenEvent(EVENT_VIDEO_CAPTURE, this);
    BuildBars();
}

CGraphicVideoCapture::~CGraphicVideoCapture() {
    Util::Event::UnlistenEvent(EVENT_VIDEO_CAPTURE, this);
}

void CGraphicVideoCapture::BuildBars() {
    mainBar_ = {Button(L"ObjectBoothZoomDown", kZoomDown, 30168), Button(L"ObjectBoothZoomUp", kZoomUp, 30170),
                Button(L"ObjectBoothPhoto", kPhoto, 30172),       Button(L"ObjectBoothRecord", kRecord, 30174),
                Button(L"ObjectBoothClock", kClock, 30176, 30177, 60),
                Button(L"ObjectBoothUnClock", kUnClock, 30178, 30179, 60),
                Button(L"ObjectBoothTurnRight", kTurnRight, 30182), Button(L"ObjectBoothTurnLeft", kTurnLeft, 30180),
                Button(L"ObjectBoothSet", kSettings, 30184),      Button(L"ObjectBoothQuit", kQuit, 30188),
                Button(L"Controlmode", kControlMode, 30251, 30253)};
    // Pictures 30174, 30176 and 30178 return here with other commands: stop, pause and start. The
    // last two have the ordinary size instead of the 60 by 60 of the clock pair.
    recordBar_ = {Button(L"ObjectBoothZoomDown", kZoomDown, 30168), Button(L"ObjectBoothZoomUp", kZoomUp, 30170),
                  Button(L"ObjectBoothPhoto", kPhoto, 30172),       Button(L"ObjectBoothStop", kStopRecord, 30174),
                  Button(L"ObjectBoothPause", kPauseRecord, 30176), Button(L"ObjectBoothStart", kStartRecord, 30178),
                  Button(L"ObjectBoothTurnRight", kTurnRight, 30182), Button(L"ObjectBoothTurnLeft", kTurnLeft, 30180),
                  Button(L"ObjectBoothSet", kSettings, 30184),      Button(L"ObjectBoothQuit", kQuit, 30188),
                  Button(L"ObjectBoothCtrl", kControlMode, 30251, 30253)};
}

// Until an Open has succeeded with a callback, reports go nowhere and count as answered with 0.
intptr_t CGraphicVideoCapture::Report(int32_t code, intptr_t a, intptr_t b) const {
    return hostCallback_ ? hostCallback_(code, a, b) : 0;
}

// --- IGraphicObject --------------------------------------------------------------------------------

void CGraphicVideoCapture::Release() {
    CloseCamera();  // the shared object itself stays
}

// The cast matters: the IGraphicActive part may lie at another address than the object itself, and
// void* would hide the difference. Any other name, or null, sets out to null and returns 1.
int32_t CGraphicVideoCapture::GetInterface(const wchar_t* name, void** out) {
    const bool active = name && std::wstring(name) == L"active";
    if (out) *out = active ? static_cast<IGraphicActive*>(this) : nullptr;
    return active ? 0 : 1;
}

void CGraphicVideoCapture::MoveBy(float dx, float dy) {
    if (dx != 0 || dy != 0) CGraphicObject::MoveBy(dx, dy);
}

// Tests the scale before the change, not the one it leads to. A shrink from 0.9 passes, and
// HoldFloor then corrects a result below 0.85.
bool CGraphicVideoCapture::MayShrink(bool shrinking) const {
    return !shrinking || (scaleX_ >= kScaleFloor && scaleY_ >= kScaleFloor);
}

// One axis below the floor resets both: 0.95 by 0.80 becomes 0.85 by 0.85.
void CGraphicVideoCapture::HoldFloor() {
    if (scaleX_ < kScaleFloor || scaleY_ < kScaleFloor) scaleX_ = scaleY_ = kScaleFloor;
}

void CGraphicVideoCapture::ScaleBy(float fx, float fy) {
    if (!MayShrink(fx < 1 || fy < 1)) return;
    CGraphicObject::ScaleBy(fx, fy);
    HoldFloor();
}

void CGraphicVideoCapture::ResizeBy(float dx, float dy) {
    if ((dx == 0 && dy == 0) || !MayShrink(dx < 0 || dy < 0)) return;
    CGraphicObject::ResizeBy(dx, dy);
    HoldFloor();
}

void CGraphicVideoCapture::ScaleAbout(float px, float py, float fx, float fy) {
    if (!MayShrink(fx < 1 || fy < 1)) return;
    CGraphicObject::ScaleAbout(px, py, fx, fy);
    HoldFloor();
}

int32_t CGraphicVideoCapture::DoCommand(int32_t code, void*, intptr_t) {
    switch (code) {
        case kZoomDown: camera_.SetCameraControl(visualizer::kControlZoom, -1); break;
        case kZoomUp: camera_.SetCameraControl(visualizer::kControlZoom, 1); break;
        case kPhoto: TakePhoto(); break;
        case kRecord: StartRecording(); break;
        // Flipping frozen_ makes ShownButtons swap this button for its partner.
        case kClock: camera_.Pause(), frozen_ = true; break;
        case kUnClock: camera_.Start(parentWindow_), frozen_ = false; break;
        case kTurnLeft: camera_.SetCameraControl(visualizer::kControlRoll, 1); break;
        case kTurnRight: camera_.SetCameraControl(visualizer::kControlRoll, -1); break;
        case kSettings: {
            // record and button are locals, and the record points at this object's own lists, so
            // the host can use both addresses only during the call.
            CameraSettingsRecord record{&devices_, &resolutions_, resolution_, {properties_[0], properties_[1], properties_[2]}};
            RECT button{};
            for (const CameraBarButton& b : ShownButtons())
                if (b.code == kSettings) button = b.rect;
            Report(kHostSettings, reinterpret_cast<intptr_t>(&record), reinterpret_cast<intptr_t>(&button));
            break;
        }
        case kAskHost: Report(kHostObject, 0, reinterpret_cast<intptr_t>(static_cast<IGraphicObject*>(this))); break;
        case kQuit: Report(kHostQuit, 0, 0); break;
        case kStopRecord: StopRecording(); break;
        case kStartRecord: camera_.Start(parentWindow_), paused_ = false; break;
        case kPauseRecord: camera_.Pause(), paused_ = true; break;
        case kControlMode: Report(kHostControl, 0, barMode_); break;
        default: break;
    }
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kObjectChanged, 0);
    return 0;
}

void CGraphicVideoCapture::Draw(Graphics* g, const RECT* clip, int32_t flag) {
    if (GetPlayerMode() == 1 || !g) return;
    const RECT area = PreviewArea();
    // The black shows wherever the fitted picture leaves the area free. The camera window is
    // placed again on each draw that gets this far, so it follows the object after a move or a
    // scale.
    SolidBrush black(Color(0xFF000000));
    g->FillRectangle(&black, area.left, area.top, area.right - area.left, area.bottom - area.top);
    PlacePreview();
    if (showBar_) {
        SolidBrush back(Color(0xC0303438)), face(Color(0xFF50565E));
        const RECT bar = BarRect();
        g->FillRectangle(&back, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top);
        for (const CameraBarButton& b : ShownButtons()) {
            const int w = b.rect.right - b.rect.left, h = b.rect.bottom - b.rect.top;
            if (Image* picture = pagemodel::SharedPicture(b.picture)) g->DrawImage(picture, b.rect.left, b.rect.top, w, h);
            else g->FillRectangle(&face, b.rect.left, b.rect.top, w, h);
        }
    }
    CGraphicObject::Draw(g, clip, flag);
}

// --- IGraphicActive --------------------------------------------------------------------------------

int32_t CGraphicVideoCapture::SetMediaPath(const wchar_t* path) {
    mediaPath_ = path ? path : L"";
    return 0;
}

// The two rectangles start equal but serve different ends: the preview is laid out from the
// object's bound, the bar from playRect_. Null keeps the old ones and still returns 0.
int32_t CGraphicVideoCapture::SetPlayRect(const RECT* rect) {
    if (!rect) return 0;
    bound_ = *rect;
    playRect_ = *rect;
    return 0;
}

int32_t CGraphicVideoCapture::GetPlayRect(RECT* out) {
    if (out) GetBound(out, 1);
    return 0;
}

int32_t CGraphicVideoCapture::SetParent(HWND parent) {
    parentWindow_ = parent;
    return 0;
}

int32_t CGraphicVideoCapture::CreatePlayer(intptr_t hostCallback) {
    return Open(reinterpret_cast<CameraHostFn>(hostCallback));
}

int32_t CGraphicVideoCapture::DestroyPlayer() {
    return CloseCamera();
}

int32_t CGraphicVideoCapture::SetOffset(int32_t x, int32_t y) {
    playOffsetX_ = x, playOffsetY_ = y;
    return 0;
}

int32_t CGraphicVideoCapture::SetZoom(float zoom) {
    playZoom_ = zoom < 0 ? 1.0f : zoom;
    return 0;
}

// Succeeds only if the preview starts and LoadDevices finds a camera. LoadDevices stands first in
// the test, so the lists are read even when the preview failed. The callback is stored on success
// only; otherwise the camera is shut, the user gets a message and the result is 1.
int32_t CGraphicVideoCapture::Open(CameraHostFn hostCallback) {
    Util::Event::ListenEvent(EVENT_VIDEO_CAPTURE, this);  // in case the platform came up after the object
    const bool previewing = camera_.StartPreview(parentWindow_);
    if (LoadDevices() && previewing) {
        scaleX_ = scaleY_ = 1.0f;
        offsetX_ = offsetY_ = 0;
        std::error_code ignored;
        std::filesystem::create_directories(os::WidePath(photoFolder_), ignored);
        hostCallback_ = hostCallback;
        closed_ = 0;
        PlacePreview();
        return 0;
    }
    camera_.exit(0);
    QvMessageBox(TextOr(L"NoVIVO", L"No video input device!").c_str(), TextOr(L"Tips", L"Tips").c_str(),
                 kNoCameraBoxFlags);
    return 1;
}

bool CGraphicVideoCapture::LoadDevices() {
    camera_.GetDeviceList(devices_);
    if (camera_.GetResolutions(resolutions_) != S_OK || devices_.empty()) return false;
    camera_.GetCurResolution(resolution_);
    // pictureSize_ starts as the camera's resolution, but fitting may overwrite it with an
    // enlarged size; resolution_ keeps the value the settings record needs.
    pictureSize_ = resolution_;
    return true;
}

// If the camera does not exit, the state stays untouched and the result is 1. Otherwise the main
// bar and both flags are reset, so the next Open starts with matching buttons.
int32_t CGraphicVideoCapture::CloseCamera() {
    if (camera_.exit(0) != 0) return 1;
    closed_ = 1;
    barMode_ = 1;
    frozen_ = paused_ = false;
    std::error_code ignored;
    if (std::filesystem::exists(os::WidePath(photoFolder_), ignored)) madeFiles_.clear();
    return 0;
}

// --- host commands ---------------------------------------------------------------------------------

intptr_t CGraphicVideoCapture::OnEventNotify(uintptr_t command, intptr_t value) {
    switch (command) {
        case kSelectDevice: SelectDevice(static_cast<int32_t>(value)); break;
        case kSelectResolution: SelectResolution(static_cast<int32_t>(value)); break;
        case kBrightness: case kContrast: case kSaturation: {
            // Contrast, 0x9004, gives slot 1 in the lookup table and in properties_ alike. The
            // value is kept because kSettings hands it to the host.
            const int slot = static_cast<int>(command - kBrightness);
            const int property[] = {visualizer::kPropertyBrightness, visualizer::kPropertyContrast,
                                    visualizer::kPropertySaturation};
            camera_.SetCameraProperty(property[slot], static_cast<int>(value));
            properties_[slot] = static_cast<int32_t>(value);
            break;
        }
        case kControl: {
            // The low 16 bits name the control, the next 16 the mode: 0x10004 is control 4 with
            // mode 1. Only modes 0 and 1 are answered, with the outcome in the mode's place, so
            // success here reports 0x10004 again.
            const int control = static_cast<int>(value & 0xFFFF), mode = static_cast<int>((value >> 16) & 0xFFFF);
            const bool result = camera_.CameraControl(control, mode);
            if (!(mode > 0 && mode != 1)) Report(kHostControl, 1, control | (static_cast<intptr_t>(result) << 16));
            break;
        }
        default: break;
    }
    return 0;
}

void CGraphicVideoCapture::SelectDevice(int32_t index) {
    Report(kHostSettings, 0, reinterpret_cast<intptr_t>(&previewRect_));
    if (camera_.SetDevice(index) == E_POINTER) {
        Report(kHostRefused, 0, 0);
        return;
    }
    // Resolutions belong to the device, so list and sizes are read anew before the layout is
    // computed from them. previewRect_ is already current when the event goes out.
    camera_.GetResolutions(resolutions_);
    camera_.GetCurResolution(resolution_);
    pictureSize_ = resolution_;
    previewRect_ = PreviewWindowRect();
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kObjectChanged, 0);
    PlacePreview();
}

void CGraphicVideoCapture::SelectResolution(int32_t index) {
    if (resolutions_.empty() || index < 0 || index >= static_cast<int32_t>(resolutions_.size())) return;
    const SIZE wanted = resolutions_[index];
    const HRESULT result = camera_.SetResolution(wanted);
    if (result == E_POINTER) {
        Report(kHostSettings, 0, reinterpret_cast<intptr_t>(&previewRect_));
        Report(kHostRefused, 0, 0);
    }
    // E_UNEXPECTED leaves both sizes as they were. Storing wanted in pictureSize_ also discards an
    // enlarged size left by earlier fitting.
    if (result != E_UNEXPECTED) resolution_ = pictureSize_ = wanted;
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kObjectChanged, 0);
    PlacePreview();
    // Comes after PlacePreview, which has just brought previewRect_ up to date.
    Report(kHostPreview, 0, reinterpret_cast<intptr_t>(&previewRect_));
}

// --- layout ----------------------------------------------------------------------------------------

RECT CGraphicVideoCapture::PreviewArea() {
    RECT b{};
    GetBound(&b, 1);
    // Leaves 17 on three sides and 90 below for the bar. An object 100 high would end at 10, above
    // its start at 17, so the maximum makes the height 0 instead of negative.
    RECT area{b.left + 17, b.top + 17, b.right - 17, std::max(b.top + 17, b.bottom - 90)};
    // The margins are already in and scale too: at zoom 2 a left edge of 100 + 17 becomes 234.
    if (playZoom_ != 1.0f)
        area = RECT{static_cast<LONG>(area.left * playZoom_), static_cast<LONG>(area.top * playZoom_),
                    static_cast<LONG>(area.right * playZoom_), static_cast<LONG>(area.bottom * playZoom_)};
    return area;
}

// Fits the picture into the area with its ratio kept, and centres it. In 800 by 400, a picture of
// 1600 by 1600 has ratios 2 and 4; the larger divides both sides, giving 400 by 400 placed 200
// from the left. An empty area or picture would mean dividing by zero, so the area itself is
// returned.
RECT CGraphicVideoCapture::PreviewWindowRect() {
    const RECT area = PreviewArea();
    const double aw = area.right - area.left, ah = area.bottom - area.top;
    double w = pictureSize_.cx, h = pictureSize_.cy;
    if (aw <= 0 || ah <= 0 || w <= 0 || h <= 0) return area;
    const double rx = w / aw, ry = h / ah;
    // The picture fits on both axes, so f is at most 1 and dividing enlarges: 400 by 100 in 800 by
    // 400 gives f 0.5 and 800 by 200. The enlarged size is stored, and the next call starts from
    // it.
    if (rx <= 1 && ry <= 1) {
        const double f = std::max(rx, ry);
        w /= f, h /= f;
        pictureSize_ = SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
    } else if (rx <= 1) {
        w /= ry, h = ah;
    } else if (ry <= 1) {
        h /= rx, w = aw;
    } else {
        const double f = std::max(rx, ry);
        w /= f, h /= f;
    }
    const LONG left = area.left + static_cast<LONG>((aw - w) / 2), top = area.top + static_cast<LONG>((ah - h) / 2);
    return RECT{left, top, left + static_cast<LONG>(w), top + static_cast<LONG>(h)};
}

// previewRect_ keeps the unshifted position, which the host is told; only the rectangle for the
// camera has the play offset taken off.
void CGraphicVideoCapture::PlacePreview() {
    previewRect_ = PreviewWindowRect();
    const RECT shown{previewRect_.left - playOffsetX_, previewRect_.top - playOffsetY_,
                     previewRect_.right - playOffsetX_, previewRect_.bottom - playOffsetY_};
    camera_.SetWindowPositions(shown);
}

// For a play rectangle from 0 to 1000 the centre is 500 and the bar runs from 271 to 729. It is 80
// high and ends 5 above the bottom.
RECT CGraphicVideoCapture::BarRect() const {
    const LONG centre = (playRect_.left + playRect_.right) / 2;
    return RECT{centre - kBarWidth / 2, playRect_.bottom - 85, centre - kBarWidth / 2 + kBarWidth, playRect_.bottom - 5};
}

// The buttons of the bar in force, left to right with equal gaps, each pair showing one of its two.
std::vector<CameraBarButton> CGraphicVideoCapture::ShownButtons() const {
    std::vector<CameraBarButton> shown;
    for (const CameraBarButton& b : barMode_ == 2 ? recordBar_ : mainBar_) {
        if ((b.code == kClock && frozen_) || (b.code == kUnClock && !frozen_)) continue;
        if ((b.code == kPauseRecord && paused_) || (b.code == kStartRecord && !paused_)) continue;
        shown.push_back(b);
    }
    const RECT bar = BarRect();
    LONG used = 0;
    for (const CameraBarButton& b : shown) used += b.width;
    // The main bar's ten visible buttons take 420, nine at 40 and one at 60, so 38 over 11 gaps
    // gives 3 each and the remaining 5 stay at the right. The limit of 0 rules out a negative gap,
    // which would make buttons overlap.
    const LONG gap = shown.empty() ? 0 : std::max<LONG>(0, (kBarWidth - used) / static_cast<LONG>(shown.size() + 1));
    LONG x = bar.left + gap;
    for (CameraBarButton& b : shown) {
        const LONG top = bar.top + (bar.bottom - bar.top - b.height) / 2;
        b.rect = RECT{x, top, x + b.width, top + b.height};
        x += b.width + gap;
    }
    return shown;
}

// DoCommand may switch the bar, but the loop runs over its own copy of the buttons and leaves at
// once. A press in a gap returns false.
bool CGraphicVideoCapture::PressAt(POINT point) {
    for (const CameraBarButton& b : ShownButtons()) {
        if (Inside(b.rect, point)) {
            DoCommand(b.code, nullptr, 0);
            return true;
        }
    }
    return false;
}

// --- photos and recordings -------------------------------------------------------------------------

void CGraphicVideoCapture::PlaceTip(int32_t code, const wchar_t* key) {
    for (const CameraBarButton& b : ShownButtons()) {
        // The tip is 40 high, ends 10 above the button and is 120 wider. If the bar in force lacks
        // the code, the old rectangle stays.
        if (b.code == code) tipRect_ = RECT{b.rect.left - 40, b.rect.top - 50, b.rect.right + 80, b.rect.top - 10};
    }
    tipKey_ = key;
}

void CGraphicVideoCapture::TakePhoto() {
    std::error_code ignored;
    // Repeated here because the folder may have gone since Open; an existing one is left alone.
    std::filesystem::create_directories(os::WidePath(photoFolder_), ignored);
    const std::wstring path = photoFolder_ + NowAs(L"%Y%m%d%H%M%S") + L".bmp";
    // No frame yet (or none written): there is no photo to hand the host.
    if (!camera_.TakePhoto(path)) return;
    madeFiles_.push_back(path);
    // The host gets a pointer into a local string, valid only until Report returns.
    Report(kHostPhoto, 0, reinterpret_cast<intptr_t>(path.c_str()));
    PlaceTip(kPhoto, L"PhotoTips");
    Report(kHostShowTip, 0, reinterpret_cast<intptr_t>(&tipRect_));
}

void CGraphicVideoCapture::StartRecording() {
    mediaPath_ = L" ";
    osui::FileDialogRequest request;
    request.save = true;
    request.title = GetText(L"SAVEAVIDLG");
    request.fileName = NowAs(L"%Y%m%d%H%M%S") + L".wmv";
    request.filter = L"avi Files(*.wmv)|*.wmv";
    request.defaultExtension = L"wmv";
    const std::optional<std::wstring> path = osui::ShowFileDialog(parentWindow_, request);
    if (!path || path->empty()) return;
    // Only 1 counts as started. The bar changes after that, so a failed start leaves the main bar
    // in place.
    if (camera_.StartCapture(*path) == 1) {
        madeFiles_.push_back(*path);
        barMode_ = 2;
        paused_ = false;
        Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kObjectChanged, 0);
    } else {
        Report(kHostRefused, 0, 0);
    }
}

void CGraphicVideoCapture::StopRecording() {
    // Must run before barMode_ changes: the stop button is in the recording bar only, and PlaceTip
    // would no longer find it.
    PlaceTip(kStopRecord, L"RecordFinishTips");
    camera_.StopCapture();
    barMode_ = 1;
    // A paused camera is started again for the preview. paused_ can be cleared only after this
    // test has read it.
    if (paused_) camera_.Start(parentWindow_);
    paused_ = false;
    Report(kHostShowTip, 0, reinterpret_cast<intptr_t>(&tipRect_));
}
