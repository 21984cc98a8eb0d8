// The places of the movie: the shooting hall with its hanging scroll, and the target in its sand bank.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

namespace movie {

struct Caption {
    QString text;     // the stage's name, written down the scroll
    QString number;   // its number in the seal below; empty for the title
};

// The hall behind the archer, drawn larger than the frame so the camera may pull back.
void draw_hall(QPainter& p);
// A soft shadow under the archer's feet.
void draw_shadow(QPainter& p, qreal foot_left, qreal foot_right);
// The hanging scroll, its writing faded from `before` to `now` by `blend`.
void draw_scroll(QPainter& p, const QFont& brush, const Caption& before, const Caption& now, qreal blend);

// The target in its sand bank. `arrow` 0..1 brings the arrow in from the left, 1 is struck;
// `shake` (pixels) is the quiver of the impact, `phase` its swing.
void draw_target_scene(QPainter& p, qreal arrow, qreal shake, qreal phase);

}  // namespace movie
