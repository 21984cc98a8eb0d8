// The program: builds the real store, players and windows, and leads from splash to game.
#include "playback/midi_channel.h"
#include "playback/movie_process.h"
#include "record/club_record.h"
#include "record/log.h"
#include "record/vocabulary.h"
#include "savedata/preferences.h"
#include "savedata/save_data.h"
#include "savedata/settings_peek.h"
#include "savedata/sqlite_store.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "screens/game_fonts.h"
#include "screens/game_style.h"
#include "screens/notice_box.h"
#include "screens/play_marks.h"
#include "screens/save_lock.h"
#include "screens/save_place.h"
#include "screens/start_marks.h"
#include "screens/language.h"
#include "screens/records/game_text.h"
#include "screens/zoom.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

std::filesystem::path store_file()
{
    return std::filesystem::path(QFile::encodeName(save_file_path()).toStdString());
}

// While the application is made, Qt's words are held back: should no window system be
// reachable, Qt would end with an abort and a core dump after lines about reinstalling.
// We end with one line of our own and a plain exit status instead.
QtMessageHandler g_qt_handler = nullptr;
std::vector<std::pair<QtMsgType, QString>> g_held;

void while_starting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_held.emplace_back(type, text);
        return;
    }
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY"),
                     platform = qgetenv("QT_QPA_PLATFORM");
    if (display.isEmpty() && wayland.isEmpty() && platform.isEmpty())
        std::fprintf(stderr, "zanmato: no display to open the game's window on (neither DISPLAY nor "
                             "WAYLAND_DISPLAY is set)\n");
    else
        std::fprintf(stderr, "zanmato: cannot open the game's window (DISPLAY=%s WAYLAND_DISPLAY=%s "
                             "QT_QPA_PLATFORM=%s): no usable window system\n",
                     display.constData(), wayland.constData(), platform.constData());
    (void)context;
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void started()
{
    qInstallMessageHandler(g_qt_handler);
    for (const auto& [type, text] : g_held)
        qt_message_output(type, QMessageLogContext(), text);
    g_held.clear();
}

