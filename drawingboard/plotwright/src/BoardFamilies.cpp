// The one list of families a new view calls. Each family defines its registration function in its own
// folder (src/tools, src/dialogs, src/commands, src/panels); a family not built yet leaves its weak
// declaration unresolved and is skipped.
#include "BoardFamilies.h"

#include "plotwright/BoardExtensions.h"

namespace plotwright {

__attribute__((weak)) void registerToolFamily(CSKView& view, BoardExtensions& extensions);
__attribute__((weak)) void registerDialogFamily(CSKView& view, BoardExtensions& extensions);
__attribute__((weak)) void registerCommandFamily(CSKView& view, BoardExtensions& extensions);
__attribute__((weak)) void registerPanelFamily(CSKView& view, BoardExtensions& extensions);

void registerFamilies(CSKView& view, BoardExtensions& extensions) {
    using Register = void (*)(CSKView&, BoardExtensions&);
    for (Register family : {&registerToolFamily, &registerDialogFamily, &registerCommandFamily,
                            &registerPanelFamily})
        if (family) family(view, extensions);
    if (testFamily()) testFamily()(view, extensions);
}

FamilyHook& testFamily() {
    static FamilyHook hook;
    return hook;
}

}  // namespace plotwright
