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

namespace plotwright::tools {
class ToolHost;
}

namespace plotwright::tools {
class ToolHost;
}

namespace plotwright {

// The whole current page as an undo snapshot.
WB_EXPORT void takeSnapshot(CSKView& view);
// A modal message with OK over the board.
WB_EXPORT void commandMessage(CSKView& view, const std::wstring& text);
// With `snapshot` a snapshot, then `change` on the current page and a redraw; nothing without a page.
WB_EXPORT void onPage(CSKView& view, bool snapshot, const std::function<void(GShapeMgr&)>& change);
// The view's tools host: the shared selection operations and the point labels.
WB_EXPORT tools::ToolHost& toolHost(CSKView& view);
// Deletes the selection and returns to the selection tool (the tools' operation, ending with the
// forgetting place).
WB_EXPORT void deleteSelection(CSKView& view);
// The transform handle follows the selection.
WB_EXPORT void updateHandle(CSKView& view);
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
