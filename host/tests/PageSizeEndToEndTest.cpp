// Opening and saving a document does not change its pages: a page is fitted into whatever window it is
// shown in, and that is the view's zoom. Saved unedited, a page keeps its size and every number its file
// held; saved after an edit, it keeps its size and its objects' places and widths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "groundwork/Zip.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"
#include "HostScreens.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string PageOf(const fs::path& document, const fs::path& folder) {
    fs::remove_all(folder);
    if (KxZipExtract(os::FromUtf8(document.string()).c_str(), os::FromUtf8(folder.string()).c_str()) != 1) return {};
    return ReadText(folder / "page0.svg");
}

bool PackInto(const fs::path& folder, const fs::path& document) {
    return KxZipCompress(os::FromUtf8(folder.string()).c_str(), os::FromUtf8(document.string()).c_str(), true) == 1;
}

// Every number of the text, in order (attributes, point lists, transforms).
std::vector<double> Numbers(const std::string& text) {
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    std::vector<double> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stod(it->str()));
    return numbers;
}

// The value of an attribute of the first element that has it after `from`.
std::string Attribute(const std::string& page, const std::string& name, size_t from = 0) {
    const size_t at = page.find(" " + name + "=\"", from);
    if (at == std::string::npos) return {};
    const size_t start = at + name.size() + 3;
    return page.substr(start, page.find('"', start) - start);
}

// The element of the object with that gid.
std::string ObjectElement(const std::string& page, int gid) {
    const size_t at = page.find(" gid=\"" + std::to_string(gid) + "\"");
    if (at == std::string::npos) return {};
    const size_t start = page.rfind('<', at);
    return page.substr(start, page.find('>', at) - start + 1);
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& stored, const std::string& what) {
    ASSERT_EQ(got.size(), stored.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], stored[i], 0.01) << what << ", number " << i;
}

TEST(PageSize, OpeningAndSavingKeepsEachPagesSizeAndItsObjects) {
    wbtesting::TempDir temp;
    // A stroke 3 wide, a rectangle and a text, on the page of the offscreen board (1366 × 768 window).
    const fs::path made = temp / "made.wbd";
    ASSERT_EQ(RunHost({},
                      "pen normalpen\nwidth 3\ndown 200 200\nmove 300 250\nmove 420 310\nup 500 300\n"
                      "shape rectangle\ndown 600 400\nmove 700 500\nup 800 520\n"
                      "text 300 500 Hello class\nsave " + made.string() + "\n",
                      temp / "make.script"),
              0u);
    const std::string madePage = PageOf(made, temp / "made");
    const std::string madeSize = "width=\"" + Attribute(madePage, "width") + "\" height=\"" +
                                 Attribute(madePage, "height") + "\"";
    ASSERT_NE(madePage.find(madeSize), std::string::npos);
    // The same page stored at other sizes: a window of 1366 × 768 (and the board's 1920 × 1080) fits it
    // at another zoom each time.
    const struct {
        const char* name;
        std::string size;  // "" : as made
    } pages[] = {{"as made", ""}, {"1366 x 768", "width=\"1366\" height=\"768\""},
                 {"1920 x 1080", "width=\"1920\" height=\"1080\""}, {"1000 x 800", "width=\"1000\" height=\"800\""}};
    for (const auto& stored : pages) {
        std::string page = madePage;
        if (!stored.size.empty()) page.replace(page.find(madeSize), madeSize.size(), stored.size);
        std::ofstream(temp / "made" / "page0.svg", std::ios::binary | std::ios::trunc) << page;
        const fs::path document = temp / "stored.wbd";
        fs::remove(document);
        ASSERT_TRUE(PackInto(temp / "made", document));
        for (const std::vector<std::string>& window : {std::vector<std::string>{}, std::vector<std::string>{"--board"}}) {
            SCOPED_TRACE(std::string(stored.name) + (window.empty() ? ", window 1366 x 768" : ", window 1920 x 1080"));
            const fs::path saved = temp / "saved.wbd", edited = temp / "edited.wbd";
            ASSERT_EQ(RunHost(window, "open " + document.string() + "\nsave " + saved.string() + "\n",
                              temp / "unedited.script"),
                      0u);
            ExpectNear(Numbers(PageOf(saved, temp / "saved")), Numbers(page), "the page saved unedited");

            // Edited: a stroke more. The page keeps its size; the objects it held keep their places and
            // widths, the text its place.
            ASSERT_EQ(RunHost(window,
                              "open " + document.string() + "\npen normalpen\ndown 100 600\nup 150 650\nsave " +
                                  edited.string() + "\n",
                              temp / "edited.script"),
                      0u);
            const std::string after = PageOf(edited, temp / "edited");
            EXPECT_EQ(Attribute(after, "width"), Attribute(page, "width"));
            EXPECT_EQ(Attribute(after, "height"), Attribute(page, "height"));
            for (int gid : {0, 1}) {
                const std::string before = ObjectElement(page, gid), now = ObjectElement(after, gid);
                ExpectNear(Numbers(Attribute(now, "points")), Numbers(Attribute(before, "points")), "points");
                ExpectNear(Numbers(Attribute(now, "stroke-width")), Numbers(Attribute(before, "stroke-width")),
                           "stroke width");
            }
            const std::string text = ObjectElement(page, 2), textNow = ObjectElement(after, 2);
            ASSERT_FALSE(text.empty());
            const std::regex translate("Translate\\(([-0-9.]+),([-0-9.]+)\\)");
            std::smatch was, is;
            ASSERT_TRUE(std::regex_search(text, was, translate)) << text;
            ASSERT_TRUE(std::regex_search(textNow, is, translate)) << textNow;
            EXPECT_NEAR(std::stod(is[1]), std::stod(was[1]), 0.01) << "the text's place";
            EXPECT_NEAR(std::stod(is[2]), std::stod(was[2]), 0.01) << "the text's place";
            EXPECT_EQ(Attribute(after, "font-size", after.find(" gid=\"2\"")),
                      Attribute(page, "font-size", page.find(" gid=\"2\"")));
        }
    }
}

}  // namespace
