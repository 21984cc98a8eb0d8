// Every window of the game as a screen reader meets it: each control it reaches or sees has a
// name, the values read as their caption and value, the top line as the date, year and rank,
// and the scene says what it shows as that changes.
#include "game_driver.h"
#include "testing/accessible_walk.h"

#include "screens/about_window.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/title_widgets.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

using namespace game_driver;

namespace {

QString name_of(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}
QString description_of(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// Runs `check` on the next modal window to open, then closes it with Escape.
void on_next_modal(const std::function<void(QWidget*)>& check)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        check(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    timer->start(5);
}

ClubRecord player()
{
    ClubRecord r = new_game_record("弓子");
    r.kinnryoku = 1500;
    r.kata = 88;
    r.tuki = 5;
    r.hiduke = 2;
    r.matomae = true;
    r.imadannkyuu = 2;
    return r;
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    void main_window_and_its_notices();
    void title_splash_name_box_and_about_page();
};

void AccessibleNamesTest::main_window_and_its_notices()
{
    Game game;
    Form1& form = game.open(player());
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ZANMATO_VERIFY_ALL_NAMED(&form);

    // The values as their captions and values, the top line as one.
    QCOMPARE(name_of(game.control("kinnryoku")), QStringLiteral("筋力 1500"));
    QCOMPARE(name_of(game.control("tekityuuritu")), QStringLiteral("的中率(%) 0"));
    QCOMPARE(name_of(form.centralWidget()), QStringLiteral("5月2週目 1年生 2級"));
    QCOMPARE(name_of(game.control("Frame1")), QStringLiteral("弓子の能力値"));
    // The panel's description is the name as text, not the tooltip's markup.
    QVERIFY(!description_of(game.control("Frame1")).contains(QLatin1Char('<')));

    // The scene tells what it shows: after school, then the target, then the target and the
    // arrow's mark.
    QCOMPARE(description_of(game.scene()), QStringLiteral("放課後の校舎"));
    game.choose("的前");
    game.press_training_button({0.5, 0.1});
    QVERIFY(description_of(game.scene()).startsWith(QStringLiteral("的。")));
    ZANMATO_VERIFY_ALL_NAMED(&form);
    // A real notice: named by its title and carrying its text.
    form.notice_hook = nullptr;
    QString notice_name, notice_text, scene_then;
    on_next_modal([&](QWidget* box) {
        notice_name = name_of(box);
        notice_text = static_cast<QMessageBox*>(box)->text();
        scene_then = description_of(game.scene());
        const QStringList unnamed = accessible_walk::unnamed_controls(box);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    });
    game.move_mouse(game.scene(), QPoint(189, 138), {0, 0, 0, 0});
    game.press(game.scene(), QPoint(189, 138));
    QCOMPARE(notice_name, QStringLiteral("Zanmato"));
    QVERIFY(notice_text.endsWith(QStringLiteral("的中")));
    QCOMPARE(scene_then, QStringLiteral("的と、射た矢の跡"));
    QCOMPARE(description_of(game.scene()), QStringLiteral("放課後の校舎"));
    QCOMPARE(name_of(form.centralWidget()), QStringLiteral("5月3週目 1年生 2級"));
}

void AccessibleNamesTest::title_splash_name_box_and_about_page()
{
    Form3 splash;
    splash.open();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    ZANMATO_VERIFY_ALL_NAMED(&splash);

    MemoryStore store;
    Form2 title(store, [](QWidget* window) {
        // A picture where the movie's would be, as the real channel gives one.
        return TitleMedia{nullptr, new QWidget(window), nullptr};
    });
    title.effect_frame_ms = 0;
    title.open();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    ZANMATO_VERIFY_ALL_NAMED(&title);
    title.open(true);  // the menu at once
    ZANMATO_VERIFY_ALL_NAMED(&title);
    QCOMPARE(name_of(title.findChild<QWidget*>(QStringLiteral("Label4"))), QStringLiteral("つづきから"));

    // The name box, and cancelled: back to the menu.
    QStringList unnamed;
    QString label;
    on_next_modal([&](QWidget* box) {
        unnamed = accessible_walk::unnamed_controls(box);
        if (auto* dialog = qobject_cast<QInputDialog*>(box))
            label = dialog->labelText();
    });
    title.findChild<MenuLabel*>(QStringLiteral("Label3"))->setFocus();
    QTest::keyClick(title.findChild<QWidget*>(QStringLiteral("Label3")), Qt::Key_Return);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    QCOMPARE(label, QStringLiteral("あなたの名前を教えてください"));
    QVERIFY(!title.kettei());

    AboutWindow about(QUrl(QStringLiteral("https://example.org/")), QStringLiteral("/nonexistent/index.html"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.activateWindow();
    ZANMATO_VERIFY_ALL_NAMED(&about);
}

QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
