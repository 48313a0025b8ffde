/*
 * Turns presentations and PDF files into page files, using importer objects from a library loaded
 * at run time. The work has two stages: ImportByExtension opens the source and creates one empty
 * page file per page, then one of the two convert functions fills a page at a time by index. The
 * ConvertContext carries the importer, its library and the PDF settings from one stage to the
 * next, so it must stay alive until ReleaseConverters. A slide becomes a background picture with
 * its shapes as SVG elements on top, while a PDF page becomes a picture only.
 */
#include "Import.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <list>

#include "DocFolders.h"
#include "Events.h"
#include "PageParts.h"
#include "ResFilesMgr.h"
#include "docvault/ResFileMgr.h"
#include "groundwork/SvgAttr.h"
#include "groundwork/Xml.h"
#include "oscore/Files.h"
#include "oscore/Library.h"
#include "osui/Screens.h"
#include "page/PageFiles.h"
#include "tracebook/Tracebook.h"

namespace docvault {

namespace {

constexpr const char* kSource = "Import";
constexpr const wchar_t* kXlinkNamespace = L"http://www.w3.org/1999/xlink";
// Wider outlines are cut to this value in CommonTail, so a width of 3000 is written as 2046.
constexpr int32_t kMaxStrokeWidth = 2046;
constexpr intptr_t kTaskSlides = 56001;  // + 2 x slides

// The format must take exactly one integer. Only the formatted part has to fit the 64 characters;
// the prefix, often a whole folder path, is joined outside the buffer. Prefix "Temp\" with
// "Shape%d.png" and 7 gives "Temp\Shape7.png".
std::wstring Numbered(const wchar_t* format, const std::wstring& prefix, int32_t n) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, n);
    return prefix + buffer;
}

// Alpha values end up here as fractions: 128 / 255 is 0.50196 and becomes "0.50".
std::wstring Fixed2(double value) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.2f", value);
    return buffer;
}

// Importer colours are 0x00BBGGRR with a separate alpha.
osui::gfx::Color FromImporter(uint32_t bgr, uint32_t alpha) {
    // Red and blue change places. 0x00112233 with alpha 255 splits into r 0x33, g 0x22 and b 0x11,
    // and the result is 0xFF332211.
    const uint32_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    return osui::gfx::Color{(alpha & 0xFF) << 24 | r << 16 | g << 8 | b};
}

std::wstring ColourText(uint32_t bgr, uint32_t alpha) {
    std::wstring out;
    // The helper also returns an opacity, which is dropped here; callers that need the alpha write
    // it to an attribute of their own.
    float opacity = 1;
    ColorGdiplus2Svg(FromImporter(bgr, alpha), out, opacity);
    return out;
}

std::wstring BoundText(int32_t l, int32_t t, int32_t r, int32_t b) {
    std::wstring out;
    Rect2Svg(RECT{l, t, r, b}, out);
    return out;
}

std::wstring DashText(int32_t dash) {
    std::wstring out;
    DashGdiplus2Svg(dash, out);
    return out;
}

std::wstring CapText(int32_t cap) {
    std::wstring out;
    LineCapGdiplus2Svg(cap, out);
    return out;
}

void DeleteFile(const std::wstring& path) {
    os::DeleteFileAt(Utf8(path));
}

// The stored picture's reference, "images\<name>", or empty when it could not be stored. The picture
// made for the page moves in when the document's own manager takes it.
std::wstring StoreImage(IFileSystem& fs, const std::wstring& path) {
    IResFileMgr* resources = nullptr;
    if (fs.GetResFilesMgr(&resources) != 0 || !resources) return {};
    std::wstring stored;
    // Only the document's own manager can move the file. Any other implementation gets AddImage,
    // and callers delete the source afterwards to cover both cases.
    if (auto* own = dynamic_cast<CResFilesMgr*>(resources)) own->MoveImage(path.c_str(), stored);
    else resources->AddImage(path.c_str(), stored, 0);
    // The file is checked on disk so that no page refers to a picture that is not there.
    if (stored.empty() || !IsFile(stored)) return {};
    // Only the last part of the stored path is kept, which leaves the reference valid when the
    // document folder moves: "D:\w\images\a.png" becomes "images\a.png".
    const size_t slash = stored.find_last_of(L"/\\");
    return L"images\\" + (slash == std::wstring::npos ? stored : stored.substr(slash + 1));
}

