// The page's record list, open count, object lists and front-layer mark.
#include <gtest/gtest.h>

#include <vector>

#include "../../../commands/tests/support/TestObject.h"
#include "../../src/page/Page.h"
#include "oscore/Library.h"

using namespace testobjects;

namespace {

// A command that only counts its releases; the page neither reads nor writes it here.
struct CountedCommand final : ICommandObject {
    // The counter is borrowed: each test declares it before its page, so it outlives the commands
    // that page may still hold.
    explicit CountedCommand(int* released) : released_(released) {}
    LONG Init() override { return 0; }
    // The object deletes itself, so its pointer is dead after this call; the count lives outside
    // and can still be read.
    void Release() override {
        ++*released_;
        delete this;
    }
    int32_t QueryCommand(int32_t, void**) override { return 1; }
    int32_t IsUndoable() override { return 1; }
    int32_t GetType() override { return CMD_EDIT_LOCKED; }
    int32_t IsType(int32_t type) override { return type == CMD_EDIT_LOCKED; }
    // The clone shares the counter, so its release is counted with the original's.
    ICommandObject* Clone() override { return new CountedCommand(released_); }
    int32_t SaveToXml(SvgIoContext*) override { return 1; }
    int32_t LoadFromXml(SvgIoContext*) override { return 1; }
    // Leaves one entry per call in the shared log, which is how the replay test counts the
    // commands played.
    void Replay(CachedDrawContext*, const IdList*) override { Log().push_back(L"replayed"); }
    uint8_t SetData(CommandData*) override { return 0; }
    int32_t GetData(CommandData*) override { return 0; }
    void SetZoom(float) override {}

private:
    // Private, so code outside the class cannot delete a command or put one on the stack, and
    // Release stays the way to end it.
    ~CountedCommand() = default;
    int* released_;
};

TEST(PageRecords, PushUndoRedo) {
    int released = 0;
    docvault::CPage page;
    page.Init();
    auto* a = new CountedCommand(&released);
    auto* b = new CountedCommand(&released);
    auto* c = new CountedCommand(&released);
    page.PushRecord(a, 1, false);
    // The second push of a must not add an entry. With a, a, b, c on the list, the third undo
    // would still report more and the fourth would return a instead of null.
    page.PushRecord(a, 1, false);
    page.PushRecord(b, 1, false);
    page.PushRecord(c, 1, false);
    bool more = false;
    EXPECT_EQ(page.Undo(&more, true), c);
    EXPECT_TRUE(more);
    // Reset so that a true left by the undo before cannot pass for this one's answer.
    more = false;
    EXPECT_EQ(page.Undo(&more, true), b);
    EXPECT_TRUE(more);
    more = false;
    EXPECT_EQ(page.Undo(&more, true), a) << "the same command was kept once";
    EXPECT_FALSE(more);
    EXPECT_EQ(page.Undo(&more, true), nullptr);
    // Redo hands out the command undone last and takes it off the redo list, where b and c remain.
    EXPECT_EQ(page.Redo(&more), a);
    // The second argument 0 puts a back on the undo list without clearing the redo list, as a
    // caller does after redoing; with 1 a push counts as new work and drops what could be redone.
    page.PushRecord(a, 0, false);
    EXPECT_EQ(page.HasRedo(), 1);
    page.PushRecord(a, 1, false);  // already on the undo list: the redo list still goes
    EXPECT_EQ(page.HasRedo(), 0);
    // The two are b and c, released when the redo list was cleared. Command a is on the undo list,
    // so it goes with the page and makes three.
    EXPECT_EQ(released, 2);
    EXPECT_EQ(page.HasCommandType(CMD_EDIT_LOCKED), 1);
    EXPECT_EQ(page.HasCommandType(CMD_DRAW_NEW), 0);
    page.Release();
    EXPECT_EQ(released, 3);
}

TEST(PageRecords, OpenCountAndModifiedFlag) {
    docvault::CPage page;
    page.Init();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(page.OpenRecords(nullptr, 0, 0, 0), 1);
    page.SetModified(1);
    // The count goes from 3 to 2 here and the flag stays; the close that brings it to 1 clears the
    // flag.
    page.CloseRecords(0, 0, 0);
    EXPECT_EQ(page.OpenCount(), 2);
    EXPECT_EQ(page.IsModified(), 1);
    page.CloseRecords(0, 0, 0);
    EXPECT_EQ(page.IsModified(), 0);
    page.CloseRecords(0, 0, 0);
    // One close more than there were opens: the count must stay at 0 and not become -1.
    page.CloseRecords(0, 0, 0);
    EXPECT_EQ(page.OpenCount(), 0);
}

TEST(PageRecords, ClosingEndsPlayersButKeepsTheLastVideo) {
    docvault::CPage page;
    page.Init();
    auto* first = new TestObject(L"video", 1);
    auto* last = new TestObject(L"video", 2);
    page.AddObject(first, false);
    page.AddObject(last, false);
    page.OpenRecords(nullptr, 0, 0, 8);
    page.CloseRecords(0, 0, 10);
    // Closing ends the players of both videos, but the objects themselves stay on the page, so
    // both are still counted as media below.
    EXPECT_EQ(first->playersDestroyed_, 1);
    EXPECT_EQ(last->playersDestroyed_, 1);
    EXPECT_EQ(page.FindObject(2), last);
    EXPECT_EQ(page.HasMediaObjects(), 1);
    GraphicObjectList media;
    EXPECT_EQ(page.GetMediaObjects(&media), 2);
}

TEST(PageRecords, ReplayPlaysTheUndoListInOrderUntilStopped) {
    int released = 0;
    docvault::CPage page;
    page.Init();
    // Value-initialized, so finished starts at 0 and the replay is not stopped before it begins.
    CachedDrawContext context{};
    page.Replay(&context, nullptr);  // nothing to replay: nothing happens
    page.PushRecord(new CountedCommand(&released), 1, false);
    page.PushRecord(new CountedCommand(&released), 1, false);
    // The log is shared by the tests, so it is emptied before each replay that is measured.
    Log().clear();
    page.Replay(&context, nullptr);
    EXPECT_EQ(Log().size(), 2u);
    // A context already finished stops the replay before the first command, so not even one entry
    // is logged.
    context.finished = 1;
    Log().clear();
    page.Replay(&context, nullptr);
    EXPECT_TRUE(Log().empty());
}

TEST(PageContent, FrontMarkFollowsInsertionsAndRemovals) {
    docvault::CPage page;
    page.Init();
    for (int i = 0; i < 5; ++i) page.AddObject(new TestObject(L"image"), true);
    auto* video = new TestObject(L"video");
    page.AddObject(video, true);
    GraphicObjectList order;
    page.GetDrawOrder(&order);
    EXPECT_EQ(order.back(), video);
    // The images hold places 0 to 4. The video does not count among them, so 4 is still the last
    // place.
    EXPECT_EQ(page.IsLastObject(4), 1);
    EXPECT_EQ(page.IsLastObject(0), 0);
    auto* inserted = new TestObject(L"image");
    EXPECT_EQ(page.InsertObjectAt(1, inserted, true), 1);
    // The object goes in after the one at index 1, so its own index is 2.
    EXPECT_EQ(page.GetObjectIndex(inserted->GetID()), 2);
    EXPECT_EQ(page.RemoveObject(inserted->GetID()), inserted);
    // RemoveObject gives the object back to the caller, who then has to release it.
    inserted->Release();
    docvault::CPage single;
    single.Init();
    single.AddObject(new TestObject(L"image"), true);
    // An object that is alone on the page gets -1, a third answer apart from 0 and 1.
    EXPECT_EQ(single.IsLastObject(0), -1);
}

TEST(PageContent, HitTestRemembersBookBodies) {
    docvault::CPage page;
    page.Init();
    auto* book = new TestObject(L"book", 1, {0, 0, 50, 50});
    book->hitCode_ = HIT_BOOK_BODY;
    page.AddObject(book, false);
    // Starts at a value no check expects, so the test fails if HitTest leaves the code unwritten.
    int32_t code = -1;
    // A book body alone gives no object, only its code.
    EXPECT_EQ(page.HitTest(10, 10, &code), nullptr);
    EXPECT_EQ(code, 1);
    auto* picture = new TestObject(L"image", 2, {0, 0, 20, 20});
    picture->hitCode_ = HIT_BODY;
    page.AddObject(picture, false);
    EXPECT_EQ(page.HitTest(10, 10, &code), picture);
    EXPECT_EQ(code, HIT_BODY);
}

// Which object and code a press finds among overlapping objects: a handle hit (above HIT_BODY) of the lowest
// object first, then the topmost object hit, then a book body answering alone; objects in player mode are
// passed over.
TEST(PageContent, HitTestPrecedence) {
    struct Layer {
        int32_t hit;
        int32_t playerMode;
    };
    struct Case {
        const char* name;
        // Objects are added in this order, so a later entry lies above the earlier ones.
        std::vector<Layer> bottomToTop;
        int found;  // index into bottomToTop, -1 for none
        int32_t code;
    };
    // In the handle case layer 1 wins: it is below the other handle in layer 2, and a handle beats
    // the body in layer 3 although that is on top. In the player case layers 1 and 2 are skipped,
    // which leaves the body of layer 0.
    const Case cases[] = {
        {"nothing hit", {{0, 0}, {0, 0}}, -1, 0},
        {"topmost body", {{HIT_BODY, 0}, {HIT_BODY, 0}, {0, 0}}, 1, HIT_BODY},
        {"lowest handle before any body", {{HIT_BODY, 0}, {HIT_ROTATE, 0}, {HIT_RESIZE, 0}, {HIT_BODY, 0}}, 1,
         HIT_ROTATE},
        {"player mode passed over", {{HIT_BODY, 0}, {HIT_ROTATE, 1}, {HIT_BODY, 1}}, 0, HIT_BODY},
        {"book body under a body", {{HIT_BOOK_BODY, 0}, {HIT_BODY, 0}}, 1, HIT_BODY},
        {"book body over a body", {{HIT_BODY, 0}, {HIT_BOOK_BODY, 0}}, 0, HIT_BODY},
        {"book bodies alone", {{HIT_BOOK_BODY, 0}, {0, 0}, {HIT_BOOK_BODY, 0}}, -1, HIT_BOOK_BODY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        docvault::CPage page;
        page.Init();
        std::vector<TestObject*> objects;
        for (const Layer& layer : c.bottomToTop) {
            // The objects share one rectangle around the tested point, so only stacking, hit code
            // and player mode decide.
            auto* object = new TestObject(L"image", int32_t(objects.size()) + 1, {0, 0, 50, 50});
            object->hitCode_ = layer.hit;
            object->playerMode_ = layer.playerMode;
            page.AddObject(object, false);
            objects.push_back(object);
        }
        int32_t code = -1;
        EXPECT_EQ(page.HitTest(10, 10, &code), c.found < 0 ? nullptr : objects[size_t(c.found)]);
        EXPECT_EQ(code, c.code);
    }
}

}  // namespace
