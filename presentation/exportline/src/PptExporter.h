#pragma once
// The presentation exporter: pages become slides of a deck model, written as a .pptx by the model's
// writer. Page pixels become slide points by one factor (slide width / page width); the slides are
// 7.5 inches high with the page's proportions.
#include <string>
#include <vector>

#include "deckmodel/Deck.h"
#include "deckmodel/Writer.h"
#include "interfaces/Exportline.h"

namespace exportline {

class CPPTExporter final : public IPPTEmporterS {
public:
    LONG Init() override { return 0; }
    void Release() override;
    int32_t Save() override;
    int32_t SetBackgroundPicture(const wchar_t* path, int32_t ignored) override;
    int32_t SetBackgroundColor(uint32_t colour, float transparency) override;
    int32_t AddSlide(int32_t* number) override;
    int32_t Open(const wchar_t* path, SIZE pageSize) override;
    int32_t Rotate(float degrees) override;
    int32_t Scale(float x, float y, int32_t origin) override;
    int32_t MoveBy(int32_t dx, int32_t dy) override;
    int32_t SetLineStyle(ShapeLineInfo line) override;
    int32_t SetFillStyle(ShapeFillInfo fill) override;
    int32_t AddHexagon(ShapeRectInfo, int32_t count, const POINT* points) override { return AddPolyline(count, points); }
    int32_t AddPolygonA(ShapeRectInfo, int32_t count, const POINT* points) override { return AddPolyline(count, points); }
    int32_t AddPolygonB(ShapeRectInfo, int32_t count, const POINT* points) override { return AddPolyline(count, points); }
    int32_t AddDiamond(ShapeRectInfo, int32_t count, const POINT* points) override { return AddPolyline(count, points); }
    int32_t AddPolygonC(ShapeRectInfo, int32_t count, const POINT* points) override { return AddPolyline(count, points); }
    int32_t AddEllipse(ShapeRectInfo box) override { return AddAutoShape(box, "ellipse", false); }
    int32_t AddOutline(ShapeRectInfo, int32_t count, const POINT* points) override { return AddPolyline(count, points); }
    int32_t AddCircle(ShapeRectInfo box) override { return AddAutoShape(box, "ellipse", true); }
    int32_t AddRectangle(ShapeRectInfo box) override { return AddAutoShape(box, "rect", false); }
    int32_t AddPolygonD(ShapeRectInfo, int32_t count, const POINT* points) override { return AddPolyline(count, points); }
    int32_t AddStroke(ShapeRectInfo ignored, int32_t count, const POINT* points) override;
    int32_t ReservedText(const int32_t*) override { return 0; }
    int32_t AddText(ShapeRectInfo box, const int32_t* reserved, IXmlStream* element) override;
    int32_t AddPictureFile(ShapeRectInfo box, const wchar_t* path, PictureFormatInfo format) override;
    int32_t AddMedia(ShapeRectInfo box, const wchar_t* path) override;
    int32_t SetOption(int32_t officeVersion) override;

    // What has been written so far (for the tests).
    const deck::Deck& Model() const { return deck_; }
    int32_t OfficeVersion() const { return officeVersion_; }

private:
    ~CPPTExporter() = default;
    float Factor() const;
    deck::Slide& PreparedSlide();
    deck::Shape* CurrentShape();
    deck::Shape& RequireShape();
    std::vector<deck::Shape*> CurrentShapes();
    std::vector<deck::Shape*> RequireShapes();
    deck::Shape& AddShape(deck::Shape shape);
    int32_t AddAutoShape(const ShapeRectInfo& box, const char* preset, bool circle);
    int32_t AddPolyline(int32_t count, const POINT* points);
    void AddLine(float x1, float y1, float x2, float y2);

    // The slides before the current one are in the file already: only the current slide's model is held.
    void WriteFinishedSlide();

    deck::Deck deck_;
    std::unique_ptr<deck::DeckFileWriter> writer_;
    bool open_ = false;
    size_t slide_ = 0;  // 1-based; 0: none
    size_t shape_ = 0;  // 1-based on the current slide; 0: none
    size_t first_ = 0;  // the first of the shapes the last operation made (shape_ but for a stroke)
    std::string target_, pending_;
    float pageWidth_ = 0, pageHeight_ = 0;
    int32_t officeVersion_ = 0;
};

}  // namespace exportline
