/*
 * Turns a deck model into a PresentationML package, a zip of XML parts and media, in memory or in
 * a file. One SlideWriter per slide appends the slide's XML to a string and, as it meets pictures
 * and films, queues their parts in a shared PackageEntries and notes their relationships.
 * WriteDeck and SaveDeckFile build the entry list for the whole deck first, while DeckFileWriter
 * writes slides one by one as they come. Either way the parts that describe the package are built
 * after the slides, because they need the slide count and the media kinds gathered on the way. The
 * zip itself comes from minizip, through one set of callbacks for a memory buffer and another for
 * a Windows file handle.
 */
#include "deckmodel/Writer.h"

#include <minizip/zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "oscore/FileHandle.h"
#include "oscore/Files.h"
#include "oscore/Text.h"

namespace deck {

namespace {

// Begins with a space because it is appended straight after a root element's name. The three
// prefixes cover the elements and attributes used in slides, layout, master and presentation.
const char* kNamespaces =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Ends in a slash; callers add the kind, such as image, slide or slideLayout.
const char* kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char* kMediaRelationshipType = "http://schemas.microsoft.com/office/2007/relationships/media";
const char* kContentTypeBase = "application/vnd.openxmlformats-officedocument.presentationml.";

// Writes plain digits whatever the locale, which the XML attributes need. A 64-bit number takes at
// most 20 characters with its sign, so 24 is enough. to_chars adds no terminating zero, so the end
// pointer sets the length.
void Append(std::string& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Lengths in the model are points and the format counts in EMU, 12700 to a point: 72 points become
// 914400. The clamp to ten million points either way keeps the product at 127 billion, well inside
// a long long, and an infinite or NaN length becomes 0.
void AppendEmu(std::string& out, double points) {
    Append(out, std::isfinite(points) ? std::llround(std::clamp(points, -1e7, 1e7) * 12700) : 0);
}

// Serves both element text and attribute values, hence the quote among the escapes.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // The cast to unsigned matters: UTF-8 bytes from 0x80 up are negative where char is
            // signed, and would be dropped here as if they were control characters.
            default:
                // Control characters other than tab, line feed and return are not allowed in XML.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
        }
    }
}

std::string Escaped(const std::wstring& text) {
    std::string out;
    AppendEscaped(out, os::ToUtf8(text));
    return out;
}

// Colours are 0xAARRGGBB. The loop starts at bit 20, so it writes six digits and skips alpha:
// 0x80FF0000 gives FF0000. An opaque colour closes its element at once; otherwise alpha becomes a
// child in thousandths of a percent, so 128 of 255 is written as 50196.
void AppendColour(std::string& out, uint32_t argb) {
    static const char* digits = "0123456789ABCDEF";
    out += "<a:srgbClr val=\"";
    for (int shift = 20; shift >= 0; shift -= 4) out += digits[(argb >> shift) & 0xF];
    const uint32_t alpha = argb >> 24;
    if (alpha == 255) {
        out += "\"/>";
        return;
    }
    out += "\"><a:alpha val=\"";
    Append(out, std::lround(alpha * 100000.0 / 255.0));
    out += "\"/></a:srgbClr>";
}

void AppendSolidFill(std::string& out, uint32_t argb) {
    out += "<a:solidFill>";
    AppendColour(out, argb);
    out += "</a:solidFill>";
}

// Nothing is escaped here. The callers pass ids, types and targets made from constants, counters
// and the extension that AddMedia has already reduced to letters and digits.
std::string RelationshipXml(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
}

std::string Relationships(const std::string& body) {
    return std::string(kXmlHead) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + body +
           "</Relationships>";
}

// The picture's file kind from its first bytes.
std::string PictureExtension(const std::string& bytes) {
    if (bytes.rfind("\x89PNG", 0) == 0) return "png";
    if (bytes.rfind("\xFF\xD8", 0) == 0) return "jpeg";
    if (bytes.rfind("GIF8", 0) == 0) return "gif";
    if (bytes.rfind("BM", 0) == 0) return "bmp";
    // Unrecognised bytes, and an empty picture, are filed as png so that the part still gets an
    // image content type.
    return "png";
}

std::string ContentTypeOf(const std::string& extension) {
    static const std::map<std::string, std::string> known{
        {"png", "image/png"},     {"jpeg", "image/jpeg"},  {"gif", "image/gif"},     {"bmp", "image/bmp"},
        {"mp4", "video/mp4"},     {"m4v", "video/mp4"},    {"avi", "video/x-msvideo"}, {"wmv", "video/x-ms-wmv"},
        {"mov", "video/quicktime"}, {"mpg", "video/mpeg"}, {"mpeg", "video/mpeg"},   {"mkv", "video/x-matroska"},
        {"flv", "video/x-flv"},   {"swf", "application/x-shockwave-flash"},
        {"mp3", "audio/mpeg"},    {"wav", "audio/wav"},    {"wma", "audio/x-ms-wma"}, {"m4a", "audio/mp4"},
        {"ogg", "audio/ogg"},     {"mid", "audio/midi"}};
    // The keys are lower case, which AddMedia guarantees for what it puts in the extension set.
    // Kinds not listed, its own fallback bin among them, are declared as plain binary data.
    const auto found = known.find(extension);
    return found == known.end() ? "application/octet-stream" : found->second;
}

// One part of the package: its bytes, or the file they are copied from when the package is written.
struct Entry {
    // A name in file takes precedence: WriteEntries uses bytes only when file is empty.
    std::string name, bytes, file;
};

