// Every command type: data set, record written (compared with its golden text), a new command read
// from the record, the same data handed out.
#include <gtest/gtest.h>

#include <functional>

#include "support/RecordSupport.h"

using namespace testobjects;

namespace {

// The caller gets the object's first reference. The fills below hand it to SetData and never
// release it, and the live count at the end of the test still balances, so the command takes that
// reference over.
IGraphicObject* Obj(const wchar_t* type, int32_t id, RECT bound = {0, 0, 10, 10}) {
    return new TestObject(type, id, bound);
}

// One row of the test. The class in the golden text can differ from type: 17 and 18 are written as
// class 16 and told apart by SHAPETYPE.
struct RecordCase {
    int32_t type;
    std::function<void(ICommandObject*)> fill;
    std::wstring golden;
};

// The lists behind the pointers are mostly locals of the fills, gone before the record is written,
// so the command has to copy what it keeps. A failed ASSERT leaves Set but not the fill that
// called it.
void Set(ICommandObject* command, CommandData data) { ASSERT_EQ(command->SetData(&data), 1); }

// Ids and orders pair up by index: 3 with 0, 8 with 2. Types 11 and 12 share this data, and their
// records differ in the class alone.
void FillOrder(ICommandObject* c) {
    IdList ids{3, 8}, orders{0, 2};
    Set(c, {.orders = &orders, .ids = &ids});
}

// Builds the edit in three calls, as old points, one move step and new points, so SetData must add
// to what earlier calls stored. The old points also become the first step: the golden records hold
// two polylines, 1,2 3,4 and then 1,2 5,6, although one move is passed.
void FillShapePoints(ICommandObject* c, int32_t id) {
    PointFList oldPoints{{1, 2}, {3, 4}}, move{{1, 2}, {5, 6}}, newPoints{{1, 2}, {5, 6}};
    ShapeEditData edit{.oldPoints = &oldPoints};
    Set(c, {.id = id, .shapeEdit = &edit});
    // Assigning a fresh value resets the other pointers to null, so this call carries the move
    // alone.
    edit = {.movePoints = &move};
    Set(c, {.id = id, .shapeEdit = &edit});
    edit = {.newPoints = &newPoints};
    Set(c, {.id = id, .shapeEdit = &edit});
}

// A flag of 0 writes no JUMP attribute and a flag of 1 writes it as 1. A blank record, as type 18
// passes for the new link, gives an empty NEWPATH without NEWJUMP.
void FillLink(ICommandObject* c, int32_t id, ShapeLinkRecord oldLink, ShapeLinkRecord newLink) {
    ShapeEditData edit{.oldLink = &oldLink, .newLink = &newLink};
    Set(c, {.id = id, .shapeEdit = &edit});
}

const std::wstring kPen7 = L"<g class=\"normalpen\" gid=\"7\" bound=\"0,0,10,10\"/>";
// The text form of the state 10, -5, 2, 1, 30, 100, 200: offsets, scales and angle with two
// decimals, the centre as whole numbers.
const std::wstring kStart = L"Translate(10.00,-5.00)Scale(2.00,1.00)Rotate(30.00)Center(100,200)";
const std::wstring kMoved = L"Translate(15.00,-5.00)Scale(2.00,1.00)Rotate(30.00)Center(100,200)";

std::vector<RecordCase> Cases() {
    return {
        {3, [](ICommandObject* c) { Set(c, {.index = 2, .object = Obj(L"normalpen", 7)}); },
         L"<record class=\"3\">" + kPen7 + L"</record>"},
        {5,
         [](ICommandObject* c) {
             IdList ids{4, 5};
             TransformState start{10, -5, 2, 1, 30, 100, 200}, moved{15, -5, 2, 1, 30, 100, 200};
             Set(c, {.ids = &ids, .transform = &start});
             // The second call carries no ids, and those of the first must survive it. The start
             // is written twice, on the g element and as the first polyline, with the moved state
             // after it.
             Set(c, {.transform = &moved});
         },
         L"<record class=\"5\"><g gid=\"4,5\" transform=\"" + kStart + L"\"><polyline transform=\"" + kStart +
             L"\"/><polyline transform=\"" + kMoved + L"\"/></g></record>"},
        {6,
         [](ICommandObject* c) {
             IdList ids{3, 8};
             Set(c, {.ids = &ids, .locked = 1});
         },
         L"<record class=\"6\" locked=\"1\"><g gid=\"3,8\"/></record>"},
        {7,
         [](ICommandObject* c) {
             // The ids are written together in one element, and then each object is wrapped in an
             // element holding its own order.
             IdList ids{3, 8}, orders{1, 4};
             GraphicObjectList objects{Obj(L"image", 3), Obj(L"normalpen", 8)};
             Set(c, {.orders = &orders, .objects = &objects, .ids = &ids});
         },
         L"<record class=\"7\"><g gid=\"3,8\"/><g order=\"1\"><g class=\"image\" gid=\"3\" bound=\"0,0,10,10\"/></g>"
         L"<g order=\"4\"><g class=\"normalpen\" gid=\"8\" bound=\"0,0,10,10\"/></g></record>"},
        {8,
         [](ICommandObject* c) {
             IdList ids{3, 8}, orders{1, 2};
             Set(c, {.orders = &orders, .ids = &ids, .id = 20});
         },
         L"<record class=\"8\" gid=\"20\"><g gid=\"3\" order=\"1\"/><g gid=\"8\" order=\"2\"/></record>"},
        {9,
         [](ICommandObject* c) {
             // No orders are passed here, so the member is written without an order attribute,
             // unlike in type 8.
             IdList ids{5};
             Set(c, {.ids = &ids, .id = 21});
         },
         L"<record class=\"9\" gid=\"21\"><g gid=\"5\"/></record>"},
        {10,
         [](ICommandObject* c) {
             IdList ids{3, 8};
             Set(c, {.ids = &ids, .id = 20});
         },
         L"<record class=\"10\" gid=\"20\"><g gid=\"3,8\"/></record>"},
        {11, FillOrder, L"<record class=\"11\"><g gid=\"3\" old-order=\"0\"/><g gid=\"8\" old-order=\"2\"/></record>"},
        {12, FillOrder, L"<record class=\"12\"><g gid=\"3\" old-order=\"0\"/><g gid=\"8\" old-order=\"2\"/></record>"},
        {13,
         [](ICommandObject* c) {
             // These objects live on the stack and are gone when the fill returns, while the bank
             // is written later, so the command has to hold its own copies. The bank ends up with
             // pen 3 alone, the one named in the ids of the second call.
             TestObject pen3(L"normalpen", 3), video(L"video", 9), pen8(L"normalpen", 8);
             GraphicObjectList before{&pen3, &video, &pen8};
             Set(c, {.objects = &before});
             IdList ids{3}, orders{2};
             // The piece keeps the id of the pen it replaces and differs by its smaller bound,
             // which is how the golden text tells bank from new.
             GraphicObjectList pieces{Obj(L"normalpen", 3, {0, 0, 5, 5})};
             Set(c, {.orders = &orders, .newObjects = &pieces, .ids = &ids});
             void* draw = nullptr;
             // Success is 0 for QueryCommand but 1 for SetData and Validate.
             ASSERT_EQ(c->QueryCommand(QUERY_DRAW, &draw), 0);
             EXPECT_EQ(static_cast<ICommandDraw*>(draw)->Validate(), 1);
         },
         L"<record class=\"13\" order=\"2\" gid=\"3\"><bank><g class=\"normalpen\" gid=\"3\" bound=\"0,0,10,10\"/>"
         L"</bank><new><g class=\"normalpen\" gid=\"3\" bound=\"0,0,5,5\"/></new></record>"},
        {15,
         [](ICommandObject* c) {
             IdList orders{3, 4};
             GraphicObjectList objects{Obj(L"image", 11), Obj(L"image", 12)};
             Set(c, {.orders = &orders, .objects = &objects});
         },
         L"<record class=\"15\"><g class=\"image\" gid=\"11\" bound=\"0,0,10,10\"/><g class=\"image\" gid=\"12\" "
         L"bound=\"0,0,10,10\"/><g old-order=\"3\"/><g old-order=\"4\"/></record>"},
        {16, [](ICommandObject* c) { FillShapePoints(c, 30); },
         L"<record class=\"16\" gid=\"30\" OLDPATH=\"\" NEWPATH=\"\" SHAPETYPE=\"0\" NumOldPoint=\"1.00,2.00 3.00,4.00 \" "
         L"NumNewPoint=\"1.00,2.00 5.00,6.00 \"><polyline NumMovePoint=\"1.00,2.00 3.00,4.00 \"/>"
         L"<polyline NumMovePoint=\"1.00,2.00 5.00,6.00 \"/></record>"},
        {17, [](ICommandObject* c) { FillLink(c, 31, MakeLink(0, u"a.mp3"), MakeLink(1, u"page3")); },
         L"<record class=\"16\" gid=\"31\" OLDPATH=\"a.mp3\" NEWPATH=\"page3\" NEWJUMP=\"1\" SHAPETYPE=\"1\" "
         L"NumOldPoint=\"\" NumNewPoint=\"\"/>"},
        {18, [](ICommandObject* c) { FillLink(c, 32, MakeLink(1, u"\u00e9t\u00e9 \U0001F600.wav"), {}); },
         L"<record class=\"16\" gid=\"32\" OLDPATH=\"\u00e9t\u00e9 \U0001F600.wav\" OLDJUMP=\"1\" NEWPATH=\"\" "
         L"SHAPETYPE=\"2\" NumOldPoint=\"\" NumNewPoint=\"\"/>"},
        {19, [](ICommandObject* c) { FillShapePoints(c, 33); },
         L"<record class=\"19\" gid=\"33\" NumOldPoint=\"1.00,2.00 3.00,4.00 \" NumNewPoint=\"1.00,2.00 5.00,6.00 \">"
         L"<polyline NumMovePoint=\"1.00,2.00 3.00,4.00 \"/><polyline NumMovePoint=\"1.00,2.00 5.00,6.00 \"/></record>"},
    };
}

class RecordRoundTrip : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordRoundTrip, WritesTheGoldenRecordAndReadsTheSameDataBack) {
    const RecordCase& row = GetParam();
    // Counted before the first command exists, so the check at the end catches any object or
    // command that a step failed to release.
    const int live = LiveObjects();
    ICommandObject* command = Factory()->Create(row.type);
    ASSERT_NE(command, nullptr);
    row.fill(command);
    const std::wstring data = DescribeData(command);
    ASSERT_NE(data, L"no data");

