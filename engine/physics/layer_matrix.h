// Which of the 32 object layers collide with which: a symmetric 32 x 32 matrix of bits, all set
// by default. A project setting, edited by content through Physics::IgnoreLayerCollision.
#pragma once

#include <array>
#include <cstdint>

namespace pw {

class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { rows_.fill(~uint32_t{0}); }

    bool Collides(int a, int b) const { return (rows_[Index(a)] >> Index(b)) & 1u; }
    void SetCollides(int a, int b, bool collide) {
        Set(Index(a), Index(b), collide);
        Set(Index(b), Index(a), collide);
    }
    uint32_t Row(int layer) const { return rows_[Index(layer)]; }

private:
    // Layers outside 0..31 are a programming error; they are rejected where they are set.
    static int Index(int layer) { return layer & 31; }
    void Set(int a, int b, bool on) {
        if (on)
            rows_[a] |= (1u << b);
        else
            rows_[a] &= ~(1u << b);
    }
    std::array<uint32_t, kLayers> rows_;
};

}  // namespace pw
