/*
 * Builds presentation packages in memory for tests, by joining strings of slide markup and zipping
 * the resulting parts. The free functions turn points and text into shape markup, which a caller
 * concatenates into a slide's content and hands to the builder. The builder stores slides, extra
 * parts and removals, and turns them into parts when bytes are asked for, so those calls can come
 * in any order, except that slides are numbered as they were added. Relationship ids link the
 * parts: the ids written in the master, the presentation and the slides have to match those in
 * their rels parts. Text given to the paragraph and table helpers is escaped, while other strings
 * go into the markup as they are.
 */
#include "decktest/PptxBuilder.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "oscore/Files.h"

namespace decktest {

namespace {

// Spliced into the root element of the presentation, master, layout and slide parts, so shape
// fragments can use the a:, r: and p: prefixes without declaring them. A fragment with another
// prefix, such as c:, has to declare it itself.
const char* kNs =
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
const char* kRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// Ends in a slash because Rel and ImageRel append the bare type: "slide" gives the full type of a
// slide relationship.
const char* kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// There are 12700 EMU to a point, so 720 points give 9144000 and half a point gives 6350. Rounding
// keeps the value a whole number, as the format's coordinate attributes need.
std::string Emu(double points) {
    return std::to_string(std::llround(points * 12700));
}

std::string Rels(const std::string& body) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"") + kRelNs + "\">" + body +
           "</Relationships>";
}

// The target is relative to the folder of the part that owns the rels: "slides/slide1.xml" from
// the presentation, but "../slideLayouts/slideLayout1.xml" from a slide.
std::string Rel(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelType + type + "\" Target=\"" + target + "\"/>";
}

// A complete part, so it declares its own namespace instead of using kNs. The master's +mj-lt and
// +mn-lt fonts resolve to the major and minor latin fonts here, and its bg1 and tx1 colours reach
// lt1 and dk1 through the master's colour map.
const char* kTheme = R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="T"><a:themeElements>
<a:clrScheme name="T"><a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>
<a:dk2><a:srgbClr val="44546A"/></a:dk2><a:lt2><a:srgbClr val="E7E6E6"/></a:lt2><a:accent1><a:srgbClr val="4472C4"/></a:accent1>
<a:accent2><a:srgbClr val="ED7D31"/></a:accent2><a:accent3><a:srgbClr val="A5A5A5"/></a:accent3><a:accent4><a:srgbClr val="FFC000"/></a:accent4>
<a:accent5><a:srgbClr val="5B9BD5"/></a:accent5><a:accent6><a:srgbClr val="70AD47"/></a:accent6><a:hlink><a:srgbClr val="0563C1"/></a:hlink>
<a:folHlink><a:srgbClr val="954F72"/></a:folHlink></a:clrScheme>
<a:fontScheme name="T"><a:majorFont><a:latin typeface="Calibri Light"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont>
<a:minorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont></a:fontScheme>
<a:fmtScheme name="T"><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:fillStyleLst>
<a:lnStyleLst><a:ln w="6350"/><a:ln w="12700"/><a:ln w="19050"/></a:lnStyleLst></a:fmtScheme></a:themeElements></a:theme>)";

// The placeholders have fixed positions suited to the default slide of 720 points: 457200 EMU is a
// left edge at 36 points and 8229600 a width of 648, leaving 36 on the right. SlideSize does not
// move them. Text sizes are in hundredths of a point, so titles default to 44, body text to 32 and
// other text to 18. The layout's rId1 must agree with the master's rels in Entries.
std::string Master() {
    return std::string("<p:sldMaster ") + kNs + R"(><p:cSld><p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg><p:spTree>
<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>
<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title"/><p:cNvSpPr/><p:nvPr><p:ph type="title"/></p:nvPr></p:nvSpPr>
<p:spPr><a:xfrm><a:off x="457200" y="274638"/><a:ext cx="8229600" cy="1143000"/></a:xfrm></p:spPr><p:txBody><a:bodyPr/><a:lstStyle/><a:p/></p:txBody></p:sp>
<p:sp><p:nvSpPr><p:cNvPr id="3" name="Body"/><p:cNvSpPr/><p:nvPr><p:ph type="body" idx="1"/></p:nvPr></p:nvSpPr>
<p:spPr><a:xfrm><a:off x="457200" y="1600200"/><a:ext cx="8229600" cy="4525963"/></a:xfrm></p:spPr><p:txBody><a:bodyPr/><a:lstStyle/><a:p/></p:txBody></p:sp>
</p:spTree></p:cSld><p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>
<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst>
<p:txStyles><p:titleStyle><a:lvl1pPr algn="ctr"><a:defRPr sz="4400"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill><a:latin typeface="+mj-lt"/></a:defRPr></a:lvl1pPr></p:titleStyle>
<p:bodyStyle><a:lvl1pPr marL="342900" indent="-342900"><a:buFont typeface="Arial"/><a:buChar char="&#8226;"/><a:defRPr sz="3200"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill><a:latin typeface="+mn-lt"/></a:defRPr></a:lvl1pPr></p:bodyStyle>
<p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"><a:solidFill><a:schemeClr val="tx1"/></a:solidFill><a:latin typeface="+mn-lt"/></a:defRPr></a:lvl1pPr></p:otherStyle></p:txStyles></p:sldMaster>)";
}

