#pragma once
// The base of every service object and of every object a module factory hands out.
#include "oscore/WinTypes.h"

class IKernelService {
public:
    virtual LONG Init() = 0;     // slot 0: 0 means ready, anything else is a failure
    virtual void Release() = 0;  // slot 1: ends the object; freeing itself is the class's business

protected:
    ~IKernelService() = default;
};

// The module factory every service library exports as ordinal 1 (and by name).
using CreateClassInstanceFn = IKernelService* (*)(const wchar_t* className);
