// The places of the movie: the shooting hall with its hanging scroll, and the target in its sand bank.
#include "scenes.h"

#include "archer.h"
#include "look.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace movie {

namespace {

constexpr qreal kLeft = -160, kRight = 644, kTop = -240;  // reach beyond the frame when zoomed out
constexpr qreal kBottom = 400;

void rect(QPainter& p, const QRectF& r, QColor fill, bool outline = true) {
    QPainterPath path;
    path.addRect(r);
    if (outline)
        outlined(p, path, fill, 1.6);
    else
        flat(p, path, fill);
}

// Writes `text` down a column centred on x from `top`, each character `size` pixels high.
void write_down(QPainter& p, QFont font, const QString& text, qreal x, qreal top, qreal size, QColor ink) {
    font.setPixelSize(int(size));
    p.setFont(font);
    p.setPen(ink);
    const QFontMetricsF metrics(font);
    qreal y = top;
    for (const QChar c : text) {
        // kana sit a little smaller and closer than kanji in a brush hand
        const bool kana = c.unicode() >= 0x3040 && c.unicode() < 0x3100;
        const qreal step = kana ? size * 0.9 : size * 1.04;
        QRectF cell(x - size, y, 2 * size, step);
        p.drawText(cell, Qt::AlignCenter, QString(c));
        y += step;
    }
}


}  // namespace

void draw_hall(QPainter& p) {
    // plaster wall, lit from the open side where the targets are
    QLinearGradient light(QPointF(kLeft, 0), QPointF(kRight, 0));
    light.setColorAt(0.0, mix(colour::wall, colour::wall_shade, 0.7));
    light.setColorAt(0.75, colour::wall);
    light.setColorAt(1.0, colour::cream);
    p.fillRect(QRectF(kLeft, kTop, kRight - kLeft, 260 - kTop), light);

    // the opening onto the range: bright sky and the lawn of the arrow path
    QLinearGradient sky(QPointF(0, 20), QPointF(0, 240));
    sky.setColorAt(0.0, QColor(250, 206, 160));
    sky.setColorAt(1.0, colour::sky_low);
    p.fillRect(QRectF(446, kTop, kRight - 446, 250 - kTop), sky);
    p.fillRect(QRectF(446, 214, kRight - 446, kGround - 214), colour::leaf);
    p.fillRect(QRectF(446, 214, kRight - 446, 6), mix(colour::leaf, Qt::white, 0.25));
    // the low edge of the hall's floor against the lawn
    rect(p, QRectF(446, 286, kRight - 446, kGround - 286), colour::wood_dark);

    // wainscot boards
    rect(p, QRectF(kLeft, 232, 446 - kLeft, kGround - 232), colour::wood);
    p.setPen(round_pen(mix(colour::wood, colour::wood_dark, 0.5), 1.2));
    for (qreal x = kLeft + 10; x < 446; x += 34) p.drawLine(QPointF(x, 236), QPointF(x, kGround - 2));

    // beams and pillars
    rect(p, QRectF(kLeft, 48, kRight - kLeft, 13), colour::wood_dark);
    // the ceiling boards above the lintel, darker the further in
    QLinearGradient ceiling(QPointF(0, kTop), QPointF(0, 8));
    ceiling.setColorAt(0.0, mix(colour::wood_dark, colour::wood, 0.3));
    ceiling.setColorAt(1.0, mix(colour::wood, colour::wall, 0.35));
    p.fillRect(QRectF(kLeft, kTop, kRight - kLeft, 8 - kTop), ceiling);
    p.setPen(round_pen(with_alpha(colour::wood_dark, 0.45), 1.0));
    for (qreal y = 2; y > kTop; y -= 7 + (2 - y) * 0.25) p.drawLine(QPointF(kLeft, y), QPointF(kRight, y));
    rect(p, QRectF(kLeft, 8, kRight - kLeft, 8), colour::wood_dark);
    rect(p, QRectF(6, 8, 16, kGround - 8), colour::wood);
    rect(p, QRectF(432, 8, 16, kGround - 8), colour::wood);
    rect(p, QRectF(-150, 8, 16, kGround - 8), colour::wood);

    // the polished floor, boards running toward the range
    QLinearGradient shine(QPointF(0, kGround), QPointF(0, kBottom));
    shine.setColorAt(0.0, mix(colour::floor, colour::wood_dark, 0.15));
    shine.setColorAt(0.5, colour::floor);
    shine.setColorAt(1.0, mix(colour::floor, Qt::white, 0.15));
    p.fillRect(QRectF(kLeft, kGround, kRight - kLeft, kBottom - kGround), shine);
    p.setPen(round_pen(mix(colour::floor, colour::wood_dark, 0.35), 1.0));
    for (qreal y = kGround + 6; y < kBottom; y += 9 + (y - kGround) * 0.4)
        p.drawLine(QPointF(kLeft, y), QPointF(kRight, y));
    p.setPen(round_pen(colour::ink, 1.6));
    p.drawLine(QPointF(kLeft, kGround), QPointF(kRight, kGround));
}

