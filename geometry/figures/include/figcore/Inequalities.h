#pragma once
// The solution set of inequalities in one variable on a coordinate system's x axis (kind 90): the region
// owns its inequalities (a single value, a bound from above or below, a range), which draw their markers
// (discs, brackets, shading, labels) at bounds computed from expressions over the page's parameter texts.
// A parameter text that changes calls `calSelfPoint` and the markers move.
#include <figcore/GGLFont.h>
#include <figcore/GShape.h>

#include <list>
#include <string>
#include <vector>

class GSCalTxt;
class GSIneShape;
class GShapeMgr;

// One condition of a region. Not a figure: no id, never in the document, reached through its region.
class WB_EXPORT GSInequality {
public:
    virtual ~GSInequality();
    virtual int type() const = 0;
    virtual void render() const = 0;
    virtual GSInequality* clone() const = 0;
    virtual void renderText(const GGLFont& font, const GVector3& colour, int format) const;
    virtual void writeFile(void* file, int version);
    virtual void readFile(void* file, int version);
    virtual void deepCopy(GSInequality* target) const;
    // Part codes: 1 a bound's disc, 2 a vertical stroke, 3 the horizontal stroke, 4 a free end; 0 none.
    virtual int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const;
    virtual void change(const GVector2& delta, int part);
    virtual void scaleAllAxis(float factor, const GVector3& centre);
    virtual void renderFlagPlane() const;
    virtual void calSelfPoint();

    // 0 point, 1 above a bound, 2 below a bound, 3 a range; null for any other kind.
    static GSInequality* createInequality(int kind);

    // Lower-cases the text in place and keeps a copy.
    void setExpStr(char* text);
    void setExpStr(const char* text);
    const std::string& getExpStr() const { return expStr; }
    void setParenShape(GSIneShape* region) { owner = region; }
    GSIneShape* getParenShape() const { return owner; }

protected:
    // The window point of an anchor by the region's projection (scroll offset subtracted).
    GVector2 windowOf(const GVector3& anchor) const;
    // The value of an expression with the region's parameters defined, and its anchor on the axis.
    float evaluate(const std::string& text, GVector3& anchor) const;
    // A bound's disc (its inclusion flag) and ring in the region's colours.
    void renderBound(const GVector2& p, int included) const;
    void renderLabel(const GVector2& p, float value, const GGLFont& font, int format) const;

    GSIneShape* owner = nullptr;
    std::string expStr;
};

// Kind 0: the variable equals one value; a disc at the value.
class WB_EXPORT GSInePoint : public GSInequality {
public:
    int type() const override { return 0; }
    void render() const override;
    GSInequality* clone() const override;
    void renderText(const GGLFont& font, const GVector3& colour, int format) const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GSInequality* target) const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void change(const GVector2& delta, int part) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void calSelfPoint() override;

    void setVR(int v) { vr = v; }
    int getVR() const { return vr; }
    GVector3 getAnchor() const { return anchor; }
    float getValue() const { return value; }

protected:
    GVector3 anchor{0.0f, 0.0f, 0.0f};
    float value = 0.0f;
    int vr = 0;
};

// Kinds 1 and 2: a bound and a bracket reaching toward larger (1) or smaller (2) values.
class WB_EXPORT GSIneSideLine : public GSInePoint {
public:
    void render() const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GSInequality* target) const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void change(const GVector2& delta, int part) override;
    void renderFlagPlane() const override;

    float getHeight() const { return height; }
    void setHeight(float v) { height = v; }
    float getLength() const { return length; }
    void setLength(float v) { length = v; }

protected:
    // +1 toward larger values, −1 toward smaller.
    virtual float side() const = 0;
    float height = 50.0f;
    float length = 150.0f;
};

class WB_EXPORT GSIneMinLine : public GSIneSideLine {
public:
    int type() const override { return 1; }
    GSInequality* clone() const override;

protected:
    float side() const override { return 1.0f; }
};

class WB_EXPORT GSIneMaxLine : public GSIneSideLine {
public:
    int type() const override { return 2; }
    GSInequality* clone() const override;

protected:
    float side() const override { return -1.0f; }
};

