#pragma once
// The presentation importer: reads a .pptx into the deck model and answers the document manager's
// questions slide by slide and shape by shape; pictures come from the deck renderer.
#include <string>
#include <vector>

#include "deckmodel/Deck.h"
#include "deckmodel/Render.h"
#include "interfaces/Exportline.h"

namespace exportline {

class CPPTImporter final : public IPPTImporterS {
public:
    LONG Init() override { return 0; }
    void Release() override { delete this; }
    int32_t Open(const wchar_t* path, SIZE* pageSize) override;
    int32_t GetSlideCount(int32_t* count) override;
    int32_t SavePageGroundToPic(int32_t slide, const wchar_t* png, SIZE* size) override;
    int32_t SelectSlide(int32_t slide) override;
    int32_t GetShapeCount(int32_t* count) override;
    int32_t SelectShape(int32_t shape) override;
    int32_t GetShapeBase(ShapeBaseInfo* info) override;
    int32_t SaveSlideToPic(const wchar_t* png) override;
    int32_t GetShapePolygon(ShapePolygonInfo* info) override;
    int32_t GetShapeText(IXmlStream* stream, ShapeTextInfo* text, RECT* rect, const wchar_t* ignored) override;
    int32_t GetShapeString(ShapeTextInfo* text) override;
    int32_t Reserved13(void*) override { return 0; }
    int32_t ExportShapeToPic(const wchar_t* png) override { return SaveShapeToPic(png); }
    int32_t GetShapeLine(ShapeLineInfo* line) override;
    int32_t GetShapeFill(ShapeFillInfo* fill) override;
    int32_t SaveShapeToPic(const wchar_t* png) override;
    int32_t GetPictureFormat(PictureFormatInfo*) override { return 0; }
    int32_t GetShapeTextImage(IXmlStream* stream, void* ignored, RECT* rect, const wchar_t* png) override;
    int32_t SetOption(int32_t option) override {
        option_ = option;
        return 0;
    }

    // The conversion option from which freeforms stay editable.
    static constexpr int32_t kEditableFreeformOption = 12;

private:
    ~CPPTImporter() = default;

    struct SlideContext {
        bool wholeSlide = false;
        std::vector<RECT> rects;  // per shape, page pixels once GetShapeBase ran
    };

    const deck::Shape* CurrentShape() const;
    const deck::Slide* CurrentSlide() const;
    RECT Scaled(const deck::Box& box) const;
    RECT PageRect(const deck::Shape& shape) const;
    RECT CoveredRect(const deck::Shape& shape, int32_t kind) const;
    int32_t KindOf(const deck::Shape& shape) const;
    float TextHeight(const deck::Shape& shape) const;
    deck::Box Covered(const deck::Shape& shape, int32_t kind) const;

    deck::Deck deck_;
    std::vector<SlideContext> contexts_;
    int32_t slide_ = 0, shape_ = 0;
    bool wholeSlideMode_ = false;
    float scale_ = 1;  // page pixels per slide point
    SIZE page_{0, 0};
    int32_t option_ = 0;
    std::wstring text_;  // handed out through ShapeTextInfo
    deck::PictureCanvas canvas_;  // the page and shape pictures, one after the other
};

}  // namespace exportline
