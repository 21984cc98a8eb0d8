// The record windows' benchmark, run by hand (scripts/records-bench.sh): fills a store with
// whole games played by a bot through the rules, then opens 成長の記録 and 先輩たちの記録
// and a bare window with nothing added, in turn, timing each from the menu's click to
// its first paint on the screen.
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    double rnd() override { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    void randomize() override {}

private:
    std::mt19937_64 m_engine;
};

// A player who trains every practice open to them, rests when tired, and aims near the
// black at every shot: enough to pass examinations and, now and then, to end in hospital.
void play_game(SettingsStore& store, const std::string& name, std::uint64_t seed)
{
    SeededRandom random(seed);
    std::mt19937_64 bot(seed * 7919);
    FakeView view;
    view.scene_painter = play::paint_target;
    MainState s;
    load_into(s, new_game_record(name));
    store.start_new_game();
    const char* const intensities[] = {kKarumeni, kHutuuni, kKitumeni};
    for (int turn = 0; turn < 1000 && !view.ended; ++turn) {
        s.renshuutyuu = false;  // the animation has run its course
        std::vector<const char*> open = {kSyahouHassetu, kKinnryokuToreninngu};
        if (s.gomuyumi)
            open.push_back(kGomuyumi);
        if (s.makiwara)
            open.push_back(kMakiwara);
        if (s.matomae)
            open.push_back(kMatomae);
        view.practice = s.tukare > 45 + 60 * static_cast<double>(seed % 3) ? kSabori : open[bot() % open.size()];
        view.intensity = intensities[bot() % 3];
        training_turn(s, view, random, store);
        for (int shot = 0; shot < 4 && (s.matomaetyuu || s.sinsatyuu) && !view.ended; ++shot) {
            s.neraix = play::kBlackCentre.x + static_cast<int>(bot() % 91) - 45;
            s.neraiy = play::kBlackCentre.y + static_cast<int>(bot() % 91) - 45;
            shoot(s, view, random, store);
        }
        view.events.clear();
        view.notices.clear();
    }
}

int fill(const char* file, int games)
{
    std::filesystem::remove(file);
    auto opened = SqliteStore::open(file);
    if (opened.problem) {
        std::fprintf(stderr, "records_bench: %s\n", opened.problem->detail.c_str());
        return 1;
    }
    const char* const family[] = {"山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村", "小林", "加藤"};
    const char* const given[] = {"弓子", "一郎", "花", "健太", "美咲", "翔", "由紀", "大輔", "葵", "誠"};
    for (int g = 0; g < games; ++g)
        play_game(*opened.store, std::string(family[g % 10]) + given[(g + g / 10) % 10],
                  static_cast<std::uint64_t>(g + 1));
    const History h = opened.store->read_history();
    opened.store.reset();
    std::printf("games %d, history rows %zu, store %ju bytes\n", games, h.rows.size(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
    return 0;
}

// Milliseconds from `make` being called to the window's first paint having been flushed.
double time_to_painted(const std::function<QWidget*()>& make)
{
    QElapsedTimer clock;
    clock.start();
    QWidget* window = make();
    QEventLoop loop;
    double painted = -1;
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
        QTimer::singleShot(0, &loop, [&] {
            painted = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        });
    };
    window->installEventFilter(&watch);
    window->show();
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    window->removeEventFilter(&watch);
    delete window;
    QCoreApplication::processEvents();
    return painted;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int open_windows(int argc, char** argv, const char* file, int rounds)
{
    QApplication app(argc, argv);
    load_game_fonts();
    auto opened = SqliteStore::open(file);
    SettingsStore& store = *opened.store;
    auto records = [&](RecordsWindow which) {
        return [&store, which]() -> QWidget* {
            RecordsRequest r;
            r.which = which;
            r.history = which == RecordsWindow::growth ? store.read_current_game() : store.read_history();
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
        // Where the time goes before any window: the store's read and the core's arithmetic.
        QElapsedTimer t;
        t.start();
        const History h = store.read_history();
        const double read = static_cast<double>(t.nsecsElapsed()) / 1e6;
        t.restart();
        store.read_history();
        const double again = static_cast<double>(t.nsecsElapsed()) / 1e6;
        std::printf("read_history again %.1f ms\n", again);
        t.restart();
        const std::vector<PastPlayer> players = past_players(h);
        const double table = static_cast<double>(t.nsecsElapsed()) / 1e6;
        t.restart();
        const GrowthSeries g = growth_series(rows_of_game(h, h.current_game.value_or(0)));
        const double series = static_cast<double>(t.nsecsElapsed()) / 1e6;
        std::printf("read_history %.1f ms (%zu rows), past_players %.1f ms (%zu games), growth_series %.1f ms "
                    "(%zu weeks)\n", read, h.rows.size(), table, players.size(), series, g.weeks.size());
    }
    std::vector<double> times[3];
    const std::function<QWidget*()> makers[3] = {bare, records(RecordsWindow::growth),
                                                 records(RecordsWindow::past_players)};
    const char* const names[3] = {"bare window", "成長の記録", "先輩たちの記録"};
    for (int round = 0; round <= rounds; ++round)
        for (int i = 0; i < 3; ++i) {
            const double ms = time_to_painted(makers[i]);
            if (round == 0)
                std::printf("first open (library loaded here): %s %.1f ms\n", names[i], ms);
            else
                times[i].push_back(ms);
        }
    for (int i = 0; i < 3; ++i)
        std::printf("median of %d: %s %.1f ms (max %.1f)\n", rounds, names[i], median(times[i]),
                    *std::max_element(times[i].begin(), times[i].end()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "fill") == 0)
        return fill(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "open") == 0)
        return open_windows(argc, argv, argv[2], std::max(1, std::atoi(argv[3])));
    std::fprintf(stderr, "usage: records_bench fill FILE GAMES | open FILE ROUNDS\n");
    return 2;
}
