/*
 * Registers itself as the board engine on construction and takes itself out on destruction, so a
 * test only has to keep one alive while the tools run. Each call of interest is appended by value
 * to one of four vectors, in the order of arrival within that vector. The order between different
 * vectors is not kept. Nothing here empties them, so a test that wants a fresh log clears them or
 * makes a new kernel. There is a single registration to set and clear, so two kernels should not
 * overlap.
 */
#pragma once
// A board engine for the tool tests: it records what the tools hand over (arcs, inserted resources,
// media notifications and frame requests) and answers every other operation with nothing. While one
// lives, the tools find it instead of the platform's engine.
#include <string>
#include <vector>

#include "gadgetry/ToolWindow.h"
#include "interfaces/KernelCenter.h"

namespace gadgetry::testing {

// Values as the tool passed them, with no conversion of units or coordinates.
struct RecordedArc {
    float centreX, centreY, start, sweep, radius;
    RECT bounds;
};
// One notification. At most one of angle, position and area is filled, depending on code; the
// others stay zero. When argument was a pointer it is kept only as a number and must not be
// followed after the call, because its target may be gone.
struct RecordedNotify {
    int32_t code;
    intptr_t argument;
    double angle;    // what a rotation's argument points at
    float position;  // what a seek's argument points at
    RECT area;       // what a resize's argument points at
};
struct RecordedFrame {
    int32_t kind, left, top, right, bottom;
};

// Copying is deleted because the address of this very object is what gets registered; a copy would
// not be the engine the tools call, yet its destructor would clear the registration.
class RecordingKernel : public IKernelCenter {
public:
    RecordingKernel() { SetBoardEngineForTests(this); }
    ~RecordingKernel() { SetBoardEngineForTests(nullptr); }
    RecordingKernel(const RecordingKernel&) = delete;
    RecordingKernel& operator=(const RecordingKernel&) = delete;

    LONG Init() override { return 0; }
    void Release() override {}
    // Centre points at two floats, x then y. All five pointers are read during the call, so they
    // must be valid, and later changes by the caller do not reach the record. The result 1 differs
    // from the 0 of the unrecorded insert calls below.
    int32_t InsertArc(float* centre, float* startAngle, float* sweepAngle, float* radius,
                      RECT* rect) override {
        arcs.push_back({centre[0], centre[1], *startAngle, *sweepAngle, *radius, *rect});
        return 1;
    }
    // Stores a copy of the struct itself; the second argument is not kept.
    int32_t InsertResource(ResourceInsertInfo* info, int32_t) override {
        resources.push_back(*info);
        return 1;
    }
    int32_t Notify(int32_t code, intptr_t argument) override;
    int32_t DrawMediaFrame(int32_t kind, int32_t left, int32_t top, int32_t right, int32_t bottom) override {
        frames.push_back({kind, left, top, right, bottom});
        return 0;
    }
    // Just the codes, in order of arrival, so that a test can compare a whole sequence with one
    // expected list. Use notices where the values matter too.
    std::vector<int32_t> NotifyCodes() const {
        std::vector<int32_t> codes;
        for (const RecordedNotify& n : notices) codes.push_back(n.code);
        return codes;
    }

    std::vector<RecordedArc> arcs;
    std::vector<ResourceInsertInfo> resources;
    std::vector<RecordedNotify> notices;
    std::vector<RecordedFrame> frames;

