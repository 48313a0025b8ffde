#include "quorvelcore/KeyActions.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "oscore/Process.h"
#include "osdevice/KeyInjector.h"
#include "quorvelcore/Folders.h"
#include "tracebook/Tracebook.h"

namespace quorvel {
namespace {

class SystemActions final : public IKeyActionSystem {
public:
    int FindProcessByName(const std::string& name) override { return os::FindProcessByName(name); }
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) override {
        return os::StartProcess(program, arguments) != nullptr;
    }
    bool OpenFolder(const std::string& folder) override { return os::OpenWithDefaultProgram(folder); }
};

std::atomic<IKeyActionSystem*> g_system{nullptr};
std::atomic<osdevice::KeyInjector*> g_keys{nullptr};
std::atomic<int32_t> g_calibrationRequested{0};
std::mutex g_settingsLock;
KeyActionSettings g_settings;

IKeyActionSystem& System() {
    static SystemActions real;
    IKeyActionSystem* s = g_system;
    return s ? *s : real;
}

std::vector<std::string> SplitArguments(const char* arguments) {
    std::vector<std::string> words;
    if (!arguments) return words;
    std::istringstream in(arguments);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

void Start(const std::string& program, const std::vector<std::string>& arguments) {
    if (!System().StartProgram(program, arguments))
        LogError("quorvel", __FILE__, __LINE__, "cannot start %s", program.c_str());
}

void PressKey(uint16_t virtualKey) {
    osdevice::KeyInjector* keys = g_keys;
    if (!keys) return;
    keys->Inject({virtualKey, true});
    keys->Inject({virtualKey, false});
}

void StartWhiteboard(const char* arguments) {
    const std::string program = WhiteboardProgramPath();
    const std::string name = std::filesystem::path(program).filename().string();
    if (System().FindProcessByName(name) != -1) return;  // it runs: the arguments are dropped
    Start(program, SplitArguments(arguments));
}

void OpenHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) System().OpenFolder(home);
}

}  // namespace

void SetKeyActionSystem(IKeyActionSystem* system) {
    g_system = system;
}

void SetKeyInjector(osdevice::KeyInjector* injector) {
    g_keys = injector;
}

void SetKeyActionSettings(const KeyActionSettings& settings) {
    std::lock_guard lock(g_settingsLock);
    g_settings = settings;
}

KeyActionSettings GetKeyActionSettings() {
    std::lock_guard lock(g_settingsLock);
    return g_settings;
}

std::string WhiteboardProgramPath() {
    const std::string configured = GetKeyActionSettings().whiteboardProgram;
    if (!configured.empty()) return configured;
    return (std::filesystem::path(QuorvelProgramFolder()) / "whiteboard").string();
}

void ExecuteKeyAction(int32_t action, const char* arguments) {
    switch (action) {
        case KEY_ACTION_WHITEBOARD:
            StartWhiteboard(arguments);
            break;
        case KEY_ACTION_EXPLORER:
            OpenHomeFolder();
            break;
        case KEY_ACTION_WINDOWS_KEY:
            PressKey(osdevice::VK_LWIN_KEY);
            break;
        case KEY_ACTION_ON_SCREEN_KEYBOARD:
            StartOnScreenKeyboard();
            break;
        case KEY_ACTION_CALIBRATION:
            g_calibrationRequested = 1;
            break;
        case KEY_ACTION_PAGE_UP:
            PressKey(osdevice::VK_PRIOR_KEY);
            break;
        case KEY_ACTION_PAGE_DOWN:
            PressKey(osdevice::VK_NEXT_KEY);
            break;
        case KEY_ACTION_AIMTRUE:
            Start((std::filesystem::path(QuorvelProgramFolder()) / "Aimtrue").string(), {});
            break;
        default:
            break;
    }
}

void StartOnScreenKeyboard() {
    const std::string keyboard = GetKeyActionSettings().onScreenKeyboard;
    if (!keyboard.empty()) Start(keyboard, {});
}

int FindProcessByName(const char* name) {
    return name ? System().FindProcessByName(name) : -1;
}

int32_t GetCalibrationRequested() {
    return g_calibrationRequested;
}

void SetCalibrationRequested(int32_t value) {
    g_calibrationRequested = value;
}

}  // namespace quorvel
