// Raster: a small RGBA float canvas with anti-aliased shapes drawn from signed distance
// functions, gradients, soft shadows and value noise. Enough to draw flat, clean game art.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) alpha, every channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "rrggbb"; anything malformed gives opaque magenta so that it shows.
Color Hex(const std::string& text, float alpha = 1.0f);
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // factor < 1 darkens, > 1 lightens towards white
Color WithAlpha(Color c, float alpha);

// Axis-aligned bounds in pixels, used to limit the work of a fill.
struct Box {
    float x0, y0, x1, y1;
};

// Negative inside, positive outside, in pixels.
using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = {1, 1, 1, 0});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Color& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    const Color& At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

    // Source-over of c with its alpha scaled by coverage (0..1).
    void Blend(int x, int y, Color c, float coverage);

    // 8-bit RGBA rows, top row first.
    std::vector<std::uint8_t> Rgba8() const;
    bool WritePng(const std::string& path) const;

    // Box-filtered copy scaled to the given size.
    Image Resized(int width, int height) const;
    // Draws src with its top-left corner at (x, y), clipped to this image.
    void Draw(const Image& src, int x, int y);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

// Fills the shape; the edge is smoothed over `feather` pixels (0.5 gives crisp anti-aliasing,
// larger values give a soft edge).
void Fill(Image& img, const Sdf& shape, Box bounds, const Paint& paint, float feather = 0.5f);
void Fill(Image& img, const Sdf& shape, Box bounds, Color color, float feather = 0.5f);
// A soft shadow of the shape, offset by (dx, dy) and blurred over `softness` pixels.
void Shadow(Image& img, const Sdf& shape, Box bounds, float dx, float dy, float softness, Color color);
// A ring along the shape's edge, `width` pixels wide.
void Outline(Image& img, const Sdf& shape, Box bounds, float width, Color color);

// Shapes.
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf RoundRect(float x0, float y0, float x1, float y1, float radius);
Sdf Capsule(float ax, float ay, float bx, float by, float radius);
Sdf Polygon(std::vector<float> xy);  // x0, y0, x1, y1, ... any simple polygon
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Translate(Sdf s, float dx, float dy);

// Bounds of a circle or rectangle, grown by a margin for shadows and feathering.
Box CircleBox(float cx, float cy, float r, float margin = 2);
Box RectBox(float x0, float y0, float x1, float y1, float margin = 2);
Box FullBox(const Image& img);

// Paints.
Paint Solid(Color c);
Paint LinearGradient(float x0, float y0, Color c0, float x1, float y1, Color c1);
Paint RadialGradient(float cx, float cy, float r, Color inner, Color outer);

// Value noise in 0..1, smooth, repeating every `period` cells in x (0: no repeat) and
// `periodY` cells in y; fully determined by the seed.
float Noise(float x, float y, std::uint32_t seed, int period = 0, int periodY = 0);
// Several octaves of Noise; the periods double with every octave so repetition is kept.
float Fbm(float x, float y, std::uint32_t seed, int octaves, int period = 0, int periodY = 0);

// A small deterministic generator (PCG32); the standard distributions are not portable.
class Random {
public:
    explicit Random(std::uint64_t seed);
    std::uint32_t Next();
    float Uniform(float lo = 0, float hi = 1);
    int Int(int lo, int hi);  // inclusive

private:
    std::uint64_t m_state;
};

}  // namespace assetgen
