/*
 * Declares pure virtual interfaces only, so callers reach documents through pointers and every
 * call goes through a numbered virtual slot. IDocvault creates, finds, orders and saves pages; the
 * pages it returns carry their own objects, command records and view state. A page moves to and
 * from disk through the page-file and record-file objects that IFileSystem hands out. The numbers
 * after the methods follow declaration order, so a method inserted or moved in the middle shifts
 * those after it, and callers built against the old order would then reach the wrong function.
 * Strings and page lists cross these calls as standard library objects, so both sides must be
 * built with the same library layout.
 */
#pragma once
// The data-manager service (SERVICE_DATA_MGR), its document file system and the page interface.
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/DrawContext.h"
#include "interfaces/IKernelService.h"
#include "interfaces/ObjectLists.h"
#include "interfaces/PageObjects.h"
#include "osui/Types.h"

// Only pointers to these types appear below, so forward declarations are enough. Code that calls
// into a command must include Commands.h itself.
class ICommandObject;
class IFocusMgr;        // the board engine's collector: its slot 3 receives each object
class IResFileMgr;      // resource-files manager of the document manager
class IPageFrontFile;   // page-file object of the document manager
class IPageRecordFile;  // record-file object of the document manager
// Both are defined further down, but DrawPageList needs IDrawPage before its definition and
// IDrawPage::LoadFromFileSystem needs IFileSystem before its own.
class IDrawPage;
class IFileSystem;

using DrawPageList = std::vector<IDrawPage*>;

