// The record windows' benchmark, run by hand (scripts/records-bench.sh): fills a store with
// whole games played by a bot through the rules (and, for a large history, copies of them),
// then opens 成長の記録 and 先輩たちの記録 and a bare window with nothing added, in turn,
// timing each from the menu's click to its first paint on the screen and measuring the
// memory it takes.
#include "testing/fakes.h"
#include "testing/play_helpers.h"

#include "record/vocabulary.h"
#include "rules/shooting.h"
#include "rules/training_turn.h"
#include "savedata/growth_series.h"
#include "savedata/save_data.h"
#include "savedata/sqlite_store.h"
#include "screens/game_fonts.h"
#include "screens/records/records_loader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {

// Deterministic draws for the rules: the same seed replays the same game.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    // Keeps the top 53 bits of each 64-bit draw and scales them by 2^-53, so the result lies in
    // [0, 1). An all-ones draw gives (2^53 - 1) / 2^53, just under 1.
    double rnd() override { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    // Does nothing, so a call to it never reseeds the sequence.
    void randomize() override {}

private:
    std::mt19937_64 m_engine;
};

// A player who trains every practice open to them, rests when tired, and aims near the
// black at every shot: enough to pass examinations and, now and then, to end in hospital.
void play_game(SettingsStore& store, const std::string& name, std::uint64_t seed)
{
    SeededRandom random(seed);
    // The bot's choices come from an engine of their own, so choosing a practice or an aim never
    // uses up the rules' draws.
    std::mt19937_64 bot(seed * 7919);
    FakeView view;
    view.scene_painter = play::paint_target;
    MainState s;
    load_into(s, new_game_record(name));
    store.start_new_game();
    const char* const intensities[] = {kKarumeni, kHutuuni, kKitumeni};
    // Stops at the first turn after the view reports the game ended, or after 1000 turns.
    for (int turn = 0; turn < 1000 && !view.ended; ++turn) {
        s.renshuutyuu = false;  // the animation has run its course
        std::vector<const char*> open = {kSyahouHassetu, kKinnryokuToreninngu};
        if (s.gomuyumi)
            open.push_back(kGomuyumi);
        if (s.makiwara)
            open.push_back(kMakiwara);
        if (s.matomae)
            open.push_back(kMatomae);
        // The bot rests once tiredness passes 45, 105 or 165, picked by seed % 3. Seed 4 gives 4 %
        // 3 = 1, so it rests above 105. Below that it takes any open practice at random.
        view.practice = s.tukare > 45 + 60 * static_cast<double>(seed % 3) ? kSabori : open[bot() % open.size()];
        view.intensity = intensities[bot() % 3];
        training_turn(s, view, random, store);
        // Up to four shots in a turn, and only while a target practice or an examination is under
        // way.
        for (int shot = 0; shot < 4 && (s.matomaetyuu || s.sinsatyuu) && !view.ended; ++shot) {
            // bot() % 91 is 0..90, so each coordinate lands within 45 pixels either side of the
            // black centre.
            s.neraix = play::kBlackCentre.x + static_cast<int>(bot() % 91) - 45;
            s.neraiy = play::kBlackCentre.y + static_cast<int>(bot() % 91) - 45;
            shoot(s, view, random, store);
        }
        // Cleared every turn so the fake view does not pile up a whole game's events.
        view.events.clear();
        view.notices.clear();
    }
}

