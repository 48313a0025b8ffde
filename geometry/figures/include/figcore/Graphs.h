#pragma once
// Curves from expressions and points on them: the function graph y = f(x) (kind 62), the space curve
// x(t), y(t), z(t) (79), a point on a graph (73) and on a space curve (83) with their coordinate read-out
// in the host coordinate system. Curves are polylines of samples; parameter texts (kind 77) bound by
// name resample them when their values change (GSFuncLine::calSelfPoint, GSParamXYZLine::reCalPoint).
#include <figcore/Constructions.h>
#include <figcore/GGLFont.h>
#include <figcore/GMulCalculator.h>
#include <figcore/Lines.h>

#include <list>
#include <optional>
#include <string>
#include <vector>

class GSCalTxt;
class GShapeMgr;

// What the two curves share: the samples, the origin and rates, the bound parameter texts and every
// operation on them. Moves other than `change` and scaling leave the origin, so a resample puts the
// curve back there (kept).
class WB_EXPORT GSSampledLine : public GSLine {
public:
    ~GSSampledLine() override;
    void render3D(int mode) const override;
    void render() const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    void getCenter2(GVector2& min, GVector2& max) const override;
    void getCenter3(GVector3& min, GVector3& max) const override;
    GVector2 getSelfCenter2() const override;
    GVector3 getSelfCenter3() const override;
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    // Forgets a parameter text (first entry) or the host that goes away.
    void deleteParentRelating(GShape* parent) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;

    void addParam(GSCalTxt* text);
    const std::list<GSCalTxt*>& getParamList() const { return paramList; }
    const GVector3* getPts() const { return pts.empty() ? nullptr : pts.data(); }
    int getPtNum() const { return int(pts.size()); }
    float getRateAffectX() const { return rateAffectX; }
    float getRateAffectY() const { return rateAffectY; }
    GVector3 getV0() const { return origin; }
    // The first segment within `distance` of `p` (raw x and y, no projection or scroll): its place along
    // the curve, (i + ratio) / ptNum, in `f`. False with fewer than two samples or none near.
    bool nearestOnSamples(const GVector2& p, float distance, float& f) const;
    // The polyline in pieces: it breaks at a sample that is not defined (not a finite number) and, for a
    // function graph, where it jumps across a pole (two neighbouring values of opposite sign, one above
    // and one below the canvas), so no line joins the two sides. Hit tests follow the same pieces.
    void renderSelf() const;

protected:
    GSSampledLine(float hitFactor, bool rawRectangle);
    GVector2 windowAt(size_t i) const;
    GVector3 meanOfPoints() const;
    void copySampled(GSSampledLine* target) const;
    // The record's common tail: origin, rates, the range and step, the sample count and the samples.
    void writeSamples(void* file, float start, float end, float step) const;
    void readSamples(void* file, float& start, float& end, float& step);
    template <class Move>
    void moveAll(Move move);
    // Whether the polyline joins sample i − 1 to sample i (both defined), on the board's canvas.
    bool joins(size_t i) const;

    bool breaksAtPoles = false;  // a function graph's values jump across its poles
    float hitFactor;      // the tolerance is multiplied by it
    bool rawRectangle;    // the rectangle test takes raw x and y, not the projection
    std::vector<GVector3> pts;
    GVector3 origin;
    float rateAffectX;
    float rateAffectY;
    std::list<GSCalTxt*> paramList;
};

