// Showing and hiding figures by category, and the labels of points.
#include <algorithm>
#include <string>

#include <figcore/Annotations.h>
#include <figcore/Points.h>

#include "commands/CommandFamily.h"
#include "plotwright/CSKView.h"
#include "tools/ViewToolHost.h"

namespace plotwright {

namespace {

// Null covers both a figure that is no point and a point without a label, so callers need a single
// test.
GSText* labelOf(GShape* figure) {
    auto* point = figure->maintype() == kPoints ? dynamic_cast<GSPoint*>(figure) : nullptr;
    return point ? point->getLabel() : nullptr;
}

}  // namespace

void showCategory(GShapeMgr& page, int category) {
    // Showing walks the whole page, since a hidden figure need not be selected. The hiding
    // counterpart is limited to the selection.
    for (GShape* figure : page.getShapeList())
        if (figure->maintype() == category) figure->setShow(true);
}

void showAll(GShapeMgr& page) {
    for (GShape* figure : page.getShapeList()) figure->setShow(true);
}

void showFigures(const std::vector<GShape*>& figures) {
    for (GShape* figure : figures) figure->setShow(true);
}

void hideSelected(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        figure->setShow(false);
        // A label is a figure of its own with its own visibility, so hiding the point alone would
        // leave its name on the page.
        if (GSText* label = labelOf(figure)) label->setShow(false);
    }
}

void hideSelectedOfCategory(GShapeMgr& page, int category) {
    // Labels are not followed here: hiding points by category leaves their names visible unless
    // the labels are hidden separately.
    for (GShape* figure : selectedFigures(page))
        if (figure->maintype() == category) figure->setShow(false);
}

void hideSelectedLabels(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        // The test is on the type number and not on the whole text category, which is what keeps
        // measurement texts visible.
        if (figure->type() == 3) figure->setShow(false);
        if (GSText* label = labelOf(figure)) label->setShow(false);
    }
}

std::vector<GSPoint*> showOrListUnlabelled(GShapeMgr& page) {
    std::vector<GSPoint*> unlabelled;
    for (GShape* figure : selectedFigures(page)) {
        auto* point = figure->maintype() == kPoints ? dynamic_cast<GSPoint*>(figure) : nullptr;
        if (!point) continue;
        // An existing label is shown again instead of a second one being made. Points without one
        // are only listed, because creating a label needs the view's tool host, which this
        // function does not have.
        if (point->getLabel()) point->getLabel()->setShow(true);
        else unlabelled.push_back(point);
    }
    return unlabelled;
}

void deleteSelectedLabels(GShapeMgr& page) {
    // Texts are gathered first and deleted afterwards, so the walk never reads a figure that has
    // already been deleted. When a point and its label are both selected, the label is reached
    // twice, and the search keeps it in the list once, which prevents a double deletion.
    std::vector<GShape*> doomed;
    for (GShape* figure : selectedFigures(page)) {
        GShape* text = figure->maintype() == kTexts ? figure : labelOf(figure);
        if (text && std::find(doomed.begin(), doomed.end(), text) == doomed.end()) doomed.push_back(text);
    }
    for (GShape* text : doomed) page.deleteShape(text);
}

void subscriptSelectedLabels(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        GSText* text = figure->type() == 3 ? dynamic_cast<GSText*>(figure) : labelOf(figure);
        if (!text) continue;
        // The new text is built in a temporary string, so "A" becomes "A#1" without setText being
        // handed a pointer into the text's own storage.
        text->setText((std::string(text->getNormalText()) + "#1").c_str());
        text->setFont(text->getFont());
    }
}

// ---- the view's commands: each takes a snapshot and ends with a redraw

namespace {

// New labels of one command are lettered from A in point order; the tools' counter goes on after.
void addLabels(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    takeSnapshot(view);
    tools::ToolHost& host = toolHost(view);
    // This must be a reference: with a copy, the reset and the restore below would not reach the
    // tool host's counter.
    int& counter = host.extras().labelCounter;
    // With the counter at 5, the command starts lettering from 0 and leaves 5 behind, whatever it
    // added in between.
    const int kept = counter;
    counter = 0;
    for (GSPoint* point : showOrListUnlabelled(*page)) {
        // The label is placed from the point's position on screen, with fractions cut off: (12.7,
        // 30.2) becomes (12, 30).
        const GVector2 at = point->getCoord2();
        tools::makePointLabel(host, point, POINT{LONG(at.x), LONG(at.y)}, false);
    }
    counter = kept;
    view.redraw();
}

}  // namespace

void registerShowCommands(BoardExtensions& ext) {
    using C = BoardCommand;
    // The helper's reference to ext is used only during registration. The stored command holds its
    // own moved copy of the change.
    auto set = [&ext](C command, std::function<void(GShapeMgr&)> change) {
        ext.setCommand(command, [change = std::move(change)](CSKView& v) { onPage(v, true, change); });
    };
    // Button windows follow their figures: a hidden button loses its window, a shown one gets one.
    ext.setCommand(C::OnPropertyShowall, [](CSKView& v) {
        onPage(v, true, showAll);
        // This has to follow the change of visibility, because the windows are made according to
        // what is shown by then.
        v.createButtonWindows(true);
    });
    ext.setCommand(C::OnPropertyHideselect, [](CSKView& v) {
        onPage(v, true, hideSelected);
        v.createButtonWindows(true);
    });
    set(C::OnPropertyShowparentall, [](GShapeMgr& p) { showFigures(tools::gatherSelectionWithBodies(p)); });
    set(C::OnPropertyShowpoint, [](GShapeMgr& p) { showCategory(p, kPoints); });
    set(C::OnPropertyShowline, [](GShapeMgr& p) { showCategory(p, kLines); });
    set(C::OnPropertyShowplane, [](GShapeMgr& p) { showCategory(p, kPlanes); });
    set(C::OnPropertyShowlable, [](GShapeMgr& p) { showCategory(p, kTexts); });
    set(C::OnPropertyHidepoint, [](GShapeMgr& p) { hideSelectedOfCategory(p, kPoints); });
    set(C::OnPropertyHideline, [](GShapeMgr& p) { hideSelectedOfCategory(p, kLines); });
    set(C::OnPropertyHideplane, [](GShapeMgr& p) { hideSelectedOfCategory(p, kPlanes); });
    set(C::OnPropertyHidelable, hideSelectedLabels);
    set(C::OnEditAdddownlable, subscriptSelectedLabels);
    ext.setCommand(C::OnPropertyAddlable, addLabels);
    ext.setCommand(C::OnPropertyDellable, [](CSKView& v) {
        onPage(v, true, deleteSelectedLabels);
        // Figures have just been deleted, so the view must drop what it remembers of them before
        // it is used again.
        v.forgetFigures();
    });
}

}  // namespace plotwright
