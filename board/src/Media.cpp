// Media on the board: played media objects, their frames on the view, the notice function a media control
// registers, and the live video capture.
#include <atomic>

#include "KernelCenter.h"
#include "Media.h"
#include "Rects.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Property.h"
#include "interfaces/MediaInsert.h"
#include "interfaces/ResourceInsert.h"
#include "osui/Graphics.h"
#include "osui/Screens.h"
#include "osui/Window.h"

namespace {

// Half the sides of the rectangle InsertMedia lays around the insert point: for x 500 and y 400 it
// runs from 300, 250 to 700, 550, which is 400 by 300.
constexpr int32_t kPlayHalfWidth = 200;
constexpr int32_t kPlayHalfHeight = 150;
// Added on each side of the screen for the capture's play rectangle: a screen of 1920 by 1080
// gives -17, -17 to 1937, 1097.
constexpr int32_t kCaptureOverhang = 17;
constexpr int32_t kSnapshotPlace = 200;

// One notice function serves the whole process, and a later registration replaces the earlier one.
// It is atomic, so a media control may register on one thread while NotifyMedia reads on another.
std::atomic<MediaNotifyFunction>& MediaNotice() {
    static std::atomic<MediaNotifyFunction> notice{nullptr};
    return notice;
}

// An event of -1 leaves the stored function alone. With another event, null included, the notice
// is stored, and a null notice ends the notifications.
void RegisterMedia(int32_t, int32_t, int32_t, int32_t, void* event, MediaNotifyFunction notice) {
    if (event != reinterpret_cast<void*>(intptr_t(-1))) MediaNotice() = notice;
}

// Gives null for a null object and for one that does not offer the interface, so callers test only
// the pointer.
IGraphicActive* ActiveOf(IGraphicObject* object) {
    IGraphicActive* active = nullptr;
    if (!object || object->GetInterface(L"active", reinterpret_cast<void**>(&active)) != 0) return nullptr;
    return active;
}

bool IsVideo(IGraphicObject* object) {
    return object->IsType(L"video") != 0;
}

GraphicObjectList MediaOf(IDrawPage* page) {
    GraphicObjectList media;
    if (page) page->GetMediaObjects(&media);
    return media;
}

// The host answers with a page pointer carried in an integer; no callback and an answer of 0 both
// come out as null.
IDrawPage* CallbackPage(KernelHostCallback callback, int32_t code, int32_t pageId) {
    return callback ? reinterpret_cast<IDrawPage*>(callback(code, pageId, 0)) : nullptr;
}

}  // namespace

namespace hubcore {

void NotifyMedia(int32_t code, void* argument) {
    // The pointer is read once into a local, so a registration between the test and the call
    // cannot turn it into null.
    if (MediaNotifyFunction notice = MediaNotice()) notice(code, argument);
}

intptr_t MediaRegistrationEntry() {
    return reinterpret_cast<intptr_t>(&RegisterMedia);
}

// Shows the capture object on the page the host names for it; the capture page keeps a blank background
// while it shows. A player that does not start gives the capture page its old background back.
bool StartVideoCapture(KernelHostCallback callback, int32_t pageId, VideoCaptureState& state,
                       IGraphicObject* capture) {
    // Each failing return comes before AddObject, so on false the caller still holds the capture
    // object and has to release it.
    if (!capture) return false;
    // Cleared first, so a start that gets no capture page does not keep the id of an earlier
    // capture.
    state.capturePageId = -1;
    IDrawPage* capturePage = CallbackPage(callback, HOST_CALLBACK_CAPTURE_PAGE, pageId);
    if (!capturePage) return false;
    state.capturePageId = capturePage->GetPageID();
    if (IDrawPage* page = CallbackPage(callback, HOST_CALLBACK_GET_PAGE, pageId)) {
        // The state owns this path. It is freed before the record is cleared, which would lose the
        // pointer to it.
        delete[] state.saved.path;
        state.saved = PageBgInfo{};
        page->GetBackground(&state.saved);
    }
    // A second record, for the capture page itself. Its path belongs to this function and is freed
    // on both ways out below.
    PageBgInfo captureBefore{};
    capturePage->GetBackground(&captureBefore);
    if (IGraphicObject* blank = CreatePageObject(Context(), -1, L"graphicpagebg", L"graphicpagebg")) {
        capturePage->SetPageBackground(blank);
        const PageBgInfo fresh{};
        capturePage->SetBackground(&fresh);
    }
    IGraphicActive* active = ActiveOf(capture);
    if (active) {
        const RECT play{-kCaptureOverhang, -kCaptureOverhang,
                        GetSystemMetrics(SM_CXSCREEN) + kCaptureOverhang,
                        GetSystemMetrics(SM_CYSCREEN) + kCaptureOverhang};
        active->SetPlayRect(&play);
        active->SetParent(state.view);
        active->SetZoom(state.zoom);
        active->SetOffset(state.offsetX, state.offsetY);
    }
    // An object without the active interface counts as a failed start too. It is not on the page
    // yet, so only the background has to be put back.
    if (!active || active->CreatePlayer(state.device) != 0) {
        capturePage->SetBackground(&captureBefore);
        delete[] captureBefore.path;
        if (callback) callback(HOST_CALLBACK_CAPTURE_FAILED, state.capturePageId, 0);
        return false;
    }
    delete[] captureBefore.path;
    if (callback) callback(HOST_CALLBACK_TURN_PAGE, state.capturePageId, 0);
    state.pageId = pageId;
    capturePage->AddObject(capture, true);
    // The id by which StopVideoCapture finds the object again, so it must stay that of the object
    // on the capture page.
    state.objectId = capture->GetID();
    state.active = true;
    return true;
}

// The page passed in must be the one that holds the capture object; otherwise nothing is found and
// the state stays as it was.
bool StopVideoCapture(IDrawPage* page, VideoCaptureState& state, KernelHostCallback callback) {
    IGraphicObject* capture = page ? page->FindObject(state.objectId) : nullptr;
    if (!capture) return false;
    IGraphicActive* active = ActiveOf(capture);
    if (active && active->DestroyPlayer() != 0) return false;  // the player refuses to stop: all stays
    page->RemoveObject(state.objectId);
    capture->Release();
    if (callback) {
        // An ordinary stop sends the same code as a failed start, and only then asks the host to
        // turn back to the page where the capture began.
        callback(HOST_CALLBACK_CAPTURE_FAILED, state.capturePageId, 0);
        callback(HOST_CALLBACK_TURN_PAGE, state.pageId, 0);
    }
    // The starting page is asked for by id again instead of being kept as a pointer, so a page the
    // host no longer gives is skipped.
    if (IDrawPage* shown = CallbackPage(callback, HOST_CALLBACK_GET_PAGE, state.pageId))
        if (IGraphicObject* background = shown->GetPageBackground()) background->SetBackground(&state.saved);
    state.active = false;
    return true;
}

}  // namespace hubcore

