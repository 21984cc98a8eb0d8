// The maker's credit picture, the club emblem it carries, and the desktop icon made from it.
#include "tools/pictures/art.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QBuffer>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace art {

namespace {

// Picture size in picture pixels. canvas() multiplies both sides by the scale, so every coordinate
// below stays in picture pixels at any scale.
constexpr int splash_width = 701, splash_height = 310;
// The splash window shows the top 305 rows only.
constexpr int splash_visible = 305;

// Draws one pink petal `size` from its centre to its lower tip, turned `angle` degrees about `at`.
// The two cubics mirror each other across the vertical axis, from the tip at (0, size) to a notch
// at (0, -0.6 size) and back. save/restore keeps the translation and rotation out of later
// drawing.
void draw_petal(QPainter& painter, QPointF at, qreal size, qreal angle)
{
    painter.save();
    painter.translate(at);
    painter.rotate(angle);
    QPainterPath petal;
    petal.moveTo(0, size);
    petal.cubicTo(-size, size * 0.2, -size * 0.6, -size, 0, -size * 0.6);
    petal.cubicTo(size * 0.6, -size, size, size * 0.2, 0, size);
    flat(painter, petal, QColor(248, 186, 196));
    painter.restore();
}

}  // namespace

void draw_emblem(QPainter& painter, QPointF centre, qreal radius, bool detail)
{
    // Outline width grows by one pixel per 28 of radius and never drops below 1: radius 112 gives
    // 4, and a 16-pixel icon's radius of 7.36 gives 1.
    const qreal line = std::max(1.0, radius / 28);
    // A ringed target in a wooden hoop.
    blob(painter, centre, radius, radius, colour::wood, line);
    // `r` is a fraction of the emblem's radius.
    struct Ring {
        qreal r;
        QColor colour;
    };
    const QColor dark = QColor(52, 40, 40);
    // Small icons keep only the rings that stay apart at a few pixels.
    const std::vector<Ring> rings =
        detail ? std::vector<Ring>{{0.9, dark}, {0.74, colour::cream}, {0.6, dark}, {0.5, colour::cream},
                                   {0.33, dark}, {0.22, colour::cream}, {0.12, colour::red}}
               : std::vector<Ring>{{0.86, dark}, {0.66, colour::cream}, {0.46, dark}, {0.24, colour::red}};
    // Discs are filled from largest to smallest, each covering the middle of the one before. What
    // shows is a band between each radius and the next, so the lists must stay in falling order.
    for (const Ring& ring : rings) {
        QPainterPath disc;
        disc.addEllipse(centre, radius * ring.r, radius * ring.r);
        flat(painter, disc, ring.colour);
    }
    // A faint highlight on the left side. arcTo draws a line from the point beside the arc's
    // start, then an arc from 170 to 225 degrees on a circle of 0.82 radius.
    if (detail) {
        QPainterPath gleam;
        gleam.moveTo(centre + QPointF(-radius * 0.8, -radius * 0.15));
        gleam.arcTo(QRectF(centre - QPointF(radius * 0.82, radius * 0.82), QSizeF(radius * 1.64, radius * 1.64)),
                    170, 55);
        stroke(painter, gleam, with_alpha(Qt::white, 0.35), radius * 0.05);
    }
}

