#pragma once
// The sound-effect player under test: the manual clock, tone files made by sox, and every file the
// player opens playing into a sink the test keeps (silent and clock-timed, or recording every sample).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "oscore/Clock.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osmedia/Audio.h"
#include "pagemodel/SoundPlayer.h"
#include "wbtesting/TempDir.h"
#include "wbtesting/Waits.h"

namespace pmtest {

class SoundRig {
public:
    enum class Sink { Timed, Recording };

    explicit SoundRig(Sink sink = Sink::Timed) : sink_(sink) {
        SoundPlayer::ShutDown();
        SoundPlayer::SetSinkFactoryForTests([this](const std::wstring& file) { return Opened(file); });
        os::SetClockForTests(&clock_);
    }
    ~SoundRig() {
        SoundPlayer::ShutDown();
        SoundPlayer::SetSinkFactoryForTests(nullptr);
        os::SetClockForTests(nullptr);
    }

    // A mono 8 kHz tone of that length, made by sox (a plain process, waited for without the clock).
    std::wstring Tone(const std::string& name, double seconds, int hertz = 440) {
        const std::filesystem::path file = folder_ / name;
        auto sox = os::StartProcess("sox", {"-n", "-r", "8000", "-c", "1", "-b", "16", file.string(), "synth",
                                            std::to_string(seconds), "sine", std::to_string(hertz)});
        EXPECT_NE(sox, nullptr);
        if (sox) {
            os::WaitForSingleObject(*sox, os::kInfinite);
            EXPECT_EQ(sox->ExitCode(), 0u) << name;
        }
        return os::FromUtf8(file.string());
    }
    std::wstring Path(const std::string& name) const { return os::FromUtf8((folder_ / name).string()); }

    // Moves the clock in small steps until the condition holds (the worker runs on its own thread).
    bool RunUntil(const std::function<bool()>& condition) {
        return wbtesting::WaitUntil(condition, [this] { clock_.Advance(10); });
    }
    // Lets the worker make several passes, so that a request it should ignore has had its chance. Nothing
    // is to happen, so there is no event to wait for: the time given is the check.
    void RunPasses(int passes) {
        for (int i = 0; i < passes * 5; ++i) {
            clock_.Advance(10);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    std::vector<std::wstring> OpenedNames() const {
        std::lock_guard guard(lock_);
        std::vector<std::wstring> names;
        for (const auto& file : opened_) names.push_back(file.substr(file.find_last_of(L'/') + 1));
        return names;
    }
    size_t OpenedCount() const {
        std::lock_guard guard(lock_);
        return opened_.size();
    }
    std::shared_ptr<osmedia::RecordingAudioSink> LastRecording() const {
        std::lock_guard guard(lock_);
        return recordings_.empty() ? nullptr : recordings_.back();
    }
    os::ManualClock& clock() { return clock_; }

private:
    std::shared_ptr<osmedia::AudioSink> Opened(const std::wstring& file) {
        std::lock_guard guard(lock_);
        opened_.push_back(file);
        if (sink_ == Sink::Timed) return osmedia::MakeNullAudioSink();
        recordings_.push_back(std::make_shared<osmedia::RecordingAudioSink>());
        return recordings_.back();
    }

    Sink sink_;
    wbtesting::TempDir folderOwner_;
    std::filesystem::path folder_ = folderOwner_.path();
    os::ManualClock clock_;
    mutable std::mutex lock_;
    std::vector<std::wstring> opened_;
    std::vector<std::shared_ptr<osmedia::RecordingAudioSink>> recordings_;
};

}  // namespace pmtest