// Both placeholders have an empty p:spPr, so their position comes from the master. The content
// placeholder carries idx 1 and no type, the form that Placeholder writes for "body".
std::string Layout() {
    return std::string("<p:sldLayout ") + kNs + R"( type="obj"><p:cSld name="Title and Content"><p:spTree>
<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>
<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title 1"/><p:cNvSpPr/><p:nvPr><p:ph type="title"/></p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/><a:p/></p:txBody></p:sp>
<p:sp><p:nvSpPr><p:cNvPr id="3" name="Content 2"/><p:cNvSpPr/><p:nvPr><p:ph idx="1"/></p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:lstStyle/><a:p/></p:txBody></p:sp>
</p:spTree></p:cSld></p:sldLayout>)";
}

// Both string arguments are markup: a whole p:cNvSpPr element, and the children of p:nvPr, which
// are empty for a shape that is no placeholder.
std::string NvSp(int id, const std::string& cNvSpPr, const std::string& nvPr) {
    return "<p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"S" + std::to_string(id) + "\"/>" + cNvSpPr +
           "<p:nvPr>" + nvPr + "</p:nvPr></p:nvSpPr>";
}

// Works character by character, so the ampersand of an entity just written is not escaped again:
// "a<b&c" becomes "a&lt;b&amp;c". Quotes stay as they are, which suits element text but not
// attribute values.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace

std::string Xfrm(double x, double y, double w, double h) {
    return "<a:xfrm><a:off x=\"" + Emu(x) + "\" y=\"" + Emu(y) + "\"/><a:ext cx=\"" + Emu(w) + "\" cy=\"" + Emu(h) +
           "\"/></a:xfrm>";
}

// An empty fill or line writes an explicit a:noFill rather than leaving the element out. The
// outline is 25400 EMU, 2 points, wide. The extra markup follows p:spPr, the place for a p:style
// or a p:txBody.
std::string Rect(int id, double x, double y, double w, double h, const std::string& preset, const std::string& fill,
                 const std::string& line, const std::string& extra) {
    std::string spPr = Xfrm(x, y, w, h) + "<a:prstGeom prst=\"" + preset + "\"><a:avLst/></a:prstGeom>";
    spPr += fill.empty() ? "<a:noFill/>" : "<a:solidFill><a:srgbClr val=\"" + fill + "\"/></a:solidFill>";
    spPr += line.empty() ? "<a:ln><a:noFill/></a:ln>"
                         : "<a:ln w=\"25400\"><a:solidFill><a:srgbClr val=\"" + line + "\"/></a:solidFill></a:ln>";
    return "<p:sp>" + NvSp(id, "<p:cNvSpPr/>", "") + "<p:spPr>" + spPr + "</p:spPr>" + extra + "</p:sp>";
}

// The paragraphs are markup, as Para returns it, not plain text. No outline element is written.
std::string TextBox(int id, double x, double y, double w, double h, const std::string& paragraphs, const std::string& fill) {
    const std::string fillXml = fill.empty() ? "<a:noFill/>" : "<a:solidFill><a:srgbClr val=\"" + fill + "\"/></a:solidFill>";
    return "<p:sp>" + NvSp(id, "<p:cNvSpPr txBox=\"1\"/>", "") + "<p:spPr>" + Xfrm(x, y, w, h) +
           "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>" + fillXml + "</p:spPr><p:txBody><a:bodyPr wrap=\"square\"/><a:lstStyle/>" +
           paragraphs + "</p:txBody></p:sp>";
}

