// The package reader and the deck model, from packages made in code.
#include <gtest/gtest.h>

#include "decktest/PptxBuilder.h"
#include "deckmodel/Deck.h"
#include "deckmodel/Geometry.h"

using namespace decktest;

namespace {

// The error check does not stop the test, and the deck comes back whatever the result was. That is
// why callers reach the first slide through at(0): if loading gave no slides, at() throws and the
// test fails there instead of reading past an empty vector. Tests that expect a refusal pass the
// error they want as the second argument.
deck::Deck Load(const PptxBuilder& builder, deck::DeckError expected = deck::DeckError::None) {
    deck::Deck d;
    EXPECT_EQ(deck::LoadDeck(builder.Bytes(), d), expected);
    return d;
}

// The three fields of a slide are its shapes, its background and its relationships. The background
// stays empty here; relationships are needed when a shape refers to another part by id.
PptxBuilder OneSlide(const std::string& shapes, const std::string& rels = "") {
    PptxBuilder b;
    b.AddSlide({shapes, "", rels});
    return b;
}

}  // namespace

TEST(DeckModel, SlideSizeAndOrder) {
    PptxBuilder b;
    // SlideSize takes the file's own unit, 12700 to the point, while Rect takes points. So
    // 12192000 / 12700 = 960 and 6858000 / 12700 = 540 are the sizes expected of the deck.
    b.SlideSize(12192000, 6858000).AddSlide({Rect(2, 0, 0, 10, 10)}).AddSlide({Rect(2, 0, 0, 20, 20) + Rect(3, 1, 1, 2, 2)});
    const deck::Deck d = Load(b);
    EXPECT_FLOAT_EQ(d.width, 960);
    EXPECT_FLOAT_EQ(d.height, 540);
    ASSERT_EQ(d.slides.size(), 2u);
    EXPECT_EQ(d.slides[0].shapes.size(), 1u);
    EXPECT_EQ(d.slides[1].shapes.size(), 2u);
    // The widths 10 and 20 tell the two slides apart, so this line also fixes their order, which
    // the counts of shapes alone would show less directly.
    EXPECT_FLOAT_EQ(d.slides[1].shapes[0].box.w, 20);
}

TEST(DeckModel, ShapeTypesAndPresets) {
    struct Case {
        std::string xml;
        int32_t type;
        int32_t autoShape;
    };
    const Case cases[] = {
        {Rect(2, 10, 10, 50, 50), deck::kAutoShape, deck::kShapeRectangle},
        {Rect(2, 10, 10, 50, 50, "ellipse"), deck::kAutoShape, deck::kShapeOval},
        {Rect(2, 10, 10, 50, 50, "triangle"), deck::kAutoShape, deck::kShapeIsoscelesTriangle},
        {Rect(2, 10, 10, 50, 50, "star5"), deck::kAutoShape, deck::kShapeOther},
        {Rect(2, 10, 10, 50, 50, "borderCallout1"), deck::kCallout, deck::kShapeOther},
        {TextBox(2, 10, 10, 50, 50, Para("x")), deck::kTextBox, deck::kShapeRectangle},
        {Placeholder(2, "title", Para("T")), deck::kPlaceholder, deck::kShapeRectangle},
        {Freeform(2, 0, 0, 10, 10, {{0, 0}, {1000, 0}, {1000, 1000}}, true), deck::kFreeform, deck::kShapeOther},
        {Group(2, 0, 0, 100, 100, Rect(3, 0, 0, 10, 10)), deck::kGroup, deck::kShapeRectangle},
        {Table(2, 0, 0, {{"a", "b"}}, 50, 20), deck::kTable, deck::kShapeRectangle},
        {Chart(2, 0, 0, 50, 50), deck::kChart, deck::kShapeRectangle},
    };
    // Each row is loaded as a deck of its own with one top-level shape. The group row holds to
    // that as well: its inner rectangle has to stay among the group's children and not be counted
    // on the slide.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 120));
        const deck::Deck d = Load(OneSlide(c.xml));
        ASSERT_EQ(d.slides.at(0).shapes.size(), 1u);
        EXPECT_EQ(d.slides[0].shapes[0].type, c.type);
        // The preset is compared for plain shapes alone. In the rows of other types the third
        // column is not checked, so a change there would go unnoticed.
        if (c.type == deck::kAutoShape) {
            EXPECT_EQ(d.slides[0].shapes[0].autoShapeType, c.autoShape);
        }
    }
}

