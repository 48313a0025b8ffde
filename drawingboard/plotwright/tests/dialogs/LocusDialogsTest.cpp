// Loci built by running a point along its segment: the samples taken, the traced figure chosen, the
// gaps while it is hidden, the measured-value run, and the property dialogs.
#include <memory>

#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/LocusDialogs.h"
#include "figcore/Constructions.h"
#include "figcore/Loci.h"

namespace plotwright {
namespace {

using plotwright_test::BoardPage;

// A point that follows the driving point 100 pixels below it and exists only left of x = 200.
struct Follower : GSPoint {
    // Must be set before the first updateData, which reads it without a null check.
    GSLinePoint* driver = nullptr;
    void updateData() override {
        const GVector3 at = driver->getCoord3();
        setCoord3(GVector3(at.x, at.y + 100, 0));
        reCalCoord2();
        // The comparison is strict, so a sample at exactly x = 200 counts as hidden.
        setIntersectShow(at.x < 200);
    }
};

// Builds the scene the tests share: a level 200-pixel segment from (100, 100) to (300, 100) and a
// driver point on it, so a sample at t puts the driver at x = 100 + 200t. The page owns the
// figures, and the raw pointers here just refer to them.
class LocusDialogs : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        dialogtest::DialogTest::SetUp();
        a = page.point(100, 100);
        b = page.point(300, 100);
        line = page.segment(a, b);
        driver = new GSPolyPoint;
        driver->setPersType(2);
        // The driver needs its line before reCalculate can place it on that line.
        driver->setParentLine(line);
        page.add(driver, {line});
        driver->reCalculate();
    }
    PanelPtr<CDlgLocusPoint> open() {
        auto panel = openPanel<CDlgLocusPoint>(page.document());
        BoardPage::select({driver});
        click(panel->m_hWnd, ids::kLocusVariable);
        // The panel now holds the driver in m_variable, so the selection can go. Left selected,
        // the driver would count among the figures to trace when a test clicks create.
        page.document().clearSelect();
        return panel;
    }
    template <class T>
    T* only() {
        // Keeps the last match in the shape list and returns null when there is none, so callers
        // assert on the result before using it. It does not check that the match is the sole one.
        T* found = nullptr;
        for (GShape* f : page.document().getShapeList())
            if (auto* t = dynamic_cast<T*>(f)) found = t;
        return found;
    }
    BoardPage page;
    GSPoint *a = nullptr, *b = nullptr;
    GSSegLine* line = nullptr;
    GSPolyPoint* driver = nullptr;
};

TEST_F(LocusDialogs, FrequencyTwoHundredSamplesEveryTwoHundredthAndEndsExactlyAtOne) {
    auto panel = open();
    ASSERT_EQ(panel->m_variable, driver);
    GSPoint* traced = page.point(0, 0);
    BoardPage::select({traced});
    // No frequency is typed, so the field's initial 200 applies: samples at 0/200 up to 200/200
    // make 201.
    click(panel->m_hWnd, ids::kLocusCreate);
    auto* locus = only<GSSpoorLine>();
    ASSERT_NE(locus, nullptr);
    const auto& values = locus->getValues();
    ASSERT_EQ(values.size(), 201u);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(values[i], static_cast<float>(i) / 200.0f);
    // An exact comparison on purpose: the sweep has to finish on 1 itself, not on a sum of steps
    // that lands close to it.
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(locus->getPtrBindPoint(), driver);
}

TEST_F(LocusDialogs, ASegmentWinsOverAPointAndSweepsASurface) {
    auto panel = open();
    GSPoint* c = page.point(200, 300);
    GSSegLine* spoke = page.segment(driver, c);
    GSPoint* other = page.point(50, 50);
    // The selection holds a segment and a point together, and the segment decides: a surface is
    // built and no line locus.
    BoardPage::select({spoke, other});
    type(panel->m_hWnd, ids::kLocusFrequency, L"10");
    click(panel->m_hWnd, ids::kLocusCreate);
    EXPECT_EQ(only<GSSpoorLine>(), nullptr);
    auto* surface = only<GSSpoorPlane>();
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->getPoints().size(), 22u);  // both ends of 11 samples
    EXPECT_NEAR(surface->getPoints()[0].x, 100, 1e-3);
    // Points are stored in pairs, one pair per sample. Indexes 20 and 21 are therefore the last
    // sample's two ends: the driver at x = 300 and the fixed end c at y = 300.
    EXPECT_NEAR(surface->getPoints()[20].x, 300, 1e-3);
    EXPECT_NEAR(surface->getPoints()[21].y, 300, 1e-3);
}

