// CGraphicVideo: a video on the page. Its player is a decoder of the video library; frames arrive on the
// decoder's thread, are copied into the module-wide buffer under the frame mutex, announced to the host
// window (WM_VIDEO_FRAME) and drawn through the frame surface. One video plays at a time.
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "../ModuleState.h"
#include "FrameSurface.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/EventChannels.h"
#include "interfaces/HostMessages.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "pagemodel/GraphicMedia.h"
#include "reelcore/VideoPlay.h"
#include "oscore/WidePath.h"

using namespace osui::gfx;

namespace {

// Frame size asked of the decoder at opening, and the shared frame size until the first picture
// arrives.
constexpr SIZE kDefaultFrame{800, 450};
constexpr float kRadiansPerDegree = 1.0f / 57.29579f;

struct VideoModule {
    // A decoder still running when the library goes would call into freed state: it ends first.
    ~VideoModule() { CGraphicVideo::EndCurrent(); }
    CGraphicVideo* current = nullptr;
    VideoRegisterFn registerFn = nullptr;
    std::unique_ptr<os::Event> event;  // handed to the host when the command callback is registered
    // Guards buffer, length and frameSize, and the fields of a video's notice_, which the
    // decoder's thread and the host commands both fill. It is not recursive, so code that holds it
    // must not call anything that takes it again.
    std::mutex frameLock;
    std::vector<uint8_t> buffer;  // frame width x height x 4 bytes, top-down BGRA
    // Bytes of the picture now in the buffer; 0 means there is nothing to draw yet.
    size_t length = 0;
    SIZE frameSize = kDefaultFrame;
    std::atomic<float> position{0};
    std::atomic<int> videoOpen{0};
    int snapshotCounter = 1;
    double surfaceValue = 0;  // the value of host code 110
};

VideoModule& Module() {
    static VideoModule module;
    return module;
}

void EnsureRegistered() {
    VideoModule& module = Module();
    // The event doubles as the mark that this has run, so the host's register function has to be
    // in place by the first call; CreatePlayerObject stores it beforehand.
    if (module.event) return;
    module.event = std::make_unique<os::Event>(true, true);
    if (module.registerFn) module.registerFn(0, 0, 0, 0, module.event.get(), &CGraphicVideo::HostCommand);
}

void WriteBitmapFile(std::ofstream& out, int width, int height, const std::vector<uint8_t>& pixels, size_t length) {
    auto put = [&out](auto value) { out.write(reinterpret_cast<const char*>(&value), sizeof value); };
    out.write("BM", 2);
    // The pixels start at byte 54: 14 bytes of file header plus 40 of info header. put writes each
    // value at the size of its type, so changing a type here shifts everything after it.
    put(uint32_t{0}), put(uint16_t{0}), put(uint16_t{0}), put(uint32_t{54});
    // The negative height marks the rows as top-down, the order the buffer holds them in.
    put(uint32_t{40}), put(int32_t{width}), put(int32_t{-height}), put(uint16_t{1}), put(uint16_t{32});
    put(uint32_t{0}), put(uint32_t{0}), put(int32_t{100}), put(int32_t{100}), put(uint32_t{0}), put(uint32_t{0});
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(std::min(length, pixels.size())));
}

}  // namespace

CGraphicVideo::CGraphicVideo() = default;

// Video objects live as long as the page model; one that goes ends its decoder first.
CGraphicVideo::~CGraphicVideo() {
    EndDecoder();
    // Without this, HostCommand and EndCurrent would go on using a destroyed object.
    if (Module().current == this) Module().current = nullptr;
}

void CGraphicVideo::EndCurrent() {
    if (CGraphicVideo* video = Module().current) video->EndDecoder();
}

CGraphicVideo* CGraphicVideo::Current() {
    return Module().current;
}

SIZE CGraphicVideo::FrameSize() {
    std::lock_guard guard(Module().frameLock);
    return Module().frameSize;
}

float CGraphicVideo::Position() {
    return Module().position;
}

// Defined here because the flag lives in this module: CreatePlayerObject sets it and host code 118
// clears it.
int32_t CGraphicActive::IsVideoOpen() {
    return Module().videoOpen;
}

// --- the decoder ------------------------------------------------------------------------------------

void CGraphicVideo::EndDecoder() {
    // Clearing the pointer makes a second call do nothing, as when the destructor runs after host
    // code 118 has already ended the decoder.
    if (!decoder_) return;
    CVideoInterface::UnInitial(decoder_);
    decoder_ = nullptr;
}