TEST(DeckModel, PlaceholdersTakeTheirPlaceAndStyleFromLayoutAndMaster) {
    // Neither placeholder is given a box, so position, font and bullet have to be inherited. The
    // body's run sets its own size and weight, which lets one paragraph show both what a run
    // overrides and what it still inherits.
    const deck::Deck d = Load(OneSlide(Placeholder(2, "title", Para("Title")) +
                                       Placeholder(3, "body", Para({{"Point", "sz=\"2000\" b=\"1\""}}))));
    const deck::Shape& title = d.slides.at(0).shapes.at(0);
    EXPECT_FLOAT_EQ(title.box.x, 36);
    EXPECT_NEAR(title.box.y, 21.625, 0.01);
    const deck::Paragraph& t = title.text.paragraphs.at(0);
    EXPECT_EQ(t.align, 2);
    EXPECT_FLOAT_EQ(t.runs.at(0).size, 44);
    EXPECT_EQ(t.runs[0].latin, L"Calibri Light");  // the theme's major font
    EXPECT_EQ(t.bullet.type, 0);
    const deck::Paragraph& body = d.slides[0].shapes.at(1).text.paragraphs.at(0);
    EXPECT_FLOAT_EQ(body.runs.at(0).size, 20);  // the run's own size over the master's 32
    EXPECT_TRUE(body.runs[0].bold);
    EXPECT_EQ(body.runs[0].latin, L"Calibri");
    // The bullet comes with the body style, since the paragraph itself names none. The title
    // above, which inherits from the title style, must end up with type 0.
    EXPECT_EQ(body.bullet.type, 1);
    EXPECT_EQ(body.bullet.character, L'\x2022');
    EXPECT_EQ(body.bullet.font, L"Arial");
    // The size of 20 belongs to the run alone. The properties at the paragraph's end must still
    // hold the inherited 32, so a run's own values may not leak into the paragraph.
    EXPECT_FLOAT_EQ(body.end.size, 32);
}

TEST(DeckModel, ColoursThroughTheThemeWithModifiers) {
    // The shape is spelled out because it needs a modifier inside the colour and line ends. Its
    // outline gives no width, yet it must still count as visible.
    const std::string sp = "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"s\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>" +
                           Xfrm(0, 0, 10, 10) +
                           "<a:prstGeom prst=\"rect\"/><a:solidFill><a:schemeClr val=\"accent1\"><a:alpha val=\"50000\"/></a:schemeClr></a:solidFill>"
                           "<a:ln><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill><a:prstDash val=\"dash\"/><a:tailEnd type=\"triangle\" len=\"lg\"/></a:ln></p:spPr></p:sp>";
    const deck::Deck d = Load(OneSlide(sp));
    const deck::Shape& s = d.slides.at(0).shapes.at(0);
    EXPECT_EQ(s.fill.kind, deck::FillKind::Solid);
    // An alpha of 50000 is 50 %: half of 255 is 127.5, rounded up to 128, or 0x80 in the top byte.
    // The lower three bytes are the theme's accent1. The outline's colour has no alpha modifier
    // and so stays at 0xFF.
    EXPECT_EQ(s.fill.argb, 0x804472C4u);
    EXPECT_TRUE(s.line.visible);
    EXPECT_EQ(s.line.argb, 0xFF000000u);
    EXPECT_EQ(s.line.dash, "dash");
    EXPECT_EQ(s.line.tailType, "triangle");
    EXPECT_EQ(s.line.tailLength, "lg");
}

