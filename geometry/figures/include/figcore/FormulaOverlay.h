#pragma once
// Kind 58 (maintype 8): a formula over the board. It owns a formula-shape container and shows it as a
// one-bit bitmap in the figure's colour, hit and drawn shifted by the scroll position; it moves but is
// not resized. The record holds the corner and the container's stream; size and bits are recomputed.
#include <figcore/GShape.h>
#include <flatfig/KShapeManager.h>

#include <cstdint>
#include <vector>

class WB_EXPORT GS2DGraph : public GShape {
public:
    GS2DGraph() = default;
    GS2DGraph(const GS2DGraph&) = delete;
    GS2DGraph& operator=(const GS2DGraph&) = delete;
    void render() const override;
    int type() const override { return 58; }
    int maintype() const override { return 8; }
    // 9 strictly inside the scrolled rectangle, else 0.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    RECT getRect() const override;
    void changeXYZ(const GVector3&) override {}
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int) override { change(delta, code); }
    void writeFile(void* file, int version) override;
    // Reads, moves the formula to (0, 0) and rasterises it.
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    KShapeManager* getKShapeMgr() { return &kshapeMgr; }
    void setPoint1(const GVector2& p) { point1 = p; }
    GVector2 getPoint1() const { return point1; }
    GVector2 getGraphSize() const { return GVector2(width, height); }
    // Moves the shapes to (0, 0); width = extent + 5, height = extent. An empty formula is 0 x 0.
    void resetSize();
    // Draws the shapes (pen 2, green on black) and keeps the bits, rows padded to 32 pixels.
    void updateBmpData();
    const std::vector<uint8_t>& getBmpBits() const { return bmpBits; }

private:
    GVector2 point1{0.0f, 0.0f};
    float width = 0.0f;
    float height = 0.0f;
    std::vector<uint8_t> bmpBits;
    KShapeManager kshapeMgr;
};