void draw_shadow(QPainter& p, qreal foot_left, qreal foot_right) {
    const qreal mid = kCentre + (foot_left + foot_right) / 2;
    const qreal half = (foot_left - foot_right) / 2 + 30;
    QRadialGradient g(QPointF(mid, kGround + 4), half);
    g.setColorAt(0.0, with_alpha(colour::wood_dark, 0.45));
    g.setColorAt(1.0, with_alpha(colour::wood_dark, 0.0));
    p.save();
    p.translate(mid, kGround + 4);
    p.scale(1.0, 0.16);
    p.translate(-mid, -(kGround + 4));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(mid, kGround + 4), half, half);
    p.restore();
}

namespace {

// Writes a caption across the wide scroll: the name on one line as large as fits, the meaning
// under it, wrapped if it must; the seal keeps the lower right corner.
void write_across(QPainter& p, const Hand& hand, const Caption& c, const QRectF& paper, qreal alpha) {
    const QRectF room = paper.adjusted(5, 3, -5, c.number.isEmpty() ? -3 : -17);
    QFont name = hand.name;
    int size = 21;
    name.setPixelSize(size);
    while (size > 12 && QFontMetricsF(name).horizontalAdvance(c.text) > room.width()) name.setPixelSize(--size);
    QFont gloss = hand.gloss;
    gloss.setPixelSize(11);
    // the letters' own extent, not the line's: a script face keeps a deep line for its swashes
    const QRectF letters = QFontMetricsF(name).tightBoundingRect(c.text);
    const QRectF gloss_area = QFontMetricsF(gloss).boundingRect(QRectF(0, 0, room.width(), 100),
                                                                Qt::AlignHCenter | Qt::TextWordWrap, c.gloss);
    const qreal gap = 3;
    qreal y = room.top() + (room.height() - letters.height() - gap - gloss_area.height()) / 2;
    p.setPen(with_alpha(QColor(40, 28, 26), alpha));
    p.setFont(name);
    p.drawText(QPointF(room.center().x() - letters.center().x(), y - letters.top()), c.text);
    y += letters.height() + gap;
    p.setFont(gloss);
    p.setPen(with_alpha(QColor(96, 70, 62), alpha));
    p.drawText(QRectF(room.left(), y, room.width(), gloss_area.height()), Qt::AlignHCenter | Qt::TextWordWrap, c.gloss);
}

}  // namespace

void draw_scroll(QPainter& p, const Hand& hand, const Caption& before, const Caption& now, qreal blend) {
    const QRectF mount = hand.across ? QRectF(22, 64, 132, 84) : QRectF(28, 72, 70, 176);
    const QRectF paper = hand.across ? mount.adjusted(8, 10, -8, -14) : mount.adjusted(8, 14, -8, -16);
    // the cord from the beam
    p.setPen(round_pen(colour::ink, 1.2));
    p.drawLine(QPointF(mount.center().x(), 58), QPointF(mount.left() + 14, mount.top() + 2));
    p.drawLine(QPointF(mount.center().x(), 58), QPointF(mount.right() - 14, mount.top() + 2));
    blob(p, QPointF(mount.center().x(), 58), 2.5, 2.5, colour::wood_dark, 1.2);

    rect(p, mount, QColor(176, 128, 98));
    rect(p, paper, colour::cream);
    QPainterPath top, bottom;
    top.addRoundedRect(QRectF(mount.left() - 3, mount.top() - 3, mount.width() + 6, 7), 3, 3);
    bottom.addRoundedRect(QRectF(mount.left() - 6, mount.bottom() - 3, mount.width() + 12, 8), 4, 4);
    outlined(p, top, colour::wood_dark, 1.4);
    outlined(p, bottom, colour::wood_dark, 1.4);

    auto writing = [&](const Caption& c, qreal alpha) {
        if (alpha <= 0.01 || c.text.isEmpty()) return;
        if (hand.across) {
            write_across(p, hand, c, paper, alpha);
        } else {
            const int count = int(c.text.size());
            const qreal room = paper.height() - (c.number.isEmpty() ? 12 : 34);
            const qreal size = std::min(count == 1 ? 44.0 : count == 2 ? 40.0 : 34.0, room / (count * 1.04));
            const qreal used = size * 1.0 * count;
            const qreal top = paper.top() + 6 + (room - used) / 2;
            write_down(p, hand.name, c.text, paper.center().x(), top, size, with_alpha(QColor(40, 28, 26), alpha));
        }
        if (!c.number.isEmpty()) {
            // the seal with the stage's number
            const QRectF seal = hand.across ? QRectF(paper.right() - 16, paper.bottom() - 16, 13, 13)
                                            : QRectF(paper.center().x() - 8, paper.bottom() - 24, 16, 16);
            QPainterPath s;
            s.addRoundedRect(seal, 2.5, 2.5);
            flat(p, s, with_alpha(colour::red, alpha * 0.9));
            QFont f = hand.name;
            f.setPixelSize(hand.across ? 11 : 13);
            p.setFont(f);
            p.setPen(with_alpha(colour::cream, alpha));
            p.drawText(seal, Qt::AlignCenter, c.number);
        }
    };
    writing(before, 1 - blend);
    writing(now, blend);
}

