/*
 * Loads a deck file into a model and hands it out piece by piece, as page rectangles, outlines,
 * styles, text streams and PNG pictures. Open fixes one scale from slide points to page pixels and
 * makes a context for each slide, holding its whole-slide decision and one rectangle per shape.
 * The caller then selects a slide, asks for the shape count, selects a shape and calls
 * GetShapeBase, which classifies the shape and stores its page rectangle. The polygon, picture and
 * text methods read that stored rectangle, so they belong after GetShapeBase. Slides that are too
 * crowded or complex are reported as a single picture. Methods with a status result return 0 for
 * success and 1 for failure.
 */
#include "PptImporter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "artbank/TextRes.h"
#include "deckmodel/Geometry.h"
#include "deckmodel/Render.h"
#include "groundwork/SvgAttr.h"
#include "interfaces/PageCoordinates.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Graphics.h"
#include "osui/Screens.h"
#include "widgetry/MsgBox.h"

namespace exportline {

namespace {

constexpr UINT kTopmostBox = 0x40000;
// The limit itself is still allowed: 20 shapes are imported one by one, 21 turn the slide into one
// picture.
constexpr size_t kMaxShapesShapeByShape = 20;
// Counts the direct children of a group; the contents of a nested group are not added up.
constexpr size_t kMaxGroupItems = 10;
// In slide points, and both sides must exceed it: a chart 400 wide and 90 high does not force a
// slide picture.
constexpr float kLargeShapePoints = 100;

// A page coordinate from slide points times the scale: a tiny slide on a tall screen makes a far shape
// land beyond the int range, so it is saturated at the page coordinate limit (2^24).
LONG PagePixel(double pixels) {
    return ClampPixel(PixelOf(pixels));
}

// The largest float prints as 39 digits, so with its sign, two decimals and the terminator it
// still fits the buffer. The decimal mark follows the C locale in force.
std::wstring Fixed2(float value) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.2f", double(value));
    return buffer;
}

// Swaps red and blue and drops the alpha byte: 0x80112233 becomes 0x00332211. Callers that need
// the alpha take it from the top byte themselves.
uint32_t ToBgr(uint32_t argb) {
    return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
}

// The alpha is forced to opaque before the conversion and the returned opacity is discarded, so a
// colour written through here carries no transparency.
std::wstring ColourText(uint32_t argb) {
    std::wstring out;
    float opacity = 1;
    ColorGdiplus2Svg(osui::gfx::Color{argb | 0xFF000000}, out, opacity);
    return out;
}

// Names not listed fall to 5, "lgDash" and "sysDash" among them, and so does an empty name.
int32_t DashCode(const std::string& dash) {
    if (dash == "solid") return 0;
    if (dash == "sysDot" || dash == "dot" || dash == "sysDashDotDot" || dash == "lgDashDotDot") return 2;
    if (dash == "dash") return 1;
    if (dash == "dashDot") return 3;
    return 5;
}

// Only the triangle has a code of its own; "none", "stealth" and the other types all give 2.
int32_t CapCode(const std::string& type) {
    return type == "triangle" ? 3 : 2;
}

// A medium, missing or unknown length gives 2.
int32_t ArrowLength(const std::string& length) {
    return length == "sm" ? 1 : length == "lg" ? 3 : 2;
}

// Values outside 2 to 7, 1 included, read as left.
const wchar_t* Justification(int align) {
    switch (align) {
        case 2: return L"center";
        case 3: return L"right";
        case 4: return L"Justify";
        case 5: return L"Distribute";
        case 6: return L"ThaiDistribute";
        case 7: return L"JustifyLow";
        default: return L"left";
    }
}

// Types listed here are handled singly whatever their size. The others, linked pictures among
// them, turn the slide into one picture once they are large in both directions.
bool IsShapeByShapeType(int32_t type) {
    switch (type) {
        case deck::kAutoShape:
        case deck::kFreeform:
        case deck::kGroup:
        case deck::kPicture:
        case deck::kPlaceholder:
        case deck::kTextBox:
        case deck::kTable:
            return true;
        default:
            return false;
    }
}

// Crowded slides, large objects of other kinds and large groups become one picture of the slide.
bool WantsWholeSlide(const deck::Slide& slide) {
    if (slide.shapes.size() > kMaxShapesShapeByShape) return true;
    for (const deck::Shape& shape : slide.shapes) {
        if (!IsShapeByShapeType(shape.type) && shape.box.w > kLargeShapePoints && shape.box.h > kLargeShapePoints)
            return true;
        if (shape.type == deck::kGroup && shape.children.size() > kMaxGroupItems) return true;
    }
    return false;
}

XmlNode AddChild(IXmlStream* stream, XmlNode parent, const wchar_t* name) {
    return stream->AddChild(parent, name, nullptr);
}

void Set(IXmlStream* stream, XmlNode node, const wchar_t* name, const std::wstring& value) {
    stream->SetAttribute(node, name, value.c_str(), true);
}

// Where each character of the shape's whole text takes its font from: the carriage return that begins
// a paragraph from that paragraph's first run (its end mark when it has none), so that it joins the
// paragraph's own first stretch.
std::vector<const deck::Run*> CharacterRuns(const deck::TextBody& text) {
    // The result has one entry per character of the body's whole text, so an index into that text
    // is also an index here. Paragraphs "ab" and "c" give four entries: a, b, the return with the
    // look of c, and c. The pointers refer into `text`, which must outlive them.
    std::vector<const deck::Run*> out;
    for (size_t p = 0; p < text.paragraphs.size(); ++p) {
        const deck::Paragraph& para = text.paragraphs[p];
        if (p) out.push_back(para.runs.empty() ? &para.end : &para.runs.front());
        for (const deck::Run& run : para.runs) out.insert(out.end(), run.text.size(), &run);
    }
    return out;
}

// Both fonts are compared although a stretch is written with only one of them, so a change in the
// East Asian font alone still splits a narrow stretch. Sizes must match exactly.
bool SameLook(const deck::Run& a, const deck::Run& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.argb == b.argb && a.latin == b.latin && a.eastAsian == b.eastAsian;
}

// Returns always become a mark, while tabs and spaces do so only in narrow stretches; "a b" grows
// from 3 to 11 characters. Character 11 is dropped, so the result can also be shorter than the
// input, and lengths must be taken after this call.
std::wstring RunText(const std::wstring& raw, bool narrow) {
    std::wstring out;
    for (wchar_t c : raw) {
        if (c == 11) continue;
        if (c == L'\r') out += L"#Enter1010";
        else if (narrow && c == L'\t') out += L"#tab1313";
        else if (narrow && c == L' ') out += L"#00112233";
        else out += c;
    }
    return out;
}

// Plain text broken into lines of about `perLine` wide characters (two narrow ones count as one).
std::wstring LaidOutLines(const std::wstring& text, int perLine) {
    // `perLine` must be at least 1, since with 0 a wide paragraph would never advance;
    // GetShapeText clamps it. Blanks are stripped only at the very start of the text, not at the
    // start of each paragraph.
    std::wstring out;
    const size_t first = text.find_first_not_of(L" \t");
    const std::wstring body = first == std::wstring::npos ? L"" : text.substr(first);
    size_t start = 0;
    // The bound is inclusive so that a return at the very end still yields its empty last line,
    // and an empty text yields one line. With no further return, `end` becomes the body size and
    // the next start lies past it, which ends the loop.
    while (start <= body.size()) {
        const size_t end = std::min(body.find(L'\r', start), body.size());
        const std::wstring piece = body.substr(start, end - start);
        const bool anyNarrow = std::any_of(piece.begin(), piece.end(), [](wchar_t c) { return c < 160; });
        const bool anyWide = std::any_of(piece.begin(), piece.end(), [](wchar_t c) { return c >= 160; });
        size_t i = 0;
        while (i < piece.size()) {
            size_t take = size_t(perLine);
            // A purely narrow paragraph takes up to twice `perLine` characters and prefers to
            // break at the last space of that chunk. With 5 per line, "hello big world" first
            // takes "hello big ", whose last space is already its end, so the chunk is kept whole
            // and "world" follows on its own line.
            if (anyNarrow && !anyWide) {
                take = std::min(piece.size() - i, size_t(2 * perLine));
                const std::wstring chunk = piece.substr(i, take);
                const size_t space = chunk.find_last_of(L' ');
                // A space at the front would give an empty line, and one at the end needs no
                // break; both cases fall through to the plain cut. When the break is taken, the
                // space itself is swallowed.
                if (space != std::wstring::npos && space > 0 && space + 1 < chunk.size()) {
                    out += chunk.substr(0, space) + L'\r';
                    i += space + 1;
                    continue;
                }
            } else if (anyNarrow) {
                // In mixed text each pair of narrow characters among the first `perLine` makes
                // room for one more. With 4 per line, two narrow characters followed by wide ones
                // give a line of 5.
                const std::wstring head = piece.substr(i, size_t(perLine));
                take += size_t(std::count_if(head.begin(), head.end(), [](wchar_t c) { return c < 160; }) / 2);
            }
            out += piece.substr(i, take) + L'\r';
            i += take;
        }
        // An empty paragraph never enters the loop above, so its line is added here.
        if (piece.empty()) out += L'\r';
        start = end + 1;
    }
    return out;
}

// Mirrors about the centre of the unturned box, so it has to run before the points are turned. In
// a box starting at 10 and 100 wide, x = 10 moves to 110.
void FlipPoints(const deck::Shape& shape, std::vector<deck::PointPt>& points) {
    const float cx = shape.box.x + shape.box.w / 2, cy = shape.box.y + shape.box.h / 2;
    for (deck::PointPt& p : points) {
        if (shape.flipH) p.x = 2 * cx - p.x;
        if (shape.flipV) p.y = 2 * cy - p.y;
    }
}

// The person is told which slides of the deck could not be read and are not among the pages.
void TellLeftOut(const std::vector<int>& slides) {
    // Slides 2 and 5 read as "2, 5". The numbers replace the first mark in the message, or are
    // appended when a translation has none.
    std::wstring numbers;
    for (int n : slides) numbers += (numbers.empty() ? L"" : L", ") + std::to_wstring(n);
    std::wstring message = GetText(L"ImportSlidesLeftOutTip");
    const size_t mark = message.find(L"%s");
    if (mark != std::wstring::npos) message.replace(mark, 2, numbers);
    else message += L" " + numbers;
    QvMessageBox(message.c_str(), GetText(L"Error").c_str(), kTopmostBox);
}

}  // namespace

