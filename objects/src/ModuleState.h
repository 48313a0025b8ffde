#pragma once
// Module-wide state of the page objects: the host callbacks (one of each kind, the last one set wins)
// and the host's current page key.
#include <string>

#include "interfaces/PageObjects.h"

namespace pagemodel {

struct ModuleState {
    PathResolverFn pathResolver = nullptr;
    ObjectCreatorFn objectCreator = nullptr;
    ViewWindowFn viewWindow = nullptr;
    int32_t moduleValue = -1;
};
ModuleState& Module();

// Calls the host's path resolver (kind 0). Returns its answer, 0 when none is installed.
int32_t ResolveThroughHost(const std::wstring& path, std::wstring& out, int32_t resourceCode, int32_t flag);

}  // namespace pagemodel
