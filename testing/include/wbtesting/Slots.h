#pragma once
// The vtable slot the compiler gives a virtual member function. On the Itanium C++ ABI a pointer to a
// virtual member function holds 1 + (slot * sizeof(void*)) in its first word.
#include <cstdint>
#include <cstring>

namespace wbtesting {

template <class T, class F>
int VirtualSlot(F T::*member) {
    static_assert(sizeof(member) == 2 * sizeof(uintptr_t), "Itanium ABI member pointer expected");
    uintptr_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    if ((raw[0] & 1) == 0) return -1;  // not virtual
    return static_cast<int>((raw[0] - 1) / sizeof(void*));
}

}  // namespace wbtesting
