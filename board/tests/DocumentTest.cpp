// With the real services: a stroke on the data manager's page survives save, a new document and open.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "groundwork/ViewMemDC.h"
#include "hubcore/Hubcore.h"
#include "interfaces/Docvault.h"
#include "oscore/Library.h"
#include "wbtesting/TempDir.h"

namespace {

// Copies the pixels out of the view buffer, so a result taken now stays as it is when the engine
// paints again. Rows are read as cx values of 32 bits with nothing between them, and the width is
// widened to size_t before the multiplication.
std::vector<uint32_t> Pixels(CViewMemDC* buffer) {
    const SIZE size = buffer->GetDcSize();
    std::vector<uint32_t> pixels(size_t(size.cx) * size.cy);
    std::memcpy(pixels.data(), buffer->GetBits(), pixels.size() * sizeof(uint32_t));
    return pixels;
}

// A page stores its background colour without alpha, so the test starts, as a host does, from an opaque
// background colour; the settings' own default (0, transparent) would come back opaque black.
TEST(Document, ASavedStrokePaintsTheSameAfterANewDocumentAndOpen) {
    os::SetLibraryFolderForTests("");
    Util::Property::SetBgColor(Util::Property::Color{0xFFFFFFFF});
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    auto* documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
    auto* engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
    ASSERT_NE(documents, nullptr);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(Util::Kernel::ServiceAs<ICommandFactory>(SERVICE_COMMAND_FACTORY), nullptr)
        << "the platform loaded no command service";
    tagDrawConfig config{};
    config.pen = tagPenStyle{5.0f, 0xFFFF0000, 2, 2, 0};
    config.drawType = L"pen";
    config.drawSubType = L"normalpen";
    engine->SetDrawProperty(&config);
    const RECT view{0, 0, 1366, 768};

    IDrawPage* page = documents->NewDocument();
    ASSERT_NE(page, nullptr);
    engine->SetCurPage(page, &view, nullptr, nullptr);
    engine->OnPointerDown(1, 200, 200, 0);
    engine->OnPointerMove(1, 400, 300, 1);
    engine->OnPointerMove(1, 600, 250, 1);
    engine->OnPointerUp(1, 600, 250, 0);
    EXPECT_EQ(engine->CanUndo(), 1);
    // This copy is the reference for both later checks: the empty page must differ from it, and
    // the opened page must equal it value for value.
    const std::vector<uint32_t> drawn = Pixels(hubcore::GetViewBuffer(engine));

    wbtesting::TempDir temp;
    const std::wstring path = (temp.path() / "board.wbd").wstring();
    ASSERT_EQ(documents->SaveFile(path.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);

    // Showing an empty page in between proves that the final match comes from the file and not
    // from pixels still standing in the view buffer.
    IDrawPage* fresh = documents->NewDocument();
    ASSERT_NE(fresh, nullptr);
    engine->SetCurPage(fresh, &view, nullptr, nullptr);
    EXPECT_FALSE(Pixels(hubcore::GetViewBuffer(engine)) == drawn) << "a new document shows no stroke";

    ASSERT_EQ(documents->LoadFile(path.c_str()), 1);
    ASSERT_GE(documents->GetPageCount(), 1);
    engine->SetCurPage(documents->GetPage(0), &view, nullptr, nullptr);
    IDrawPage* opened = documents->GetPage(0);
    EXPECT_EQ(opened->GetObjectCount(), 1);
    const std::vector<uint32_t> shown = Pixels(hubcore::GetViewBuffer(engine));
    // The sizes have to agree first, because the loop below indexes both vectors by the length of
    // shown.
    ASSERT_EQ(shown.size(), drawn.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != drawn[i];
    EXPECT_EQ(differing, 0u) << "the opened page paints differently from the drawn one";
    const LONG width = hubcore::GetViewBuffer(engine)->GetDcSize().cx;
    // With a buffer 1366 pixels wide the index is 700 * 1366 + 1300 = 957500, the pixel at (1300,
    // 700). The stroke's points lie between x 200 and 600 and y 200 and 300, so this spot is far
    // from the ink.
    EXPECT_EQ(shown[size_t(700) * width + 1300], 0xFFFFFFFFu) << "a blank region keeps the background colour";
    EXPECT_EQ(engine->CanUndo(), 1) << "the stroke's record comes back with the page";
    Util::Kernel::ExitPlatform();
}

}  // namespace
