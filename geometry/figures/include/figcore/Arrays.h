#pragma once
// The counting arrays (maintype 8): shapes in a triangle or a square (92), a circle cut into sectors
// (93), a grid of cells (94) and discs on square cells (102). Their elements are owned records in a list
// that only grows (a lower count keeps the surplus, stored but neither drawn nor hit); an element hit
// answers 10 + its index; selected elements draw red. 92-94 can take their count from a number label or
// parameter text, which refreshes them through figcore::refreshDependents.
#include <figcore/GSGrid.h>
#include <figcore/GShape.h>

#include <memory>
#include <vector>

class GSCalTxt;
class GSPoint;

// One element; each class stores the fields its record names (x and y are the chess cells).
struct WB_EXPORT GSArrayElement {
    GVector3 colour{1.0f, 1.0f, 0.0f};
    int selected = 0;
    int filType = 1;
    int lineWide = 1;
    int x = 0;
    int y = 0;
};

namespace figcore {
// A stored element count past this (or past the bytes left) ends the record; the list never grows past it.
inline constexpr int kElementLimit = 20000;
// The count a bound label gives: (int)(value + 0.5), at least 1, at most kElementLimit.
WB_EXPORT int arrayCount(const GSCalTxt* text);
}  // namespace figcore

using GSArrayList = std::vector<std::unique_ptr<GSArrayElement>>;

// Kind 92: `arrayValue` circles, triangles or squares laid out in rows of 1, 2, 3, … (bianNum 0) or in a
// square (bianNum 1) about `coord`.
class WB_EXPORT GSArrayGraph : public GShape {
public:
    using arrayst = GSArrayElement;
    GSArrayGraph() = default;
    ~GSArrayGraph() override = default;
    void render() const override;
    int type() const override { return 92; }
    int maintype() const override { return 8; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    GVector2 getSelfCenter2() const override { return coord; }
    GVector3 getSelfCenter3() const override { return GVector3(coord.x, coord.y, 0.0f); }
    void changeXYZ(const GVector3&) override {}
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int) override { change(delta, code); }
    // About `coord`, whatever the centre.
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void deleteParentRelating(GShape* parent) override;
    void setLineWide(int width) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    void setSelected(bool flag, int code = 0) override;
    void setColor(const GVector3& c) override;

    // Lays out by bianNum (set the shape fields first) and appends elements up to n.
    void setArrayValue(int n);
    int getArrayValue() const { return arrayValue; }
    void setRealSelected(int code);
    void setFilType(int t);
    void calSelfPoint();
    void setCoord(const GVector2& c) { coord = c; }
    GVector2 getCoord() const { return coord; }
    void setBianNum(int v) { bianNum = v; }
    int getBianNum() const { return bianNum; }
    void setGraphType(int v) { graphType = v; }
    int getGraphType() const { return graphType; }
    void setEleSize(float v) { eleSize = v; }
    float getEleSize() const { return eleSize; }
    void setAffectSize(float v) { affectSize = v; }
    float getAffectSize() const { return affectSize; }
    void setParamPtr(GSCalTxt* text) { paramPtr = text; }
    GSCalTxt* getParamPtr() const { return paramPtr; }
    int getLineCount() const { return lineCount; }
    GVector2 getStartPt() const { return startPt; }
    const GSArrayList& getLittleList() const { return littleList; }

private:
    // visit(i, reference point) for each shown element in order; false for an unknown arrangement.
    template <class Visit>
    bool walk(Visit visit) const;
    bool contains(const GVector2& p, const GVector2& at) const;
    void drawElement(const GSArrayElement& e, const GVector2& p) const;

    int bianNum = 0;
    int graphType = 0;
    float affectSize = 25.0f;
    float eleSize = 50.0f;
    GVector2 coord{600.0f, 400.0f};
    int arrayValue = 100;
    GSArrayList littleList;
    int lineCount = 0;
    GVector2 startPt{0.0f, 0.0f};
    GVector2 rowDir{-0.5f, 0.8660254f};
    GSCalTxt* paramPtr = nullptr;
};

