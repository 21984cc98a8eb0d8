// Whole games to graduation, played by a bot through the rules the main window calls,
// with the game's invariants checked after every event.
#include "testing/fakes.h"
#include "testing/play_helpers.h"

#include "rules/animation.h"
#include "rules/shooting.h"
#include "rules/training_turn.h"
#include "savedata/save_data.h"
#include "savedata/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The number of seeded games the regular run plays, one per seed from 1 upward. The closing check
// that examinations exceed the game count relies on each game averaging more than one examination.
constexpr int kGames = 300;
// play() throws a GameFault naming the calendar as soon as turn 1001 would start, so a game that
// never graduates fails instead of hanging.
constexpr int kMaxTurns = 1000;         // 180 weeks make three years; accidents in March add one
// Bounds both the ticks delivered under one notice and the ticks counted in one turn, since ticks
// under notices add to the same m_ticks.
constexpr int kMaxTicksPerTurn = 7;     // the longest animation, 筋力 and 射法八節
// The shooting loop requires the press count to be below this before each shot, so a shot still
// armed after two presses fails the game.
constexpr int kMaxPressesPerTurn = 2;   // the examination
// after_event expects the store's log to grow by exactly this many values per save: two saves in
// one event grow it by 32 and fail.
constexpr std::size_t kValuesPerSave = 16;

// A type of its own, so the test catches only broken invariants; any other exception leaves the
// test unhandled.
struct GameFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The rules' chance: one engine per game, so a failing game replays from its seed.
// Reseeding keeps the sequence going instead of reading the clock.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    // Keeps the top 53 bits of a 64-bit draw and scales them by 2^-53, giving a double in [0, 1);
    // the largest draw gives (2^53 - 1) / 2^53, still below 1.
    double rnd() override
    {
        ++calls;
        return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
    }
    void randomize() override { ++calls; }
    // Counts rnd and randomize alike, so press_locked_button can tell that the rules asked for no
    // chance at all.
    long calls = 0;

private:
    std::mt19937_64 m_engine;
};

// The recording view, reading the target picture in place and keeping the drawn crosses
// apart: a whole game shows the target hundreds of times, and copying it each time would
// cost more than the game itself.
class GameView final : public FakeView {
public:
    // Only the scene named "pmatomae" reads the target picture; any other scene reads as one flat
    // colour. Each change of scene discards the crosses drawn before it.
    void show_scene(std::string_view set, int frame) override
    {
        scene = std::string(set);
        this->frame = frame;
        m_target = scene == "pmatomae" ? &play::target_picture() : nullptr;
        m_drawn.clear();
        events.push_back("scene " + scene + " " + std::to_string(frame));
    }
    // Pixels outside the scene read as a fixed colour. Drawn crosses are searched newest first, so
    // a later line over the same pixel wins over an earlier one, and both win over the picture.
    Rgb scene_pixel(int x, int y) override
    {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            return Rgb{1, 2, 3};
        // Row-major index, matching the index scene_line stores for each drawn pixel.
        const int at = y * kWidth + x;
        for (auto d = m_drawn.rbegin(); d != m_drawn.rend(); ++d)
            if (d->first == at)
                return d->second;
        return m_target ? (*m_target)[static_cast<std::size_t>(at)] : Rgb{120, 80, 30};
    }
    // Steps along the longer axis with integer division. From (0,0) to (4,2): steps is 4 and the
    // points are (0,0), (1,0), (2,1), (3,1), (4,2). A zero-length line gives one point. Off-scene
    // points are dropped, but the line is still recorded in lines.
    void scene_line(int x1, int y1, int x2, int y2, Rgb colour) override
    {
        lines.push_back({x1, y1, x2, y2});
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= steps; ++i) {
            const int x = x1 + (steps ? (x2 - x1) * i / steps : 0);
            const int y = y1 + (steps ? (y2 - y1) * i / steps : 0);
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                m_drawn.emplace_back(y * kWidth + x, colour);
        }
    }

