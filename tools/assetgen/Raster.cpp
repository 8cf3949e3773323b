/*
 * Draws shapes by sampling a distance function at pixel centres, turning the distance into
 * coverage and blending a paint's colour onto a float canvas. The shape and paint builders return
 * functions that hold their parameters by value, so they can be nested freely and outlive the
 * builder call. Shadow and Outline just derive a new distance function and pass it to Fill, which
 * writes through Image::Blend. Layers therefore stack in call order. Noise and Random use fixed
 * integer arithmetic, so the same seed repeats the same picture.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <stb/stb_image_write.h>

namespace assetgen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease and soft edges
// fade out gently.
float Smooth(float t) { return t * t * (3 - 2 * t); }

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The % operator keeps the sign of v, so a negative remainder is shifted up: with period 8, -1
// becomes 7. A period of 0 or less turns wrapping off.
int Wrap(int v, int period) {
    if (period <= 0) return v;
    const int m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace

Color Hex(const std::string& text, float alpha) {
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Checked before strtol, which would otherwise accept a sign or a 0x prefix and stop quietly
    // at a bad character.
    if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return {1, 0, 1, 1};
    const long value = std::strtol(digits.c_str(), nullptr, 16);
    return {((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f, alpha};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Above 1, the excess is the share of the way to white: 1.15 lifts a channel of 0.2 to 0.32, and 2
// or more gives white. Alpha is kept.
Color Shade(Color c, float factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    const float t = Clamp01(factor - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Image::Image(int width, int height, Color fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {}

void Image::Blend(int x, int y, Color c, float coverage) {
    // Pixels off the canvas are dropped here; Draw relies on this for its clipping.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float sa = Clamp01(c.a * coverage);
    // Leaving early also keeps oa above zero for the division below.
    if (sa <= 0) return;
    Color& d = At(x, y);
    const float da = d.a * (1 - sa);
    const float oa = sa + da;
    // Dividing by oa returns to straight alpha. Over a fully transparent pixel da is 0, so that
    // pixel's hidden colour does not bleed into the result.
    d = {(c.r * sa + d.r * da) / oa, (c.g * sa + d.g * da) / oa, (c.b * sa + d.b * da) / oa, oa};
}

std::vector<std::uint8_t> Image::Rgba8() const {
    std::vector<std::uint8_t> out(m_pixels.size() * 4);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const Color& c = m_pixels[i];
        out[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(Clamp01(c.r) * 255));
        out[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(Clamp01(c.g) * 255));
        out[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(Clamp01(c.b) * 255));
        out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(Clamp01(c.a) * 255));
    }
    return out;
}

bool Image::WritePng(const std::string& path) const {
    const std::vector<std::uint8_t> rgba = Rgba8();
    return stbi_write_png(path.c_str(), m_width, m_height, 4, rgba.data(), m_width * 4) != 0;
}

Image Image::Resized(int width, int height) const {
    Image out(width, height);
    const float sx = static_cast<float>(m_width) / width;
    const float sy = static_cast<float>(m_height) / height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sy);
        // Takes at least one source row, so enlarging repeats pixels instead of finding an empty
        // span. Shrinking 10 rows to 4 averages rows in groups of 2, 3, 2 and 3.
        const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sx);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            // Average premultiplied so transparent pixels do not darken the edges.
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int v = y0; v < std::min(y1, m_height); ++v)
                for (int u = x0; u < std::min(x1, m_width); ++u) {
                    const Color& c = At(u, v);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                    ++n;
                }
            if (n == 0) continue;
            // Colour is divided by the summed alpha, but alpha by the pixel count: opaque red
            // beside a clear pixel gives pure red at alpha 0.5.
            out.At(x, y) = a > 0 ? Color{r / a, g / a, b / a, a / n} : Color{1, 1, 1, 0};
        }
    }
    return out;
}

void Image::Draw(const Image& src, int x, int y) {
    for (int v = 0; v < src.Height(); ++v)
        for (int u = 0; u < src.Width(); ++u) Blend(x + u, y + v, src.At(u, v), 1);
}

void Fill(Image& img, const Sdf& shape, Box bounds, const Paint& paint, float feather) {
    // The box is not grown by the feather, so a caller's box that is too tight cuts a soft edge
    // off straight.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0)));
    const int x1 = std::min(img.Width(), static_cast<int>(std::ceil(bounds.x1)) + 1);
    const int y1 = std::min(img.Height(), static_cast<int>(std::ceil(bounds.y1)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = shape(px, py);
            // Coverage falls from 1 at feather pixels inside the edge, through 0.5 on it, to 0 at
            // feather pixels outside. The feather must be above 0, as it is the divisor.
            const float coverage = Clamp01((feather - d) / (2 * feather));
            if (coverage > 0) img.Blend(x, y, paint(px, py), feather > 0.5f ? Smooth(coverage) : coverage);
        }
}

void Fill(Image& img, const Sdf& shape, Box bounds, Color color, float feather) {
    Fill(img, shape, bounds, Solid(color), feather);
}

// The box moves with the shape and grows by the softness so the blur is not cut. The whole
// silhouette is filled, not just a rim, so draw the shadow before its shape.
void Shadow(Image& img, const Sdf& shape, Box bounds, float dx, float dy, float softness, Color color) {
    const Box moved{bounds.x0 + dx - softness, bounds.y0 + dy - softness, bounds.x1 + dx + softness,
                    bounds.y1 + dy + softness};
    Fill(img, Translate(shape, dx, dy), moved, color, std::max(softness, 0.5f));
}

void Outline(Image& img, const Sdf& shape, Box bounds, float width, Color color) {
    // The ring straddles the edge: a width of 3 reaches 1.5 pixels to either side, and the bounds
    // need room for the outer half.
    const float half = width / 2;
    Fill(
        img, [shape, half](float x, float y) { return std::fabs(shape(x, y)) - half; }, bounds, color);
}

Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: exact on the axes, close enough elsewhere for shapes this round.
    return [=](float x, float y) {
        const float u = (x - cx) / rx, v = (y - cy) / ry;
        // k is 1 on the edge; dividing k - 1 by the gradient's length converts it to pixels. With
        // radii 10 and 5, a point 12 along x gives 0.2 / 0.1 = 2.
        const float k = std::hypot(u, v);
        // The gradient is undefined at the centre, where the nearest edge is the shorter radius
        // away.
        if (k == 0) return -std::min(rx, ry);
        const float gu = u / (rx * k), gv = v / (ry * k);
        return (k - 1) / std::hypot(gu, gv);
    };
}

Sdf RoundRect(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // A radius larger than half a side is cut down, which turns the bar into a pill.
    const float r = std::min({radius, hx, hy});
    return [=](float x, float y) {
        // Measures from an inner rectangle shrunk by r. For a 10 by 10 square with r = 2, the
        // point (5, 9) gives qx = -3 and qy = 1, so 1 - 2 = -1: one pixel inside.
        const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Sdf Capsule(float ax, float ay, float bx, float by, float radius) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
        const float len2 = vx * vx + vy * vy;
        // Clamping the projection to the segment makes the round ends; a segment of zero length
        // becomes a circle.
        const float h = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - vx * h, py - vy * h) - radius;
    };
}

Sdf Polygon(std::vector<float> xy) {
    return [xy = std::move(xy)](float x, float y) {
        const std::size_t n = xy.size() / 2;
        float best = 1e30f;
        bool inside = false;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            const float len2 = ex * ex + ey * ey;
            const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(wx - ex * h, wy - ey * h));
            // Each edge crossed to the right of the point flips the state. The first test rejects
            // horizontal edges, so the division is not by zero, and counts a shared corner once.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    // Negating b turns its inside into outside: with a = -5 and b = -2 the result is 2, in the
    // hole.
    return [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Translate(Sdf s, float dx, float dy) {
    return [s, dx, dy](float x, float y) { return s(x - dx, y - dy); };
}

Box CircleBox(float cx, float cy, float r, float margin) {
    return {cx - r - margin, cy - r - margin, cx + r + margin, cy + r + margin};
}
Box RectBox(float x0, float y0, float x1, float y1, float margin) {
    return {x0 - margin, y0 - margin, x1 + margin, y1 + margin};
}
Box FullBox(const Image& img) { return {0, 0, static_cast<float>(img.Width()), static_cast<float>(img.Height())}; }

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint LinearGradient(float x0, float y0, Color c0, float x1, float y1, Color c1) {
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor avoids dividing by zero when both ends coincide; the paint is then c0 throughout.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) { return Mix(c0, c1, Clamp01(((x - x0) * dx + (y - y0) * dy) / len2)); };
}

Paint RadialGradient(float cx, float cy, float r, Color inner, Color outer) {
    return [=](float x, float y) { return Mix(inner, outer, Clamp01(std::hypot(x - cx, y - cy) / r)); };
}

float Noise(float x, float y, std::uint32_t seed, int period, int periodY) {
    // Floor rather than a plain cast, which would round -0.3 to cell 0 instead of -1.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    auto corner = [&](int cx, int cy) {
        return (Hash(Wrap(cx, period), Wrap(cy, periodY), seed) & 0xFFFFFF) / 16777215.0f;
    };
    const float a = corner(ix, iy), b = corner(ix + 1, iy);
    const float c = corner(ix, iy + 1), d = corner(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves, int period, int periodY) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed so the layers do not repeat one lattice. Dividing by norm,
        // 0.875 for three octaves, brings the sum back to 0..1; at least one octave is needed.
        sum += amp * Noise(x, y, seed + static_cast<std::uint32_t>(o) * 101u, period, periodY);
        norm += amp;
        x *= 2;
        y *= 2;
        period *= 2;
        periodY *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

Random::Random(std::uint64_t seed) : m_state(seed * 6364136223846793005ULL + 1442695040888963407ULL) { Next(); }

std::uint32_t Random::Next() {
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0, since a shift by the full width is
    // undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Uses one Next per call, so adding or removing a draw changes the values that follow. Rounding to
// float lets hi itself come out.
float Random::Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() / 4294967296.0f); }

// Needs lo <= hi; with hi = lo - 1 the modulus would be zero.
int Random::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }

}  // namespace assetgen
