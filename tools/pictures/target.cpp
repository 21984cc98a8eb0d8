// The target the player shoots at. Its black and white pixels decide hits, so every pixel
// of the 1x picture is set by an explicit rule here rather than by antialiased painting; the
// larger scales sample the same rules finely and keep the 1x colours at each pixel's centre.
#include "tools/pictures/art.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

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

// The shapes below take picture pixel coordinates in which pixel (x, y) of the 1x picture
// has its centre at (x, y). Fed whole numbers they decide the 1x picture pixel by pixel; fed
// any point they give the same shapes drawn smooth, for the larger scales.
double ellipse_distance(double x, double y)
{
    const double dx = (x - centre_x) / half_width, dy = (y - centre_y) / half_height;
    return dx * dx + dy * dy;
}

bool painted(double x, double y) { return ellipse_distance(x, y) <= painted_limit; }

bool on_rim(double x, double y)
{
    return painted(x, y) &&
           (!painted(x - 1, y) || !painted(x + 1, y) || !painted(x, y - 1) || !painted(x, y + 1));
}

bool in_disc(double x, double y)
{
    const double dx = x - disc_x, dy = y - disc_y;
    return dx * dx + dy * dy <= disc_radius * disc_radius;
}

// The earthen wall behind the target: brown, darker toward the ground, with a little grain.
QColor ground(double y, double grain)
{
    const double t = y / double(scene_height - 1);
    auto channel = [&](double top, double bottom) {
        return std::clamp(static_cast<int>(std::lround(top + (bottom - top) * t + grain)), 1, 254);
    };
    return QColor(channel(175, 120), channel(120, 71), channel(64, 15));
}

double grain(int x, int y, int scale) { return (pixel_noise(x, y, 0x6d61746f + scale - 1) - 0.5) * 9; }

