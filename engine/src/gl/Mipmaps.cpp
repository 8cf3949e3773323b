/*
 * Makes one mipmap level from the next larger one by averaging 2 x 2 blocks of RGBA bytes in
 * integers, writing the result front to back.
 */
#include "gl/Mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace engine {

MipLevel HalveImage(const std::vector<std::uint8_t>& pixels, int width, int height) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.pixels.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4);
    const auto at = [width](int x, int y) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    };
    std::uint8_t* out = level.pixels.data();
    for (int y = 0; y < level.height; ++y) {
        // The clamp acts only when the height is 1, where both samples are row 0; a height of 5
        // gives 2 rows, read from rows 0 to 3.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < level.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const std::size_t a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
            // Adding 2 before dividing rounds to nearest: 0, 0, 1, 1 gives 1.
            for (std::size_t i = 0; i < 4; ++i)
                *out++ =
                    static_cast<std::uint8_t>((pixels[a + i] + pixels[b + i] + pixels[c + i] + pixels[d + i] + 2) / 4);
        }
    }
    return level;
}

}  // namespace engine