// Copies the games already in the store, rows and all, under new ids until it holds `games`
// games: a history of many players without playing each one.
int grow(const char* file, int games)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file, &db) != SQLITE_OK)
        return 1;
    const auto count = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_int64 n = 0;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return n;
    };
    // The highest game id is the number of games played. The copies below assume the ids run
    // 1..played.
    const sqlite3_int64 played = count("SELECT max(game) FROM history");
    // One transaction around all the copies and the pointer update.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // Each pass adds up to `played` games, shifted by `have`. With played 10 and games 25, the
    // pass at have 10 copies games 1..10 as 11..20. The pass at have 20 copies games up to min(10,
    // 5) = 5 as 21..25. Have then reaches 30 and the loop ends.
    for (sqlite3_int64 have = played; have < games; have += played) {
        const std::string copy = "INSERT INTO history SELECT game + " + std::to_string(have)
                               + ", seq, name, year, month, week, kinnryoku, kata, un, tukare, arrows, hits,"
                                 " rank_number, rank_unit, turn, practice, intensity, hit, score FROM history"
                                 " WHERE game <= " + std::to_string(std::min<sqlite3_int64>(played, games - have));
        if (sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "records_bench: %s\n", sqlite3_errmsg(db));
            return 1;
        }
    }
    // Points the current game at the last copy, so the growth window reads the newest game.
    sqlite3_exec(db, "UPDATE current_game SET game = (SELECT max(game) FROM history)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Counted after the commit, so the figures are those the windows will read.
    std::printf("games %lld, history rows %lld, store %ju bytes\n", count("SELECT count(DISTINCT game) FROM history"),
                count("SELECT count(*) FROM history"), static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
    sqlite3_close(db);
    return 0;
}

int fill(const char* file, int games)
{
    // Starts from an empty file, so `games` is the whole count played.
    std::filesystem::remove(file);
    auto opened = SqliteStore::open(file);
    if (opened.problem) {
        std::fprintf(stderr, "records_bench: %s\n", opened.problem->detail.c_str());
        return 1;
    }
    const char* const family[] = {"山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村", "小林", "加藤"};
    const char* const given[] = {"弓子", "一郎", "花", "健太", "美咲", "翔", "由紀", "大輔", "葵", "誠"};
    // The family name cycles with g % 10 and the given name with (g + g / 10) % 10, so 100 games
    // in a row get different pairs. Seeds start at 1, never 0.
    for (int g = 0; g < games; ++g)
        play_game(*opened.store, std::string(family[g % 10]) + given[(g + g / 10) % 10],
                  static_cast<std::uint64_t>(g + 1));
    // Destroys the store before grow opens the same file through sqlite directly.
    opened.store.reset();
    return grow(file, games);
}

// The process's resident memory, in MiB.
double resident_mib()
{
    long pages = 0, resident = 0;
    // The second field of statm is the resident size in pages. It is multiplied by the page size
    // below. A failed read leaves 0.
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The most resident memory since the last reset_peak(), in MiB.
double peak_mib()
{
    double peak = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                peak = std::atof(line + 6) / 1024.0;
        std::fclose(f);
    }
    return peak;
}

void reset_peak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        // On Linux, writing 5 to clear_refs resets the peak that VmHWM reports to the current
        // resident size.
        std::fputs("5", f);
        std::fclose(f);
    }
}

struct Opened {
    double ms = -1;     // from `make` being called to the first paint having been flushed
    double added = 0;   // resident memory the open window holds, in MiB, over what was before
    double peak = 0;    // the most resident memory while it opened, over what was before
};

// Opens the window `make` gives, waits for its first paint, and closes it again.
Opened open_and_paint(const std::function<QWidget*()>& make)
{
    Opened result;
    // Measured before the peak is reset and before the window exists, so both memory figures are
    // growth over this point.
    const double before = resident_mib();
    reset_peak();
    QElapsedTimer clock;
    clock.start();
    // The clock is already running, so building the window counts toward the time.
    QWidget* window = make();
    QEventLoop loop;
    double painted = -1;
    // Fires once, on the first paint event. It clears on_paint before calling it, so later paints
    // do nothing.
    struct Watch : QObject {
        std::function<void()> on_paint;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && on_paint) {
                auto f = std::move(on_paint);
                on_paint = nullptr;
                f();
            }
            return false;
        }
    } watch;
    watch.on_paint = [&] {
        // A zero timer runs after the paint has been handled, so the time includes the paint
        // itself, not just its start.
        QTimer::singleShot(0, &loop, [&] {
            painted = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        });
    };
    window->installEventFilter(&watch);
    window->show();
    // If nothing paints within 30 s, the loop ends anyway and ms stays -1.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    window->removeEventFilter(&watch);
    result.ms = painted;
    result.added = resident_mib() - before;
    result.peak = peak_mib() - before;
    delete window;
    // Lets deferred deletions and other pending events from the closed window run before the next
    // measurement.
    QCoreApplication::processEvents();
    return result;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even count this is the upper of the two middle values. An empty list gives 0.
    return v.empty() ? 0 : v[v.size() / 2];
}

