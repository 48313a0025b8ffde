// CGraphicActive: what every media object shares — the player made on first use, the commands that
// drive it, the player window's place, the control bar, reading and writing.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "oscore/Text.h"

#include "../DocPaths.h"
#include "../ModuleState.h"
#include "../SharedPictures.h"
#include "../SvgIo.h"
#include "FrameSurface.h"
#include "groundwork/SvgAttr.h"
#include "osmedia/Audio.h"
#include "osmedia/Video.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicMedia.h"
#include "widgetry/SwfHeader.h"

using namespace osui::gfx;

namespace {

enum BarPicture : int32_t {
    kBarPlay = 70040,
    kBarPaused = 70041,
    kBarBackground = 70042,
    kBarTrack = 70043,
    kBarFill = 70044,
    kBarStop = 70047,
};
constexpr int kShowCommand = 5;
constexpr int kHideCommand = 0;

// Missing pictures and empty or negative sizes are skipped, so the control bar can pass on widths
// that came out below zero.
void DrawPicture(Graphics* g, int32_t id, int x, int y, int w, int h) {
    if (Image* picture = pagemodel::SharedPicture(id); picture && w > 0 && h > 0) g->DrawImage(picture, x, y, w, h);
}

}  // namespace

CGraphicActive::CGraphicActive() {
    SetRotateEnable(1);
}

// Returns 0 for a match and 1 otherwise; on a mismatch the output is set to null, so no stale
// pointer is left with the caller.
int32_t CGraphicActive::GetInterface(const wchar_t* name, void** out) {
    const bool active = name && std::wstring(name) == L"active";
    if (out) *out = active ? static_cast<IGraphicActive*>(this) : nullptr;
    return active ? 0 : 1;
}

// --- geometry ---------------------------------------------------------------------------------------

void CGraphicActive::KeepUntilExit() {
    // The lock covers both the search and the insertion, so calls from several threads cannot
    // enter the same object twice.
    static std::mutex lock;
    static auto* kept = new std::vector<CGraphicActive*>;  // never freed: it lives as long as the process
    std::lock_guard hold(lock);
    if (std::find(kept->begin(), kept->end(), this) == kept->end()) kept->push_back(this);
}

void CGraphicActive::ScaleBy(float fx, float fy) {
    // The base class changes the bound first; placing the player before that would use the old
    // rectangle.
    CGraphicObject::ScaleBy(fx, fy);
    PlacePlayer();
}

void CGraphicActive::ResizeBy(float dx, float dy) {
    CGraphicObject::ResizeBy(dx, dy);
    PlacePlayer();
}

// The arguments are not used: the bound stays as it is and only the player window is put in place
// again.
void CGraphicActive::ScaleAbout(float, float, float, float) {
    PlacePlayer();
}

void CGraphicActive::MoveBy(float dx, float dy) {
    if (dx == 0 && dy == 0) return;
    CGraphicObject::MoveBy(dx, dy);
    PlacePlayer();
}

// Only stores the rectangle. An existing player window follows at the next PlacePlayer.
void CGraphicActive::SetBoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    bound_ = RECT{left, top, right, bottom};
}

// Takes the bar's margins off the bound, then applies the zoom, then subtracts the offset, which
// therefore counts in zoomed pixels. With bound 100,50,500,350, top margin 10, bar height 40, zoom
// 2 and offset 20,30, the steps give 102,60,498,310, then 204,120,996,620, then 184,90,976,590.
RECT CGraphicActive::PlayerWindowRect() {
    RECT r{};
    GetBound(&r, 1);
    if (showBar_) {
        r = RECT{r.left + 2, r.top + topMargin_, r.right - 2, r.bottom - barHeight_};
        // An object lower than its margins gets a window of height zero instead of a negative one.
        if (r.bottom < r.top) r.bottom = r.top;
    }
    if (playerZoom_ != 1.0f) {
        r = RECT{static_cast<LONG>(r.left * playerZoom_), static_cast<LONG>(r.top * playerZoom_),
                 static_cast<LONG>(r.right * playerZoom_), static_cast<LONG>(r.bottom * playerZoom_)};
    }
    return RECT{r.left - playerOffsetX_, r.top - playerOffsetY_, r.right - playerOffsetX_, r.bottom - playerOffsetY_};
}

