// The compasses on the real board engine: a drawn arc becomes one arc object of the shown page with the
// values the compasses handed over, and one undo takes it away again.
#include <cmath>
#include <optional>

#include "ToolFixture.h"
#include "gadgetry/Compasses.h"
#include "groundwork/Property.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "pagemodel/Shapes.h"

using namespace gadgetry;
using namespace gadgetry::testing;
using osui::gfx::PointF;

namespace {

class CompassesOnTheBoard : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        IKernelService *documentsService = nullptr, *engineService = nullptr;
        Util::Kernel::GetService(SERVICE_DATA_MGR, &documentsService);
        Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &engineService);
        documents = static_cast<IDocvault*>(documentsService);
        engine = static_cast<IKernelCenter*>(engineService);
        ASSERT_TRUE(documents && engine);
        IDrawPage* page = documents->NewDocument();
        ASSERT_NE(page, nullptr);
        const RECT screen{0, 0, 1920, 1080};
        engine->SetCurPage(page, &screen, nullptr, nullptr);
        engine->GetScrollOffset(&origin);
    }
    // Opens the compasses and draws an arc with them as a teacher would: presses the pencil, turns it in
    // six steps of 10 degrees about the needle and lets go; `needle` and `handed` tell how.
    void DrawArc() {
        tools.RunTool(TOOL_COMPASSES, nullptr);
        ASSERT_NE(CompassesWindow(), nullptr);
        CCompasses& c = CompassesWindow()->Model();
        needle = c.NeedleOnScreen();
        const PointF press = c.PartCentre(COMPASSES_DRAW);
        const float r = std::hypot(press.X - needle.X, press.Y - needle.Y),
                    a0 = std::atan2(press.Y - needle.Y, press.X - needle.X);
        c.OnPress(press.X, press.Y);
        ASSERT_NE(c.CurrentArc(), nullptr);
        for (int step = 1; step <= 6; ++step) {
            const float a = a0 - step * 10 / 57.29579f;
            c.OnMove(needle.X + r * std::cos(a), needle.Y + r * std::sin(a));
        }
        handed = *c.CurrentArc();
        c.OnRelease(needle.X + r * std::cos(a0 - 1.0f), needle.Y + r * std::sin(a0 - 1.0f));
    }
    GraphicObjectList Objects() {
        GraphicObjectList all;
        engine->GetCurPage()->GetForegroundObjects(&all);
        return all;
    }
    IDocvault* documents = nullptr;
    IKernelCenter* engine = nullptr;
    POINT origin{0, 0};  // the page's point 0, 0 on the screen
    PointF needle;                   // the needle's place on the screen while the arc was drawn
    std::optional<ArcTrack> handed;  // the arc the compasses held just before the release
};

// The colour chosen for pens and shapes, as the host's colour menu sets it; black again afterwards, since
// the settings are the process's.
struct ChosenColour {
    explicit ChosenColour(uint32_t argb) { Choose(argb); }
    ~ChosenColour() { Choose(0xFF000000u); }
    static void Choose(uint32_t argb) {
        Util::Property::SetDrawProp(L"pen", Util::Property::Color{argb}, 0);
        Util::Property::SetDrawProp(L"shape", Util::Property::Color{argb}, 0);
    }
};

}  // namespace

TEST_F(CompassesOnTheBoard, ADrawnArcIsOneArcObjectOfItsValuesAndOneUndoRemovesIt) {
    ASSERT_NO_FATAL_FAILURE(DrawArc());
    const GraphicObjectList drawn = Objects();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_TRUE(drawn.front()->IsType(L"arc"));
    auto* arc = dynamic_cast<CGraphicShapeArc*>(drawn.front());
    ASSERT_NE(arc, nullptr);
    EXPECT_FLOAT_EQ(arc->Radius(), 100);
    EXPECT_FLOAT_EQ(arc->Radius(), handed->radius);
    EXPECT_FLOAT_EQ(arc->StartAngle(), handed->start);
    EXPECT_FLOAT_EQ(arc->SweepAngle(), handed->sweep);
    EXPECT_NEAR(arc->SweepAngle(), 60, 1.5f);
    // The page's point of the needle (the engine keeps whole pixels).
    EXPECT_NEAR(arc->Centre().X, needle.X - float(origin.x), 1.0f);
    EXPECT_NEAR(arc->Centre().Y, needle.Y - float(origin.y), 1.0f);
    EXPECT_EQ(engine->CanUndo(), 1);

    engine->Undo();
    EXPECT_TRUE(Objects().empty()) << "one undo takes the arc away";
}

// The arc is drawn in the colour the teacher chose, as the board's other ink: its middle is red on the
// page's picture.
TEST_F(CompassesOnTheBoard, AnArcTakesTheChosenColour) {
    engine->SetDrawProperty(Util::Property::InitDrawProperty(SettingsFile("DrawSettings.ini").c_str()));
    const ChosenColour chosen(0xFFFF0000u);
    ASSERT_NO_FATAL_FAILURE(DrawArc());
    const GraphicObjectList drawn = Objects();
    ASSERT_EQ(drawn.size(), 1u);
    auto* arc = dynamic_cast<CGraphicShapeArc*>(drawn.front());
    ASSERT_NE(arc, nullptr);

    osui::gfx::Bitmap picture(1920, 1080, osui::gfx::PixelFormat32bppARGB);
    {
        osui::gfx::Graphics g(&picture);
        g.Clear(osui::gfx::Color{0xFFFFFFFFu});
        arc->Draw(&g, nullptr, 1);
    }
    const float middle = (arc->StartAngle() + arc->SweepAngle() / 2) / 57.29579f;
    const int x = int(std::lround(arc->Centre().X + arc->Radius() * std::cos(middle)));
    const int y = int(std::lround(arc->Centre().Y + arc->Radius() * std::sin(middle)));
    int red = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            osui::gfx::Color colour{};
            picture.GetPixel(x + dx, y + dy, &colour);
            red += (colour.Argb & 0x00FFFFFFu) == 0x00FF0000u;
        }
    EXPECT_GT(red, 0) << "the arc's middle at " << x << ", " << y;
}
