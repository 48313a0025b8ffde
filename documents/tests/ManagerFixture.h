#pragma once
// Test-only stand-ins for the page classes (a page, page-file and record-file objects) and a fixture
// that starts the platform from the program folder with them. The stand-in page keeps a list of stroke
// texts and attachment names and writes them into its page file; it is no part of the library.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "../src/manager/PageParts.h"
#include "docvault/ResFileMgr.h"
#include "interfaces/Docvault.h"
#include "interfaces/IEventListener.h"

namespace dvtest {

struct LiveCounts {
    int pages = 0, pageFiles = 0, recordFiles = 0;
};
LiveCounts& Live();

class TestPage final : public IDrawPage {
public:
    explicit TestPage(std::wstring folder);
    ~TestPage();

    // What the stand-in keeps.
    std::vector<std::wstring> strokes;
    std::vector<std::wstring> attachments;  // stored names handed to the file system
    uint32_t background = 0;
    SIZE size{0, 0};
    int32_t undo = 0;  // number of undo records (written to the record file)
    int32_t openCount = 0;
    int32_t id = 0, hidden = 0, modified = 0, offstage = 0, initialised = 0;
    std::wstring folder;
    std::wstring lastPageFile, lastRecordFile;

    LONG Init() override;
    void Release() override;
    int32_t GetPageID() override { return id; }
    void SetModified(int32_t m) override { modified = m; }
    int32_t ClearRecords() override { return 1; }
    int32_t PushRecord(ICommandObject*, int32_t, bool) override { return 0; }
    int32_t GetObjectCount() override { return static_cast<int32_t>(strokes.size()); }
    int32_t EnumObjectsInRect(int32_t, int32_t, int32_t, int32_t, IFocusMgr*, int32_t) override { return 0; }
    IGraphicObject* HitTest(int32_t, int32_t, int32_t*) override { return nullptr; }
    int32_t SelectObjectsInRect(int32_t, int32_t, int32_t, int32_t, IFocusMgr*) override { return 0; }
    IGraphicObject* HitTestMedia(int32_t, int32_t, int32_t*) override { return nullptr; }
    int32_t GetBackground(PageBgInfo* record) override;
    int32_t SetBackground(const PageBgInfo* record) override;
    int32_t AddObject(IGraphicObject*, bool) override { return 0; }
    void GetSize(SIZE* out) override { *out = size; }
    int32_t GetHidden() override { return hidden; }
    int32_t GetPageFlag() override { return 1; }
    int32_t HasMediaObject(const wchar_t*, int32_t) override { return 0; }
    void SetHidden(int32_t h) override { hidden = h; }
    void SetPageFlag(int32_t) override {}
    void SetPageID(int32_t i) override { id = i; }
    void SetSize(int32_t w, int32_t h) override { size = SIZE{w, h}; }
    int32_t EraseInRect(int32_t, int32_t, int32_t, int32_t, IdList*) override { return 0; }
    void GetMarkedObjects(GraphicObjectList*, bool) override {}
    IGraphicObject* FindObject(int32_t) override { return nullptr; }
    int32_t GetObjectIndex(int32_t) override { return 0; }
    IGraphicObject* RemoveObject(int32_t) override { return nullptr; }
    int32_t Resize(int32_t, int32_t) override { return 0; }
    int32_t IsModified() override { return modified; }
    ICommandObject* Undo(bool*, bool) override { return nullptr; }
    ICommandObject* Redo(bool*) override { return nullptr; }
    int32_t HasUndo() override { return undo > 0; }
    int32_t HasRedo() override { return 0; }
    int32_t InsertObjectAt(int32_t, IGraphicObject*, bool) override { return 0; }
    CViewMemDC* GetSnapshot() override { return nullptr; }
    void MakeSnapshot(HDC, int32_t, int32_t) override {}
    IDrawPage* Clone() override;
    int32_t SaveToFiles(IPageFrontFile* pageFile, IPageRecordFile* recordFile, int32_t modeFlags) override;
    int32_t LoadFromFileSystem(IFileSystem*, int32_t, int32_t, int32_t) override { return 0; }
    int32_t OpenRecords(IPageRecordFile* recordFile, int32_t, int32_t, int32_t flags) override;
    int32_t CloseRecords(int32_t, int32_t, int32_t) override;
    int32_t GetMargins(int32_t*, int32_t*, int32_t*, int32_t*) override { return 0; }
    void GetAllObjects(GraphicObjectList*, bool) override {}
    void ClearObjects() override { strokes.clear(); }
    int32_t GetMediaObjects(GraphicObjectList*) override { return 0; }
    int32_t GetForegroundObjects(GraphicObjectList*) override { return 0; }
    void GetDrawOrder(GraphicObjectList*) override {}
    int32_t CloseMediaObjects() override { return 1; }
    int32_t HasMediaObjects() override { return 0; }
    int32_t GetForegroundCount() override { return static_cast<int32_t>(strokes.size()); }
    int32_t TakeForegroundObjects(GraphicObjectList*) override { return 1; }
    int32_t AddObjects(const GraphicObjectList*) override { return 1; }
    int64_t SetOffset(int32_t, int32_t) override { return 0; }
    void GetOffset(POINT* out) override { *out = POINT{0, 0}; }
    void Replay(CachedDrawContext*, const IdList*) override {}
    int32_t CloneObjects(GraphicObjectList*, IdList*, int32_t) override { return 0; }
    void SetOffstage() override { offstage = 1; }
    int32_t IsOffstage() override { return offstage; }
    void CollectAttachments(IFileSystem* fs) override;
    int32_t LoadFromFiles(const wchar_t* folder, IPageFrontFile* pageFile, int32_t modeFlags) override;
    int32_t ReplaceTestPageID(int32_t, int32_t) override { return 0; }
    void GetPreviewPath(std::wstring& out) override { out.clear(); }
    int32_t HasCommandType(int32_t) override { return 0; }
    int32_t GetTitle(std::wstring& out) override {
        out.clear();
        return 1;
    }
    void SetFolder(const wchar_t* f) override { folder = f ? f : L""; }
    SvgIoContext* GetFrontContext() override { return nullptr; }
    SvgIoContext* GetRecordContext() override { return nullptr; }
    void SetPageBackground(IGraphicObject*) override {}
    IGraphicObject* GetPageBackground() override { return nullptr; }
    int32_t SavePreview(HDC) override { return 0; }
    int32_t GetUserValue() override { return 0; }
    void SetUserValue(int32_t) override {}
    int32_t IsLastObject(int32_t) override { return -1; }
    void RemoveByInputId(int32_t) override {}
    int32_t IsPrepared() override { return 0; }
    void SetPrepared(int32_t) override {}
    int32_t IsMarked() override { return 0; }
    void SetMarked(int32_t) override {}
    int32_t AreRecordsLoaded() override { return 0; }
    void SetRecordsLoaded(int32_t) override {}

private:
    void KeepPageFile(IPageFrontFile* file);
    void KeepRecordFile(IPageRecordFile* file);
    IPageFrontFile* pageFile_ = nullptr;
    IPageRecordFile* recordFile_ = nullptr;
};

TestPage* AsTest(IDrawPage* page);
const docvault::PageParts& TestParts();

// One notice of either channel, in the order raised.
using Notice = std::tuple<uint32_t, uintptr_t, intptr_t>;

struct Recorder : IEventListener {
    explicit Recorder(uint32_t channel) : channel(channel) {}
    intptr_t OnEventNotify(uintptr_t w, intptr_t l) override;
    uint32_t channel;
    std::vector<Notice>* sink = nullptr;
};

// Starts the platform from the program folder with the stand-in pages; the data manager is service 5.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void StartRecording();
    std::vector<Notice> notices;

    IDocvault* dm = nullptr;
    std::filesystem::path appData;  // the application's data folder
    // This program's own work area below the application's temporary folder ("Temp/work-N").
    std::filesystem::path WorkArea() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(appData / "Temp", error))
            if (entry.path().filename().string().starts_with("work-")) return entry.path();
        return appData / "Temp" / "no work area";
    }
    std::filesystem::path outside;  // a folder for documents and hostile targets

private:
    Recorder document_{0x3000}, progress_{0x1007};
};

std::filesystem::path WidePath(const std::wstring& path);
std::string ReadText(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);
// A zip of stored entries (names as given, "../" included) for documents made by hand.
void WriteZip(const std::filesystem::path& zip,
              const std::vector<std::pair<std::string, std::string>>& entries);
// Unpacks a document with the suite's own zip reader.
bool Unzip(const std::filesystem::path& zip, const std::filesystem::path& folder);
std::string Manifest(const std::vector<std::string>& pages, const std::vector<std::string>& offstage = {},
                     const std::string& ftype = "doc");

}  // namespace dvtest
