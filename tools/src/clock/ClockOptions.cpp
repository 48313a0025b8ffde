// "DigitalClock.ini" and what the end of a count-down starts.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "artbank/PicturePack.h"
#include "gadgetry/Clock.h"
#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"
#include "groundwork/PathUtil.h"
#include "oscore/Files.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Text.h"
#include "osmedia/Audio.h"

namespace gadgetry {
namespace {

constexpr unsigned kAlarmSound = 2010;

// Missing keys take the given defaults. The colour is a decimal COLORREF with red in the low byte:
// 33023 is 0x80FF, red 255 and green 128, an orange.
ClockFont ReadFont(const wchar_t* section, int height, const wchar_t* face, COLORREF colour, const std::wstring& file) {
    using namespace QuorvelUtil::FS;
    return ClockFont{GetProfileIntW(section, L"Height", height, file.c_str()),
                     GetProfileStringW(section, L"Font", face, file.c_str()).substr(0, 127),
                     COLORREF(GetProfileIntW(section, L"clr", int(colour), file.c_str()))};
}

// A stored time field: negative values read as 0, values at the limit and above as the largest.
int TimeField(const wchar_t* key, int fallback, int limit, const std::wstring& file) {
    const int value = QuorvelUtil::FS::GetProfileIntW(L"COUNTDOWN", key, fallback, file.c_str());
    // With a limit of 60, a stored 75 becomes 59 and -3 becomes 0.
    return std::clamp(value, 0, limit - 1);
}

// The alarm of the library's data pack, written once to a file the sound output can open.
std::wstring AlarmFile() {
    // Runs once, at the first alarm. A missing pack or sound gives an empty path, and that result
    // too is kept until the program ends, so no later alarm tries again.
    static const std::wstring path = [] {
        const auto pack = artbank::PicturePack::Open(os::ProgramFolder() + "/gadgetry.pack");
        const auto bytes = pack ? pack->Find(kAlarmSound, "WAVE") : std::nullopt;
        if (!bytes) return std::wstring();
        // A new file of this user's only, never one another user made ready under a name guessed ahead.
        const std::string file = os::WriteUniquePrivateFile(std::filesystem::temp_directory_path().string(),
                                                            "gadgetry-alarm-", ".wav", *bytes);
        return os::FromUtf8(file);
    }();
    return path;
}

class DesktopRunner final : public IClockEndRunner {
public:
    void PlayAlarm() override {
        const std::wstring file = AlarmFile();
        if (file.empty()) return;
        // Made at the first alarm and reused; StopAlarm before that has nothing to stop.
        if (!player_) player_ = std::make_unique<osmedia::AudioPlayer>();
        if (player_->Open(file) == osmedia::OpenResult::Ok) player_->Play();
    }
    void StopAlarm() override {
        if (player_) player_->Stop();
    }
    // The desktop's opener, the path a single argument: nothing of it reaches a shell.
    void OpenFile(const std::wstring& path) override { os::OpenWithDefaultProgram(os::ToUtf8(path)); }
    void PowerOff() override {
        // systemd-run starts the power-off from a timer of its own after 10 seconds, so it goes
        // ahead even if the clock has closed by then.
        os::StartProcess("/usr/bin/systemd-run", {"--on-active=10", "/usr/bin/systemctl", "poweroff"});
    }

private:
    std::unique_ptr<osmedia::AudioPlayer> player_;
};

// Not owned: the runner has to outlive its use here, and null brings the real one back.
IClockEndRunner* g_testRunner = nullptr;

}  // namespace

IClockEndRunner& ClockEndRunner() {
    static DesktopRunner runner;
    return g_testRunner ? *g_testRunner : runner;
}

void SetClockEndRunnerForTests(IClockEndRunner* runner) {
    g_testRunner = runner;
}

COptions::COptions() : path_(ProgramFile(L"DigitalClock.ini")) {
    using namespace QuorvelUtil::FS;
    digital = ReadFont(L"DIGITAL", 30, L"Arial", 16777215, path_);
    data = ReadFont(L"DATA", 18, L"宋体", 33023, path_);
    week = ReadFont(L"WEEK", 17, L"微软雅黑", 33023, path_);
    hours = TimeField(L"Hour", 0, 100, path_);
    minutes = TimeField(L"Minute", 1, 60, path_);
    seconds = TimeField(L"Second", 0, 60, path_);
    // Read unchecked: RunEndAction does nothing for an unknown value, and the settings page shows
    // it as the first choice.
    endAction = GetProfileIntW(L"COUNTDOWN", L"OVERDOTYPE", 0, path_.c_str());
    launchPath = GetProfileStringW(L"COUNTDOWN", L"LAUNCHAPP", L"", path_.c_str()).substr(0, 259);
    // The floor of 20 keeps a stored value from making the clock all but invisible; the window
    // limits the upper end to 255.
    trans = std::max(20, GetProfileIntW(L"COMM", L"Trans", 255, path_.c_str()));
}

// Updates memory and file together, so that the count-down's next Reset takes the new time from
// the fields without reading the file. Negative times become 0; the upper end is left to the
// caller.
void COptions::StoreCountDown(int h, int m, int s, int action, const std::wstring& launch) {
    using namespace QuorvelUtil::FS;
    hours = std::max(0, h);
    minutes = std::max(0, m);
    seconds = std::max(0, s);
    endAction = action >= 0 && action <= 3 ? action : END_ACTION_NONE;
    launchPath = launch.substr(0, 260);
    WriteProfileInt(L"COUNTDOWN", L"Hour", hours, path_.c_str());
    WriteProfileInt(L"COUNTDOWN", L"Minute", minutes, path_.c_str());
    WriteProfileInt(L"COUNTDOWN", L"Second", seconds, path_.c_str());
    WriteProfileInt(L"COUNTDOWN", L"OVERDOTYPE", endAction, path_.c_str());
    WriteProfileStringW(L"COUNTDOWN", L"LAUNCHAPP", launchPath.c_str(), path_.c_str());
}

// Stores alpha as given. A value under 20 holds for this run, but the constructor raises it to 20
// at the next start.
void COptions::StoreTrans(int alpha) {
    trans = alpha;
    QuorvelUtil::FS::WriteProfileInt(L"COMM", L"Trans", alpha, path_.c_str());
}

// Kept as text, since the integer reader cannot take a fraction; the window parses it and checks
// its range.
std::wstring COptions::ReadScale() const {
    return QuorvelUtil::FS::GetProfileStringW(L"COMM", L"Scale", L"1.3", path_.c_str()).substr(0, 10);
}

void COptions::WriteScale(float scale) const {
    QuorvelUtil::FS::WriteProfileStringW(L"COMM", L"Scale", Fixed(scale, 1).c_str(), path_.c_str());
}

}  // namespace gadgetry
