// The embedded test: the test icon with the test's attributes and its content and answer page lists,
// kept inside its page element.
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "../SvgIo.h"
#include "groundwork/Xml.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicHypeLinks.h"

using namespace pagemodel;

namespace {

// An embedded test is a link icon of a fixed kind that carries its data inside its own page
// element instead of a link. The data arrives from a page through ReadSvg or from a separate XML
// text through LoadTestXml; both clear the old data and then share ReadTest. WriteTest produces
// the same element and attribute names that ReadTest looks for, so the two must change together.
// Text attributes are held in fixed narrow fields and widened again for GetTestInfo and for
// saving.
constexpr uint32_t kTestFlags = 8;

// Releases the stream on every way out of LoadTestXml; a stream that was never created stays null
// and is skipped.
struct StreamHolder {
    IXmlStream* stream = nullptr;
    ~StreamHolder() {
        if (stream) stream->Release();
    }
};

// A missing attribute comes back as empty text, so callers cannot tell it from one that is present
// but empty.
std::wstring Attribute(IXmlStream* stream, const XmlNode& node, const wchar_t* name) {
    std::wstring text;
    if (!stream->GetAttributeBstr(node, name, text)) text.clear();
    return text;
}

// Cut to the field's characters, then to its bytes in code page 936 without splitting a character.
template <size_t N>
void StoreNarrow(char (&field)[N], const std::wstring& text) {
    // The first cut leaves one place for the terminator. Nine characters kept for a 10-byte field
    // would still need 18 bytes if each took two, so the byte limit can shorten the text further.
    os::CopyToCp936Buffer(std::wstring_view(text).substr(0, N - 1), field, N);
}

template <size_t N>
std::wstring Wide(const char (&field)[N]) {
    // The length is bounded by the field, so the read stays inside it even if no zero byte is
    // found.
    return os::FromCp936(std::string_view(field, strnlen(field, N)));
}

// From the first child of that name on, sibling after sibling whatever their names, until an id that
// is missing, empty or -1. An id that is not a number counts as 0.
IdList ReadPageIds(IXmlStream* stream, const XmlNode& list, const wchar_t* firstName) {
    IdList ids;
    if (!list) return ids;
    // Page ids 12, abc, 15, -1, 20 give 12, 0, 15: the -1 ends the list and the 20 is not reached.
    for (XmlNode node = stream->SelectNode(list, firstName); node; node = stream->GetNextSibling(node)) {
        const std::wstring text = Attribute(stream, node, L"page-id");
        if (text.empty()) break;
        const int32_t id = static_cast<int32_t>(std::wcstol(text.c_str(), nullptr, 10));
        if (id == -1) break;
        ids.push_back(id);
    }
    return ids;
}

// The list element is written even for an empty list. An id of -1 must not be stored, since
// ReadPageIds takes it as the end and drops what follows.
void WritePageIds(IXmlStream* stream, const XmlNode& parent, const wchar_t* listName, const wchar_t* itemName,
                  const IdList& ids) {
    XmlNode list = stream->AddChild(parent, listName, nullptr);
    if (!list) return;
    for (int32_t id : ids) {
        XmlNode item = stream->AddChild(list, itemName, nullptr);
        if (item) stream->SetAttributeInt(item, L"page-id", id, true);
    }
}

}  // namespace

CGraphicIRSTest::CGraphicIRSTest() {
    // This kind selects the picture without a caption, and it is also the value written as
    // image-type.
    name_ = L"irstest";
}

uint32_t CGraphicIRSTest::GetFlags() {
    return kTestFlags;
}

IGraphicObject* CGraphicIRSTest::Clone() {
    auto* clone = new CGraphicIRSTest;
    CopyLinkTo(clone);
    clone->attributes_ = attributes_;  // the page lists belong to this test's pages only
    return clone;
}

// Must run before ReadTest, which returns early without touching the members when there is no test
// element; the previous test would then stay in place.
void CGraphicIRSTest::ClearTest() {
    attributes_ = TestAttributes{};
    contentPageIds_.clear();
    answerPageIds_.clear();
}