// The selected slide number counts from 1, and 0 means no selection. Out of range gives null, so
// callers test the pointer instead of the number. The pointer refers into the loaded deck.
const deck::Slide* CPPTImporter::CurrentSlide() const {
    return slide_ >= 1 && size_t(slide_) <= deck_.slides.size() ? &deck_.slides[size_t(slide_ - 1)] : nullptr;
}

// Also null when no slide is selected, so a non-null shape proves that both indices into the slide
// contexts are in range.
const deck::Shape* CPPTImporter::CurrentShape() const {
    const deck::Slide* slide = CurrentSlide();
    return slide && shape_ >= 1 && size_t(shape_) <= slide->shapes.size() ? &slide->shapes[size_t(shape_ - 1)] : nullptr;
}

int32_t CPPTImporter::Open(const wchar_t* path, SIZE* pageSize) {
    // Pictures and text measures need the toolkit; the caller's thread is the user-interface thread.
    if (!path || !pageSize || !osui::InitUi()) return 1;
    // The binary format is the only load error reported to the person here; the others just return
    // 1. A deck without slides counts as opened and reports a slide count of 0.
    const deck::DeckError error = deck::LoadDeckFile(os::ToUtf8(path), deck_);
    if (error == deck::DeckError::BinaryFormat) {
        // The older binary format has no reader here, as when no presentation program can start.
        QvMessageBox(GetText(L"ImportOpenFileErrorTip").c_str(), GetText(L"Error").c_str(), kTopmostBox);
        return 1;
    }
    if (error != deck::DeckError::None && error != deck::DeckError::NoSlides) return 1;
    if (!deck_.leftOut.empty()) TellLeftOut(deck_.leftOut);
    // Pages take the slides' own proportions at the screen's height.
    const int screenHeight = std::max(1, GetSystemMetrics(SM_CYSCREEN));
    // With a screen 1080 pixels high, a slide of 960 by 540 points gets the scale 2 and a page of
    // 1920 by 1080.
    scale_ = float(screenHeight) / deck_.height;
    page_ = SIZE{PagePixel(deck_.width * scale_), PagePixel(deck_.height * scale_)};
    *pageSize = page_;
    // Contexts run parallel to the deck's slides, and their rectangles to each slide's shapes. An
    // all-zero rectangle means that GetShapeBase has not placed the shape yet; later methods test
    // for this.
    contexts_.clear();
    for (const deck::Slide& slide : deck_.slides)
        contexts_.push_back(SlideContext{WantsWholeSlide(slide), std::vector<RECT>(slide.shapes.size(), RECT{})});
    return 0;
}

