#include "xml/XmlFile.h"

#include <filesystem>
#include <fstream>
#include <new>

#include "oscore/Text.h"
#include "tracebook/Tracebook.h"

namespace groundwork::xml {

namespace {

constexpr const char* kModule = "CXmlFile";
constexpr const char* kSource = "Platform\\XmlFile";
constexpr size_t kLongestStreamAttribute = 10240;

namespace fs = std::filesystem;

// The folder of a path, for the one level Create makes: up to the last separator at index 1 or later.
fs::path FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos || cut < 1) return {};
    return fs::path(path.substr(0, cut));
}

// An existing file is written over in place and then cut to its new length, rather than emptied first:
// a page file is saved again and again as it grows, and freeing its blocks each time made every save
// wait for the disk to be told (a file system mounted with online discard).
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return false;
    std::error_code ec;
    if (fs::file_size(path, ec) != bytes.size() || ec) fs::resize_file(path, bytes.size(), ec);
    return !ec;
}

}  // namespace

int CXmlStream::GetAttributeBstr(XmlNode node, const wchar_t* name, std::wstring& out) {
    std::wstring text;
    if (!ReadAttribute(std::move(node), name, text)) return 0;
    out = std::move(text);
    return 1;
}

int CXmlStream::GetAttribute(XmlNode node, const wchar_t* name, wchar_t* buffer, const wchar_t* fallback) {
    return CopyAttribute(std::move(node), name, buffer, fallback, kXmlStreamAttributeChars,
                         kLongestStreamAttribute);
}

int CXmlStream::GetText(XmlNode node, wchar_t* buffer) {
    CopyText(std::move(node), buffer);
    return 0;
}

int CXmlFile::Create(const wchar_t* path, const wchar_t* rootName) {
    if (!path || !*path) return 0;
    const int parsed = CreateWithRoot(rootName);
    if (!document_) return 0;
    std::error_code ignored;
    if (const fs::path folder = FolderOf(os::ToUtf8(path)); !folder.empty())
        fs::create_directory(folder, ignored);
    if (!parsed) return 0;
    path_ = path;
    return SaveToPath() ? 1 : 0;
}

bool CXmlFile::SaveToPath() {
    std::string bytes;
    try {
        if (!document_->Serialise(bytes)) {
            LogError(kModule, kSource, __LINE__, "Save: the declared encoding cannot be written");
            return false;
        }
    } catch (const std::exception& e) {
        LogError(kModule, kSource, __LINE__, "Save: %s", e.what());
        return false;
    }
    const std::string path = os::ToUtf8(path_);
    // A read-only mark is lifted for the write and put back afterwards, also when the write fails.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    const bool existed = !ec && fs::is_regular_file(status);
    if (existed) fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    const bool written = WriteFile(path, bytes);
    if (existed) fs::permissions(path, status.permissions(), fs::perm_options::replace, ec);
    if (!written) LogError(kModule, kSource, __LINE__, "Save: cannot write %s", path.c_str());
    return written;
}

void CXmlFile::Save() {
    if (document_) SaveToPath();
}

int CXmlFile::Close(bool save) {
    if (!document_) return 0;
    if (save) SaveToPath();
    document_.reset();
    return 1;
}

int CXmlFile::Open(const wchar_t* path) {
    if (!path || !*path) return 0;
    if (!NewDocument()) return 0;
    bool unreadable = false;
    bool loaded = false;
    try {
        loaded = document_->LoadFile(os::ToUtf8(path), unreadable);
    } catch (const std::exception& e) {
        LogError(kModule, kSource, __LINE__, "Open: %s", e.what());
    }
    if (!loaded) return 0;
    path_ = path;
    return 1;
}

int CXmlFile::Reload() {
    Close(false);
    const std::wstring path = path_;
    return Open(path.c_str());
}

int CXmlFile::CopyTo(IXmlFile* target) {
    if (!target) return 0;
    return target->LoadXml(GetXml().c_str());
}

IXmlStream* CXmlFile::CreateStream() {
    if (!document_) return nullptr;
    return new (std::nothrow) CXmlStream(document_);
}

int CXmlFile::GetAttributeInt(XmlNode node, const wchar_t* name, int& out, int fallback) {
    LONG value = fallback;
    const int found = GetAttributeLong(std::move(node), name, value, fallback);
    out = value;
    return found;
}

int CXmlFile::GetAttributeString(XmlNode node, const wchar_t* name, std::wstring& out) {
    std::wstring text;
    if (!ReadAttribute(std::move(node), name, text)) return 0;
    out = std::move(text);
    return 1;
}

int CXmlFile::GetAttribute(XmlNode node, const wchar_t* name, wchar_t* buffer, const wchar_t* fallback) {
    return CopyAttribute(std::move(node), name, buffer, fallback, kXmlBufferChars, SIZE_MAX);
}

int CXmlFile::GetText(XmlNode node, wchar_t* buffer) {
    return CopyText(std::move(node), buffer) ? 1 : 0;
}

}  // namespace groundwork::xml
