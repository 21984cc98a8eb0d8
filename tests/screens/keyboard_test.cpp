// The game from the keyboard: a shot aimed by the arrow keys is the same shot as one aimed by the
// mouse along the same pixels, and a whole examination is sat without the mouse.
#include "game_driver.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <variant>

using namespace game_driver;

namespace {

// One thing the player does: a key (with Shift or not), or the mouse moved to a scene pixel.
struct Key {
    Qt::Key key;
    bool shift = false;
};
using Step = std::variant<Key, QPoint>;

// The pixels a key walks the pointer through, worked out here on its own: one pixel a press,
// eight with Shift, never past the scene's edge (396 x 196).
QPoint after(QPoint at, Key k)
{
    const int by = k.shift ? 8 : 1;
    switch (k.key) {
    case Qt::Key_Left: at.rx() -= by; break;
    case Qt::Key_Right: at.rx() += by; break;
    case Qt::Key_Up: at.ry() -= by; break;
    case Qt::Key_Down: at.ry() += by; break;
    default: break;
    }
    return QPoint(std::clamp(at.x(), 0, 395), std::clamp(at.y(), 0, 195));
}

// Enough draws for any row, none of them special.
std::initializer_list<double> kDraws = {0.31, 0.72, 0.05, 0.94, 0.48, 0.17, 0.66, 0.83, 0.29, 0.57, 0.11, 0.99,
                                        0.42, 0.36, 0.77, 0.02, 0.61, 0.88, 0.24, 0.53, 0.07, 0.69, 0.45, 0.91};

ClubRecord target_player_strong()
{
    ClubRecord r = new_game_record("弓子");
    r.kinnryoku = 600;  // a wobble of up to 28 across and 140 down
    r.kata = 160;
    r.un = 0;           // no lucky hits: a miss is a miss
    r.matomae = true;
    return r;
}

struct Result {
    QPoint aim;
    std::vector<std::string> draws;
    std::vector<std::string> notices;
    std::vector<std::string> saves;
    friend bool operator==(const Result&, const Result&) = default;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void keys_and_mouse_aim_alike_data();
    void keys_and_mouse_aim_alike();
    void a_whole_examination_from_the_keyboard();
};

void KeyboardTest::keys_and_mouse_aim_alike_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    const Key left{Qt::Key_Left}, right{Qt::Key_Right}, up{Qt::Key_Up}, down{Qt::Key_Down};
    const Key big_left{Qt::Key_Left, true}, big_right{Qt::Key_Right, true}, big_up{Qt::Key_Up, true},
        big_down{Qt::Key_Down, true};
    // No mouse yet: the pointer starts in the middle of the scene.
    QTest::newRow("arrows from the middle") << std::vector<Step>{right, right, right, down, down, left, up};
    QTest::newRow("Shift steps") << std::vector<Step>{big_right, big_right, big_right, big_up, big_up, left, big_down};
    // Pressed on at the edges, the pointer stays; under the sight strip (waiting one pixel right
    // of the aim at 0, 0 until the first aim) it moves the strip's way.
    QTest::newRow("the scene's edges")
        << std::vector<Step>{QPoint(5, 3), big_left, left, big_up, up, big_down, big_right, big_right, right};
    QTest::newRow("the far corner")
        << std::vector<Step>{QPoint(390, 190), big_right, right, big_down, down, left};
    QTest::newRow("mouse and keys mixed")
        << std::vector<Step>{QPoint(150, 120), right, right, QPoint(260, 60), big_down, left, QPoint(189, 138), up};
}

