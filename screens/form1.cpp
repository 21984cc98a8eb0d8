// The main window: its layout in twips, the wiring of every control event to its rule,
// and the MainView the rules act through.
#include "screens/form1.h"

#include "record/name_text.h"
#include "rules/animation.h"
#include "rules/shooting.h"
#include "rules/training_turn.h"
#include "savedata/save_data.h"
#include "screens/about_window.h"
#include "screens/aim_keys.h"
#include "screens/game_fonts.h"
#include "screens/game_style.h"
#include "screens/language.h"
#include "screens/notice_box.h"
#include "screens/panel_widgets.h"
#include "screens/records/game_text.h"
#include "screens/records/records_loader.h"
#include "screens/scene_view.h"
#include "screens/site_address.h"
#include "screens/twips.h"
#include "screens/view_menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcScreens, "zanmato.screens")

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Enter and Return press a focused button, as Space does: outside a dialog Qt's buttons
// answer only Space.
class EnterClicks final : public QObject {
public:
    explicit EnterClicks(QPushButton* button) : QObject(button), m_button(button) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_button->click();
        return true;
    }

private:
    QPushButton* m_button;
};

} // namespace

// The "BGM鳴らす" entry as the music logic sees it.
class Form1::MusicItem final : public CheckItem {
public:
    explicit MusicItem(QAction* action) : m_action(action) {}
    bool checked() const override { return m_action->isChecked(); }
    void set_checked(bool on) override { m_action->setChecked(on); }

private:
    QAction* m_action;
};

Form1::Form1(const ClubRecord& record, RandomSource& random, SettingsStore& store,
             MediaChannel& music, Zoom& zoom, QWidget* parent)
    : QMainWindow(parent)
    , m_random(random)
    , m_music(music)
    , m_store(store)
    , m_zoom(zoom)
{
    load_game_fonts();
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Text without a font of its own (the menus) in the bundled gothic face.
    m_menu_font = game_font(QString::fromUtf8(kGothicFont), 9);
    setFont(m_menu_font);

    // Line1: a 50-pixel white band from (525, 315) to (3885, 315), under the labels.
    auto* client = new Backdrop(QLine(twips(525), twips(315), twips(3885), twips(315)), 50);
    client->setObjectName(QStringLiteral("client"));
    m_client = client;
    m_layout.set_root(client);
    client->on_resize = [this] { follow_client(); };
    setCentralWidget(client);

    build_menus();
    build_top_line(client);
    build_scene(client);
    build_panel(client);
    build_controls(client);
    retranslate();
    wire();

    open_with(record);

    connect(&m_zoom, &Zoom::changed, this, &Form1::follow_zoom);
    follow_zoom();
    if (!m_zoom.full_screen()) {
        if (const QScreen* where = screen())
            move(where->availableGeometry().center() - rect().center());
    }
}

Form1::~Form1()
{
    m_music.on_end_of_stream = nullptr;
    m_music.on_unplayable = nullptr;
    m_store.while_waiting(nullptr);
}

