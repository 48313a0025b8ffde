// Documents of every manifest kind survive open and save: what was drawn comes back, page by page, after
// a save, an open, another save and another open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RealDocument.h"

namespace {

namespace fs = std::filesystem;

struct KindCase {
    const char* label;
    int32_t kind;
    const char* fileName;
};

class DocumentKinds : public doctest_support::RealDocument, public ::testing::WithParamInterface<KindCase> {
protected:
    // Saves the open document as the case's kind; kinds other than "doc" say which pages they carry.
    int32_t SaveAs(const std::wstring& path) {
        DrawPageList pages;
        dm->GetPages(&pages);
        const wchar_t* testManifest =
            GetParam().kind == SAVE_KIND_TOPIC ? L"<manifest><item id=\"1\"/></manifest>" : nullptr;
        return dm->SaveFile(path.c_str(), GetParam().kind, &pages, testManifest);
    }
};

TEST_P(DocumentKinds, OpenSaveAndOpenAgainKeepEveryPageObjectResourceAndRecord) {
    MakeThreePages();
    const std::vector<doctest_support::PageSeen> drawn = DescribeAllPages();
    ASSERT_EQ(drawn.size(), 3u);
    ASSERT_EQ(drawn[1].objects.size(), 4u);
    EXPECT_EQ(drawn[1].objects[3].resourceName, "photo.png");
    EXPECT_EQ(drawn[2].undo.size(), 2u);
    EXPECT_EQ(drawn[2].redo.size(), 1u);

    const std::wstring first = PathIn(std::string("first.") + GetParam().fileName);
    const std::wstring second = PathIn(std::string("second.") + GetParam().fileName);
    ASSERT_EQ(SaveAs(first), 1);
    for (const std::wstring& file : {first, second}) {
        SCOPED_TRACE(os::ToUtf8(file));
        ASSERT_NE(dm->NewDocument(), nullptr);  // the document is closed before it is opened again
        ASSERT_EQ(dm->LoadFile(file.c_str()), 1);
        ASSERT_EQ(dm->GetPageCount(), 3);
        EXPECT_EQ(ReadAllPages(), drawn);
        if (file == first) {
            ASSERT_EQ(SaveAs(second), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocumentKinds,
                         ::testing::Values(KindCase{"doc", SAVE_KIND_DOC, "wbd"},
                                           KindCase{"topic", SAVE_KIND_TOPIC, "tst"},
                                           KindCase{"page", SAVE_KIND_PAGE, "page"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

class DocumentSave : public doctest_support::RealDocument {};

TEST_F(DocumentSave, AListedPageWhoseFileIsGoneFailsTheSave) {
    MakeThreePages();
    std::wstring folder;
    dm->GetWorkFolder(folder);
    const int32_t id = dm->GetPage(0)->GetPageID();  // saved when the next page was made, not current
    ASSERT_TRUE(
        std::filesystem::remove(doctest_support::LocalPath(folder) / ("page" + std::to_string(id) + ".svg")));
    EXPECT_EQ(dm->SaveFile(PathIn("lost.wbd").c_str(), SAVE_KIND_DOC, nullptr, nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "lost.wbd"));
}

}  // namespace

namespace {

class DocumentOpen : public doctest_support::RealDocument {};

// Two entries named "page1.svg": the extraction refuses the container, nothing of it stays behind, and
// the open document is as it was.
TEST_F(DocumentOpen, AContainerNamingAnEntryTwiceDoesNotOpenAndTheOpenDocumentStays) {
    MakeThreePages();
    const std::wstring good = PathIn("good.wbd");
    ASSERT_EQ(dm->SaveFile(good.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    std::string bytes = doctest_support::ReadBytes(doctest_support::LocalPath(good));
    const std::string from = "page" + std::to_string(dm->GetPage(2)->GetPageID()) + ".svg";
    const std::string to = "page" + std::to_string(dm->GetPage(1)->GetPageID()) + ".svg";
    size_t renamed = 0;
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1), ++renamed)
        bytes.replace(at, to.size(), to);
    ASSERT_EQ(renamed, 2u) << "the local header and the central directory";
    const fs::path twice = dir.path() / "twice.wbd";
    std::ofstream(twice, std::ios::binary) << bytes;

    const std::vector<doctest_support::PageSeen> before = DescribeAllPages();
    std::wstring folder;
    dm->GetWorkFolder(folder);
    EXPECT_EQ(dm->LoadFile(os::FromUtf8(twice.string()).c_str()), 0);
    EXPECT_EQ(DescribeAllPages(), before);
    std::wstring after;
    dm->GetWorkFolder(after);
    EXPECT_EQ(after, folder);
    EXPECT_FALSE(fs::exists(doctest_support::LocalPath(folder).parent_path().parent_path() / "twice"))
        << "no unpacked folder stays behind";
}

}  // namespace