// Opens the file in a new decoder and makes this the current video. The result is null even on
// success, so callers can't judge by it; decoder_ and the videoOpen flag tell. With no parent it
// only registers the command callback. A nonzero option is the host's register function, kept for
// later calls that pass 0.
IMediaPlayer* CGraphicVideo::CreatePlayerObject(HWND parent, int32_t, intptr_t option) {
    VideoModule& module = Module();
    if (option) module.registerFn = reinterpret_cast<VideoRegisterFn>(option);
    if (!parent) {
        EnsureRegistered();
        return nullptr;
    }
    // Notices go to the window holding the view; a view without a parent gets them itself.
    HWND owner = ::GetParent(parent);
    ownerWindow_ = owner ? owner : parent;
    if (decoder_) {
        decoder_->Destroy(1);
        decoder_ = nullptr;
    }
    decoder_ = CVideoInterface::Initial();
    if (!decoder_) return nullptr;
    EnsureRegistered();
    {
        std::lock_guard guard(module.frameLock);
        module.buffer.clear();
        module.length = 0;
        module.frameSize = kDefaultFrame;
    }
    // An empty sourceRect_ tells OnFrame that the next picture is the first one and sets the size.
    // This and the resets around it come before Open, which hands out OnFrame and this object.
    sourceRect_ = RECT{};
    toggle_ = 0, noPicture_ = 0;
    defaultPicture_.reset();
    decoder_->SetOutputSize(kDefaultFrame.cx, kDefaultFrame.cy);
    // The decoder starts playing when it opens; the object starts paused on the first picture.
    decoder_->Open(nullptr, os::ToUtf8(mediaPath_).c_str(), &CGraphicVideo::OnFrame, this);
    decoder_->Pause();
    decoder_->Seek(0);
    module.position = 0;
    playState_ = 1, savedState_ = 1;
    module.videoOpen = 1;
    // From here on HostCommand and EndCurrent act on this object.
    module.current = this;
    return nullptr;
}

void CGraphicVideo::RaisePlaying(bool playing) {
    Util::Event::RaiseEvent(EVENT_PAGE_FRONT, 0, playing ? 1 : 0);
}

// The message carries a pointer to notice_, not a copy. The video keeps ownership, so the receiver
// must not free it, and a message still waiting in the queue shows whatever was written last.
void CGraphicVideo::PostNotice() {
    if (ownerWindow_ && ::IsWindow(ownerWindow_))
        ::PostMessage(ownerWindow_, WM_VIDEO_FRAME, 1, reinterpret_cast<LPARAM>(notice_.get()));
}

// Gives the upright box the video covers on the page: bound_ scaled about its centre, turned, then
// shifted by the offset. With bound_ 0,0,800,450, both scales 0.5, no turn and no offset, the size
// is 400 x 225 about (400, 225), and the result is 200,112,600,337 after truncation.
RECT CGraphicVideo::DisplayRect() const {
    const float cx = (bound_.left + bound_.right) / 2.0f, cy = (bound_.top + bound_.bottom) / 2.0f;
    const float w = static_cast<float>(static_cast<int>((bound_.right - bound_.left) * scaleX_));
    const float h = static_cast<float>(static_cast<int>((bound_.bottom - bound_.top) * scaleY_));
    float left = cx - w / 2, top = cy - h / 2, right = cx + w / 2, bottom = cy + h / 2;
    if (angle_ != 0) {
        const float a = angle_ * kRadiansPerDegree, c = std::cos(a), s = std::sin(a);
        // The extremes start beyond any page coordinate, so the first corner replaces them all;
        // the box then grows to hold the four turned corners.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
            const float rx = cx + (x - cx) * c - (y - cy) * s, ry = cy + (x - cx) * s + (y - cy) * c;
            minX = std::min(minX, rx), maxX = std::max(maxX, rx), minY = std::min(minY, ry), maxY = std::max(maxY, ry);
        }
        left = minX, top = minY, right = maxX, bottom = maxY;
    }
    return RECT{static_cast<LONG>(left + offsetX_), static_cast<LONG>(top + offsetY_),
                static_cast<LONG>(right + offsetX_), static_cast<LONG>(bottom + offsetY_)};
}

