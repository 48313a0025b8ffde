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

    void addAnimation(GAnimation* animation);
    // Removes and deletes the animation when it is ours; an emptied variable asks its owner to drop it
    // (which may delete this variable).
    void deleteAnimation(GAnimation* animation);
    void run(float value);
    void run2(float value);
    void setBody(bool value);
    void Indatity();
    void saveRelating(void* file, int version);
    void loadRelating(void* file, std::list<GShape*>& figures, int version);
    // Copies of our animations for `other`, bound to the figures of the list with our figures' ids.
    // Kinds that cannot be copied (clone gives null) are left out.
    void deepCopyAnimation(GVar* other, std::list<GShape*>& figures);

    const std::list<GAnimation*>& getAnimations() const { return animations; }
    GSLinePoint* getOwner() const { return owner; }
    void setOwner(GSLinePoint* figure) { owner = figure; }

private:
    std::list<GAnimation*> animations;
    GSLinePoint* owner;
};