// Writing one slide's shapes into the page's foreground.
class SlideWriter {
public:
    // Dereferences the presentation importer at once, so the context must already hold one;
    // ConvertSlideToPage checks that. The writer keeps references only and must not outlive the
    // context or the page.
    SlideWriter(ConvertContext& context, IPageFrontFile& page, const std::wstring& folder)
        : context_(context), ppt_(*context.ppt), page_(page), folder_(folder) {}

    int32_t Write(int32_t slide);

private:
    // Tells CommonTail which parts to write for an element. pointsAsChild decides whether the
    // corner list goes into a child element or into an attribute of the element itself.
    struct Switches {
        bool outline = true, fill = true, points = false, pointsAsChild = true;
    };

    void WriteShape(int32_t number);
    XmlNode PictureElement(int32_t number, int32_t (IPPTImporterS::*render)(const wchar_t*));
    void CommonTail(XmlNode element, const Switches& switches);
    void WriteText(int32_t number, int32_t kind);
    // The file lives only between rendering and storing, so the shape number is enough to name it.
    // The path is empty when it cannot be resolved inside the folder.
    std::wstring ShapePicturePath(int32_t number) const {
        return ResolveInFolder(folder_, Numbered(L"Temp\\Shape%d.png", L"", number));
    }
    void Set(XmlNode node, const wchar_t* name, const std::wstring& value) {
        stream_->SetAttribute(node, name, value.c_str(), true);
    }
    std::wstring PointsText();

    ConvertContext& context_;
    IPPTImporterS& ppt_;
    IPageFrontFile& page_;
    std::wstring folder_;
    // Set only while Write runs; the helpers below rely on it without a check.
    IXmlStream* stream_ = nullptr;
    XmlNode foreground_;
    // Refreshed by WriteShape for each shape and then read by CommonTail and WriteText, so these
    // must run while that shape is still selected.
    ShapeBaseInfo base_{};
    ShapeFillInfo fill_{};
    // The next gid to give out, and after the last shape the number of elements written.
    int32_t counter_ = 0;
};

// Slides count from 1. Returns the number of elements written, which is 0 when the slide cannot be
// selected or the page has no foreground to write into.
int32_t SlideWriter::Write(int32_t slide) {
    LogDebug("Import", kSource, __LINE__, "Page %d", slide);
    if (ppt_.SelectSlide(slide) != 0) return 0;
    int32_t count = 0;
    ppt_.GetShapeCount(&count);
    stream_ = page_.CreateStream();
    if (!stream_) return 0;
    // The shapes go below the child of class "foreground". A page without one is left as it was.
    foreground_ = stream_->FindChildByAttr(stream_->GetRoot(), L"class", L"foreground");
    if (!foreground_) {
        stream_->Release();
        return 0;
    }
    base_.boxSize = 32;
    base_.angle = 0;
    fill_ = ShapeFillInfo{16, 0, 255, 0};
    // The importer numbers shapes from 1, so the loop includes count.
    for (int32_t i = 1; i <= count; ++i) WriteShape(i);
    page_.Save();
    // The node belongs to the stream, so the handle is cleared before the stream is released.
    foreground_ = XmlNode();
    stream_->Release();
    stream_ = nullptr;
    return counter_;
}