int32_t CPPTImporter::GetSlideCount(int32_t* count) {
    if (count) *count = int32_t(deck_.slides.size());
    return 0;
}

// Takes its own slide number and leaves the current selection alone. Only the background is drawn,
// without the shapes.
int32_t CPPTImporter::SavePageGroundToPic(int32_t slide, const wchar_t* png, SIZE* size) {
    if (!png || slide < 1 || size_t(slide) > deck_.slides.size()) return 1;
    const deck::Slide& s = deck_.slides[size_t(slide - 1)];
    if (!deck::WritePng(canvas_, png, page_.cx, page_.cy, 0xFFFFFFFF,
                        [&](osui::gfx::Graphics& g) { deck::DrawBackground(g, s, deck_, scale_); }))
        return 1;
    if (size) *size = page_;
    return 0;
}

// A bad number leaves the previous selection in place. A good one also clears the shape and any
// pending whole-slide answer, so neither carries over from the slide before.
int32_t CPPTImporter::SelectSlide(int32_t slide) {
    if (slide < 1 || size_t(slide) > deck_.slides.size()) return 1;
    slide_ = slide;
    shape_ = 0;
    wholeSlideMode_ = false;
    return 0;
}

// More than a query: for a slide marked as one picture it reports 1 and makes the next
// GetShapeBase describe the whole slide. This happens even when `count` is null. With no slide
// selected the count is 0 and the call still succeeds.
int32_t CPPTImporter::GetShapeCount(int32_t* count) {
    const deck::Slide* slide = CurrentSlide();
    int32_t n = slide ? int32_t(slide->shapes.size()) : 0;
    if (slide && contexts_[size_t(slide_ - 1)].wholeSlide) {
        n = 1;
        wholeSlideMode_ = true;
    }
    if (count) *count = n;
    return 0;
}

