// Strength training on the yard's horizontal bar: hanging, then chin over the bar.
#include "tools/pictures/art.h"
#include "tools/pictures/figure.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QPainterPath>

namespace art {

namespace {

// The bar's height; the figure is hung so its hands land here.
constexpr qreal bar_y = 42;
// Where the posts stand; their shadows and the figure's shadow sit on this line.
constexpr qreal ground_y = 176;
const QColor steel(126, 150, 186);

void draw_yard(QPainter& painter)
{
    // The sky reaches y = 150, but the ground gradient from y = 128 is painted after it and covers
    // the lower part.
    draw_evening_sky(painter, QRectF(0, 0, scene_width, 150), QPointF(56, 96));
    cloud(painter, QPointF(250, 34), 70, with_alpha(colour::cream, 0.7), 2);
    draw_school(painter, QPointF(236, 92), 0.52, true);
    vertical_gradient(painter, QRectF(0, 128, scene_width, scene_height - 128),
                      {{0, colour::sand_shade}, {0.25, colour::sand}, {1, QColor(240, 212, 170)}});
    QPainterPath fence;
    // Pickets every 8 px from 118 to 130, crossed by a rail at 120.
    for (int x = 0; x < scene_width + 8; x += 8) {
        fence.moveTo(x, 118);
        fence.lineTo(x, 130);
    }
    fence.moveTo(0, 120);
    fence.lineTo(scene_width, 120);
    stroke(painter, fence, with_alpha(QColor(120, 126, 150), 0.7), 1);
    draw_tree(painter, QPointF(30, 134), 24, 5);
}

void draw_posts(QPainter& painter)
{
    // These x values match the bar's ends in draw_bar. Each post runs from 8 px above the bar down
    // to the ground.
    for (const qreal x : {112.0, 288.0}) {
        QPainterPath shadow;
        shadow.addEllipse(QPointF(x + 8, ground_y), 12, 2.5);
        flat(painter, shadow, with_alpha(colour::sand_shade, 0.9));
        QPainterPath post;
        post.addRoundedRect(QRectF(x - 4, bar_y - 8, 8, ground_y - bar_y + 8), 3, 3);
        outlined(painter, post, steel);
        QPainterPath gleam;
        gleam.addRect(QRectF(x - 2, bar_y - 4, 1.6, ground_y - bar_y));
        flat(painter, gleam, with_alpha(Qt::white, 0.5));
    }
}

void draw_bar(QPainter& painter)
{
    QPainterPath bar;
    // The bar is drawn after the figure so it crosses in front of the body.
    bar.moveTo(112, bar_y);
    bar.lineTo(288, bar_y);
    stroke(painter, bar, colour::ink, 7.5);
    stroke(painter, bar, QColor(214, 222, 232), 3.5);
}

}  // namespace

QImage draw_pkinnryoku(int frame, int scale)
{
    QImage image = canvas(scene_width, scene_height, colour::sky_low, scale);
    QPainter painter(&image);
    prepare(painter);
    draw_yard(painter);
    draw_posts(painter);

    // Frame 0 hangs; every other frame uses the chin-over-bar pose.
    const Pose pose = frame == 0 ? hanging() : pulled_up();
    // Hang the figure from its hands: the hands are the part that stays put.
    const qreal height = 118;
    const qreal unit = height / 100;
    // Solving feet.y + hand.y·unit = bar_y puts the left hand exactly on the bar. For example, a
    // hand at y = -150 gives feet at 42 + 177 = 219. x = 200 is midway between the posts.
    const Figure member{QPointF(200, bar_y - pose.hand_left.y() * unit), height, Outfit::sports};
    QPainterPath shadow;
    // The shadow is fixed and does not follow the pose.
    shadow.addEllipse(QPointF(214, ground_y + 2), 26, 4);
    flat(painter, shadow, with_alpha(colour::sand_shade, 0.9));
    draw_figure(painter, member, pose);
    // Order matters: first the figure, then the bar, then the hand blobs in the loop below. This
    // makes the fingers appear to wrap over the bar.
    draw_bar(painter);
    // The grip closes over the bar.
    for (const QPointF hand : {pose.hand_left, pose.hand_right})
        blob(painter, member.at(hand) + QPointF(0, 0.5), unit * 4, unit * 3.4, colour::skin, member.line());

    if (frame == 1) {
        // Effort: sweat flying and the arms shaking.
        for (const auto& [dx, dy] : {std::pair{-28.0, -8.0}, std::pair{26.0, -14.0}, std::pair{32.0, 4.0}}) {
            // Drops are placed relative to the head, so they follow it as the figure rises.
            const QPointF at = member.at(pose.head) + QPointF(dx, dy);
            QPainterPath drop;
            drop.moveTo(at + QPointF(0, -5));
            drop.quadTo(at + QPointF(3.5, 1), at + QPointF(0, 2.5));
            drop.quadTo(at + QPointF(-3.5, 1), at + QPointF(0, -5));
            outlined(painter, drop, QColor(200, 230, 250), 1.3);
        }
        for (const qreal side : {-1.0, 1.0}) {
            const QPointF elbow = member.at(side < 0 ? pose.elbow_left : pose.elbow_right);
            for (const qreal d : {8.0, 13.0}) {
                QPainterPath shake;
                // Two short vertical ticks at 8 and 13 px beyond each elbow, on the outer side.
                // For the left elbow, side -1 places them to its left.
                shake.moveTo(elbow + QPointF(side * d, -4));
                shake.lineTo(elbow + QPointF(side * d, 4));
                stroke(painter, shake, colour::ink, 1.4);
            }
        }
    }
    return image;
}

}  // namespace art