void Form1::wire()
{
    connect(m_syuuryou, &QAction::triggered, this, &QWidget::close);
    m_music_item = std::make_unique<MusicItem>(m_bgm);
    connect(m_bgm, &QAction::triggered, this, [this] {
        // Qt has already flipped the check mark; the music rule flips it itself, in step
        // with starting or stopping the music, so put it back first.
        m_bgm->setChecked(!m_bgm->isChecked());
        m_unplayable_tracks = 0;
        run([this] { toggle_music(m_state, m_music, m_random, *m_music_item); });
    });
    connect(m_growth, &QAction::triggered, this, [this] { open_records(RecordsWindow::growth); });
    connect(m_seniors, &QAction::triggered, this, [this] { open_records(RecordsWindow::past_players); });
    connect(m_gohp, &QAction::triggered, this, [this] { open_site(); });

    // A mouse reports every screen pixel it crosses, and at a zoom or on a scaled screen many
    // of them lie on one scene pixel. The rules hear of a move only when it reaches another
    // scene pixel, as they do at 100 %, where the two are one: the same hand on the mouse
    // makes the same moves, and the same draws, at every size.
    const auto reaches = [this](QPoint scene) {
        if (m_pointer == scene)
            return false;
        m_pointer = scene;
        m_aim->mouse_at(scene);
        return true;
    };
    m_scene->on_move = [this, reaches](int x, int y) {
        if (reaches(QPoint(x, y)))
            run([=, this] { scene_mouse_move(m_state, m_random, x, y); });
    };
    m_scene->on_press = [this] { run([this] { shoot(m_state, *this, m_random, m_store); }); };
    m_sight->on_move = [this, reaches](int x, int y) {
        if (reaches(m_sight_at + QPoint(x, y)))
            run([=, this] { sight_mouse_move(m_state, *this, x, y); });
    };
    m_sight->on_press = m_scene->on_press;
    m_scene->on_leave = m_sight->on_leave = [this] { m_pointer.reset(); };
    // The keyboard's pointer over the scene reaches the rules as the mouse's does.
    m_aim = new AimKeys(this, m_scene_design.size());
    m_aim->armed = [this] { return !m_ended && (m_state.matomaetyuu || m_state.sinsatyuu); };
    m_aim->moved = [this](QPoint at) { point_at(at); };
    m_aim->shoot = m_scene->on_press;

    connect(m_train, &QPushButton::clicked, this,
            [this] { run([this] { training_turn(m_state, *this, m_random, m_store); }); });
    m_train->installEventFilter(new EnterClicks(m_train));

    m_animation = new QTimer(this);
    m_animation->setObjectName(QStringLiteral("Timer1"));
    m_animation->setTimerType(Qt::PreciseTimer);
    connect(m_animation, &QTimer::timeout, this,
            [this] { run([this] { animation_tick(m_state, *this); }); });
    m_music.on_end_of_stream = [this] {
        if (music_waits_for_save(m_music.on_end_of_stream))
            return;
        m_unplayable_tracks = 0;
        run([this] { music_track_ended(m_state, m_music, m_random, m_bgm->isChecked()); });
    };
    m_music.on_unplayable = [this] {
        if (music_waits_for_save(m_music.on_unplayable))
            return;
        run([this] {
            music_track_unplayable(m_state, m_music, m_random, m_bgm->isChecked(), m_unplayable_tracks);
        });
    };
    // While a save waits for another program's lock the window lives on, but no rule may
    // run until the save is done.
    m_store.on_save_done = [this] { save_done(); };
    m_store.while_waiting([this] { return wait_for_save(); });
}

void Form1::point_at(QPoint scene)
{
    // Over the sight strip a mouse would move the strip's way, anywhere else the scene's.
    const QRect strip(m_sight_at, m_sight_design);
    if (strip.contains(scene))
        run([=, this] { sight_mouse_move(m_state, *this, scene.x() - strip.x(), scene.y() - strip.y()); });
    else
        run([=, this] { scene_mouse_move(m_state, m_random, scene.x(), scene.y()); });
}

std::optional<StoreError> Form1::save_settings(const std::vector<SettingsStore::Entry>& entries)
{
    if (m_ended || m_store.saving())
        return StoreError{StoreError::Kind::in_use, "a save of the game is under way"};
    return m_store.write(kApplication, entries);
}

