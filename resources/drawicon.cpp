// Draws Vantelo's icon and writes it as a Windows .ico file holding one 32-bit image per
// size (16, 32, 48 and 256 pixels): a blue tile with a switch turned on, a green track and
// a white knob at its right end. The shapes are described once, in fractions of the
// tile, and sampled 8 x 8 times per pixel, so that every size is drawn, not scaled.
// Usage: drawicon OUT.ico
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b, a;  // straight (not premultiplied) alpha, 0..1
};

// Paints `top` over `under`.
Colour over(Colour top, Colour under) {
    double a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Signed distance from (x, y) to a rectangle centred at (cx, cy) with half sizes (hx, hy)
// and corners rounded by `radius`: negative inside.
double roundedbox(double x, double y, double cx, double cy, double hx, double hy, double radius) {
    double qx = std::abs(x - cx) - (hx - radius);
    double qy = std::abs(y - cy) - (hy - radius);
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double circle(double x, double y, double cx, double cy, double radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// The icon at one point of the unit square (y downwards).
Colour sample(double x, double y) {
    Colour c{0, 0, 0, 0};
    // The tile, lighter at the top.
    if (roundedbox(x, y, 0.5, 0.5, 0.47, 0.47, 0.16) < 0) {
        double t = y;
        c = {0.16 - 0.06 * t, 0.42 - 0.16 * t, 0.78 - 0.22 * t, 1};
        // A thin darker rim that keeps the tile apart from a light background.
        if (roundedbox(x, y, 0.5, 0.5, 0.47, 0.47, 0.16) > -0.025) c = {0.06, 0.2, 0.42, 1};
    }
    // The switch's track, outlined in white, then its green inside.
    if (roundedbox(x, y, 0.5, 0.5, 0.38, 0.2, 0.2) < 0) c = over({1, 1, 1, 1}, c);
    if (roundedbox(x, y, 0.5, 0.5, 0.33, 0.15, 0.15) < 0) c = over({0.2, 0.78, 0.36, 1}, c);
    // The knob, turned on: at the right end, with a soft shadow to its left.
    if (circle(x, y, 0.66, 0.52, 0.155) < 0) c = over({0, 0, 0, 0.25}, c);
    if (circle(x, y, 0.68, 0.5, 0.15) < 0) c = over({1, 1, 1, 1}, c);
    return c;
}

// One size: rows top down, each pixel B, G, R, A bytes.
std::vector<std::uint8_t> draw(int size) {
    constexpr int grid = 8;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Averaged premultiplied, so that edge samples do not darken the colour.
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < grid; ++sy) {
                for (int sx = 0; sx < grid; ++sx) {
                    Colour c =
                        sample((px + (sx + 0.5) / grid) / size, (py + (sy + 0.5) / grid) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const double n = grid * grid;
            auto byte = [](double v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            p[3] = byte(a / n);
            if (a > 0) {
                p[0] = byte(b / a);
                p[1] = byte(g / a);
                p[2] = byte(r / a);
            }
        }
    }
    return pixels;
}

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// One icon image as Windows stores it: a BITMAPINFOHEADER of twice the height, the colour
// rows bottom up, then the 1-bit mask (set where the icon is transparent), rows padded to
// 32 bits.
std::string image(int size) {
    const std::vector<std::uint8_t> pixels = draw(size);
    const int maskrow = (size + 31) / 32 * 4;
    std::string out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size * 2));
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, 0);   // no compression
    put32(out, static_cast<std::uint32_t>(size * size * 4 + maskrow * size));
    for (int i = 0; i < 4; ++i) put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char*>(&pixels[static_cast<std::size_t>(y) * size * 4]),
                   static_cast<std::size_t>(size) * 4);
    for (int y = size - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(maskrow), '\0');
        for (int x = 0; x < size; ++x)
            if (pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        out += row;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawicon OUT.ico\n");
        return 2;
    }
    const int sizes[] = {16, 32, 48, 256};
    const int count = sizeof sizes / sizeof sizes[0];
    std::vector<std::string> images;
    for (int size : sizes) images.push_back(image(size));

    // ICONDIR, one ICONDIRENTRY per image, then the images.
    std::string out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, count);
    std::uint32_t offset = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        out += static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]);  // 0 stands for 256
        out += static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]);
        out += '\0';  // no palette
        out += '\0';
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<std::uint32_t>(images[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& i : images) out += i;

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "drawicon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
