// A window's accessibility tree as a screen reader walks it, and the controls in it that
// such a reader would reach or meet on the screen with nothing to say.
#pragma once

#include <QAccessible>
#include <QMetaEnum>
#include <QStringList>
#include <QWidget>

namespace accessible_walk {

// Roles that only hold or frame others. They need no name while they hold something; one
// that holds nothing is drawn by hand and is a control like any other.
inline bool holds_others(QAccessibleInterface* node)
{
    switch (node->role()) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::LayeredPane:
    case QAccessible::Border:
    case QAccessible::Window:
        return node->childCount() > 0;
    default:
        return false;
    }
}

// Roles that are never announced as things of their own. A text label is read by its
// text; an empty one has nothing to say and is passed over (a picture is not: its role is
// Graphic).
inline bool silent(QAccessible::Role role)
{
    return role == QAccessible::Separator || role == QAccessible::Whitespace || role == QAccessible::ScrollBar
        || role == QAccessible::Grip || role == QAccessible::StaticText;
}

// "QChartView#abilities (Client)": what a line of a report calls a node.
inline QString node_text(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    QString what = object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("item");
    if (object && !object->objectName().isEmpty())
        what += QLatin1Char('#') + object->objectName();
    return what + QStringLiteral(" (") + QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role()))
         + QLatin1Char(')');
}

inline void walk(QAccessibleInterface* node, const QString& path, QStringList& unnamed, int depth)
{
    if (!node || !node->isValid() || depth > 64)
        return;
    const QAccessible::State state = node->state();
    // What is hidden is neither seen nor reached, and neither is anything inside it.
    if (state.invisible)
        return;
    const QString here = path.isEmpty() ? node_text(node) : path + QStringLiteral(" > ") + node_text(node);
    // The parts an item view draws itself (headers, its corner) are checked where the
    // keyboard reaches them, as cells; Qt reports the corner of a table without a row
    // header as an empty pane, never shown.
    const bool part_of_view = !node->object();
    const bool control = state.focusable || !(part_of_view || holds_others(node) || silent(node->role()));
    if (control && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << here;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), here, unnamed, depth + 1);
}

// Every control of `window` that can take the focus or shows on the screen and has no
// accessible name, one line each with its path from the window, class, object name and role.
inline QStringList unnamed_controls(QWidget* window)
{
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(window), QString(), unnamed, 0);
    return unnamed;
}

} // namespace accessible_walk

// Fails the running Qt Test when a control of `window` has no accessible name, listing each.
#define ZANMATO_VERIFY_ALL_NAMED(window)                                                              \
    do {                                                                                             \
        const QStringList unnamed_ = accessible_walk::unnamed_controls(window);                     \
        QVERIFY2(unnamed_.isEmpty(),                                                                 \
                 qPrintable(QStringLiteral("controls without an accessible name:\n  ")              \
                            + unnamed_.join(QStringLiteral("\n  "))));                              \
    } while (false)