void SlideWriter::WriteShape(int32_t number) {
    LogDebug("Import", kSource, __LINE__, "Object %d", number);
    // A shape that cannot be read is skipped without using up a gid, and the rest of the slide
    // goes on.
    if (ppt_.SelectShape(number) != 0 || ppt_.GetShapeBase(&base_) != 0) return;
    const int32_t l = base_.left, t = base_.top, r = base_.right, b = base_.bottom;
    Switches switches;
    XmlNode element;
    // The polygon kinds differ only in their class. Their corners are written later by CommonTail,
    // as an attribute of the element itself.
    auto polygon = [&](const wchar_t* type) {
        element = stream_->AddChild(foreground_, L"polygon", nullptr);
        Set(element, L"class", type);
        switches.points = true;
        switches.pointsAsChild = false;
    };
    switch (base_.kind) {
        case IMPORT_KIND_ELLIPSE:
            element = stream_->AddChild(foreground_, L"ellipse", nullptr);
            Set(element, L"class", L"ellipse");
            // Centre and radii are whole numbers with fractions cut off: left 10 and right 31 give
            // cx 20 and rx 10.
            Set(element, L"cx", std::to_wstring(int32_t((l + r) * 0.5)));
            Set(element, L"cy", std::to_wstring(int32_t((t + b) * 0.5)));
            Set(element, L"rx", std::to_wstring((r - l) / 2));
            Set(element, L"ry", std::to_wstring((b - t) / 2));
            break;
        case IMPORT_KIND_LINE: {
            ShapePolygonInfo line{0, nullptr};
            // With fewer than two points the element stays empty, and the check after the switch
            // drops the shape.
            if (ppt_.GetShapePolygon(&line) == 0 && line.count >= 2) {
                element = stream_->AddChild(foreground_, L"line", nullptr);
                Set(element, L"class", L"beeline");
                Set(element, L"x1", std::to_wstring(line.points[0].x));
                Set(element, L"y1", std::to_wstring(line.points[0].y));
                Set(element, L"x2", std::to_wstring(line.points[1].x));
                Set(element, L"y2", std::to_wstring(line.points[1].y));
            }
            // The importer hands over the point array, and it is freed on failure too. The null it
            // starts with makes that harmless when nothing was allocated.
            std::free(line.points);
            break;
        }
        case IMPORT_KIND_TRIANGLE:
        case IMPORT_KIND_RIGHT_TRIANGLE: polygon(L"triangle"); break;
        case IMPORT_KIND_RECTANGLE: polygon(L"rectangle"); break;
        case IMPORT_KIND_PARALLELOGRAM: polygon(L"parallelogram"); break;
        case IMPORT_KIND_TRAPEZIUM: polygon(L"trapezia"); break;
        case IMPORT_KIND_DIAMOND: polygon(L"diamond"); break;
        case IMPORT_KIND_HEXAGON: polygon(L"hexagon"); break;
        case IMPORT_KIND_POLYGON: polygon(L"polygon"); break;
        case IMPORT_KIND_OPEN_FREEFORM:
            // A freehand line is a group whose points go into a child element, which is what the
            // default of pointsAsChild selects.
            element = stream_->AddChild(foreground_, L"g", nullptr);
            Set(element, L"class", L"normalpen");
            switches.points = true;
            break;
        case IMPORT_KIND_SHAPE_PICTURE:
        case 15:
        case IMPORT_KIND_GROUP_PICTURE:
            element = PictureElement(number, &IPPTImporterS::SaveShapeToPic);
            // The rendered picture already shows the outline and the fill, so neither is written
            // again as an attribute.
            switches.outline = switches.fill = false;
            break;
        case IMPORT_KIND_PICTURE:
        case IMPORT_KIND_LINKED_PICTURE: {
            PictureFormatInfo format{};
            format.colour = 0xFFFFFF;
            format.x = format.y = 0.5f;
            // The shape is rendered only if its picture format can be read; otherwise the element
            // stays empty and the shape is left out.
            if (ppt_.GetPictureFormat(&format) == 0) element = PictureElement(number, &IPPTImporterS::SaveShapeToPic);
            switches.outline = switches.fill = false;
            break;
        }
        case IMPORT_KIND_SLIDE_PICTURE:
            element = PictureElement(number, &IPPTImporterS::SaveSlideToPic);
            switches.outline = switches.fill = false;
            break;
        case IMPORT_KIND_PLAIN_TEXT:
        case IMPORT_KIND_TEXT:
            // Text sets its own gid and attributes on a different kind of object, so it returns
            // before CommonTail.
            WriteText(number, base_.kind);
            return;
        default:
            return;
    }
    // Reached with an empty element when a picture or a line could not be made. Then no gid is
    // used, which keeps the numbers free of gaps.
    if (element) CommonTail(element, switches);
}

