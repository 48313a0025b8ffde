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
