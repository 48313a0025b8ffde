#pragma once
// Symbols a library hands to other libraries. Everything else stays hidden (-fvisibility=hidden), so
// one library's factory can never interpose another's.
#define WB_EXPORT __attribute__((visibility("default")))
#define WB_EXTERN_C extern "C" WB_EXPORT
