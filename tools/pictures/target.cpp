// The target the player shoots at. Its black and white pixels decide hits, so every pixel
// is set by an explicit rule here rather than by antialiased painting.
#include "tools/pictures/art.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The outline ellipse through the pixel centres of its outermost pixels.
constexpr double centre_x = 189.5, centre_y = 137.5, half_width = 37.5, half_height = 36.5;
// Pixel centres up to this (squared, normalised) distance belong to the painted target: the
// ellipse widened by about half a pixel, the outer edge of a one-pixel pen drawn on it.
// This gives 4444 pixels, 212 of them on the rim.
constexpr double painted_limit = 1.0322;
// Pixels just beyond the rim, above or below it, darkened as a pen's soft edge would;
// this limit picks the 112 nearest to the curve.
constexpr double shadow_limit = 1.0646;
// The black centre: the pixel centres within this circle, 567 pixels.
constexpr double disc_x = 189.1, disc_y = 138.1, disc_radius = 13.45;

double ellipse_distance(int x, int y)
{
    const double dx = (x - centre_x) / half_width, dy = (y - centre_y) / half_height;
    return dx * dx + dy * dy;
}

bool painted(int x, int y) { return ellipse_distance(x, y) <= painted_limit; }

bool on_rim(int x, int y)
{
    return painted(x, y) &&
           (!painted(x - 1, y) || !painted(x + 1, y) || !painted(x, y - 1) || !painted(x, y + 1));
}

bool in_disc(int x, int y)
{
    const double dx = x - disc_x, dy = y - disc_y;
    return dx * dx + dy * dy <= disc_radius * disc_radius;
}

// The earthen wall behind the target: brown, darker toward the ground, with a little grain.
QColor ground(int x, int y)
{
    const double t = y / double(scene_height - 1);
    const double grain = (pixel_noise(x, y, 0x6d61746f) - 0.5) * 9;
    auto channel = [&](double top, double bottom) {
        return std::clamp(static_cast<int>(std::lround(top + (bottom - top) * t + grain)), 1, 254);
    };
    return QColor(channel(175, 120), channel(120, 71), channel(64, 15));
}

}  // namespace

QImage draw_target(int)
{
    QImage image(scene_width, scene_height, QImage::Format_RGB32);
    for (int y = 0; y < scene_height; ++y) {
        for (int x = 0; x < scene_width; ++x) {
            QRgb colour = ground(x, y).rgb();
            if (painted(x, y)) {
                colour = on_rim(x, y) || in_disc(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            } else if ((on_rim(x, y - 1) || on_rim(x, y + 1)) &&
                       ellipse_distance(x, y) <= shadow_limit) {
                // Darkest nearest the rim; never quite black, so it stays part of the wall.
                const double t = (ellipse_distance(x, y) - painted_limit) / (shadow_limit - painted_limit);
                const double keep = 0.12 + 0.16 * t;
                const QColor wall = ground(x, y);
                colour = qRgb(static_cast<int>(wall.red() * keep) + 1,
                              static_cast<int>(wall.green() * keep) + 1,
                              static_cast<int>(wall.blue() * keep) + 1);
            }
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

}  // namespace art
