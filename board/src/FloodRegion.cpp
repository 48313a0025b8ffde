// The filled area as region data, and the private file a fill's region goes to before the document
// keeps it.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "hubcore/FloodFill.h"
#include "oscore/Files.h"
#include "oscore/KnownFolders.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"

namespace hubcore {

namespace {

// Runs sorted by row; a run continues the rectangle that ended on the row above with the same columns.
std::vector<osui::gfx::RectF> MergedRectangles(std::vector<FillRun> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const FillRun& a, const FillRun& b) { return a.row != b.row ? a.row < b.row : a.left < b.left; });
    std::vector<osui::gfx::RectF> rects;
    std::map<std::pair<int32_t, int32_t>, size_t> open;  // columns -> rectangle reaching the previous row
    for (const FillRun& run : runs) {
        const auto key = std::make_pair(run.left, run.right);
        auto it = open.find(key);
        if (it != open.end() && int32_t(rects[it->second].Y + rects[it->second].Height) == run.row) {
            rects[it->second].Height += 1.0f;
            continue;
        }
        open[key] = rects.size();
        rects.emplace_back(float(run.left), float(run.row), float(run.right - run.left + 1), 1.0f);
    }
    return rects;
}

}  // namespace

std::vector<uint8_t> FloodRegionData(const FloodArea& area) {
    const std::vector<osui::gfx::RectF> rects = MergedRectangles(area.runs);
    osui::gfx::GraphicsPath path;
    path.AddRectangles(rects.data(), int(rects.size()));
    const osui::gfx::Region region(&path);
    std::vector<uint8_t> data(region.GetDataSize());
    if (data.empty() || region.GetData(data.data(), UINT(data.size())) != osui::gfx::Ok) return {};
    return data;
}

std::wstring WritePrivateRegionFile(const std::vector<uint8_t>& data) {
    const std::string folder = os::KnownFolderPath(os::KnownFolder::Runtime);
    if (folder.empty() || data.empty()) return {};
    const std::string name = os::WriteUniquePrivateFile(
        folder, "fill-", ".rgn", std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    return name.empty() ? std::wstring() : os::FromUtf8(name);
}

}  // namespace hubcore
