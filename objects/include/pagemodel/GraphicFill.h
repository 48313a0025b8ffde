#pragma once
// A fill ("Flood"): a closed area in one colour, read from a shape file of the document's
// "drawobjects\" folder: region data ("rgn" and any other extension), an ellipse box (".rc") or a
// polygon (".pt").
#include <memory>
#include <vector>

#include "pagemodel/GraphicResObject.h"

namespace osui::gfx {
class Region;
}

enum FillShapeKind : int32_t {
    FILL_SHAPE_REGION = 1,
    FILL_SHAPE_ELLIPSE = 2,
    FILL_SHAPE_POLYGON = 3,
};

class WB_EXPORT CGraphicFill : public CGraphicResObject {
public:
    CGraphicFill();
    ~CGraphicFill() override;

    int32_t SetStyle(const wchar_t* name, int32_t value) override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    void Zoom(float factor) override;

    // 0 when the shape was loaded, 1 when the file could not be read; the shape held before stays then.
    int32_t SetResPath(const wchar_t* path) override;

    uint32_t Colour() const { return colour_; }
    int32_t ShapeKind() const { return shapeKind_; }
    const std::vector<POINT>& Points() const { return points_; }
    const RECT& EllipseRect() const { return ellipse_; }
    const osui::gfx::Region* ShapeRegion() const { return region_.get(); }

protected:
    const wchar_t* TypeName() const override { return L"Flood"; }
    void PaintContent(osui::gfx::Graphics* g) override;

private:
    bool LoadShapeFile(const std::wstring& path);

    uint32_t colour_ = 0xFF009B00;
    std::unique_ptr<osui::gfx::Region> region_;
    std::vector<POINT> points_;
    RECT ellipse_ = {};
    int32_t shapeKind_ = FILL_SHAPE_REGION;
};
