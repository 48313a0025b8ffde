#pragma once
// The screen form: the Basic page with its calibration options, the standard (four-target) and the
// accurate (twenty-target) calibration runs, and the failure banner. Runs block the calling thread
// between point waits; the waits keep window messages flowing.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "osui/Dialogs.h"
#include "quorvelcore/EdgeKeys.h"

#include "quorvelapp/DirectForm.h"
#include "quorvelapp/Forms.h"
#include "quorvelcore/DeviceRecord.h"

namespace quorvel {

enum ScreenPage { PAGE_BASIC = 1, PAGE_EKEY = 2, PAGE_SHORTCUT = 3 };

struct ScreenFormState {
    int32_t frameCount = 0;
    uint8_t edgeMarginOnAll = 1;
    uint8_t severalDisplays = 0;
};

// A run's target area on the desktop, screen pixels.
struct TargetArea {
    double left = 0, top = 0, width = 0, height = 0;
};

// A point wait that keeps the calling thread's window messages flowing.
uint32_t WaitPointPumping(int* frame, _TOUCH_SAMPLE* point);
// While one lives, Escape pressed anywhere in the program cancels the point wait (the target windows
// take no focus, so the key reaches whichever window has it). They nest.
class EscapeCancelsWait {
public:
    EscapeCancelsWait();
    ~EscapeCancelsWait();
    EscapeCancelsWait(const EscapeCancelsWait&) = delete;
    EscapeCancelsWait& operator=(const EscapeCancelsWait&) = delete;
};
// The EKey page's tab is shown only when the program's settings ask for it ([Screen] ShowEKeyPage=1).
bool EKeyPageWanted();
// Run mode (sub-code 18) to every enumerated frame.
void SendRunModeToAll();

// Area and seven screen bytes of one run; false for a combination that has none.
bool ChooseRunArea(int mode, int partition, int index, int parts, bool byHeight, TargetArea* area,
                   std::array<uint8_t, 7>* bytes);

// The five image positions of a cluster around (x, y).
void MakeTargetCluster(TargetPosition out[5], int x, int y);

struct KeyPoint {
    double x, y;
};
// Key positions from dwell points, light units. Keys run along y on Left and Right, along x on Top and
// Bottom; the band lies across the side.
void PlaceKeysBetweenEnds(_EKEY_SIDE_INFO& side, KeyPoint first, KeyPoint last);
void PlaceKeysOneByOne(_EKEY_SIDE_INFO& side, int sideIndex, const KeyPoint* points, int n);
// Shortest decimal text of a key size ("40", "12.5").
std::wstring KeySizeText(double value);

class ScreenForm : public FormModel {
public:
    ScreenForm(DirectForm& direct, DirectNewForm& cluster);

    void ApplyScreenTexts();
    void Show() override;
    void ShowPage(int page);
    void RefreshCalibrationOptions(uint8_t uncheck);
    int GetCalibrationChoice() const;
    void EnableCustomOptions(bool on);
    void EnableSeniorOptions(bool on);
    // Checks a radio (unchecking the others of its group) and runs its handler.
    void CheckRadio(const std::string& name);
    void SetChecked(const std::string& checkBox, bool checked);  // a check box click

    void ButtonDirectClick();
    void ButtonDirectAccurateClick();
    bool RunCornerCalibration(int mode, int partition, int index, int parts);
    bool RunAccurateCalibration();
    void ShowCalibrationMessage(uint32_t ms, const char* key, uint32_t colour);

    // Shortcut-key and EKey pages.
    void SendEdgeKeyOption(bool on);
    void EnableShortcutButtons(bool on);
    void EnableEKeyControls(bool on);
    void FillEKeyEdits();
    bool ValidateShortcutKeyCount(_EKEY_LAYOUT_INFO& copy);
    bool PositionShortcutKeysSimple();
    bool PositionShortcutKeysOneByOne();
    // A side's checks and positioning from the ShortCutKey page's edits, or the EKey page's.
    bool ValidateSideKeySettings(int side, _EKEY_SIDE_INFO& copy, bool ekeyPage = false);
    bool PositionSideKeys(int side, bool ekeyPage = false);
    void ButtonShortCutKeySimpleDirectClick();
    void ButtonShortCutKeyImportClick();
    void ButtonShortCutKeyExportClick();
    void SetEditText(const std::string& edit, const std::wstring& text);  // digits only, at most 2
    void OnEditChange(const std::string& control, const std::wstring& text) override;  // SetEditText

    // The EKey page: its lists, one-key positioning, the counts and sizes saved, import and export.
    void EnableEKeyButtons(bool on);
    void FillEKeyIndexList();
    bool DirectEKeyCurClick();
    bool DirectEKeyNextClick();
    bool ButtonEKeyConfigSaveClick();
    void ButtonEKeyImportClick();
    void ButtonEKeyExportClick();

    // What ButtonCustomKey opens (the custom keys form).
    std::function<void()> openCustomKeys;
    // Message boxes and file dialogs go through these (tests answer them).
    std::function<int(const std::wstring& text, const std::wstring& caption, UINT flags)> messageBox;
    std::function<std::optional<std::wstring>(const osui::FileDialogRequest&)> fileDialog;

    const ScreenFormState& State() const { return state_; }
    // The point slot a run waits for (-1 between waits); tests touch when it is set.
    std::atomic<int> awaitedSlot{-1};
    // The cluster target a run waits at (-1 between waits).
    std::atomic<int> awaitedTarget{-1};

private:
    void BuildBasicPage();
    void OnCustomClick();
    void OnSeniorClick();
    void OnRadio(const std::string& name);
    void OnPartitionList();
    static const char* RunEndText();
    bool WaitTargetPoint(int slot, int* frame, _TOUCH_SAMPLE* point);
    bool RunTargetCluster(int first, int slot, _TOUCH_SAMPLE slots[5]);
    void BuildKeyPages();
    void ApplyKeyPageTexts();
    void ShowKeyBanner();
    void SetKeyPrompt(const std::wstring& text);
    void CloseKeyBanner();
    bool CaptureShortcutEnds(KeyPoint points[4]);
    bool CaptureKeys(const std::wstring& sideWord, int n, KeyPoint* points, int* lastFrame);
    bool AskCountChange();
    void RefusedCount();
    void SaveAndSendLayout(const _EKEY_LAYOUT_INFO& layout, int frame);
    std::optional<std::wstring> AskFile(bool save);
    void ImportLayoutFile();
    void ExportLayoutFile();
    void WithButtonsOff(void (ScreenForm::*enable)(bool), void (ScreenForm::*action)());
    uint8_t lastEdgeKeyOn_ = 0xFF;  // the last option sent (0xFF: none yet)

    DirectForm& direct_;
    DirectNewForm& cluster_;
    ScreenFormState state_;
};

}  // namespace quorvel
