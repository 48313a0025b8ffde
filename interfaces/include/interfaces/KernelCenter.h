#pragma once
// The board engine service (SERVICE_KERNEL_CENTER), its focus and clipboard managers and callbacks.
#include <cstdint>

#include "interfaces/Docvault.h"
#include "interfaces/DrawConfig.h"
#include "interfaces/IKernelService.h"
#include "interfaces/ObjectLists.h"
#include "interfaces/PageObjects.h"
#include "interfaces/ResourceInsert.h"
#include "osui/GfxTypes.h"
#include "osui/Types.h"

class CRichEditText;        // rich-text editor of the shared controls
struct KernelContext;       // the engine's module-wide drawing context
struct MediaInsertInfo;  // the engine's insertion records
struct ReplayStartRecord;

// The host callback (kind 3 of SetCallback): (code, a, b) -> value; pointer-sized since code 0 answers a
// page.
using KernelHostCallback = intptr_t (*)(int32_t code, intptr_t a, intptr_t b);
enum KernelHostCallbackCode : int32_t {
    HOST_CALLBACK_GET_PAGE = 0,
    HOST_CALLBACK_EDIT_STATE = 5,
    HOST_CALLBACK_GOTO_PAGE = 6,
    HOST_CALLBACK_7 = 7,
    HOST_CALLBACK_CAPTURE_PAGE = 7,  // (page id) -> the page that receives the video capture
    HOST_CALLBACK_TURN_PAGE = 8,
    HOST_CALLBACK_9 = 9,
    HOST_CALLBACK_CAPTURE_FAILED = 9,  // (capture page id)
};
enum KernelCallbackKind : int32_t {
    KERNEL_CALLBACK_FILE = 0,
    KERNEL_CALLBACK_HOST = 3,
};

class IFocusMgr : public IKernelService {
public:
    virtual RECT GetFocusRect(RECT* out) = 0;                                            // 2
    virtual int32_t AddFocus(IGraphicObject* object) = 0;                                // 3
    virtual void ClearFocus() = 0;                                                       // 4
    virtual void ClearAllFocus() = 0;                                                    // 5
    virtual int32_t RemoveFocus(int32_t objectId) = 0;                                   // 6
    virtual bool IsEmpty() = 0;                                                          // 7
    virtual int32_t GetFocusList(GraphicObjectList* out) = 0;                            // 8
    virtual IGraphicObject* GetFirst() = 0;                                              // 9
    virtual int32_t GetFocusIDs(IdList* out) = 0;                                        // 10
    virtual bool IsAllLocked() = 0;                                                      // 11
    virtual void MoveBy(float dx, float dy) = 0;                                         // 12
    virtual int32_t GetScales(PointFList* out) = 0;                                      // 13: (sx, sy) pairs
    virtual void ResizeBy(float dx, float dy) = 0;                                       // 14
    virtual void ScaleBy(float fx, float fy) = 0;                                        // 15
    virtual void Rotate(float degrees) = 0;                                              // 16
    virtual void SetLocked(int32_t locked) = 0;                                          // 17
    virtual IGraphicObject* HitTest(int32_t x, int32_t y, int32_t* code) = 0;            // 18
    virtual void DrawFocus(HDC dc, int32_t flag, float zoom) = 0;                        // 19
    virtual int32_t CloneObjects(GraphicObjectList* out) = 0;                            // 20
    virtual int32_t AddInputId(int32_t id) = 0;                                          // 21
    virtual bool HasDrivingInputs() = 0;                                                 // 22
    virtual int32_t AddDrivingInput(int32_t input) = 0;                                  // 23
    virtual bool HasDrivingInput(int32_t input) = 0;                                     // 24
    virtual int32_t RemoveDrivingInput(int32_t input) = 0;                               // 25
    virtual bool NoDrivingInputs() = 0;                                                  // 26
    virtual void SetValue1(int32_t value) = 0;                                           // 27
    virtual int32_t GetValue1() = 0;                                                     // 28
    virtual void SetValue2(int32_t value) = 0;                                           // 29
    virtual int32_t GetValue2() = 0;                                                     // 30
    virtual RECT GetRect(RECT* out) = 0;                                                 // 31
    virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;  // 32

protected:
    ~IFocusMgr() = default;
};

