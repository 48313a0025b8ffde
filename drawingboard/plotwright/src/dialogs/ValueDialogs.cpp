/*
 * Lays out the small modal dialogs and moves their values between controls and members. Each class
 * pairs a layout function with an exchange that uses the same control ids, so the two must change
 * together. Members set before DoModal are the opening values. Position and rotation entries stay
 * expression text until offset or angleDegrees evaluates them. Only the canvas size outlives its
 * dialog, in a static.
 */
#include "dialogs/ValueDialogs.h"

#include "dialogs/BoardMessages.h"

namespace plotwright {
namespace {

struct CanvasMemory {
    int width = 100, height = 3000;
};
// One instance for the whole process, made on first use; it holds 100 by 3000 until the first OK
// and is not kept on disk.
CanvasMemory& canvasMemory() {
    static CanvasMemory memory;
    return memory;
}

DialogTemplate canvasLayout() {
    return DialogLayout(L"设置画布大小").edit(ids::kCanvasWidth, L"宽:").edit(ids::kCanvasHeight, L"高:").finish();
}

DialogTemplate startupLayout() {
    return DialogLayout(L"启动设置选项")
        .check(ids::kOwnStyles, L"本性设置显示")
        .check(ids::kHideAxis, L"隐藏操作轴")
        .check(ids::kNoFaces, L"合成时不创建面")
        .finish();
}

// The labels run Y, Z, X because the fields feed internal x, y and z in that order; offset relies
// on it.
DialogTemplate positionLayout() {
    return DialogLayout(L"定位坐标设置")
        .edit(ids::kPositionFirst, L"Y:")
        .edit(ids::kPositionSecond, L"Z:")
        .edit(ids::kPositionThird, L"X:")
        .finish();
}

DialogTemplate rotateLayout() {
    return DialogLayout(L"设置旋转数值")
        .edit(ids::kRotateAngle, L"旋转角度:")
        .buttons({{ids::kRotateY, L"Y轴"}, {ids::kRotateZ, L"Z轴"}, {ids::kRotateX, L"X轴"}})
        .finish();
}

DialogTemplate turningLayout() {
    return DialogLayout(L"设定旋转体的轴")
        .edit(ids::kTurningAngle, L"旋转角：")
        .check(ids::kTurningSymmetry, L"创建对称线")
        .finish();
}

DialogTemplate arrowLayout() {
    return DialogLayout(L"箭头类型")
        .radios({{ids::kArrowLine, L"线型"},
                 {ids::kArrowHollow, L"空心三角形"},
                 {ids::kArrowSolid, L"实心三角形"},
                 {ids::kArrowPointed, L"尖三角式"},
                 {ids::kArrowNone, L"无箭头"}})
        .edit(ids::kArrowSize, L"大小")
        .finish();
}

DialogTemplate valueLayout() { return DialogLayout(L"").edit(ids::kValue, L"数值:").finish(); }

}  // namespace

CDlgCanvasSize::CDlgCanvasSize()
    : CBoardDialog(193, canvasLayout), m_width(canvasMemory().width), m_height(canvasMemory().height) {}

void CDlgCanvasSize::rememberedSize(int& width, int& height) {
    width = canvasMemory().width;
    height = canvasMemory().height;
}

void CDlgCanvasSize::exchange(DataExchange& dx) {
    dx.integer(ids::kCanvasWidth, m_width);
    dx.integer(ids::kCanvasHeight, m_height);
}

void CDlgCanvasSize::OnOK() {
    // A rejected entry returns before anything is stored, so the remembered size is unchanged and
    // the dialog stays open.
    if (!UpdateData(true)) return;
    canvasMemory() = {m_width, m_height};
    CDialog::OnOK();
}

CDlgStartupOptions::CDlgStartupOptions() : CBoardDialog(167, startupLayout) {}

void CDlgStartupOptions::exchange(DataExchange& dx) {
    dx.check(ids::kOwnStyles, m_ownStyles);
    dx.check(ids::kHideAxis, m_hideAxis);
    dx.check(ids::kNoFaces, m_noFacesOnGroup);
}

CDlgPositionCoord::CDlgPositionCoord() : CBoardDialog(140, positionLayout) {}

void CDlgPositionCoord::exchange(DataExchange& dx) {
    dx.text(ids::kPositionFirst, m_first);
    dx.text(ids::kPositionSecond, m_second);
    dx.text(ids::kPositionThird, m_third);
}

// Entries "1", "2" and "3" give (50, -100, -150), since the user's Z and X run against internal y
// and z.
GVector3 CDlgPositionCoord::offset() const {
    return GVector3(static_cast<float>(evaluateExpression(m_first)) * kUnitPixels,
                    -static_cast<float>(evaluateExpression(m_second)) * kUnitPixels,
                    -static_cast<float>(evaluateExpression(m_third)) * kUnitPixels);
}

CDlgRotateValue::CDlgRotateValue() : CBoardDialog(134, rotateLayout) {
    onButton(ids::kRotateY, [this] { m_axis = 0; });
    onButton(ids::kRotateZ, [this] { m_axis = 1; });
    onButton(ids::kRotateX, [this] { m_axis = 2; });
}

BOOL CDlgRotateValue::OnInitDialog() {
    // Reset at each opening, so a value put in m_axis before DoModal is lost and OK without a
    // click means Z.
    m_axis = 1;
    return CBoardDialog::OnInitDialog();
}

void CDlgRotateValue::exchange(DataExchange& dx) { dx.text(ids::kRotateAngle, m_angle); }

float CDlgRotateValue::angleDegrees() const { return static_cast<float>(evaluateExpression(m_angle)); }

CDlgTurningAxis::CDlgTurningAxis() : CBoardDialog(194, turningLayout) {}

void CDlgTurningAxis::exchange(DataExchange& dx) {
    dx.number(ids::kTurningAngle, m_angle, 1, 360);
    dx.check(ids::kTurningSymmetry, m_symmetryLine);
}

CDlgArrowType::CDlgArrowType() : CBoardDialog(136, arrowLayout) {}

void CDlgArrowType::exchange(DataExchange& dx) {
    // An id's position in this list is the value of m_kind, so reordering the ids would change
    // what callers read: kArrowPointed, at index 3, is the default.
    dx.radio({ids::kArrowLine, ids::kArrowHollow, ids::kArrowSolid, ids::kArrowPointed, ids::kArrowNone}, m_kind);
    dx.number(ids::kArrowSize, m_size);
}

CDlgValueInput::CDlgValueInput() : CBoardDialog(235, valueLayout) {}

BOOL CDlgValueInput::OnInitDialog() {
    // The layout's own title is empty, so m_caption must be filled before DoModal.
    SetWindowText(m_caption);
    return CBoardDialog::OnInitDialog();
}

void CDlgValueInput::exchange(DataExchange& dx) { dx.integer(ids::kValue, m_value); }

}  // namespace plotwright
