// Painting of the backdrop band and the captioned panel.
#include "screens/panel_widgets.h"

#include "screens/language.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <cmath>
#include <vector>

Backdrop::Backdrop(QLine band, int band_width, QWidget* parent)
    : QWidget(parent)
    , m_band(band)
    , m_band_width(band_width)
{
    // paintEvent fills every pixel black first, so Qt need not erase the background beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::set_zoom(double factor, QPoint origin)
{
    m_zoom = factor;
    m_origin = origin;
    update();
}

// Nothing here rescales the band. The on_resize hook is expected to call set_zoom with the new
// zoom and origin.
void Backdrop::resizeEvent(QResizeEvent*)
{
    if (on_resize)
        on_resize();
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // A wide pen with round ends, painted plain white whatever its own colour would be.
    if (m_zoom == 1.0) {
        QPen pen(Qt::white, m_band_width, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(m_band.translated(m_origin));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, m_band_width * m_zoom, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QLineF(QPointF(m_band.p1()) * m_zoom, QPointF(m_band.p2()) * m_zoom).translated(m_origin));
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

void CaptionFrame::set_zoom(double factor)
{
    m_zoom = factor;
    update();
}

int CaptionFrame::indent() const
{
    // 8 pixels times the zoom, rounded, so zoom 1.5 gives 12.
    return int(std::lround(kCaptionIndent * m_zoom));
}

int CaptionFrame::caption_room() const
{
    // The indent on both sides plus 2 pixels is taken off the width: a panel 200 wide at zoom 1
    // leaves 182.
    return width() - 2 * indent() - 2;
}

void CaptionFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);

    const QFontMetrics metrics(font());
    // English's Latin script stands tall in its line: its letters, set by their own outline,
    // take the place the brush face's line does.
    const bool by_outline = english_shown();
    // A sample with tall, deep letters and digits gives the ink's full height; its top is
    // negative, above the baseline.
    const QRect letters = metrics.tightBoundingRect(QStringLiteral("Hbdfhklgjpqy0123456789"));
    const int text_height = by_outline ? letters.height() : metrics.height();
    // The frame's top edge runs through the middle of the caption's height, so the caption sits
    // across it.
    const int edge = text_height / 2;
    // The etched line: a dark line with a light one beside it, each a pixel wide as drawn up.
    const int line = std::max(1, int(std::lround(m_zoom)));
    // The outline is shrunk by two line widths so the light copy, offset by one line, still ends
    // inside the widget.
    const QRect outline(0, edge, width() - 2 * line, height() - edge - 2 * line);
    if (line == 1) {
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(outline);
        painter.setPen(Qt::white);
        painter.drawRect(outline.translated(1, 1));
    } else {
        // Four bars, each one line thick, cover r's left and top edges through right()+1 and
        // bottom()+1. The outer extent is r.width()+line.
        const auto frame = [&](const QRect& r, const QColor& colour) {
            painter.fillRect(QRect(r.left(), r.top(), r.width() + line, line), colour);
            painter.fillRect(QRect(r.left(), r.bottom() + 1, r.width() + line, line), colour);
            painter.fillRect(QRect(r.left(), r.top(), line, r.height() + line), colour);
            painter.fillRect(QRect(r.right() + 1, r.top(), line, r.height() + line), colour);
        };
        frame(outline.translated(line, line), Qt::white);
        frame(outline, QColor(128, 128, 128));
    }

    if (m_caption.isEmpty())
        return;
    const int text_width = metrics.horizontalAdvance(m_caption);
    // The caption's width is capped at caption_room() and padded by a line width. Filling the box
    // with the background erases the frame's top edge behind the caption.
    const QRect text_box(indent(), 0, std::min(text_width, caption_room()) + 2 * line, text_height);
    painter.fillRect(text_box, m_background);
    painter.setPen(Qt::black);
    if (by_outline) {
        // The caption is clipped so that one wider than the room is cut. Its baseline at
        // -letters.top() puts the tallest ink at the panel's top.
        painter.setClipRect(text_box);
        painter.drawText(QPoint(text_box.left(), -letters.top()), m_caption);
        return;
    }
    painter.drawText(text_box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}

void SpacedCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect();
    const QFontMetrics metrics(font());

    // The text as words, each with the spaces before it.
    struct Word {
        QString text;
        int spaces_before = 0;
    };
    // The list starts with one empty word, so leading spaces are counted as that word's
    // spaces_before.
    std::vector<Word> words(1);
    int spaces = 0, space_width = 0, words_width = 0;
    for (const QChar c : text()) {
        if (c.isSpace()) {
            // A new word starts only after a non-empty one, so runs of spaces add up on one word.
            // Trailing spaces leave a last, empty word.
            if (!words.back().text.isEmpty())
                words.emplace_back();
            ++words.back().spaces_before;
            ++spaces;
            space_width = std::max(space_width, metrics.horizontalAdvance(c));
        } else {
            words.back().text += c;
        }
    }
    for (const Word& word : words)
        words_width += metrics.horizontalAdvance(word.text);
    // The room left over is shared among the spaces, no more than a space's natural width each.
    // Example: room 100, words 80, 4 spaces of width 6 gives a gap of 5. Words 110 wide would give
    // a negative gap, clamped to 0, so the words touch and run past the room.
    const double gap =
        spaces == 0 ? 0.0 : std::clamp(double(room.width() - words_width) / spaces, 0.0, double(space_width));

    painter.setPen(palette().color(QPalette::WindowText));
    double x = room.left();
    const int baseline = room.top() + metrics.ascent();
    for (const Word& word : words) {
        x += gap * word.spaces_before;
        // Whole pixels: every word is drawn exactly as it would be on its own.
        painter.drawText(QPoint(int(std::lround(x)), baseline), word.text);
        x += metrics.horizontalAdvance(word.text);
    }
}

void FocusMarkedCombo::set_zoom(double factor)
{
    m_zoom = factor;
    update();
}

void FocusMarkedCombo::paintEvent(QPaintEvent*)
{
    // QComboBox's own painting, but for the font of the entry's text.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    // The style draws the text a pixel clear of each side of the field.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int room = field.width() - 2;
    QFont narrower = font();
    // Each test measures the stretch set on the previous pass, starting from the unstretched font.
    // The loop stops at 90 whether or not the text then fits.
    for (int stretch = 99; stretch >= 90 && QFontMetrics(narrower).horizontalAdvance(option.currentText) > room;
         --stretch)
        narrower.setStretch(stretch);
    painter.setFont(narrower);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);

    // The mark is drawn whenever the combo has the focus, however the focus arrived.
    if (!hasFocus())
        return;
    const double width = 2 * m_zoom;
    QPen pen(palette().color(QPalette::Highlight), width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The rectangle is inset by half the pen width so the whole stroke lies inside the widget, and
    // miter joins keep the corners square. Zoom 1.5 gives a pen 3 wide, inset 1.5.
    painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

void BrushLabel::paintEvent(QPaintEvent* event)
{
    // Japanese uses QLabel's own painting, with its layout and alignment.
    if (!english_shown()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QFontMetrics metrics(font());
    // The tallest and the deepest of the letters, whatever this label's own text holds.
    const QRect letters = metrics.tightBoundingRect(QStringLiteral("Hbdfhklgjpqy0123456789"));
    const QRect room = contentsRect();
    const int width = metrics.horizontalAdvance(text());
    int x = room.left();
    // Only horizontal alignment is honoured; left is the default. Vertically the letters are
    // always centred.
    if (alignment() & Qt::AlignRight)
        x = room.right() + 1 - width;
    else if (alignment() & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    // The ink box is centred in the room. With room top 0 and height 30, letters 20 tall with top
    // -15, the baseline is 0 + 5 + 15 = 20.
    const int baseline = room.top() + (room.height() - letters.height()) / 2 - letters.top();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(x, baseline), text());
}