private:
    const std::vector<Rgb>* m_target = nullptr;
    // Pixel index and colour in drawing order. Duplicates are kept; scene_pixel takes the last
    // one.
    std::vector<std::pair<int, Rgb>> m_drawn;
};

// One tally is shared by every game of the test; it feeds the printed summary and the coverage
// expectations at the end.
struct Tally {
    int games = 0, turns = 0, events = 0, accidents = 0, examinations = 0, dan_ranks = 0, failed_exams = 0;
    int practice_shots = 0, hits = 0, lucky_hits = 0, strength_capped = 0, empty_menu = 0, unknown_practice = 0;
    int ended_behind_notice = 0, max_turns = 0;
};

// Plays one game through the rules' handlers with its own state, view, chance and store, calling
// after_event after every handler call.
class Game {
public:
    // The rules draw from m_random and the bot draws from m_bot; both are seeded from the game's
    // seed, so the bot's own draws never consume the rules' sequence.
    Game(std::uint64_t seed, Tally& tally)
        : m_random(seed), m_bot(seed * 0x9E3779B97F4A7C15ull + 1), m_tally(tally),
          m_timers_in_notices(seed % 2 == 1)
    {
        // Set before continue_strong_player, because that method saves the music setting with the
        // record.
        m_view.music = seed % 3 != 0;
        if (seed % 4 == 0)
            continue_strong_player(seed);
        else
            load_into(m_s, new_game_record("部員" + std::to_string(seed)));
        // Fills every shown value from the loaded state, so the first after_event finds the screen
        // matching the state.
        open_window();
        // Every notice the rules raise runs during_notice. The lambda holds this, so the Game must
        // stay where it was built.
        m_view.on_notice = [this](const Notice&) { during_notice(); };
    }

    // Turns are counted from 1 until the view reports the end.
    void play()
    {
        for (int turn = 1; !m_view.ended; ++turn) {
            if (turn > kMaxTurns)
                fail("no graduation within the bound of turns");
            play_turn();
            ++m_tally.turns;
            m_tally.max_turns = std::max(m_tally.max_turns, turn);
        }
        // Counted only when play returns normally, so the test's final count of games falls short
        // whenever a game threw.
        ++m_tally.games;
    }

private:
    // A quarter of the games continue a saved senior close to the strength cap, so the
    // cap and the 段 ranks come up as often as the early game does.
    void continue_strong_player(std::uint64_t seed)
    {
        // Strength is 1950..1999, month 4..12, week 1..5 and year 1..3; rank 1 of 段 lies inside
        // after_event's rank table.
        MainState saved;
        saved.myname = "先輩" + std::to_string(seed);
        saved.kinnryoku = 1950 + pick(50);
        saved.kata = 600 + pick(2500);
        saved.un = 50;
        saved.tukare = pick(100);
        saved.honnsuu = 100;
        saved.tekityuu = 40;
        saved.tuki = static_cast<std::int16_t>(4 + pick(9));
        saved.hiduke = static_cast<std::int16_t>(1 + pick(5));
        saved.gakunenn = static_cast<std::int16_t>(1 + pick(3));
        saved.gomuyumi = saved.makiwara = saved.matomae = true;
        saved.imadannkyuu = 1;
        saved.syougou = "段";
        save_record(saved, m_view.music, m_store);
        // Marks this save as already seen, so after_event does not count it as a save made in an
        // event. m_history_rows stays 0, so this save must add no history row.
        m_saved_values = m_store.log.size();
        load_into(m_s, load_record(m_store));
    }

