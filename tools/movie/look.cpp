// The movie's look: the warm palette of the game's pictures and their soft-outlined flat shapes.
#include "look.h"

#include <QPen>

#include <algorithm>

namespace movie {

// Interpolates each channel, alpha included, rounding to nearest: t = 0 gives a and t = 1 gives b.
// For example, mixing red 250 toward 226 at t = 0.7 gives 250 - 16.8 = 233.2, which rounds to 233.
QColor mix(QColor a, QColor b, qreal t) {
    auto m = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()), m(a.alpha(), b.alpha()));
}

// Clamps alpha first, so a fade amount past 1 or below 0 still gives a valid opacity.
QColor with_alpha(QColor c, qreal alpha) {
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

QPen round_pen(QColor c, qreal width) {
    QPen pen(c, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void outlined(QPainter& p, const QPainterPath& path, QColor fill, qreal line) {
    p.setPen(round_pen(colour::ink, line));
    p.setBrush(fill);
    p.drawPath(path);
}

void flat(QPainter& p, const QPainterPath& path, QColor fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

void outlined_stroke(QPainter& p, const QPainterPath& path, qreal width, QColor fill, qreal line) {
    p.setBrush(Qt::NoBrush);
    p.setPen(round_pen(colour::ink, width + 2 * line));
    p.drawPath(path);
    p.setPen(round_pen(fill, width));
    p.drawPath(path);
}

void limb(QPainter& p, QPointF a, QPointF b, qreal width, QColor fill, qreal line) {
    QPainterPath path(a);
    path.lineTo(b);
    outlined_stroke(p, path, width, fill, line);
}

void blob(QPainter& p, QPointF centre, qreal rx, qreal ry, QColor fill, qreal line) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    outlined(p, path, fill, line);
}

qreal clamp01(qreal t) { return std::clamp(t, 0.0, 1.0); }

// Smoothstep 3t² − 2t³, with zero slope at both ends; t = 0.25 gives 0.15625. Clamping first means
// input outside 0..1 holds at the ends.
qreal ease(qreal t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace movie
