#pragma once
// The board engine object: pointer input, the current page, the view buffers and undo and redo.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "ClipboardMgr.h"
#include "FocusMgr.h"
#include "KernelContext.h"
#include "hubcore/Hubcore.h"
#include "interfaces/Commands.h"
#include "interfaces/KernelCenter.h"

using MediaNotifyFunction = void (*)(int32_t code, intptr_t argument);

class CKernelCenter final : public IKernelCenter {
public:
    CKernelCenter();
    ~CKernelCenter();
    CKernelCenter(const CKernelCenter&) = delete;
    CKernelCenter& operator=(const CKernelCenter&) = delete;

    LONG Init() override { return 0; }
    void Release() override {}
    int32_t OnPointerDown(int32_t input, int32_t x, int32_t y, int32_t flags) override;
    int32_t OnPointerMove(int32_t input, int32_t x, int32_t y, int32_t flags) override;
    int32_t OnPointerUp(int32_t input, int32_t x, int32_t y, int32_t flags) override;
    int32_t EditTextAt(int32_t, int32_t, int32_t) override { return 0; }
    // Editing of objects and selections comes with its own work; until then these change nothing.
    void Copy(int32_t, int32_t*) override {}
    void Paste() override {}
    void Duplicate(int32_t) override {}
    void DeleteObject(int32_t) override {}
    void LockObject(int32_t) override {}
    void Group(int32_t) override {}
    void Ungroup(int32_t) override {}
    void BringToTop(int32_t) override {}
    void SendToBottom(int32_t) override {}
    void TranslateText(int32_t) override {}
    void MirrorCopy(int32_t, int32_t, int32_t) override {}
    IFocusMgr* FocusAtPoint(int32_t x, int32_t y) override;
    int32_t SetCurPage(IDrawPage* page, const RECT* view, IDrawPage* previous, IDrawPage* next) override;
    int32_t PreparePage(IDrawPage* page, const RECT* view, int32_t raise) override;
    void EndEdit() override { RefreshFocus(); }
    KernelContext* SetView(HWND view) override;
    void Redraw(const RECT* rect) override;
    uint8_t CanUndo() override { return canUndo_; }
    uint8_t CanRedo() override { return canRedo_; }
    void Undo() override;
    void Redo() override;
    int32_t GetCurPageID() override { return page_ ? page_->GetPageID() : 0; }
    int32_t Probe() override { return 1; }
    int32_t SetDrawProperty(tagDrawConfig* config) override;
    void PaintPage() override;
    int32_t InsertResource(ResourceInsertInfo*, int32_t) override { return 0; }
    int32_t TransformFocus(int32_t, FocusTransformInfo*) override { return 1; }
    void SetBackgroundData(void* data) override;
    void SetShowMode(int32_t flag) override;
    void ClearFocus(int32_t redraw) override;
    IDrawPage* GetCurPage() override { return page_; }
    int32_t StartTextEdit(const RECT*, IGraphicObject*) override { return 0; }
    int32_t EndTextEdit() override { return 0; }
    CRichEditText* GetRichEdit() override { return nullptr; }
    void DeleteAll() override {}
    int32_t CreateTextObject(const wchar_t*, float, int32_t, int32_t, uint32_t) override { return 0; }
    void SetCurPageID(int32_t id) override {
        if (page_) page_->SetPageID(id);
    }
    int32_t SetShapeLink(const wchar_t*, int32_t) override { return 0; }
    int32_t SetHyperlink(IGraphicObject*, ShortcutInfo*, int32_t) override { return 0; }
    int32_t InsertMedia(MediaInsertInfo*) override { return 0; }
    int32_t DrawMediaFrame(int32_t, int32_t, int32_t, int32_t, int32_t) override { return 0; }
    void CheckMedia(int32_t) override {}
    void SetCallback(void* function, int32_t kind) override;
    HWND GetView() override { return view_; }
    int32_t StartReplay(ReplayStartRecord*, CViewMemDC** out, void*) override;
    int32_t StartFocusReplay(ReplayStartRecord*, CViewMemDC** out, int32_t) override;
    int32_t ReplayPlayPause(int32_t) override { return 1; }
    int32_t ReplayFinish() override { return 1; }
    int32_t ReplayStop() override { return 0; }
    int32_t ReplaySkip() override { return 0; }
    int32_t ReplayRelease() override { return 0; }
    int32_t SetReplaySpeed(const uint32_t*) override { return 1; }
    int32_t GetReplaySpeed(int32_t*) override { return 1; }
    int32_t GetReplayState() override { return 0; }
    int32_t SetBackgroundColor(uint32_t) override { return 0; }
    int32_t SetVideoCapture(int32_t, int32_t) override { return 0; }
    int32_t IsVideoCapture() override { return 0; }
    int32_t InsertResourceFile(std::wstring*, POINT*) override { return 0; }
    int32_t SetTestPages(int32_t, const IdList*, const IdList*) override { return 0; }
    int32_t TransformObject(GraphicObjectList*, float, float, float, int32_t, int32_t) override { return -1; }
    POINT* GetScrollOffset(POINT* out) override;
    int32_t InsertTriangle(const POINT*, const POINT*, const POINT*) override { return 0; }
    int32_t InsertArc(float*, float*, float*, float*, RECT*) override { return 0; }
    void RefreshFocus() override;
    void SetQuiet(uint8_t quiet) override { quiet_ = quiet; }
    void RemoveOffstageVideo() override {}
    void ClearClipboard() override { clipboard_.Clear(); }
    int32_t GetInputCount() override { return static_cast<int32_t>(activeInputs_.size()); }
    int32_t Notify(int32_t code, intptr_t argument) override;
    void UpdateCursor(int32_t, int32_t, int32_t, int32_t) override {}
    void SetPageSize(int32_t width, int32_t height) override;

