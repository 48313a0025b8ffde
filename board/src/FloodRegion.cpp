// The filled area as region data, and the private file a fill's region goes to before the document
// keeps it.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "hubcore/FloodFill.h"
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

bool WriteAll(int fd, const std::vector<uint8_t>& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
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
    std::string name = folder + "/fill-XXXXXX.rgn";
    const int fd = ::mkstemps(name.data(), 4);  // made 0600, never an existing file
    if (fd < 0) return {};
    const bool written = WriteAll(fd, data);
    if (::close(fd) != 0 || !written) {
        ::unlink(name.c_str());
        return {};
    }
    return os::FromUtf8(name);
}

}  // namespace hubcore
