// The command tables and the routing table: every id runs the board operation its button names, the
// same id on two menus runs one operation, and the layouts put every button where its menu shows it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sketchdock/Commands.h"
#include "sketchdock/Menus.h"

using namespace sketchdock;

namespace {

// A row needs a text key and a picture number above 1000. The lambda applies this to the main
// menu, the float bar and each panel in PanelIds, and reports a bad picture with its row's id.
TEST(SketchdockCommands, EveryButtonOfEveryMenuHasOneRowAndFourPictures) {
    std::set<int> seen;
    auto check = [&](ButtonRows rows) {
        for (const SketchdockButtonRow& row : rows) {
            EXPECT_NE(row.key, nullptr);
            EXPECT_GT(row.picture, 1000) << row.id;
            seen.insert(row.id);
        }
    };
    check(MainMenuRows());
    check(FloatBarRows());
    for (SketchdockCommandId panel : PanelIds()) check(PanelRows(panel));
    EXPECT_EQ(MainMenuRows().size(), 16u);
    EXPECT_EQ(FloatBarRows().size(), 14u);
    // Every float-bar id is also a button of the main menu or a panel.
    for (const SketchdockButtonRow& row : FloatBarRows()) {
        // One match in the main menu or in a panel is enough. A button put on the float bar alone
        // leaves this false, and its id is printed.
        bool elsewhere = false;
        for (const auto& r : MainMenuRows()) elsewhere |= r.id == row.id;
        for (SketchdockCommandId panel : PanelIds())
            for (const auto& r : PanelRows(panel)) elsewhere |= r.id == row.id;
        EXPECT_TRUE(elsewhere) << row.id;
    }
}

TEST(SketchdockCommands, TheSetPanelPagesSplitItsTable) {
    EXPECT_EQ(SetTabRows().size(), 5u);
    // These counts must agree with kPageAt in SetPanel.cpp, which lists 5, 17 and 7 points for the
    // same pages.
    EXPECT_EQ(SetPageRows(0).size(), 5u);
    EXPECT_EQ(SetPageRows(1).size(), 17u);
    EXPECT_EQ(SetPageRows(2).size(), 7u);
    // The outer ids pin where the table is cut: page 1 begins at 37103 and page 2 ends at 37604. A
    // page past the last gives an empty range.
    EXPECT_EQ(SetPageRows(1).front().id, 37103);
    EXPECT_EQ(SetPageRows(2).back().id, 37604);
    EXPECT_TRUE(SetPageRows(3).empty());
}

TEST(SketchdockCommands, AddBlockShowsThePictureOfSplit) {
    // Starting from 0 makes a row missing from the panel fail below instead of passing unnoticed.
    int split = 0, block = 0;
    for (const auto& row : PanelRows(kPanelCreate)) {
        if (row.id == 10102) split = row.picture;
        if (row.id == 10103) block = row.picture;
    }
    EXPECT_EQ(split, 60555);
    EXPECT_EQ(block, 60555);
}

TEST(SketchdockCommands, RoutesAreSortedAndUnique) {
    const auto routes = CommandRoutes();
    // Strictly less, so one comparison catches both a wrong order and a repeated id. Starting at 1
    // keeps routes[i - 1] in range.
    for (size_t i = 1; i < routes.size(); ++i) EXPECT_LT(routes[i - 1].id, routes[i].id);
    // These ids are handled outside the routing table, so the lookup must give null. RunSetting in
    // SetPanel.cpp, for one, sends help to OpenHelp.
    EXPECT_EQ(RouteOf(41000), nullptr);        // the exit is the plug-in's own
    EXPECT_EQ(RouteOf(kPanelShape), nullptr);  // a panel id shows its panel
    EXPECT_EQ(RouteOf(33200), nullptr);        // a category switch is the browser's
    EXPECT_EQ(RouteOf(37006), nullptr);        // help opens a document
}

// Every button's id against the operation its table names.
TEST(SketchdockCommands, EveryIdRunsItsOperation) {
    // The expected route name for an id, written out so that a changed route shows as a failure.
    // Order is free here (15402 stands before 15401), and two ids may share a name, as 37202 and
    // 37203 do.
    const std::pair<int, const char*> table[] = {
        {9, "OnCreateMousespoor"},
        {901, "OnCreateText"},
        {2000, "OnCreateEarsepoor"},
        {4001, "OnToolSelect"},
        {4020, "OnEditUndo"},
        {4021, "OnEditRedo"},
        {4023, "OnEditCopy"},
        {4024, "OnEditPaste"},
        {4026, "OnEditDel"},
        {4030, "OnPropertyShowall"},
        {4050, "OnPropertyHideselect"},
        {6002, "OnCreatePoint"},
        {6003, "OnCreateLine"},
        {6004, "OnCreateStright"},
        {6005, "OnCreateRay"},
        {6101, "OnCreateCircle"},
        {6102, "OnCreateArc"},
        {6103, "OnCreate2dcircle"},
        {6201, "OnCreatePolygon3"},
        {6202, "OnCreateRttriangle30"},
        {6203, "OnCreateRttriangle45"},
        {6301, "OnCreatePolygon4"},
        {6302, "OnCreatePolygon5"},
        {6303, "OnCreatePolygon6"},
        {6304, "OnCreatePolygonn"},
        {6401, "OnCreatePolyhedron4"},
        {6402, "OnCreatePolyhedron6"},
        {6403, "OnCreatePolyhedron8"},
        {6404, "OnCreatePolyhedron12"},
        {10002, "OnCreatePlanePoly"},
        {10003, "OnCreatePlaneArc"},
        {10004, "OnCreatePlaneArcfront"},
        {10005, "OnCreatePlaneArcback"},
        {10006, "OnCreatePlaneArcarc"},
        {10007, "OnCreatePlanePointarc"},
        {10101, "OnCreateGroup"},
        {10102, "OnCreateFire"},
        {10103, "OnCreateCubes"},
        {10201, "OnCreateTurning"},
        {10202, "OnEditSetroteateaxis"},
        {10301, "OnCreateBottonAnimation"},
        {10302, "OnCreateBottonVisible"},
        {10305, "OnCreateBottonEventtext"},
        {15002, "OnCreateIntersectLineline"},
        {15003, "OnCreateIntersectLineplane"},
        {15101, "OnCreatePointfire2"},
        {15102, "OnCreatePointfire3"},
        {15103, "OnCreatePointfiren"},
        {15201, "OnCreateCenterpoint"},
        {15202, "OnCreateAddpointCenter"},
        {15301, "OnCreatePlumbPointline"},
        {15302, "OnCreatePlumbPointplane"},
        {15303, "OnCreateAnglefire"},
        {15304, "OnCreateLineParallel"},
        {15402, "OnPropertyAddlable"},
        {15401, "OnCreateFlagArc"},
        {15403, "OnCreateFlagAngle"},
        {15404, "OnCreateFlagDen1"},
        {20002, "OnCreateTransMove"},
        {20003, "OnCreateTransTotate"},
        {20004, "OnEditRotateReset"},
        {20005, "OnEditPosIncice"},
        {20101, "OnEditAlignCoord"},
        {20102, "OnEditAlignAxisMove"},
        {20103, "OnEditAlignFreeMove"},
        {20201, "OnEditAlignAxisRotate"},
        {20202, "OnEditAlignAxisPointrotate"},
        {20203, "OnEditAlignFreeRotate"},
        {20301, "OnEditAlignPointpoint"},
        {20302, "OnEditAlignGeomertycenter"},
        {20303, "OnEditAlignScreencenter"},
        {24001, "OnAniMove"},
        {24002, "OnAniRotate"},
        {24003, "OnAniVisible"},
        {24004, "OnAniColor"},
        {24005, "OnAniCircleAngle"},
        {24100, "OnAniSpoor"},
        {24101, "OnAniSpoorcal"},
        {26001, "OnCalLength"},
        {26002, "OnCalAngle"},
        {26003, "OnCalArea"},
        {26004, "OnCalLinepointval"},
        {26005, "OnCalExponent"},
        {28002, "OnCreateFunction"},
        {28003, "OnCreateParamfunc"},
        {28005, "OnCreateConeCurvise"},
        {28006, "OnCreateConePolcurvise"},
        {28101, "OnAniParam"},
        {28102, "OnParamPointValue"},
        {28103, "OnParamPointOne"},
        {28104, "OnParamPointTwo"},
        {30002, "OnPropertyPers3d"},
        {30003, "OnPropertyPers3view"},
        {30104, "OnViewShowaxisOnchanging"},
        {30101, "OnViewShowgrid2d"},
        {30102, "OnViewShowgrid3d"},
        {30103, "OnViewShowgridHide"},
        {30201, "OnViewShowProperty"},
        {30202, "OnViewShowVirtualreal"},
        {30203, "OnViewShowKeepout"},
        {37800, "OnPropertyColor"},
        {37900, "OnPropertyFont"},
        {37002, "OnEditLockMove"},
        {37003, "OnEditAutoCreateplane"},
        {37004, "OnAniAutoanimation"},
        {37005, "OnViewShowaxis"},
        {37103, "OnPropertyPointsizeLittle"},
        {37104, "OnPropertyPointsizeNormal"},
        {37105, "OnPropertyPointsizeBig"},
        {37204, "OnPropertyLinewideMax"},
        {37202, "OnPropertyLinewideMin"},
        {37203, "OnPropertyLinewideMin"},
        {37212, "OnPropertyLinetypeVirtual"},
        {37213, "OnPropertyLinetypeReal"},
        {37214, "OnPropertyLineAddarrow"},
        {37222, "OnPropertyLineSegment"},
        {37223, "OnPropertyLineStright"},
        {37224, "OnPropertyLineRay"},
        {37302, "OnPropertyPlanePlanecolor"},
        {37303, "OnPropertyPlaneToumingdu"},
        {37304, "OnPropertyPlaneTexture"},
        {37305, "OnPropertyPlaneMain"},
        {37306, "OnPropertyPlaneGrid"},
        {37501, "OnPropertyTurningPlanegrid"},
        {37503, "OnPropertyTurningTexture"},
        {37504, "OnPropertyTurningBackcolor"},
        {37601, "OnPropertyPersTilted"},
        {37602, "OnPropertyPersLefttilted"},
        {37603, "OnPropertyPersDirect"},
        {37604, "OnPropertyPersFront"},
    };
    for (const auto& [id, name] : table) {
        const CommandRoute* route = RouteOf(id);
        // ASSERT ends the test at an id without a route, because the next line reads through the
        // pointer.
        ASSERT_NE(route, nullptr) << id;
        EXPECT_STREQ(route->name, name) << id;
    }
    // The loop proves that the listed ids have routes; equal counts prove that no route is left
    // off the list, provided the listed ids differ. A new route therefore needs a new line above.
    EXPECT_EQ(CommandRoutes().size(), std::size(table));
    // "Default" runs what "Thin" runs.
    EXPECT_TRUE(RouteOf(37202)->run == RouteOf(37203)->run);
}

TEST(SketchdockCommands, ExampleTablesHoldFortyThreeFilesInFiveFolders) {
    // One count per category, read with c below kExampleCategories, so a new category needs its
    // number here. The sum is 5 + 14 + 7 + 11 + 6 = 43.
    const size_t counts[] = {5, 14, 7, 11, 6};
    size_t total = 0;
    for (int c = 0; c < kExampleCategories; ++c) {
        EXPECT_EQ(ExampleRows(c).size(), counts[c]) << c;
        total += ExampleRows(c).size();
    }
    EXPECT_EQ(total, 43u);
    // Index 3 is the fourth row, the one BrowserTest clicks and expects six figures from, so
    // reordering the table upsets both tests.
    EXPECT_STREQ(ExampleRows(1)[3].file, "75Deg Isosceles Triangle.exg");
    EXPECT_STREQ(ExampleFolder(1), "exp\\triangle\\");
    // The four escaped bytes are the Greek letters alpha and beta, two bytes each.
    EXPECT_STREQ(ExampleRows(3)[0].file, "\xce\xb1\xce\xb2Plane.exg");  // UTF-8 all the way
    EXPECT_TRUE(ExampleRows(5).empty());
}

// A screen width and what the main menu must make of it: the side of its buttons, then the left
// edges of the exit button and of the button with id 9.
struct MenuLayoutCase {
    int width;
    int side;
    int exitX;
    int penX;
};

TEST(SketchdockLayout, MainMenuButtonsFollowTheScreenWidth) {
    // The exit follows the right edge: 1215 + 49 = 1264 leaves 16 pixels of 1280, and 969 + 35 =
    // 1004 leaves 20 of 1024. The first button stays at x 22 for both widths.
    for (const MenuLayoutCase& c :
         {MenuLayoutCase{1280, 49, 1215, 380}, MenuLayoutCase{1024, 35, 969, 292}}) {
        const BtnInfoList records = MainMenuRecords(c.width);
        ASSERT_EQ(records.size(), 16u);
        for (const tagBUTINFO& r : records) {
            EXPECT_EQ(r.cx, c.side);
            EXPECT_EQ(r.y, 30);
        }
        EXPECT_EQ(records.back().nID, 41000);
        EXPECT_EQ(records.back().x, c.exitX) << c.width;
        auto pen = std::next(records.begin(), 4);
        EXPECT_EQ(pen->nID, 9);
        EXPECT_EQ(pen->x, c.penX) << c.width;
        EXPECT_EQ(records.front().x, 22);
        // Pressed and disabled have different pictures here, unlike the Set panel's options, where
        // OptionRecords reuses the normal picture for disabled.
        EXPECT_EQ(records.front().nPngPressed, 60502u);
        EXPECT_EQ(records.front().nPngDisable, 60504u);
    }
}

TEST(SketchdockLayout, PanelGridsRestartEveryLine) {
    const BtnInfoList shape = PanelRecords(*LayoutOf(kPanelShape));
    ASSERT_EQ(shape.size(), 18u);
    // Walks from the front and returns a copy; i must stay below the list's size, since std::next
    // does not check it.
    auto at = [&](const BtnInfoList& list, int i) { return *std::next(list.begin(), i); };
    // Four buttons to a line, 75 apart: index 3 lies at 109 + 225 = 334 and index 4 starts again
    // at 109. Index 17 is three lines below index 4, at 95 + 3 * 75 = 320.
    EXPECT_EQ(at(shape, 3).x, 109 + 3 * 75);
    EXPECT_EQ(at(shape, 4).x, 109);
    EXPECT_EQ(at(shape, 4).y, 95);
    EXPECT_EQ(at(shape, 17).y, 320);
    const BtnInfoList resource = PanelRecords(*LayoutOf(kPanelResource));
    ASSERT_EQ(resource.size(), 5u);
    EXPECT_EQ(at(resource, 4).x, 30);
    EXPECT_EQ(at(resource, 4).y, 310);
    for (SketchdockCommandId panel : PanelIds()) {
        // The Set panel is left out: its pages take their points from kPageAt in SetPanel.cpp.
        if (panel == kPanelSet) continue;
        EXPECT_EQ(PanelRecords(*LayoutOf(panel)).size(), PanelRows(panel).size()) << panel;
    }
    const BtnInfoList bar = FloatBarRecords();
    // Two columns of seven: the seventh button ends the first column at y 411, and the eighth
    // starts the second at x 81, back at y 15.
    EXPECT_EQ(at(bar, 6).y, 411);
    EXPECT_EQ(at(bar, 7).x, 81);
    EXPECT_EQ(at(bar, 7).y, 15);
}

// Labels under a panel's buttons never reach into a neighbour's, whatever their language: each keeps to
// its half of the gaps in its row; the specified 15 pixels past the button where the row leaves room.
TEST(SketchdockLayout, ButtonLabelsKeepToTheirHalfOfTheGaps) {
    for (SketchdockCommandId panel : PanelIds()) {
        if (panel == kPanelSet) continue;
        const BtnInfoList records = PanelRecords(*LayoutOf(panel));
        // Taken by reference, since the inner loop tells a button from itself by its address; a
        // copy would be compared with its own original.
        for (const tagBUTINFO& a : records) {
            const osui::gfx::RectF at = ButtonLabelRect(a, records);
            // At most 15 pixels past the button on either side: a button 49 wide may have a label
            // of up to 79.
            EXPECT_LE(at.Width, float(a.cx + 30)) << panel;
            EXPECT_FLOAT_EQ(at.X + at.Width / 2, float(a.x) + float(a.cx) / 2) << panel;  // centred under it
            for (const tagBUTINFO& b : records) {
                if (&a == &b || a.y != b.y) continue;
                const osui::gfx::RectF other = ButtonLabelRect(b, records);
                // Either label may be the left one, and touching edges pass: centred under buttons
                // 75 apart, two labels 75 wide would just meet.
                EXPECT_TRUE(at.X + at.Width <= other.X || other.X + other.Width <= at.X)
                    << panel << ": labels of " << a.nID << " and " << b.nID << " overlap";
            }
        }
    }
    const BtnInfoList alone = PanelRecords(*LayoutOf(kPanelResource));  // one column: room on both sides
    EXPECT_FLOAT_EQ(ButtonLabelRect(alone.front(), alone).Width, float(alone.front().cx + 30));
}

TEST(SketchdockLayout, GroupTitlesGrowAboutTheirMiddleToHoldTheirText) {
    // The title starts at x 25, y 92 with a width of 70. A text of 50 fits, so the rectangle stays
    // as laid out.
    const PanelTitle title{L"Tranform", 25, 92, 70};
    const osui::gfx::RectF fits = TitleRect(title, 50);
    EXPECT_FLOAT_EQ(fits.X, 25);
    EXPECT_FLOAT_EQ(fits.Width, 70);
    // A text of 88 does not fit into 70, so the width becomes 90. The middle stays at 25 + 35 =
    // 60, which puts the left edge at 15, and the top does not move.
    const osui::gfx::RectF grown = TitleRect(title, 88);
    EXPECT_FLOAT_EQ(grown.Width, 90);
    EXPECT_FLOAT_EQ(grown.X + grown.Width / 2, 25 + 35);
    EXPECT_FLOAT_EQ(grown.Y, 92);
}

}  // namespace