    RecordDocument doc;
    // SaveToXml must leave the context at the element it started from, or whatever is written next
    // would land inside this record.
    const XmlNode root = doc.context()->element;
    ASSERT_EQ(command->SaveToXml(doc.context()), 1);
    EXPECT_EQ(doc.context()->element, root);
    EXPECT_EQ(doc.Records(), row.golden);

    // The command to load is chosen by the class in the record, not by row.type. A row of type 17
    // is therefore created as 16.
    LONG type = 0;
    ASSERT_TRUE(doc.stream()->GetAttributeLong(doc.FirstRecord(), L"class", type, 0));
    ICommandObject* loaded = Factory()->Create(type);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Init(), 0);
    loaded->SetZoom(1);
    doc.context()->element = doc.FirstRecord();
    EXPECT_EQ(loaded->LoadFromXml(doc.context()), 1);
    EXPECT_EQ(DescribeData(loaded), data);
    // Reading must restore the exact type: a command created as 16 becomes 17 from SHAPETYPE 1 and
    // 18 from SHAPETYPE 2.
    EXPECT_EQ(loaded->GetType(), command->GetType());

    // A clone hands out the same data and writes the same record.
    ICommandObject* clone = loaded->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(DescribeData(clone), data);
    RecordDocument again;
    ASSERT_EQ(clone->SaveToXml(again.context()), 1);
    EXPECT_EQ(again.Records(), row.golden);

    command->Release();
    loaded->Release();
    clone->Release();
    EXPECT_EQ(LiveObjects(), live);
}

