// Scenery several pictures share: evening sky, trees, windows, the school, the practice hall.
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace art {

// The gradient runs from top to bottom of area. The glow's radius is 1.1 times the area's height,
// so a 158-tall sky gets a glow about 174 across, and the solid disc of radius 15 goes on top.
void draw_evening_sky(QPainter& painter, QRectF area, QPointF sun)
{
    vertical_gradient(painter, area,
                      {{0, colour::sky_high}, {0.55, colour::sky_mid}, {1, colour::sky_low}});
    glow(painter, sun, area.height() * 1.1, colour::sun, 0.85);
    QPainterPath disc;
    disc.addEllipse(sun, 15, 15);
    flat(painter, disc, colour::sun);
}

void draw_tree(QPainter& painter, QPointF foot, qreal crown, std::uint32_t seed)
{
    Noise noise(seed);
    QPainterPath trunk;
    // The trunk tapers from 0.24 × crown wide at the foot to 0.14 × crown at the top, 1.2 × crown
    // high. The crown's centre is 1.45 × crown up, so the leaves overlap the top of the trunk; for
    // example, a crown of 24 puts it 34.8 above the foot.
    trunk.moveTo(foot + QPointF(-crown * 0.12, 0));
    trunk.lineTo(foot + QPointF(-crown * 0.07, -crown * 1.2));
    trunk.lineTo(foot + QPointF(crown * 0.07, -crown * 1.2));
    trunk.lineTo(foot + QPointF(crown * 0.12, 0));
    trunk.closeSubpath();
    outlined(painter, trunk, colour::trunk);

    const QPointF middle = foot + QPointF(0, -crown * 1.45);
    QPainterPath leaves;
    // The winding rule makes overlaps between the lobes fill rather than cancel. simplified() then
    // merges them into one outline, so the final stroke traces only the outer edge.
    leaves.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 7; ++i) {
        // Seven lobes sit evenly at 2π/7 apart, each jittered by up to ±0.3 rad, on an ellipse 0.5
        // by 0.42 crown around the middle.
        const qreal angle = i * 2 * std::numbers::pi / 7 + noise.range(-0.3, 0.3);
        const QPointF c = middle + QPointF(std::cos(angle) * crown * 0.5, std::sin(angle) * crown * 0.42);
        const qreal r = crown * noise.range(0.42, 0.55);
        leaves.addEllipse(c, r, r * 0.92);
    }
    leaves.addEllipse(middle, crown * 0.6, crown * 0.55);
    leaves = leaves.simplified();
    outlined(painter, leaves, colour::leaf);
    // Shade on the lower side away from the sun, clipped to the crown.
    painter.save();
    // Clipping keeps the shade ellipse, set low and to the right, and the three highlights, set in
    // the upper left, inside the crown. The outline is stroked after restore, so it covers their
    // edges.
    painter.setClipPath(leaves);
    QPainterPath shade;
    shade.addEllipse(middle + QPointF(crown * 0.25, crown * 0.55), crown * 0.95, crown * 0.5);
    flat(painter, shade, colour::leaf_shade);
    for (int i = 0; i < 3; ++i) {
        QPainterPath light;
        const QPointF c = middle + QPointF(noise.range(-0.5, 0.1) * crown, noise.range(-0.6, -0.2) * crown);
        light.addEllipse(c, crown * 0.16, crown * 0.1);
        flat(painter, light, mix(colour::leaf, colour::sun, 0.35));
    }
    painter.restore();
    stroke(painter, leaves, colour::ink, line_width);
}