    // What the main window does when it opens with its player.
    void open_window()
    {
        show_rank(m_s, m_view);
        set_kinnryoku(m_s, m_view, m_s.kinnryoku);
        set_kata(m_s, m_view, m_s.kata);
        set_un(m_s, m_view, m_s.un);
        set_tukare(m_s, m_view, m_s.tukare);
        m_view.show_scene("houkago", 0);
        show_calendar(m_s, m_view);
        // Moves the sight strip off the scene; x 7000 is one of the two positions the end of each
        // turn accepts as hidden.
        m_view.sight_left(7000);
        // Only unlocked practices join the menu that choose_practice draws from.
        if (m_s.gomuyumi)
            m_view.add_practice(kGomuyumi);
        if (m_s.makiwara)
            m_view.add_practice(kMakiwara);
        if (m_s.matomae)
            m_view.add_practice(kMatomae);
        show_hits(m_s, m_view);
    }

    // The message carries the calendar, the chosen practice and the whole state, so a failing seed
    // can be read without a rerun.
    [[noreturn]] void fail(const std::string& why) const
    {
        std::ostringstream o;
        o << why << " (turn on " << m_s.gakunenn << "年" << m_s.tuki << "月" << m_s.hiduke << "週, practice "
          << m_view.practice << ", state " << play::state_text(m_s) << ")";
        throw GameFault(o.str());
    }
    void require(bool ok, const char* what) const
    {
        if (!ok)
            fail(what);
    }

    double uniform() { return std::uniform_real_distribution<double>(0, 1)(m_bot); }
    // Draws from 0 to n - 1; n must be at least 1. move_over_strip returns early before it could
    // pass 0.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_bot); }

    // The platform may deliver timer ticks while a notice is open; half the games do.
    void during_notice()
    {
        // The calendar is checked under every notice, even in games that deliver no ticks there.
        require(m_s.tuki >= 1 && m_s.tuki <= 13 && m_s.hiduke >= 1 && m_s.hiduke <= 5,
                "calendar out of range under a notice");
        if (!m_timers_in_notices)
            return;
        // At most seven ticks, stopping once the animation timer's interval is 0. These ticks
        // count towards the turn's bound through m_ticks.
        for (int i = 0; i < kMaxTicksPerTurn && m_view.interval > 0; ++i) {
            animation_tick(m_s, m_view);
            ++m_ticks;
            // Counts a tick after which the button is no longer locked, meaning the animation
            // finished while the notice was still open.
            if (!m_s.renshuutyuu)
                ++m_tally.ended_behind_notice;
        }
        // One sight tick follows, whether or not any animation tick ran.
        sight_tick(m_s, m_view);
    }

    void check_shown(Shown field, const std::string& expected, const char* what) const
    {
        // A field never shown fails just as a wrong value does.
        const auto shown = m_view.screen.find(field);
        if (shown == m_view.screen.end() || shown->second != expected)
            fail(std::string("shown ") + what + " is " + m_view.value(field) + ", the state holds " + expected);
    }

