// The arrow keys as a pointer over the scene, Space and Enter as the press.
#include "screens/aim_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

AimKeys::AimKeys(QWidget* window, QSize scene)
    : QObject(window)
    , m_window(window)
    , m_scene(scene)
    , m_pointer(scene.width() / 2, scene.height() / 2)
{
    // Before the focused control (a drop-down list would take the arrows for itself).
    qApp->installEventFilter(this);
}

AimKeys::~AimKeys()
{
    qApp->removeEventFilter(this);
}

bool AimKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != m_window || !armed || !armed())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier)
        return false;
    const int step = key->modifiers() & Qt::ShiftModifier ? 8 : 1;
    QPoint by;
    switch (key->key()) {
    case Qt::Key_Left: by = QPoint(-step, 0); break;
    case Qt::Key_Right: by = QPoint(step, 0); break;
    case Qt::Key_Up: by = QPoint(0, -step); break;
    case Qt::Key_Down: by = QPoint(0, step); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key shoots once, as a held mouse button does.
        if (!key->isAutoRepeat() && shoot)
            shoot();
        return true;
    default:
        return false;
    }
    const QPoint to(std::clamp(m_pointer.x() + by.x(), 0, m_scene.width() - 1),
                    std::clamp(m_pointer.y() + by.y(), 0, m_scene.height() - 1));
    // At the scene's edge a further press goes nowhere, as the mouse would not move either.
    if (to != m_pointer) {
        m_pointer = to;
        if (moved)
            moved(to);
    }
    return true;
}
