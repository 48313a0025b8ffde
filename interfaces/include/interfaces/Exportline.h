#pragma once
// The presentation converter library, loaded by name ("exportline.dll") with its ordinal-1
// CreateClassInstance: the importer, exporter and PDF interfaces in slot order, and the records that
// cross between the document manager and it (both sides use these definitions).
#include <cstdint>

#include "interfaces/IKernelService.h"
#include "interfaces/IXml.h"
#include "osui/Types.h"

// What a slide shape becomes in a page (ShapeBaseInfo::kind).
enum ImportShapeKind : int32_t {
    IMPORT_KIND_ELLIPSE = 2,
    IMPORT_KIND_LINE = 3,
    IMPORT_KIND_TRIANGLE = 4,
    IMPORT_KIND_RIGHT_TRIANGLE = 5,
    IMPORT_KIND_RECTANGLE = 6,
    IMPORT_KIND_PARALLELOGRAM = 7,
    IMPORT_KIND_TRAPEZIUM = 8,
    IMPORT_KIND_DIAMOND = 9,
    IMPORT_KIND_HEXAGON = 10,  // also a closed freeform
    IMPORT_KIND_POLYGON = 11,
    IMPORT_KIND_OPEN_FREEFORM = 12,
    IMPORT_KIND_SHAPE_PICTURE = 13,
    IMPORT_KIND_PLAIN_TEXT = 14,
    IMPORT_KIND_GROUP_PICTURE = 16,
    IMPORT_KIND_PICTURE = 17,
    IMPORT_KIND_SLIDE_PICTURE = 21,
    IMPORT_KIND_TEXT = 22,
    IMPORT_KIND_LINKED_PICTURE = 23,
};

struct ShapeBaseInfo {
    int32_t unused;
    int32_t kind;  // ImportShapeKind
    int32_t boxSize;  // 32
    int32_t left, top, right, bottom;  // page pixels
    float angle;
    int32_t reserved[2];
};

// The box a shape is placed in by the exporter.
struct ShapeRectInfo {
    int32_t size;  // 32
    int32_t left, top, right, bottom;
    float angle;
    float offsetX, offsetY;
};

struct ShapeLineInfo {
    int32_t size;  // 40
    int32_t apply;
    int32_t width;  // page pixels, scaled like positions
    int32_t startCap;
    int32_t startLength;
    int32_t endCap;
    int32_t endLength;
    uint32_t colour;  // 0x00BBGGRR
    int32_t alpha;    // 0..255
    int32_t dash;     // dash style code
};

struct ShapeFillInfo {
    int32_t size;  // 16
    int32_t apply;
    int32_t alpha;
    uint32_t colour;  // 0x00BBGGRR
};

// The points are allocated with malloc by the importer and freed with free by the caller.
struct ShapePolygonInfo {
    int32_t count;
    POINT* points;
};

struct ShapeTextInfo {
    int32_t length;
    const wchar_t* text;  // valid until the next text operation or Release
};

struct PictureFormatInfo {
    uint8_t zero[17];
    uint32_t colour;
    int32_t value;
    float x, y;
};

static_assert(sizeof(ShapeBaseInfo) == 40);
static_assert(sizeof(ShapeRectInfo) == 32);
static_assert(sizeof(ShapeLineInfo) == 40);
static_assert(sizeof(ShapeFillInfo) == 16);

// Slot 0 Init, slot 1 Release (frees the importer).
class IPPTImporterS : public IKernelService {
public:
    virtual int32_t Open(const wchar_t* path, SIZE* pageSize) = 0;                                // 2
    virtual int32_t GetSlideCount(int32_t* count) = 0;                                            // 3
    virtual int32_t SavePageGroundToPic(int32_t slide, const wchar_t* png, SIZE* size) = 0;       // 4
    virtual int32_t SelectSlide(int32_t slide) = 0;                                               // 5
    virtual int32_t GetShapeCount(int32_t* count) = 0;                                            // 6
    virtual int32_t SelectShape(int32_t shape) = 0;                                               // 7
    virtual int32_t GetShapeBase(ShapeBaseInfo* info) = 0;                                        // 8
    virtual int32_t SaveSlideToPic(const wchar_t* png) = 0;                                       // 9
    virtual int32_t GetShapePolygon(ShapePolygonInfo* info) = 0;                                  // 10
    virtual int32_t GetShapeText(IXmlStream* stream, ShapeTextInfo* text, RECT* rect,
                                 const wchar_t* ignored) = 0;                                     // 11
    virtual int32_t GetShapeString(ShapeTextInfo* text) = 0;                                      // 12
    virtual int32_t Reserved13(void* ignored) = 0;                                                // 13
    virtual int32_t ExportShapeToPic(const wchar_t* png) = 0;                                     // 14
    virtual int32_t GetShapeLine(ShapeLineInfo* line) = 0;                                        // 15
    virtual int32_t GetShapeFill(ShapeFillInfo* fill) = 0;                                        // 16
    virtual int32_t SaveShapeToPic(const wchar_t* png) = 0;                                       // 17
    virtual int32_t GetPictureFormat(PictureFormatInfo* format) = 0;                              // 18
    virtual int32_t GetShapeTextImage(IXmlStream* stream, void* ignored, RECT* rect,
                                      const wchar_t* png) = 0;                                    // 19
    virtual int32_t SetOption(int32_t option) = 0;                                                // 20

protected:
    ~IPPTImporterS() = default;
};

