// Build tool: renders the default head pictures of the response windows into the program folder's
// head-picture folder, where the answer panel and the seat map look for them when a student has none.
//   headpics <source folder> <head-picture folder>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "oscore/Files.h"
#include "osui/App.h"
#include "osui/Svg.h"

namespace {

constexpr int kSize = 80;  // the largest seat; smaller seats and the answer icons scale it down

// The file each window names, and the picture it is drawn from: a present (or answering) student, an
// absent one, and an empty seat (of either seat size).
constexpr struct {
    const char* file;
    const char* svg;
} kPictures[] = {
    {"defaultattend.png", "head-default.svg"},
    {"default2.png", "head-absent.svg"},
    {"default.png", "head-empty.svg"},
    {"default1024.png", "head-empty.svg"},
};

}  // namespace

// In the thread-sanitizer build the tool reads the tests' suppressions, which cover the races Qt's own
// rendering threads seem to have (Qt is not built with the sanitizer). Unused in other builds.
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_options() {
    return "suppressions=" WB_TOOL_TSAN_SUPPRESSIONS;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: headpics <source folder> <head-picture folder>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // a build step has no display
    osui::InitUi();
    const std::string source = argv[1], target = argv[2];
    for (const auto& picture : kPictures) {
        std::string png;
        if (!osui::RenderSvgToPng(source + "/" + picture.svg, kSize, kSize, png)) {
            std::fprintf(stderr, "headpics: %s is not a valid SVG picture\n", picture.svg);
            return 1;
        }
        if (!os::WriteFileAtomic(target + "/" + picture.file, png)) {
            std::fprintf(stderr, "headpics: cannot write %s/%s\n", target.c_str(), picture.file);
            return 1;
        }
    }
    return 0;
}
