/*
 * Builds a presentation slide by slide from calls in page pixels and writes it as a pptx package.
 * Open fixes the slide size and makes the writer; AddSlide hands the previous slide to it and
 * starts an empty one; the Add calls append shapes, and the style, move and turn calls then act on
 * those the last one made. Save writes the last slide and closes the package. slide_, shape_ and
 * first_ count from 1, with 0 for none. Lengths become slide units through Factor(), and bad input
 * is in part reported by the exception Fail throws, in part by a returned 1.
 */
#include "PptExporter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "artbank/TextRes.h"
#include "deckmodel/Writer.h"
#include "groundwork/PathUtil.h"
#include "groundwork/SvgAttr.h"
#include "oscore/Files.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "widgetry/MsgBox.h"

namespace exportline {

namespace {

constexpr UINT kTopmostStopBox = 0x40010;
constexpr float kSlideHeight = 540;  // 7.5 inches
constexpr float kMinSlideSide = 72, kMaxSlideSide = 4032;  // what presentation files allow: 1 to 56 inches
constexpr float kMediaIconSide = 48;
constexpr uint64_t kMaxPictureBytes = 32ull << 20;  // as the deck reader takes them
constexpr uint64_t kMaxMediaBytes = 512ull << 20;
constexpr uint32_t kDefaultFill = 0xFF4472C4, kDefaultLine = 0xFF2F528F;
constexpr int32_t kRoundCap = 2;

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(what);
}

// The incoming colour has red in its lowest byte, the deck has blue there: 0x0000FF with alpha 255
// becomes 0xFFFF0000. Alpha outside 0 to 255 is clamped, so it cannot spill into other bits.
uint32_t ToArgb(uint32_t bgr, int32_t alpha) {
    return (uint32_t(std::clamp(alpha, 0, 255)) << 24) | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

std::string ReadLimited(const wchar_t* path, uint64_t limit) {
    if (!path) Fail("no file");
    const std::string file = os::ToUtf8(path);
    const std::optional<uint64_t> size = os::FileSize(file);
    if (!size || *size > limit || !os::IsFile(file)) Fail("the file cannot be read");
    std::optional<std::string> bytes = os::ReadFileBytes(file);
    if (!bytes) Fail("the file cannot be read");
    return std::move(*bytes);
}

std::shared_ptr<const std::string> ReadPicture(const wchar_t* path) {
    std::string bytes = ReadLimited(path, kMaxPictureBytes);
    // rfind with position 0 is a starts-with test. The content decides, not the file's extension:
    // the leading bytes of a PNG, JPEG, GIF or BMP must be there, and nothing behind them is
    // decoded here.
    const bool picture = bytes.rfind("\x89PNG", 0) == 0 || bytes.rfind("\xFF\xD8", 0) == 0 || bytes.rfind("GIF8", 0) == 0 ||
                         bytes.rfind("BM", 0) == 0;
    if (!picture) Fail("not a picture");
    return std::make_shared<const std::string>(std::move(bytes));
}

// The line end a pen's anchor cap draws (two pen widths long): an arrow head, a disc or a diamond; the
// other caps end the line itself.
std::string LineEndType(int32_t cap) {
    switch (cap) {
        case 18: return "oval";
        case 19: return "diamond";
        case 20: return "triangle";
        default: return "none";
    }
}

deck::Outline DefaultOutline(uint32_t argb) {
    deck::Outline line;
    line.visible = true;
    line.argb = argb;
    return line;
}

// The object's own width and height from the bounding box of the rotated object, page pixels.
struct Unrotated {
    float w = 0, h = 0;
};
// W and H bound a rectangle of w by h turned by t, which in the first quarter turn means W = w cos
// t + h sin t and H = w sin t + h cos t; the code solves these two for w and h. At 30 degrees a
// box of 111.6 by 93.3 gives d = -0.5 and so w = 100, h = 50.
Unrotated UnrotateBox(float W, float H, float degrees, bool circle) {
    float t = degrees / 57.29579f;
    bool exchange = false;
    // Later quarters are brought back into the first. After one or three quarter turns the sides
    // have changed places, so w and h are exchanged at the end: 120 degrees is solved as 30 and
    // then swapped.
    if (t >= 0 && t < 1.570796f) {
    } else if (t >= 1.570796f && t < 3.141592f) {
        t -= 1.570796f;
        exchange = true;
    } else if (t >= 3.141592f && t < 4.712388f) {
        t -= 3.141592f;
    } else {
        t -= 4.712388f;
        exchange = true;
    }
    const float sn = std::sin(t), cs = std::cos(t), d = sn * sn - cs * cs;
    // A circle, and any box at 45 degrees (d = 0: its bounding box is square whatever its sides), takes
    // the side the box gives alone.
    if (circle || std::fabs(d) < 1e-4f) {
        const float side = W / (cs + sn);
        return {side, side};
    }
    Unrotated out{(H * sn - W * cs) / d, (W * sn - H * cs) / d};
    if (exchange) std::swap(out.w, out.h);
    return {std::max(0.0f, out.w), std::max(0.0f, out.h)};
}

std::wstring Attribute(pugi::xml_node node, const char* name) {
    return os::FromUtf8(node.attribute(name).value());
}

std::wstring Replaced(std::wstring text, const std::wstring& marker, const std::wstring& by) {
    for (size_t at = text.find(marker); at != std::wstring::npos; at = text.find(marker, at + by.size()))
        text.replace(at, marker.size(), by);
    return text;
}

// A run's text as shown: the markers turned back. The text control keeps each of its runs between two
// '#' marks ("#abc#"); only such a pair, in the text control's own element, is dropped, so that a '#'
// of the text itself ("#1", "C#") stays.
std::wstring RunText(std::wstring raw, bool editorElement) {
    if (editorElement && raw.size() >= 2 && raw.front() == L'#' && raw.back() == L'#') raw = raw.substr(1, raw.size() - 2);
    // With the outer marks gone, "#a#Enter1010b#" has become "a#Enter1010b"; it leaves here as
    // "a", a carriage return and "b", which ReadTextBody splits into two paragraphs.
    return Replaced(Replaced(Replaced(raw, L"#00112233", L" "), L"#tab1313", L"\t"), L"#Enter1010", L"\r");
}

uint32_t SvgColour(pugi::xml_node node, const char* name) {
    osui::gfx::Color colour{0xFF000000u};
    const std::wstring text = Attribute(node, name);
    // A missing or unreadable colour is opaque black. The alpha of the conversion is overwritten,
    // so text and bullets come out opaque.
    if (text.empty() || !ColorSvg2Gdiplus(text.c_str(), colour, 1.0f)) return 0xFF000000u;
    return colour.Argb | 0xFF000000u;
}

deck::Run ReadRun(pugi::xml_node node, bool plainText) {
    deck::Run run;
    const std::wstring family = Attribute(node, "font-family");
    if (!family.empty()) (node.attribute("font-charset").as_int() == 134 ? run.eastAsian : run.latin) = family;
    const float size = node.attribute("font-size").as_float(18);
    // Sizes in a plain text element are scaled by 0.72, so the default 18 becomes 12.96; those of
    // a "textimage" element are taken as they are.
    run.size = std::clamp(plainText ? size * 0.72f : size, 1.0f, 4000.0f);
    run.italic = Attribute(node, "font-style") == L"italic";
    run.bold = Attribute(node, "font-weight") == L"bold";
    run.underline = Attribute(node, "text-decoration") == L"underline";
    run.argb = SvgColour(node, "fill");
    return run;
}

// A number attribute within its bounds; 0 when missing or not a number.
float Number(pugi::xml_node node, const char* name, float low, float high) {
    const float value = node.attribute(name).as_float(0);
    // The finite test is needed beside the bounds because std::clamp lets NaN through unchanged.
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

// The code is the place in the list counted from 1, so "center" is 2 and "JustifyLow" 7. The names
// are case-sensitive, and an unknown or missing one means left.
int AlignmentCode(const std::wstring& name) {
    static const wchar_t* names[] = {L"left", L"center", L"right", L"Justify", L"Distribute", L"ThaiDistribute", L"JustifyLow"};
    for (int i = 0; i < 7; ++i)
        if (name == names[i]) return i + 1;
    return 1;
}

void ReadParagraphFormat(pugi::xml_node node, deck::Paragraph& paragraph) {
    paragraph.align = AlignmentCode(Attribute(node, "justification"));
    // Levels and indents come with the importer's paragraphs; the text control writes none.
    paragraph.level = std::clamp(node.attribute("level").as_int(0), 0, 8);
    paragraph.marginLeft = Number(node, "margin-left", 0, 4032);
    paragraph.indent = Number(node, "indent", -4032, 4032);
    deck::Bullet& bullet = paragraph.bullet;
    bullet.type = 0;
    if (Attribute(node, "bullet-visible") != L"visible") return;
    bullet.type = node.attribute("bullet-id").as_int() == 2 ? 2 : 1;
    bullet.useTextColour = Attribute(node, "bullet-textcolor") == L"usetextcolor";
    bullet.font = Attribute(node, "bullet-name");
    bullet.size = node.attribute("bullet-fontsize").as_float(0);
    bullet.character = wchar_t(node.attribute("bullet-character").as_int());
    bullet.argb = SvgColour(node, "bullet-fill");
}

// Runs are the innermost elements of a paragraph element (lines in between).
void CollectRuns(pugi::xml_node node, std::vector<pugi::xml_node>& runs) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // An element with element children is only a wrapper: its children are walked in document
        // order, and text standing directly in it is not taken.
        if (child.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) CollectRuns(child, runs);
        else runs.push_back(child);
    }
}

// The runs appended one after the other; a carriage return starts the next paragraph, and the
// paragraph elements give the paragraphs their format by number.
deck::TextBody ReadTextBody(pugi::xml_node text, bool plainText) {
    deck::TextBody body;
    // One paragraph exists from the start, so back() is valid below, and a text without runs still
    // gives a body with one empty paragraph.
    body.paragraphs.resize(1);
    std::vector<pugi::xml_node> paragraphs;
    for (pugi::xml_node p = text.first_child(); p; p = p.next_sibling())
        if (p.type() == pugi::node_element) paragraphs.push_back(p);
    for (pugi::xml_node p : paragraphs) {
        std::vector<pugi::xml_node> runs;
        CollectRuns(p, runs);
        for (pugi::xml_node node : runs) {
            const deck::Run style = ReadRun(node, plainText);
            const std::wstring whole = RunText(os::FromUtf8(node.text().get()), plainText);
            size_t start = 0;
            while (true) {
                // Behind the last carriage return find gives npos, which min turns into the end of
                // the text. Two carriage returns between "ab" and "c" make three paragraphs, the
                // middle one without runs; its end field still keeps the run's style.
                const size_t end = std::min(whole.find(L'\r', start), whole.size());
                if (end > start) {
                    deck::Run run = style;
                    run.text = whole.substr(start, end - start);
                    body.paragraphs.back().runs.push_back(std::move(run));
                }
                if (end == whole.size()) break;
                body.paragraphs.back().end = style;
                body.paragraphs.emplace_back();
                start = end + 1;
            }
            body.paragraphs.back().end = style;
        }
    }
    // Text paragraphs come from carriage returns alone, not from the paragraph elements. The
    // format of element i goes to paragraph i, and whatever is left over on either side is passed
    // by.
    for (size_t i = 0; i < paragraphs.size() && i < body.paragraphs.size(); ++i) ReadParagraphFormat(paragraphs[i], body.paragraphs[i]);
    return body;
}

// The picture the media is shown as: a dark tile with a white play mark.
std::shared_ptr<const std::string> MediaIcon() {
    osui::gfx::Bitmap bitmap(64, 64, osui::gfx::PixelFormat32bppARGB);
    {
        osui::gfx::Graphics g(&bitmap);
        g.Clear(osui::gfx::Color{0xFF505050u});
        osui::gfx::SolidBrush white(osui::gfx::Color{0xFFFFFFFFu});
        const osui::gfx::PointF mark[] = {{22, 16}, {50, 32}, {22, 48}};
        g.FillPolygon(&white, mark, 3);
    }
    std::vector<uint8_t> bytes;
    bitmap.Save(bytes, &osui::gfx::EncoderPng());
    return std::make_shared<const std::string>(bytes.begin(), bytes.end());
}

bool IsAudio(const std::string& extension) {
    // Anything not listed, an empty extension included, counts as video in AddMedia. Entries must
    // be lower case and without a dot, as LowerExtension returns them.
    static const char* audio[] = {"mp3", "wav", "wma", "m4a", "ogg", "mid", "midi", "aac", "flac"};
    return std::find(std::begin(audio), std::end(audio), extension) != std::end(audio);
}

std::string LowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

}  // namespace

