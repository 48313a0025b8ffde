// Making, loading, saving and sharing XML documents.
#include <gtest/gtest.h>

#include <filesystem>

#include "XmlTestSupport.h"
#include "oscore/Library.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

// The kind is matched whole and with its case: a lower-case name or a trailing space is enough to
// be refused.
TEST(XmlObjects, CreateXmlObjectByKind) {
    const struct {
        const wchar_t* kind;
        // Here 0 is success and 1 a refusal, the reverse of Create, Open and LoadXml on the
        // objects themselves.
        LONG result;
    } cases[] = {{L"XmlFile", 0},  {L"XmlStream", 0}, {L"xmlfile", 1}, {L"XMLSTREAM", 1},
                 {L"XmlFile ", 1}, {L"", 1},          {nullptr, 1}};
    for (const auto& c : cases) {
        // The marker shows whether out was written. After a refusal it is still there and must not
        // be released.
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(Util::Common::CreateXmlObject(c.kind, &out), c.result) << (c.kind ? c.kind : L"(null)");
        if (c.result == 0) {
            ASSERT_NE(out, nullptr);
            // A void pointer has to be cast back to the type it was made from, and the object is
            // then given up through Release.
            static_cast<IKernelService*>(out)->Release();
        } else {
            EXPECT_EQ(out, reinterpret_cast<void*>(0x1));
        }
    }
    StreamPtr stream = NewStream();
    // Init answers 0 and makes no document: the root is still null and the text empty.
    EXPECT_EQ(stream->Init(), 0);
    EXPECT_FALSE(stream->GetRoot());
    EXPECT_EQ(stream->GetXml(), L"");
    FilePtr file = NewFile();
    EXPECT_EQ(file->IsOpen(), 0);
    EXPECT_STREQ(file->GetFilePath(), L"");
}

// This factory goes by class names with a leading C, so the kind L"XmlFile", which CreateXmlObject
// takes, gives null here.
TEST(XmlObjects, ModuleFactoryAtOrdinalOne) {
    HMODULE module = os::LoadLibraryByName(L"groundwork.dll");
    ASSERT_NE(module, nullptr);
    auto factory = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module, 1));
    ASSERT_NE(factory, nullptr);
    IKernelService* object = factory(L"CXmlFile");
    ASSERT_NE(object, nullptr);
    // The downcast is valid only because L"CXmlFile" was asked for; the factory itself returns the
    // base interface.
    auto* file = static_cast<IXmlFile*>(object);
    EXPECT_EQ(file->Init(), 0);
    EXPECT_EQ(file->IsOpen(), 0);
    EXPECT_EQ(file->LoadXml(L"<a/>"), 1);
    // The object goes before the module is freed, because the code of its methods lives in that
    // module.
    file->Release();
    for (const wchar_t* other : {L"CXmlStream", L"XmlFile", L"cxmlfile", L""})
        EXPECT_EQ(factory(other), nullptr) << other;
    EXPECT_EQ(factory(nullptr), nullptr);
    os::FreeLibraryHandle(module);
}