    // The invariants that hold between any two events.
    void after_event()
    {
        ++m_tally.events;
        // After the end nothing is checked: the graduation state has year 4, which the range check
        // would reject; finish_game checks it instead.
        if (m_view.ended)
            return;
        require(m_s.tuki >= 1 && m_s.tuki <= 13, "month out of 1..13");
        require(m_s.hiduke >= 1 && m_s.hiduke <= 5, "week out of 1..5");
        require(m_s.gakunenn >= 1 && m_s.gakunenn <= 3, "school year out of 1..3");
        require(m_s.kinnryoku <= 2000, "strength above 2000");
        // Checked only while m_clamped holds: after an accident the values may be negative until
        // an ordinary turn clamps them.
        if (m_clamped)
            require(m_s.kinnryoku >= 0 && m_s.kata >= 0, "strength or form below 0 after a clamp");
        require(m_s.tekityuu >= 0 && m_s.tekityuu <= m_s.honnsuu, "more hits than arrows");
        // An armed shot needs the locked button, the target scene and the crosshair; a released
        // button needs nothing armed and the normal cursor.
        const bool armed = m_s.matomaetyuu || m_s.sinsatyuu;
        if (armed)
            require(m_s.renshuutyuu && m_view.scene == "pmatomae" && m_view.cursor == SceneCursor::crosshair,
                    "an armed shot without the target, the crosshair or the locked button");
        if (!m_s.renshuutyuu)
            require(!armed && m_view.cursor == SceneCursor::normal, "released button with a shot still armed");
        // 級 allows 0..3 and 段 allows 1..3; any other unit fails.
        const bool kyu = m_s.syougou == "級", dan = m_s.syougou == "段";
        require((kyu && m_s.imadannkyuu >= 0 && m_s.imadannkyuu <= 3) || (dan && m_s.imadannkyuu >= 1 && m_s.imadannkyuu <= 3),
                "a rank that is not on the table");

        // Every change of a shown value reached its control.
        check_shown(Shown::kinnryoku, fmt_number(m_s.kinnryoku), "strength");
        check_shown(Shown::kata, fmt_number(m_s.kata), "form");
        check_shown(Shown::un, fmt_number(m_s.un), "luck");
        check_shown(Shown::tukare, fmt_number(m_s.tukare), "fatigue");
        check_shown(Shown::tekityuu, fmt_number(m_s.tekityuu), "hits");
        check_shown(Shown::tekityuuritu, hit_rate_text(m_s.tekityuu, m_s.honnsuu), "hit rate");
        check_shown(Shown::tuki, fmt_number(m_s.tuki), "month");
        check_shown(Shown::hiduke, fmt_number(m_s.hiduke), "week");
        check_shown(Shown::gakunenn, fmt_number(m_s.gakunenn), "year");
        check_shown(Shown::imadannkyuu, fmt_number(m_s.imadannkyuu), "rank");
        check_shown(Shown::syougou, m_s.syougou, "rank unit");

        // A save loads back as the state it was taken from.
        if (m_store.log.size() != m_saved_values) {
            require(m_store.log.size() - m_saved_values == kValuesPerSave, "not exactly one save in one event");
            m_saved_values = m_store.log.size();
            ++m_saves_this_turn;
            // The whole record is compared, so a save that loses or mixes any one field fails
            // here.
            require(load_record(m_store) == record_of(m_s), "the saved record loads back different");
            require(load_music_setting(m_store) == m_view.music, "the saved music setting differs");
            // Each save brings its history row, holding the values just saved.
            const auto& rows = m_store.history_rows();
            // The expected row count is raised before the comparison. Since seq must equal the row
            // count, seq runs 1, 2, 3 with the saves; game must be 1, since each store holds a
            // single game.
            require(rows.size() == ++m_history_rows, "a save without exactly one history row");
            const HistoryRow& r = rows.back();
            require(r.kinnryoku == m_s.kinnryoku && r.kata == m_s.kata && r.un == m_s.un && r.tukare == m_s.tukare
                        && r.year == m_s.gakunenn && r.month == m_s.tuki && r.week == m_s.hiduke
                        && r.arrows == m_s.honnsuu && r.hits == m_s.tekityuu && r.rank_number == m_s.imadannkyuu
                        && r.rank_unit == m_s.syougou && r.name == m_s.myname && r.game == 1
                        && r.seq == static_cast<std::int64_t>(rows.size()),
                    "the history row differs from the save");
        }
    }

    // A press of the training button while it is locked must change nothing at all.
    void press_locked_button()
    {
        // The state text, event count, chance calls and store log are snapshotted; the locked
        // press must leave all four as they were.
        const std::string before = play::state_text(m_s);
        const auto events = m_view.events.size();
        const long calls = m_random.calls;
        const auto values = m_store.log.size();
        training_turn(m_s, m_view, m_random, m_store);
        require(play::state_text(m_s) == before && m_view.events.size() == events && m_random.calls == calls
                    && m_store.log.size() == values,
                "the locked training button did something");
        after_event();
    }