class IClipboardMgr : public IKernelService {
public:
    virtual UINT GetFormat() = 0;                                      // 2
    virtual int32_t CloneObjects(GraphicObjectList* out) = 0;          // 3
    virtual int32_t SetObjects(const GraphicObjectList* objects) = 0;  // 4
    virtual void Clear() = 0;                                          // 5
    virtual RECT GetBoundRect(RECT* out) = 0;                          // 6
    virtual bool CanPaste() = 0;                                       // 7
    virtual bool IsSingleText() = 0;                                   // 8
    virtual bool IsEmpty() = 0;                                        // 9

protected:
    ~IClipboardMgr() = default;
};

// One gesture step for TransformFocus: the selection and the change of its first object.
struct FocusTransformInfo {
    IFocusMgr* focus;
    float dx;  // page pixels
    float dy;
    float scaleX;  // factors, 1 for none
    float scaleY;
    float angle;  // degrees
};
static_assert(sizeof(FocusTransformInfo) == sizeof(void*) + 5 * sizeof(float) + (sizeof(void*) == 8 ? 4 : 0));

// Coordinates are view pixels unless marked; "input" is a pointer's input id (0 the mouse, -1 none).
class IKernelCenter : public IKernelService {
public:
    virtual int32_t OnPointerDown(int32_t input, int32_t x, int32_t y, int32_t flags) = 0;  // 2
    virtual int32_t OnPointerMove(int32_t input, int32_t x, int32_t y, int32_t flags) = 0;  // 3
    virtual int32_t OnPointerUp(int32_t input, int32_t x, int32_t y, int32_t flags) = 0;    // 4
    virtual int32_t EditTextAt(int32_t ignored, int32_t x, int32_t y) = 0;                  // 5
    virtual void Copy(int32_t id, int32_t* done) = 0;                                       // 6
    virtual void Paste() = 0;                                                               // 7
    virtual void Duplicate(int32_t id) = 0;                                                 // 8
    virtual void DeleteObject(int32_t id) = 0;                                              // 9
    virtual void LockObject(int32_t id) = 0;                                                // 10
    virtual void Group(int32_t selectionGroupId) = 0;                                       // 11
    virtual void Ungroup(int32_t id) = 0;                                                   // 12
    virtual void BringToTop(int32_t id) = 0;                                                // 13
    virtual void SendToBottom(int32_t id) = 0;                                              // 14
    virtual void TranslateText(int32_t id) = 0;                                             // 15
    virtual void MirrorCopy(int32_t id, int32_t horizontal, int32_t vertical) = 0;          // 16
    virtual IFocusMgr* FocusAtPoint(int32_t x, int32_t y) = 0;                              // 17: page point
    virtual int32_t SetCurPage(IDrawPage* page, const RECT* view, IDrawPage* previous,
                               IDrawPage* next) = 0;                                    // 18
    virtual int32_t PreparePage(IDrawPage* page, const RECT* view, int32_t raise) = 0;  // 19
    virtual void EndEdit() = 0;                                                         // 20
    virtual KernelContext* SetView(HWND view) = 0;                                      // 21
    virtual void Redraw(const RECT* rect) = 0;                   // 22: null: the whole view
    virtual uint8_t CanUndo() = 0;                               // 23
    virtual uint8_t CanRedo() = 0;                               // 24
    virtual void Undo() = 0;                                     // 25
    virtual void Redo() = 0;                                     // 26
    virtual int32_t GetCurPageID() = 0;                          // 27
    virtual int32_t Probe() = 0;                                 // 28
    virtual int32_t SetDrawProperty(tagDrawConfig* config) = 0;  // 29: kept, not copied
    virtual void PaintPage() = 0;                                // 30
    virtual int32_t InsertResource(ResourceInsertInfo* info, int32_t ignored) = 0;  // 31
    virtual int32_t TransformFocus(int32_t ignored, FocusTransformInfo* info) = 0;  // 32
    virtual void SetBackgroundData(void* data) = 0;                                 // 33
    virtual void SetShowMode(int32_t flag) = 0;                                     // 34
    virtual void ClearFocus(int32_t redraw) = 0;                                    // 35
    virtual IDrawPage* GetCurPage() = 0;                                            // 36
    virtual int32_t StartTextEdit(const RECT* rect, IGraphicObject* text) = 0;      // 37
    virtual int32_t EndTextEdit() = 0;                                              // 38
    virtual CRichEditText* GetRichEdit() = 0;                                       // 39
    virtual void DeleteAll() = 0;                                                   // 40
    virtual int32_t CreateTextObject(const wchar_t* text, float fontSize, int32_t x, int32_t y,
                                     uint32_t colour) = 0;                                         // 41
    virtual void SetCurPageID(int32_t id) = 0;                                                     // 42
    virtual int32_t SetShapeLink(const wchar_t* target, int32_t id) = 0;                           // 43
    virtual int32_t SetHyperlink(IGraphicObject* object, ShortcutInfo* info, int32_t record) = 0;  // 44
    virtual int32_t InsertMedia(MediaInsertInfo* info) = 0;                                        // 45
    virtual int32_t DrawMediaFrame(int32_t kind, int32_t left, int32_t top, int32_t right,
                                   int32_t bottom) = 0;                                                 // 46
    virtual void CheckMedia(int32_t ignored) = 0;                                                       // 47
    virtual void SetCallback(void* function, int32_t kind) = 0;                                         // 48
    virtual HWND GetView() = 0;                                                                         // 49
    virtual int32_t StartReplay(ReplayStartRecord* request, CViewMemDC** out, void* stepCallback) = 0;  // 50
    virtual int32_t StartFocusReplay(ReplayStartRecord* request, CViewMemDC** out, int32_t flag) = 0;   // 51
    virtual int32_t ReplayPlayPause(int32_t restart) = 0;                                               // 52
    virtual int32_t ReplayFinish() = 0;                                                                 // 53
    virtual int32_t ReplayStop() = 0;                                                                   // 54
    virtual int32_t ReplaySkip() = 0;                                                                   // 55
    virtual int32_t ReplayRelease() = 0;                                                                // 56
    virtual int32_t SetReplaySpeed(const uint32_t* speed) = 0;                                          // 57
    virtual int32_t GetReplaySpeed(int32_t* out) = 0;                                                   // 58
    virtual int32_t GetReplayState() = 0;                            // 59: 0 none, 1 running, 2 paused
    virtual int32_t SetBackgroundColor(uint32_t argb) = 0;           // 60
    virtual int32_t SetVideoCapture(int32_t on, int32_t value) = 0;  // 61
    virtual int32_t IsVideoCapture() = 0;                            // 62
    virtual int32_t InsertResourceFile(std::wstring* testXml, POINT* where) = 0;  // 63
    virtual int32_t SetTestPages(int32_t id, const IdList* contentPages,
                                 const IdList* answerPages) = 0;  // 64
    virtual int32_t TransformObject(GraphicObjectList* objects, float dx, float dy, float angle,
                                    int32_t axisX,
                                    int32_t axisY) = 0;  // 65
    virtual POINT* GetScrollOffset(POINT* out) = 0;      // 66
    virtual int32_t InsertTriangle(const POINT* vertex, const POINT* ray1,
                                   const POINT* ray2) = 0;  // 67: screen
    virtual int32_t InsertArc(float* centre, float* startAngle, float* sweepAngle, float* radius,
                              RECT* rect) = 0;                                                // 68
    virtual void RefreshFocus() = 0;                                                          // 69
    virtual void SetQuiet(uint8_t quiet) = 0;                                                 // 70
    virtual void RemoveOffstageVideo() = 0;                                                   // 71
    virtual void ClearClipboard() = 0;                                                        // 72
    virtual int32_t GetInputCount() = 0;                                                      // 73
    virtual int32_t Notify(int32_t code, intptr_t argument) = 0;                              // 74
    virtual void UpdateCursor(int32_t ignored1, int32_t x, int32_t y, int32_t ignored2) = 0;  // 75
    virtual void SetPageSize(int32_t width, int32_t height) = 0;                              // 76
    // The page's objects (and background object) read from its page element at its own size, as a page
    // is read when first shown, without binding it to the view or painting it: 0 when read or already
    // held, 1 when there is no page or element.
    virtual int32_t ReadPageObjects(IDrawPage* page) = 0;  // 77

protected:
    ~IKernelCenter() = default;
};