int32_t CKernelCenter::Notify(int32_t code, intptr_t argument) {
    hubcore::NotifyMedia(code, reinterpret_cast<void*>(argument));
    return 0;
}

// The result is 0 on every path. The object joins the page before its player is set up, so it
// stays there even when the setup ends early.
int32_t CKernelCenter::InsertMedia(MediaInsertInfo* info) {
    if (!info || !page_) return 0;
    std::wstring drawType, subType;
    Util::Property::GetCurrentDrawType(drawType, subType);
    IGraphicObject* object =
        hubcore::CreatePageObject(hubcore::Context(), 0, drawType.c_str(), info->type.c_str());
    if (!object) return 0;
    page_->AddObject(object, true);
    const RECT play{info->x - kPlayHalfWidth, info->y - kPlayHalfHeight, info->x + kPlayHalfWidth,
                    info->y + kPlayHalfHeight};
    IGraphicActive* active = ActiveOf(object);
    if (!active || (IsVideo(object) && active->IsPlaying())) return 0;
    active->SetMediaTag(info->playOption);
    // With a parent window the media fills that window's screen rectangle. Without one it plays in
    // the board's view, around the insert point, and needs the view's zoom and offset and a player
    // of its own.
    if (info->parent) {
        RECT window{0, 0, 0, 0};
        GetWindowRect(info->parent, &window);
        active->SetParent(info->parent);
        active->SetPlayRect(&window);
        active->SetMediaPath(info->path.c_str());
        active->Play(hubcore::MediaRegistrationEntry());
    } else {
        active->SetParent(view_);
        active->SetMediaPath(info->path.c_str());
        active->Play(hubcore::MediaRegistrationEntry());
        active->SetPlayRect(&play);
        active->SetZoom(drawZoom_);
        active->SetOffset(originX_, originY_);
        active->CreatePlayer(0);
    }
    RefreshFocus();
    return 0;
}

// Kind 1 only draws the current video frames into the view buffer. Other kinds repaint the page,
// copy the area to the snapshot buffer and refresh the view.
int32_t CKernelCenter::DrawMediaFrame(int32_t kind, int32_t left, int32_t top, int32_t right,
                                      int32_t bottom) {
    if (kind == 1) {
        if (!mediaWindow_) mediaWindow_ = view_;
        // Held over the null test and the drawing, so code that takes this lock cannot replace the
        // buffer in between.
        std::lock_guard lock(bufferLock_);
        if (!viewBuffer_) return 0;
        osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
        for (IGraphicObject* object : MediaOf(page_))
            if (object->GetPlayerMode() == 0 && IsVideo(object))
                if (IGraphicActive* active = ActiveOf(object)) active->DrawContent(&g);
        return 0;
    }
    RenderPage(nullptr);
    // Only the size of the given rectangle counts: 100, 50, 300, 200 becomes 0, 0, 200, 150.
    RECT area{0, 0, right - left, bottom - top};
    {
        std::lock_guard lock(bufferLock_);
        CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), &area);
    }
    // The copy above uses the unscaled area, the refresh the zoomed one: 200 by 150 at zoom 1.5
    // refreshes 300 by 225, with fractions cut off.
    if (drawZoom_ != 1.0f)
        area = RECT{0, 0, static_cast<LONG>(float(area.right) * drawZoom_),
                    static_cast<LONG>(float(area.bottom) * drawZoom_)};
    Redraw(&area);
    return 0;
}

