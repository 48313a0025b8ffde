/*
 * Exercises CGraphicText through fragments, plain text and saved pages: its bounds, written XML,
 * frame style, length limit, opacity, drawing, cloning and the way from the rich-text editor to a
 * reopened page. Fragment builds the XML and Made loads it through SetXml, while the reading tests
 * go through a PageXml and ReadSvg. Drawing is judged by looking for red pixels, the colour
 * Fragment gives its run.
 */
#include <memory>

#include "PaintSupport.h"
#include "SvgSupport.h"
#include "TestSupport.h"
#include "osui/Dialogs.h"
#include "osui/Gdi.h"
#include "groundwork/PathUtil.h"
#include "pagemodel/GraphicText.h"
#include "osui/Rtf.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/RichTextFragment.h"

namespace {

// Hands the object back through Release, which is how these objects are let go, instead of delete.
struct Released {
    void operator()(IGraphicObject* o) const { o->Release(); }
};
using TextPtr = std::unique_ptr<CGraphicText, Released>;

// A fragment as the rich-edit control writes it, with one run of `text` in red.
std::wstring Fragment(const std::wstring& rtf, const std::wstring& text = L"#ab#") {
    // Both strings go into the XML unescaped, so they must hold no quote, ampersand or angle
    // bracket that would break it. textLength is taken from the text with its "#" marks: "#ab#"
    // gives 4.
    return L"<g><g class=\"text\" editWidth=\"185\" editHeight=\"90\" rtf-text=\"" + rtf +
           L"\"><text CodePage=\"936\" Deflang=\"1033\" Deflangfe=\"2052\"><tspan justification=\"center\" "
           L"bullet=\"0\"><tspan><tspan x=\"10.00\" textLength=\"" + std::to_wstring(text.size()) +
           L"\" font-charset=\"134\" font-family=\"Arial\" font-size=\"20\" font-weight=\"bold\" fill=\"#FF0000\" "
           L"opacity=\"1.00\" y=\"40.00\">" + text + L"</tspan></tspan></tspan></text></g></g>";
}

class TextObjectTest : public wbtesting::UiTest {
protected:
    // An answer of 0 does not prove that the fragment was taken: SetXml gives the same answer for
    // one that does not parse. Tests must look at the content as well.
    TextPtr Made(const std::wstring& fragment) {
        TextPtr text(new CGraphicText);
        EXPECT_EQ(text->SetXml(fragment.c_str()), 0);
        return text;
    }
};

TEST_F(TextObjectTest, SetTextMakesOneMeasuredRunAndGivesItsTextBack) {
    TextPtr text(new CGraphicText);
    ASSERT_EQ(text->SetText(L"Hello"), 0);
    ASSERT_EQ(text->Paragraphs().size(), 1u);
    const TextRun& run = text->Paragraphs()[0].lines.at(0).runs.at(0);
    EXPECT_EQ(run.x, 15.0f);
    EXPECT_EQ(run.y, 44.0f);
    EXPECT_EQ(run.face, L"Arial");
    EXPECT_EQ(run.size, 24);

    // The expected size is measured here with the same face and size the run reports, so the test
    // does not depend on the fonts of one machine.
    HDC screen = GetDC(nullptr);
    osui::gfx::Graphics g(screen);
    osui::gfx::FontFamily family(L"Arial");
    const osui::gfx::Font font(&family, 24.0f, osui::gfx::FontStyleRegular, osui::gfx::UnitPoint);
    osui::gfx::StringFormat format;
    osui::gfx::RectF box{};
    g.MeasureString(L"Hello", 5, &font, osui::gfx::RectF{0, 0, 0, 0}, &format, &box);
    ReleaseDC(nullptr, screen);
    RECT bound{};
    text->GetBound(&bound, 1);
    // The measured box is cut to whole units before the margins are added: a width of 80.6 would
    // give 80 + 30 = 110.
    EXPECT_EQ(bound, (RECT{0, 0, LONG(box.Width) + 30, LONG(box.Height) + 15}));

    // The string starts out non-empty to show that GetText appends to it and does not replace it.
    std::wstring out = L">";
    text->GetText(out);
    EXPECT_EQ(out, L">Hello");  // the run keeps its "#" marks, so the text comes back whole
}

TEST_F(TextObjectTest, ElementsHaveTheirShapeAndBoundRules) {
    TextPtr text = Made(Fragment(L"{\\rtf1 ab}"));
    RECT bound{};
    text->GetBound(&bound, 1);
    // The 185 x 90 edit size grows by 15 and 10 into a bound of 200 x 100 whose corner lies at -5,
    // -5.
    EXPECT_EQ(bound, (RECT{-5, -5, 195, 95}));
    // Writing takes the margins off again: 200 - 15 = 185 and 100 - 10 = 90. Reading that page
    // back therefore gives the first bound and not a larger one.
    text->SetBaseRect({0, 0, 200, 100});
    pmtest::PageXml page;
    ASSERT_EQ(text->WriteSvg(&page.context), 1);
    const std::wstring xml = page.Page();
    EXPECT_NE(xml.find(L"Orientation=\"1\" editWidth=\"185\" editHeight=\"90\" rtf-text=\"{\\rtf1 ab}\""),
              std::wstring::npos) << xml;
    // The run is written in the object's own form: the colour in lower case, y next to x, and no
    // opacity attribute although the fragment had one.
    EXPECT_NE(xml.find(L"<text CodePage=\"936\" Deflang=\"1033\" Deflangfe=\"2052\"><tspan justification=\"center\" "
                       L"bullet=\"0\" bullet-visible=\"\" bullet-name=\"\" bullet-fontsize=\"0.00\" "
                       L"bullet-textcolor=\"\" bullet-character=\"0\" bullet-fill=\"\" bullet-id=\"0\"><tspan>"
                       L"<tspan x=\"10.00\" y=\"40.00\" textLength=\"4\" font-charset=\"134\" font-family=\"Arial\" "
                       L"font-size=\"20\" font-weight=\"bold\" fill=\"#ff0000\" frontspace=\"0\">#ab#</tspan>"),
              std::wstring::npos) << xml;
    // No frame style was set, so no frame rectangle may be written.
    EXPECT_EQ(xml.find(L"<rect"), std::wstring::npos);

    TextPtr back(new CGraphicText);
    SvgIoContext read = page.ReadContext();
    ASSERT_EQ(back->ReadSvg(&read), 1);
    back->GetBound(&bound, 1);
    EXPECT_EQ(bound, (RECT{-5, -5, 195, 95}));
    std::wstring plain;
    back->GetText(plain);
    EXPECT_EQ(plain, L"ab");
}

TEST_F(TextObjectTest, FrameRectKeepsColourWithoutOpacity) {
    TextPtr text = Made(Fragment(L""));
    // The stroke is half transparent on purpose. Its alpha 0x80 has no place in "#ff0000", so it
    // reads back as 0xFF; the flags must come back from the written page too.
    const TextFrameStyle style{0x21, 0x80FF0000u, 0xFF00FF00u, 0, 3.0f};
    text->SetTextStyle(&style);
    pmtest::PageXml page;
    ASSERT_EQ(text->WriteSvg(&page.context), 1);
    const std::wstring xml = page.Page();
    EXPECT_NE(xml.find(L"<rect width=\"100%\" height=\"100%\" stroke=\"#ff0000\" stroke-width=\"3.00\" fill=\"#00ff00\"/>"),
              std::wstring::npos) << xml;
    TextPtr back(new CGraphicText);
    SvgIoContext read = page.ReadContext();
    ASSERT_EQ(back->ReadSvg(&read), 1);
    TextFrameStyle got{};
    back->GetTextStyle(&got);
    EXPECT_EQ(got.flags, 0x21);
    EXPECT_EQ(got.strokeColor, 0xFFFF0000u);
    EXPECT_EQ(got.fillColor, 0xFF00FF00u);
}

TEST_F(TextObjectTest, RtfTextOverItsBoundIsRefusedWithTheMessage) {
    // The limit itself is still accepted: 10240 characters read without a box, while one more
    // makes ReadSvg answer 0, show one box and leave no paragraphs.
    const struct { size_t length; int32_t answer; int boxes; } cases[] = {{10240, 1, 0}, {10241, 0, 1}};
    for (const auto& c : cases) {
        int boxes = 0;
        std::wstring shown;
        // Set anew for each case because it captures that turn's local variables.
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            ++boxes;
            shown = r.caption;
            return IDOK;
        });
        pmtest::PageXml page;
        page.Load(Fragment(std::wstring(c.length, L'x')));
        SvgIoContext read = page.ReadContext();
        TextPtr text(new CGraphicText);
        EXPECT_EQ(text->ReadSvg(&read), c.answer) << c.length;
        EXPECT_EQ(boxes, c.boxes) << c.length;
        EXPECT_EQ(text->Paragraphs().empty(), c.answer == 0);
        if (c.boxes) {
            EXPECT_EQ(shown, QuorvelUtil::FS::GetAppName());
        }
    }
}

