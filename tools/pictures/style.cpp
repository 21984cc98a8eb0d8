// The shared look: outlined flat shapes, gradients, light, noise and handwritten words.
#include "tools/pictures/style.h"

#include <QByteArray>
#include <QFile>
#include <QRadialGradient>
#include <QLinearGradient>
#include <QRawFont>
#include <QTransform>

#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>

// Q_INIT_RESOURCE must expand outside any namespace, so it sits in this file-level function. The
// font loader calls it before opening the ":/" path.
static void init_font_resource() { Q_INIT_RESOURCE(picture_fonts); }

namespace art {

QImage canvas(int width, int height, QColor fill, int scale)
{
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    // A painter on the image then draws in picture pixels, `scale` image pixels to each.
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// `colour` arrives as a copy, so the caller's colour keeps its own alpha.
QColor with_alpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QColor mix(QColor a, QColor b, qreal t)
{
    // Each channel, alpha included, moves linearly from `a` to `b` and is rounded: 0 and 255 at t
    // 0.5 give lround(127.5) = 128.
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

// Round caps and joins give strokes and outlines soft ends and corners.
static QPen round_pen(QColor colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void outlined(QPainter& painter, const QPainterPath& path, QColor fill, qreal line)
{
    // save/restore keep this pen and brush from leaking into the caller's painter.
    painter.save();
    painter.setPen(round_pen(colour::ink, line));
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}

void flat(QPainter& painter, const QPainterPath& path, QColor fill)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}

void stroke(QPainter& painter, const QPainterPath& path, QColor colour, qreal width)
{
    painter.save();
    painter.setPen(round_pen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void limb(QPainter& painter, QPointF a, QPointF b, qreal width, QColor fill, qreal line)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    stroke(painter, path, colour::ink, width + 2 * line);
    stroke(painter, path, fill, width);
}

void blob(QPainter& painter, QPointF centre, qreal rx, qreal ry, QColor fill, qreal line)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    outlined(painter, path, fill, line);
}

void vertical_gradient(QPainter& painter, const QRectF& rect,
                       std::initializer_list<std::pair<qreal, QColor>> stops)
{
    // The gradient runs from the rectangle's top to its bottom, so stop positions are fractions of
    // its height.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    for (const auto& [at, colour] : stops) gradient.setColorAt(at, colour);
    painter.fillRect(rect, gradient);
}

void glow(QPainter& painter, QPointF centre, qreal radius, QColor colour, qreal strength)
{
    QRadialGradient gradient(centre, radius);
    // Alpha falls from `strength` at the centre to 45% of it at 0.45 of the radius, then to zero
    // at the edge. Strength 0.9 gives 0.9, 0.405 and 0.
    gradient.setColorAt(0, with_alpha(colour, strength));
    gradient.setColorAt(0.45, with_alpha(colour, strength * 0.45));
    gradient.setColorAt(1, with_alpha(colour, 0));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void cloud(QPainter& painter, QPointF base, qreal width, QColor colour, std::uint32_t seed)
{
    Noise noise(seed);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // One puff per 40 pixels of width plus four: a 200-wide cloud has 9, their centres at the
    // middles of 9 equal slices.
    const int puffs = 4 + static_cast<int>(width / 40);
    for (int i = 0; i < puffs; ++i) {
        const qreal t = (i + 0.5) / puffs;
        const qreal x = base.x() + width * t;
        // Taller in the middle, as clouds grow.
        const qreal r = width * (0.09 + 0.1 * std::sin(t * std::numbers::pi)) * noise.range(0.85, 1.15);
        path.addEllipse(QPointF(x, base.y() - r * 0.55), r, r * 0.8);
    }
    // A low rounded bar along the base flattens the bottom under the puffs.
    path.addRoundedRect(QRectF(base.x() + width * 0.05, base.y() - width * 0.08, width * 0.9,
                               width * 0.08),
                        width * 0.04, width * 0.04);
    // simplified() merges the overlapping puffs and bar into one outline before the flat fill.
    flat(painter, path.simplified(), colour);
}

std::uint32_t Noise::next()
{
    // splitmix64: tiny, fast, the same everywhere.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

double Noise::range(double lo, double hi)
{
    // Dividing by 2^32 maps next() into [0, 1): a draw of 2^31 lands at the midpoint of lo and hi.
    return lo + (hi - lo) * (next() / 4294967296.0);
}

double pixel_noise(int x, int y, std::uint32_t seed)
{
    // A stateless hash of x, y and seed. The same pixel always gets the same value, whatever order
    // pixels are drawn in.
    std::uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h / 4294967296.0;
}

// The handwriting font, loaded once from the generator's own resources at a large size;
// letters are scaled as outlines, so no hinting or system font takes part.
static const QRawFont& handwriting_font()
{
    // A function-local static, built once on first use; later calls share it. A missing or
    // unreadable font stops the program rather than letting another font stand in.
    static const QRawFont font = [] {
        init_font_resource();
        QFile file(":/picture-fonts/KleeOne-SemiBold-kana.ttf");
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "pictures: the handwriting font is missing from the resources\n");
            std::abort();
        }
        // Outlines come at pixel size 100; lettering_path scales them to each style's size.
        QRawFont raw(file.readAll(), 100, QFont::PreferNoHinting);
        if (!raw.isValid()) {
            std::fprintf(stderr, "pictures: the handwriting font does not load\n");
            std::abort();
        }
        return raw;
    }();
    return font;
}

QPainterPath lettering_path(const QString& text, QPointF origin, const Lettering& style)
{
    const QRawFont& font = handwriting_font();
    // Size 40 scales the 100-pixel outlines by 0.4.
    const qreal scale = style.size / font.pixelSize();
    // Each letter takes exactly two draws, tilt then lift. The same text and style therefore give
    // the same path every time, which lets callers measure a text and then write it.
    Noise noise(style.seed);
    QPainterPath result;
    qreal pen_x = origin.x();
    for (const QChar letter : text) {
        if (!font.supportsCharacter(letter)) {
            std::fprintf(stderr, "pictures: the handwriting font has no letter U+%04X\n",
                         static_cast<unsigned>(letter.unicode()));
            std::abort();
        }
        const QList<quint32> glyphs = font.glyphIndexesForString(QString(letter));
        const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        // Only the first glyph's advance moves the pen. A letter with no glyphs advances nothing.
        const qreal advance = advances.isEmpty() ? 0 : advances.front().x() * scale;
        const qreal tilt = noise.range(-style.tilt, style.tilt);
        const qreal lift = noise.range(-style.bounce, style.bounce) * style.size;
        // Each letter leans about its own middle, as a hand would write it.
        QTransform place;
        // Read bottom to top: scale the glyph, move it left by half its advance and down 0.35
        // size, rotate, then place it. The pivot sits half an advance right of the pen and 0.35
        // size above the baseline, 14 pixels up at size 40.
        place.translate(pen_x + advance / 2, origin.y() + lift - style.size * 0.35);
        place.rotate(tilt);
        place.translate(-advance / 2, style.size * 0.35);
        place.scale(scale, scale);
        for (const quint32 glyph : glyphs) result.addPath(place.map(font.pathForGlyph(glyph)));
        // A negative spacing draws letters closer together, as the splash title does with -2.
        pen_x += advance + style.spacing;
    }
    // Winding fill keeps overlapping letters and glyph parts from cutting holes in each other.
    result.setFillRule(Qt::WindingFill);
    return result;
}

QRectF write(QPainter& painter, const QString& text, QPointF origin, const Lettering& style)
{
    const QPainterPath path = lettering_path(text, origin, style);
    // The halo stroke is twice halo_width wide and centred on the outlines, so it reaches
    // halo_width beyond them. Its brush fills the inside, and the flat fill then covers the
    // inside.
    if (style.halo_width > 0) {
        painter.save();
        painter.setPen(round_pen(style.halo, style.halo_width * 2));
        painter.setBrush(style.halo);
        painter.drawPath(path);
        painter.restore();
    }
    flat(painter, path, style.fill);
    // The path bounds are widened by the halo on every side, so the area covers what was actually
    // painted.
    return path.boundingRect().adjusted(-style.halo_width, -style.halo_width, style.halo_width,
                                        style.halo_width);
}

}  // namespace art
