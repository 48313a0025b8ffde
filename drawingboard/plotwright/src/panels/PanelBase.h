#pragma once
// The base of this family's panels: a board panel whose picks and page go whenever the view resets its
// panels (focus, undo, redo, and the forgetting place after every deletion, page switch and load), so a
// later press finds them unset instead of using freed figures.
#include <type_traits>

#include "dialogs/BoardPanel.h"
#include "plotwright/BoardExtensions.h"

namespace plotwright {

namespace detail {
struct NoResetBase {};
// The view's reset reaches panels through BoardPanel; added here unless the panel base has it already.
using ResetBase = std::conditional_t<std::is_base_of_v<BoardPanel, CBoardPanel>, NoResetBase, BoardPanel>;
}  // namespace detail

class WB_EXPORT CResetPanel : public CBoardPanel, public detail::ResetBase {
public:
    using CBoardPanel::CBoardPanel;
    void dropPicks() override {
        forgetAll();
        forgetPage(page());
    }
};

}  // namespace plotwright