TEST_F(TextObjectTest, OpacityGoesToEveryRun) {
    TextPtr empty(new CGraphicText);
    // With no run to change, the answer is kNoStyleValue, the same as for an unknown style name.
    EXPECT_EQ(empty->SetStyle(L"opacity", 128), kNoStyleValue);
    TextPtr text = Made(Fragment(L""));
    // The answer is 0xFF, the full opacity the fragment gave the run, not the 128 passed in. The
    // new value lands in the alpha byte: 128 is 0x80.
    EXPECT_EQ(text->SetStyle(L"opacity", 128), 0xFF);
    EXPECT_EQ(text->Paragraphs()[0].lines[0].runs[0].color, 0x80FF0000u);
    EXPECT_EQ(text->SetStyle(L"colour", 1), kNoStyleValue);
}

TEST_F(TextObjectTest, DrawsRunsWhereTheyStandAndOnlyInsideTheClip) {
    TextPtr text = Made(Fragment(L"", L"#MMMM#"));
    // Looks through rows 0 to 59 and columns x0 up to but not including x1.
    auto redIn = [](pmtest::ImageCanvas& canvas, int x0, int x1) {
        for (int y = 0; y < 60; ++y)
            for (int x = x0; x < x1; ++x)
                if (pmtest::SamePixel(canvas.At(x, y), 0xFFFF0000u, 60)) return true;
        return false;
    };
    pmtest::ImageCanvas whole(200, 100);
    text->Draw(&whole.graphics, nullptr, 1);
    EXPECT_TRUE(redIn(whole, 10, 40));
    // The run starts at x = 10, so columns 0 to 8 must stay free of red; column 9 is left
    // unchecked.
    EXPECT_FALSE(redIn(whole, 0, 9));
    pmtest::ImageCanvas clipped(200, 100);
    // The clip begins inside the first letters, so the same run has to lose its left part and keep
    // the rest.
    const RECT clip{30, 0, 200, 100};
    text->Draw(&clipped.graphics, &clip, 1);
    EXPECT_FALSE(redIn(clipped, 0, 29));
    EXPECT_TRUE(redIn(clipped, 30, 80));
}