void show_error(const QString& text, QMessageBox::Icon icon = QMessageBox::Critical)
{
    QMessageBox box(icon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    fit_notice(box);
    box.exec();
}

// The core's problems go to Qt's log, each part of the game under "zanmato.<area>", so
// that QT_LOGGING_RULES can quiet or show them like the windows' and players' own.
void log_to_qt(std::string_view area, std::string_view message)
{
    struct Category {
        std::string name;  // QLoggingCategory keeps only a pointer to it
        std::unique_ptr<QLoggingCategory> category;
    };
    static std::map<std::string, Category, std::less<>> categories;
    auto found = categories.find(area);
    if (found == categories.end()) {
        found = categories.emplace(std::string(area), Category{"zanmato." + std::string(area), nullptr}).first;
        found->second.category = std::make_unique<QLoggingCategory>(found->second.name.c_str());
    }
    QLoggingCategory& category = *found->second.category;
    qCWarning(category, "%.*s", int(message.size()), message.data());
}

TitleMedia title_media(QWidget* window)
{
    auto movie = std::make_unique<MovieProcess>(window);
    QWidget* picture = movie->widget();
    return TitleMedia{std::move(movie), picture, std::make_unique<MidiChannel>()};
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // A fixed threshold: glibc would otherwise raise it after the first large block freed
    // (a picture the title lets go of), and with it the point at which freed memory is
    // handed back, so that what the title freed would stay resident for the whole game.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    g_qt_handler = qInstallMessageHandler(while_starting);
    QApplication app(argc, argv);
    QApplication::setStyle(new GameStyle);
    started();
    set_log_hook(log_to_qt);
    StartMarks marks;
    if (qEnvironmentVariableIsSet("ZANMATO_BENCH_MARKS"))
        app.installEventFilter(&marks);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zanmato.Zanmato"));

    // The player's display choices, glanced at in the store file: the splash already shows
    // at the chosen zoom, and a second start speaks the chosen language.
    Preferences chosen = preferences_from(peek_settings(store_file(), kApplication, preference_keys()));
    Language language;

    // One game per save: a second start brings the first window forward and ends.
    SaveLock lock(save_file_path());
    bool unguarded = false;
    switch (lock.take()) {
    case SaveLock::Taken::running_elsewhere: {
        const bool answered = lock.ask_forward(3000);
        load_game_fonts();
        language.set(Language::parse(chosen.language));
        QApplication::setFont(game_font(QString::fromUtf8(kGothicFont), 9));
        std::fprintf(stderr, "zanmato: already running on this save%s\n",
                     answered ? "; its window was brought forward" : "");
        show_error(QCoreApplication::translate("main", "Zanmatoはすでに起動しています。\n起動中のウィンドウで続けてください。"),
                   QMessageBox::Information);
        return 0;
    }
    case SaveLock::Taken::unavailable:
        std::fprintf(stderr, "zanmato: playing without the save's lock: %s\n", qUtf8Printable(lock.problem()));
        unguarded = true;
        break;
    case SaveLock::Taken::ours:
        break;
    }

    // The splash is hidden, not closed, and the title closes before the game opens: the
    // program ends only where the game says so ("おわり", the main window's close, the
    // graduation), never because no window happens to be showing.
    app.setQuitOnLastWindowClosed(false);
    // The splash first: it needs no font and no store, so the first thing on the screen
    // costs what a bare window does. The rest is made while it shows its two seconds.
    Zoom zoom(chosen.zoom_percent, chosen.full_screen);
    PlayMarks play_marks;
    if (qEnvironmentVariableIsSet("ZANMATO_BENCH_MARKS")) {
        app.installEventFilter(&play_marks);
        QObject::connect(&zoom, &Zoom::changed, [&] { play_marks.zoom_asked(); });
    }
    Form3 splash(zoom);
    splash.open();

    std::unique_ptr<SqliteStore> store;
    ClockRandom random;
    // Declared before the windows that play on them, so they outlive those windows.
    std::unique_ptr<MidiChannel> music;
    std::unique_ptr<Form1> game;
    std::unique_ptr<Form2> title;

    // A change of the zoom is kept at once, once the store is open and no save of the game
    // is under way.
    QTimer keep_choices;
    keep_choices.setSingleShot(true);
    bool choices_changed = false;
    QObject::connect(&keep_choices, &QTimer::timeout, [&] {
        if (!store)
            return;  // written once the store is open
        if (game && game->saving()) {
            keep_choices.start(100);
            return;
        }
        const std::vector<SettingsStore::Entry> entries = preference_entries(chosen);
        if (const auto error = game ? game->save_settings(entries) : store->write(kApplication, entries)) {
            if (error->kind == StoreError::Kind::in_use && game && !game->has_ended())
                keep_choices.start(100);
            else
                log_to_qt("store", "the display settings were not kept: " + error->detail);
        }
    });
    QObject::connect(&zoom, &Zoom::changed, [&] {
        if (chosen.zoom_percent == zoom.percent() && chosen.full_screen == zoom.full_screen())
            return;
        chosen.zoom_percent = zoom.percent();
        chosen.full_screen = zoom.full_screen();
        choices_changed = true;
        keep_choices.start(0);
    });

    // The language switch of the title and the main window's 設定 → "Language / 言語": every
    // window changes at once, and the choice is kept.
    const auto choose_language = [&](Language::Code code) {
        if (!language.set(code)) {
            // Not installed: the game stays as it is, and so does its 設定 entry.
            if (game)
                game->language_action(language.english())->setChecked(true);
            return;
        }
        if (chosen.language == Language::text(code))
            return;
        chosen.language = Language::text(code);
        choices_changed = true;
        keep_choices.start(0);
    };

    const auto open_title = [&] {
        title = std::make_unique<Form2>(*store, title_media, zoom);
        QObject::connect(title.get(), &Form2::language_switched, [&] {
            choose_language(language.english() ? Language::Code::japanese : Language::Code::english);
        });
        QObject::connect(title.get(), &Form2::end_requested, [] { QCoreApplication::exit(0); });
        QObject::connect(title.get(), &Form2::chosen, [&](const ClubRecord& record) {
            music = std::make_unique<MidiChannel>();
            game = std::make_unique<Form1>(record, random, *store, *music, zoom);
            game->skip_opening_action()->setChecked(chosen.skip_opening);
            QObject::connect(game->skip_opening_action(), &QAction::toggled, [&](bool on) {
                chosen.skip_opening = on;
                choices_changed = true;
                keep_choices.start(0);
            });
            QObject::connect(game->language_action(false), &QAction::triggered,
                             [&] { choose_language(Language::Code::japanese); });
            QObject::connect(game->language_action(true), &QAction::triggered,
                             [&] { choose_language(Language::Code::english); });
            game->show();
            if (qEnvironmentVariableIsSet("ZANMATO_BENCH_MARKS"))
                play_marks.follow_area([&] { return game ? game->game_area_on_screen() : QRect(); });
            // The title is still inside its click; it goes, with its players, once that is over.
            QTimer::singleShot(0, [&] {
                title.reset();
#ifdef __GLIBC__
                // The title's pictures, widgets and movie player are freed in pieces the
                // allocator would keep for the rest of the game; hand them back.
                malloc_trim(0);
#endif
            });
        });
        title->open(chosen.skip_opening);
    };

    // What the title needs: fonts, the toolkit's texts, the store. Done once the splash is
    // on the screen, or when the splash is over, whichever comes first; a notice about the
    // store holds the title back until it has been read.
    enum class Ready { not_yet, preparing, done } ready = Ready::not_yet;
    bool splash_over = false;
    const auto prepare = [&] {
        if (ready != Ready::not_yet)
            return;
        ready = Ready::preparing;
        load_game_fonts();
        // The translations load now, with the title that needs them, not before the splash.
        language.set(Language::parse(chosen.language));
        // Dialogs of our own (the notice below, the name box) read in the gothic face.
        QApplication::setFont(game_font(QString::fromUtf8(kGothicFont), 9));

        SqliteStore::Opened opened = SqliteStore::open(store_file());
        store = std::move(opened.store);
        // The store has logged its own reasons; the player hears them once, here.
        if (opened.moved_aside)
            show_error(game_text(moved_aside_message(*opened.moved_aside)));
        if (!opened.tables_set_aside.empty())
            show_error(game_text(set_aside_message(opened.tables_set_aside)), QMessageBox::Warning);
        if (opened.problem)
            show_error(game_text(problem_message(*opened.problem, store->file())));
        else if (unguarded)
            show_error(QCoreApplication::translate("SaveLock", kUnguardedNotice), QMessageBox::Warning);
        // What the glance could not read (the store was busy, say), unless the player has
        // chosen meanwhile: then that choice is kept now.
        if (choices_changed) {
            keep_choices.start(0);
        } else if (const Preferences stored = read_preferences(*store); stored != chosen) {
            chosen = stored;
            zoom.set_percent(chosen.zoom_percent);
            zoom.set_full_screen(chosen.full_screen);
            language.set(Language::parse(chosen.language));
        }
        ready = Ready::done;
        if (splash_over)
            open_title();
    };
    // A second start asked for this game: its topmost window comes forward.
    QObject::connect(&lock, &SaveLock::forward_asked, [&] {
        QWidget* front = QApplication::activeModalWidget();
        if (!front)
            front = game ? static_cast<QWidget*>(game.get()) : title ? static_cast<QWidget*>(title.get()) : &splash;
        if (!front->isVisible())
            return;
        front->setWindowState((front->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        front->raise();
        front->activateWindow();
    });
    QObject::connect(&splash, &Form3::painted, prepare);
    QObject::connect(&splash, &Form3::finished, [&] {
        splash_over = true;
        prepare();
        if (ready == Ready::done && !title)
            open_title();
    });

    const int code = app.exec();
    // The windows have gone; the store is the one thing that needs an orderly close. The
    // players (synthesizers, sound outputs and their threads), the windows and the toolkit
    // go with the process: taken apart one by one, they kept it alive after its window had
    // gone, the longer the busier the machine and its sound system. The movie program ends
    // with the game by itself.
    store.reset();
    lock.release();
    std::fflush(nullptr);
    std::_Exit(code);
}