// Sets its own pen and brush so the pane can be filled with a diagonal gradient. save and restore
// keep that pen and brush from leaking into later drawing.
void draw_window(QPainter& painter, QRectF pane, qreal line)
{
    QLinearGradient light(pane.topLeft(), pane.bottomRight());
    light.setColorAt(0, colour::glass);
    light.setColorAt(1, mix(colour::glass, colour::sky_mid, 0.6));
    QPainterPath frame;
    frame.addRect(pane);
    painter.save();
    painter.setPen(QPen(colour::ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(light);
    painter.drawPath(frame);
    painter.restore();
    // A slanting gleam of the sunset.
    QPainterPath gleam;
    // The gleam is inset by half the line width, which keeps it inside the inner edge of the
    // frame's stroke.
    gleam.moveTo(pane.left() + pane.width() * 0.55, pane.top() + line / 2);
    gleam.lineTo(pane.left() + pane.width() * 0.8, pane.top() + line / 2);
    gleam.lineTo(pane.left() + pane.width() * 0.35, pane.bottom() - line / 2);
    gleam.lineTo(pane.left() + pane.width() * 0.1, pane.bottom() - line / 2);
    gleam.closeSubpath();
    flat(painter, gleam, with_alpha(colour::glass_light, 0.7));
    QPainterPath bar;
    bar.moveTo(pane.center().x(), pane.top());
    bar.lineTo(pane.center().x(), pane.bottom());
    stroke(painter, bar, colour::ink, line * 0.6);
}

static void draw_clock(QPainter& painter, QPointF centre, qreal radius)
{
    blob(painter, centre, radius, radius, colour::cream);
    for (int hour = 0; hour < 12; ++hour) {
        // Twelve ticks, 30° apart. The sin and -cos terms make angle 0 point up and turn clockwise
        // in y-down coordinates. Every third tick (12, 3, 6 and 9) is thicker.
        const qreal a = hour * std::numbers::pi / 6;
        QPainterPath tick;
        tick.moveTo(centre + QPointF(std::sin(a), -std::cos(a)) * radius * 0.72);
        tick.lineTo(centre + QPointF(std::sin(a), -std::cos(a)) * radius * 0.84);
        stroke(painter, tick, colour::ink, hour % 3 == 0 ? 1.6 : 0.9);
    }
    // Half past four: the end of lessons.
    const qreal hour_angle = 4.5 * std::numbers::pi / 6;
    const qreal minute_angle = std::numbers::pi;
    QPainterPath hands;
    hands.moveTo(centre + QPointF(std::sin(hour_angle), -std::cos(hour_angle)) * radius * 0.48);
    hands.lineTo(centre);
    hands.lineTo(centre + QPointF(std::sin(minute_angle), -std::cos(minute_angle)) * radius * 0.7);
    stroke(painter, hands, colour::ink, 1.8);
    QPainterPath pin;
    pin.addEllipse(centre, 1.4, 1.4);
    flat(painter, pin, colour::red);
}

void draw_school(QPainter& painter, QPointF origin, qreal scale, bool clock)
{
    painter.save();
    painter.translate(origin);
    painter.scale(scale, scale);
    // The shape is scaled by scale, but the pen only by its square root. At a scale of 0.25 the
    // local width is doubled, so lines show at half the normal width instead of a quarter.
    const qreal line = line_width / std::sqrt(scale);

    QPainterPath block;
    block.addRect(QRectF(0, 4, 300, 68));
    outlined(painter, block, colour::wall, line);
    QPainterPath end;
    end.addRect(QRectF(284, 4, 16, 68));
    flat(painter, end, colour::wall_shade);
    QPainterPath eaves;
    eaves.addRect(QRectF(0, 6, 300, 3));
    flat(painter, eaves, colour::wall_shade);
    QPainterPath parapet;
    parapet.addRoundedRect(QRectF(-4, 0, 308, 6), 1.5, 1.5);
    outlined(painter, parapet, mix(colour::wall_shade, colour::roof, 0.35), line);
    for (int floor = 0; floor < 3; ++floor) {
        for (int column = 0; column < 14; ++column) {
            const qreal x = 9 + column * 20.5;
            // Columns sit at x = 9 + 20.5n. Columns 7, 8 and 9 (152.5, 173 and 193.5) fall in the
            // skipped span, which leaves 11 windows per floor and clear space for the tower.
            if (x > 140 && x < 196) continue;
            draw_window(painter, QRectF(x, 14 + floor * 18, 13, 10), line * 0.7);
        }
    }
    // The clock tower over the entrance.
    QPainterPath tower;
    tower.addRect(QRectF(148, -38, 44, 110));
    outlined(painter, tower, colour::wall, line);
    QPainterPath tower_shade;
    // The shade strip is inset by half a line at the top, bottom and right, so it stays inside the
    // tower's outline.
    tower_shade.addRect(QRectF(184, -38 + line / 2, 8 - line / 2, 110 - line));
    flat(painter, tower_shade, colour::wall_shade);
    QPainterPath cap;
    cap.moveTo(143, -36);
    cap.lineTo(197, -36);
    cap.lineTo(188, -48);
    cap.lineTo(152, -48);
    cap.closeSubpath();
    outlined(painter, cap, colour::roof, line);
    // The clock's centre, x 170, is the tower's middle (148 + 22).
    if (clock) draw_clock(painter, QPointF(170, -16), 13);
    draw_window(painter, QRectF(163, 6, 14, 10), line * 0.7);
    QPainterPath door;
    door.addRect(QRectF(158, 50, 24, 22));
    outlined(painter, door, mix(colour::glass, colour::ink, 0.25), line);
    QPainterPath door_split;
    door_split.moveTo(170, 50);
    door_split.lineTo(170, 72);
    stroke(painter, door_split, colour::ink, line * 0.7);
    QPainterPath porch;
    porch.addRect(QRectF(152, 44, 36, 5));
    outlined(painter, porch, colour::wall_shade, line);
    painter.restore();
}

void draw_arrow(QPainter& painter, QPointF tail, QPointF tip, qreal scale, bool head)
{
    const QPointF along = tip - tail;
    // The length is measured in unscaled units because the painter is scaled afterwards. atan2
    // gives radians and rotate takes degrees. For example, a tail at (72, 98) and a tip at (168,
    // 98) give a length of 96 and no rotation.
    const qreal length = std::hypot(along.x(), along.y()) / scale;
    painter.save();
    painter.translate(tail);
    painter.rotate(std::atan2(along.y(), along.x()) * 180 / std::numbers::pi);
    painter.scale(scale, scale);
    // Drawn lying along +x from the nock at the origin.
    QPainterPath shaft;
    shaft.moveTo(0, 0);
    shaft.lineTo(length, 0);
    // The 5-wide ink under the 2.6-wide shaft colour leaves an outline of 1.2 on each side.
    stroke(painter, shaft, colour::ink, 5);
    stroke(painter, shaft, QColor(226, 196, 134), 2.6);
    if (head) {
        QPainterPath point;
        // The head reaches 8 units past length, so with a head the drawn point passes tip by 8 ×
        // scale.
        point.moveTo(length + 8, 0);
        point.lineTo(length - 2, -3.5);
        point.lineTo(length - 2, 3.5);
        point.closeSubpath();
        outlined(painter, point, QColor(150, 150, 160), 1.4);
    }
    // Fletching: hawk-barred feathers, tall at the back and swept down toward the point.
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath feather;
        feather.moveTo(4, 0);
        feather.lineTo(5, side * 7.5);
        // Each feather runs from x 4 to 40: 7.5 tall at the back, tapering to 1.2 at the front.
        feather.quadTo(22, side * 8.5, 40, side * 1.2);
        feather.lineTo(40, 0);
        feather.closeSubpath();
        outlined(painter, feather, colour::cream, 1.5);
        // The bars are cut to the feather as shapes, not by clipping, so that the SVG icon,
        // which records no clip, draws them the same.
        QPainterPathStroker bar_pen;
        // Each bar is turned into a 3.4-wide outline with round caps, then intersected with the
        // feather, which leaves a filled shape rather than a clipped stroke.
        bar_pen.setWidth(3.4);
        bar_pen.setCapStyle(Qt::RoundCap);
        for (const qreal x : {12.0, 21.0, 30.0}) {
            QPainterPath band;
            band.moveTo(x, -10);
            band.lineTo(x + 2, 10);
            flat(painter, bar_pen.createStroke(band).intersected(feather), QColor(120, 84, 64));
        }
        // The feather is outlined again after its bars, so the bar ends don't cover its edge.
        stroke(painter, feather, colour::ink, 1.5);
    }
    QPainterPath nock;
    nock.moveTo(-2, 0);
    nock.lineTo(3, 0);
    stroke(painter, nock, colour::ink, 4);
    painter.restore();
}

void draw_dojo(QPainter& painter, int width, int height)
{
    // The floor starts at 74% of the height. The wainscot is the 34 units just above it, and its
    // seams run every 22, starting at x 11; width / 22 + 1 of them span the full width.
    const qreal floor_y = height * 0.74;
    // Plaster above, wooden wainscot below, all in the warm light from the window.
    vertical_gradient(painter, QRectF(0, 0, width, floor_y),
                      {{0, QColor(236, 214, 186)}, {1, QColor(248, 232, 206)}});
    QPainterPath wainscot;
    wainscot.addRect(QRectF(-5, floor_y - 34, width + 10, 34));
    outlined(painter, wainscot, colour::wood_dark);
    for (int i = 0; i < width / 22 + 1; ++i) {
        QPainterPath seam;
        seam.moveTo(11 + i * 22, floor_y - 33);
        seam.lineTo(11 + i * 22, floor_y);
        stroke(painter, seam, mix(colour::wood_dark, colour::ink, 0.3), 1);
    }
    // The window: paper screens glowing with the evening sun.
    const QRectF window(width * 0.62, 26, width * 0.28, 64);
    QPainterPath frame;
    frame.addRect(window.adjusted(-4, -4, 4, 4));
    outlined(painter, frame, colour::wood_dark);
    QLinearGradient sunset(window.topLeft(), window.bottomLeft());
    sunset.setColorAt(0, QColor(255, 214, 160));
    sunset.setColorAt(1, QColor(255, 236, 200));
    painter.fillRect(window, sunset);
    for (int i = 1; i < 4; ++i) {
        QPainterPath bar;
        bar.moveTo(window.left() + window.width() * i / 4, window.top());
        bar.lineTo(window.left() + window.width() * i / 4, window.bottom());
        stroke(painter, bar, colour::wood_dark, 1.6);
    }
    for (int i = 1; i < 3; ++i) {
        QPainterPath bar;
        bar.moveTo(window.left(), window.top() + window.height() * i / 3);
        bar.lineTo(window.right(), window.top() + window.height() * i / 3);
        stroke(painter, bar, colour::wood_dark, 1.6);
    }
    // The beam and the pillars that hold the hall up.
    QPainterPath beam;
    beam.addRect(QRectF(-5, 8, width + 10, 9));
    outlined(painter, beam, colour::wood_dark);
    // The pillars stand at 7% and 96% of the width. They are drawn after the beam and cover it,
    // and each has a darker strip on its right side.
    for (const qreal x : {width * 0.07, width * 0.96}) {
        QPainterPath pillar;
        pillar.addRect(QRectF(x - 8, -5, 16, floor_y + 5));
        outlined(painter, pillar, colour::wood);
        QPainterPath edge;
        edge.addRect(QRectF(x + 3, -4, 4, floor_y + 3));
        flat(painter, edge, mix(colour::wood, colour::wood_dark, 0.5));
    }
    // Polished floor boards running away from us.
    QPainterPath floor;
    floor.addRect(QRectF(-5, floor_y, width + 10, height - floor_y + 5));
    outlined(painter, floor, QColor(226, 178, 122));
    // Seams are 30 apart at the floor line and 62 apart at the bottom, so they splay toward the
    // viewer. For example, i = 8 sits 240 right of centre at the back and 496 at the front.
    for (int i = -8; i <= 8; ++i) {
        QPainterPath seam;
        seam.moveTo(width / 2.0 + i * 30, floor_y);
        seam.lineTo(width / 2.0 + i * 62, height);
        stroke(painter, seam, QColor(204, 150, 98), 1);
    }
    // The window's light lying on the floor.
    QPainterPath patch;
    // The patch slants right as it comes forward: its front corners are shifted 24 and 40 further
    // right than its back corners below the window.
    patch.moveTo(window.left() - 10, floor_y + 6);
    patch.lineTo(window.right() - 6, floor_y + 6);
    patch.lineTo(window.right() + 34, height - 8);
    patch.lineTo(window.left() + 14, height - 8);
    patch.closeSubpath();
    flat(painter, patch, with_alpha(QColor(255, 228, 170), 0.45));
}

}  // namespace art
