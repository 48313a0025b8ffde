#include "ManagerFixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "docvault/TestHooks.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Xml.h"
#include "groundwork/Zip.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace dvtest {

namespace {

// What a stand-in page-file or record-file object is: the path it stands for.
struct FakeFile {
    std::wstring path;
};

IXmlFile* NewXml() {
    IXmlFile* xml = nullptr;
    Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&xml));
    return xml;
}

void EndXml(IXmlFile* xml, bool save) {
    xml->Close(save);
    xml->Release();
}

// Opens the file, or creates it with the root when it is missing (as the page classes do).
bool OpenOrCreate(const std::wstring& path, const wchar_t* root) {
    IXmlFile* xml = NewXml();
    const bool ok = xml->Open(path.c_str()) || xml->Create(path.c_str(), root);
    EndXml(xml, false);
    return ok;
}

IPageFrontFile* NewPageFile(const std::wstring& path) {
    if (!OpenOrCreate(path, L"svg")) return nullptr;
    ++Live().pageFiles;
    return reinterpret_cast<IPageFrontFile*>(new FakeFile{path});
}

IPageFrontFile* OpenPageFile(const std::wstring& path) {
    if (!std::filesystem::is_regular_file(WidePath(path))) return nullptr;
    ++Live().pageFiles;
    return reinterpret_cast<IPageFrontFile*>(new FakeFile{path});
}

IPageRecordFile* NewRecordFile(const std::wstring& path) {
    if (!OpenOrCreate(path, L"record")) return nullptr;
    ++Live().recordFiles;
    return reinterpret_cast<IPageRecordFile*>(new FakeFile{path});
}

void ReleasePageFile(IPageFrontFile* file) {
    --Live().pageFiles;
    delete reinterpret_cast<FakeFile*>(file);
}

void ReleaseRecordFile(IPageRecordFile* file) {
    --Live().recordFiles;
    delete reinterpret_cast<FakeFile*>(file);
}

const std::wstring& PathOf(const void* file) {
    return static_cast<const FakeFile*>(file)->path;
}

}  // namespace

LiveCounts& Live() {
    static LiveCounts counts;
    return counts;
}

const docvault::PageParts& TestParts() {
    static const docvault::PageParts parts{
        [](const std::wstring& folder) -> IDrawPage* { return new TestPage(folder); },
        NewPageFile,
        OpenPageFile,
        NewRecordFile,
        [](IDrawPage* page) { delete static_cast<TestPage*>(page); },
        ReleasePageFile,
        ReleaseRecordFile,
    };
    return parts;
}

TestPage* AsTest(IDrawPage* page) {
    return static_cast<TestPage*>(page);
}

TestPage::TestPage(std::wstring f) : folder(std::move(f)) {
    ++Live().pages;
}
TestPage::~TestPage() {
    --Live().pages;
}

LONG TestPage::Init() {
    initialised = 1;
    return 0;
}

void TestPage::Release() {
    KeepPageFile(nullptr);
    KeepRecordFile(nullptr);
}

void TestPage::KeepPageFile(IPageFrontFile* file) {
    if (pageFile_ && pageFile_ != file) ReleasePageFile(pageFile_);
    pageFile_ = file;
}

void TestPage::KeepRecordFile(IPageRecordFile* file) {
    if (recordFile_ && recordFile_ != file) ReleaseRecordFile(recordFile_);
    recordFile_ = file;
}

int32_t TestPage::GetBackground(PageBgInfo* record) {
    record->colour = background;
    if (record->path) std::memcpy(record->path, u"pic.png", sizeof(u"pic.png"));
    record->imageWidth = 30;
    return 1;
}

int32_t TestPage::SetBackground(const PageBgInfo* record) {
    background = record->colour;
    EXPECT_EQ(record->path, nullptr) << "a new page takes no picture";
    return 1;
}

