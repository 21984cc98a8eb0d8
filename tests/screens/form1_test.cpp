// The main window driven through its own controls: opening, turns, shots, examination,
// accident, graduation, menus, and texts that must stay plain.
#include "game_driver.h"

#include "assets/pictures.h"
#include "savedata/save_data.h"
#include "screens/about_window.h"
#include "screens/form1.h"
#include "screens/game_fonts.h"
#include "screens/notice_box.h"
#include "screens/panel_widgets.h"
#include "screens/site_address.h"
#include "screens/language.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QDesktopServices>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QProxyStyle>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using namespace game_driver;

// Notes every text the style draws, with the width it takes in the painter's font and the
// width it is given.
class TextRecorder : public QProxyStyle {
public:
    struct Drawn {
        QString text;
        int width, room;
    };
    mutable std::vector<Drawn> drawn;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        drawn.push_back({text, QFontMetrics(painter->font()).horizontalAdvance(text), rect.width()});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
};

// Receives the address a menu entry asks the desktop to open, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

class Form1Test : public QObject {
    Q_OBJECT
private slots:
    void new_player_opens_as_a_first_year();
    void layout_in_pixels_from_twips();
    void continued_player_gets_unlocked_practices_in_order();
    void music_follows_the_save_and_the_menu();
    void unplayable_tracks_give_way_to_others();
    void syahou_hassetu_turn_from_click_to_idle_picture();
    void target_shot_reads_the_colour_under_the_aim_data();
    void target_shot_reads_the_colour_under_the_aim();
    void examination_two_presses_and_result();
    void accident_frames_then_notice();
    void graduation_ends_without_saving();
    void closing_ends_without_saving();
    void markup_in_names_shows_as_typed();
    void real_message_boxes_data();
    void real_message_boxes();
    void notices_show_their_whole_title();
    void hostile_names_data();
    void practice_entries_show_whole();
    void caption_words_keep_their_spacing();
    void hostile_names();
    void ombrelune_opens_the_site();
    void ombrelune_without_an_opener_shows_the_page_itself();
    void keyboard_path_practice_intensity_button();
    void enter_on_the_button_trains_data();
    void enter_on_the_button_trains();
    void toolkit_buttons_read_japanese();
    void value_boxes_read_as_caption_and_value();
};

void Form1Test::new_player_opens_as_a_first_year()
{
    Game game(true);
    // The music draw: 0.25 x 10 rounds to track 2.
    Form1& form = game.open(new_game_record("たろう"), {0.25});

    QCOMPARE(form.windowTitle(), q("Zanmato"));
    const std::pair<const char*, const char*> top_line[] = {
        {"Label2", "4"}, {"Label1", "月"}, {"Label4", "1"}, {"Label3", "週目"},
        {"Label7", "1"}, {"Label8", "年生"}, {"imadannkyuu", "0"}, {"syougou", "級"},
    };
    for (const auto& [name, expected] : top_line)
        QCOMPARE(game.text(name), q(expected));
    const std::pair<const char*, const char*> panel[] = {
        {"kinnryoku", "50"}, {"kata", "50"}, {"un", "50"}, {"tukare", "0"},
        {"tekityuutext", "0"}, {"tekityuuritu", "0"},
    };
    for (const auto& [name, expected] : panel)
        QCOMPARE(game.text(name), q(expected));
    QCOMPARE(game.control<CaptionFrame>("Frame1")->caption(), q("\u2068たろう\u2069の能力値"));

    auto* practices = game.control<QComboBox>("Combo1");
    QVERIFY(!practices->isEditable());
    QCOMPARE(practices->count(), 3);
    QCOMPARE(practices->itemText(0), q("サボリ"));
    QCOMPARE(practices->itemText(1), q("射法八節"));
    QCOMPARE(practices->itemText(2), q("筋力トレーニング"));
    QCOMPARE(practices->currentIndex(), -1);
    QCOMPARE(form.practice_text(), std::string());

    auto* intensity = game.control<QComboBox>("Combo2");
    QVERIFY(intensity->isEditable());
    QCOMPARE(intensity->currentText(), q("普通に"));
    QCOMPARE(intensity->count(), 3);
    QCOMPARE(game.control<QPushButton>("Command1")->text(), q("練習開始"));

    QVERIFY(game.scene_is("houkago"));
    QCOMPARE(game.sight()->x(), 7000);
    QVERIFY(!game.timer()->isActive());
    QVERIFY(game.action("bgmnarasu")->isChecked());
    QCOMPARE(game.music.calls, (std::vector<std::string>{"file media/2.mid", "play"}));
    QVERIFY(game.random.draws.empty());
    QVERIFY(game.store.log.empty());  // opening writes nothing
}

