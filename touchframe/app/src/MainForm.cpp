/*
 * Runs the program's main window: it owns the tray icon, the menus and the other forms, and turns
 * menu picks, hotkeys, timers and display changes into calls on them. Tray menu, button and
 * language picks meet in one command switch. Worker threads reach the forms through a blocking
 * call into the window's thread, so form state is changed there. The expected order is
 * construction, then FormCreateQuorvelDevice, which loads settings and language, then
 * StartThreads; the destructor stops those threads before the window goes. Connection changes end
 * in ShowStateNow, which keeps the icon, the hint, the enabled commands and the shared state
 * message in step.
 */
#include "quorvelapp/MainForm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "oscore/Text.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Menus.h"
#include "osui/Messages.h"
#include "osui/ScreenWatch.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/ScreenForm.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/EdgeKeys.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/PenTray.h"
#include "quorvelcore/ShareMemory.h"
#include "quorvelcore/Transport.h"
#include "quorvelcore/UserConfig.h"
#include "tracebook/Tracebook.h"

namespace quorvel {

// Each row ties a language file key to a menu command, a button name and a built-in caption.
// Command 0 marks the language row: it opens a submenu and has no command of its own, and
// SetTrayItemText treats 0 as the item at position 0.
const TrayText kTrayTexts[5] = {
    {"PopupMenuTrayShowLanguage", 0, "ButtonLanguage", L"Language"},
    {"PopupMenuTrayDirect", CMD_DIRECT, "ButtonDirect", L"Direct"},
    {"PopupMenuTrayConfig", CMD_CONFIG, "ButtonConfig", L"Config"},
    {"PopupMenuTrayAbout", CMD_ABOUT, "ButtonAbout", L"About"},
    {"PopupMenuTrayExit", CMD_EXIT, "ButtonExit", L"Exit"},
};

namespace {

constexpr int32_t kEnglishAustralia = 3081;
constexpr UINT kWmSettingChange = 26;
constexpr uintptr_t kClusterBlinkTimer = 1;
constexpr uintptr_t kDrawTestTimer = 2;
constexpr int kMakerLabelsHotKey = 1;

// The trailing slash lets callers append a file name directly.
std::string LanguageFolder() { return QuorvelProgramFolder() + "/Language/"; }

// These records have static storage, so the pointers kept in threads_ stay valid for as long as
// the form exists.
_THREAD_CONTROL_INFO g_keeper, g_presence, g_connect, g_calibration;

// True when Qt is told to draw without a screen. A message box could not be dismissed there and
// would block the program, so ShowProgramMessage only prints.
bool Offscreen() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && std::strcmp(platform, "offscreen") == 0;
}

}  // namespace

// The text is printed and flushed before the box opens, because MessageBoxW does not return until
// someone closes it.
void ShowProgramMessage(const std::wstring& text) {
    std::printf("touch: %s\n", os::ToUtf8(text).c_str());
    std::fflush(stdout);
    if (!Offscreen()) MessageBoxW(nullptr, text.c_str(), L"touch", MB_OK | MB_TOPMOST);
}

// Fills the 64-byte block that ShowStateNow puts into shared memory. Byte 1 is 0x20 when device 0
// is connected and 0x21 otherwise. Numbers are stored low byte first: a product date of 0x1234
// gives 0x34 in byte 26 and 0x12 in byte 27, and the low three bytes of the serial follow in 28 to
// 30.
std::array<uint8_t, 64> BuildStateMessage() {
    std::array<uint8_t, 64> m{};
    m[1] = GetDeviceState(0) == DEVICE_CONNECTED ? 0x20 : 0x21;
    const auto info = GetDeviceInfo(0);
    if (!info) {
        // Without device information bytes 3 to 63 are filled with 0xFF (3 + 61 = 64), so a reader
        // can tell this from a device whose values are zero.
        std::memset(m.data() + 3, 0xFF, 61);
        return m;
    }
    m[26] = static_cast<uint8_t>(info->productDate & 0xFF);
    m[27] = static_cast<uint8_t>(info->productDate >> 8);
    for (int i = 0; i < 3; ++i) m[28 + i] = static_cast<uint8_t>(info->productSerial >> (8 * i));
    return m;
}