void CPPTExporter::Release() {
    if (!pending_.empty()) os::DeleteFileAt(pending_);
    delete this;
}

float CPPTExporter::Factor() const {
    // Slide units for one page pixel. A page of 1920 by 1080 gets a slide 960 wide, so the factor
    // is 0.5; without a page width it is 1.
    return pageWidth_ > 0 ? deck_.width / pageWidth_ : 1.0f;
}

deck::Slide& CPPTExporter::PreparedSlide() {
    // Without a chosen slide the last one is taken and stays chosen; an empty presentation throws.
    // The returned reference is valid only until deck_.slides grows.
    if (slide_ == 0) slide_ = deck_.slides.size();
    if (slide_ == 0) Fail("the presentation has no slide");
    return deck_.slides[slide_ - 1];
}

deck::Shape* CPPTExporter::CurrentShape() {
    if (slide_ == 0 || shape_ == 0) return nullptr;
    std::vector<deck::Shape>& shapes = deck_.slides[slide_ - 1].shapes;
    // A slide handed to the writer is emptied, so a number left from it can point past the end;
    // that counts as no current shape.
    return shape_ <= shapes.size() ? &shapes[shape_ - 1] : nullptr;
}

deck::Shape& CPPTExporter::RequireShape() {
    deck::Shape* shape = CurrentShape();
    if (!shape) Fail("no current shape");
    return *shape;
}