void Form1Test::layout_in_pixels_from_twips()
{
    Game game;
    Form1& form = game.open(new_game_record("たろう"));

    // Positions and sizes as drawn up, in twips; the window must show them at 15 to a pixel.
    const struct {
        const char* name;
        int x, y, w, h;
    } controls[] = {
        {"Label2", 315, 0, 1170, 645},      {"Label1", 1155, 0, 750, 645},
        {"Label4", 1890, 0, 855, 645},      {"Label3", 2415, 0, 1485, 645},
        {"Label7", 4200, 0, 540, 645},      {"Label8", 4620, 105, 1590, 645},
        {"imadannkyuu", 6930, 105, 540, 645}, {"syougou", 7665, 105, 855, 645},
        {"Picture1Border", 105, 840, 6000, 3000},
        {"Frame1", 6195, 840, 3165, 4005},
        {"Label5_0", 945, 315, 750, 330},   {"Label5_1", 105, 945, 1590, 330},
        {"Label5_2", 1260, 1575, 435, 330}, {"Label5_3", 1050, 2205, 750, 330},
        {"Label5_4", 315, 2835, 1695, 330}, {"Label5_5", 210, 3465, 1800, 330},
        {"kinnryoku", 1890, 315, 1170, 435}, {"kata", 1890, 945, 1170, 435},
        {"un", 1890, 1575, 1170, 435},      {"tukare", 1890, 2205, 1170, 435},
        {"tekityuutext", 1890, 2835, 1170, 435}, {"tekityuuritu", 1890, 3465, 1170, 435},
        {"Label6", 315, 3885, 4215, 435},
        {"Combo1", 105, 4410, 2535, 405},   {"Combo2", 2625, 4410, 2115, 405},
        {"Command1", 4725, 4410, 1380, 435},
    };
    for (const auto& c : controls) {
        const QRect expected(c.x / 15, c.y / 15, c.w / 15, c.h / 15);
        QVERIFY2(game.control(c.name)->geometry() == expected, c.name);
    }
    // The scene's inside and the strip, in pixels.
    QCOMPARE(game.scene()->geometry(), QRect(2, 2, 396, 196));
    QCOMPARE(game.sight()->size(), QSize(36, 428));
    QCOMPARE(game.sight()->parentWidget(), game.scene());

    // A fixed window: no resizing, no minimise or maximise box.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.centralWidget()->size(), QSize(637, 338));
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);

    // The bundled faces, at the sizes drawn up in points (96 dots per inch).
    const QString brush = game_font(q(kBrushFont), 36).family();
    const QString gothic = game_font(q(kGothicFont), 18).family();
    QVERIFY(brush != gothic);
    const struct {
        const char* name;
        QString family;
        int pixels;
        bool bold, italic;
    } fonts[] = {
        {"Label2", brush, 48, false, true},  {"syougou", brush, 48, false, true},
        {"Frame1", brush, 24, false, false}, {"Label5_0", brush, 24, false, false},
        {"kinnryoku", gothic, 19, true, false}, {"Label6", gothic, 24, false, false},
        {"Combo1", gothic, 19, true, false}, {"Combo2", gothic, 19, true, false},
    };
    for (const auto& f : fonts) {
        const QFont font = game.control(f.name)->font();
        QVERIFY2(QFontInfo(font).family() == f.family, f.name);
        QVERIFY2(font.pixelSize() == f.pixels, f.name);
        QVERIFY2(font.bold() == f.bold && font.italic() == f.italic, f.name);
    }
    // The faces come from the game's own files, not from what happens to be installed.
    QVERIFY(load_game_fonts());
    QVERIFY(QFile::exists(game_fonts_folder() + q("/AoyagiKouzanT.ttf")));
    QVERIFY(QFile::exists(game_fonts_folder() + q("/ipaexg.ttf")));
}

void Form1Test::continued_player_gets_unlocked_practices_in_order()
{
    ClubRecord r = new_game_record("はなこ");
    r.kinnryoku = 120;
    r.kata = 200;
    r.un = 70;
    r.tukare = 30;
    r.honnsuu = 3;
    r.tekityuu = 1;
    r.tuki = 13;
    r.hiduke = 3;
    r.gakunenn = 2;
    r.gomuyumi = r.makiwara = r.matomae = true;
    r.imadannkyuu = 2;
    r.syougou = "段";

    Game game;
    Form1& form = game.open(r);
    const auto* practices = game.control<QComboBox>("Combo1");
    QStringList entries;
    for (int i = 0; i < practices->count(); ++i)
        entries << practices->itemText(i);
    QCOMPARE(entries, (QStringList{q("サボリ"), q("射法八節"), q("筋力トレーニング"), q("ゴム弓"),
                                   q("巻藁"), q("的前")}));
    QCOMPARE(practices->currentIndex(), -1);

    const std::map<QString, QString> expected{
        {"Label2", "13"}, {"Label4", "3"}, {"Label7", "2"}, {"imadannkyuu", "2"}, {"syougou", q("段")},
        {"kinnryoku", "120"}, {"kata", "200"}, {"un", "70"}, {"tukare", "30"},
        {"tekityuutext", "1"}, {"tekityuuritu", "33.3333333333333"},
    };
    QCOMPARE(game.screen(), expected);
    QCOMPARE(form.state().honnsuu, 3);
    QVERIFY(form.state().matomae && !form.state().renshuutyuu && !form.state().matomaetyuu);
}

void Form1Test::music_follows_the_save_and_the_menu()
{
    Game game;  // "False" in the save
    game.open(new_game_record("たろう"));
    QAction* bgm = game.action("bgmnarasu");
    QVERIFY(bgm->isCheckable());
    QVERIFY(!bgm->isChecked());
    QVERIFY(game.music.calls.empty());
    QVERIFY(game.random.log.empty());

    game.music.end_of_stream();  // a late end of track with the music off: nothing
    QVERIFY(game.music.calls.empty());

    game.random.draws = {0.71};  // track 7
    bgm->trigger();
    QVERIFY(bgm->isChecked());
    QCOMPARE(game.music.calls, (std::vector<std::string>{"file media/7.mid", "play"}));

    game.random.draws = {0.0};  // the track ended: the next one is track 0
    game.music.end_of_stream();
    QCOMPARE(game.music.calls, (std::vector<std::string>{"file media/7.mid", "play", "stop",
                                                         "file media/0.mid", "play"}));
    bgm->trigger();
    QVERIFY(!bgm->isChecked());
    QCOMPARE(game.music.calls.back(), std::string("stop"));
    // The switch reaches the save only with the next save.
    QVERIFY(game.store.log.empty());
}

