#pragma once
// The rectangular frame in window pixels with eight resize handles and a move handle: the base of the
// coordinate grid and of the counting grids, boards and puzzles. It has no kind of its own (type 0) and
// is not made by the factory. One operation is added after the figure's: makeInvide, which the derived
// classes use to recompute their cells whenever the rectangle changes.
#include <figcore/GShape.h>

class WB_EXPORT GSGrid : public GShape {
public:
    GSGrid();
    void render() const override;
    bool isGrid() const override { return true; }
    int maintype() const override { return 8; }
    // Handle codes: 1..8 the corners and edge middles anticlockwise from the top-left, 9 the frame
    // between them, 0 elsewhere (the interior too).
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    void loadCursor(HICON cursor, int& code) override;
    RECT getRect() const override { return RECT{left, top, right, bottom}; }
    GVector2 getSelfCenter2() const override;
    GVector3 getSelfCenter3() const override;
    void changeXYZ(const GVector3&) override {}
    void change(const GVector2& delta, int code) override { changeRgn(code, delta); }
    void changeXZ(const GVector2& delta, int code, int) override { change(delta, code); }
    // Truncates each edge about the centre without reordering (kept: a negative factor leaves the
    // rectangle reversed until the next changeRgn).
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GShape* target) const override;

    virtual void makeInvide();

    // A corner: the rectangle becomes the two corners' bounding box, truncated.
    void setPoint1(const GVector2& p);
    void setPoint2(const GVector2& p);
    GVector2 getPoint1() const { return point1; }
    GVector2 getPoint2() const { return point2; }
    // Moves the edges of handle `code` by the offset (truncated), reorders, then makeInvide.
    void changeRgn(int code, const GVector2& delta);

protected:
    void fromCorners();
    void reorder();

    int left, top, right, bottom;
    GVector2 point1, point2;
};