// Object IDs and object positions are both plain int32_t here, so the compiler won't catch one
// passed for the other: FindObject and RemoveObject take an ID, InsertObjectAt takes a position,
// and GetObjectIndex leads from the first to the second. None of the methods declared here is
// const, so a page has to be passed as a non-const pointer even for a query.
class IDrawPage : public IKernelService {
public:
    // slots 0, 1: Init, Release (the data manager deletes the page)
    virtual int32_t GetPageID() = 0;                                                          // 2
    virtual void SetModified(int32_t modified) = 0;                                           // 3
    virtual int32_t ClearRecords() = 0;                                                       // 4
    // clearRedo is an int32_t and toRedo a bool, and each converts silently to the other, so
    // swapped arguments still compile.
    virtual int32_t PushRecord(ICommandObject* command, int32_t clearRedo, bool toRedo) = 0;  // 5
    virtual int32_t GetObjectCount() = 0;                                                     // 6
    // The rectangle is given by its edges, not by a size: an area 180 wide and 70 high at 190, 190
    // is passed as 190, 190, 370, 260. The objects arrive through the visitor, not in the result.
    virtual int32_t EnumObjectsInRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                      IFocusMgr* visitor,
                                      int32_t startIndex) = 0;                 // 7
    // Two results: the object is returned and a number goes out through code. HitTestMedia has the
    // same signature, so calling the wrong one of the two is not a compile error.
    virtual IGraphicObject* HitTest(int32_t x, int32_t y, int32_t* code) = 0;  // 8
    virtual int32_t SelectObjectsInRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                        IFocusMgr* visitor) = 0;                    // 9
    virtual IGraphicObject* HitTestMedia(int32_t x, int32_t y, int32_t* code) = 0;  // 10
    // Works on a PageBgInfo record the caller supplies, whereas GetPageBackground and
    // SetPageBackground deal in a graphic object; the two pairs are not interchangeable.
    virtual int32_t GetBackground(PageBgInfo* record) = 0;                          // 11
    virtual int32_t SetBackground(const PageBgInfo* record) = 0;                    // 12
    virtual int32_t AddObject(IGraphicObject* object, bool newId) = 0;              // 13
    virtual void GetSize(SIZE* out) = 0;                                            // 14
    virtual int32_t GetHidden() = 0;                                                // 15
    virtual int32_t GetPageFlag() = 0;                                              // 16
    virtual int32_t HasMediaObject(const wchar_t* path, int32_t value) = 0;         // 17
    virtual void SetHidden(int32_t hidden) = 0;                                     // 18
    virtual void SetPageFlag(int32_t flag) = 0;                                     // 19
    virtual void SetPageID(int32_t id) = 0;                                         // 20
    virtual void SetSize(int32_t width, int32_t height) = 0;                        // 21
    virtual int32_t EraseInRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                IdList* ids) = 0;                                // 22
    virtual void GetMarkedObjects(GraphicObjectList* out, bool skipLocked) = 0;  // 23
    virtual IGraphicObject* FindObject(int32_t id) = 0;                          // 24
    virtual int32_t GetObjectIndex(int32_t id) = 0;                              // 25
    // The object outlives its removal, so the returned pointer must be kept or released; dropping
    // it leaks the object unless something else still holds it.
    virtual IGraphicObject* RemoveObject(int32_t id) = 0;                        // 26: not released
    virtual int32_t Resize(int32_t a, int32_t b) = 0;                            // 27
    virtual int32_t IsModified() = 0;                                            // 28
    // The command itself is the result, and more is a separate one. Only Undo has the toRedo
    // choice, which PushRecord has too; Redo takes no such argument.
    virtual ICommandObject* Undo(bool* more, bool toRedo) = 0;                   // 29
    virtual ICommandObject* Redo(bool* more) = 0;                                // 30
    virtual int32_t HasUndo() = 0;                                               // 31
    virtual int32_t HasRedo() = 0;                                               // 32
    virtual int32_t InsertObjectAt(int32_t index, IGraphicObject* object, bool newId) = 0;  // 33
    virtual CViewMemDC* GetSnapshot() = 0;                                                  // 34
    virtual void MakeSnapshot(HDC source, int32_t width, int32_t height) = 0;               // 35
    virtual IDrawPage* Clone() = 0;                                                         // 36
    virtual int32_t SaveToFiles(IPageFrontFile* pageFile, IPageRecordFile* recordFile,
                                int32_t modeFlags) = 0;  // 37
    // The page is picked by its place in the manifest, not by its page ID.
    virtual int32_t LoadFromFileSystem(IFileSystem* fs, int32_t value, int32_t manifestIndex,
                                       int32_t modeFlags) = 0;  // 38
    virtual int32_t OpenRecords(IPageRecordFile* recordFile, int32_t value, int32_t unused,
                                int32_t flags) = 0;                                                // 39
    // Only the third argument counts. All three have the same type, so flags passed in first place
    // would compile and be lost.
    virtual int32_t CloseRecords(int32_t unused1, int32_t unused2, int32_t flags) = 0;             // 40
    virtual int32_t GetMargins(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) = 0;  // 41
    virtual void GetAllObjects(GraphicObjectList* out, bool skipLocked) = 0;                       // 42
    virtual void ClearObjects() = 0;                                                               // 43
    virtual int32_t GetMediaObjects(GraphicObjectList* out) = 0;                                   // 44
    virtual int32_t GetForegroundObjects(GraphicObjectList* out) = 0;                              // 45
    virtual void GetDrawOrder(GraphicObjectList* out) = 0;                                         // 46
    virtual int32_t CloseMediaObjects() = 0;                                                       // 47
    virtual int32_t HasMediaObjects() = 0;                                                         // 48
    virtual int32_t GetForegroundCount() = 0;                                                      // 49
    virtual int32_t TakeForegroundObjects(GraphicObjectList* out) = 0;                             // 50
    virtual int32_t AddObjects(const GraphicObjectList* objects) = 0;                              // 51
    // The one 64-bit result in this interface; storing it in an int32_t would cut it.
    virtual int64_t SetOffset(int32_t x, int32_t y) = 0;                                           // 52
    virtual void GetOffset(POINT* out) = 0;                                                        // 53
    // Takes the same parameters as ICommandObject::Replay, so a context and filter can be handed
    // on to a command unchanged.
    virtual void Replay(CachedDrawContext* context, const IdList* filter) = 0;                     // 54
    virtual int32_t CloneObjects(GraphicObjectList* out, IdList* ids, int32_t mode) = 0;           // 55
    // Takes no value, unlike SetHidden and SetPageFlag, and this interface has no call that turns
    // the state off again.
    virtual void SetOffstage() = 0;                                                                // 56
    virtual int32_t IsOffstage() = 0;                                                              // 57
    virtual void CollectAttachments(IFileSystem* fs) = 0;                                          // 58
    virtual int32_t LoadFromFiles(const wchar_t* folder, IPageFrontFile* pageFile,
                                  int32_t modeFlags) = 0;                 // 59
    // The new ID comes first: to turn page 7 into page 12, pass 12, 7.
    virtual int32_t ReplaceTestPageID(int32_t newId, int32_t oldId) = 0;  // 60
    virtual void GetPreviewPath(std::wstring& out) = 0;                   // 61
    // The numbers of eCommandType have gaps, for example at 4 and 14, so pass a named value such
    // as CMD_DRAW_ERASE (13) rather than counting through a range.
    virtual int32_t HasCommandType(int32_t type) = 0;                     // 62
    virtual int32_t GetTitle(std::wstring& out) = 0;                      // 63
    virtual void SetFolder(const wchar_t* folder) = 0;                    // 64
    virtual SvgIoContext* GetFrontContext() = 0;                          // 65
    virtual SvgIoContext* GetRecordContext() = 0;                         // 66
    virtual void SetPageBackground(IGraphicObject* background) = 0;       // 67
    virtual IGraphicObject* GetPageBackground() = 0;                      // 68
    virtual int32_t SavePreview(HDC dc) = 0;                              // 69
    virtual int32_t GetUserValue() = 0;                                   // 70
    virtual void SetUserValue(int32_t value) = 0;                         // 71
    virtual int32_t IsLastObject(int32_t id) = 0;                         // 72
    // Returns nothing, so unlike with RemoveObject the caller gets no pointer to what was removed.
    virtual void RemoveByInputId(int32_t input) = 0;                      // 73
    // Flags the board engine keeps on a page; the document manager only stores them (0 at creation).
    virtual int32_t IsPrepared() = 0;                   // 74
    virtual void SetPrepared(int32_t prepared) = 0;     // 75
    virtual int32_t IsMarked() = 0;                     // 76
    virtual void SetMarked(int32_t marked) = 0;         // 77
    virtual int32_t AreRecordsLoaded() = 0;             // 78
    // As the flag is merely stored, OpenRecords and CloseRecords do not keep it up to date; the
    // engine has to set it along with them.
    virtual void SetRecordsLoaded(int32_t loaded) = 0;  // 79