// Kind 3: the variable between two bounds, a bracket joining them. The bounds are not ordered; shading
// only while value1 < value2 (kept).
class WB_EXPORT GSIneRangeLine : public GSInequality {
public:
    int type() const override { return 3; }
    void render() const override;
    GSInequality* clone() const override;
    void renderText(const GGLFont& font, const GVector3& colour, int format) const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GSInequality* target) const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void change(const GVector2& delta, int part) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void renderFlagPlane() const override;
    void calSelfPoint() override;

    void setExpStr2(char* text);
    void setExpStr2(const char* text);
    const std::string& getExpStr2() const { return expStr2; }
    void setVR1(int v) { vr1 = v; }
    void setVR2(int v) { vr2 = v; }
    GVector3 getAnchor1() const { return anchor1; }
    GVector3 getAnchor2() const { return anchor2; }
    float getValue1() const { return value1; }
    float getValue2() const { return value2; }
    float getHeight() const { return height; }

protected:
    GVector3 anchor1{0.0f, 0.0f, 0.0f};
    GVector3 anchor2{0.0f, 0.0f, 0.0f};
    float value1 = 0.0f;
    float value2 = 0.0f;
    std::string expStr2;
    int vr1 = 0;
    int vr2 = 0;
    float height = 50.0f;
};

// Kind 90: the region. Hit codes 10 + 5·i + part for inequality i.
class WB_EXPORT GSIneShape : public GShape {
public:
    GSIneShape();
    ~GSIneShape() override;
    GSIneShape(const GSIneShape&) = delete;
    GSIneShape& operator=(const GSIneShape&) = delete;
    int type() const override { return 90; }
    int maintype() const override { return 2; }
    void render() const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    // Forgets a parameter text (every entry of it), or the host that goes.
    void deleteParentRelating(GShape* parent) override;
    void setLineWide(int width) override { lineWide = width; }
    int getLineWide() const override { return lineWide; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    void updateFont() override;
    // The shading of every inequality while a shading mode is set (the document's 2D pass).
    virtual void renderFlagPlane() const;
    virtual void setPointSize(int size) { pointSize = size; }
    virtual int getPointSize() const { return pointSize; }

    // The region owns the inequality from then on.
    void addInequality(GSInequality* inequality);
    const std::vector<GSInequality*>& getInequalityList() const { return inequalityList; }
    // Binds the parameter texts the expression names; the text is lower-cased in place.
    void TransFun(GShapeMgr* document, char* text);
    void TransFun(GShapeMgr* document, const char* text);
    void calSelfPoint();

    const std::list<GSCalTxt*>& getParamTextList() const { return paramTextList; }
    void setShowPlane(int v) { showPlane = v; }
    int getShowPlane() const { return showPlane; }
    void setPlaneColor1(const GVector3& c) { planeColor1 = c; }
    GVector3 getPlaneColor1() const { return planeColor1; }
    void setPlaneColor2(const GVector3& c) { planeColor2 = c; }
    GVector3 getPlaneColor2() const { return planeColor2; }
    void setShowText(int v) { showText = v; }
    int getShowText() const { return showText; }
    void setXiaoType(int v) { xiaoType = v; }
    int getXiaoType() const { return xiaoType; }
    void setTextFont(const LOGFONTA& description);
    LOGFONTA getTextFont() const { return textFont; }
    void setTextColor(const GVector3& c) { textColor = c; }
    GVector3 getTextColor() const { return textColor; }
    void setOrxis(const GVector3& p) { orxis = p; }
    GVector3 getOrxis() const { return orxis; }
    void setRate(float v) { rate = v; }
    float getRate() const { return rate; }

private:
    void clearInequalities();

    int pointSize = 4;
    int lineWide = 2;
    int showPlane = 0;
    GVector3 planeColor1{0.0f, 1.0f, 0.0f};
    GVector3 planeColor2{1.0f, 0.0f, 0.0f};
    int showText = 0;
    int xiaoType = 0;
    LOGFONTA textFont;
    GVector3 textColor{0.0f, 0.0f, 0.0f};
    mutable GGLFont labelFont;
    GVector3 orxis{0.0f, 0.0f, 0.0f};
    float rate = 1.0f;
    std::list<GSCalTxt*> paramTextList;
    std::vector<GSInequality*> inequalityList;
};