    std::string choose_practice()
    {
        // Of all turns, 2% choose an empty practice and 1% a name the rules do not offer. The rest
        // pick uniformly from the three fixed practices plus whatever the view's menu holds.
        const double r = uniform();
        if (r < 0.02) {
            ++m_tally.empty_menu;
            return "";
        }
        if (r < 0.03) {
            ++m_tally.unknown_practice;
            return "素振り";
        }
        std::vector<std::string> menu{kSabori, kSyahouHassetu, kKinnryokuToreninngu};
        menu.insert(menu.end(), m_view.menu.begin(), m_view.menu.end());
        return menu[static_cast<std::size_t>(pick(static_cast<int>(menu.size())))];
    }

    std::string choose_intensity()
    {
        static const char* const texts[] = {"軽めに", "普通に", "きつめに"};
        // 3% of turns ask for an intensity outside the three offered texts.
        return uniform() < 0.03 ? "全力で" : texts[pick(3)];
    }

    void play_turn()
    {
        // Events, notices, ticks and saves are all per turn, and the checks below rely on them
        // starting from zero.
        m_view.events.clear();
        m_view.notices.clear();
        m_ticks = 0;
        m_saves_this_turn = 0;
        m_view.practice = choose_practice();
        m_view.intensity = choose_intensity();
        // Compared at the end to prove that the turn changed the record, and handed to finish_game
        // as the state the graduation must not have saved over.
        const ClubRecord before = record_of(m_s);
        const auto saved_before = m_store.log.size();

        training_turn(m_s, m_view, m_random, m_store);
        // The events were cleared at the start of the turn, so the timer set to 1000 must have
        // been started by this turn.
        const bool accident = m_s.renshuu == "事故"
                           && std::find(m_view.events.begin(), m_view.events.end(), "interval 1000") != m_view.events.end();
        // Read right after training_turn, before any shot clears the flags.
        const bool examination = m_s.sinsatyuu;
        const bool target_practice = m_s.matomaetyuu && !examination;
        if (accident) {
            ++m_tally.accidents;
            m_clamped = false;  // the accident takes 50 without a clamp
        }
        after_event();
        // Only an ordinary turn that did not end re-arms the clamp check. An accident clears it,
        // while examination and target-practice turns leave it as it was.
        if (!m_view.ended && !accident && !examination && !target_practice && !m_view.practice.empty())
            m_clamped = true;  // an ordinary turn ran its clamping tail

        // An empty choice must end with its notice and start nothing: no lock and no save. The
        // turn returns before the shot and animation loops.
        if (m_view.practice.empty() && !m_view.ended) {
            require(!m_view.notices.empty() && m_view.notices.back().notice.text == "何も選択されてません。",
                    "an empty practice menu without its notice");
            require(!m_s.renshuutyuu && m_store.log.size() == saved_before, "an empty practice menu started a turn");
            return;
        }

        if (examination)
            ++m_tally.examinations;
        // Shoots until nothing is armed; an examination may take a second press.
        for (int presses = 0; (m_s.matomaetyuu || m_s.sinsatyuu) && !m_view.ended; ++presses) {
            require(presses < kMaxPressesPerTurn, "a shot stays armed after its presses");
            aim_and_shoot(examination);
        }

        // Ticks the animation until the button is released; one tick in twenty is preceded by a
        // press on the locked button, and each tick is checked as an event.
        while (m_s.renshuutyuu && !m_view.ended) {
            require(m_view.interval > 0, "the button stays locked with the animation timer stopped");
            if (uniform() < 0.05)
                press_locked_button();
            animation_tick(m_s, m_view);
            ++m_ticks;
            after_event();
            require(m_ticks <= kMaxTicksPerTurn, "the animation did not release the button in time");
        }

        if (m_view.ended) {
            finish_game(before, saved_before);
            return;
        }
        require(m_view.interval == 0, "the animation timer still runs after the turn");
        require(m_view.scene == "houkago", "the turn did not end on the idle picture");
        // Either coordinate at its off-scene value counts as the strip being hidden.
        require(m_view.sight_x == 7000 || m_view.sight_y == 10000, "the sight strip was left in the scene");
        require(m_saves_this_turn == 1, "a finished turn did not save exactly once");
        // A finished turn must change the record at least through the calendar or the values.
        require(record_of(m_s) != before, "a finished turn left the record as it was");
        if (m_s.kinnryoku == 2000)
            ++m_tally.strength_capped;
    }