// Unlike SelectSlide, a bad number clears the selection, so the calls that need a shape then
// return 1.
int32_t CPPTImporter::SelectShape(int32_t shape) {
    const deck::Slide* slide = CurrentSlide();
    shape_ = slide && shape >= 1 && size_t(shape) <= slide->shapes.size() ? shape : 0;
    return shape_ ? 0 : 1;
}

// Edges are converted rather than sizes, so shapes that meet at one slide coordinate also meet at
// one page pixel.
RECT CPPTImporter::Scaled(const deck::Box& box) const {
    // Products in single precision, as stored pages have always been measured; a product past the float
    // range is infinite and saturates too.
    const float s = scale_;
    return RECT{PagePixel(box.x * s), PagePixel(box.y * s), PagePixel((box.x + box.w) * s), PagePixel((box.y + box.h) * s)};
}

RECT CPPTImporter::PageRect(const deck::Shape& shape) const {
    // On a page 1920 wide, a shape from 1800 to 2000 moves to 1720 to 1920. Only the right and
    // bottom edges are held: a shape wider than the page, or one starting left of it, keeps a
    // negative left.
    RECT r = Scaled(shape.box);
    // A shape reaching past the page's edge keeps its size and ends at the edge.
    if (r.right > page_.cx) {
        r.left -= r.right - page_.cx;
        r.right = page_.cx;
    }
    if (r.bottom > page_.cy) {
        r.top -= r.bottom - page_.cy;
        r.bottom = page_.cy;
    }
    return r;
}

