#pragma once
// Every kind's clone: a default-constructed shape of the same kind, filled by the source's deepCopy.
template <class Kind>
Kind* CloneOf(const Kind& shape) {
    auto* copy = new Kind;
    shape.deepCopy(copy);
    return copy;
}