// Takes what the decoder delivers. Null pixels with length 0 mean the end of the film, null pixels
// with another length mean there is no picture, and anything else is a frame to copy. Each case
// updates notice_ under the lock and posts it once the lock is free.
bool CGraphicVideo::OnFrame(const uint8_t* pixels, int32_t length, int32_t width, int32_t height, float position,
                            void* user) {
    auto* video = static_cast<CGraphicVideo*>(user);
    VideoModule& module = Module();
    // Cleared on each call and set again only in the no-picture case, so a real frame brings
    // DrawContent back from the default picture.
    video->noPicture_ = 0;
    if (!pixels) {
        // At the end the state is 3 before any notice can say the film has played to its end.
        if (length == 0) video->playState_ = 3;
        {
            std::lock_guard guard(module.frameLock);
            if (!video->notice_) video->notice_ = std::make_unique<VideoFrameInfo>();
            video->notice_->kind = 1;
            video->GetBound(&video->notice_->frame, 1);
            video->notice_->progress = module.position;
            if (length == 0) video->notice_->progress = 1.0f;
        }
        if (length == 0) {
            video->RaisePlaying(true);
        } else {
            video->noPicture_ = 1;
            // Without a picture, the position follows the decoder only once a frame or a seek has
            // moved it off zero.
            if (module.position > 0.000001f) module.position = position;
            video->SetResizeEnable(0);
            video->SetRotateHandle(0);
        }
        video->PostNotice();
        return true;
    }
    // The first picture after opening fixes the native size: a 1280 x 720 frame makes bound_
    // 0,0,1280,720. Since CreatePlayerObject empties sourceRect_, reopening the film resets bound_
    // this way too.
    if (video->sourceRect_.right <= video->sourceRect_.left) {
        video->sourceRect_ = RECT{0, 0, width, height};
        video->bound_ = video->sourceRect_;
        std::lock_guard guard(module.frameLock);
        module.frameSize = SIZE{width, height};
    }
    {
        std::lock_guard guard(module.frameLock);
        // Widening before the multiplication keeps the product out of 32-bit int arithmetic. 800 x
        // 450 needs 1,440,000 bytes. Host code 110 can change frameSize between frames, and the
        // buffer is then resized and zeroed here.
        const size_t room = static_cast<size_t>(module.frameSize.cx) * module.frameSize.cy * 4;
        if (module.buffer.size() != room) module.buffer.assign(room, 0);
        if (!video->notice_) video->notice_ = std::make_unique<VideoFrameInfo>();
        video->notice_->kind = 1;
        // A frame larger than the buffer is not copied.
        if (static_cast<size_t>(length) <= room) {
            std::memcpy(module.buffer.data(), pixels, static_cast<size_t>(length));
            module.length = static_cast<size_t>(length);
        }
        // A frame of another size has rows that don't match the buffer. After a switch to 600 x
        // 380, an 800 x 450 frame is too large to copy; in the other direction it fits and is
        // wiped here. Length 0 stops DrawContent from drawing, and the decoder is asked for the
        // wanted size.
        if (width != module.frameSize.cx || height != module.frameSize.cy) {
            video->notice_->kind = 0;
            std::fill(module.buffer.begin(), module.buffer.end(), 0);
            module.length = 0;
            if (video->decoder_) video->decoder_->SetOutputSize(module.frameSize.cx, module.frameSize.cy);
        }
        module.position = position;
        video->notice_->progress = position;
        video->notice_->frame = video->DisplayRect();
    }
    video->PostNotice();
    return true;
}

// --- drawing ----------------------------------------------------------------------------------------

int32_t CGraphicVideo::DrawContent(Graphics* g) {
    // Returns 0 only when no frame has been copied yet. A null g sends the frame to the window
    // given to the surface instead of a page picture.
    VideoModule& module = Module();
    if (!noPicture_) {
        // The Bitmap below works directly on module.buffer, so the lock must last until the draw
        // is over. DrawFrame takes the surface lock inside this one; code that holds the surface
        // lock must therefore not ask for frameLock.
        std::lock_guard guard(module.frameLock);
        if (module.length == 0) return 0;
        Bitmap frame(module.frameSize.cx, module.frameSize.cy, module.frameSize.cx * 4, PixelFormat32bppRGB,
                     module.buffer.data());
        pagemodel::DrawFrame(module.frameSize.cy, module.frameSize.cx, &frame, g);
        return 1;
    }
    SetResizeEnable(0);
    SetRotateHandle(0);
    // The loaded default picture is kept between paints and dropped when bound_ has changed.
    if (std::memcmp(&defaultPictureBound_, &bound_, sizeof bound_) != 0) defaultPicture_.reset();
    if (!g) return 1;
    // Save and Restore keep this object's rotation from reaching whatever is drawn next with the
    // same Graphics.
    const GraphicsState saved = g->Save();
    ApplyTransform(g);
    if (!defaultPicture_) {
        const std::string file = Util::Path::ProgramFile(L"\\BackgroundPicture\\videodef.bmp");
        // With no file path the pointer stays empty, and the next paint tries again.
        defaultPicture_.reset(file.empty() ? nullptr : Image::FromFile(os::FromUtf8(file).c_str()));
        defaultPictureBound_ = bound_;
    }
    if (defaultPicture_)
        g->DrawImage(defaultPicture_.get(), int(bound_.left), int(bound_.top), int(bound_.right - bound_.left),
                     int(bound_.bottom - bound_.top));
    g->Restore(saved);
    return 1;
}

