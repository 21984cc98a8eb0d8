// The game at every zoom: the layout as drawn up times the factor, the aim and the shot on the
// same 1x pixels, zoom changes in the middle of a turn, and the steps a screen has room for.
// Run on a 3840 x 2160 offscreen screen, and on a 1024 x 768 one for the steps that do not fit.
#include "game_driver.h"

#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/twips.h"
#include "screens/zoom.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <cmath>
#include <cstdlib>

using namespace game_driver;

namespace {

// Every control of the main window as drawn up: in pixels at 100 %, relative to its parent.
struct Design {
    const char* name;
    QRect rect;
};
const Design kControls[] = {
    {"Label2", twips_rect(315, 0, 1170, 645)},       {"Label1", twips_rect(1155, 0, 750, 645)},
    {"Label4", twips_rect(1890, 0, 855, 645)},       {"Label3", twips_rect(2415, 0, 1485, 645)},
    {"Label7", twips_rect(4200, 0, 540, 645)},       {"Label8", twips_rect(4620, 105, 1590, 645)},
    {"imadannkyuu", twips_rect(6930, 105, 540, 645)}, {"syougou", twips_rect(7665, 105, 855, 645)},
    {"Picture1Border", twips_rect(105, 840, 6000, 3000)}, {"Picture1", QRect(2, 2, 396, 196)},
    {"Frame1", twips_rect(6195, 840, 3165, 4005)},
    {"Label5_0", twips_rect(945, 315, 750, 330)},    {"Label5_5", twips_rect(210, 3465, 1800, 330)},
    {"kinnryoku", twips_rect(1890, 315, 1170, 435)}, {"tekityuuritu", twips_rect(1890, 3465, 1170, 435)},
    {"Label6", twips_rect(315, 3885, 4215, 435)},
    {"Combo1", twips_rect(105, 4410, 2535, 405)},    {"Combo2", twips_rect(2625, 4410, 2115, 405)},
    {"Command1", twips_rect(4725, 4410, 1380, 435)},
};

// The design rectangle at a factor, as an independent reckoning: each edge to the nearest pixel.
QRect expected(const QRect& design, double f)
{
    const auto at = [f](int v) { return int(std::lround(v * f)); };
    return QRect(QPoint(at(design.left()), at(design.top())),
                 QPoint(at(design.left() + design.width()) - 1, at(design.top() + design.height()) - 1));
}

bool within_a_pixel(const QRect& a, const QRect& b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1
        && std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

QString text_of(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The first position (in the window's pixels, whole ones as a test can send) at which the
// pointer, whose device pixel's centre lies half a device pixel on, reads scene pixel v.
int first_screen_pixel(int v, double f)
{
    const double ratio = qGuiApp->devicePixelRatio();
    return int(std::ceil(v * f - 0.5 / ratio));
}

// A first-year one 射法八節 at 普通に short of ゴム弓: the turn shows the senior's notice.
ClubRecord before_gomuyumi()
{
    ClubRecord r = new_game_record("弓子");
    r.kata = 88;
    return r;
}

// Moves the mouse onto scene pixel (x, y) of a main window at its zoom, with no wobble.
void aim_at(Game& game, int x, int y)
{
    const double f = game.form->factor();
    game.move_mouse(game.scene(), QPoint(first_screen_pixel(x, f), first_screen_pixel(y, f)), {0, 0, 0, 0});
}

// What a run leaves behind: every value written to the store, in order, and the values shown.
struct Outcome {
    std::vector<std::string> saves;
    std::map<QString, QString> screen;
    std::vector<std::string> notices;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome outcome_of(const Game& game)
{
    Outcome o{game.store.log, game.screen(), {}};
    for (const Seen& seen : game.notices)
        o.notices.push_back(seen.notice.text);
    return o;
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void controls_aim_and_shot_at_every_zoom_data();
    void controls_aim_and_shot_at_every_zoom();
    void zoom_changed_mid_turn_loses_nothing_data();
    void zoom_changed_mid_turn_loses_nothing();
    void title_and_splash_follow_the_zoom_data();
    void title_and_splash_follow_the_zoom();
    void steps_too_large_for_the_screen_give_way();
};

void ZoomTest::controls_aim_and_shot_at_every_zoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("full");
    for (const int percent : {100, 150, 200, 300})
        QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(percent))) << percent << false;
    QTest::newRow("full screen") << 100 << true;
}

void ZoomTest::controls_aim_and_shot_at_every_zoom()
{
    QFETCH(int, percent);
    QFETCH(bool, full);
    Zoom zoom(percent, full);
    Game game;
    game.zoom = &zoom;
    Form1& form = game.open(target_player());

    const double f = form.factor();
    QPoint origin;
    if (full) {
        // The window fills the screen; the game stands in the middle at the largest factor
        // that fits below the menu bar, the rest black.
        QCOMPARE(form.geometry(), form.screen()->geometry());
        const QSize client = form.centralWidget()->size();
        QCOMPARE(f, fit_factor(QSize(637, 338), client));
        QVERIFY(f > 3);
        const QRect area = form.game_area();
        QVERIFY2(QRect(QPoint(), client).contains(area), qPrintable(text_of(area) + QStringLiteral(" in ") + text_of(QRect(QPoint(), client))));
        QVERIFY(std::abs((client.width() - area.right() - 1) - area.left()) <= 1);
        QVERIFY(std::abs((client.height() - area.bottom() - 1) - area.top()) <= 1);
        origin = area.topLeft();
    } else {
        QCOMPARE(f, percent / 100.0);
        QVERIFY(within_a_pixel(QRect(QPoint(), form.centralWidget()->size()), expected(QRect(0, 0, 637, 338), f)));
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    for (const Design& c : kControls) {
        QWidget* w = game.control(c.name);
        QRect want = expected(c.rect, f);
        if (w->parentWidget() == form.centralWidget())
            want.translate(origin);
        QVERIFY2(within_a_pixel(w->geometry(), want),
                 qPrintable(QStringLiteral("%1 at %2, not %3").arg(c.name, text_of(w->geometry()), text_of(want))));
    }
    // Text at the size shown, not magnified pixels: 36, 18 and 14.25 points as drawn up.
    for (const auto& [name, pixels] : {std::pair{"Label2", 48}, {"Label5_0", 24}, {"kinnryoku", 19}, {"Combo1", 19}})
        QVERIFY2(std::abs(game.control(name)->font().pixelSize() - pixels * f) <= 0.5, name);

    // The shot: the mouse on the target's centre at this zoom aims at the same scene pixel.
    game.choose("的前");
    game.press_training_button({0.5, 0.1});
    QVERIFY(game.scene_is("pmatomae"));
    aim_at(game, 189, 138);
    QCOMPARE(QPoint(form.state().neraix, form.state().neraiy), QPoint(189, 138));
    // One screen pixel left of the centre's first one is still the pixel before it. (The strip
    // now stands right of the aim; the mouse stays clear of it, or it would move the aim itself.)
    game.move_mouse(game.scene(), QPoint(first_screen_pixel(189, f) - 1, first_screen_pixel(138, f)), {0, 0, 0, 0});
    QCOMPARE(QPoint(form.state().neraix, form.state().neraiy), QPoint(188, 138));
    aim_at(game, 300, 20);
    aim_at(game, 189, 138);
    QCOMPARE(QPoint(form.state().neraix, form.state().neraiy), QPoint(189, 138));
    if (f >= 2) {
        // Another screen pixel on the same scene pixel is no move at all, as at 100 %, where a
        // mouse cannot move and stay on its pixel: no draw is taken and the aim stays.
        game.move_mouse(game.scene(), QPoint(first_screen_pixel(189, f) + 1, first_screen_pixel(138, f) + 1),
                        {0.9, 0.9, 0.9, 0.9});
        QCOMPARE(game.random.draws.size(), std::size_t(4));
        QCOMPARE(QPoint(form.state().neraix, form.state().neraiy), QPoint(189, 138));
        game.random.draws.clear();
        // Out of the scene and back onto the same pixel is a move again.
        game.move_mouse(game.control("Frame1"), QPoint(5, 5));
        aim_at(game, 189, 138);
        QVERIFY(game.random.draws.empty());
    }
    // The strip one pixel right of the aim and 200 above it, in scene pixels at the zoom.
    QCOMPARE(form.sight_position(), QPoint(190, -62));
    QVERIFY2(within_a_pixel(game.sight()->geometry(), expected(QRect(190, -62, 36, 428), f)),
             qPrintable(text_of(game.sight()->geometry())));

    game.press(game.scene(), QPoint(first_screen_pixel(189, f), first_screen_pixel(138, f)));
    QCOMPARE(game.notices.size(), std::size_t(1));
    QCOMPARE(game.notices[0].notice.text, std::string("的中"));
    // The 1x picture the rules read carries the cross at the aim, whatever the screen shows.
    QCOMPARE(game.notices[0].scene.pixel(189, 138), qRgb(255, 0, 0));
    QCOMPARE(game.notices[0].scene.size(), QSize(398, 199));
    // A black hit at 普通に: 3 x 6 + 6 each.
    QCOMPARE(game.saved("データ", "筋力"), std::optional<std::string>("174"));
    QCOMPARE(game.saved("データ", "型のよさ"), std::optional<std::string>("184"));
    QCOMPARE(game.saved("データ", "的中"), std::optional<std::string>("1"));
}

void ZoomTest::zoom_changed_mid_turn_loses_nothing_data()
{
    QTest::addColumn<int>("when");
    QTest::newRow("during the animation") << 0;
    QTest::newRow("with the target armed") << 1;
    QTest::newRow("with a notice open") << 2;
}

void ZoomTest::zoom_changed_mid_turn_loses_nothing()
{
    QFETCH(int, when);
    // The same turn twice, the second time with the zoom changed at that point: 200 %, full
    // screen, then 150 %.
    const auto play = [when](bool change) {
        Zoom zoom;
        Game game;
        game.zoom = &zoom;
        const auto change_zoom = [&] {
            if (!change)
                return;
            zoom.set_percent(200);
            zoom.set_full_screen(true);
            zoom.set_percent(150);
            zoom.set_full_screen(false);
            QCOMPARE(game.form->factor(), 1.5);
        };
        if (when == 2) {
            game.open(before_gomuyumi());
            game.on_notice = [&](const Notice&) { change_zoom(); };
            game.choose("射法八節");
            game.press_training_button({0.5, 0.1});
            while (game.timer()->isActive())
                game.tick();
        } else {
            game.open(target_player());
            game.choose(when == 0 ? "射法八節" : "的前");
            game.press_training_button({0.5, 0.1});
            change_zoom();
            if (when == 0) {
                while (game.timer()->isActive())
                    game.tick();
            } else {
                aim_at(game, 189, 110);
                const double f = game.form->factor();
                game.press(game.scene(), QPoint(first_screen_pixel(189, f), first_screen_pixel(110, f)));
            }
        }
        return outcome_of(game);
    };
    const Outcome plain = play(false);
    const Outcome changed = play(true);
    QVERIFY(!plain.saves.empty());
    QCOMPARE(changed.saves, plain.saves);
    QCOMPARE(changed.screen, plain.screen);
    QCOMPARE(changed.notices, plain.notices);
}

void ZoomTest::title_and_splash_follow_the_zoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("full");
    QTest::newRow("200 %") << 200 << false;
    QTest::newRow("full screen") << 100 << true;
}

void ZoomTest::title_and_splash_follow_the_zoom()
{
    QFETCH(int, percent);
    QFETCH(bool, full);
    Zoom zoom(percent, full);

    Form3 splash(zoom);
    splash.open();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const double sf = splash.factor();
    QVERIFY(within_a_pixel(splash.picture_area(), expected(QRect(0, 0, 701, 305), sf).translated(splash.picture_area().topLeft())));
    if (full) {
        QCOMPARE(splash.geometry(), splash.screen()->geometry());
        QCOMPARE(sf, fit_factor(QSize(701, 305), splash.size()));
    } else {
        QCOMPARE(splash.size(), expected(QRect(0, 0, 701, 305), 2.0).size());
    }

    MemoryStore store;
    Form2 title(store, [](QWidget*) { return TitleMedia{}; }, zoom);
    title.open();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    const double f = title.factor();
    const QPoint origin = title.game_area().topLeft();
    if (!full)
        QCOMPARE(f, 2.0);
    else
        QCOMPARE(f, fit_factor(QSize(500, 346), title.size()));
    // The panel waits above, and lands where it is drawn up, times the factor.
    auto* frame = title.findChild<QWidget*>(QStringLiteral("Frame1"));
    QVERIFY(within_a_pixel(frame->geometry(), expected(twips_rect(105, -4000, 7470, 2955), f).translated(origin)));
    // A click on the background below the menu starts the slide.
    QTest::mouseClick(title.windowHandle(), Qt::LeftButton, {}, origin + QPoint(int(250 * f), int(340 * f)));
    QVERIFY(title.sliding());
    for (int i = 0; i < 100 && title.sliding(); ++i)
        title.slide_tick();
    QVERIFY(within_a_pixel(frame->geometry(), expected(twips_rect(105, 0, 7470, 2955), f).translated(origin)));
    auto* entry = title.findChild<QWidget*>(QStringLiteral("Label4"));
    QVERIFY(within_a_pixel(entry->geometry(), expected(twips_rect(0, 3885, 7470, 540), f).translated(origin)));
    QCOMPARE(entry->font().pixelSize(), int(std::lround(29 * f)));

    // Live: back to 100 %, windowed.
    zoom.set_full_screen(false);
    zoom.set_percent(100);
    QCOMPARE(title.factor(), 1.0);
    QCOMPARE(title.size(), QSize(500, 346));
    QVERIFY(within_a_pixel(entry->geometry(), twips_rect(0, 3885, 7470, 540)));
}

// Run on a 1024 x 768 screen: 150 % of the main window fits, 200 % does not.
void ZoomTest::steps_too_large_for_the_screen_give_way()
{
    if (QGuiApplication::primaryScreen()->availableGeometry().width() > 1024)
        QSKIP("needs the small screen of its own test run");
    Zoom zoom(300);
    Game game;
    game.zoom = &zoom;
    Form1& form = game.open(new_game_record("弓子"));
    QCOMPARE(form.factor(), 1.5);
    QVERIFY(form.frameGeometry().width() <= 1024 && form.frameGeometry().height() <= 768);
    // The choice stays as made: a larger screen shows it again.
    QCOMPARE(zoom.percent(), 300);

    // The menu offers only what fits, and the key does not step past it.
    const auto step = [&](int percent) { return game.control<QAction>(qPrintable(QStringLiteral("zoom%1").arg(percent))); };
    QVERIFY(step(100)->isEnabled());
    QVERIFY(step(150)->isEnabled());
    QVERIFY(!step(200)->isEnabled() && !step(300)->isEnabled());
    zoom.set_percent(150);
    QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(zoom.percent(), 150);
    QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(zoom.percent(), 100);
    QCOMPARE(form.factor(), 1.0);
    QCOMPARE(form.centralWidget()->size(), QSize(637, 338));
    QTest::keyClick(&form, Qt::Key_F11);
    QVERIFY(zoom.full_screen());
    QCOMPARE(form.geometry(), form.screen()->geometry());
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!zoom.full_screen());
    QCOMPARE(form.centralWidget()->size(), QSize(637, 338));

    // The title at 300 % is 1500 pixels wide: 200 % is the largest that fits.
    MemoryStore store;
    zoom.set_percent(300);
    Form2 title(store, [](QWidget*) { return TitleMedia{}; }, zoom);
    QCOMPARE(title.factor(), 2.0);
}

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
