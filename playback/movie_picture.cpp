// Painting the movie's frames, at the screen's own pixel density.
#include "playback/movie_picture.h"
#include "playback/movie_log.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>

#include <cmath>

Q_LOGGING_CATEGORY(lcMovie, "zanmato.movie", QtInfoMsg)

MoviePicture::MoviePicture(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted each time, black or frame: nothing behind needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize MoviePicture::frame_size() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
}

void MoviePicture::show_frame(QImage& frame, std::uint64_t number)
{
    m_frame.swap(frame);
    m_number = number;
    update();
}

void MoviePicture::clear()
{
    m_frame = QImage();
    m_number = m_painted_number = 0;
    update();
}

void MoviePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The frame is drawn in device pixels over the whole widget: one to one when it was
    // made for this size and density, smoothly scaled when not (the window moved to
    // another screen since the movie started).
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), m_frame, QRectF(m_frame.rect()));
    if (m_number != m_painted_number) {
        m_painted_number = m_number;
        ++m_painted;
        qCDebug(lcMovie, "painted frame %llu", static_cast<unsigned long long>(m_number));
    }
}

void MoviePicture::resizeEvent(QResizeEvent* event)
{
    // Only a real change: a grab of the picture says its size again.
    if (resized && event->size() != event->oldSize())
        resized();
}

void MoviePicture::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (pressed)
        pressed();
}
