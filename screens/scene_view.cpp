// Drawing, reading and mouse handling of the scene and the sight strip.
#include "screens/scene_view.h"

#include "assets/pictures.h"
#include "screens/language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kPictureWidth = 398;
constexpr int kPictureHeight = 199;

} // namespace

QSize SceneCanvas::zoomed_size(QSize design) const
{
    return QSize(int(std::lround(design.width() * m_zoom)), int(std::lround(design.height() * m_zoom)));
}

QPoint picture_pixel_at(const QWidget* widget, const QMouseEvent* event, double zoom)
{
    const qreal half = 0.5 / widget->devicePixelRatioF();
    const QPointF p = event->position();
    return QPoint(static_cast<int>(std::floor((p.x() + half) / zoom)),
                  static_cast<int>(std::floor((p.y() + half) / zoom)));
}

SceneCanvas::SceneCanvas(QWidget* parent)
    : QWidget(parent)
{
    describe();
    setMouseTracking(true);  // the aim follows the mouse without a button held
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SceneCanvas::set_zoom(double factor)
{
    if (factor == m_zoom)
        return;
    m_zoom = factor;
    update();  // the next paint picks the picture for the new size, and fits it
}

namespace {

// What each picture shows, for a screen reader.
const char* description_of(std::string_view set)
{
    const struct {
        std::string_view set;
        const char* words;
    } descriptions[] = {
        {"houkago", QT_TRANSLATE_NOOP("SceneCanvas", "放課後の校舎")},
        {"pmatomae", QT_TRANSLATE_NOOP("SceneCanvas", "的。矢印キーかマウスで狙い、スペースキーかEnterキー、クリックで射ます。")},
        {"kega", QT_TRANSLATE_NOOP("SceneCanvas", "事故")},
        {"pgomuyumi", QT_TRANSLATE_NOOP("SceneCanvas", "ゴム弓の練習中")},
        {"hassetu", QT_TRANSLATE_NOOP("SceneCanvas", "射法八節の練習中")},
        {"sabori", QT_TRANSLATE_NOOP("SceneCanvas", "練習をサボって帰るところ")},
        {"pkinnryoku", QT_TRANSLATE_NOOP("SceneCanvas", "筋力トレーニング中")},
        {"pmakiwara", QT_TRANSLATE_NOOP("SceneCanvas", "巻藁の練習中")},
    };
    for (const auto& d : descriptions)
        if (d.set == set)
            return d.words;
    return "";
}

const char* const kMarked = QT_TRANSLATE_NOOP("SceneCanvas", "的と、射た矢の跡");

} // namespace

void SceneCanvas::describe()
{
    // Told to a screen reader as the picture changes, in the language shown.
    setAccessibleName(QCoreApplication::translate("SceneCanvas", "場面"));
    const QString words =
        QCoreApplication::translate("SceneCanvas", m_marks.empty() ? description_of(m_set) : kMarked);
    if (words != accessibleDescription())
        setAccessibleDescription(words);
}

void SceneCanvas::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        describe();
        update();  // the words on the picture, in the language now shown
    }
}

void SceneCanvas::show_picture(std::string_view set, int frame)
{
    m_set = set;
    m_frame = frame;
    m_image = QImage();
    m_shown = QImage();
    m_shown_scale = 0;
    m_fitted = QImage();
    m_marks.clear();
    describe();
    update();
}

const QImage& SceneCanvas::image() const
{
    if (!m_image.isNull())
        return m_image;
    const QImage stored = picture(m_set, m_frame);
    if (stored.isNull()) {
        m_image = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        m_image.fill(QColor(kOutside.r, kOutside.g, kOutside.b));
    } else {
        // Shared with the stored picture until the first mark is drawn: QPainter copies a
        // shared image before drawing on it, so the stored picture is never touched.
        m_image = stored;
    }
    return m_image;
}

Rgb SceneCanvas::pixel(int x, int y) const
{
    const QImage& rules = image();
    if (!rules.valid(x, y))
        return kOutside;
    const QRgb p = rules.pixel(x, y);
    return Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p))};
}

