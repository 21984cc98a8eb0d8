// The splash and title windows driven through their mouse, with recording media channels.
#include "record/club_record.h"
#include "savedata/save_data.h"
#include "savedata/settings_store.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/title_widgets.h"
#include "screens/zoom.h"
#include "testing/fake_channel.h"
#include "testing/fakes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> log_of(std::initializer_list<const char*> calls)
{
    return {calls.begin(), calls.end()};
}

// A title window as the program opens it, with everything a test wants to look at.
struct Title {
    MemoryStore store;
    std::vector<std::string> movie_log, music_log;
    FakeChannel* movie = nullptr;
    QWidget* picture = nullptr;
    std::unique_ptr<Form2> form;
    std::vector<ClubRecord> handed_over;
    int ends = 0;

    Title()
    {
        form = std::make_unique<Form2>(store, [this](QWidget* window) {
            auto movie_channel = std::make_unique<FakeChannel>(movie_log);
            movie = movie_channel.get();
            // The real channel moves its picture itself; this one only stands where placed.
            picture = new QWidget(window);
            return TitleMedia{std::move(movie_channel), picture,
                              std::make_unique<FakeChannel>(music_log)};
        });
        form->effect_frame_ms = 0;
        QObject::connect(form.get(), &Form2::chosen,
                         [this](const ClubRecord& record) { handed_over.push_back(record); });
        QObject::connect(form.get(), &Form2::end_requested, [this] { ++ends; });
    }

    void open()
    {
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    MenuLabel* label(int n) const
    {
        return form->findChild<MenuLabel*>(QStringLiteral("Label%1").arg(n));
    }
    QWidget* frame() const { return form->findChild<QWidget*>(QStringLiteral("Frame1")); }

    QPoint centre_of(int n) const { return label(n)->geometry().center(); }

    void move_to(QPoint at) { QTest::mouseMove(form->windowHandle(), at); }
    void click_at(QPoint at) { QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at); }

    // Plays the slide-in out, tick by tick, as its timer would.
    void slide_in()
    {
        for (int i = 0; i < 100 && form->sliding(); ++i)
            form->slide_tick();
    }
    // Skips the movie with a click on it and lets the panel come down: the menu is up.
    void to_menu()
    {
        movie->on_click();
        slide_in();
    }

    std::vector<double> sizes() const
    {
        return {label(3)->points(), label(4)->points(), label(5)->points()};
    }
};

// A point of the bare window below the menu and one on the title panel.
const QPoint kBackground(250, 342);
const QPoint kOnPanel(250, 100);

MainState saved_player()
{
    MainState state;
    state.myname = "弓子";
    state.kinnryoku = 56;
    state.kata = 61;
    state.un = -3;
    state.tukare = 12;
    state.honnsuu = 9;
    state.tekityuu = 4;
    state.tuki = 13;
    state.hiduke = 2;
    state.gakunenn = 2;
    state.makiwara = true;
    state.imadannkyuu = 1;
    state.syougou = "段";
    return state;
}

} // namespace

class TitleTest : public QObject {
    Q_OBJECT

private slots:
    void splash_hands_over_after_two_ticks_and_stops_counting();
    void opening_plays_movie_and_presets_music();
    void skipping_movie_slides_panel_from_above_data();
    void skipping_movie_slides_panel_from_above();
    void later_background_click_plays_title_music_again();
    void hover_sizes_follow_mouse_until_choice();
    void new_game_hands_over_typed_name();
    void name_box_takes_a_sensible_length_data();
    void name_box_takes_a_sensible_length();
    void cancelled_name_restores_usable_menu_data();
    void cancelled_name_restores_usable_menu();
    void continue_reads_store_data();
    void continue_reads_store();
    void new_game_leaves_previous_save_alone();
    void leaving_ends_program_data();
    void leaving_ends_program();
    void keys_skip_the_movie_data();
    void keys_skip_the_movie();
    void menu_from_the_keyboard();
    void opening_skipped_for_good();
};

