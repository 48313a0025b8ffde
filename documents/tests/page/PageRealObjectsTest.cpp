// A page of real page objects — made by the object factory the platform loads — with draw-new
// commands from the command factory, saved to its files and read back the way the board engine does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../src/page/Page.h"
#include "../../src/page/PageFiles.h"
#include "groundwork/Kernel.h"
#include "interfaces/Commands.h"
#include "oscore/Text.h"
#include "../support/EngineReading.h"
#include "wbtesting/TempDir.h"

namespace {

// Global because CreateObject is handed over as a plain function pointer and can carry no state of
// its own. It is set in SetUp and cleared in TearDown; while it is null, CreateObject returns
// null.
IGraphicFactory* g_objects = nullptr;

// The object creator groups use for their children.
IGraphicObject* CreateObject(const wchar_t* category, const wchar_t* type) {
    return g_objects ? g_objects->Create(category, type) : nullptr;
}

// Holds plain copies and no object pointers, so a description can still be compared after its page
// and objects are gone.
struct Seen {
    int32_t id;
    std::wstring type;
    RECT bound;
    std::vector<Seen> children;
    std::wstring path;  // pictures
};

Seen Describe(IGraphicObject* o) {
    Seen seen{o->GetID(), {}, {}, {}, {}};
    o->GetType(seen.type);
    o->GetBound(&seen.bound, 0);
    void* part = nullptr;
    // GetInterface answers 0 on success, and part is used only then. Groups are described
    // recursively, so nested groups are covered to any depth.
    if (o->GetInterface(L"group", &part) == 0) {
        GraphicObjectList children;
        static_cast<IGraphicGroup*>(part)->GetObjects(children, 0);
        for (IGraphicObject* child : children) seen.children.push_back(Describe(child));
    }
    // Objects without this interface keep an empty path, which must then be empty on both sides.
    if (o->GetInterface(L"Resource", &part) == 0)
        static_cast<IGraphicResObject*>(part)->GetResPath(seen.path);
    return seen;
}

void ExpectSame(const Seen& a, const Seen& b) {
    // The traces nest with the recursion, so a mismatch in a child is reported together with the
    // groups around it.
    SCOPED_TRACE(os::ToUtf8(a.type) + " " + std::to_string(a.id));
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.bound.left, b.bound.left);
    EXPECT_EQ(a.bound.top, b.bound.top);
    EXPECT_EQ(a.bound.right, b.bound.right);
    EXPECT_EQ(a.bound.bottom, b.bound.bottom);
    EXPECT_EQ(a.path, b.path);
    // Must be fatal, because the loop below indexes b by the size of a.
    ASSERT_EQ(a.children.size(), b.children.size());
    for (size_t i = 0; i < a.children.size(); ++i) ExpectSame(a.children[i], b.children[i]);
}

class PageOfRealObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform has to be up before its services can be asked for. A fatal failure here
        // keeps the test body from running without factories.
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        IKernelService* service = nullptr;
        ASSERT_EQ(Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service), 0);
        g_objects = static_cast<IGraphicFactory*>(service);
        // Cleared so that the second lookup cannot seem to succeed with the pointer from the
        // first.
        service = nullptr;
        ASSERT_EQ(Util::Kernel::GetService(SERVICE_COMMAND_FACTORY, &service), 0);
        commands = static_cast<ICommandFactory*>(service);
    }
    void TearDown() override {
        // Dropped before the platform ends, so CreateObject cannot reach a factory that is gone.
        // The pages are locals of the test body and are destroyed before this runs.
        g_objects = nullptr;
        Util::Kernel::ExitPlatform();
    }

    // Made the way the engine makes them: created, then drawn from pointer-down to pointer-up.
    IGraphicObject* Drawn(const wchar_t* category, const wchar_t* type,
                          std::vector<std::pair<float, float>> points) {
        IGraphicObject* o = g_objects->Create(category, type);
        if (!o) return nullptr;
        // Needs at least one point, since front and back are read without a check.
        o->CreateBegin(points.front().first, points.front().second);
        // Visits only the points between the first and the last: with four points, 1 and 2 are
        // moves and 3 is left for CreateEnd.
        for (size_t i = 1; i + 1 < points.size(); ++i) o->CreateMove(points[i].first, points[i].second);
        o->CreateEnd(points.back().first, points.back().second);
        return o;
    }
    ICommandObject* DrawNew(IGraphicObject* object) {
        ICommandObject* command = commands->Create(CMD_DRAW_NEW);
        CommandData data{};
        // The command gets a clone, so the page and the command each have an object of their own.
        // The clone carries the id the object has now, so the object must be added to the page
        // first.
        data.object = object->Clone();
        data.index = -1;
        command->SetData(&data);
        return command;
    }
    std::wstring Path(const char* name) { return os::FromUtf8(dir.path().string() + "/" + name); }
    std::wstring Folder() { return os::FromUtf8(dir.path().string()); }

    // The engine's reading: objects from the front context, commands from the record context.
    void ReadBack(docvault::CPage& page) {
        doctest_support::ReadObjectsBack(page, g_objects);
        doctest_support::ReadRecordsBack(page, g_objects, commands);
    }
    // Pops a whole list (undo or redo), newest first: the ids of the objects the commands draw.
    static std::vector<int32_t> Drain(docvault::CPage& page, bool redo) {
        std::vector<int32_t> ids;
        bool more = false;
        // Undo with false hands the command out without moving it to the redo list, and Redo does
        // not put it back on the undo list. Each pass therefore shortens the list until null ends
        // the loop.
        while (ICommandObject* command = redo ? page.Redo(&more) : page.Undo(&more, false)) {
            CommandData data{};
            EXPECT_EQ(command->GetType(), CMD_DRAW_NEW);
            // -100 stands for a command that gave no object; no test expects that id, so the
            // comparison fails.
            ids.push_back(command->GetData(&data) == 1 && data.object ? data.object->GetID() : -100);
            // A popped command belongs to the caller.
            command->Release();
        }
        return ids;
    }

    wbtesting::TempDir dir;
    ICommandFactory* commands = nullptr;
};

