#pragma once

#include <cstdint>

/// Counts every global operator new in the benchmark binary, so benchmarks can report how many
/// heap allocations a steady frame makes.
class AllocationCounter {
public:
    static std::uint64_t Count();
};
