// Why the reader refused a board: the part of the file that is damaged or cut short, or the version it
// cannot read, for the boxes that name the file.
#include <gtest/gtest.h>

#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>
#include <osui/Dialogs.h>

#include <cstring>
#include <string>
#include <vector>

#include "DocumentBytes.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using boardtest::Bytes;
using boardtest::fileOf;
using boardtest::readInto;
using boardtest::writeOf;

class ReadFailure : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDOK; });
    }
};

TEST_F(ReadFailure, RefusedHeadersAndVersionsSayWhy) {
    std::string badMagic = fileOf(37);
    badMagic[6] = 'n';
    std::string negative = fileOf(36);
    negative.replace(0, 4, Bytes().i32(-3).s);
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "the header is cut short"},
        {"three bytes", "\x32\0\0", "the header is cut short"},
        {"negative version", negative, "unknown version -3"},
        {"bad mark", badMagic, "it is no drawing board (no \"zqm\" mark)"},
        {"newer version", fileOf(51), "unknown version 51 (this board reads 1 to 50)"},
        {"level past the limit", fileOf(40, 1, {.level = 1}), "the header is damaged or cut short"},
        {"a board", fileOf(50), ""},
    };
    for (const auto& c : cases) {
        CSKDocument document;
        document.readFailure = "left from before";
        readInto(document, c.bytes);
        EXPECT_EQ(document.readFailure, c.why) << c.name;
    }
}

// A board of two pages with figures, cut at every byte: each cut names the part it falls in, in file
// order: the header, the page list, page 1, page 2, the picture list; "cut short" where a read met the
// end, "damaged or cut short" where a length ran past it.
TEST_F(ReadFailure, ACutBoardNamesThePartItIsCutIn) {
    CSKDocument document;
    document.pages.push_back(GShapeMgr::createShapeMgr());
    for (GShapeMgr* page : document.pages) {
        auto* point = new GSPoint;
        point->setCoord3(GVector3(10, 20, 0));
        page->addShape(point, false);
    }
    const std::string bytes = writeOf(document);
    std::vector<std::string> parts;
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CSKDocument target;
        ASSERT_EQ(readInto(target, bytes.substr(0, cut)), 0) << cut;
        std::string part = target.readFailure;
        for (const char* end : {" is cut short", " is damaged or cut short"})
            if (part.size() > std::strlen(end) && part.ends_with(end)) part.resize(part.size() - std::strlen(end));
        ASSERT_NE(part, target.readFailure) << cut << ": " << target.readFailure;
        if (parts.empty() || parts.back() != part) parts.push_back(part);
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"the header", "the page list", "page 1", "page 2", "the picture list"}));
    CSKDocument target;
    readInto(target, bytes.substr(0, bytes.size() - 1));
    EXPECT_EQ(target.readFailure, "the picture list is cut short");
}

}  // namespace