TEST(DeckModel, GroupChildrenLandOnTheSlide) {
    // A group of 100 x 100 points at (100, 50) whose children are laid out in a 50 x 50 space.
    const std::string group =
        "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"2\" name=\"G\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm>"
        "<a:off x=\"1270000\" y=\"635000\"/><a:ext cx=\"1270000\" cy=\"1270000\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"635000\" cy=\"635000\"/>"
        "</a:xfrm></p:grpSpPr>" + Rect(3, 10, 10, 20, 20) + "</p:grpSp>";
    const deck::Deck d = Load(OneSlide(group));
    const deck::Shape& g = d.slides.at(0).shapes.at(0);
    ASSERT_EQ(g.children.size(), 1u);
    // The group doubles its child space, 100 / 50 = 2 in both directions. The child at (10, 10)
    // lands at 100 + 10 * 2 = 120 and 50 + 10 * 2 = 70, and its width of 20 becomes 40. Children
    // are thus stored in slide coordinates, and no reader of the model has to apply the group's
    // scale again.
    EXPECT_FLOAT_EQ(g.children[0].box.x, 120);
    EXPECT_FLOAT_EQ(g.children[0].box.y, 70);
    EXPECT_FLOAT_EQ(g.children[0].box.w, 40);
}

TEST(DeckModel, FreeformNodesRepeatTheFirstOnClose) {
    const deck::Deck d = Load(OneSlide(Freeform(2, 100, 100, 100, 100, {{0, 0}, {1000, 0}, {1000, 1000}}, true)));
    const auto nodes = deck::FreeformNodes(d.slides.at(0).shapes.at(0));
    // Three points are given and four come back, as a closed outline ends with a copy of its first
    // node. The nodes are in slide points: 1000 path units span the box's width of 100, so the
    // second node lies at 100 + 100 = 200.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_FLOAT_EQ(nodes[1].x, 200);
    EXPECT_FLOAT_EQ(nodes[3].x, nodes[0].x);
    EXPECT_FLOAT_EQ(nodes[3].y, nodes[0].y);
}

TEST(DeckModel, PicturesEmbeddedOnlyAndInsideThePackage) {
    const std::string png = Png(4, 4, 0xFFFF0000);
    PptxBuilder b;
    // Four ways to name an image: a part inside the package, a path that climbs out of it, an
    // external target used as an embedded picture, and a linked external picture. They share one
    // slide, so a refused target must not disturb its neighbours.
    b.AddSlide({Picture(2, "rIdA", 0, 0, 10, 10) + Picture(3, "rIdB", 0, 0, 10, 10) + Picture(4, "rIdC", 0, 0, 10, 10) +
                    Picture(5, "link:rIdD", 0, 0, 10, 10),
                "",
                ImageRel("rIdA", "../media/image1.png") + ImageRel("rIdB", "../../../../etc/passwd") +
                    ImageRel("rIdC", "file:///etc/passwd", true) + ImageRel("rIdD", "file:///etc/hostname", true)})
        .Part("ppt/media/image1.png", png);
    const deck::Deck d = Load(b);
    const auto& shapes = d.slides.at(0).shapes;
    // A refused target costs the shape its picture data, not its place: all four shapes stay in
    // the list, in the order written.
    ASSERT_EQ(shapes.size(), 4u);
    ASSERT_TRUE(shapes[0].picture);
    // The model keeps the bytes of the part as they are stored, so the comparison is with the
    // whole PNG file and not with decoded pixels.
    EXPECT_EQ(*shapes[0].picture, png);
    EXPECT_FALSE(shapes[1].picture) << "a target leaving the package";
    EXPECT_FALSE(shapes[2].picture) << "an external target";
    EXPECT_FALSE(shapes[3].picture);
    EXPECT_EQ(shapes[3].type, deck::kLinkedPicture);
}

