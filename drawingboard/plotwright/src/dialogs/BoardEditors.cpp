#include "dialogs/BoardEditors.h"

#include "dialogs/DialogFamily.h"
#include "dialogs/DialogRequests.h"
#include "dialogs/ParamDialogs.h"
#include "figcore/Arrays.h"
#include "figcore/Constructions.h"
#include "figcore/GShapeMgr.h"
#include "panels/ArrayPanels.h"
#include "panels/ButtonPanel.h"
#include "panels/PanelCommands.h"
#include "panels/PointPanels.h"
#include "tools/Tools.h"

#include <type_traits>
#include <typeinfo>

namespace plotwright {
namespace {

using tools::EditorRequest;

// Opens panel `row` of the view with `figure` handed over as the panel's double-click way in takes it.
template <class Panel, class Figure>
void openWith(CSKView& view, int row, EditorRequest& r) {
    auto* panel = dynamic_cast<Panel*>(view.panel(row));
    auto* figure = dynamic_cast<Figure*>(r.figure);
    if (!panel || !figure) return;
    if constexpr (std::is_same_v<Panel, CDlgParamProperty>) {
        panel->openFor(r.page, figure);
    } else if constexpr (std::is_same_v<Panel, CDlgBindPoint>) {
        // The point's place ("%f") shows as its fixed move value.
        if (auto it = r.texts.find("value"); it != r.texts.end()) panel->m_fixed = it->second;
        panel->UpdateData(false);
        panel->edit(r.page, figure);
    } else {
        panel->edit(r.page, figure);
    }
}

void openPanel(CSKView& view, EditorRequest& r) {
    switch (r.id) {
        case panelrows::kButtonProperty: return openWith<CDlgButtonProperty, GSButton>(view, r.id, r);
        case panelrows::kBindPoint: return openWith<CDlgBindPoint, GSLinePoint>(view, r.id, r);
        case panelrows::kArrayGraph: return openWith<CDlgArrayGraph, GSArrayGraph>(view, r.id, r);
        case panelrows::kArrayPie: return openWith<CDlgArrayPie, GSArrayCircle>(view, r.id, r);
        case panelrows::kArrayGrid: return openWith<CDlgArrayGrid, GSArrayGrid>(view, r.id, r);
        case rows::kParamProperty: return openWith<CDlgParamProperty, GSParamText2>(view, r.id, r);
        default: return;
    }
}

class BoardEditors : public tools::Editors {
public:
    bool edit(CSKView& view, EditorRequest& r) override {
        switch (r.kind) {
            case EditorRequest::Kind::Dialog: return isBoardDialog(r.id) && runBoardDialogFor(&view, r);
            case EditorRequest::Kind::Panel: openPanel(view, r); return false;  // modeless: it applies itself
            default: return Editors::edit(view, r);
        }
    }
};

}  // namespace

void registerBoardEditors() {
    // Stateless, shared by every view; editors someone else installed (a test's) are left in place.
    static BoardEditors editors;
    const tools::Editors& installed = tools::editors();
    if (typeid(installed) == typeid(tools::Editors)) tools::setEditors(&editors);
}

}  // namespace plotwright