// Layers go down in painting order, each covering the ones before: background, glow, petals,
// emblem shadow, emblem, arrow, name, underline, credit.
QImage draw_splash(int, int scale)
{
    QImage image = canvas(splash_width, splash_height, colour::cream, scale);
    QPainter painter(&image);
    prepare(painter);
    vertical_gradient(painter, QRectF(0, 0, splash_width, splash_visible),
                      {{0, QColor(255, 242, 224)}, {0.6, QColor(253, 222, 190)}, {1, QColor(246, 190, 160)}});
    // The hidden rows below the visible band take the gradient's last colour, so they continue its
    // bottom edge.
    painter.fillRect(QRectF(0, splash_visible, splash_width, splash_height - splash_visible), QColor(246, 190, 160));
    glow(painter, QPointF(176, 150), 190, colour::sun, 0.9);

    // A fixed seed gives the same 26 petals at every scale and on every run. Petals stay at least
    // 10 rows above the hidden strip.
    Noise noise(77);
    for (int i = 0; i < 26; ++i)
        draw_petal(painter, QPointF(noise.range(0, splash_width), noise.range(0, splash_visible - 10)),
                   noise.range(4, 8), noise.range(0, 360));

    const QPointF centre(176, 150);
    QPainterPath shadow;
    // The shadow is the emblem's disc moved 8 right and 10 down, so it shows only at the lower
    // right.
    shadow.addEllipse(centre + QPointF(8, 10), 112, 112);
    flat(painter, shadow, with_alpha(QColor(190, 120, 90), 0.25));
    draw_emblem(painter, centre, 112, true);
    draw_arrow(painter, centre + QPointF(-100, -118), centre + QPointF(10, -6), 1.6, false);

    Lettering title;
    title.size = 100;
    title.tilt = 3;
    title.bounce = 0.03;
    title.halo_width = 7;
    title.spacing = -2;
    title.seed = 8;
    // Fit the name between the emblem and the right edge.
    const QString name = QStringLiteral("Zanmato");
    // The name starts at x 330 and keeps 28 pixels from the right edge: 701 - 330 - 28 = 343
    // pixels of room.
    const qreal room = splash_width - 330 - 28;
    // Measures the name at size 100, then scales the size by room over width. A measured width of
    // 400 gives size 85.75. Per-letter tilt means the written width is close to 343 but not exact.
    title.size *= room / lettering_path(name, QPointF(0, 0), title).boundingRect().width();
    // The returned area includes the 7-pixel halo on every side.
    const QRectF title_area = write(painter, name, QPointF(330, 170), title);
    // A brush stroke under the name.
    QPainterPath brush;
    brush.moveTo(title_area.left() + 10, 206);
    brush.cubicTo(title_area.left() + 120, 196, title_area.right() - 120, 214, title_area.right() - 6, 200);
    stroke(painter, brush, colour::red, 7);

    Lettering credit;
    credit.size = 26;
    credit.tilt = 1.5;
    credit.bounce = 0.02;
    credit.fill = QColor(150, 92, 80);
    credit.halo_width = 3;
    credit.seed = 9;
    // The credit line ends under the end of the name.
    const QString line = QStringLiteral("presented by Ombrelune");
    // The credit is measured first so it can be right-aligned: its right end sits 12 pixels inside
    // the name's area.
    const qreal credit_width = lettering_path(line, QPointF(0, 0), credit).boundingRect().width();
    write(painter, line, QPointF(title_area.right() - 12 - credit_width, 258), credit);
    return image;
}

QImage draw_icon(int size)
{
    // A transparent ARGB image keeps the corners outside the round emblem see-through.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint_icon(painter, size);
    return image;
}

void paint_icon(QPainter& painter, int size)
{
    prepare(painter);
    // From 48 pixels up the emblem is smaller and moved toward the lower right, leaving room for
    // the arrow. Below that it fills 92% of the width, centred, with fewer rings and no arrow.
    const bool detail = size >= 48;
    const qreal radius = size * (detail ? 0.4 : 0.46);
    const QPointF centre = detail ? QPointF(size * 0.55, size * 0.55) : QPointF(size / 2.0, size / 2.0);
    draw_emblem(painter, centre, radius, detail);
    // The arrow's width follows the icon size: 2.4 at 256 pixels and 0.48 at 51.2.
    if (detail)
        draw_arrow(painter, centre + QPointF(-size * 0.43, -size * 0.43),
                   centre + QPointF(size * 0.03, -size * 0.02), size / 256.0 * 2.4, false);
}

QByteArray icon_svg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Draws the 256-pixel icon as vector paths into an SVG document collected in `bytes` through
    // the buffer.
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Zanmato"));
    svg.setDescription(QStringLiteral("The Zanmato emblem: a target with an arrow in it"));
    QPainter painter(&svg);
    paint_icon(painter, 256);
    // end() writes the rest of the SVG into the buffer here, before `bytes` is returned.
    painter.end();
    return bytes;
}

}  // namespace art
