// The splash window: borderless, out of the task bar, gone after two ticks of a second.
#include "screens/form3.h"

#include "assets/pictures.h"
#include "record/vocabulary.h"
#include "screens/twips.h"
#include "screens/zoom.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <limits>

namespace {

// Without a border the client area is the whole window: 701 x 305, cutting off the
// picture's last five rows.
const QSize kDesign(twips(10515), twips(4575));
const QSize kPicture(701, 310);

} // namespace

Form3::Form3()
    : Form3(Zoom::fixed())
{
}

Form3::Form3(Zoom& zoom, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_zoom(zoom)
{
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Form3::tick);
    connect(&m_zoom, &Zoom::changed, this, &Form3::follow_zoom);
    follow_zoom();
    // Decoding the picture takes about as long as making and mapping the window, and the
    // first paint would otherwise wait for both in turn.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_decoding_scale = picture_scale(screen->devicePixelRatio() * m_factor);
        m_decoding = std::async(std::launch::async, [scale = m_decoding_scale] { return splash_picture(scale); });
    }
}

void Form3::follow_zoom()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (m_zoom.full_screen()) {
        m_factor = screen ? fit_factor(kDesign, screen->geometry().size()) : 1.0;
        fit_window(*this, true, {});
    } else {
        m_factor = windowed_factor(m_zoom, screen, kDesign);
        fit_window(*this, false, zoomed_rect(QRect(QPoint(), kDesign), m_factor).size());
    }
    update();
}

void Form3::resizeEvent(QResizeEvent*)
{
    // Full screen: the largest factor that fits the window as the screen made it.
    if (m_zoom.full_screen())
        m_factor = fit_factor(kDesign, size());
}

QRect Form3::picture_area() const
{
    const QSize shown = zoomed_rect(QRect(QPoint(), kDesign), m_factor).size();
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void Form3::open()
{
    m_byousuu = 0;
    if (!m_zoom.full_screen()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect box(QPoint(), size());
            box.moveCenter(screen->availableGeometry().center());
            move(box.topLeft());
        }
    }
    show();
    m_timer.start();
}

void Form3::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Decoded when first painted, at the screen's scale.
    const int scale = picture_scale(devicePixelRatioF() * m_factor);
    if (m_decoding.valid() && m_decoding_scale == scale)
        m_picture = m_decoding.get();
    if (m_picture.isNull() || m_picture.devicePixelRatio() != scale)
        m_picture = splash_picture(scale);
    const QRect area = picture_area();
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    paint_picture(painter, m_picture, zoomed_rect(QRect(QPoint(), kPicture), m_factor).size());
    if (!m_painted) {
        m_painted = true;
        // Queued: the paint is flushed to the screen before anything else is done.
        QTimer::singleShot(0, this, &Form3::painted);
    }
}

void Form3::tick()
{
    if (m_byousuu < std::numeric_limits<std::int16_t>::max())
        ++m_byousuu;
    if (m_byousuu == 2) {
        // The splash is hidden for good, so the timer has nothing left to do: stopping it
        // here keeps the count from ever wrapping and the program from waking each second.
        m_timer.stop();
        disconnect(&m_zoom, nullptr, this, nullptr);
        hide();
        // Hidden for good, never shown again: its picture and its native window with the
        // backing store, a window's worth of pixels each, are given back.
        m_picture = QImage();
        if (m_decoding.valid())
            m_decoding.get();
        destroy();
        emit finished();
    }
}
