#pragma once
// The two target windows. The calibration window `DirectForm` shows up to five target rings with a
// prompt and doubles as the progress banner of long device operations (a desktop-wide strip with one
// centred text, black while working, red on failure, blue on success). The cluster window
// `DirectNewForm` shows up to thirty small targets of the accurate run and makes the current one blink.
// Escape on either window cancels the running point wait.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "quorvelapp/Forms.h"

namespace quorvel {

constexpr uint32_t BANNER_BLACK = 0x000000;
constexpr uint32_t BANNER_RED = 0x0000FF;   // COLORREF order
constexpr uint32_t BANNER_BLUE = 0xFF0000;
constexpr uint32_t TARGET_BLUE = 0xFF0000;
constexpr uint32_t TARGET_RED = 0x0000FF;
constexpr uint32_t TARGET_BLACK = 0x000000;
constexpr int kTargetSize = 30;  // the target picture; its position is a target's top-left corner

// Records in this order: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 centre.
struct _DIRECT_TARGET {
    int32_t x = 0;
    int32_t y = 0;
    int32_t shown = 0;
    int32_t done = 0;
};
extern const char* const kDirectPromptKeys[5];

// The rings and cross of one target at (x, y), the top-left corner of its 30 x 30 square.
void AddTargetRings(std::vector<Shape>& out, int x, int y, uint32_t colour, bool done);

class DirectForm : public FormModel {
public:
    DirectForm();
    void ShowBanner(const char* key);  // the key's text, black on white, desktop-wide and 100 high
    void SetBannerText(const char* key, uint32_t colour, const std::wstring& prefix = L"");
    void AppendDot();
    std::wstring BannerText() { return Control("Label1").caption; }
    uint32_t BannerColour() { return Control("Label1").colour; }
    void OnKeyDown(unsigned vk) override;  // Escape cancels the running point wait
    void Show() override;                  // topmost and not activated

    void DrawDirectTarget(std::vector<Shape>& out, int record) const;
    void DrawTargetPrompt(std::vector<Shape>& out, const char* key) const;
    std::vector<Shape> PaintShapes() override;  // the targets while paintOff is 0

    uint8_t narrowTextFlag = 1;
    uint8_t paintOff = 1;
    std::array<_DIRECT_TARGET, 5> targets{};
};

uint8_t NarrowTextFlagFor(int32_t lcid);  // 0 for 2052 and 3076

enum ClusterState : int32_t { CLUSTER_HIDDEN = 0, CLUSTER_PENDING = 1, CLUSTER_CURRENT = 2, CLUSTER_DONE = 4 };

struct _CLUSTER_TARGET {
    int32_t x = 0;
    int32_t y = 0;
    int32_t state = CLUSTER_HIDDEN;
};

struct TargetPosition {
    int x;
    int y;
};

class DirectNewForm : public FormModel {
public:
    static constexpr int kTargets = 30;
    static constexpr uint32_t kBlinkMs = 500;

    DirectNewForm();
    void ClearClusterTargets();
    void SetClusterTargets(const TargetPosition* positions, int n);
    void SetClusterTargetState(int record, int32_t state);
    static void DrawClusterTarget(std::vector<Shape>& out, int x, int y, int32_t state);
    // Blink phase flips, then every shown target is drawn except a current one in the off phase.
    std::vector<Shape> PaintClusterTargets();
    std::vector<Shape> PaintShapes() override { return lastPaint_; }
    void OnKeyDown(unsigned vk) override;
    void Close() override;  // clears the targets
    const _CLUSTER_TARGET& Target(int record) const { return targets_[static_cast<size_t>(record)]; }
    int clusterBlink = 0;

private:
    std::array<_CLUSTER_TARGET, kTargets> targets_{};
    std::vector<Shape> lastPaint_;
};

}  // namespace quorvel