void TitleTest::splash_hands_over_after_two_ticks_and_stops_counting()
{
    Form3 splash;
    QSignalSpy finished(&splash, &Form3::finished);
    splash.open();
    QCOMPARE(splash.size(), QSize(701, 305));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.counting());

    splash.tick();
    QCOMPARE(splash.byousuu(), 1);
    QVERIFY(splash.isVisible());
    QCOMPARE(finished.count(), 0);

    splash.tick();
    QCOMPARE(splash.byousuu(), 2);
    QVERIFY(!splash.isVisible());
    QCOMPARE(finished.count(), 1);
    // Hidden for good: nothing keeps ticking behind the game, so nothing can overflow.
    QVERIFY(!splash.counting());
}

void TitleTest::opening_plays_movie_and_presets_music()
{
    Title t;
    // The title music is named when the window is built but waits for the slide-in.
    QCOMPARE(t.music_log, log_of({"file media/opening.mid"}));
    t.open();

    const std::string movie = QCoreApplication::applicationDirPath().toStdString()
                            + "/media/HASSETU.mpg";
    QCOMPARE(t.movie_log, (std::vector<std::string>{"file " + movie, "top 0", "play"}));
    QCOMPARE(t.form->windowTitle(), QStringLiteral("Zanmato"));
    QCOMPARE(t.form->size(), QSize(500, 346));
    QVERIFY(!(t.form->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(t.form->frame_top_twips(), -4000);
    for (int n : {3, 4, 5}) {
        QVERIFY(!t.label(n)->isVisible());
        QCOMPARE(t.label(n)->points(), 21.75);
    }
    QVERIFY(!t.form->kettei());
    // The movie's picture, 7260 x 5055 twips at left 105, lies over everything else.
    QCOMPARE(t.picture->geometry(), QRect(7, 467, 484, 337));
    QCOMPARE(t.form->children().last(), static_cast<QObject*>(t.picture));
}

void TitleTest::skipping_movie_slides_panel_from_above_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("click on the movie") << 0;
    QTest::newRow("movie ends") << 1;
    QTest::newRow("click on the background") << 2;
}

void TitleTest::skipping_movie_slides_panel_from_above()
{
    QFETCH(int, how);
    Title t;
    t.open();
    t.movie_log.clear();

    if (how == 0)
        t.movie->on_click();
    else if (how == 1)
        t.movie->on_end_of_stream();
    else
        t.click_at(kBackground);

    QCOMPARE(t.movie_log, log_of({"stop", "top 10000"}));
    QVERIFY(t.form->sliding());
    QCOMPARE(t.form->frame_top_twips(), -4000);
    QCOMPARE(t.frame()->y(), -4000 / 15);

    // 100 twips a tick: 40 ticks land exactly on 0, and only then does the menu appear.
    for (int tick = 1; tick <= 40; ++tick) {
        QVERIFY(!t.label(3)->isVisible());
        t.form->slide_tick();
        QCOMPARE(t.form->frame_top_twips(), -4000 + 100 * tick);
    }
    QCOMPARE(t.frame()->geometry(), QRect(7, 0, 498, 197));
    QVERIFY(!t.form->sliding());
    for (int n : {3, 4, 5})
        QVERIFY(t.label(n)->isVisible());
    QCOMPARE(t.music_log, log_of({"file media/opening.mid", "play"}));
}

void TitleTest::later_background_click_plays_title_music_again()
{
    Title t;
    t.open();
    t.to_menu();
    t.movie_log.clear();

    // The title panel is not the background: a click on it starts nothing.
    t.click_at(kOnPanel);
    QVERIFY(!t.form->sliding());

    t.click_at(kBackground);
    QVERIFY(t.form->sliding());
    t.form->slide_tick();
    QVERIFY(!t.form->sliding());
    QCOMPARE(t.form->frame_top_twips(), 0);
    QCOMPARE(t.music_log, log_of({"file media/opening.mid", "play", "play"}));
    // The movie stays stopped and out of sight.
    QCOMPARE(t.movie_log, log_of({"stop", "top 10000"}));
}

void TitleTest::hover_sizes_follow_mouse_until_choice()
{
    Title t;
    t.open();

    // Before the menu shows, the hidden entries react to nothing: a movement where
    // "つづきから" will be is one over the bare window, which sets all three to 22.
    t.move_to(t.centre_of(4));
    QCOMPARE(t.sizes(), (std::vector<double>{22, 22, 22}));

    t.to_menu();
    const struct {
        const char* where;
        QPoint at;
        std::vector<double> sizes;
    } moves[] = {
        {"はじめから", t.centre_of(3), {28, 22, 22}},
        {"title panel", kOnPanel, {28, 22, 22}},
        {"おわり", t.centre_of(5), {22, 22, 28}},
        {"つづきから", t.centre_of(4), {22, 28, 22}},
        {"background", kBackground, {22, 22, 22}},
        {"はじめから again", t.centre_of(3), {28, 22, 22}},
    };
    for (const auto& move : moves) {
        t.move_to(move.at);
        QVERIFY2(t.sizes() == move.sizes, move.where);
    }

    // Once "はじめから" is chosen, movements change nothing while the name is asked.
    std::vector<double> while_asked;
    t.form->name_box = [&]() -> std::optional<QString> {
        const std::vector<double> chosen = t.sizes();
        for (QPoint at : {t.centre_of(3), kBackground, QPoint(250, 250)})
            t.move_to(at);
        while_asked = t.sizes();
        if (while_asked != chosen)
            while_asked.push_back(-1);
        return QStringLiteral("弓子");
    };
    t.click_at(t.centre_of(3));
    QCOMPARE(while_asked, (std::vector<double>{72, 22, 22}));
}

void TitleTest::new_game_hands_over_typed_name()
{
    Title t;
    t.open();
    t.to_menu();
    QSignalSpy ended(t.form.get(), &Form2::end_requested);

    // What the exit effect left on screen when the box opened.
    int label3_height = 0, label4_left = 0, label5_left = 0;
    bool kettei = false;
    t.form->name_box = [&]() -> std::optional<QString> {
        label3_height = t.label(3)->height();
        label4_left = t.label(4)->left_twips();
        label5_left = t.label(5)->left_twips();
        kettei = t.form->kettei();
        return QStringLiteral("弓子");
    };
    t.click_at(t.centre_of(3));

    QCOMPARE(label3_height, 1380 / 15);
    QCOMPARE(label4_left, -10000);
    QCOMPARE(label5_left, -10000);
    QVERIFY(kettei);
    QCOMPARE(t.handed_over.size(), size_t(1));
    QVERIFY(t.handed_over[0] == new_game_record("弓子"));
    QVERIFY(t.form->record() == new_game_record("弓子"));
    QVERIFY(!t.form->isVisible());
    QCOMPARE(t.music_log.back(), std::string("stop"));
    QCOMPARE(t.movie_log.back(), std::string("stop"));
    // Handing over is not leaving.
    QCOMPARE(ended.count(), 0);
}

void TitleTest::name_box_takes_a_sensible_length_data()
{
    const auto times = [](const char* piece, int n) {
        QString out;
        for (int i = 0; i < n; ++i)
            out += QString::fromUtf8(piece);
        return out;
    };
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("name");
    QTest::newRow("a short name") << QStringLiteral("弓子") << QStringLiteral("弓子");
    QTest::newRow("exactly 32") << times("あ", 32) << times("あ", 32);
    QTest::newRow("10,000 pasted CJK characters") << times("漢", 10'000) << times("漢", 32);
    QTest::newRow("a long Latin name") << times("ab", 20) << times("ab", 16);
    // Characters outside the BMP take two places each; none may be cut in half.
    QTest::newRow("a cut through an emoji") << times("漢", 31) + times("🏹", 3) << times("漢", 31);
}

void TitleTest::name_box_takes_a_sensible_length()
{
    QFETCH(QString, pasted);
    QFETCH(QString, name);
    Title t;
    t.open();
    t.to_menu();

    // The real name box: the text pasted over its proposal, then OK.
    bool answered = false;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        auto* box = dialog->findChild<QLineEdit*>();
        QGuiApplication::clipboard()->setText(pasted);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    answer.start();
    t.click_at(t.centre_of(3));
    answer.stop();

    QVERIFY(answered);
    QCOMPARE(t.handed_over.size(), size_t(1));
    QCOMPARE(QString::fromStdString(t.handed_over[0].myname), name);
}

void TitleTest::cancelled_name_restores_usable_menu_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancel") << true;
    QTest::newRow("empty name") << false;
}

void TitleTest::cancelled_name_restores_usable_menu()
{
    QFETCH(bool, cancel);
    Title t;
    t.open();
    t.to_menu();
    t.form->name_box = [&]() -> std::optional<QString> {
        if (cancel)
            return std::nullopt;
        return QString();
    };
    t.click_at(t.centre_of(3));

    QVERIFY(t.handed_over.empty());
    QVERIFY(t.form->isVisible());
    QVERIFY(!t.form->kettei());
    for (int n : {3, 4, 5}) {
        QVERIFY(t.label(n)->isVisible());
        QCOMPARE(t.label(n)->left_twips(), 0);
        QCOMPARE(t.label(n)->points(), 22.0);
    }
    // "はじめから" keeps its new height, reaching under the two entries below it.
    QCOMPARE(t.label(3)->height(), 1380 / 15);

    // The menu works again: hover, then "つづきから" on top of the taller entry.
    t.move_to(t.centre_of(4));
    QCOMPARE(t.sizes(), (std::vector<double>{22, 28, 22}));
    t.click_at(t.centre_of(4));
    QCOMPARE(t.handed_over.size(), size_t(1));
    QVERIFY(t.handed_over[0] == new_game_record("ごんべい"));
}

void TitleTest::continue_reads_store_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty store") << false;
    QTest::newRow("saved player") << true;
}