void KeyboardTest::keys_and_mouse_aim_alike()
{
    QFETCH(std::vector<Step>, steps);
    // by_keys: the keys pressed; otherwise the mouse moved along the pixels the keys would walk.
    const auto play = [&](bool by_keys) -> Result {
        Game game;
        game.open(target_player_strong());
        game.choose("的前");
        // Pressed without the mouse, which stays on the menu bar: it is never seen over the scene.
        game.random.draws = {0.5, 0.1};
        game.control<QPushButton>("Command1")->click();
        game.random.log.clear();
        game.random.draws.insert(game.random.draws.end(), kDraws.begin(), kDraws.end());
        game.random.draws.insert(game.random.draws.end(), kDraws.begin(), kDraws.end());
        game.random.draws.insert(game.random.draws.end(), kDraws.begin(), kDraws.end());
        QPoint pointer(198, 98);
        for (const Step& step : steps) {
            if (const auto* at = std::get_if<QPoint>(&step)) {
                game.move_mouse(game.scene(), *at);
                pointer = *at;
                continue;
            }
            const Key key = std::get<Key>(step);
            const QPoint to = after(pointer, key);
            if (by_keys)
                QTest::keyClick(game.form.get(), key.key, key.shift ? Qt::ShiftModifier : Qt::NoModifier);
            else if (to != pointer)
                game.move_mouse(game.scene(), to);
            pointer = to;
        }
        const QPoint aim(game.form->state().neraix, game.form->state().neraiy);
        if (by_keys)
            QTest::keyClick(game.form.get(), Qt::Key_Space);
        else
            QTest::mouseClick(game.form->windowHandle(), Qt::LeftButton, {},
                              game.scene()->mapTo(game.form.get(), pointer));
        Result r{aim, game.random.log, {}, game.store.log};
        for (const Seen& seen : game.notices)
            r.notices.push_back(seen.notice.text);
        return r;
    };
    // Armed in both: the aim below is that of the shot.
    const Result by_mouse = play(false);
    const Result by_keys = play(true);
    QCOMPARE(by_keys.aim, by_mouse.aim);
    QCOMPARE(by_keys.draws, by_mouse.draws);
    QCOMPARE(by_keys.notices, by_mouse.notices);
    QCOMPARE(by_keys.saves, by_mouse.saves);
    QVERIFY(!by_keys.saves.empty());  // the shot finished the turn
}

// Every notice a real message box, answered with Enter; the practice chosen with the arrow
// keys, the button pressed with Enter, the target aimed with the arrows and shot with Space.
void KeyboardTest::a_whole_examination_from_the_keyboard()
{
    ClubRecord r = target_player_strong();
    r.kinnryoku = 2000;  // no wobble: the keys alone decide where the arrows land
    r.kata = 300;
    r.tuki = 6;          // week 1 of month 6: the examination
    ScriptedRandom random;
    MemoryStore store;
    store.write(kApplication, {{"設定", "BGM", "False"}});
    FakeChannel music;
    Form1 form(r, random, store, music);
    int ends = 0;
    form.end_hook = [&] { ++ends; };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Each notice is answered with Enter as it comes.
    std::vector<QString> notices;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            notices.push_back(box->text().remove(QChar(0x200E)));
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start(5);

    // The practice list has the focus as the window opens; Down picks its first entry.
    QTRY_VERIFY(form.focusWidget() == form.findChild<QWidget*>(QStringLiteral("Combo1")));
    QTest::keyClick(form.focusWidget(), Qt::Key_Down);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    QCOMPARE(form.focusWidget()->objectName(), QStringLiteral("Command1"));
    QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("サボリ"));
    random.draws = {0.5};  // the accident threshold
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    QCOMPARE(notices, std::vector<QString>{QStringLiteral("段級審査の日")});
    QVERIFY(form.state().matomaetyuu && form.state().sinsatyuu);

    // From the middle (198, 98) to the black centre (189, 138): 9 left, 40 down.
    const auto press = [&](Qt::Key key, int times, bool shift = false) {
        for (int i = 0; i < times; ++i) {
            random.draws.insert(random.draws.end(), {0.5, 0.5, 0.5, 0.5});
            QTest::keyClick(form.focusWidget(), key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        }
    };
    press(Qt::Key_Left, 9);
    press(Qt::Key_Down, 5, true);
    QCOMPARE(QPoint(form.state().neraix, form.state().neraiy), QPoint(189, 138));
    QTest::keyClick(form.focusWidget(), Qt::Key_Space);
    // The second arrow: one pixel right lands in the cross of the first, still black around it.
    press(Qt::Key_Right, 1);
    press(Qt::Key_Left, 1);
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(notices.size(), std::size_t(5));
    // The first arrow hit black; the second read the red of the first one's cross and missed
    // (no luck at 0); 300 + 2 hits' gains... the grade follows the score.
    QCOMPARE(notices[1], QStringLiteral("的中"));
    QCOMPARE(notices[2], QStringLiteral("ハズレ"));
    QCOMPARE(notices[3], QStringLiteral("結果発表です。"));
    QCOMPARE(notices[4], QStringLiteral("一級に合格です"));
    QVERIFY(!form.state().renshuutyuu && !form.state().sinsatyuu);
    QCOMPARE(store.value(kApplication, "データ", "段級数"), std::optional<std::string>("1"));
    QCOMPARE(store.value(kApplication, "データ", "称号"), std::optional<std::string>("級"));
    QCOMPARE(ends, 0);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
