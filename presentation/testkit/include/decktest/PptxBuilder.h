#pragma once
// Small .pptx packages made by tests: a theme, one master with title and body placeholders, one layout,
// and the slides the test describes in the file format's own markup.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace decktest {

struct SlideContent {
    SlideContent(std::string shapesXml = "", std::string backgroundXml = "", std::string relsXml = "")
        : shapes(std::move(shapesXml)), background(std::move(backgroundXml)), rels(std::move(relsXml)) {}
    std::string shapes;      // children of p:spTree after its group properties
    std::string background;  // a p:bg element, or empty
    std::string rels;        // extra Relationship elements of the slide
};

class PptxBuilder {
public:
    PptxBuilder();
    PptxBuilder& SlideSize(long cx, long cy);  // EMU
    PptxBuilder& AddSlide(const SlideContent& slide);
    // Any part, replacing a generated one of the same name.
    PptxBuilder& Part(const std::string& name, const std::string& content);
    PptxBuilder& Remove(const std::string& name);
    std::vector<uint8_t> Bytes(bool deflate = true) const;
    bool Write(const std::string& path, bool deflate = true) const;

private:
    std::map<std::string, std::string> Entries() const;
    long cx_ = 9144000, cy_ = 6858000;  // 720 x 540 points
    std::vector<SlideContent> slides_;
    std::map<std::string, std::string> extra_;
    std::vector<std::string> removed_;
};

// Zip of the given entries (stored or deflated).
std::vector<uint8_t> Zip(const std::map<std::string, std::string>& entries, bool deflate = true);

// Shape markup; positions and sizes in points.
std::string Rect(int id, double x, double y, double w, double h, const std::string& preset = "rect",
                 const std::string& fill = "4472C4", const std::string& line = "000000", const std::string& extra = "");
std::string TextBox(int id, double x, double y, double w, double h, const std::string& paragraphs,
                    const std::string& fill = "");
std::string Placeholder(int id, const std::string& type, const std::string& paragraphs, const std::string& xfrm = "");
std::string Freeform(int id, double x, double y, double w, double h, const std::vector<std::pair<int, int>>& points,
                     bool closed);
std::string Picture(int id, const std::string& relId, double x, double y, double w, double h);
std::string Group(int id, double x, double y, double w, double h, const std::string& children);
std::string Table(int id, double x, double y, const std::vector<std::vector<std::string>>& cells, double cellW, double cellH);
std::string Chart(int id, double x, double y, double w, double h);
std::string Xfrm(double x, double y, double w, double h);
// A paragraph of runs; each run is (text, run properties attributes).
std::string Para(const std::vector<std::pair<std::string, std::string>>& runs, const std::string& pPr = "");
std::string Para(const std::string& text);
std::string ImageRel(const std::string& id, const std::string& target, bool external = false);

// A PNG of one colour.
std::string Png(int width, int height, uint32_t argb);

}  // namespace decktest