void CGraphicVideo::ApplyTransform(Graphics* g) {
    if (!g || angle_ == 0) return;
    const float cx = (bound_.left + bound_.right) / 2.0f + offsetX_, cy = (bound_.top + bound_.bottom) / 2.0f + offsetY_;
    // The calls take effect on a point in reverse: it moves so that the centre is at the origin,
    // turns by angle_ degrees, then moves back.
    g->TranslateTransform(cx, cy);
    g->RotateTransform(angle_);
    g->TranslateTransform(-cx, -cy);
}

// --- playback ---------------------------------------------------------------------------------------

int32_t CGraphicVideo::Pause() {
    // Switches between playing and paused. CreatePlayerObject leaves toggle_ at 0, so the first
    // call starts the film with playState_ 2 and the second returns it to 1.
    toggle_ = !toggle_;
    if (decoder_) decoder_->TogglePlay();
    playState_ = toggle_ ? 2 : 1;
    RaisePlaying(toggle_ != 0);
    return 0;
}

// The caller must hold frameLock, since buffer, length and frameSize are read here without taking
// it. An empty result means the file could not be opened or written.
std::wstring CGraphicVideo::WriteSnapshot() {
    VideoModule& module = Module();
    const std::wstring folder = QuorvelUtil::FS::GetAppDataPath();
    std::error_code ignored;
    // The error is ignored because a missing folder shows up when the file fails to open.
    std::filesystem::create_directories(os::WidePath(folder), ignored);
    std::wstring path = folder + L"VideoCap.bmp";
    // The plain name is tried first, then VideoCap1.bmp, VideoCap2.bmp and so on. The counter
    // lives in the module, so later snapshots go on from the last number tried.
    while (std::filesystem::exists(os::WidePath(path)))
        path = folder + L"VideoCap" + std::to_wstring(module.snapshotCounter++) + L".bmp";
    std::ofstream out(os::WidePath(path), std::ios::binary);
    if (!out) return {};
    WriteBitmapFile(out, module.frameSize.cx, module.frameSize.cy, module.buffer, module.length);
    return out ? path : std::wstring();
}