void CGraphicIRSTest::ReadTest(IXmlStream* stream, const XmlNode& root) {
    if (!stream || !root) return;
    const XmlNode test = stream->SelectNode(root, L"TestAttribute");
    if (!test) return;
    StoreNarrow(attributes_.testId, Attribute(stream, test, L"test-id"));
    StoreNarrow(attributes_.limitTime, Attribute(stream, test, L"limit-time"));
    StoreNarrow(attributes_.modeAnswer, Attribute(stream, test, L"mode-answer"));
    StoreNarrow(attributes_.courseName, Attribute(stream, test, L"course-name"));
    // A missing or unreadable score must not keep an old value, so the read starts from 0 and also
    // falls back to it.
    float score = 0.0f;
    stream->GetAttributeFloat(test, L"fScore", score, 0.0f);
    attributes_.score = score;
    contentPageIds_ = ReadPageIds(stream, stream->SelectNode(test, L"ContentPage"), L"ContentPageID");
    answerPageIds_ = ReadPageIds(stream, stream->SelectNode(test, L"AnswerPage"), L"AnswerPageID");
}

// Text that does not parse, or has no "TestAttribute", leaves the data cleared.
int32_t CGraphicIRSTest::LoadTestXml(const wchar_t* xml) {
    ClearTest();
    StreamHolder holder;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&holder.stream));
    // The result is 1 on failure too, so a caller has to look at the data to see whether a test
    // was loaded.
    if (!holder.stream || !xml || !holder.stream->LoadXml(xml)) return 1;
    ReadTest(holder.stream, holder.stream->GetRoot());
    return 1;
}

void CGraphicIRSTest::SetContentPages(const IdList& ids) {
    contentPageIds_ = ids;
}
void CGraphicIRSTest::SetAnswerPages(const IdList& ids) {
    answerPageIds_ = ids;
}
void CGraphicIRSTest::AddContentPage(int32_t id) {
    contentPageIds_.push_back(id);
}
void CGraphicIRSTest::AddAnswerPage(int32_t id) {
    answerPageIds_.push_back(id);
}
void CGraphicIRSTest::GetContentPages(IdList& out) {
    out = contentPageIds_;
}
void CGraphicIRSTest::GetAnswerPages(IdList& out) {
    out = answerPageIds_;
}

int32_t CGraphicIRSTest::GetTestInfo(QuestionTestInfo& out) {
    out.testId = Wide(attributes_.testId);
    out.courseName = Wide(attributes_.courseName);
    out.limitTime = Wide(attributes_.limitTime);
    out.modelAnswer = Wide(attributes_.modeAnswer);
    out.score = attributes_.score;
    return 1;
}

// Adds its element below the context's current one, so WriteSvg calls it while the scope of the
// object's own element is open.
void CGraphicIRSTest::WriteTest(SvgIoContext* context) const {
    IXmlStream* stream = context->stream;
    XmlNode test = stream->AddChild(context->element, L"TestAttribute", nullptr);
    if (!test) return;
    stream->SetAttribute(test, L"test-id", Wide(attributes_.testId).c_str(), true);
    stream->SetAttribute(test, L"limit-time", Wide(attributes_.limitTime).c_str(), true);
    stream->SetAttribute(test, L"mode-answer", Wide(attributes_.modeAnswer).c_str(), true);
    stream->SetAttribute(test, L"course-name", Wide(attributes_.courseName).c_str(), true);
    wchar_t score[48];
    // Only two decimals survive a save: 3.14159 is written as 3.14.
    std::swprintf(score, std::size(score), L"%.2f", double(attributes_.score));
    stream->SetAttribute(test, L"fScore", score, true);
    WritePageIds(stream, test, L"ContentPage", L"ContentPageID", contentPageIds_);
    WritePageIds(stream, test, L"AnswerPage", L"AnswerPageID", answerPageIds_);
}

int32_t CGraphicIRSTest::WriteSvg(SvgIoContext* context) {
    XmlNode element = AddElement(context, L"g");
    if (!element) return 0;
    ElementScope scope(context, element);
    WriteIconAttributes(context);
    SetText(context, L"xmlns:xlink", kXlinkNamespace);
    SetText(context, L"image-type", name_);
    WriteTest(context);
    return 1;
}

int32_t CGraphicIRSTest::ReadSvg(SvgIoContext* context) {
    // The icon attributes come first: if they cannot be read, the function leaves before ClearTest
    // and the current test data survives.
    if (!ReadIconAttributes(context)) return 0;
    ClearTest();
    ReadTest(context->stream, context->element);
    return 1;
}
