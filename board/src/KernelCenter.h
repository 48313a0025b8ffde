#pragma once
// The board engine object: pointer input, the current page, the view buffers and undo and redo.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "ClipboardMgr.h"
#include "Eraser.h"
#include "SmartPen.h"
#include "FocusMgr.h"
#include "KernelContext.h"
#include "PageTurn.h"
#include "Selection.h"
#include "hubcore/FloodFill.h"
#include "Media.h"
#include "hubcore/Hubcore.h"
#include "interfaces/Commands.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/WidgetryRecords.h"

struct ReplayController;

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
    int32_t EditTextAt(int32_t ignored, int32_t x, int32_t y) override;
    void Copy(int32_t id, int32_t* done) override;
    void Paste() override;
    void Duplicate(int32_t id) override;
    void DeleteObject(int32_t id) override;
    void LockObject(int32_t id) override;
    void Group(int32_t id) override;
    void Ungroup(int32_t id) override;
    void BringToTop(int32_t id) override;
    void SendToBottom(int32_t id) override;
    void TranslateText(int32_t id) override;
    void MirrorCopy(int32_t id, int32_t horizontal, int32_t vertical) override;
    IFocusMgr* FocusAtPoint(int32_t x, int32_t y) override;
    int32_t SetCurPage(IDrawPage* page, const RECT* view, IDrawPage* previous, IDrawPage* next) override;
    int32_t PreparePage(IDrawPage* page, const RECT* view, int32_t raise) override;
    void EndEdit() override;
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
    int32_t InsertResource(ResourceInsertInfo* info, int32_t ignored) override;
    int32_t TransformFocus(int32_t ignored, FocusTransformInfo* info) override;
    void SetBackgroundData(void* data) override;
    void SetShowMode(int32_t flag) override;
    void ClearFocus(int32_t redraw) override;
    IDrawPage* GetCurPage() override { return page_; }
    int32_t StartTextEdit(const RECT* rect, IGraphicObject* object) override;
    int32_t EndTextEdit() override;
    CRichEditText* GetRichEdit() override { return editor_; }
    void DeleteAll() override;
    int32_t CreateTextObject(const wchar_t* text, float fontSize, int32_t x, int32_t y, uint32_t colour) override;
    void SetCurPageID(int32_t id) override {
        if (page_) page_->SetPageID(id);
    }
    int32_t SetShapeLink(const wchar_t* target, int32_t id) override;
    int32_t SetHyperlink(IGraphicObject* object, ShortcutInfo* info, int32_t record) override;
    int32_t InsertMedia(MediaInsertInfo* info) override;
    int32_t DrawMediaFrame(int32_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void CheckMedia(int32_t ignored) override;
    void SetCallback(void* function, int32_t kind) override;
    HWND GetView() override { return view_; }
    int32_t StartReplay(ReplayStartRecord* request, CViewMemDC** out, void* pageCallback) override;
    int32_t StartFocusReplay(ReplayStartRecord* request, CViewMemDC** out, int32_t flag) override;
    int32_t ReplayPlayPause(int32_t restart) override;
    int32_t ReplayFinish() override;
    int32_t ReplayStop() override;
    int32_t ReplaySkip() override;
    int32_t ReplayRelease() override;
    int32_t SetReplaySpeed(const uint32_t* speed) override;
    int32_t GetReplaySpeed(int32_t* out) override;
    int32_t GetReplayState() override;
    int32_t SetBackgroundColor(uint32_t argb) override;
    int32_t SetVideoCapture(int32_t on, int32_t value) override;
    int32_t IsVideoCapture() override { return capture_.active ? 1 : 0; }
    int32_t InsertResourceFile(std::wstring* testXml, POINT* where) override;
    int32_t SetTestPages(int32_t id, const IdList* content, const IdList* answers) override;
    int32_t TransformObject(GraphicObjectList* objects, float dx, float dy, float angle, int32_t axisX,
                            int32_t axisY) override;
    POINT* GetScrollOffset(POINT* out) override;
    int32_t InsertTriangle(const POINT* a, const POINT* b, const POINT* c) override;
    int32_t InsertArc(float* centre, float* start, float* sweep, float* radius, RECT* rect) override;
    void RefreshFocus() override;
    void SetQuiet(uint8_t quiet) override { quiet_ = quiet; }
    void RemoveOffstageVideo() override;
    void ClearClipboard() override { clipboard_.Clear(); }
    int32_t GetInputCount() override { return static_cast<int32_t>(activeInputs_.size()); }
    int32_t Notify(int32_t code, intptr_t argument) override;
    void UpdateCursor(int32_t ignored, int32_t x, int32_t y, int32_t flags) override;
    void SetPageSize(int32_t width, int32_t height) override;
    int32_t ReadPageObjects(IDrawPage* page) override;

    CViewMemDC* ViewBuffer() { return viewBuffer_.get(); }
    bool IsReplayHeld();
    // Places a video's screenshot as a picture (the video's release command).
    void InsertSnapshot(const wchar_t* path, int32_t width, int32_t height);
    uint64_t ReplayDelay();
    // Opens an object's link: 1 handled or nothing to do, 0 for a page link that does not read.
    int32_t OpenShortcut(IGraphicObject* object);
    // Raises the object menu for the selection's first object.
    void ShowObjectMenu(IFocusMgr* focus);
    // Records a change reported by its maker; drag commands (5, 13, 16, 19) are kept per input from phase 0
    // (begin) through 1 (update) to 2 (end, pushed). 0 done, -1 nothing recorded.
    int32_t RecordCommandPhase(IGraphicObject* object, int32_t input, int32_t phase, int32_t type, const IdList* ids,
                               const void* data, TransformValues* state);
    size_t FocusCount() const { return focusList_.size(); }
    IFocusMgr* FocusAt(size_t index) { return index < focusList_.size() ? focusList_[index].get() : nullptr; }
    void UseCommandFactory(ICommandFactory* factory) { commandFactory_ = factory; }

private:
    // Pointer input (one routine per mode and phase).
    bool MouseBlocked();
    void Snapshot();
    void DrawPress(int32_t input, int32_t x, int32_t y);
    void DrawMove(int32_t input, int32_t x, int32_t y);
    void DrawRelease(int32_t input, int32_t x, int32_t y);
    IGraphicObject* ObjectOfInput(int32_t input);
    void ErasePress(int32_t input, int32_t x, int32_t y);
    void EraseMove(int32_t input, int32_t x, int32_t y);
    void EraseRelease(int32_t input, int32_t x, int32_t y);
    void DrawEraser(const hubcore::EraserState& eraser);
    void ShowEraserCursor();
    void SmartPenPress(int32_t input, int32_t x, int32_t y);
    void SmartPenMove(int32_t input, int32_t x, int32_t y);
    void SmartPenRelease(int32_t input, int32_t x, int32_t y);
    struct HandTrack {
        int32_t input = -1;
        POINT last{0, 0};
        ICommandObject* command = nullptr;  // the pending transform of the whole content
    };
    void LinkShapePress(int32_t input, int32_t x, int32_t y, IGraphicObject* hit, int32_t code);
    void LinkShapeRelease(int32_t input, int32_t x, int32_t y);
    struct TextBand {
        bool active = false;
        POINT start{0, 0};
        RECT stored{0, 0, 0, 0};  // the band last drawn, with its pen's reach
        int32_t pressedId = 0;    // the object under the press, 0 for none
    };
    void TextPress(int32_t x, int32_t y, IGraphicObject* hit);
    void TextMove(int32_t x, int32_t y);
    void TextRelease();
    void FillPress(int32_t input);
    std::optional<hubcore::FloodArea> FillAreaAt(int32_t x, int32_t y);
    void FillRelease(int32_t input, int32_t x, int32_t y);
    TransformValues HandState();
    void HandPress(int32_t input, int32_t x, int32_t y);
    void HandMove(int32_t input, int32_t x, int32_t y);
    void HandRelease(int32_t input, int32_t x, int32_t y);
    void EndHand();
    void DropHand();
    void DropHeldInput();
    // Dissolves the page's temporary groups, those of band selections putting their members back at their
    // own places; answers the area whose paint order changed.
    RECT DissolveTemporaryGroups();
    // Where the members of the band selection's temporary group of that id go back to now; none for a
    // group no band made.
    std::optional<hubcore::PlaceMap> MemberPlacesOf(int32_t groupId);

    // Page turning (PageTurnMode.cpp).
    struct PageTurnState {
        hubcore::TurnGeometry geometry;
        hubcore::HalfPages previous, next;
        bool forward = true;
        bool dragging = false;
        bool complete = false;
        float distance = 0.0f;  // of the dragging pointer from the page edge it started at
    };
    void ForgetTurnImages();
    void PrepareTurnImages(IDrawPage* previous, IDrawPage* next);
    IDrawPage* TurnTarget(hubcore::TurnSpot spot);
    bool TurnPress(int32_t input, int32_t x, int32_t y);
    bool TurnMove(int32_t input, int32_t x);
    void DrawTurn();
    void TurnRelease();
    void ShowTurnCursor();

    // Gesture mode: selecting, dragging and the rubber band.
    struct GestureTrack {
        float angle = 0.0f;  // of the first focused object at the press
        int32_t code = 0;    // hit code of the press
        POINT last{0, 0};
        IFocusMgr* focus = nullptr;
        RECT band{0, 0, 0, 0};
        hubcore::ResizeDrag resize;  // a press on the resize handle
    };
    void GesturePress(int32_t input, int32_t x, int32_t y, IGraphicObject* hit, int32_t code);
    void GestureMove(int32_t input, int32_t x, int32_t y);
    void GestureRelease(int32_t input, int32_t x, int32_t y);
    void PressOnSelection(IFocusMgr* focus, int32_t input, int32_t x, int32_t y, GestureTrack& track);
    bool PressOffSelection(int32_t input, int32_t x, int32_t y, GestureTrack& track);
    void StartGestureCommand(int32_t input, int32_t x, int32_t y, IGraphicObject* hit, int32_t code);
    RECT MoveSelection(CFocusMgr* focus, int32_t input, int32_t x, int32_t y, GestureTrack& track);
    RECT MoveBand(int32_t x, int32_t y, GestureTrack& track);
    void ReleaseOnSelection(CFocusMgr* focus, int32_t input, int32_t x, int32_t y);
    void ReleaseBand(int32_t input, int32_t x, int32_t y, POINT start);
    void BookCloseBox(int32_t x, int32_t y, POINT start);
    CFocusMgr* FocusOfInput(int32_t input);
    int32_t GetTransformState(int32_t input, TransformValues* state, IdList* ids);
    void EndPending(int32_t input, int32_t type, IGraphicObject* object);
    void EndSelectionDrags();
    void DropPending(int32_t input);
    void TransformPhase(int32_t input, int32_t phase);
    void FeedGesture(IFocusMgr* focus, int32_t input, int32_t x, int32_t y);
    void RemoveGestureInput(int32_t input);

    // Text (Text.cpp).
    bool OpenEditorAt(const RECT& rect);
    RECT EditorRectOver(IGraphicObject* object, IGraphicText* text);
    bool MoveTextIntoEditor(IGraphicObject* object, IGraphicText* text);
    // Adds a new object to the page, paints it and records it as a new object.
    void AddNewObject(IGraphicObject* object);

    // Resource insertion (InsertResource.cpp): the steps every kind shares.
    struct ResourceObjectRequest {
        const wchar_t* type;
        const wchar_t* resourceName;  // null: none set
        RECT rect;                    // page pixels
        std::optional<uint32_t> fillColour;
    };
    POINT InsertPosition(int32_t x, int32_t y);
    bool StoreInsertedFile(ResourceInsertInfo& info);
    IGraphicObject* InsertResourceObject(const ResourceObjectRequest& request, const ResourceInsertInfo& info);
    void InsertFill(const ResourceInsertInfo& info);
    // The kinds (Insertion.cpp).
    void InsertPicture(ResourceInsertInfo& info);
    int32_t InsertBackgroundPicture(const ResourceInsertInfo& info, int32_t backgroundKind);
    void InsertLinkIcon(const ResourceInsertInfo& info, const wchar_t* name);
    void InsertBook(const ResourceInsertInfo& info);
    void RepaintWholePage();
    // Gesture mode's steps for videos (Media.cpp).
    void VideoHandlePress(IGraphicObject* hit, int32_t code);
    void VideoRelease(int32_t x, int32_t y);
    void CloseVideoPlayers();

    // Editing.
    IGraphicObject* FindObject(int32_t id);
    void DrawFocusFrames();
    void RepaintArea(const RECT& dirty, bool keepSnapshot);
    RECT StepFrame(IFocusMgr* focus, const RECT& extra);
    void FinishEdit(const RECT& dirty);
    int32_t PushOrDrop(ICommandObject* command, int32_t applied);
    void ChangeOrder(int32_t id, bool toTop);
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
    bool RedoReachesSelection(ICommandObject* command);
    void KeepFailedRedo(ICommandObject* command);

    void RaisePageChanged();
    void RaiseEditState();
    void CallHost(int32_t code, intptr_t a, intptr_t b);

    std::vector<std::unique_ptr<CFocusMgr>> focusList_;
    // The page's paint order before each band selection's temporary group took its members (by group id,
    // the last made last), so that dissolving it, or undoing its Group or delete, puts them back in their
    // places.
    std::vector<std::pair<int32_t, IdList>> groupOrders_;
    std::map<int32_t, GestureTrack> tracks_;
    std::map<int32_t, std::unique_ptr<hubcore::EraserState>> erasers_;
    std::map<int32_t, std::unique_ptr<hubcore::SmartPenStroke>> smartStrokes_;
    HandTrack hand_;
    PageTurnState turn_;
    TextBand textBand_;
    std::vector<int32_t> fillInputs_;  // inputs pressed in fill mode
    tagOBJECTMENUINFO menuInfo_{};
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
    std::unique_ptr<ReplayController> replay_;
    CRichEditText* editor_ = nullptr;  // while a text is edited
    VideoCaptureState capture_;
    HWND mediaWindow_ = nullptr;  // remembered by DrawMediaFrame
};