// The parts of the package in writing order, and the media kinds they use.
struct PackageEntries {
    std::vector<Entry> entries;
    // One content type default is written per extension, and a set keeps a kind used by many
    // slides from being declared twice.
    std::set<std::string> extensions;
    // Runs on over the whole deck. SlideEntries empties the entries after each slide but leaves
    // this count, so a later slide cannot reuse an earlier slide's media name.
    int media = 0;

    // Adds a file under ppt/media and answers its name relative to a slide.
    std::string AddMedia(const std::string& bytes, std::string extension, const std::string& file = {}) {
        // The extension goes unescaped into part names and XML, so it is lowered and then accepted
        // only if made of letters and digits. MP4 as the first media of the deck gives media1.mp4,
        // while an empty one, or one with a dot or slash in it, gives media1.bin.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (extension.empty() || extension.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos)
            extension = "bin";
        extensions.insert(extension);
        const std::string name = "media" + std::to_string(++media) + "." + extension;
        entries.push_back(Entry{"ppt/media/" + name, bytes, file});
        // Relative to ppt/slides, where the part that refers to it lives, while the entry itself
        // carries the full path from the package root.
        return "../media/" + name;
    }
};

// Indexed by a text body's orientation. Text lets through only 1 to 6, so 2 gives vert270 and
// anything out of range is treated as 1.
const char* kOrientations[] = {"horz", "horz", "vert270", "vert", "eaVert", "wordArtVert", "horz"};

// Values outside 1 to 7 fall back to left, which also keeps the table index in range.
const char* AlignmentName(int align) {
    static const char* names[] = {"l", "l", "ctr", "r", "just", "dist", "thaiDist", "justLow"};
    return align >= 1 && align <= 7 ? names[align] : "l";
}

// Writes one slide and collects its relationships. A new one is needed for each slide, since shape
// ids and relationship ids start again in every slide part; only the package entries are shared
// between slides.
class SlideWriter {
public:
    SlideWriter(PackageEntries& parts) : parts_(parts) {}

    // Fills rels_ and the package entries as a side effect, so it has to run before Rels. The
    // background is written ahead of the shape tree because the schema fixes that order, and
    // shapes later in the list are drawn over earlier ones.
    std::string Slide(const deck::Slide& slide) {
        std::string out = std::string(kXmlHead) + "<p:sld" + kNamespaces + "><p:cSld>";
        Background(out, slide.background);
        out += "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
               "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/>"
               "<a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";
        for (const Shape& shape : slide.shapes) Write(out, shape);
        out += "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>";
        return out;
    }

    // Complete only once Slide has run. The layout holds rId1, which is why AddRel hands out ids
    // from rId2.
    std::string Rels() const {
        return Relationships(RelationshipXml("rId1", std::string(kRelationshipType) + "slideLayout",
                                          "../slideLayouts/slideLayout1.xml") +
                             rels_);
    }

private:
    std::string AddRel(const std::string& type, const std::string& target) {
        const std::string id = "rId" + std::to_string(++rel_);
        rels_ += RelationshipXml(id, type, target);
        return id;
    }

    std::string AddPicture(const std::string& bytes) {
        // The argument is evaluated first, so the media entry exists before the relationship that
        // points at it. A picture used twice is stored twice, as bytes are not compared.
        return AddRel(std::string(kRelationshipType) + "image", parts_.AddMedia(bytes, PictureExtension(bytes)));
    }

    void Background(std::string& out, const Fill& fill) {
        if (fill.kind == FillKind::None) return;
        out += "<p:bg><p:bgPr>";
        // A picture fill without picture data takes the other branch and is written as a solid
        // fill of its argb.
        if (fill.kind == FillKind::Picture && fill.picture)
            out += "<a:blipFill dpi=\"0\" rotWithShape=\"1\"><a:blip r:embed=\"" + AddPicture(*fill.picture) +
                   "\"/><a:srcRect/><a:stretch><a:fillRect/></a:stretch></a:blipFill>";
        else AppendSolidFill(out, fill.argb);
        out += "<a:effectLst/></p:bgPr></p:bg>";
    }

    // Writes the identity block a shape starts with. The slide's root group uses id 1, so the
    // first shape becomes id 2, named Shape 2. The own argument holds the properties particular to
    // the element kind, and nvPr the media reference of a film or sound.
    void NonVisual(std::string& out, const char* kind, const std::string& own, const std::string& nvPr = "") {
        const int id = ++id_;
        out += std::string("<p:nv") + kind + "Pr><p:cNvPr id=\"";
        Append(out, id);
        out += "\" name=\"Shape ";
        Append(out, id);
        out += "\"/>" + own + "<p:nvPr>" + nvPr + "</p:nvPr></p:nv" + kind + "Pr>";
    }

    // Writes rotation, flips and box; the offset must come before the extent.
    static void Transform(std::string& out, const Shape& shape) {
        out += "<a:xfrm";
        // The format counts rotation in 60000ths of a degree. Whole turns are removed and negative
        // angles brought round, so -90 becomes 270 and is written as 16200000; a rotation of 0 or
        // 720 writes no attribute.
        const double rotation = std::fmod(double(shape.rotation), 360.0);
        if (rotation != 0) {
            out += " rot=\"";
            Append(out, std::llround((rotation < 0 ? rotation + 360 : rotation) * 60000));
            out += "\"";
        }
        if (shape.flipH) out += " flipH=\"1\"";
        if (shape.flipV) out += " flipV=\"1\"";
        out += "><a:off x=\"";
        AppendEmu(out, shape.box.x);
        out += "\" y=\"";
        AppendEmu(out, shape.box.y);
        out += "\"/><a:ext cx=\"";
        // The format does not allow negative extents, so a box with a negative width or height is
        // written with 0.
        AppendEmu(out, std::max(0.0f, shape.box.w));
        out += "\" cy=\"";
        AppendEmu(out, std::max(0.0f, shape.box.h));
        out += "\"/></a:xfrm>";
    }