// With an empty xfrm the shape states no position and inherits the one of its layout or master
// placeholder; pass the result of Xfrm to override it.
std::string Placeholder(int id, const std::string& type, const std::string& paragraphs, const std::string& xfrm) {
    const std::string ph = type == "body" ? "<p:ph idx=\"1\"/>" : "<p:ph type=\"" + type + "\"/>";
    return "<p:sp>" + NvSp(id, "<p:cNvSpPr/>", ph) + "<p:spPr>" + xfrm + "</p:spPr><p:txBody><a:bodyPr/><a:lstStyle/>" +
           paragraphs + "</p:txBody></p:sp>";
}

// Points are in a path space of 1000 by 1000 that is stretched over the box: in a box of 200 by
// 100 points, the point (500, 500) lies 100 points right of and 50 below the box's corner.
std::string Freeform(int id, double x, double y, double w, double h, const std::vector<std::pair<int, int>>& points,
                     bool closed) {
    std::ostringstream path;
    path << "<a:path w=\"1000\" h=\"1000\">";
    // The first point starts the path with a moveTo and the later ones draw lines from it; an
    // empty list leaves the path without either.
    for (size_t i = 0; i < points.size(); ++i)
        path << (i ? "<a:lnTo>" : "<a:moveTo>") << "<a:pt x=\"" << points[i].first << "\" y=\"" << points[i].second
             << "\"/>" << (i ? "</a:lnTo>" : "</a:moveTo>");
    if (closed) path << "<a:close/>";
    path << "</a:path>";
    return "<p:sp>" + NvSp(id, "<p:cNvSpPr/>", "") + "<p:spPr>" + Xfrm(x, y, w, h) +
           "<a:custGeom><a:avLst/><a:gdLst/><a:rect l=\"0\" t=\"0\" r=\"r\" b=\"b\"/><a:pathLst>" + path.str() +
           "</a:pathLst></a:custGeom><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill><a:ln w=\"12700\"><a:solidFill><a:srgbClr val=\"00FF00\"/></a:solidFill></a:ln></p:spPr></p:sp>";
}

// A relId with the prefix "link:" makes a linked picture: "link:rId2" gives r:link with rId2,
// while plain "rId2" gives r:embed. The matching relationship comes from ImageRel, with external
// set for a target outside the package. Both branches leave the attribute's quote open, and the
// next literal closes it.
std::string Picture(int id, const std::string& relId, double x, double y, double w, double h) {
    return "<p:pic><p:nvPicPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"P\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>"
           "<p:blipFill><a:blip r:" + std::string(relId.rfind("link:", 0) == 0 ? "link=\"" + relId.substr(5) : "embed=\"" + relId) +
           "\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>" + Xfrm(x, y, w, h) +
           "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
}

// The child space starts at 0,0 and has the group's own size, so children are placed relative to
// the group's corner and not scaled: a child at (10, 10) in a group at (100, 50) shows at (110,
// 60).
std::string Group(int id, double x, double y, double w, double h, const std::string& children) {
    return "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"G\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
           "<p:grpSpPr><a:xfrm><a:off x=\"" + Emu(x) + "\" y=\"" + Emu(y) + "\"/><a:ext cx=\"" + Emu(w) + "\" cy=\"" + Emu(h) +
           "\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"" + Emu(w) + "\" cy=\"" + Emu(h) + "\"/></a:xfrm></p:grpSpPr>" + children +
           "</p:grpSp>";
}