IDrawPage* TestPage::Clone() {
    auto* copy = new TestPage(folder);
    copy->strokes = strokes;
    copy->attachments = attachments;
    copy->background = background;
    copy->size = size;
    copy->offstage = offstage;
    copy->initialised = 1;
    return copy;
}

int32_t TestPage::SaveToFiles(IPageFrontFile* pageFile, IPageRecordFile* recordFile, int32_t) {
    KeepPageFile(pageFile);
    KeepRecordFile(recordFile);
    lastPageFile = PathOf(pageFile);
    lastRecordFile = PathOf(recordFile);
    IXmlFile* xml = NewXml();
    if (!xml->Create(lastPageFile.c_str(), L"svg")) {
        xml->Release();
        return 0;
    }
    XmlNode root = xml->GetRoot();
    xml->SetAttributeInt(root, L"width", size.cx, true);
    xml->SetAttributeInt(root, L"height", size.cy, true);
    xml->SetAttributeLong(root, L"fill", static_cast<LONG>(background), true);
    xml->SetAttributeInt(root, L"offstage", offstage, true);
    for (const std::wstring& s : strokes)
        xml->SetAttribute(xml->AddChild(root, L"stroke", nullptr), L"d", s.c_str(), true);
    for (const std::wstring& a : attachments)
        xml->SetAttribute(xml->AddChild(root, L"attachment", nullptr), L"href", a.c_str(), true);
    EndXml(xml, true);
    IXmlFile* records = NewXml();
    const bool ok = records->Create(lastRecordFile.c_str(), L"record");
    if (ok) {
        records->SetAttribute(records->GetRoot(), L"class", L"page", true);
        records->SetAttributeInt(records->GetRoot(), L"undo", undo, true);
    }
    EndXml(records, ok);
    modified = 0;
    return ok ? 1 : 0;
}

int32_t TestPage::LoadFromFiles(const wchar_t*, IPageFrontFile* pageFile, int32_t) {
    KeepPageFile(pageFile);
    if (!pageFile) return -1;
    IXmlFile* xml = NewXml();
    if (!xml->Open(PathOf(pageFile).c_str())) {
        xml->Release();
        return -1;
    }
    XmlNode root = xml->GetRoot();
    int w = 0, h = 0;
    LONG fill = 0;
    xml->GetAttributeInt(root, L"width", w, 0);
    xml->GetAttributeInt(root, L"height", h, 0);
    xml->GetAttributeLong(root, L"fill", fill, 0);
    xml->GetAttributeInt(root, L"offstage", offstage, 0);
    size = SIZE{w, h};
    background = static_cast<uint32_t>(fill);
    strokes.clear();
    attachments.clear();
    for (XmlNode n = xml->GetFirstChild(root); n; n = xml->GetNextSibling(n)) {
        wchar_t name[kXmlBufferChars];
        std::wstring value;
        xml->GetNodeName(n, name);
        if (std::wstring(name) == L"stroke" && xml->GetAttributeString(n, L"d", value))
            strokes.push_back(value);
        if (std::wstring(name) == L"attachment" && xml->GetAttributeString(n, L"href", value))
            attachments.push_back(value);
    }
    EndXml(xml, false);
    return 1;
}

int32_t TestPage::OpenRecords(IPageRecordFile* recordFile, int32_t, int32_t, int32_t) {
    ++openCount;
    KeepRecordFile(recordFile);
    if (!recordFile) return 0;
    IXmlFile* xml = NewXml();
    if (xml->Open(PathOf(recordFile).c_str())) xml->GetAttributeInt(xml->GetRoot(), L"undo", undo, 0);
    EndXml(xml, false);
    return 1;
}

int32_t TestPage::CloseRecords(int32_t, int32_t, int32_t) {
    if (openCount > 0) --openCount;
    if (openCount <= 1) modified = 0;
    return 1;
}

void TestPage::CollectAttachments(IFileSystem* fs) {
    for (const std::wstring& a : attachments) fs->AddAttachment(a.c_str());
}