    void aim_and_shoot(bool examination)
    {
        // Zero to three aim moves.
        const int moves = pick(4);  // sometimes none: the arrow flies where the aim last was
        for (int i = 0; i < moves; ++i) {
            // (u - 0.5) * 2 lies in [-1, 1), so x lands in 164..214 and y in 113..163 around the
            // target. The clamp keeps both inside the scene bounds that move_over_strip also uses.
            const int x = std::clamp(static_cast<int>(std::lround(189 + 25 * (uniform() - 0.5) * 2)), 0, 395);
            const int y = std::clamp(static_cast<int>(std::lround(138 + 25 * (uniform() - 0.5) * 2)), 0, 195);
            scene_mouse_move(m_s, m_random, x, y);
            after_event();
            sight_tick(m_s, m_view);
            after_event();
        }
        if (uniform() < 0.2)
            move_over_strip();
        if (uniform() < 0.05)
            press_locked_button();

        // Taken before the shot changes the flags: in an examination, a target flag already
        // cleared means this is the second press.
        const bool second_exam_press = examination && !m_s.matomaetyuu;
        const auto notices = m_view.notices.size();
        const std::int32_t hits = m_s.tekityuu;
        shoot(m_s, m_view, m_random, m_store);
        after_event();
        if (m_view.ended)
            return;
        require(m_view.notices.size() > notices, "a shot without its notice");
        // The first notice raised by this shot carries the verdict.
        const std::string& verdict = m_view.notices[notices].notice.text;
        // A rise in hits counts as a plain hit under the verdict "的中" and as a lucky hit under any
        // other verdict.
        if (m_s.tekityuu > hits)
            ++(verdict == "的中" ? m_tally.hits : m_tally.lucky_hits);
        if (!examination)
            ++m_tally.practice_shots;
        if (second_exam_press)
            check_grade(notices);
    }

    // Where the strip covers part of the scene, the mouse goes onto it.
    void move_over_strip()
    {
        // The strip spans 0..35 by 0..427 in its own coordinates and is intersected with the
        // scene's 0..395 by 0..195. With left 380 and top -100, x runs 0..15 and y runs 100..295;
        // with left 7000, x_to is negative and nothing happens.
        const int left = m_view.sight_x, top = m_view.sight_y;
        const int x_from = std::max(0, -left), x_to = std::min(35, 395 - left);
        const int y_from = std::max(0, -top), y_to = std::min(427, 195 - top);
        if (x_from > x_to || y_from > y_to)
            return;
        sight_mouse_move(m_s, m_view, x_from + pick(x_to - x_from + 1), y_from + pick(y_to - y_from + 1));
        after_event();
        sight_tick(m_s, m_view);
        after_event();
    }

    // Searches from this press's first notice for the announcement, and the notice right after it
    // must carry the result title.
    void check_grade(std::size_t first_notice)
    {
        const auto& n = m_view.notices;
        auto announce = std::find_if(n.begin() + static_cast<std::ptrdiff_t>(first_notice), n.end(),
                                     [](const SeenNotice& seen) { return seen.notice.text == "結果発表です。"; });
        require(announce != n.end() && announce + 1 != n.end() && (announce + 1)->notice.title == "結果発表",
                "an examination without its announcement and result");
        if (m_s.sinsatenn <= 0)
            ++m_tally.failed_exams;
        // Counts the rank unit after the examination, so seniors who started at 段 are counted as
        // well.
        if (m_s.syougou == "段")
            ++m_tally.dan_ranks;
        require(m_s.hiduke == 2, "the examination did not move to week 2");
    }

