#pragma once

namespace engine {

// The blend factors a node may draw with. No GPU: the draw list records them and the
// screen capture blends with them.
enum class BlendFactor {
    ZERO,
    ONE,
    SRC_COLOR,
    ONE_MINUS_SRC_COLOR,
    SRC_ALPHA,
    ONE_MINUS_SRC_ALPHA,
    DST_COLOR,
    ONE_MINUS_DST_COLOR,
    DST_ALPHA,
    ONE_MINUS_DST_ALPHA,
};

// result = source x src + destination x dst, per channel, the source premultiplied.
struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};
// Premultiplied alpha, every node's default.
inline constexpr BlendFunc BLEND_ALPHA_PREMULTIPLIED{BlendFactor::ONE,
                                                     BlendFactor::ONE_MINUS_SRC_ALPHA};

}  // namespace engine