// The window is created first because the tray owner, the menus' command target and both timers
// need its handle. Messages can arrive from that point on, while the form pointers are still null,
// which is why WindowProc and OnTimer test them.
MainForm::MainForm() {
    CreateEx(0, nullptr, L"FormMain", WS_POPUP, RECT{0, 0, 483, 60}, nullptr, 0);
    SetDoubleClickTime(700);
    ShareMemoryMap();
    trayMenu_ = CreatePopupMenu();
    languageMenu_ = CreatePopupMenu();
    AppendMenuW(trayMenu_, MF_POPUP, reinterpret_cast<uintptr_t>(languageMenu_), L"Language");
    AppendMenuW(trayMenu_, MF_STRING, CMD_DIRECT, L"Direct");
    AppendMenuW(trayMenu_, MF_STRING, CMD_CONFIG, L"Config");
    AppendMenuW(trayMenu_, MF_STRING, CMD_ABOUT, L"About");  // Diagnose stays hidden: not in the menu
    AppendMenuW(trayMenu_, MF_STRING, CMD_EXIT, L"Exit");
    popupLanguage_ = CreatePopupMenu();
    AppendMenuW(popupLanguage_, MF_STRING, CMD_LANGUAGE_EN, L"English");
    AppendMenuW(popupLanguage_, MF_STRING, CMD_LANGUAGE_SC, L"简体中文");
    AppendMenuW(popupLanguage_, MF_STRING, CMD_LANGUAGE_TC, L"繁體中文");
    for (const auto& t : kTrayTexts) {
        buttons_.Control(t.button).caption = t.caption;
        // The language row has command 0 and is skipped here; its button gets its own action after
        // the loop. The id is copied into the lambda because the loop variable does not outlive
        // the constructor.
        if (t.item) buttons_.SetAction(t.button, [this, id = t.item] { Command(id); });
    }
    buttons_.SetAction("ButtonLanguage", [this] { ButtonLanguageClick(); });
    tray_.SetIcon(1);
    tray_.SetMenu(trayMenu_);
    tray_.SetOwner(m_hWnd);
    tray_.SetClickHandler([this](POINT at) { TrayIconMeClick(at); });
    osui::SetScreenChangeHandler([this] { OnDisplayChange(); });
    osui::SetTrayCreatedHandler([this] { OnTaskbarCreated(); });
    SetFormShortcutHandler([this](unsigned vk, bool ctrl, bool alt) { OnShortcut(vk, ctrl, alt); });
    ::SetTimer(m_hWnd, kClusterBlinkTimer, DirectNewForm::kBlinkMs, nullptr);
    ::SetTimer(m_hWnd, kDrawTestTimer, DrawTestForm::kTimerMs, nullptr);
    // The forms in their creation order.
    password_ = std::make_unique<PasswordForm>();
    // Must exist before the settings form and the screen form, whose constructors take a reference
    // to it.
    direct_ = std::make_unique<DirectForm>();
    config_ = std::make_unique<ConfigForm>(*direct_);
    directNew_ = std::make_unique<DirectNewForm>();  // made before the screen form, which uses it
    screen_ = std::make_unique<ScreenForm>(*direct_, *directNew_);
    about_ = std::make_unique<AboutForm>();
    diagnose_ = std::make_unique<DiagnoseForm>();
    drawTest_ = std::make_unique<DrawTestForm>();
    blockedLights_ = std::make_unique<BlockedLightForm>();
    customKeys_ = std::make_unique<CustomKeyForm>();
    config_->SetDrawTest(drawTest_.get());
    screen_->openCustomKeys = [this] { ShowFormCentred(*customKeys_); };
    keyTest_ = std::make_unique<KeyTestForm>();
}