bool Form1::wait_for_save()
{
    if (!m_saving_shown) {
        m_saving_shown = true;
        m_saving_label->show();
        m_saving_label->raise();
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    // A short pause in which the window repaints and answers; the store then tries again.
    QEventLoop pause;
    QTimer::singleShot(20, &pause, &QEventLoop::quit);
    pause.exec();
    return !m_ended;  // closed meanwhile: nothing more is saved
}

void Form1::save_done()
{
    if (!m_saving_shown)
        return;
    m_saving_shown = false;
    m_saving_label->hide();
    QApplication::restoreOverrideCursor();
}

bool Form1::music_waits_for_save(const std::function<void()>& event)
{
    if (!m_store.saving())
        return false;
    // The music's next track is owed, not dropped: the event comes again once the save
    // has had a moment more.
    QTimer::singleShot(20, this, [this, event] {
        if (event && !m_ended)
            event();
    });
    return true;
}

void Form1::open_records(RecordsWindow which)
{
    // Only reads the store: the game goes on (and may save) while the window is open.
    RecordsRequest request;
    request.which = which;
    // Each window asks for what it shows: the growth chart for the current game's rows, the
    // past players for a line per game, and the rows of a game once it is chosen.
    if (which == RecordsWindow::growth) {
        request.history = m_store.read_current_game();
    } else {
        request.games = [this](std::optional<std::int64_t> older_than, std::size_t most) {
            return m_store.read_games(older_than, most);
        };
        request.game_rows = [this](std::int64_t game) { return m_store.read_game(game); };
    }
    request.player_name = QString::fromStdString(shown_name(m_state.myname));
    request.title_font_now = [this] { return zoomed_font(game_font(QString::fromUtf8(kBrushFont), 20), m_layout.factor()); };
    request.title_font = request.title_font_now();
    request.text_font = zoomed_font(game_font(QString::fromUtf8(kGothicFont), 10), m_layout.factor());
    request.zoom = m_layout.factor();
    request.parent = this;
    QPointer<QWidget>& open = m_records[which];
    QString error;
    QWidget* window = open_records_window(request, &error);
    if (!window) {
        qCWarning(lcScreens) << "the record windows cannot be loaded:" << error;
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), tr("記録を開けませんでした。"),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // Its frames and buttons at the game's zoom, as its fonts already are.
    window->setProperty(GameStyle::kZoomProperty, m_layout.factor());
    // Opened again, the window shows the history as it is now, where the old one stood.
    if (open) {
        window->setGeometry(open->geometry());
        delete open;
    }
    open = window;
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::open_with(const ClubRecord& record)
{
    // Every field comes from the record; the steps below show them in the game's order.
    load_into(m_state, record);

    m_bgm->setChecked(load_music_setting(m_store));
    if (m_bgm->isChecked())
        play_random_track(m_state, m_music, m_random);

    show(Shown::imadannkyuu, fmt_number(record.imadannkyuu));
    show(Shown::syougou, record.syougou);

    show_caption(record.myname);

    show(Shown::kinnryoku, fmt_number(m_state.kinnryoku));
    show(Shown::kata, fmt_number(m_state.kata));
    show(Shown::un, fmt_number(m_state.un));
    show(Shown::tukare, fmt_number(m_state.tukare));
    show(Shown::tekityuu, fmt_number(m_state.tekityuu));

    show_scene(kSceneHoukago);
    m_state.renshuutyuu = false;
    m_state.matomaetyuu = false;

    show_calendar(m_state, *this);

    sight_left(kSightParkedLeft);

    if (m_state.gomuyumi)
        add_practice(kGomuyumi);
    if (m_state.makiwara)
        add_practice(kMakiwara);
    if (m_state.matomae)
        add_practice(kMatomae);

    show(Shown::tekityuuritu, hit_rate_text(m_state.tekityuu, m_state.honnsuu));
}

void Form1::run(const std::function<void()>& rule)
{
    // A click, a press or a tick while a save waits is let go: the turn it belongs to
    // is not over yet, and a second one may not start inside it.
    if (m_ended || m_store.saving())
        return;
    rule();
    // The sight follows the aim within the same event that moved it: nothing has to
    // poll, so an idle window costs nothing.
    if (!m_ended)
        sight_tick(m_state, *this);
}

void Form1::open_site()
{
    const QUrl url = site_url();
    if (QDesktopServices::openUrl(url))
        return;
    // No opener on this desktop (no xdg-open, say): the page that ships with the game, in
    // a window of our own, rather than nothing at all.
    qCWarning(lcScreens, "could not open %s; showing the installed about page", qUtf8Printable(url.toString()));
    if (!m_about) {
        m_about = new AboutWindow(url, [] {
            return site_url(QString(), QCoreApplication::applicationDirPath(), english_shown()).toLocalFile();
        }, this);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void Form1::closeEvent(QCloseEvent* event)
{
    end_program();
    event->accept();
}

// MainView

void Form1::show_scene(std::string_view set, int frame)
{
    m_scene->show_picture(set, frame);
}

Rgb Form1::scene_pixel(int x, int y)
{
    return m_scene->pixel(x, y);
}

void Form1::scene_line(int x1, int y1, int x2, int y2, Rgb colour)
{
    m_scene->line(x1, y1, x2, y2, colour);
}

void Form1::scene_cursor(SceneCursor kind)
{
    if (kind == SceneCursor::crosshair)
        m_scene->setCursor(Qt::CrossCursor);
    else
        m_scene->unsetCursor();
}

void Form1::sight_left(int x)
{
    m_sight_at.setX(x);
    place_sight();
}

void Form1::sight_top(int y)
{
    m_sight_at.setY(y);
    place_sight();
}

std::string Form1::practice_text()
{
    // The game's own word for the entry chosen, whatever the list shows.
    if (m_practices->currentIndex() < 0)
        return m_practices->currentText().toStdString();
    return m_practices->currentData().toString().toStdString();
}

std::string Form1::intensity_text()
{
    // An entry of the list is read as the game's own word; anything typed, as typed.
    const int entry = m_intensity->findText(m_intensity->currentText());
    if (entry < 0)
        return m_intensity->currentText().toStdString();
    return m_intensity->itemData(entry).toString().toStdString();
}

void Form1::add_practice(const std::string& text)
{
    m_practices->addItem(game_text(text), qs(text));
}

void Form1::animation_interval(int ms)
{
    if (ms <= 0)
        m_animation->stop();
    else
        m_animation->start(ms);  // a new period counts from now, as the frame timings expect
}

void Form1::show(Shown field, const std::string& text)
{
    m_values[field] = text;
    show_value(field);
}

bool Form1::music_checked()
{
    return m_bgm->isChecked();
}

void Form1::notify(const Notice& notice)
{
    if (m_ended)
        return;
    if (notice_hook) {
        notice_hook(notice);
        return;
    }
    QMessageBox box(this);
    // A window of its own does not inherit the window's font; left to the system's
    // fallback, the Japanese text may come out in whatever face it picks. It is shown at the
    // game's zoom, follows it while it is open, and takes the zoom's keys.
    const auto follow = [this, &box] {
        box.setFont(zoomed_font(m_menu_font, m_layout.factor()));
        box.setProperty(GameStyle::kZoomProperty, m_layout.factor());
    };
    follow();
    connect(&m_zoom, &Zoom::changed, &box, follow);
    m_view->add_keys_to(&box);
    box.setWindowTitle(notice.title.empty() ? QString::fromUtf8(kApplicationTitle) : game_text(notice.title));
    box.setTextFormat(Qt::PlainText);
    // The game's sentences read left to right even when a name opens them: the box lays its
    // text out as a document, which takes its direction from the first strong letter and
    // would find a right-to-left name's inside the name's isolate. In the player's language,
    // the sentence whole with the name put in.
    box.setText(QChar(0x200E) + (notice.message.source.empty() ? game_text(notice.text) : game_text(notice.message)));
    box.setIcon(notice.style == Notice::Style::error ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    fit_notice(box);
    box.exec();
}

void Form1::end_program()
{
    if (m_ended)
        return;
    m_ended = true;
    // Nothing more is saved, even by a rule still unwinding from a notice.
    m_store.end_game();
    m_animation->stop();
    m_music.stop();
    setEnabled(false);
    hide();
    if (end_hook)
        end_hook();
    else
        QCoreApplication::exit(0);
}

QImage Form1::scene_image() const
{
    return m_scene->image();
}
