// For real: the tools on a bound page of the board engine, dragged as a person drags them.
#include <cmath>

#include "ToolFixture.h"
#include "gadgetry/Protractor.h"
#include "gadgetry/Ruler.h"
#include "gadgetry/SetSquare.h"
#include "groundwork/Property.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PenShape.h"
#include "interfaces/ServiceIds.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

// A full-screen window under the tools that stands for the board and counts the presses it gets.
class BoardStandIn : public CWnd {
public:
    int presses = 0;

protected:
    void OnLButtonDown(UINT, POINT) override { ++presses; }
};

class BoardLines : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        IKernelService* service = nullptr;
        Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service);
        engine = static_cast<IKernelCenter*>(service);
        service = nullptr;
        Util::Kernel::GetService(SERVICE_DATA_MGR, &service);
        auto* documents = static_cast<IDocvault*>(service);
        ASSERT_NE(engine, nullptr);
        ASSERT_NE(documents, nullptr);
        Util::Property::SetBgColor(Util::Property::Color{0xFFFFFFFF});
        engine->SetDrawProperty(Util::Property::InitDrawProperty(SettingsFile("DrawSettings.ini").c_str()));
        Util::Property::SetCurrentDrawType(L"pen", L"normalpen");
        page = documents->NewDocument();
        ASSERT_NE(page, nullptr);
        const RECT view{0, 0, 1920, 1080};
        engine->SetCurPage(page, &view, nullptr, nullptr);
        ASSERT_TRUE(board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, view, nullptr, 0));
    }

    // The ends of the page's one line.
    std::vector<osui::gfx::PointF> OnlyLine() {
        GraphicObjectList objects;
        page->GetAllObjects(&objects, false);
        EXPECT_EQ(objects.size(), 1u);
        if (objects.size() != 1) return {};
        std::wstring type;
        objects[0]->GetType(type);
        EXPECT_EQ(type, L"beeline");
        IGraphicShape* shape = nullptr;
        if (objects[0]->GetInterface(L"shape", reinterpret_cast<void**>(&shape)) != 0 || !shape) return {};
        PointFList points;
        shape->GetPoints(&points);
        return points;
    }

    // One line from `a` to `b` (each end within a pixel, either way round), the drawing type back, and
    // one undo takes it away.
    void ExpectOneLine(POINT a, POINT b) {
        const std::vector<osui::gfx::PointF> line = OnlyLine();
        ASSERT_GE(line.size(), 2u);
        const auto near = [](osui::gfx::PointF p, POINT q) { return std::fabs(p.X - q.x) <= 1.5f && std::fabs(p.Y - q.y) <= 1.5f; };
        EXPECT_TRUE((near(line[0], a) && near(line[1], b)) || (near(line[0], b) && near(line[1], a)))
            << "line " << line[0].X << "," << line[0].Y << " - " << line[1].X << "," << line[1].Y << "; expected "
            << a.x << "," << a.y << " - " << b.x << "," << b.y;
        std::wstring type, subType;
        Util::Property::GetCurrentDrawType(type, subType);
        EXPECT_EQ(type, L"pen");
        EXPECT_EQ(subType, L"normalpen");
        EXPECT_EQ(engine->CanUndo(), 1);
        engine->Undo();
        EXPECT_EQ(page->GetObjectCount(), 0);
    }

    IKernelCenter* engine = nullptr;
    IDrawPage* page = nullptr;
    BoardStandIn board;
};

}  // namespace

TEST_F(BoardLines, ADragAlongATurnedRulerGivesOneLineOnItsEdge) {
    WriteSettings("Ruler.ini", "[RULER]\nangle=45\noffCx=300\noffCy=-400\n");
    tools.RunTool(TOOL_RULER, nullptr);
    const CRulerEx& ruler = RulerWindow()->Ruler();
    ASSERT_EQ(ruler.angle, 45);
    const POINT from = ruler.ToScreen({ruler.body.left + 100, ruler.body.top + 10});
    const POINT to = ruler.ToScreen({ruler.body.left + 400, ruler.body.top + 30});  // off the edge
    wbtesting::Input::Drag(from, to, 6);
    POINT a, b;
    ruler.EdgeLine(a, b);
    const POINT start = ruler.ToScreen({ruler.body.left + 100, ruler.body.top + 8});
    const POINT end = ruler.ToScreen({ruler.body.left + 400, ruler.body.top + 8});
    ExpectOneLine(start, end);
    EXPECT_EQ(board.presses, 0);
}

TEST_F(BoardLines, ADragAlongATurnedSetSquareGivesOneLineOnItsEdge) {
    tools.RunTool(TOOL_RIGHT_SET_SQUARE, nullptr);
    auto* window = dynamic_cast<CTriangleDlg*>(CWnd::FromHandle(osui::TopLevelWindows().front()));
    ASSERT_NE(window, nullptr);
    CTriangleEx& square = window->Engine();
    square.rotation = 20;
    square.OnRelease({0, 0}, 0);  // commit the turn
    window->Redraw();
    const auto edgePoint = [&](float along, float above) {
        const PointF v1 = square.shape->GetVertices()[1];
        const PointF p = square.ToScreen({v1.X + along, v1.Y - above});
        return POINT{LONG(std::lround(p.X)), LONG(std::lround(p.Y))};
    };
    wbtesting::Input::Drag(edgePoint(100, 5), edgePoint(350, 14), 5);
    ExpectOneLine(edgePoint(100, 0), edgePoint(350, 0));
}

