// The overflow arrows of menu and tool bars, drawn rather than read.
#include "screens/game_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace {

// A double chevron pointing right, or down, in the palette's text colour.
QIcon chevron(bool down, const QColor& colour)
{
    constexpr int kSide = 16;
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        QPixmap pixmap(int(kSide * ratio), int(kSide * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        if (down) {
            painter.translate(kSide, 0);
            painter.rotate(90);
        }
        painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const qreal x : {4.5, 8.5}) {
            QPainterPath path;
            path.moveTo(x, 4.5);
            path.lineTo(x + 3.5, 8);
            path.lineTo(x, 11.5);
            painter.drawPath(path);
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon GameStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    const QColor text = (widget ? widget->palette() : standardPalette()).color(QPalette::ButtonText);
    switch (which) {
    case SP_ToolBarHorizontalExtensionButton:
        return chevron(false, text);
    case SP_ToolBarVerticalExtensionButton:
        return chevron(true, text);
    default:
        return QProxyStyle::standardIcon(which, option, widget);
    }
}
