#pragma once
// The custom keys form (what each of the frame's custom keys does), the draw test (a full-screen trace
// of one frame's pointer in HID-mouse mode) and the blocked-light editor of frame 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "quorvelapp/Forms.h"
#include "quorvelcore/DeviceRecord.h"
#include "quorvelcore/UserConfig.h"

namespace quorvel {

class CustomKeyForm : public FormModel {
public:
    static constexpr int kRows = kCustomKeyCount;
    static constexpr int kItems = 5;
    static const wchar_t* const kItemTexts[kItems];

    CustomKeyForm();
    void ApplyCustomKeyTexts();
    void Show() override;  // lays the rows out from the user configuration
    void ButtonSaveClick();
    // The key-action executor (forwards to the touch services' one).
    static void ExecuteKeyAction(int32_t action, const char* arguments);

    static std::string ListName(int key);   // "KeyActionBox<i>"
    static std::string LabelName(int key);  // "KeyActionLabel<i>"
    // Selected item of a key's list, -1 for none.
    std::array<int, kRows> selection{};
    std::array<int, kRows> listTop{};
};

class DrawTestForm : public FormModel {
public:
    static constexpr uint32_t kIdleMs = 3000;
    static constexpr uint32_t kTimerMs = 1000;

    DrawTestForm();
    void ApplyDrawTestTexts();
    void Show() override;   // starts a test of frame `tag`
    void Close() override;  // ends it and gives the frame its calibration back
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(bool left);
    void Timer1Timer();
    // In the window: a press on a shown button's line is a click, any other press traces.
    bool OnPointerDown(int x, int y) override;
    void OnPointerMove(int x, int y) override { MouseMove(x, y); }
    void OnPointerUp(bool left) override { MouseUp(left); }
    void Continue();
    std::vector<Shape> PaintShapes() override { return trace_; }
    size_t TraceLength() const { return trace_.size(); }

    int tag = 0;  // the frame under test
    uint8_t drawing = 0;
    uint32_t lastActivity = 0;

private:
    void SendRunCommand(const uint8_t* payload);
    std::vector<Shape> trace_;
    int penX_ = 0, penY_ = 0;
    _CALIBRATION_BLOCK saved_{};
    bool hasSaved_ = false;
};

class BlockedLightForm : public FormModel {
public:
    static constexpr int kMaxLights = 511;
    BlockedLightForm();
    // The count from frame 0's lights (1..511); false (not shown) without one.
    bool ShowForFrame0();
    void BoxClick(int light, bool checked);
    void ButtonOKClick();
    void ButtonCancelClick();
    static std::string BoxName(int light);  // light 1..n
    int Count() const { return count_; }
    int BoxTop(int light) const { return boxTops_[static_cast<size_t>(light - 1)]; }
    int BoxLeft(int light) const { return boxLefts_[static_cast<size_t>(light - 1)]; }
    int buttonTop = 144;

private:
    int count_ = 0;
    std::array<uint8_t, 512> edits_{};
    std::array<uint8_t, 512> backup_{};
    std::vector<int> boxTops_, boxLefts_;
};

}  // namespace quorvel
