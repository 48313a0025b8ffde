#pragma once
#include "oscore/WinTypes.h"

// A listener on the event bus. The bus knows it only by its address; it must unlisten before it dies.
class IEventListener {
public:
    virtual intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) = 0;  // slot 0; result ignored

protected:
    ~IEventListener() = default;
};
