// The title menu's entries and the white plate behind the game's name.
#include "screens/title_widgets.h"

#include "screens/game_fonts.h"
#include "screens/twips.h"
#include "screens/zoom.h"

#include <QMouseEvent>
#include <QPainter>

MenuLabel::MenuLabel(const QString& text, int left_twips, int top_twips, int width_twips,
                     int height_twips, ZoomLayout& layout, QWidget* parent)
    : QLabel(text, parent)
    , m_layout(layout)
    , m_left(left_twips)
    , m_top(top_twips)
    , m_width(width_twips)
    , m_height(height_twips)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setMouseTracking(true);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(192, 192, 192));
    setPalette(colours);
    set_points(21.75);
    place();
}

void MenuLabel::set_points(double points)
{
    if (points == m_points)
        return;
    m_points = points;
    m_layout.set_font(this, game_font(QString::fromUtf8(kBrushFont), points, false, true));
}

void MenuLabel::set_left_twips(int left)
{
    m_left = left;
    place();
}

void MenuLabel::set_top_twips(int top)
{
    m_top = top;
    place();
}

void MenuLabel::set_height_twips(int height)
{
    m_height = height;
    place();
}

void MenuLabel::place()
{
    m_layout.place(this, twips_rect(m_left, m_top, m_width, m_height));
}

void MenuLabel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit hovered();
}

void MenuLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void MenuLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A click is the left button let go over the entry it went down on.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

RoundedShape::RoundedShape(const QColor& fill, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
{
}

void RoundedShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_fill, 1));
    painter.setBrush(m_fill);
    const double radius = std::min(width(), height()) / 6.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
