// Properties by category, opacity, colours of surfaces of revolution, fonts and textures.
#include <gtest/gtest.h>

#include <figcore/GImageTexture.h>
#include <figcore/Planes.h>
#include <figcore/Turning.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "BoardPage.h"
#include "commands/PageCommands.h"

namespace {

using plotwright_test::BoardPage;

// Applies property commands to selections of mixed figures and reads the values back, which shows
// both the kinds that take a property and those that ignore it. MixedBoard starts with everything
// selected, while SurfaceBoard starts with nothing selected and offers a member line through which
// its surface is reached. The figures without a builder of their own come from made, which creates
// them by type number and returns null after a failed expectation. Conversions of opacity and
// colour are checked without a page.
template <class T>
T* made(BoardPage& board, int type) {
    auto* figure = dynamic_cast<T*>(GShape::createShape(type));
    EXPECT_NE(figure, nullptr) << type;
    return figure ? board.add(figure) : nullptr;
}

struct MixedBoard : BoardPage {
    GSPoint* a = point(10, 10);
    GSPoint* b = point(60, 10);
    GSSegLine* ab = segment(a, b);
    GSPlane* face = made<GSPlane>(*this, 34);
    GSPlane* locus = made<GSPlane>(*this, 68);
    GSText* note = text("x");
    MixedBoard() {
        // The member initialisers have run by now, so the loop reaches every figure declared
        // above.
        for (GShape* f : document().getShapeList()) f->setSelected(true, 9);
    }
};

TEST(PropertyTest, EachPropertyGoesToItsCategoryOnly) {
    MixedBoard board;
    const float pointSize = board.a->getPointSize();
    plotwright::setPointSize(board.document(), 8.0f);
    EXPECT_EQ(board.a->getPointSize(), 8.0f);
    EXPECT_EQ(board.b->getPointSize(), 8.0f);
    // Taken out of the selection, b must keep its 8 when the size is set to 2.
    board.b->setSelected(false, 9);
    plotwright::setPointSize(board.document(), 2.0f);
    EXPECT_EQ(board.b->getPointSize(), 8.0f);
    EXPECT_NE(pointSize, 2.0f);

    plotwright::setLineWidth(board.document(), 4);
    EXPECT_EQ(board.ab->getLineWide(), 4);

    plotwright::setLineDash(board.document(), 1);
    EXPECT_EQ(board.ab->getLineType(), 1);
    plotwright::setSegmentKind(board.document(), 1);
    EXPECT_EQ(board.ab->getSegLineType(), 1);
    plotwright::setLineColourSource(board.document(), 1);
    EXPECT_EQ(board.ab->getLineShowType(), 1);
    plotwright::setLineArrow(board.document(), 2, 12.0f);
    EXPECT_EQ(board.ab->getLineArrow(), 2);
}

// Colour sources of planes: which kinds take the source and what happens to the auxiliary flag.
TEST(PropertyTest, PlaneColourSourcesAndTheAuxiliaryFlag) {
    struct Case {
        int source;
        bool faceAuxiliaryBefore;
        int faceSource;
        bool faceAuxiliary;
        int locusSource;
        bool locusAuxiliary;
    };
    // Source 4 reaches the locus but not the face, which keeps its -1. The face gains the flag
    // with sources 0 to 2 and loses it with 3, whereas the locus gains it with source 2 alone.
    const Case cases[] = {
        {0, false, 0, true, 0, false},
        {1, false, 1, true, 1, false},
        {2, false, 2, true, 2, true},
        {3, true, 3, false, 3, false},
        {4, false, -1, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        MixedBoard board;
        // No row sets -1, so finding it afterwards means the command passed the face by.
        board.face->setPlaneShowType(-1);
        board.face->setFuZu(c.faceAuxiliaryBefore);
        board.locus->setFuZu(false);
        plotwright::setPlaneColourSource(board.document(), c.source);
        EXPECT_EQ(board.face->getPlaneShowType(), c.faceSource);
        EXPECT_EQ(board.face->getFuZu(), c.faceAuxiliary);
        EXPECT_EQ(board.locus->getPlaneShowType(), c.locusSource);
        EXPECT_EQ(board.locus->getFuZu(), c.locusAuxiliary);
    }
}

TEST(PropertyTest, TransparencyToOpacity) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Opacity is 1 - percent / 100 held within 0 to 1: 50 gives 0.5, 120 would give -0.2 and
    // becomes 0, and -20 would give 1.2 and becomes 1. NaN counts as fully opaque.
    const std::pair<double, float> cases[] = {{50, 0.5f}, {120, 0.0f}, {-20, 1.0f}, {0, 1.0f}, {100, 0.0f}, {nan, 1.0f}};
    for (auto [percent, opacity] : cases) EXPECT_FLOAT_EQ(plotwright::opacityOfTransparency(percent), opacity) << percent;
    MixedBoard board;
    plotwright::setPlaneOpacity(board.document(), 0.5f);
    EXPECT_EQ(board.face->getTouMingDu(), 0.5f);
    EXPECT_EQ(board.locus->getTouMingDu(), 0.5f);
}

TEST(PropertyTest, FontsStartFromTheFirstTextOrLabelElseArial) {
    BoardPage board;
    GSPoint* a = board.point(10, 10);
    GSText* name = board.label(a, "A");
    LOGFONTA own = name->getFont();
    own.lfHeight = -40;
    std::strcpy(own.lfFaceName, "Serif");
    name->setFont(own);

    // The label with the other font is on the page but nothing is selected, so the default is
    // returned.
    LOGFONTA arial = plotwright::startingFont(board.document());
    EXPECT_EQ(arial.lfHeight, -29);
    EXPECT_EQ(arial.lfWeight, 400);
    EXPECT_EQ(arial.lfCharSet, 134);
    EXPECT_STREQ(arial.lfFaceName, "Arial");

    // Selecting the point is enough: the font is read from its label, and setSelectionFont below
    // writes to that label too.
    a->setSelected(true, 9);
    EXPECT_EQ(plotwright::startingFont(board.document()).lfHeight, -40);
    plotwright::setSelectionFont(board.document(), arial);
    EXPECT_STREQ(name->getFont().lfFaceName, "Arial");
}

TEST(PropertyTest, ColourOfADialogAnswer) {
    // Red is in the lowest byte, as in a Windows COLORREF: 0xFF and 0xFF give 1 for x and y, and
    // the top byte 0x64 is 100, giving 100 / 255 for z.
    const GVector3 c = plotwright::colourOf(0x64FFFF);
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    EXPECT_FLOAT_EQ(c.y, 1.0f);
    EXPECT_FLOAT_EQ(c.z, 100.0f / 255.0f);
}

// A surface of revolution made from a segment: its members are what the board selects.
struct SurfaceBoard : BoardPage {
    GSSegLine* profile = nullptr;
    GSTurningMesh* surface = nullptr;
    SurfaceBoard() {
        profile = segment(point(150, 100), point(150, 200));
        // CreateTurning is given an axis and an angle but no profile, so the segment has to be
        // selected before the call. It runs parallel to the axis at a distance of 50, and
        // 6.2831855 is a full turn, which sweeps out a cylinder.
        profile->setSelected(true, 9);
        surface = document().CreateTurning(GVector3(100, 100, 0), GVector3(0, 1, 0), 6.2831855f);
        document().clearSelect();
    }
    // Reads through surface without a check, so a test must first assert that the surface was
    // made. Null means that it has no member line.
    GShape* member() const {
        for (GShape* f : surface->getRelatingList())
            if (f->maintype() == plotwright::kLines) return f;
        return nullptr;
    }
};

TEST(PropertyTest, ATextureOnAFaceOfASurfaceTexturesTheSurface) {
    SurfaceBoard board;
    ASSERT_NE(board.surface, nullptr);
    GShape* member = board.member();
    ASSERT_NE(member, nullptr);
    member->setSelected(true, 9);
    GImageTexture texture;
    plotwright::applyTexture(board.document(), &texture);
    // Just the member line is selected, yet the texture, and the colour, display and subdivision
    // set below, land on the surface.
    EXPECT_EQ(board.surface->getImageData(), &texture);
    EXPECT_EQ(board.surface->getPlaneShowType(), 1);

    const GVector3 red(1, 0, 0);
    plotwright::setSelectionColour(board.document(), red);
    EXPECT_EQ(board.surface->getColor().x, 1.0f);
    EXPECT_EQ(board.surface->getColor().z, 0.0f);

    plotwright::setSurfaceDisplay(board.document(), 2);
    EXPECT_EQ(board.surface->getPlaneShowType(), 2);
    plotwright::setSurfaceSubdivision(board.document(), 12);
    EXPECT_EQ(board.surface->getIncise(), 12);
}

TEST(PropertyTest, ATextureOnAPolygonFace) {
    MixedBoard board;
    GImageTexture texture;
    // Cleared first so that the flag found at the end was set by applyTexture.
    board.face->setFuZu(false);
    plotwright::applyTexture(board.document(), &texture);
    EXPECT_EQ(board.face->getImageData(), &texture);
    EXPECT_EQ(board.face->getPlaneShowType(), 2);
    EXPECT_TRUE(board.face->getFuZu());
    // The locus is selected as well but takes no texture.
    EXPECT_EQ(board.locus->getImageData(), nullptr);
}

}  // namespace