// Kind 93: `arrayValue` equal sectors about the centre point, the first toward the rim point.
class WB_EXPORT GSArrayCircle : public GShape {
public:
    using arrayst = GSArrayElement;
    void render() const override;
    int type() const override { return 93; }
    int maintype() const override { return 8; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void changeXYZ(const GVector3&) override {}
    // Moves both points (handle 9).
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int) override { change(delta, code); }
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
    void setSelected(bool flag, int code = 0) override;
    // The selected sectors only; the outlines keep the figure colour (setLineColor).
    void setColor(const GVector3& c) override;

    void setArrayValue(int n);
    int getArrayValue() const { return arrayValue; }
    void setLineColor(const GVector3& c) { colour = c; }
    void setRealSelected(int code);
    void setFilType(int t);
    void calSelfPoint();
    void setPoint1(GSPoint* centre) { point1 = centre; }
    GSPoint* getPoint1() const { return point1; }
    void setPoint2(GSPoint* rim) { point2 = rim; }
    GSPoint* getPoint2() const { return point2; }
    void setParamPtr(GSCalTxt* text) { paramPtr = text; }
    GSCalTxt* getParamPtr() const { return paramPtr; }
    const GSArrayList& getLittleList() const { return littleList; }

private:
    // visit(sector, centre, arc point, next arc point) for every step of every shown sector; false
    // (nothing visited) without both points or sectors.
    template <class Visit>
    bool walk(Visit visit) const;

    int arrayValue = 6;
    int lineWide = 1;
    GSPoint* point2 = nullptr;
    GSPoint* point1 = nullptr;
    GSArrayList littleList;
    GSCalTxt* paramPtr = nullptr;
};

// Kind 94: the rectangle cut into `col` bands from top to bottom, `row` cells across each.
class WB_EXPORT GSArrayGrid : public GSGrid {
public:
    using arrayst = GSArrayElement;
    void render() const override;
    int type() const override { return 94; }
    // A cell answers 10 + its index; elsewhere the frame's handles.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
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
    void setSelected(bool flag, int code = 0) override;
    void setColor(const GVector3& c) override;

    // Appends cells up to c × r; existing cells re-flow by index.
    void setSizeValue(int c, int r);
    int getCol() const { return col; }
    int getRow() const { return row; }
    void setLineColor(const GVector3& c) { colour = c; }
    void setRealSelected(int code);
    void setFilType(int t);
    void calSelfPoint();
    void setParamPtrCol(GSCalTxt* text) { paramPtrCol = text; }
    GSCalTxt* getParamPtrCol() const { return paramPtrCol; }
    void setParamPtrRow(GSCalTxt* text) { paramPtrRow = text; }
    GSCalTxt* getParamPtrRow() const { return paramPtrRow; }
    const GSArrayList& getLittleList() const { return littleList; }

private:
    int col = 2;
    int row = 3;
    GSArrayList littleList;
    int lineWide = 1;
    GSCalTxt* paramPtrCol = nullptr;
    GSCalTxt* paramPtrRow = nullptr;
};

// Kind 102: discs at cell columns and rows of a rectangle whose cells stay square.
class WB_EXPORT GSArrayChess : public GSGrid {
public:
    using arrayst = GSArrayElement;
    void render() const override;
    int type() const override { return 102; }
    int maintype() const override { return 8; }
    // Handles 1-8, then a disc inside the rectangle; no move code 9.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    void setLineWide(int width) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void setSelected(bool flag, int code = 0) override;
    void setColor(const GVector3& c) override;
    // The width decides, the height follows: bottom = cell × countY + top.
    void makeInvide() override;

    void setMaxCount(int cx, int cy);
    void setPosition(int x, int y, int cell);
    // Kind 2 a grey piece, any other a black one.
    void addArrayObj(int x, int y, int kind);
    void setRealSelected(int code);
    void setFilType(int t);
    int getCountX() const { return countX; }
    int getCountY() const { return countY; }
    const GSArrayList& getLittleList() const { return littleList; }

private:
    // The cell size in pixels; 0 without columns.
    int cell() const;
    GVector2 centreOf(const GSArrayElement& piece) const;

    GSArrayList littleList;
    int countX = 0;
    int countY = 0;
};
