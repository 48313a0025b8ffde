#pragma once
// The screen form: the Basic page with its calibration options, the standard (four-target) and the
// accurate (twenty-target) calibration runs, and the failure banner. Runs block the calling thread
// between point waits; the waits keep window messages flowing.
#include <array>
#include <atomic>
#include <cstdint>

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

// Area and seven screen bytes of one run; false for a combination that has none.
bool ChooseRunArea(int mode, int partition, int index, int parts, bool byHeight, TargetArea* area,
                   std::array<uint8_t, 7>* bytes);

// The five image positions of a cluster around (x, y).
void MakeTargetCluster(TargetPosition out[5], int x, int y);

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
    bool WaitTargetPoint(int slot, int* frame, _TOUCH_SAMPLE* point);
    bool RunTargetCluster(int first, int slot, _TOUCH_SAMPLE slots[5]);
    void SendRunModeToAll();
    bool ClusterWindowReady();

    DirectForm& direct_;
    DirectNewForm& cluster_;
    ScreenFormState state_;
};

}  // namespace quorvel
