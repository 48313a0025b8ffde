#pragma once
// The figures transforms compute: the copy of a point (kind 81), which owns and stores its parent
// transform and turns a drag of itself into a run of it, and the line that keeps its own segments
// (kind 80), takes them from another line and turns with a rotation.
#include <figcore/Lines.h>
#include <figcore/Points.h>

class GKSegment;

class WB_EXPORT GTPoint : public GSPoint {
public:
    GTPoint();
    ~GTPoint() override;  // deletes the parent transform
    GTPoint(const GTPoint&) = delete;
    GTPoint& operator=(const GTPoint&) = delete;
    int type() const override { return 81; }
    void change(const GVector2& delta, int code) override;
    void deleteParentRelating(GShape* parent) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;

    // Makes `transform` the parent transform, owned from now on (a former one is deleted), with this
    // point as its copy.
    void adoptTrans(GTranslate* transform);
};

class WB_EXPORT GTLine : public GSLine {
public:
    GTLine();
    ~GTLine() override;
    GTLine(const GTLine&) = delete;
    GTLine& operator=(const GTLine&) = delete;
    void render() const override;
    int type() const override { return 80; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    void updateData() override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    GShape* clone() const override;
    void copyTrans(GShape* other) override;
    GSegment3 getSegment3() const override { return segment3; }
    GSegment2 getSegment() const override { return segment2; }

    void renderSelect(bool) const;
    int getKind() const { return kind; }
    void setKind(int value) { kind = value; }
    void setSegments(const GSegment3& line3, const GSegment2& line2);

protected:
    GSegment3 segment3;
    GSegment2 segment2;
    int kind;  // 0 line, 1 ray, 2 segment
    GKSegment* drawing;
};
