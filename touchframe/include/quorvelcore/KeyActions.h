#pragma once
// The key-action executor every key and pen event of the touch-frame program goes through (the custom
// keys form's TFormCustomKey::ExecuteKeyAction forwards here): it starts the whiteboard program, a
// file manager on the home folder, the on-screen keyboard or the calibration program, presses keys
// through the key injector, or raises the calibration request. Programs start with argument vectors.
#include <cstdint>
#include <string>
#include <vector>

namespace osdevice {
class KeyInjector;
}

namespace quorvel {

enum KEY_ACTION : int32_t {
    KEY_ACTION_WHITEBOARD = 1,
    KEY_ACTION_EXPLORER = 2,
    KEY_ACTION_WINDOWS_KEY = 3,
    KEY_ACTION_ON_SCREEN_KEYBOARD = 4,
    KEY_ACTION_CALIBRATION = 5,
    KEY_ACTION_PAGE_UP = 8,
    KEY_ACTION_PAGE_DOWN = 9,
    KEY_ACTION_AIMTRUE = 100,
};

// What the actions ask of the system; tests put a recording one in place.
class IKeyActionSystem {
public:
    virtual ~IKeyActionSystem() = default;
    // The id of the first process whose executable file name is exactly `name`, or -1.
    virtual int FindProcessByName(const std::string& name) = 0;
    // A program name without "/" is looked up on PATH; false when it cannot be started.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;
    virtual bool OpenFolder(const std::string& folder) = 0;
};
void SetKeyActionSystem(IKeyActionSystem* system);  // null: the real one
void SetKeyInjector(osdevice::KeyInjector* injector);  // null: key actions press nothing

struct KeyActionSettings {
    std::string whiteboardProgram;            // empty: "whiteboard" beside this program
    std::string onScreenKeyboard = "onboard";  // a path, or a name looked up on PATH
};
void SetKeyActionSettings(const KeyActionSettings& settings);
KeyActionSettings GetKeyActionSettings();
std::string WhiteboardProgramPath();

// `arguments` are blank-separated words ("-NormalPen -Red"), or null.
void ExecuteKeyAction(int32_t action, const char* arguments);
void StartOnScreenKeyboard();
int FindProcessByName(const char* name);

// Set by action 5, cleared by the calibration-request watcher.
int32_t GetCalibrationRequested();
void SetCalibrationRequested(int32_t value);

}  // namespace quorvel