TEST(DeckModel, PartNamesResolveInsideThePackageOnly) {
    // A relative target starts from the folder of the part that names it: from ppt/slides one step
    // up gives ppt, then media/a.png. A leading slash starts from the package root instead.
    EXPECT_EQ(deck::ResolvePartName("ppt/slides/slide1.xml", "../media/a.png"), "ppt/media/a.png");
    EXPECT_EQ(deck::ResolvePartName("ppt/slides/slide1.xml", "/ppt/media/a.png"), "ppt/media/a.png");
    // Two steps up from ppt/slides reach the root and the third would leave it. The result is then
    // an empty name, not a path cut off at the root. The next two rows expect the same for a URL
    // with a scheme and for steps whose slashes are percent-encoded.
    EXPECT_EQ(deck::ResolvePartName("ppt/slides/slide1.xml", "../../../x"), "");
    EXPECT_EQ(deck::ResolvePartName("ppt/slides/slide1.xml", "file:///etc/passwd"), "");
    EXPECT_EQ(deck::ResolvePartName("ppt/slides/slide1.xml", "..%2F..%2F..%2Fx"), "");
}

TEST(DeckModel, BadInputGivesAnError) {
    std::vector<uint8_t> compound = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0, 0, 0};
    std::vector<uint8_t> good = OneSlide(Rect(2, 0, 0, 1, 1)).Bytes();
    // A zip archive keeps its directory at the end, so the first half of a good package has lost
    // it. Cutting a package that is otherwise valid makes the length the one thing wrong with it.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    // Expanded, the entity would be six times ten letters, a mere 60 characters. No size limit
    // would stop that, so the expected Malformed has to come from the declarations themselves.
    const std::string bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE p:presentation [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
        "<p:presentation xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">&b;</p:presentation>";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        deck::DeckError error;
    };
    const Case cases[] = {
        {"empty", {}, deck::DeckError::NotAPackage},
        {"text", {'h', 'e', 'l', 'l', 'o'}, deck::DeckError::NotAPackage},
        {"binary presentation", compound, deck::DeckError::BinaryFormat},
        {"truncated", truncated, deck::DeckError::NotAPackage},
        {"no presentation part", Zip({{"a.txt", "x"}}), deck::DeckError::NoPresentation},
        {"entity declarations", PptxBuilder().AddSlide({}).Part("ppt/presentation.xml", bomb).Bytes(), deck::DeckError::Malformed},
        {"no slides", PptxBuilder().Bytes(), deck::DeckError::NoSlides},
        {"a whiteboard document", Zip({{"manifest.xml", "<manifest/>"}, {"page0.svg", "<svg/>"}}), deck::DeckError::NoPresentation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deck::Deck d;
        EXPECT_EQ(deck::LoadDeck(c.bytes, d), c.error);
        // A failed load must leave no slides behind. The deck is made anew in each round, so
        // nothing from an earlier row can hide a leftover.
        EXPECT_TRUE(d.slides.empty());
    }
}

TEST(DeckModel, PackageLimits) {
    std::map<std::string, std::string> many;
    for (int i = 0; i < 50; ++i) many["f" + std::to_string(i)] = "x";
    deck::Package package;
    deck::PackageLimits few;
    // Fifty entries against a limit of ten must be refused on opening, while the default limits
    // take the same archive. The one Package object is opened again after the refusal, so a failed
    // Open may not spoil the next.
    few.maxEntries = 10;
    EXPECT_FALSE(package.Open(Zip(many), few));
    EXPECT_TRUE(package.Open(Zip(many)));

    // Eight MiB of zeros pack into a few KiB: far past the compression ratio allowed.
    ASSERT_TRUE(package.Open(Zip({{"zeros.bin", std::string(8u << 20, '\0')}, {"small.txt", "abc"}})));
    // The ratio is judged for the single entry when it is read: opening succeeded above, and the
    // small file beside this one can still be read.
    EXPECT_FALSE(package.Read("zeros.bin"));
    EXPECT_EQ(package.Read("small.txt").value_or(""), "abc");
    deck::PackageLimits tiny;
    // The limit on total size already acts on opening: the 4096 bytes of the one entry exceed
    // 1024, and Open itself fails before anything is read.
    tiny.maxTotalBytes = 1024;
    EXPECT_FALSE(package.Open(Zip({{"big.txt", std::string(4096, 'a')}}), tiny));
}

