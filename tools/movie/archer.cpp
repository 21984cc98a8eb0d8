// The archer seen from the front, the target to their left (our right): pose, bow and arrow.
#include "archer.h"

#include "look.h"

#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace movie {

namespace {

// Both limbs are measured from the grip along the bow's up axis: at rest the tips sit 150 above
// and 78 below it, and full draw shortens them by 10% and 8%.
constexpr qreal kUpperLimb = 150;  // grip to upper tip: the grip sits a third of the way up
constexpr qreal kLowerLimb = 78;
constexpr qreal kArrow = 150;

// Straight blend: t of 0 gives a and 1 gives b. t is not clamped, so values outside 0 to 1 run
// past either end.
QPointF lerp(QPointF a, QPointF b, qreal t) { return a + (b - a) * t; }
qreal lerp(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

qreal length(QPointF v) { return std::hypot(v.x(), v.y()); }

// The bow in its own frame: x toward the target, y up, the grip at the origin.
struct Bow {
    QPointF grip, forward, up;
    QPointF upper_tip, lower_tip, nock;
    QPainterPath upper, lower;

    // Maps a point in the bow's frame to the screen. At a tilt of 0 with no flip, forward is (1,
    // 0) and up is (0, -1), so at(0, 6) lies six pixels above the grip, because screen y grows
    // downward.
    QPointF at(qreal x, qreal y) const { return grip + forward * x + up * y; }
};

Bow bow_of(const Pose& pose) {
    Bow b;
    const qreal tilt = qDegreesToRadians(pose.bow_tilt);
    // seen from the front, the turning bow shows ever less of its curve, then the other side
    const qreal turn = std::cos(M_PI * pose.flip);
    // At flip 0 turn is 1. At 0.5 it is 0, so forward shrinks to nothing and every curve collapses
    // onto the up axis. At 1 it is -1, so the bulge and tips swing to the other side. forward is a
    // unit vector only when turn is 1 or -1.
    b.grip = pose.hand_left;
    b.forward = QPointF(std::cos(tilt), std::sin(tilt)) * turn;
    b.up = QPointF(std::sin(tilt), -std::cos(tilt));
    const qreal d = pose.draw;
    // draw runs from rest at 0 to full draw at 1. Over that range the bulge grows from 12 to 28
    // and the tips pull away from the target: the upper one from x -14 to -44 and y 150 to 135,
    // the lower one from x -12 to -30 and y -78 to about -71.8.
    const qreal bulge = 12 + 16 * d;
    const qreal ux = -(14 + 30 * d), uy = kUpperLimb * (1 - 0.10 * d);
    const qreal lx = -(12 + 18 * d), ly = -kLowerLimb * (1 - 0.08 * d);
    b.upper_tip = b.at(ux, uy);
    b.lower_tip = b.at(lx, ly);

    // Each limb starts 6 from the grip, leaving a gap that the grip stroke in bow_limbs covers.
    b.upper.moveTo(b.at(0, 6));
    b.upper.cubicTo(b.at(bulge, kUpperLimb * 0.32), b.at(bulge * 0.8 - 4, kUpperLimb * 0.74), b.upper_tip);
    b.upper.lineTo(b.at(ux + 5, uy + 7));  // the tip curls back toward the target
    b.lower.moveTo(b.at(0, -6));
    b.lower.cubicTo(b.at(bulge * 0.7, ly * 0.35), b.at(bulge * 0.45 - 3, ly * 0.75), b.lower_tip);
    b.lower.lineTo(b.at(lx + 4, ly - 6));

    // The fraction puts rest on the straight line between the tips at frame height 3, the height
    // arrow_direction aims at. At rest, (3 + 78) / (150 + 78) places it about 0.36 of the way up
    // from the lower tip.
    const QPointF rest = lerp(b.lower_tip, b.upper_tip, (3 - ly) / (uy - ly));  // level with the arrow rest
    // A quiver of 0 adds nothing. Otherwise the nock shifts along forward by quiver times sin(2.4
    // quiver), so a quiver that changes from frame to frame moves it back and forth.
    const QPointF shake = b.forward * (pose.quiver * std::sin(pose.quiver * 2.4));
    // With hooked at 0 the nock stays on the slack string at the rest; at 1 it sits 2 px right of
    // and 2 px above the right hand. The string is drawn through this point, so it bends with the
    // hand.
    b.nock = lerp(rest, pose.hand_right + QPointF(2, -2), pose.hooked) + shake;
    return b;
}

// Resting, the arrow lies level on the hand; held, it runs from the right hand over the grip.
QPointF arrow_direction(const Bow& bow, qreal hooked) {
    // Aims from the nock at the point 3 above the grip, the arrow rest. When the two are closer
    // than 4 pixels, forward is returned as it stands rather than dividing by a near-zero length.
    QPointF towards = bow.grip + bow.up * 3 - bow.nock;
    const qreal n = length(towards);
    if (n < 4) return bow.forward;
    // forward is normalised because turn may have shortened it. The blend is normalised again
    // because a mix of two unit vectors is shorter than one.
    const QPointF level = bow.forward / length(bow.forward);
    const QPointF d = lerp(level, towards / n, hooked);
    return d / length(d);
}

class ArcherPainter {
public:
    // The bow is worked out once here from the pose. Painter and pose are both held by reference,
    // so they must outlive this object, which draw_archer keeps to a single statement.
    ArcherPainter(QPainter& painter, const Pose& pose) : p(painter), pose(pose), bow(bow_of(pose)) {}

    // Parts are painted back to front, each over the ones before. The bow covers the arms and
    // head, the string lies over the arrow's nock end, and the hands come last so they close over
    // the grip and the nock.
    void draw(bool with_arrow) {
        feet();
        hakama();
        torso();
        arm(shoulder_right(), pose.elbow_right, pose.hand_right);
        arm(shoulder_left(), pose.elbow_left, pose.hand_left);
        head();
        bow_limbs();
        if (with_arrow) draw_arrow(p, bow.nock, bow.nock + arrow_direction(bow, pose.hooked) * kArrow);
        string();
        hand(pose.hand_left, colour::skin);
        hand(pose.hand_right, colour::glove);
    }

private:
    // rise lifts the body: it is subtracted from every body height, while the feet stay on
    // kGround.
    qreal waist() const { return 212 - pose.rise; }
    qreal shoulder_y() const { return 163 - pose.rise; }
    // Seen from the front, the archer's right shoulder is on our left, at kCentre - 20.
    QPointF shoulder_right() const { return {kCentre - 20, shoulder_y() + 3}; }
    QPointF shoulder_left() const { return {kCentre + 20, shoulder_y() + 3}; }

    void feet() {
        blob(p, {kCentre + pose.foot_left + 2, kGround - 3}, 8.5, 3.6, colour::gi);
        blob(p, {kCentre + pose.foot_right - 2, kGround - 3}, 8.5, 3.6, colour::gi);
    }

    // The skirt runs from a waist 38 wide down to hems beside each foot, with a notch 46 high
    // between the legs at mid. The path's right-hand edge ends near foot_left and its left-hand
    // edge near foot_right.
    void hakama() {
        const qreal c = kCentre, w = waist(), hem = kGround - 5;
        const qreal left = c + pose.foot_left, right = c + pose.foot_right, mid = (left + right) / 2;
        QPainterPath skirt;
        skirt.moveTo(c - 19, w);
        skirt.lineTo(c + 19, w);
        skirt.cubicTo(c + 23, w + 40, left + 12, hem - 40, left + 15, hem);
        skirt.lineTo(mid + 3, hem);
        skirt.lineTo(mid, hem - 46);
        skirt.lineTo(mid - 3, hem);
        skirt.lineTo(right - 15, hem);
        skirt.cubicTo(right - 12, hem - 40, c - 23, w + 40, c - 19, w);
        skirt.closeSubpath();
        outlined(p, skirt, colour::hakama);
        const QColor pleat = mix(colour::hakama, Qt::white, 0.2);
        // Pleats left of centre run down to foot_right and those right of it to foot_left, each
        // landing half its offset beyond that foot at the hem.
        for (qreal x : {-11.0, -5.0, 5.0, 11.0}) {
            QPainterPath fold(QPointF(c + x, w + 6));
            const qreal foot = x < 0 ? right : left;
            fold.lineTo(foot + x * 0.5, hem - 4);
            p.setPen(round_pen(pleat, 1.3));
            p.setBrush(Qt::NoBrush);
            p.drawPath(fold);
        }
    }

    void torso() {
        const qreal c = kCentre, s = shoulder_y(), w = waist();
        // the neck first, so the collar sits over it
        QPainterPath neck;
        neck.addRoundedRect(QRectF(c - 5, s - 16, 10, 18), 3, 3);
        outlined(p, neck, colour::skin);
        QPainterPath body;
        body.moveTo(c - 25, s + 7);
        body.quadTo(c - 24, s - 2, c - 13, s - 3);
        body.lineTo(c + 13, s - 3);
        body.quadTo(c + 24, s - 2, c + 25, s + 7);
        body.lineTo(c + 20, w + 1);
        body.lineTo(c - 20, w + 1);
        body.closeSubpath();
        outlined(p, body, colour::gi);
        // the left panel crosses over the right
        QPainterPath under(QPointF(c - 6, s - 3));
        under.lineTo(c + 3, s + 21);
        outlined_stroke(p, under, 2.6, colour::gi_shade, 1.0);
        QPainterPath over(QPointF(c + 6, s - 3));
        over.lineTo(c - 13, w - 1);
        outlined_stroke(p, over, 2.6, colour::gi_shade, 1.0);
        // the hakama's waist ties and knot in front
        QPainterPath band;
        band.addRoundedRect(QRectF(c - 21, w - 4, 42, 8), 2, 2);
        outlined(p, band, mix(colour::hakama, Qt::white, 0.1));
        QPainterPath knot;
        knot.moveTo(c - 1, w);
        knot.lineTo(c - 7, w - 4);
        knot.lineTo(c - 7, w + 4);
        knot.closeSubpath();
        knot.moveTo(c + 1, w);
        knot.lineTo(c + 7, w - 4);
        knot.lineTo(c + 7, w + 4);
        knot.closeSubpath();
        outlined(p, knot, mix(colour::hakama, Qt::white, 0.16), 1.4);
    }

    void arm(QPointF shoulder, QPointF elbow, QPointF hand) {
        // Elbows come without rise and are lifted here, as the shoulder already is. The hands are
        // not lifted, so they stay where the pose puts them and the bow grip stays on the left
        // hand.
        elbow.ry() -= pose.rise;
        // The forearm is painted before the upper arm so the sleeve covers the elbow joint. Bare
        // skin shows from the wrist, 82% of the way to the hand, to 95%, and the hand's own blob
        // comes later in draw.
        const QPointF wrist = lerp(elbow, hand, 0.82);
        limb(p, elbow, wrist, 10.5, colour::gi);
        limb(p, shoulder, elbow, 13, colour::gi);
        limb(p, wrist, lerp(elbow, hand, 0.95), 6, colour::skin, 1.6);
    }

    void hand(QPointF at, QColor fill) { blob(p, at, 5.6, 5.2, fill); }

    void head() {
        const qreal turn = pose.head_turn;
        // head_turn moves the face and its features toward the side it turns to, while the hair
        // behind moves the other way. The right eye and cheek narrow as turn grows positive.
        const QPointF h(kCentre + 2 * turn, 140 - pose.rise);
        blob(p, h + QPointF(-3 * turn, -1), 15.5, 15.5, colour::hair);  // the hair behind
        blob(p, h + QPointF(0, 1), 13.2, 14.2, colour::skin);
        // the fringe falls away from the side the face turns to
        QPainterPath fringe;
        fringe.moveTo(h + QPointF(-15 - 2 * turn, 2));
        fringe.cubicTo(h + QPointF(-17, -18), h + QPointF(15, -20), h + QPointF(15.5 - 3 * turn, -1));
        fringe.cubicTo(h + QPointF(8, -9), h + QPointF(-2 + 5 * turn, -7), h + QPointF(-4 + 6 * turn, -11));
        fringe.cubicTo(h + QPointF(-6, -4), h + QPointF(-11, -5), h + QPointF(-15 - 2 * turn, 2));
        outlined(p, fringe, colour::hair, 1.8);
        const qreal look = 4.5 * turn;
        p.setPen(Qt::NoPen);
        p.setBrush(colour::ink);
        p.drawEllipse(h + QPointF(-5 + look, 2), 1.6, 2.3);
        p.drawEllipse(h + QPointF(5 + look * 0.8, 2), 1.6 - 0.4 * turn, 2.3);
        p.setBrush(with_alpha(colour::blush, 0.55));
        p.drawEllipse(h + QPointF(-8 + look, 7), 3, 1.8);
        p.drawEllipse(h + QPointF(8 + look * 0.6, 7), 3 - turn, 1.8);
        QPainterPath mouth(h + QPointF(-2 + look, 9.5));
        mouth.lineTo(h + QPointF(2 + look, 9.5));
        p.setPen(round_pen(colour::ink, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mouth);
    }

    void bow_limbs() {
        outlined_stroke(p, bow.upper, 4.2, colour::bamboo, 1.4);
        outlined_stroke(p, bow.lower, 4.2, colour::bamboo, 1.4);
        // The grip, 16 long, is drawn after the limbs and covers the 12-pixel gap between their
        // starts.
        QPainterPath grip(bow.at(0, -8));
        grip.lineTo(bow.at(0, 8));
        outlined_stroke(p, grip, 6.5, colour::grip, 1.4);
    }

    // The string is stroked twice, first as a wide half-transparent ink line and then in the
    // thinner string colour on top, which gives it a dark outline. It bends at the nock.
    void string() {
        QPainterPath s(bow.upper_tip);
        s.lineTo(bow.nock);
        s.lineTo(bow.lower_tip);
        p.setBrush(Qt::NoBrush);
        p.setPen(round_pen(with_alpha(colour::ink, 0.5), 2.4));
        p.drawPath(s);
        p.setPen(round_pen(colour::string, 1.1));
        p.drawPath(s);
    }

    QPainter& p;
    const Pose& pose;
    Bow bow;
};

}  // namespace

// Each listed field is mixed linearly, so t of 0.25 takes a quarter of the way from a to b.
Pose blend(const Pose& a, const Pose& b, qreal t) {
    Pose r;
    r.foot_left = lerp(a.foot_left, b.foot_left, t);
    r.foot_right = lerp(a.foot_right, b.foot_right, t);
    r.rise = lerp(a.rise, b.rise, t);
    r.head_turn = lerp(a.head_turn, b.head_turn, t);
    r.elbow_right = lerp(a.elbow_right, b.elbow_right, t);
    r.hand_right = lerp(a.hand_right, b.hand_right, t);
    r.elbow_left = lerp(a.elbow_left, b.elbow_left, t);
    r.hand_left = lerp(a.hand_left, b.hand_left, t);
    r.bow_tilt = lerp(a.bow_tilt, b.bow_tilt, t);
    r.draw = lerp(a.draw, b.draw, t);
    r.hooked = lerp(a.hooked, b.hooked, t);
    r.flip = lerp(a.flip, b.flip, t);
    r.quiver = lerp(a.quiver, b.quiver, t);
    return r;
}

// Rebuilds the same bow and arrow that draw uses, so the line matches the arrow painted for that
// pose, running from the nock to a point 150 along.
QLineF arrow_line(const Pose& pose) {
    const Bow bow = bow_of(pose);
    return QLineF(bow.nock, bow.nock + arrow_direction(bow, pose.hooked) * kArrow);
}

void draw_archer(QPainter& p, const Pose& pose, bool with_arrow) { ArcherPainter(p, pose).draw(with_arrow); }

void draw_arrow(QPainter& p, QPointF nock, QPointF point, bool with_head) {
    QPointF dir = point - nock;
    const qreal n = length(dir);
    // When nock and point are closer than one pixel there is no direction, and nothing is drawn.
    if (n < 1) return;
    dir /= n;
    const QPointF side(-dir.y(), dir.x());
    QPainterPath shaft(nock);
    // With a head, the shaft stops 5 short so that the head, 8 long and 4.4 wide at its base,
    // overlaps its end. Without one, the shaft runs to the point, where a dark blob marks the
    // hole.
    shaft.lineTo(with_head ? point - dir * 5 : point);
    outlined_stroke(p, shaft, 2.4, colour::shaft, 1.1);
    if (!with_head) {
        // the point is in the target; the shaft ends in a little dark hole
        blob(p, point, 2.2, 2.6, QColor(34, 30, 32), 0.8);
    }
    QPainterPath head(point);
    head.lineTo(point - dir * 8 + side * 2.2);
    head.lineTo(point - dir * 8 - side * 2.2);
    head.closeSubpath();
    // The head path is built either way but painted only when with_head is set.
    if (with_head) outlined(p, head, QColor(120, 120, 130), 1.0);
    // two of the three feathers show, with their dark bands
    for (qreal s : {1.0, -1.0}) {
        // Each vane spans 6 to 38 along the shaft from the nock and is widest at 12, reaching 5.5
        // to the side; s mirrors it to both sides. Dark bands cross it at 18 and 26.
        QPainterPath vane(nock + dir * 6);
        vane.lineTo(nock + dir * 12 + side * 5.5 * s);
        vane.lineTo(nock + dir * 34 + side * 4.5 * s);
        vane.lineTo(nock + dir * 38);
        vane.closeSubpath();
        outlined(p, vane, colour::feather, 1.1);
        QPainterPath band(nock + dir * 18 + side * 0.5 * s);
        band.lineTo(nock + dir * 18 + side * 5.0 * s);
        band.moveTo(nock + dir * 26 + side * 0.5 * s);
        band.lineTo(nock + dir * 26 + side * 4.8 * s);
        p.setPen(round_pen(colour::feather_band, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(band);
    }
    // The nock blob is painted last so it caps the shaft's end.
    blob(p, nock, 1.8, 1.8, colour::feather_band, 1.0);
}

}  // namespace movie
