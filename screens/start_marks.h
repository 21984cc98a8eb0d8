// Start-up marks for the benchmark: when the first window is mapped and first painted.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

// Installed as an application event filter, prints "bench-mark mapped|painted <time>" on
// stderr for the first exposed window and the first top-level paint once it has been
// flushed (the zero timer runs after the flush). The game and the benchmark's bare window
// share it, so both are timed the same way.
class StartMarks : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!m_mapped && event->type() == QEvent::Expose) {
            if (auto* window = qobject_cast<QWindow*>(object); window && window->isExposed()) {
                m_mapped = true;
                mark("mapped");
            }
        } else if (!m_painted && event->type() == QEvent::Paint && object->isWidgetType()
                   && static_cast<QWidget*>(object)->isWindow()) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] {
                mark("painted");
                QCoreApplication::instance()->removeEventFilter(this);
            });
        }
        return false;
    }

private:
    static void mark(const char* what)
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "bench-mark %s %lld.%06ld\n", what, static_cast<long long>(now.tv_sec),
                     now.tv_nsec / 1000);
    }
    bool m_mapped = false;
    bool m_painted = false;
};
