#pragma once
// The presentation model read from a .pptx package: slide size, slides with their backgrounds and
// shapes (geometry, fill, outline, text with its inherited styles resolved, pictures). Positions and
// sizes are slide points (1/72 inch), colours ARGB.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <cmath>
#include <vector>

#include "deckmodel/Package.h"

namespace deck {

// The presentation program's shape type codes.
enum ShapeType : int32_t {
    kAutoShape = 1,
    kCallout = 2,
    kChart = 3,
    kFreeform = 5,
    kGroup = 6,
    kEmbedded = 7,
    kLine = 9,
    kLinkedPicture = 11,
    kPicture = 13,
    kPlaceholder = 14,
    kTextEffect = 15,
    kTextBox = 17,
    kTable = 19,
};

// Auto-shape type codes of the presets the importer names.
enum AutoShapeType : int32_t {
    kShapeRectangle = 1,
    kShapeParallelogram = 2,
    kShapeTrapezoid = 3,
    kShapeDiamond = 4,
    kShapeRoundedRectangle = 5,
    kShapeOctagon = 6,
    kShapeIsoscelesTriangle = 7,
    kShapeRightTriangle = 8,
    kShapeOval = 9,
    kShapeHexagon = 10,
    kShapeOther = 138,
};

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// The share of a picture cut away at each side (`a:srcRect`); negative values leave room instead.
struct Crop {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Any() const { return left != 0 || top != 0 || right != 0 || bottom != 0; }
};

struct GradientStop {
    float position = 0;  // 0 .. 1
    uint32_t argb = 0xFF000000;
};

enum class FillKind { None, Solid, Picture, Gradient };
enum class GradientPath { Linear, Circle, Rectangle };
struct Fill {
    FillKind kind = FillKind::None;
    uint32_t argb = 0xFFFFFFFF;  // a gradient's first stop
    std::shared_ptr<const std::string> picture;  // encoded picture bytes
    Crop crop;                                   // of the picture
    // A gradient: its stops in order, the direction of a linear one (degrees clockwise from the x axis),
    // or the focus of one that spreads from a point (shares of the box).
    std::vector<GradientStop> stops;
    GradientPath path = GradientPath::Linear;
    float angle = 0;
    float focusX = 0.5f, focusY = 0.5f;
};

struct Outline {
    bool visible = false;
    float width = 0.75f;  // points
    uint32_t argb = 0xFF000000;
    std::string dash = "solid";  // the file's preset dash name
    std::string headType = "none", tailType = "none";
    std::string headLength = "med", tailLength = "med";
    bool roundCaps = false;  // both ends rounded (written as cap="rnd")
};

struct Run {
    std::wstring text;  // a line break inside a paragraph is character 11
    float size = 18;
    bool bold = false, italic = false, underline = false;
    uint32_t argb = 0xFF000000;
    std::wstring latin = L"Calibri", eastAsian = L"SimSun";
};

struct Bullet {
    int type = 0;  // 0 none, 1 character, 2 numbered, 3 picture
    wchar_t character = 0;
    std::wstring font;
    float size = 18;
    bool useTextColour = true;
    uint32_t argb = 0xFF000000;
};

struct Paragraph {
    int align = 1;  // 1 left, 2 centre, 3 right, 4 justify, 5 distribute
    int level = 0;
    float marginLeft = 0, indent = 0;  // points
    float lineSpacing = 1;             // a share of single spacing
    Bullet bullet;
    std::vector<Run> runs;
    Run end;  // the paragraph mark's style
    std::wstring Text() const;
};

struct TextBody {
    std::vector<Paragraph> paragraphs;
    float insetLeft = 7.2f, insetTop = 3.6f, insetRight = 7.2f, insetBottom = 3.6f;
    int orientation = 1;  // 1 horizontal, 5 vertical (east Asian), 2 upward, 3 downward
    int anchor = 0;       // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    // Text shrunk to fit its box (`normAutofit`): the run sizes are already scaled by the font scale;
    // line spacing is reduced by this share.
    float spacingReduction = 0;
    // Paragraph texts joined by carriage returns.
    std::wstring Text() const;
    bool HasText() const;
};

// One drawing command of a custom path, in the path's own units.
struct PathCommand {
    enum Op { Move, Line, Cubic, Quad, Arc, Close } op;
    float v[6] = {};  // points x,y…; Arc: wR, hR, start, swing (degrees)
};
struct GeometryPath {
    float w = 0, h = 0;  // 0: the shape's size
    bool filled = true, stroked = true;
    std::vector<PathCommand> commands;
};

struct TableCell {
    TextBody text;
    Fill fill;
    Outline borders[4];                  // its left, top, right and bottom sides
    int columnSpan = 1, rowSpan = 1;     // `gridSpan`, `rowSpan`
    bool merged = false;                 // covered by a neighbour's span (`hMerge`, `vMerge`)
};

// A chart as its part caches it: the kinds a lesson holds (bars, columns, lines, pies), categories,
// series with their values and colours, and whether a legend is shown.
struct ChartSeries {
    std::wstring name;
    std::vector<double> values;  // by category; NaN where the cache has no point
    uint32_t argb = 0xFF4472C4;
    std::vector<uint32_t> pointColours;  // a pie's slices, where given
    bool showValues = false;             // data labels with the values
    float marker = 0;                    // a line's point marks: their side (points); 0 none
    float lineWidth = 2.25f;             // a line's width (points)
};
struct Chart {
    enum class Kind { Column, Bar, Line, Pie } kind = Kind::Column;
    std::vector<std::wstring> categories;
    std::vector<ChartSeries> series;
    bool legend = false;
    enum class Place { Right, Left, Top, Bottom } legendPlace = Place::Right;
    std::wstring title;
    uint32_t plotFill = 0;  // 0: none
    // The labels' look (axes, legend, data labels) as the chart part gives it.
    float labelSize = 10, dataLabelSize = 10, legendSize = 10, titleSize = 18;  // points
    std::wstring labelFace = L"Calibri", legendFace = L"Calibri";
    uint32_t gridArgb = 0xFFB3B3B3;
    float gridWidth = 0.75f;  // points, also of the axis lines
    uint32_t categoryAxisArgb = 0, valueAxisArgb = 0;  // the axis lines; 0: none
    float gap = 1.5f;  // between groups of bars, in bar widths
    bool categoriesAtAxis = true;  // category labels beside the category axis where it crosses (`nextTo`), else at the low end
};

struct Shape {
    int32_t type = kAutoShape;
    int32_t autoShapeType = kShapeRectangle;
    std::string preset = "rect";
    std::map<std::string, double> adjust;  // the preset's adjust values ("adj", "adj1" …)
    std::vector<GeometryPath> custom;      // a freeform's paths
    Box box;                               // on the slide
    float rotation = 0;                    // degrees clockwise
    bool flipH = false, flipV = false;
    Fill fill;
    Outline line;
    bool hasTextFrame = false;
    TextBody text;
    std::string placeholderType;  // "title", "body" … for placeholders
    std::shared_ptr<const std::string> picture;  // a picture's bytes (embedded only)
    Crop crop;                                   // of the picture
    // Media embedded behind the picture (written by the deck writer; the reader leaves it empty).
    std::shared_ptr<const std::string> media;
    std::string mediaFile;       // or a file the writer copies in piece by piece (not held in memory)
    std::string mediaExtension;  // "mp4", "mp3" … without the point
    bool video = false;
    bool mediaFrame = false;  // read from a deck: the picture stands for a film or a sound
    std::vector<Shape> children;                  // a group's shapes, on the slide
    std::vector<float> columnWidths, rowHeights;  // a table's grid (points)
    std::vector<std::vector<TableCell>> cells;
    std::shared_ptr<const Chart> chart;  // a chart's cached data (none when its part cannot be read)
};

struct Slide {
    Fill background;
    std::vector<Shape> underlay;  // the layout's and master's own graphics, drawn under the shapes
    std::vector<Shape> shapes;
};

struct Deck {
    float width = 720, height = 540;  // slide size in points
    std::vector<Slide> slides;
    // Slides of the deck's list that could not be read (a part refused, a relationship leading out of
    // the package), numbered from 1 in the list's order; they are not among `slides`.
    std::vector<int> leftOut;
};

enum class DeckError {
    None,
    NotAPackage,    // no zip, or a limit passed
    BinaryFormat,   // an older binary presentation (a compound file)
    NoPresentation, // no presentation part
    Malformed,      // a required part that does not read
    NoSlides,
};

struct DeckLimits {
    PackageLimits package;
    size_t maxSlides = 2000;
    size_t maxShapes = 20000;           // on one slide, every group level counted
    size_t maxGroupDepth = 32;
    uint64_t maxPictureBytes = 32ull << 20;
};

// Reads a whole presentation; on failure the deck is empty and the error says why.
DeckError LoadDeck(std::vector<uint8_t> bytes, Deck& deck, const DeckLimits& limits = {});
DeckError LoadDeckFile(const std::string& path, Deck& deck, const DeckLimits& limits = {});

}  // namespace deck
