// The axis line: ticks (GL feedback), labels in the four modes (the font's print log), grid lines, the
// unit rate and its faults, and the record at 50, 35 and 34 in golden bytes.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include <functional>
#include <string>
#include <vector>

#include "Analytic.h"
#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "StreamBytes.h"

namespace {

using figtest::Bytes;
using figtest::feedbackOf;

// Two bytes long. The placement checks further down rely on that length, because a label is
// shifted by its byte count and not by its glyph count.
constexpr const char* kPi = "\xA6\xD0";

// The using-declarations make the tick and label passes public, so a test can run one without the
// other. The probe adds no state of its own.
struct AxisProbe : GSAxisLine {
    using GSAxisLine::renderAxis;
    using GSAxisLine::renderText;
};

// A horizontal axis from (100, 300), `length` pixels long, on a page.
struct Axis {
    figtest::Page page;
    AxisProbe* axis = new AxisProbe;
    explicit Axis(float length, GVector2 direction = GVector2(1, 0)) {
        GSPoint* a = page.point(100, 300);
        // `length` is in pixels only while `direction` is a unit vector. Page y grows downwards,
        // so (0, -1) makes an axis that points up.
        GSPoint* b = page.point(100 + direction.x * length, 300 + direction.y * length);
        axis->setPersType(2);
        axis->setPoint1(a);
        axis->setPoint2(b);
        page.add(axis, {a, b});
        // Comes last, once both ends are set and the axis is on the page with them as its parents.
        axis->updateData();
    }
};

// What the labels print, in order.
struct PrintLog {
    // Receives the records for as long as this object lives, so a log must be declared before the
    // render calls it watches. The destructor sets null and not an earlier log, so two logs must
    // not overlap.
    std::vector<GGLFont::PrintRecord> records;
    PrintLog() { GGLFont::setPrintLog(&records); }
    ~PrintLog() { GGLFont::setPrintLog(nullptr); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        // A stacked fraction is recorded in two parts. Joining them with a slash lets one string
        // list cover plain and stacked labels alike.
        for (const auto& r : records) out.push_back(r.bottom.empty() ? r.text : r.text + "/" + r.bottom);
        return out;
    }
};

using AxisMarks = figtest::BoardGlTest;

TEST_F(AxisMarks, LongTicksOfTheDefaultAxisEveryFiftyPixels) {
    Axis a(200);
    const figtest::Feedback fb = feedbackOf([&] { a.axis->renderAxis(); });
    // Steps are 25 pixels apart and every second one is long, so the long ticks stand at 50, 100
    // and 150. The end at 200 gets none.
    ASSERT_EQ(fb.lines, 3);
    for (int i = 0; i < 3; ++i) {
        const GVector2 foot = fb.vertices[size_t(2 * i)], top = fb.vertices[size_t(2 * i + 1)];
        // Vertices come in pairs, foot then top. Page x 100 comes back as 100.375, so that offset
        // is taken off before comparing.
        EXPECT_NEAR(foot.x - 100.375f, 50.0f * float(i + 1), 0.01f);
        EXPECT_NEAR(top.y - foot.y, 10.0f, 0.01f);  // up on the screen (feedback y grows upwards)
    }
    a.axis->setHideShortLine(0);
    EXPECT_EQ(feedbackOf([&] { a.axis->renderAxis(); }).lines, 7);  // short ticks at the odd steps too
}

TEST_F(AxisMarks, SettingsThatGiveNoSpacingDrawNoTicksOrLabels) {
    const std::vector<std::function<void(GSAxisLine*)>> cases = {
        [](GSAxisLine* x) { x->setValueAffect(0); },
        [](GSAxisLine* x) { x->setRate(0); },
        [](GSAxisLine* x) { x->setRate(-25); },
        [](GSAxisLine* x) { x->setRate(0.4f); },  // ticks under a pixel apart
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Axis a(200);
        // With the start label switched on, an empty log proves that it is suppressed too, not
        // just the labels along the axis.
        a.axis->setStartShow(1);
        cases[i](a.axis);
        PrintLog log;
        EXPECT_EQ(feedbackOf([&] { a.axis->renderAxis(); }).lines, 0) << i;
        a.axis->renderText();
        EXPECT_TRUE(log.records.empty()) << i;
        if (i == 3) continue;  // a small rate is still a unit
        // With a valid unit, going from length 100 to the present 200 would double the real rate
        // to 100. Staying at 50 shows the call was refused.
        a.axis->calculateRate(100);  // no unit: the one it had stays
        EXPECT_FLOAT_EQ(a.axis->getRealRate(), 50.0f) << i;
    }
}

struct LabelCase {
    const char* name;
    float length;
    std::function<void(GSAxisLine*)> setup;
    std::vector<std::string> texts;
    GGLFont::PrintPath path;
};

TEST_F(AxisMarks, LabelsOfEachMode) {
    const std::string pi(kPi);
    // Labels stop before the end: 200 pixels at 50 a unit give 1 to 3. A unit of π is about 157
    // pixels, so 600 pixels hold three. A start of 1e30 prints the largest float below 2^31, and
    // the added units vanish in rounding.
    const std::vector<LabelCase> cases = {
        {"integers", 200, [](GSAxisLine*) {}, {"1", "2", "3"}, GGLFont::PrintPath::Lists},
        {"every second", 450, [](GSAxisLine* x) { x->setShowAffect(2); }, {"2", "4", "6", "8"},
         GGLFont::PrintPath::Lists},
        {"none", 200, [](GSAxisLine* x) { x->setShowAffect(0); }, {}, GGLFont::PrintPath::Lists},
        {"negative half", 200, [](GSAxisLine* x) { x->setTextSign(1); }, {"-1", "-2", "-3"},
         GGLFont::PrintPath::Lists},
        {"negative half, start", 200, [](GSAxisLine* x) { x->setTextSign(1), x->setStartShow(1); },
         {"0", "-1", "-2", "-3"}, GGLFont::PrintPath::Lists},
        {"hundredths", 200, [](GSAxisLine* x) { x->setXiaoType(2); }, {"0.01", "0.02", "0.03"},
         GGLFont::PrintPath::Lists},
        {"pi", 600, [](GSAxisLine* x) { x->setPiType(1); }, {pi, "2" + pi, "3" + pi}, GGLFont::PrintPath::GivenFont},
        {"negative pi", 600, [](GSAxisLine* x) { x->setPiType(1), x->setTextSign(1); },
         {"-" + pi, "-2" + pi, "-3" + pi}, GGLFont::PrintPath::GivenFont},
        {"too short", 40, [](GSAxisLine*) {}, {}, GGLFont::PrintPath::Lists},
        {"past the int range", 200, [](GSAxisLine* x) { x->setStartVal(1e30f), x->setStartShow(1); },
         {"2147483520", "2147483520", "2147483520", "2147483520"}, GGLFont::PrintPath::Lists},
    };
    for (const LabelCase& c : cases) {
        Axis a(c.length);
        c.setup(a.axis);
        PrintLog log;
        a.axis->renderText();
        EXPECT_EQ(log.texts(), c.texts) << c.name;
        // Skips the start label when it is shown, since it may be printed by another path than the
        // rest; the next test pins that for π.
        for (size_t i = a.axis->getStartShow() ? 1 : 0; i < log.records.size(); ++i)
            EXPECT_EQ(log.records[i].path, c.path) << c.name;
    }
}

TEST_F(AxisMarks, PiStartLabelUsesTheFixedFontAndTheSignDoesNotTouchIt) {
    Axis a(600);
    a.axis->setPiType(1);
    a.axis->setStartShow(1);
    PrintLog log;
    a.axis->renderText();
    ASSERT_EQ(log.texts(), (std::vector<std::string>{std::string("0") + kPi, kPi, std::string("2") + kPi,
                                                     std::string("3") + kPi}));
    EXPECT_EQ(log.records[0].path, GGLFont::PrintPath::FixedFont);
}

TEST_F(AxisMarks, SixthsOfPiAsStackedFractionsAndWholeMultiplesRaised) {
    Axis a(400);
    a.axis->setPiType(1);
    // Each step is now 25π/6, about 13.09 pixels, and label m stands at step 2m. 400 pixels hold
    // 30 whole steps; step 30 itself gets no label, so the list ends at m = 14.
    a.axis->setFivePoint(6);
    PrintLog log;
    a.axis->renderText();
    const std::string pi(kPi);
    const std::vector<std::string> expected = {pi + "/6",       pi + "/3",        pi + "/2",      "2" + pi + "/3",
                                               "5" + pi + "/6", pi,               "7" + pi + "/6", "4" + pi + "/3",
                                               "3" + pi + "/2", "5" + pi + "/3", "11" + pi + "/6", "2" + pi,
                                               "13" + pi + "/6", "14" + pi + "/6"};
    ASSERT_EQ(log.texts(), expected);
    EXPECT_EQ(log.records[5].path, GGLFont::PrintPath::GivenFont);
    EXPECT_EQ(log.records[4].path, GGLFont::PrintPath::Fraction);
    // m = 6 sits at t = 12 and is raised by 15 pixels; placement by its byte count (2) at factor 3.
    const float step = 25.0f * 3.1415925f / 6.0f;
    // 100.375 + 157.08 - 5.1 gives about 252.36.
    EXPECT_NEAR(log.records[5].x, 100.375f + 12 * step - (2 - 0.3f) * 3, 0.01f);
    // The page is 600 high and the log's y grows upwards, hence the subtraction: 600 - 311.375 =
    // 288.625.
    EXPECT_NEAR(log.records[5].y, 600 - (300.375f - 15 + 6 + 20), 0.01f);
    // A fraction's numerator "π" (2 bytes) at t = 2, 6 below the axis plus the offset of 20.
    EXPECT_NEAR(log.records[0].x, 100.375f + 2 * step - (2 - 0.3f) * 3, 0.01f);
    EXPECT_NEAR(log.records[0].y, 600 - (300.375f + 6 + 20), 0.01f);
}

TEST_F(AxisMarks, LabelPlacementByByteCountAndAlignment) {
    Axis a(200, GVector2(0, -1));  // pointing up: a y axis, labels to the right
    a.axis->setAlign(1);
    PrintLog log;
    a.axis->renderText();
    ASSERT_EQ(log.records.size(), 3u);
    // The label "1" is one byte, so it shifts left by 0.7 * 6 = 4.2. On this axis the offset of 20
    // goes into x, where the horizontal axis has it in y.
    EXPECT_NEAR(log.records[0].x, 100.375f - 0.7f * 6 + 20, 0.01f);
    EXPECT_NEAR(log.records[0].y, 600 - (250.375f + 6), 0.01f);
}

TEST_F(AxisMarks, GridLinesOnEachWholeUnitToTheSideOfTheSign) {
    Axis a(230);
    const figtest::Feedback up = feedbackOf([&] { a.axis->renderGrid(120); });
    // Unlike ticks and labels, the grid includes the last whole unit, here 200 of 230.
    ASSERT_EQ(up.lines, 4);  // 50, 100, 150, 200
    EXPECT_NEAR(up.vertices[1].y - up.vertices[0].y, 120, 0.01f);
    const figtest::Feedback down = feedbackOf([&] { a.axis->renderGrid(-120); });
    EXPECT_NEAR(down.vertices[1].y - down.vertices[0].y, -120, 0.01f);
    // The 230 pixels count as four whole units of 50; the remainder of 30 is dropped.
    EXPECT_NEAR(a.axis->getAxisLength(), 200, 0.001f);
}

TEST_F(AxisMarks, FontsOfOneDescriptionAreSharedPerContextAndBuiltAtTheFirstPrint) {
    HGLRC context = wglGetCurrentContext();
    // Tests may share a context, so fonts can already exist here. The later checks compare with
    // this count and not with fixed numbers.
    const int before = GGLFont::sharedFontCount(context);
    Axis a(200), b(200);
    GShape* copy = a.axis->clone();
    EXPECT_EQ(GGLFont::sharedFontCount(context), before);  // made and copied: nothing built
    a.axis->renderText();
    b.axis->renderText();
    copy->render();
    // Three axes with one description add a single font, or none if an earlier test has built it
    // already.
    EXPECT_EQ(GGLFont::sharedFontCount(context), before + (before == 0 ? 1 : 0));
    LOGFONTA other = a.axis->getTextFont();
    other.lfHeight = -30;
    b.axis->setTextFont(other);
    b.axis->renderText();
    // The new height makes a second description. `max` covers a start from zero, where the default
    // font was built just above.
    EXPECT_EQ(GGLFont::sharedFontCount(context), std::max(before, 1) + 1);
    delete copy;
}

TEST_F(AxisMarks, OnTheBoardTicksAndLabelsShowAndShowTextHidesThem) {
    Axis a(200);
    a.axis->setColor(GVector3(0, 0, 0));
    // The scene gives up its context while the board draws and takes it back afterwards, so each
    // call starts and ends in the same state.
    const auto draw = [&] {
        scene->releaseCurrent();
        Begin();
        a.axis->render();
        Show();
        scene->makeCurrent();
    };
    draw();
    // A long tick covers the ten pixels above the axis at y 300, so y 295 falls in its middle. The
    // odd step at 175 would show only with short ticks on.
    EXPECT_EQ(At(150, 295), 0x000000u);  // a long tick
    EXPECT_EQ(At(175, 295), 0xFFFFFFu);  // the short one is hidden
    EXPECT_GT(CountColour(0x000000, RECT{140, 306, 162, 335}), 0);  // the label "1"
    a.axis->setShowText(0);
    draw();
    EXPECT_EQ(At(150, 295), 0xFFFFFFu);
    EXPECT_EQ(CountColour(0x000000, RECT{140, 306, 162, 335}), 0);
    EXPECT_EQ(At(150, 300), 0x000000u);  // the line itself
}

TEST(AxisRate, InvariantAndCalculateRate) {
    Axis a(100);
    EXPECT_FLOAT_EQ(a.axis->getRealRate(), 50);
    a.page.moveTo(static_cast<GSPoint*>(a.axis->getPoint2()), 250, 300);
    a.axis->calculateRate(100);
    // The length grew from 100 to 150, so the rate goes from 25 to 37.5 and the real rate from 50
    // to 75.
    EXPECT_FLOAT_EQ(a.axis->getRate(), 37.5f);
    EXPECT_FLOAT_EQ(a.axis->getRealRate(), 75);
    a.axis->calculateRate(0);  // from length 0: nothing
    EXPECT_FLOAT_EQ(a.axis->getRate(), 37.5f);
    // A present length of zero would scale the rate down to zero, so the call must leave it alone,
    // just as it does for an old length of zero.
    a.page.moveTo(static_cast<GSPoint*>(a.axis->getPoint2()), 100, 300);  // now of length 0
    a.axis->calculateRate(150);
    EXPECT_FLOAT_EQ(a.axis->getRate(), 37.5f);
    a.axis->setRate(25);
    a.axis->setXiaoType(2);
    HANDLE file = os::CreateMemoryFile();
    a.axis->writeFile(file, 50);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    AxisProbe read;
    read.readFile(file, 50);
    CloseHandle(file);
    // Reading works the real rate out again from the stored fields: 2 * 25 = 50, times 100 for the
    // two decimals.
    EXPECT_FLOAT_EQ(read.getRealRate(), 5000);
}

// Builds by hand the record that `fill` should produce, so a value changed in one must be changed
// in the other. The version checks give the layouts: 34 ends with the colour, 35 adds one integer,
// 50 adds two.
Bytes axisBytes(int version) {
    Bytes b;
    b.base(version, 7).is({0, 1, 3});
    if (version > 1) b.i(0);
    b.i(2);
    if (version > 1) b.f(20);
    b.f(30).is({1, 1}).fs({12, 18}).i(1).f(2).is({0, 6}).f(0.5f).is({3, 1});
    // `fill` leaves the font alone, so a default axis supplies the expected one. It is stored as
    // the raw bytes of the structure.
    LOGFONTA font = GSAxisLine().getTextFont();
    b.raw(std::string(reinterpret_cast<const char*>(&font), sizeof font)).fs({0.5f, 0, 0});
    if (version > 34) b.i(2);
    if (version > 35) b.i(0);
    return b;
}

void fill(GSAxisLine* a) {
    a->setId(7);
    a->setRate(30);
    a->setAlign(1);
    a->setTextSign(1);
    a->setAlignLen(12);
    a->setTextAffect(18);
    a->setPiType(1);
    a->setStartVal(2);
    a->setHideShortLine(0);
    a->setFivePoint(6);
    a->setValueAffect(0.5f);
    a->setShowAffect(3);
    a->setStartShow(1);
    a->setTextColor(GVector3(0.5f, 0, 0));
    a->setXiaoType(2);
    a->setShowText(0);
}

TEST(AxisRecord, GoldenBytesAtFiftyThirtyFiveAndThirtyFour) {
    GSAxisLine a;
    fill(&a);
    // Writing is checked at 50 only; the two older layouts are only read.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { a.writeFile(f, 50); }), axisBytes(50).data);
    for (int version : {50, 35, 34}) {
        HANDLE file = os::CreateMemoryFile(axisBytes(version).data);
        GSAxisLine read;
        read.readFile(file, version);
        EXPECT_FALSE(figstream::failed(file)) << version;
        // No failure and nothing left over together prove that the reader took exactly the fields
        // of that version.
        EXPECT_EQ(figstream::bytesLeft(file), 0) << version;
        CloseHandle(file);
        // A field absent from an older record must keep its default, which is why `fill` picks
        // values that differ from the defaults here and in the next check.
        EXPECT_EQ(read.getXiaoType(), version > 34 ? 2 : 0) << version;
        EXPECT_EQ(read.getShowText(), version > 35 ? 0 : 1) << version;
        // This comes to 120. The two decimals set by `fill` would make it 12000 if they counted in
        // π mode.
        EXPECT_FLOAT_EQ(read.getRealRate(), 2 * 30 / 0.5f) << version;  // π mode: no decimal factor
        EXPECT_EQ(read.getFivePoint(), 6);
        GShape* copy = read.clone();
        // Comparing written records covers every stored field of the copy at once, without a
        // getter for each.
        EXPECT_EQ(writtenBytes([&](HANDLE f) { copy->writeFile(f, 50); }),
                  writtenBytes([&](HANDLE f) { read.writeFile(f, 50); }));
        delete copy;
    }
}

TEST(AxisRecord, AnOpenFaceNameIsCutToItsField) {
    Bytes b = axisBytes(50);
    // Counts back from the end: 8 bytes for the last two integers, 12 for the three colour floats
    // and 32 for the face name, which closes the font structure.
    const size_t face = b.data.size() - 12 - 8 - 32;
    for (size_t i = 0; i < 32; ++i) b.data[face + i] = 'A';
    HANDLE file = os::CreateMemoryFile(b.data);
    GSAxisLine read;
    read.readFile(file, 50);
    CloseHandle(file);
    // All 32 bytes were filled, leaving no terminator. The reader must give up the last one for
    // it, or building this string would run past the field.
    EXPECT_EQ(std::string(read.getTextFont().lfFaceName), std::string(31, 'A'));
}

}  // namespace
