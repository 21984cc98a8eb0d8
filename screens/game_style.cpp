// The overflow arrows of menu and tool bars, drawn rather than read; controls at the zoom.
#include "screens/game_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

// A double chevron pointing right, or down, in the palette's text colour.
QIcon chevron(bool down, const QColor& colour)
{
    // The icon is 16 logical pixels square, painted at device pixel ratios 1, 2 and 3 so that
    // high-density screens get a sharp pixmap rather than a scaled one.
    constexpr int kSide = 16;
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        QPixmap pixmap(int(kSide * ratio), int(kSide * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Translating by the side and then rotating 90° maps each point (x, y) to (16 − y, x). The
        // right-pointing chevron then points down and stays inside the same 16 × 16 square.
        if (down) {
            painter.translate(kSide, 0);
            painter.rotate(90);
        }
        painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Two strokes, 4 pixels apart. Each runs from y 4.5 out to a tip 3.5 to the right at y 8,
        // then back to y 11.5.
        for (const qreal x : {4.5, 8.5}) {
            QPainterPath path;
            path.moveTo(x, 4.5);
            path.lineTo(x + 3.5, 8);
            path.lineTo(x, 11.5);
            painter.drawPath(path);
        }
        // The painter must be done with the pixmap before it is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon GameStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // Arrows take the widget's button-text colour, or the standard palette's when there is no
    // widget.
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

namespace {

// Inside a magnified drawing everything is at the size as drawn up: what the base style asks
// of the proxy meanwhile (an arrow, a frame width) must not be magnified again.
thread_local int t_magnifying = 0;

// A style option of any kind, copied with its rectangle taken back to the size as drawn up.
template <class Option>
std::unique_ptr<QStyleOption> copy_as(const QStyleOption* option)
{
    // Yields null unless the option really is of this kind, so the caller can try the next kind.
    if (const auto* typed = qstyleoption_cast<const Option*>(option))
        return std::make_unique<Option>(*typed);
    return nullptr;
}

std::unique_ptr<QStyleOption> copy_of(const QStyleOption* option)
{
    // QStyleOptionComboBox derives from QStyleOptionComplex, so it must be tried first. Otherwise
    // a combo option would be copied as a plain complex one and lose its combo fields.
    for (auto copy : {copy_as<QStyleOptionComboBox>, copy_as<QStyleOptionButton>, copy_as<QStyleOptionFrame>,
                      copy_as<QStyleOptionMenuItem>, copy_as<QStyleOptionFocusRect>, copy_as<QStyleOptionComplex>})
        if (auto copied = copy(option))
            return copied;
    // Any other kind keeps only the base option's fields.
    return std::make_unique<QStyleOption>(*option);
}

// Draws with the option's rectangle at its size as drawn up, magnified to the real one.
template <class Draw>
void draw_magnified(double zoom, const QStyleOption* option, QPainter* painter, Draw draw)
{
    // Example at zoom 2 with a 101 × 40 rectangle: the design size is lround(50.5) = 51 by 20, and
    // the painter scales by 101/51 and 2.0. The minimum of 1 keeps an empty rectangle from making
    // the scale divide by zero.
    const QRect shown = option->rect;
    const int width = std::max(1, int(std::lround(shown.width() / zoom)));
    const int height = std::max(1, int(std::lround(shown.height() / zoom)));
    std::unique_ptr<QStyleOption> design = copy_of(option);
    design->rect = QRect(0, 0, width, height);
    painter->save();
    painter->translate(shown.topLeft());
    painter->scale(double(shown.width()) / width, double(shown.height()) / height);
    // While this count is above zero, zoom_of answers 1. Metrics and nested drawing asked for
    // inside the base style's drawing therefore stay at design size.
    ++t_magnifying;
    draw(design.get());
    --t_magnifying;
    painter->restore();
}

// Only these three controls are redrawn magnified; every other control is drawn by the base style
// at its real size.
bool magnified_control(QStyle::ControlElement element)
{
    switch (element) {
    case QStyle::CE_PushButtonBevel:
    case QStyle::CE_ShapedFrame:
    case QStyle::CE_MenuBarEmptyArea:
        return true;
    default:
        return false;
    }
}

// Only these metrics are multiplied by the zoom; any other metric comes back as the base style
// gives it.
bool magnified_metric(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_DefaultFrameWidth:
    case QStyle::PM_ComboBoxFrameWidth:
    case QStyle::PM_ButtonMargin:
    case QStyle::PM_ButtonDefaultIndicator:
    case QStyle::PM_MenuBarPanelWidth:
    case QStyle::PM_MenuBarItemSpacing:
    case QStyle::PM_MenuBarHMargin:
    case QStyle::PM_MenuBarVMargin:
    case QStyle::PM_MenuPanelWidth:
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_MessageBoxIconSize:
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
    case QStyle::PM_LayoutHorizontalSpacing:
    case QStyle::PM_LayoutVerticalSpacing:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_FocusFrameHMargin:
    case QStyle::PM_FocusFrameVMargin:
    case QStyle::PM_MenuButtonIndicator:
    case QStyle::PM_ToolBarExtensionExtent:
        return true;
    default:
        return false;
    }
}

} // namespace

double GameStyle::zoom_of(const QWidget* widget)
{
    // Inside a magnified drawing the painter already scales, so no further zoom applies.
    if (t_magnifying > 0)
        return 1.0;
    // The nearest widget up the parent chain that carries the zoom property decides; with none,
    // the zoom is 1.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant zoom = widget->property(kZoomProperty);
        if (zoom.isValid())
            return zoom.toDouble();
    }
    return 1.0;
}

int GameStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    const double zoom = zoom_of(widget);
    // Values of zero or below pass through unscaled. Example: a frame width of 3 at zoom 1.5
    // becomes lround(4.5) = 5.
    if (zoom == 1.0 || value <= 0 || !magnified_metric(metric))
        return value;
    return int(std::lround(value * zoom));
}

void GameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const double zoom = zoom_of(widget);
    // Without an option there is no rectangle to shrink, so the base style draws as it is.
    if (zoom == 1.0 || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    draw_magnified(zoom, option, painter, [&](const QStyleOption* design) {
        QProxyStyle::drawPrimitive(element, design, painter, widget);
    });
}

void GameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    const double zoom = zoom_of(widget);
    if (zoom == 1.0 || !option || !magnified_control(element)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    draw_magnified(zoom, option, painter, [&](const QStyleOption* design) {
        QProxyStyle::drawControl(element, design, painter, widget);
    });
}

void GameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const double zoom = zoom_of(widget);
    // Combo boxes are the only complex control drawn magnified, matching subControlRect below.
    if (zoom == 1.0 || !option || control != CC_ComboBox) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    draw_magnified(zoom, option, painter, [&](const QStyleOption* design) {
        QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(design), painter, widget);
    });
}

QRect GameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                const QWidget* widget) const
{
    const double zoom = zoom_of(widget);
    if (zoom == 1.0 || !option || control != CC_ComboBox)
        return QProxyStyle::subControlRect(control, option, part, widget);
    // The parts where the magnified drawing puts them.
    const QRect shown = option->rect;
    const int width = std::max(1, int(std::lround(shown.width() / zoom)));
    const int height = std::max(1, int(std::lround(shown.height() / zoom)));
    QStyleOptionComboBox design;
    // A complex option that is not a combo box gets only its complex fields copied into a default
    // combo option.
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
        design = *combo;
    else
        static_cast<QStyleOptionComplex&>(design) = *option;
    design.rect = QRect(0, 0, width, height);
    const QRect part_rect = QProxyStyle::subControlRect(control, &design, part, widget);
    // The part is scaled back by edges rather than by size, using right + 1 and bottom + 1.
    // Adjacent parts then meet without gaps or overlaps. Example: across 2.0 and a part from 0 to
    // 33 gives left 0, right lround(34 × 2) = 68, width 68.
    const double across = double(shown.width()) / width, down = double(shown.height()) / height;
    const int left = int(std::lround(part_rect.left() * across));
    const int top = int(std::lround(part_rect.top() * down));
    const int right = int(std::lround((part_rect.right() + 1) * across));
    const int bottom = int(std::lround((part_rect.bottom() + 1) * down));
    // The scaled part is moved back to the rectangle's real position in the widget.
    return QRect(shown.left() + left, shown.top() + top, right - left, bottom - top);
}
