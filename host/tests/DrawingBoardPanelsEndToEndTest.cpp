// The drawing board's measurement, analytic and animation commands in the reference host: a script
// measures a segment, adds a parameter that drives a graph, animates a point along a segment and plots
// an inequality, as a person does through the window's menus and panels; the saved board holds it all.
#include <gtest/gtest.h>

#include <figcore/Axes.h>
#include <figcore/Constructions.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Graphs.h>
#include <figcore/Inequalities.h>
#include <oscore/FileHandle.h>
#include <oscore/Files.h>

#include <filesystem>
#include <string>

#include "BoardFiles.h"
#include "figtest/PageOn.h"
#include "HostRun.h"
#include "plotwright/CSKDocument.h"
#include "wbtesting/TempDir.h"

namespace {

// A page as the board's tools leave it: a free point, a coordinate system, a track with a point
// running along it, and a segment to move along.
struct Page : figtest::PageOn {
    using PageOn::PageOn;
    template <class Line>
    Line* line(GSPoint* a, GSPoint* b) {
        auto* l = new Line;
        l->setPersType(2);
        l->setPoint1(a);
        l->setPoint2(b);
        add(l, {a, b});
        l->updateData();
        return l;
    }
    void system(float x, float y, float length) {
        auto* mesh = new GSAxisMesh;
        GSPoint* origin = point(x, y);
        GSPoint* xEnd = point(x + length, y);
        GSPoint* yEnd = point(x, y - length);
        auto* xAxis = line<GSAxisLine>(origin, xEnd);
        xAxis->setAlign(0);
        auto* yAxis = line<GSAxisLine>(origin, yEnd);
        yAxis->setAlign(1);
        for (GShape* member : {static_cast<GShape*>(origin), static_cast<GShape*>(xEnd), static_cast<GShape*>(yEnd),
                               static_cast<GShape*>(xAxis), static_cast<GShape*>(yAxis)}) {
            mesh->addRelatingShape(member);
            member->setHost(mesh);
        }
        add(mesh);
    }
};

TEST(HostDrawingBoardPanels, APersonMeasuresParameterisesAnimatesAndPlots) {
    wbtesting::TempDir temp;
    const std::string board = (temp / "start.zqm").string(), saved = (temp / "done.zqm").string();
    {
        CSKDocument document;
        Page page{*document.pages[0]};
        page.point(40, 60);
        page.system(400, 300, 200);
        auto* track = page.line<GSSegLine>(page.point(20, 500), page.point(220, 500));
        track->setSegLineType(2);
        auto* runner = new GSPolyPoint;
        runner->setPersType(2);
        runner->setParentLine(track);
        runner->setStartDist(0);
        page.add(runner, {track});
        runner->reCalculate();
        page.line<GSSegLine>(page.point(600, 100), page.point(700, 100))->setSegLineType(2);
        ASSERT_TRUE(WriteBoard(document, board));
    }
    const std::string script =
        "sketch open " + board + "\n"
        "sketch select 17 1\nsketch run OnCalLength\nsketch count 44 1\n"
        "sketch run OnAniParam 1003=b 1031=2*pi\nsketch count 77 1\n"
        "sketch select 70 1\nsketch run OnCreateFunction 1003=y=sin(b*x),0<x<2\nsketch count 62 1\n"
        "sketch run OnAniMove\nsketch press 1000\nasked 没有设定绑定变量!\n"
        "sketch select 28 1\nsketch press 1039\nsketch select 17 2\nsketch press 1012\n"
        "sketch select 4 1\nsketch press 1000\nsketch drive 1 1\nsketch at 4 1 140 60\n"
        "sketch run OnCREATEIneQui\nsketch count 90 1\n"
        "sketch save " + saved + "\nsketch close\n";
    ASSERT_EQ(RunHostScript(script, temp / "session.txt"), 0u);

    CSKDocument read;
    ASSERT_TRUE(ReadBoard(saved, read));
    int graphs = 0, regions = 0, labels = 0;
    for (GShape* f : read.pages[0]->getShapeList()) {
        graphs += f->type() == 62;
        regions += f->type() == 90;
        labels += f->type() == 44;
        if (auto* runner = dynamic_cast<GSPolyPoint*>(f)) {
            EXPECT_NE(runner->getVar(), nullptr);
        }
    }
    EXPECT_EQ(graphs, 1);
    EXPECT_EQ(regions, 1);
    EXPECT_EQ(labels, 1);
}

// A function text the board refuses fails its word at once (its box answered once, the dialog
// cancelled): the script ends there instead of answering the same refusal for ever.
TEST(HostDrawingBoardPanels, ARefusedFunctionTextFailsItsWord) {
    wbtesting::TempDir temp;
    const std::string board = (temp / "start.zqm").string();
    {
        CSKDocument document;
        ASSERT_TRUE(WriteBoard(document, board));
    }
    EXPECT_EQ(RunHostScript("sketch open " + board + "\nsketch run OnCreateFunction 1003=y=sinx\n", temp / "refused.txt"),
              1u);
    EXPECT_EQ(RunHostScript("sketch open " + board + "\nsketch run OnCreateFunction 1003=y=sin(x)\nsketch count 62 1\n",
                            temp / "taken.txt"),
              0u);
}

}  // namespace
