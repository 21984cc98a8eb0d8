// The idle picture: the school after lessons, its clock, a club member heading for the hall.
#include "tools/pictures/art.h"
#include "tools/pictures/figure.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QPainterPath>

namespace art {

// A long bow, grip a third of the way up, held upright with its string toward us.
static void draw_upright_bow(QPainter& painter, QPointF grip, qreal length)
{
    const QPointF top = grip + QPointF(0, -length * 0.64);
    const QPointF bottom = grip + QPointF(0, length * 0.36);
    QPainterPath limb;
    limb.moveTo(top);
    limb.cubicTo(grip + QPointF(5, -length * 0.45), grip + QPointF(4, -length * 0.05), grip);
    limb.cubicTo(grip + QPointF(4, length * 0.05), grip + QPointF(4, length * 0.25), bottom);
    stroke(painter, limb, colour::ink, 4.4);
    stroke(painter, limb, QColor(214, 160, 92), 2.2);
    QPainterPath string;
    string.moveTo(top);
    string.lineTo(bottom);
    stroke(painter, string, with_alpha(colour::ink, 0.8), 0.9);
    QPainterPath wrap;
    wrap.moveTo(grip + QPointF(2.5, -4));
    wrap.lineTo(grip + QPointF(2.8, 4));
    stroke(painter, wrap, colour::red, 3);
}

QImage draw_houkago(int, int scale, Words words)
{
    QImage image = canvas(scene_width, scene_height, colour::sky_low, scale);
    QPainter painter(&image);
    prepare(painter);

    draw_evening_sky(painter, QRectF(0, 0, scene_width, 156), QPointF(352, 74));
    cloud(painter, QPointF(250, 30), 78, with_alpha(colour::cream, 0.75), 7);
    cloud(painter, QPointF(118, 76), 60, with_alpha(colour::cream, 0.6), 11);
    cloud(painter, QPointF(-10, 100), 70, with_alpha(colour::cream, 0.55), 5);

    draw_school(painter, QPointF(66, 80), 1.0, true);

    // The yard, and a hedge along the school's foot.
    vertical_gradient(painter, QRectF(0, 151, scene_width, scene_height - 151),
                      {{0, colour::sand_shade}, {0.3, colour::sand}, {1, QColor(240, 212, 170)}});
    QPainterPath hedge;
    hedge.moveTo(-5, 156);
    for (int x = -5; x < scene_width + 20; x += 18) hedge.quadTo(x + 9, 145, x + 18, 152);
    hedge.lineTo(scene_width + 20, 158);
    hedge.lineTo(-5, 158);
    hedge.closeSubpath();
    outlined(painter, hedge, colour::leaf_shade);
    for (const auto& [x, w] : {std::pair{60.0, 90.0}, std::pair{230.0, 70.0}}) {
        QPainterPath chalk;
        chalk.moveTo(x, 176);
        chalk.quadTo(x + w / 2, 170, x + w, 177);
        stroke(painter, chalk, with_alpha(colour::cream, 0.8), 1.5);
    }
    Noise pebbles(19);
    for (int i = 0; i < 18; ++i) {
        QPainterPath pebble;
        pebble.addEllipse(QPointF(pebbles.range(0, scene_width), pebbles.range(162, 196)),
                          pebbles.range(1, 2.2), pebbles.range(0.6, 1.2));
        flat(painter, pebble, colour::sand_shade);
    }
    draw_tree(painter, QPointF(30, 166), 30, 3);
    draw_tree(painter, QPointF(388, 164), 28, 9);

    // The club member on the way to practice, bow in hand, long evening shadow behind.
    const Figure member{QPointF(150, 186), 56, Outfit::archer};
    QPainterPath shadow;
    shadow.moveTo(member.feet + QPointF(-6, 1));
    shadow.lineTo(member.feet + QPointF(-70, -4));
    shadow.lineTo(member.feet + QPointF(-72, 3));
    shadow.lineTo(member.feet + QPointF(6, 3));
    shadow.closeSubpath();
    flat(painter, shadow, with_alpha(colour::sand_shade, 0.9));
    const Pose pose = standing_with_bow();
    // The bow first, so the hand closes over its grip.
    draw_upright_bow(painter, member.at(pose.hand_right) + QPointF(1, 0), 74);
    draw_figure(painter, member, pose);

    // Written in the sky left of the clock tower.
    Lettering lettering;
    lettering.size = 46;
    lettering.tilt = 7;
    lettering.halo_width = 4;
    lettering.seed = 4;
    if (words == Words::japanese) {
        write(painter, QStringLiteral("ほうかご"), QPointF(18, 60), lettering);
    } else {
        // The longer English shrinks to end where the kana do, short of the tower's roof.
        const QString text = QStringLiteral("after school");
        lettering.size *= 180 / lettering_path(text, QPointF(0, 0), lettering).boundingRect().width();
        write(painter, text, QPointF(12, 60), lettering);
    }
    return image;
}

}  // namespace art
