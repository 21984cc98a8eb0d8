// The 記録 menu of the main window: where it sits, that Qt Charts stays out of the program
// until a record window opens, and that an open record window leaves the game running.
#include "testing/fakes.h"
#include "testing/fake_channel.h"

#include "savedata/history.h"
#include "savedata/save_data.h"
#include "screens/form1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QtTest>

namespace {

bool charts_loaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("libQt6Charts");
}

QWidget* top_level(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromUtf8(name) && w->isVisible())
            return w;
    return nullptr;
}

int visible_windows(const char* name)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QString::fromUtf8(name) && w->isVisible();
    return n;
}

QString shown_values(Form1& form)
{
    QString text;
    for (const char* name : {"Label2", "Label4", "kinnryoku", "kata", "un", "tukare", "tekityuutext"})
        if (auto* label = form.findChild<QLabel*>(QString::fromUtf8(name)))
            text += label->text() + QLatin1Char('|');
    return text;
}

} // namespace

class RecordsMenuTest : public QObject {
    Q_OBJECT
private slots:
    void menu_opens_the_windows_and_the_game_goes_on();
};

void RecordsMenuTest::menu_opens_the_windows_and_the_game_goes_on()
{
    ScriptedRandom random;
    MemoryStore store;
    store.write(kApplication, {{"設定", "BGM", "False"}});
    // An earlier player's game, then the current player's first week.
    MainState senior;
    senior.myname = "先輩";
    HistoryRow old = history_row(senior, {TurnKind::graduation, {}, {}, {}});
    store.write(kApplication, {}, &old);
    store.start_new_game();
    FakeChannel music;
    Form1 form(new_game_record("後輩"), random, store, music);
    form.notice_hook = [](const Notice&) {};
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QStringList menus;
    for (QAction* a : form.menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, (QStringList{"ファイル", "設定", "表示", "記録", "Ombrelune"}));
    QVERIFY2(!charts_loaded(), "Qt Charts was loaded before any record window opened");

    auto* growth = form.findChild<QAction*>(QStringLiteral("seityounokiroku"));
    auto* seniors = form.findChild<QAction*>(QStringLiteral("senpaitatinokiroku"));
    QVERIFY(growth && seniors);
    const QString before = shown_values(form);
    const std::size_t writes = store.log.size();
    growth->trigger();
    QWidget* window = top_level("growth");
    QVERIFY(window);
    QVERIFY(charts_loaded());
    // The new player has no rows yet: the window says so, and changed nothing.
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("no_records")));
    QCOMPARE(shown_values(form), before);
    QCOMPARE(store.log.size(), writes);
    QVERIFY(form.isEnabled());

    // With the window open the next turn is played and saved as ever.
    auto* practices = form.findChild<QComboBox*>(QStringLiteral("Combo1"));
    practices->setCurrentIndex(practices->findText(QStringLiteral("射法八節")));
    random.draws = {0.5, 0.1};  // no accident, no luck
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(store.history_rows().size(), std::size_t{2}, 5000);
    QCOMPARE(store.history_rows().back().name, "後輩");

    // Opened again, the one window shows the week just played.
    growth->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(visible_windows("growth"), 1, 5000);
    window = top_level("growth");
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("no_records")));

    seniors->trigger();
    QWidget* past = top_level("past_players");
    QVERIFY(past);
    // A line per game from the store, the newest first.
    auto* players = past->findChild<QTableWidget*>(QStringLiteral("players"));
    QVERIFY(players);
    QCOMPARE(players->rowCount(), 2);
    QCOMPARE(players->item(0, 0)->text(), QStringLiteral("後輩"));
    QCOMPARE(players->item(1, 0)->text(), QStringLiteral("先輩"));
    QCOMPARE(visible_windows("growth"), 1);
    QCOMPARE(store.log.size(), writes + 16);  // the one turn's save, nothing from the windows
}

QTEST_MAIN(RecordsMenuTest)
#include "records_menu_test.moc"