// A track the channel cannot play is followed by another draw, up to kTrackTries in a row;
// then the music rests until a track ends or the menu switches it on again.
void Form1Test::unplayable_tracks_give_way_to_others()
{
    Game game;
    game.open(new_game_record("たろう"));
    QAction* bgm = game.action("bgmnarasu");
    game.random.draws = {0.2};
    bgm->trigger();  // track 2
    game.random.draws = {0.5};
    game.music.unplayable();  // track 2 was bad: track 5
    QCOMPARE(game.music.calls, (std::vector<std::string>{"file media/2.mid", "play", "file media/5.mid", "play"}));

    const auto plays = [&] { return std::count(game.music.calls.begin(), game.music.calls.end(), "play"); };
    for (int i = 0; i < 2 * kTrackTries; ++i) {
        game.random.draws = {0.9};
        game.music.unplayable();
    }
    QCOMPARE(plays(), kTrackTries);  // the first and kTrackTries - 1 more
    QCOMPARE(game.music.calls.back(), std::string("play"));

    // Switched off and on, the music tries again with a fresh count.
    bgm->trigger();
    game.random.draws = {0.3};
    bgm->trigger();
    QCOMPARE(game.music.calls.back(), std::string("play"));
    QCOMPARE(game.form->state().bgmbanngou, 3);
    game.random.draws = {0.4};
    game.music.unplayable();
    QCOMPARE(game.form->state().bgmbanngou, 4);

    // With the music off, an unplayable report that was on its way starts nothing.
    bgm->trigger();
    const std::size_t calls = game.music.calls.size();
    game.music.unplayable();
    QCOMPARE(game.music.calls.size(), calls);
}

void Form1Test::syahou_hassetu_turn_from_click_to_idle_picture()
{
    Game game;
    Form1& form = game.open(new_game_record("たろう"));
    game.choose("射法八節");
    // Accident threshold 2000; the luck roll 0.1 x 5 rounds to 0: no luck.
    game.press_training_button({0.5, 0.1});

    QCOMPARE(game.random.log, (std::vector<std::string>{"randomize", "rnd", "randomize", "rnd"}));
    const std::map<QString, QString> after_click{
        {"Label2", "4"}, {"Label4", "2"}, {"Label7", "1"}, {"imadannkyuu", "0"}, {"syougou", q("級")},
        {"kinnryoku", "48"}, {"kata", "56"}, {"un", "50"}, {"tukare", "6"},
        {"tekityuutext", "0"}, {"tekityuuritu", "0"},
    };
    QCOMPARE(game.screen(), after_click);
    QCOMPARE(game.saved("データ", "型のよさ"), std::optional<std::string>("56"));
    QCOMPARE(game.saved("データ", "筋力"), std::optional<std::string>("48"));
    QCOMPARE(game.saved("データ", "疲れ"), std::optional<std::string>("6"));
    QCOMPARE(game.saved("データ", "日付"), std::optional<std::string>("2"));
    QCOMPARE(game.saved("設定", "BGM"), std::optional<std::string>("False"));
    QVERIFY(game.notices.empty());

    // The first frame comes one period after the click; until then the idle picture stays.
    QVERIFY(game.scene_is("houkago"));
    QVERIFY(game.timer()->isActive());
    QCOMPARE(game.timer()->interval(), 500);

    // The button does nothing while the animation runs: no draw, no change.
    const std::size_t writes = game.store.log.size();
    game.press_training_button();
    QCOMPARE(game.random.log.size(), std::size_t(4));
    QCOMPARE(game.store.log.size(), writes);

    for (int frame : {0, 1, 0, 1, 0, 1}) {
        game.tick();
        QVERIFY2(game.scene_is("hassetu", frame), qPrintable(QString::number(frame)));
        QVERIFY(form.state().renshuutyuu);
    }
    game.tick();
    QVERIFY(game.scene_is("houkago"));
    QVERIFY(!game.timer()->isActive());
    QVERIFY(!form.state().renshuutyuu);

    // Released: the next click is a new turn.
    game.press_training_button({0.5, 0.1});
    QCOMPARE(game.text("Label4"), q("3"));
    QVERIFY(game.random.draws.empty());
}

void Form1Test::target_shot_reads_the_colour_under_the_aim_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<QList<double>>("aim_draws");
    QTest::addColumn<QPoint>("aim");
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<double>>("shot_draws");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("hits");

    // Strength 150: the wobble is up to round(rnd x 37) across and round(rnd x 185) down.
    // 0.5, 0.9, 0.5, 0.9 moves the aim 18 right and 92 down of the mouse.
    QTest::newRow("black centre, off the mouse by the wobble")
        << QPoint(171, 46) << QList<double>{0.5, 0.9, 0.5, 0.9} << QPoint(189, 138)
        << int(Qt::LeftButton) << QList<double>{} << q("的中") << 24 << 1;
    QTest::newRow("white ring, right button")
        << QPoint(189, 110) << QList<double>{0, 0, 0, 0} << QPoint(189, 110)
        << int(Qt::RightButton) << QList<double>{} << q("的中") << 16 << 1;
    // 0.9 x 500 = 450 is not below luck 50: a miss, gaining in two steps. (Not at the far
    // left: with no aim yet, the strip stands there, one pixel right of x 0.)
    QTest::newRow("background, a miss")
        << QPoint(300, 20) << QList<double>{0, 0, 0, 0} << QPoint(300, 20)
        << int(Qt::LeftButton) << QList<double>{0.9} << q("ハズレ") << 24 << 0;
    QTest::newRow("background, lucky, middle button")
        << QPoint(300, 20) << QList<double>{0, 0, 0, 0} << QPoint(300, 20)
        << int(Qt::MiddleButton) << QList<double>{0.05} << q("あなたは運がいい。なぜか的中") << 0 << 1;
}

