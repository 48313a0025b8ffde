#pragma once
// The command library's module factory: "CCommandFactory" (compared exactly) gives a new
// ICommandFactory as its IKernelService; any other name gives null. Also ordinal 1 of the library.
#include "interfaces/Commands.h"
#include "oscore/Export.h"

extern "C" WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className);
