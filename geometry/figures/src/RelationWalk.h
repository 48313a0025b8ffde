#pragma once
// Guards for the operations that walk the relation graph recursively. A document never holds a cycle,
// but a damaged stream can name a figure as its own dependent (directly or further down): a walk does
// not go into a figure whose walk is still running on this thread, which changes nothing for a graph
// without cycles and ends the walk on one that has them.
#include <algorithm>
#include <vector>

namespace figcore_detail {

template <int Kind>
class WalkGuard {
public:
    explicit WalkGuard(const void* figure) : figure_(figure) {
        entered_ = std::find(active().begin(), active().end(), figure) == active().end();
        if (entered_) active().push_back(figure);
    }
    ~WalkGuard() {
        if (entered_) active().pop_back();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
    bool entered() const { return entered_; }

private:
    static std::vector<const void*>& active() {
        thread_local std::vector<const void*> figures;
        return figures;
    }
    const void* figure_;
    bool entered_;
};

enum WalkKind { kCollectWalk, kIntersectShowWalk, kEnableWalk, kMeshWalk, kMemberWalk, kUpdateWalk };

// Removes the first occurrence of `value`; true when there was one.
template <class List, class T>
bool eraseFirst(List& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class List, class T>
bool contains(const List& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Tells each animation of the list that `figure` goes away. Telling may delete the animation, and a
// deleted animation takes itself off the figure's lists: each one leaves the list (every occurrence)
// before it is told, so none is reached twice or after its end.
template <class List, class Figure>
void tellAnimationsOfEnd(List& list, Figure* figure) {
    while (!list.empty()) {
        auto* animation = list.front();
        list.remove(animation);
        animation->deleteShape(figure);
    }
}

}  // namespace figcore_detail
