// Painting of the picture and the book, and the cached drawing of the resource kinds.
#include <cmath>
#include <memory>

#include "CachedDrawing.h"
#include "DrawSettings.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicResObject.h"

using namespace osui::gfx;

void CGraphicResObject::PaintContent(Graphics*) {}

void CGraphicResObject::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->skipFlag) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeNone);
    ApplyTransform(g);
    PaintContent(g);
    pagemodel::CopyCachedArea(context, CachedArea());
    g->EndContainer(container);
    pagemodel::NotifyRedraw(context);
}

namespace {

// The file is read anew for every painting, so a picture replaced on disk shows at once; a photograph is
// decoded at the size the rectangle covers on the device (the graphics' transform applied).
std::unique_ptr<Image> LoadPicture(const std::wstring& path, Graphics* g, const RECT& r) {
    if (path.empty()) return nullptr;
    Matrix m;
    g->GetTransform(&m);
    PointF sides[2] = {PointF(float(r.right - r.left), 0.0f), PointF(0.0f, float(r.bottom - r.top))};
    m.TransformVectors(sides, 2);
    auto pixels = [](const PointF& v) {
        const double length = std::ceil(std::hypot(double(v.X), double(v.Y)));
        return length >= 1.0 && length < 1e9 ? UINT(length) : UINT(0);  // 0: no scale known, full size
    };
    std::unique_ptr<Image> image(Image::FromFileToDraw(path.c_str(), pixels(sides[0]), pixels(sides[1])));
    if (!image || image->GetLastStatus() != Ok || image->GetWidth() == 0) return nullptr;
    return image;
}

void StretchInto(Graphics* g, Image* image, const RECT& r) {
    g->DrawImage(image, float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top));
}

}  // namespace

void CGraphicPicture::PaintContent(Graphics* g) {
    if (auto image = LoadPicture(resPath_, g, bound_)) StretchInto(g, image.get(), bound_);
}

void CGraphicPicture::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    if (clip)
        g->IntersectClip(RectF{float(clip->left), float(clip->top), float(clip->right - clip->left),
                               float(clip->bottom - clip->top)});
    ApplyTransform(g);
    std::unique_ptr<Image> image = LoadPicture(resPath_, g, bound_);
    if (image) StretchInto(g, image.get(), bound_);
    g->EndContainer(container);
    if (!image) return;
    CGraphicObject::Draw(g, clip, antialias);
}

void CGraphicBook::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    CGraphicPicture::Draw(g, clip, antialias);
    if (!g || pagemodel::CurrentShowMode() != SHOW_MODE_1) return;
    Pen red(Color{0xFFFF0000}, 5.0f);
    const float l = float(bound_.left), t = float(bound_.top);
    g->DrawEllipse(&red, l + 5, t + 5, 20, 20);
    g->DrawLine(&red, l + 10, t + 20, l + 20, t + 20);
}