// Renders to a temporary file, stores that among the document's images and only then adds the
// element, so a failure at any step leaves no empty image in the page. The member pointer chooses
// between rendering the shape and rendering the slide.
XmlNode SlideWriter::PictureElement(int32_t number, int32_t (IPPTImporterS::*render)(const wchar_t*)) {
    const std::wstring path = ShapePicturePath(number);
    if (path.empty() || (ppt_.*render)(path.c_str()) != 0) return XmlNode();
    const std::wstring href = StoreImage(*context_.fs, path);
    // Needed when the manager copied the picture instead of moving it, and when storing failed.
    DeleteFile(path);
    if (href.empty()) return XmlNode();
    XmlNode element = stream_->AddChild(foreground_, L"image", nullptr);
    Set(element, L"class", L"image");
    Set(element, L"xmlns:xlink", kXlinkNamespace);
    Set(element, L"xlink:href", href);
    return element;
}

// Returns an empty text when the importer gives no points, and CommonTail then writes no points at
// all.
std::wstring SlideWriter::PointsText() {
    ShapePolygonInfo polygon{0, nullptr};
    std::wstring text;
    if (ppt_.GetShapePolygon(&polygon) == 0 && polygon.points) {
        std::list<osui::gfx::PointF> points;
        for (int32_t i = 0; i < polygon.count; ++i)
            points.push_back(osui::gfx::PointF{float(polygon.points[i].x), float(polygon.points[i].y)});
        PointFs2Svg(points, text);
    }
    std::free(polygon.points);
    return text;
}

// Writes what the shape elements have in common, reading the box from base_ and the line, fill and
// points from the shape still selected in the importer.
void SlideWriter::CommonTail(XmlNode element, const Switches& switches) {
    // Numbers start at 0 on each slide, since a new writer is made for each one, and follow the
    // order in which elements are written.
    Set(element, L"gid", std::to_wstring(counter_++));
    Set(element, L"bound", BoundText(base_.left, base_.top, base_.right, base_.bottom));
    if (switches.outline) {
        ShapeLineInfo line{};
        line.size = 40;
        if (ppt_.GetShapeLine(&line) == 0) {
            Set(element, L"stroke", ColourText(line.colour, uint32_t(line.alpha)));
            // A see-through outline keeps its alpha; an opaque one needs no opacity.
            if (line.alpha != 255) Set(element, L"opacity", Fixed2(line.alpha / 255.0));
            Set(element, L"stroke-width", std::to_wstring(std::min(line.width, kMaxStrokeWidth)));
            Set(element, L"stroke-linejoin", L"2");
            Set(element, L"marker-start", CapText(line.startCap));
            Set(element, L"marker-end", CapText(line.endCap));
            // A dash value of 0 writes no attribute.
            if (line.dash != 0) Set(element, L"stroke-dasharray", DashText(line.dash));
        } else {
            // A shape without an outline: the page's shapes draw a black one unless told it is clear.
            Set(element, L"stroke", L"#000000");
            Set(element, L"opacity", L"0.00");
            Set(element, L"stroke-width", L"0");
        }
    }
    // Without a readable fill both attributes are left out. With one, the opacity is written even
    // when opaque, as "1.00", unlike that of the outline.
    if (switches.fill && ppt_.GetShapeFill(&fill_) == 0) {
        Set(element, L"fill", ColourText(fill_.colour, uint32_t(fill_.alpha)));
        Set(element, L"fillopacity", Fixed2(fill_.alpha / 255.0));
    }
    if (switches.points) {
        const std::wstring points = PointsText();
        if (!points.empty()) {
            if (switches.pointsAsChild) {
                XmlNode child = stream_->AddChild(element, L"points", nullptr);
                Set(child, L"points", points);
            } else {
                Set(element, L"points", points);
            }
        }
    }
}