// The shapes the last operation made: one, or both lines of a three-point stroke.
std::vector<deck::Shape*> CPPTExporter::CurrentShapes() {
    std::vector<deck::Shape*> out;
    if (!CurrentShape()) return out;
    std::vector<deck::Shape>& shapes = deck_.slides[slide_ - 1].shapes;
    // Both ends are included: first_ 4 and shape_ 5 give the two lines of a stroke. The pointers
    // lead into the slide's vector and must not be kept across an AddShape.
    for (size_t i = std::min(first_, shape_); i <= shape_; ++i) out.push_back(&shapes[i - 1]);
    return out;
}

std::vector<deck::Shape*> CPPTExporter::RequireShapes() {
    std::vector<deck::Shape*> shapes = CurrentShapes();
    if (shapes.empty()) Fail("no current shape");
    return shapes;
}

deck::Shape& CPPTExporter::AddShape(deck::Shape shape) {
    deck::Slide& slide = PreparedSlide();
    slide.shapes.push_back(std::move(shape));
    // The new shape becomes the only current one; an operation that makes more has to widen the
    // range afterwards by lowering first_, as AddStroke does. The returned reference ends with the
    // next AddShape on the slide, which may move the vector.
    shape_ = first_ = slide.shapes.size();
    return slide.shapes.back();
}

