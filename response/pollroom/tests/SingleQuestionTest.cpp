// The single question bar's logic: what each edit accepts, the record it makes, storing it (a new
// test, the same test again, a refused commit), the change check at quit and the "irstest" element,
// read back by the real test object.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PollroomFixture.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicFactory.h"
#include "pagemodel/GraphicHypeLinks.h"
#include "pollcellar/EmbeddedDB.h"
#include "pollroom/SingleQuestion.h"

using pollroom::QuestionInput;
using pollroom::SavedQuestion;

namespace {

// Backspace reaches the filter as a character like any other, so both filters must let it through
// or nothing could be deleted. A letter outside the basic Latin ones is refused even in the
// answer.
TEST(SingleQuestion, EachEditAcceptsItsCharacters) {
    struct Case {
        wchar_t c;
        bool answer, digits;
    };
    for (const Case& c : {Case{L'a', true, false}, Case{L'Z', true, false}, Case{L'7', true, true},
                          Case{L'-', false, false}, Case{L'\b', true, true}, Case{L' ', false, false},
                          Case{L'.', false, false}, Case{L'中', false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(pollroom::AcceptAnswerChar(c.c), c.answer);
        EXPECT_EQ(pollroom::AcceptDigitChar(c.c), c.digits);
    }
}

// The defaults leave the answer empty, so a fresh bar is not yet a complete question.
TEST(SingleQuestion, ResetGivesTenPointsAndSixMinutes) {
    const QuestionInput input = pollroom::ResetInput();
    EXPECT_EQ(input.answer, L"");
    EXPECT_EQ(input.score, L"10");
    EXPECT_EQ(input.limit, L"6");
    EXPECT_FALSE(pollroom::IsComplete(input));
}

// An empty score does not make the question incomplete. The record then carries 0 points, as the
// next test checks.
TEST(SingleQuestion, AnAnswerAndATimeLimitAreNeeded) {
    struct Case {
        QuestionInput input;
        bool complete;
    };
    for (const Case& c : {Case{{L"A", L"10", L"6"}, true}, Case{{L"A", L"", L"6"}, true},
                          Case{{L"", L"10", L"6"}, false}, Case{{L"AB", L"10", L""}, false}}) {
        SCOPED_TRACE(os::ToUtf8(c.input.answer + L"/" + c.input.limit));
        EXPECT_EQ(pollroom::IsComplete(c.input), c.complete);
    }
}

// The key stays empty until the test is stored, and the counts and types are the same for every
// single question. A null course name and an empty score are both accepted.
TEST(SingleQuestion, TheRecordCarriesTheBarAndTheCourse) {
    const st_Test r = pollroom::BuildTestRecord({L"AC", L"15", L"8"}, "Maths");
    EXPECT_STREQ(r.test_id, "");
    EXPECT_EQ(r.content, L"test");
    EXPECT_EQ(r.option_count, 1);
    EXPECT_EQ(r.option_type, 0);
    EXPECT_EQ(r.test_type, 1);
    EXPECT_STREQ(r.model_answer, "AC");
    EXPECT_STREQ(r.limit_time, "8");
    EXPECT_FLOAT_EQ(r.score, 15.0f);
    EXPECT_EQ(r.interaction_id, 25);
    EXPECT_STREQ(r.course_name, "Maths");
    EXPECT_FLOAT_EQ(pollroom::BuildTestRecord({L"A", L"", L"6"}, nullptr).score, 0.0f);
}

// Answer and limit are compared as texts, the score by value: "010" equals the stored "10.0", yet
// "06" differs from "6" and "b" from "B". Objects on the page count as a change only while nothing
// is saved, so the first row stays unchanged in spite of them.
TEST(SingleQuestion, TheChangeCheckAtQuit) {
    SavedQuestion saved{true, L"B", L"10.0", L"6"};
    const SavedQuestion none;
    struct Case {
        const char* what;
        QuestionInput input;
        const SavedQuestion* saved;
        bool pageHasObjects, changed;
    };
    for (const Case& c : {Case{"saved, same", {L"B", L"10", L"6"}, &saved, true, false},
                          Case{"saved, score as integer", {L"B", L"010", L"6"}, &saved, false, false},
                          Case{"saved, answer", {L"b", L"10", L"6"}, &saved, false, true},
                          Case{"saved, score", {L"B", L"11", L"6"}, &saved, false, true},
                          Case{"saved, limit", {L"B", L"10", L"06"}, &saved, false, true},
                          Case{"unsaved, nothing", {L"", L"10", L"6"}, &none, false, false},
                          Case{"unsaved, an answer", {L"C", L"10", L"6"}, &none, false, true},
                          Case{"unsaved, ink", {L"", L"10", L"6"}, &none, true, true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pollroom::IsChanged(c.input, *c.saved, c.pageHasObjects), c.changed);
    }
}

TEST(SingleQuestion, TheElementAsText) {
    st_Test r = pollroom::BuildTestRecord({L"AB", L"10", L"6"}, "Maths");
    std::strcpy(r.test_id, "T-1");
    const std::wstring xml = pollroom::TestElementXml(r, 4, -1);
    // Anything in front of the first "<g" is cut off, so the comparison covers the element alone.
    const std::wstring element = xml.substr(xml.find(L"<g"));
    EXPECT_EQ(element,
              L"<g><TestAttribute test-id=\"T-1\" limit-time=\"6\" mode-answer=\"AB\" course-name=\"Maths\" "
              L"fScore=\"10.00\"><ContentPage><ContentPageID page-id=\"4\"/></ContentPage><AnswerPage>"
              L"<AnswerPageID page-id=\"-1\"/></AnswerPage></TestAttribute></g>")
        << os::ToUtf8(xml);
}

// Graphic objects are given back through Release and not with delete, so the unique_ptr needs this
// deleter.
struct Released {
    void operator()(IGraphicObject* o) const {
        if (o) o->Release();
    }
};

TEST(SingleQuestion, TheRealTestObjectReadsTheElement) {
    // The factory can be released right after creating, since the object does not depend on it.
    auto* factory = new CGraphicFactory;
    std::unique_ptr<IGraphicObject, Released> object(factory->Create(L"Resource", L"irstest"));
    factory->Release();
    ASSERT_TRUE(object);
    void* res = nullptr;
    // The interface comes back as a void pointer, so the cast below has to name exactly the type
    // that was asked for here.
    ASSERT_EQ(object->GetInterface(L"Resource", &res), 0);
    auto* test = static_cast<IGraphicResObject*>(res);

    st_Test r = pollroom::BuildTestRecord({L"C", L"5", L"12"}, "Music");
    std::strcpy(r.test_id, "T-9");
    ASSERT_EQ(test->LoadTestXml(pollroom::TestElementXml(r, 2, 3).c_str()), 1);
    const TestAttributes& read = static_cast<CGraphicIRSTest&>(*object).Attributes();
    EXPECT_STREQ(read.testId, "T-9");
    EXPECT_STREQ(read.modeAnswer, "C");
    EXPECT_STREQ(read.limitTime, "12");
    EXPECT_STREQ(read.courseName, "Music");
    EXPECT_FLOAT_EQ(read.score, 5.0f);
    IdList content, answers;
    test->GetContentPages(content);
    test->GetAnswerPages(answers);
    EXPECT_EQ(content, IdList{2});
    EXPECT_EQ(answers, IdList{3});
}

// Runs on a store with its own data. Refusals left over by a test are cleared at the end, because
// they would hit the next commit of another test.
class SingleQuestionStore : public ::testing::Test {
protected:
    pollroomtest::StoreWithClasses data;
    Pollstore& store = *Pollstore::GetInstance();
    void SetUp() override { ASSERT_EQ(store.Init(), POLLSTORE_OK); }
    void TearDown() override { pollcellar::FailNextCommits(0); }
};

// The record's key decides between the two: with an empty key StoreTest adds a row and writes the
// new key into the record, with a filled one it changes that row. The count of 1 at the end proves
// the second case.
TEST_F(SingleQuestionStore, ANewTestIsAddedAndThenUpdated) {
    SavedQuestion saved;
    st_Test r = pollroom::BuildTestRecord({L"B", L"10", L"6"}, "Maths");
    ASSERT_EQ(pollroom::StoreTest(store, r, saved), POLLSTORE_OK);
    ASSERT_STRNE(r.test_id, "");
    EXPECT_TRUE(store.JudgeTest(r.test_id));
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.score, L"10.0");
    // Saving also fills the record of what was saved, so the same input counts as unchanged even
    // with objects on the page.
    EXPECT_FALSE(pollroom::IsChanged({L"B", L"10", L"6"}, saved, true));

    const std::string key = r.test_id;
    st_Test again = pollroom::BuildTestRecord({L"D", L"20", L"9"}, "Maths");
    std::strcpy(again.test_id, key.c_str());
    ASSERT_EQ(pollroom::StoreTest(store, again, saved), POLLSTORE_OK);
    EXPECT_EQ(again.test_id, key);
    EXPECT_EQ(data.Count("TESTS"), 1);
    EXPECT_EQ(saved.answer, L"D");
    EXPECT_EQ(saved.limit, L"9");
}

// After a refusal the saved state must stay empty. If it were filled, the change check at quit
// would take the question for stored.
TEST_F(SingleQuestionStore, ARefusedCommitSavesNothing) {
    SavedQuestion saved;
    st_Test r = pollroom::BuildTestRecord({L"B", L"10", L"6"}, "Maths");
    pollcellar::FailNextCommits(1);
    EXPECT_NE(pollroom::StoreTest(store, r, saved), POLLSTORE_OK);
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.score, L"");
    EXPECT_EQ(data.Count("TESTS"), 0);
}

}  // namespace