// The importer writes the text into a stream of its own, and AppendObject then brings it into the
// page. From there on, each way out has to release the element and delete the picture file.
void SlideWriter::WriteText(int32_t number, int32_t kind) {
    IXmlStream* text = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&text));
    if (!text) return;
    text->Create(L"SVG");
    const std::wstring picture = ShapePicturePath(number);
    ShapeTextInfo info{0, nullptr};
    // Starts as the shape's box, but the importer receives its address and may change it. The
    // position and edit size below are therefore read from the rectangle and not from base_.
    RECT rect{base_.left, base_.top, base_.right, base_.bottom};
    // Only the first kind has its picture stored further down, although both calls are given the
    // path.
    const int32_t result = kind == IMPORT_KIND_TEXT ? ppt_.GetShapeTextImage(text, &info, &rect, picture.c_str())
                                                    : ppt_.GetShapeText(text, &info, &rect, picture.c_str());
    IGraphicData* element = result == 0 ? page_.AppendObject(text) : nullptr;
    // The stream is released at once, whether or not the page took its content.
    text->Release();
    if (!element) {
        DeleteFile(picture);
        return;
    }
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    element->SetAttributeLong(L"editWidth", r - l);
    element->SetAttributeLong(L"editHeight", b - t);
    std::wstring transform;
    // Gets the top left corner and the centre of the rectangle, with no turn and a scale of 1.
    // Left 100 and right 300 put the centre at x 200.
    TransformGdiplus2Svg(osui::gfx::SizeF{float(l), float(t)}, osui::gfx::SizeF{1, 1}, 0, SIZE{1, 1},
                         osui::gfx::PointF{float((l + r) / 2), float((t + b) / 2)}, transform);
    element->SetAttribute(L"transform", transform.c_str());
    // Shares the counter with the shapes, so text and shapes on one slide never carry the same
    // gid.
    element->SetAttributeLong(L"gid", counter_++);
    ShapeLineInfo line{};
    line.size = 40;
    // A failed call means the text has no outline to read, and only then is a frame added to carry
    // the fill.
    if (ppt_.GetShapeLine(&line) != 0) {
        if (ppt_.GetShapeFill(&fill_) == 0) {
            // The frame of a filled text without an outline: the fill alone.
            IGraphicData* frame = element->AddChild(L"rect");
            if (!frame) {
                element->Release();
                DeleteFile(picture);
                return;
            }
            frame->SetAttribute(L"width", L"100%");
            frame->SetAttribute(L"height", L"100%");
            // The frame is given the plain colour, with alpha fixed at 0xFF.
            frame->SetAttribute(L"fill", ColourText(fill_.colour, 0xFF).c_str());
            frame->Release();
        }
    } else {
        ppt_.GetShapeFill(&fill_);
    }
    if (kind == IMPORT_KIND_TEXT) {
        const std::wstring href = StoreImage(*context_.fs, picture);
        // If the picture could not be stored, the text stays in the page without a reference.
        if (!href.empty()) {
            element->SetAttribute(L"xmlns:xlink", kXlinkNamespace);
            element->SetAttribute(L"xlink:href", href.c_str());
        }
        element->SetAttribute(L"bound", BoundText(l, t, r, b).c_str());
    }
    // Removes whatever is left of the picture for both kinds of text, including one that was
    // rendered but not stored.
    DeleteFile(picture);
    element->Release();
}

// Page files named "Page N" of the given size and format, empty until each page is converted.
void CreatePageFiles(ConvertContext& context, int32_t count, SIZE size, const wchar_t* format) {
    for (int32_t p = 0; p < count; ++p) {
        IPageFrontFile* page = nullptr;
        // Going through the file system also lists the page in the manifest. The ids run from 0,
        // so the first page is titled "Page 0" while the importers call the same page number 1.
        context.fs->CreatePageFile(0, 0, p, &page);
        if (page) {
            page->SetSize(size.cx, size.cy);
            page->SetFormat(format);
            page->SetTitle(Numbered(L"Page %d", L"", p).c_str());
            page->SetBackgroundColor(0xFFFFFFFF);
            page->SetForegroundMode(1);
            page->Save();
            ReleasePageFile(page);
        }
        // Stepped even when a page could not be made, because the announced total counts every
        // page.
        ProgressStep(0);
    }
}

