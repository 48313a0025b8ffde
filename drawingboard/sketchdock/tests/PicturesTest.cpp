// The plug-in's pictures in the suite's picture list: every button of every table and every example
// has its faces there, and they are drawings (vector glyphs, line drawings), never letters.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sketchdock/Commands.h"

using namespace sketchdock;

namespace {

// The plug-in's lines of the picture list: id to SVG file.
std::map<int, std::string> PluginPictures() {
    std::map<int, std::string> files;
    std::ifstream list(SKETCHDOCK_PICTURES_DIR "/pictures.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        int id = 0, width = 0, height = 0;
        std::string type, file;
        if (fields >> id >> type >> width >> height >> file && file.rfind("sk-", 0) == 0) files[id] = file;
    }
    return files;
}

std::string Read(const std::string& file) {
    std::ifstream in(SKETCHDOCK_PICTURES_DIR "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a picture draws in its ink group (the face or tile around it left out).
std::string Drawing(const std::string& svg) {
    const size_t open = svg.rfind("<g ");
    const size_t start = open == std::string::npos ? open : svg.find('>', open);
    const size_t end = svg.rfind("</g>");
    return start == std::string::npos || end == std::string::npos || end < start ? ""
                                                                                 : svg.substr(start + 1, end - start - 1);
}

bool DrawsShapes(const std::string& drawing) {
    for (const char* shape : {"<path", "<circle", "<ellipse", "<rect"})
        if (drawing.find(shape) != std::string::npos) return true;
    return false;
}

std::vector<int> ButtonPictures() {
    std::vector<int> pictures;
    auto add = [&](ButtonRows rows) {
        for (const SketchdockButtonRow& row : rows)
            if (row.picture != 61830) pictures.push_back(row.picture);  // the Set panel's check boxes
    };
    add(MainMenuRows());
    add(FloatBarRows());
    for (SketchdockCommandId panel : PanelIds()) add(PanelRows(panel));
    return pictures;
}

TEST(SketchdockPictures, EveryButtonFaceIsAGlyphNotLetters) {
    const auto files = PluginPictures();
    ASSERT_FALSE(files.empty());
    const auto pictures = ButtonPictures();
    EXPECT_GT(pictures.size(), 120u);
    for (int picture : pictures) {
        // Four faces (normal, pressed, hovered, disabled); the help option has its normal and checked.
        const std::vector<int> faces = picture == 61836 ? std::vector<int>{picture, picture + 5}
                                                        : std::vector<int>{picture, picture + 1, picture + 2, picture + 3};
        for (int id : faces) {
            ASSERT_TRUE(files.count(id)) << id;
            const std::string drawing = Drawing(Read(files.at(id)));
            EXPECT_TRUE(DrawsShapes(drawing)) << files.at(id);
            EXPECT_EQ(drawing.find("<text"), std::string::npos) << files.at(id);
        }
    }
}

TEST(SketchdockPictures, EveryExampleThumbnailIsALineDrawing) {
    const auto files = PluginPictures();
    std::map<std::string, int> shared;
    int examples = 0;
    for (int category = 0; category < kExampleCategories; ++category)
        for (const ExampleRow& row : ExampleRows(category)) {
            ++examples;
            ASSERT_TRUE(files.count(row.thumbnail)) << row.file;
            const std::string drawing = Drawing(Read(files.at(row.thumbnail)));
            EXPECT_TRUE(DrawsShapes(drawing)) << row.file;
            EXPECT_EQ(drawing.find("<text"), std::string::npos) << row.file;
            ++shared[drawing];
        }
    EXPECT_EQ(examples, 43);
    // Each example's own figure: only "Parallelogram.exg" and "60Degree Parallelogram.exg" hold the same.
    EXPECT_EQ(shared.size(), size_t(examples - 1));
}

TEST(SketchdockPictures, NoPictureOfThePluginHoldsText) {
    for (const auto& [id, file] : PluginPictures()) EXPECT_EQ(Read(file).find("<text"), std::string::npos) << file;
}

}  // namespace
