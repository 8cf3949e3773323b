#pragma once
// Mipmap levels made on the CPU. Asking the GL to make them (glGenerateMipmap) has Mesa's
// software rasterizer compile a blit shader for the purpose the first time, which costs
// more than the whole first frame's own drawing; halving the image here is a few
// milliseconds for a large texture.

#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA8, rows in the order of the source
};

// The next smaller level of an RGBA8 image of `width` x `height` (both at least 1): sides
// halved and rounded down, at least 1; each pixel the rounded mean of the 2 x 2 block it
// covers (of the 2 x 1 or 1 x 2 block where a side is already 1). The last row or column of
// an odd side is left out, as the box filter of halving does.
MipLevel HalveImage(const std::vector<std::uint8_t>& pixels, int width, int height);

}  // namespace engine
