/*
 * Compares a form's model with its real windows and returns the faults as text, empty when there
 * are none. One walk over the controls checks each shown one and collects its name; a second walk
 * compares the collected names in pairs. A fault does not end the check, so one call reports them
 * all. The form needs its window on screen first, since visibility and positions are read from the
 * system.
 */
#pragma once
// What the layout of a shown form must hold: every shown control inside the form and its parent, the
// layer's controls where their models place them, no two controls over each other.
#include <string>
#include <vector>

#include "osui/Window.h"
#include "quorvelapp/Forms.h"

namespace layout_check {

using namespace quorvel;

// Edges may coincide: a control that fills its parent exactly counts as inside.
inline bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Strict comparisons let neighbours touch: spans 0 to 10 and 10 to 20 do not overlap.
inline bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool IsContainer(ControlKind k) {
    return k == ControlKind::GROUP || k == ControlKind::PAGES;
}

// What the layout of a shown form must hold; the failures, one a line.
inline std::string LayoutFaults(const FormModel& form) {
    std::string faults;
    const RECT client{0, 0, form.width, form.height};
    std::vector<std::string> shown;
    for (const auto& name : form.ControlOrder()) {
        const ControlModel& c = *form.Find(name);
        const RECT r = form.ControlRect(name);
        const RECT placed = form.WindowRect(name);
        const HWND window = form.ControlWindow(name);
        if (!form.Shown(name)) {
            // A hidden control may have no window at all; only a visible one is a fault.
            if (window && IsWindowVisible(window))
                faults += name + " has a visible window but is not shown\n";
            continue;
        }
        shown.push_back(name);
        if (!Inside(r, client)) faults += name + " lies outside the form\n";
        if (!c.parent.empty() && !Inside(r, form.ControlRect(c.parent)))
            faults += name + " lies outside " + c.parent + "\n";
        const ControlKind kind = form.Kind(name);
        // Only these kinds are held to a window of their own; the others are checked by their
        // model rectangles alone.
        const bool ownWindow = kind == ControlKind::BUTTON || kind == ControlKind::CHECK ||
                               kind == ControlKind::RADIO || kind == ControlKind::EDIT ||
                               kind == ControlKind::COMBO || kind == ControlKind::TRACKBAR ||
                               kind == ControlKind::PAGES;
        if (!ownWindow) continue;
        RECT w{};
        if (!window || !IsWindowVisible(window) || !GetWindowRect(window, &w)) {
            faults += name + " has no visible window\n";
            continue;
        }
        // GetWindowRect answers in screen coordinates, so the form's client origin is added to the
        // model's rectangle before the two are compared.
        POINT origin{0, 0};
        ClientToScreen(form.Window(), &origin);
        const RECT expected{origin.x + placed.left, origin.y + placed.top, origin.x + placed.right,
                            origin.y + placed.bottom};
        if (w.left != expected.left || w.top != expected.top || w.right != expected.right ||
            w.bottom != expected.bottom)
            faults += name + "'s window is not where its model places it\n";
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // Groups and pages are meant to lie under their children, so pairs with one are passed
            // over.
            if (IsContainer(form.Kind(shown[i])) || IsContainer(form.Kind(shown[j]))) continue;
            if (Overlap(form.ControlRect(shown[i]), form.ControlRect(shown[j])))
                faults += shown[i] + " overlaps " + shown[j] + "\n";
        }
    return faults;
}

}  // namespace layout_check