    void finish_game(const ClubRecord& before, std::size_t saved_before)
    {
        // The graduating turn must leave the calendar at year 4, April, week 1.
        require(m_s.gakunenn == 4 && m_s.tuki == 4 && m_s.hiduke == 1, "the program ended before graduation");
        require(!m_view.notices.empty()
                    && m_view.notices.back().notice.text == "卒業です。\nここまでプレイしてくれてありがとう。",
                "ended without the graduation notice");
        // The graduating turn writes no record. A game that never saved has no record to compare;
        // otherwise the last save must equal the record from before the turn.
        require(m_store.log.size() == saved_before, "the graduating turn saved");
        require(saved_before == 0 || load_record(m_store) == before, "the save is not the state before graduation");
        const auto& rows = m_store.history_rows();
        // The graduation adds a history row without a record save, so there is one more row than
        // the saves counted.
        require(rows.size() == m_history_rows + 1 && rows.back().kind == TurnKind::graduation
                    && rows.back().year == 4 && rows.back().kinnryoku == m_s.kinnryoku,
                "the graduation is not the history's last row");
    }

    MainState m_s;
    GameView m_view;
    SeededRandom m_random;
    MemoryStore m_store;
    std::mt19937_64 m_bot;
    Tally& m_tally;
    bool m_timers_in_notices;
    bool m_clamped = true;  // a new player starts with 50 and 50
    // Includes the ticks delivered under notices.
    int m_ticks = 0;
    int m_saves_this_turn = 0;
    std::size_t m_saved_values = 0;
    // The number of history rows after_event expects, one per checked save.
    std::size_t m_history_rows = 0;
};

// Plays seeds 1..games and stops after three failed games; each failure names its seed, so the
// game can be replayed exactly.
TEST(WholeGame, BotPlaysToGraduationKeepingEveryInvariant)
{
    // The regular suite plays kGames; the soak script asks for thousands.
    const char* soak = std::getenv("ZANMATO_SOAK_GAMES");
    // A value that is not a number reads as 0 and is raised to one game.
    const int games = soak ? std::max(1, std::atoi(soak)) : kGames;
    Tally tally;
    int failures = 0;
    for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(games) && failures < 3; ++seed) {
        try {
            Game game(seed, tally);
            game.play();
        } catch (const GameFault& fault) {
            ++failures;
            ADD_FAILURE() << "game " << seed << ": " << fault.what();
        }
    }
    // Fails whenever a game threw or the loop stopped early.
    EXPECT_EQ(tally.games, games);
    std::printf("%d games, %d turns (longest %d), %d events; %d accidents, %d examinations (%d 段, %d failed), "
                "%d practice shots, %d hits, %d lucky hits, %d turns ending at strength 2000, "
                "%d empty and %d unknown practices, %d animations ended behind a notice\n",
                tally.games, tally.turns, tally.max_turns, tally.events, tally.accidents, tally.examinations,
                tally.dan_ranks, tally.failed_exams, tally.practice_shots, tally.hits, tally.lucky_hits,
                tally.strength_capped, tally.empty_menu, tally.unknown_practice, tally.ended_behind_notice);

    // The bot must reach the paths it is there to exercise.
    EXPECT_GT(tally.accidents, 0);
    EXPECT_GT(tally.examinations, games);
    EXPECT_GT(tally.dan_ranks, 0);
    EXPECT_GT(tally.hits, 0);
    EXPECT_GT(tally.lucky_hits, 0);
    EXPECT_GT(tally.empty_menu, 0);
    EXPECT_GT(tally.unknown_practice, 0);
    EXPECT_GT(tally.ended_behind_notice, 0);
}

} // namespace
