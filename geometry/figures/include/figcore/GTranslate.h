#pragma once
// A transform object linking a parent figure to a child figure, the child being a transformed copy of
// the parent. This is the part the figure base calls; the transform kinds complete it.
#include <numerant/Vector.h>

class GShape;

class WB_EXPORT GTranslate {
public:
    GTranslate();
    virtual ~GTranslate();
    virtual void deleteParentRelating(GShape* parent);  // forgets the parent when it is the one given
    virtual void orderRun();                            // child from parent; base: nothing
    virtual void backRun();                             // parent back from child; base: nothing
    virtual void changeOrder(const GVector3& delta);
    virtual void changeBack(const GVector3& delta);
    virtual bool mainIsTrans() const;  // base: false

    GShape* getChildObj() const { return childObj; }
    GShape* getParentObj() const { return parentObj; }
    void setChildObj(GShape* figure) { childObj = figure; }
    void setParentObj(GShape* figure) { parentObj = figure; }

protected:
    GShape* parentObj;
    GShape* childObj;
};