protected:
    ~IDrawPage() = default;
};

// The int32_t results mix counts and statuses, and ICommandObject::QueryCommand shows that 0 can
// mean success in these interfaces, so check a method's own convention before testing its result
// for nonzero.
class IFileSystem : public IKernelService {
public:
    virtual int32_t NewDocument(const wchar_t* oldFolder, std::wstring& newFolder,
                                int32_t withSubFolders) = 0;                                          // 2
    virtual int32_t ResetDocument(const wchar_t* oldFolder, int32_t withSubFolders) = 0;              // 3
    virtual int32_t MakeWorkingCopy(int32_t width, int32_t height, const wchar_t* path) = 0;          // 4
    virtual int32_t ExportPage(IDrawPage* page) = 0;                                                  // 5
    virtual int32_t SaveDocument(const wchar_t* path, int32_t kind, int32_t value) = 0;               // 6
    virtual int32_t GetRecordFile(const wchar_t* folder, int32_t pageId, IPageRecordFile** out) = 0;  // 7
    virtual int32_t GetPageFile(const wchar_t* folder, int32_t pageId, IPageFrontFile** out) = 0;     // 8
    virtual int32_t GetResFilesMgr(IResFileMgr** out) = 0;                                            // 9
    virtual int32_t OpenDocFile(const wchar_t* path) = 0;                                             // 10
    virtual int32_t ConvertPage(int32_t index) = 0;                                                   // 11
    virtual int32_t EndConvert() = 0;                                                                 // 12
    virtual void GetDocFolder(std::wstring& out) = 0;                                                 // 13
    virtual int32_t GetPageCount() = 0;                                                               // 14
    virtual int32_t GetOffstageCount() = 0;                                                           // 15
    // Goes from a position to an ID: the caller passes an index and gets back the page file and,
    // through pageId, the ID that GetRecordFile and DeletePageFiles ask for.
    virtual int32_t LoadPageFile(int32_t index, IPageFrontFile** out, int32_t* pageId) = 0;           // 16
    virtual int32_t CreatePageFile(int32_t list, int32_t unused, int32_t pageId,
                                   IPageFrontFile** out) = 0;  // 17
    // Both leading arguments are unused, so a list number given here has no effect;
    // AddRecordToManifest is the call that takes one for a record.
    virtual int32_t CreateRecordFile(int32_t unused1, int32_t unused2, int32_t pageId,
                                     IPageRecordFile** out) = 0;  // 18
    virtual int32_t DeletePageFiles(int32_t pageId) = 0;          // 19
    // Wants the address of a std::wstring for path, where the neighbouring calls take a plain
    // character pointer, so the result of c_str() does not fit.
    virtual int32_t CreateCasualDoc(const std::wstring* path, std::wstring& folder,
                                    int32_t withSubFolders) = 0;                           // 20
    virtual int32_t CreateManifestFile(int32_t kind, const wchar_t* xml) = 0;              // 21
    virtual int32_t AddPageToManifest(int32_t list, int32_t pageId) = 0;                   // 22
    virtual int32_t AddRecordToManifest(int32_t list, int32_t pageId) = 0;                 // 23
    virtual int32_t AddAttachment(const wchar_t* path) = 0;                                // 24
    virtual int32_t CopyingFile(const wchar_t* sourceFolder) = 0;                          // 25
    virtual int32_t ImportFile(const wchar_t* path) = 0;                                   // 26
    // Slot order is not call order: this is 27, although ConvertPage is 11 and EndConvert 12.
    virtual int32_t BeginConvert(int32_t width, int32_t height, const wchar_t* path) = 0;  // 27
    virtual int32_t ConvertPages(DrawPageList* pages) = 0;                                 // 28
    virtual int32_t Discard() = 0;                                                         // 29

protected:
    ~IFileSystem() = default;
};