TEST_F(BoardLines, ADragAlongTheProtractorsArmAndAPressWithoutMove) {
    tools.RunTool(TOOL_PROTRACTOR, nullptr);
    CProtractorDlg& protractor = *ProtractorWindow();
    POINT s, e, b;
    protractor.ArmOnScreen(s, e, b);
    const auto along = [&](double t) {
        return POINT{LONG(std::lround(s.x + t * (e.x - s.x))), LONG(std::lround(s.y + t * (e.y - s.y)))};
    };
    wbtesting::Input::Drag(along(0.3), along(0.8), 4);
    ExpectOneLine(s, along(0.8));
    // Without a move the release still sends a move and the release, both without the button bit: the
    // engine takes the press and the release (a line of no length at the arm's start) and ignores the move.
    wbtesting::Input::Click(along(0.6));
    ExpectOneLine(s, s);
}

TEST_F(BoardLines, APressBesideATool) {
    tools.RunTool(TOOL_RULER, nullptr);
    const CRulerEx& ruler = RulerWindow()->Ruler();
    wbtesting::Input::Click({ruler.body.left + 200, ruler.body.top - 100});
    EXPECT_EQ(board.presses, 1) << "the pixels above the ruler are clear";
    EXPECT_EQ(page->GetObjectCount(), 0);
}

TEST_F(BoardLines, ALostCaptureEndsTheLineAndRestoresTheDrawingType) {
    tools.RunTool(TOOL_RULER, nullptr);
    const CRulerEx& ruler = RulerWindow()->Ruler();
    const POINT from{ruler.body.left + 100, ruler.body.top + 10};
    osui::DeliverMouseButton(osui::MouseButton::Left, true, from);
    RunUntilIdle();
    osui::DeliverMouseMove({from.x + 200, from.y}, MK_LBUTTON);
    RunUntilIdle();
    board.SetCapture();
    RunUntilIdle();
    ExpectOneLine({from.x, ruler.body.top + 8}, {from.x + 200, ruler.body.top + 8});
    ReleaseCapture();
    osui::DeliverMouseButton(osui::MouseButton::Left, false, {from.x + 200, from.y});
    RunUntilIdle();
}

// The board's window where a desktop puts it (below a title bar, moved aside): the ruler's lines land on
// its edge, and the protractor's triangle on its arm, in the window's points (every tool's line goes the
// same way as the ruler's).
TEST_F(BoardLines, TheToolsHandTheBoardPointsOfItsWindowWhereverTheDesktopPutsIt) {
    tools.RunTool(TOOL_RULER, nullptr);
    const CRulerEx& ruler = RulerWindow()->Ruler();
    const POINT places[] = {{0, 24}, {37, 61}};
    LONG along = 100;  // each drag elsewhere on the edge, so that two presses make no double click
    for (const POINT place : places) {
        along += 60;
        SCOPED_TRACE(::testing::Message() << "window at " << place.x << "," << place.y);
        board.SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        engine->SetView(board.m_hWnd);
        const auto inWindow = [&](POINT screen) { return POINT{screen.x - place.x, screen.y - place.y}; };
        const POINT from = ruler.ToScreen({ruler.body.left + along, ruler.body.top + 10});
        const POINT to = ruler.ToScreen({ruler.body.left + along + 300, ruler.body.top + 10});
        wbtesting::Input::Drag(from, to, 6);
        ExpectOneLine(inWindow(ruler.ToScreen({ruler.body.left + along, ruler.body.top + 8})),
                      inWindow(ruler.ToScreen({ruler.body.left + along + 300, ruler.body.top + 8})));
    }
    tools.RunTool(TOOL_RULER, nullptr);
    tools.RunTool(TOOL_PROTRACTOR, nullptr);
    CProtractorDlg& protractor = *ProtractorWindow();
    POINT s, e, b;
    protractor.ArmOnScreen(s, e, b);
    wbtesting::Input::Click(protractor.AngleButtonCentre());
    GraphicObjectList objects;
    page->GetAllObjects(&objects, false);
    ASSERT_EQ(objects.size(), 1u) << "the protractor's triangle";
    IGraphicShape* shape = nullptr;
    ASSERT_EQ(objects[0]->GetInterface(L"shape", reinterpret_cast<void**>(&shape)), 0);
    PointFList points;
    shape->GetPoints(&points);
    ASSERT_GE(points.size(), 3u);
    const POINT last = places[std::size(places) - 1];
    EXPECT_NEAR(points[0].X, s.x - last.x, 1);
    EXPECT_NEAR(points[0].Y, s.y - last.y, 1);
    EXPECT_NEAR(points[1].X, e.x - last.x, 1);
    EXPECT_NEAR(points[1].Y, e.y - last.y, 1);
}
