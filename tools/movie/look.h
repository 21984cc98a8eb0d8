// The movie's look: the warm palette of the game's pictures and their soft-outlined flat shapes.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace movie {

namespace colour {
// The outline colour that outlined and outlined_stroke draw with; `inline const` gives one shared
// object across every file that includes this header.
inline const QColor ink{72, 50, 46};
inline const QColor cream{255, 246, 228};
inline const QColor wall{250, 236, 212};
inline const QColor wall_shade{226, 206, 182};
inline const QColor wood{214, 162, 106};
inline const QColor wood_dark{160, 108, 70};
inline const QColor floor{232, 186, 128};
inline const QColor sky_low{255, 222, 172};
inline const QColor leaf{134, 168, 100};
inline const QColor sand{232, 198, 152};
inline const QColor sand_shade{214, 178, 132};
inline const QColor roof{122, 96, 122};
inline const QColor skin{252, 220, 192};
inline const QColor blush{246, 162, 150};
inline const QColor hair{70, 50, 50};
inline const QColor gi{252, 250, 244};
inline const QColor gi_shade{222, 222, 230};
inline const QColor hakama{60, 62, 88};
inline const QColor glove{176, 124, 84};
inline const QColor bamboo{206, 150, 78};
inline const QColor grip{150, 52, 48};
inline const QColor string{250, 244, 226};
inline const QColor shaft{226, 200, 150};
inline const QColor feather{246, 240, 230};
inline const QColor feather_band{96, 70, 62};
inline const QColor red{222, 78, 70};
inline const QColor dusk{58, 40, 38};
}  // namespace colour

// The default outline width in pixels for the drawing helpers below.
inline constexpr qreal line_width = 2.2;

QColor mix(QColor a, QColor b, qreal t);
QColor with_alpha(QColor c, qreal alpha);
QPen round_pen(QColor c, qreal width);

// Sets the pen and brush on p and leaves them set, so a caller that draws anything afterwards must
// set its own pen and brush; flat and outlined_stroke change the painter's pen and brush the same
// way.
void outlined(QPainter& p, const QPainterPath& path, QColor fill, qreal line = line_width);
void flat(QPainter& p, const QPainterPath& path, QColor fill);
// A round-capped stroke with the soft outline around it.
void outlined_stroke(QPainter& p, const QPainterPath& path, qreal width, QColor fill, qreal line = line_width);
// A straight stroke from a to b, drawn with outlined_stroke, so its ends are rounded and outlined.
void limb(QPainter& p, QPointF a, QPointF b, qreal width, QColor fill, qreal line = line_width);
// An outlined ellipse about centre with horizontal radius rx and vertical radius ry.
void blob(QPainter& p, QPointF centre, qreal rx, qreal ry, QColor fill, qreal line = line_width);

// Smooth start and stop between 0 and 1.
qreal ease(qreal t);
qreal clamp01(qreal t);

}  // namespace movie
