// Painting of the backdrop band and the captioned panel.
#include "screens/panel_widgets.h"

#include <QPainter>

Backdrop::Backdrop(QLine band, int band_width, QWidget* parent)
    : QWidget(parent)
    , m_band(band)
    , m_band_width(band_width)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // A wide pen with round ends, painted plain white whatever its own colour would be.
    QPen pen(Qt::white, m_band_width, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(m_band);
}

CaptionFrame::CaptionFrame(const QColor& background, QWidget* parent)
    : QWidget(parent)
    , m_background(background)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionFrame::set_caption(const QString& caption)
{
    m_caption = caption;
    update();
}

namespace {
constexpr int kCaptionIndent = 8;
}

int CaptionFrame::caption_room() const
{
    return width() - 2 * kCaptionIndent - 2;
}

void CaptionFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);

    const QFontMetrics metrics(font());
    const int edge = metrics.height() / 2;
    // The etched line: a dark line with a light one beside it.
    const QRect outline(0, edge, width() - 2, height() - edge - 2);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(outline);
    painter.setPen(Qt::white);
    painter.drawRect(outline.translated(1, 1));

    if (m_caption.isEmpty())
        return;
    const int text_width = metrics.horizontalAdvance(m_caption);
    const QRect text_box(kCaptionIndent, 0, std::min(text_width, caption_room()) + 2, metrics.height());
    painter.fillRect(text_box, m_background);
    painter.setPen(Qt::black);
    painter.drawText(text_box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}

void FocusMarkedCombo::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
