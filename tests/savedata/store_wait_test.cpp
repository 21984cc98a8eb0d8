// A save that waits for another program's lock on the store, seen from the main window:
// the window lives on and says so, no second turn starts inside the first, and the save
// lands whole or not at all.
#include "counted_save.h"
#include "testing/fake_channel.h"
#include "testing/fakes.h"

#include "savedata/save_data.h"
#include "savedata/sqlite_store.h"
#include "screens/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Counts the rows of the store's history table through a separate read-only connection, so the
// test checks what is on disk rather than what the store reports; it returns -1 when the query
// cannot be prepared or yields no row.
std::int64_t history_rows(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    std::int64_t rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM history", -1, &count, nullptr) == SQLITE_OK
        && sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    sqlite3_close_v2(db);
    return rows;
}

} // namespace

class StoreWaitTest : public QObject {
    Q_OBJECT
private slots:
    void shot_saved_while_another_program_holds_the_store_data();
    void shot_saved_while_another_program_holds_the_store();
};

// Two endings for the same waiting save: the other connection commits and releases its lock, or
// the window is closed while the save still waits.
void StoreWaitTest::shot_saved_while_another_program_holds_the_store_data()
{
    QTest::addColumn<bool>("lets_go");
    QTest::newRow("the other program lets go: the save lands") << true;
    QTest::newRow("the window closes meanwhile: nothing lands") << false;
}

void StoreWaitTest::shot_saved_while_another_program_holds_the_store()
{
    QFETCH(bool, lets_go);
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath(QStringLiteral("save.sqlite")).toStdString();
    auto opened = SqliteStore::open(file);
    QVERIFY(!opened.problem);
    // Seeds the file with a known record before the window opens, so both the stored record and
    // the history row count have a baseline to compare against.
    QVERIFY(!save_record(counted_state(1), false, *opened.store, nullptr));
    const std::int64_t rows_before = history_rows(file);

    ClubRecord player = new_game_record("弓子");
    player.kinnryoku = 150;
    player.kata = 160;
    player.matomae = true;
    ScriptedRandom random;
    FakeChannel music;
    Form1 form(player, random, *opened.store, music);
    std::vector<Notice> notices;
    // Collects every notice, so the success row can later check that none reported a failed save.
    form.notice_hook = [&](const Notice& n) { notices.push_back(n); };
    int ends = 0;
    form.end_hook = [&] { ++ends; };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    auto* practices = form.findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* scene = form.findChild<QWidget*>(QStringLiteral("Picture1"));
    auto* saving = form.findChild<QLabel*>(QStringLiteral("hozonntyuu"));
    QVERIFY(practices && button && scene && saving);
    practices->setCurrentIndex(practices->findText(QStringLiteral("的前")));
    random.draws = {0.5, 0.1};
    button->click();
    // The practice is now waiting for its shot, and that shot is what triggers the save.
    QVERIFY(form.state().matomaetyuu);

    // Another program takes the store's write lock before the shot is saved.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE makes this second connection hold the write lock, so the window's save
    // cannot finish until the lock is released.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The first thing the window does while the save waits.
    bool pressing = false, ran_while_saving = false, shown = false, busy_cursor = false;
    std::size_t draws_before_click = 0;
    // A zero-delay timer runs only when the event loop turns; because `pressing` is true only
    // during the scene click, the flag shows whether the window kept handling events inside the
    // waiting save.
    QTimer::singleShot(0, &form, [&] {
        ran_while_saving = pressing;
        shown = saving->isVisible();
        busy_cursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        // The shot has cleared the turn: without a guard this click would start a new one
        // in the middle of the save.
        draws_before_click = random.log.size();
        practices->setCurrentIndex(practices->findText(QStringLiteral("サボリ")));
        random.draws = {0.5, 0.1};
        button->click();
        // Committing releases the lock so the waiting save can finish, while closing the window
        // ends the game with the save still unwritten.
        if (lets_go)
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        else
            form.close();
    });
    // These draws are for the shot itself; they are appended after the two that may remain from
    // the first click.
    random.draws.insert(random.draws.end(), {0.5, 0.5});
    const std::size_t draws_before_shot = random.log.size();
    pressing = true;
    QTest::mouseClick(scene, Qt::LeftButton, {}, QPoint(200, 100));
    pressing = false;

    QVERIFY2(ran_while_saving, "the window did nothing while the save waited");
    QVERIFY(shown);
    QVERIFY(busy_cursor);
    // The draws made across the whole shot must equal those made before the timer's click, so the
    // second click drew nothing.
    QVERIFY2(random.log.size() - draws_before_shot == draws_before_click - draws_before_shot,
             "a turn started while the save waited");
    // Once the save returns, the saving label is hidden and the busy cursor is removed.
    QVERIFY(!saving->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    sqlite3_close_v2(other);

    // Reopens the file so the assertions read what actually landed on disk.
    auto reread = SqliteStore::open(file);
    const ClubRecord saved = load_record(*reread.store);
    if (lets_go) {
        QCOMPARE(saved.honnsuu, 1);
        QCOMPARE(saved.hiduke, 2);
        // A completed save adds exactly one history row.
        QCOMPARE(history_rows(file), rows_before + 1);
        for (const Notice& n : notices)
            QVERIFY2(n.text.find("セーブできませんでした") == std::string::npos, n.text.c_str());
    } else {
        // Closing ends the game exactly once, and both the record and the history stay as they
        // were seeded.
        QCOMPARE(ends, 1);
        QCOMPARE(saved, counted_record(1));
        QCOMPARE(history_rows(file), rows_before);
    }
}

QTEST_MAIN(StoreWaitTest)
#include "store_wait_test.moc"