TEST_F(TextObjectTest, TabsOfARunStopAtStopsAsWideAsThreeHashes) {
    // The first tab leads to stop 1 and the second to stop 2, so the last M starts two stop widths
    // after the run's x of 10.
    TextPtr text = Made(Fragment(L"", L"#M\t\tM#"));
    pmtest::ImageCanvas canvas(300, 100);
    text->Draw(&canvas.graphics, nullptr, 1);
    // Ends up one past the last red column, which makes it comparable with a right edge.
    int right = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            if (pmtest::SamePixel(canvas.At(x, y), 0xFFFF0000u, 60)) right = std::max(right, x + 1);
    // Must match the face, size and weight in Fragment, or the measured stops would not be those
    // of the drawn run.
    const osui::gfx::Font font(L"Arial", 20, osui::gfx::FontStyleBold, osui::gfx::UnitPoint);
    osui::gfx::RectF hashes, m;
    canvas.graphics.MeasureString(L"###", 3, &font, osui::gfx::RectF{0, 0, 0, 0}, nullptr, &hashes);
    canvas.graphics.MeasureString(L"M", 1, &font, osui::gfx::RectF{0, 0, 0, 0}, nullptr, &m);
    // A wider M would already lie past the first stop, and the sum below would be one stop short.
    // With stops of 45 and an M of 25 it gives 10 + 90 + 25 = 125.
    ASSERT_LT(m.Width, hashes.Width);  // the first tab goes to the first stop
    EXPECT_NEAR(right, 10 + 2 * hashes.Width + m.Width, 5);
}

