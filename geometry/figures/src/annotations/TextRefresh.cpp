// The refresh of a dependent by its kind, shared by the parameter texts and the number labels.
#include "figcore/TextRefresh.h"

#include "figcore/Annotations.h"
#include "figcore/Arrays.h"
#include "figcore/Graphs.h"
#include "figcore/Inequalities.h"

namespace {

template <class T, void (T::*Step)()>
void run(GShape* figure) {
    if (auto* f = dynamic_cast<T*>(figure)) (f->*Step)();
}

figcore::DependentRefresh& rowOf(int type) {
    static figcore::DependentRefresh rows[108] = {};
    static const bool filled = [] {
        rows[62] = run<GSFuncLine, &GSFuncLine::calSelfPoint>;
        rows[79] = run<GSParamXYZLine, &GSParamXYZLine::reCalPoint>;
        rows[90] = run<GSIneShape, &GSIneShape::calSelfPoint>;
        rows[57] = run<GSCalTxt, &GSCalTxt::calSelfPoint>;
        rows[92] = run<GSArrayGraph, &GSArrayGraph::calSelfPoint>;
        rows[93] = run<GSArrayCircle, &GSArrayCircle::calSelfPoint>;
        rows[94] = run<GSArrayGrid, &GSArrayGrid::calSelfPoint>;
        return true;
    }();
    static figcore::DependentRefresh none = nullptr;
    (void)filled;
    if (type < 1 || type > 107) return none = nullptr;
    return rows[type];
}

}  // namespace

void figcore::setDependentRefresh(int type, DependentRefresh refresh) {
    if (type >= 1 && type <= 107) rowOf(type) = refresh;
}

void figcore::refreshDependents(GShape* owner, std::initializer_list<int> kinds) {
    const std::list<GShape*> dependents = owner->getRelatingList();
    for (GShape* dependent : dependents) {
        const int kind = dependent->type();
        bool wanted = false;
        for (int k : kinds) wanted = wanted || k == kind;
        if (wanted)
            if (DependentRefresh refresh = rowOf(kind)) refresh(dependent);
    }
}
