#pragma once
// The document's background region: a rubber-band rectangle in screen pixels with eight resize handles
// (1..8 clockwise from the top-left corner ending with the top edge's middle) and 9 for moving it.
// Never stored, never cloned. Drawing it is the GL layer's.
#include <figcore/GShape.h>

class WB_EXPORT GSBackRgn : public GShape {
public:
    GSBackRgn();
    int type() const override { return 47; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void loadCursor(HICON cursor, int& handle) override;
    RECT getRect() const override { return rect; }

    void setPoint1(const GVector2& corner);
    void setPoint2(const GVector2& corner);
    void changeRgn(int handle, const GVector2& delta);

private:
    void fromCorners();
    void normalise();

    RECT rect;
    GVector2 point1;
    GVector2 point2;
};
