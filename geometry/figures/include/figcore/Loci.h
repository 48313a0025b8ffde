#pragma once
// Loci: the path of a traced point (kind 67, a polyline) and of a traced segment (68, the band it swept),
// and the graph of a measured value against a driving point's parameter (69). The board fills a locus
// once; afterwards the driving point (a point on a line) tells it its parameter (`setValidPos`, through
// figcore::setFollowerHook) and the locus shows the part walked so far.
#include <figcore/Lines.h>
#include <figcore/Planes.h>
#include <figcore/Points.h>

#include <vector>

// What the three loci share: the stored positions, the shown count, the modes, the second colour and the
// driving point; the moves (once per pass), the rectangle test and the driving point's relation.
template <class Base>
class WB_EXPORT GSLocus : public Base {
public:
    ~GSLocus() override;
    bool IntersectRect(const RECT& rect) const override;
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int mode) override;
    void changeXZ(const GVector2& delta, int mode, int k) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void scaleAxis(int axis, float factor, const GVector3& centre) override;
    void deleteParentRelating(GShape* parent) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* setRelating(std::list<GShape*>& clones) const override;

    // Appends a point and counts it as shown.
    void addVector(const GVector3& p);
    const std::vector<GVector3>& getPoints() const { return points; }
    int getShowCount() const { return showCount; }
    void setBindVarType(int v) { bindVarType = v; }
    int getBindVarType() const { return bindVarType; }
    void setDirectType(int v) { directType = v; }
    int getDirectType() const { return directType; }
    void setColorType(int v) { colorType = v; }
    int getColorType() const { return colorType; }
    void setColor2(const GVector3& c) { color2 = c; }
    GVector3 getColor2() const { return color2; }
    // The driving point is referred to, not owned, and lists the locus as its dependent; a figure that
    // is no point on a line is refused.
    void setPtrBindPoint(GShape* point);
    GSLinePoint* getPtrBindPoint() const { return bindPoint; }
    // The parameter of each stored point (loci of points and segments; the measured locus has none).
    void addValue(float t) { values.push_back(t); }
    const std::vector<float>& getValues() const { return values; }
    float getValidPos() const { return validPos; }

protected:
    explicit GSLocus(const GVector3& colour);
    // The window position of stored point i (projection, scroll offset subtracted).
    GVector2 windowAt(size_t i) const;
    // Sends stored point i as the board vertex (window x, y, −z).
    void vertexAt(size_t i) const;
    // The stored index of the k-th point walked: forward from the first, or backward from the last.
    size_t walked(size_t k) const { return directType ? points.size() - 1 - k : k; }
    // Whether the shown part follows the driving point.
    bool follows() const { return bindPoint && bindVarType; }
    // The shown position and count for t over `whole` points, or everything while not following.
    void showShare(float t, size_t whole);
    // The points chosen by their values as one primitive: forward until a value above the shown
    // position, backward until one below it; blended per vertex in colour mode (a selected locus red
    // when `selectedRed`).
    void walkByValue(unsigned mode, bool selectedRed) const;
    // The first shown-count points as one line strip, forward or backward, blended in colour mode by
    // stored index (s/n forward, (s + 1)/n backward); a selected locus red.
    void walkByCount() const;
    // The vertex colour of value v in colour mode: the blend, or red while selected and `selectedRed`.
    void blendVertex(float v, bool selectedRed) const;
    // All stored points as one strip in space, in the figure colour at the line width.
    void renderPath3D(int width) const;
    // The shared tail of the records: shown count, the three modes, the second colour.
    void writeModes(void* file) const;
    void readModes(void* file);
    void readPoints(void* file);
    void copyLocus(GSLocus* target) const;
    template <class Move>
    void moveAll(Move move);

    std::vector<GVector3> points;
    int showCount = 0;
    int bindVarType = 0;
    int directType = 0;
    int colorType = 0;
    GVector3 color2{0.0f, 1.0f, 0.0f};
    GSLinePoint* bindPoint = nullptr;
    std::vector<float> values;
    float validPos = 1.0f;
};

extern template class GSLocus<GSLine>;
extern template class GSLocus<GSPlane>;

// Kind 67: the positions a traced point took, each with the parameter t of the driving point.
class WB_EXPORT GSSpoorLine : public GSLocus<GSLine> {
public:
    GSSpoorLine();
    int type() const override { return 67; }
    void render3D(int mode) const override;
    void render() const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    // Shows the part up to t (direction 0) or from t (otherwise) while the locus follows its point.
    void setValidPos(float t);
    void renderSpoorLine() const;
    // The count-based polyline of a locus without values (an old record).
    void renderold() const;
};

// Kind 68: the band a traced segment swept, two points and two values per sample.
class WB_EXPORT GSSpoorPlane : public GSLocus<GSPlane> {
public:
    GSSpoorPlane();
    int type() const override { return 68; }
    void render3D(int mode) const override;
    void render() const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    // Grouping the selection into a solid always takes a locus surface along.
    bool getRealtingSelected() const override { return true; }
    void render_ColorLock(const GVector3& backColour, bool keepDepth) const override;

    GSLinePoint* getPtrBindpoint() const { return bindPoint; }
    void setValidPos(float t);
    // The strip through the points chosen by their values (none without values).
    void renderSpoorPlane() const;
    // A segment between the two ends of every tenth shown sample.
    void renderSpoorGrid() const;

protected:
    void rulingLines(bool board) const;
};

// Kind 69: a measured value against the driving point's parameter over [start, end], inside a
// coordinate system (its host).
class WB_EXPORT GSCalSpoorLine : public GSLocus<GSLine> {
public:
    GSCalSpoorLine();
    int type() const override { return 69; }
    void render3D(int mode) const override;
    void render() const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    void setStartEndVal(float start, float end) {
        startValue = start;
        endValue = end;
    }
    float getStartValue() const { return startValue; }
    float getEndValue() const { return endValue; }
    void setValidPos(float t);
    void renderSpoorLine() const;

protected:
    float startValue = 0.0f;
    float endValue = 0.0f;
};