// The first row sets the number of grid columns and the frame's width, so rows should be of equal
// length. Two rows of three cells, each 100 by 20 points, give a frame of 300 by 40. The position
// is written out here because a graphic frame takes p:xfrm, where Xfrm writes a:xfrm.
std::string Table(int id, double x, double y, const std::vector<std::vector<std::string>>& cells, double cellW, double cellH) {
    std::string grid, rows;
    const size_t columns = cells.empty() ? 0 : cells[0].size();
    for (size_t c = 0; c < columns; ++c) grid += "<a:gridCol w=\"" + Emu(cellW) + "\"/>";
    for (const auto& row : cells) {
        rows += "<a:tr h=\"" + Emu(cellH) + "\">";
        for (const std::string& cell : row)
            rows += "<a:tc><a:txBody><a:bodyPr/><a:lstStyle/>" + Para(cell) + "</a:txBody><a:tcPr/></a:tc>";
        rows += "</a:tr>";
    }
    return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"" + std::to_string(id) +
           "\" name=\"T\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x=\"" + Emu(x) + "\" y=\"" +
           Emu(y) + "\"/><a:ext cx=\"" + Emu(cellW * double(columns)) + "\" cy=\"" + Emu(cellH * double(cells.size())) +
           "\"/></p:xfrm><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\"><a:tbl><a:tblGrid>" +
           grid + "</a:tblGrid>" + rows + "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

// The frame is marked as a chart by its uri alone and refers to no chart part. A test that needs
// chart data writes its own frame with an r:id, as ChartScaleTest does.
std::string Chart(int id, double x, double y, double w, double h) {
    return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"" + std::to_string(id) +
           "\" name=\"C\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x=\"" + Emu(x) + "\" y=\"" +
           Emu(y) + "\"/><a:ext cx=\"" + Emu(w) + "\" cy=\"" + Emu(h) +
           "\"/></p:xfrm><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"/></a:graphic></p:graphicFrame>";
}

// The pPr argument is a whole a:pPr element and has to come first in the paragraph; a run's second
// string is raw attributes, such as sz="2400".
std::string Para(const std::vector<std::pair<std::string, std::string>>& runs, const std::string& pPr) {
    std::string out = "<a:p>" + pPr;
    for (const auto& [text, attrs] : runs) {
        // A run whose whole text is a vertical tab becomes a line break and its attributes are
        // dropped; a tab inside longer text is not treated this way.
        if (text == "\v") {
            out += "<a:br/>";
            continue;
        }
        out += "<a:r><a:rPr lang=\"en-US\" " + attrs + "/><a:t>" + Escaped(text) + "</a:t></a:r>";
    }
    return out + "</a:p>";
}

// Empty text gives a paragraph without runs, holding just its end properties, rather than one
// empty run.
std::string Para(const std::string& text) {
    return text.empty() ? "<a:p><a:endParaRPr lang=\"en-US\"/></a:p>" : Para({{text, ""}});
}

std::string ImageRel(const std::string& id, const std::string& target, bool external) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelType + "image\" Target=\"" + target + "\"" +
           (external ? " TargetMode=\"External\"" : "") + "/>";
}

// The string holds the binary file, zero bytes included, and can be passed to Part as it is.
std::string Png(int width, int height, uint32_t argb) {
    osui::gfx::Bitmap bitmap(width, height, osui::gfx::PixelFormat32bppARGB);
    {
        // The inner block destroys the Graphics before the bitmap is saved.
        osui::gfx::Graphics g(&bitmap);
        g.Clear(osui::gfx::Color{argb});
    }
    std::vector<uint8_t> bytes;
    bitmap.Save(bytes, &osui::gfx::EncoderPng());
    return std::string(bytes.begin(), bytes.end());
}

PptxBuilder::PptxBuilder() = default;

// Takes EMU, unlike the shape helpers, which take points.
PptxBuilder& PptxBuilder::SlideSize(long cx, long cy) {
    cx_ = cx;
    cy_ = cy;
    return *this;
}

PptxBuilder& PptxBuilder::AddSlide(const SlideContent& slide) {
    slides_.push_back(slide);
    return *this;
}

// A second call with the same name replaces the content of the first.
PptxBuilder& PptxBuilder::Part(const std::string& name, const std::string& content) {
    extra_[name] = content;
    return *this;
}

// Removal is applied last, so it also drops a part added by Part, even when that call comes later.
// Content types and relationships that name the part stay, which leaves a package with a dangling
// reference.
PptxBuilder& PptxBuilder::Remove(const std::string& name) {
    removed_.push_back(name);
    return *this;
}

