/*
 * Declares a base that holds the changed figures, the value range and up to five points, and one
 * class per kind that turns a value into a change of those figures. A caller sets the range and
 * the figures, then calls `run` with successive values; the stepping kinds apply only the
 * difference from the previous value, so their result depends on the calls before. Figures and
 * points are plain pointers, so a figure that goes must be reported through `deleteShape`. A copy
 * is made by `clone` and then pointed at the copied figures by `setRelating`, and a stored
 * animation finds its figures again by id.
 */
#pragma once
// Animations: each changes its figures as one parameter value runs through [startValue, endValue].
// An animation belongs to its variable (GVar), never owns figures, and is persisted in the relations
// pass inside its variable's record. Kinds 1..12 come from createAnimation.
#include <figcore/GShape.h>

#include <array>

class GVar;
// An incomplete type is enough for the pointers kept here. Comparing a GSPoint* with a GShape*
// needs the full class, so such code belongs in the source file.
class GSPoint;

class WB_EXPORT GAnimation {
public:
    GAnimation();
    // Memberwise: the copy points at the same figures, points and variable, and nothing is
    // registered with the points on its behalf.
    GAnimation(const GAnimation& other) = default;
    GAnimation& operator=(const GAnimation& other) = default;

    virtual ~GAnimation();
    virtual GAnimation* clone() const;  // base: null
    // This object is the source and `other` the target. A kind with fields of its own overrides it
    // to carry them as well.
    virtual void deepCopy(GAnimation* other) const;
    // Called on the original: `copy` is the animation to rebind, and `figures` is where its new
    // partners are looked up.
    virtual void setRelating(GAnimation* copy, std::list<GShape*>& figures);
    virtual int type() const;
    virtual void deleteShape(GShape* figure);
    virtual void run(float value);
    virtual void saveRelating(void* file, int version);
    // Ids can only be resolved against figures that already exist, so the figures have to be read
    // before this runs.
    virtual void loadRelating(void* file, std::list<GShape*>& figures, int version);

    static GAnimation* createAnimation(int kind);
    static GShape* findShape(int id, std::list<GShape*>& figures);

    void addShape(GShape* figure);
    void setStartEndValue(float start, float end, float total);
    // Stores the back pointer only; the variable is not told about the animation here.
    void setPointVar(GVar* variable) { pointVar = variable; }
    GVar* getPointVar() const { return pointVar; }
    void setBody(bool value) { body = value; }
    bool getBody() const { return body; }
    void Indatity() { body = false; }
    void setShapeEnabled(bool enable);
    const std::list<GShape*>& getShapes() const { return shapes; }
    float getStartValue() const { return startValue; }
    float getEndValue() const { return endValue; }
    float getAmount() const { return amount; }
    float getCurrentValue() const { return currentValue; }

protected:
    // The stepping rule of kinds 1-4, 10 and 12: the increment since the last applied value, a value
    // outside the range applied once as its bound. False when nothing is to happen.
    bool step(float x, float& delta);
    // delta * amount / (end - start); false (no change) for a zero result or an empty range.
    bool fraction(float delta, float& k) const;
    // An exact comparison without tolerance: 2 to 2 is empty, 2 to 2.001 is not. It marks the case
    // in which end - start would be a zero divisor.
    bool rangeIsEmpty() const { return !(endValue != startValue); }
    bool isPointField(const GShape* figure) const;
    // Point fields: registered with the points, written and read as ids, rebound on copies.
    void setPointField(GSPoint*& field, GSPoint* point);
    // Takes two neighbouring slots, so with five slots `first` can be at most 3.
    void setPointPair(int first, GSPoint* a, GSPoint* b);
    // The rotation kinds' step: the angle in radians from the increment, then every figure turned.
    void rotateStep(float value, const GVector3& axis, const GVector3& centre);
    void releasePointFields();
    void savePointIds(void* file);
    // The ids carry no slot names, so they must be read in the order and number in which
    // savePointIds wrote them.
    void loadPointIds(void* file, std::list<GShape*>& figures);
    void relatePointFields(GAnimation* copy, std::list<GShape*>& figures);
    // The figure's own animation pointer goes; true when the variable deleted this animation.
    bool forgetPointField(GShape* figure);
    // A plain function pointer cannot hold captured values, so whatever the change needs, such as
    // an angle or an offset, travels through `context`.
    void changeEach(void (*change)(GShape* figure, const void* context), const void* context);

    GVar* pointVar;
    std::list<GShape*> shapes;
    float startValue;
    float endValue;
    // The change over the whole range. With a range of 0 to 10 and an amount of 90, an increment
    // of 2 gives 2 * 90 / 10 = 18.
    float amount;
    // The value the next increment is measured from: at 4, a step to 6 gives a delta of 2.
    float currentValue;
    bool body;
    // Up to five point fields of the kind, in record order; unused slots stay null.
    std::array<GSPoint*, 5> points;
    int pointCount;
};

