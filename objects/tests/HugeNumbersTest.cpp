// Hostile numbers in page elements: bounds, gids, transforms, sizes and points at the edge of the
// coordinate range and past it, for every kind of element, read, zoomed, drawn and saved. Run under the
// sanitizers, any overflowing sum or conversion is a failure of its own.
#include <climits>
#include <cmath>
#include <string>

#include "PenTestSupport.h"
#include "SvgSupport.h"
#include "groundwork/Property.h"
#include "osui/Screens.h"
#include "interfaces/PenShape.h"
#include "pagemodel/GraphicFactory.h"
#include "wbtesting_ui/UiTest.h"

using pmtest::Owned;
using pmtest::PageXml;

namespace {

IGraphicFactory* g_factory = nullptr;
IGraphicObject* CreateThroughFactory(const wchar_t* category, const wchar_t* type) {
    return g_factory->Create(category, type);
}

// Every "{n}" of the template replaced by the number text.
std::wstring WithNumber(std::wstring text, const std::wstring& number) {
    for (size_t at = text.find(L"{n}"); at != std::wstring::npos; at = text.find(L"{n}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

const std::wstring kCommon =
    L"gid=\"{n}\" isrealgroup=\"0\" bound=\"{n},{n} {n},{n}\" "
    L"transform=\"Translate({n},{n})Scale({n},{n})Rotate({n})Flip(1,-1)Center({n},{n})\"";
const std::wstring kShape = kCommon +
                            L" stroke=\"#000000\" opacity=\"{n}\" stroke-width=\"{n}\" fill=\"#00ff00\" "
                            L"fillopacity=\"{n}\" NumPoint=\"2\" Point0.x=\"{n}\" Point0.y=\"{n}\" "
                            L"Point1.x=\"10\" Point1.y=\"{n}\"";
const std::wstring kPen = kCommon + L" stroke=\"#000000\" opacity=\"{n}\" stroke-width=\"{n}\"";
const std::wstring kSixPoints = L"points=\"{n},{n} 10,{n} {n},20 30,30 {n},40 50,{n} \"";
const std::wstring kTwelvePoints =
    L"points=\"{n},{n} 10,10 20,{n} {n},30 40,40 50,{n} 60,60 {n},70 80,80 90,{n} 100,100 {n},{n} \"";

// One page element of each kind the factory makes, with "{n}" wherever the reader takes a number.
struct Kind {
    const wchar_t* type;
    std::wstring element;
};
const Kind kKinds[] = {
    {L"image", L"<image class=\"image\" " + kCommon + L"/>"},
    {L"book", L"<book class=\"book\" " + kCommon + L"/>"},
    {L"Flood", L"<g class=\"Flood\" " + kCommon + L" fill=\"#ff0000\" opacity=\"{n}\"/>"},
    {L"group", L"<g class=\"group\" " + kCommon + L"><image class=\"image\" " + kCommon +
                   L"/><line class=\"beeline\" " + kShape + L" x1=\"{n}\" y1=\"{n}\" x2=\"{n}\" y2=\"1\"/></g>"},
    {L"graphicpagebg",
     L"<page class=\"graphicpagebg\" " + kCommon +
         L"><rect width=\"100%\" height=\"100%\" fill=\"#102030\" opacity=\"{n}\" image-width=\"{n}\" "
         L"image-height=\"{n}\" bg-type=\"{n}\" left-margin=\"{n}\" top-margin=\"{n}\" right-margin=\"{n}\" "
         L"bottom-margin=\"{n}\"/><grid grid-horizontal=\"{n}\" grid-vertical=\"{n}\" stroke=\"#000000\" "
         L"stroke-width=\"{n}\"/></page>"},
    {L"normalpen", L"<g class=\"normalpen\" " + kPen + L"><polyline " + kSixPoints + L"/></g>"},
    {L"rainbow", L"<g class=\"rainbow\" " + kPen + L"><polyline " + kSixPoints + L"/></g>"},
    {L"flatpen", L"<g class=\"flatpen\" " + kPen + L"><polyline " + kSixPoints + L"/></g>"},
    {L"transpen", L"<g class=\"transpen\" " + kPen + L"><polyline " + kSixPoints + L"/></g>"},
    {L"brushpen", L"<g class=\"brushpen\" " + kPen + L"><polyline " + kSixPoints +
                      L" points-width=\"{n},1,{n},2,{n},3\"/></g>"},
    {L"beeline", L"<line class=\"beeline\" " + kShape + L" x1=\"{n}\" y1=\"{n}\" x2=\"10\" y2=\"{n}\"/>"},
    {L"rectangle", L"<polygon class=\"rectangle\" " + kShape + L" " + kSixPoints + L"/>"},
    {L"diamond", L"<polygon class=\"diamond\" " + kShape + L" " + kSixPoints + L"/>"},
    {L"parallelogram", L"<polygon class=\"parallelogram\" " + kShape + L" " + kSixPoints + L"/>"},
    {L"trapezia", L"<polygon class=\"trapezia\" " + kShape + L" " + kSixPoints + L"/>"},
    {L"hexagon", L"<polygon class=\"hexagon\" " + kShape + L" " + kSixPoints + L"/>"},
    {L"ellipse", L"<ellipse class=\"ellipse\" " + kShape + L" cx=\"{n}\" cy=\"{n}\" rx=\"{n}\" ry=\"{n}\"/>"},
    {L"circle", L"<ellipse class=\"circle\" " + kShape +
                    L" leftcx=\"{n}\" leftcy=\"{n}\" rightcx=\"10\" rightcy=\"{n}\"/>"},
    {L"smart-circle", L"<ellipse class=\"smart-circle\" " + kShape +
                          L" leftcx=\"{n}\" leftcy=\"{n}\" rightcx=\"10\" rightcy=\"{n}\"/>"},
    {L"triangle", L"<polygon class=\"triangle\" " + kShape + L" " + kSixPoints +
                      L" showAngleVertex=\"0,1,{n}\" closed=\"1\"/>"},
    {L"arc", L"<arc class=\"arc\" " + kShape +
                 L" cx=\"{n}\" cy=\"{n}\" r=\"{n}\" startangle=\"{n}\" sweepangle=\"{n}\"/>"},
    {L"shapehypelinks", L"<polygon class=\"shapehypelinks\" " + kShape + L" " + kTwelvePoints +
                            L" page-jump=\"1\" xlink:href=\"{n}\" Quadrant=\"{n}\"/>"},
};

// At the edge of the coordinate range, past it, past the 32-bit range, past float, and no number.
const wchar_t* const kNumbers[] = {L"16777215", L"16777216",    L"16777217", L"2147483647", L"-2147483648",
                                   L"99999999999", L"3e34",      L"-3e34",    L"1e39",       L"nan",
                                   L"inf",        L"-inf",        L"0",        L"-16777217"};

// Whatever the object answers keeps inside the range in which later sums stay far from overflow.
constexpr long long kAnswerLimit = 2LL * kPixelLimit;
bool InRange(const RECT& r) {
    for (const LONG v : {r.left, r.top, r.right, r.bottom})
        if (std::llabs(v) > kAnswerLimit) return false;
    return true;
}
RECT BoundOf(IGraphicObject& o) {
    RECT r{};
    o.GetBound(&r, 0);
    return r;
}
RECT UpdateOf(IGraphicObject& o) {
    RECT r{};
    o.GetUpdateRect(&r);
    return r;
}
RECT SelectionOf(IGraphicObject& o) {
    RECT r{};
    o.GetSelectionRect(&r);
    return r;
}

class HugeNumbers : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        Util::Property::SetFillProp(0, Util::Property::Color{0xFF000000u});
        g_factory = new CGraphicFactory;
        callbacks_.reset(g_factory->Create(L"", L"image"));
        callbacks_->SetHostCallback(reinterpret_cast<void*>(&CreateThroughFactory), HOST_CALLBACK_OBJECT_CREATOR);
        callbacks_->SetHostCallback(nullptr, HOST_CALLBACK_PATH_RESOLVER);
    }
    void TearDown() override {
        callbacks_->SetHostCallback(nullptr, HOST_CALLBACK_OBJECT_CREATOR);
        callbacks_.reset();
        g_factory->Release();
        wbtesting::UiTest::TearDown();
    }

    // The element read by an object the factory makes for its type. The page background reads the
    // page element itself.
    Owned<IGraphicObject> Read(const wchar_t* type, const std::wstring& element) {
        PageXml page;
        const bool wholePage = element.rfind(L"<page", 0) == 0;
        page.Load(wholePage ? element : L"<page>" + element + L"</page>");
        Owned<IGraphicObject> object(g_factory->Create(L"", type));
        EXPECT_TRUE(object);
        if (!object) return object;
        SvgIoContext read = wholePage ? page.context : page.ReadContext();
        read.factory = g_factory;
        EXPECT_EQ(object->ReadSvg(&read), 1);
        return object;
    }

    // Written and read back: the saved element brings back the same displayed bound (the page
    // background, whose bound is the page's, is only read back).
    void ExpectSavedAsRead(const wchar_t* type, IGraphicObject& object) {
        PageXml saved;
        ASSERT_EQ(object.WriteSvg(&saved.context), 1);
        std::wstring text = saved.Page();
        text.erase(0, text.find(L'<'));
        const size_t start = text.find(L"<page>"), end = text.rfind(L"</page>");
        if (start == 0 && end != std::wstring::npos) text = text.substr(6, end - 6);  // the object's own element
        Owned<IGraphicObject> back = Read(type, text);
        ASSERT_TRUE(back);
        if (std::wstring(type) == L"graphicpagebg") return;  // its bound is the page's, not saved
        const RECT a = BoundOf(object), b = BoundOf(*back);
        EXPECT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
            << "read " << a.left << "," << a.top << "," << a.right << "," << a.bottom << " saved " << b.left << ","
            << b.top << "," << b.right << "," << b.bottom;
    }

    // Every answer in range, and painting, hit tests and turning do their arithmetic in range.
    void ExpectComputable(IGraphicObject& object) {
        EXPECT_TRUE(InRange(BoundOf(object)));
        EXPECT_TRUE(InRange(UpdateOf(object)));
        EXPECT_TRUE(InRange(SelectionOf(object)));
        pmtest::Canvas canvas(48, 48);
        canvas.Draw(object, 1);
        osui::gfx::Bitmap frame(48, 48);
        osui::gfx::Graphics g(&frame);
        object.DrawSelection(&g, nullptr, 0);
        object.HitTest(5, 5, 0);
        object.SetEditMode(1);
        object.HitTest(5, 5, 0);
        object.Rotate(1e30f);
        EXPECT_LT(std::fabs(object.GetAngle()), 360.0f);
        object.ScaleBy(2, 2);
        object.ResizeBy(3e34f, 3e34f);
        object.MoveBy(1, 1);
        EXPECT_TRUE(InRange(BoundOf(object)));
    }

    Owned<IGraphicObject> callbacks_;
};

TEST_F(HugeNumbers, EveryKindReadsZoomsDrawsAndSavesInRange) {
    for (const Kind& kind : kKinds) {
        for (const wchar_t* number : kNumbers) {
            SCOPED_TRACE(std::wstring(kind.type) + L" with " + number);
            Owned<IGraphicObject> object = Read(kind.type, WithNumber(kind.element, number));
            ASSERT_TRUE(object);
            EXPECT_TRUE(InRange(BoundOf(*object)));
            ExpectSavedAsRead(kind.type, *object);
            for (const float zoom : {1.0f, 2.5f, 1e30f, -1e30f, std::nanf(""), 0.5f}) {
                object->Zoom(zoom);
                EXPECT_TRUE(InRange(BoundOf(*object)));
            }
            Owned<IGraphicObject> clone(object->Clone());
            ExpectComputable(*object);
            if (clone) ExpectSavedAsRead(kind.type, *clone);
        }
    }
}

// The bound a reader takes: at the limit as written, past it (or past the 32-bit range) at the limit.
TEST_F(HugeNumbers, BoundsAreHeldAtTheCoordinateLimit) {
    struct Case {
        const wchar_t* bound;
        RECT expected;
    };
    const LONG L = kCoordinateLimit;
    const Case cases[] = {
        {L"10,20 300,400", {10, 20, 310, 420}},
        {L"-16777216,-16777216 33554432,33554432", {-L, -L, L, L}},
        {L"0,0 16777216,10", {0, 0, L, 10}},
        {L"0,0 16777217,10", {0, 0, L, 10}},
        {L"0,0 3000000000,10", {0, 0, L, 10}},
        {L"-2147483648,5 1,1", {-L, 5, -L + 2, 6}},  // no width: shown 2 wide, as ever
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        Owned<IGraphicObject> image = Read(L"image", std::wstring(L"<image class=\"image\" bound=\"") + c.bound + L"\"/>");
        image->Zoom(1.0f);
        const RECT r = BoundOf(*image);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

// Zooming a bound at the limit stays at the limit; an offset past it is held there too.
TEST_F(HugeNumbers, ZoomSaturatesAtTheLimit) {
    Owned<IGraphicObject> image = Read(
        L"image", L"<image class=\"image\" bound=\"-16777216,0 33554432,10\" "
                  L"transform=\"Translate(99999999999,-3e34)Scale(1,1)Rotate(0)Flip(1,1)Center(0,0)\"/>");
    float x = 0, y = 0;
    image->GetOffset(&x, &y);
    EXPECT_EQ(x, float(kCoordinateLimit));
    EXPECT_EQ(y, -float(kCoordinateLimit));
    image->Zoom(4.0f);
    image->GetOffset(&x, &y);
    EXPECT_EQ(x, float(kCoordinateLimit));
    // Base (-limit, 0, limit, 40) moved by the offset (limit, -limit).
    const RECT r = BoundOf(*image);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 2 * kCoordinateLimit);
    EXPECT_EQ(r.top, -kCoordinateLimit);
    EXPECT_EQ(r.bottom, 40 - kCoordinateLimit);
}

// Points past the limit are held at it; past float's range (read as infinite) or no number at all,
// they read as 0, as an unparsable number does.
TEST_F(HugeNumbers, ShapePointsAreHeldOrRefused) {
    Owned<IGraphicObject> rectangle =
        Read(L"rectangle", L"<polygon class=\"rectangle\" stroke-width=\"3\" "
                           L"points=\"3e34,nan 5,5 10,-1e39 5,5 3e34,nan \"/>");
    PointFList points;
    void* shape = nullptr;
    ASSERT_EQ(rectangle->GetInterface(L"shape", &shape), 0);
    static_cast<IGraphicShape*>(shape)->GetPoints(&points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].X, float(kCoordinateLimit));
    EXPECT_EQ(points[0].Y, 0.0f);
    EXPECT_EQ(points[1].X, 10.0f);
    EXPECT_EQ(points[1].Y, 0.0f);
    rectangle->RecalcBound();
    EXPECT_TRUE(InRange(BoundOf(*rectangle)));
    pmtest::Canvas canvas(32, 32);
    canvas.Draw(*rectangle, 1);
}

// A transform part that is no finite number keeps its identity value; an angle is kept inside a turn.
TEST_F(HugeNumbers, TransformPartsThatAreNoNumberKeepTheIdentity) {
    Owned<IGraphicObject> image =
        Read(L"image", L"<image class=\"image\" bound=\"0,0 10,10\" "
                       L"transform=\"Translate(nan,5)Scale(inf,2)Rotate(1e30)Flip(1,1)Center(0,0)\"/>");
    float x = 0, y = 0, sx = 0, sy = 0;
    image->GetOffset(&x, &y);
    image->GetScale(&sx, &sy);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 5.0f);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 2.0f);
    EXPECT_LT(std::fabs(image->GetAngle()), 360.0f);
    Owned<IGraphicObject> turned =
        Read(L"image", L"<image class=\"image\" bound=\"0,0 10,10\" "
                       L"transform=\"Translate(0,0)Scale(1,1)Rotate(-45.50)Flip(1,1)Center(0,0)\"/>");
    EXPECT_EQ(turned->GetAngle(), -45.5f);
}

// Turning keeps the angle inside (-360, 360) as before, and huge turns end.
TEST_F(HugeNumbers, RotationStaysInsideOneTurn) {
    Owned<IGraphicObject> image = Read(L"image", L"<image class=\"image\" bound=\"0,0 10,10\"/>");
    image->Rotate(725.0f);
    EXPECT_EQ(image->GetAngle(), 5.0f);
    image->Rotate(-365.0f);
    EXPECT_EQ(image->GetAngle(), 0.0f);
    image->Rotate(3e38f);
    EXPECT_LT(std::fabs(image->GetAngle()), 360.0f);
    image->Rotate(std::nanf(""));
    EXPECT_EQ(image->GetAngle(), 0.0f);
}

}  // namespace
