// Drawing, reading and mouse handling of the scene and the sight strip.
#include "screens/scene_view.h"

#include "assets/pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kPictureWidth = 398;
constexpr int kPictureHeight = 199;

QPoint pixel_at(const QMouseEvent* event)
{
    return event->position().toPoint();
}

} // namespace

SceneCanvas::SceneCanvas(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);  // the aim follows the mouse without a button held
    setAttribute(Qt::WA_OpaquePaintEvent);
    set_image(QImage());
}

void SceneCanvas::set_image(const QImage& image)
{
    if (image.isNull()) {
        m_image = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        m_image.fill(QColor(kOutside.r, kOutside.g, kOutside.b));
    } else {
        // A 32-bit copy of our own: drawing on it never touches the shared picture, and
        // pixel() reads back exactly what was put there.
        m_image = image.convertToFormat(QImage::Format_RGB32);
        m_image.detach();
    }
    update();
}

Rgb SceneCanvas::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return kOutside;
    const QRgb p = m_image.pixel(x, y);
    return Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p))};
}

void SceneCanvas::line(int x1, int y1, int x2, int y2, Rgb colour)
{
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(colour.r, colour.g, colour.b));
    pen.setCosmetic(true);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawLine(x1, y1, x2, y2);
    painter.end();
    update();
}

void SceneCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, m_image);
}

void SceneCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (on_move) {
        const QPoint p = pixel_at(event);
        on_move(p.x(), p.y());
    }
}

void SceneCanvas::mousePressEvent(QMouseEvent*)
{
    // Any button shoots.
    if (on_press)
        on_press();
}

SightStrip::SightStrip(QWidget* parent)
    : QWidget(parent)
    , m_image(sight_picture())
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);  // the scene's crosshair is the scene's own
}

void SightStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Where the image does not reach, the strip shows its own background.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.drawImage(0, 0, m_image);
}

void SightStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (on_move) {
        const QPoint p = pixel_at(event);
        on_move(p.x(), p.y());
    }
}

void SightStrip::mousePressEvent(QMouseEvent*)
{
    if (on_press)
        on_press();
}
