/*
 * Declares the selection that gesture code creates for a press or a rubber band and then drives
 * through the IFocusMgr interface. Objects are added first, pointers are attached as driving
 * inputs while they drag, and the frame set with SetRect is stored beside them without being
 * derived from the objects.
 */
#pragma once
// One selection: the objects it holds (borrowed from the page) and the pointers acting on it.
#include <vector>

#include "interfaces/KernelCenter.h"

class CFocusMgr final : public IFocusMgr {
public:
    CFocusMgr() = default;
    ~CFocusMgr();  // takes its objects out of the module-wide list
    // A copy's destructor would take entries out of the module list that the copy had not added.
    CFocusMgr(const CFocusMgr&) = delete;
    CFocusMgr& operator=(const CFocusMgr&) = delete;

    LONG Init() override { return 0; }
    void Release() override {}
    RECT GetFocusRect(RECT* out) override;
    int32_t AddFocus(IGraphicObject* object) override;
    void ClearFocus() override;
    void ClearAllFocus() override;
    int32_t RemoveFocus(int32_t objectId) override;
    bool IsEmpty() override { return selected_.empty(); }
    int32_t GetFocusList(GraphicObjectList* out) override;
    // The object selected earliest, or null when nothing is selected.
    IGraphicObject* GetFirst() override { return selected_.empty() ? nullptr : selected_.front(); }
    int32_t GetFocusIDs(IdList* out) override;
    bool IsAllLocked() override;
    void MoveBy(float dx, float dy) override;
    int32_t GetScales(PointFList* out) override;
    void ResizeBy(float dx, float dy) override;
    void ScaleBy(float fx, float fy) override;
    void Rotate(float degrees) override;
    void SetLocked(int32_t locked) override;
    IGraphicObject* HitTest(int32_t x, int32_t y, int32_t* code) override;
    void DrawFocus(HDC dc, int32_t flag, float zoom) override;
    int32_t CloneObjects(GraphicObjectList* out) override;
    int32_t AddInputId(int32_t id) override;
    bool HasDrivingInputs() override { return !driving_.empty(); }
    int32_t AddDrivingInput(int32_t input) override;
    bool HasDrivingInput(int32_t input) override;
    int32_t RemoveDrivingInput(int32_t input) override;
    bool NoDrivingInputs() override { return driving_.empty(); }
    void SetValue1(int32_t value) override { value1_ = value; }
    int32_t GetValue1() override { return value1_; }
    void SetValue2(int32_t value) override { value2_ = value; }
    int32_t GetValue2() override { return value2_; }
    RECT GetRect(RECT* out) override;
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    float Angle() const { return angle_; }

private:
    bool ShrinkRefused(float horizontal, float vertical, float threshold);

    // Sum of the Rotate steps, not the angle of an object; selecting or clearing objects leaves it
    // unchanged.
    float angle_ = 0.0f;
    // Borrowed pointers without duplicates, in the order of selection, which HitTest reads
    // backwards.
    GraphicObjectList selected_;
    IdList ownerIds_;
    // Inputs dragging the selection now; unlike ownerIds_, duplicates are possible.
    IdList driving_;
    int32_t value1_ = 0;
    int32_t value2_ = 0;
    RECT rect_{0, 0, 0, 0};
};