uint32_t ImportPresentation(const std::wstring& path, ConvertContext& context) {
    // Drops an earlier importer or a running export first, so the context never holds two
    // importers at once.
    ReleaseConverters(context);
    if (!context.fs) return 0;
    ProgressStep(1);
    IKernelService* made = MakeConverter(context.module, L"CPPTImporter");
    ProgressStep(1);
    if (!made) {
        ReleaseConverters(context);
        return 0;
    }
    // Stored in the context before the file is opened, so that the failure path below can release
    // it through ReleaseConverters.
    context.ppt = static_cast<IPPTImporterS*>(made);
    SIZE size{0, 0};
    int32_t count = 0;
    context.ppt->SetOption(context.option);
    const bool opened = context.ppt->Open(path.c_str(), &size) == 0 && context.ppt->GetSlideCount(&count) == 0;
    // A count read before a failure is discarded, and an unreadable file then takes the same way
    // out as one without slides.
    if (!opened) count = 0;
    ProgressStep(10);
    // Each slide accounts for two steps, one when its page file is made and one when it is
    // converted. Ten slides give 56021.
    ProgressTask(kTaskSlides + 2 * count);
    ProgressStep(0);
    if (count == 0) {
        ReleaseConverters(context);
        return 0;
    }
    // The importer stays open in the context, because the slides are read later, one at a time, by
    // ConvertSlideToPage.
    CreatePageFiles(context, count, size, L"ppt");
    return 1;
}

// One page per PDF page (each gets its picture when converted); a file the reader refuses (broken,
// encrypted, too large) imports nothing.
uint32_t ImportPdf(const std::wstring& path, ConvertContext& context) {
    ReleaseConverters(context);
    if (!context.fs) return 0;
    IKernelService* made = MakeConverter(context.module, L"CPDFImporter");
    if (!made) {
        ReleaseConverters(context);
        return 0;
    }
    context.pdf = static_cast<IPDFImporterS*>(made);
    // The pages take the first page's proportions at the screen's height; the resolution that fits a
    // page to that height renders every page.
    int32_t count = 0, points = 0, pointsHeight = 0;
    // The tests run in order and stop at the first failure. Those on the page size also protect
    // the divisions below from a zero height.
    if (context.pdf->GetPageCount(&count, path.c_str(), path.c_str()) != 0 || count < 1 ||
        context.pdf->Open(1, &points, &pointsHeight, path.c_str(), 0) != 0 || points < 1 || pointsHeight < 1) {
        ReleaseConverters(context);
        return 0;
    }
    const int32_t height = std::max(1, GetSystemMetrics(SM_CYSCREEN));
    // On a screen 1080 high, a first page of 595 by 842 points becomes 763 wide. The product is
    // formed in 64 bits so that it cannot overflow.
    const int32_t width = std::max(1, int32_t(int64_t(points) * height / pointsHeight));
    // A point is 1/72 inch, so 842 points at 1080 pixels need 72 * 1080 / 842, cut to 92 dpi. Very
    // low pages hit the limit: a height of 100 would give 777 and is held at 600.
    context.pdfDpiX = context.pdfDpiY = std::clamp(int32_t(72LL * height / pointsHeight), 1, 600);
    // Rendering needs the path again for each page, long after this function has returned.
    context.pdfPath = path;
    CreatePageFiles(context, count, SIZE{width, height}, L"pdf");
    return 1;
}

// Page file `index` of the document being made, and the document's folder.
IPageFrontFile* LoadPageFile(ConvertContext& context, int32_t index, std::wstring& folder) {
    context.fs->GetDocFolder(folder);
    IPageFrontFile* page = nullptr;
    int32_t pageId = 0;
    // Only negative results are failures; 1 marks an offstage page and is accepted.
    if (context.fs->LoadPageFile(index, &page, &pageId) < 0) return nullptr;
    return page;
}

// The picture stored among the document's images as the page's background; the picture file goes.
void SetBackgroundPicture(ConvertContext& context, IPageFrontFile& page, const std::wstring& picture) {
    const std::wstring href = StoreImage(*context.fs, picture);
    DeleteFile(picture);
    // When the picture could not be stored, the page keeps the background colour set when it was
    // created.
    if (!href.empty()) page.SetBackgroundImage(href.c_str(), 0);
}

}  // namespace

