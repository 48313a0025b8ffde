/*
 * Fills the background rectangle with the picture file or, when there is no such file, with the
 * colour, and then runs the base drawing outside the transform.
 */
#include <memory>

#include "oscore/Files.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicPageBg.h"

using namespace osui::gfx;

void CGraphicPageBg::Draw(Graphics* g, const RECT*, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    ApplyTransform(g);
    const RectF area{float(bound_.left), float(bound_.top), float(bound_.right - bound_.left),
                     float(bound_.bottom - bound_.top)};
    if (!resPath_.empty() && os::IsFile(os::ToUtf8(resPath_))) {
        std::unique_ptr<Image> picture(Image::FromFile(resPath_.c_str()));
        if (!picture || picture->GetLastStatus() != Ok || picture->GetWidth() == 0) {
            // The container is closed on this path too, or the transform would stay on the
            // graphics. A file that exists but cannot be decoded does not fall back to the colour.
            g->EndContainer(container);
            return;
        }
        g->DrawImage(picture.get(), area);
    } else {
        SolidBrush brush(Color{background_.colour});
        g->FillRectangle(&brush, area);
    }
    g->EndContainer(container);
    CGraphicObject::Draw(g, nullptr, antialias);
}