void Form1Test::target_shot_reads_the_colour_under_the_aim()
{
    QFETCH(QPoint, mouse);
    QFETCH(QList<double>, aim_draws);
    QFETCH(QPoint, aim);
    QFETCH(int, button);
    QFETCH(QList<double>, shot_draws);
    QFETCH(QString, notice);
    QFETCH(int, gain);
    QFETCH(int, hits);

    Game game;
    Form1& form = game.open(target_player());
    game.choose("的前");
    game.press_training_button({0.5, 0.1});
    QVERIFY(game.scene_is("pmatomae"));
    QCOMPARE(game.scene()->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(game.text("tukare"), q("6"));
    QVERIFY(game.store.log.empty());  // the shot finishes the turn

    QVERIFY(game.scene()->hasMouseTracking());
    for (double d : aim_draws)
        game.random.draws.push_back(d);
    game.move_mouse(game.scene(), mouse);
    QCOMPARE(QPoint(form.state().neraix, form.state().neraiy), aim);
    // The strip follows in the same event: one pixel right of the aim, 200 above it.
    QCOMPARE(game.sight()->pos(), aim + QPoint(1, -200));

    for (double d : shot_draws)
        game.random.draws.push_back(d);
    game.press(game.scene(), mouse, Qt::MouseButton(button));

    QCOMPARE(game.notices.size(), std::size_t(1));
    const Seen& seen = game.notices[0];
    QCOMPARE(QString::fromStdString(seen.notice.text), notice);
    QVERIFY(seen.notice.title.empty());
    // Under the notice: the red cross at the aim, the strip parked, the counts not yet moved.
    QCOMPARE(seen.scene.pixel(aim), qRgb(255, 0, 0));
    QCOMPARE(seen.sight.y(), 10000);
    QCOMPARE(seen.screen.at("tekityuutext"), q("0"));

    QCOMPARE(game.text("kinnryoku"), QString::number(150 + gain));
    QCOMPARE(game.text("kata"), QString::number(160 + gain));
    QCOMPARE(game.text("tekityuutext"), QString::number(hits));
    QCOMPARE(game.text("tekityuuritu"), QString::number(hits * 100));
    QCOMPARE(game.text("tukare"), q("12"));
    QCOMPARE(game.text("Label4"), q("2"));
    QVERIFY(game.scene_is("houkago"));
    QCOMPARE(game.sight()->x(), 7000);
    QCOMPARE(game.scene()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!form.state().renshuutyuu && !form.state().matomaetyuu);
    QCOMPARE(game.saved("データ", "本数"), std::optional<std::string>("1"));
    QCOMPARE(game.saved("データ", "的中"), std::optional<std::string>(std::to_string(hits)));
    QVERIFY(game.random.draws.empty());

    // Pressed again with nothing armed: nothing at all.
    const std::size_t writes = game.store.log.size();
    game.press(game.scene(), mouse);
    QCOMPARE(game.notices.size(), std::size_t(1));
    QCOMPARE(game.store.log.size(), writes);
}

void Form1Test::examination_two_presses_and_result()
{
    ClubRecord r = target_player();
    r.kata = 300;
    r.tuki = 6;  // week 1 of month 6: examination day
    Game game;
    Form1& form = game.open(r);
    game.choose("サボリ");  // ignored on examination day
    game.press_training_button({0.5});
    QCOMPARE(game.notices.size(), std::size_t(1));
    QCOMPARE(game.notices[0].notice.text, std::string("段級審査の日"));
    QVERIFY(game.scene_is("pmatomae"));
    QVERIFY(form.state().matomaetyuu && form.state().sinsatyuu);
    QVERIFY(game.store.log.empty());

    // Aim over the scene (with wobble), then over the strip (without): the aim lands 5 pixels
    // right of the mouse on the strip, and the strip slides away from under it.
    game.move_mouse(game.scene(), QPoint(171, 46), {0.5, 0.9, 0.5, 0.9});
    QCOMPARE(game.sight()->pos(), QPoint(190, -62));
    game.move_mouse(game.sight(), QPoint(10, 182));
    QCOMPARE(QPoint(form.state().neraix, form.state().neraiy), QPoint(205, 120));
    QCOMPARE(game.sight()->pos(), QPoint(206, -80));

    // First press, on the scene where the mouse now is: judged as a practice shot, white.
    game.press(game.scene(), QPoint(200, 120));
    QCOMPARE(game.notices.back().notice.text, std::string("的中"));
    QCOMPARE(game.text("kata"), q("316"));
    QVERIFY(!form.state().matomaetyuu && form.state().sinsatyuu);
    QVERIFY(game.store.log.empty());
    // The target stays with its cross, and the strip is back beside the aim.
    QCOMPARE(form.scene_image().pixel(205, 120), qRgb(255, 0, 0));
    QCOMPARE(game.sight()->pos(), QPoint(206, -80));

    // Second press without aiming again: the centre of the cross reads red.
    // 0.9 x 500 = 450 is not below luck 50: an examination miss (+8).
    game.press(game.scene(), QPoint(200, 120), Qt::LeftButton, {0.9});
    QCOMPARE(game.notices.size(), std::size_t(5));
    QCOMPARE(game.notices[2].notice.text, std::string("ハズレ"));
    const Seen& announced = game.notices[3];
    QCOMPARE(announced.notice.text, std::string("結果発表です。"));
    QVERIFY(announced.scene == picture("houkago").convertToFormat(QImage::Format_RGB32));
    QCOMPARE(announced.screen.at("tukare"), q("6"));
    QCOMPARE(announced.screen.at("Label4"), q("1"));
    // 324 x 2 + 1 hit x 500 = 1148.
    const Seen& grade = game.notices[4];
    QCOMPARE(grade.notice.text, std::string("一級に合格です"));
    QCOMPARE(grade.notice.title, std::string("結果発表"));
    QCOMPARE(grade.screen.at("Label4"), q("2"));
    QCOMPARE(grade.screen.at("imadannkyuu"), q("0"));

    QCOMPARE(game.text("imadannkyuu"), q("1"));
    QCOMPARE(game.text("syougou"), q("級"));
    QCOMPARE(game.text("kata"), q("324"));
    QCOMPARE(game.text("kinnryoku"), q("174"));
    QCOMPARE(form.state().sinsatenn, 1148);
    QVERIFY(!form.state().renshuutyuu && !form.state().sinsatyuu);
    QCOMPARE(game.sight()->x(), 7000);
    QCOMPARE(game.saved("データ", "段級数"), std::optional<std::string>("1"));
    QCOMPARE(game.saved("データ", "称号"), std::optional<std::string>("級"));
    QCOMPARE(game.saved("データ", "日付"), std::optional<std::string>("2"));
    QVERIFY(game.random.draws.empty());
}

void Form1Test::accident_frames_then_notice()
{
    ClubRecord r = new_game_record("たろう");
    r.tukare = 4001;  // above any threshold
    r.tuki = 3;
    Game game;
    Form1& form = game.open(r);
    game.choose("サボリ");
    game.press_training_button({0.5});

    QCOMPARE(game.text("Label2"), q("4"));
    QCOMPARE(game.text("Label7"), q("1"));  // an accident never changes the year
    QCOMPARE(game.text("kinnryoku"), q("0"));
    QCOMPARE(game.text("un"), q("0"));
    QCOMPARE(game.saved("データ", "月"), std::optional<std::string>("4"));
    QCOMPARE(game.timer()->interval(), 1000);
    QVERIFY(game.scene_is("houkago"));

    for (int frame : {0, 1, 2}) {
        game.tick();
        QVERIFY(game.scene_is("kega", frame));
        QVERIFY(game.notices.empty());
    }
    // While the notice is open the idle picture is back, but the button stays locked.
    game.on_notice = [&](const Notice&) { game.press_training_button(); };
    game.tick();
    game.on_notice = nullptr;
    QCOMPARE(game.notices.size(), std::size_t(1));
    QCOMPARE(game.notices[0].notice.text,
             std::string("うわぁぁぁぁ………車にひかれた一ヶ月入院、能力ダウン↓"));
    QVERIFY(game.notices[0].scene == picture("houkago").convertToFormat(QImage::Format_RGB32));
    QVERIFY(game.notices[0].renshuutyuu);
    QVERIFY(!game.timer()->isActive());
    QCOMPARE(game.random.log.size(), std::size_t(2));

    QVERIFY(!form.state().renshuutyuu);
    game.press_training_button({0.5, 0.1});
    QCOMPARE(game.random.log.size(), std::size_t(6));
}

void Form1Test::graduation_ends_without_saving()
{
    ClubRecord r = new_game_record("たろう");
    r.tuki = 3;
    r.hiduke = 5;
    r.gakunenn = 3;
    Game game(true);
    Form1& form = game.open(r, {0.3});
    game.choose("サボリ");
    game.press_training_button({0.5, 0.1});

    QCOMPARE(game.notices.size(), std::size_t(1));
    const Seen& seen = game.notices[0];
    QCOMPARE(seen.notice.text, std::string("卒業です。\nここまでプレイしてくれてありがとう。"));
    QVERIFY(seen.notice.title.empty());
    QCOMPARE(seen.screen.at("Label2"), q("4"));
    QCOMPARE(seen.screen.at("Label4"), q("1"));
    QCOMPARE(seen.screen.at("Label7"), q("4"));

    QCOMPARE(game.ends, 1);
    QVERIFY(form.has_ended());
    QVERIFY(!form.isVisible());
    QVERIFY(game.store.log.empty());
    QCOMPARE(game.music.calls.back(), std::string("stop"));
    QVERIFY(!game.timer()->isActive());

    // Nothing runs any more: no draw is taken, nothing is written, no notice shown.
    const std::size_t calls = game.music.calls.size();
    form.findChild<QPushButton*>("Command1")->click();
    game.music.end_of_stream();
    QCOMPARE(game.random.log.size(), std::size_t(6));
    QCOMPARE(game.music.calls.size(), calls);
    QVERIFY(game.store.log.empty());
    QCOMPARE(game.notices.size(), std::size_t(1));
}

void Form1Test::closing_ends_without_saving()
{
    {
        Game game(true);
        Form1& form = game.open(new_game_record("たろう"), {0.3});
        game.choose("サボリ");
        game.press_training_button({0.5, 0.1});
        const std::size_t writes = game.store.log.size();
        QVERIFY(writes > 0);
        QVERIFY(game.timer()->isActive());

        // "終了" closes the window, and closing ends the game at once.
        game.action("syuuryou")->trigger();
        QCOMPARE(game.ends, 1);
        QVERIFY(form.has_ended());
        QVERIFY(!form.isVisible());
        QVERIFY(!game.timer()->isActive());
        QCOMPARE(game.music.calls.back(), std::string("stop"));
        QCOMPARE(game.store.log.size(), writes);
    }
    {
        // Closed while a shot's notice is open: the shot's rule runs on to its save, which
        // must not land.
        Game game;
        Form1& form = game.open(target_player());
        game.choose("的前");
        game.press_training_button({0.5, 0.1});
        game.move_mouse(game.scene(), QPoint(189, 110), {0, 0, 0, 0});
        game.on_notice = [&](const Notice&) { form.close(); };
        game.press(game.scene(), QPoint(189, 110));
        QCOMPARE(game.notices.size(), std::size_t(1));
        QCOMPARE(game.ends, 1);
        QVERIFY(game.store.log.empty());
    }
}

void Form1Test::markup_in_names_shows_as_typed()
{
    ClubRecord r = new_game_record("<b>太郎</b><img src=\"x.png\">&amp;");
    r.syougou = "<i>段</i>";  // a hand-edited save
    Game game;
    game.open(r);
    // The caption shows as much of the name as fits, markup and all; the tooltip all of it.
    auto* panel = game.control<CaptionFrame>("Frame1");
    QVERIFY2(panel->caption().startsWith(q("\u2068<b>太")), qPrintable(panel->caption()));
    QTextDocument tip;
    tip.setHtml(panel->toolTip());
    QCOMPARE(tip.toPlainText(), q(r.myname.c_str()));
    auto* unit = game.control<QLabel>("syougou");
    QCOMPARE(unit->text(), q("<i>段</i>"));
    QCOMPARE(unit->textFormat(), Qt::PlainText);
    for (QLabel* label : game.form->findChildren<QLabel*>())
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
}

void Form1Test::real_message_boxes_data()
{
    QTest::addColumn<QString>("practice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    // Form 95 + 6 passes 90: the senior's word, with the name exactly as typed.
    QTest::newRow("unlock notice with a marked-up name")
        << q("射法八節") << q("\u200E\u2068<b>太郎</b><img src=x>\u2069君はゴム弓やっていいよ。") << q("先輩の言葉")
        << int(QMessageBox::NoIcon);
    QTest::newRow("empty practice menu") << QString() << q("\u200E何も選択されてません。") << q("Zanmato")
                                         << int(QMessageBox::Critical);
}

void Form1Test::real_message_boxes()
{
    QFETCH(QString, practice);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);

    ClubRecord r = new_game_record("<b>太郎</b><img src=x>");
    r.kata = 95;
    Game game;
    Form1& form = game.open(r);
    form.notice_hook = nullptr;  // the real message box this time
    if (!practice.isEmpty())
        game.choose(practice.toUtf8().constData());

    struct Box {
        QString text, title;
        Qt::TextFormat format = Qt::AutoText;
        int icon = -1;
        bool modal = false;
        QString family;
    };
    std::vector<Box> boxes;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            boxes.push_back({box->text(), box->windowTitle(), box->textFormat(), int(box->icon()),
                             box->isModal(), label ? QFontInfo(label->font()).family() : QString()});
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    game.press_training_button({0.5, 0.1});
    answer.stop();

    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].title, title);
    QCOMPARE(boxes[0].format, Qt::PlainText);
    QCOMPARE(boxes[0].icon, icon);
    QVERIFY(boxes[0].modal);
    // In the bundled gothic, not whatever the system would fall back to.
    QCOMPARE(boxes[0].family, game_font(q(kGothicFont), 9).family());
}

