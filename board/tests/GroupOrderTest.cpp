// Grouping objects a person selects with a band, then undo and redo: each member goes back to its own
// place in the page's paint order, whichever places the members had.
#include <functional>
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace {

constexpr int kObjects = 5;  // A B C D E, painted in that order

struct GroupCase {
    const char* name;
    std::vector<int> members;  // indexes into A..E
};

class GroupOrder : public Editing, public ::testing::WithParamInterface<GroupCase> {
public:
    // A..E in paint order. The members lie in the upper row and the others in the lower one, so that a
    // band over the upper row selects exactly the members.
    void MakePage() {
        for (int i = 0; i < kObjects; ++i) {
            const bool member = IsMember(i);
            const LONG x = 100 + 200 * i, y = member ? 100 : 450;
            // Each a different size, so that a member that lost its own bound would show.
            ids.push_back(Rectangle(RECT{x, y, x + 80 + 10 * i, y + 60 + 5 * i}));
        }
        engine->ClearFocus(0);
        ForgetRecords();
        FullRepaint();  // the rectangles were put on the page behind the engine's back
    }
    bool IsMember(int index) const {
        for (int m : GetParam().members)
            if (m == index) return true;
        return false;
    }
    // The band over the upper row, then Group on the selection it makes; answers the group's id.
    int32_t GroupMembers() {
        Drag(1, POINT{60, 60}, POINT{1200, 260});
        IGraphicObject* selection = Selected();
        if (!selection || !selection->IsType(L"group")) return 0;
        const int32_t id = selection->GetID();
        engine->Group(id);
        engine->ClearFocus(0);
        return id;
    }
    // The ids of the page in paint order, as letters where they are A..E.
    std::string Order() {
        std::string text;
        for (int32_t id : State().ids) {
            char letter = '?';
            for (int i = 0; i < kObjects; ++i)
                if (ids[size_t(i)] == id) letter = char('A' + i);
            text += letter == '?' ? "[" + std::to_string(id) + "]" : std::string(1, letter);
        }
        return text;
    }
    std::vector<int32_t> ids;
};

TEST_P(GroupOrder, UndoPutsEveryMemberBackInItsPlaceAndRedoGroupsThemAgain) {
    MakePage();
    const PageState start = State();
    ASSERT_EQ(Order(), "ABCDE");
    const int32_t group = GroupMembers();
    ASSERT_NE(group, 0) << "the band made no temporary group";
    ASSERT_NE(page->FindObject(group), nullptr);
    EXPECT_EQ(page->FindObject(group)->GetGroupMode(), GROUP_MODE_USER);
    const PageState grouped = State();
    EXPECT_EQ(grouped.ids.size(), kObjects - GetParam().members.size() + 1);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(engine->CanUndo(), 1);
        engine->Undo();
        EXPECT_EQ(Order(), "ABCDE");
        EXPECT_EQ(State(), start) << "each member as it was: " << Describe(State()) << " vs " << Describe(start);
        ASSERT_EQ(engine->CanRedo(), 1);
        engine->Redo();
        EXPECT_EQ(State(), grouped) << Describe(State()) << " vs " << Describe(grouped);
    }
}

TEST_P(GroupOrder, UngroupThenUndoGivesTheGroupBackAndTheGroupsUndoThePlaces) {
    MakePage();
    const PageState start = State();
    const int32_t group = GroupMembers();
    ASSERT_NE(group, 0);
    const PageState grouped = State();
    engine->Ungroup(group);
    EXPECT_EQ(page->FindObject(group), nullptr);
    const PageState ungrouped = State();
    EXPECT_EQ(ungrouped.ids.size(), size_t(kObjects));
    engine->Undo();
    EXPECT_EQ(State(), grouped) << "undoing the ungroup: " << Describe(State()) << " vs " << Describe(grouped);
    engine->Undo();
    EXPECT_EQ(Order(), "ABCDE") << "then undoing the group";
    EXPECT_EQ(State(), start);
    engine->Redo();
    EXPECT_EQ(State(), grouped);
    engine->Redo();
    EXPECT_EQ(State(), ungrouped);
}