TEST(DeckModel, GroupNestingAndShapeCountAreLimited) {
    std::string nested = Rect(100, 0, 0, 1, 1);
    // The rectangle is wrapped from the inside out, which gives 40 groups around it. The ids from
    // 200 upwards keep clear of the rectangle's 100.
    for (int i = 0; i < 40; ++i) nested = Group(200 + i, 0, 0, 10, 10, nested);
    deck::DeckLimits limits;
    limits.maxGroupDepth = 8;
    deck::Deck d;
    // Nesting past the limit is no error for the deck: loading succeeds, and what lies too deep is
    // left out.
    ASSERT_EQ(deck::LoadDeck(OneSlide(nested).Bytes(), d, limits), deck::DeckError::None);
    size_t depth = 0;
    // The walk follows the first child at each level and counts the steps until a shape has no
    // children. With the limit of 8 the 40 groups written must come out as at most 8 steps.
    for (const deck::Shape* s = &d.slides[0].shapes.at(0); !s->children.empty(); s = &s->children[0]) ++depth;
    EXPECT_LE(depth, 8u);
}

// Bullets of the symbol fonts at their private code points become the characters they show, drawn in
// OpenSymbol; a private code point of any other face (it has no picture there) becomes the usual bullet.
TEST(DeckModel, SymbolFontBulletsBecomeTheCharactersTheyShow) {
    struct Case {
        const char* font;
        const char* character;  // UTF-8
        wchar_t shown;
    };
    const Case cases[] = {
        {"StarSymbol", "\xEF\x82\x95", L'\x2022'},  // U+F095, as LibreOffice writes its bullet
        {"OpenSymbol", "\xEF\x82\x95", L'\x2022'},
        {"Wingdings", "\xEF\x83\x98", L'\x27A2'},   // U+F0D8
        {"Wingdings", "\xEF\x83\xBC", L'\x2714'},   // U+F0FC
        {"Wingdings", "\xC2\xA7", L'\x25AA'},       // the byte value 0xA7
        {"Symbol", "\xEF\x82\xB7", L'\x2022'},      // U+F0B7
        {"Marlett", "\xEF\x82\xA7", L'\x2022'},     // a face with no table: U+F0A7
        {"Arial", "\xE2\x80\x93", L'\x2013'},       // an ordinary character stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + c.character);
        const std::string pPr = std::string("<a:pPr marL=\"342900\" indent=\"-342900\"><a:buFont typeface=\"") + c.font +
                                "\"/><a:buChar char=\"" + c.character + "\"/></a:pPr>";
        const deck::Deck d = Load(OneSlide(TextBox(2, 10, 10, 300, 50, Para({{"Point", ""}}, pPr))));
        const deck::Bullet& bullet = d.slides.at(0).shapes.at(0).text.paragraphs.at(0).bullet;
        EXPECT_EQ(bullet.type, 1);
        // Both characters are compared as int, so a failure prints their code points as numbers.
        EXPECT_EQ(int(bullet.character), int(c.shown));
        // The dash U+2013 marks the one row whose character is kept, and there the font is not
        // compared. A new row with another ordinary character would need this condition widened,
        // or it would be expected in OpenSymbol.
        if (c.shown != L'\x2013') {
            EXPECT_EQ(bullet.font, L"OpenSymbol");
        }
    }
}