// The names come from the type, and GoogleTest needs them unique, so a second row with the same
// type would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(EveryType, RecordRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

}  // namespace

// A group record hands out its members' places only when it holds one for every member.
TEST(GroupRecord, HandsOutTheMembersPlacesWhenEveryMemberHasOne) {
    const struct Case {
        const char* name;
        std::wstring record;
        std::wstring orders;  // empty: none handed out
    } cases[] = {
        {"every member placed", L"<record class=\"8\" gid=\"20\"><g gid=\"3\" order=\"1\"/><g gid=\"8\" order=\"4\"/></record>",
         L"1,4"},
        {"no member placed (an older record)", L"<record class=\"8\" gid=\"20\"><g gid=\"3\"/><g gid=\"8\"/></record>", L""},
        {"one member placed", L"<record class=\"8\" gid=\"20\"><g gid=\"3\"/><g gid=\"8\" order=\"4\"/></record>", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordDocument doc;
        doc.Load(c.record);
        ICommandObject* command = Factory()->Create(CMD_EDIT_GROUP);
        ASSERT_NE(command, nullptr);
        doc.context()->element = doc.FirstRecord();
        ASSERT_EQ(command->LoadFromXml(doc.context()), 1);
        CommandData data{};
        ASSERT_EQ(command->GetData(&data), 1);
        ASSERT_NE(data.ids, nullptr);
        EXPECT_EQ(Join(*data.ids), L"3,8");
        // One missing order drops the whole list. With the order 4 for member 8 alone, a list of
        // one would pair it by index with member 3.
        EXPECT_EQ(data.orders ? Join(*data.orders) : L"", c.orders);
        command->Release();
    }
}
