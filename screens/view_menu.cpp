// The zoom's menu entries and keys, kept in step with the zoom and the screen.
#include "screens/view_menu.h"

#include "screens/zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

// Every action is a child of this object, and this object is a child of the window, so all of them
// go when the window goes; they are all made before retranslate, which reads m_reset's key.
ViewActions::ViewActions(Zoom& zoom, QWidget* window, std::function<bool(int)> fits)
    : QObject(window)
    , m_zoom(zoom)
    , m_window(window)
    , m_fits(std::move(fits))
{
    m_zoom_in = new QAction(this);
    m_zoom_in->setObjectName(QStringLiteral("kakudai"));
    // Ctrl + "+" is Ctrl + Shift + "=" on most keyboards: both are taken.
    m_zoom_in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)});
    // A key press runs the same check as the item's enabled state, so a key cannot reach a step
    // the menu shows disabled.
    connect(m_zoom_in, &QAction::triggered, this, &ViewActions::zoom_in);

    m_zoom_out = new QAction(this);
    m_zoom_out->setObjectName(QStringLiteral("syukusyou"));
    m_zoom_out->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(m_zoom_out, &QAction::triggered, this, &ViewActions::zoom_out);

    // Exclusive, so at most one step shows checked. refresh still sets each check itself, and in
    // full screen it clears every one.
    m_group = new QActionGroup(this);
    m_group->setExclusive(true);
    for (std::size_t i = 0; i < Zoom::kSteps.size(); ++i) {
        const int percent = Zoom::kSteps[i];
        QAction* step = new QAction(m_group);
        step->setObjectName(QStringLiteral("zoom%1").arg(percent));
        step->setCheckable(true);
        // percent is captured by value. A chosen step ends full screen first, and each of the two
        // calls may emit changed and so run refresh. refresh also runs when neither call changes
        // anything, so the checks go back to the zoom's state.
        connect(step, &QAction::triggered, this, [this, percent] {
            m_zoom.set_full_screen(false);
            m_zoom.set_percent(percent);
            refresh();
        });
        // m_steps has five slots, one for each entry of Zoom::kSteps.
        m_steps[i] = step;
    }
    m_reset = new QAction(this);
    m_reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Like a chosen step, the reset ends full screen before it returns to the first step.
    connect(m_reset, &QAction::triggered, this, [this] {
        m_zoom.set_full_screen(false);
        m_zoom.set_percent(Zoom::kSteps.front());
    });

    m_full_screen = new QAction(this);
    m_full_screen->setObjectName(QStringLiteral("zenngamenn"));
    m_full_screen->setCheckable(true);
    m_full_screen->setShortcut(QKeySequence(Qt::Key_F11));
    // triggered carries the checked state that Qt has already toggled, so on is the state the
    // player asked for.
    connect(m_full_screen, &QAction::triggered, this, [this](bool on) { m_zoom.set_full_screen(on); });

    m_leave = new QAction(this);
    m_leave->setShortcut(QKeySequence(Qt::Key_Escape));
    // m_leave is in no menu. refresh enables it only in full screen while Esc is allowed; a
    // disabled action's key is not taken, so at any other time Esc reaches the window's widgets.
    connect(m_leave, &QAction::triggered, this, [this] { m_zoom.set_full_screen(false); });

    // The steps have no keys, so they go only into the menu through fill.
    for (QAction* action : {m_zoom_in, m_zoom_out, m_reset, m_full_screen, m_leave})
        window->addAction(action);
    // Any change to the zoom refreshes the entries, whether it comes from these actions or from
    // elsewhere.
    connect(&m_zoom, &Zoom::changed, this, &ViewActions::refresh);
    retranslate();
    refresh();
}

void ViewActions::retranslate()
{
    m_zoom_in->setText(tr("拡大"));
    m_zoom_out->setText(tr("縮小"));
    m_full_screen->setText(tr("全画面"));
    for (std::size_t i = 0; i < Zoom::kSteps.size(); ++i)
        m_steps[i]->setText(QStringLiteral("%1%").arg(Zoom::kSteps[i]));
    // Shown beside 100 % in the menu; the key itself lives on m_reset, which works whatever
    // is checked (a checked step's own action would not fire again).
    m_steps[0]->setText(m_steps[0]->text() + QLatin1Char('\t') + m_reset->shortcut().toString(QKeySequence::NativeText));
}

void ViewActions::fill(QMenu* menu) const
{
    menu->addAction(m_zoom_in);
    menu->addAction(m_zoom_out);
    menu->addSeparator();
    for (QAction* step : m_steps)
        menu->addAction(step);
    menu->addSeparator();
    menu->addAction(m_full_screen);
    // Opened, the menu shows what fits the screen the window is on now.
    connect(menu, &QMenu::aboutToShow, this, &ViewActions::refresh);
}

void ViewActions::add_keys_to(QWidget* other) const
{
    for (QAction* action : {m_zoom_in, m_zoom_out, m_reset, m_full_screen})
        other->addAction(action);
}

void ViewActions::set_escape_enabled(bool enabled)
{
    m_escape_enabled = enabled;
    refresh();
}

QAction* ViewActions::step_action(int percent) const
{
    // A percent that is not a step, such as 175, gets nullptr.
    for (std::size_t i = 0; i < Zoom::kSteps.size(); ++i)
        if (Zoom::kSteps[i] == percent)
            return m_steps[i];
    return nullptr;
}

void ViewActions::refresh()
{
    const bool full = m_zoom.full_screen();
    for (std::size_t i = 0; i < Zoom::kSteps.size(); ++i) {
        const int percent = Zoom::kSteps[i];
        // The first step is always enabled, so something can always be chosen; step_fits likewise
        // lets only the first step pass when there is no screen.
        m_steps[i]->setEnabled(i == 0 || m_fits(percent));
        // In full screen no step is checked, because the factor shown there can fall between
        // steps.
        m_steps[i]->setChecked(!full && percent == m_zoom.percent());
    }
    m_full_screen->setChecked(full);
    m_leave->setEnabled(full && m_escape_enabled);
    // Full screen shows the largest zoom that fits: there is nothing to step.
    const int above = Zoom::step_above(m_zoom.percent());
    // above is 0 at the top step, which disables zooming in. At 200, above is 250, and the action
    // is enabled only if 250 fits.
    m_zoom_in->setEnabled(!full && above && m_fits(above));
    // step_below gives 0 at the bottom step, 100.
    m_zoom_out->setEnabled(!full && Zoom::step_below(m_zoom.percent()) != 0);
}

void ViewActions::zoom_in()
{
    const int next = Zoom::step_above(m_zoom.percent());
    // Fit and full screen are checked again at the press instead of relying on the state the last
    // refresh left.
    if (!m_zoom.full_screen() && next && m_fits(next))
        m_zoom.set_percent(next);
}

void ViewActions::zoom_out()
{
    const int next = Zoom::step_below(m_zoom.percent());
    // Stepping down is not checked against the screen.
    if (!m_zoom.full_screen() && next)
        m_zoom.set_percent(next);
}