// Tints mix light as office programs do: the built-in table style's 20 % and 40 % tints of a blue are
// the pale blues they show (not the greyer mix of stored values).
TEST(DeckModel, TintsMixLight) {
    const std::string sp = "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"s\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>" + Xfrm(0, 0, 10, 10) +
                           "<a:prstGeom prst=\"rect\"/><a:solidFill><a:srgbClr val=\"4F81BD\"><a:tint val=\"20000\"/></a:srgbClr>"
                           "</a:solidFill><a:ln><a:solidFill><a:srgbClr val=\"4F81BD\"><a:tint val=\"40000\"/></a:srgbClr></a:solidFill></a:ln></p:spPr></p:sp>";
    const deck::Deck d = Load(OneSlide(sp));
    const deck::Shape& s = d.slides.at(0).shapes.at(0);
    // For the red byte, 0x4F is about 0.078 as linear light. A tint of 20 % gives 0.2 * 0.078 +
    // 0.8 = 0.816, which is stored as 233, or 0xE9. Mixing the stored values would give 0.2 * 79 +
    // 0.8 * 255 = 220, or 0xDC.
    EXPECT_EQ(s.fill.argb, 0xFFE9EDF4u);
    EXPECT_EQ(s.line.argb, 0xFFD0D8E8u);
}

// A layout whose master cannot be found refuses every slide on it alike (the second slide on it once
// read a master that was never there); slides on another layout are read.
TEST(DeckModel, SlidesOnALayoutWithoutItsMasterAreLeftOutEveryOne) {
    const std::string ns = "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                           "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
    const std::string layout = "<p:sldLayout " + ns + "><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/>"
                               "<p:nvPr/></p:nvGrpSpPr><p:grpSpPr/></p:spTree></p:cSld></p:sldLayout>";
    // Builds a relationships part with a single entry, rId1. It serves both the layout, to name
    // its master or something else, and the slides, to name their layout.
    auto rels = [](const std::string& type, const std::string& target) {
        return "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type +
               "\" Target=\"" + target + "\"/></Relationships>";
    };
    const std::string layoutRels = "ppt/slideLayouts/_rels/slideLayout2.xml.rels";
    struct Case {
        const char* name;
        std::map<std::string, std::string> parts;  // beside the second layout itself
    };
    const Case cases[] = {
        {"no relationships part", {}},
        {"no master relationship", {{layoutRels, rels("theme", "../theme/theme1.xml")}}},
        {"the master part missing", {{layoutRels, rels("slideMaster", "../slideMasters/slideMaster2.xml")}}},
        {"the master part unreadable",
         {{layoutRels, rels("slideMaster", "../slideMasters/slideMaster2.xml")}, {"ppt/slideMasters/slideMaster2.xml", "<p:sldMaster"}}},
        {"the layout naming itself", {{layoutRels, rels("slideMaster", "slideLayout2.xml")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With slides 1 and 3 on the broken layout, slide 2 keeps the layout the builder gave it
        // and must survive. With all three on it nothing is left, and the load as a whole has to
        // fail with NoSlides.
        for (const std::vector<int>& onIt : {std::vector<int>{1, 3}, std::vector<int>{1, 2, 3}}) {
            PptxBuilder b;
            for (int i = 1; i <= 3; ++i) b.AddSlide({Rect(2, 0, 0, 10, 10)});
            b.Part("ppt/slideLayouts/slideLayout2.xml", layout);
            for (const auto& [name, content] : c.parts) b.Part(name, content);
            // This gives the slide a relationships part whose one entry is the second layout,
            // which moves the slide off the layout it was built with.
            for (int slide : onIt)
                b.Part("ppt/slides/_rels/slide" + std::to_string(slide) + ".xml.rels", rels("slideLayout", "../slideLayouts/slideLayout2.xml"));
            const bool all = onIt.size() == 3;
            const deck::Deck d = Load(b, all ? deck::DeckError::NoSlides : deck::DeckError::None);
            EXPECT_EQ(d.slides.size(), all ? 0u : 1u);
            // The deck lists the slides it left out by their numbers, counted from 1 and in slide
            // order. The list must be filled even when the load ends in NoSlides.
            EXPECT_EQ(d.leftOut, onIt);
        }
    }
}
