#pragma once
// The command family's view side: the steps every command shares and each family's registration.
#include <oscore/Export.h>
#include <functional>
#include <list>
#include <string>

#include "commands/PageCommands.h"
#include "dialogs/ValueDialogs.h"
#include "plotwright/BoardExtensions.h"

class CSKView;

namespace plotwright {

// The whole current page as an undo snapshot.
WB_EXPORT void takeSnapshot(CSKView& view);
// A modal message with OK over the board.
WB_EXPORT void commandMessage(CSKView& view, const std::wstring& text);
// With `snapshot` a snapshot, then `change` on the current page and a redraw; nothing without a page.
WB_EXPORT void onPage(CSKView& view, bool snapshot, const std::function<void(GShapeMgr&)>& change);
// Deletes the selection and returns to the selection tool: transform handle and snap point hidden,
// the forgetting place, redraw.
WB_EXPORT void deleteSelection(CSKView& view);
// The selection with its bodies and all their members, each once, in page order.
WB_EXPORT std::list<GShape*> gatherWithBodies(GShapeMgr& page);
// A face from the selection in a random colour (kinds 1..7), with its messages.
WB_EXPORT void makePlaneFromSelection(CSKView& view, int kind);
// Makes the child window of a button figure with control id 201 + index (an old window goes first).
WB_EXPORT void makeButtonWindow(CSKView& view, GSButton& button, int index);
// The largest texture side the view's GL context holds.
WB_EXPORT int maxTextureSide(CSKView& view);
// A new texture showing `image` (null: none), kept by the module and made in the view's context.
WB_EXPORT GImageTexture* textureInView(CSKView& view, GImageData* image);

// The value dialog for a count (division points, polygon sides): at most 1,000.
class WB_EXPORT CountInput : public CDlgValueInput {
public:
    CountInput(const std::wstring& caption, int start);
    int minimum = 0;

protected:
    void exchange(DataExchange& dx) override;
};

WB_EXPORT void registerEditCommands(BoardExtensions& extensions);
WB_EXPORT void registerConstructionCommands(BoardExtensions& extensions);
WB_EXPORT void registerToolCommands(BoardExtensions& extensions);
WB_EXPORT void registerBodyCommands(BoardExtensions& extensions);
WB_EXPORT void registerAlignCommands(BoardExtensions& extensions);
WB_EXPORT void registerPropertyCommands(BoardExtensions& extensions);
WB_EXPORT void registerShowCommands(BoardExtensions& extensions);
WB_EXPORT void registerViewCommands(BoardExtensions& extensions);

}  // namespace plotwright
