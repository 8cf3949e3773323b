// Mipmap levels made on the CPU: sizes, the mean of each block, and odd or one-pixel sides.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl/Mipmaps.h"

namespace {

using engine::HalveImage;

// An RGBA image whose every channel of pixel (x, y) is value(x, y).
std::vector<std::uint8_t> Image(int width, int height, int (*value)(int x, int y)) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<std::uint8_t>(value(x, y)));
    return pixels;
}

TEST(MipmapsTest, EachPixelIsTheRoundedMeanOfTheBlockItCovers) {
    // 10, 20 / 30, 41: mean 25.25 -> 25; 0, 0 / 0, 2: 0.5 rounds up to 1; channels kept apart.
    const std::vector<std::uint8_t> pixels = {10, 0, 255, 7, 20, 0, 255, 7, 30, 0, 255, 7, 41, 2, 255, 7};
    const auto level = HalveImage(pixels, 2, 2);
    EXPECT_EQ(level.width, 1);
    EXPECT_EQ(level.height, 1);
    EXPECT_EQ(level.pixels, (std::vector<std::uint8_t>{25, 1, 255, 7}));
}

TEST(MipmapsTest, SidesHalveRoundingDownToOneAndOddEdgesAreLeftOut) {
    const struct {
        int width, height, halfWidth, halfHeight;
    } cases[] = {{512, 512, 256, 256}, {5, 3, 2, 1}, {1, 4, 1, 2}, {4, 1, 2, 1}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        // Columns count up by 10, rows by 1: a block's mean tells which pixels it took.
        const auto level =
            HalveImage(Image(c.width, c.height, [](int x, int y) { return 10 * x + y; }), c.width, c.height);
        ASSERT_EQ(level.width, c.halfWidth);
        ASSERT_EQ(level.height, c.halfHeight);
        ASSERT_EQ(level.pixels.size(), std::size_t(c.halfWidth * c.halfHeight * 4));
        if (c.width > 50) continue;  // values beyond a byte: the sizes are the point
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x) {
                const int x1 = c.width > 1 ? 2 * x + 1 : 0, y1 = c.height > 1 ? 2 * y + 1 : 0;
                const int sum = (10 * 2 * x + 2 * y) + (10 * x1 + 2 * y) + (10 * 2 * x + y1) + (10 * x1 + y1);
                EXPECT_EQ(level.pixels[(std::size_t(y) * level.width + x) * 4], (sum + 2) / 4) << x << "," << y;
            }
    }
}

}  // namespace
