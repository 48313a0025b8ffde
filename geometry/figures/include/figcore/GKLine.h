#pragma once
// The drawing objects of a straight-line figure: a full line across the canvas (GKStright), a ray from
// the first point through the second to the canvas edge (GKRay), a segment (GKSegment). Each takes the
// line in screen coordinates, clips it to the canvas and draws it plain, with a colour gradient from the
// first point's colour to the second's, and with an arrow head.
#include <numerant/Primitives.h>
#include <numerant/Vector.h>

class GSPoint;

class WB_EXPORT GKLine {
public:
    GKLine();
    GKLine(const GKLine&) = default;
    GKLine& operator=(const GKLine&) = default;
    virtual ~GKLine();
    virtual void updateData(const GSegment2& line) = 0;
    virtual void render() const = 0;
    virtual void renderArrow(int style) const = 0;
    virtual void renderPointColor() const;
    virtual void renderSeg(const GSegment3& line3, const GSegment2& line2) const;

    void setPoint1(GSPoint* p) { point1 = p; }
    void setPoint2(GSPoint* p) { point2 = p; }
    GSPoint* getPoint1() const { return point1; }
    GSPoint* getPoint2() const { return point2; }
    void setArrowSize(float size) { arrowSize = size; }
    float getArrowSize() const { return arrowSize; }

protected:
    // Draws the arrow head with its tip at `tip`, pointing away from `tail`.
    void drawArrow(int style, const GVector2& tip, const GVector2& tail) const;
    // Both points set: a figure without them draws nothing.
    bool hasPoints() const { return point1 && point2; }

    GSPoint* point1 = nullptr;
    GSPoint* point2 = nullptr;
    float arrowSize = 30.0f;
};

class WB_EXPORT GKStright : public GKLine {
public:
    void updateData(const GSegment2& line) override;
    void render() const override;
    void renderArrow(int style) const override;
    void renderPointColor() const override;
    GVector2 getCanvesVec1() const { return canvasVec1; }
    GVector2 getCanvesVec2() const { return canvasVec2; }

private:
    GVector2 canvasVec1{0.0f, 0.0f};
    GVector2 canvasVec2{0.0f, 0.0f};
};

class WB_EXPORT GKRay : public GKLine {
public:
    void updateData(const GSegment2& line) override;
    void render() const override;
    void renderArrow(int style) const override;
    void renderPointColor() const override;
    GVector2 getCanvesVec1() const { return canvasVec1; }

private:
    GVector2 canvasVec1{0.0f, 0.0f};
};

class WB_EXPORT GKSegment : public GKLine {
public:
    void updateData(const GSegment2&) override {}
    void render() const override;
    void renderArrow(int style) const override;
    void renderPointColor() const override;
    void renderSeg(const GSegment3& line3, const GSegment2& line2) const override;
};
