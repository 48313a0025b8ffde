#pragma once
// A transform object linking a source figure (parent) to a transformed copy (child), and its kinds:
// turns in the drawing plane (4) or about an axis (1), shifts by a fixed length (5) or by a vector
// times a factor (6). The forward run computes the copy from the source and the reference points; the
// back run moves the source so that a dragged copy still is its image. Every step is guarded by the
// change flag of the figure it changes. A transform owns no figure; the copy owns its parent transform.
#include <numerant/Vector.h>

#include <list>

class GShape;
class GSPoint;

class WB_EXPORT GTranslate {
public:
    GTranslate();
    GTranslate(const GTranslate&) = default;
    GTranslate& operator=(const GTranslate&) = default;
    virtual ~GTranslate();  // takes itself off the source's transform list
    virtual void deleteParentRelating(GShape* parent);  // forgets the parent when it is the one given
    virtual int type() const;                           // base: -1, a kind no stream holds
    virtual void orderRun();                            // child from parent; base: nothing
    virtual void backRun();                             // parent back from child; base: nothing
    virtual void changeOrder(const GVector3& delta);
    virtual void changeBack(const GVector3& delta);
    virtual bool mainIsTrans() const;  // base: false
    virtual void writeFile(void* file, int version);
    virtual void readFile(void* file, int version);
    virtual void saveRelating(void* file, int version);
    virtual void loadRelating(void* file, std::list<GShape*>& figures, int version);
    virtual GTranslate* clone() const;  // base: null
    virtual void deepCopy(GTranslate* target) const;
    // Points `target` at the figures of `clones` with the ids this one points to, registers it with the
    // copies of the source and reference points and makes it the parent transform of the copy's copy.
    virtual void setRelating(GTranslate* target, std::list<GShape*>& clones) const;
    virtual void pushMember(std::list<GShape*>& out, bool withHost);

    // Kinds 1, 4, 5 and 6; null for any other kind.
    static GTranslate* creatTrans(int type);

    GShape* getChildObj() const { return childObj; }
    GShape* getParentObj() const { return parentObj; }
    void setChildObj(GShape* figure) { childObj = figure; }
    void setParentObj(GShape* figure) { parentObj = figure; }

protected:
    // Both ends present and the child's flag set: a forward run may change the child.
    bool canRunForward() const;
    // Both ends present and the parent's flag set: a back run may change the parent.
    bool canRunBack() const;

    GShape* parentObj;
    GShape* childObj;
};

// Kind 4: the copy is the source turned by `angle` about the axis (0, 0, -1) through the centre.
class WB_EXPORT GTransAxisRotate : public GTranslate {
public:
    GTransAxisRotate();
    ~GTransAxisRotate() override;
    void deleteParentRelating(GShape* figure) override;
    int type() const override { return 4; }
    void orderRun() override;
    void backRun() override;
    void changeBack(const GVector3& delta) override;
    bool mainIsTrans() const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GTranslate* clone() const override;
    void deepCopy(GTranslate* target) const override;
    void setRelating(GTranslate* target, std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;

    float getAngle() const { return angle; }
    void setAngle(float radians) { angle = radians; }
    GSPoint* getRotateCenter() const { return rotateCenter; }
    void setRotateCenter(GSPoint* point) { rotateCenter = point; }

protected:
    // The unit axis of the turn; null when a point it needs is gone.
    virtual bool axis(GVector3& out) const;
    // `to` takes `from`'s geometry and turns by `radians` about the axis through the centre.
    void turn(GShape* from, GShape* to, float radians) const;

    float angle;
    GSPoint* rotateCenter;
};

// Kind 1: as kind 4 about the axis from the centre to the direction point.
class WB_EXPORT GTransRotate : public GTransAxisRotate {
public:
    GTransRotate();
    ~GTransRotate() override;
    void deleteParentRelating(GShape* figure) override;
    int type() const override { return 1; }
    void changeBack(const GVector3& delta) override;
    bool mainIsTrans() const override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GTranslate* clone() const override;
    void setRelating(GTranslate* target, std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;

    GSPoint* getRotateDir() const { return rotateDir; }
    void setRotateDir(GSPoint* point) { rotateDir = point; }

protected:
    bool axis(GVector3& out) const override;

    GSPoint* rotateDir;
};

// Kind 0: the shared base of the two shifts along the direction from A to B.
class WB_EXPORT GTransMove : public GTranslate {
public:
    GTransMove();
    ~GTransMove() override;
    void deleteParentRelating(GShape* figure) override;
    int type() const override { return 0; }
    void changeBack(const GVector3& delta) override;
    bool mainIsTrans() const override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GTranslate* clone() const override;
    void deepCopy(GTranslate* target) const override;
    void setRelating(GTranslate* target, std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;

    GSPoint* getDirPt1() const { return dirPt1; }
    void setDirPt1(GSPoint* point) { dirPt1 = point; }
    GSPoint* getDirPt2() const { return dirPt2; }
    void setDirPt2(GSPoint* point) { dirPt2 = point; }
    float getMoveLenth() const { return moveLenth; }
    void setMoveLenth(float value) { moveLenth = value; }

protected:
    bool hasDirection() const { return dirPt1 && dirPt2; }
    GVector3 direction() const;  // pos(B) - pos(A)

    GSPoint* dirPt1;
    GSPoint* dirPt2;
    float moveLenth;
};

// Kind 5: the copy is the source shifted by the move length along the unit direction from A to B.
class WB_EXPORT GTransPegMove : public GTransMove {
public:
    int type() const override { return 5; }
    void orderRun() override;
    void backRun() override;
    GTranslate* clone() const override;
};

// Kind 6: the copy is the source shifted by (B - A) times the move length; the back run carries A and
// B along by the source's displacement.
class WB_EXPORT GTransComMove : public GTransMove {
public:
    int type() const override { return 6; }
    void orderRun() override;
    void backRun() override;
    GTranslate* clone() const override;
};
