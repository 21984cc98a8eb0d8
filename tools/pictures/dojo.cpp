// Practice in the hall: the shooting stances and the rubber practice bow.
#include "tools/pictures/art.h"
#include "tools/pictures/figure.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace art {

static void floor_shadow(QPainter& painter, QPointF feet, qreal width)
{
    QPainterPath shadow;
    shadow.addEllipse(feet + QPointF(0, -1), width, width * 0.16);
    flat(painter, shadow, with_alpha(QColor(150, 96, 60), 0.35));
}

QImage draw_hassetu(int frame, int scale)
{
    QImage image = canvas(scene_width, scene_height, colour::wall, scale);
    QPainter painter(&image);
    prepare(painter);
    draw_dojo(painter, scene_width, scene_height);
    const Figure archer{QPointF(190, 188), 170, Outfit::archer};
    floor_shadow(painter, archer.feet, 44);
    draw_figure(painter, archer, frame == 0 ? hands_on_hips() : hands_to_head());
    return image;
}

// The rubber bow: a short wooden grip with a loop of rubber tied to both ends.
static void draw_grip(QPainter& painter, QPointF hand, qreal half)
{
    QPainterPath grip;
    grip.addRoundedRect(QRectF(hand.x() - 3, hand.y() - half, 6, 2 * half), 2.5, 2.5);
    outlined(painter, grip, colour::wood);
    QPainterPath wrap;
    wrap.addRect(QRectF(hand.x() - 3, hand.y() - 5, 6, 10));
    flat(painter, wrap, colour::red);
}

QImage draw_pgomuyumi(int frame, int scale)
{
    QImage image = canvas(scene_width, scene_height, colour::wall, scale);
    QPainter painter(&image);
    prepare(painter);
    draw_dojo(painter, scene_width, scene_height);

    const Figure archer{QPointF(160, 188), 164, Outfit::archer};
    floor_shadow(painter, archer.feet, 42);
    const Pose pose = frame == 0 ? rubber_bow_drawn() : rubber_bow_released();
    const QPointF grip_hand = archer.at(pose.hand_right);
    const qreal half = 16;
    const QPointF grip_top = grip_hand + QPointF(0, -half + 2);
    const QPointF grip_bottom = grip_hand + QPointF(0, half - 2);
    const QColor rubber(176, 74, 58);

    draw_figure(painter, archer, pose);
    const qreal hand_size = archer.unit() * 3.8;
    if (frame == 0) {
        // Drawn back to the cheek: two taut strands from the grip's ends to the hand.
        const QPointF draw_hand = archer.at(pose.hand_left);
        QPainterPath band;
        band.moveTo(grip_top);
        band.lineTo(draw_hand);
        band.lineTo(grip_bottom);
        stroke(painter, band, rubber, 2.2);
        // The pinching hand again, over the band.
        blob(painter, draw_hand, hand_size, hand_size, colour::skin, archer.line());
    } else {
        // Let go: the loop drops slack under the arm and shivers; a faint echo shows the shake.
        auto loop = [&](qreal phase) {
            QPainterPath band;
            band.moveTo(grip_top);
            constexpr int steps = 24;
            for (int i = 1; i <= steps; ++i) {
                const qreal t = i / qreal(steps);
                const qreal bulge = std::sin(t * std::numbers::pi);
                const qreal wave = std::sin(t * 5 * std::numbers::pi + phase) * 4 * bulge;
                band.lineTo(grip_top + QPointF(-30 * bulge + wave,
                                               (grip_bottom.y() - grip_top.y()) * t + 36 * bulge));
            }
            return band;
        };
        stroke(painter, loop(std::numbers::pi), with_alpha(rubber, 0.35), 2.2);
        stroke(painter, loop(0), rubber, 2.6);
        for (const qreal dx : {-38.0, -2.0}) {
            QPainterPath mark;
            const QPointF at = grip_hand + QPointF(dx, 34);
            const qreal out = dx < -20 ? -1 : 1;
            mark.moveTo(at + QPointF(0, -5));
            mark.quadTo(at + QPointF(out * 4, 0), at + QPointF(0, 5));
            mark.moveTo(at + QPointF(out * 4, -3));
            mark.quadTo(at + QPointF(out * 7, 0), at + QPointF(out * 4, 3));
            stroke(painter, mark, colour::ink, 1.3);
        }
        // Zanshin: the drawing arm swept out behind.
        const QPointF sweep = archer.at(pose.hand_left);
        for (const qreal dy : {-8.0, 0.0, 8.0}) {
            QPainterPath line;
            line.moveTo(sweep + QPointF(14, dy - 6));
            line.quadTo(sweep + QPointF(26, dy - 14), sweep + QPointF(42, dy - 14));
            stroke(painter, line, with_alpha(colour::ink, 0.55), 1.3);
        }
    }
    draw_grip(painter, grip_hand, half);
    // The bow hand closes round the grip.
    blob(painter, grip_hand, hand_size * 0.9, hand_size, colour::skin, archer.line());
    return image;
}

}  // namespace art
