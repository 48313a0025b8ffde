// CGraphicAudio: a sound on the page, played by the media player component ("mediabox", loaded by name
// on first use and kept while any of its players exists).
#include "oscore/Library.h"
#include "pagemodel/GraphicMedia.h"

namespace {

struct MediaLibrary {
    HMODULE module = nullptr;
    int players = 0;
};

MediaLibrary& Library() {
    static MediaLibrary library;
    return library;
}

}  // namespace

// The object's player goes with it; the library stays loaded for the players of other objects.
CGraphicAudio::~CGraphicAudio() {
    if (!player_) return;
    player_->Release();
    player_ = nullptr;
    if (Library().players > 0) --Library().players;
}

int CGraphicAudio::PlayersMade() {
    return Library().players;
}

bool CGraphicAudio::LibraryLoaded() {
    return Library().module != nullptr;
}

void CGraphicAudio::ScaleBy(float fx, float) {
    CGraphicObject::ScaleBy(fx, 1.0f);
    PlacePlayer();
}

void CGraphicAudio::ResizeBy(float dx, float dy) {
    if (dx == 0 && dy == 0) return;
    CGraphicObject::ResizeBy(dx, 0);
    PlacePlayer();
}

// A sound keeps its height: only the horizontal factor scales it.
void CGraphicAudio::ScaleAbout(float, float, float fx, float) {
    CGraphicObject::ScaleBy(fx, 1.0f);
    PlacePlayer();
}

int32_t CGraphicAudio::DoCommand(int32_t code, void* data, intptr_t extra) {
    CGraphicActive::DoCommand(code, data, extra);
    return 0;
}

void CGraphicAudio::SetBoundRect(int32_t left, int32_t top, int32_t right, int32_t) {
    bound_ = RECT{left, top, right, top + barHeight_ + 33};
}

void CGraphicAudio::ReleaseLibrary() {
    MediaLibrary& library = Library();
    if (library.players >= 2) {
        --library.players;
        return;
    }
    if (library.module) os::FreeLibraryHandle(library.module);
    library.module = nullptr;
    library.players = 0;
}

IMediaPlayer* CGraphicAudio::CreatePlayerObject(HWND parent, int32_t, intptr_t) {
    MediaLibrary& library = Library();
    if (!library.module) library.module = os::LoadLibraryByName(L"mediabox.dll");
    if (!library.module) return nullptr;
    ++library.players;
    auto create = reinterpret_cast<CreateMediaPlayerFn>(os::GetEntryByOrdinal(library.module, 1));
    IMediaPlayer* player = create ? create(L"CMediaPlayer") : nullptr;
    // The player gets the object's file in the player window's place, so that playing it is heard.
    if (player && parent && !mediaPath_.empty()) {
        const RECT window = PlayerWindowRect();
        player->Open(mediaPath_.c_str(), parent, &window);
    }
    return player;
}
