#pragma once
// The free point's positions, sizes, colours, trace flag, label and axis animations, its record and
// relations; the named variant kind 9; the point bound to a line figure that owns an animation variable.
#include <figcore/GShape.h>
#include <figcore/Linked.h>

class GSLine;
class GVar;

class WB_EXPORT GSPoint : public GShape {
public:
    GSPoint();
    ~GSPoint() override;
    int type() const override { return 4; }
    int maintype() const override { return 1; }
    GVector2 getSelfCenter2() const override { return coord2; }
    GVector3 getSelfCenter3() const override { return coord3; }
    void render3D(int mode) const override;
    void render() const override;
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    void loadCursor(HICON cursor, int& code) override;
    RECT getRect() const override;
    void getCenter2(GVector2& min, GVector2& max) const override;
    void getCenter3(GVector3& min, GVector3& max) const override;
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void scaleAxis(int axis, float factor, const GVector3& centre) override;
    void changeScaleXYZ(const GVector3& centre, float distance) override;
    void getSelectedRelatingShape(std::list<GShape*>& out) override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    void copyTrans(GShape* other) override;
    void changeTrans(const GVector3& delta) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void updatePers() override;

    GVector2 getCoord2() const { return coord2; }
    void setCoord2(const GVector2& value) { coord2 = value; }
    GVector3 getCoord3() const { return coord3; }
    void setCoord3(const GVector3& value) { coord3 = value; }
    float getPointSize() const { return pointSize; }
    void setPointSize(float value) { pointSize = value; }
    GVector3 getBordColor() const { return bordColor; }
    void setBordColor(const GVector3& value) { bordColor = value; }
    int getSpoor() const { return spoor; }
    void setSpoor(int value) { spoor = value; }
    GSText* getLabel() const { return label; }
    // Stores the label and makes this point its label point; null only clears the label.
    void setLabel(GSText* text);
    void reCalLabelPosition();
    // The alignment code (0..7) that describes where the label lies now; 1 without a label.
    int getTextAlign() const;
    void setRelatingPoint(std::list<GShape*>& clones) { setRelating(clones); }
    void deepCopyPoint(GSPoint* target) const;
    void addAxisAnimation(GAnimation* animation);
    bool deleteAxisAnimation(GAnimation* animation);
    const std::list<GAnimation*>& getAxisAnimations() const { return axisAnimations; }
    void reCalCoord2();

protected:
    // Moves end with the flag cleared, so that a point moves at most once per refresh pass.
    bool beginMove() const { return enableChanged; }
    // Reprojects, places the label and clears the flag.
    void finishMove();
    // A 2D drag: coord2 follows the pointer, coord3 by `delta3`; transforms follow (d.x, d.y, 0).
    void dragBy(const GVector2& delta, const GVector3& delta3);
    GVector2 screenCentre() const;
    // Shows or hides the point and its label (a construction with or without a solution).
    void showConstruction(bool visible);
    // Places the point at `p`: coord3, the projection and the label.
    void placeAt(const GVector3& p);
    // Places the point at t between a and b, in 2D and 3D alike, and its label.
    void placeBetween(const GSPoint* a, const GSPoint* b, float t);

    GVector3 bordColor;
    float pointSize;
    GVector2 coord2;
    GVector3 coord3;
    GSText* label;
    std::list<GAnimation*> axisAnimations;
    int spoor;
};

// Kind 9: a named variant of the free point; it reports kind 4, so copies are free points.
class WB_EXPORT GSRelatingPoint : public GSPoint {
public:
    ~GSRelatingPoint() override;
};

// Kind 8: a point bound to a line figure (its parent). It owns the animation variable its parameter
// drives; a copy made for a clone set gets a variable of its own with copies of the animations
// (createOtherRelating). Its subclasses place it: on a straight figure (28) or on a circle (29).
class WB_EXPORT GSLinePoint : public figcore::Linked<GSPoint, 1> {
public:
    GSLinePoint();
    ~GSLinePoint() override;
    int type() const override { return 8; }
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* createOtherRelating(std::list<GShape*>& clones) const override;
    virtual void sportTo(float parameter);  // the plain path point does not move

    void setParentLine(GSLine* line);
    GSLine* getParentLine() const;
    double getMoveVal() const { return moveVal; }
    void setMoveVal(double value) { moveVal = value; }
    void setTotalValue(int value) { totalValue = value; }
    int getTotalValue() const { return totalValue; }
    int getDirectionFlag() const { return direction; }
    GVar* getVar() const { return var; }
    // Adopts the variable (a previous one is deleted) and becomes its owner.
    void setVar(GVar* variable);
    // A new variable of our own; the argument is not used.
    void bindVar(int unused);
    void deleteVar();
    // The variable asks to be dropped when its last animation is gone.
    void deleteVar(GVar* variable);

protected:
    // Runs the variable forward, or backward when the parameter went down.
    void runVar(float oldValue, float newValue);

    GVar* var;
    int totalValue;
    int direction;  // 0 forward, 1 backward (back-and-forth stepping)
    double moveVal;
};
