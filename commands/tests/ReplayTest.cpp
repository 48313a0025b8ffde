// Replays against a recording replay page: the exact sequence of requests, object calls and waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/RecordSupport.h"

using namespace testobjects;

namespace {

// The replay page of the test: answers the requests over its own object list and logs each one.
struct ReplayPage {
    // The page holds one reference to each object in the list and gives them back in its
    // destructor.
    GraphicObjectList objects;
    os::CriticalSection lock;
    CachedDrawContext context{};
    // Stays -1 until an insert is requested, so a test can tell a speed of 0 from no insert at
    // all.
    int32_t speedAtInsert = -1;

    // Wires the context to this page and clears the log, which outlives a page and would otherwise
    // carry over the calls of an earlier one.
    ReplayPage() {
        context.speed = 3;
        context.zoom = 1;
        context.criticalSection = &lock;
        context.applyOperation = &Apply;
        context.waitStep = &WaitStep;
        Current() = this;
        Log().clear();
    }
    ~ReplayPage() {
        ReleaseObjects(objects);
        Current() = nullptr;
    }
    // The callbacks are plain static functions without a page argument and find their page here,
    // so one page can be in use at a time.
    static ReplayPage*& Current() {
        static ReplayPage* page = nullptr;
        return page;
    }
    static void ReleaseObjects(GraphicObjectList& list) {
        for (IGraphicObject* o : list) o->Release();
        list.clear();
    }
    // The bound follows from the id, which makes the areas in the logs easy to trace: id 3 lies at
    // 30,0,40,10. The page keeps the reference, so tests must not release the returned pointer.
    TestObject* Add(const wchar_t* type, int32_t id) {
        auto* object = new TestObject(type, id, RECT{id * 10, 0, id * 10 + 10, 10});
        objects.push_back(object);
        return object;
    }
    static std::wstring Rect(const RECT& r) {
        return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
               std::to_wstring(r.bottom);
    }
    // The attempt is made from a second thread because a critical section lets its owner enter
    // again, so trying on the replaying thread would succeed even while the lock is held. The join
    // comes before held is read.
    static bool HeldElsewhere(os::CriticalSection& lock) {
        bool held = false;
        std::thread other([&] {
            held = !lock.TryEnter();
            if (!held) lock.Leave();
        });
        other.join();
        return held;
    }
    // Logs the wait without sleeping, so the tests check pacing without taking the time.
    static void WaitStep(HANDLE, HANDLE, int32_t ms) { Log().push_back(L"wait " + std::to_wstring(ms)); }
    static intptr_t Apply(CachedDrawContext* context, int32_t code, ReplayItem* item) {
        ReplayPage& page = *Current();
        auto found = std::find_if(page.objects.begin(), page.objects.end(),
                                  [item](IGraphicObject* o) { return o->GetID() == item->id; });
        switch (code) {
            case REPLAY_INSERT: {
                Log().push_back(L"insert " + std::to_wstring(item->index) + L" " +
                                std::to_wstring(item->object->GetID()));
                page.speedAtInsert = context->speed;
                const auto count = static_cast<int32_t>(page.objects.size());
                // -2 or an index past the end appends, and other negative values go to the front.
                // On an empty page index 1 lands at 0, while the log still shows the 1 that was
                // asked for.
                const int32_t at = item->index == -2 || item->index >= count ? count : std::max(item->index, 0);
                page.objects.insert(page.objects.begin() + at, item->object);
                return 0;
            }
            case REPLAY_GET_POSITION:
                Log().push_back(L"position " + std::to_wstring(item->id));
                // A missing object gives 0, the same answer as the first position.
                return found == page.objects.end() ? 0 : found - page.objects.begin();
            case REPLAY_FIND:
                Log().push_back(L"find " + std::to_wstring(item->id));
                return found == page.objects.end() ? 0 : reinterpret_cast<intptr_t>(*found);
            case REPLAY_REMOVE: {
                Log().push_back(L"remove " + std::to_wstring(item->id));
                if (found == page.objects.end()) return 0;
                IGraphicObject* object = *found;
                // The object leaves the list without a Release, so its reference passes to the
                // caller, who must insert it again or release it.
                page.objects.erase(found);
                return reinterpret_cast<intptr_t>(object);
            }
            case REPLAY_REDRAW:
                EXPECT_TRUE(HeldElsewhere(page.lock)) << "redraws are requested inside the lock";
                Log().push_back(L"redraw " + Rect(item->rect));
                return 0;
            case REPLAY_GROUP: Log().push_back(L"group " + std::to_wstring(item->id) + L" " + Join(*item->members)); return 0;
            case REPLAY_UNGROUP: Log().push_back(L"ungroup " + std::to_wstring(item->id)); return 0;
        }
        return 0;
    }
};

using Sequence = std::vector<std::wstring>;

// The command belongs to the caller. CommandData is copied but the lists it points to are not, so
// they must live until SetData returns.
ICommandObject* Made(int32_t type, CommandData data) {
    ICommandObject* command = Factory()->Create(type);
    EXPECT_EQ(command->SetData(&data), 1);
    return command;
}

// The object is drawn before it is inserted, and the page must get a clone because the page and
// the command each release their own.
TEST(Replay, DrawNewDrawsInsertsAClonedObjectAtItsIndexAndWaits) {
    ReplayPage page;
    ICommandObject* command = Made(CMD_DRAW_NEW, {.index = 1, .object = new TestObject(L"normalpen", 7, {5, 5, 25, 15})});
    command->Replay(&page.context, nullptr);
    EXPECT_EQ(Log(), (Sequence{L"DrawToCache 7", L"insert 1 7", L"redraw 5,5,25,15", L"wait 30"}));
    ASSERT_EQ(page.objects.size(), 1u);
    CommandData data{};
    command->GetData(&data);
    EXPECT_NE(page.objects[0], data.object) << "the page takes a clone";

    Log().clear();
    // A null filter replays everything, a list replays the ids it names, and an empty list replays
    // nothing. Neither list here names 7, so not even a wait is logged.
    IdList others{8}, none;
    command->Replay(&page.context, &others);
    command->Replay(&page.context, &none);
    EXPECT_TRUE(Log().empty());
    command->Release();
}

// The filter leaves out 8. Id 99 is requested although the page has no such object; the removal
// returns null and adds nothing to the area, so the redraw covers 30,0,40,10, the place of object
// 3.
TEST(Replay, DeleteRemovesTheFilteredIdsAndRedrawsTheirArea) {
    ReplayPage page;
    page.Add(L"image", 3);
    page.Add(L"image", 8);
    IdList ids{3, 8, 99}, orders{0, 1}, filter{3, 99};
    ICommandObject* command = Made(CMD_EDIT_DELETE, {.orders = &orders, .ids = &ids});
    command->Replay(&page.context, &filter);
    EXPECT_EQ(Log(), (Sequence{L"remove 3", L"remove 99", L"redraw 30,0,40,10", L"wait 90"}));
    EXPECT_EQ(page.objects.size(), 1u);

    Log().clear();
    page.context.finished = 1;
    command->Replay(&page.context, nullptr);
    EXPECT_TRUE(Log().empty()) << "a stopped replay does nothing";
    command->Release();
}

// Top order inserts at -2, which appends, and bottom order at -1, which goes to the front.
// Comparing pointers proves that the removed object itself returns, not a clone.
TEST(Replay, OrderCommandsPutBackTheObjectThatCameOff) {
    for (int32_t type : {CMD_EDIT_TOP_ORDER, CMD_EDIT_BOTTOM_ORDER}) {
        ReplayPage page;
        IGraphicObject* three = page.Add(L"image", 3);
        page.Add(L"image", 4);
        IdList ids{3}, orders{0};
        ICommandObject* command = Made(type, {.orders = &orders, .ids = &ids});
        command->Replay(&page.context, nullptr);
        const std::wstring index = type == CMD_EDIT_TOP_ORDER ? L"-2" : L"-1";
        EXPECT_EQ(Log(), (Sequence{L"remove 3", L"insert " + index + L" 3", L"redraw 30,0,40,10", L"wait 90"}));
        EXPECT_EQ(type == CMD_EDIT_TOP_ORDER ? page.objects.back() : page.objects.front(), three);
        command->Release();
    }
}

// The page starts as 1, 3, 4. Pen 3 is at position 1, so its piece goes in at 0; pen 4 is then at
// 2 and is removed with no piece to replace it. The old bounds join to 30,0,50,10, and 50 more on
// each side gives -20,-50,100,60.
TEST(Replay, EraseReplacesPiecesOneBelowTheirPositionAndInflatesTheArea) {
    ReplayPage page;
    page.Add(L"image", 1);
    page.Add(L"normalpen", 3);
    page.Add(L"normalpen", 4);
    TestObject old3(L"normalpen", 3), old4(L"normalpen", 4);
    GraphicObjectList before{&old3, &old4};
    IdList ids{3, 4}, orders{1, 2};
    GraphicObjectList pieces{new TestObject(L"normalpen", 3, {30, 0, 35, 5})};
    ICommandObject* command = Made(CMD_DRAW_ERASE, {.orders = &orders, .objects = &before, .newObjects = &pieces, .ids = &ids});
    command->Replay(&page.context, nullptr);
    EXPECT_EQ(Log(), (Sequence{L"position 3", L"remove 3", L"insert 0 3", L"position 4", L"remove 4",
                               L"redraw -20,-50,100,60", L"wait 90"}));
    ASSERT_EQ(page.objects.size(), 2u);
    EXPECT_EQ(page.objects[0]->GetID(), 3);
    command->Release();
}

// Both requests carry the group id, and grouping also carries the members. The second filter names
// 5, which is neither the group nor a member, so it skips the commands just as the empty one does.
TEST(Replay, GroupAndUngroupRequestWithoutRedrawing) {
    ReplayPage page;
    IdList members{3, 8}, none, other{5};
    ICommandObject* group = Made(CMD_EDIT_GROUP, {.ids = &members, .id = 20});
    ICommandObject* ungroup = Made(CMD_EDIT_UNGROUP, {.ids = &members, .id = 20});
    group->Replay(&page.context, nullptr);
    ungroup->Replay(&page.context, nullptr);
    EXPECT_EQ(Log(), (Sequence{L"group 20 3,8", L"wait 90", L"ungroup 20", L"wait 90"}));
    Log().clear();
    for (IdList* filter : {&none, &other}) {
        group->Replay(&page.context, filter);
        ungroup->Replay(&page.context, filter);
    }
    EXPECT_TRUE(Log().empty());
    group->Release();
    ungroup->Release();
}

// Filtering must not shift the pairs: object 12 keeps its own order 4 although 11 before it is
// skipped.
TEST(Replay, PasteSkipsFilteredObjectsDrawsAtOnceAndRestoresTheSpeed) {
    ReplayPage page;
    IdList orders{3, 4}, filter{12};
    GraphicObjectList pasted{new TestObject(L"image", 11), new TestObject(L"image", 12, {20, 20, 30, 30})};
    ICommandObject* command = Made(CMD_EDIT_PASTE, {.orders = &orders, .objects = &pasted});
    command->Replay(&page.context, &filter);
    EXPECT_EQ(Log(), (Sequence{L"DrawToCache 12", L"insert 4 12", L"redraw 20,20,30,30", L"wait 90"}));
    // The speed is 0 while the insert runs and must be back at 3 afterwards, or the replay of
    // later commands would run at the wrong speed.
    EXPECT_EQ(page.speedAtInsert, 0);
    EXPECT_EQ(page.context.speed, 3);
    command->Release();
}

// Id 5 is looked up but not on the page, so it gets no calls and adds nothing to the redrawn area.
TEST(Replay, LockedSetsTheStateAndDrawsTheSelection) {
    ReplayPage page;
    page.Add(L"image", 3);
    IdList ids{3, 5};
    ICommandObject* command = Made(CMD_EDIT_LOCKED, {.ids = &ids, .locked = 1});
    command->Replay(&page.context, nullptr);
    EXPECT_EQ(Log(), (Sequence{L"find 3", L"SetLocked1 3", L"DrawSelection 3", L"find 5", L"redraw 30,0,40,10",
                               L"wait 90"}));
    command->Release();
}

// The start state is replayed as the first step, so two added states give three rounds, and the
// object is looked up anew in each. Moving and scaling are called even when nothing changes,
// turning just in the step that brings the angle to 45. The second redraw spans the place left, 40
// to 50, and the place taken, 50 to 60.
TEST(Replay, TransformMovesStepByStep) {
    ReplayPage page;
    TestObject* object = page.Add(L"image", 4);
    IdList ids{4};
    TransformState start{0, 0, 1, 1, 0, 0, 0}, moved{10, 0, 1, 1, 0, 0, 0}, turned{10, 0, 2, 1, 45, 0, 0};
    ICommandObject* command = Made(CMD_DRAW_TRANSFORM, {.ids = &ids, .transform = &start});
    // Carries a transform without ids; SetData appends it as a further step and keeps the ids from
    // the first call.
    CommandData step{.transform = &moved};
    EXPECT_EQ(command->SetData(&step), 1);
    step.transform = &turned;
    EXPECT_EQ(command->SetData(&step), 1);
    command->Replay(&page.context, nullptr);
    EXPECT_EQ(Log(), (Sequence{L"find 4", L"MoveBy 4", L"ScaleAbout 4", L"redraw 40,0,50,10", L"wait 3",
                               L"find 4", L"MoveBy 4", L"ScaleAbout 4", L"redraw 40,0,60,10", L"wait 3",
                               L"find 4", L"MoveBy 4", L"ScaleAbout 4", L"RotateAbout 4", L"redraw 40,0,60,10",
                               L"wait 3", L"wait 90"}));
    // The states are absolute, not added up: two steps with offset 10 leave the object at 10, not
    // 20.
    EXPECT_FLOAT_EQ(object->offsetX_, 10);
    EXPECT_FLOAT_EQ(object->scaleX_, 2);
    EXPECT_FLOAT_EQ(object->angle_, 45);
    command->Release();
}

// The old points are replayed as the first step and the move as the second. Unlike a transform,
// the object is looked up once for both, and no longer wait follows the last step.
TEST(Replay, ShapePointStepsAndLinkChanges) {
    ReplayPage page;
    TestObject* triangle = page.Add(L"triangle", 33);
    TestObject* link = page.Add(L"shapehypelinks", 31);
    PointFList oldPoints{{0, 0}, {1, 1}, {2, 0}}, move{{0, 0}, {1, 5}, {2, 0}};
    ShapeEditData edit{.oldPoints = &oldPoints, .movePoints = &move};
    ICommandObject* points = Made(CMD_SHAPE_TRIANGLE, {.id = 33, .shapeEdit = &edit});
    points->Replay(&page.context, nullptr);
    EXPECT_EQ(Log(), (Sequence{L"find 33", L"SetPoints3 33", L"redraw 330,0,340,10", L"wait 3", L"SetPoints3 33",
                               L"redraw 330,0,340,10", L"wait 3"}));
    EXPECT_FLOAT_EQ(triangle->points_[1].Y, 5);

    Log().clear();
    ShapeLinkRecord before = MakeLink(0, u"old.mp3"), after = MakeLink(1, u"page4");
    ShapeEditData change{.oldLink = &before, .newLink = &after};
    ICommandObject* set = Made(CMD_SHAPE_LINK_SET, {.id = 31, .shapeEdit = &change});
    set->Replay(&page.context, nullptr);
    // The sound is stopped before the link is replaced, so the old one does not play on under the
    // new link.
    EXPECT_EQ(Log(), (Sequence{L"find 31", L"StopSound 31", L"SetSound 31", L"redraw 310,0,320,10", L"wait 90"}));
    EXPECT_EQ(DescribeLink(&link->link_), L"1|page4");
    // Given the same pair of links, the clear command applies the old one, so the object goes from
    // 1|page4 back to 0|old.mp3.
    ICommandObject* cleared = Made(CMD_SHAPE_LINK_CLEAR, {.id = 31, .shapeEdit = &change});
    cleared->Replay(&page.context, nullptr);
    EXPECT_EQ(DescribeLink(&link->link_), L"0|old.mp3");

    Log().clear();
    IdList none;
    points->Replay(&page.context, &none);
    set->Replay(&page.context, &none);
    EXPECT_TRUE(Log().empty());
    points->Release();
    set->Release();
    cleared->Release();
}

}  // namespace
