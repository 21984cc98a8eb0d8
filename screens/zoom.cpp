// The chosen zoom, the factor each window is shown at, and the layout of widgets at it.
#include "screens/zoom.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Past this a widget is far out of sight anyway; the sight strip parks at 10000, and a
// hand-edited strength can throw the aim much further.
constexpr double kFarthest = 1 << 24;

// The clamp to ±2^24 keeps lround inside int for far-off positions. lround rounds halves away from
// zero: 2.5 becomes 3 and -2.5 becomes -3.
int scaled(double design, double factor)
{
    return static_cast<int>(std::lround(std::clamp(design * factor, -kFarthest, kFarthest)));
}

} // namespace

// Any percent is taken to a step, so Zoom(170) holds 150: 20 away, against 30 from 200.
Zoom::Zoom(int percent, bool full_screen, QObject* parent)
    : QObject(parent)
    , m_percent(nearest_step(percent))
    , m_full_screen(full_screen)
{
}

Zoom& Zoom::fixed()
{
    // A function-local static with no parent, made on the first call, at 100 % and windowed.
    static Zoom zoom;
    return zoom;
}

void Zoom::set_percent(int percent)
{
    percent = nearest_step(percent);
    // No signal is sent when the nearest step is the one already held, so listeners such as
    // refresh run only on a real change.
    if (percent == m_percent)
        return;
    m_percent = percent;
    emit changed();
}

void Zoom::set_full_screen(bool on)
{
    if (on == m_full_screen)
        return;
    m_full_screen = on;
    emit changed();
}

int Zoom::nearest_step(int percent)
{
    // The strict < keeps the earlier, smaller step on a tie: 125 gives 100. Any value below 100
    // gives 100, and any above 300 gives 300.
    int nearest = kSteps.front();
    for (const int step : kSteps)
        if (std::abs(step - percent) < std::abs(nearest - percent))
            nearest = step;
    return nearest;
}

// Works for values between steps as well: step_above(170) is 200, and 300 or more gives 0.
int Zoom::step_above(int percent)
{
    for (const int step : kSteps)
        if (step > percent)
            return step;
    return 0;
}

int Zoom::step_below(int percent)
{
    // Searches from the top: step_below(170) is 150, and 100 or less gives 0.
    for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step)
        if (*step < percent)
            return *step;
    return 0;
}

double fit_factor(QSize design, QSize room, QSize extra, QSize fixed)
{
    // fixed is taken from the room before dividing, and extra is added to the design. Design
    // 640×480, room 1920×1040, extra 0×20, fixed 10×30: across 1910/640 ≈ 2.98, down 1010/500 =
    // 2.02, so the factor is 2.02.
    const double across = double(room.width() - fixed.width()) / (design.width() + extra.width());
    const double down = double(room.height() - fixed.height()) / (design.height() + extra.height());
    return std::max(0.0, std::min(across, down));
}

bool step_fits(int percent, const QScreen* screen, QSize design, QSize extra, QSize fixed)
{
    if (!screen)
        return percent == Zoom::kSteps.front();
    // A hair of rounding is no reason to refuse a step.
    return fit_factor(design, screen->availableGeometry().size(), extra, fixed) >= percent / 100.0 - 0.001;
}

double windowed_factor(const Zoom& zoom, const QScreen* screen, QSize design, QSize extra, QSize fixed)
{
    // Walks down from the chosen step until step_below gives 0. A fit of 2.4 with 300 chosen gives
    // 2.0, and 1.0 is returned even when 100 % does not fit.
    for (int step = zoom.percent(); step > 0; step = Zoom::step_below(step))
        if (step_fits(step, screen, design, extra, fixed))
            return step / 100.0;
    return 1.0;
}

QRect zoomed_rect(const QRect& design, double factor)
{
    // Exactly 1 returns the design untouched, so no rounding happens.
    if (factor == 1.0)
        return design;
    const int left = scaled(design.x(), factor);
    const int top = scaled(design.y(), factor);
    // Both edges are scaled, not the width. At 1.5, x=1 w=1 becomes left 2 and right 3, and its
    // neighbour x=2 starts at 3, so they stay touching; scaling the width would give 2 and
    // overlap.
    const int right = scaled(double(design.x()) + design.width(), factor);
    const int bottom = scaled(double(design.y()) + design.height(), factor);
    return QRect(left, top, right - left, bottom - top);
}