    // From here on the overrides do nothing. Their parameters are unnamed, so output parameters,
    // such as those of Copy and GetReplaySpeed, are left unwritten and a caller keeps what it had
    // put there. A new pure virtual method in IKernelCenter needs an override here as well, or the
    // class can no longer be instantiated.
    int32_t OnPointerDown(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t OnPointerMove(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t OnPointerUp(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    int32_t EditTextAt(int32_t, int32_t, int32_t) override { return 0; }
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
    IFocusMgr* FocusAtPoint(int32_t, int32_t) override { return nullptr; }
    int32_t SetCurPage(IDrawPage*, const RECT*, IDrawPage*, IDrawPage*) override { return 0; }
    int32_t PreparePage(IDrawPage*, const RECT*, int32_t) override { return 0; }
    void EndEdit() override {}
    KernelContext* SetView(HWND) override { return nullptr; }
    void Redraw(const RECT*) override {}
    uint8_t CanUndo() override { return 0; }
    uint8_t CanRedo() override { return 0; }
    void Undo() override {}
    void Redo() override {}
    int32_t GetCurPageID() override { return 0; }
    int32_t Probe() override { return 0; }
    int32_t SetDrawProperty(tagDrawConfig*) override { return 0; }
    void PaintPage() override {}
    int32_t TransformFocus(int32_t, FocusTransformInfo*) override { return 0; }
    void SetBackgroundData(void*) override {}
    void SetShowMode(int32_t) override {}
    void ClearFocus(int32_t) override {}
    IDrawPage* GetCurPage() override { return nullptr; }
    int32_t StartTextEdit(const RECT*, IGraphicObject*) override { return 0; }
    int32_t EndTextEdit() override { return 0; }
    CRichEditText* GetRichEdit() override { return nullptr; }
    void DeleteAll() override {}
    int32_t CreateTextObject(const wchar_t*, float, int32_t, int32_t, uint32_t) override { return 0; }
    void SetCurPageID(int32_t) override {}
    int32_t SetShapeLink(const wchar_t*, int32_t) override { return 0; }
    int32_t SetHyperlink(IGraphicObject*, ShortcutInfo*, int32_t) override { return 0; }
    int32_t InsertMedia(MediaInsertInfo*) override { return 0; }
    void CheckMedia(int32_t) override {}
    void SetCallback(void*, int32_t) override {}
    HWND GetView() override { return 0; }
    int32_t StartReplay(ReplayStartRecord*, CViewMemDC**, void*) override { return 0; }
    int32_t StartFocusReplay(ReplayStartRecord*, CViewMemDC**, int32_t) override { return 0; }
    int32_t ReplayPlayPause(int32_t) override { return 0; }
    int32_t ReplayFinish() override { return 0; }
    int32_t ReplayStop() override { return 0; }
    int32_t ReplaySkip() override { return 0; }
    int32_t ReplayRelease() override { return 0; }
    int32_t SetReplaySpeed(const uint32_t*) override { return 0; }
    int32_t GetReplaySpeed(int32_t*) override { return 0; }
    int32_t GetReplayState() override { return 0; }
    int32_t SetBackgroundColor(uint32_t) override { return 0; }
    int32_t SetVideoCapture(int32_t, int32_t) override { return 0; }
    int32_t IsVideoCapture() override { return 0; }
    int32_t InsertResourceFile(std::wstring*, POINT*) override { return 0; }
    int32_t SetTestPages(int32_t, const IdList*, const IdList*) override { return 0; }
    int32_t TransformObject(GraphicObjectList*, float, float, float, int32_t, int32_t) override { return 0; }
    // Returns null and leaves the caller's POINT alone, so code that uses the result must cope
    // with null.
    POINT* GetScrollOffset(POINT*) override { return nullptr; }
    int32_t InsertTriangle(const POINT*, const POINT*, const POINT*) override { return 0; }
    void RefreshFocus() override {}
    void SetQuiet(uint8_t) override {}
    void RemoveOffstageVideo() override {}
    void ClearClipboard() override {}
    int32_t GetInputCount() override { return 0; }
    void UpdateCursor(int32_t, int32_t, int32_t, int32_t) override {}
    void SetPageSize(int32_t, int32_t) override {}
    // The one do-nothing override that answers 1 instead of zero or null.
    int32_t ReadPageObjects(IDrawPage*) override { return 1; }
};

// Codes 110 (rotate), 115 (seek) and 119 (resize) point at their value only during the call.
inline int32_t RecordingKernel::Notify(int32_t code, intptr_t argument) {
    RecordedNotify n{code, argument, 0, 0, {}};
    // The type read must match the code: a rotation points at a double, a seek at a float. For
    // other codes the argument may be a plain number, so it is never followed, and a null argument
    // leaves the value at zero.
    if (code == 110 && argument) n.angle = *reinterpret_cast<const double*>(argument);
    if (code == 115 && argument) n.position = *reinterpret_cast<const float*>(argument);
    if (code == 119 && argument) n.area = *reinterpret_cast<const RECT*>(argument);
    notices.push_back(n);
    return 0;
}

}  // namespace gadgetry::testing