// The game's shortest notices under each title: sized to their text alone they were
// 102-127 px wide, and a title bar showed "…" for the title.
void Form1Test::notices_show_their_whole_title()
{
    QFont bar;  // a title bar's face: large and bold
    bar.setPixelSize(16);
    bar.setBold(true);
    for (const char* title : {"Zanmato", "結果発表", "先輩の言葉"}) {
        QMessageBox box(QMessageBox::NoIcon, q(title), q("的中"), QMessageBox::Ok);
        box.setFont(game_font(q(kGothicFont), 9));
        fit_notice(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The whole title beside an icon and three buttons.
        QVERIFY2(box.width() >= QFontMetrics(bar).horizontalAdvance(q(title)) + 4 * 24,
                 qPrintable(QStringLiteral("%1: %2 px").arg(q(title)).arg(box.width())));
        QVERIFY(box.screen()->availableGeometry().contains(box.frameGeometry()));
    }
}

void Form1Test::hostile_names_data()
{
    const auto times = [](const char* piece, int n) { return QByteArray(piece).repeated(n); };
    QTest::addColumn<QByteArray>("stored");  // as stored: UTF-8 bytes
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("20 characters") << times("弓", 20) << QString::fromUtf8(times("弓", 20));
    QTest::newRow("10,000 pasted CJK characters") << times("漢", 10'000) << QString::fromUtf8(times("漢", 32) + "…");
    QTest::newRow("10 MB hand-edited") << times("名", 10'000'000 / 3) << QString::fromUtf8(times("名", 32) + "…");
    QTest::newRow("right-to-left override") << QByteArray("\u202E君は太郎") << q("\u202E君は太郎");
    QTest::newRow("override after a stray isolate end") << QByteArray("太\u2069\u202E郎") << q("太\u2069\u202E郎");
    QTest::newRow("override after a line break") << QByteArray("太\n\u202E郎") << q("太 \u202E郎");
    QTest::newRow("right-to-left letters") << QByteArray("שלום") << q("שלום");
}

// Whether the last `count` characters of the laid-out line run left to right after
// everything before them, up to the line's end.
bool ends_left_to_right(const QTextLine& line, qsizetype size, qsizetype count)
{
    const qsizetype start = size - count;
    for (qsizetype i = 0; i < start; ++i)
        if (line.cursorToX(int(i)) > line.cursorToX(int(start)) + 0.5)
            return false;
    for (qsizetype i = start; i < size; ++i)
        if (!(line.cursorToX(int(i)) < line.cursorToX(int(i + 1))))
            return false;
    return true;
}

// The caption as the panel paints it: one line in the widget's direction.
bool caption_ends_left_to_right(const QString& text, qsizetype count, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return ends_left_to_right(line, text.size(), count);
}

// A notice's text as the message box lays it out: a document that finds its own direction.
bool notice_ends_left_to_right(const QString& text, qsizetype count, const QFont& font)
{
    QTextDocument document;
    document.setDefaultFont(font);
    document.setTextWidth(1e6);
    document.setPlainText(text);
    document.documentLayout();
    return ends_left_to_right(document.begin().layout()->lineAt(0), text.size(), count);
}

// A name from a pasted page or a hand-edited save: the caption keeps "の能力値" whole and
// in order, the notice that names the player fits on the screen with its button, and
// nothing in the name turns the game's own words around.
void Form1Test::hostile_names()
{
    QFETCH(QByteArray, stored);
    const std::string name = stored.toStdString();
    QFETCH(QString, tooltip);

    ClubRecord r = new_game_record(name);
    r.kata = 95;  // 射法八節 brings it past 90: the senior's notice with the name
    Game game;
    Form1& form = game.open(r);

    auto* panel = game.control<CaptionFrame>("Frame1");
    const QString caption = panel->caption();
    const QString suffix = q("の能力値");
    QVERIFY(caption.endsWith(suffix));
    QVERIFY2(QFontMetrics(panel->font()).horizontalAdvance(caption) <= panel->caption_room(), qPrintable(caption));
    QVERIFY2(caption_ends_left_to_right(caption, suffix.size(), panel->font()), qPrintable(caption));
    QTextDocument tip;
    tip.setHtml(panel->toolTip());
    QCOMPARE(tip.toPlainText(), tooltip);

    form.notice_hook = nullptr;
    game.choose("射法八節");
    const QString words = q("君はゴム弓やっていいよ。");
    // Read while the box is up, checked once it has been answered.
    struct Box {
        QRect screen, frame, button;
        QString text;
        bool in_order = false;
    };
    std::optional<Box> seen;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        seen = Box{box->screen()->availableGeometry(), box->frameGeometry(),
                   QRect(ok->mapToGlobal(QPoint()), ok->size()), box->text(),
                   notice_ends_left_to_right(box->text(), words.size(), label->font())};
        ok->click();
    });
    answer.start();
    game.press_training_button({0.5, 0.1});
    answer.stop();
    QVERIFY(seen);
    QVERIFY2(seen->screen.contains(seen->frame), qPrintable(QString::number(seen->frame.height())));
    QVERIFY(seen->screen.contains(seen->button));
    QVERIFY(seen->text.endsWith(words));
    QVERIFY2(seen->in_order, qPrintable(seen->text));
    // What is stored is never cut: only what is laid out.
    QCOMPARE(game.saved("データ", "名前"), std::optional<std::string>(name));
}

