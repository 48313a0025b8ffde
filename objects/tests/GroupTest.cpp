/*
 * Checks how a group measures, lists, hands over, copies and transforms its children. Each test
 * passes heap-allocated children to a group through the interface that GroupOf fetches, then reads
 * the group or probes it with points. Where ownership matters, the children are CountedObjects
 * sharing one local counter, so its value after a Release shows who still held them.
 */
#include <memory>

#include "TestSupport.h"
#include "pagemodel/GraphicGroup.h"
#include "pagemodel/GraphicResObject.h"

using pmtest::ScreenTest;
using pmtest::TestObject;

namespace {

// Counts releases so a test can see who freed a child.
class CountedObject : public TestObject {
public:
    CountedObject(RECT bound, int* releases, int32_t id) : TestObject(bound), releases_(releases) {
        SetID(id);
    }
    // The count goes up first because the base call may delete the object, and releases_ with it.
    void Release() override {
        ++*releases_;
        CGraphicObject::Release();
    }
    // The copy gets the same counter, so releasing an original and its clone adds two to one
    // integer.
    IGraphicObject* Clone() override {
        auto* copy = new CountedObject(BaseRect(), releases_, GetID());
        CopyBaseTo(copy);
        return copy;
    }

private:
    // Not owned: it points at a local of the test, which must outlive the object and its clones.
    int* releases_;
};

// A cast from void* adjusts nothing, so p must hold exactly an IGraphicGroup*.
IGraphicGroup* GroupOf(CGraphicGroup& g) {
    void* p = nullptr;
    g.GetInterface(L"group", &p);
    return static_cast<IGraphicGroup*>(p);
}

TEST_F(ScreenTest, AddingUnitesTheChildrensUpdateRects) {
    int releases = 0;
    auto* group = new CGraphicGroup;
    GroupOf(*group)->AddObjects({new CountedObject({100, 100, 200, 200}, &releases, 1),
                                 new CountedObject({400, 50, 500, 150}, &releases, 2)});
    // The plain union is (100, 50, 500, 200); the update rects reach one pixel further left and up
    // and two further right and down.
    EXPECT_EQ(group->BaseRect(), (RECT{99, 49, 502, 202}));
    group->Release();
    EXPECT_EQ(releases, 2);
}

TEST_F(ScreenTest, UngroupCollectsLeafIdsRecursively) {
    int releases = 0;
    auto* inner = new CGraphicGroup;
    GroupOf(*inner)->AddObjects(
        {new CountedObject({0, 0, 10, 10}, &releases, 2), new CountedObject({0, 0, 10, 10}, &releases, 3)});
    auto* outer = new CGraphicGroup;
    auto* picture = new CGraphicPicture;
    picture->SetID(1);
    GroupOf(*outer)->AddObjects({picture, inner});
    IdList ids;
    // The picture gives 1; the inner group gives its children's 2 and 3 instead of an id of its
    // own.
    EXPECT_EQ(GroupOf(*outer)->Ungroup(ids), 3);
    EXPECT_EQ(ids, (IdList{1, 2, 3}));
    outer->Release();
    EXPECT_EQ(releases, 2);
}

TEST_F(ScreenTest, DetachedChildrenBelongToTheCaller) {
    int releases = 0;
    auto* group = new CGraphicGroup;
    GroupOf(*group)->AddObjects({new CountedObject({0, 0, 10, 10}, &releases, 1)});
    GraphicObjectList out;
    // This call empties the group, so the group's own Release below must leave the counter at 0.
    GroupOf(*group)->GetObjects(out, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(group->ChildCount(), 0u);
    group->Release();
    EXPECT_EQ(releases, 0);
    out[0]->Release();
    EXPECT_EQ(releases, 1);
}

TEST_F(ScreenTest, CloneCopiesEveryChild) {
    int releases = 0;
    auto* group = new CGraphicGroup;
    GroupOf(*group)->AddObjects({new CountedObject({0, 0, 10, 10}, &releases, 5)});
    group->SetLocked(1);
    group->SetInputId(9);
    auto* clone = static_cast<CGraphicGroup*>(group->Clone());
    EXPECT_EQ(clone->ChildCount(), 1u);
    // The lock and the input id set on the original do not carry over to the clone.
    EXPECT_EQ(clone->IsLocked(), 0);
    EXPECT_EQ(clone->GetInputId(), -1);
    EXPECT_EQ(clone->BaseRect(), group->BaseRect());
    group->Release();
    clone->Release();
    EXPECT_EQ(releases, 2);
}

TEST_F(ScreenTest, ZoomReachesTheChildren) {
    auto* child = new TestObject({10, 10, 20, 20});
    auto* group = new CGraphicGroup;
    GroupOf(*group)->AddObjects({child});
    group->Zoom(2);
    EXPECT_EQ(child->BaseRect(), (RECT{20, 20, 40, 40}));
    // The group scales its own rect, (9, 9, 22, 22) before the zoom; uniting the zoomed child
    // again would give (19, 19, 42, 42).
    EXPECT_EQ(group->BaseRect(), (RECT{18, 18, 44, 44}));
    group->Release();
}

// A linked group lets the children answer outside its link icon; the point reaches them through the
// group's inverse transform.
TEST_F(ScreenTest, ChildOfARotatedGroupIsHitThroughTheGroupTransform) {
    auto* left = new TestObject({100, 100, 200, 200});
    auto* right = new TestObject({300, 100, 400, 200});
    auto* group = new CGraphicGroup;
    GroupOf(*group)->AddObjects({left, right});
    ShortcutAreaInfo area{};
    area.areaMode = 0;
    group->SetShortcutArea(&area);
    // Group centre (250, 150); a quarter turn puts the right child below the centre.
    group->Rotate(90);
    EXPECT_EQ(group->HitTest(250, 250, 0), HIT_BODY);  // the right child, turned
    EXPECT_EQ(group->HitTest(350, 150, 0), HIT_NONE);  // where the right child was
    EXPECT_EQ(group->HitTest(250, 50, 0), HIT_BODY);   // the left child, turned
    group->Flip(-1, 1);                                // mirrored before the turn: the children swap sides
    // Undoing the turn gives (350, 150), and undoing the mirror gives (150, 150), inside the left
    // child.
    EXPECT_EQ(group->HitTest(250, 250, 0), HIT_BODY);
    group->MoveBy(100, 0);
    EXPECT_EQ(group->HitTest(350, 250, 0), HIT_BODY);
    EXPECT_EQ(group->HitTest(250, 250, 0), HIT_NONE);
    group->Release();
}

}  // namespace
