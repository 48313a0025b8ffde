#pragma once
#include "interfaces/IKernelService.h"
#include "oscore/Export.h"

namespace Util::Func {

// Loads `library` from the program folder and asks its ordinal-1 factory for `className`. Returns 1
// and writes the object, then the handle, when an object was made; 0 otherwise, leaving both untouched.
// The object is uninitialised: the caller calls Init(), later Release(), then unloads the library.
WB_EXPORT int LoadServiceFromDll(const wchar_t* library, const wchar_t* className, HMODULE* module,
                                 IKernelService** service);

}  // namespace Util::Func
