// A whiteboard document made the way the board engine makes it — pages from the data manager, ink from
// the object factory — saved to a ".wbd", closed and opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace {

struct InkInfo {
    int32_t id;
    std::wstring type;
    RECT bound;
};

class DocumentRoundTrip : public doctest_support::EngineFixture {
protected:
    // A pen stroke as the engine makes one: created by the factory, drawn from down to up, added to the
    // page, which gives it the page's next object id.
    void Stroke(IDrawPage* page, const wchar_t* pen, std::vector<std::pair<float, float>> points) {
        IGraphicObject* ink = factory->Create(L"pen", pen);
        ASSERT_NE(ink, nullptr) << os::ToUtf8(pen);
        ink->CreateBegin(points.front().first, points.front().second);
        for (size_t i = 1; i + 1 < points.size(); ++i) ink->CreateMove(points[i].first, points[i].second);
        ink->CreateEnd(points.back().first, points.back().second);
        page->AddObject(ink, true);
    }
    // The board engine binds a loaded page at its own size and reads its objects back from the page file.
    void BindInEngine(IDrawPage* page) {
        ASSERT_NE(page, nullptr);
        SIZE size{0, 0};
        page->GetSize(&size);
        const RECT view{0, 0, size.cx, size.cy};
        engine->SetCurPage(page, &view, nullptr, nullptr);
    }
    static std::vector<InkInfo> Inks(IDrawPage* page) {
        GraphicObjectList objects;
        page->GetForegroundObjects(&objects);
        std::vector<InkInfo> out;
        for (IGraphicObject* o : objects) {
            InkInfo info{o->GetID(), {}, {}};
            o->GetType(info.type);
            o->GetBound(&info.bound, 0);
            out.push_back(info);
        }
        return out;
    }

    wbtesting::TempDir dir;
};

}  // namespace

TEST_F(DocumentRoundTrip, SavedClosedAndOpenedItIsTheSameDocument) {
    IDrawPage* first = dm->NewDocument();
    ASSERT_NE(first, nullptr);
    Stroke(first, L"normalpen", {{100, 100}, {150, 120}, {200, 180}, {260, 200}});
    Stroke(first, L"brushpen", {{300, 300}, {320, 330}, {350, 340}});
    IDrawPage* second = dm->InsertPage(1, 0xFFFFFFFFu);
    ASSERT_NE(second, nullptr);
    Stroke(second, L"transpen", {{10, 10}, {400, 20}});
    const std::vector<InkInfo> before0 = Inks(dm->GetPage(0)), before1 = Inks(dm->GetPage(1));
    ASSERT_EQ(before0.size(), 2u);
    ASSERT_EQ(before1.size(), 1u);
    EXPECT_NE(before0[0].id, before0[1].id);

    const std::wstring file = os::FromUtf8((dir.path() / "lesson.wbd").string());
    ASSERT_EQ(dm->SaveFile(file.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_TRUE(std::filesystem::is_regular_file(dir.path() / "lesson.wbd"));

    ASSERT_NE(dm->NewDocument(), nullptr);  // the old document is closed
    ASSERT_EQ(dm->GetPageCount(), 1);
    EXPECT_TRUE(Inks(dm->GetPage(0)).empty());

    ASSERT_EQ(dm->LoadFile(file.c_str()), 1);
    ASSERT_EQ(dm->GetPageCount(), 2);
    BindInEngine(dm->SelectPage(0, true));
    const std::vector<InkInfo> after0 = Inks(dm->GetPage(0));
    BindInEngine(dm->SelectPage(1, true));
    const std::vector<InkInfo> after1 = Inks(dm->GetPage(1));
    ASSERT_EQ(after0.size(), before0.size());
    ASSERT_EQ(after1.size(), before1.size());
    for (size_t i = 0; i < before0.size(); ++i) {
        EXPECT_EQ(after0[i].id, before0[i].id);
        EXPECT_EQ(after0[i].type, before0[i].type);
        EXPECT_NEAR(after0[i].bound.left, before0[i].bound.left, 1);
        EXPECT_NEAR(after0[i].bound.bottom, before0[i].bound.bottom, 1);
    }
    EXPECT_EQ(after1[0].type, L"transpen");
}
