// Marks for the zoom benchmark: how far the sight strip's frames lag the mouse moves that
// move it, and how long a change of zoom takes to reach the screen.
#pragma once

#include "screens/scene_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

// Installed as an application event filter when ZANMATO_BENCH_MARKS is set. Prints on stderr
//   bench-sight <ms>   for each paint of the strip: from the oldest mouse move over the scene
//                      or the strip not yet on the screen to the end of the paint's flush
//                      (only moves onto another scene pixel count: the rules hear of no
//                      other, so no other moves the strip);
//   bench-zoom <ms>    from a key or menu choice that changes the zoom to the end of the
//                      flush of the window's next paint;
//   bench-area x y w h the game's area on the screen, in screen pixels, after each paint
//                      that follows a change of it (a script aims the mouse by it).
// The flush is taken as done when a zero timer queued at the paint runs: an upper bound.
class PlayMarks : public QObject {
public:
    PlayMarks() { m_clock.start(); }

    // The zoom has just been asked to change.
    void zoom_asked() { m_zoom_asked = m_clock.nsecsElapsed(); }
    // Where the main window's game area is on the screen now.
    void follow_area(std::function<QRect()> area) { m_area = std::move(area); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!object->isWidgetType())
            return false;
        const QString name = object->objectName();
        const bool picture = name == QLatin1String("Picture1") || name == QLatin1String("Picture2");
        if (event->type() == QEvent::Leave && picture) {
            m_pixel.reset();
        } else if (event->type() == QEvent::MouseMove && picture) {
            if (moves_the_aim(static_cast<QWidget*>(object), static_cast<QMouseEvent*>(event)) && m_moved < 0)
                m_moved = m_clock.nsecsElapsed();
        } else if (event->type() == QEvent::Paint) {
            if (name == QLatin1String("Picture2") && m_moved >= 0) {
                const qint64 since = m_moved;
                m_moved = -1;
                QTimer::singleShot(0, this, [this, since] { print("sight", since); });
            }
            if (m_area && static_cast<QWidget*>(object)->isWindow()) {
                QTimer::singleShot(0, this, [this] {
                    const QRect area = m_area();
                    if (area == m_area_told || area.isEmpty())
                        return;
                    m_area_told = area;
                    std::fprintf(stderr, "bench-area %d %d %d %d\n", area.x(), area.y(), area.width(), area.height());
                });
            }
            if (m_zoom_asked >= 0 && static_cast<QWidget*>(object)->isWindow()) {
                const qint64 since = m_zoom_asked;
                m_zoom_asked = -1;
                QTimer::singleShot(0, this, [this, since] { print("zoom", since); });
            }
        }
        return false;
    }

private:
    // Whether a move reaches another scene pixel than the last one, as the window judges it.
    bool moves_the_aim(QWidget* picture, const QMouseEvent* move)
    {
        const bool strip = picture->objectName() == QLatin1String("Picture2");
        const auto* scene = dynamic_cast<const SceneCanvas*>(strip ? picture->parentWidget() : picture);
        if (!scene)
            return true;
        const QPointF at = strip ? picture->mapToParent(move->position()) : move->position();
        const qreal half = 0.5 / picture->devicePixelRatioF();
        const QPoint pixel(static_cast<int>(std::floor((at.x() + half) / scene->zoom())),
                           static_cast<int>(std::floor((at.y() + half) / scene->zoom())));
        if (m_pixel == pixel)
            return false;
        m_pixel = pixel;
        return true;
    }

    void print(const char* what, qint64 since)
    {
        std::fprintf(stderr, "bench-%s %.3f\n", what, (m_clock.nsecsElapsed() - since) / 1e6);
    }

    QElapsedTimer m_clock;
    qint64 m_moved = -1;
    std::optional<QPoint> m_pixel;
    qint64 m_zoom_asked = -1;
    std::function<QRect()> m_area;
    QRect m_area_told;
};
