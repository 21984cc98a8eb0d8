// Skipping practice: the walk home along an evening street, and the front door closing.
#include "tools/pictures/art.h"
#include "tools/pictures/figure.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QPainterPath>

namespace art {

namespace {

// The pavement begins at this line. The sky fills the area above it, and the wall, pole and house
// stand on it.
constexpr qreal ground_y = 158;
// The door rectangle is shared by the doorstep in draw_street, the door itself, and the slam
// lines, so all three stay lined up.
const QRectF door(306, 110, 26, 48);

// Painted back to front, so later shapes cover earlier ones. The wall (y 122 to 158) hides the
// lower trunk of the tree, whose foot is at 132, and the pole drawn after the wall stands in front
// of it.
void draw_street(QPainter& painter)
{
    draw_evening_sky(painter, QRectF(0, 0, scene_width, ground_y), QPointF(40, 132));
    cloud(painter, QPointF(286, 38), 84, with_alpha(colour::cream, 0.7), 21);
    cloud(painter, QPointF(150, 92), 56, with_alpha(colour::cream, 0.5), 8);

    // The wires of the street, sagging between poles.
    for (const qreal y : {62.0, 70.0}) {
        QPainterPath wire;
        wire.moveTo(-5, y - 6);
        wire.quadTo(100, y + 14, 206, y);
        wire.quadTo(300, y + 14, 405, y - 4);
        stroke(painter, wire, with_alpha(colour::ink, 0.75), 1);
    }
    draw_tree(painter, QPointF(150, 132), 24, 13);

    // A block wall along the back of the pavement.
    QPainterPath wall;
    wall.addRect(QRectF(-5, 122, 262, ground_y - 122));
    outlined(painter, wall, QColor(222, 210, 196));
    // Draws three horizontal joints, 9 apart, starting at y 131. Each course above a joint gets
    // vertical joints every 28. Odd rows are offset by 14, so the blocks alternate like brickwork.
    for (int row = 1; row < 4; ++row) {
        QPainterPath joint;
        joint.moveTo(-5, 122 + row * 9);
        joint.lineTo(257, 122 + row * 9);
        stroke(painter, joint, QColor(196, 182, 170), 1);
        for (int x = (row % 2) * 14; x < 257; x += 28) {
            QPainterPath v;
            v.moveTo(x, 122 + (row - 1) * 9);
            v.lineTo(x, 122 + row * 9);
            stroke(painter, v, QColor(196, 182, 170), 1);
        }
    }
    QPainterPath coping;
    coping.addRect(QRectF(-5, 118, 262, 5));
    outlined(painter, coping, QColor(206, 192, 178));

    QPainterPath pole;
    pole.addRect(QRectF(200, 44, 8, ground_y - 44));
    outlined(painter, pole, QColor(170, 160, 156));
    QPainterPath arm;
    arm.addRect(QRectF(190, 58, 28, 4));
    outlined(painter, arm, QColor(150, 140, 138));

    // Home: a small two-storey house with a lit window.
    QPainterPath walls;
    // The walls run from 262 to 392, with a shaded strip at the right end. The roof apex and the
    // lit window are both centred on x 327, the middle of the walls.
    walls.addRect(QRectF(262, 64, 130, ground_y - 64));
    outlined(painter, walls, QColor(248, 226, 200));
    QPainterPath side;
    side.addRect(QRectF(372, 65, 19, ground_y - 66));
    flat(painter, side, QColor(230, 204, 178));
    QPainterPath roof;
    roof.moveTo(252, 68);
    roof.lineTo(327, 26);
    roof.lineTo(402, 68);
    roof.closeSubpath();
    outlined(painter, roof, QColor(96, 100, 136));
    QPainterPath eave;
    eave.addRect(QRectF(256, 98, 140, 5));
    outlined(painter, eave, QColor(96, 100, 136));
    QPainterPath lit;
    lit.addRect(QRectF(312, 70, 30, 20));
    outlined(painter, lit, QColor(255, 222, 150));
    // The glow goes over the lit pane but under the cross bars, so the bars stay crisp.
    glow(painter, QPointF(327, 80), 26, QColor(255, 220, 150), 0.35);
    QPainterPath cross;
    cross.moveTo(327, 70);
    cross.lineTo(327, 90);
    cross.moveTo(312, 80);
    cross.lineTo(342, 80);
    stroke(painter, cross, colour::wood_dark, 1.4);
    draw_window(painter, QRectF(348, 116, 18, 16), 1.4);

    // The ground: pavement, kerb and road.
    vertical_gradient(painter, QRectF(0, ground_y, scene_width, scene_height - ground_y),
                      {{0, QColor(196, 178, 170)}, {0.25, QColor(184, 166, 160)},
                       {0.26, QColor(150, 136, 140)}, {1, QColor(160, 146, 150)}});
    QPainterPath kerb;
    kerb.moveTo(-5, ground_y + 10);
    kerb.lineTo(scene_width + 5, ground_y + 10);
    stroke(painter, kerb, colour::cream, 2);
    QPainterPath step;
    // The doorstep straddles the ground line by 3 each way and is 6 wider than the door on each
    // side.
    step.addRect(QRectF(door.left() - 6, ground_y - 3, door.width() + 12, 6));
    outlined(painter, step, QColor(200, 190, 184));
}

// The frame is drawn 3 larger on the left, top and right, but not below. The panel and the knob
// are placed from the leaf's bounding box, so they follow the narrowed leaf when the door is open.
// For example, a width of 26 gives a leaf 14.3 wide and a knob at 306 + 14.3 - 4.5 = 315.8.
void draw_door(QPainter& painter, bool open)
{
    QPainterPath frame;
    frame.addRect(door.adjusted(-3, -3, 3, 0));
    outlined(painter, frame, colour::wood_dark);
    QPainterPath leaf;
    if (open) {
        // Ajar: a dark gap and the door swung inward.
        flat(painter, [] { QPainterPath p; p.addRect(door); return p; }(), QColor(90, 60, 50));
        leaf.addRect(QRectF(door.left(), door.top(), door.width() * 0.55, door.height()));
    } else {
        leaf.addRect(door);
    }
    outlined(painter, leaf, colour::wood);
    QPainterPath panel;
    panel.addRect(QRectF(leaf.boundingRect().left() + 4, door.top() + 5, leaf.boundingRect().width() - 8, 14));
    stroke(painter, panel, colour::wood_dark, 1.2);
    blob(painter, QPointF(leaf.boundingRect().right() - 4.5, door.center().y() + 2), 1.8, 1.8,
         QColor(240, 200, 90), 1);
}

}  // namespace

// Frame 0 shows the walker on the street. Frame 1 shows the walker at the open door. Frame 2 shows
// the door shut and the slam. The caption is written on every frame.
QImage draw_sabori(int frame, int scale, Words words)
{
    QImage image = canvas(scene_width, scene_height, colour::sky_low, scale);
    QPainter painter(&image);
    prepare(painter);
    draw_street(painter);
    // The door is drawn before the walker, so in frame 1 the figure stands in front of the open
    // doorway.
    draw_door(painter, frame == 1);

    if (frame < 2) {
        const Figure walker{frame == 0 ? QPointF(64, 180) : QPointF(284, 166), 56, Outfit::school};
        QPainterPath shadow;
        // The shadow is offset 14 to the right of the feet, away from the low sun on the left.
        shadow.addEllipse(walker.feet + QPointF(14, 0), 20, 2.5);
        flat(painter, shadow, with_alpha(QColor(110, 90, 100), 0.35));
        const Pose pose = walking(frame == 0 ? 0.2 : 0.6);
        draw_figure(painter, walker, pose);
        // The school bag swings from the far hand.
        const QPointF hand = walker.at(pose.hand_left);
        QPainterPath bag;
        // The bag hangs from the left-hand point of the pose: 16 wide, and 10 tall starting 1
        // below the hand. Its outline width comes from walker.line().
        bag.addRoundedRect(QRectF(hand + QPointF(-8, 1), hand + QPointF(8, 11)), 2, 2);
        outlined(painter, bag, QColor(120, 80, 60), walker.line());
    } else {
        // Gone indoors: only the slam is left.
        Lettering sound;
        sound.size = 34;
        sound.fill = colour::red;
        sound.tilt = 9;
        sound.seed = 12;
        // The word is in red, tilted, and chosen by words. It is placed left of the door, where
        // the walker stood.
        write(painter, words == Words::japanese ? QStringLiteral("バタン！") : QStringLiteral("Slam!"),
              QPointF(126, 112), sound);
        // Three short strokes left of the door splay outward as they go left. With the door's
        // centre at y 134, the dy = 14 stroke runs from y 152.2 to 159.2.
        for (const qreal dy : {-14.0, 0.0, 14.0}) {
            QPainterPath burst;
            burst.moveTo(door.left() - 8, door.center().y() + dy * 1.3);
            burst.lineTo(door.left() - 18, door.center().y() + dy * 1.8);
            stroke(painter, burst, colour::ink, 1.8);
        }
    }

    // Written last so it lies over everything else in the picture.
    Lettering lettering;
    lettering.size = 35;
    lettering.tilt = 6;
    lettering.seed = 3;
    write(painter, words == Words::japanese ? QStringLiteral("おうちにかえろ") : QStringLiteral("let's go home"),
          QPointF(16, 48), lettering);
    return image;
}

}  // namespace art
