/*
 * Holds a page's objects and its undo and redo records in plain public vectors, so that engine
 * tests can inspect them directly. The page only stores and hands over records: whoever calls Undo
 * or Redo has to apply the returned command, and after a redo must give it back through
 * PushRecord. Each command carries the drawn object with its index and releases that object when
 * it is released itself. Pointers are raw throughout, so ownership follows the calls. Much of the
 * rest of the page interface answers a fixed value or does nothing.
 */
#pragma once
// A page and a draw-new command for the engine's tests, for as long as the document manager's page and the
// command service are not part of the build; they keep objects and records the way the engine relies on.
#include <algorithm>
#include <atomic>
#include <vector>

#include "groundwork/ViewMemDC.h"
#include "interfaces/Commands.h"
#include "interfaces/Docvault.h"

class FakePage final : public IDrawPage {
public:
    FakePage(int width, int height) : width_(width), height_(height) {}
    ~FakePage() {
        ClearObjects();
        ClearRecords();
        if (background_) background_->Release();
    }
    LONG Init() override { return 0; }
    // Does nothing, because tests create pages as locals or fixture members and their scope ends
    // them.
    void Release() override {}
    int32_t GetPageID() override { return id_; }
    void SetModified(int32_t m) override { modified_ = m; }
    int32_t ClearRecords() override {
        for (auto* c : undo_) c->Release();
        for (auto* c : redo_) c->Release();
        undo_.clear();
        redo_.clear();
        return 1;
    }
    int32_t PushRecord(ICommandObject* command, int32_t clearRedo, bool toRedo) override {
        auto& stack = toRedo ? redo_ : undo_;
        // A command already on the stack isn't added again. A second entry would have ClearRecords
        // release it twice, and FakeNewCommand deletes itself on the first Release.
        if (std::find(stack.begin(), stack.end(), command) == stack.end()) stack.push_back(command);
        if (clearRedo) {
            // The page owns its records, so dropped redo commands are released before the list is
            // emptied.
            for (auto* c : redo_) c->Release();
            redo_.clear();
        }
        return 1;
    }
    int32_t GetObjectCount() override { return int32_t(objects_.size()); }
    int32_t EnumObjectsInRect(int32_t, int32_t, int32_t, int32_t, IFocusMgr*, int32_t) override { return 0; }
    IGraphicObject* HitTest(int32_t x, int32_t y, int32_t* code) override {
        // The right and bottom edges are outside: with an area of 100 to 200, x = 100 hits and x =
        // 200 doesn't. The default all-zero area therefore contains no point.
        const bool inside = x >= hitArea_.left && x < hitArea_.right && y >= hitArea_.top && y < hitArea_.bottom;
        if (code) *code = inside ? hitCode_ : 0;
        return inside ? hitObject_ : nullptr;
    }
    int32_t SelectObjectsInRect(int32_t, int32_t, int32_t, int32_t, IFocusMgr*) override { return 0; }
    IGraphicObject* HitTestMedia(int32_t, int32_t, int32_t*) override { return nullptr; }
    int32_t GetBackground(PageBgInfo* r) override { return background_ ? background_->GetBackground(r) : 0; }
    int32_t SetBackground(const PageBgInfo* r) override { return background_ ? background_->SetBackground(r) : 0; }
    int32_t AddObject(IGraphicObject* o, bool newId) override {
        // New ids count up from 1. An object that keeps its id pushes the counter up instead:
        // after adding one with id 5, the next new id is 6, so it can't clash.
        if (newId) o->SetID(++lastId_);
        lastId_ = std::max(lastId_, o->GetID());
        objects_.push_back(o);
        count_ = objects_.size();
        return 1;
    }
    void GetSize(SIZE* out) override { *out = SIZE{width_, height_}; }
    int32_t GetHidden() override { return 0; }
    int32_t GetPageFlag() override { return 0; }
    int32_t HasMediaObject(const wchar_t*, int32_t) override { return 0; }
    void SetHidden(int32_t) override {}
    void SetPageFlag(int32_t) override {}
    void SetPageID(int32_t id) override { id_ = id; }
    void SetSize(int32_t w, int32_t h) override { width_ = w, height_ = h; }
    int32_t EraseInRect(int32_t, int32_t, int32_t, int32_t, IdList*) override { return 0; }
    void GetMarkedObjects(GraphicObjectList*, bool) override {}
    IGraphicObject* FindObject(int32_t id) override {
        for (auto* o : objects_)
            if (o->GetID() == id) return o;
        return nullptr;
    }
    // An unknown id answers 0, the same as the first object; FindObject tells the two apart.
    int32_t GetObjectIndex(int32_t id) override {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]->GetID() == id) return int32_t(i);
        return 0;
    }
    // Takes the object off the page without releasing it, so ownership passes to the caller. The
    // id counter stays where it was, and the removed id isn't handed out again.
    IGraphicObject* RemoveObject(int32_t id) override {
        for (auto it = objects_.begin(); it != objects_.end(); ++it)
            if ((*it)->GetID() == id) {
                IGraphicObject* o = *it;
                objects_.erase(it);
                count_ = objects_.size();
                return o;
            }
        return nullptr;
    }
    int32_t Resize(int32_t, int32_t) override { return 0; }
    int32_t IsModified() override { return modified_; }
    // Moves the newest record to the redo stack itself and returns it for the caller to reverse;
    // the page's objects aren't touched here. The record still belongs to the page. On an empty
    // stack the result is null and more is false.
    ICommandObject* Undo(bool* more, bool) override {
        ICommandObject* c = nullptr;
        if (!undo_.empty()) {
            c = undo_.back();
            undo_.pop_back();
            redo_.push_back(c);
        }
        if (more) *more = !undo_.empty();
        return c;
    }
    // Unlike Undo, this doesn't put the record on the other stack: it leaves the page altogether,
    // and the caller has to push it back to keep it undoable.
    ICommandObject* Redo(bool* more) override {
        ICommandObject* c = nullptr;
        // Read before the record is popped, so more than one means that something remains
        // afterwards: two records give true, one gives false.
        if (more) *more = redo_.size() > 1;
        if (!redo_.empty()) {
            c = redo_.back();
            redo_.pop_back();
        }
        return c;
    }
    int32_t HasUndo() override { return !undo_.empty(); }
    int32_t HasRedo() override { return !redo_.empty(); }
    int32_t InsertObjectAt(int32_t index, IGraphicObject* o, bool newId) override {
        if (newId) o->SetID(++lastId_);
        // The object goes in behind the given index, so -1 puts it first. Anything beyond the end
        // is appended: with 3 objects, index 5 becomes 6 and is cut to 3.
        index = std::clamp<int32_t>(index + 1, 0, int32_t(objects_.size()));
        objects_.insert(objects_.begin() + index, o);
        count_ = objects_.size();
        return 1;
    }
    CViewMemDC* GetSnapshot() override { return &snapshot_; }
    // The snapshot buffer is set up again for the given size on each call, then filled from the
    // source. The counter lets tests see that a snapshot was made.
    void MakeSnapshot(HDC source, int32_t w, int32_t h) override {
        snapshot_.Init(nullptr, w, h);
        BitBlt(snapshot_.GetSafeHdc(), 0, 0, w, h, source, 0, 0, SRCCOPY);
        ++snapshots_;
    }
    IDrawPage* Clone() override { return nullptr; }
    int32_t SaveToFiles(IPageFrontFile*, IPageRecordFile*, int32_t) override { return 0; }
    int32_t LoadFromFileSystem(IFileSystem*, int32_t, int32_t, int32_t) override { return 0; }
    int32_t OpenRecords(IPageRecordFile*, int32_t, int32_t, int32_t) override { return 0; }
    int32_t CloseRecords(int32_t, int32_t, int32_t) override { return 0; }
    int32_t GetMargins(int32_t*, int32_t*, int32_t*, int32_t*) override { return 0; }
    // Appends to the list without clearing it, and hands out the page's own pointers without
    // taking a reference.
    void GetAllObjects(GraphicObjectList* out, bool) override { out->insert(out->end(), objects_.begin(), objects_.end()); }
    void ClearObjects() override {
        for (auto* o : objects_) o->Release();
        objects_.clear();
    }
    int32_t GetMediaObjects(GraphicObjectList*) override { return 0; }
    int32_t GetForegroundObjects(GraphicObjectList* out) override {
        out->insert(out->end(), objects_.begin(), objects_.end());
        // Counts the whole list, including what the caller had in it before the call.
        return int32_t(out->size());
    }
    void GetDrawOrder(GraphicObjectList* out) override { out->insert(out->end(), objects_.begin(), objects_.end()); }
    int32_t CloseMediaObjects() override { return 0; }
    int32_t HasMediaObjects() override { return 0; }
    int32_t GetForegroundCount() override { return int32_t(objects_.size()); }
    int32_t TakeForegroundObjects(GraphicObjectList*) override { return 0; }
    int32_t AddObjects(const GraphicObjectList* list) override {
        // Objects keep the ids they arrive with, and AddObject raises the counter past them.
        for (auto* o : *list) AddObject(o, false);
        return 1;
    }
    int64_t SetOffset(int32_t, int32_t) override { return 0; }
    void GetOffset(POINT* out) override { *out = POINT{0, 0}; }
    void Replay(CachedDrawContext*, const IdList*) override {}
    int32_t CloneObjects(GraphicObjectList*, IdList*, int32_t) override { return 0; }
    void SetOffstage() override {}
    int32_t IsOffstage() override { return 0; }
    void CollectAttachments(IFileSystem*) override {}
    int32_t LoadFromFiles(const wchar_t*, IPageFrontFile*, int32_t) override { return 0; }
    int32_t ReplaceTestPageID(int32_t, int32_t) override { return 0; }
    void GetPreviewPath(std::wstring&) override {}
    int32_t HasCommandType(int32_t) override { return 0; }
    int32_t GetTitle(std::wstring&) override { return 0; }
    void SetFolder(const wchar_t*) override {}
    SvgIoContext* GetFrontContext() override { return nullptr; }
    SvgIoContext* GetRecordContext() override { return records_; }
    void SetPageBackground(IGraphicObject* b) override {
        // Setting the same background again must not release it, or the page would keep a pointer
        // it had just given up.
        if (background_ && background_ != b) background_->Release();
        background_ = b;
    }
    IGraphicObject* GetPageBackground() override { return background_; }
    int32_t SavePreview(HDC) override { return 0; }
    int32_t GetUserValue() override { return 0; }
    void SetUserValue(int32_t) override {}
    int32_t IsLastObject(int32_t) override { return -1; }
    // Takes out unlocked objects that still carry this pointer's number. Finished strokes have -1
    // there, so they stay when a pointer's number is passed.
    void RemoveByInputId(int32_t input) override {
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [input](IGraphicObject* o) { return !o->IsLocked() && o->GetInputId() == input; }),
                       objects_.end());
    }
    int32_t IsPrepared() override { return prepared_; }
    void SetPrepared(int32_t p) override { prepared_ = p; }
    int32_t IsMarked() override { return marked_; }
    void SetMarked(int32_t m) override { marked_ = m; }
    int32_t AreRecordsLoaded() override { return loaded_; }
    void SetRecordsLoaded(int32_t l) override { loaded_ = l; }

    // The number of objects, readable from another thread while a replay fills the page.
    size_t Count() const { return count_; }

    GraphicObjectList objects_;
    std::vector<ICommandObject*> undo_, redo_;
    int snapshots_ = 0;
    // What a hit inside hitArea_ answers (nothing is hit elsewhere), and the page's record file.
    RECT hitArea_{0, 0, 0, 0};
    int32_t hitCode_ = 0;
    IGraphicObject* hitObject_ = nullptr;
    SvgIoContext* records_ = nullptr;