TEST_F(LocusDialogs, AHiddenTracedPointLeavesGaps) {
    auto panel = open();
    auto* follower = new Follower;
    // Set before page.add, so the follower can already compute its place if adding it triggers an
    // update.
    follower->driver = driver;
    follower->setPersType(2);
    page.add(follower, {driver});
    BoardPage::select({follower});
    type(panel->m_hWnd, ids::kLocusFrequency, L"10");
    click(panel->m_hWnd, ids::kLocusCreate);
    auto* locus = only<GSSpoorLine>();
    ASSERT_NE(locus, nullptr);
    // x runs 100 to 300; only the samples left of 200 exist.
    EXPECT_EQ(locus->getValues(), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_NEAR(locus->getPoints().back().y, 200, 1e-3);
}

TEST_F(LocusDialogs, MessagesWhenTheLocusCannotBeBuilt) {
    auto panel = open();
    click(panel->m_hWnd, ids::kLocusCreate);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"请只选中一个点或一条线!"});
    // Each value is one step outside the range. Nothing is selected here either, yet the frequency
    // is the complaint reported last.
    for (const wchar_t* typed : {L"9", L"200001"}) {
        type(panel->m_hWnd, ids::kLocusFrequency, typed);
        click(panel->m_hWnd, ids::kLocusCreate);
        EXPECT_EQ(messages.back(), L"“请填入一个在10和200000之间的数字。”");
    }
    // Two plain points are not a point on a line, so the click both complains and drops the driver
    // stored by open().
    BoardPage::select({a, b});
    click(panel->m_hWnd, ids::kLocusVariable);  // no point on a line: the stored one goes
    EXPECT_EQ(panel->m_variable, nullptr);
    EXPECT_EQ(messages.back(), L"请只选中一个线上的点!");
    // Puts a valid frequency back. With 200001 still in the field, the range message would come up
    // again and hide the one about the missing variable.
    type(panel->m_hWnd, ids::kLocusFrequency, L"200");
    click(panel->m_hWnd, ids::kLocusCreate);
    EXPECT_EQ(messages.back(), L"没有选中动画变量点!");
}

TEST_F(LocusDialogs, TraceButtonsTakeASnapshotAndSwitchTraces) {
    auto panel = open();
    BoardPage::select({a});
    click(panel->m_hWnd, ids::kLocusTrace);
    EXPECT_EQ(a->getSpoor(), 1);
    EXPECT_EQ(b->getSpoor(), 0);
    click(panel->m_hWnd, ids::kLocusClear);
    EXPECT_EQ(a->getSpoor(), 0);
    // One undo step for each of the two buttons.
    EXPECT_EQ(page.undoCount(), 2u);
}

TEST_F(LocusDialogs, MeasuredValueRunsFromStartToEnd) {
    GSAxisMesh* system = page.system(GVector2(400, 300));
    auto* value = page.add(new GSExponentTxt);
    value->setShapeMgr(&page.document());
    value->setExponentString("1+1");
    // The value alone is selected, and the locus still finds the page's coordinate system as its
    // host.
    BoardPage::select({value});
    struct Case {
        const char* start;
        const char* end;
        size_t samples;
    };
    // At frequency 10 the step is 0.1. From 0 to 0.95 that gives ten samples, 0 to 0.9, and then
    // 0.95 itself. With the start already past the end, as in 0.5 to 0.2, just the end sample
    // remains.
    const Case cases[] = {{"0", "1", 11}, {"0", "0.95", 11}, {"0.5", "0.2", 1}};  // steps, then the end once
    for (const Case& c : cases) {
        MeasuredLocusFields fields;
        fields.start = c.start;
        fields.end = c.end;
        fields.frequency = 10;
        GSCalSpoorLine* locus = buildMeasuredLocus(nullptr, page.document(), driver, fields);
        ASSERT_NE(locus, nullptr);
        EXPECT_EQ(locus->getPoints().size(), c.samples);
        EXPECT_EQ(locus->getHost(), system);
        // y = origin − value × rate; the last x at origin + rate × length × end.
        EXPECT_NEAR(locus->getPoints().back().y, 300 - 2 * system->getYRate(), 1e-3);
        // The 5 is the segment's length in the system's units, so an end of 0.95 puts the last x
        // 4.75 units right of the origin at 400.
        EXPECT_NEAR(locus->getPoints().back().x, 400 + system->getXRate() * 5 * std::stof(c.end), 1e-3);
    }
    page.document().clearSelect();
    EXPECT_EQ(buildMeasuredLocus(nullptr, page.document(), driver, {}), nullptr);
    EXPECT_EQ(messages.back(), L"请先选中坐标系及一个测量值!");
}

TEST_F(LocusDialogs, PropertyDialogWritesItsFieldsOnlyOnOk) {
    auto* locus = page.add(new GSSpoorLine);
    then([&](HWND dialog) {
        click(dialog, ids::kLocusGradient);
        click(dialog, ids::kLocusBackward);
        return confirm(dialog);
    });
    ASSERT_TRUE(editLocus(nullptr, *locus));
    EXPECT_EQ(locus->getColorType(), 1);
    EXPECT_EQ(locus->getDirectType(), 1);
    // The second run ticks another box and cancels, so a bind type still at 0 shows that clicks
    // stay in the dialog until OK.
    then([&](HWND dialog) {
        click(dialog, ids::kLocusBound);
        return std::optional<intptr_t>(IDCANCEL);
    });
    EXPECT_FALSE(editLocus(nullptr, *locus));
    EXPECT_EQ(locus->getBindVarType(), 0);
}

}  // namespace
}  // namespace plotwright
