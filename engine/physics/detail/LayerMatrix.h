#pragma once

#include <array>
#include <cstdint>

namespace eng::detail {

/// Which layers collide with which: a symmetric 32×32 table, every pair colliding at first.
class LayerMatrix {
public:
    LayerMatrix();

    /// Out-of-range layers are logged and ignored.
    void Ignore(int a, int b, bool ignore);
    bool Ignored(int a, int b) const;
    bool Collide(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }

private:
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace eng::detail
