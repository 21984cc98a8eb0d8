// The places of the movie: the shooting hall with its hanging scroll, and the target in its sand bank.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

namespace movie {

struct Caption {
    QString text;     // the stage's name
    QString number;   // its number in the seal below; empty for the title
    QString gloss;    // in English, what the name means, written small under it
};

// How the scroll is written. Japanese runs down a tall scroll in the brush face; English gives
// the Japanese name in romaji, as English-speaking archers use it, with its meaning under it,
// across a wide scroll that hangs clear of the archer's raised elbow.
struct Hand {
    QFont name;           // the face of the stage's name
    QFont gloss;          // the face of the English meaning
    bool across = false;  // the wide scroll, written across
};

// The hall behind the archer, drawn larger than the frame so the camera may pull back.
void draw_hall(QPainter& p);
// A soft shadow under the archer's feet.
void draw_shadow(QPainter& p, qreal foot_left, qreal foot_right);
// The hanging scroll, its writing faded from `before` to `now` by `blend`.
void draw_scroll(QPainter& p, const Hand& hand, const Caption& before, const Caption& now, qreal blend);

// The target in its sand bank. `arrow` 0..1 brings the arrow in from the left, 1 is struck;
// `shake` (pixels) is the quiver of the impact, `phase` its swing.
void draw_target_scene(QPainter& p, qreal arrow, qreal shake, qreal phase);

}  // namespace movie