// The three handlers capture this form, so they are cleared before anything is torn down. The
// threads are stopped while the window still exists, since their routines may call RunOnMain. The
// window goes last because the hotkey and the tray icon are tied to its handle.
MainForm::~MainForm() {
    osui::SetScreenChangeHandler(nullptr);
    osui::SetTrayCreatedHandler(nullptr);
    SetFormShortcutHandler(nullptr);
    if (makerLabelsKey_) UnregisterHotKey(m_hWnd, kMakerLabelsHotKey);
    for (auto* record : threads_) StopControlThread(*record);
    tray_.Hide();
    // Destroying the tray menu also destroys the language submenu attached to it. The popup of the
    // language button is attached to no menu and needs its own call.
    DestroyMenu(trayMenu_);
    DestroyMenu(popupLanguage_);
    DestroyWindow();
}

// Runs the function on the thread that owns the window. From another thread SendMessage blocks
// until WindowProc has run it, so lambdas may capture the caller's locals by reference and results
// are ready on return. Before the window exists the function runs on the calling thread.
void MainForm::RunOnMain(const std::function<void()>& fn) {
    if (!m_hWnd || GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId()) {
        fn();
        return;
    }
    ::SendMessage(m_hWnd, WM_QUORVEL_CALL, 0, reinterpret_cast<LPARAM>(&fn));
}