QFont zoomed_font(const QFont& design, double factor)
{
    if (factor == 1.0)
        return design;
    QFont font = design;
    // A pixel size is scaled and kept at least 1, a point size is scaled unrounded, and a font
    // with neither is kept as it is.
    if (design.pixelSize() > 0)
        font.setPixelSize(std::max(1, scaled(design.pixelSize(), factor)));
    else if (design.pointSizeF() > 0)
        font.setPointSizeF(design.pointSizeF() * factor);
    return font;
}

int ZoomLayout::length(double design) const
{
    return scaled(design, m_factor);
}

QSize ZoomLayout::size(QSize design) const
{
    return QSize(length(design.width()), length(design.height()));
}

QRect ZoomLayout::rect(const QRect& design) const
{
    return zoomed_rect(design, m_factor);
}

QFont ZoomLayout::font(const GameFont& font) const
{
    return zoomed_font(game_font(font), m_factor);
}

void ZoomLayout::place(QWidget* widget, const QRect& design)
{
    // operator[] adds an entry when there is none. Placing again without a font keeps any font set
    // earlier.
    Placed& placed = m_placed[widget];
    placed.widget = widget;
    placed.design = design;
    show(placed);
}

void ZoomLayout::place(QWidget* widget, const QRect& design, const GameFont& font)
{
    Placed& placed = m_placed[widget];
    placed.widget = widget;
    placed.design = design;
    placed.font = font;
    placed.has_font = true;
    show(placed);
}

void ZoomLayout::set_font(QWidget* widget, const GameFont& font)
{
    Placed& placed = m_placed[widget];
    // A null widget means the entry is new, or its widget was destroyed. Either way the widget's
    // current geometry is recorded as its design.
    if (!placed.widget) {
        // Not placed yet: its geometry is its own until it is.
        placed.widget = widget;
        placed.design = widget->geometry();
    }
    placed.font = font;
    placed.has_font = true;
    // Only the font is set here; the geometry is left alone.
    widget->setFont(this->font(font));
}

QRect ZoomLayout::design_of(const QWidget* widget) const
{
    const auto found = m_placed.constFind(widget);
    // An empty rectangle is returned for a widget never placed.
    return found == m_placed.cend() ? QRect() : found->design;
}

void ZoomLayout::apply(double factor, QPoint origin)
{
    m_factor = factor;
    m_origin = origin;
    for (auto placed = m_placed.begin(); placed != m_placed.end();) {
        // QPointer goes null once its widget is destroyed; such entries are erased here, and erase
        // returns the next entry.
        if (!placed->widget) {
            placed = m_placed.erase(placed);
            continue;
        }
        show(*placed);
        ++placed;
    }
}

void ZoomLayout::show(const Placed& placed) const
{
    QRect shown = rect(placed.design);
    // Deeper widgets are placed relative to their parent, which has already moved, so only the
    // root's direct children take the origin.
    if (placed.widget->parentWidget() == m_root)
        shown.translate(m_origin);
    placed.widget->setGeometry(shown);
    // The font is compared first so that an unchanged font is not set again.
    if (placed.has_font && placed.widget->font() != font(placed.font))
        placed.widget->setFont(font(placed.font));
}

void fit_window(QWidget& window, bool full_screen, QSize size)
{
    if (full_screen) {
        // Clears the fixed size that windowed mode set, so the window can fill the screen.
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The screen's size asked for as well: a desktop without a window manager (a bare X
        // server) would leave the window as it was.
        if (const QScreen* screen = window.screen())
            window.setGeometry(screen->geometry());
        if (window.isVisible())
            window.showFullScreen();
        else
            window.setWindowState(window.windowState() | Qt::WindowFullScreen);
        return;
    }
    // Read before showNormal changes the state.
    const bool was_full = window.windowState() & Qt::WindowFullScreen;
    const bool placed = window.isVisible() && !was_full;
    // The centre is taken before any change, while the frame is still where the player left it.
    const QPoint centre = window.frameGeometry().center();
    if (was_full) {
        if (window.isVisible())
            window.showNormal();
        else
            window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
    }
    // Nothing to do when the window already has exactly this fixed size and is not leaving full
    // screen.
    if (window.size() == size && window.minimumSize() == size && window.maximumSize() == size && !was_full)
        return;
    window.setFixedSize(size);
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    QRect box(QPoint(), size + frame);
    box.moveCenter(placed ? centre : room.center());
    // Grown past an edge of the screen: back inside, its top-left corner first.
    box.moveLeft(std::max(room.left(), std::min(box.left(), room.right() + 1 - box.width())));
    box.moveTop(std::max(room.top(), std::min(box.top(), room.bottom() + 1 - box.height())));
    window.move(box.topLeft());
}