TEST_P(GroupOrder, AReopenedPageUndoesTheGroupToTheMembersPlaces) {
    MakePage();
    const PageState start = State();
    ASSERT_NE(GroupMembers(), 0);
    const PageState grouped = State();
    wbtesting::TempDir temp;
    const std::wstring path = (temp.path() / "group.wbd").wstring();
    ASSERT_EQ(documents->SaveFile(path.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_EQ(documents->LoadFile(path.c_str()), 1);
    page = documents->GetPage(0);
    Show(page);
    EXPECT_EQ(State(), grouped) << Describe(State());
    ASSERT_EQ(engine->CanUndo(), 1);
    engine->Undo();
    EXPECT_EQ(Order(), "ABCDE");
    EXPECT_EQ(State(), start) << Describe(State()) << " vs " << Describe(start);
    engine->Redo();
    EXPECT_EQ(State(), grouped);
    engine->Undo();
    EXPECT_EQ(State(), start);
}

// An object below the members taken away while their temporary group is on the page (the eraser leaves
// that group where it is): the members still go back right above the objects that lay below them.
TEST_P(GroupOrder, ObjectsErasedMeanwhileLeaveTheMembersAboveWhatLayBelowThem) {
    MakePage();
    Drag(1, POINT{60, 60}, POINT{1200, 260});
    ASSERT_NE(Selected(), nullptr);
    ASSERT_TRUE(Selected()->IsType(L"group"));
    config.drawType = L"erase";
    config.drawSubType = L"erase-rect";
    engine->SetDrawProperty(&config);
    // The lowest object that is no member goes.
    int erased = 0;
    while (IsMember(erased)) ++erased;
    const LONG x = 100 + 200 * erased;
    Drag(2, POINT{x - 10, 440}, POINT{x + 140, 540});
    std::string kept = "ABCDE";
    kept.erase(size_t(erased), 1);
    config.drawType = L"gesture";
    config.drawSubType = L"";
    engine->SetDrawProperty(&config);
    Tap(1, POINT{1300, 700});
    engine->ClearFocus(0);
    EXPECT_EQ(Order(), kept);
}

// A locked band selection stays one locked group when the selection goes, as before; once the lock is
// undone, the group dissolves with its members back at their places.
TEST_P(GroupOrder, ALockedBandSelectionStaysOneGroupUntilTheLockIsUndone) {
    MakePage();
    const PageState start = State();
    Drag(1, POINT{60, 60}, POINT{1200, 260});
    ASSERT_NE(Selected(), nullptr);
    const int32_t group = Selected()->GetID();
    engine->LockObject(group);
    engine->ClearFocus(0);
    ASSERT_NE(page->FindObject(group), nullptr);
    EXPECT_EQ(page->FindObject(group)->IsLocked(), 1);
    EXPECT_EQ(State().ids.size(), kObjects - GetParam().members.size() + 1);
    engine->Undo();
    engine->ClearFocus(0);
    EXPECT_EQ(page->FindObject(group), nullptr);
    EXPECT_EQ(Order(), "ABCDE");
    EXPECT_EQ(State(), start) << Describe(State());
}

// A band selection deleted and the delete undone: every member is back at its own place.
TEST_P(GroupOrder, UndoingTheDeleteOfABandSelectionPutsTheMembersBack) {
    MakePage();
    const PageState start = State();
    Drag(1, POINT{60, 60}, POINT{1200, 260});
    ASSERT_NE(Selected(), nullptr);
    engine->DeleteObject(Selected()->GetID());
    engine->ClearFocus(0);
    const PageState deleted = State();
    EXPECT_EQ(deleted.ids.size(), kObjects - GetParam().members.size());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        engine->Undo();
        EXPECT_EQ(Order(), "ABCDE");
        EXPECT_EQ(State(), start) << Describe(State()) << " vs " << Describe(start);
        engine->Redo();
        EXPECT_EQ(State(), deleted);
    }
}

// A user group sent to the bottom and ungrouped: its members take its place there, and undoing the
// ungroup brings the group back to that place; every step undoes and redoes to the state before it.
TEST_P(GroupOrder, UngroupKeepsTheGroupsPlaceAndItsUndoGivesItBack) {
    MakePage();
    const PageState start = State();
    const int32_t group = GroupMembers();
    ASSERT_NE(group, 0);
    const PageState grouped = State();
    engine->SendToBottom(group);
    ASSERT_EQ(State().ids.front(), group);
    const PageState below = State();
    engine->Ungroup(group);
    const PageState ungrouped = State();
    std::string members;
    for (int m : GetParam().members) members += char('A' + m);
    EXPECT_EQ(Order().substr(0, members.size()), members) << "the members lie where the group lay";
    const PageState states[] = {start, grouped, below, ungrouped};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 2; i >= 0; --i) {
            engine->Undo();
            EXPECT_EQ(State(), states[i]) << i << ": " << Describe(State()) << " vs " << Describe(states[i]);
        }
        for (int i = 1; i <= 3; ++i) {
            engine->Redo();
            EXPECT_EQ(State(), states[i]) << i << ": " << Describe(State()) << " vs " << Describe(states[i]);
        }
    }
    EXPECT_TRUE(ShowsAFullRepaint());
}

