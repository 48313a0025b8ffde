// How the selected figures are projected.
#include "PageCommands.h"

namespace plotwright {

void setProjection(GShapeMgr& page, const std::list<GShape*>& figures, int persType) {
    for (GShape* figure : figures) figure->setPersType(persType);
    page.updateCurrentPers();
}

}  // namespace plotwright