void Form1Test::practice_entries_show_whole()
{
    ClubRecord r = new_game_record("たろう");
    r.gomuyumi = r.makiwara = r.matomae = true;
    Game game;
    game.open(r);
    auto* practices = game.control<QComboBox>("Combo1");
    QCOMPARE(practices->count(), 6);
    TextRecorder recorder;
    practices->setStyle(&recorder);
    for (int i = 0; i < practices->count(); ++i) {
        practices->setCurrentIndex(i);
        recorder.drawn.clear();
        practices->repaint();
        const QString entry = practices->itemText(i);
        const auto shown = std::find_if(recorder.drawn.begin(), recorder.drawn.end(),
                                        [&](const TextRecorder::Drawn& d) { return d.text == entry; });
        QVERIFY2(shown != recorder.drawn.end(), qPrintable(entry));
        QVERIFY2(shown->width <= shown->room,
                 qPrintable(QStringLiteral("%1: %2 px in %3").arg(entry).arg(shown->width).arg(shown->room)));
    }
    practices->setStyle(nullptr);
}

// The rows of the image that hold anything but its background.
QImage ink_rows(const QImage& image, QRgb background)
{
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                top = std::min(top, y);
                bottom = y;
            }
    return image.copy(0, top, image.width(), bottom - top + 1);
}

