#pragma once
// Component lookup without a dynamic_cast per component and query: every component class gets a
// dense index, and whether a component of one class is a T is learnt once (by one cast) and
// then read from a table. The draw and layout walks ask this several times per node per frame.
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine::component_type {

inline int NextIndex() {
    static std::atomic<int> next{0};
    return next++;
}

// The index of a class (concrete or a base asked for).
template <class T>
int IndexOf() {
    static const int index = NextIndex();
    return index;
}

// Whether a component of class `concrete` is a `query`: -1 not known yet, else 0 or 1. One
// table per thread (programs that run engines on several threads never share one).
inline std::int8_t& Answer(int concrete, int query) {
    thread_local std::vector<std::vector<std::int8_t>> table;
    if (std::size_t(concrete) >= table.size()) table.resize(std::size_t(concrete) + 1);
    auto& row = table[std::size_t(concrete)];
    if (std::size_t(query) >= row.size()) row.resize(std::size_t(query) + 1, -1);
    return row[std::size_t(query)];
}

}  // namespace engine::component_type
