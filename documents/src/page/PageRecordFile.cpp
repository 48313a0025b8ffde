// The record file object.
#include "PageFiles.h"
#include "groundwork/Xml.h"
#include "oscore/Files.h"
#include "oscore/Text.h"

namespace docvault {

namespace {

// Opens a page's record file, or creates one with a record root of class page when the path does
// not exist yet. The object owns a single XML file: Open and Create both close the one held before
// taking another, and a failure in either leaves none. Save and CreateStream then do nothing or
// give null.
class CPageRecordFile final : public IPageRecordFile {
public:
    explicit CPageRecordFile(const wchar_t* path) {
        if (Open(path)) return;
        // Without this check Create would replace a file that is there but could not be read.
        if (os::PathExists(os::ToUtf8(path ? path : L""))) return;  // unreadable: leave it untouched
        Create(path);
    }
    LONG Init() override { return 0; }
    void Release() override {
        Close(0);
        delete this;
    }
    void Save() override {
        if (file_) file_->Save();
    }
    // Clears file_ after releasing it, so repeated calls are harmless and MakeFile creates a fresh
    // object next time.
    void Close(int32_t save) override {
        if (!file_) return;
        file_->Close(save != 0);
        file_->Release();
        file_ = nullptr;
    }
    int32_t Open(const wchar_t* path) override {
        Close(0);
        if (!MakeFile() || !path || !*path || !file_->Open(path) || !file_->GetRoot()) {
            Close(0);
            return 0;
        }
        return 1;
    }
    int32_t Create(const wchar_t* path) override {
        Close(0);
        if (!MakeFile() || !path || !file_->Create(path, L"record")) {
            Close(0);
            return 0;
        }
        XmlNode root = file_->GetRoot();
        if (!root) {
            Close(0);
            return 0;
        }
        file_->SetAttribute(root, L"class", L"page", true);
        // Saved at once, so a new record file does not wait for the caller's Save.
        file_->Save();
        return 1;
    }
    IXmlStream* CreateStream() override { return file_ ? file_->CreateStream() : nullptr; }
    void* GetFirstRecord() override { return nullptr; }
    void* GetNextRecord() override { return nullptr; }
    int32_t RemoveRecords() override { return 0; }
    int32_t SetRecordText(const wchar_t*, const wchar_t*) override { return 0; }
    int32_t SetRecordFloat(const wchar_t*, float) override { return 0; }
    int32_t SetRecordLong(const wchar_t*, LONG) override { return 0; }
    int32_t SetItemText(const wchar_t*, const wchar_t*) override { return 0; }
    int32_t SetItemFloat(const wchar_t*, float) override { return 0; }
    int32_t SetItemLong(const wchar_t*, LONG) override { return 0; }

private:
    ~CPageRecordFile() = default;
    bool MakeFile() {
        if (!file_) Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&file_));
        return file_ != nullptr;
    }
    IXmlFile* file_ = nullptr;
};

}  // namespace

// The caller owns the object and ends it with Release, which closes without asking for a save.
IPageRecordFile* CreatePageRecordFile(const wchar_t* path) { return new CPageRecordFile(path); }

}  // namespace docvault
