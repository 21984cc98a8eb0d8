// The sight strip: the bow as the archer sees it at full draw, close beside the aim point.
// Lacquered limb above, rattan binding, the red leather grip (the arrow crosses at its top,
// level with the aim point 200 rows down), lacquered limb below.
#include "tools/pictures/art.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace art {

namespace {

constexpr int width = 35, height = 429;
constexpr int binding_top = 138, grip_top = 203, grip_bottom = 302;

void draw_limb(QPainter& painter, int top, int bottom, std::uint32_t seed)
{
    painter.fillRect(QRectF(0, top, width, bottom - top), QColor(62, 42, 38));
    // Bamboo nodes: faint ridges across the limb.
    Noise noise(seed);
    for (qreal y = top + noise.range(20, 50); y < bottom - 8; y += noise.range(60, 90)) {
        QPainterPath ridge;
        ridge.moveTo(0, y);
        ridge.quadTo(width / 2.0, y + 3, width, y);
        stroke(painter, ridge, QColor(96, 70, 60), 2.4);
        stroke(painter, ridge.translated(0, 2), QColor(36, 24, 22), 1.2);
    }
}

void draw_binding(QPainter& painter)
{
    painter.fillRect(QRectF(0, binding_top, width, grip_top - binding_top), QColor(70, 46, 36));
    for (int y = binding_top + 2; y < grip_top - 3; y += 7) {
        QPainterPath turn;
        turn.moveTo(0, y + 2.5);
        turn.quadTo(width / 2.0, y + 4.5, width, y + 2.5);
        stroke(painter, turn, QColor(226, 196, 140), 4.2);
    }
}

void draw_grip(QPainter& painter)
{
    const QRectF grip(0, grip_top, width, grip_bottom - grip_top);
    painter.fillRect(grip, QColor(182, 40, 44));
    painter.save();
    painter.setClipRect(grip);
    // The leather is wound on a slant, each turn edged darker.
    for (int y = grip_top - 20; y < grip_bottom + 10; y += 9) {
        QPainterPath seam;
        seam.moveTo(-2, y);
        seam.lineTo(width + 2, y + 12);
        stroke(painter, seam, QColor(120, 20, 28), 1.6);
    }
    // A woven pattern of small gold diamonds between the seams.
    for (int row = 0; row * 9 < grip_bottom - grip_top + 9; ++row) {
        for (int column = 0; column < 3; ++column) {
            const qreal x = 7 + column * 11 + (row % 2) * 5.5;
            const qreal y = grip_top + row * 9 + x * 12.0 / width - 4.5 + 1;
            QPainterPath diamond;
            diamond.moveTo(x, y - 2.6);
            diamond.lineTo(x + 2.6, y);
            diamond.lineTo(x, y + 2.6);
            diamond.lineTo(x - 2.6, y);
            diamond.closeSubpath();
            flat(painter, diamond, QColor(236, 188, 96));
        }
    }
    painter.restore();
    for (const int y : {grip_top, grip_bottom}) {
        QPainterPath edge;
        edge.moveTo(0, y);
        edge.lineTo(width, y);
        stroke(painter, edge, QColor(40, 26, 24), 2);
    }
}

}  // namespace

QImage draw_sight(int, int scale)
{
    QImage image = canvas(width, height, QColor(62, 42, 38), scale);
    QPainter painter(&image);
    prepare(painter);
    draw_limb(painter, 0, binding_top, 51);
    draw_binding(painter);
    draw_grip(painter);
    draw_limb(painter, grip_bottom, height, 52);
    // Round it: light along the near side, shadow at both edges.
    QLinearGradient round(0, 0, width, 0);
    round.setColorAt(0, QColor(0, 0, 0, 110));
    round.setColorAt(0.3, QColor(255, 240, 220, 60));
    round.setColorAt(0.42, QColor(255, 240, 220, 80));
    round.setColorAt(0.65, QColor(0, 0, 0, 0));
    round.setColorAt(1, QColor(0, 0, 0, 130));
    painter.fillRect(image.rect(), round);
    return image;
}

}  // namespace art