TEST_F(TextObjectTest, InterfaceByNameAndClonesCopyTheContent) {
    // Held as a plain interface pointer, so it has to be released by hand further down.
    IGraphicObject* made = new CGraphicText;
    std::wstring type;
    made->GetType(type);
    EXPECT_EQ(type, L"text");
    void* part = nullptr;
    // 0 means the interface was handed out and 1 that it was not.
    EXPECT_EQ(made->GetInterface(L"text", &part), 0);
    EXPECT_NE(part, nullptr);
    EXPECT_EQ(made->GetInterface(L"Resource", &part), 1);
    made->Release();

    TextPtr text = Made(Fragment(L"{\\rtf1 ab}"));
    // The clone is an object of its own with its own Release, hence a second TextPtr.
    TextPtr clone(static_cast<CGraphicText*>(text->Clone()));
    EXPECT_EQ(clone->RtfText(), L"{\\rtf1 ab}");
    std::wstring plain;
    clone->GetText(plain);
    EXPECT_EQ(plain, L"ab");
}

TEST_F(TextObjectTest, FragmentsThatDoNotParseChangeNothing) {
    TextPtr text = Made(Fragment(L""));
    // Only the empty string is answered with 1. The two broken fragments answer 0 and still leave
    // the text and size as they were.
    EXPECT_EQ(text->SetXml(L""), 1);
    EXPECT_EQ(text->SetXml(L"<g><unclosed"), 0);
    EXPECT_EQ(text->SetXml(L"<g><h/></g>"), 0);
    std::wstring plain;
    text->GetText(plain);
    EXPECT_EQ(plain, L"ab");
    RECT edit{};
    text->GetEditRect(&edit);
    // The same 200 x 100 as the bound, but measured from 0, 0.
    EXPECT_EQ(edit, (RECT{0, 0, 200, 100}));
}

}  // namespace

namespace {

TEST_F(TextObjectTest, EditorFragmentSavedAndReopenedKeepsElementAndPixels) {
    osui::rich::Document doc;
    osui::rich::CharFormat red;
    red.face = L"Arial";
    // This colour has red in its low byte, unlike the 0xFFFF0000 used for pixels.
    red.colour = 0x0000FF;
    // A twip is a twentieth of a point, so this is 20 points.
    red.twips = 400;
    doc.Append(L"Board", red);
    widgetry::FragmentSource source;
    // The source keeps a pointer to the document, which therefore has to live until the fragment
    // is written.
    source.document = &doc;
    source.rtf = osui::rich::WriteRtf(doc);
    TextPtr edited = Made(widgetry::WriteTextFragment(source));
    edited->SetBaseRect({0, 0, 160, 60});

    // A page saved, reopened into a new object and saved again.
    auto reopen = [](const std::wstring& page, TextPtr& into) {
        pmtest::PageXml opened;
        opened.Load(page);
        into.reset(new CGraphicText);
        SvgIoContext read = opened.ReadContext();
        EXPECT_EQ(into->ReadSvg(&read), 1);
        pmtest::PageXml saved;
        EXPECT_EQ(into->WriteSvg(&saved.context), 1);
        return saved.Page();
    };
    pmtest::PageXml first_save;
    ASSERT_EQ(edited->WriteSvg(&first_save.context), 1);
    const std::wstring saved = first_save.Page();
    TextPtr back, reread;
    const std::wstring again = reopen(saved, back);
    // Reading widens the bound by the edit margins once; from then on a document saves unchanged.
    EXPECT_EQ(reopen(again, reread), again);
    // Compared from the text element on, because the attributes before it carry the bound, which
    // the first reading changes.
    EXPECT_EQ(again.substr(again.find(L"<text")), saved.substr(saved.find(L"<text")));

    pmtest::ImageCanvas first(200, 100), second(200, 100);
    edited->Draw(&first.graphics, nullptr, 1);
    back->Draw(&second.graphics, nullptr, 1);
    // Counted so that two blank canvases cannot pass as equal pictures.
    int red_pixels = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(first.At(x, y), second.At(x, y)) << x << "," << y;
            red_pixels += pmtest::SamePixel(first.At(x, y), 0xFFFF0000u, 60);
        }
    EXPECT_GT(red_pixels, 20);
    EXPECT_EQ(back->RtfText(), os::FromUtf8(source.rtf));
}

}  // namespace