LRESULT MainForm::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The pointer refers to the function object of a caller that is still blocked in SendMessage,
    // so it is valid here and must not be kept for later.
    if (msg == WM_QUORVEL_CALL) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 1;
    }
    if (msg == WM_HOTKEY && static_cast<int>(wParam) == kMakerLabelsHotKey) {
        // WM_HOTKEY carries the modifier flags in the low word of lParam and the virtual key in
        // the high word.
        OnShortcut(HIWORD(lParam), LOWORD(lParam) & MOD_CONTROL, LOWORD(lParam) & MOD_ALT);
        return 0;
    }
    // WM_GETMINMAXINFO can be sent while the window is being created, before the screen form is
    // made, hence the null test. Refreshing the options unticks the Custom and Senior boxes,
    // because what they offer depends on the display layout. Both messages still go on to the base
    // class.
    if (msg == kWmSettingChange || msg == WM_GETMINMAXINFO) {
        OnDisplayChange();
        if (screen_) screen_->RefreshCalibrationOptions(1);
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void MainForm::OnTimer(uintptr_t id) {
    if (id == kClusterBlinkTimer && directNew_ && directNew_->Visible()) {
        directNew_->PaintClusterTargets();
        directNew_->Show();  // repaints the window
    }
    if (id == kDrawTestTimer && drawTest_) drawTest_->Timer1Timer();
}

BOOL MainForm::OnCommand(WPARAM wParam, LPARAM) {
    Command(LOWORD(wParam));
    return TRUE;
}

// Common end point for the tray menu, the buttons and both language menus. Ids that match no case
// and lie outside the language range are ignored.
void MainForm::Command(UINT id) {
    switch (id) {
        case CMD_DIRECT: ShowFormCentred(*screen_); break;
        case CMD_CONFIG: ShowFormCentred(*config_); break;
        case CMD_ABOUT: ShowFormCentred(*about_); break;
        case CMD_DIAGNOSE: ShowFormCentred(*diagnose_); break;
        case CMD_BLOCKED_LIGHTS: blockedLights_->ShowForFrame0(); break;
        case CMD_EXIT:
            // _Exit ends the process without running destructors and need not flush stdio, so
            // pending output is written first.
            std::fflush(stdout);
            std::_Exit(0);
        case CMD_LANGUAGE_EN: SwitchLanguage(kEnglishAustralia); break;
        case CMD_LANGUAGE_SC: SwitchLanguage(2052); break;
        case CMD_LANGUAGE_TC: SwitchLanguage(1028); break;
        default:
            // A language item's id is CMD_LANGUAGE_FIRST plus its position in the language index:
            // CMD_LANGUAGE_FIRST + 2 becomes item 2.
            if (id >= CMD_LANGUAGE_FIRST && id < CMD_LANGUAGE_FIRST + kMaxLanguages)
                LanguageMenuItemClick(static_cast<int>(id - CMD_LANGUAGE_FIRST));
    }
}

void MainForm::TrayIconMeClick(POINT at) {
    // Windows closes a tray menu on an outside click only if its owner is the foreground window;
    // without this call the menu would stay open.
    SetForegroundWindow(m_hWnd);
    TrackPopupMenu(trayMenu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
}

void MainForm::ButtonLanguageClick() {
    POINT at{};
    if (!GetCursorPos(&at)) return;
    TrackPopupMenu(popupLanguage_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
}

// Places the form in the middle of the desktop on every showing, so an earlier position is lost.
// On a 1920 by 1080 desktop a 520 by 560 form lands at left 700, top 260.
void MainForm::ShowFormCentred(FormModel& form) {
    if (!form.Exists()) return;
    double width = 0, height = 0;
    GetDesktopSize(&width, &height);
    form.left = static_cast<int>(std::lround((width - form.width) / 2));
    form.top = static_cast<int>(std::lround((height - form.height) / 2));
    form.Show();
}

// Brings the tray, the commands and the shared message to one state. With withMessage set, a
// connected state is checked against device 0 and shown as disconnected if they disagree, so
// callers can pass DEVICE_CONNECTED just to refresh the display. A connecting state without
// withMessage also falls through to disconnected.
void MainForm::ShowStateNow(int32_t state, bool withMessage) {
    std::wstring hint;
    if (state == DEVICE_CONNECTED && (!withMessage || GetDeviceState(0) == DEVICE_CONNECTED)) {
        hint = LanguageTextOr("TrayIcoHintConnect", L"Connected");
        tray_.SetIcon(1);
        EnableDeviceCommands(DEVICE_CONNECTED, 1);
    } else if (state == CONNECTION_CONNECTING && withMessage) {
        hint = LanguageTextOr("TrayIcoHintConnectting", L"Connectting...");
        tray_.SetIcon(animation_);
        // Each connecting call moves the icon one step, running 2, 3, 4 and back to 2.
        animation_ = animation_ == 4 ? 2 : animation_ + 1;
        EnableDeviceCommands(DEVICE_DISCONNECTED, 1);
    } else {
        hint = LanguageTextOr("TrayIcoHintDisconnect", L"Disconnected");
        tray_.SetIcon(0);
        EnableDeviceCommands(DEVICE_DISCONNECTED, 1);
    }
    tray_.SetHint(hint);
    if (withMessage) {
        const auto message = BuildStateMessage();
        ShareMemoryWriteState(message.data());
    }
    if (hint != lastHint_) {  // after the state message, so a reader of the line finds it written
        lastHint_ = hint;
        std::printf("tray: %s\n", os::ToUtf8(hint).c_str());
        std::fflush(stdout);
    }
}

void MainForm::ShowConnectionState(int32_t state) {
    RunOnMain([&] { ShowStateNow(state, true); });
}

// Reduces any state other than connected to disconnected, so the connecting animation does not
// appear, and leaves the shared state message alone. It runs on the calling thread, unlike
// ShowConnectionState.
void MainForm::ShowTrayState(int32_t state) { ShowStateNow(state == DEVICE_CONNECTED ? state : DEVICE_DISCONNECTED, false); }

// Both conditions must hold: any flag other than 1 switches the commands off even for a connected
// device, which is how startup greys them out.
void MainForm::EnableDeviceCommands(int32_t state, int flag) {
    const bool on = flag == 1 && state == DEVICE_CONNECTED;
    for (UINT id : {CMD_DIRECT, CMD_CONFIG}) EnableMenuItem(trayMenu_, id, on ? MF_ENABLED : MF_GRAYED);
    buttons_.Control("ButtonDirect").enabled = on;
    buttons_.Control("ButtonConfig").enabled = on;
    if (config_) config_->EnableSettingsControls(on);
}

// Changes a caption by removing the item and inserting a new one at the same position. An id that
// is not in the menu changes nothing.
void MainForm::SetTrayItemText(UINT id, const std::wstring& text) {
    const int count = GetMenuItemCount(trayMenu_);
    for (int i = 0; i < count; ++i) {
        if (GetMenuItemID(trayMenu_, i) != id && !(id == 0 && i == 0)) continue;
        // Read before the removal, because the greyed state would be lost with the old item.
        const UINT state = GetMenuState(trayMenu_, static_cast<UINT>(i), MF_BYPOSITION);
        // RemoveMenu detaches a submenu without destroying it, so languageMenu_ can be inserted
        // again below. DeleteMenu would destroy it.
        RemoveMenu(trayMenu_, static_cast<UINT>(i), MF_BYPOSITION);
        if (id == 0)
            InsertMenuW(trayMenu_, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<uintptr_t>(languageMenu_), text.c_str());
        else
            InsertMenuW(trayMenu_, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING | (state & MF_GRAYED), id, text.c_str());
        return;
    }
}

void MainForm::ApplyMainTexts() {
    for (const auto& t : kTrayTexts) {
        const auto text = GetLanguageText(t.key);
        // A key missing from the language file leaves the present caption in place.
        if (!text) continue;
        SetTrayItemText(t.item, *text);
        buttons_.Control(t.button).caption = *text;
    }
}

void MainForm::ApplyAllTexts() {
    ApplyMainTexts();
    config_->ApplyConfigTexts();
    screen_->ApplyScreenTexts();
    drawTest_->ApplyDrawTestTexts();
    customKeys_->ApplyCustomKeyTexts();
    about_->ApplyAboutTexts();
}

// One file can serve several language ids, so more than one item may end up checked. A null file
// clears the marks.
void MainForm::MarkLanguageItems(const _LANGUAGE_FILE_INFO* file) {
    const auto& index = GetLanguageIndex();
    for (uint32_t i = 0; i < index.languageCount && i < index.fileCount; ++i) {
        bool served = false;
        for (uint32_t j = 0; file && j < file->lcidCount; ++j)
            served = served || file->lcids[j] == static_cast<uint32_t>(index.languages[i].lcid);
        CheckMenuItem(languageMenu_, CMD_LANGUAGE_FIRST + i, served ? MF_CHECKED : MF_UNCHECKED);
    }
}

bool MainForm::LoadLanguageFor(int32_t lcid) {
    const auto* file = FindLanguageFileByLcid(static_cast<uint32_t>(lcid));
    return file && LoadLanguageFile(LanguageFolder() + file->FileName) == 1;
}

// Handles a pick in the tray's language submenu. The file is loaded before the marks and the saved
// setting change, so a failed load leaves both as they were.
void MainForm::LanguageMenuItemClick(int item) {
    const auto& index = GetLanguageIndex();
    if (item < 0 || static_cast<uint32_t>(item) >= index.fileCount) return;
    const int32_t lcid = index.languages[item].lcid;
    if (!FindLanguageFileByLcid(static_cast<uint32_t>(lcid))) return;
    direct_->narrowTextFlag = NarrowTextFlagFor(lcid);
    if (!LoadLanguageFor(lcid)) {
        ShowProgramMessage(L"Less Language File");
        return;
    }
    for (uint32_t i = 0; i < index.fileCount; ++i) CheckMenuItem(languageMenu_, CMD_LANGUAGE_FIRST + i, MF_UNCHECKED);
    CheckMenuItem(languageMenu_, CMD_LANGUAGE_FIRST + item, MF_CHECKED);
    // The edit is made on a local copy and counts only once SetUserConfig hands it back, which
    // must come before the save.
    auto config = GetUserConfig();
    config.LanguageNum = lcid;
    SetUserConfig(config);
    SaveUserConfig(nullptr);
    LoadUserConfig(0);
    ApplyAllTexts();
    // Redoes the hint in the new language; ShowStateNow checks whether device 0 really is
    // connected.
    ShowStateNow(DEVICE_CONNECTED, true);
}

// Serves the language button's popup, whose items carry fixed language ids instead of index
// positions. An id that no language file covers is ignored without a message.
void MainForm::SwitchLanguage(int32_t lcid) {
    if (!FindLanguageFileByLcid(static_cast<uint32_t>(lcid))) return;
    if (!LoadLanguageFor(lcid)) {
        ShowProgramMessage(L"Less Language File");
        return;
    }
    ApplyAllTexts();
    ShowStateNow(DEVICE_CONNECTED, true);
    auto config = GetUserConfig();
    config.LanguageNum = lcid;
    SetUserConfig(config);
    SaveUserConfig(nullptr);
    LoadUserConfig(0);
}

// When the shell restarts, the new taskbar no longer holds the icon; hiding and showing adds it
// again.
void MainForm::OnTaskbarCreated() {
    tray_.Hide();
    tray_.Show();
}

void MainForm::OnDisplayChange() {
    EnumMonitors();
    ReadPrimaryScreenSize();
}

// Reached both from the global hotkey and from the forms' shortcut handler, so the key combination
// is tested here for both.
void MainForm::OnShortcut(unsigned vk, bool ctrl, bool alt) {
    if (vk != VK_F11 || !ctrl || !alt) return;
    // A closed about form opens to show them (its showing applies its own rule first).
    if (!about_->Visible()) ShowFormCentred(*about_);
    about_->ShowMakerLabels();
    std::printf("about: maker labels shown\n");
    std::fflush(stdout);
}

// Ctrl+Alt+F11 from anywhere on the desktop. When another program holds the combination it still
// works inside the program's own form windows (their shortcut handler).
void MainForm::RegisterMakerLabelsKey() {
    // The result is kept because the destructor may only unregister a key that was really
    // obtained. A refusal does not stop startup.
    makerLabelsKey_ = RegisterHotKey(m_hWnd, kMakerLabelsHotKey, MOD_CONTROL | MOD_ALT, VK_F11);
    std::printf(makerLabelsKey_ ? "hotkey: Ctrl+Alt+F11\n" : "hotkey: Ctrl+Alt+F11 is taken by another program\n");
    std::fflush(stdout);
}

void MainForm::ClosePassForms() {
    RunOnMain([&] {
        config_->Close();
        drawTest_->Close();
    });
}

void MainForm::UpdateMakerLabels() {
    RunOnMain([&] { about_->UpdateMakerLabels(); });
}

void MainForm::SetFrameInfoTexts(int frame, const std::string& version, const std::string& date,
                                 const std::string& serial) {
    RunOnMain([&] { config_->SetFrameInfoTexts(frame, version, date, serial); });
}

void MainForm::NoteConnectionPass() {
    RunOnMain([&] { diagnose_->NoteConnectionPass(); });
}

bool MainForm::CalibrationFormsExist() { return screen_ && direct_; }

// The request watcher's start reaches the main thread as a click of the screen form's Direct button.
void MainForm::StartCalibration() {
    // RunOnMain returns only when the click handler has finished, so the calling thread waits for
    // as long as that takes.
    RunOnMain([&] {
        ++calibrationRequests_;
        LogUser("quorvel", __FILE__, __LINE__, "calibration requested");
        screen_->Click("ButtonDirect");
    });
}

// Brings the program up in order: key layout and displays, device notification, tray, language
// index, user settings, then the language file named by those settings. A missing index, settings
// file or language file shows a message and returns false, leaving the later steps undone.
bool MainForm::FormCreateQuorvelDevice() {
    RegisterMakerLabelsKey();
    LoadEKeyLayout(nullptr);
    ReadPrimaryScreenSize();
    EnumMonitors();
    HidGuid guid;
    GetHidGuid(&guid);
    RegisterHidNotification(guid, m_hWnd);
    EnableDeviceCommands(DEVICE_DISCONNECTED, 0);
    tray_.Show();
    DelayWithMessages(50);
    ShowStateNow(DEVICE_DISCONNECTED, true);
    DelayWithMessages(50);
    LoadLanguageIndex(LanguageFolder() + "Language.ini");
    const auto& index = GetLanguageIndex();
    if (index.fileCount == 0) {
        ShowProgramMessage(L"Less Language File");
        return false;
    }
    // The items start with empty captions to reserve the ids; the names are filled in once the
    // language file has loaded.
    for (uint32_t i = 0; i < index.fileCount; ++i) AppendMenuW(languageMenu_, MF_STRING, CMD_LANGUAGE_FIRST + i, L"");
    DelayWithMessages(50);
    if (LoadUserConfig(1) != RESULT_OK) {
        ShowProgramMessage(L"Less UserConfig File");
        return false;
    }
    const int32_t lcid = GetUserConfig().LanguageNum;
    // A stored language number of 0 is treated like an unknown language and ends startup with the
    // message below.
    const auto* file = lcid ? FindLanguageFileByLcid(static_cast<uint32_t>(lcid)) : nullptr;
    if (!file || LoadLanguageFile(LanguageFolder() + file->FileName) != 1) {
        ShowProgramMessage(L"Less Language File");
        return false;
    }
    direct_->narrowTextFlag = NarrowTextFlagFor(lcid);
    SaveUserConfig(nullptr);
    LoadUserConfig(0);
    ApplyMainTexts();
    // Captions of the language items: the names of the language list, in its order.
    for (uint32_t i = 0; i < index.fileCount; ++i) {
        RemoveMenu(languageMenu_, i, MF_BYPOSITION);
        InsertMenuW(languageMenu_, i, MF_BYPOSITION | MF_STRING, CMD_LANGUAGE_FIRST + i, index.languages[i].name);
    }
    // Comes after the items are replaced, because newly inserted items start unchecked.
    MarkLanguageItems(file);
    ApplyAllTexts();
    CheckOsVersion();
    SetMaxTouchDevices(4);
    ResetDeviceStates();
    SetDeviceInfoSource(32);
    return true;
}

// Routines are assigned before their threads start, and connecting is enabled before the connect
// thread runs. The lambdas hold this form, so it must outlive the threads; filling threads_ lets
// the destructor stop them.
void MainForm::StartThreads() {
    StartReportThreads();
    InitTabletService();
    g_keeper.routine = [](_THREAD_CONTROL_INFO& r) { TabletServiceKeeper(r); };
    g_presence.routine = [](_THREAD_CONTROL_INFO& r) { DevicePresenceWatcher(r); };
    g_connect.routine = [this](_THREAD_CONTROL_INFO& r) { DeviceConnectThread(r, *this); };
    g_calibration.routine = [this](_THREAD_CONTROL_INFO& r) { CalibrationRequestWatcher(r, *this); };
    StartControlThread(g_keeper);
    StartControlThread(g_presence);
    SetConnectEnabled(true);
    DelayWithMessages(100);
    StartControlThread(g_connect);
    StartControlThread(g_calibration);
    threads_ = {&g_keeper, &g_presence, &g_connect, &g_calibration};
    CPenHolderManage::GetInstance().StartThreads();
}

}  // namespace quorvel