void CGraphicActive::PlacePlayer() {
    if (!player_) return;
    const RECT r = PlayerWindowRect();
    player_->SetWindowPos(r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
}

// Stays in the bound's own coordinates, without the zoom and offset of the player window. With the
// bar shown, a bound from 0 to 300 and a bar height of 40 give a picture from 15 to 245; the
// maximum keeps the bottom from rising above the top.
RECT CGraphicActive::VideoArea() {
    RECT r{};
    GetBound(&r, 1);
    if (showBar_) {
        r = RECT{r.left + 2, r.top + 15, r.right - 2, std::max(r.bottom - barHeight_ - 15, r.top + 15)};
    }
    return r;
}

// --- the player -------------------------------------------------------------------------------------

IMediaPlayer* CGraphicActive::CreatePlayerObject(HWND, int32_t, intptr_t) {
    // Without a player from here, CreatePlayer leaves player_ null and the commands that test it
    // do nothing.
    return nullptr;
}

// An existing player is kept and the option ignored. The result is 0 even when no player could be
// made, so callers test player_ afterwards.
int32_t CGraphicActive::CreatePlayer(intptr_t option) {
    if (player_) return 0;
    OnPlayerReleased();
    player_ = CreatePlayerObject(parentWindow_, pageKey_, option);
    return 0;
}

int32_t CGraphicActive::DestroyPlayer() {
    OnPlayerReleased();
    return 0;
}

void CGraphicActive::ShowPlayerUnlessVisible() {
    if (player_ && !player_->IsVisible()) player_->Show(kShowCommand);
}

int32_t CGraphicActive::PlayPlayer() {
    // Creation waits until a parent window is known, since that window is handed to the new
    // player.
    if (!player_ && parentWindow_) CreatePlayer(0);
    if (!player_ || playerMode_ != 0) return 0;
    // Taken before the player is told anything, so it holds the state from before this command;
    // the other commands do the same.
    savedState_ = playState_;
    ShowPlayerUnlessVisible();
    player_->Play();
    return 0;
}

int32_t CGraphicActive::PausePlayer() {
    if (!player_) return 0;
    savedState_ = playState_;
    // A hidden player is started and shown first; the pause comes last, so it still ends up
    // paused.
    if (!player_->IsVisible()) {
        player_->Play();
        player_->Show(kShowCommand);
    }
    player_->Pause();
    return 0;
}

int32_t CGraphicActive::StopPlayer() {
    if (!player_) return 0;
    savedState_ = playState_;
    ShowPlayerUnlessVisible();
    player_->Stop();
    return 0;
}

// Saves the state before pausing, which lets a later resume command bring the player back as it
// was. Does nothing while a player mode is set.
void CGraphicActive::HidePlayer() {
    if (!player_ || playerMode_ != 0) return;
    savedState_ = playState_;
    player_->Show(kHideCommand);
    player_->Pause();
}

// Unlike the commands, this ignores playerMode_ and leaves savedState_ alone. The player is shown
// before it starts and stopped before it is hidden.
void CGraphicActive::ShowAndPlay(bool play) {
    if (!player_) return;
    if (play) {
        player_->Show(kShowCommand);
        player_->Play();
    } else {
        player_->Stop();
        player_->Show(kHideCommand);
    }
}

// Flash is judged by its file header alone. A video that fails the picture probe still counts if
// it opens as sound. Any other kind is refused without opening the file.
bool CGraphicActive::CanPlay(const std::wstring& kind, const std::wstring& path) {
    if (kind == L"flash") {
        SwfHeader header;
        return ReadSwfHeaderFile(path, header);
    }
    if (kind != L"audio" && kind != L"video") return false;
    osmedia::VideoInfo picture;
    if (kind == L"video" && osmedia::ProbeVideo(path, picture)) return true;
    // The file is only opened, against a null sink, so the check needs no real sound output.
    osmedia::AudioPlayer sound(osmedia::MakeNullAudioSink());
    return sound.Open(path) == osmedia::OpenResult::Ok;
}

// --- IGraphicActive ---------------------------------------------------------------------------------

int32_t CGraphicActive::SetMediaPath(const wchar_t* path) {
    mediaPath_ = path ? path : L"";
    return 0;
}

int32_t CGraphicActive::SetMediaTag(int32_t tag) {
    mediaTag_ = tag;
    return 0;
}

int32_t CGraphicActive::SetPlayRect(const RECT* rect) {
    if (rect) SetBoundRect(rect->left, rect->top, rect->right, rect->bottom);
    return 0;
}

int32_t CGraphicActive::GetPlayRect(RECT* out) {
    if (out) GetBound(out, 1);
    return 0;
}

int32_t CGraphicActive::SetParent(HWND parent) {
    parentWindow_ = parent;
    // The shared frame surface is given the same window. The set-parent command in DoCommand
    // changes parentWindow_ only.
    pagemodel::SetSurfaceWindow(parent);
    return 0;
}

// Creates the player even without a parent window and passes the caller's option on, unlike
// PlayPlayer. It returns 1 when there is no player and does not touch savedState_.
int32_t CGraphicActive::Play(intptr_t option) {
    if (!player_) CreatePlayer(option);
    if (!player_) return 1;
    ShowPlayerUnlessVisible();
    player_->Play();
    return 0;
}

int32_t CGraphicActive::Pause() {
    return PausePlayer();
}

int32_t CGraphicActive::Stop() {
    return StopPlayer();
}

int32_t CGraphicActive::Activate(int32_t play, int32_t pageKey) {
    // Must be set before CreatePlayer, which passes the key to the new player.
    pageKey_ = pageKey;
    if (!player_ && parentWindow_) CreatePlayer(0);
    if (player_ && playerMode_ == 0) {
        savedState_ = playState_;
        ShowPlayerUnlessVisible();
    }
    if (play && player_) player_->Play();
    return 0;
}

int32_t CGraphicActive::SetOffset(int32_t x, int32_t y) {
    // Only stored here; the window moves at the next PlacePlayer, whereas the set-offset command
    // moves it at once.
    playerOffsetX_ = x, playerOffsetY_ = y;
    return 0;
}

int32_t CGraphicActive::SetZoom(float zoom) {
    // Written as a negation so that a zoom that is not a number is refused along with negative
    // ones; zero is accepted.
    if (!(zoom >= 0)) return 1;
    playerZoom_ = zoom;
    return 0;
}

int32_t CGraphicActive::Close() {
    // Closing comes first, while player_ still points to the player.
    ClosePlayer();
    player_ = nullptr;
    mediaPath_.clear();
    return 0;
}

int32_t CGraphicActive::SetWindowRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    windowRect_ = RECT{left, top, right, bottom};
    return 0;
}