bool contains_image(const QImage& haystack, const QImage& needle)
{
    for (int y = 0; y + needle.height() <= haystack.height(); ++y)
        for (int x = 0; x + needle.width() <= haystack.width(); ++x) {
            bool same = true;
            for (int j = 0; same && j < needle.height(); ++j)
                for (int i = 0; same && i < needle.width(); ++i)
                    same = haystack.pixel(x + i, y + j) == needle.pixel(i, j);
            if (same)
                return true;
        }
    return false;
}

// "練習内容" and "どれくらい？" in the green caption look exactly as each word does on its
// own in the caption's face: nothing squeezes their glyphs together.
void Form1Test::caption_words_keep_their_spacing()
{
    Game game;
    game.open(new_game_record("たろう"));
    auto* caption = game.control<QLabel>("Label6");
    QCOMPARE(caption->text(), q("　練習内容　　　どれくらい？"));
    const QImage shown = caption->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb green = qRgb(0, 192, 0);
    const QFontMetrics metrics(caption->font());
    for (const char* word : {"練習内容", "どれくらい？"}) {
        QImage alone(metrics.horizontalAdvance(q(word)), metrics.height(), QImage::Format_RGB32);
        alone.fill(green);
        {
            QPainter painter(&alone);
            painter.setFont(caption->font());
            painter.setPen(Qt::black);
            painter.drawText(QPoint(0, metrics.ascent()), q(word));
        }
        QVERIFY2(contains_image(shown, ink_rows(alone, green)), word);
    }
}