// The colour at a point, `wall` being the wall's colour there.
QRgb target_colour(double x, double y, QColor wall)
{
    if (painted(x, y)) return on_rim(x, y) || in_disc(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    if ((on_rim(x, y - 1) || on_rim(x, y + 1)) && ellipse_distance(x, y) <= shadow_limit) {
        // Darkest nearest the rim; never quite black, so it stays part of the wall.
        const double t = (ellipse_distance(x, y) - painted_limit) / (shadow_limit - painted_limit);
        const double keep = 0.12 + 0.16 * t;
        return qRgb(static_cast<int>(wall.red() * keep) + 1, static_cast<int>(wall.green() * keep) + 1,
                    static_cast<int>(wall.blue() * keep) + 1);
    }
    return wall.rgb();
}

bool judged(QRgb colour) { return colour == qRgb(0, 0, 0) || colour == qRgb(255, 255, 255); }

QImage draw_target_at_1x()
{
    QImage image(scene_width, scene_height, QImage::Format_RGB32);
    for (int y = 0; y < scene_height; ++y) {
        for (int x = 0; x < scene_width; ++x)
            image.setPixel(x, y, target_colour(x, y, ground(y, grain(x, y, 1))));
    }
    return image;
}

// The shapes as signed distances in picture pixels, negative inside: the painted ellipse, the
// rim's inner edge (inside when all four neighbours are painted, as on_rim() asks) and the
// centre disc. Their signs at whole numbers are the 1x rules exactly.
struct Edges {
    double painted, inner, disc;
};

double outside_painted(double x, double y) { return (std::sqrt(ellipse_distance(x, y)) - std::sqrt(painted_limit)) * 37; }

Edges edges_at(double x, double y)
{
    const double inner = std::max({outside_painted(x - 1, y), outside_painted(x + 1, y),
                                   outside_painted(x, y - 1), outside_painted(x, y + 1)});
    return {outside_painted(x, y), inner, std::hypot(x - disc_x, y - disc_y) - disc_radius};
}

// How far from a 1x pixel's centre an edge must stay, in picture pixels, so that the image
// pixels around the centre show the colour the rules read there.
constexpr double centre_margin = 0.35;

// Shifts for the edges at each 1x pixel centre that bring any edge passing closer than the
// margin out to it, on the side the 1x picture has. Spread between centres bilinearly, they
// bend an edge only near the centre it must clear.
struct Shifts {
    std::vector<Edges> at = std::vector<Edges>(scene_width * scene_height, Edges{0, 0, 0});

    Shifts()
    {
        const auto away = [](double value, bool inside) {
            return inside ? std::min(0.0, -centre_margin - value) : std::max(0.0, centre_margin - value);
        };
        for (int y = 0; y < scene_height; ++y) {
            for (int x = 0; x < scene_width; ++x) {
                const Edges e = edges_at(x, y);
                Edges& shift = at[y * scene_width + x];
                if (!painted(x, y)) {
                    shift.painted = away(e.painted, false);
                } else if (on_rim(x, y)) {
                    shift.painted = away(e.painted, true);
                    shift.inner = away(e.inner, false);
                } else if (in_disc(x, y)) {
                    shift.inner = away(e.inner, true);
                    shift.disc = away(e.disc, true);
                } else {
                    shift.painted = away(e.painted, true);
                    shift.inner = away(e.inner, true);
                    shift.disc = away(e.disc, false);
                }
            }
        }
    }

    Edges between(double x, double y) const
    {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        Edges sum{0, 0, 0};
        for (const auto& [dx, dy, w] : {std::tuple{0, 0, (1 - fx) * (1 - fy)}, std::tuple{1, 0, fx * (1 - fy)},
                                        std::tuple{0, 1, (1 - fx) * fy}, std::tuple{1, 1, fx * fy}}) {
            const int cx = std::clamp(x0 + dx, 0, scene_width - 1), cy = std::clamp(y0 + dy, 0, scene_height - 1);
            const Edges& e = at[cy * scene_width + cx];
            sum.painted += e.painted * w;
            sum.inner += e.inner * w;
            sum.disc += e.disc * w;
        }
        return sum;
    }
};

// The colour at a point of the smooth target: the shapes with their edges bent clear of the
// 1x centres, and the rim's dark edge on the wall as at 1x.
QRgb smooth_colour(const Shifts& shifts, double x, double y, QColor wall)
{
    const Edges e = edges_at(x, y), shift = shifts.between(x, y);
    if (e.painted + shift.painted <= 0)
        return e.inner + shift.inner > 0 || e.disc + shift.disc <= 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    return target_colour(x, y, wall) == qRgb(0, 0, 0) || target_colour(x, y, wall) == qRgb(255, 255, 255)
               ? wall.rgb()
               : target_colour(x, y, wall);
}

// The same target at a larger scale: each image pixel the average of a grid of samples of the
// same shapes, so the edges come out smooth, with every edge kept clear of the 1x pixel
// centres. Then every 1x pixel that reads black or white gets its exact colour in the image
// pixel holding its centre: where the player sees the aim fall on black or white, the shot is
// judged black or white.
QImage draw_target_smooth(int scale)
{
    QImage image(scene_width * scale, scene_height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    static const Shifts shifts;
    constexpr int samples = 4;
    // Shapes reach no further than this from the target's centre (in picture pixels).
    const auto near_target = [](double x, double y) { return std::abs(x - centre_x) < 42 && std::abs(y - centre_y) < 41; };
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            const double cx = (px + 0.5) / scale - 0.5, cy = (py + 0.5) / scale - 0.5;
            const QColor wall = ground(cy, grain(px, py, scale));
            if (!near_target(cx, cy)) {
                image.setPixel(px, py, wall.rgb());
                continue;
            }
            int sum[3] = {0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const QRgb c = smooth_colour(shifts, (px + (sx + 0.5) / samples) / scale - 0.5,
                                                 (py + (sy + 0.5) / samples) / scale - 0.5, wall);
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                }
            }
            constexpr int n = samples * samples;
            image.setPixel(px, py, qRgb((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n));
        }
    }
    const QImage judge = draw_target_at_1x();
    for (int y = 0; y < scene_height; ++y) {
        for (int x = 0; x < scene_width; ++x) {
            const QRgb colour = judge.pixel(x, y);  // opaque, as qRgb() makes them
            if (!judged(colour)) continue;
            image.setPixel(centre_pixel(x, y, scale), colour);
        }
    }
    return image;
}

}  // namespace

QImage draw_target(int, int scale) { return scale == 1 ? draw_target_at_1x() : draw_target_smooth(scale); }

}  // namespace art