// SaveFile kinds.
enum SaveKind : int32_t {
    // SaveFile takes its kind as a plain int32_t, so these convert without a cast, but any other
    // number compiles too. A kind left at 0 asks for this one.
    SAVE_KIND_DOC = 0,
    SAVE_KIND_TOPIC = 1,
    SAVE_KIND_PAGE = 2,
    SAVE_KIND_EXPORT = 3,
};

// Pages are addressed by index in some calls and by ID in others, with the same integer type:
// DuplicatePage, DeletePage and MovePage take an index, CopyPageToOffstage an ID. An index goes
// stale when pages are inserted, moved or deleted: after DeletePage(0) the page at 3 is at 2. Look
// it up again with GetPageIndexByID.
class IDocvault : public IKernelService {
public:
    virtual int32_t LoadFile(const wchar_t* path) = 0;                    // 2
    virtual int32_t GetPageCount() = 0;                                   // 3
    virtual IDrawPage* GetPage(int32_t index) = 0;                        // 4
    // The second argument changes nothing, whatever is passed.
    virtual IDrawPage* GetPageByID(int32_t pageId, int32_t ignored) = 0;  // 5
    virtual void GetPageSize(SIZE* out) = 0;                              // 6
    virtual IDrawPage* NewDocument() = 0;                                 // 7
    virtual void GetWorkFolder(std::wstring& out) = 0;                    // 8
    virtual int32_t GetResFilesMgr(IResFileMgr** out) = 0;                // 9
    virtual int32_t IsModified() = 0;                                     // 10
    virtual int32_t IsPresentation() = 0;                                 // 11
    virtual int32_t NeedsSaveAs() = 0;                                    // 12
    virtual IDrawPage* SelectPage(int32_t index, bool activate) = 0;      // 13
    virtual IDrawPage* SelectPageByID(int32_t pageId) = 0;                // 14
    virtual IDrawPage* InsertPage(int32_t index, uint32_t colour) = 0;    // 15
    virtual int32_t SaveFile(const wchar_t* path, int32_t kind, DrawPageList* pages,
                             const wchar_t* extra) = 0;             // 16
    virtual void GetFilePath(std::wstring& out) = 0;                // 17
    virtual int32_t GetPages(DrawPageList* out) = 0;                // 18
    virtual IDrawPage* DuplicatePage(int32_t index) = 0;            // 19
    virtual int32_t CopyPageToOffstage(int32_t pageId) = 0;         // 20
    // Don't use a pointer kept to this page after the call, since the data manager decides when a
    // page is deleted.
    virtual void DeletePage(int32_t index) = 0;                     // 21
    virtual IDrawPage* MovePage(int32_t from, int32_t to) = 0;      // 22
    virtual int32_t GetPageIndexByID(int32_t pageId) = 0;           // 23
    virtual void SetModified(int32_t modified) = 0;                 // 24
    virtual int32_t OpenPage(IDrawPage* page, int32_t flags) = 0;   // 25
    virtual int32_t ClosePage(IDrawPage* page, int32_t flags) = 0;  // 26
    // Being in no list, the page is not reached through GetPage or GetPages, so the caller's
    // pointer must not be lost.
    virtual IDrawPage* CreatePage() = 0;                            // 27: in no list, caller owns it
    virtual IDrawPage* CreateOffstagePage() = 0;                    // 28

protected:
    // Protected, so a holder of the interface pointer cannot delete through it; the service's
    // lifetime ends through Release.
    ~IDocvault() = default;
};
