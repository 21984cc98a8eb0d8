// The accident: a road at night, a car coming straight on, and what is left on the road.
#include "tools/pictures/art.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace art {

namespace {

// Height of the horizon in scene pixels. The sky is painted above it, the ground below it, and
// every road line meets it at vanish_x.
constexpr qreal horizon = 92;
// The x where all road lines meet at the horizon. draw_car's centre and draw_kega's splash use the
// same x, so both sit on the road's middle.
constexpr qreal vanish_x = 199;

// Where a road line `offset` (at the bottom edge) from the middle lies at height `y`.
qreal road_x(qreal offset, qreal y)
{
    // Linear in y. At y = horizon it returns vanish_x for any offset, and at the bottom edge it
    // returns vanish_x + offset. For example, offset 260 gives 199 at the horizon and 459 at the
    // bottom.
    return vanish_x + offset * (y - horizon) / (scene_height - horizon);
}

// Paints everything behind the car, back to front: sky, stars, moon, town, ground, road, markings,
// rail, then lamp. Each layer covers the ones before it, so the order matters.
void draw_night_road(QPainter& painter)
{
    // The sky runs 2 px past the horizon, and the ground painted later from the horizon covers
    // that overlap, so no gap shows between them.
    vertical_gradient(painter, QRectF(0, 0, scene_width, horizon + 2),
                      {{0, QColor(20, 24, 56)}, {1, QColor(62, 56, 100)}});
    Noise stars(17);
    for (int i = 0; i < 46; ++i) {
        // Stars stop 14 px above the horizon. Any star that falls behind a taller block is covered
        // when the town is drawn afterward.
        const QPointF at(stars.range(0, scene_width), stars.range(0, horizon - 14));
        const qreal r = stars.range(0.5, 1.3);
        QPainterPath star;
        star.addEllipse(at, r, r);
        flat(painter, star, with_alpha(colour::cream, stars.range(0.4, 0.95)));
    }
    // A thin moon.
    glow(painter, QPointF(330, 28), 40, colour::cream, 0.25);
    QPainterPath moon;
    moon.addEllipse(QPointF(330, 28), 11, 11);
    QPainterPath bite;
    bite.addEllipse(QPointF(336, 24), 10, 10);
    // Taking an offset disc of radius 10 from the radius-11 moon leaves a thin crescent on its
    // lower left.
    flat(painter, moon.subtracted(bite), QColor(255, 240, 200));

    // Sleeping town on the horizon, a few windows still lit.
    QPainterPath town;
    // The outline starts 1 px below the horizon, off the left edge, so the town's bottom and side
    // never show.
    town.moveTo(-5, horizon + 1);
    Noise blocks(23);
    // Each pass climbs to a random block height (6 to 20) and runs right by a random width (12 to
    // 30). This makes a stepped skyline, and it stops once x passes the right edge.
    for (qreal x = -5; x < scene_width + 10;) {
        const qreal w = blocks.range(12, 30), h = blocks.range(6, 20);
        town.lineTo(x, horizon - h);
        town.lineTo(x + w, horizon - h);
        x += w;
    }
    town.lineTo(scene_width + 10, horizon + 1);
    town.closeSubpath();
    flat(painter, town, QColor(36, 36, 70));
    // The windows draw from the same blocks generator after the skyline, so their positions follow
    // from the town's draws.
    for (int i = 0; i < 12; ++i) {
        QPainterPath light;
        light.addRect(QRectF(blocks.range(0, scene_width), horizon - blocks.range(3, 10), 2, 2));
        flat(painter, light, QColor(255, 214, 130));
    }

    vertical_gradient(painter, QRectF(0, horizon, scene_width, scene_height - horizon),
                      {{0, QColor(30, 40, 52)}, {1, QColor(40, 54, 60)}});
    QPainterPath road;
    // At the horizon both left and right offsets return vanish_x, so this closes as a triangle
    // with its apex at the vanishing point and its base 520 px wide at the bottom.
    road.moveTo(road_x(-260, horizon), horizon);
    road.lineTo(road_x(260, horizon), horizon);
    road.lineTo(road_x(260, scene_height), scene_height);
    road.lineTo(road_x(-260, scene_height), scene_height);
    road.closeSubpath();
    QLinearGradient asphalt(0, horizon, 0, scene_height);
    asphalt.setColorAt(0, QColor(52, 52, 72));
    asphalt.setColorAt(1, QColor(82, 80, 98));
    painter.fillPath(road, asphalt);
    // The edge lines at ±236 sit just inside the road's ±260 border.
    for (const qreal edge : {-236.0, 236.0}) {
        QPainterPath line;
        line.moveTo(road_x(edge, horizon), horizon);
        line.lineTo(road_x(edge, scene_height), scene_height);
        stroke(painter, line, QColor(200, 200, 210), 2.4);
    }
    // Centre dashes, closer together toward the horizon.
    for (int i = 0; i < 7; ++i) {
        // Each dash and the gap after it shrink by 0.62 per step. For i = 0, t1 = 0.62^0.55 ≈
        // 0.77, so the dash runs from 77% of the way down to the bottom edge. The next dash ends
        // at 62%, which leaves a gap.
        const qreal t0 = std::pow(0.62, i + 0.0), t1 = std::pow(0.62, i + 0.55);
        const qreal y0 = horizon + (scene_height - horizon) * t1, y1 = horizon + (scene_height - horizon) * t0;
        QPainterPath dash;
        // The dash is ±5 wide at the bottom edge, and road_x narrows it with depth like the rest
        // of the road.
        dash.moveTo(road_x(-5, y0), y0);
        dash.lineTo(road_x(5, y0), y0);
        dash.lineTo(road_x(5, y1), y1);
        dash.lineTo(road_x(-5, y1), y1);
        dash.closeSubpath();
        flat(painter, dash, QColor(232, 204, 120));
    }
    // Guard rail along the right side.
    QPainterPath rail;
    // road_x at the horizon is vanish_x, so the rail starts at the vanishing point. It ends 30 px
    // above the bottom edge, 20 px outside the 290 line.
    rail.moveTo(road_x(290, horizon) , horizon - 1);
    rail.lineTo(road_x(290, scene_height) + 20, scene_height - 30);
    stroke(painter, rail, colour::ink, 6);
    stroke(painter, rail, QColor(190, 196, 206), 3.5);
    for (int i = 0; i < 6; ++i) {
        const qreal t = std::pow(0.65, i);
        const qreal y = horizon + (scene_height - horizon - 30) * t;
        // Substituting y gives x = vanish_x + 310·t. This puts each post's top on the rail line.
        // Nearer posts (t toward 1) are longer and drawn with thicker strokes.
        const qreal x = road_x(290, y + 30 * t) + 20 * t;
        QPainterPath post;
        post.moveTo(x, y);
        post.lineTo(x, y + 26 * t + 2);
        stroke(painter, post, colour::ink, 2 + 3 * t);
        stroke(painter, post, QColor(160, 166, 180), 0.6 + 1.8 * t);
    }
    // A street lamp on the left, its pool of light on the road.
    painter.save();
    painter.translate(86, 172);
    // Scaling y by a quarter squashes the round glow into an ellipse 80 wide and 20 tall, which
    // lies flat on the road.
    painter.scale(1, 0.25);
    glow(painter, QPointF(0, 0), 80, QColor(255, 220, 150), 0.4);
    // Restoring is needed so the squash does not apply to anything drawn afterward.
    painter.restore();
    glow(painter, QPointF(82, 50), 46, QColor(255, 226, 160), 0.55);
    QPainterPath pole;
    pole.moveTo(48, 182);
    pole.lineTo(48, 44);
    pole.quadTo(48, 38, 60, 38);
    pole.lineTo(80, 38);
    // The thick ink stroke under a thinner grey one leaves a dark outline around the pole.
    stroke(painter, pole, colour::ink, 6);
    stroke(painter, pole, QColor(96, 100, 120), 3);
    QPainterPath lamp;
    lamp.addRoundedRect(QRectF(72, 39, 20, 7), 3, 3);
    outlined(painter, lamp, QColor(255, 236, 190), 1.6);
}

void draw_car(QPainter& painter)
{
    // Reference point for every car part. Its x equals vanish_x, so the car is centred on the
    // road.
    const QPointF c(199, 132);
    // Light thrown down the road toward us, under the car.
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath beam;
        const QPointF lamp = c + QPointF(side * 50, 10);
        beam.moveTo(lamp + QPointF(-8, 0));
        beam.lineTo(lamp + QPointF(8, 0));
        // Each beam is 16 px wide at the lamp and 140 px wide 80 px lower, pushed 110 px outward.
        // Beams are drawn before the body so the car covers where they start.
        beam.lineTo(lamp + QPointF(side * 110 + 70, 80));
        beam.lineTo(lamp + QPointF(side * 110 - 70, 80));
        beam.closeSubpath();
        QLinearGradient fade(lamp, lamp + QPointF(0, 80));
        fade.setColorAt(0, with_alpha(QColor(255, 246, 200), 0.55));
        fade.setColorAt(1, with_alpha(QColor(255, 246, 200), 0.08));
        painter.fillPath(beam, fade);
    }
    QPainterPath shadow;
    // The shadow sits across the wheel bottoms, which end at c.y + 36.
    shadow.addEllipse(c + QPointF(0, 32), 82, 9);
    flat(painter, shadow, with_alpha(QColor(10, 10, 20), 0.6));
    // Body, seen head on.
    QPainterPath roof;
    roof.moveTo(c + QPointF(-52, -24));
    roof.quadTo(c + QPointF(-48, -56), c + QPointF(-30, -58));
    roof.lineTo(c + QPointF(30, -58));
    roof.quadTo(c + QPointF(48, -56), c + QPointF(52, -24));
    roof.closeSubpath();
    // The roof reaches down to -24 and the body starts at -28. Drawing the body later hides the
    // roof's lower edge.
    outlined(painter, roof, QColor(176, 52, 58));
    QPainterPath glass;
    glass.moveTo(c + QPointF(-45, -26));
    glass.quadTo(c + QPointF(-42, -50), c + QPointF(-28, -51));
    glass.lineTo(c + QPointF(28, -51));
    glass.quadTo(c + QPointF(42, -50), c + QPointF(45, -26));
    glass.closeSubpath();
    QLinearGradient sheen(c + QPointF(0, -51), c + QPointF(0, -26));
    sheen.setColorAt(0, QColor(70, 84, 130));
    sheen.setColorAt(1, QColor(30, 36, 70));
    painter.fillPath(glass, sheen);
    stroke(painter, glass, colour::ink, 1.4);
    QPainterPath glint;
    glint.moveTo(c + QPointF(-30, -48));
    glint.lineTo(c + QPointF(-22, -48));
    glint.lineTo(c + QPointF(-34, -28));
    glint.lineTo(c + QPointF(-40, -28));
    glint.closeSubpath();
    flat(painter, glint, with_alpha(QColor(200, 210, 240), 0.5));
    QPainterPath body;
    body.addRoundedRect(QRectF(c + QPointF(-70, -28), c + QPointF(70, 24)), 14, 14);
    outlined(painter, body, QColor(200, 64, 66));
    QPainterPath mirrors;
    mirrors.addRoundedRect(QRectF(c + QPointF(-80, -30), c + QPointF(-66, -21)), 3, 3);
    mirrors.addRoundedRect(QRectF(c + QPointF(66, -30), c + QPointF(80, -21)), 3, 3);
    outlined(painter, mirrors, QColor(176, 52, 58));
    QPainterPath grille;
    grille.addRoundedRect(QRectF(c + QPointF(-26, -2), c + QPointF(26, 12)), 4, 4);
    outlined(painter, grille, QColor(60, 52, 64));
    // Three slats at 3.5 px steps, at offsets 1.5, 5 and 8.5, all inside the grille's -2 to 12
    // band.
    for (int i = 1; i < 4; ++i) {
        QPainterPath slat;
        slat.moveTo(c + QPointF(-22, -2 + i * 3.5));
        slat.lineTo(c + QPointF(22, -2 + i * 3.5));
        stroke(painter, slat, QColor(110, 100, 110), 1);
    }
    QPainterPath bumper;
    bumper.addRoundedRect(QRectF(c + QPointF(-74, 16), c + QPointF(74, 28)), 6, 6);
    outlined(painter, bumper, QColor(120, 120, 136));
    QPainterPath plate;
    plate.addRect(QRectF(c + QPointF(-14, 17), c + QPointF(14, 26)));
    outlined(painter, plate, colour::cream, 1.2);
    QPainterPath wheels;
    wheels.addRoundedRect(QRectF(c + QPointF(-66, 22), c + QPointF(-46, 36)), 4, 4);
    wheels.addRoundedRect(QRectF(c + QPointF(46, 22), c + QPointF(66, 36)), 4, 4);
    // The wheels are drawn after the bumper, so they sit over its lower ends.
    outlined(painter, wheels, QColor(34, 32, 40));
    // Headlights blazing straight at us.
    for (const qreal side : {-1.0, 1.0}) {
        const QPointF lamp = c + QPointF(side * 50, 2);
        // The lights are drawn last, so their glows spill over the body. A wide faint glow goes
        // under a small bright one.
        glow(painter, lamp, 120, QColor(255, 244, 200), 0.6);
        glow(painter, lamp, 42, QColor(255, 255, 240), 0.95);
        blob(painter, lamp, 13, 10, QColor(255, 255, 236), 1.6);
        for (int ray = 0; ray < 8; ++ray) {
            // Eight rays 45° apart, turned 0.2 rad off the axes. All start 17 px out, and they
            // alternate between ending at 40 and at 28.
            const qreal a = ray * std::numbers::pi / 4 + 0.2;
            QPainterPath r;
            r.moveTo(lamp + QPointF(std::cos(a), std::sin(a)) * 17);
            r.lineTo(lamp + QPointF(std::cos(a), std::sin(a)) * (ray % 2 ? 28 : 40));
            stroke(painter, r, with_alpha(QColor(255, 252, 220), 0.6), 1.6);
        }
    }
}

