#pragma once
// Points of a coordinate system placed from numbers: two texts (kind 75), a fixed x and a text (89), two
// fixed numbers (76); kind 74 adds nothing and never draws (kept). A point with texts hides while its x
// is outside the open range; it shows dashed lines to both axes and "(x, y)" as a label.
#include <figcore/GGLFont.h>
#include <figcore/Points.h>

class GSAxisLine;
class GSCalTxt;

class WB_EXPORT GSParamPoint : public GSPoint {
public:
    GSParamPoint();
    ~GSParamPoint() override;
    void render() const override;
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    void updateFont() override;
    // Places the point from its numbers; false (the place kept) when it cannot or its x is out of range.
    // The drawing recomputes the place through it.
    virtual bool calcuteParamCoord() const;
    virtual float getParamX() const;
    virtual float getParamY() const;

    void setLineX(GSAxisLine* line);
    GSAxisLine* getLineX() const { return lineX; }
    void setLineY(GSAxisLine* line);
    GSAxisLine* getLineY() const { return lineY; }
    void setRange(float min, float max) {
        rangeMin = min;
        rangeMax = max;
    }
    float getRangeMin() const { return rangeMin; }
    float getRangeMax() const { return rangeMax; }
    void setShowCoord(int v) { showCoord = v; }
    int getShowCoord() const { return showCoord; }
    void setShowPalX(int v) { showPalX = v; }
    int getShowPalX() const { return showPalX; }
    void setShowPalY(int v) { showPalY = v; }
    int getShowPalY() const { return showPalY; }
    void setAxisCoordFont(const LOGFONTA& description);
    LOGFONTA getAxisCoordFont() const { return axisCoordFont; }
    void setAxisLineColor(const GVector3& c) { axisLineColor = c; }
    GVector3 getAxisLineColor() const { return axisLineColor; }
    // The label text, "(%3.2f, %3.2f)" of the two numbers.
    std::string coordText() const;

protected:
    // Whether x lies strictly inside the range.
    bool inRange(float x) const { return rangeMin < x && x < rangeMax; }
    // Both axis lines and the x axis's first end are there.
    bool hasAxes() const;
    // The board place of (x, y) on the axes, in 2D and 3D, and the label.
    void placeOnAxes(float x, float y);
    // The texts the class needs are there (a deleted text leaves its role empty).
    virtual bool hasTexts() const { return true; }
    // The record of the base point alone up to this version (the value point's old records).
    virtual int plainRecordUpTo() const { return -1; }
    // The update of the two text kinds: the range flag, the place, the dependents.
    void updateFromTexts();
    // The stored id of a role: a figure found and of the role's kind becomes it, listing us back.
    template <class T>
    void loadRole(void* file, std::list<GShape*>& figures, T*& role);
    template <class T>
    void mapRole(GSParamPoint* copy, T* const& mine, T*& theirs, std::list<GShape*>& clones) const;
    void unlinkFrom(GShape* parent);

    GSAxisLine* lineX = nullptr;
    GSAxisLine* lineY = nullptr;
    float rangeMin = 0.0f;
    float rangeMax = 10.0f;
    int showCoord = 1;
    int showPalX = 1;
    int showPalY = 1;
    LOGFONTA axisCoordFont;
    GVector3 axisLineColor{1.0f, 0.0f, 0.0f};
    mutable GGLFont coordFont;
};

// Kind 75: x and y from the values of two texts.
class WB_EXPORT GSParamTwoPoint : public GSParamPoint {
public:
    ~GSParamTwoPoint() override;
    int type() const override { return 75; }
    void updateData() override;
    GShape* clone() const override;
    void deleteParentRelating(GShape* parent) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    bool calcuteParamCoord() const override;
    float getParamX() const override;
    float getParamY() const override;

    void setPtrX(GSCalTxt* text);
    GSCalTxt* getPtrX() const { return ptrX; }
    void setPtrY(GSCalTxt* text);
    GSCalTxt* getPtrY() const { return ptrY; }

protected:
    bool hasTexts() const override { return ptrX && ptrY; }
    GSCalTxt* ptrX = nullptr;
    GSCalTxt* ptrY = nullptr;
};

// Kind 89: a fixed x and y from a text.
class WB_EXPORT GSParamOnePoint : public GSParamPoint {
public:
    ~GSParamOnePoint() override;
    int type() const override { return 89; }
    void updateData() override;
    GShape* clone() const override;
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    bool calcuteParamCoord() const override;
    float getParamX() const override { return xCoord; }
    float getParamY() const override;

    void setXCoord(float v) { xCoord = v; }
    float getXCoord() const { return xCoord; }
    void setPtrY(GSCalTxt* text);
    GSCalTxt* getPtrY() const { return ptrY; }

protected:
    bool hasTexts() const override { return ptrY; }
    float xCoord = 0.0f;
    GSCalTxt* ptrY = nullptr;
};

// Kind 76: two fixed numbers; always placed, no range.
class WB_EXPORT GSParamValuePoint : public GSParamPoint {
public:
    GSParamValuePoint();
    int type() const override { return 76; }
    void updateData() override;
    GShape* clone() const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GShape* target) const override;
    bool calcuteParamCoord() const override;
    float getParamX() const override { return valueCoord.x; }
    float getParamY() const override { return valueCoord.y; }

    void setValueCoord(const GVector3& v) { valueCoord = v; }
    GVector3 getValueCoord() const { return valueCoord; }

protected:
    int plainRecordUpTo() const override { return 30; }
    GVector3 valueCoord{0.0f, 0.0f, 0.0f};
};

// Kind 74: only its kind; it never computes a place and never draws (kept).
class WB_EXPORT GSParamFuncPoint : public GSParamPoint {
public:
    int type() const override { return 74; }
    GShape* clone() const override;
};