// Serves the callback registered with the host and acts on the current video, doing nothing if
// there is none. The codes are separate from those of OnHostCommand: 110 and 111, for example, do
// different things there.
int32_t CGraphicVideo::HostCommand(int32_t code, void* value) {
    CGraphicVideo* video = Current();
    VideoModule& module = Module();
    if (!video) return 0;
    switch (code) {
        case 110: {
            const double v = value ? *static_cast<const double*>(value) : 0.0;
            {
                std::lock_guard guard(module.frameLock);
                // Zero or a null value selects 800 x 450, any other rotation 600 x 380. Frames
                // still arriving in the old size are handled in OnFrame.
                module.frameSize = v > -0.0000001 && v < 0.000001 ? SIZE{800, 450} : SIZE{600, 380};
            }
            module.surfaceValue = v;
            pagemodel::SetSurfaceRotation(v);
            break;
        }
        // The player's codes: 111 resumes a paused video, 112 pauses a playing one.
        case 112:
            if (video->decoder_ && video->playState_ == 2) video->decoder_->Pause();
            video->playState_ = 1, video->savedState_ = 2;
            break;
        case 111:
            // TogglePlay flips the state, so it is left out when the video already plays;
            // otherwise a second 111 would pause it.
            if (video->decoder_ && video->playState_ != 2) video->decoder_->TogglePlay();
            video->playState_ = 2;
            {
                std::lock_guard guard(module.frameLock);
                if (!video->notice_) video->notice_ = std::make_unique<VideoFrameInfo>();
                video->notice_->frame = video->DisplayRect();
                video->notice_->kind = 0;
            }
            break;
        case 113:
            // Only the surfaces go. The decoder stays, unlike with 118, and the next draw sets a
            // surface up again.
            pagemodel::ReleaseSurfaces();
            video->playState_ = 1, video->savedState_ = 3;
            break;
        case 114:
        case 160:
            // Here value is the function to call. It gets 160 for both codes, and the path is
            // valid only during the call because the string is local.
            if (!video->noPicture_ && value) {
                std::wstring path;
                SIZE size{};
                {
                    std::lock_guard guard(module.frameLock);
                    path = video->WriteSnapshot();
                    size = module.frameSize;
                }
                // Unlocked: the receiver may put the picture on the page, whose repaint draws this video.
                reinterpret_cast<VideoSnapshotFn>(value)(160, path.c_str(), size.cx, size.cy, nullptr);
            }
            break;
        case 115:
            // The position is stored before the seek, so 162 in OnHostCommand can seek to it again
            // later.
            module.position = value ? *static_cast<const float*>(value) : 0.0f;
            if (video->decoder_) video->decoder_->Seek(module.position);
            break;
        case 116:
            video->EndDecoder();
            // Reopens the file, paused at the start. Option 0 leaves the stored register function
            // alone.
            video->CreatePlayerObject(video->parentWindow_, 0, 0);
            video->playState_ = 1, video->savedState_ = 1;
            break;
        case 117:
            // Redraws only while paused; 119 and 120 below redraw in any state.
            if (video->playState_ == 1) video->DrawContent(nullptr);
            break;
        case 119:
        case 120:
            video->DrawContent(nullptr);
            break;
        case 118:
            // Stop needs the pointer that EndDecoder clears, so it comes first; the surfaces are
            // released after the decoder has gone.
            if (video->decoder_) video->decoder_->Stop();
            video->EndDecoder();
            pagemodel::ReleaseSurfaces();
            module.videoOpen = 0;
            video->playState_ = 1, video->savedState_ = 3;
            break;
        default:
            break;
    }
    return 0;
}

// Commands for this object, whether or not it is the current video. Returns 1 for 103 and for
// unknown codes, 0 for the rest.
int32_t CGraphicVideo::OnHostCommand(int32_t code, void* function, void* userData) {
    VideoModule& module = Module();
    switch (code) {
        case 103:
            if (decoder_ && playState_ == 1) {
                decoder_->TogglePlay();
                playState_ = 2;
                RaisePlaying(true);
            }
            return 1;
        case 109:
            // One command steps through the states: an ended film (3) is reopened and stays paused
            // (1), the next 109 plays it (2), and one more pauses it (1).
            if (playState_ == 3) {
                EndDecoder();
                CreatePlayerObject(parentWindow_, 0, 0);
                playState_ = 1;
                RaisePlaying(false);
            } else if (playState_ == 2) {
                if (decoder_) decoder_->Pause();
                playState_ = 1;
                RaisePlaying(false);
            } else if (playState_ == 1) {
                if (decoder_) decoder_->TogglePlay();
                playState_ = 2;
                RaisePlaying(true);
            }
            {
                std::lock_guard guard(module.frameLock);
                if (!notice_) notice_ = std::make_unique<VideoFrameInfo>();
                notice_->frame = DisplayRect();
                notice_->progress = 0;
            }
            PostNotice();
            return 0;
        case 110:
            if (playState_ == 1 && decoder_) {
                decoder_->TogglePlay();
                playState_ = 2;
                RaisePlaying(true);
            }
            {
                std::lock_guard guard(module.frameLock);
                if (!notice_) notice_ = std::make_unique<VideoFrameInfo>();
                // The default picture is drawn in bound_, so without frames the notice reports
                // that rectangle instead of the last one stored.
                if (noPicture_) notice_->frame = bound_;
                notice_->kind = 1;
            }
            PostNotice();
            return 0;
        case 111:
            // Sets the same state as the end of the film in OnFrame, so the next 109 reopens the
            // file.
            playState_ = 3;
            RaisePlaying(true);
            return 0;
        case 160:
            if (!noPicture_ && function) {
                std::lock_guard guard(module.frameLock);
                const std::wstring path = WriteSnapshot();
                reinterpret_cast<VideoSnapshotFn>(function)(160, path.c_str(), module.frameSize.cx,
                                                           module.frameSize.cy, userData);
            }
            return 0;
        case 162:
            // Brings the decoder back to the shared position, the one last set by a frame or by
            // host code 115.
            if (decoder_) decoder_->Seek(module.position);
            return 0;
        default:
            return 1;
    }
}