// --- commands ---------------------------------------------------------------------------------------

int32_t CGraphicActive::DoCommand(int32_t code, void* data, intptr_t) {
    switch (code) {
        case GCMD_MEDIA_PLAY:
        case GCMD_MEDIA_PLAY_388:
            return PlayPlayer();
        case GCMD_MEDIA_PAUSE:
            return PausePlayer();
        case GCMD_MEDIA_STOP:
            return StopPlayer();
        case GCMD_MEDIA_HIDE:
            HidePlayer();
            return 0;
        case GCMD_MEDIA_RESUME: {
            // The commands below overwrite savedState_ with the current state, so the value is
            // kept here and put back afterwards. 1 plays, 2 pauses and 3 stops; any other value
            // changes nothing.
            const int32_t saved = savedState_;
            if (saved == 1) DoCommand(GCMD_MEDIA_PLAY, data, 0);
            if (saved == 2) DoCommand(GCMD_MEDIA_PAUSE, data, 0);
            if (saved == 3) DoCommand(GCMD_MEDIA_STOP, data, 0);
            savedState_ = saved;
            return 0;
        }
        case GCMD_MEDIA_SET_PARENT:
            parentWindow_ = static_cast<HWND>(data);
            return 0;
        case GCMD_MEDIA_CREATE_PLAYER:
            return CreatePlayer(0);
        case GCMD_MEDIA_DESTROY_PLAYER:
            OnPlayerReleased();
            return 0;
        case GCMD_MEDIA_SAVE_FRAME: {
            const auto* path = static_cast<const wchar_t*>(data);
            if (!player_ || !path || !*path) return -1;
            // The size comes from the player window, so the saved frame follows the zoom; the
            // player's own bar is taken off the height.
            RECT r = PlayerWindowRect();
            r.bottom -= player_->GetBarHeight();
            return player_->SaveFrame(r.right - r.left, r.bottom - r.top, path) ? 0 : -1;
        }
        case GCMD_MEDIA_VIDEO_AREA: {
            auto* out = static_cast<RECT*>(data);
            if (!out || !player_) return -1;
            *out = VideoArea();
            out->bottom -= player_->GetBarHeight();
            return 0;
        }
        case GCMD_MEDIA_DRAW_FRAME: {
            auto* g = static_cast<Graphics*>(data);
            if (!g || !player_) return -1;
            RECT r{};
            GetBound(&r, 1);
            r.bottom -= player_->GetBarHeight();
            HBITMAP bitmap = player_->GetFrameBitmap(r.right - r.left, r.bottom - r.top);
            if (!bitmap) return -1;
            std::unique_ptr<Bitmap> picture(Bitmap::FromHBITMAP(bitmap, nullptr));
            if (picture) g->DrawImage(picture.get(), int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
            return 0;
        }
        case GCMD_MEDIA_SET_OFFSET: {
            // The pointer itself carries the offset, x in the low 16 bits and y in the high 16,
            // both signed: 0xFFF60014 gives x 20 and y -10.
            const auto packed = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
            playerOffsetX_ = static_cast<int16_t>(packed & 0xFFFF);
            playerOffsetY_ = static_cast<int16_t>(packed >> 16);
            PlacePlayer();
            return 0;
        }
        case GCMD_MEDIA_SET_ZOOM: {
            const auto* zoom = static_cast<const float*>(data);
            // A missing, negative or non-numeric zoom is ignored, yet the command still reports 0.
            if (!zoom || !(*zoom >= 0)) return 0;
            playerZoom_ = *zoom;
            PlacePlayer();
            return 0;
        }
        // Accepted without effect; unknown codes get -1 instead.
        case GCMD_MEDIA_353:
        case GCMD_MEDIA_354:
            return 0;
        default:
            return -1;
    }
}

// The mode is set before the player is made and reset only after it is released, so code that runs
// inside either call still sees it.
void CGraphicActive::SetPlayerMode(int32_t mode) {
    if (mode) {
        playerMode_ = mode;
        CreatePlayer(0);
    } else {
        DestroyPlayer();
        playerMode_ = 0;
    }
}

// The player, zoom and offset are not copied here, so the clone does not drive the original's
// window; it can make its own player under the same parent. Null when no instance could be made.
IGraphicObject* CGraphicActive::Clone() {
    CGraphicActive* clone = NewInstance();
    if (!clone) return nullptr;
    CopyBaseTo(clone);
    clone->mediaPath_ = mediaPath_;
    clone->showBar_ = showBar_;
    clone->barHeight_ = barHeight_;
    clone->parentWindow_ = parentWindow_;
    clone->mediaTag_ = mediaTag_;
    return clone;
}

// --- drawing ----------------------------------------------------------------------------------------

void CGraphicActive::Draw(Graphics* g, const RECT* clip, int32_t flag) {
    // In mode 1 nothing is painted, not even what the base class draws.
    if (!g || playerMode_ == 1) return;
    // States 0, 1 and 4 paint the content. All states from 0 to 4 then add the frame, unless flag
    // is set, and the bar on top; other states get the base drawing alone.
    if (playState_ == 0 || playState_ == 1 || playState_ == 4) DrawContent(g);
    if (playState_ >= 0 && playState_ <= 4) {
        if (flag == 0) DrawFrameBitmap(g, clip, 0);
        DrawControlBar(g, clip, flag, 0.01f);
    }
    CGraphicObject::Draw(g, clip, flag);
}

void CGraphicActive::DrawControlBar(Graphics* g, const RECT* clip, int32_t flag, float progress) {
    RECT bound{};
    GetBound(&bound, 1);
    if (!showBar_ || bound.right <= bound.left || bound.bottom <= bound.top) return;
    const GraphicsState saved = g->Save();
    if (flag) g->SetSmoothingMode(SmoothingModeAntiAlias);
    if (clip) g->IntersectClip(Rect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
    g->IntersectClip(Rect(bound.left, bound.top, bound.right - bound.left, bound.bottom - bound.top));
    // The bar area starts 10 pixels higher than barHeight_ alone would put it.
    const RECT bar{bound.left, bound.bottom - barHeight_ - 10, bound.right, bound.bottom};
    const int w = bar.right - bar.left, h = bar.bottom - bar.top;
    DrawPicture(g, kBarBackground, bar.left, bar.top, w, h);
    if (playState_ == 1)
        DrawPicture(g, kBarPaused, bar.left, bar.top, 37, 38);
    else
        DrawPicture(g, kBarPlay, bar.left, bar.top, 37, h);
    DrawPicture(g, kBarStop, bar.left + 47, bar.top, 37, h);
    // The track begins 94 pixels in and ends 10 before the right edge, hence 104. A bar of that
    // width or less gets no track, because DrawPicture skips it.
    const int track = w - 104;
    DrawPicture(g, kBarTrack, bar.left + 94, bar.top + 15, track, 10);
    // Truncating the remaining part rounds the fill up: with a track of 296 and a progress of
    // 0.01, 293.04 becomes 293 and 3 pixels are filled, so a small progress stays visible.
    const int filled = track - static_cast<int>((1 - progress) * track);
    DrawPicture(g, kBarFill, bar.left + 94, bar.top + 15, filled, 10);
    g->Restore(saved);
}

void CGraphicActive::DrawFrameBitmap(Graphics* g, const RECT* clip, int32_t flag) {
    HBITMAP bitmap = GetFrameBitmap();
    if (!bitmap || !g) return;
    const RECT area = VideoArea();
    std::unique_ptr<Bitmap> picture(Bitmap::FromHBITMAP(bitmap, nullptr));
    const GraphicsState saved = g->Save();
    ApplyTransform(g);
    if (clip) g->IntersectClip(Rect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
    if (flag) g->SetSmoothingMode(SmoothingModeAntiAlias);
    if (picture) g->DrawImage(picture.get(), int(area.left), int(area.top), int(area.right - area.left), int(area.bottom - area.top));
    g->Restore(saved);
    // The handle is released here, so GetFrameBitmap has to return one that nothing else goes on
    // using.
    DeleteObject(bitmap);
}

// --- reading and writing ----------------------------------------------------------------------------

int32_t CGraphicActive::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    CGraphicObject::ReadSvg(context);
    bool present = false;
    const std::wstring href = pagemodel::AttributeText(context, L"xlink:href", &present);
    // A missing path, or one of 260 characters or more, leaves mediaPath_ and the parent window as
    // they were, but the object still counts as read.
    if (!present || href.size() >= 260) return 1;
    // The file must lie inside the document's folder.
    const std::wstring inside =
        pagemodel::ResolveReadPath(context, href, 0, 1, pagemodel::ResolverAnswer::InResolveMode);
    if (inside.empty()) return 1;
    mediaPath_ = inside;
    // The view is the parent, and the window the frame surface shows in.
    if (ViewWindowFn view = pagemodel::Module().viewWindow) SetParent(view());
    return 1;
}

// The object's element, so that a document saved with media keeps them: its class, bound and the file
// inside the document's folder.
int32_t CGraphicActive::WriteSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 1;
    std::wstring shortPath;
    const std::wstring folded = os::FoldCase(mediaPath_), folder = os::FoldCase(context->folder);
    // Media without a file inside the document folder gets no element at all, and the result is
    // still 1.
    if (mediaPath_.empty() || folder.empty() || folded.rfind(folder, 0) != 0) return 1;
    shortPath = mediaPath_.substr(context->folder.size());
    XmlNode element = pagemodel::AddElement(context, L"g");
    if (!element) return 1;
    pagemodel::ElementScope scope(context, element);
    CGraphicObject::WriteSvg(context);
    pagemodel::SetText(context, L"xmlns:xlink", pagemodel::kXlinkNamespace);
    pagemodel::SetText(context, L"xlink:href", shortPath);
    return 1;
}


// The file goes with the document when it lies in the document's media folders (sounds among them:
// the resource manager copies a sound there).
int32_t CGraphicActive::CollectAttachments(StringList& list) {
    CGraphicObject::CollectAttachments(list);
    std::wstring shortPath;
    for (const wchar_t* folder : {L"avmedia\\", L"flash\\", L"mediaboxmedia\\", L"sounds\\"}) {
        if (pagemodel::ShortPathUnder(mediaPath_, folder, shortPath) && !shortPath.empty()) {
            list.push_back(shortPath);
            // The first matching folder ends the search, so this object adds its media file once
            // at most.
            break;
        }
    }
    return 1;
}