void SceneCanvas::line(int x1, int y1, int x2, int y2, Rgb colour)
{
    image();
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(colour.r, colour.g, colour.b));
    pen.setCosmetic(true);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawLine(x1, y1, x2, y2);
    painter.end();
    m_marks.push_back({QLine(x1, y1, x2, y2), QColor(colour.r, colour.g, colour.b)});
    if (m_marks.size() == 1)
        describe();
    update();
}

void SceneCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is larger than the canvas and covers all of it: nothing is filled first,
    // which at a large zoom would be as costly again as the picture.
    // The picture with as many image pixels to each picture pixel as the screen shows, or the
    // next larger one, smoothly scaled down.
    const int scale = picture_scale(devicePixelRatioF() * m_zoom);
    // The words on a picture in the language shown; the rules' own 1x picture is the same in
    // every language (the target has no words).
    const QLocale::Language language = english_shown() ? QLocale::English : QLocale::Japanese;
    if (scale != m_shown_scale || language != m_shown_language) {
        m_shown = scale == 1 && !has_variant(m_set, language) ? QImage() : picture(m_set, m_frame, scale, language);
        m_shown_scale = scale;
        m_shown_language = language;
        m_fitted = QImage();
    }
    const QSize size = zoomed_size(QSize(kPictureWidth, kPictureHeight));
    if (m_shown.isNull()) {
        // 1x screens, and scenes with no picture: the rules' own image, marks and all.
        paint_picture(painter, image(), size);
        return;
    }
    // Scaled once for the canvas's size, not at every paint: the strip moves over it with the
    // mouse, and each move repaints where it was.
    const qreal ratio = devicePixelRatioF();
    if (m_fitted.isNull() || m_fitted.devicePixelRatio() != ratio
        || m_fitted.size() != (QSizeF(size) * ratio).toSize())
        m_fitted = fitted_picture(m_shown, size, ratio);
    paint_picture(painter, m_fitted, size);
    // The marks as the 1x image has them, drawn at the screen's resolution: one picture pixel
    // wide, through the centres of the pixels the 1x line covers, ends included.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_zoom, m_zoom);
    for (const Mark& mark : m_marks) {
        QPen pen(mark.colour, 1.0, Qt::SolidLine, Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QLineF(mark.line.p1(), mark.line.p2()).translated(0.5, 0.5));
    }
}

void SceneCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (on_move) {
        const QPoint p = picture_pixel_at(this, event, m_zoom);
        on_move(p.x(), p.y());
    }
}

void SceneCanvas::mousePressEvent(QMouseEvent*)
{
    // Any button shoots.
    if (on_press)
        on_press();
}

void SceneCanvas::leaveEvent(QEvent*)
{
    if (on_leave)
        on_leave();
}

void SightStrip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(QCoreApplication::translate("SightStrip", "照準"));
}

void SightStrip::set_zoom(double factor)
{
    if (factor == m_zoom)
        return;
    m_zoom = factor;
    update();
}

SightStrip::SightStrip(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(QCoreApplication::translate("SightStrip", "照準"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);  // the scene's crosshair is the scene's own
}

void SightStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Where the image does not reach (its last column as drawn up) the strip shows its own
    // background; the image covers the rest.
    const int covered = int(std::lround(35 * m_zoom));
    painter.fillRect(QRect(covered, 0, width() - covered, height()), palette().color(QPalette::Button));
    const int scale = picture_scale(devicePixelRatioF() * m_zoom);
    if (m_image.isNull() || m_image.devicePixelRatio() != scale) {
        m_image = sight_picture(scale);
        m_fitted = QImage();
    }
    const QSizeF size = m_image.deviceIndependentSize() * m_zoom;
    const qreal ratio = devicePixelRatioF();
    if (m_fitted.isNull() || m_fitted.devicePixelRatio() != ratio || m_fitted.size() != (size * ratio).toSize())
        m_fitted = fitted_picture(m_image, size, ratio);
    paint_picture(painter, m_fitted, size.toSize());
}

void SightStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (on_move) {
        const QPoint p = picture_pixel_at(this, event, m_zoom);
        on_move(p.x(), p.y());
    }
}

void SightStrip::mousePressEvent(QMouseEvent*)
{
    if (on_press)
        on_press();
}

void SightStrip::leaveEvent(QEvent*)
{
    if (on_leave)
        on_leave();
}
