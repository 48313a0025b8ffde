/*
 * Checks how pens are written as SVG elements and read back. Five pen kinds are drawn, compared
 * with an exact element text, read into a new pen and written again, and the two texts must agree.
 * Other tests load handwritten XML to see what the readers do with missing attributes and uneven
 * lists, or compare a clone's output with the original's. PageXml supplies the contexts for
 * writing and reading.
 */
#include "PenTestSupport.h"
#include "SvgSupport.h"
#include "TestSupport.h"
#include "oscore/Clock.h"
#include "pagemodel/PenShapeFactory.h"
#include "pagemodel/Pens.h"

using namespace pmtest;

namespace {

struct Golden {
    const wchar_t* type;
    std::wstring element;
};

TEST(PenSvg, EveryKindRoundTripsAgainstItsGoldenElement) {
    // The pen colour 0x80102030 is written in two parts: the low 24 bits become stroke #102030,
    // and the alpha 0x80, 128 of 255, becomes opacity 0.50.
    const std::wstring attrs =
        L"stroke=\"#102030\" opacity=\"0.50\" stroke-width=\"3.00\" stroke-linecap=\"round\" "
        L"stroke-linejoin=\"round\" fill=\"none\"";
    // The bound is a corner and a size with a margin of 5 around the points: x 10 to 30 gives
    // corner 5 and width 30. The transpen margin is 15, hence corner -5 and width 50. The rainbow
    // pen leaves out the last dragged point, so its bound is smaller too.
    const Golden cases[] = {
        {L"normalpen", L"<g class=\"normalpen\" gid=\"7\" isrealgroup=\"0\" bound=\"5,5 30,20\" " + attrs +
                           L"><polyline points=\"10.00,10.00 20.50,15.25 30.00,20.00 \"/></g>"},
        {L"flatpen", L"<g class=\"flatpen\" gid=\"7\" isrealgroup=\"0\" bound=\"5,5 30,20\" " + attrs +
                         L"><polyline points=\"10.00,10.00 20.50,15.25 30.00,20.00 \"/></g>"},
        {L"rainbow", L"<g class=\"rainbow\" gid=\"7\" isrealgroup=\"0\" bound=\"5,5 20,15\" " + attrs +
                         L"><polyline points=\"10.00,10.00 20.50,15.25 \"/></g>"},
        {L"transpen", L"<g class=\"transpen\" gid=\"7\" isrealgroup=\"0\" bound=\"-5,-5 50,40\" " + attrs +
                          L"><polyline points=\"10.00,10.00 20.50,15.25 30.00,20.00 \"/></g>"},
        {L"brushpen", L"<g class=\"brushpen\" gid=\"7\" isrealgroup=\"0\" bound=\"5,5 30,20\" " + attrs +
                          L"><polyline points=\"10.00,10.00 20.50,15.25 30.00,20.00 \" "
                          L"points-width=\"1.50,0.60,0.60\"/></g>"},
    };
    // Brush widths depend on the time between moves. A clock that stands still makes them
    // repeatable, here 1.50, 0.60 and 0.60.
    os::ManualClock clock;  // the brush widths of moves at one instant
    os::SetClockForTests(&clock);
    for (const Golden& c : cases) {
        Owned<IGraphicObject> pen(CreatePenKind(c.type));
        tagPenStyle style{3.0f, 0x80102030u, 2, 2, 0};
        void* p = nullptr;
        pen->GetInterface(L"pen", &p);
        static_cast<IGraphicPen*>(p)->SetPenStyle(&style);
        pen->SetID(7);
        Drag(*pen, {{10, 10}, {20.5f, 15.25f}, {30, 20}});
        PageXml xml;
        ASSERT_EQ(pen->WriteSvg(&xml.context), 1) << c.type;
        const std::wstring written = PageContent(xml);
        EXPECT_EQ(written, c.element);
        // The new pen gets no style, id or points from the test, so whatever it writes below must
        // have come from the element.
        Owned<IGraphicObject> read(CreatePenKind(c.type));
        SvgIoContext rc = xml.ReadContext();
        ASSERT_EQ(read->ReadSvg(&rc), 1);
        PageXml again;
        read->WriteSvg(&again.context);
        EXPECT_EQ(PageContent(again), written) << c.type;
    }
    // The clock is a local of this test, so the global setting has to be undone before it goes out
    // of scope.
    os::SetClockForTests(nullptr);
}

TEST(PenSvg, NormalPenGoldenText) {
    CGraphicNormalPen pen;
    pen.SetID(3);
    Drag(pen, {{10, 10}, {20.5f, 15.25f}});
    PageXml xml;
    pen.WriteSvg(&xml.context);
    // No style was set, so this shows a new pen's defaults, black and 3 wide. An opaque colour
    // writes no opacity attribute.
    EXPECT_EQ(PageContent(xml),
              L"<g class=\"normalpen\" gid=\"3\" isrealgroup=\"0\" bound=\"5,5 20,15\" stroke=\"#000000\" "
              L"stroke-width=\"3.00\" stroke-linecap=\"round\" stroke-linejoin=\"round\" fill=\"none\">"
              L"<polyline points=\"10.00,10.00 20.50,15.25 \"/></g>");
}

TEST(PenSvg, ReaderDefaultsAndForeignChildren) {
    PageXml xml;
    xml.Load(
        L"<page><g class=\"normalpen\"><polyline points=\"1,2 3,4\"/><polyline/>"
        L"<points points=\"5,6 7,8 9,10\"/></g></page>");
    CGraphicNormalPen pen;
    SvgIoContext rc = xml.ReadContext();
    ASSERT_EQ(pen.ReadSvg(&rc), 1);
    // Without a stroke-width attribute the reader ends up at 2, not at the 3 that a new pen
    // writes.
    EXPECT_EQ(pen.PenStyle().width, 2.0f);
    EXPECT_EQ(pen.PenStyle().colour, 0xFF000000u);
    // Three children make two strokes: the polyline without points is skipped, and the points
    // element is read like a polyline.
    ASSERT_EQ(pen.Strokes().size(), 2u);
    EXPECT_EQ(pen.Strokes()[1].size(), 3u);
}

TEST(PenSvg, BrushReaderPairsPointsWithWidths) {
    PageXml xml;
    xml.Load(
        L"<page><g class=\"brushpen\"><polyline points=\"1,1 2,2 3,3 4,4 5,5\" points-width=\"1,2,3\"/>"
        L"<polyline points=\"1,1 2,2\"/></g></page>");
    CGraphicBrushPen pen;
    SvgIoContext rc = xml.ReadContext();
    ASSERT_EQ(pen.ReadSvg(&rc), 1);
    ASSERT_EQ(pen.Strokes().size(), 2u);
    // Pairing stops at the shorter list, so five points with three widths give three brush points.
    // The polyline without widths stays as an empty stroke.
    EXPECT_EQ(pen.Strokes()[0].size(), 3u);
    EXPECT_EQ(pen.Strokes()[0][2].width, 3.0f);
    EXPECT_TRUE(pen.Strokes()[1].empty());
}

TEST(PenSvg, TranslucentCloneWritesThePenColour) {
    CGraphicTransPen pen;
    tagPenStyle style{4.0f, 0xFF102030u, 2, 2, 0};
    pen.SetPenStyle(&style);
    // Replaces the alpha 0xFF from the style and leaves the colour alone: 128 of 255 is written as
    // opacity 0.50.
    pen.SetStyle(L"opacity", 128);
    Drag(pen, {{10, 10}, {30, 30}});
    Owned<IGraphicObject> clone(pen.Clone());
    PageXml a, b;
    pen.WriteSvg(&a.context);
    clone->WriteSvg(&b.context);
    EXPECT_EQ(PageContent(a), PageContent(b));
    EXPECT_NE(PageContent(a).find(L"stroke=\"#102030\" opacity=\"0.50\" stroke-width=\"4.00\""),
              std::wstring::npos);
}

}  // namespace
