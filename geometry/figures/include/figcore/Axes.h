#pragma once
// Number lines and coordinate systems: the axis line (kind 70) with ticks and labels in four modes, the
// coordinate system (72) that groups an origin point, up to four half axes and their end points, and
// its unit grid (95) that snaps the pointer to grid nodes.
#include <figcore/GGLFont.h>
#include <figcore/GSGrid.h>
#include <figcore/Lines.h>
#include <figcore/Meshes.h>

#include <string>

class GSAxisGrid;

class WB_EXPORT GSAxisLine : public GSSegLine {
public:
    GSAxisLine();
    ~GSAxisLine() override;
    void render() const override;
    int type() const override { return 70; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void updateFont() override;

    float getRate() const { return rate; }
    void setRate(float v) { rate = v; }
    int getAlign() const { return align; }
    void setAlign(int v) { align = v; }
    int getTextSign() const { return textSign; }
    void setTextSign(int v) { textSign = v; }
    float getAlignLen() const { return alignLen; }
    void setAlignLen(float v) { alignLen = v; }
    float getTextAffect() const { return textAffect; }
    void setTextAffect(float v) { textAffect = v; }
    int getPiType() const { return piType; }
    void setPiType(int v) { piType = v; }
    int getXiaoType() const { return xiaoType; }
    void setXiaoType(int v) { xiaoType = v; }
    float getStartVal() const { return startVal; }
    void setStartVal(float v) { startVal = v; }
    float getValueAffect() const { return valueAffect; }
    void setValueAffect(float v) { valueAffect = v; }
    int getShowAffect() const { return showAffect; }
    void setShowAffect(int v) { showAffect = v; }
    int getStartShow() const { return startShow; }
    void setStartShow(int v) { startShow = v; }
    int getHideShortLine() const { return hideShortLine; }
    void setHideShortLine(int v) { hideShortLine = v; }
    int getFivePoint() const { return fivePoint; }
    void setFivePoint(int v) { fivePoint = v; }
    GVector3 getTextColor() const { return textColor; }
    void setTextColor(const GVector3& v) { textColor = v; }
    int getShowText() const { return showText; }
    void setShowText(int v) { showText = v; }
    float getRealRate() const { return realRate; }
    void setRealRate(float v) { realRate = v; }
    LOGFONTA getTextFont() const { return textFont; }
    void setTextFont(const LOGFONTA& description);
    // The glyph lists are shared per context and built at the first print; the device context is not
    // needed.
    void createFont(const HDC& dc);

    // Rescales the tick spacing after the axis length changed from `oldLength`; a length of 0 (old or
    // new) changes nothing.
    void calculateRate(float oldLength);
    // The length in whole units, plus the distance from the system's origin when the axis does not
    // start there.
    float getAxisLength() const;
    // The grid lines standing on this axis, |length| long, on the side of the length's sign.
    void renderGrid(float length) const;
    // The pixels between two ticks and between two labels, with the mode's factor; 0 when the settings
    // give none (a label step of 0 or below, or a rate that gives no spacing).
    float tickStep() const;
    float labelStep() const;
    float unitStep() const;

protected:
    void renderAxis() const;
    void renderText() const;
    void renderNormalText() const;
    void renderPiText() const;
    void renderFivePiText() const;
    void renderXiaoText() const;
    // realRate by the invariant; kept when the settings give no unit (valueAffect 0, rate <= 0).
    void recomputeRealRate();
    // Whether ticks and labels can be drawn: a positive rate and value step, ticks a pixel apart or more.
    bool drawsMarks() const;
    // Calls `label(t, m)` for each position that carries a label (counter by showAffect).
    template <class Label>
    void forLabels(float step, Label label) const;
    // Raster position for a label of `bytes` bytes at P, with the placement factor.
    void placeLabel(const GVector2& p, int bytes, float factor) const;
    // The start point's label when it is shown: glyph lists, or the fixed label font in the π modes.
    void renderStartLabel(const std::string& text, bool fixedFont) const;
    // A label through the glyph lists at P.
    void printListed(const GVector2& p, const std::string& text) const;

    float rate;
    int align;
    int textSign;
    float alignLen;
    float textAffect;
    int piType;
    int xiaoType;
    float startVal;
    float valueAffect;
    int showAffect;
    int startShow;
    int hideShortLine;
    int fivePoint;
    LOGFONTA textFont;
    GVector3 textColor;
    mutable GGLFont glFont;
    int showText;
    float realRate;
};

class WB_EXPORT GSAxisMesh : public GSMesh {
public:
    GSAxisMesh();
    ~GSAxisMesh() override;
    int type() const override { return 72; }
    // Scales the members, then each axis's ticks follow its new length.
    void scaleAllAxis(float factor, const GVector3& centre) override;
    GShape* clone() const override;
    // End points slide along their axis; the origin scales the whole system (256 pixels down: ×2).
    void ChangeSize(const GVector2& offset, int handle) override;

    GSPoint* getAxisPoint() const;
    float getXRate() const;
    float getYRate() const;
    GSAxisLine* getXPtr() const { return axisOf(0, 0); }
    GSAxisLine* getYPtr() const { return axisOf(1, 0); }
    GSAxisLine* getXFPtr() const { return axisOf(0, 1); }
    GSAxisLine* getYFPtr() const { return axisOf(1, 1); }
    GSAxisGrid* getGrid() const { return grid; }
    void setGrid(GSAxisGrid* value) { grid = value; }

protected:
    GSAxisLine* axisOf(int align, int sign) const;
    GSAxisLine* firstAxis(int align) const;  // align -1: any

    GSAxisGrid* grid;
};

class WB_EXPORT GSAxisGrid : public GSGrid {
public:
    GSAxisGrid();
    ~GSAxisGrid() override;
    void render() const override;
    int type() const override { return 95; }
    // 9 inside the area spanned by the half axes (snapped to the nearest node when both positive axes
    // exist), else 0; a grid without its system, origin or axes hits nothing.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void deleteParentRelating(GShape* parent) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;

    void setAxisMesh(GSAxisMesh* mesh);
    GSAxisMesh* getAxisMesh() const { return axisMesh; }
    GVector2& getCurPos() { return curPos; }

protected:
    // The half axes the system holds now (a removed axis is never reached through a stale pointer).
    void refreshAxes() const;

    GSAxisMesh* axisMesh;
    mutable GSAxisLine* xAxis;
    mutable GSAxisLine* yAxis;
    mutable GSAxisLine* xfAxis;
    mutable GSAxisLine* yfAxis;
    mutable GVector2 curPos;
};
