// The accessible-name walk on a window of known faults: it lists exactly the controls a
// screen reader would reach or meet without a name, and passes over what is hidden, what
// only holds others and what is named by its label.
#include "testing/accessible_walk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class AccessibleWalkTest : public QObject {
    Q_OBJECT
private slots:
    void lists_each_unnamed_control();
};

void AccessibleWalkTest::lists_each_unnamed_control()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("窓"));
    auto* layout = new QVBoxLayout(&window);
    auto* holder = new QWidget;  // holds others: needs no name
    holder->setObjectName(QStringLiteral("holder"));
    auto* row = new QHBoxLayout(holder);
    layout->addWidget(holder);

    const auto add = [&](QWidget* w, const char* name) {
        w->setObjectName(QString::fromUtf8(name));
        row->addWidget(w);
        return w;
    };
    add(new QLineEdit, "bare_edit");
    add(new QLineEdit, "named_edit")->setAccessibleName(QStringLiteral("名前"));
    auto* caption = static_cast<QLabel*>(add(new QLabel(QStringLiteral("筋力")), "caption"));
    caption->setBuddy(add(new QLineEdit, "labelled_edit"));
    add(new QLabel, "empty_label");             // a text label with nothing to say yet
    add(new QPushButton, "icon_button");        // no text, no name
    add(new QPushButton, "hidden_button")->hide();
    add(new QWidget, "painted")->setMinimumSize(20, 20);  // drawn by hand, holds nothing
    auto* unfocusable = static_cast<QLineEdit*>(add(new QLineEdit, "read_only"));
    unfocusable->setReadOnly(true);
    unfocusable->setFocusPolicy(Qt::NoFocus);   // seen, though never reached

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList unnamed = accessible_walk::unnamed_controls(&window);
    QStringList names;
    for (const QString& line : unnamed) {
        const QString last = line.section(QStringLiteral(" > "), -1);
        names << last.section(QLatin1Char('#'), 1).section(QLatin1Char(' '), 0, 0);
        // Each line says where the control sits, what it is and its role.
        QVERIFY2(line.startsWith(QStringLiteral("QWidget (Client) > QWidget#holder (Client) > ")), qPrintable(line));
    }
    QCOMPARE(names, (QStringList{"bare_edit", "icon_button", "painted", "read_only"}));
    QVERIFY(unnamed.filter(QStringLiteral("QLineEdit#bare_edit (EditableText)")).size() == 1);
    QVERIFY(unnamed.filter(QStringLiteral("QPushButton#icon_button (Button)")).size() == 1);
}

QTEST_MAIN(AccessibleWalkTest)
#include "accessible_walk_test.moc"
