// The factory by type code, the query tables and the module entry points.
#include <gtest/gtest.h>

#include "groundwork/Kernel.h"
#include "oscore/Library.h"
#include "support/RecordSupport.h"

using namespace testobjects;

namespace {

struct Made {
    int32_t code;
    int32_t type;  // GetType
    bool draw;     // from CreateDraw (else CreateEdit)
    const wchar_t* empty = L"no data";  // what a new command hands out
};

// Each row of the table below becomes a test of its own, so one wrong code does not hide the
// others.
class FactoryCodes : public ::testing::TestWithParam<Made> {};

TEST_P(FactoryCodes, CreatesTheCommandOfTheCode) {
    const Made& row = GetParam();
    ICommandObject* made = Factory()->Create(row.code);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Init(), 0);
    EXPECT_EQ(made->GetType(), row.type);
    EXPECT_EQ(made->IsUndoable(), 1);
    EXPECT_EQ(made->IsType(row.type), 1);
    // Adding 100 gives a number that is no type in the table, such as 103 for code 3.
    EXPECT_EQ(made->IsType(row.code + 100), 0);
    // A code belongs to either the draw or the edit side. The row's flag picks the call that must
    // succeed, and the opposite call must give null for the same code.
    ICommandObject* direct = row.draw ? Factory()->CreateDraw(row.code) : Factory()->CreateEdit(row.code);
    ICommandObject* other = row.draw ? Factory()->CreateEdit(row.code) : Factory()->CreateDraw(row.code);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(other, nullptr);
    // Pins down what a command reports before any SetData, including the ids it starts with.
    EXPECT_EQ(DescribeData(made), row.empty);
    made->Release();
    direct->Release();
}

// Codes 16, 17 and 18 all report type 16. The last two also describe links and differ only in
// their mode, 1 or 2; their links read "none" because GetData gives null for a link without a
// path. The name generator puts the code into the test name, so a failure shows at once which row
// it was.
INSTANTIATE_TEST_SUITE_P(Codes, FactoryCodes,
                         ::testing::Values(
                             Made{3, 3, true}, Made{5, 5, true}, Made{6, 6, false},
                             Made{7, 7, false, L"id=0 locked=0 ids= orders= objects="},
                             Made{8, 8, false, L"id=-1 locked=0 ids="}, Made{9, 9, false, L"id=-1 locked=0 ids="},
                             Made{10, 10, false, L"id=-1 locked=0 ids="}, Made{11, 11, false},
                             Made{12, 12, false}, Made{13, 13, true}, Made{15, 15, false},
                             Made{16, 16, true, L"id=-1 locked=0 old= newpts="},
                             Made{17, 16, true, L"id=-1 locked=0 old= newpts= links=none/none mode=1"},
                             Made{18, 16, true, L"id=-1 locked=0 old= newpts= links=none/none mode=2"},
                             Made{19, 19, true, L"id=-1 locked=0 old= newpts="}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

// Covers the gaps in the table, the numbers just outside it, and one code asked for on the wrong
// side each way: 3 is a draw command and 6 an edit command. The code is streamed into the message
// because the loop would otherwise not tell which one failed.
TEST(Factory, OtherCodesGiveNothing) {
    for (int32_t code : {1, 2, 4, 14, 20, -1, 0}) EXPECT_EQ(Factory()->Create(code), nullptr) << code;
    EXPECT_EQ(Factory()->CreateEdit(3), nullptr);
    EXPECT_EQ(Factory()->CreateDraw(6), nullptr);
}

TEST(Factory, ModuleFactoryMatchesTheClassNameExactly) {
    // Differs from the accepted name only in case, so it shows that the comparison is
    // case-sensitive.
    EXPECT_EQ(CreateClassInstance(L"ccommandfactory"), nullptr);
    EXPECT_EQ(CreateClassInstance(L"CDataMgr"), nullptr);
    EXPECT_EQ(CreateClassInstance(nullptr), nullptr);
    HMODULE module = os::LoadLibraryByName(L"actionmint.dll");
    ASSERT_NE(module, nullptr);
    // The entry is found by number, so nothing checks the cast: the signature written here must
    // match the exported function.
    auto entry = reinterpret_cast<IKernelService* (*)(const wchar_t*)>(os::GetEntryByOrdinal(module, 1));
    ASSERT_NE(entry, nullptr);
    IKernelService* service = entry(L"CCommandFactory");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Init(), 0);
    ICommandObject* command = static_cast<ICommandFactory*>(service)->Create(CMD_EDIT_LOCKED);
    ASSERT_NE(command, nullptr);
    command->Release();
    // The command and the service run code from the module, so both are released before it is
    // freed.
    service->Release();
    os::FreeLibraryHandle(module);
}

// Takes the route through the platform instead of loading the module by name, and checks that a
// working factory comes back.
TEST(Factory, ThePlatformLoadsTheLibraryAsServiceFour) {
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    IKernelService* service = nullptr;
    ASSERT_EQ(Util::Kernel::GetService(SERVICE_COMMAND_FACTORY, &service), 0);
    ASSERT_NE(service, nullptr);
    ICommandObject* command = static_cast<ICommandFactory*>(service)->Create(CMD_DRAW_NEW);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetType(), CMD_DRAW_NEW);
    // Released while the platform is still up, since the shutdown comes next.
    command->Release();
    Util::Kernel::ExitPlatform();
}