private:
    // A copy of the object count kept apart from the vector, so another thread can read it without
    // touching a vector that is being changed.
    std::atomic<size_t> count_{0};
    // The page id that tests expect back from GetCurPageID.
    int32_t id_ = 7;
    int32_t width_, height_;
    int32_t modified_ = 0, lastId_ = 0, prepared_ = 0, marked_ = 0, loaded_ = 0;
    IGraphicObject* background_ = nullptr;
    CViewMemDC snapshot_;
};

// The draw-new command as the engine fills it: it owns the copy it is given.
class FakeNewCommand final : public ICommandObject {
public:
    LONG Init() override { return 0; }
    // There is no reference count: the first Release ends the command and its hold on the object,
    // so only one holder may call it. The private destructor below keeps others from deleting the
    // command or placing it on the stack.
    void Release() override {
        if (object_) object_->Release();
        delete this;
    }
    int32_t QueryCommand(int32_t, void**) override { return 1; }
    int32_t IsUndoable() override { return 1; }
    int32_t GetType() override { return CMD_DRAW_NEW; }
    int32_t IsType(int32_t t) override { return t == CMD_DRAW_NEW; }
    ICommandObject* Clone() override { return nullptr; }
    int32_t SaveToXml(SvgIoContext*) override { return 0; }
    int32_t LoadFromXml(SvgIoContext*) override { return 0; }
    void Replay(CachedDrawContext*, const IdList*) override {}
    uint8_t SetData(CommandData* d) override {
        // Without an object the command stays as it was and answers 0, so it never holds an index
        // with nothing to draw.
        if (!d->object) return 0;
        object_ = d->object;
        index_ = d->index;
        return 1;
    }
    // Lends the object without giving up ownership, so the pointer is good only as long as the
    // command holds its reference. It answers 0 until SetData has succeeded.
    int32_t GetData(CommandData* d) override {
        if (!object_) return 0;
        d->object = object_;
        d->index = index_;
        return 1;
    }
    void SetZoom(float) override {}

private:
    ~FakeNewCommand() = default;
    IGraphicObject* object_ = nullptr;
    int32_t index_ = 0;
};

class FakeCommandFactory final : public ICommandFactory {
public:
    LONG Init() override { return 0; }
    void Release() override {}
    // Kinds other than draw-new give null, so callers have to check the result. Each command made
    // is a new one that the caller must release or pass on to a page.
    ICommandObject* Create(int32_t type) override { return type == CMD_DRAW_NEW ? new FakeNewCommand : nullptr; }
    ICommandObject* CreateDraw(int32_t type) override { return Create(type); }
    ICommandObject* CreateEdit(int32_t) override { return nullptr; }
};
