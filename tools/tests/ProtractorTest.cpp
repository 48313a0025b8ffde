/*
 * Checks the protractor's readout text, then drives the tool's window through the registry. The
 * readout cases call plain functions and need no window. The others open the tool with RunTool and
 * send it commands, a press with a move and release, or a simulated drag. Results are read back
 * from the window's state, the settings file, the host's command log and the event channel.
 */
#include "ToolFixture.h"
#include "gadgetry/Protractor.h"
#include "interfaces/EventChannels.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

class Protractor : public ToolTest {
protected:
    CProtractorDlg& Open() {
        tools.RunTool(TOOL_PROTRACTOR, nullptr);
        // An EXPECT, because gtest's ASSERT macros cannot stand in a function that returns a
        // value.
        EXPECT_NE(ProtractorWindow(), nullptr);
        return *ProtractorWindow();
    }
};

}  // namespace

TEST(ProtractorReadout, DegreesAndMultiplesOfPi) {
    const struct {
        float arm;
        bool radians;
        const wchar_t* text;
    } cases[] = {{-0.79f, false, L"45\u00B0"}, {0, false, L"0\u00B0"},       {-3.15f, false, L"180\u00B0"},
                 {3.14159f, false, L"180\u00B0"}, {-0.79f, true, L"0.25 \u03C0"}, {-3.15f, true, L"1.00 \u03C0"},
                 {-1.5708f, false, L"90\u00B0"}};
    for (const auto& c : cases) EXPECT_EQ(ProtractorReadout(c.arm, c.radians), c.text) << c.arm;
    // ArmDegrees runs the opposite way to the readout and wraps into a full turn: -0.79 rad is
    // -45.26 degrees, so it gives 315 where the readout says 45.
    EXPECT_EQ(ArmDegrees(-0.79f), 315);
    EXPECT_EQ(ArmDegrees(0.459f), 26);
}

TEST_F(Protractor, TheRadiusStaysAndTheSettingsAreWrittenBack) {
    WriteSettings("Protractor.ini", "[Options]\nCenter=500\nFlag=1\nRadian=1\nTrans=200\nPer=7\n");
    CProtractorDlg& protractor = Open();
    // Center=500 in the file does not change the radius, and the close below writes 300 back in
    // its place.
    EXPECT_EQ(protractor.radius, 300);
    EXPECT_EQ(protractor.fullCircle, 1);
    EXPECT_EQ(protractor.Readout(), L"0.25 \u03C0");
    EXPECT_EQ(protractor.position.x, 576);
    EXPECT_EQ(protractor.position.y, 216);
    protractor.Command(ID_SHAPE_HALF);
    // Running an open protractor again closes it, and the settings are on disk after that.
    tools.RunTool(TOOL_PROTRACTOR, nullptr);
    const std::string saved = ReadSettings("Protractor.ini");
    for (const char* line : {"Center=300", "Flag=0", "Radian=1", "Trans=200", "Per=7"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in " << saved;
}

TEST_F(Protractor, TheHalfCircleHoldsTheArmAtTheBaselineEnds) {
    CProtractorDlg& protractor = Open();
    const POINT centre{protractor.position.x + 300, protractor.position.y + 300};
    const struct {
        POINT to;
        const wchar_t* readout;
    } cases[] = {{{centre.x + 200, centre.y + 100}, L"0\u00B0"},
                 {{centre.x - 200, centre.y + 100}, L"180\u00B0"},
                 {{centre.x - 200, centre.y - 200}, L"135\u00B0"}};
    for (const auto& c : cases) {
        // The previous case left the arm elsewhere, so it is reset before HandleCentre is asked
        // where to press. Screen y grows downwards: a target 100 below the centre is under the
        // baseline, and the arm stops at 0 or 180 degrees.
        protractor.armAngle = -0.79f;
        protractor.Command(ID_SHAPE_HALF);
        const POINT handle = protractor.HandleCentre();
        protractor.Press(handle);
        protractor.Move(c.to, MK_LBUTTON);
        EXPECT_EQ(protractor.Readout(), c.readout) << c.to.x << "," << c.to.y;
        EXPECT_FALSE(protractor.Release(c.to));
    }
}

TEST_F(Protractor, TheMenuButtonAndTheExitCommand) {
    CProtractorDlg& protractor = Open();
    protractor.Command(32771);
    RunUntilIdle();
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_OPENED, 0}, {HOST_CMD_CLOSE_PROTRACTOR, 0}};
    EXPECT_EQ(HostCommands(), expected);
    // Command 32771 only put a close request in the host's log; the window still takes commands.
    protractor.Command(ID_SHAPE_CIRCLE);
    EXPECT_EQ(protractor.fullCircle, 1);
    protractor.Command(ID_UNIT_RADIANS);
    EXPECT_EQ(protractor.radians, 1);
}

TEST_F(Protractor, AMoveOfTheBodyRaisesItsReleaseEvent) {
    CProtractorDlg& protractor = Open();
    EventRecorder released(EVENT_HOST_REQUEST);
    const POINT body{protractor.position.x + 150, protractor.position.y + 250};
    wbtesting::Input::Drag(body, {body.x + 40, body.y + 20});
    EXPECT_EQ(released.codes, std::vector<unsigned>{TOOL_RELEASED_PROTRACTOR});
    EXPECT_EQ(protractor.position.x, 576 + 40);
    EXPECT_EQ(protractor.position.y, 216 + 20);
}
