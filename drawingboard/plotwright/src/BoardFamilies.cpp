// The one list of families a new view calls. Each family defines its registration function in its own
// folder (src/tools, src/dialogs, src/commands, src/panels); a family left out of the link is a link
// error, not a board whose commands do nothing.
#include "BoardFamilies.h"

#include "plotwright/BoardExtensions.h"

namespace plotwright {

void registerFamilies(CSKView& view, BoardExtensions& extensions) {
    registerToolFamily(view, extensions);
    registerDialogFamily(view, extensions);
    registerCommandFamily(view, extensions);
    registerPanelFamily(view, extensions);
    if (testFamily()) testFamily()(view, extensions);
}

FamilyHook& testFamily() {
    static FamilyHook hook;
    return hook;
}

}  // namespace plotwright
