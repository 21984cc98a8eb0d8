// The splash window: borderless, out of the task bar, gone after two ticks of a second.
#include "screens/form3.h"

#include "assets/pictures.h"
#include "record/vocabulary.h"
#include "screens/twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <limits>

Form3::Form3(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    // Without a border the client area is the whole window: 701 x 305, cutting off the
    // picture's last five rows.
    setFixedSize(twips(10515), twips(4575));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Form3::tick);
    // Decoding the picture takes about as long as making and mapping the window, and the
    // first paint would otherwise wait for both in turn.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_decoding_scale = picture_scale(screen->devicePixelRatio());
        m_decoding = std::async(std::launch::async, [scale = m_decoding_scale] { return splash_picture(scale); });
    }
}

void Form3::open()
{
    m_byousuu = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect box(QPoint(), size());
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
    show();
    m_timer.start();
}

void Form3::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Decoded when first painted, at the screen's scale.
    const int scale = picture_scale(devicePixelRatioF());
    if (m_decoding.valid() && m_decoding_scale == scale)
        m_picture = m_decoding.get();
    if (m_picture.isNull() || m_picture.devicePixelRatio() != scale)
        m_picture = splash_picture(scale);
    paint_picture(painter, m_picture, QSize(701, 310));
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
