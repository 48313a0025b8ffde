// The object's transform, the selection frame with its handles and link icon, and the base part of
// Draw (the shortcut-area icon).
#include "SharedPictures.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicObject.h"

using namespace osui::gfx;

namespace {

// Both colours put alpha in the top byte, so FF makes them opaque; the locked frame is pure red.
constexpr uint32_t kFrameColour = 0xFF8EEA3B;
constexpr uint32_t kLockedFrameColour = 0xFFFF0000;
constexpr float kHandleSize = 33.0f;
constexpr float kIconSize = 20.0f;

void IntersectClip(Graphics* g, const RECT* clip) {
    // Without a clip the current region stays as it is; with one, drawing can only shrink to the
    // overlap.
    if (clip)
        g->IntersectClip(RectF{float(clip->left), float(clip->top), float(clip->right - clip->left),
                               float(clip->bottom - clip->top)});
}

void DrawPicture(Graphics* g, Image* image, float x, float y, float w, float h) {
    if (image) g->DrawImage(image, x, y, w, h);
}

}  // namespace

// The object's matrix goes before whatever the caller's world transform already does (the view's
// zoom, a group's own transform), so that children of a transformed group are drawn where they are hit.
void CGraphicObject::ApplyTransform(Graphics* g) {
    if (!g || IsIdentityTransform()) return;
    // The sum is taken in 64 bits so two large edges can't overflow, and the halving drops the
    // fraction: edges 10 and 15 give 12, not 12.5.
    const float cx = float((int64_t{bound_.left} + bound_.right) / 2),
                cy = float((int64_t{bound_.top} + bound_.bottom) / 2);
    Matrix m;
    // The offset goes in first, so the later steps must work around the centre after its move, cx
    // + offsetX_.
    m.Translate(offsetX_, offsetY_, MatrixOrderAppend);
    if (scaleX_ != 1.0f || scaleY_ != 1.0f || mirrorX_ != 1 || mirrorY_ != 1) {
        // Scaling by 2 with edges 10 and 30 and offset 5 works around 25 and gives edges 5 and 45.
        // A mirror only negates the factor, so the object flips in place.
        m.Translate(-(cx + offsetX_), -(cy + offsetY_), MatrixOrderAppend);
        m.Scale(float(mirrorX_) * scaleX_, float(mirrorY_) * scaleY_, MatrixOrderAppend);
        m.Translate(cx + offsetX_, cy + offsetY_, MatrixOrderAppend);
    }
    if (angle_ != 0.0f) {
        // The turn comes after the scale, so unequal factors stretch the object along its own axes
        // instead of skewing the turned shape.
        const POINT d = OffsetPixels();
        const float rx = float(d.x) + cx, ry = float(d.y) + cy;
        m.Translate(-rx, -ry, MatrixOrderAppend);
        m.Rotate(angle_, MatrixOrderAppend);
        m.Translate(rx, ry, MatrixOrderAppend);
    }
    g->MultiplyTransform(&m, MatrixOrderPrepend);
}

void CGraphicObject::DrawSelection(Graphics* g, const RECT* clip, int32_t) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    IntersectClip(g, clip);
    const RECT frame = SelectionFrame();
    // HitTestHandles and the menu bars measure from this stored frame, so presses are matched
    // against what was last drawn.
    drawnRect_ = frame;
    Pen pen(Color{locked_ ? kLockedFrameColour : kFrameColour}, 3.0f);
    pen.SetDashStyle(DashStyleDash);
    g->DrawRectangle(&pen, RectF{float(frame.left), float(frame.top), float(frame.right - frame.left),
                                 float(frame.bottom - frame.top)});
    // A locked object shows neither handle, and HitTestHandles skips both for it too.
    if (!locked_) {
        const std::wstring type = TypeName();
        if (rotateEnable_ && rotateHandle_ && type != L"hypelinks" && type != L"irstest") {
            const float centreX = float(frame.left + (frame.right - frame.left) / 2);
            g->DrawLine(&pen, centreX, float(frame.top), centreX, float(frame.top) - 40.0f);
            DrawPicture(g, pagemodel::SharedPicture(pagemodel::kPictureRotateHandle), centreX - 17.5f,
                        float(frame.top) - 40.0f, kHandleSize, kHandleSize);
        }
        // The picture starts 5 inside the corner, as resizeBox in HitTestHandles does; move them
        // together.
        if (resizeEnable_)
            DrawPicture(g, pagemodel::SharedPicture(pagemodel::kPictureResizeHandle),
                        float(frame.right) - 5.0f, float(frame.bottom) - 5.0f, kHandleSize, kHandleSize);
    }
    if (HasShortcutIcon()) {
        const RECT icon = ShortcutIconRect();
        DrawPicture(g, pagemodel::SharedIcon(pagemodel::kIconShortcut), float(icon.left), float(icon.top),
                    kIconSize, kIconSize);
    }
    g->EndContainer(container);
}

void CGraphicObject::DrawShortcutAreaIcon(Graphics* g) {
    if (!g || !HasShortcutAreaIcon()) return;
    const RECT icon = ShortcutAreaIconRect();
    const GraphicsState state = g->Save();
    // The icon's rectangle comes from the unturned bound, so only the angle is added here.
    // TestShortcutArea turns the point back to match.
    if (angle_ != 0.0f) {
        const PointF c = DisplayedCentre();
        Matrix rotation;
        rotation.RotateAt(angle_, c);
        g->MultiplyTransform(&rotation, MatrixOrderPrepend);
    }
    DrawPicture(g, pagemodel::SharedIcon(pagemodel::kIconShortcutArea), float(icon.left), float(icon.top),
                kIconSize, kIconSize);
    g->Restore(state);
}

void CGraphicObject::Draw(Graphics* g, const RECT*, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    if (antialias) g->SetSmoothingMode(SmoothingModeAntiAlias);
    DrawShortcutAreaIcon(g);
    g->EndContainer(container);
}