    // Only solid fills are written for a shape; any other kind, a picture fill included, comes out
    // as an explicit no fill.
    static void FillOf(std::string& out, const Fill& fill) {
        if (fill.kind == FillKind::Solid) AppendSolidFill(out, fill.argb);
        else out += "<a:noFill/>";
    }

    // The children follow the schema's order: fill, dash, head end, tail end. Moving them makes
    // the part invalid. Widths are in EMU like other lengths, so 0.75 points is written as 9525.
    static void OutlineOf(std::string& out, const Outline& line) {
        if (!line.visible) {
            out += "<a:ln><a:noFill/></a:ln>";
            return;
        }
        out += "<a:ln w=\"";
        AppendEmu(out, std::max(0.0f, line.width));
        out += line.roundCaps ? "\" cap=\"rnd\">" : "\">";
        AppendSolidFill(out, line.argb);
        out += "<a:prstDash val=\"" + line.dash + "\"/>";
        LineEnd(out, "headEnd", line.headType, line.headLength);
        LineEnd(out, "tailEnd", line.tailType, line.tailLength);
        out += "</a:ln>";
    }

    // An arrow head or other end of the line, as wide as it is long; only the file format's own names.
    static void LineEnd(std::string& out, const char* name, const std::string& type, const std::string& length) {
        static const char* types[] = {"triangle", "stealth", "diamond", "oval", "arrow"};
        static const char* lengths[] = {"sm", "med", "lg"};
        // An unknown or empty end type writes nothing, which leaves the line end plain; an unknown
        // length still gives an end, of medium size.
        if (std::find(std::begin(types), std::end(types), type) == std::end(types)) return;
        const bool known = std::find(std::begin(lengths), std::end(lengths), length) != std::end(lengths);
        const std::string size = known ? length : "med";
        out += std::string("<a:") + name + " type=\"" + type + "\" w=\"" + size + "\" len=\"" + size + "\"/>";
    }

    // A freeform's paths scaled into its box: the path's own size is the box's, in EMU.
    static void CustomGeometry(std::string& out, const Shape& shape) {
        out += "<a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"0\" t=\"0\" r=\"r\" b=\"b\"/><a:pathLst>";
        for (const GeometryPath& path : shape.custom) {
            // Path coordinates are in the path's own units and are stretched to the box. With a
            // path 100 wide in a box 200 points wide, sx is 2 and x = 50 lands at 100 points, or
            // 1270000 EMU. A path with no size of its own has its coordinates taken as points, and
            // the test also avoids dividing by zero.
            const double sx = path.w > 0 ? shape.box.w / path.w : 1, sy = path.h > 0 ? shape.box.h / path.h : 1;
            out += "<a:path w=\"";
            AppendEmu(out, shape.box.w);
            out += "\" h=\"";
            AppendEmu(out, shape.box.h);
            // These two lines finish the tag begun above: the first closes the height attribute,
            // the second the tag. Filled and stroked are the format's defaults, so an attribute
            // appears only to turn one of them off.
            out += path.filled ? "\"" : "\" fill=\"none\"";
            out += path.stroked ? ">" : " stroke=\"0\">";
            // A command's points must be appended in the order of its values, since the format
            // tells control points from the end point by position alone: a cubic's end point is
            // the third pair.
            auto point = [&](float x, float y) {
                out += "<a:pt x=\"";
                AppendEmu(out, x * sx);
                out += "\" y=\"";
                AppendEmu(out, y * sy);
                out += "\"/>";
            };
            for (const PathCommand& c : path.commands) {
                switch (c.op) {
                    case PathCommand::Move: out += "<a:moveTo>"; point(c.v[0], c.v[1]); out += "</a:moveTo>"; break;
                    case PathCommand::Line: out += "<a:lnTo>"; point(c.v[0], c.v[1]); out += "</a:lnTo>"; break;
                    case PathCommand::Cubic:
                        out += "<a:cubicBezTo>";
                        point(c.v[0], c.v[1]);
                        point(c.v[2], c.v[3]);
                        point(c.v[4], c.v[5]);
                        out += "</a:cubicBezTo>";
                        break;
                    case PathCommand::Quad:
                        out += "<a:quadBezTo>";
                        point(c.v[0], c.v[1]);
                        point(c.v[2], c.v[3]);
                        out += "</a:quadBezTo>";
                        break;
                    case PathCommand::Close: out += "<a:close/>"; break;
                    case PathCommand::Arc: break;  // not made by the writer's callers
                }
            }
            out += "</a:path>";
        }
        out += "</a:pathLst></a:custGeom>";
    }

    // Freeforms carry their own paths; other shapes name a preset of the format, with a rectangle
    // when the name is empty.
    static void Geometry(std::string& out, const Shape& shape) {
        if (shape.type == kFreeform) CustomGeometry(out, shape);
        else out += "<a:prstGeom prst=\"" + (shape.preset.empty() ? std::string("rect") : shape.preset) + "\"><a:avLst/></a:prstGeom>";
    }

    // The element name is a parameter because the same properties serve a run, a line break and
    // the end of a paragraph. Sizes are in hundredths of a point, so 18 becomes 1800; the clamp
    // keeps them within the format's 100 to 400000. The colour must come before the typefaces.
    static void RunProperties(std::string& out, const char* element, const Run& run) {
        out += std::string("<a:") + element + " lang=\"en-US\" sz=\"";
        Append(out, std::lround(std::clamp(run.size, 1.0f, 4000.0f) * 100));
        out += "\" b=\"";
        out += run.bold ? "1" : "0";
        out += "\" i=\"";
        out += run.italic ? "1" : "0";
        out += run.underline ? "\" u=\"sng\">" : "\">";
        AppendSolidFill(out, run.argb);
        out += "<a:latin typeface=\"" + Escaped(run.latin) + "\"/><a:ea typeface=\"" + Escaped(run.eastAsian) + "\"/></a:" + element + ">";
    }

