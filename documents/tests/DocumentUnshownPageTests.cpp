// A page opened and never shown holds its objects, records and pictures only in its files: saving the
// document, or adding a page, must neither write those files over with an empty page nor leave its
// pictures out of the saved document.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/RealDocument.h"

namespace {

struct UnshownCase {
    const char* label;
    // What is done between the open and the save; the pages it adds come after the drawn ones.
    void (*afterOpen)(IDocvault* dm);
    int32_t pagesAdded;
};

void PrintTo(const UnshownCase& c, std::ostream* out) {
    *out << c.label;
}

class UnshownPage : public doctest_support::RealDocument,
                    public ::testing::WithParamInterface<UnshownCase> {};

TEST_P(UnshownPage, KeepsWhatItsFilesHoldThroughTheNextSave) {
    MakeThreePages();
    const std::vector<doctest_support::PageSeen> drawn = DescribeAllPages();
    const std::wstring opened = PathIn("opened.wbd");
    const std::wstring saved = PathIn("saved.wbd");
    ASSERT_EQ(dm->SaveFile(opened.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);

    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(opened.c_str()), 1);  // the last page is current, nothing of it read yet
    GetParam().afterOpen(dm);
    ASSERT_EQ(dm->SaveFile(saved.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);

    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(saved.c_str()), 1);
    ASSERT_EQ(dm->GetPageCount(), 3 + GetParam().pagesAdded);
    std::vector<doctest_support::PageSeen> read = ReadAllPages();
    read.resize(drawn.size());
    EXPECT_EQ(read, drawn);
}

INSTANTIATE_TEST_SUITE_P(Saves, UnshownPage,
                         ::testing::Values(UnshownCase{"SavedAtOnce", [](IDocvault*) {}, 0},
                                           UnshownCase{"PageAddedAfterIt",
                                                       [](IDocvault* dm) {
                                                           ASSERT_NE(dm->InsertPage(3, 0xFFFFFFFFu), nullptr);
                                                       },
                                                       1}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

uint32_t ColourOf(IDrawPage* page) {
    PageBgInfo background{};
    char16_t picture[260] = {};
    background.path = picture;
    return page && page->GetBackground(&background) ? background.colour : 0;
}

// A page added after one not shown since the document opened takes that page's colour, as it does
// after a page that is shown: the colour is read from the page's file.
using UnshownPageColour = doctest_support::RealDocument;

TEST_F(UnshownPageColour, APageAddedAfterAnUnshownPageTakesItsColour) {
    ASSERT_NE(dm->NewDocument(), nullptr);
    IDrawPage* blue = dm->InsertPage(1, 0xFF3366CCu);
    ASSERT_NE(blue, nullptr);
    ASSERT_EQ(ColourOf(blue), 0xFF3366CCu);
    const std::wstring opened = PathIn("coloured.wbd");
    ASSERT_EQ(dm->SaveFile(opened.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);

    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(opened.c_str()), 1);
    IDrawPage* added = dm->InsertPage(2, 0);  // a colour of no alpha: the previous page's
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ColourOf(added), 0xFF3366CCu);
    EXPECT_EQ(ColourOf(dm->InsertPage(1, 0)), 0xFFFFFFFFu) << "after the first, white page";
}

}  // namespace
