// The title menu's entries and the white plate behind the game's name.
#include "screens/title_widgets.h"

#include "screens/game_fonts.h"
#include "screens/language.h"
#include "screens/twips.h"
#include "screens/zoom.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// Positions and sizes stay in twips and the shared layout turns them into a zoomed rectangle; the
// layout is held by reference, so it must outlive the label.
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
    // Tab and the arrow keys reach the entries, a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(text);
    set_points(21.75);
    place();
}

void MenuLabel::set_points(double points)
{
    // An unchanged size returns early, so the layout is not handed the same font again.
    if (points == m_points)
        return;
    m_points = points;
    m_layout.set_font(this, GameFont{kBrushFont, points, false, true});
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

// Every twips setter ends here, so the on-screen rectangle follows the stored twips.
void MenuLabel::place()
{
    m_layout.place(this, twips_rect(m_left, m_top, m_width, m_height));
}

void MenuLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Each move, not only the first, emits hovered.
    event->accept();
    emit hovered();
}

void MenuLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from the parent and makes the following release come back to
    // this entry.
    event->accept();
}

void MenuLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A click is the left button let go over the entry it went down on.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void MenuLabel::focusInEvent(QFocusEvent* event)
{
    // Arriving by Tab or the arrow keys emits the same hovered signal as the mouse does.
    QLabel::focusInEvent(event);
    emit hovered();
}

void MenuLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Only the first press of a held key clicks, so holding Enter does not choose the entry
        // again and again.
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Round the menu's own entries, top to bottom, whatever else Tab reaches.
        QList<MenuLabel*> entries = parentWidget()->findChildren<MenuLabel*>(Qt::FindDirectChildrenOnly);
        entries.removeIf([](const MenuLabel* entry) { return !entry->isVisible(); });
        std::sort(entries.begin(), entries.end(),
                  [](const MenuLabel* a, const MenuLabel* b) { return a->top_twips() < b->top_twips(); });
        const qsizetype at = entries.indexOf(this);
        if (at < 0)
            return;
        // Up steps by size - 1, one back under the modulo: with 4 entries, Up from 0 gives (0 + 3)
        // % 4 = 3, and Down from 3 gives 0.
        const qsizetype step = event->key() == Qt::Key_Down ? 1 : entries.size() - 1;
        entries.at((at + step) % entries.size())->setFocus(Qt::TabFocusReason);
        return;
    }
    default:
        QLabel::keyPressEvent(event);
    }
}

MenuLabel::TextPlace MenuLabel::text_place() const
{
    // In Japanese the label lays out its own text and only the text's box is measured, for the
    // focus frame; the baseline is left empty.
    if (!english_shown())
        return {font(), {}, fontMetrics().boundingRect(rect(), int(alignment()), text())};
    QFont face = font();
    // Letters with ascenders and descenders give one height for every English entry, whatever its
    // words.
    const QString tallest = QStringLiteral("Hbdfhklgjpqy");
    QRectF letters = QFontMetricsF(face).tightBoundingRect(tallest);
    qreal width = QFontMetricsF(face).horizontalAdvance(text());
    // The largest factor up to 1 that fits the tall letters in the height and the text in the
    // width: a 40 px high label with 50 px letters gives 0.8.
    const qreal shrink = std::min({1.0, height() / letters.height(), this->width() / width});
    if (shrink < 1.0) {
        // Rounded down, not to the nearest as a zoomed font is: the letters must fit.
        if (face.pixelSize() > 0)
            face.setPixelSize(std::max(1, static_cast<int>(face.pixelSize() * shrink)));
        else
            face.setPointSizeF(face.pointSizeF() * shrink);
        letters = QFontMetricsF(face).tightBoundingRect(tallest);
        width = QFontMetricsF(face).horizontalAdvance(text());
    }
    // letters.top() is negative, the letters' rise above the baseline: height 40 and letters 30
    // high with top -22 give a baseline at (40 - 30) / 2 + 22 = 27.
    const QPointF baseline((this->width() - width) / 2, (height() - letters.height()) / 2 - letters.top());
    return {face, baseline, QRectF(baseline.x(), baseline.y() + letters.top(), width, letters.height()).toAlignedRect()};
}

void MenuLabel::paintEvent(QPaintEvent* event)
{
    const TextPlace place = text_place();
    if (!english_shown())
        QLabel::paintEvent(event);
    QPainter painter(this);
    if (english_shown()) {
        painter.setFont(place.font);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(place.baseline, text());
    }
    if (!hasFocus())
        return;
    // A frame around the text in the entry's own silver, as wide as a pixel at the zoom.
    const QRect text = place.area;
    // A thirtieth of the font height, never under a pixel: a 60 px font gives 2 px dots, corners
    // of 6 and sides pushed out by 4.
    const qreal line = std::max(1.0, QFontMetricsF(place.font).height() / 30.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), line, Qt::DotLine));
    painter.drawRoundedRect(QRectF(text).adjusted(-2 * line, 0, 2 * line, 0), 3 * line, 3 * line);
}

LanguageSwitch::LanguageSwitch(QWidget* parent)
    : QLabel(QStringLiteral("English / 日本語"), parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Language / 言語"));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(192, 192, 192));
    setPalette(colours);
}

void LanguageSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit switched();
}

void LanguageSwitch::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat())
        emit switched();
    else
        QLabel::keyPressEvent(event);
}

void LanguageSwitch::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    const QRect text = fontMetrics().boundingRect(rect(), int(alignment()), this->text());
    // A fifteenth of the font height, at least one pixel; the box is widened on the left and its
    // bottom raised by half a line.
    const qreal line = std::max(1.0, fontMetrics().height() / 15.0);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), line, Qt::DotLine));
    painter.drawRect(QRectF(text).adjusted(-line, 0, 0, -line / 2));
}

TitlePanel::TitlePanel(QWidget* parent)
    : QWidget(parent)
{
    // Declared opaque because paintEvent fills the whole panel black first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TitlePanel::set_plate(const QRect& plate)
{
    m_plate = plate;
    update();
}

void TitlePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::white);
    // A sixth of the plate's shorter side: a 300 x 120 plate gets corners of 20.
    const double radius = std::min(m_plate.width(), m_plate.height()) / 6.0;
    // Inset by half a pixel so the one-pixel outline lies on whole pixels inside the plate instead
    // of straddling its edge.
    painter.drawRoundedRect(QRectF(m_plate).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
