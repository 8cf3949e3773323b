// The raster library's edges: anti-aliased coverage adds up to the true area, blending keeps
// straight alpha, and the noise repeats exactly at its period (the tiling pictures rely on it).

#include <cmath>

#include <gtest/gtest.h>

#include "Raster.h"

namespace {

using namespace assetgen;

double CoveredArea(const Image& img) {
    double area = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) area += img.At(x, y).a;
    return area;
}

TEST(Raster, AntiAliasedShapesCoverTheirArea) {
    struct Case {
        const char* what;
        Sdf shape;
        double area;
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"circle", Circle(32.3f, 31.7f, 20), pi * 400},
        {"small circle", Circle(10, 10, 2.5f), pi * 6.25},
        {"rectangle off the grid", RoundRect(10.25f, 12.5f, 50.75f, 40.5f, 0), 40.5 * 28},
        {"rounded rectangle", RoundRect(8, 8, 56, 40, 10), 48.0 * 32 - (4 - pi) * 100},
        {"triangle", Polygon({8, 56, 56, 56, 32, 8}), 0.5 * 48 * 48},
        {"ring of a subtraction", Subtract(Circle(32, 32, 24), Circle(32, 32, 12)), pi * (576 - 144)},
    };
    for (const Case& c : cases) {
        Image img(64, 64);
        Fill(img, c.shape, RectBox(0, 0, 64, 64), Color{0.2f, 0.4f, 0.6f, 1});
        EXPECT_NEAR(CoveredArea(img), c.area, c.area * 0.01 + 1) << c.what;
    }
}

TEST(Raster, BlendingKeepsStraightAlpha) {
    Image img(1, 1, {1, 1, 1, 0});
    img.Blend(0, 0, {1, 0, 0, 1}, 0.5f);
    // Over a fully transparent pixel the colour is the source's, not darkened.
    EXPECT_FLOAT_EQ(img.At(0, 0).r, 1);
    EXPECT_FLOAT_EQ(img.At(0, 0).g, 0);
    EXPECT_FLOAT_EQ(img.At(0, 0).a, 0.5f);
    img.Blend(0, 0, {0, 0, 1, 1}, 0.5f);
    EXPECT_FLOAT_EQ(img.At(0, 0).a, 0.75f);
    EXPECT_NEAR(img.At(0, 0).r, 1.0 / 3, 1e-6);
    EXPECT_NEAR(img.At(0, 0).b, 2.0 / 3, 1e-6);
    img.Blend(5, 5, {0, 0, 0, 1}, 1);  // outside: ignored, no crash
}

TEST(Raster, NoiseRepeatsAtItsPeriod) {
    for (int period : {1, 3, 8}) {
        for (float x : {0.0f, 0.37f, 2.5f, -1.25f})
            for (float y : {0.0f, 0.8f, 5.1f}) {
                EXPECT_FLOAT_EQ(Noise(x, y, 9, period, period), Noise(x + period, y, 9, period, period)) << period;
                EXPECT_FLOAT_EQ(Noise(x, y, 9, period, period), Noise(x, y - period, 9, period, period)) << period;
                EXPECT_NEAR(Fbm(x, y, 9, 4, period, period), Fbm(x + period, y + period, 9, 4, period, period), 1e-5)
                    << period;
            }
    }
    // Without a period it does not repeat, and different seeds differ.
    EXPECT_NE(Noise(0.5f, 0.5f, 9), Noise(8.5f, 0.5f, 9));
    EXPECT_NE(Noise(0.5f, 0.5f, 9), Noise(0.5f, 0.5f, 10));
}

TEST(Raster, HexColours) {
    const Color c = Hex("#E350E1");
    EXPECT_NEAR(c.r * 255, 0xE3, 1e-3);
    EXPECT_NEAR(c.g * 255, 0x50, 1e-3);
    EXPECT_NEAR(c.b * 255, 0xE1, 1e-3);
    for (const char* bad : {"", "#12345", "#12345g", "#1234567"}) {
        const Color m = Hex(bad);
        EXPECT_TRUE(m.r == 1 && m.g == 0 && m.b == 1) << bad << " should show as magenta";
    }
}

}  // namespace