TEST_F(PageOfRealObjects, SaveAndLoadKeepKindsIdsBoundsAndHistory) {
    std::vector<Seen> saved;
    {
        // This page lives in an inner scope and is gone before the second one loads, so what is
        // compared later can only come from the files.
        docvault::CPage page(Folder().c_str());
        ASSERT_EQ(page.Init(), 0);
        page.SetPageID(2);
        IGraphicObject* pen = Drawn(L"pen", L"normalpen", {{10, 10}, {40, 25}, {80, 60}, {120, 70}});
        IGraphicObject* line = Drawn(L"shape", L"beeline", {{200, 100}, {260, 140}, {300, 180}});
        IGraphicObject* rectangle = Drawn(L"shape", L"rectangle", {{50, 300}, {120, 330}, {180, 400}});
        IGraphicObject* picture = g_objects->Create(L"Resource", L"image");
        IGraphicObject* group = g_objects->Create(L"", L"group");
        IGraphicObject* groupedPen = Drawn(L"pen", L"normalpen", {{400, 400}, {450, 420}, {500, 480}});
        IGraphicObject* groupedRectangle =
            Drawn(L"shape", L"rectangle", {{420, 500}, {470, 540}, {520, 590}});
        ASSERT_TRUE(pen && line && rectangle && picture && group && groupedPen && groupedRectangle);
        pen->SetHostCallback(reinterpret_cast<void*>(&CreateObject), HOST_CALLBACK_OBJECT_CREATOR);

        void* part = nullptr;
        ASSERT_EQ(picture->GetInterface(L"Resource", &part), 0);
        static_cast<IGraphicResObject*>(part)->SetRect(600, 50, 760, 170);
        static_cast<IGraphicResObject*>(part)->SetResPath((Folder() + L"/images/photo.png").c_str());
        // The children get their ids by hand, because only the group itself goes through
        // AddObject. They must survive the round trip without raising the page's counter.
        groupedPen->SetID(20);
        groupedRectangle->SetID(21);
        ASSERT_EQ(group->GetInterface(L"group", &part), 0);
        static_cast<IGraphicGroup*>(part)->AddObjects({groupedPen, groupedRectangle});

        for (IGraphicObject* o : {pen, line, rectangle, picture, group}) {
            page.AddObject(o, true);
            page.PushRecord(DrawNew(o), 1, false);
        }
        bool more = false;
        // Undo with true moves the draws of 4 and then 3 to the redo list. It does not take the
        // objects off the page, so five are still saved.
        ASSERT_NE(page.Undo(&more, true), nullptr);
        ASSERT_NE(page.Undo(&more, true), nullptr);

        GraphicObjectList objects;
        page.GetForegroundObjects(&objects);
        for (IGraphicObject* o : objects) saved.push_back(Describe(o));
        ASSERT_EQ(page.SaveToFiles(docvault::CreatePageFrontFile(Path("page2.svg").c_str()),
                                   docvault::CreatePageRecordFile(Path("page2.rec").c_str()), 0),
                  1);
    }
    // Fatal, because the checks below index into the list.
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[4].type, L"group");
    ASSERT_EQ(saved[4].children.size(), 2u);
    EXPECT_EQ(saved[4].children[1].id, 21);
    EXPECT_NE(saved[1].bound.right, saved[1].bound.left) << "the objects were really drawn";

    docvault::CPage loaded(Folder().c_str());
    ASSERT_EQ(loaded.Init(), 0);
    ASSERT_EQ(
        loaded.LoadFromFiles(Folder().c_str(), docvault::CreatePageFrontFile(Path("page2.svg").c_str()), 0),
        1);
    ASSERT_EQ(loaded.OpenRecords(docvault::CreatePageRecordFile(Path("page2.rec").c_str()), 0, 0, 10), 1);
    ReadBack(loaded);

    GraphicObjectList objects;
    // Also guards the loop below, which indexes saved by the loaded objects.
    ASSERT_EQ(loaded.GetForegroundObjects(&objects), 5);
    for (size_t i = 0; i < objects.size(); ++i) ExpectSame(saved[i], Describe(objects[i]));
    EXPECT_EQ(Drain(loaded, true), (std::vector<int32_t>{3, 4}))
        << "two undone draws, the last one undone first";
    // The undo list was saved as 0, 1, 2 and is popped from its newest end.
    EXPECT_EQ(Drain(loaded, false), (std::vector<int32_t>{2, 1, 0}));
    IGraphicObject* next = g_objects->Create(L"shape", L"rectangle");
    loaded.AddObject(next, true);
    // Five ids were given out, 0 to 4, so the counter stood at 5 when saved; the children's 20 and
    // 21 do not count.
    EXPECT_EQ(next->GetID(), 5) << "new ids continue after the saved counter";
}

}  // namespace
