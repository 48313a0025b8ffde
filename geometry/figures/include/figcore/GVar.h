#pragma once
// The animation variable: owns its animations and drives them with one parameter value. When its last
// animation is gone it asks its owner (the path point that drives it) to drop it.
#include <figcore/GShape.h>

class GAnimation;
class GSLinePoint;

class WB_EXPORT GVar {
public:
    explicit GVar(GSLinePoint* owner = nullptr);
    GVar(const GVar&) = delete;
    GVar& operator=(const GVar&) = delete;
    virtual ~GVar();
    virtual void saveRelating(void* file, int version);
    virtual void loadRelating(void* file, std::list<GShape*>& figures, int version);

    void addAnimation(GAnimation* animation);
    // Removes and deletes the animation when it is ours. Then a variable without animations asks its
    // owner to drop it (which deletes this variable), even when the animation was not ours; an ownerless
    // one stays.
    void deleteAnimation(GAnimation* animation);
    void run(float value);
    void run2(float value);
    void setBody(bool value);
    void Indatity();
    // Copies of our animations for `other`, bound to the figures of the list with our figures' ids.
    // Kinds that cannot be copied (clone gives null) are left out.
    void deepCopyAnimation(GVar* other, std::list<GShape*>& figures);

    const std::list<GAnimation*>& getAnimations() const { return animations; }
    GSLinePoint* getOwner() const { return owner; }
    // The point whose parameter drives the variable (GSLinePoint::setVar sets it); not owned.
    void setLinePoint(GSLinePoint* figure) { owner = figure; }
    void setOwner(GSLinePoint* figure) { setLinePoint(figure); }
    int getAnimateCount() const { return int(animations.size()); }

private:
    std::list<GAnimation*> animations;
    GSLinePoint* owner;
};
