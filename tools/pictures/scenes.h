// The drawing functions behind each stored picture, and pieces several pictures share.
#pragma once

#include "tools/pictures/art.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cstdint>

namespace art {

QImage draw_target(int frame, int scale);
QImage draw_kega(int frame, int scale);
QImage draw_pgomuyumi(int frame, int scale);
QImage draw_hassetu(int frame, int scale);
QImage draw_pkinnryoku(int frame, int scale);
QImage draw_pmakiwara(int frame, int scale);
QImage draw_sight(int frame, int scale);
QImage draw_splash(int frame, int scale);
// The two sets with words in them write them in the language asked for.
QImage draw_houkago(int frame, int scale, Words words);
QImage draw_sabori(int frame, int scale, Words words);

// The evening sky over the outdoor scenes, with the low sun at `sun`.
void draw_evening_sky(QPainter& painter, QRectF area, QPointF sun);
// A round-crowned tree whose trunk stands on `foot`.
void draw_tree(QPainter& painter, QPointF foot, qreal crown, std::uint32_t seed);
// A window pane catching the evening light.
void draw_window(QPainter& painter, QRectF pane, qreal line);
// The school seen from the yard: `scale` 1 fills the idle picture's width.
void draw_school(QPainter& painter, QPointF origin, qreal scale, bool clock);

// An arrow from its nock at `tail` to `tip`; `scale` 1 suits the scenes. Without `head`
// the point is buried in whatever it hit.
void draw_arrow(QPainter& painter, QPointF tail, QPointF tip, qreal scale, bool head);

// The practice hall behind the indoor scenes: plaster wall, evening window, wooden floor.
void draw_dojo(QPainter& painter, int width, int height);
// The club's emblem, a ringed target with an arrow in it; `detail` drops fine lines when small.
void draw_emblem(QPainter& painter, QPointF centre, qreal radius, bool detail);

}  // namespace art
