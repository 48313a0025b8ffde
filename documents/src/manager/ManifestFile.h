#pragma once
// "manifest.xml": the document's kind and its page files in page order, main pages and offstage pages
// apart; while a save runs also the record files and attachments that travel with the pages.
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/IXml.h"

namespace docvault {

enum ManifestType : int32_t {
    MANIFEST_NONE = -1,
    MANIFEST_DOC = 0,
    MANIFEST_TOPIC = 1,
    MANIFEST_PAGE = 2,
    MANIFEST_IMPORTED = 3,
};

class ManifestFile {
public:
    ManifestFile() = default;
    ~ManifestFile();
    ManifestFile(const ManifestFile&) = delete;
    ManifestFile& operator=(const ManifestFile&) = delete;

    int Write(const std::wstring& path, int32_t kind);  // a new manifest with empty resource lists
    // Reads the type and both page lists; refuses a manifest naming anything but "page<n>.svg".
    int Read(const std::wstring& path);
    int SetResourceList(const std::vector<std::wstring>& names, const wchar_t* identifier);
    // Writes both resource lists and copies every listed file from source to target (folders).
    int Copy(const std::wstring& sourceFolder, const std::wstring& targetFolder);

    int AddPage(const std::wstring& name, int32_t list);  // 0 when already listed
    int AddRecord(int32_t list, const std::wstring& name);
    void AddAttachment(const std::wstring& path);
    void Reset();

    int32_t Type() const { return type_; }
    void SetType(int32_t type) { type_ = type; }
    const std::vector<std::wstring>& Pages() const { return pages_; }
    const std::vector<std::wstring>& OffstagePages() const { return offstage_; }
    const std::vector<std::wstring>& Attachments() const { return attachments_; }

private:
    bool ReadPageList(const wchar_t* identifier, std::vector<std::wstring>& out, bool required);
    bool CopyList(const std::vector<std::wstring>& names, bool required);

    IXmlFile* xml_ = nullptr;
    std::vector<std::wstring> records_, offstageRecords_;
    XmlNode root_;
    std::wstring source_, target_;
    int32_t type_ = MANIFEST_NONE;
    std::vector<std::wstring> pages_, offstage_, attachments_;
};

}  // namespace docvault