    // Type 0 means no bullet and is stated outright, so that none is inherited. Type 2 is
    // numbering and any other type a character. Colour, size, font and then the bullet itself is
    // the order the schema requires.
    static void Bullet(std::string& out, const deck::Bullet& bullet) {
        if (bullet.type == 0) {
            out += "<a:buNone/>";
            return;
        }
        if (!bullet.useTextColour) {
            out += "<a:buClr>";
            AppendColour(out, bullet.argb);
            out += "</a:buClr>";
        }
        // A size of 0 or less leaves the attribute out, and the bullet then follows the text's
        // size.
        if (bullet.size > 0) {
            out += "<a:buSzPts val=\"";
            Append(out, std::lround(std::clamp(bullet.size, 1.0f, 4000.0f) * 100));
            out += "\"/>";
        }
        if (!bullet.font.empty()) out += "<a:buFont typeface=\"" + Escaped(bullet.font) + "\"/>";
        // A missing character becomes the round bullet U+2022, because the format needs a
        // character here.
        if (bullet.type == 2) out += "<a:buAutoNum type=\"arabicPeriod\"/>";
        else out += "<a:buChar char=\"" + Escaped(std::wstring(1, bullet.character ? bullet.character : L'\x2022')) + "\"/>";
    }

    static void Paragraph(std::string& out, const deck::Paragraph& paragraph) {
        out += "<a:p><a:pPr algn=\"";
        out += AlignmentName(paragraph.align);
        out += "\"";
        if (paragraph.level > 0) {
            out += " lvl=\"";
            // The format knows nine levels, 0 to 8. Deeper ones are written as 8, and level 0 is
            // the default and left out.
            Append(out, std::clamp(paragraph.level, 0, 8));
            out += "\"";
        }
        if (paragraph.marginLeft != 0) {
            out += " marL=\"";
            // 4032 points is 51206400 EMU, the format's limit for margins and indents. The left
            // margin cannot be negative, but an indent can, which is how a first line hangs to the
            // left of the rest.
            AppendEmu(out, std::clamp(paragraph.marginLeft, 0.0f, 4032.0f));
            out += "\"";
        }
        if (paragraph.indent != 0) {
            out += " indent=\"";
            AppendEmu(out, std::clamp(paragraph.indent, -4032.0f, 4032.0f));
            out += "\"";
        }
        out += ">";
        Bullet(out, paragraph.bullet);
        out += "</a:pPr>";
        for (const Run& run : paragraph.runs) {
            // A line break inside the paragraph (character 11) is an element of its own.
            size_t start = 0;
            // For the text ab, character 11, cd this writes a run, a break and a run. The
            // comparison includes the size itself, so text ending in a break makes one last pass
            // that finds nothing to write and leaves. An empty run writes nothing.
            while (start <= run.text.size()) {
                const size_t end = std::min(run.text.find(L'\v', start), run.text.size());
                if (end > start) {
                    out += "<a:r>";
                    RunProperties(out, "rPr", run);
                    out += "<a:t>" + Escaped(run.text.substr(start, end - start)) + "</a:t></a:r>";
                }
                if (end == run.text.size()) break;
                out += "<a:br>";
                // The break carries the run's properties too, so that an empty line made by two
                // breaks keeps the height of the text around it.
                RunProperties(out, "rPr", run);
                out += "</a:br>";
                start = end + 1;
            }
        }
        // Gives the paragraph mark the look of the last run. A paragraph without runs uses its own
        // end properties, which then decide the height of the empty line.
        RunProperties(out, "endParaRPr", paragraph.runs.empty() ? paragraph.end : paragraph.runs.back());
        out += "</a:p>";
    }

    static void Text(std::string& out, const TextBody& text) {
        const int orientation = text.orientation >= 1 && text.orientation <= 6 ? text.orientation : 1;
        out += "<p:txBody><a:bodyPr wrap=\"";
        out += text.wrap ? "square" : "none";
        out += "\" vert=\"";
        out += kOrientations[orientation];
        out += "\" anchor=\"";
        // Anchor 1 is the middle and 2 the bottom; everything else is the top. Autofit is turned
        // off so that text keeps the sizes written in its runs.
        out += text.anchor == 1 ? "ctr" : text.anchor == 2 ? "b" : "t";
        out += "\" rtlCol=\"0\"><a:noAutofit/></a:bodyPr><a:lstStyle/>";
        for (const deck::Paragraph& paragraph : text.paragraphs) Paragraph(out, paragraph);
        // The schema demands at least one paragraph in a text body.
        if (text.paragraphs.empty()) out += "<a:p/>";
        out += "</p:txBody>";
    }

