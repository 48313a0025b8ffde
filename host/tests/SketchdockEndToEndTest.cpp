// The drawing-board plug-in from the reference host, as a person uses it: a board opened, drawn on,
// handed back on Exit, reopened from the kept path, changed and saved in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "HostRun.h"
#include "groundwork/Zip.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(SketchdockEndToEnd, ABoardIsDrawnHandedBackReopenedAndSavedInPlace) {
    wbtesting::TempDir temp;
    const std::string script =
        "sketchdock new\n"
        "sketchdock press 6000\n"  // the Shape panel
        "sketchdock press 6003\n"  // its segment tool
        "sketchdock drag 300 100 600 300\n"
        "sketchdock figures 3\n"
        "sketchdock exit\n"  // handed back as a new board
        "sketchdock path\n"
        "sketchdock edit\n"  // the kept path
        "sketchdock figures 3\n"
        "sketchdock press 6000\n"
        "sketchdock press 6101\n"  // the circle tool
        "sketchdock drag 700 300 800 300\n"
        "sketchdock figures 6\n"  // its centre, the point on it and the circle
        "sketchdock exit\n"       // saved over its own file
        "sketchdock edit\n"
        "sketchdock figures 6\n"
        "sketchdock exit\n";
    EXPECT_EQ(RunHostScript(script, temp / "board.script"), 0u);
}

TEST(SketchdockEndToEnd, ThroughTheMenuABoardIsOpenedAndReopened) {
    wbtesting::TempDir temp;
    const std::string script =
        "menu Reopen drawing board\n"  // nothing handed back yet: the box says so
        "asked No drawing board has been handed back yet.\n"
        "menu Drawing board plug-in…\n"
        "sketchdock press 6000\n"
        "sketchdock press 6003\n"
        "sketchdock drag 300 100 600 300\n"
        "sketchdock exit\n"
        "menu Reopen drawing board\n"
        "sketchdock figures 3\n"
        "sketchdock exit\n";
    EXPECT_EQ(RunHostScript(script, temp / "menu.script"), 0u);
}

TEST(SketchdockEndToEnd, ExitWithoutAnOpenBoardFails) {
    wbtesting::TempDir temp;
    EXPECT_EQ(RunHostScript("sketchdock exit\n", temp / "exit.script"), 1u);
    EXPECT_EQ(RunHostScript("sketchdock new\nsketchdock figures 1\n", temp / "count.script"), 1u);
}

struct Place {
    double left, top, right, bottom;
};

// Where each drawing-board link of the saved document's first page lies: its stored place moved by its
// stored translation.
std::vector<Place> LinkPlaces(const std::filesystem::path& document, const std::filesystem::path& folder) {
    std::vector<Place> places;
    if (KxZipExtract(os::FromUtf8(document.string()).c_str(), os::FromUtf8(folder.string()).c_str()) != 1)
        return places;
    std::ifstream in(folder / "page0.svg");
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex link("<image class=\"hypelinks\"[^>]*>");
    const std::regex place("x=\"(-?[0-9.]+)\" y=\"(-?[0-9.]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    const std::regex moved("Translate\\((-?[0-9.]+),(-?[0-9.]+)\\)");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it) {
        const std::string element = it->str();
        std::smatch at, by;
        if (!std::regex_search(element, at, place)) continue;
        double dx = 0, dy = 0;
        if (std::regex_search(element, by, moved)) dx = std::stod(by[1]), dy = std::stod(by[2]);
        const double left = std::stod(at[1]) + dx, top = std::stod(at[2]) + dy;
        places.push_back(Place{left, top, left + std::stod(at[3]), top + std::stod(at[4])});
    }
    return places;
}

// A new board the teacher left as it came adds no link; boards handed back one after another each get a
// link of their own, none over another.
TEST(SketchdockEndToEnd, AnUnchangedBoardAddsNoLinkAndLinksNeverCoverOneAnother) {
    wbtesting::TempDir temp;
    const std::string segment =
        "sketchdock new\nsketchdock press 6000\nsketchdock press 6003\nsketchdock drag 300 100 600 300\n"
        "sketchdock exit\n";
    const std::filesystem::path document = temp / "links.wbd";
    const std::string script = "sketchdock new\nsketchdock exit\nsketchdock links 0\n" + segment + segment + segment +
                               "sketchdock new\nsketchdock exit\nsketchdock links 3\nsave " + document.string() + "\n";
    ASSERT_EQ(RunHostScript(script, temp / "links.script"), 0u);
    const std::vector<Place> places = LinkPlaces(document, temp / "unpacked");
    ASSERT_EQ(places.size(), 3u);
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j) {
            const Place& a = places[i];
            const Place& b = places[j];
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                << "link " << i << " at " << a.left << "," << a.top << " and link " << j << " at " << b.left << ","
                << b.top;
        }
}

}  // namespace