// Walks the media objects as a check; nothing changes.
void CKernelCenter::CheckMedia(int32_t) {
    int32_t videos = 0;
    for (IGraphicObject* object : MediaOf(page_))
        if (object->GetPlayerMode() == 0 && IsVideo(object)) ++videos;
    (void)videos;
}

// A replay draws over the page: the page's videos stop showing in their players, and stay on the page.
void CKernelCenter::CloseVideoPlayers() {
    for (IGraphicObject* object : MediaOf(page_))
        if (IsVideo(object))
            if (IGraphicActive* active = ActiveOf(object)) active->DestroyPlayer();
}

// Takes away at most one video, the first in the media list, whatever its position. Its player is
// destroyed first, while the object is still held.
void CKernelCenter::RemoveOffstageVideo() {
    for (IGraphicObject* object : MediaOf(page_)) {
        if (!IsVideo(object)) continue;
        if (IGraphicActive* active = ActiveOf(object)) active->DestroyPlayer();
        if (IGraphicObject* removed = page_->RemoveObject(object->GetID())) removed->Release();
        return;
    }
}

// Gives 1 when the capture already is in the wanted state or has changed to it, and 0 without a
// page or when the start or stop fails.
int32_t CKernelCenter::SetVideoCapture(int32_t on, int32_t value) {
    if ((on != 0) == capture_.active) return 1;
    if (!page_) return 0;
    RefreshFocus();
    if (on) {
        IGraphicObject* capture =
            hubcore::CreatePageObject(hubcore::Context(), -1, L"Resource", L"videocapture");
        // The view's settings go into the state first, because StartVideoCapture passes them from
        // there to the capture object.
        capture_.zoom = drawZoom_;
        capture_.offsetX = originX_;
        capture_.offsetY = originY_;
        capture_.view = view_;
        capture_.device = value;
        if (!hubcore::StartVideoCapture(hostCallback_, page_->GetPageID(), capture_, capture)) {
            if (capture) capture->Release();
            return 0;
        }
    } else if (!hubcore::StopVideoCapture(page_, capture_, hostCallback_)) {
        return 0;
    }
    RenderPage(nullptr);
    Redraw(nullptr);
    return 1;
}

namespace {

// The video object's screenshot, handed back through the command of a release: placed as a picture.
void InsertVideoSnapshot(int32_t, const wchar_t* path, int32_t width, int32_t height, void* engine) {
    // The engine pointer is the one VideoRelease handed out with this function, so the cast back
    // must name the same class.
    if (!path || !engine || !QuorvelUtil::FS::IsFileExist(path)) return;
    static_cast<CKernelCenter*>(engine)->InsertSnapshot(path, width, height);
}

}  // namespace

void CKernelCenter::InsertSnapshot(const wchar_t* path, int32_t width, int32_t height) {
    ResourceInsertInfo info{};
    info.kind = RESOURCE_INSERT_PICTURE;
    info.x = info.y = kSnapshotPlace;
    info.width = width;
    info.height = height;
    const std::wstring source = path;
    // A path of exactly kResourcePathChars is refused too, as it leaves no room for the closing
    // zero. The copy below writes none itself and relies on the record having been zeroed.
    if (source.size() >= size_t(kResourcePathChars)) return;  // the record's field would cut it
    source.copy(info.sourcePath, source.size());
    InsertResource(&info, 0);
    RenderPage(nullptr);
}

// A drag of a video's frame handle starts at the video itself.
void CKernelCenter::VideoHandlePress(IGraphicObject* hit, int32_t code) {
    if (code != HIT_RESIZE || !hit || !IsVideo(hit) ||
        hubcore::InputModeOf(config_) != hubcore::INPUT_MODE_GESTURE)
        return;
    if (IGraphicActive* active = ActiveOf(hit)) active->OnHostCommand(HIT_RESIZE, nullptr, nullptr);
}

// A release on a video hands it the hit code, with the engine to place a screenshot it takes.
void CKernelCenter::VideoRelease(int32_t x, int32_t y) {
    int32_t code = 0;
    IGraphicObject* object = page_ ? page_->HitTest(x, y, &code) : nullptr;
    if (!object || !object->IsCategory(L"active") || !IsVideo(object)) return;
    if (IGraphicActive* active = ActiveOf(object))
        active->OnHostCommand(code, reinterpret_cast<void*>(&InsertVideoSnapshot), this);
}