int32_t CPPTExporter::Open(const wchar_t* path, SIZE pageSize) {
    Init();
    if (open_) return 0;
    if (!path || pageSize.cx < 1 || pageSize.cy < 1) return 1;
    const std::string target = os::ToUtf8(path);
    const std::filesystem::path file(target);
    // Only the package format is written; an older binary ".ppt" target is refused like a folder that
    // cannot be written.
    pending_ = (file.parent_path() / ("~$" + file.filename().string())).string();
    // Saving an empty deck under the name "~$" plus the target's file name tests whether the
    // folder can be written before any slide is built. On failure pending_ is cleared, so Release
    // has nothing to delete, and a message box reports it.
    if (LowerExtension(target) != "pptx" || !deck::SaveDeckFile(deck::Deck{}, pending_)) {
        pending_.clear();
        QvMessageBox(GetText(L"ExportOpenFileErrorTip").c_str(), QuorvelUtil::FS::GetAppName().c_str(), kTopmostStopBox);
        return 1;
    }
    pageWidth_ = float(pageSize.cx);
    pageHeight_ = float(pageSize.cy);
    deck_.height = kSlideHeight;
    deck_.width = std::clamp(kSlideHeight * pageWidth_ / pageHeight_, kMinSlideSide, kMaxSlideSide);
    target_ = target;
    writer_ = std::make_unique<deck::DeckFileWriter>(target_);
    open_ = true;
    return 0;
}

