#pragma once
// The settings form: one frame's identity, touch mode and parameters; touch-mode changes and resets
// with the banner and their waits; the parameter save.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quorvelapp/DirectForm.h"
#include "quorvelapp/Forms.h"
#include "quorvelcore/DeviceRecord.h"
#include "quorvelcore/Machine.h"

namespace quorvel {

constexpr int kMaxCollectedTables = 10;

struct FrameInfoTexts {
    std::string version = "Unknown";
    std::string date = "Unknown";
    std::string serial = "Unknown";
};

class ConfigForm : public FormModel {
public:
    explicit ConfigForm(DirectForm& banner);

    void Show() override;  // FormShow: FillPanelList, the service area hidden
    void FillPanelList();
    void ShowPanelInfo();
    void ShowPanelValueTexts();  // the touch-mode caption and the feature answers of the panel
    void ApplyConfigTexts();
    void EnableSettingsControls(bool on);
    void SetFrameInfoTexts(int frame, const std::string& version, const std::string& date, const std::string& serial);
    FrameInfoTexts InfoTexts(int frame) const { return infoTexts_.at(frame); }

    // The touch-mode caption and the mode menu for a frame's mode, maximum points and flags.
    static std::wstring TouchModeCaption(uint8_t mode, int maxPoints, int pointCount, bool noSingleMode);
    void SpeedButtonTouchModeClick();  // fills the menu's items (visibility and captions)

    void TabSheetInfoShow();    // Default and Save hidden
    void TabSheetConfigShow();  // Default and Save shown
    void ButtonDefaultClick();
    void ButtonSaveClick();
    uint32_t ChangeTouchMode(int panel, uint8_t mode, uint8_t parameterByte);
    uint32_t ResetFrame();
    void ShowDrawTest();
    void SetDrawTest(class DrawTestForm* drawTest) { drawTest_ = drawTest; }

    // The service group: the chosen action of the radios, then the report of the collected tables.
    void ButtonControlRunClick();
    bool RunInitDevice(int repetitions, std::vector<_LIGHT_TABLE>& tables);
    bool RunCheckDevice(int repetitions, std::vector<_LIGHT_TABLE>& tables);
    void ButtonWriteInitClick();
    void AutoRepairBanner();
    void ShowCheckResult(const std::vector<_LIGHT_TABLE>& tables);
    const std::vector<ReportLine>& Report() const { return report_; }
    void OnKeyDown(unsigned vk) override;  // F2: ShowDrawTest; F4: ShowServiceArea
    // The service group, the address and AD labels and the report box, hidden whenever the form shows.
    void ShowServiceArea();
    std::vector<ReportLine> ReportLines(const std::string& control) const override;

    // The form's waits (DelayWithMessages); tests record them.
    void SetWaitForTests(std::function<void(uint32_t)> wait) { wait_ = std::move(wait); }

    int Panel() const { return panel_; }
    void SelectPanel(int panel);
    int panelCount = 0;
    std::wstring lastMessage;  // the last message shown by the form

private:
    // Restart of a frame after a mode change or reset, and the wait for its settings to come back.
    bool RestartAndWait(int panel);

    void SetRightKey(bool on);
    void ShowAddressLabels(const _DEVICE_INFO_BLOCK& info);
    bool RunTableAction(bool check, int repetitions, std::vector<_LIGHT_TABLE>& tables);
    void ReportStatus(const char* key, uint32_t colour);

    void Wait(uint32_t ms) { wait_(ms); }

    DirectForm& banner_;
    class DrawTestForm* drawTest_ = nullptr;
    std::function<void(uint32_t)> wait_ = [](uint32_t ms) { DelayWithMessages(ms); };
    std::vector<ReportLine> report_;
    int panel_ = 0;
    std::array<FrameInfoTexts, 4> infoTexts_{};
    uint8_t menuTag_ = 0;
};

}  // namespace quorvel
