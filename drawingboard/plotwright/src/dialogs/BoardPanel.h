#pragma once
// The base of the board's modeless panels: made once with the view, hidden, never destroyed while the
// view lives. The opening command hands the panel the current page and shows it, so a panel works on
// the page that was current when it was last opened; Cancel (also "关闭") only hides it, and a builder
// closing it with OK hides it too. What a panel has picked (points, lines, systems) it drops when the
// view forgets a figure or everything.
#include "oscore/Export.h"
#include <functional>
#include <utility>

#include "dialogs/BoardDialog.h"
#include "plotwright/BoardExtensions.h"

class CSKView;
class GShape;
class GShapeMgr;

namespace plotwright {

// Runs `work` with the scene of `view` (null: none) current, for figures that build GL text.
WB_EXPORT void inBoardScene(CSKView* view, const std::function<void()>& work);

class WB_EXPORT CBoardPanel : public CBoardDialog, public BoardPanel {
public:
    using CBoardDialog::CBoardDialog;

    // Creates the panel hidden, with no parent.
    bool createHidden();
    // Works on `page` from now on, shown (SW_SHOWNORMAL) with the focus.
    void openOn(GShapeMgr* page);
    // The page handed last, while it is still a page of the board (a load releases the pages).
    GShapeMgr* page() const;
    // How the panel has the board drawn again after a change (the view sets it when it makes the panel).
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    // The view that made the panel (else the current view is taken).
    void setBoard(CSKView* view) { board_ = view; }
    CSKView* board() const;

    // The view's forgetting place: a figure about to go, or every figure picked (undo, redo, page switch,
    // load); a page about to be released.
    virtual void forget(const GShape*) {}
    virtual void forgetAll() {}
    // The view's panel reset (focus, undo, redo, the forgetting place): the picks go; the page stays.
    void dropPicks() override { forgetAll(); }
    void forgetPage(const GShapeMgr* gone) {
        if (page_ == gone) page_ = nullptr;
    }

protected:
    void redrawBoard() const {
        if (redraw_) redraw_();
    }
    // Runs `work` with the board scene's drawing context current (figures that build GL text).
    void inSceneContext(const std::function<void()>& work) const { inBoardScene(board(), work); }
    void OnOK() override;  // fields read, then hidden
    void OnCancel() override;
    // Forgets `pick` when it is `gone`.
    template <class T>
    static void drop(T*& pick, const GShape* gone) {
        if (pick && static_cast<const GShape*>(pick) == gone) pick = nullptr;
    }

private:
    GShapeMgr* page_ = nullptr;
    std::function<void()> redraw_;
    CSKView* board_ = nullptr;
};

}  // namespace plotwright
