// Object ids at the end of the 32-bit range, and page sizes, margins and counters past the coordinate
// range, as a damaged page file brings them.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "../../../commands/tests/support/TestObject.h"
#include "../../src/page/Page.h"
#include "../../src/page/PageFiles.h"
#include "interfaces/PageCoordinates.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

using namespace testobjects;

namespace {

bool Holds(docvault::CPage& page, IGraphicObject* object) {
    GraphicObjectList all;
    page.GetAllObjects(&all, false);
    return std::find(all.begin(), all.end(), object) != all.end();
}

// The counter after objects with these ids are added with their own ids, and whether one more object
// that asks for a new id is taken (and with which id).
struct IdCase {
    int32_t kept;          // the id of the object added with its own id
    bool takesNew;         // an object asking for a new id afterwards is taken
    int32_t newId;         // the id it gets
};

TEST(PageIds, TheNextIdNeverWraps) {
    const IdCase cases[] = {
        {5, true, 6},
        {INT_MAX - 2, true, INT_MAX - 1},
        {INT_MAX - 1, false, -1},  // the counter reached INT_MAX: the page is full
        {INT_MAX, false, -1},
        {-7, true, 0},
        {INT_MIN, true, 0},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.kept);
        docvault::CPage page;
        page.Init();
        GraphicObjectList kept{new TestObject(L"image", c.kept)};
        EXPECT_EQ(page.AddObjects(&kept), 1);
        EXPECT_NE(page.FindObject(c.kept), nullptr);

        auto* added = new TestObject(L"image");
        auto* inserted = new TestObject(L"image");
        EXPECT_EQ(page.AddObject(added, true), c.takesNew ? 1 : 0);
        EXPECT_EQ(Holds(page, added), c.takesNew);
        if (c.takesNew) EXPECT_EQ(added->GetID(), c.newId);
        else added->Release();  // refused: still the caller's
        // After the new id INT_MAX - 1 the counter is at INT_MAX: the insertion is refused too.
        const bool insertTaken = c.takesNew && c.newId != INT_MAX - 1;
        EXPECT_EQ(page.InsertObjectAt(0, inserted, true), insertTaken ? 1 : 0);  // 1: after the first
        EXPECT_EQ(Holds(page, inserted), insertTaken);
        if (!Holds(page, inserted)) inserted->Release();

        // Objects that keep their own ids are still taken on a full page.
        auto* own = new TestObject(L"image", 3);
        EXPECT_EQ(page.AddObject(own, false), 1);
        page.Release();
    }
}

TEST(PageIds, TheLastIdIsGivenOnceThenThePageRefuses) {
    docvault::CPage page;
    page.Init();
    GraphicObjectList kept{new TestObject(L"image", INT_MAX - 3)};
    page.AddObjects(&kept);
    auto* a = new TestObject(L"image");
    auto* b = new TestObject(L"image");
    auto* c = new TestObject(L"video");
    EXPECT_EQ(page.AddObject(a, true), 1);
    EXPECT_EQ(a->GetID(), INT_MAX - 2);
    EXPECT_EQ(page.InsertObjectAt(5, b, true), 0);  // appended
    EXPECT_EQ(b->GetID(), INT_MAX - 1);
    EXPECT_TRUE(Holds(page, b));
    EXPECT_EQ(page.AddObject(c, true), 0);
    EXPECT_FALSE(Holds(page, c));
    EXPECT_EQ(c->GetID(), -1);
    c->Release();
    page.Release();
}

// The page element's numbers as a damaged file holds them.
struct PageCase {
    const char* attributes;
    SIZE size;
    int32_t margin;    // the left margin read
    int32_t firstNew;  // the id the next new object gets, -1 when the page refuses it
};

class PageElementNumbers : public ::testing::Test {
protected:
    std::wstring Write(const std::string& attributes) {
        const std::string path = dir.path().string() + "/page1.svg";
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg version=\"2000\" " << attributes
                            << "><title/><g class=\"foreground\"/></svg>";
        return os::FromUtf8(path);
    }
    wbtesting::TempDir dir;
};

TEST_F(PageElementNumbers, SizesMarginsAndCounterAreHeldInRange) {
    const LONG L = kCoordinateLimit;
    const PageCase cases[] = {
        {"width=\"1920\" height=\"1080\" left-margin=\"12\" max-gid=\"40\"", {1920, 1080}, 12, 40},
        {"width=\"16777216\" height=\"16777217\" left-margin=\"-16777216\" max-gid=\"2147483646\"", {L, L}, -L,
         INT_MAX - 1},
        {"width=\"2147483647\" height=\"99999999999\" left-margin=\"2147483647\" max-gid=\"2147483647\"", {L, L}, L,
         -1},
        {"width=\"-5\" height=\"-2147483648\" left-margin=\"-99999999999\" max-gid=\"-12\"", {0, 0}, -L, 0},
        {"width=\"0\" height=\"0\" left-margin=\"0\" max-gid=\"0\"", {0, 0}, 0, 0},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::wstring file = Write(c.attributes);
        docvault::CPage page(os::FromUtf8(dir.path().string()).c_str());
        page.Init();
        ASSERT_EQ(page.LoadFromFiles(os::FromUtf8(dir.path().string()).c_str(),
                                     docvault::CreatePageFrontFile(file.c_str()), 0),
                  1);
        SIZE size{};
        page.GetSize(&size);
        EXPECT_EQ(size.cx, c.size.cx);
        EXPECT_EQ(size.cy, c.size.cy);
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        page.GetMargins(&left, &top, &right, &bottom);
        EXPECT_EQ(left, c.margin);
        auto* next = new TestObject(L"image");
        EXPECT_EQ(page.AddObject(next, true), c.firstNew >= 0 ? 1 : 0);
        if (c.firstNew >= 0) EXPECT_EQ(next->GetID(), c.firstNew);
        else next->Release();
        page.Release();
    }
}

}  // namespace
