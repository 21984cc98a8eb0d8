// Close-range practice at the straw butt: the butt on its stand, an arrow on the way, a hit.
#include "tools/pictures/art.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <tuple>

namespace art {

namespace {

// The round end of the bundle faces the archer, off the picture to the left.
const QPointF face(238, 100);
// face_rx and face_ry are the half-width and half-height of the oval cut face. body_length runs
// right from the face centre, so the straight part spans x 238 to 342, and the rounded back end
// reaches 357.
constexpr qreal face_rx = 15, face_ry = 36, body_length = 104;
// This is the floor line the stand's legs stand on and its shadow lies along.
constexpr qreal floor_y = 186;

void draw_stand(QPainter& painter)
{
    QPainterPath shadow;
    // The shadow is centred a little past the middle of the bundle: 238 + 52 + 6 = 296.
    shadow.addEllipse(QPointF(face.x() + body_length / 2 + 6, floor_y), 70, 6);
    flat(painter, shadow, with_alpha(QColor(150, 96, 60), 0.35));
    for (const qreal x : {face.x() + 22, face.x() + body_length - 16}) {
        QPainterPath legs;
        legs.moveTo(x - 22, floor_y);
        legs.lineTo(x + 6, face.y() + 20);
        legs.moveTo(x + 22, floor_y);
        legs.lineTo(x - 6, face.y() + 20);
        stroke(painter, legs, colour::ink, 8.4);
        stroke(painter, legs, colour::wood_dark, 4.8);
    }
    QPainterPath cradle;
    cradle.addRoundedRect(QRectF(face.x() + 6, face.y() + 28, body_length - 6, 9), 2, 2);
    outlined(painter, cradle, colour::wood);
    QPainterPath brace;
    brace.addRect(QRectF(face.x() + 14, floor_y - 36, body_length - 24, 6));
    outlined(painter, brace, colour::wood);
}

void draw_bundle(QPainter& painter)
{
    const QRectF body_rect(face.x(), face.y() - face_ry, body_length, 2 * face_ry);
    QPainterPath body;
    // The top and bottom run straight from the face centre to the back. The arc starts at 90° and
    // sweeps -180°, clockwise through the right, which gives the rounded back end. The straight
    // left edge is later covered by the cut-face oval.
    body.moveTo(face.x(), face.y() - face_ry);
    body.lineTo(face.x() + body_length, face.y() - face_ry);
    body.arcTo(QRectF(face.x() + body_length - face_rx, face.y() - face_ry, 2 * face_rx, 2 * face_ry), 90, -180);
    body.lineTo(face.x(), face.y() + face_ry);
    body.closeSubpath();
    outlined(painter, body, colour::straw);
    // Stalks running along the bundle.
    painter.save();
    // Clipping keeps the stalks and the underside shading inside the outline. The outline is
    // stroked after restore so it lies on top of them.
    painter.setClipPath(body);
    Noise noise(41);
    for (int i = 0; i < 46; ++i) {
        // Keeps each stalk 2 units inside the top and bottom edges.
        const qreal y = face.y() - face_ry + noise.range(2, 2 * face_ry - 2);
        const qreal x = face.x() + noise.range(0, body_length - 20);
        QPainterPath stalk;
        stalk.moveTo(x, y);
        stalk.lineTo(x + noise.range(18, 50), y + noise.range(-0.6, 0.6));
        stroke(painter, stalk, noise.range(0, 1) < 0.6 ? colour::straw_shade : QColor(246, 220, 150), 1);
    }
    QPainterPath underside;
    // Starts 0.55 of the half-height below the centre (100 + 19.8), and is widened by face_rx so
    // it also shades the rounded back end.
    underside.addRect(QRectF(face.x(), face.y() + face_ry * 0.55, body_length + face_rx, face_ry));
    flat(painter, underside, with_alpha(colour::straw_shade, 0.6));
    painter.restore();
    stroke(painter, body, colour::ink, line_width);
    // Rope bands tying the bundle.
    for (const qreal x : {face.x() + 28, face.x() + 56, face.x() + 84}) {
        QPainterPath band;
        band.moveTo(x - 1, face.y() - face_ry);
        band.cubicTo(x + 9, face.y() - face_ry * 0.5, x + 9, face.y() + face_ry * 0.5, x - 1, face.y() + face_ry);
        stroke(painter, band, colour::ink, 7);
        stroke(painter, band, colour::rope, 4);
    }
    // The cut face: a paler disc full of stalk ends.
    QPainterPath end;
    end.addEllipse(face, face_rx, face_ry);
    outlined(painter, end, QColor(240, 214, 146));
    painter.save();
    painter.setClipPath(end);
    for (int i = 0; i < 150; ++i) {
        const qreal a = noise.range(0, 2 * std::numbers::pi);
        // Taking the square root of a uniform value spreads the dots evenly over the area instead
        // of bunching them at the centre. Scaling by rx and ry separately stretches the circle to
        // the oval.
        const qreal r = std::sqrt(noise.range(0, 1));
        QPainterPath dot;
        dot.addEllipse(face + QPointF(std::cos(a) * r * face_rx, std::sin(a) * r * face_ry), 0.9, 1.1);
        flat(painter, dot, noise.range(0, 1) < 0.7 ? colour::straw_shade : QColor(170, 130, 70));
    }
    painter.restore();
    stroke(painter, end, colour::ink, line_width);
}

}  // namespace

// Frame 1 adds an arrow in flight with its head, and frame 2 adds a buried arrow without one. Any
// other frame shows only the butt on its stand.
QImage draw_pmakiwara(int frame, int scale)
{
    QImage image = canvas(scene_width, scene_height, colour::wall, scale);
    QPainter painter(&image);
    prepare(painter);
    draw_dojo(painter, scene_width, scene_height);
    draw_stand(painter);
    draw_bundle(painter);

    if (frame == 1) {
        // The tip is 70 short of the face, and the tail is 96 behind it, at x 72. The speed lines
        // start behind the tail. The outer ones (dy ±8) start 128 behind the tip and end 174
        // behind it, at x 40 and -6, so they sit further back than the middle one, which runs from
        // 56 to 18.
        const QPointF tip(168, face.y() - 2);
        for (const qreal dy : {-8.0, 0.0, 8.0}) {
            QPainterPath speed;
            speed.moveTo(tip + QPointF(-112 - std::abs(dy) * 2, dy));
            speed.lineTo(tip + QPointF(-150 - std::abs(dy) * 3, dy));
            stroke(painter, speed, with_alpha(colour::ink, 0.5), 1.5);
        }
        draw_arrow(painter, tip + QPointF(-96, 0), tip, 1, true);
    } else if (frame == 2) {
        const QPointF entry = face + QPointF(-2, -4);
        // A few stalks knocked loose, and the jolt.
        for (int i = 0; i < 6; ++i) {
            // The six rays fan around π, pointing back toward the archer, from π-1.25 to π+1.25.
            // Each is drawn between radius 12 and 20 from the entry point.
            const qreal a = (i - 2.5) * 0.5 + std::numbers::pi;
            QPainterPath jolt;
            jolt.moveTo(entry + QPointF(std::cos(a), std::sin(a)) * 12);
            jolt.lineTo(entry + QPointF(std::cos(a), std::sin(a)) * 20);
            stroke(painter, jolt, colour::ink, 1.6);
        }
        // Three loose stalk bits sit at fixed spots below the face. Each is 10 long and tilted by
        // the third value, in radians.
        for (const auto& [x, y, tilt] : {std::tuple{212.0, 150.0, 0.6}, std::tuple{226.0, 164.0, -0.4},
                                        std::tuple{204.0, 172.0, 0.2}}) {
            QPainterPath bit;
            bit.moveTo(x - 5 * std::cos(tilt), y - 5 * std::sin(tilt));
            bit.lineTo(x + 5 * std::cos(tilt), y + 5 * std::sin(tilt));
            stroke(painter, bit, colour::ink, 3);
            stroke(painter, bit, colour::straw, 1.6);
        }
        // Drawn headless because the point is inside the butt, and the shaft ends exactly at the
        // entry point.
        draw_arrow(painter, entry + QPointF(-92, 0), entry, 1, false);
    }
    return image;
}

}  // namespace art
