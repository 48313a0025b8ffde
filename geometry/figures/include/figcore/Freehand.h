#pragma once
// Freehand figures in board coordinates (scroll offset included): the editable polyline drawn as a smooth
// curve (kind 106), the plain trace (107) and a figure of the category with nothing of its own (105).
// Their record is the figure base record alone: points and line width are not stored, so a figure read
// back has no points (kept; storing them would need a new document version).
#include <figcore/GShape.h>

#include <list>
#include <vector>

// Kind 105: a freehand figure with no state or drawing of its own.
class WB_EXPORT GSObjAFunc : public GShape {
public:
    int type() const override { return 105; }
    int maintype() const override { return 8; }
    // Copied like the other two, so that undo snapshots keep it.
    GShape* clone() const override;
};

// Kind 106: a polyline of board points, a Catmull-Rom curve through them from three on, with square
// handles while selected; points are appended, inserted, moved, deleted and straight corners removed.
class WB_EXPORT GSObjALine : public GShape {
public:
    using GShape::IntersectRect;
    using GShape::loadCursor;
    int type() const override { return 106; }
    int maintype() const override { return 8; }
    void render() const override;
    // 10 + i on the first point handle within the tolerance, else −j on the first segment j − 1 … j.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void change(const GVector2& delta, int mode) override;
    void setLineWide(int width) override { lineWide = width; }
    int getLineWide() const override { return lineWide; }
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    // A selection rectangle from `a` (left, top) to `b` (right, bottom): a point inside or an edge crossed.
    virtual bool IntersectRect(const GVector2& a, const GVector2& b) const;
    virtual void loadCursor(HICON cursor, int code);

    int getPointSize() const { return int(points.size()); }
    const std::vector<GVector2>& getPoints() const { return points; }
    void pushPointBack(const GVector2& p) { points.push_back(p); }
    // Inserts before index i (at the end when i is past it).
    void pushPoint(const GVector2& p, int i);
    void setPoint(const GVector2& p, int i);
    // Nothing under three points; an index outside the list removes the last point.
    void deletePoint(int i);
    // Removes the inner point i when its corner is wider than `angle` degrees (nearly straight).
    void checkPolyLine(float angle, int i);
    // The vertices of the smooth curve in board coordinates.
    std::vector<GVector2> curveVertices() const;

protected:
    GVector2 windowAt(size_t i) const;
    std::vector<GVector2> points;
    int lineWide = 2;
};

// Kind 107: a freehand trace drawn as a plain polyline.
class WB_EXPORT GSObjSpoor : public GShape {
public:
    int type() const override { return 107; }
    int maintype() const override { return 8; }
    void render() const override;
    void setLineWide(int width) override { lineWide = width; }
    int getLineWide() const override { return lineWide; }
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    void addPoint(const GVector2& p) { points.push_back(p); }
    const std::list<GVector2>& getPoints() const { return points; }

protected:
    std::list<GVector2> points;
    int lineWide = 2;
};
