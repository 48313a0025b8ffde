// Groups through save and open, ungroup, redo with a selection, redos that fail, drags held while their
// selection or page goes, and copies a full page refuses: the engine driven as the host drives it.
#include <climits>
#include <functional>
#include <optional>

#include "BoardFixture.h"
#include "wbtesting/TempDir.h"

namespace {

// A command factory that makes nothing: the engine as it runs without the edit commands.
class NoCommands final : public ICommandFactory {
public:
    LONG Init() override { return 0; }
    void Release() override {}
    ICommandObject* Create(int32_t) override { return nullptr; }
    ICommandObject* CreateDraw(int32_t) override { return nullptr; }
    ICommandObject* CreateEdit(int32_t) override { return nullptr; }
};

class History : public Editing {
public:
    void TearDown() override {
        hubcore::SetCommandFactory(engine, Util::Kernel::ServiceAs<ICommandFactory>(SERVICE_COMMAND_FACTORY));
        Editing::TearDown();
    }
    int32_t UserGroups() {
        GraphicObjectList all;
        page->GetForegroundObjects(&all);
        return int32_t(std::count_if(all.begin(), all.end(), [](IGraphicObject* o) {
            return o->IsType(L"group") && o->GetGroupMode() == GROUP_MODE_USER;
        }));
    }
    // Two pairs of rectangles, each pair made a user group by a band and Group; answers the groups' ids.
    std::pair<int32_t, int32_t> TwoGroups() {
        Rectangle(RECT{100, 100, 200, 200});
        Rectangle(RECT{250, 100, 350, 200});
        Rectangle(RECT{100, 400, 200, 500});
        Rectangle(RECT{250, 400, 350, 500});
        std::pair<int32_t, int32_t> ids{0, 0};
        for (int32_t* id : {&ids.first, &ids.second}) {
            const LONG top = id == &ids.first ? 90 : 390;
            Drag(1, POINT{90, top}, POINT{360, top + 120});
            if (!Selected()) return {0, 0};
            *id = Selected()->GetID();
            engine->Group(*id);
            engine->ClearFocus(1);
        }
        return ids;
    }
    void SaveAndReopen(const wbtesting::TempDir& temp) {
        const std::wstring path = (temp.path() / "groups.wbd").wstring();
        ASSERT_EQ(documents->SaveFile(path.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
        engine->ClearFocus(0);
        documents->NewDocument();
        ASSERT_EQ(documents->LoadFile(path.c_str()), 1);
        page = documents->GetPage(0);
        ASSERT_NE(page, nullptr);
        Show(page);
    }
    void UseShape(const wchar_t* subType) {
        config.drawType = L"shape";
        config.drawSubType = subType;
        engine->SetDrawProperty(&config);
    }
    void UseGesture() {
        config.drawType = L"gesture";
        config.drawSubType = L"";
        engine->SetDrawProperty(&config);
    }
    RECT BoundOf(int32_t id) {
        RECT b{0, 0, 0, 0};
        if (IGraphicObject* object = page->FindObject(id)) object->GetBound(&b, 1);
        return b;
    }
};

TEST_F(History, UserGroupsSurviveSaveReopenATapAndAnUndoOfTheOther) {
    const auto [first, second] = TwoGroups();
    ASSERT_NE(first, 0);
    ASSERT_EQ(UserGroups(), 2);
    wbtesting::TempDir temp;
    SaveAndReopen(temp);
    ASSERT_EQ(UserGroups(), 2) << "the groups read back as the user's";
    Tap(1, POINT{150, 150});
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->GetID(), first) << "a tap selects the group, not one rectangle";
    Tap(1, POINT{900, 600});
    EXPECT_EQ(UserGroups(), 2) << "clearing the selection leaves user groups";
    ASSERT_EQ(engine->CanUndo(), 1);
    engine->Undo();  // the second Group
    EXPECT_EQ(UserGroups(), 1);
    EXPECT_NE(page->FindObject(first), nullptr) << "the undo dissolves only the group it recorded";
    engine->Redo();
    EXPECT_EQ(UserGroups(), 2);
    SaveAndReopen(temp);
    EXPECT_EQ(UserGroups(), 2) << "a group brought back by redo is stored as the user's too";
}

TEST_F(History, UngroupDissolvesOnlyTheGroupGivenAndUndoBringsItBack) {
    const auto [first, second] = TwoGroups();
    ASSERT_NE(second, 0);
    engine->Ungroup(first);
    EXPECT_EQ(page->FindObject(first), nullptr);
    EXPECT_NE(page->FindObject(second), nullptr) << "the other user group stays";
    EXPECT_EQ(UserGroups(), 1);
    engine->Undo();
    EXPECT_EQ(UserGroups(), 2);
    engine->Redo();
    EXPECT_EQ(UserGroups(), 1);
    EXPECT_NE(page->FindObject(second), nullptr);
}

TEST_F(History, RedoKeepsASelectionAndItsTemporaryGroupUnlessItChangesWhatItHolds) {
    Rectangle(RECT{100, 100, 200, 200});
    Rectangle(RECT{250, 100, 350, 200});
    const int32_t third = Rectangle(RECT{600, 400, 700, 500});
    engine->LockObject(third);
    engine->Undo();
    Drag(1, POINT{90, 90}, POINT{360, 210});
    ASSERT_NE(Selected(), nullptr);
    const int32_t group = Selected()->GetID();
    ASSERT_TRUE(Selected()->IsType(L"group"));
    engine->Redo();
    EXPECT_EQ(page->FindObject(third)->IsLocked(), 1) << "the redo applied";
    ASSERT_NE(Selected(), nullptr) << "the selection stays";
    EXPECT_EQ(Selected()->GetID(), group);
    EXPECT_NE(page->FindObject(group), nullptr) << "and so does its temporary group";
    // A redo of a change to a selected object clears the selection first, so that it reaches the object.
    engine->Undo();
    Tap(1, POINT{650, 450});
    ASSERT_NE(Selected(), nullptr);
    engine->Redo();
    EXPECT_EQ(page->FindObject(third)->IsLocked(), 1);
}

// A redo whose objects are not on the page fails, stays the next redo and applies once they are back.
TEST_F(History, ARedoThatFailsStaysRedoable) {
    GraphicObjectList taken;
    auto take = [&](const IdList& ids) {
        for (int32_t id : ids)
            if (IGraphicObject* object = page->RemoveObject(id)) taken.push_back(object);
    };
    auto putBack = [&] {
        for (IGraphicObject* object : taken) page->AddObject(object, false);
        taken.clear();
    };
    struct Case {
        const char* name;
        std::function<void()> recordAndBlock;  // makes and undoes the record, then takes its objects away
        std::function<void()> unblock;
    };
    const std::vector<Case> cases = {
        {"a group whose members are gone",
         [&] {
             const int32_t a = Rectangle(RECT{100, 100, 200, 200});
             const int32_t b = Rectangle(RECT{250, 100, 350, 200});
             Drag(1, POINT{90, 90}, POINT{360, 210});
             engine->Group(Selected()->GetID());
             engine->Undo();
             take({a, b});
         },
         putBack},
        {"an ungroup whose group is gone",
         [&] {
             Rectangle(RECT{100, 100, 200, 200});
             Rectangle(RECT{250, 100, 350, 200});
             Drag(1, POINT{90, 90}, POINT{360, 210});
             const int32_t group = Selected()->GetID();
             engine->Group(group);
             engine->Ungroup(group);
             engine->Undo();
             take({group});
         },
         putBack},
        {"a new shape whose id is taken",
         [&] {
             UseShape(L"rectangle");
             Drag(1, POINT{100, 100}, POINT{200, 180});
             UseGesture();
             GraphicObjectList all;
             page->GetForegroundObjects(&all);
             const int32_t id = all.back()->GetID();
             engine->Undo();
             auto* stranger = new StandIn(L"image", RECT{400, 400, 450, 450});
             stranger->SetID(id);
             page->AddObject(stranger, false);
             take({});
             taken.push_back(stranger);  // released by unblock
         },
         [&] {
             for (IGraphicObject* object : taken) page->RemoveObject(object->GetID())->Release();
             taken.clear();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ClearFocus(0);
        page = documents->NewDocument();
        Show(page);
        c.recordAndBlock();
        ASSERT_EQ(engine->CanRedo(), 1);
        const PageState before = State();
        engine->Redo();
        EXPECT_EQ(State(), before) << "nothing changed";
        EXPECT_EQ(engine->CanRedo(), 1) << "the record is still the next redo";
        EXPECT_EQ(page->HasRedo(), 1);
        c.unblock();
        engine->Redo();
        EXPECT_EQ(engine->CanRedo(), 0) << "once its objects are back the redo applies";
        EXPECT_EQ(engine->CanUndo(), 1);
    }
}

// A drag still held when its selection or page goes is finished or dropped then: a later release and a tap
// on another object record nothing from the drag's old start.
TEST_F(History, ADragHeldWhileItsSelectionOrPageGoesRecordsNothingLater) {
    struct Case {
        const char* name;
        std::function<void()> arrives;
        bool moveKept;  // the part of the drag before it is on the page and undoable
    };
    IDrawPage* other = nullptr;
    const std::vector<Case> cases = {
        {"undo", [this] { engine->Undo(); }, false},
        {"clear focus", [this] { engine->ClearFocus(1); }, true},
        {"a page change",
         [&] {
             Show(other);
             Show(page);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ClearFocus(0);
        page = documents->NewDocument();
        other = documents->InsertPage(1, 0xFFFFFFFF);
        ASSERT_NE(other, nullptr);
        Show(page);
        host = GestureHost(engine);
        const int32_t dragged = Rectangle(RECT{100, 100, 300, 250});
        const int32_t beside = Rectangle(RECT{600, 100, 700, 200});
        const RECT start = BoundOf(dragged);
        engine->OnPointerDown(1, 200 + ox, 175 + oy, 0);
        for (int i = 1; i <= 6; ++i) {
            clock.Advance(kMovePaceMs);
            engine->OnPointerMove(1, 200 + ox + 10 * i, 175 + oy + 7 * i, 1);
        }
        ASSERT_GT(BoundOf(dragged).left, start.left) << "the drag moved the rectangle";
        c.arrives();
        const RECT held = BoundOf(dragged);
        const uint8_t undoable = engine->CanUndo();
        EXPECT_EQ(undoable, c.moveKept ? 1 : 0);
        for (int i = 7; i <= 10; ++i) {
            clock.Advance(kMovePaceMs);
            engine->OnPointerMove(1, 200 + ox + 10 * i, 175 + oy + 7 * i, 1);
        }
        clock.Advance(kMovePaceMs);
        engine->OnPointerUp(1, 300 + ox, 245 + oy, 0);
        Tap(1, POINT{650, 150});
        Tap(1, POINT{900, 600});
        EXPECT_EQ(engine->CanUndo(), undoable) << "nothing was recorded after the selection went";
        EXPECT_EQ(BoundOf(dragged).left, held.left) << "the rectangle stayed where the drag left it";
        const RECT besideAt = BoundOf(beside);
        if (c.moveKept) {
            engine->Undo();
            EXPECT_EQ(BoundOf(dragged).left, start.left) << "the one record takes the drag back";
            EXPECT_EQ(BoundOf(beside).left, besideAt.left);
            EXPECT_EQ(engine->CanUndo(), 0);
        }
    }
}

// A hand move recorded, then another tool: undo and redo move the locked objects as the hand did.
TEST_F(History, UndoOfAHandMoveAfterAnotherToolMovesLockedObjectsToo) {
    const int32_t locked = Rectangle(RECT{100, 100, 200, 200});
    page->FindObject(locked)->SetLocked(1);
    Rectangle(RECT{300, 300, 400, 400});
    config.drawType = L"hand";
    engine->SetDrawProperty(&config);
    Util::Property::SetCurrentDrawType(L"hand", L"");
    const PageState before = State();
    Drag(1, POINT{500, 500}, POINT{560, 530}, 6);
    const PageState moved = State();
    ASSERT_NE(moved, before);
    Util::Property::SetCurrentDrawType(L"pen", L"normalpen");
    config.drawType = L"pen";
    config.drawSubType = L"normalpen";
    engine->SetDrawProperty(&config);
    engine->Undo();
    EXPECT_EQ(State(), before) << Describe(State());
    EXPECT_EQ(page->FindObject(locked)->IsLocked(), 1) << "and it stays locked";
    engine->Redo();
    EXPECT_EQ(State(), moved) << Describe(State());
}

// A page whose ids have run out refuses new copies: its objects stay, nothing is recorded.
TEST_F(History, CopiesAFullPageRefusesLeaveTheOriginalAndRecordNothing) {
    struct Case {
        const char* name;
        std::function<void(int32_t)> copy;
    };
    const std::vector<Case> cases = {
        {"duplicate", [this](int32_t id) { engine->Duplicate(id); }},
        {"paste",
         [this](int32_t id) {
             int32_t done = 0;
             engine->Copy(id, &done);
             engine->Paste();
         }},
        {"mirror copy", [this](int32_t id) { engine->MirrorCopy(id, -1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ClearFocus(0);
        page = documents->NewDocument();
        Show(page);
        IGraphicObject* last = factory->Create(L"shape", L"rectangle");
        last->SetDrawConfig(&config);
        last->CreateBegin(100, 100);
        last->CreateEnd(200, 200);
        last->ClearInputId();
        last->SetID(INT32_MAX);
        GraphicObjectList list{last};
        page->AddObjects(&list);  // as a page file with that id reads
        c.copy(INT32_MAX);
        EXPECT_EQ(page->GetObjectCount(), 1) << "the copy was refused";
        EXPECT_EQ(engine->CanUndo(), 0) << "and nothing recorded";
        engine->Undo();
        EXPECT_NE(page->FindObject(INT32_MAX), nullptr) << "the copied object stays";
    }
}

// Without the edit commands, paste, duplicate, mirror copy and delete still change the page, unrecorded.
TEST_F(History, WithoutCommandsEditsStillChangeThePage) {
    NoCommands none;
    struct Case {
        const char* name;
        std::function<void(int32_t)> edit;
        int32_t objects;
    };
    const std::vector<Case> cases = {
        {"duplicate", [this](int32_t id) { engine->Duplicate(id); }, 2},
        {"paste",
         [this](int32_t id) {
             int32_t done = 0;
             engine->Copy(id, &done);
             engine->Paste();
         },
         2},
        {"mirror copy", [this](int32_t id) { engine->MirrorCopy(id, -1, 0); }, 2},
        {"delete", [this](int32_t id) { engine->DeleteObject(id); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ClearFocus(0);
        page = documents->NewDocument();
        Show(page);
        hubcore::SetCommandFactory(engine, &none);
        const int32_t id = Rectangle(RECT{100, 100, 200, 200});
        c.edit(id);
        EXPECT_EQ(page->GetObjectCount(), c.objects);
        EXPECT_EQ(engine->CanUndo(), 0);
    }
}

}  // namespace

namespace {

RECT UnionOf(const GraphicObjectList& objects) {
    RECT all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (IGraphicObject* object : objects) {
        RECT b{0, 0, 0, 0};
        object->GetBound(&b, 1);
        all = RECT{std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
                   std::max(all.bottom, b.bottom)};
    }
    return all;
}

// The resize handle of a band selection of two rectangles dragged by a person: the selection's width
// changes by the drag (the aspect kept), its handle stays under the pointer, and a copy pastes what shows.
TEST_F(History, AResizedBandSelectionFollowsThePointerAndIsCopiedAsItShows) {
    struct Case {
        const char* name;
        POINT by;
    } cases[] = {{"100 px left", POINT{-100, 0}}, {"50 px down and right", POINT{50, 50}}, {"60 px up", POINT{0, -60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ClearFocus(0);
        page = documents->NewDocument();
        Show(page);
        Rectangle(RECT{100, 100, 200, 200});
        Rectangle(RECT{250, 100, 400, 200});
        Drag(1, POINT{90, 90}, POINT{410, 210});
        ASSERT_NE(Selected(), nullptr);
        const int32_t group = Selected()->GetID();
        const RECT before = BoundOf(group);
        const POINT grab{before.right + 10, before.bottom + 10};
        int32_t code = 0;
        hubcore::GetFocus(engine, 0)->HitTest(grab.x, grab.y, &code);
        ASSERT_EQ(code, HIT_RESIZE);
        Drag(1, grab, POINT{grab.x + c.by.x, grab.y + c.by.y}, 10);
        const RECT after = BoundOf(group);
        const LONG width = before.right - before.left;
        EXPECT_NEAR(after.right - after.left, width + c.by.x + c.by.y, 2) << "the width follows the drag";
        EXPECT_NEAR(after.right, before.right + c.by.x, 2) << "the handle where the pointer is";
        EXPECT_NEAR(after.bottom, before.bottom + c.by.y, 2);
        float sx = 0, sy = 0;
        page->FindObject(group)->GetScale(&sx, &sy);
        EXPECT_NEAR(sx, float(width + c.by.x + c.by.y) / float(width), 0.01f);
        int32_t done = 0;
        engine->Copy(group, &done);
        ASSERT_EQ(done, 1);
        engine->ClearFocus(0);
        GraphicObjectList originals;
        page->GetForegroundObjects(&originals);
        ASSERT_EQ(originals.size(), 2u);
        // The group's box holds its members' margins, grown with it: a few pixels in a hundred.
        const double slack = 0.02 * (after.right - after.left);
        EXPECT_NEAR(UnionOf(originals).right - UnionOf(originals).left, after.right - after.left, slack)
            << "the rectangles keep the new size when the selection goes";
        engine->Paste();
        GraphicObjectList all;
        page->GetForegroundObjects(&all);
        ASSERT_EQ(all.size(), 4u);
        const RECT pasted = UnionOf(GraphicObjectList(all.begin() + 2, all.end()));
        EXPECT_NEAR(pasted.right - pasted.left, UnionOf(originals).right - UnionOf(originals).left, 1)
            << "the copies have the new sizes";
        EXPECT_NEAR(pasted.left, UnionOf(originals).left + 20, 1) << "20 px from what was copied";
    }
}

}  // namespace

namespace {

// The resize handle held and dragged: when the pointer is let go the handle lies where the pointer is, the
// pointer as far from the frame's corner as it was at the press, in every direction (growing, shrinking,
// straight down or across), and the size there is the same whatever way the pointer went (out past the
// point and back, in past the smallest size and back out, with a hand's jitter on the way).
TEST_F(History, AResizedSelectionHasItsHandleUnderThePointerWhateverPathThePointerTook) {
    struct HandleDrag {
        const char* name;
        POINT end;                   // from the grab point
        std::vector<POINT> through;  // from the grab point, before the end point
    } drags[] = {
        {"down and right", {80, 40}, {}},
        {"straight down", {0, 100}, {}},
        {"straight right", {100, 0}, {}},
        {"up and left, smaller", {-30, -20}, {}},
        {"down and left", {-40, 60}, {}},
        {"up and right", {90, -15}, {}},
        {"out past the point and back", {80, 40}, {{300, 150}}},
        {"out past the largest size and back", {80, 40}, {{2000, 1000}}},
        {"in past the smallest size and back out", {80, 40}, {{-400, -300}}},
        {"a zigzag of small steps", {80, 40}, {{6, -4}, {12, 5}, {18, -6}, {24, 7}, {30, -8}, {36, 9}, {60, -5}, {80, 12}}},
        {"up and right, then down", {80, 40}, {{120, -60}, {60, 90}}},
    };
    struct Selection {
        const char* name;
        bool band;
    } selections[] = {{"a band over two rectangles", true}, {"a thin line", false}};
    for (const Selection& s : selections) {
        SCOPED_TRACE(s.name);
        auto resized = [&](const HandleDrag& drag) {
            engine->ClearFocus(0);
            page = documents->NewDocument();
            Show(page);
            int32_t id = 0;
            if (s.band) {
                Rectangle(RECT{100, 100, 200, 200});
                Rectangle(RECT{250, 100, 400, 200});
                Drag(1, POINT{90, 90}, POINT{410, 210});
                id = Selected() ? Selected()->GetID() : 0;
            } else {
                id = Stroke({{100, 300}, {200, 300}, {300, 300}});
                Tap(1, POINT{200, 300});
            }
            EXPECT_NE(Selected(), nullptr);
            const RECT before = BoundOf(id);
            const POINT grab{before.right + 10, before.bottom + 10};
            int32_t code = 0;
            if (IFocusMgr* focus = hubcore::GetFocus(engine, 0)) focus->HitTest(grab.x, grab.y, &code);
            EXPECT_EQ(code, HIT_RESIZE);
            engine->OnPointerDown(1, grab.x + ox, grab.y + oy, 0);
            POINT at = grab;
            auto moveTo = [&](POINT to) {  // in steps of at most 10 px, as a hand moves
                const POINT from = at;
                const int steps = std::max(1, int(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 10));
                for (int i = 1; i <= steps; ++i) {
                    clock.Advance(kMovePaceMs);
                    at = POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
                    engine->OnPointerMove(1, at.x + ox, at.y + oy, 1);
                }
            };
            for (POINT p : drag.through) moveTo(POINT{grab.x + p.x, grab.y + p.y});
            moveTo(POINT{grab.x + drag.end.x, grab.y + drag.end.y});
            engine->OnPointerUp(1, at.x + ox, at.y + oy, 0);
            const RECT after = BoundOf(id);
            if (!s.band && drag.end.x + drag.end.y < 0) {
                // A line only a few pixels high is at its smallest: the handle stays at its corner.
                EXPECT_EQ(after.right - after.left, before.right - before.left) << "a line cannot shrink";
                EXPECT_EQ(after.right, before.right);
                return SIZE{after.right - after.left, after.bottom - after.top};
            }
            EXPECT_NEAR(after.right + 10, at.x, 1) << "the handle is where the pointer let it go";
            EXPECT_NEAR(after.bottom + 10, at.y, 1);
            if (IFocusMgr* focus = hubcore::GetFocus(engine, 0)) focus->HitTest(at.x, at.y, &code);
            EXPECT_EQ(code, HIT_RESIZE) << "the next press there takes the handle again";
            return SIZE{after.right - after.left, after.bottom - after.top};
        };
        std::optional<SIZE> straight;
        for (const HandleDrag& drag : drags) {
            SCOPED_TRACE(drag.name);
            const SIZE size = resized(drag);
            if (drag.end.x != 80 || drag.end.y != 40) continue;
            if (!straight) straight = size;
            EXPECT_NEAR(size.cx, straight->cx, 1) << "the same size as a straight drag there";
            EXPECT_NEAR(size.cy, straight->cy, 1);
        }
    }
}

}  // namespace