void Form1Test::ombrelune_opens_the_site()
{
    QCOMPARE(site_url(QString(), q("/opt/zanmato")), QUrl::fromLocalFile(q("/opt/zanmato/about/index.html")));
    QCOMPARE(site_url(q(" https://example.org/zanmato "), q("/opt/zanmato")),
             QUrl(q("https://example.org/zanmato")));

    UrlCatcher catcher;
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(q(scheme), &catcher, "open");
    Game game;
    game.open(new_game_record("たろう"));
    QAction* gohp = game.action("GOHP");
    QCOMPARE(gohp->text(), q("Ombrelune"));
    QVERIFY(game.form->menuBar()->actions().contains(gohp));  // an entry of the bar itself
    gohp->trigger();
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(q(scheme));
    QCOMPARE(catcher.opened, QList<QUrl>{site_url()});
}

void Form1Test::ombrelune_without_an_opener_shows_the_page_itself()
{
    // No handler and the offscreen platform has no opener: openUrl fails, as on a desktop
    // without xdg-open.
    Game game;
    game.open(new_game_record("たろう"));
    QVERIFY(!game.form->findChild<AboutWindow*>());
    game.action("GOHP")->trigger();
    auto* about = game.form->findChild<AboutWindow*>();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());  // the game goes on beside it
    const auto* notice = about->findChild<QLabel*>(q("about_notice"));
    QVERIFY(notice && notice->text().contains(q("ここに表示します")));
    // A second press brings the same window back rather than a second one.
    game.action("GOHP")->trigger();
    QCOMPARE(game.form->findChildren<AboutWindow*>().size(), 1);

    // The installed page, read as rich text: its title names the window, its headings show.
    AboutWindow page(QUrl(q("https://example.org/zanmato")), q(ZANMATO_SOURCE_DIR "/screens/about/index.html"));
    QCOMPARE(page.windowTitle(), q("Zanmato について"));
    QVERIFY(page.findChild<QTextBrowser*>()->toPlainText().contains(q("あそびかた")));
    QVERIFY(page.findChild<QLabel*>(q("about_notice"))->text().contains(q("https://example.org/zanmato")));
    QVERIFY(!page.findChild<QTextBrowser*>()->openLinks());
    AboutWindow missing(QUrl(), q("/nonexistent/index.html"));
    QVERIFY(missing.findChild<QTextBrowser*>()->toPlainText().contains(q("見つかりませんでした")));
}

void Form1Test::keyboard_path_practice_intensity_button()
{
    Game game;
    Form1& form = game.open(new_game_record("たろう"));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* practices = game.control<QComboBox>("Combo1");
    auto* intensity = game.control<QComboBox>("Combo2");
    auto* button = game.control("Command1");
    QCOMPARE(QApplication::focusWidget(), practices);

    // Tab walks practice, intensity, button and round again; the read-only boxes never.
    const auto owner = [&](QWidget* focused) -> QWidget* {
        for (QWidget* w : {static_cast<QWidget*>(practices), static_cast<QWidget*>(intensity), button})
            if (focused == w || w->isAncestorOf(focused))
                return w;
        return focused;
    };
    std::vector<QWidget*> visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(owner(QApplication::focusWidget()));
    }
    QCOMPARE(visited, (std::vector<QWidget*>{intensity, button, practices}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), button);
    for (const char* name : {"kinnryoku", "kata", "un", "tukare", "tekityuutext", "tekityuuritu"})
        QVERIFY2(!(game.control(name)->focusPolicy() & Qt::TabFocus), name);
}

void Form1Test::enter_on_the_button_trains_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("trains");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
}

void Form1Test::enter_on_the_button_trains()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, trains);
    Game game;
    Form1& form = game.open(new_game_record("たろう"));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    game.choose("射法八節");
    auto* button = game.control("Command1");
    button->setFocus();
    game.random.draws = {0.5, 0.1};
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.state().renshuutyuu, trains);
    QCOMPARE(game.text("Label4"), trains ? q("2") : q("1"));
}

void Form1Test::toolkit_buttons_read_japanese()
{
    Language language;
    QVERIFY(language.set(Language::Code::japanese));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), q("キャンセル"));
    QCOMPARE(buttons.button(QDialogButtonBox::Close)->text(), q("閉じる"));
    // In English play, Qt's own English.
    QVERIFY(language.set(Language::Code::english));
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    QCOMPARE(english.button(QDialogButtonBox::Cancel)->text(), q("Cancel"));
}

void Form1Test::value_boxes_read_as_caption_and_value()
{
    // A screen reader reads each box as its caption and value, from the window's opening
    // on, and the new values once a turn has shown them: already while the turn's unlock
    // notice is up.
    Game game;
    ClubRecord record = new_game_record("たろう");
    record.kinnryoku = 1500;
    record.kata = 88;
    record.honnsuu = 8;
    record.tekityuu = 2;
    game.open(record);
    const char* const boxes[] = {"kinnryoku", "kata", "un", "tukare", "tekityuutext", "tekityuuritu"};
    const auto names = [&] {
        QStringList read;
        for (const char* box : boxes)
            read << QAccessible::queryAccessibleInterface(game.control(box))->text(QAccessible::Name);
        return read;
    };
    QCOMPARE(names(), (QStringList{"筋力 1500", "型のよさ 88", "運 50", "疲れ 0", "的中本数 2", "的中率(%) 25"}));

    QStringList during_notice;
    game.on_notice = [&](const Notice&) { during_notice = names(); };
    game.choose("射法八節");
    game.press_training_button({0.5, 0.1});  // no accident, no luck; 型のよさ 94 unlocks ゴム弓
    QCOMPARE(game.notices.size(), std::size_t(1));
    const QStringList after = {"筋力 1498", "型のよさ 94", "運 50", "疲れ 6", "的中本数 2", "的中率(%) 25"};
    QCOMPARE(during_notice, after);
    QCOMPARE(names(), after);
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