// Generated parts come first, then the test's own, then removals; that order lets a test replace
// or drop any generated part, the content types included.
std::map<std::string, std::string> PptxBuilder::Entries() const {
    std::map<std::string, std::string> parts;
    // The parts' own content types: other programs (LibreOffice) tell a presentation by them.
    const std::string pml = "application/vnd.openxmlformats-officedocument.presentationml.";
    auto override = [](const std::string& part, const std::string& type) {
        return "<Override PartName=\"/" + part + "\" ContentType=\"" + type + "\"/>";
    };
    std::string overrides = override("ppt/presentation.xml", pml + "presentation.main+xml") +
                            override("ppt/slideMasters/slideMaster1.xml", pml + "slideMaster+xml") +
                            override("ppt/slideLayouts/slideLayout1.xml", pml + "slideLayout+xml") +
                            override("ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
    for (size_t i = 0; i < slides_.size(); ++i)
        overrides += override("ppt/slides/slide" + std::to_string(i + 1) + ".xml", pml + "slide+xml");
    // Added chart parts need an override, since the default for xml is plain application/xml.
    // Their rels, under ppt/charts/_rels/, are left out and use the rels default. For other added
    // parts the defaults cover xml, rels and png.
    for (const auto& [name, content] : extra_)
        if (name.rfind("ppt/charts/", 0) == 0 && name.find("_rels") == std::string::npos)
            overrides += override(name, "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
    parts["[Content_Types].xml"] =
        "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"png\" ContentType=\"image/png\"/>" +
        overrides + "</Types>";
    parts["_rels/.rels"] = Rels(Rel("rId1", "officeDocument", "ppt/presentation.xml"));
    std::string ids, presRels = Rel("rId1", "slideMaster", "slideMasters/slideMaster1.xml") + Rel("rId2", "theme", "theme/theme1.xml");
    for (size_t i = 0; i < slides_.size(); ++i) {
        // Slide relationships start at rId10, clear of rId1 and rId2, which the master and theme
        // use. Slide ids start at 256, the lowest the format allows. The second slide is thus
        // slide2.xml, rId11 and id 257.
        const std::string n = std::to_string(i + 1), rid = "rId" + std::to_string(i + 10);
        ids += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"" + rid + "\"/>";
        presRels += Rel(rid, "slide", "slides/slide" + n + ".xml");
        const SlideContent& s = slides_[i];
        parts["ppt/slides/slide" + n + ".xml"] =
            std::string("<p:sld ") + kNs + "><p:cSld>" + s.background +
            "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>" + s.shapes +
            "</p:spTree></p:cSld></p:sld>";
        // The layout takes rId1, so relationships supplied with a slide must use other ids.
        parts["ppt/slides/_rels/slide" + n + ".xml.rels"] = Rels(Rel("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml") + s.rels);
    }
    parts["ppt/presentation.xml"] = std::string("<p:presentation ") + kNs +
                                    "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst><p:sldIdLst>" +
                                    ids + "</p:sldIdLst><p:sldSz cx=\"" + std::to_string(cx_) + "\" cy=\"" + std::to_string(cy_) +
                                    "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/></p:presentation>";
    parts["ppt/_rels/presentation.xml.rels"] = Rels(presRels);
    parts["ppt/slideMasters/slideMaster1.xml"] = Master();
    parts["ppt/slideMasters/_rels/slideMaster1.xml.rels"] =
        Rels(Rel("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml") + Rel("rId2", "theme", "../theme/theme1.xml"));
    parts["ppt/slideLayouts/slideLayout1.xml"] = Layout();
    parts["ppt/slideLayouts/_rels/slideLayout1.xml.rels"] = Rels(Rel("rId1", "slideMaster", "../slideMasters/slideMaster1.xml"));
    parts["ppt/theme/theme1.xml"] = kTheme;
    for (const auto& [name, content] : extra_) parts[name] = content;
    for (const std::string& name : removed_) parts.erase(name);
    return parts;
}

// Goes through a temporary file, which is read back and then deleted. Entries are written in the
// map's name order, which puts "[Content_Types].xml" ahead of "_rels/.rels" and the ppt parts.
std::vector<uint8_t> Zip(const std::map<std::string, std::string>& entries, bool deflate) {
    const std::string file =
        os::WriteUniquePrivateFile(std::filesystem::temp_directory_path().string(), "decktest-", "", {});
    // Without a temporary file the result is an empty vector, which Write reports as failure.
    if (file.empty()) return {};
    zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, content] : entries) {
        // The zeroed info holds no current time, so the bytes do not vary with when they are made.
        zip_fileinfo info{};
        // Method 0 stores the content unchanged; PackageFuzz asks for that through Bytes(false).
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, deflate ? Z_DEFLATED : 0,
                              deflate ? Z_BEST_COMPRESSION : 0, content.size() > 0xFFFFFFF0u ? 1 : 0);
        zipWriteInFileInZip(zip, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the zip's central directory, so it has to happen before the file is read
    // back.
    zipClose(zip, nullptr);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    return bytes;
}

// The parts are built anew on each call, so the builder can be extended and asked again.
std::vector<uint8_t> PptxBuilder::Bytes(bool deflate) const {
    return Zip(Entries(), deflate);
}

// The target is opened even when zipping gave nothing, so a false result can leave an empty file
// behind. Missing folders are not created.
bool PptxBuilder::Write(const std::string& path, bool deflate) const {
    const std::vector<uint8_t> bytes = Bytes(deflate);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out) && !bytes.empty();
}

}  // namespace decktest
