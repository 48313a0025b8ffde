#include "pagemodel/SoundPlayer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "groundwork/CommonDate.h"
#include "oscore/Text.h"
#include "osmedia/Audio.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kPollMs = 50;
constexpr size_t kSeriesStem = 6;  // "abcde." of "abcde.0.wav"

// Declared before the player, so that they outlive its worker when the library unloads.
std::mutex g_instanceLock;
SoundPlayer::SinkFactory g_sinkFactory;
std::unique_ptr<SoundPlayer> g_player;  // freed, and its worker joined, when the library unloads

size_t NameStart(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

// The series file of number n: exactly the stem, the number and then the end or an extension.
bool IsSeriesFile(const std::wstring& name, const std::wstring& candidate) {
    if (name.compare(0, candidate.size(), candidate) != 0) return false;
    return name.size() == candidate.size() || name[candidate.size()] == L'.';
}

std::vector<std::wstring> FolderNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    std::error_code error;
    const fs::path where = folder.empty() ? fs::path(".") : fs::path(os::ToUtf8(folder));
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        names.push_back(os::FromUtf8(it->path().filename().string()));
    }
    std::sort(names.begin(), names.end());  // a listing order that does not depend on the file system
    return names;
}

bool FileExists(const std::wstring& path) {
    std::error_code error;
    return fs::is_regular_file(fs::path(os::ToUtf8(path)), error);
}

}  // namespace

SoundPlayer* SoundPlayer::GetInstance() {
    std::lock_guard guard(g_instanceLock);
    if (!g_player) g_player.reset(new SoundPlayer);
    return g_player.get();
}

void SoundPlayer::ShutDown() {
    std::unique_ptr<SoundPlayer> player;
    {
        std::lock_guard guard(g_instanceLock);
        player = std::move(g_player);
    }
}

void SoundPlayer::SetSinkFactoryForTests(SinkFactory factory) {
    std::lock_guard guard(g_instanceLock);
    g_sinkFactory = std::move(factory);
}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
    quit_.Set();
    if (worker_.joinable()) worker_.join();
    CloseDevice();
}

bool SoundPlayer::Play(int32_t id, const std::wstring& path) {
    if (path.empty()) return false;
    // The volume is read here, on the caller's thread, where the configuration lives.
    const auto volume = static_cast<int32_t>(CCommonDate::GetInstance()->Cfg_GetEbookVolume());
    std::lock_guard guard(lock_);
    requestedPath_ = path;
    requestedId_ = id;
    requestedVolume_ = volume;
    newRequest_ = true;
    if (!threadStarted_) {
        threadStarted_ = true;
        worker_ = std::thread([this] { Run(); });
    }
    return true;
}

void SoundPlayer::Stop(int32_t id) {
    std::lock_guard guard(lock_);
    stopIds_.push_back(id);
    command_ = kStopIds;
}

void SoundPlayer::StopAll() {
    std::lock_guard guard(lock_);
    command_ = kStopAll;
}

int32_t SoundPlayer::PlayingId() const {
    std::lock_guard guard(lock_);
    return playingId_;
}

bool SoundPlayer::Sounding() const {
    std::lock_guard guard(lock_);
    return DeviceSounding();
}

bool SoundPlayer::DeviceSounding() const {
    return device_ && device_->IsOpen() && device_->Mode() == osmedia::PlayMode::Playing;
}

std::vector<std::wstring> SoundPlayer::SeriesOf(const std::wstring& path) {
    std::vector<std::wstring> files{path};
    const size_t start = NameStart(path);
    const std::wstring name = path.substr(start);
    if (name.size() < 8 || name.compare(kSeriesStem - 1, 2, L".0") != 0) return files;
    const std::wstring folder = path.substr(0, start);
    const std::wstring stem = name.substr(0, kSeriesStem);
    const std::vector<std::wstring> names = FolderNames(folder);
    for (int n = 1;; ++n) {
        const std::wstring candidate = stem + std::to_wstring(n);
        const auto found = std::find_if(names.begin(), names.end(),
                                        [&](const std::wstring& entry) { return IsSeriesFile(entry, candidate); });
        if (found == names.end()) return files;
        files.push_back(folder + *found);
    }
}

void SoundPlayer::Run() {
    while (os::WaitForSingleObject(quit_, kPollMs) == os::kWaitTimeout) Pass();
}

void SoundPlayer::Pass() {
    std::unique_lock guard(lock_);
    const int command = command_;
    newRequest_ = false;
    if (command == kStopAll) {
        command_ = kNone;
        playingId_ = -1;
        guard.unlock();
        CloseDevice();
        return;
    }
    if (command == kStopIds) {
        const bool stopPlaying = std::find(stopIds_.begin(), stopIds_.end(), playingId_) != stopIds_.end();
        stopIds_.clear();
        command_ = kNone;
        if (!stopPlaying) return;
        playingId_ = -1;
        guard.unlock();
        CloseDevice();
        return;
    }
    if (requestedId_ == -1 || requestedPath_.empty()) return;
    const std::wstring path = std::move(requestedPath_);
    requestedPath_.clear();
    const bool toggle = requestedId_ == playingId_ && DeviceSounding();
    if (!toggle) playingId_ = requestedId_;
    requestedId_ = -1;
    guard.unlock();
    CloseDevice();
    if (toggle) return;  // asking again for the sound that plays stops it
    files_ = SeriesOf(path);
    PlaySeries();
    files_.clear();
}

// Each file waits for the previous one to end; a new request or a stop drops the rest of the series.
bool SoundPlayer::PlaySeries() {
    for (const std::wstring& file : files_) {
        if (!WaitWhileSounding()) return false;
        if (!FileExists(file)) return false;
        std::shared_ptr<osmedia::AudioSink> sink;
        int32_t volume = 0;
        {
            std::lock_guard guard(g_instanceLock);
            if (g_sinkFactory) sink = g_sinkFactory(file);
        }
        {
            std::lock_guard guard(lock_);
            volume = requestedVolume_;
        }
        auto device = std::make_unique<osmedia::AudioPlayer>(std::move(sink));
        if (device->Open(file) == osmedia::OpenResult::Ok) {
            device->SetVolume(volume);
            device->PlayFrom(0);
        }
        CloseDevice();
        std::lock_guard guard(lock_);
        device_ = std::move(device);
    }
    return true;
}

bool SoundPlayer::WaitWhileSounding() {
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (newRequest_ || command_ != kNone) return false;
            if (!DeviceSounding()) return true;
        }
        if (os::WaitForSingleObject(quit_, kPollMs) != os::kWaitTimeout) return false;
    }
}

void SoundPlayer::CloseDevice() {
    std::unique_ptr<osmedia::AudioPlayer> device;
    {
        std::lock_guard guard(lock_);
        device = std::move(device_);
    }
    if (device) device->Close();
}