void CPPTExporter::WriteFinishedSlide() {
    if (!writer_ || deck_.slides.empty()) return;
    writer_->AddSlide(deck_.slides.back());
    // The emptied slide stays in the list: its shapes and pictures are let go, while the slide
    // count, and with it the numbers AddSlide gives out, goes on rising.
    deck_.slides.back() = deck::Slide{};
}

// Written beside the target and put in its place whole: 1 when it could not be written.
int32_t CPPTExporter::Save() {
    if (!open_) return 0;
    try {
        WriteFinishedSlide();
        const bool saved = writer_ && writer_->Close(deck_.width, deck_.height);
        writer_.reset();
        return saved ? 0 : 1;
    } catch (const std::bad_alloc&) {
        return 1;  // a presentation too large to be put together in memory is not written
    }
}

int32_t CPPTExporter::SetOption(int32_t officeVersion) {
    officeVersion_ = officeVersion;
    return 0;
}

int32_t CPPTExporter::AddSlide(int32_t* number) {
    WriteFinishedSlide();
    deck_.slides.emplace_back();
    slide_ = deck_.slides.size();
    // No shape is current on a new slide, so a move or turn before the first Add call throws
    // instead of reaching back to the slide before.
    shape_ = first_ = 0;
    if (number) *number = int32_t(slide_);
    return 0;
}

int32_t CPPTExporter::SetBackgroundColor(uint32_t colour, float transparency) {
    if (slide_ == 0 && deck_.slides.empty()) return 1;
    deck::Fill& fill = PreparedSlide().background;
    fill.kind = deck::FillKind::Solid;
    const float t = std::isfinite(transparency) ? std::clamp(transparency, 0.0f, 1.0f) : 0.0f;
    fill.argb = ToArgb(colour, int32_t(std::lround((1 - t) * 255)));
    return 0;
}

int32_t CPPTExporter::SetBackgroundPicture(const wchar_t* path, int32_t) {
    deck::Fill& fill = PreparedSlide().background;
    // A bad file throws here, before kind changes, so the old background stays as it was.
    fill.picture = ReadPicture(path);
    fill.kind = deck::FillKind::Picture;
    return 0;
}

int32_t CPPTExporter::Rotate(float degrees) {
    // The sum is kept below a full turn, 350 + 20 giving 10. An angle that is not finite changes
    // nothing, but a missing shape still throws.
    for (deck::Shape* shape : RequireShapes())
        if (std::isfinite(degrees)) shape->rotation = float(std::fmod(double(shape->rotation) + degrees, 360.0));
    return 0;
}