// The page rectangle of what the shape covers. A table grown past its frame by its texts moves only as
// far as its frame must to stay on the page: its grown rows may reach past the page's bottom, where
// presentation programs leave them, so the table stays where the deck puts it.
RECT CPPTImporter::CoveredRect(const deck::Shape& shape, int32_t kind) const {
    // Works on a copy carrying the covered box, so PageRect can be reused and the deck itself
    // stays unchanged.
    deck::Shape placed = shape;
    placed.box = Covered(shape, kind);
    if (shape.type != deck::kTable) return PageRect(placed);
    const RECT frame = PageRect(shape), unmoved = Scaled(shape.box);
    RECT r = Scaled(placed.box);
    // The shift is what the ungrown frame needed: a frame from 900 to 1100 on a page 1080 high
    // moves up by 20, and the grown table moves up by the same 20.
    const LONG dx = frame.left - unmoved.left, dy = frame.top - unmoved.top;
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// What the shape's page rectangle covers, in slide points: a text's box grown to its text; an outline
// of points turned as drawn; a picture of the shape all it draws, turned, with its outline.
deck::Box CPPTImporter::Covered(const deck::Shape& shape, int32_t kind) const {
    deck::Box box = shape.box;
    switch (kind) {
        case IMPORT_KIND_TEXT:
            box.h = std::max(box.h, TextHeight(shape));
            return box;
        // The plain box is enough, because KindOf lets an oval through only when it is turned by a
        // multiple of 180 degrees.
        case IMPORT_KIND_ELLIPSE:
            return box;
        case IMPORT_KIND_RECTANGLE:
        case IMPORT_KIND_PARALLELOGRAM:
        case IMPORT_KIND_DIAMOND:
        case IMPORT_KIND_TRIANGLE:
        case IMPORT_KIND_RIGHT_TRIANGLE:
        case IMPORT_KIND_HEXAGON:
        case IMPORT_KIND_OPEN_FREEFORM: {
            // A turned outline covers the bounds of its turned corners: a box of 100 by 40 turned
            // by 90 degrees covers 40 by 100.
            if (shape.rotation == 0) return box;
            const deck::Box& b = shape.box;
            std::vector<deck::PointPt> corners{{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
            deck::TurnPoints(shape, corners);
            return deck::BoundsOf(corners);
        }
        default: {
            // A table grown past its frame by wrapped texts is pictured whole.
            if (shape.type == deck::kTable) {
                // Groups and tables share one kind, so the table is told apart by its type. The
                // height never falls below the frame, even when the rows add up to less.
                const std::vector<float> rows = deck::TableRowHeights(shape);
                float total = 0;
                for (float h : rows) total += h;
                box.h = std::max(box.h, total);
                return box;
            }
            return deck::DrawnBounds(shape);
        }
    }
}

// Measures from the top of the highest piece to the bottom of the lowest, so space above the text
// inside the box is not counted. Without pieces the result is 0, and callers taking the maximum
// keep the box height.
float CPPTImporter::TextHeight(const deck::Shape& shape) const {
    const deck::PlacedText placed = deck::LayoutText(shape.text, shape.box);
    if (placed.pieces.empty()) return 0;
    float top = placed.pieces.front().y, bottom = top;
    for (const auto& piece : placed.pieces) {
        top = std::min(top, piece.y);
        bottom = std::max(bottom, piece.y + piece.lineHeight);
    }
    return bottom - top;
}

// SaveShapeToPic and GetShapePolygon ask again and combine the answer with the rectangle
// GetShapeBase stored. The result depends on the shape and on option_, so the option must stay the
// same between those calls.
int32_t CPPTImporter::KindOf(const deck::Shape& shape) const {
    switch (shape.type) {
        case deck::kAutoShape:
            // Tested first, so even a plain rectangle becomes a picture as soon as it holds text.
            if (shape.hasTextFrame && shape.text.HasText()) return IMPORT_KIND_SHAPE_PICTURE;
            // The page's own shapes have one colour and no turn of an oval: the rest is drawn as a picture.
            if (shape.fill.kind == deck::FillKind::Gradient || shape.fill.kind == deck::FillKind::Picture)
                return IMPORT_KIND_SHAPE_PICTURE;
            // Half turns leave an oval unchanged, so 0, 180 and -180 pass while 90 becomes a
            // picture.
            if (shape.autoShapeType == deck::kShapeOval && std::fmod(shape.rotation, 180.0f) != 0) return IMPORT_KIND_SHAPE_PICTURE;
            switch (shape.autoShapeType) {
                case deck::kShapeRectangle: return IMPORT_KIND_RECTANGLE;
                case deck::kShapeParallelogram: return IMPORT_KIND_PARALLELOGRAM;
                case deck::kShapeDiamond: return IMPORT_KIND_DIAMOND;
                case deck::kShapeIsoscelesTriangle: return IMPORT_KIND_TRIANGLE;
                case deck::kShapeRightTriangle: return IMPORT_KIND_RIGHT_TRIANGLE;
                case deck::kShapeOval: return IMPORT_KIND_ELLIPSE;
                default: return IMPORT_KIND_SHAPE_PICTURE;
            }
        case deck::kFreeform: {
            // Below this option value freeforms are not offered as editable outlines.
            if (option_ < kEditableFreeformOption) return IMPORT_KIND_SHAPE_PICTURE;
            const auto nodes = deck::FreeformNodes(shape);
            // Closed means that the last node repeats the first exactly; a tiny gap makes the
            // outline open.
            const bool closed = nodes.size() >= 2 && nodes.front().x == nodes.back().x && nodes.front().y == nodes.back().y;
            return closed ? IMPORT_KIND_HEXAGON : IMPORT_KIND_OPEN_FREEFORM;
        }
        case deck::kGroup:
        case deck::kTable:
            return IMPORT_KIND_GROUP_PICTURE;
        case deck::kLinkedPicture:
            return IMPORT_KIND_LINKED_PICTURE;
        case deck::kPicture:
            return IMPORT_KIND_PICTURE;
        case deck::kPlaceholder:
        case deck::kTextBox:
            // A box without text is still imported, as a picture.
            return shape.hasTextFrame && shape.text.HasText() ? IMPORT_KIND_TEXT : IMPORT_KIND_SHAPE_PICTURE;
        default:  // callouts, text effects, charts and the rest: a picture of the shape
            return IMPORT_KIND_SHAPE_PICTURE;
    }
}

int32_t CPPTImporter::GetShapeBase(ShapeBaseInfo* info) {
    if (!info) return 1;
    // Answered before any shape is looked up, so no SelectShape is needed. The mode serves one
    // call; the next one describes the selected shape again.
    if (wholeSlideMode_) {
        wholeSlideMode_ = false;
        const RECT r{0, 0, page_.cx, page_.cy};
        if (CurrentSlide() && !contexts_[size_t(slide_ - 1)].rects.empty()) contexts_[size_t(slide_ - 1)].rects[0] = r;
        info->kind = IMPORT_KIND_SLIDE_PICTURE;
        info->left = r.left, info->top = r.top, info->right = r.right, info->bottom = r.bottom;
        return 0;
    }
    const deck::Shape* shape = CurrentShape();
    if (!shape) return 1;
    const int32_t kind = KindOf(*shape);
    const RECT r = CoveredRect(*shape, kind);
    // This stored rectangle is the base for the later picture, polygon and text calls on the same
    // shape.
    contexts_[size_t(slide_ - 1)].rects[size_t(shape_ - 1)] = r;
    info->kind = kind;
    info->left = r.left, info->top = r.top, info->right = r.right, info->bottom = r.bottom;
    return 0;
}

int32_t CPPTImporter::SaveSlideToPic(const wchar_t* png) {
    const deck::Slide* slide = CurrentSlide();
    if (!png || !slide) return 1;
    return deck::WritePng(canvas_, png, page_.cx, page_.cy, 0xFFFFFFFF,
                          [&](osui::gfx::Graphics& g) { deck::DrawSlide(g, *slide, deck_, scale_); })
               ? 0
               : 1;
}

int32_t CPPTImporter::SaveShapeToPic(const wchar_t* png) {
    const deck::Shape* shape = CurrentShape();
    if (!png || !shape) return 1;
    deck::Shape placed = *shape;
    // The box must be the covered one that GetShapeBase measured, or the offset below would not
    // match the stored rectangle.
    placed.box = Covered(*shape, KindOf(*shape));
    RECT r = contexts_[size_t(slide_ - 1)].rects[size_t(shape_ - 1)];
    // Covers a shape not yet placed and one that is flat in either direction. The fresh rectangle
    // serves this picture only and is not stored.
    if (r.right <= r.left || r.bottom <= r.top) r = CoveredRect(*shape, KindOf(*shape));
    // The picture covers the shape's page rectangle; the shape is drawn where it lies on the slide, moved
    // as far as the rectangle was moved inside the page.
    const int width = std::max<int>(1, r.right - r.left), height = std::max<int>(1, r.bottom - r.top);
    // The offset is how far the rectangle was moved inside the page. If the covered box starts at
    // pixel 1800 and the rectangle at 1720, it is -80.
    const float dx = float(r.left) - placed.box.x * scale_, dy = float(r.top) - placed.box.y * scale_;
    return deck::WritePng(canvas_, png, width, height, 0x00FFFFFF,
                          [&](osui::gfx::Graphics& g) {
                              // In that example the total shift is -1720 - 80 = -1800, which puts
                              // the left edge of the covered box at column 0 of the picture.
                              g.TranslateTransform(-float(r.left) + dx, -float(r.top) + dy);
                              deck::DrawShape(g, *shape, scale_);
                          })
               ? 0
               : 1;
}

// Gives the outline in page pixels. On success the array comes from malloc and nothing here keeps
// it, so the caller owns it and releases it with free.
int32_t CPPTImporter::GetShapePolygon(ShapePolygonInfo* info) {
    const deck::Shape* shape = CurrentShape();
    if (!shape || !info) return 1;
    std::vector<POINT> points;
    std::vector<deck::PointPt> nodes;
    if (shape->type == deck::kFreeform) {
        nodes = deck::FreeformNodes(*shape);
    } else if (shape->type == deck::kAutoShape) {
        const float l = shape->box.x, t = shape->box.y, r = l + shape->box.w, b = t + shape->box.h;
        const float cx = l + shape->box.w / 2, cy = t + shape->box.h / 2;
        switch (shape->autoShapeType) {
            // The preset outlines run from the top down the left side and repeat their first point
            // to close, so a rectangle has five points.
            case deck::kShapeRectangle: nodes = {{l, t}, {l, b}, {r, b}, {r, t}, {l, t}}; break;
            case deck::kShapeParallelogram: {
                // The slant is a fixed share of the width: a box 100 wide has its top left and
                // bottom right corners moved in by about 19.
                const float k = shape->box.w * 0.19069767f;
                nodes = {{l + k, t}, {l, b}, {r - k, b}, {r, t}, {l + k, t}};
                break;
            }
            case deck::kShapeDiamond: nodes = {{cx, t}, {l, cy}, {cx, b}, {r, cy}, {cx, t}}; break;
            case deck::kShapeIsoscelesTriangle: nodes = {{cx, t}, {l, b}, {r, b}, {cx, t}}; break;
            case deck::kShapeRightTriangle: nodes = {{l, t}, {l, b}, {r, b}, {l, t}}; break;
            case deck::kShapeTrapezoid: return 0;
            default: return 1;
        }
        // Mirroring comes before turning, since the flip is about the upright box. Freeform nodes
        // are not mirrored here.
        FlipPoints(*shape, nodes);
    } else {
        return 1;
    }
    // Turned as drawn, and moved as far as the page rectangle was moved inside the page.
    deck::TurnPoints(*shape, nodes);
    const deck::Box covered = Covered(*shape, KindOf(*shape));
    const RECT rect = contexts_[size_t(slide_ - 1)].rects[size_t(shape_ - 1)];
    // One non-zero side is enough, so a flat line that was placed still gets its shift. A shape
    // never placed has an all-zero rectangle and keeps its unshifted position.
    const bool based = rect.right > rect.left || rect.bottom > rect.top;
    const float dx = based ? float(rect.left) - covered.x * scale_ : 0, dy = based ? float(rect.top) - covered.y * scale_ : 0;
    for (deck::PointPt p : nodes) points.push_back(POINT{PagePixel(p.x * scale_ + dx), PagePixel(p.y * scale_ + dy)});
    info->count = int32_t(points.size());
    info->points = nullptr;
    // An outline without points succeeds with a count of 0 and a null array; a failed allocation
    // returns 1 with the same two values.
    if (!points.empty()) {
        info->points = static_cast<POINT*>(std::malloc(points.size() * sizeof(POINT)));
        if (!info->points) {
            info->count = 0;
            return 1;
        }
        std::copy(points.begin(), points.end(), info->points);
    }
    return 0;
}

// A hidden outline returns 1 and leaves `line` untouched, so the result also tells whether there
// is an outline to draw.
int32_t CPPTImporter::GetShapeLine(ShapeLineInfo* line) {
    const deck::Shape* shape = CurrentShape();
    if (!shape || !line || !shape->line.visible) return 1;
    // The width is rounded to whole pixels but never below 1: 0.1 points at scale 2 gives 0.2,
    // which rounds to 0 and is raised to 1.
    const deck::Outline& o = shape->line;
    // Page pixels, as the page draws outlines.
    line->width = int32_t(std::clamp(std::lround(o.width * scale_), 1L, 100000L));
    line->colour = ToBgr(o.argb);
    line->dash = DashCode(o.dash);
    line->alpha = int32_t(o.argb >> 24);
    // The head end belongs to the start of the line and the tail end to its finish.
    line->startLength = ArrowLength(o.headLength);
    line->startCap = CapCode(o.headType);
    line->endLength = ArrowLength(o.tailLength);
    line->endCap = CapCode(o.tailType);
    return 0;
}

// Gradient, picture and absent fills return 1 with `fill` untouched. The alpha travels apart from
// the colour, 255 being opaque.
int32_t CPPTImporter::GetShapeFill(ShapeFillInfo* fill) {
    const deck::Shape* shape = CurrentShape();
    if (!shape || !fill || shape->fill.kind != deck::FillKind::Solid) return 1;
    fill->alpha = int32_t(shape->fill.argb >> 24);
    fill->colour = ToBgr(shape->fill.argb);
    return 0;
}

int32_t CPPTImporter::GetShapeString(ShapeTextInfo* text) {
    const deck::Shape* shape = CurrentShape();
    if (!shape || !text) return 1;
    // The text is kept in a member because the caller receives only a pointer into it. That
    // pointer holds until the next successful call of this method, which GetShapeText also makes.
    text_ = shape->text.Text();
    text->length = int32_t(text_.size());
    text->text = text_.c_str();
    return 0;
}

int32_t CPPTImporter::GetShapeText(IXmlStream* stream, ShapeTextInfo* text, RECT* rect, const wchar_t*) {
    const deck::Shape* shape = CurrentShape();
    if (!shape || !shape->hasTextFrame || !stream) return 1;
    const RECT r = contexts_[size_t(slide_ - 1)].rects[size_t(shape_ - 1)];
    if (rect) *rect = r;
    GetShapeString(text);
    // The whole text takes the look of the very first run, or default values when the first
    // paragraph has none. Mixed formatting is kept only by GetShapeTextImage.
    const deck::Run font = shape->text.paragraphs.empty() || shape->text.paragraphs[0].runs.empty()
                               ? deck::Run{}
                               : shape->text.paragraphs[0].runs[0];
    // The size is cut to whole points, 10.5 to 10, and held at 1 or more because it divides the
    // width next.
    const int size = std::max(1, int(font.size));
    // A wide character is reckoned at one and a half times the font size: a rectangle of 480
    // pixels and size 20 give 16 per line. An unplaced, zero-wide rectangle gives 1.
    const int perLine = std::max(1, int(float(r.right - r.left) / (float(size) * 1.5f)));
    const std::wstring laid = LaidOutLines(text_, perLine);
    if (!stream->Create(L"g")) return 1;
    XmlNode g = AddChild(stream, stream->GetRoot(), L"g");
    Set(stream, g, L"class", L"text");
    // The outer span stands for the paragraph; the run sits two spans deeper, the same nesting
    // that GetShapeTextImage writes.
    XmlNode para = AddChild(stream, AddChild(stream, g, L"text"), L"tspan");
    Set(stream, para, L"justification", L"left");
    Set(stream, para, L"bullet", L"0");
    XmlNode run = AddChild(stream, AddChild(stream, para, L"tspan"), L"tspan");
    Set(stream, run, L"x", L"0");
    Set(stream, run, L"y", std::to_wstring(2 * size));
    Set(stream, run, L"textLength", std::to_wstring(laid.size()));
    Set(stream, run, L"font-family", font.latin);
    Set(stream, run, L"font-size", std::to_wstring(size));
    Set(stream, run, L"fill", ColourText(font.argb));
    stream->SetText(run, laid.c_str());
    return 0;
}

int32_t CPPTImporter::GetShapeTextImage(IXmlStream* stream, void*, RECT* rect, const wchar_t* png) {
    // The picture is written first, and its success proves that a shape is selected, which is why
    // the pointer below is used without a test. If a later step fails, the picture file remains.
    if (SaveShapeToPic(png) != 0) return 1;
    const deck::Shape* shape = CurrentShape();
    if (!shape->hasTextFrame || !stream || !stream->Create(L"g")) return 1;
    const deck::TextBody& body = shape->text;
    XmlNode frame = AddChild(stream, stream->GetRoot(), L"g");
    Set(stream, frame, L"class", L"textimage");
    Set(stream, frame, L"Orientation", std::to_wstring(body.orientation >= 1 && body.orientation <= 6 ? body.orientation : 1));
    Set(stream, frame, L"editWidth", Fixed2(body.insetRight - body.insetLeft));
    Set(stream, frame, L"editHeight", Fixed2(body.insetBottom - body.insetTop));
    XmlNode textNode = AddChild(stream, frame, L"text");
    if (rect) *rect = contexts_[size_t(slide_ - 1)].rects[size_t(shape_ - 1)];

    const std::wstring whole = body.Text();
    // The whole text, these sources and the placed characters are all read with the one index
    // `at`, so they must agree character by character.
    const std::vector<const deck::Run*> sources = CharacterRuns(body);
    deck::Box box = shape->box;
    // Grown just as for a text's page rectangle. The layout works in slide points, so the
    // positions written below are not multiplied by the page scale.
    box.h = std::max(box.h, TextHeight(*shape));
    const deck::PlacedText placed = deck::LayoutText(body, box);
    size_t at = 0;
    for (size_t p = 0; p < body.paragraphs.size(); ++p) {
        const deck::Paragraph& para = body.paragraphs[p];
        // Each paragraph after the first owns the return before it: "ab" and "c" have lengths 2
        // and 2, together the 4 characters of the whole text.
        const size_t length = para.Text().size() + (p ? 1 : 0);
        XmlNode paraNode = AddChild(stream, textNode, L"tspan");
        Set(stream, paraNode, L"justification", Justification(para.align));
        Set(stream, paraNode, L"bullet-visible", para.bullet.type ? L"visible" : L"NULL");
        Set(stream, paraNode, L"bullet-name", para.bullet.font);
        Set(stream, paraNode, L"bullet-fontsize", Fixed2(para.bullet.size));
        Set(stream, paraNode, L"bullet-textcolor", para.bullet.useTextColour ? L"usetextcolor" : L"NULL");
        Set(stream, paraNode, L"bullet-character", std::to_wstring(int(para.bullet.character)));
        Set(stream, paraNode, L"bullet-fill", ColourText(para.bullet.argb));
        Set(stream, paraNode, L"bullet-id", std::to_wstring(para.bullet.type));
        // The paragraph's level and indents (points), so that an export gives them back.
        Set(stream, paraNode, L"level", std::to_wstring(para.level));
        Set(stream, paraNode, L"margin-left", Fixed2(para.marginLeft));
        Set(stream, paraNode, L"indent", Fixed2(para.indent));
        // Runs: the longest stretches of only narrow or only wide characters of one look.
        const size_t end = at + length;
        // An empty first paragraph has length 0 and gets no run at all, while a later empty one
        // still gets a run for its return, with the look of its end mark.
        while (at < end) {
            const bool narrow = whole[at] < 160;
            size_t stop = at + 1;
            while (stop < end && (whole[stop] < 160) == narrow && SameLook(*sources[stop], *sources[at])) ++stop;
            const deck::Run& font = *sources[at];
            const std::wstring text = RunText(whole.substr(at, stop - at), narrow);
            XmlNode runNode = AddChild(stream, AddChild(stream, paraNode, L"tspan"), L"tspan");
            Set(stream, runNode, L"x", Fixed2(placed.chars[at].x));
            Set(stream, runNode, L"y", Fixed2(placed.chars[at].y));
            // Counted after the marks are put in, so it matches the text stored in the node and
            // not the number of characters on the slide.
            Set(stream, runNode, L"textLength", std::to_wstring(text.size()));
            Set(stream, runNode, L"font-family", narrow ? font.latin : font.eastAsian);
            Set(stream, runNode, L"font-size", Fixed2(font.size));
            Set(stream, runNode, L"fill", ColourText(font.argb));
            Set(stream, runNode, L"font-charset", narrow ? L"0" : L"134");
            Set(stream, runNode, L"font-weight", font.bold ? L"bold" : L"NULL");
            Set(stream, runNode, L"font-style", font.italic ? L"italic" : L"NULL");
            Set(stream, runNode, L"text-decoration", font.underline ? L"underline" : L"NULL");
            stream->SetText(runNode, text.c_str());
            // Every stretch holds at least one character, so the loop always advances and stops
            // exactly at the paragraph's end.
            at = stop;
        }
    }
    return 0;
}

}  // namespace exportline