TEST(XmlFileCreate, MakesOneFolderLevelAndWritesTheDocument) {
    wbtesting::TempDir dir;
    const fs::path path = dir / "outer" / "inner" / "page.xml";
    // With outer already there, inner is the single missing level that Create has to make.
    fs::create_directory(dir / "outer");
    FilePtr file = NewFile();
    ASSERT_EQ(file->Create(W(path).c_str(), L"svg"), 1);
    EXPECT_TRUE(fs::is_directory(dir / "outer" / "inner"));
    // The whole file is compared, so a byte order mark, a line break or indentation would fail the
    // test.
    EXPECT_EQ(ReadBytes(path), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><svg/>");
    EXPECT_EQ(file->GetFilePath(), W(path));
    EXPECT_EQ(file->IsOpen(), 1);

    // Two missing levels: only one is made, so the write fails and Create says so.
    const fs::path deeper = dir / "a" / "b" / "page.xml";
    EXPECT_EQ(file->Create(W(deeper).c_str(), L"svg"), 0);
    EXPECT_FALSE(fs::exists(dir / "a" / "b"));
}

TEST(XmlFileCreate, RootNamesThatDoNotParse) {
    wbtesting::TempDir dir;
    // The last name would close the root and open a second one if it were pasted into markup, and
    // the empty one would leave a tag without a name.
    for (const wchar_t* root : {L"a b", L"a<b", L"", L"a></a><b"}) {
        const fs::path path = dir / "bad.xml";
        FilePtr file = NewFile();
        EXPECT_EQ(file->Create(W(path).c_str(), root), 0) << root;
        // A refused root name leaves neither a file on disk nor a path in the object.
        EXPECT_FALSE(fs::exists(path)) << root;
        EXPECT_STREQ(file->GetFilePath(), L"") << root;
    }
    StreamPtr stream = NewStream();
    EXPECT_EQ(stream->Create(L"a b"), 0);
    // The same stream accepts a good name after refusing a bad one.
    EXPECT_EQ(stream->Create(L"svg"), 1);
    EXPECT_EQ(stream->GetXml(), L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><svg/>");
}

TEST(XmlFileOpen, MissingMalformedAndGoodFiles) {
    wbtesting::TempDir dir;
    const fs::path good = dir / "good.xml", bad = dir / "bad.xml";
    WriteBytes(good, "<page n=\"1\"><obj/></page>");
    WriteBytes(bad, "<page><obj></page>");
    FilePtr file = NewFile();
    // A null or empty path is turned away before a new document is made, so IsOpen stays 0, unlike
    // the missing file below.
    EXPECT_EQ(file->Open(nullptr), 0);
    EXPECT_EQ(file->Open(L""), 0);
    EXPECT_EQ(file->IsOpen(), 0);

    EXPECT_EQ(file->Open(W(dir / "missing.xml").c_str()), 0);
    EXPECT_EQ(file->IsOpen(), 1);  // the new, empty document stays held
    EXPECT_STREQ(file->GetFilePath(), L"");

    ASSERT_EQ(file->Open(W(good).c_str()), 1);
    EXPECT_EQ(file->GetFilePath(), W(good));
    // A failed Open drops the good document and keeps its path, so a path from GetFilePath does
    // not prove that its content is loaded.
    EXPECT_EQ(file->Open(W(bad).c_str()), 0);
    EXPECT_EQ(file->GetFilePath(), W(good));
    EXPECT_FALSE(file->GetRoot());
}

TEST(XmlLoadXml, EmptyAndMalformedText) {
    StreamPtr stream = NewStream(L"<a x=\"1\"/>");
    // Empty and null text are refused before the held document is replaced, while malformed text
    // replaces it with an empty one.
    EXPECT_EQ(stream->LoadXml(L""), 0);
    EXPECT_EQ(stream->LoadXml(nullptr), 0);
    EXPECT_EQ(stream->GetXml(), L"<a x=\"1\"/>");  // the old document stays
    EXPECT_EQ(stream->LoadXml(L"<a><b></a>"), 0);
    EXPECT_FALSE(stream->GetRoot());  // an empty document is held
    EXPECT_EQ(stream->GetXml(), L"");
    // With no root in the document, a null parent makes the new element the root.
    EXPECT_TRUE(stream->AddChild(nullptr, L"fresh", nullptr));

    FilePtr file = NewFile();
    EXPECT_EQ(file->LoadXml(L"<x/>"), 1);
    EXPECT_STREQ(file->GetFilePath(), L"");  // the path is not touched
}

TEST(XmlFileSave, ReadOnlyFileIsWrittenAndStaysReadOnly) {
    wbtesting::TempDir dir;
    const fs::path path = dir / "ro.xml";
    FilePtr file = NewFile();
    ASSERT_EQ(file->Create(W(path).c_str(), L"svg"), 1);
    // Write permission is taken away after Create, so Save meets a file that its owner may only
    // read.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(file->AddChild(file->GetRoot(), L"g", L"x"));
    file->Save();
    EXPECT_NE(ReadBytes(path).find("<g>x</g>"), std::string::npos);
    // The permissions are compared exactly, so an extra write bit left behind by Save would show.
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A saved file is written over in place: growing, shrinking and emptied again it holds exactly the
// document each time, nothing of a longer earlier save after it.
TEST(XmlFileSave, EachSaveHoldsExactlyTheDocumentWhateverItsLengthBefore) {
    wbtesting::TempDir dir;
    const fs::path path = dir / "page.svg";
    FilePtr file = NewFile();
    ASSERT_EQ(file->Create(W(path).c_str(), L"svg"), 1);
    // Keeps the bytes of a document with only its root, to compare with once the children are gone
    // again.
    const std::string empty = ReadBytes(path);
    // The order matters: 40 after 3 grows the file, 1 and 0 shrink it, and 12 grows it once more
    // from the shortest state.
    for (const int children : {3, 40, 1, 0, 12}) {
        SCOPED_TRACE(children);
        file->RemoveAllChildren(file->GetRoot());
        for (int i = 0; i < children; ++i) ASSERT_TRUE(file->AddChild(file->GetRoot(), L"g", L"ink"));
        file->Save();
        // A second object reads the file from disk, so the count does not rest on what the first
        // one holds in memory.
        FilePtr back = NewFile();
        ASSERT_EQ(back->Open(W(path).c_str()), 1);
        int read = 0;
        for (XmlNode n = back->GetFirstChild(back->GetRoot()); n; n = back->GetNextSibling(n)) ++read;
        EXPECT_EQ(read, children);
        if (children == 0) {
            EXPECT_EQ(ReadBytes(path), empty);
        }
    }
}

TEST(XmlFileClose, SaveFlagAndReload) {
    wbtesting::TempDir dir;
    const fs::path path = dir / "doc.xml";
    FilePtr file = NewFile();
    EXPECT_EQ(file->Close(true), 0);
    EXPECT_EQ(file->Reload(), 0);  // never opened
    ASSERT_EQ(file->Create(W(path).c_str(), L"doc"), 1);

    // A null node stands for the root in AddAttribute.
    file->AddAttribute(nullptr, L"v", L"unsaved");
    // The attribute exists only in memory at this point, and closing without saving drops it, as
    // the reload below shows.
    EXPECT_EQ(file->Close(false), 1);
    EXPECT_EQ(file->IsOpen(), 0);
    EXPECT_EQ(file->GetFilePath(), W(path));  // kept after closing
    // Reload works on a closed object because the path outlives Close; without a path it answers
    // 0, as at the start.
    EXPECT_EQ(file->Reload(), 1);
    EXPECT_EQ(file->HasAttribute(file->GetRoot(), L"v"), 0);

    file->AddAttribute(nullptr, L"v", L"saved");
    EXPECT_EQ(file->Close(true), 1);
    EXPECT_EQ(file->Reload(), 1);
    std::wstring value;
    EXPECT_EQ(file->GetAttributeString(file->GetRoot(), L"v", value), 1);
    EXPECT_EQ(value, L"saved");
}

TEST(XmlSharing, StreamSharesTheFileDocument) {
    FilePtr file = NewFile();
    EXPECT_EQ(file->CreateStream(), nullptr);  // no document yet
    ASSERT_EQ(file->LoadXml(L"<page/>"), 1);
    // The caller owns the stream that CreateStream returns, so it goes straight into a StreamPtr.
    StreamPtr stream(file->CreateStream());
    ASSERT_TRUE(stream);
    file->AddChild(file->GetRoot(), L"fromFile", nullptr);
    stream->AddChild(stream->GetRoot(), L"fromStream", nullptr);
    // Both objects edit one tree, so the children stand in the order of the two calls.
    EXPECT_EQ(file->GetXml(), L"<page><fromFile/><fromStream/></page>");
    EXPECT_EQ(stream->GetXml(), file->GetXml());

    // Loading another document into the file leaves the stream on the old one.
    XmlNode oldRoot = file->GetRoot();
    // The file turns to a new document and leaves the shared one as it is, so other holders see no
    // change.
    file->LoadXml(L"<other/>");
    EXPECT_EQ(stream->GetXml(), L"<page><fromFile/><fromStream/></page>");
    EXPECT_EQ(stream->IsRoot(oldRoot), 1);
    file.reset();  // ending the file object leaves the stream working
    EXPECT_TRUE(stream->AddChild(stream->GetRoot(), L"later", nullptr));
    // The three are fromFile, fromStream and later.
    EXPECT_EQ(stream->GetChildCount(stream->GetRoot()), 3);
}

TEST(XmlSharing, NodesKeepTheirDocumentAlive) {
    // Declared outside the block, so the node outlives both the file's hold on the document and
    // the file object.
    XmlNode child;
    StreamPtr reader = NewStream();
    {
        FilePtr file = NewFile();
        file->LoadXml(L"<a><b>text</b></a>");
        child = file->GetFirstChild(nullptr);
        file->Close(false);
    }
    ASSERT_TRUE(child);
    wchar_t name[kXmlBufferChars];
    // The reader has no document, yet it can read a node that comes from another one.
    EXPECT_EQ(reader->GetNodeName(child, name), 1);
    EXPECT_STREQ(name, L"b");
    LONG ignored = 0;
    // The answer 1 says that text was found, not that it was a number; the value itself is not
    // checked.
    EXPECT_EQ(reader->GetTextLong(child, ignored), 1);
}

TEST(XmlSharing, CopyToGivesASeparateDocument) {
    FilePtr source = NewFile(), target = NewFile();
    EXPECT_EQ(source->CopyTo(target.get()), 0);  // nothing to copy
    source->LoadXml(L"<a k=\"v\"><b/></a>");
    EXPECT_EQ(source->CopyTo(nullptr), 0);
    ASSERT_EQ(source->CopyTo(target.get()), 1);
    EXPECT_EQ(target->GetXml(), source->GetXml());
    // Emptying the copy must not reach the source, which still has its one child below.
    target->RemoveAllChildren(target->GetRoot());
    EXPECT_EQ(source->GetChildCount(source->GetRoot()), 1);
}

TEST(XmlEncodings, DeclaredEncodingIsReadAndWrittenBack) {
    wbtesting::TempDir dir;
    const fs::path path = dir / "gb.xml";
    // "中文" in GB2312.
    WriteBytes(path, "<?xml version=\"1.0\" encoding=\"GB2312\"?><t name=\"\xD6\xD0\xCE\xC4\"/>");
    FilePtr file = NewFile();
    ASSERT_EQ(file->Open(W(path).c_str()), 1);
    std::wstring name;
    ASSERT_EQ(file->GetAttributeString(file->GetRoot(), L"name", name), 1);
    EXPECT_EQ(name, L"中文");
    // A character GB2312 lacks is written as a character reference.
    file->SetAttribute(file->GetRoot(), L"name", L"中文€", false);
    // The euro sign is U+20AC, 8364 in decimal, which is the number in the expected reference.
    file->Save();
    EXPECT_EQ(ReadBytes(path),
              "<?xml version=\"1.0\" encoding=\"GB2312\"?><t name=\"\xD6\xD0\xCE\xC4&#8364;\"/>");
    // Read back from disk, the reference becomes the character again, so nothing is lost by the
    // narrower encoding.
    ASSERT_EQ(file->Reload(), 1);
    file->GetAttributeString(file->GetRoot(), L"name", name);
    EXPECT_EQ(name, L"中文€");
}

TEST(XmlEncodings, Utf16AndUnknownEncodings) {
    wbtesting::TempDir dir;
    const fs::path utf16 = dir / "u16.xml", unknown = dir / "unknown.xml";
    // These two bytes are the little-endian UTF-16 byte order mark. Each ASCII character then
    // takes its own byte and a zero byte.
    std::string bytes = "\xFF\xFE";
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a b=\"c\"/>")) {
        bytes += c;
        // Added as a single char: a string literal holding only a zero would append nothing.
        bytes += '\0';
    }
    WriteBytes(utf16, bytes);
    WriteBytes(unknown, "<?xml version=\"1.0\" encoding=\"no-such-charset\"?><a/>");
    FilePtr file = NewFile();
    ASSERT_EQ(file->Open(W(utf16).c_str()), 1);
    EXPECT_EQ(file->HasAttribute(file->GetRoot(), L"b"), 1);
    file->Save();
    // The length is passed because the literal contains a zero byte at which the plain constructor
    // would stop.
    EXPECT_EQ(ReadBytes(utf16).substr(0, 4), std::string("\xFF\xFE<\0", 4));
    EXPECT_EQ(file->Open(W(unknown).c_str()), 0);
}

TEST(XmlSafety, NoEntityIsResolvedAndNothingIsExpanded) {
    wbtesting::TempDir dir;
    WriteBytes(dir / "secret.txt", "SECRET");
    const std::wstring external = L"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                                  W(dir / "secret.txt") + L"\">]><r>&x;</r>";
    StreamPtr stream = NewStream();
    // The result is not checked: refusing the document and loading it with the entity unresolved
    // both pass, as long as the file's content does not turn up.
    stream->LoadXml(external.c_str());
    wchar_t text[kXmlBufferChars] = L"";
    stream->GetText(stream->GetRoot(), text);
    EXPECT_EQ(std::wstring(text).find(L"SECRET"), std::wstring::npos);

    std::wstring laughs = L"<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">";
    // Each entity names the one before it twice. From the 10 characters of a, a1 would expand to
    // 20 and a9 to 10 * 2^9 = 5120, far over the limit of 100 below.
    for (int i = 1; i < 10; ++i)
        laughs += L"<!ENTITY a" + std::to_wstring(i) + L" \"&a" + (i > 1 ? std::to_wstring(i - 1) : L"") +
                  L";&a" + (i > 1 ? std::to_wstring(i - 1) : L"") + L";\">";
    laughs += L"]><l>&a9;</l>";
    stream->LoadXml(laughs.c_str());
    std::wstring all;
    stream->GetTextString(stream->GetRoot(), all);
    EXPECT_LT(all.size(), 100u);
}

TEST(XmlSafety, DeepDocumentsDoNotExhaustTheStack) {
    std::wstring deep;
    // Code that called itself once per level would need 200000 nested calls, in parsing,
    // searching, writing or freeing alike.
    const int depth = 200000;
    for (int i = 0; i < depth; ++i) deep += L"<d>";
    // The only text sits in the innermost element, so HasText has to go all the way down to find
    // it.
    deep += L"x";
    for (int i = 0; i < depth; ++i) deep += L"</d>";
    StreamPtr stream = NewStream();
    ASSERT_EQ(stream->LoadXml(deep.c_str()), 1);
    EXPECT_EQ(stream->HasText(stream->GetRoot()), 1);
    EXPECT_EQ(stream->GetXml(), deep);
    // Takes away the 199999 elements nested under the root in one call.
    EXPECT_EQ(stream->RemoveAllChildren(stream->GetRoot()), 1);
}
