#pragma once
// The invisible main form: the tray icon and its menus, the connection state in the tray and in the
// shared memory, the language switches, and the start-up sequence with the program's threads. Updates
// the background threads ask for run on the main thread (a cross-thread send to the form's window), in
// the order they are asked.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "osui/TrayIcon.h"
#include "osui/Window.h"
#include "quorvelapp/AboutForm.h"
#include "quorvelapp/Connection.h"
#include "quorvelapp/DirectForm.h"
#include "quorvelapp/Forms.h"
#include "quorvelapp/ServiceForms.h"
#include "quorvelapp/SmallForms.h"

namespace quorvel {

class ConfigForm;
class ScreenForm;

constexpr UINT WM_QUORVEL_CALL = 0x8000 + 0x31;  // WM_APP + 0x31: lParam a std::function<void()>*

// Menu command ids of the tray and language menus.
enum MainCommand : UINT {
    CMD_DIRECT = 101,
    CMD_CONFIG,
    CMD_DIAGNOSE,
    CMD_ABOUT,
    CMD_EXIT,
    CMD_LANGUAGE_EN,
    CMD_LANGUAGE_SC,
    CMD_LANGUAGE_TC,
    CMD_BLOCKED_LIGHTS,  // no menu item: for scripts and tests
    CMD_LANGUAGE_FIRST = 200,  // + item index of the language index
};

// The state message handed to the shared memory (bytes 0..63).
std::array<uint8_t, 64> BuildStateMessage();

class MainForm : public CWnd, public ConnectionUi {
public:
    MainForm();
    ~MainForm() override;

    // Start-up sequence; false after its message when the program must end ("Less Language File",
    // "Less UserConfig File").
    bool FormCreateQuorvelDevice();
    void StartThreads();

    // ConnectionUi: each runs on the main thread.
    void ShowConnectionState(int32_t state) override;
    void ClosePassForms() override;
    void UpdateMakerLabels() override;
    void SetFrameInfoTexts(int frame, const std::string& version, const std::string& date,
                           const std::string& serial) override;
    void NoteConnectionPass() override;
    bool CalibrationFormsExist() override;
    void StartCalibration() override;

    void ShowTrayState(int32_t state);
    void EnableDeviceCommands(int32_t state, int flag);
    void ApplyMainTexts();
    void ApplyAllTexts();
    void LanguageMenuItemClick(int item);
    void SwitchLanguage(int32_t lcid);
    void TrayIconMeClick(POINT at);  // the tray menu at the cursor
    void ButtonLanguageClick();
    void OnTaskbarCreated();   // the desktop's notification area came back
    void OnDisplayChange();    // screens changed
    void OnShortcut(unsigned vk, bool ctrl, bool alt);  // Ctrl+Alt+F11 shows the about form's maker labels
    bool MakerLabelsKeyRegistered() const { return makerLabelsKey_; }
    void Command(UINT id);

    osui::TrayIcon& Tray() { return tray_; }
    HMENU TrayMenu() const { return trayMenu_; }
    HMENU LanguageSubmenu() const { return languageMenu_; }
    FormModel& Buttons() { return buttons_; }
    AboutForm& About() { return *about_; }
    DiagnoseForm& Diagnose() { return *diagnose_; }
    DirectForm& Direct() { return *direct_; }
    ConfigForm& Config() { return *config_; }
    ScreenForm& Screen() { return *screen_; }
    DirectNewForm& DirectNew() { return *directNew_; }
    DrawTestForm& DrawTest() { return *drawTest_; }
    BlockedLightForm& BlockedLights() { return *blockedLights_; }
    CustomKeyForm& CustomKeys() { return *customKeys_; }
    PasswordForm& Password() { return *password_; }
    int AnimationCounter() const { return animation_; }
    int CalibrationRequests() const { return calibrationRequests_; }

    // Runs `fn` on the form's thread and waits for it (at once when already there).
    void RunOnMain(const std::function<void()>& fn);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(uintptr_t id) override;

private:
    void ShowStateNow(int32_t state, bool withMessage);
    void SetTrayItemText(UINT id, const std::wstring& text);
    void MarkLanguageItems(const struct _LANGUAGE_FILE_INFO* file);
    bool LoadLanguageFor(int32_t lcid);
    void ShowFormCentred(FormModel& form);
    void RegisterMakerLabelsKey();

    osui::TrayIcon tray_;
    HMENU trayMenu_ = nullptr;
    HMENU languageMenu_ = nullptr;
    HMENU popupLanguage_ = nullptr;
    FormModel buttons_{L"FormMain"};
    std::unique_ptr<PasswordForm> password_;
    std::unique_ptr<DirectForm> direct_;
    std::unique_ptr<ConfigForm> config_;
    std::unique_ptr<ScreenForm> screen_;
    std::unique_ptr<AboutForm> about_;
    std::unique_ptr<DiagnoseForm> diagnose_;
    std::unique_ptr<DrawTestForm> drawTest_;
    std::unique_ptr<BlockedLightForm> blockedLights_;
    std::unique_ptr<DirectNewForm> directNew_;
    std::unique_ptr<CustomKeyForm> customKeys_;
    std::unique_ptr<KeyTestForm> keyTest_;
    std::wstring lastHint_;
    int animation_ = 2;
    int calibrationRequests_ = 0;
    bool makerLabelsKey_ = false;  // Ctrl+Alt+F11 registered as the desktop's hot key
    std::vector<_THREAD_CONTROL_INFO*> threads_;
};

// Texts of the main form's items with their language keys.
struct TrayText {
    const char* key;
    UINT item;
    const char* button;
    const wchar_t* caption;
};
extern const TrayText kTrayTexts[5];

void ShowProgramMessage(const std::wstring& text);  // the standard message dialog, caption "touch"

}  // namespace quorvel
