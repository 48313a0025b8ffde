#pragma once
// The line figures: the line base (kind 5) with its style and record and its named variants 18 and 20;
// the straight figure between two points (kind 17: line, ray or segment) with its variant 27. Circles are
// in figcore/Circles.h.
#include <figcore/GShape.h>
#include <numerant/Primitives.h>

class GKLine;
class GSPoint;

class WB_EXPORT GSLine : public GShape {
public:
    GSLine();
    ~GSLine() override;
    int type() const override { return 5; }
    int maintype() const override { return 2; }
    void setLineWide(int width) override { lineWide = figcore::drawableLineWidth(width); }
    int getLineWide() const override { return lineWide; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    virtual GVector3 getSnakeCoord3(float t) const;
    virtual void setArrowSize(float size);
    virtual float getLength() const;
    virtual float getSquareLength() const;
    virtual GSegment3 getSegment3() const;
    virtual GSegment2 getSegment() const;

    int getLineType() const { return lineType; }
    void setLineType(int value) { lineType = value; }
    int getLineArrow() const { return lineArrow; }
    void setLineArrow(int value) { lineArrow = value; }
    int getLineShowType() const { return lineShowType; }
    void setLineShowType(int value) { lineShowType = value; }
    // setEnableChanged on every dependent, in list order.
    void setPointEnableChanged(bool enable);

protected:
    int lineType;      // 0 solid, 1 dashed
    int lineWide;      // pixels
    int lineArrow;     // 0 open, 1 outline, 2 filled, 3 notched, 4 and above none
    int lineShowType;  // 0 figure colour, else coloured from the end points
};

// Kind 17: an infinite line (kind 0), a ray from point1 through point2 (1) or a segment (2), drawn on the
// canvas through its owned drawing object. A line lacking an end point neither recomputes, draws, hits
// nor moves.
class WB_EXPORT GSSegLine : public GSLine {
public:
    GSSegLine();
    ~GSSegLine() override;
    GSSegLine(const GSSegLine&) = delete;
    GSSegLine& operator=(const GSSegLine&) = delete;
    void render3D(int mode) const override;
    void render() const override;
    void renderXZ() const override;
    void renderYZ() const override;
    void renderXY() const override;
    int type() const override { return 17; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    void updateData() override;
    RECT getRect() const override;
    void getCenter2(GVector2& min, GVector2& max) const override;
    void getCenter3(GVector3& min, GVector3& max) const override;
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void scaleAxis(int axis, float factor, const GVector3& centre) override;
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    GVector3 getSnakeCoord3(float t) const override;
    void setArrowSize(float size) override;
    float getLength() const override;
    float getSquareLength() const override;
    GSegment3 getSegment3() const override;
    GSegment2 getSegment() const override { return screenSegment; }

    // Kinds 0..2 rebuild the drawing object (arrow size kept); any other kind is refused (false).
    bool setSegLineType(int kind);
    int getSegLineType() const { return kind; }
    void setPoint1(GSPoint* point);
    void setPoint2(GSPoint* point);
    GSPoint* getPoint1() const { return point1; }
    GSPoint* getPoint2() const { return point2; }
    GKLine* getKLine() const { return kline; }
    void renderSelect(bool) const;

protected:
    bool hasEnds() const { return point1 && point2; }
    // Passes a move to both end points when the line may move, then clears the flags.
    template <class Move>
    void moveEnds(Move move);
    void renderSideView(GVector2 (*map)(const GVector3&)) const;

    GSPoint* point1;
    GSPoint* point2;
    GSegment2 screenSegment;
    int kind;
    GKLine* kline;
    float loadedArrowSize;
};

// Kind 27: a named variant of the straight figure; it reports kind 17.
class WB_EXPORT GSPlumbPPLine : public GSSegLine {
public:
    ~GSPlumbPPLine() override;
};

class WB_EXPORT GSConeLine : public GSLine {
public:
    ~GSConeLine() override;
};

class WB_EXPORT GSRelatingLine : public GSLine {
public:
    ~GSRelatingLine() override;
};