intptr_t Recorder::OnEventNotify(uintptr_t w, intptr_t l) {
    if (sink) sink->emplace_back(channel, w, l);
    return 0;
}

void ManagerTest::SetUp() {
    Live() = {};
    DocvaultSetPagePartsForTests(&TestParts());
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    IKernelService* service = nullptr;
    ASSERT_EQ(Util::Kernel::GetService(5, &service), 0);
    dm = static_cast<IDocvault*>(service);
    appData = WidePath(QuorvelUtil::FS::GetAppDataPath());
    outside = wbtesting::TestRoot() / ("docs-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
}

void ManagerTest::TearDown() {
    Util::Event::UnlistenEvent(0x3000, &document_);
    Util::Event::UnlistenEvent(0x1007, &progress_);
    Util::Kernel::ExitPlatform();
    DocvaultSetPagePartsForTests(nullptr);
    // Every page and file object handed around has been released exactly once.
    EXPECT_EQ(Live().pages, 0);
    EXPECT_EQ(Live().pageFiles, 0);
    EXPECT_EQ(Live().recordFiles, 0);
    std::filesystem::remove_all(outside);
    std::filesystem::remove_all(appData);
}

void ManagerTest::StartRecording() {
    notices.clear();
    document_.sink = progress_.sink = &notices;
    Util::Event::ListenEvent(0x3000, &document_);
    Util::Event::ListenEvent(0x1007, &progress_);
}

std::filesystem::path WidePath(const std::wstring& path) {
    return std::filesystem::path(os::ToUtf8(path));
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

void WriteZip(const std::filesystem::path& zip,
              const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string body, directory;
    for (const auto& [name, data] : entries) {
        const uint32_t offset = static_cast<uint32_t>(body.size());
        const uint32_t crc = Crc32(data), size = static_cast<uint32_t>(data.size());
        Put32(body, 0x04034b50);
        for (uint32_t v : {20u, 0x800u, 0u, 0u, 0x21u}) Put16(body, v);  // version, UTF-8, stored, time, date
        Put32(body, crc);
        Put32(body, size);
        Put32(body, size);
        Put16(body, static_cast<uint32_t>(name.size()));
        Put16(body, 0);
        body += name + data;
        Put32(directory, 0x02014b50);
        for (uint32_t v : {20u, 20u, 0x800u, 0u, 0u, 0x21u}) Put16(directory, v);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        for (uint32_t v : {static_cast<uint32_t>(name.size()), 0u, 0u, 0u, 0u}) Put16(directory, v);
        Put32(directory, 0);
        Put32(directory, offset);
        directory += name;
    }
    std::string end;
    Put32(end, 0x06054b50);
    for (uint32_t v : {0u, 0u, static_cast<uint32_t>(entries.size()), static_cast<uint32_t>(entries.size())})
        Put16(end, v);
    Put32(end, static_cast<uint32_t>(directory.size()));
    Put32(end, static_cast<uint32_t>(body.size()));
    Put16(end, 0);
    WriteText(zip, body + directory + end);
}

bool Unzip(const std::filesystem::path& zip, const std::filesystem::path& folder) {
    return KxZipExtract(os::FromUtf8(zip.string()).c_str(), os::FromUtf8(folder.string()).c_str()) != 0;
}

std::string Manifest(const std::vector<std::string>& pages, const std::vector<std::string>& offstage,
                     const std::string& ftype) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest identifier=\"wbd\" version=\"2000\" ftype=\"" +
        ftype + "\"><resource identifier=\"pages\">";
    for (const auto& p : pages) xml += "<file href=\"" + p + "\"/>";
    xml += "</resource><resource identifier=\"OffstagePages\">";
    for (const auto& p : offstage) xml += "<file href=\"" + p + "\"/>";
    return xml + "</resource></manifest>";
}

}  // namespace dvtest
