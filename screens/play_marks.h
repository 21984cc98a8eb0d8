// Marks for the zoom benchmark: how far the sight strip's frames lag the mouse moves that
// move it, and how long a change of zoom takes to reach the screen.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

// Installed as an application event filter when ZANMATO_BENCH_MARKS is set. Prints on stderr
//   bench-sight <ms>   for each paint of the strip: from the oldest mouse move over the scene
//                      or the strip not yet on the screen to the end of the paint's flush;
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
        if (event->type() == QEvent::MouseMove && (name == QLatin1String("Picture1") || name == QLatin1String("Picture2"))) {
            if (m_moved < 0)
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
    void print(const char* what, qint64 since)
    {
        std::fprintf(stderr, "bench-%s %.3f\n", what, (m_clock.nsecsElapsed() - since) / 1e6);
    }

    QElapsedTimer m_clock;
    qint64 m_moved = -1;
    qint64 m_zoom_asked = -1;
    std::function<QRect()> m_area;
    QRect m_area_told;
};
