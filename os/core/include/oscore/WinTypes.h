#pragma once
// The integer widths the components were written against. Widths are fixed where data is stored or
// crosses a wire; message parameters that can carry a pointer are pointer-sized.
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using BOOL = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Opaque handles: table entries or library handles, never dereferenced by callers.
#define WB_DECLARE_HANDLE(name) \
    struct name##__ {           \
        int unused;             \
    };                          \
    using name = name##__*
WB_DECLARE_HANDLE(HMODULE);
WB_DECLARE_HANDLE(HANDLE_);
using HANDLE = void*;
