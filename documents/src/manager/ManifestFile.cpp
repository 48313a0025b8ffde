#include "ManifestFile.h"

#include <algorithm>

#include "DocFolders.h"
#include "Events.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Xml.h"
#include "oscore/Files.h"
#include "tracebook/Tracebook.h"

namespace docvault {

namespace {

constexpr const wchar_t* kPagesId = L"pages";
constexpr const wchar_t* kOffstageId = L"OffstagePages";
constexpr size_t kAttachmentChars = 259;  // a 260-unit buffer with its terminator

IXmlFile* NewXmlFile() {
    IXmlFile* file = nullptr;
    Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&file));
    return file;
}

const wchar_t* TypeName(int32_t kind) {
    return kind == MANIFEST_TOPIC ? L"topic" : kind == MANIFEST_PAGE ? L"page" : L"doc";
}

int32_t TypeFromName(const std::wstring& name) {
    if (name == L"topic") return MANIFEST_TOPIC;
    if (name == L"page") return MANIFEST_PAGE;
    return MANIFEST_DOC;
}

}  // namespace

ManifestFile::~ManifestFile() {
    Reset();
}

void ManifestFile::Reset() {
    root_.reset();
    type_ = MANIFEST_NONE;
    if (xml_) {
        xml_->Close(true);
        xml_->Release();
        xml_ = nullptr;
    }
    records_.clear();
    offstageRecords_.clear();
    pages_.clear();
    offstage_.clear();
    attachments_.clear();
}

int ManifestFile::Write(const std::wstring& path, int32_t kind) {
    if (xml_) {
        xml_->Close(false);
        xml_->Release();
        xml_ = nullptr;
    }
    root_.reset();
    xml_ = NewXmlFile();
    if (!xml_ || !xml_->Create(path.c_str(), L"manifest")) {
        if (xml_) xml_->Release();
        xml_ = nullptr;
        return 0;
    }
    ProgressStep();
    root_ = xml_->GetRoot();
    xml_->SetAttribute(root_, L"identifier", L"wbd", true);
    xml_->SetAttribute(root_, L"SoftwareVersions", QuorvelUtil::FS::GetQuorvelVersionNumber().c_str(), true);
    xml_->SetAttributeInt(root_, L"version", 2000, true);
    xml_->SetAttribute(root_, L"ftype", TypeName(kind), true);
    ProgressStep();
    for (const wchar_t* id : {kPagesId, kOffstageId}) {
        XmlNode resource = xml_->AddChild(root_, L"resource", nullptr);
        xml_->SetAttribute(resource, L"identifier", id, true);
    }
    ProgressStep();
    xml_->Save();
    return 1;
}

int ManifestFile::Read(const std::wstring& path) {
    Reset();
    xml_ = NewXmlFile();
    if (!xml_ || !xml_->Open(path.c_str())) return 0;
    ProgressStep();
    root_ = xml_->GetRoot();
    std::wstring ftype;
    xml_->GetAttributeString(root_, L"ftype", ftype);
    const int32_t type = TypeFromName(ftype);
    ProgressStep();
    if (!ReadPageList(kPagesId, pages_, true)) return 0;
    ProgressStep();
    if (!ReadPageList(kOffstageId, offstage_, false)) return 0;
    ProgressStep();
    type_ = type;
    return 1;
}

bool ManifestFile::ReadPageList(const wchar_t* identifier, std::vector<std::wstring>& out, bool required) {
    XmlNode resource = xml_->FindChildByAttr(root_, L"identifier", identifier);
    if (!resource) return !required;
    for (XmlNode child = xml_->GetFirstChild(resource); child; child = xml_->GetNextSibling(child)) {
        std::wstring href;
        if (!xml_->GetAttributeString(child, L"href", href)) continue;
        // Names from a document become paths in its folder: only page file names are taken.
        if (!PageIdFromName(href)) {
            LogDebug("FileSys", "ManifestFile", __LINE__, "ManifestFile:refused page name %s",
                     Utf8(href).c_str());
            return false;
        }
        out.push_back(href);
    }
    return true;
}

int ManifestFile::SetResourceList(const std::vector<std::wstring>& names, const wchar_t* identifier) {
    ProgressStep();
    if (!xml_) return 0;
    XmlNode resource = xml_->FindChildByAttr(root_, L"identifier", identifier);
    if (!resource) {
        resource = xml_->AddChild(root_, L"resource", nullptr);
        if (!resource || !xml_->SetAttribute(resource, L"identifier", identifier, true)) {
            LogDebug("FileSys", "ManifestFile", __LINE__,
                     "ManifestFile:SetResourceList:get child node failure!");
            return 0;
        }
    }
    xml_->RemoveAllChildren(resource);
    for (const std::wstring& name : names) {
        XmlNode file = xml_->AddChild(resource, L"file", nullptr);
        if (!file) {
            LogDebug("FileSys", "ManifestFile", __LINE__,
                     "ManifestFile:SetResourceList:new child node failure!");
            return 0;
        }
        xml_->SetAttribute(file, L"href", name.c_str(), true);
    }
    return 1;
}

int ManifestFile::Copy(const std::wstring& sourceFolder, const std::wstring& targetFolder) {
    source_ = sourceFolder;
    target_ = targetFolder;
    // A document whose manifest lists a page it does not hold would lose that page: listed page files
    // must be there. Records and attachments may be missing.
    if (!SetResourceList(pages_, kPagesId) || !CopyList(pages_, true)) return 0;
    if (!SetResourceList(offstage_, kOffstageId) || !CopyList(offstage_, true)) return 0;
    if (!CopyList(attachments_, false) || !CopyList(records_, false) || !CopyList(offstageRecords_, false))
        return 0;
    xml_->Save();
    return 1;
}

bool ManifestFile::CopyList(const std::vector<std::wstring>& names, bool required) {
    ProgressStep();
    for (const std::wstring& name : names) {
        // Both ends stay inside their folders; a name that would leave them is not copied.
        const std::wstring from = ResolveInFolder(source_, name);
        const std::wstring to = ResolveInFolder(target_, name);
        if (from.empty() || to.empty()) {
            LogDebug("FileSys", "ManifestFile", __LINE__, "ManifestFile:not copied: %s", Utf8(name).c_str());
            if (required) return false;
            continue;
        }
        if (PathExists(to)) continue;
        if (!IsFile(from)) {
            if (!required) continue;
            LogDebug("FileSys", "ManifestFile", __LINE__, "ManifestFile:page file missing: %s",
                     Utf8(name).c_str());
            return false;
        }
        const std::string real = Utf8(to);
        os::CreateFolderTree(real.substr(0, real.rfind('/')));
        // A copy that fails (a full disk) fails the save instead of leaving a file out unnoticed.
        if (!os::CopyFileTo(Utf8(from), real, false)) return false;
    }
    return true;
}

int ManifestFile::AddPage(const std::wstring& name, int32_t list) {
    std::vector<std::wstring>& names = list == 1 ? offstage_ : pages_;
    if (std::find(names.begin(), names.end(), name) != names.end()) return 0;
    names.push_back(name);
    return 1;
}

int ManifestFile::AddRecord(int32_t list, const std::wstring& name) {
    (list == 1 ? offstageRecords_ : records_).push_back(name);
    return 1;
}

void ManifestFile::AddAttachment(const std::wstring& path) {
    attachments_.push_back(path.substr(0, kAttachmentChars));
}

}  // namespace docvault
