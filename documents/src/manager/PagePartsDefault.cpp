// The page classes' objects as the manager makes them. Until the page classes are part of this library
// there are none: pages cannot be made, and every operation that needs one reports failure.
#include "PageParts.h"

namespace docvault {

const PageParts& DefaultPageParts() {
    static const PageParts parts{};
    return parts;
}

}  // namespace docvault