class WB_EXPORT GAniRotateAxis : public GAnimation {
public:
    GAniRotateAxis();
    ~GAniRotateAxis() override;
    GAnimation* clone() const override;
    void deepCopy(GAnimation* other) const override;
    void setRelating(GAnimation* copy, std::list<GShape*>& figures) override;
    int type() const override { return 1; }
    // A figure may be a point field as well as a member of `shapes`, so both have to be checked.
    // Once forgetPointField has answered true this object no longer exists, and no member may be
    // touched after it.
    void deleteShape(GShape* figure) override;
    void run(float value) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    void setPublicAxis(int axis) { publicAxis = axis; }
    int getPublicAxis() const { return publicAxis; }
    // The slot goes by reference, so the point it held before is still known when the new one is
    // set. Assigning points[0] directly would skip the registration.
    void setCenter(GSPoint* point) { setPointField(points[0], point); }
    GSPoint* getCenter() const { return points[0]; }

private:
    // Not part of the base's state, so deepCopy, saveRelating and loadRelating must each handle
    // it, and the last two must agree on its place in the record.
    int publicAxis;
};

// Kinds whose two axis points span a vector: the rotation (2), the move (3) and the colour blend (6).
class WB_EXPORT GAniRotate : public GAnimation {
public:
    GAniRotate();
    ~GAniRotate() override;
    GAnimation* clone() const override;
    void deepCopy(GAnimation* other) const override;
    void setRelating(GAnimation* copy, std::list<GShape*>& figures) override;
    int type() const override { return 2; }
    void deleteShape(GShape* figure) override;
    void run(float value) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    // The order counts: swapping the two points reverses the vector and with it the sense of the
    // turn.
    void setAxis(GSPoint* first, GSPoint* second);
};

class WB_EXPORT GAniMove : public GAnimation {
public:
    GAniMove();
    ~GAniMove() override;
    GAnimation* clone() const override;
    void deepCopy(GAnimation* other) const override;
    void setRelating(GAnimation* copy, std::list<GShape*>& figures) override;
    int type() const override { return 3; }
    void deleteShape(GShape* figure) override;
    void run(float value) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    void setAxis(GSPoint* first, GSPoint* second);
};

class WB_EXPORT GAniScale : public GAnimation {
public:
    GAniScale();
    ~GAniScale() override;
    GAnimation* clone() const override;
    void deepCopy(GAnimation* other) const override;
    void setRelating(GAnimation* copy, std::list<GShape*>& figures) override;
    int type() const override { return 4; }
    void deleteShape(GShape* figure) override;
    void run(float value) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    void setScaleCenter(GSPoint* point) { setPointField(points[0], point); }
};

// Has no point fields and no state of its own, so copying, rebinding and the record are the
// base's. It is not one of the stepping kinds.
class WB_EXPORT GAniVisable : public GAnimation {
public:
    ~GAniVisable() override;
    GAnimation* clone() const override;
    int type() const override { return 5; }
    void run(float value) override;
};

class WB_EXPORT GAniColor : public GAnimation {
public:
    GAniColor();
    ~GAniColor() override;
    GAnimation* clone() const override;
    void deepCopy(GAnimation* other) const override;
    void setRelating(GAnimation* copy, std::list<GShape*>& figures) override;
    int type() const override { return 6; }
    void deleteShape(GShape* figure) override;
    void run(float value) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    void setAxis(GSPoint* first, GSPoint* second);
};

// Like kinds 8 and 9 below, it overrides neither `clone` nor `run`: cloning one gives null, which
// a caller has to expect, and running one does what the base does.
class WB_EXPORT GAniLine : public GAnimation {
public:
    ~GAniLine() override;
    int type() const override { return 7; }
};

class WB_EXPORT GAniTurningIncice : public GAnimation {
public:
    ~GAniTurningIncice() override;
    int type() const override { return 8; }
};

class WB_EXPORT GAniTurningRotate : public GAnimation {
public:
    ~GAniTurningRotate() override;
    int type() const override { return 9; }
};

// The one kind that needs all five slots: one centre and two pairs of axis points.
class WB_EXPORT GAniCircleScale : public GAnimation {
public:
    GAniCircleScale();
    ~GAniCircleScale() override;
    GAnimation* clone() const override;
    void deepCopy(GAnimation* other) const override;
    void setRelating(GAnimation* copy, std::list<GShape*>& figures) override;
    int type() const override { return 10; }
    void deleteShape(GShape* figure) override;
    void run(float value) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    void setScaleCenter(GSPoint* point) { setPointField(points[0], point); }
    void setMoveAxis(GSPoint* first, GSPoint* second);
    void setMoveEdgeAxis(GSPoint* first, GSPoint* second);
};

// Takes no points through setters of its own, so deleteShape and setRelating stay the base's; only
// `rotateType` is added to the copy and the record.
class WB_EXPORT GAniCircleAngle : public GAnimation {
public:
    GAniCircleAngle();
    ~GAniCircleAngle() override;
    GAnimation* clone() const override;
    void deepCopy(GAnimation* other) const override;
    int type() const override { return 11; }
    void run(float value) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    void setRotateType(int value) { rotateType = value; }
    int getRotateType() const { return rotateType; }

private:
    int rotateType;
};

// A stepping kind without point setters; its record is the base's, so a new field here would also
// need the save and load overrides.
class WB_EXPORT GAniLinePointMove : public GAnimation {
public:
    ~GAniLinePointMove() override;
    GAnimation* clone() const override;
    void deepCopy(GAnimation* other) const override;
    int type() const override { return 12; }
    void run(float value) override;
};
