// The size the game is shown at: the chosen zoom, full screen, and the layout of a window
// at its zoom with the letterbox around it in full screen.
#pragma once

#include "screens/game_fonts.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <array>

class QScreen;
class QWidget;

// What the player chose: a zoom step and whether the game fills the screen. Every window
// of the game follows it; each works out from it the factor it is shown at (a step that
// does not fit its screen gives way to the largest that does; full screen to the largest
// factor that fits, between the steps too).
class Zoom : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 5> kSteps{100, 150, 200, 250, 300};

    explicit Zoom(int percent = 100, bool full_screen = false, QObject* parent = nullptr);

    // The zoom of a window that never changes: the layout as drawn up, windowed.
    static Zoom& fixed();

    int percent() const { return m_percent; }
    bool full_screen() const { return m_full_screen; }

    // A step (anything else is taken to the nearest step).
    void set_percent(int percent);
    void set_full_screen(bool on);
    void toggle_full_screen() { set_full_screen(!m_full_screen); }

    // The step after or before the chosen one, or nullopt-like 0 at either end.
    static int step_above(int percent);
    static int step_below(int percent);
    static int nearest_step(int percent);

signals:
    void changed();

private:
    int m_percent;
    bool m_full_screen;
};

// The largest factor at which `design` (plus `extra` that grows with it, such as a menu
// bar, and `fixed` that does not, such as a window's frame) fits in `room`.
double fit_factor(QSize design, QSize room, QSize extra = QSize(0, 0), QSize fixed = QSize(0, 0));

// The factor a window of `design` size (its frame and menu bar as `extra`/`fixed`, as for
// fit_factor) is shown at in a window on `screen`: the chosen step, or the largest step below
// it that fits the screen's available area, or 1.
double windowed_factor(const Zoom& zoom, const QScreen* screen, QSize design, QSize extra = QSize(0, 0),
                       QSize fixed = QSize(0, 0));
// Whether a step fits.
bool step_fits(int percent, const QScreen* screen, QSize design, QSize extra = QSize(0, 0), QSize fixed = QSize(0, 0));

// A window's widgets at its zoom. Each is placed by its geometry and font as drawn up (in
// pixels at 100 %, relative to its parent) and shown at that times the factor; the widgets
// placed straight on the window's root are moved by the letterbox's origin as well. The
// geometry is worked out here each time, never kept in the widget as well.
class ZoomLayout {
public:
    explicit ZoomLayout(QWidget* root) : m_root(root) {}
    void set_root(QWidget* root) { m_root = root; }

    double factor() const { return m_factor; }
    QPoint origin() const { return m_origin; }
    // The game's area in the root, letterbox excluded, for a root of design size `design`.
    QRect area(QSize design) const { return QRect(m_origin, size(design)); }

    void place(QWidget* widget, const QRect& design);
    void place(QWidget* widget, const QRect& design, const GameFont& font);
    void set_font(QWidget* widget, const GameFont& font);
    // The design geometry a widget was last placed at.
    QRect design_of(const QWidget* widget) const;

    // Lays out every placed widget again at a new factor and origin, and makes its font again
    // (in the language shown now).
    void apply(double factor, QPoint origin = {});

    // One design length, a size, a rectangle (edges rounded, so that neighbours stay
    // neighbours) and a font at the factor.
    int length(double design) const;
    QSize size(QSize design) const;
    QRect rect(const QRect& design) const;
    QFont font(const GameFont& font) const;

private:
    struct Placed {
        QPointer<QWidget> widget;
        QRect design;
        GameFont font;
        bool has_font = false;
    };
    void show(const Placed& placed) const;

    QWidget* m_root;
    double m_factor = 1.0;
    QPoint m_origin;
    QHash<const QWidget*, Placed> m_placed;
};

// The pure arithmetic, for windows that paint rather than place.
QRect zoomed_rect(const QRect& design, double factor);
QFont zoomed_font(const QFont& design, double factor);

// Puts a top-level window in the state the zoom asks for: filling its screen, or a window of
// `size` (fixed: the player does not drag its edges) with its centre where it was, or in the
// middle of its screen when it was full screen or is not shown yet.
void fit_window(QWidget& window, bool full_screen, QSize size);
