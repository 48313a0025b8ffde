// Build tool: renders the SVG sources of the picture list to PNG and writes the picture pack.
//   picpack <list> <source folder> <pack file>
// List lines: "<id> <type> <width> <height> <file.svg>"; "#" starts a comment. Pictures of type BITMAP
// are written as BMP files (the platform's bitmap resources), every other type as PNG; a ".wav" source
// (type WAVE) is packed as it is, the width and height then unused.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "artbank/PicturePack.h"
#include "oscore/Files.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Svg.h"

// Pictures with text load fonts; fontconfig keeps its caches to the end, which the leak sanitizer
// would report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

struct Item {
    uint32_t id;
    std::string type;
    int width;
    int height;
    std::string file;
};

bool ParseList(const std::string& path, std::vector<Item>& items) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "picpack: cannot read %s\n", path.c_str());
        return false;
    }
    std::set<std::pair<uint32_t, std::string>> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        Item item{};
        if (!(fields >> item.id)) continue;
        if (!(fields >> item.type >> item.width >> item.height >> item.file) || item.type.size() >= 12 ||
            item.width < 1 || item.height < 1 || item.width > 4096 || item.height > 4096 ||
            item.file.find('/') != std::string::npos) {
            std::fprintf(stderr, "picpack: %s:%d: bad line\n", path.c_str(), number);
            return false;
        }
        if (!seen.insert({item.id, item.type}).second) {
            std::fprintf(stderr, "picpack: %s:%d: %u %s listed twice\n", path.c_str(), number, item.id,
                         item.type.c_str());
            return false;
        }
        items.push_back(item);
    }
    return true;
}

// The PNG picture as a BMP file; false when it cannot be converted.
bool ToBmp(std::string& picture) {
    using namespace osui::gfx;
    UINT count = 0, size = 0;
    if (GetImageEncodersSize(&count, &size) != Ok) return false;
    std::vector<ImageCodecInfo> encoders(count);
    if (GetImageEncoders(count, size, encoders.data()) != Ok) return false;
    for (const ImageCodecInfo& e : encoders) {
        if (!e.MimeType || std::wstring(e.MimeType) != L"image/bmp") continue;
        std::unique_ptr<Bitmap> bitmap(Bitmap::FromMemory(picture.data(), picture.size()));
        std::vector<uint8_t> bmp;
        if (!bitmap || bitmap->Save(bmp, &e.Clsid) != Ok) return false;
        picture.assign(bmp.begin(), bmp.end());
        return true;
    }
    return false;
}

bool IsBitmapType(const std::string& type) {
    std::string upper;
    for (char c : type) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == "BITMAP";
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Render(const Item& item, const std::string& folder, std::string& picture) {
    if (EndsWith(item.file, ".wav")) {  // a sound goes in as it is
        std::ifstream in(folder + "/" + item.file, std::ios::binary);
        picture.assign(std::istreambuf_iterator<char>(in), {});
        if (in.bad() || picture.empty()) std::fprintf(stderr, "picpack: cannot read %s\n", item.file.c_str());
        return !picture.empty();
    }
    if (!osui::RenderSvgToPng(folder + "/" + item.file, item.width, item.height, picture)) {
        std::fprintf(stderr, "picpack: %s is not a valid SVG picture\n", item.file.c_str());
        return false;
    }
    if (IsBitmapType(item.type) && !ToBmp(picture)) {
        std::fprintf(stderr, "picpack: %s cannot be written as a bitmap\n", item.file.c_str());
        return false;
    }
    return true;
}

}  // namespace

// In the thread-sanitizer build the tool reads the tests' suppressions, which cover the races Qt's own
// rendering threads seem to have (Qt is not built with the sanitizer). Unused in other builds.
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_options() {
    return "suppressions=" WB_TOOL_TSAN_SUPPRESSIONS;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: picpack <list> <source folder> <pack file>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // a build step has no display
    osui::InitUi();
    std::vector<Item> items;
    if (!ParseList(argv[1], items)) return 1;
    std::vector<artbank::PackPicture> pictures;
    for (const Item& item : items) {
        std::string png;
        if (!Render(item, argv[2], png)) return 1;
        pictures.push_back({item.id, item.type, std::move(png)});
    }
    if (!os::WriteFileAtomic(argv[3], artbank::PicturePack::Build(pictures))) {
        std::fprintf(stderr, "picpack: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
