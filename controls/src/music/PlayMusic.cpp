// The player's sound device: one osmedia audio player per opened file, on the output the process uses.
#include <mutex>

#include "osmedia/Audio.h"
#include "widgetry/MusicPlayer.h"

namespace {

std::mutex g_outputLock;
std::function<std::shared_ptr<osmedia::AudioSink>()> g_makeSink;
int g_nextDevice = 1;

std::shared_ptr<osmedia::AudioSink> MakeSink() {
    std::lock_guard lock(g_outputLock);
    return g_makeSink ? g_makeSink() : nullptr;
}

}  // namespace

namespace widgetry {
void SetMusicOutputForTests(std::function<std::shared_ptr<osmedia::AudioSink>()> makeSink) {
    std::lock_guard lock(g_outputLock);
    g_makeSink = std::move(makeSink);
}
}  // namespace widgetry

CPlayMusic::CPlayMusic() = default;

CPlayMusic::~CPlayMusic() {
    Stop();
}

BOOL CPlayMusic::Open(const std::wstring& path) {
    Stop();
    auto player = std::make_unique<osmedia::AudioPlayer>(MakeSink());
    const osmedia::OpenResult result = player->Open(path);
    m_bHeldNoSound = result == osmedia::OpenResult::NotMedia;
    if (result != osmedia::OpenResult::Ok) {
        // A missing file goes on to the next entry; a file that holds no sound leaves everything as it is.
        if (result == osmedia::OpenResult::FileNotFound && m_hNotifyWnd)
            ::PostMessage(m_hNotifyWnd, WM_PLAYER_NEXT_TRACK, 0, 0);  // posted: a chain of missing files never nests
        return FALSE;
    }
    player_ = std::move(player);
    m_nDeviceId = g_nextDevice++;
    return TRUE;
}

BOOL CPlayMusic::Resume() {
    return player_ && player_->Resume() ? TRUE : FALSE;
}

void CPlayMusic::SeekAndPlay(int seconds) {
    if (player_) player_->PlayFrom(static_cast<int64_t>(seconds) * 1000);
}

void CPlayMusic::SetVolume(int volume) {
    if (player_) player_->SetVolume(volume * 10);
}

void CPlayMusic::Stop() {
    if (player_) player_->Close();
    player_.reset();
    m_nDeviceId = -1;
}

BOOL CPlayMusic::Play() {
    return player_ && player_->PlayFrom(0) ? TRUE : FALSE;
}

void CPlayMusic::Pause() {
    if (player_) player_->Pause();
}

int64_t CPlayMusic::LengthMs() const {
    return player_ ? player_->LengthMs() : 0;
}

int64_t CPlayMusic::PositionMs() const {
    return player_ ? player_->PositionMs() : 0;
}