int32_t CPPTExporter::Scale(float x, float y, int32_t origin) {
    if (x == 1 && y == 1) return 0;
    const std::vector<deck::Shape*> shapes = RequireShapes();
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    // Origin 1 holds the left and top edges, 2 the right and bottom, anything else the centre.
    // Doubling a box at x 100 with width 50 about its centre grows it by 50 and moves x to 75. A
    // negative factor counts by its size and does not mirror.
    const float share = origin == 1 ? 0.0f : origin == 2 ? 1.0f : 0.5f;  // of the growth taken on the left and top
    for (deck::Shape* shape : shapes) {
        deck::Box& box = shape->box;
        const float w = box.w * std::fabs(x), h = box.h * std::fabs(y);
        box.x -= (w - box.w) * share;
        box.y -= (h - box.h) * share;
        box.w = w;
        box.h = h;
    }
    return 0;
}

int32_t CPPTExporter::MoveBy(int32_t dx, int32_t dy) {
    const float s = Factor(), x = s * float(dx), y = s * float(dy);
    if (x == 0 && y == 0) return 0;
    for (deck::Shape* shape : RequireShapes()) {
        shape->box.x += x;
        shape->box.y += y;
    }
    return 0;
}

int32_t CPPTExporter::SetLineStyle(ShapeLineInfo line) {
    if (line.apply != 1) return 0;
    if (slide_ == 0 && deck_.slides.empty()) return 0;  // settings that cannot be made are ignored
    deck::Slide& slide = PreparedSlide();
    // Without a current shape the slide's last one is taken and stays current, so a later fill,
    // move or turn reaches it too.
    if (!CurrentShape() && !slide.shapes.empty()) shape_ = first_ = slide.shapes.size();
    // The width is in page pixels like every other length, so the line keeps its weight beside the
    // rest of the slide.
    const float width = std::min(Factor() * float(std::max(line.width, 0)), 1584.0f);
    for (deck::Shape* shape : CurrentShapes()) {
        shape->line.visible = true;
        shape->line.width = width;
        shape->line.argb = ToArgb(line.colour, line.alpha);
        shape->line.dash = "solid";
        shape->line.headType = LineEndType(line.startCap);
        shape->line.tailType = LineEndType(line.endCap);
        shape->line.headLength = shape->line.tailLength = "sm";
        shape->line.roundCaps = line.startCap == kRoundCap || line.endCap == kRoundCap;
    }
    return 0;
}

int32_t CPPTExporter::SetFillStyle(ShapeFillInfo fill) {
    if (fill.apply != 1) return 0;
    for (deck::Shape* shape : CurrentShapes()) {
        shape->fill.kind = deck::FillKind::Solid;
        shape->fill.argb = ToArgb(fill.colour, fill.alpha);
    }
    return 0;
}

int32_t CPPTExporter::AddAutoShape(const ShapeRectInfo& info, const char* preset, bool circle) {
    const float s = Factor();
    const float W = float(info.right - info.left), H = float(info.bottom - info.top);
    deck::Shape shape;
    shape.preset = preset;
    shape.autoShapeType = circle || std::string_view(preset) == "ellipse" ? deck::kShapeOval : deck::kShapeRectangle;
    if (info.angle == 0 || !std::isfinite(info.angle)) {
        shape.box = circle ? deck::Box{s * info.left, s * info.top, s * W, s * W}
                           : deck::Box{s * info.left, s * info.top, s * W, s * H};
    } else {
        // The angle serves only to win back the object's own size around the same centre. The turn
        // itself is not stored here: the shape stands upright until Rotate is called.
        const Unrotated own = UnrotateBox(W, H, info.angle, circle);
        const float cx = float((info.left + info.right) / 2), cy = float((info.top + info.bottom) / 2);
        shape.box = circle ? deck::Box{s * cx - s * own.w / 2, s * cy - s * own.h / 2, s * own.w, s * own.h}
                           : deck::Box{s * (cx - own.w / 2), s * (cy - own.h / 2), s * own.w, s * own.h};
    }
    shape.fill.kind = deck::FillKind::Solid;
    shape.fill.argb = kDefaultFill;
    shape.line = DefaultOutline(kDefaultLine);
    AddShape(std::move(shape));
    return CurrentShape() ? 0 : 1;
}

