#pragma once
// Marks drawn on other figures: the angle mark base (22) with its arc (23) and right-angle (24) kinds,
// and the equal-length strokes across a segment (86). Marks draw at +z depth in the board view.
#include <figcore/Lines.h>
#include <figcore/Linked.h>
#include <figcore/Points.h>

class GSFlagTxt;

// The angle at point0 between the arms to point1 and point2: the mark's size and label anchor, the
// sector colours, the value label, the drag of its size. The base draws nothing.
class WB_EXPORT GSFlagLine : public figcore::Linked<GShape, 3> {
public:
    GSFlagLine();
    ~GSFlagLine() override;
    int type() const override { return 22; }
    int maintype() const override { return 6; }
    void updateData() override;
    void changeXYZ(const GVector3&) override {}
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void deleteParentRelating(GShape* parent) override;
    void setLineWide(int width) override { lineWide = figcore::drawableLineWidth(width); }
    int getLineWide() const override { return lineWide; }
    void getSelectedRelatingShape(std::list<GShape*>& out) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    // The filled sector (or square) under the mark; the base draws nothing.
    virtual void renderFlagPlane() const;

    void setPoint0(GSPoint* point) { setParent(0, point); }
    void setPoint1(GSPoint* point) { setParent(1, point); }
    void setPoint2(GSPoint* point) { setParent(2, point); }
    GSPoint* getPoint0() const { return parentAs<GSPoint>(0); }
    GSPoint* getPoint1() const { return parentAs<GSPoint>(1); }
    GSPoint* getPoint2() const { return parentAs<GSPoint>(2); }
    void setFlagSize(float value) { flagSize = value; }
    float getFlagSize() const { return flagSize; }
    void setFlagAffect(float value) { flagAffect = value; }
    float getFlagAffect() const { return flagAffect; }
    // Stores the label and makes this mark its owner.
    void setFlagLabel(GSFlagTxt* label);
    GSFlagTxt* getFlagLabel() const { return flagLabel; }
    void setShowPlane(int value) { showPlane = value; }
    int getShowPlane() const { return showPlane; }
    void setShowPlaneType(int value) { showPlaneType = value; }
    int getShowPlaneType() const { return showPlaneType; }
    void setPlaneColor1(const GVector3& value) { planeColor1 = value; }
    GVector3 getPlaneColor1() const { return planeColor1; }
    void setPlaneColor2(const GVector3& value) { planeColor2 = value; }
    GVector3 getPlaneColor2() const { return planeColor2; }
    // The label anchor: out along the bisector, flag size plus flag affect from the vertex (2D, no scroll).
    GVector2 getFlagCoord2() const;
    // Centres the label's rectangle on the anchor.
    void reCalLabelPosition();

    // The vertex, the unit arms (exchanged so that turning u by theta about n reaches w), the axis, the
    // angle.
    struct AngleFrame {
        GVector3 vertex, u, w, n;
        float theta;
    };
    bool angleFrame(AngleFrame& frame) const;

protected:
    // Colour and width: red and 4 wider when selected.
    void applyStroke() const;
    // A point of the mark as a board-view vertex: projection minus scroll, depth +z.
    GVector3 markVertex(const GVector3& p) const;

    float flagSize;
    float flagAffect;
    int lineWide;
    GSFlagTxt* flagLabel;
    int showPlane;
    int showPlaneType;
    GVector3 planeColor1;
    GVector3 planeColor2;
};

// Kind 23: the arc mark, 33 vertices from the first arm to the second.
class WB_EXPORT GSArcFlagLine : public GSFlagLine {
public:
    void render() const override;
    int type() const override { return 23; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    GShape* clone() const override;
    void renderFlagPlane() const override;

    static constexpr int kArcVertices = 33;
    // The 33 arc points in 3D; false while a point is missing.
    bool arcPoints(GVector3 (&points)[kArcVertices]) const;
};

// Kind 24: the right-angle mark: strokes U-C-W closing a square in the corner.
class WB_EXPORT GSPlumbFlagLine : public GSFlagLine {
public:
    void render() const override;
    int type() const override { return 24; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    GShape* clone() const override;
    void renderFlagPlane() const override;

    // The feet on the arms and the corner; false while a point is missing.
    bool corner(GVector3& vertex, GVector3& footU, GVector3& cornerC, GVector3& footW) const;
};

// Kind 86: one to three strokes across the middle of a segment.
class WB_EXPORT GSDenLine : public figcore::Linked<GShape, 1> {
public:
    GSDenLine();
    void render() const override;
    int type() const override { return 86; }
    int maintype() const override { return 6; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void changeXYZ(const GVector3&) override {}
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void setLineWide(int width) override { lineWide = figcore::drawableLineWidth(width); }
    int getLineWide() const override { return lineWide; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    void setLine(GSSegLine* line) { setParent(0, line); }
    GSSegLine* getLine() const { return parentAs<GSSegLine>(0); }
    void setFlagSize(float value) { flagSize = value; }
    float getFlagSize() const { return flagSize; }
    void setNumLine(int value) { numLine = value; }
    int getNumLine() const { return numLine; }
    void setTickSpacing(float value) { tickSpacing = value; }
    float getTickSpacing() const { return tickSpacing; }

    struct Stroke {
        GVector2 from, to;
    };
    // The strokes in drawing order (window positions); none without a segment or for a count outside 1..3.
    int strokes(Stroke (&out)[3]) const;

protected:
    float flagSize;
    int lineWide;
    float tickSpacing;
    int numLine;
};
