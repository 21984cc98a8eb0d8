// The archer seen from the front, the target to their left (our right): pose, bow and arrow.
#pragma once

#include <QLineF>
#include <QPainter>
#include <QPointF>

namespace movie {

// Where the archer stands in the hall: the middle of the body, on the floor line.
inline constexpr qreal kCentre = 212;
inline constexpr qreal kGround = 318;

struct Pose {
    qreal foot_left = 9;     // the archer's left foot, toward the target: x from the body's centre line
    qreal foot_right = -9;
    qreal rise = 0;          // the upper body lifting as the spine straightens
    qreal head_turn = 0;     // 0 facing us, 1 looking at the target
    QPointF elbow_right, hand_right, elbow_left, hand_left;  // in frame pixels
    qreal bow_tilt = 0;      // degrees, the upper limb leaning toward the target
    qreal draw = 0;          // 0 braced, 1 full draw
    qreal hooked = 0;        // 1 while the right hand holds the string
    qreal flip = 0;          // the bow turning in the hand after the release (yugaeri)
    qreal quiver = 0;        // the string still shaking after the release, in pixels
};

Pose blend(const Pose& a, const Pose& b, qreal t);

// The arrow as it lies on the bow: from the nock toward the point.
QLineF arrow_line(const Pose& pose);

// Draws the archer; the arrow too while `with_arrow`.
void draw_archer(QPainter& p, const Pose& pose, bool with_arrow);
// An arrow from its nock to its point; a struck arrow shows no head.
void draw_arrow(QPainter& p, QPointF nock, QPointF point, bool head = true);

}  // namespace movie
