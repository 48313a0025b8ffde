// The seeds of the figure_stream fuzz target are read by the target in its layout: a page seed as a page
// at the version its first byte names, a selection seed (".exg") as a selection file. Seeds kept for
// what the readers refuse are named here.
#include <gtest/gtest.h>
#include <oscore/FileHandle.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "FigureStreamLayout.h"
#include "figcore/GShapeMgr.h"
#include "wbtesting_ui/UiTest.h"

namespace {

namespace fs = std::filesystem;

// Seeds the readers refuse, kept for the way there: damaged streams found by fuzzing, and pages made
// with the analytic tests' stand-in parameter text of kind 77, whose record is not the board's.
const std::set<std::string> kRefusalSeeds = {
    "solid-listing-itself-cut-short.page",
    "regression-mark-label-unlinked-one-way.page",
    "regression-one-text-labelling-two-points.page",
    "analytic-parameter-page.bin",
    "analytic-parameter-selection.exg",
    "loci-parameter-page.bin",
};

template <class Read>
bool accepted(const std::string& stream, Read read) {
    HANDLE file = os::CreateMemoryFile(stream);
    GShapeMgr document;
    const bool ok = read(document, file);
    CloseHandle(file);
    return ok;
}

class FigureStreamSeeds : public wbtesting::UiTest {};

TEST_F(FigureStreamSeeds, EverySeedIsReadInTheTargetsLayoutOrNamedAsARefusal) {
    int seeds = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(FIGURE_STREAM_SEEDS)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(bytes.empty()) << name;
        ++seeds;
        const int version = figfuzz::pageVersion(uint8_t(bytes[0]));
        const std::string stream = bytes.substr(1);
        const bool selection = entry.path().extension() == ".exg";
        const bool read = selection ? accepted(stream, [](GShapeMgr& d, HANDLE f) {
            return d.readMeshFromFile(f, figfuzz::kWriterVersion);
        })
                                    : accepted(stream, [&](GShapeMgr& d, HANDLE f) { return d.readFile(f, version); });
        EXPECT_EQ(read, !kRefusalSeeds.count(name)) << name << " at version " << version;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