void draw_target_scene(QPainter& p, qreal arrow, qreal shake, qreal phase) {
    // the shelter over the sand bank
    p.fillRect(QRectF(-100, -100, 700, 540), colour::wall_shade);
    QLinearGradient shade(QPointF(0, 40), QPointF(0, 170));
    shade.setColorAt(0, mix(colour::wall_shade, colour::wood_dark, 0.25));
    shade.setColorAt(1, colour::wall_shade);
    p.fillRect(QRectF(-100, 40, 700, 130), shade);
    p.setPen(round_pen(mix(colour::wall_shade, colour::wood_dark, 0.35), 1.0));
    for (qreal x = -90; x < 600; x += 30) p.drawLine(QPointF(x, 44), QPointF(x, 150));
    QPainterPath roof;
    roof.addRect(QRectF(-100, -100, 700, 132));
    outlined(p, roof, colour::roof, 1.6);
    p.setPen(round_pen(mix(colour::roof, Qt::black, 0.2), 1.6));
    for (qreal x = -90; x < 600; x += 18) p.drawLine(QPointF(x, 2), QPointF(x, 30));
    QPainterPath beam;
    beam.addRect(QRectF(-100, 30, 700, 11));
    outlined(p, beam, colour::wood_dark, 1.6);

    // the sand bank, raked smooth
    QPainterPath bank;
    bank.moveTo(-100, 150);
    bank.cubicTo(120, 128, 360, 124, 600, 140);
    bank.lineTo(600, 440);
    bank.lineTo(-100, 440);
    bank.closeSubpath();
    outlined(p, bank, colour::sand, 1.6);
    p.setPen(round_pen(colour::sand_shade, 1.2));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i < 9; ++i) {
        const qreal y = 150 + i * 24;
        QPainterPath rake(QPointF(-100, y + 10));
        rake.cubicTo(120, y - 6 + i, 360, y - 8 + i, 600, y + 4);
        p.drawPath(rake);
    }

    const QPointF centre(262 + shake * 0.4 * std::sin(phase * 1.3), 184);
    // its shadow on the sand
    p.setPen(Qt::NoPen);
    p.setBrush(with_alpha(colour::sand_shade.darker(130), 0.5));
    p.drawEllipse(centre + QPointF(24, 80), 64, 10);
    // the stand
    QPainterPath legs(centre + QPointF(-28, 52));
    legs.lineTo(centre + QPointF(-34, 88));
    legs.moveTo(centre + QPointF(28, 52));
    legs.lineTo(centre + QPointF(34, 88));
    outlined_stroke(p, legs, 4, colour::wood_dark, 1.3);

    // the target face, seen a little from the side: bands of black and white in a wooden hoop
    const qreal rx = 56, ry = 70;
    struct Band { qreal r; QColor c; };
    const Band bands[] = {{1.00, colour::wood}, {0.93, QColor(34, 30, 32)}, {0.83, QColor(252, 250, 244)},
                          {0.74, QColor(34, 30, 32)}, {0.66, QColor(252, 250, 244)}, {0.52, QColor(34, 30, 32)},
                          {0.43, QColor(252, 250, 244)}, {0.24, QColor(34, 30, 32)}};
    for (const Band& b : bands) blob(p, centre, rx * b.r, ry * b.r, b.c, b.r == 1.0 ? 2.0 : 1.0);

    if (arrow <= 0) return;
    // the arrow: in flight it streaks in from the left; struck, it quivers about its point
    const QPointF struck = centre + QPointF(-3, -4);
    const QPointF from_left(-1.0, 0.09);
    const qreal travel = (1 - std::min(arrow, 1.0)) * 480;
    const QPointF point = struck + from_left * travel;
    const qreal swing = shake * 0.012 * std::sin(phase);
    const QPointF back(from_left.x() * std::cos(swing) - from_left.y() * std::sin(swing),
                       from_left.x() * std::sin(swing) + from_left.y() * std::cos(swing));
    const QPointF nock = point + back * 196;
    if (arrow < 1) {
        p.setPen(round_pen(with_alpha(Qt::white, 0.55), 1.6));
        for (int i = -1; i <= 1; ++i)
            p.drawLine(nock + QPointF(0, i * 5), nock + back * 60 + QPointF(0, i * 5));
    }
    draw_arrow(p, nock, point, arrow < 1);
    if (arrow >= 1 && shake > 3) {
        // the moment of the strike
        p.setPen(round_pen(with_alpha(colour::cream, std::min(1.0, shake / 8)), 2.0));
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4 + 0.3;
            const QPointF d(std::cos(a), std::sin(a));
            p.drawLine(struck + d * 14, struck + d * (14 + shake * 1.6));
        }
    }
}

}  // namespace movie
