// The look every picture shares: palette, outlined flat shapes, light, seeded noise, handwriting.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace art {

// A warm after-school palette; every picture picks from it so the set reads as one.
namespace colour {
inline const QColor ink{72, 50, 46};
inline const QColor cream{255, 246, 228};
inline const QColor sky_high{172, 160, 212};
inline const QColor sky_mid{248, 188, 156};
inline const QColor sky_low{255, 222, 172};
inline const QColor sun{255, 240, 200};
inline const QColor wall{250, 236, 212};
inline const QColor wall_shade{226, 206, 182};
inline const QColor roof{122, 96, 122};
inline const QColor glass{156, 174, 200};
inline const QColor glass_light{218, 228, 238};
inline const QColor leaf{134, 168, 100};
inline const QColor leaf_shade{104, 140, 84};
inline const QColor trunk{136, 94, 70};
inline const QColor sand{232, 198, 152};
inline const QColor sand_shade{214, 178, 132};
inline const QColor wood{214, 162, 106};
inline const QColor wood_dark{160, 108, 70};
inline const QColor skin{252, 220, 192};
inline const QColor blush{246, 162, 150};
inline const QColor hair{70, 50, 50};
inline const QColor gi{252, 250, 244};
inline const QColor gi_shade{222, 222, 230};
inline const QColor hakama{60, 62, 88};
inline const QColor red{222, 78, 70};
inline const QColor straw{230, 196, 116};
inline const QColor straw_shade{198, 160, 86};
inline const QColor rope{150, 96, 64};
}  // namespace colour

// Width of the soft outline at scene scale, in pixels.
inline constexpr qreal line_width = 2.2;

// A picture of the given size in picture pixels filled with one colour, in the format the game
// reads back. At `scale` 2 or 3 it holds that many pixels a side to each picture pixel, and a
// painter on it still draws in picture pixels: the same drawing code serves every scale.
QImage canvas(int width, int height, QColor fill, int scale = 1);

// A painter with antialiasing switched on; every picture is drawn through one.
void prepare(QPainter& painter);

// `colour` with its alpha set to `alpha` (0 to 1).
QColor with_alpha(QColor colour, qreal alpha);
// Mix of `a` and `b`, `t` = 0 gives `a`.
QColor mix(QColor a, QColor b, qreal t);

// Fills `path` flat and rings it with the soft outline.
void outlined(QPainter& painter, const QPainterPath& path, QColor fill, qreal line = line_width);
// Fills `path` flat, no outline (shades and highlights inside an outlined shape).
void flat(QPainter& painter, const QPainterPath& path, QColor fill);
// A round-capped stroke along `path`.
void stroke(QPainter& painter, const QPainterPath& path, QColor colour, qreal width);
// A round-capped limb from `a` to `b`, outlined.
void limb(QPainter& painter, QPointF a, QPointF b, qreal width, QColor fill, qreal line = line_width);
// An outlined ellipse.
void blob(QPainter& painter, QPointF centre, qreal rx, qreal ry, QColor fill, qreal line = line_width);

// Vertical colour stops over `rect`, positions from 0 (top) to 1 (bottom).
void vertical_gradient(QPainter& painter, const QRectF& rect,
                       std::initializer_list<std::pair<qreal, QColor>> stops);
// A soft round light fading out at `radius`.
void glow(QPainter& painter, QPointF centre, qreal radius, QColor colour, qreal strength);
// A fluffy cloud of overlapping round puffs, `width` wide, its flat base at `base`.
void cloud(QPainter& painter, QPointF base, qreal width, QColor colour, std::uint32_t seed);

// Deterministic randomness: the pictures must come out the same on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint32_t next();
    // Uniform in [lo, hi).
    double range(double lo, double hi);

private:
    std::uint64_t m_state;
};
// A fixed pseudo-random value in [0, 1) for a pixel, for grain that does not depend on drawing order.
double pixel_noise(int x, int y, std::uint32_t seed);

// How handwritten words are laid down.
struct Lettering {
    qreal size = 40;                // pixel size of the letters
    QColor fill = colour::ink;
    QColor halo = colour::cream;    // a soft edge so the words stand off any background
    qreal halo_width = 5;
    qreal tilt = 4;                 // degrees each letter may lean, picked per letter
    qreal bounce = 0.06;            // of `size`, how far each letter may leave the baseline
    qreal spacing = 0;              // extra pixels between letters
    std::uint32_t seed = 1;
};
// The outlines of `text` in the bundled handwriting font, starting at `origin` on the baseline.
// Stops the program if the font lacks a letter: no other font may stand in for it.
QPainterPath lettering_path(const QString& text, QPointF origin, const Lettering& style);
// Writes `text` and returns the area it covers.
QRectF write(QPainter& painter, const QString& text, QPointF origin, const Lettering& style);

}  // namespace art