namespace {

// A freeform of one figure of lines through the given slide points, the box around them. A polyline
// that ends where it began is closed and filled; a pen stroke stays open.
deck::Shape Freeform(const std::vector<osui::gfx::PointF>& points, bool stroke) {
    float left = points[0].X, top = points[0].Y, right = left, bottom = top;
    for (const osui::gfx::PointF& p : points) {
        left = std::min(left, p.X);
        top = std::min(top, p.Y);
        right = std::max(right, p.X);
        bottom = std::max(bottom, p.Y);
    }
    deck::Shape shape;
    shape.type = deck::kFreeform;
    shape.preset.clear();
    shape.autoShapeType = deck::kShapeOther;
    shape.box = {left, top, right - left, bottom - top};
    deck::GeometryPath path;
    path.w = shape.box.w;
    path.h = shape.box.h;
    auto command = [&](deck::PathCommand::Op op, size_t from, size_t count) {
        deck::PathCommand c{op};
        for (size_t i = 0; i < count; ++i) {
            // Path coordinates count from the box's top left corner: a point at 30, 40 in a box at
            // 10, 10 is stored as 20, 30.
            c.v[2 * i] = points[from + i].X - left;
            c.v[2 * i + 1] = points[from + i].Y - top;
        }
        path.commands.push_back(c);
    };
    command(deck::PathCommand::Move, 0, 1);
    for (size_t i = 1; i < points.size(); ++i) command(deck::PathCommand::Line, i, 1);
    // Comparing floats for equality works here because both ends went through the same
    // multiplication: equal page points give equal slide points. At least three points are needed,
    // so two equal points do not count as a closed figure.
    const bool closed = !stroke && points.size() > 2 && points.front().X == points.back().X && points.front().Y == points.back().Y;
    if (closed) path.commands.push_back(deck::PathCommand{deck::PathCommand::Close});
    path.filled = closed;
    shape.custom.push_back(std::move(path));
    shape.fill.kind = closed ? deck::FillKind::Solid : deck::FillKind::None;
    shape.fill.argb = kDefaultFill;
    shape.line = DefaultOutline(kDefaultLine);
    return shape;
}

}  // namespace

int32_t CPPTExporter::AddPolyline(int32_t count, const POINT* points) {
    if (count < 1 || !points) Fail("no points");
    const float s = Factor();
    std::vector<osui::gfx::PointF> scaled;
    scaled.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) scaled.push_back({s * float(points[i].x), s * float(points[i].y)});
    AddShape(Freeform(scaled, false));
    return CurrentShape() ? 0 : 1;
}

void CPPTExporter::AddLine(float x1, float y1, float x2, float y2) {
    deck::Shape shape;
    shape.type = deck::kLine;
    shape.preset = "line";
    shape.autoShapeType = deck::kShapeOther;
    shape.box = {std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
    // The box loses the direction, so the flips carry it: a line from 30, 10 to 10, 40 gives a box
    // at 10, 10 of 20 by 30 with flipH alone set. Without it the line would run along the other
    // diagonal.
    shape.flipH = x2 < x1;
    shape.flipV = y2 < y1;
    shape.line = DefaultOutline(kDefaultFill);
    AddShape(std::move(shape));
}

int32_t CPPTExporter::AddStroke(ShapeRectInfo, int32_t count, const POINT* points) {
    if (count <= 0 || !points) return 0;
    const float s = Factor();
    auto at = [&](int32_t i) { return osui::gfx::PointF{s * float(points[i].x), s * float(points[i].y)}; };
    if (count == 1) {
        const osui::gfx::PointF p = at(0);
        // A single point becomes a line one unit to the right and one down, so that the dot has a
        // length to be drawn with.
        AddLine(p.X, p.Y, p.X + 1, p.Y + 1);
    } else if (count <= 3) {
        // Each AddLine makes its own line the only current shape, so first_ can be set back only
        // after the loop. Two points give one line and first_ equals shape_; three give two lines,
        // and shape_ 5 then goes with first_ 4.
        for (int32_t i = 0; i + 1 < count; ++i) AddLine(at(i).X, at(i).Y, at(i + 1).X, at(i + 1).Y);
        // The style, move and turn that follow go to both lines, so the whole stroke keeps its look.
        first_ = shape_ - size_t(count - 2);
    } else {
        // The pen draws straight pieces from point to point: the stroke is exported as that polyline,
        // every point kept.
        std::vector<osui::gfx::PointF> scaled;
        scaled.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i) scaled.push_back(at(i));
        AddShape(Freeform(scaled, true));
    }
    return 0;
}

