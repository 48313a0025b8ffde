#pragma once
// Seams for the document manager's tests.
#include "oscore/Export.h"

namespace docvault {
struct PageParts;
}

// Puts in the page-side objects a test makes (null: the library's own again). The structure is declared
// in documents/src/manager/PageParts.h.
WB_EXPORT void DocvaultSetPagePartsForTests(const docvault::PageParts* parts);
