/*
 * Turns the text of the question editor's three fields into an st_Test record, stores it, tells
 * whether the fields have since moved away from the stored copy, and writes the record as an XML
 * element. Nothing here keeps state between calls: the caller owns the input, the record and the
 * SavedQuestion. BuildTestRecord comes first and leaves test_id to the caller, who sets it before
 * StoreTest or TestElementXml, since both read it.
 */
#include "pollroom/SingleQuestion.h"

#include <cstdio>
#include <cwchar>

#include "groundwork/Xml.h"
#include "interfaces/IXml.h"
#include "oscore/Text.h"
#include "pollstore/Pollstore.h"

namespace pollroom {
namespace {

constexpr wchar_t kBackspace = L'\b';

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

float ReadScore(const std::wstring& score) { return static_cast<float>(std::wcstod(score.c_str(), nullptr)); }

long ReadInteger(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

std::wstring ScoreText(float score) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%0.1f", static_cast<double>(score));
    return text;
}

// A child holding one grandchild with the "page-id" attribute.
void AddPage(IXmlStream* xml, XmlNode parent, const wchar_t* name, const wchar_t* idName, int pageId) {
    XmlNode page = xml->AddChild(parent, name, nullptr);
    XmlNode id = xml->AddChild(page, idName, nullptr);
    xml->SetAttributeInt(id, L"page-id", pageId, true);
}

}  // namespace

// Backspace reaches an edit control as a character, so a filter that refused it would block
// deleting.
bool AcceptAnswerChar(wchar_t c) {
    return c == kBackspace || IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool AcceptDigitChar(wchar_t c) { return c == kBackspace || IsDigit(c); }

QuestionInput ResetInput() { return {L"", L"10", L"6"}; }

// The score is not asked for: left empty, ReadScore makes it 0.
bool IsComplete(const QuestionInput& input) { return !input.answer.empty() && !input.limit.empty(); }

st_Test BuildTestRecord(const QuestionInput& input, const char* courseName) {
    st_Test record;
    record.used_times = 0;
    record.content = L"test";
    record.option_count = 1;
    record.option_type = 0;
    record.test_type = 1;
    os::CopyToCp936Buffer(input.answer, record.model_answer, sizeof record.model_answer);
    os::CopyToCp936Buffer(input.limit, record.limit_time, sizeof record.limit_time);
    record.score = ReadScore(input.score);
    record.interaction_id = 25;
    os::CopyToCp936Buffer(os::FromCp936(courseName ? courseName : ""), record.course_name,
                          sizeof record.course_name);
    return record;
}

// A record with an empty id, or an id the store does not know, is added; otherwise it is updated.
// The saved copy is taken from the record and only after success, so a failed write leaves the
// last good copy to compare with.
int StoreTest(Pollstore& store, st_Test& record, SavedQuestion& saved) {
    const bool stored = *record.test_id && store.JudgeTest(record.test_id);
    const int result = stored ? store.UpdateTest(record) : store.AddTest(record);
    if (result != POLLSTORE_OK) return result;
    saved.saved = true;
    saved.answer = os::FromCp936(record.model_answer);
    saved.score = ScoreText(record.score);
    saved.limit = os::FromCp936(record.limit_time);
    return result;
}

// Scores are compared as whole numbers because the saved one is formatted: a typed "10" is saved
// as "10.0", and both read as 10. Limits are compared as text, so "06" differs from "6".
bool IsChanged(const QuestionInput& input, const SavedQuestion& saved, bool pageHasObjects) {
    if (!saved.saved) return !input.answer.empty() || pageHasObjects;
    return input.answer != saved.answer || ReadInteger(input.score) != ReadInteger(saved.score) ||
           input.limit != saved.limit;
}

std::wstring TestElementXml(const st_Test& record, int contentPage, int answerPage) {
    void* made = nullptr;
    if (Util::Common::CreateXmlObject(L"XmlStream", &made) != 0 || !made) return {};
    auto* xml = static_cast<IXmlStream*>(made);
    xml->Create(L"g");
    XmlNode attributes = xml->AddChild(xml->GetRoot(), L"TestAttribute", nullptr);
    xml->SetAttribute(attributes, L"test-id", os::FromCp936(record.test_id).c_str(), true);
    xml->SetAttribute(attributes, L"limit-time", os::FromCp936(record.limit_time).c_str(), true);
    xml->SetAttribute(attributes, L"mode-answer", os::FromCp936(record.model_answer).c_str(), true);
    xml->SetAttribute(attributes, L"course-name", os::FromCp936(record.course_name).c_str(), true);
    xml->SetAttributeFloat(attributes, L"fScore", record.score, true);
    AddPage(xml, attributes, L"ContentPage", L"ContentPageID", contentPage);
    AddPage(xml, attributes, L"AnswerPage", L"AnswerPageID", answerPage);
    // The text is copied out before Release gives up the stream.
    std::wstring text = xml->GetXml();
    xml->Release();
    return text;
}

}  // namespace pollroom