    CViewMemDC* ViewBuffer() { return viewBuffer_.get(); }
    void UseCommandFactory(ICommandFactory* factory) { commandFactory_ = factory; }

private:
    // Pointer input (one routine per mode and phase).
    bool MouseBlocked();
    void Snapshot();
    void DrawPress(int32_t input, int32_t x, int32_t y);
    void DrawMove(int32_t input, int32_t x, int32_t y);
    void DrawRelease(int32_t input, int32_t x, int32_t y);
    IGraphicObject* ObjectOfInput(int32_t input);
    void RedrawCreating(IGraphicObject* object);

    // Painting.
    void RenderPage(const RECT* rect);
    void EnsureViewBuffers(int width, int height);
    void GrowViewBuffers(int width, int height);
    void CopyBuffer(CViewMemDC* from, CViewMemDC* to, const RECT* rect);
    uint32_t PageColour();

    // Recording, undo and redo.
    ICommandFactory* Commands();
    ICommandObject* NewCommand(int32_t type);
    int32_t PushCommand(ICommandObject* command, bool clearRedo);
    void RepaintChanged(ICommandObject* command, const RECT& dirty);
    int32_t LoadPageRecords(float zoom);

    void RaisePageChanged();
    void RaiseEditState();
    void CallHost(int32_t code, intptr_t a, intptr_t b);

    std::vector<std::unique_ptr<CFocusMgr>> focusList_;
    IGraphicFactory* factory_ = nullptr;
    IDrawPage* page_ = nullptr;
    IDrawPage* previous_ = nullptr;
    IDrawPage* next_ = nullptr;
    float drawZoom_ = 1.0f;
    tagDrawConfig* config_ = nullptr;
    HWND view_ = nullptr;
    std::unique_ptr<CViewMemDC> viewBuffer_;
    std::unique_ptr<CViewMemDC> snapshotBuffer_;
    RECT viewRect_{0, 0, 0, 0};
    int32_t originX_ = 0;
    int32_t originY_ = 0;
    float shownZoom_ = 1.0f;
    std::map<int32_t, ICommandObject*> pending_;
    ICommandFactory* commandFactory_ = nullptr;
    CClipboardMgr clipboard_;
    int32_t pressStartX_ = -1;
    int32_t pressStartY_ = -1;
    std::vector<int32_t> activeInputs_;
    uint64_t lastReleaseMs_ = 0;
    bool anyRelease_ = false;
    uint8_t canUndo_ = 0;
    uint8_t canRedo_ = 0;
    KernelHostCallback hostCallback_ = nullptr;
    void* fileCallback_ = nullptr;
    uint8_t quiet_ = 0;
    int32_t customWidth_ = 0;
    int32_t customHeight_ = 0;
    // Held around every use of the view and snapshot buffers: a replay or a host's screenshot may read
    // them from another thread.
    std::recursive_mutex bufferLock_;
};