int32_t CPPTExporter::AddPictureFile(ShapeRectInfo box, const wchar_t* path, PictureFormatInfo) {
    // Read first: a file that is missing or no picture throws before a shape is added.
    std::shared_ptr<const std::string> picture = ReadPicture(path);
    if (AddAutoShape(box, "rect", false) != 0) return 1;
    deck::Shape& shape = RequireShape();
    // AddAutoShape is used for the placing; the fill and outline it gave are taken off again so
    // that the picture stands alone.
    shape.type = deck::kPicture;
    shape.fill = {};
    shape.line = {};
    shape.picture = std::move(picture);
    return 0;
}

int32_t CPPTExporter::AddMedia(ShapeRectInfo box, const wchar_t* path) {
    // The file is copied into the presentation when it is saved, a piece at a time: it is only looked at
    // here.
    const std::string file = path ? os::ToUtf8(path) : std::string();
    const std::optional<uint64_t> size = os::FileSize(file);
    if (!size || *size > kMaxMediaBytes || !os::IsFile(file)) Fail("the file cannot be read");
    const float s = Factor();
    deck::Shape shape;
    shape.type = deck::kPicture;
    shape.box = {s * float((box.left + box.right) / 2), s * float((box.top + box.bottom) / 2), kMediaIconSide, kMediaIconSide};
    shape.picture = MediaIcon();
    shape.mediaExtension = LowerExtension(file);
    shape.video = !IsAudio(shape.mediaExtension);
    // Only the path is kept, so the file must stay in place until its slide is written.
    shape.mediaFile = file;
    AddShape(std::move(shape));
    return CurrentShape() ? 0 : 1;
}

int32_t CPPTExporter::AddText(ShapeRectInfo box, const int32_t*, IXmlStream* element) {
    if (!element) return 1;
    const float s = Factor();
    PreparedSlide();
    pugi::xml_document document;
    if (!document.load_string(os::ToUtf8(element->GetXml()).c_str())) return 1;
    const pugi::xml_node text = document.find_node([](pugi::xml_node n) { return bool(n.attribute("class")); });
    const std::string kind = text.attribute("class").value();
    if (kind != "text" && kind != "textimage") return 1;
    deck::Shape shape;
    shape.type = deck::kTextBox;
    shape.box = {s * float(box.left), s * float(box.top), s * float(box.right - box.left), s * float(box.bottom - box.top)};
    shape.line = {};
    shape.hasTextFrame = true;
    // Orientations 1 to 6 are the presentation's own; anything else makes a horizontal box.
    const int orientation = text.attribute("Orientation").as_int(1);
    AddShape(std::move(shape));
    const pugi::xml_node body = text.child("text");
    if (!body) return 1;
    deck::Shape& made = RequireShape();
    // The kind "text" turns on both the removal of the '#' pair and the 0.72 size scale;
    // "textimage" gets neither.
    made.text = ReadTextBody(body, kind == "text");
    made.text.orientation = orientation >= 1 && orientation <= 6 ? orientation : 1;
    return 0;
}

}  // namespace exportline
