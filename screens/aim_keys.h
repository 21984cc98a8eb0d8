// Aiming and shooting from the keyboard, for a player who cannot or would rather not use a mouse.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

// While a shot is armed, the arrow keys move a pointer over the scene one picture pixel a
// press (eight with Shift), and Space or Enter shoots. The pointer starts where the mouse was
// last seen over the scene, or in the middle of the scene, and stays within it, as a mouse over
// it does; a player may mix the two. Each step is handed on as the mouse's would be: the window
// sends it to the rule a mouse at that pixel reaches, so the rules never know which it was.
// A held key repeats at the desktop's own rate.
class AimKeys : public QObject {
public:
    // Keys are taken from `window` only, and only while `armed` says so.
    AimKeys(QWidget* window, QSize scene);
    ~AimKeys() override;

    std::function<bool()> armed;
    std::function<void(QPoint scene)> moved;
    std::function<void()> shoot;

    // The mouse has moved over the scene, to this picture pixel.
    void mouse_at(QPoint scene) { m_pointer = scene; }
    QPoint pointer() const { return m_pointer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QSize m_scene;
    QPoint m_pointer;
};