    // A film or sound is written as a picture shape, its still image, with the media attached in
    // the non-visual properties. That block therefore has to be built before NonVisual is called.
    void Picture(std::string& out, const Shape& shape) {
        std::string nvPr;
        if (shape.media || !shape.mediaFile.empty()) {
            const std::string target =
                parts_.AddMedia(shape.media ? *shape.media : std::string(), shape.mediaExtension, shape.mediaFile);
            const char* kind = shape.video ? "video" : "audio";
            // The media part is stored once but needs two relationships: the standard video or
            // audio link, and the one that the p14 extension embeds, which newer PowerPoint
            // versions read.
            const std::string link = AddRel(std::string(kRelationshipType) + kind, target);
            const std::string embed = AddRel(kMediaRelationshipType, target);
            nvPr = std::string("<a:") + kind + "File r:link=\"" + link + "\"/><p:extLst><p:ext uri=\"{DAA4B4D4-6D71-4841-9C94-3DE7FCFB9230}\">"
                   "<p14:media xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\" r:embed=\"" + embed +
                   "\"/></p:ext></p:extLst>";
        }
        out += "<p:pic>";
        NonVisual(out, "Pic", "<p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr>", nvPr);
        out += "<p:blipFill><a:blip r:embed=\"";
        out += shape.picture ? AddPicture(*shape.picture) : std::string();
        out += "\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>";
        Transform(out, shape);
        out += "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>";
        OutlineOf(out, shape.line);
        out += "</p:spPr></p:pic>";
    }

    // Pictures have a structure of their own. Lines become connectors and the rest ordinary
    // shapes, which differ in element name and non-visual block. A line gets no fill element, only
    // its outline.
    void Write(std::string& out, const Shape& shape) {
        if (shape.type == kPicture) return Picture(out, shape);
        const bool line = shape.type == kLine;
        const char* element = line ? "cxnSp" : "sp";
        out += std::string("<p:") + element + ">";
        if (line) NonVisual(out, "CxnSp", "<p:cNvCxnSpPr/>");
        else NonVisual(out, "Sp", shape.type == kTextBox ? "<p:cNvSpPr txBox=\"1\"/>" : "<p:cNvSpPr/>");
        out += "<p:spPr>";
        Transform(out, shape);
        Geometry(out, shape);
        if (!line) FillOf(out, shape.fill);
        OutlineOf(out, shape.line);
        out += "</p:spPr>";
        if (shape.hasTextFrame) Text(out, shape.text);
        out += std::string("</p:") + element + ">";
    }

    PackageEntries& parts_;
    std::string rels_;
    // Already 1 because the layout has rId1, as id_ below is 1 for the root group; both are raised
    // before use.
    int rel_ = 1;
    int id_ = 1;
};

// A fixed theme to satisfy readers, which expect one. The three fill, line, effect and background
// styles are the minimum that the schema accepts, so none can be dropped. phClr stands for the
// colour of whatever refers to the style.
const char* kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Board\"><a:themeElements>"
    "<a:clrScheme name=\"Board\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1>"
    "<a:dk2><a:srgbClr val=\"44546A\"/></a:dk2><a:lt2><a:srgbClr val=\"E7E6E6\"/></a:lt2>"
    "<a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1><a:accent2><a:srgbClr val=\"ED7D31\"/></a:accent2>"
    "<a:accent3><a:srgbClr val=\"A5A5A5\"/></a:accent3><a:accent4><a:srgbClr val=\"FFC000\"/></a:accent4>"
    "<a:accent5><a:srgbClr val=\"5B9BD5\"/></a:accent5><a:accent6><a:srgbClr val=\"70AD47\"/></a:accent6>"
    "<a:hlink><a:srgbClr val=\"0563C1\"/></a:hlink><a:folHlink><a:srgbClr val=\"954F72\"/></a:folHlink></a:clrScheme>"
    "<a:fontScheme name=\"Board\"><a:majorFont><a:latin typeface=\"Calibri Light\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme>"
    "<a:fmtScheme name=\"Board\"><a:fillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:fillStyleLst>"
    "<a:lnStyleLst><a:ln w=\"6350\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>"
    "<a:ln w=\"12700\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>"
    "<a:ln w=\"19050\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln></a:lnStyleLst>"
    "<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle>"
    "<a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>"
    "<a:bgFillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";

// The root group with nothing in it, shared by master and layout, where a shape tree is required
// even when empty.
const char* kEmptyTree =
    "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
    "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/>"
    "<a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr></p:spTree>";

// The background reference 1001 means the theme's first background style, filled with bg1. The
// colour map turns bg1 into lt1, which the theme sets to FFFFFF, so slides without a background
// are white. rId1 here must stay the layout in the master's relationships.
std::string Master() {
    return std::string(kXmlHead) + "<p:sldMaster" + kNamespaces +
           "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>" + kEmptyTree +
           "</p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\" "
           "accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
           "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/></p:sldLayoutIdLst>"
           "<p:txStyles><p:titleStyle><a:lvl1pPr><a:defRPr sz=\"4400\"/></a:lvl1pPr></p:titleStyle>"
           "<p:bodyStyle><a:lvl1pPr><a:defRPr sz=\"2800\"/></a:lvl1pPr></p:bodyStyle>"
           "<p:otherStyle><a:lvl1pPr><a:defRPr sz=\"1800\"/></a:lvl1pPr></p:otherStyle></p:txStyles></p:sldMaster>";
}

std::string Layout() {
    return std::string(kXmlHead) + "<p:sldLayout" + kNamespaces + " type=\"blank\" preserve=\"1\"><p:cSld name=\"Blank\">" +
           kEmptyTree + "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
}

// Ids must agree with PackageParts: rId1 is the master, rId2 the theme and slides start at rId3.
// The first slide thus gets id 256, the lowest the format allows for a slide, and rId3. With no
// slides the list is left out altogether.
std::string Presentation(size_t slides, float width, float height) {
    std::string out = std::string(kXmlHead) + "<p:presentation" + kNamespaces +
                      " saveSubsetFonts=\"1\"><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>";
    if (slides > 0) {
        out += "<p:sldIdLst>";
        for (size_t i = 0; i < slides; ++i) {
            out += "<p:sldId id=\"";
            Append(out, 256 + static_cast<long long>(i));
            out += "\" r:id=\"rId";
            Append(out, 3 + static_cast<long long>(i));
            out += "\"/>";
        }
        out += "</p:sldIdLst>";
    }
    out += "<p:sldSz cx=\"";
    AppendEmu(out, width);
    out += "\" cy=\"";
    AppendEmu(out, height);
    out += "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/><p:defaultTextStyle><a:lvl1pPr><a:defRPr sz=\"1800\"/></a:lvl1pPr>"
           "</p:defaultTextStyle></p:presentation>";
    return out;
}