// Kind 62: the graph of y = f(x), set up from a text like "y=sin(x),-3.14<x<3.14".
class WB_EXPORT GSFuncLine : public GSSampledLine {
public:
    GSFuncLine();
    int type() const override { return 62; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    // The text is lower-cased in place (the caller's buffer changes).
    void transExpress(GShapeMgr* document, char* text, const GVector3& origin, float xRate, float yRate);
    void transExpress(GShapeMgr* document, const char* text, const GVector3& origin, float xRate, float yRate);
    void TransField(const char* text);
    void TransFun(GShapeMgr* document, const char* text);
    // What keeps a function text ("y=..., a<x<b") from being drawn as typed: the first fault of its
    // function or range bounds, its place counted in bytes from the start of the whole text, or an
    // unknown name (neither x, pi nor a parameter of the page). None for a text that draws what it says.
    static std::optional<GMulCalculator::Fault> checkExpress(GShapeMgr* document, const std::string& text);
    void calSelfPoint();
    float calulateExp(float x) const;
    GVector3 getCalCurPos(float t) const;
    // The relative place of the window x `sx`; NaN when the range or the x rate is empty.
    float getCalCurDist(float sx) const;

    const std::string& getFuncText() const { return funcText; }
    const std::string& getStartText() const { return startText; }
    const std::string& getEndText() const { return endText; }
    float getStartValue() const { return startValue; }
    float getEndValue() const { return endValue; }
    float getStep() const { return step; }

protected:
    std::string funcText;
    std::string startText;
    std::string endText;
    float startValue;
    float endValue;
    float step;
};

// Kind 79: the space curve of x(t), y(t), z(t) for t from a start to an end expression.
class WB_EXPORT GSParamXYZLine : public GSSampledLine {
public:
    GSParamXYZLine();
    int type() const override { return 79; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    // The texts are lower-cased in place; tStep = 5 / divisor.
    void transExpress(GShapeMgr* document, char* x, char* y, char* z, char* start, char* end,
                      const GVector3& origin, float xRate, float yRate, int divisor);
    void calSelfMinMax();
    void calSelfPoint();
    void reCalPoint() { calSelfPoint(); }
    // The sample at t without the origin; t is defined before the parameters (a text named t wins).
    GVector3 calulateExpXYZ(float t) const;
    GVector3 getCalCurPos(float f) const;
    bool getCalCurDist(const GVector2& p, float& f) const;

    const std::string& getExpX() const { return expX; }
    const std::string& getExpY() const { return expY; }
    const std::string& getExpZ() const { return expZ; }
    const std::string& getExpStart() const { return expStart; }
    const std::string& getExpEnd() const { return expEnd; }
    float getTStart() const { return tStart; }
    float getTEnd() const { return tEnd; }
    float getTStep() const { return tStep; }

protected:
    std::string expX, expY, expZ, expStart, expEnd;
    float tStart;
    float tEnd;
    float tStep;
};

// What the two points on curves share: the read-out settings, the font and the drawing of guide lines
// and coordinates in the host coordinate system.
class WB_EXPORT GSCurvePoint : public GSPolyPoint {
public:
    void render() const override;
    // The curve decides where the point is; a 3D move leaves it (the segment point's move would read the
    // curve as a segment).
    void changeXYZ(const GVector3& delta) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GShape* target) const override;
    void updateFont() override;

    int getShowCoord() const { return showCoord; }
    void setShowCoord(int v) { showCoord = v; }
    int getShowPalX() const { return showPalX; }
    void setShowPalX(int v) { showPalX = v; }
    int getShowPalY() const { return showPalY; }
    void setShowPalY(int v) { showPalY = v; }
    GVector3 getAxisLineColor() const { return axisLineColor; }
    void setAxisLineColor(const GVector3& v) { axisLineColor = v; }
    LOGFONTA getAxisCoordFont() const { return axisCoordFont; }
    void setAxisCoordFont(const LOGFONTA& description);
    // The read-out text, "(%3.2f,%3.2f)" in the host's units; empty without a host origin.
    std::string coordText() const;

protected:
    GSCurvePoint();
    // Places the point at the curve position `p` (board coordinates) and runs the base recalculation.
    void placeOnCurve(const GVector3& p);

    int showCoord;
    int showPalX;
    int showPalY;
    LOGFONTA axisCoordFont;
    GVector3 axisLineColor;
    mutable GGLFont glFont;
};

// Kind 73: a point on a function graph, dragged by the pointer's x.
class WB_EXPORT GSFuncPoint : public GSCurvePoint {
public:
    GSFuncPoint();
    int type() const override { return 73; }
    void reCalculate() override;
    void change(const GVector2& delta, int code) override;
    GShape* clone() const override;
    GSFuncLine* getFuncLine() const;
};

// Kind 83: a point on a space curve, dragged to the nearest segment within 20 pixels.
class WB_EXPORT GSxyzPoint : public GSCurvePoint {
public:
    GSxyzPoint();
    int type() const override { return 83; }
    void reCalculate() override;
    void change(const GVector2& delta, int code) override;
    GShape* clone() const override;
    // An absolute drag to the window position `pos` (an operation of its own, after the point's).
    virtual void changeTo(const GVector2& pos, int code);
    GSParamXYZLine* getXYZLine() const;
};