// Returns 1 when page files were made and 0 for a failure or an unsupported extension. The source
// must stay readable afterwards, since its pages are converted in a later step.
uint32_t ImportByExtension(const std::wstring& path, ConvertContext& context) {
    const std::wstring ext = LowerExtension(path);
    if (ext.empty()) return 0;
    if (ext == L"pdf") return ImportPdf(path, context);
    if (ext == L"ppt" || ext == L"pptx") return ImportPresentation(path, context);
    return 0;
}

int32_t ConvertSlideToPage(ConvertContext& context, int32_t index) {
    if (!context.fs || !context.ppt) return 0;
    // Without a resource manager no picture could be stored, so the call gives up before anything
    // is rendered.
    IResFileMgr* resources = nullptr;
    if (context.fs->GetResFilesMgr(&resources) != 0 || !resources) return 0;
    std::wstring folder;
    IPageFrontFile* page = LoadPageFile(context, index, folder);
    if (!page) return 0;
    // Page files are indexed from 0 and slides from 1: index 2 reads slide 3 and renders it to
    // "Pages3.png".
    const int32_t n = index + 1;
    const std::wstring background = Numbered(L"Pages%d.png", folder, n);
    SIZE size{0, 0};
    if (context.ppt->SavePageGroundToPic(n, background.c_str(), &size) != 0) {
        // The page file stays as it was created, empty but still listed.
        ReleasePageFile(page);
        return 0;
    }
    SetBackgroundPicture(context, *page, background);
    page->SetForegroundMode(1);  // objects moved in from the importer's stream go into the foreground
    const int32_t count = SlideWriter(context, *page, folder).Write(n);
    // One above the highest gid in use: three elements carry 0, 1 and 2, and the attribute is 3.
    // It is known only after Write has saved the page, hence the second save below.
    page->SetAttributeLong(L"max-gid", count);
    page->Save();
    ReleasePageFile(page);
    return 1;
}

int32_t ConvertPdfPageToPage(ConvertContext& context, int32_t index) {
    if (!context.fs || !context.pdf) return 0;
    std::wstring folder;
    IPageFrontFile* page = LoadPageFile(context, index, folder);
    if (!page) return 0;
    const int32_t n = index + 1;
    const std::wstring picture = Numbered(L"Pages%d.png", folder, n);
    // A failed rendering is not an error for the caller: the page is saved without a picture and
    // the result is still 1.
    if (context.pdf->RenderPage(n, context.pdfPath.c_str(), picture.c_str(), context.pdfDpiX, context.pdfDpiY, 0) == 0)
        SetBackgroundPicture(context, *page, picture);
    // After a successful rendering the file is already gone; this removes what a failed one may
    // have left.
    DeleteFile(picture);
    page->Save();
    ReleasePageFile(page);
    return 1;
}

// The library handle is written to the caller's variable even when no object can be made, so the
// caller has to run ReleaseConverters after a null result as well.
IKernelService* MakeConverter(HMODULE& module, const wchar_t* className) {
    module = os::LoadLibraryByName(L"exportline.dll");
    if (!module) return nullptr;
    // The factory is looked up by its position in the export table, not by name, so ordinal 1 of
    // the library must remain this function.
    auto factory = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module, 1));
    return factory ? factory(className) : nullptr;
}

// Closes a running export without finishing it; a caller that wants the result has to call
// FinishExport first. An empty context is accepted.
void ReleaseConverters(ConvertContext& context) {
    if (context.exporting) CloseExport(*context.exporting);
    if (context.pdf) context.pdf->Release();
    if (context.ppt) context.ppt->Release();
    context.pdf = nullptr;
    context.ppt = nullptr;
    context.pdfPath.clear();
    // The code of the importers lives in this library, so it may be freed only after both have
    // been released.
    if (context.module) os::FreeLibraryHandle(context.module);
    context.module = nullptr;
}

}  // namespace docvault