// Slot 0 Init, slot 1 Release (frees the exporter). Positions, sizes and line widths in page pixels (the
// exporter scales them alike). Shape operations act on the current slide and make the shape they add the
// current shape; a failure of the presentation itself leaves an operation as a std::runtime_error (caught
// per page).
class IPPTEmporterS : public IKernelService {
public:
    virtual int32_t Save() = 0;                                                          // 2
    virtual int32_t SetBackgroundPicture(const wchar_t* path, int32_t ignored) = 0;      // 3
    virtual int32_t SetBackgroundColor(uint32_t colour, float transparency) = 0;         // 4: 0x00BBGGRR
    virtual int32_t AddSlide(int32_t* number) = 0;                                       // 5
    virtual int32_t Open(const wchar_t* path, SIZE pageSize) = 0;                        // 6
    virtual int32_t Rotate(float degrees) = 0;                                           // 7
    virtual int32_t Scale(float x, float y, int32_t origin) = 0;                         // 8: 0 middle, 1 top-left, 2 bottom-right
    virtual int32_t MoveBy(int32_t dx, int32_t dy) = 0;                                  // 9
    virtual int32_t SetLineStyle(ShapeLineInfo line) = 0;                                // 10
    virtual int32_t SetFillStyle(ShapeFillInfo fill) = 0;                                // 11
    virtual int32_t AddHexagon(ShapeRectInfo ignored, int32_t count, const POINT* points) = 0;   // 12
    virtual int32_t AddPolygonA(ShapeRectInfo ignored, int32_t count, const POINT* points) = 0;  // 13
    virtual int32_t AddPolygonB(ShapeRectInfo ignored, int32_t count, const POINT* points) = 0;  // 14
    virtual int32_t AddDiamond(ShapeRectInfo ignored, int32_t count, const POINT* points) = 0;   // 15
    virtual int32_t AddPolygonC(ShapeRectInfo ignored, int32_t count, const POINT* points) = 0;  // 16
    virtual int32_t AddEllipse(ShapeRectInfo box) = 0;                                           // 17
    virtual int32_t AddOutline(ShapeRectInfo ignored, int32_t count, const POINT* points) = 0;   // 18
    virtual int32_t AddCircle(ShapeRectInfo box) = 0;                                            // 19
    virtual int32_t AddRectangle(ShapeRectInfo box) = 0;                                         // 20
    virtual int32_t AddPolygonD(ShapeRectInfo ignored, int32_t count, const POINT* points) = 0;  // 21
    virtual int32_t AddStroke(ShapeRectInfo ignored, int32_t count, const POINT* points) = 0;    // 22
    virtual int32_t ReservedText(const int32_t* words) = 0;                                      // 23: 17 words
    virtual int32_t AddText(ShapeRectInfo box, const int32_t* reserved, IXmlStream* element) = 0;  // 24: 9 words
    virtual int32_t AddPictureFile(ShapeRectInfo box, const wchar_t* path, PictureFormatInfo format) = 0;  // 25
    virtual int32_t AddMedia(ShapeRectInfo box, const wchar_t* path) = 0;                          // 26
    virtual int32_t SetOption(int32_t officeVersion) = 0;                                          // 27

protected:
    ~IPPTEmporterS() = default;
};

// Slot 0 Init, slot 1 Release (frees the importer). Pages are numbered from 1.
class IPDFImporterS : public IKernelService {
public:
    // Opens the file; the page size (screen size in, the pages' size at that height out).
    virtual int32_t Open(int32_t flag, int32_t* width, int32_t* height, const wchar_t* path,
                         int32_t reserved) = 0;                                                  // 2
    virtual int32_t GetPageCount(int32_t* count, const wchar_t* path, const wchar_t* ignored) = 0;  // 3
    virtual int32_t RenderPage(int32_t page, const wchar_t* path, const wchar_t* picture, int32_t dpiX,
                               int32_t dpiY, int32_t reserved) = 0;                               // 4

protected:
    ~IPDFImporterS() = default;
};

// Slot 0 Init, slot 1 Release (frees the exporter). 0 is success; -1 an error; Open 1 when the
// file cannot be made.
class IPDFExporterS : public IKernelService {
public:
    virtual int32_t Open(const wchar_t* path) = 0;                                   // 2
    virtual int32_t BeginPage(int32_t width, int32_t height, int32_t ignored) = 0;   // 3
    virtual int32_t AddImage(const wchar_t* png) = 0;                                // 4
    virtual int32_t EndPage() = 0;                                                   // 5
    virtual int32_t Close() = 0;                                                     // 6
    virtual int32_t IsOpen() = 0;                                                    // 7
    // The page's picture straight from memory, as AddImage places a file's: `height` rows of `width`
    // opaque pixels, `stride` bytes apart, each pixel B, G, R bytes (`bytesPerPixel` 3) or B, G, R and
    // one byte not read (4). The pixels are read before it returns. 0, or -1 on an error.
    virtual int32_t AddPixels(const uint8_t* rows, int32_t width, int32_t height, int32_t stride,
                              int32_t bytesPerPixel) = 0;                            // 8

protected:
    ~IPDFExporterS() = default;
};