void TitleTest::continue_reads_store()
{
    QFETCH(bool, saved);
    Title t;
    if (saved)
        QVERIFY(!save_record(saved_player(), true, t.store));
    const size_t writes = t.store.log.size();
    t.open();
    t.to_menu();
    bool asked = false;
    t.form->name_box = [&]() -> std::optional<QString> {
        asked = true;
        return std::nullopt;
    };

    t.click_at(t.centre_of(4));

    QVERIFY(!asked);
    QCOMPARE(t.handed_over.size(), size_t(1));
    ClubRecord expected = new_game_record("ごんべい");
    if (saved) {
        const MainState s = saved_player();
        expected = ClubRecord{s.myname, 56, 61, 12, 9, 4, -3, 13, 2, 2, false, true, false, 1, "段"};
    }
    QVERIFY(t.handed_over[0] == expected);
    // "つづきから" swelled in place of "はじめから" while the other two slid off.
    QCOMPARE(t.label(4)->top_twips(), 3150);
    QCOMPARE(t.label(4)->points(), 72.0);
    QCOMPARE(t.label(3)->left_twips(), -10000);
    QCOMPARE(t.label(5)->left_twips(), -10000);
    QVERIFY(!t.form->isVisible());
    QCOMPARE(t.store.log.size(), writes);
}