// What QueryCommand answers for each kind: 0 self, 1 draw, 2 edit (0 without an answer), a code.
struct Query {
    int32_t code;
    int32_t kind;
    int32_t result;
    char answer;  // 's' the command, 'd' its ICommandDraw, '-' out untouched
};

class QueryTable : public ::testing::TestWithParam<Query> {};

TEST_P(QueryTable, AnswersAsTheTableSays) {
    const Query& row = GetParam();
    ICommandObject* command = Factory()->Create(row.code);
    // A marker that is never dereferenced. Unlike null, it shows whether the query left the
    // pointer alone or wrote null to it.
    void* const untouched = reinterpret_cast<void*>(0x1234);
    void* out = untouched;
    EXPECT_EQ(command->QueryCommand(row.kind, &out), row.result);
    if (row.answer == 's') {
        EXPECT_EQ(out, static_cast<void*>(command));
    }
    if (row.answer == '-') {
        EXPECT_EQ(out, untouched);
    }
    // The draw interface may sit at another address than the command object, so the answer is
    // compared with what QUERY_DRAW gives and not with the command.
    if (row.answer == 'd') {
        void* self = nullptr;
        command->QueryCommand(QUERY_SELF, &self);
        void* draw = nullptr;
        command->QueryCommand(QUERY_DRAW, &draw);
        EXPECT_EQ(out, draw);
        // Two null answers would pass the comparison above, so null is ruled out separately.
        EXPECT_NE(out, nullptr);
    }
    command->Release();
}

// A result of 0 does not promise a pointer: code 15 asked for kind 2 answers 0 and leaves the
// output untouched. Asking a command for its own code varies as well: 3 and 5 give the draw
// interface, 15 gives the command itself, and 13 and 19 refuse with 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QueryTable,
    ::testing::Values(Query{3, 0, 0, 's'}, Query{3, 1, 0, 'd'}, Query{3, 2, 1, '-'}, Query{3, 3, 0, 'd'},
                      Query{3, 5, 1, '-'}, Query{5, 1, 0, 'd'}, Query{5, 5, 0, 'd'}, Query{5, 3, 1, '-'},
                      Query{13, 1, 0, 'd'}, Query{13, 13, 1, '-'}, Query{16, 1, 0, 'd'}, Query{19, 0, 0, 's'},
                      Query{19, 19, 1, '-'}, Query{15, 0, 0, 's'}, Query{15, 1, 1, '-'}, Query{15, 2, 0, '-'},
                      Query{15, 15, 0, 's'}, Query{7, 2, 0, '-'}, Query{7, 15, 1, '-'}, Query{6, 1, 1, '-'},
                      Query{9, 0, 0, 's'}, Query{12, 2, 0, '-'}));

}  // namespace
