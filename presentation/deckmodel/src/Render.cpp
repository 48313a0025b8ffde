/*
 * Draws slides with osui::gfx, turning positions in points into pixels by one scale factor, and
 * saves drawings as PNG files. DrawSlide paints the background and the underlay first, then the
 * slide's shapes in list order, so later ones cover earlier ones; DrawShape chooses the drawing by
 * type and calls itself for groups. WritePng runs a paint callback on a PictureCanvas, which
 * reuses its pixel memory between pictures and returns an earlier PNG when the pixels have not
 * changed.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "ChartDraw.h"
#include "FontCache.h"
#include "PngWriter.h"
#include "deckmodel/Geometry.h"
#include "deckmodel/Render.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "oscore/Text.h"

namespace deck {

using namespace osui::gfx;

namespace {

constexpr uint64_t kMaxDecodedPixels = 100ull << 20;
constexpr uint32_t kMediaGround = 0xFF434343;

PointF At(PointPt p, float scale) {
    return PointF{p.x * scale, p.y * scale};
}

RectF Rect(const Box& b, float scale) {
    return RectF{b.x * scale, b.y * scale, b.w * scale, b.h * scale};
}

// Null stands for bytes that do not decode, a picture without area, or one of more than
// 104,857,600 pixels. The product is taken in 64 bits, so 65536 by 65536 does not wrap to 0.
std::shared_ptr<Image> Decode(const std::string& bytes) {
    std::shared_ptr<Image> image(Image::FromMemory(bytes.data(), bytes.size()));
    if (!image || image->GetWidth() == 0 || image->GetHeight() == 0 ||
        uint64_t(image->GetWidth()) * image->GetHeight() > kMaxDecodedPixels)
        return nullptr;
    return image;
}

// A deck's pictures are drawn again and again (the same photo or logo on every slide, the master's
// pictures under each): the latest few decoded stay, by their bytes, on each drawing thread.
constexpr size_t kKeptDecoded = 8;
// A larger picture is still drawn but not kept: one of 8000 by 5000 has 40,000,000 pixels, above
// the 33,554,432 here, and is decoded again at each use.
constexpr uint64_t kKeptDecodedPixels = 32ull << 20;

// Finds a picture by the address of its bytes, not their content, so equal bytes in two strings
// are two entries. The list is ordered from the latest used to the oldest and belongs to one
// thread, which spares a lock but means that each thread decodes for itself. Failed decodes are
// not remembered.
std::shared_ptr<Image> Decoded(const std::shared_ptr<const std::string>& bytes) {
    struct Kept {
        std::shared_ptr<const std::string> bytes;  // held, so that no other picture takes its place
        std::shared_ptr<Image> image;
    };
    thread_local std::vector<Kept> kept;
    if (!bytes) return nullptr;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.bytes == bytes; });
    if (found != kept.end()) {
        // Moves the hit to the front and shifts those before it by one, so the last entry remains
        // the least recently used. Afterwards `found` points at another picture, hence front().
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().image;
    }
    std::shared_ptr<Image> image = Decode(*bytes);
    if (!image || uint64_t(image->GetWidth()) * image->GetHeight() > kKeptDecodedPixels) return image;
    if (kept.size() == kKeptDecoded) kept.pop_back();
    kept.insert(kept.begin(), Kept{bytes, image});
    return image;
}

// Short, normal and long variants share one style; a name not listed here, "solid" included, gives
// an unbroken line.
DashStyle Dash(const std::string& dash) {
    if (dash == "dash" || dash == "sysDash" || dash == "lgDash") return DashStyleDash;
    if (dash == "dot" || dash == "sysDot") return DashStyleDot;
    if (dash == "dashDot" || dash == "lgDashDot" || dash == "sysDashDot") return DashStyleDashDot;
    if (dash == "lgDashDotDot" || dash == "sysDashDotDot") return DashStyleDashDotDot;
    return DashStyleSolid;
}

// Collects only the figures that are filled, or only those that are stroked, since a figure may be
// one without the other.
std::unique_ptr<GraphicsPath> MakePath(const std::vector<Figure>& figures, float scale, bool forFill) {
    auto path = std::make_unique<GraphicsPath>();
    for (const Figure& f : figures) {
        if (forFill ? !f.filled : !f.stroked) continue;
        std::vector<PointF> points;
        points.reserve(f.points.size());
        for (PointPt p : f.points) points.push_back(At(p, scale));
        // Starts a new figure so that no line joins it to the end of the previous one.
        path->StartFigure();
        path->AddLines(points.data(), int(points.size()));
        if (f.closed) path->CloseFigure();
    }
    return path;
}

// The picture into `dest` with its crop: the part of the picture left is stretched over the box; where
// the crop leaves room (negative shares) the picture takes only its part of the box.
void DrawPicture(Graphics& g, Image& image, const RectF& dest, const Crop& crop) {
    if (!crop.Any()) {
        g.DrawImage(&image, dest);
        return;
    }
    const float W = float(image.GetWidth()), H = float(image.GetHeight());
    // The source rectangle in picture pixels, which may reach outside the picture. With crop.left
    // -0.25 on a picture 400 wide, sx is -100 and sw 500; a box 100 wide then has kx 0.2, and the
    // picture starts 20 into it and takes 80.
    const float sx = crop.left * W, sy = crop.top * H;
    const float sw = (1 - crop.left - crop.right) * W, sh = (1 - crop.top - crop.bottom) * H;
    const float x0 = std::max(sx, 0.0f), y0 = std::max(sy, 0.0f);
    const float x1 = std::min(sx + sw, W), y1 = std::min(sy + sh, H);
    // Also catches crops that leave nothing: with sw or sh at 0 or below, x1 or y1 cannot pass x0
    // or y0. The divisions below therefore have positive divisors.
    if (x1 <= x0 || y1 <= y0) return;
    const float kx = dest.Width / sw, ky = dest.Height / sh;
    const RectF part{dest.X + (x0 - sx) * kx, dest.Y + (y0 - sy) * ky, (x1 - x0) * kx, (y1 - y0) * ky};
    g.DrawImage(&image, part, x0, y0, x1 - x0, y1 - y0, UnitPixel);
}

// Needs at least one stop, in ascending order of position; outside their range the end colours
// hold. Alpha is mixed like the colours. Between black at 0.2 and white at 0.6, t = 0.3 gives f =
// 0.25 and a channel of 64.
Color StopColour(const std::vector<GradientStop>& stops, float t) {
    if (t <= stops.front().position) return Color{stops.front().argb};
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t > stops[i].position) continue;
        const GradientStop &a = stops[i - 1], &b = stops[i];
        const float f = b.position > a.position ? (t - a.position) / (b.position - a.position) : 1;
        auto mix = [f](uint32_t x, uint32_t y, int shift) {
            const float u = float((x >> shift) & 0xFF), v = float((y >> shift) & 0xFF);
            return uint32_t(std::lround(u + (v - u) * f)) << shift;
        };
        return Color{mix(a.argb, b.argb, 24) | mix(a.argb, b.argb, 16) | mix(a.argb, b.argb, 8) | mix(a.argb, b.argb, 0)};
    }
    return Color{stops.back().argb};
}

void FillLinear(Graphics& g, const Fill& fill, const RectF& rect, const GraphicsPath* clip) {
    std::vector<Color> colours;
    std::vector<float> positions;
    // The list given to the brush is padded to run from 0 to 1: stops at 0.25 and 0.75 become 0,
    // 0.25, 0.75, 1, with the end colours repeated. Colours and positions are pushed in pairs, as
    // they are matched by index.
    if (fill.stops.front().position > 0) colours.push_back(Color{fill.stops.front().argb}), positions.push_back(0);
    for (const GradientStop& stop : fill.stops) colours.push_back(Color{stop.argb}), positions.push_back(stop.position);
    if (positions.back() < 1) colours.push_back(Color{fill.stops.back().argb}), positions.push_back(1);
    LinearGradientBrush brush(rect, colours.front(), colours.back(), fill.angle);
    brush.SetInterpolationColors(colours.data(), positions.data(), int(colours.size()));
    if (clip) g.FillPath(&brush, clip);
    else g.FillRectangle(&brush, rect);
}

// A gradient spreading from its focus: bands from the outside in, each a circle (or a box) of the colour
// at its distance.
void FillFromFocus(Graphics& g, const Fill& fill, const RectF& rect, const GraphicsPath* clip) {
    constexpr int kBands = 48;
    // The clip set here would otherwise stay in force for whatever is drawn next.
    const GraphicsState state = g.Save();
    if (clip) g.SetClip(clip, CombineModeIntersect);
    else g.IntersectClip(rect);
    const float fx = rect.X + fill.focusX * rect.Width, fy = rect.Y + fill.focusY * rect.Height;
    const float left = fx - rect.X, right = rect.X + rect.Width - fx, top = fy - rect.Y, bottom = rect.Y + rect.Height - fy;
    SolidBrush outside(StopColour(fill.stops, 1));
    g.FillRectangle(&outside, rect);
    // The distance from the focus to the farthest corner, so that the outermost circle covers the
    // box. With the focus in the middle of a box of 60 by 80 it is the root of 30² + 40², that is
    // 50.
    const float radius = std::sqrt(std::max(left, right) * std::max(left, right) + std::max(top, bottom) * std::max(top, bottom));
    // The largest band goes first because each smaller one is painted over it; the other way round
    // only the outermost would be seen.
    for (int i = kBands; i >= 1; --i) {
        const float t = float(i) / kBands;
        SolidBrush brush(StopColour(fill.stops, t));
        if (fill.path == GradientPath::Circle) {
            g.FillEllipse(&brush, RectF{fx - t * radius, fy - t * radius, 2 * t * radius, 2 * t * radius});
        } else {
            // At t = 1 this is the box itself; for smaller t each side draws in towards the focus
            // in proportion to its own distance.
            g.FillRectangle(&brush, RectF{fx - t * left, fy - t * top, t * (left + right), t * (top + bottom)});
        }
    }
    g.Restore(state);
}

// Fills `clip` when there is one, otherwise the whole rectangle. Pictures and gradients are still
// laid out over `rect`, so a shape shows the portion that falls within its outline. A picture that
// does not decode, or a kind not handled here, paints nothing.
void FillBox(Graphics& g, const Fill& fill, const RectF& rect, const GraphicsPath* clip) {
    if (fill.kind == FillKind::Solid) {
        SolidBrush brush(Color{fill.argb});
        if (clip) g.FillPath(&brush, clip);
        else g.FillRectangle(&brush, rect);
    } else if (fill.kind == FillKind::Picture && fill.picture) {
        auto image = Decoded(fill.picture);
        if (!image) return;
        const GraphicsState state = g.Save();
        if (clip) g.SetClip(clip, CombineModeIntersect);
        DrawPicture(g, *image, rect, fill.crop);
        g.Restore(state);
    } else if (fill.kind == FillKind::Gradient && !fill.stops.empty() && rect.Width > 0 && rect.Height > 0) {
        if (fill.path == GradientPath::Linear) FillLinear(g, fill, rect, clip);
        else FillFromFocus(g, fill, rect, clip);
    }
}

void Stroke(Graphics& g, const Outline& line, const GraphicsPath& path, float scale) {
    if (!line.visible) return;
    // At least one pixel wide, so thin lines do not fade at small scales: 0.75 points at scale 0.5
    // would be 0.375 pixels and is drawn as 1.
    Pen pen(Color{line.argb}, std::max(1.0f, line.width * scale));
    pen.SetDashStyle(Dash(line.dash));
    // The tail is the end of the path and the head its start; every type other than "none" gets
    // the same arrow.
    if (line.tailType != "none") pen.SetEndCap(LineCapArrowAnchor);
    if (line.headType != "none") pen.SetStartCap(LineCapArrowAnchor);
    g.DrawPath(&pen, &path);
}

// An underline beneath a run's letters on one line, from `x0` to `x1` (points), at its baseline.
void Underline(Graphics& g, const Run& run, float x0, float x1, float baseline, float scale) {
    if (x1 <= x0) return;
    // A sixteenth of the letter size, but no less than a pixel: size 24 at scale 2 gives 3. The
    // bar is centred a tenth of the size below the baseline, here 2.4 points.
    const float thickness = std::max(1.0f, run.size * scale / 16);
    SolidBrush brush(Color{run.argb});
    g.FillRectangle(&brush, RectF{x0 * scale, (baseline + run.size * 0.1f) * scale - thickness / 2, (x1 - x0) * scale, thickness});
}

// LayoutText places the text in points, and each piece points back to a stretch of one run by
// paragraph, run and offset. Letters are drawn from the run's own style, then underlines piece by
// piece, and the bullets last.
void DrawText(Graphics& g, const TextBody& text, const Box& box, float scale) {
    if (!text.HasText()) return;
    const PlacedText placed = LayoutText(text, box);
    std::unique_ptr<TextMeasure> measure;
    for (size_t i = 0; i < placed.pieces.size(); ++i) {
        const PlacedText::Piece& piece = placed.pieces[i];
        const Run& run = text.paragraphs[piece.paragraph].runs[piece.run];
        const std::wstring part = run.text.substr(piece.start, piece.length);
        Run look = run;
        look.underline = false;  // drawn below, in one stroke along the line
        const auto font = RunFont(look, part, scale);
        SolidBrush brush(Color{run.argb});
        g.DrawString(part.c_str(), int(part.size()), font.get(), PointF{piece.x * scale, TextTop(*font, piece.baseline * scale)},
                     StringFormat::GenericTypographic(), &brush);
        if (!run.underline) continue;
        // Blanks ending the line are not underlined.
        const bool lineEnds = i + 1 == placed.pieces.size() || placed.pieces[i + 1].y != piece.y;
        float width = piece.width;
        const size_t kept = part.find_last_not_of(L' ');
        // For "ab  " kept is 1 and only "ab" is measured. For a piece of blanks alone kept is
        // npos, kept + 1 wraps to 0, and the width becomes 0, which Underline skips.
        if (lineEnds && kept + 1 < part.size()) {
            // Created at the first piece that needs it and shared by the rest, as most text has no
            // underlined blanks at a line's end.
            if (!measure) measure = std::make_unique<TextMeasure>();
            width = kept == std::wstring::npos ? 0 : measure->Advance(run, part.substr(0, kept + 1));
        }
        Underline(g, run, piece.x, piece.x + width, piece.baseline, scale);
    }
    for (const PlacedText::Mark& mark : placed.bullets) {
        const Paragraph& para = text.paragraphs[mark.paragraph];
        // Type 2 shows the paragraph's index in the text body plus one, so index 2 reads "3.";
        // other types show their character, or U+2022 when none is set.
        const std::wstring symbol = para.bullet.type == 2 ? std::to_wstring(mark.paragraph + 1) + L"."
                                                          : std::wstring(1, para.bullet.character ? para.bullet.character : L'\x2022');
        // The bullet takes its look from the first run, so a paragraph with a mark must have one.
        // Size, font and colour then come from the bullet itself.
        Run bulletRun = para.runs.front();
        bulletRun.size = para.bullet.size;
        bulletRun.underline = bulletRun.italic = false;  // a bullet stands upright, as LibreOffice draws it
        bulletRun.latin = para.bullet.font.empty() ? bulletRun.latin : para.bullet.font;
        const auto font = RunFont(bulletRun, symbol, scale);
        SolidBrush brush(Color{para.bullet.argb});
        // A mark placed left of the box, as a hanging indent can do, is moved to the box's edge.
        const float x = std::max(box.x, mark.x);
        // On the line's baseline, as the text beside it.
        g.DrawString(symbol.c_str(), int(symbol.size()), font.get(), PointF{x * scale, TextTop(*font, mark.baseline * scale)},
                     StringFormat::GenericTypographic(), &brush);
    }
}

// The width of `span` grid columns from column `first`.
float SpanWidth(const Shape& table, size_t first, int span) {
    float w = 0;
    // A span that runs past the last column is cut there.
    for (size_t c = first; c < first + size_t(span) && c < table.columnWidths.size(); ++c) w += table.columnWidths[c];
    return w;
}

// The sides of a cell that have a line: left, top, right, bottom.
void CellBorders(Graphics& g, const TableCell& cell, const RectF& r, float scale) {
    // The corners start and end at the bottom left, so side i runs from corner i to corner i + 1,
    // which matches the order of cell.borders.
    const PointF corners[5] = {{r.X, r.Y + r.Height}, {r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
    for (int i = 0; i < 4; ++i) {
        const Outline& side = cell.borders[i];
        if (!side.visible) continue;
        Pen pen(Color{side.argb}, std::max(1.0f, side.width * scale));
        g.DrawLine(&pen, corners[i].X, corners[i].Y, corners[i + 1].X, corners[i + 1].Y);
    }
}

// Places cells by adding up column widths and the grown row heights, so a table can end below
// shape.box.
void DrawTable(Graphics& g, const Shape& shape, float scale) {
    const std::vector<float> heights = TableRowHeights(shape);
    float y = shape.box.y;
    for (size_t r = 0; r < shape.cells.size(); ++r) {
        float x = shape.box.x;
        for (size_t c = 0; c < shape.cells[r].size(); ++c) {
            const TableCell& cell = shape.cells[r][c];
            const float w = SpanWidth(shape, c, cell.columnSpan);
            float h = 0;
            for (size_t k = r; k < r + size_t(cell.rowSpan) && k < heights.size(); ++k) h += heights[k];
            // Merged cells draw nothing, since the spanning cell already covers them, but they
            // still advance x; otherwise the cells after them would shift left.
            if (!cell.merged) {
                const Box box{x, y, w, h};
                FillBox(g, cell.fill, Rect(box, scale), nullptr);
                CellBorders(g, cell, Rect(box, scale), scale);
                DrawText(g, cell.text, box, scale);
            }
            x += c < shape.columnWidths.size() ? shape.columnWidths[c] : 0;
        }
        y += r < heights.size() ? heights[r] : 0;
    }
}

// Embedded objects, and charts whose part cannot be read, have no drawing of their own here: their frame
// stands in their place.
void DrawFrame(Graphics& g, const Shape& shape, float scale) {
    SolidBrush brush(Color{0xFFF2F2F2});
    g.FillRectangle(&brush, Rect(shape.box, scale));
    Pen pen(Color{0xFF808080}, std::max(1.0f, 0.75f * scale));
    g.DrawRectangle(&pen, Rect(shape.box, scale));
}

}  // namespace

// Row heights in points, grown where text needs more room and not reduced below the stored ones.
// Rows without a stored height start at 0.
std::vector<float> TableRowHeights(const Shape& table) {
    std::vector<float> heights = table.rowHeights;
    heights.resize(table.cells.size(), 0);
    for (size_t r = 0; r < table.cells.size(); ++r)
        for (size_t c = 0; c < table.cells[r].size(); ++c) {
            const TableCell& cell = table.cells[r][c];
            // Cells spanning several rows are left out, because their text does not belong to one
            // row.
            if (cell.merged || cell.rowSpan != 1 || !cell.text.HasText()) continue;
            const PlacedText placed = LayoutText(cell.text, Box{0, 0, SpanWidth(table, c, cell.columnSpan), heights[r]});
            float bottom = 0;
            for (const PlacedText::Piece& piece : placed.pieces) bottom = std::max(bottom, piece.y + piece.lineHeight);
            // The text is laid out from y = 0, so `bottom` is a height: a row of 20 whose text
            // ends at 27 with a bottom inset of 3 grows to 30. The cap keeps an extreme layout
            // from giving an unbounded row.
            heights[r] = std::max(heights[r], std::min(bottom + cell.text.insetBottom, 1e6f));
        }
    return heights;
}

void DrawShape(Graphics& g, const Shape& shape, float scale) {
    const GraphicsState state = g.Save();
    if (shape.rotation != 0) {
        const float cx = (shape.box.x + shape.box.w / 2) * scale, cy = (shape.box.y + shape.box.h / 2) * scale;
        // Moves the origin to the box's centre, turns, and moves back, so the centre stays in
        // place. A group's children are drawn under the same transform and turn with it, until
        // Restore ends it.
        g.TranslateTransform(cx, cy);
        g.RotateTransform(shape.rotation);
        g.TranslateTransform(-cx, -cy);
    }
    switch (shape.type) {
        case kGroup:
            for (const Shape& child : shape.children) DrawShape(g, child, scale);
            break;
        case kPicture:
        case kLinkedPicture:
            if (shape.mediaFrame) {
                // A film's or a sound's picture stands on the dark ground its player shows until it plays
                // (a poster frame with see-through parts shows it), as presentation programs draw it.
                SolidBrush ground(Color{kMediaGround});
                g.FillRectangle(&ground, Rect(shape.box, scale));
            }
            // A picture that cannot be decoded is left out, while the ground and the outline are
            // still drawn.
            if (auto image = Decoded(shape.picture)) DrawPicture(g, *image, Rect(shape.box, scale), shape.crop);
            if (shape.line.visible) {
                Figure box{{{shape.box.x, shape.box.y}, {shape.box.x + shape.box.w, shape.box.y},
                            {shape.box.x + shape.box.w, shape.box.y + shape.box.h}, {shape.box.x, shape.box.y + shape.box.h}}};
                Stroke(g, shape.line, *MakePath({box}, scale, false), scale);
            }
            break;
        case kTable:
            DrawTable(g, shape, scale);
            break;
        case kChart:
            if (shape.chart) DrawChart(g, shape, *shape.chart, scale);
            else DrawFrame(g, shape, scale);
            break;
        case kEmbedded:
            DrawFrame(g, shape, scale);
            break;
        default: {
            const std::vector<Figure> figures = ShapeFigures(shape);
            // Fill, outline and text go in this order, each over the one before. The two paths are
            // built apart because the filled and the stroked figures can differ.
            const auto fillPath = MakePath(figures, scale, true);
            FillBox(g, shape.fill, Rect(shape.box, scale), fillPath.get());
            Stroke(g, shape.line, *MakePath(figures, scale, false), scale);
            if (shape.hasTextFrame) DrawText(g, shape.text, shape.box, scale);
        }
    }
    g.Restore(state);
}

void DrawBackground(Graphics& g, const Slide& slide, const Deck& deck, float scale) {
    const RectF page{0, 0, deck.width * scale, deck.height * scale};
    // White lies under everything, so a missing or partly transparent background does not show
    // what the bitmap held.
    SolidBrush white(Color{0xFFFFFFFF});
    g.FillRectangle(&white, page);
    FillBox(g, slide.background, page, nullptr);
    for (const Shape& shape : slide.underlay) DrawShape(g, shape, scale);
}

void DrawSlide(Graphics& g, const Slide& slide, const Deck& deck, float scale) {
    DrawBackground(g, slide, deck, scale);
    for (const Shape& shape : slide.shapes) DrawShape(g, shape, scale);
}

PictureCanvas::PictureCanvas() = default;
PictureCanvas::~PictureCanvas() = default;

// Gives a bitmap of this size over pixels_, which grows but does not shrink: 100 by 50 after 200
// by 100 uses the first 5,000 of 20,000 pixels. Old contents may remain, so the caller must clear
// them. The reference holds until a call with another size.
Bitmap& PictureCanvas::Of(int width, int height) {
    if (!bitmap_ || width != width_ || height != height_) {
        const size_t needed = size_t(width) * size_t(height);
        // The bitmap points into pixels_, and resizing may move that memory, so it has to go
        // first.
        bitmap_.reset();
        if (pixels_.size() < needed) pixels_.resize(needed);
        // Premultiplied pixels are the painter's own: nothing is converted while drawing or writing.
        bitmap_ = std::make_unique<Bitmap>(width, height, width * 4, PixelFormat32bppPARGB,
                                           reinterpret_cast<BYTE*>(pixels_.data()));
        width_ = width, height_ = height;
    }
    return *bitmap_;
}

namespace {

// The latest picture of each size is kept, for as many sizes (the latest used) as fit these.
constexpr size_t kKeptSizes = 16;
constexpr size_t kKeptBytes = size_t(64) << 20;

// Compares row by row, leaving out any padding between the rows; `kept` has none. It must hold a
// picture of the same width and height, which PngOf ensures by matching the size first.
bool SamePixels(const std::vector<uint8_t>& kept, const uint8_t* rows, int width, int height, int stride) {
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        if (std::memcmp(kept.data() + size_t(y) * rowBytes, rows + ptrdiff_t(y) * stride, rowBytes) != 0) return false;
    return true;
}

}  // namespace

// recent_ holds one entry for each size, the latest used first. Unchanged pixels return the stored
// PNG without encoding; changed ones overwrite the entry of that size. The reference points into
// recent_, so it must be used before the next call.
const std::vector<uint8_t>& PictureCanvas::PngOf(const uint8_t* rows, int width, int height, int stride) {
    auto same = std::find_if(recent_.begin(), recent_.end(), [&](const Encoded& e) { return e.width == width && e.height == height; });
    if (same == recent_.end()) {
        recent_.emplace_back();
        // Adding an entry can move the vector's storage, so the iterator is taken anew.
        same = recent_.end() - 1;
    } else if (SamePixels(same->pixels, rows, width, height, stride)) {
        std::rotate(recent_.begin(), same, same + 1);
        return recent_.front().png;
    }
    std::rotate(recent_.begin(), same, same + 1);
    Encoded& e = recent_.front();
    e.width = width, e.height = height;
    e.png = EncodeFastPng(rows, width, height, stride);
    const size_t rowBytes = size_t(width) * 4;
    // Packed without padding, the form SamePixels expects next time.
    e.pixels.resize(rowBytes * size_t(height));
    for (int y = 0; y < height; ++y) std::memcpy(e.pixels.data() + size_t(y) * rowBytes, rows + ptrdiff_t(y) * stride, rowBytes);
    size_t bytes = 0, keep = 0;
    // The newest entry stays whatever its size; older ones stay until the first that does not fit.
    // At 1920 by 1080 a picture takes 8,294,400 bytes, so eight are kept. Only the raw pixels
    // count towards the limit, not the PNG bytes.
    while (keep < recent_.size() && keep < kKeptSizes && (keep == 0 || bytes + recent_[keep].pixels.size() <= kKeptBytes))
        bytes += recent_[keep++].pixels.size();
    recent_.resize(keep);
    return recent_.front().png;
}

// For a single picture: its canvas ends with the call, so nothing is reused. Use the overload with
// a canvas for a series.
bool WritePng(const std::wstring& path, int width, int height, uint32_t clear, const std::function<void(Graphics&)>& paint) {
    PictureCanvas canvas;
    return WritePng(canvas, path, width, height, clear, paint);
}

bool WritePng(PictureCanvas& canvas, const std::wstring& path, int width, int height, uint32_t clear,
              const std::function<void(Graphics&)>& paint) {
    // Checked before the canvas is touched, because Of allocates width times height pixels.
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    Bitmap& bitmap = canvas.Of(width, height);
    {
        // The Graphics lives in its own block so that it is gone, and its drawing finished, before
        // the pixels are locked.
        Graphics g(&bitmap);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetTextRenderingHint(TextRenderingHintAntiAlias);
        // Wipes the previous picture out of the reused pixels.
        g.Clear(Color{clear});
        paint(g);
    }
    BitmapData data;
    // Written in full because plain Rect names the helper function above.
    const osui::gfx::Rect whole{0, 0, width, height};
    if (bitmap.LockBits(&whole, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok) return false;
    const std::vector<uint8_t>& png = canvas.PngOf(static_cast<const uint8_t*>(data.Scan0), width, height, data.Stride);
    // The PNG lives in the canvas, not in the locked pixels, so they can be released before the
    // file is written.
    bitmap.UnlockBits(&data);
    return !png.empty() && WriteFileBytes(os::ToUtf8(path), png);
}

}  // namespace deck
