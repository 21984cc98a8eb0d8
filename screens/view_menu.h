// The 表示 entries and their keys: the zoom steps, full screen, and the keys that step them.
#pragma once

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class Zoom;

// The actions that change the zoom, as one window offers them. Added to the window, their
// keys work wherever its focus is: Ctrl + "+" and Ctrl + "-" step the zoom, Ctrl + 0 returns
// to 100 %, F11 toggles full screen and Esc leaves it. A step that does not fit the screen
// is disabled, and the keys pass over it.
class ViewActions : public QObject {
    Q_OBJECT
public:
    // `fits` tells whether a step fits the window's screen.
    ViewActions(Zoom& zoom, QWidget* window, std::function<bool(int percent)> fits);

    // The 表示 menu: 拡大, 縮小, the steps, 全画面.
    void fill(QMenu* menu) const;
    // Lets the keys work in another window too (a notice over the game, say); Esc is left
    // to that window.
    void add_keys_to(QWidget* other) const;
    // Whether Esc may leave full screen now (the title hands Esc to its movie while it plays).
    void set_escape_enabled(bool enabled);

    QAction* step_action(int percent) const;
    QAction* full_screen_action() const { return m_full_screen; }

    // Looks again at which steps fit and which are chosen.
    void refresh();
    // The entries' texts in the language shown; the window calls it as the language changes.
    void retranslate();

private:
    void zoom_in();
    void zoom_out();

    Zoom& m_zoom;
    QWidget* m_window;
    std::function<bool(int)> m_fits;
    QAction* m_zoom_in = nullptr;
    QAction* m_zoom_out = nullptr;
    QAction* m_reset = nullptr;
    QAction* m_full_screen = nullptr;
    QAction* m_leave = nullptr;
    QActionGroup* m_group = nullptr;
    std::array<QAction*, 5> m_steps{};
    bool m_escape_enabled = true;
};