void draw_red_splash(QPainter& painter, QPointF c)
{
    // Seen on the road, so squashed in depth: round lobes thrown out from a pool, then drops.
    Noise noise(31);
    QPainterPath splat;
    splat.addEllipse(c, 42, 15);
    // Every lobe, blot and drop is merged into one path, so the final outline is traced once
    // around the whole shape.
    auto add = [&splat](const QPainterPath& piece) { splat = splat.united(piece); };
    const int lobes = 9;
    for (int i = 0; i < lobes; ++i) {
        // Nine lobes evenly spaced around the pool. Each is jittered by up to a quarter of the
        // spacing, about ±10°.
        const qreal a = (i + noise.range(-0.25, 0.25)) * 2 * std::numbers::pi / lobes;
        const qreal reach = noise.range(38, 60);
        // Stretching x by 1.6 and y by 0.5 lays the splash flat. A reach of 60 goes 96 px sideways
        // but only 30 px up or down.
        const QPointF dir(std::cos(a) * 1.6, std::sin(a) * 0.5);
        // A tapering finger ending in a round blot.
        const QPointF end = c + dir * reach;
        QPainterPath finger;
        // Perpendicular to dir. The finger is ±1.6 side wide at the pool and ±0.5 side wide at its
        // end, which makes it taper.
        const QPointF side(-dir.y() * 4, dir.x() * 4);
        finger.moveTo(c + side * 1.6);
        finger.lineTo(end + side * 0.5);
        finger.lineTo(end - side * 0.5);
        finger.lineTo(c - side * 1.6);
        finger.closeSubpath();
        add(finger);
        const qreal r = noise.range(4, 7);
        QPainterPath blot;
        blot.addEllipse(end, r * 1.3, r * 0.8);
        add(blot);
    }
    for (int i = 0; i < 12; ++i) {
        const qreal a = noise.range(0, 2 * std::numbers::pi);
        const qreal d = noise.range(70, 110);
        const qreal r = noise.range(2, 4.5);
        QPainterPath drop;
        // The drops land 70 to 110 units out with the same flattening, up to 154 px sideways and
        // 46 px vertically. Even when detached from the pool, they join the single path.
        drop.addEllipse(c + QPointF(std::cos(a) * d * 1.4, std::sin(a) * d * 0.42), r * 1.3, r * 0.7);
        add(drop);
    }
    outlined(painter, splat, QColor(214, 30, 40));
    QPainterPath gleam;
    gleam.addEllipse(c + QPointF(-14, -5), 15, 4);
    flat(painter, gleam, with_alpha(QColor(255, 140, 130), 0.7));
}

}  // namespace

QImage draw_kega(int frame, int scale)
{
    QImage image = canvas(scene_width, scene_height, QColor(20, 24, 56), scale);
    QPainter painter(&image);
    prepare(painter);
    draw_night_road(painter);
    // Frame 1 adds the car and frame 2 the splash. Any other frame shows only the empty road.
    if (frame == 1) draw_car(painter);
    if (frame == 2) draw_red_splash(painter, QPointF(199, 160));
    return image;
}

}  // namespace art