// Needs the finished extension set, so it may run only after the last slide has been written.
// Media are declared by extension, while the XML parts below are named one by one, since the xml
// default says nothing about their role.
std::string ContentTypes(const PackageEntries& parts, size_t slides) {
    std::string out = std::string(kXmlHead) +
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    for (const std::string& extension : parts.extensions)
        out += "<Default Extension=\"" + extension + "\" ContentType=\"" + ContentTypeOf(extension) + "\"/>";
    auto part = [&](const std::string& name, const std::string& type) {
        out += "<Override PartName=\"/" + name + "\" ContentType=\"" + type + "\"/>";
    };
    const std::string base = kContentTypeBase;
    part("ppt/presentation.xml", base + "presentation.main+xml");
    part("ppt/slideMasters/slideMaster1.xml", base + "slideMaster+xml");
    part("ppt/slideLayouts/slideLayout1.xml", base + "slideLayout+xml");
    part("ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    for (size_t i = 1; i <= slides; ++i) part("ppt/slides/slide" + std::to_string(i) + ".xml", base + "slide+xml");
    return out + "</Types>";
}

// minizip writes the package into memory through these callbacks.
struct MemorySink {
    // Grows as needed and is only ever extended. Position is separate from the size because
    // minizip goes back to fill in an entry's sizes and checksum after its data.
    std::vector<uint8_t> bytes;
    uint64_t position = 0;
};

// The opaque pointer is the sink itself and comes back as the stream of the other callbacks; the
// file name is ignored.
voidpf OpenSink(voidpf opaque, const void*, int) {
    return opaque;
}
uLong ReadSink(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* s = static_cast<MemorySink*>(stream);
    // The inner minimum keeps the subtraction from wrapping when a seek has gone beyond the end;
    // nothing is left to read then, and the count is 0.
    const uint64_t left = s->bytes.size() - std::min<uint64_t>(s->position, s->bytes.size());
    const uLong count = static_cast<uLong>(std::min<uint64_t>(size, left));
    if (count) std::memcpy(buffer, s->bytes.data() + s->position, count);
    s->position += count;
    return count;
}
uLong WriteSink(voidpf, voidpf stream, const void* buffer, uLong size) {
    auto* s = static_cast<MemorySink*>(stream);
    // Grows only when the write passes the end, so writing over an earlier header keeps what
    // follows it. A gap left by a seek beyond the end is filled with zeros.
    if (s->position + size > s->bytes.size()) s->bytes.resize(s->position + size);
    std::memcpy(s->bytes.data() + s->position, buffer, size);
    s->position += size;
    return size;
}
ZPOS64_T TellSink(voidpf, voidpf stream) {
    return static_cast<MemorySink*>(stream)->position;
}
long SeekSink(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemorySink*>(stream);
    const uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR ? s->position : origin == ZLIB_FILEFUNC_SEEK_END ? s->bytes.size() : 0;
    // The offset is unsigned, but a negative move still works, because the addition wraps round to
    // the right position.
    s->position = base + offset;
    return 0;
}
// Nothing to release: the sink belongs to WriteDeck, which takes the bytes after the zip is
// closed.
int CloseSink(voidpf, voidpf) {
    return 0;
}
int ErrorSink(voidpf, voidpf) {
    return 0;
}

// A size above 4 means at least 5 characters, so neither subtraction can wrap. Only the XML parts
// and relationship files match; everything under ppt/media is stored as it is.
bool Compressible(const std::string& name) {
    return name.size() > 4 && (name.compare(name.size() - 4, 4, ".xml") == 0 || name.compare(name.size() - 5, 5, ".rels") == 0);
}

// minizip writes a package into a file through these callbacks on the os layer's file handles.
voidpf OpenTarget(voidpf, const void* name, int) {
    // CREATE_NEW fails if the name already exists, so callers delete a leftover file first. The
    // sharing mode of 0 keeps others from opening the file while it is being written.
    HANDLE file = CreateFileW(os::FromUtf8(static_cast<const char*>(name)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // minizip takes a null stream as a failed open, but Windows reports failure with a handle
    // value that is not null.
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}
uLong ReadTarget(voidpf, voidpf stream, void* buffer, uLong size) {
    DWORD read = 0;
    return ReadFile(static_cast<HANDLE>(stream), buffer, DWORD(size), &read, nullptr) ? read : 0;
}
uLong WriteTarget(voidpf, voidpf stream, const void* buffer, uLong size) {
    DWORD written = 0;
    // A failure is reported as 0 bytes written, which minizip sees as short of the size it asked
    // for.
    return WriteFile(static_cast<HANDLE>(stream), buffer, DWORD(size), &written, nullptr) ? written : 0;
}
ZPOS64_T TellTarget(voidpf, voidpf stream) {
    LONG high = 0;
    const DWORD low = SetFilePointer(static_cast<HANDLE>(stream), 0, &high, FILE_CURRENT);
    // Windows returns the position in two halves. The high half goes through uint32_t so that it
    // is not sign-extended when widened: high 1 and low 5 make 4294967301.
    return (ZPOS64_T(uint32_t(high)) << 32) | low;
}
long SeekTarget(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    const DWORD method = origin == ZLIB_FILEFUNC_SEEK_CUR ? FILE_CURRENT : origin == ZLIB_FILEFUNC_SEEK_END ? FILE_END : FILE_BEGIN;
    LONG high = LONG(offset >> 32);
    return SetFilePointer(static_cast<HANDLE>(stream), LONG(uint32_t(offset)), &high, method) == INVALID_SET_FILE_POINTER ? -1 : 0;
}
int CloseTarget(voidpf, voidpf stream) {
    return CloseHandle(static_cast<HANDLE>(stream)) ? 0 : -1;
}
int ErrorTarget(voidpf, voidpf stream) {
    return os::FileFailed(static_cast<HANDLE>(stream)) ? 1 : 0;
}

// A part's file copied into the open entry a piece at a time, so that a large film is never held whole.
bool WriteFromFile(zipFile zip, const std::string& path) {
    HANDLE in = CreateFileW(os::FromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) return false;
    // One mebibyte at a time, so memory use does not depend on the length of the file.
    std::vector<char> piece(1u << 20);
    bool ok = true;
    DWORD read = 0;
    while (ok && ReadFile(in, piece.data(), DWORD(piece.size()), &read, nullptr) && read > 0)
        ok = zipWriteInFileInZip(zip, piece.data(), unsigned(read)) == ZIP_OK;
    // The loop ends in the same way at the end of the file and on a failed read, so the handle is
    // asked which it was; otherwise a film cut short would pass as complete.
    ok = ok && !os::FileFailed(in);
    CloseHandle(in);
    return ok;
}

bool WriteBytes(zipFile zip, const std::string& content) {
    bool ok = true;
    // minizip takes the length as an unsigned int, so the content goes in pieces of 1 GiB at most:
    // 2.5 GiB makes two full pieces and a half one. Empty content writes nothing and succeeds.
    for (size_t at = 0; ok && at < content.size(); at += 1u << 30) {
        const size_t piece = std::min<size_t>(content.size() - at, 1u << 30);
        ok = zipWriteInFileInZip(zip, content.data() + at, unsigned(piece)) == ZIP_OK;
    }
    return ok;
}

// Once a step fails, ok stops every later one, so an entry is never started after a failed one. An
// entry that was left open is dealt with by zipClose.
bool WriteEntries(zipFile zip, const std::vector<Entry>& entries) {
    bool ok = true;
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        const bool deflate = Compressible(entry.name);  // pictures and media are compressed already
        // The size only decides about zip64, which minizip must know before the data comes. The
        // threshold lies a little under 4 GiB, the limit of the 32-bit size fields. An unknown
        // size counts as 0.
        const uint64_t size = entry.file.empty() ? entry.bytes.size() : os::FileSize(entry.file).value_or(0);
        ok = ok && zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, deflate ? Z_DEFLATED : 0,
                                         deflate ? Z_BEST_SPEED : 0, size > 0xFFFFFFF0u ? 1 : 0) == ZIP_OK;
        ok = ok && (entry.file.empty() ? WriteBytes(zip, entry.bytes) : WriteFromFile(zip, entry.file));
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return ok;
}

bool Zip(zlib_filefunc64_def& functions, const char* name, const std::vector<Entry>& entries) {
    zipFile zip = zipOpen2_64(name, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) return false;
    const bool ok = WriteEntries(zip, entries);
    // zipClose comes first in the expression so that it runs even when an entry failed: it writes
    // the directory, closes the stream and frees the zip handle. Success needs both.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Slide number n (1-based): its part, its relationships, then the pictures and media it added.
std::vector<Entry> SlideEntries(const Slide& slide, size_t n, PackageEntries& parts) {
    const std::string number = std::to_string(n);
    // The slide's text must be made before its relationships, and both before the media are moved
    // out below, since Slide is what fills them.
    SlideWriter writer(parts);
    std::vector<Entry> entries;
    entries.push_back(Entry{"ppt/slides/slide" + number + ".xml", writer.Slide(slide), {}});
    entries.push_back(Entry{"ppt/slides/_rels/slide" + number + ".xml.rels", writer.Rels(), {}});
    entries.insert(entries.end(), std::make_move_iterator(parts.entries.begin()), std::make_move_iterator(parts.entries.end()));
    // A moved-from vector's elements are still there as empty shells, so they have to be cleared
    // or the next slide would write them again. The media count and extensions stay for the slides
    // to come.
    parts.entries.clear();
    return entries;
}

// The parts beside the slides: those that name them all, the master, its layout and the theme.
std::vector<Entry> PackageParts(size_t slides, float width, float height, const PackageEntries& parts) {
    std::string presentationRels = RelationshipXml("rId1", std::string(kRelationshipType) + "slideMaster", "slideMasters/slideMaster1.xml") +
                                   RelationshipXml("rId2", std::string(kRelationshipType) + "theme", "theme/theme1.xml");
    // Slide 1 is rId3, matching the ids Presentation writes. A change to one numbering must be
    // made in the other too.
    for (size_t i = 0; i < slides; ++i)
        presentationRels += RelationshipXml("rId" + std::to_string(i + 3), std::string(kRelationshipType) + "slide",
                                            "slides/slide" + std::to_string(i + 1) + ".xml");
    // The content types list comes first, the customary place in such packages, though readers
    // find parts by name. The empty last member of each entry means that its bytes are written.
    return {
        {"[Content_Types].xml", ContentTypes(parts, slides), {}},
        {"_rels/.rels", Relationships(RelationshipXml("rId1", std::string(kRelationshipType) + "officeDocument", "ppt/presentation.xml")), {}},
        {"ppt/presentation.xml", Presentation(slides, width, height), {}},
        {"ppt/_rels/presentation.xml.rels", Relationships(presentationRels), {}},
        {"ppt/slideMasters/slideMaster1.xml", Master(), {}},
        {"ppt/slideMasters/_rels/slideMaster1.xml.rels",
         Relationships(RelationshipXml("rId1", std::string(kRelationshipType) + "slideLayout", "../slideLayouts/slideLayout1.xml") +
                       RelationshipXml("rId2", std::string(kRelationshipType) + "theme", "../theme/theme1.xml")), {}},
        {"ppt/slideLayouts/slideLayout1.xml", Layout(), {}},
        {"ppt/slideLayouts/_rels/slideLayout1.xml.rels",
         Relationships(RelationshipXml("rId1", std::string(kRelationshipType) + "slideMaster", "../slideMasters/slideMaster1.xml")), {}},
        {"ppt/theme/theme1.xml", std::string(kXmlHead) + kTheme, {}}};
}

std::vector<Entry> PackageOf(const Deck& deck) {
    PackageEntries parts;
    std::vector<Entry> slides;
    for (size_t i = 0; i < deck.slides.size(); ++i) {
        std::vector<Entry> slide = SlideEntries(deck.slides[i], i + 1, parts);
        slides.insert(slides.end(), std::make_move_iterator(slide.begin()), std::make_move_iterator(slide.end()));
    }
    // Has to follow the loop, because only now does parts hold the extensions of every slide; the
    // slides are still placed after these parts in the package.
    std::vector<Entry> entries = PackageParts(deck.slides.size(), deck.width, deck.height, parts);
    entries.insert(entries.end(), std::make_move_iterator(slides.begin()), std::make_move_iterator(slides.end()));
    return entries;
}

// The file beside the target a package is written into first.
std::string BesideTarget(const std::string& path) {
    const std::filesystem::path target(path);
    return (target.parent_path() / ("~" + target.filename().string() + ".part")).string();
}

}  // namespace

std::vector<uint8_t> WriteDeck(const Deck& deck) {
    MemorySink sink;
    zlib_filefunc64_def functions{OpenSink, ReadSink, WriteSink, TellSink, SeekSink, CloseSink, ErrorSink, &sink};
    // The name is a placeholder that OpenSink ignores. The bytes are moved out only after Zip has
    // returned, when the directory is in place; any failure gives an empty vector.
    return Zip(functions, "package", PackageOf(deck)) ? std::move(sink.bytes) : std::vector<uint8_t>{};
}

// The package is written straight into a file beside the target, media copied from their files, and
// put in the target's place only when complete.
bool SaveDeckFile(const Deck& deck, const std::string& path) {
    if (path.empty()) return false;
    const std::string beside = BesideTarget(path);
    zlib_filefunc64_def functions{OpenTarget, ReadTarget, WriteTarget, TellTarget, SeekTarget, CloseTarget, ErrorTarget, nullptr};
    os::DeleteFileAt(beside);  // left by a save that did not end; made anew, never followed
    // Zip has closed the file by the time it returns, which the move needs, as the file is opened
    // without sharing. If either step fails, the partial file is removed and the target is not
    // written to.
    if (Zip(functions, beside.c_str(), PackageOf(deck)) && os::MoveFileTo(beside, path, true)) return true;
    os::DeleteFileAt(beside);
    return false;
}

// A null zip means there is nothing open: the path was empty, the file could not be created, or
// Close has run. Once ok is false it stays so.
struct DeckFileWriter::State {
    std::string target, beside;
    zipFile zip = nullptr;
    PackageEntries parts;  // the media kinds and count so far; each slide's own go with it
    size_t slides = 0;
    bool ok = false;
};

DeckFileWriter::DeckFileWriter(const std::string& path) : state_(std::make_unique<State>()) {
    if (path.empty()) return;
    state_->target = path;
    state_->beside = BesideTarget(path);
    os::DeleteFileAt(state_->beside);  // left by a save that did not end; made anew, never followed
    // The table may be local, since minizip keeps its own copy of it when it opens the package.
    zlib_filefunc64_def functions{OpenTarget, ReadTarget, WriteTarget, TellTarget, SeekTarget, CloseTarget, ErrorTarget, nullptr};
    state_->zip = zipOpen2_64(state_->beside.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    state_->ok = state_->zip != nullptr;
}

// Does work only if Close was never called: the unfinished package is thrown away and the target
// left alone. The file must be closed before it is deleted, because it is open without sharing.
DeckFileWriter::~DeckFileWriter() {
    if (!state_->zip) return;
    zipClose(state_->zip, nullptr);
    os::DeleteFileAt(state_->beside);
}

// The slide goes into the file at once and its entries are then released, so memory holds one
// slide's parts at a time. After a failure nothing more is built or written, and the call keeps
// returning false.
bool DeckFileWriter::AddSlide(const Slide& slide) {
    state_->ok = state_->ok && WriteEntries(state_->zip, SlideEntries(slide, ++state_->slides, state_->parts));
    return state_->ok;
}

bool DeckFileWriter::Close(float width, float height) {
    if (!state_->zip) return false;
    // The describing parts go last here, because the slide count and media kinds are known only
    // now. Their place in the zip does not matter to readers, which look parts up by name.
    bool ok = state_->ok && WriteEntries(state_->zip, PackageParts(state_->slides, width, height, state_->parts));
    // Closed even after a failure, to release the handle before the move or the deletion below.
    ok = zipClose(state_->zip, nullptr) == ZIP_OK && ok;
    // Keeps the destructor from closing the same handle again and makes a second Close return
    // false.
    state_->zip = nullptr;
    if (ok && os::MoveFileTo(state_->beside, state_->target, true)) return true;
    os::DeleteFileAt(state_->beside);
    return false;
}

}  // namespace deck
