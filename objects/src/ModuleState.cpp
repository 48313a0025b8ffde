/*
 * Keeps the single ModuleState in a function-local static, built on first use, and passes path
 * questions to the host's resolver.
 */
#include "ModuleState.h"

namespace pagemodel {

ModuleState& Module() {
    static ModuleState state;
    return state;
}

int32_t ResolveThroughHost(const std::wstring& path, std::wstring& out, int32_t resourceCode, int32_t flag) {
    PathResolverFn resolver = Module().pathResolver;
    if (!resolver) return 0;
    return resolver(path.c_str(), out, resourceCode, flag);
}

}  // namespace pagemodel