void TitleTest::new_game_leaves_previous_save_alone()
{
    Title t;
    QVERIFY(!save_record(saved_player(), false, t.store));
    const std::vector<std::string> before = t.store.log;
    t.open();
    t.to_menu();
    t.form->name_box = [] { return std::optional<QString>(QStringLiteral("新人")); };
    t.click_at(t.centre_of(3));

    QCOMPARE(t.handed_over.size(), size_t(1));

    // The main window opens on the new player and still writes nothing: until the first
    // turn is saved the store holds the old player, so leaving now lets that one continue.
    ScriptedRandom random{0.5, 0.5};
    std::vector<std::string> bgm_log;
    FakeChannel bgm(bgm_log);
    Form1 main(t.handed_over[0], random, t.store, bgm);
    main.notice_hook = [](const Notice& notice) { QFAIL(notice.text.c_str()); };
    main.end_hook = [] { QFAIL("the program ended"); };
    QCOMPARE(t.store.log, before);
    QCOMPARE(load_record(t.store).myname, std::string("弓子"));

    auto* practices = main.findChild<QComboBox*>(QStringLiteral("Combo1"));
    practices->setCurrentIndex(practices->findText(QStringLiteral("射法八節")));
    QTest::mouseClick(main.findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
    const ClubRecord first_turn = load_record(t.store);
    QCOMPARE(first_turn.myname, std::string("新人"));
    QCOMPARE(first_turn.kata, 56);
    QCOMPARE(first_turn.hiduke, 2);
}

void TitleTest::leaving_ends_program_data()
{
    QTest::addColumn<bool>("by_menu");
    QTest::newRow("おわり") << true;
    QTest::newRow("close request") << false;
}

void TitleTest::leaving_ends_program()
{
    QFETCH(bool, by_menu);
    Title t;
    t.open();
    t.to_menu();
    t.music_log.clear();
    if (by_menu)
        t.click_at(t.centre_of(5));
    else
        t.form->close();
    QCOMPARE(t.ends, 1);
    QVERIFY(t.handed_over.empty());
    if (!by_menu) {
        QVERIFY(!t.form->isVisible());
        QCOMPARE(t.music_log, log_of({"stop"}));
    }
}

void TitleTest::keys_skip_the_movie_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Each key does what a click on the movie does, in full screen too, where Esc would otherwise
// leave it: the movie is the one to hear it while it plays.
void TitleTest::keys_skip_the_movie()
{
    QFETCH(int, key);
    Zoom zoom(100, true);
    Title t;
    t.form = std::make_unique<Form2>(t.store, [&t](QWidget* window) {
        auto channel = std::make_unique<FakeChannel>(t.movie_log);
        t.movie = channel.get();
        t.picture = new QWidget(window);
        return TitleMedia{std::move(channel), t.picture, std::make_unique<FakeChannel>(t.music_log)};
    }, zoom);
    t.open();
    t.movie_log.clear();
    QTest::keyClick(t.form.get(), Qt::Key(key));
    QCOMPARE(t.movie_log, log_of({"stop", "top 10000"}));
    QVERIFY(t.form->sliding());
    QVERIFY(zoom.full_screen());
    // Esc, once the movie has gone, leaves full screen.
    t.slide_in();
    QTest::keyClick(t.form.get(), Qt::Key_Escape);
    QVERIFY(!zoom.full_screen());
}

void TitleTest::menu_from_the_keyboard()
{
    Title t;
    MainState s = saved_player();
    QVERIFY(!save_record(s, true, t.store));
    t.open();
    t.to_menu();
    // Nothing is marked until the keyboard is used.
    QCOMPARE(t.sizes(), (std::vector<double>{21.75, 21.75, 21.75}));
    QTest::keyClick(t.form.get(), Qt::Key_Down);
    QVERIFY(t.label(3)->hasFocus());
    // The entry with the focus grows as one under the mouse does.
    QCOMPARE(t.sizes(), (std::vector<double>{28, 22, 22}));
    QTest::keyClick(t.label(3), Qt::Key_Down);
    QVERIFY(t.label(4)->hasFocus());
    QTest::keyClick(t.label(4), Qt::Key_Down);
    QTest::keyClick(t.label(5), Qt::Key_Down);
    QVERIFY(t.label(3)->hasFocus());  // round again
    QTest::keyClick(t.label(3), Qt::Key_Up);
    QVERIFY(t.label(5)->hasFocus());
    // Tab reaches the language switch too, after the menu.
    QTest::keyClick(t.label(5), Qt::Key_Tab);
    QCOMPARE(t.form->focusWidget()->objectName(), QStringLiteral("gengo"));
    QTest::keyClick(t.form->focusWidget(), Qt::Key_Tab);
    QVERIFY(t.label(3)->hasFocus());
    QTest::keyClick(t.label(3), Qt::Key_Tab);
    QCOMPARE(t.sizes(), (std::vector<double>{22, 28, 22}));
    // Enter chooses: つづきから hands the saved player over.
    QTest::keyClick(t.label(4), Qt::Key_Return);
    QCOMPARE(t.handed_over.size(), size_t(1));
    QCOMPARE(t.handed_over[0].myname, std::string("弓子"));
}

// With "オープニングを飛ばす" the title opens on its menu: no movie, the panel in place and the
// title music playing.
void TitleTest::opening_skipped_for_good()
{
    Title t;
    t.form->open(true);
    QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
    QVERIFY(std::find(t.movie_log.begin(), t.movie_log.end(), "play") == t.movie_log.end());
    QCOMPARE(t.form->frame_top_twips(), 0);
    QVERIFY(!t.form->sliding());
    for (int n : {3, 4, 5})
        QVERIFY(t.label(n)->isVisible());
    QCOMPARE(t.music_log, log_of({"file media/opening.mid", "play"}));
    // The menu works as ever.
    t.click_at(t.centre_of(5));
    QCOMPARE(t.ends, 1);
}

QTEST_MAIN(TitleTest)
#include "title_test.moc"
