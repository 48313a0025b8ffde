#pragma once
// The parent links of a constructed figure, in one place: N parents held in record order, each role
// with the kinds of figure it accepts. The links run both ways (the figure is a dependent of each
// parent); destruction, a parent going away, the relation record (the parents' ids after the base's
// relations, 0 for none), clone-set rewiring and member collection all walk the same table. A stored id
// that names nothing, or a figure of the wrong kind for its role, leaves the role empty.
#include <figcore/GShape.h>

#include <array>

namespace figcore {

// Whether a figure may fill a role.
using Role = bool (*)(const GShape* figure);
WB_EXPORT bool isAnyPoint(const GShape* figure);    // a point figure (GSPoint, category 1)
WB_EXPORT bool isAnyLine(const GShape* figure);     // a line figure (GSLine: lines, segments, circles)
WB_EXPORT bool isSegLine(const GShape* figure);     // a straight figure between two points (GSSegLine)
WB_EXPORT bool isCircleFigure(const GShape* figure);  // a GSCircle or one derived from it
WB_EXPORT bool isPlaneFigure(const GShape* figure);   // a face (GSPlane)

// The link helpers the template uses; each takes the parents as plain figure pointers.
WB_EXPORT void writeParentIds(void* file, const GShape* const* parents, int count);
WB_EXPORT GShape* readParent(void* file, std::list<GShape*>& figures, Role role, GShape* child);

template <class Base, int N>
class WB_EXPORT Linked : public Base {
public:
    ~Linked() override {
        for (GShape*& parent : parents)
            if (parent) parent->deleteRelatingShape(this);
    }
    void deleteParentRelating(GShape* figure) override {
        Base::deleteParentRelating(figure);
        for (GShape*& parent : parents)
            if (parent == figure) parent = nullptr;
    }
    void saveRelating(void* file, int version) override {
        Base::saveRelating(file, version);
        writeParentIds(file, parents.data(), N);
    }
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override {
        Base::loadRelating(file, figures, version);
        for (int i = 0; i < N; ++i) setParent(i, readParent(file, figures, roles[size_t(i)], this));
    }
    GShape* setRelating(std::list<GShape*>& clones) const override {
        GShape* copy = Base::setRelating(clones);
        auto* linked = dynamic_cast<Linked*>(copy);
        if (!linked) return copy;
        // By id, and only a figure its role takes: a list whose ids collide must not hand a point to a
        // segment's role.
        for (int i = 0; i < N; ++i) {
            GShape* parent = parents[size_t(i)];
            linked->setParent(i, parent ? GShape::findShape(parent->getId(), clones) : nullptr);
        }
        return copy;
    }
    void pushMember(std::list<GShape*>& out, bool withHost) override {
        Base::pushMember(out, withHost);
        for (GShape* parent : parents)
            if (parent) figcore::pushMemberOnce(parent, out, withHost);
    }

    // Whether `figure` fills one of the roles.
    bool hasParent(const GShape* figure) const {
        for (GShape* parent : parents)
            if (parent == figure) return true;
        return false;
    }
    // Every role filled.
    bool hasParents() const {
        for (GShape* parent : parents)
            if (!parent) return false;
        return true;
    }

protected:
    Linked() { parents.fill(nullptr), roles.fill(&isAnyPoint); }
    // Stores a parent for role i; a figure the role does not accept leaves it empty. The caller links
    // the figure as a dependent of the parent (loading does so itself).
    void setParent(int i, GShape* figure) { parents[size_t(i)] = figure && roles[size_t(i)](figure) ? figure : nullptr; }
    template <class T>
    T* parentAs(int i) const {
        return static_cast<T*>(parents[size_t(i)]);
    }

    std::array<GShape*, N> parents;
    std::array<Role, N> roles;
};

}  // namespace figcore
