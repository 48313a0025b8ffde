/*
 * Holds the animations attached to one owner point and passes run, body and streaming calls on to
 * them. It owns the animations it is given, and when deleteAnimation leaves none it asks the owner
 * to drop it.
 */
#include "figcore/GVar.h"

#include "RelationWalk.h"
#include "figcore/Animation.h"
#include "figcore/FigureStream.h"
#include "figcore/Points.h"

using namespace figcore_detail;

namespace {
// The smallest animation record: five floats, the flag and the figure count.
constexpr uint32_t kMinAnimationRecord = 4 + 7 * 4;
}  // namespace

GVar::GVar(GSLinePoint* owner) : owner(owner) {}

GVar::~GVar() {
    owner = nullptr;  // nothing asks a dying owner to drop us
    while (!animations.empty()) {
        GAnimation* animation = animations.front();
        // Taken off the list before the delete, so the list never holds a destroyed animation.
        animations.pop_front();
        delete animation;
    }
}

void GVar::addAnimation(GAnimation* animation) {
    if (!animation) return;
    animation->setPointVar(this);
    animations.push_back(animation);
}

void GVar::deleteAnimation(GAnimation* animation) {
    if (eraseFirst(animations, animation)) delete animation;
    // Kept as the last statement: the owner is asked to drop this object, so no member may be
    // touched after the call.
    if (animations.empty() && owner) owner->deleteVar(this);
}

void GVar::run(float value) {
    for (GAnimation* animation : animations) animation->run(value);
}

// Runs the animations in the reverse of run's order, last added first.
void GVar::run2(float value) {
    for (auto it = animations.rbegin(); it != animations.rend(); ++it) (*it)->run(value);
}

void GVar::setBody(bool value) {
    for (GAnimation* animation : animations) animation->setBody(value);
}

void GVar::Indatity() {
    for (GAnimation* animation : animations) animation->Indatity();
}

void GVar::saveRelating(void* file, int version) {
    figstream::writeInt(file, int32_t(animations.size()));
    for (GAnimation* animation : animations) {
        figstream::writeInt(file, animation->type());
        animation->saveRelating(file, version);
    }
}

void GVar::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    int32_t count = 0;
    if (!figstream::readCount(file, count, kMinAnimationRecord)) return;
    for (int32_t i = 0; i < count && !figstream::failed(file); ++i) {
        int32_t kind = 0;
        if (!figstream::readInt(file, kind)) return;
        GAnimation* animation = GAnimation::createAnimation(kind);
        if (!animation) {  // records carry no length: an unknown kind ends the stream
            figstream::markFailed(file);
            return;
        }
        // Added before its relations are read, so that it already has its owner and is freed with
        // this object if the read fails.
        addAnimation(animation);
        animation->loadRelating(file, figures, version);
    }
}

void GVar::deepCopyAnimation(GVar* other, std::list<GShape*>& figures) {
    for (GAnimation* animation : animations) {
        GAnimation* copy = animation->clone();
        if (!copy) continue;
        other->addAnimation(copy);
        // The original links its copy to the matching entries of figures, after the copy has
        // joined the other object.
        animation->setRelating(copy, figures);
    }
}
