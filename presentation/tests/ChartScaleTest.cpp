// Charts read from their part and drawn: the value axis of any values (zero, the smallest doubles, equal,
// the largest the reader keeps, both signs) runs from its low to its high end in a few round steps, one
// gridline each; values no round step tells apart are drawn without gridlines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "decktest/PptxBuilder.h"
#include "deckmodel/Deck.h"
#include "deckmodel/Render.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace osui::gfx;

constexpr uint32_t kSeries = 0xFF4472C4;  // the series' own fill
constexpr int kWidth = 720, kHeight = 540;

// A chart part of one series: "col" and "bar" a bar chart in that direction, "line" a line chart. The
// values as written in the part.
std::string ChartPart(const std::string& kind, const std::vector<std::string>& values) {
    const bool line = kind == "line";
    std::string points;
    for (size_t i = 0; i < values.size(); ++i)
        points += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>" + values[i] + "</c:v></c:pt>";
    const std::string count = "<c:ptCount val=\"" + std::to_string(values.size()) + "\"/>";
    std::string categories;
    for (size_t i = 0; i < values.size(); ++i) categories += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>C" + std::to_string(i) + "</c:v></c:pt>";
    const std::string group = line ? "lineChart" : "barChart";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea><c:" + group + ">" +
           (line ? "<c:grouping val=\"standard\"/>" : "<c:barDir val=\"" + kind + "\"/><c:grouping val=\"clustered\"/>") +
           "<c:ser><c:idx val=\"0\"/><c:order val=\"0\"/><c:spPr><a:solidFill><a:srgbClr val=\"4472C4\"/></a:solidFill>"
           "<a:ln w=\"57150\"><a:solidFill><a:srgbClr val=\"4472C4\"/></a:solidFill></a:ln></c:spPr>"
           "<c:marker><c:symbol val=\"none\"/></c:marker>"
           "<c:cat><c:strRef><c:strCache>" + count + categories + "</c:strCache></c:strRef></c:cat>"
           "<c:val><c:numRef><c:numCache>" + count + points + "</c:numCache></c:numRef></c:val></c:ser>"
           "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:" + group + "><c:catAx><c:axId val=\"1\"/><c:crossAx val=\"2\"/></c:catAx>"
           "<c:valAx><c:axId val=\"2\"/><c:majorGridlines/><c:crossAx val=\"1\"/></c:valAx></c:plotArea></c:chart></c:chartSpace>";
}

std::string ChartFrame() {
    return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"4\" name=\"Chart\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>"
           "<p:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"9144000\" cy=\"6858000\"/></p:xfrm><a:graphic>"
           "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
           "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"rId3\"/></a:graphicData></a:graphic></p:graphicFrame>";
}

bool Grey(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r > 120 && r < 235 && std::abs(r - g) < 6 && std::abs(g - b) < 6;
}

struct Drawn {
    int gridlines = 0;  // lines across the plot of the gridlines' grey
    int seriesPixels = 0;
};

// The slide drawn at one pixel a point; gridlines counted as runs of rows (columns for a bar chart) more
// than half of which are grey.
Drawn Draw(const deck::Deck& deck, bool across) {
    Bitmap bitmap(kWidth, kHeight, PixelFormat32bppARGB);
    {
        Graphics g(&bitmap);
        g.Clear(Color{0xFFFFFFFFu});
        deck::DrawSlide(g, deck.slides.at(0), deck, 1.0f);
    }
    Drawn out;
    const int lines = across ? kWidth : kHeight, along = across ? kHeight : kWidth;
    bool previous = false;
    for (int i = 0; i < lines; ++i) {
        int grey = 0;
        for (int j = 0; j < along; ++j) {
            Color c;
            bitmap.GetPixel(across ? i : j, across ? j : i, &c);
            if (Grey(c.Argb)) ++grey;
            if (c.Argb == kSeries) ++out.seriesPixels;
        }
        const bool line = grey > along / 2;
        if (line && !previous) ++out.gridlines;
        previous = line;
    }
    return out;
}

class ChartScaleTest : public wbtesting::UiTest {};

}  // namespace

// Values whose span is below the smallest step a tenth of it can make (it used to be 0, and the axis
// never reached its end) keep their own span: the series fills the plot, no gridline is drawn. Every
// other span gets a handful of round steps.
TEST_F(ChartScaleTest, TheValueAxisReachesItsEndInAFewStepsForAnyValues) {
    struct Case {
        std::vector<std::string> values;
        bool scaled;
    };
    const Case cases[] = {
        {{"1e-323"}, false}, {{"5e-324"}, false}, {{"-1e-323"}, false}, {{"1e-323", "0"}, false},
        {{"1e-310"}, true},  {{"0"}, true},       {{"5", "5", "5"}, true}, {{"1e15", "-1e15"}, true},
        {{"-3", "7.5", "-0.25"}, true},
    };
    for (const std::string kind : {"col", "bar", "line"}) {
        for (const Case& c : cases) {
            std::string name = kind;
            for (const std::string& v : c.values) name += " " + v;
            SCOPED_TRACE(name);
            decktest::PptxBuilder builder;
            builder.AddSlide({ChartFrame(), "",
                              "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart\" "
                              "Target=\"../charts/chart1.xml\"/>"});
            builder.Part("ppt/charts/chart1.xml", ChartPart(kind, c.values));
            deck::Deck deck;
            ASSERT_EQ(deck::LoadDeck(builder.Bytes(), deck), deck::DeckError::None);
            ASSERT_TRUE(deck.slides.at(0).shapes.at(0).chart);
            const Drawn drawn = Draw(deck, kind == "bar");
            if (c.scaled) {
                EXPECT_GE(drawn.gridlines, 2);
                EXPECT_LE(drawn.gridlines, 21);
            } else {
                EXPECT_EQ(drawn.gridlines, 0);
                // The one value standing out from zero fills the plot from its zero to its end.
                if (kind != "line") {
                    EXPECT_GT(drawn.seriesPixels, kWidth * kHeight / 20);
                }
            }
        }
    }
}