int open_windows(int argc, char** argv, const char* file, int rounds)
{
    // Only this mode builds a QApplication; fill and grow run without one.
    QApplication app(argc, argv);
    load_game_fonts();
    auto opened = SqliteStore::open(file);
    SettingsStore& store = *opened.store;
    auto records = [&](RecordsWindow which) {
        // Each call builds a fresh request and window, the way the main window does.
        return [&store, which]() -> QWidget* {
            // As the main window asks.
            RecordsRequest r;
            r.which = which;
            // The growth window gets the current game's rows up front. The past players window
            // gets callbacks that read a page or a game when asked.
            if (which == RecordsWindow::growth) {
                r.history = store.read_current_game();
            } else {
                r.games = [&store](std::optional<std::int64_t> older_than, std::size_t most) {
                    return store.read_games(older_than, most);
                };
                r.game_rows = [&store](std::int64_t game) { return store.read_game(game); };
            }
            r.player_name = QStringLiteral("bench");
            r.title_font = game_font(QString::fromUtf8(kBrushFont), 20);
            r.text_font = game_font(QString::fromUtf8(kGothicFont), 10);
            QString error;
            QWidget* w = open_records_window(r, &error);
            if (!w)
                qFatal("cannot load the record windows: %s", qPrintable(error));
            return w;
        };
    };
    const auto bare = []() -> QWidget* {
        auto* w = new QWidget;
        w->resize(900, 640);
        return w;
    };
    {
        // Where the time goes before any window: the store's reads and the core's arithmetic.
        QElapsedTimer t;
        t.start();
        const std::vector<GameSummary> page = store.read_games(std::nullopt, kPastPlayersPage);
        const double first_page = static_cast<double>(t.nsecsElapsed()) / 1e6;
        t.restart();
        std::size_t listed = page.size();
        // Pages onward from the last game id of the previous page. It stops at the first page
        // shorter than kPastPlayersPage. `listed` adds each page's size after it is read.
        for (auto more = page; more.size() == kPastPlayersPage; listed += more.size())
            more = store.read_games(more.back().game, kPastPlayersPage);
        const double rest = static_cast<double>(t.nsecsElapsed()) / 1e6;
        t.restart();
        const History current = store.read_current_game();
        const double rows = static_cast<double>(t.nsecsElapsed()) / 1e6;
        t.restart();
        const GrowthSeries g = growth_series(current.rows);
        const double series = static_cast<double>(t.nsecsElapsed()) / 1e6;
        std::printf("read_games: the first page %.1f ms (%zu games), every later page %.1f ms (%zu games in all); "
                    "read_current_game %.1f ms (%zu rows), growth_series %.1f ms (%zu weeks)\n", first_page,
                    page.size(), rest, listed, rows, current.rows.size(), series, g.weeks.size());
    }
    // Indexed like makers and names: 0 is the bare window, 1 growth, 2 past players.
    std::vector<double> times[3], added[3], peaks[3];
    const std::function<QWidget*()> makers[3] = {bare, records(RecordsWindow::growth),
                                                 records(RecordsWindow::past_players)};
    const char* const names[3] = {"bare window", "成長の記録", "先輩たちの記録"};
    // Round 0 is printed on its own and kept out of the medians. It includes first-time costs such
    // as loading the chart library.
    for (int round = 0; round <= rounds; ++round)
        for (int i = 0; i < 3; ++i) {
            const Opened o = open_and_paint(makers[i]);
            if (round == 0) {
                std::printf("first open (library loaded here): %s %.1f ms, +%.1f MiB open, +%.1f MiB at the peak\n",
                            names[i], o.ms, o.added, o.peak);
            } else {
                times[i].push_back(o.ms);
                added[i].push_back(o.added);
                peaks[i].push_back(o.peak);
            }
        }
    // main passes at least 1 for rounds, so every vector holds at least one value here.
    const auto most = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    for (int i = 0; i < 3; ++i)
        std::printf("median of %d: %s %.1f ms (max %.1f), +%.1f MiB resident while open (max %.1f), "
                    "+%.1f MiB at the peak (max %.1f)\n", rounds, names[i], median(times[i]), most(times[i]),
                    median(added[i]), most(added[i]), median(peaks[i]), most(peaks[i]));
    std::printf("resident at the end %.1f MiB\n", resident_mib());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "fill") == 0)
        return fill(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "grow") == 0)
        return grow(argv[2], std::atoi(argv[3]));
    // A rounds argument below 1, or one that is not a number, still gives one measured round.
    if (argc == 4 && std::strcmp(argv[1], "open") == 0)
        return open_windows(argc, argv, argv[2], std::max(1, std::atoi(argv[3])));
    // Any other argument count or mode prints the usage and exits with 2.
    std::fprintf(stderr, "usage: records_bench fill FILE GAMES | grow FILE GAMES | open FILE ROUNDS\n");
    return 2;
}