// Leaving a band selection (clearing it, a tap beside it, or undoing a drag of it) dissolves its
// temporary group: every member is back at its own place and nothing else changed.
TEST_P(GroupOrder, LeavingABandSelectionKeepsThePageOrder) {
    const struct Way {
        const char* name;
        std::function<void(GroupOrder&)> leave;
    } ways[] = {
        {"cleared", [](GroupOrder& t) { t.engine->ClearFocus(1); }},
        {"a tap beside", [](GroupOrder& t) { t.Tap(1, POINT{1300, 700}); }},
        {"a drag undone",
         [](GroupOrder& t) {
             const LONG x = 140 + 200 * t.GetParam().members.front();
             t.Drag(1, POINT{x, 130}, POINT{x + 60, 170}, 8);
             ASSERT_EQ(t.engine->CanUndo(), 1) << "the drag moved the selection";
             t.engine->Undo();
         }},
    };
    host = GestureHost(engine);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ids.clear();
        page->ClearObjects();
        MakePage();
        const PageState start = State();
        Drag(1, POINT{60, 60}, POINT{1200, 260});
        ASSERT_NE(Selected(), nullptr);
        ASSERT_TRUE(Selected()->IsType(L"group"));
        way.leave(*this);
        engine->ClearFocus(0);
        EXPECT_EQ(Order(), "ABCDE");
        EXPECT_EQ(State(), start) << Describe(State()) << " vs " << Describe(start);
        EXPECT_TRUE(ShowsAFullRepaint()) << "the view shows the order given back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Members, GroupOrder,
    ::testing::Values(GroupCase{"B_and_D", {1, 3}}, GroupCase{"bottom_and_top", {0, 4}},
                      GroupCase{"bottom_two", {0, 1}}, GroupCase{"top_two", {3, 4}},
                      GroupCase{"A_C_and_E", {0, 2, 4}}, GroupCase{"all_but_C", {0, 1, 3, 4}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

class BandLeft : public Editing {};

// Many members (more than a few go back in one pass over the page's list): every other one of 30
// rectangles, selected, grouped and deleted, comes back at its own place each time.
TEST_F(BandLeft, ManyMembersGoBackToTheirPlacesToo) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 30; ++i) {
        const LONG x = 40 + 42 * (i / 2), y = i % 2 == 0 ? 100 : 400;
        ids.push_back(Rectangle(RECT{x, y, x + 30, y + 30 + i}));
    }
    ForgetRecords();
    FullRepaint();  // put on the page behind the engine's back
    const PageState start = State();
    auto band = [&] {
        Drag(1, POINT{20, 80}, POINT{1340, 300});
        IGraphicObject* selection = Selected();
        return selection && selection->IsType(L"group") ? selection->GetID() : 0;
    };
    ASSERT_NE(band(), 0);
    engine->ClearFocus(1);
    EXPECT_EQ(State(), start) << "cleared";
    EXPECT_TRUE(ShowsAFullRepaint());
    const int32_t group = band();
    ASSERT_NE(group, 0);
    engine->Group(group);
    engine->ClearFocus(0);
    engine->Undo();
    EXPECT_EQ(State(), start) << "the group undone";
    engine->Redo();
    engine->Undo();
    EXPECT_EQ(State(), start) << "undone again";
    ASSERT_NE(band(), 0);
    engine->DeleteObject(Selected()->GetID());
    EXPECT_EQ(State().ids.size(), 15u);
    engine->Undo();
    EXPECT_EQ(State(), start) << "the delete undone";
    EXPECT_TRUE(ShowsAFullRepaint());
}

// A green rectangle across the lower edge of the left member of a band selection paints over it; while
// selected the member is on top, and a tap beside the selection gives the green one back its place above.
TEST_F(BandLeft, ATapBesideTheSelectionRepaintsTheOrderItGivesBack) {
    const int32_t left = Rectangle(RECT{300, 100, 400, 200});
    config.shape.strokeColour = 0xFF00A000;
    const int32_t crossing = Rectangle(RECT{330, 190, 450, 320});
    config.shape.strokeColour = 0xFFFF0000;
    const int32_t right = Rectangle(RECT{600, 100, 700, 200});
    ForgetRecords();
    FullRepaint();  // put on the page behind the engine's back
    Drag(1, POINT{290, 90}, POINT{710, 210});
    ASSERT_NE(Selected(), nullptr);
    ASSERT_TRUE(Selected()->IsType(L"group")) << "the band took both red rectangles, not the green one";
    Tap(1, POINT{1300, 700});
    EXPECT_EQ(State().ids, (std::vector<int32_t>{left, crossing, right}));
    EXPECT_TRUE(ShowsAFullRepaint());
    EXPECT_EQ(engine->CanUndo(), 0) << "a selection records nothing";
}

// A user group grouped again with another object: undo gives both back at their places, redo and the
// undo of an ungroup hold the inner group as one member again (not its leaves, which are not on the page).
class NestedGroups : public Editing {
public:
    static GraphicObjectList Members(IGraphicObject* object) {
        GraphicObjectList members;
        IGraphicGroup* group = nullptr;
        if (object && object->GetInterface(L"group", reinterpret_cast<void**>(&group)) == 0 && group)
            group->GetObjects(members, 0);
        return members;
    }
    // The ids of the members of the page's group of that id.
    std::vector<int32_t> MembersOf(int32_t id) {
        std::vector<int32_t> ids;
        for (IGraphicObject* member : Members(page->FindObject(id))) ids.push_back(member->GetID());
        return ids;
    }
    // The ids of the members of a group inside the page's group of that id.
    std::vector<int32_t> MembersInside(int32_t outer, int32_t inner) {
        std::vector<int32_t> ids;
        for (IGraphicObject* member : Members(page->FindObject(outer)))
            if (member->GetID() == inner)
                for (IGraphicObject* leaf : Members(member)) ids.push_back(leaf->GetID());
        return ids;
    }
    int32_t GroupBand(POINT from, POINT to) {
        Drag(1, from, to);
        IGraphicObject* selection = Selected();
        if (!selection || !selection->IsType(L"group")) return 0;
        const int32_t id = selection->GetID();
        engine->Group(id);
        engine->ClearFocus(0);
        return id;
    }
};

TEST_F(NestedGroups, UndoAndRedoKeepAGroupInsideAGroup) {
    const int32_t a = Rectangle(RECT{100, 100, 160, 160});
    Rectangle(RECT{100, 400, 160, 460});  // below the others' band, between them in the paint order
    const int32_t b = Rectangle(RECT{200, 100, 260, 160});
    const int32_t d = Rectangle(RECT{400, 100, 460, 160});
    ForgetRecords();
    const int32_t inner = GroupBand(POINT{90, 90}, POINT{270, 170});
    ASSERT_NE(inner, 0);
    const PageState one = State();
    const int32_t outer = GroupBand(POINT{80, 80}, POINT{480, 180});
    ASSERT_NE(outer, 0);
    const PageState two = State();
    const std::vector<int32_t> members = MembersOf(outer);  // in the page's order: d, then the inner group
    ASSERT_EQ(members, (std::vector<int32_t>{d, inner}));
    ASSERT_EQ(MembersInside(outer, inner), (std::vector<int32_t>{a, b}));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        engine->Undo();
        EXPECT_EQ(State(), one) << Describe(State()) << " vs " << Describe(one);
        engine->Redo();
        EXPECT_EQ(State(), two) << Describe(State()) << " vs " << Describe(two);
        EXPECT_EQ(MembersOf(outer), members);
    }
    engine->Ungroup(outer);
    const PageState apart = State();
    engine->Undo();
    EXPECT_EQ(State(), two) << "undoing the ungroup: " << Describe(State()) << " vs " << Describe(two);
    EXPECT_EQ(MembersOf(outer), members);
    EXPECT_EQ(MembersInside(outer, inner), (std::vector<int32_t>{a, b}));
    engine->Redo();
    EXPECT_EQ(State(), apart);
}

}  // namespace
