// The history as the rules write it, and the chart and table worked out from it.
#include "testing/fakes.h"
#include "testing/play_helpers.h"

#include "record/name_text.h"
#include "rules/shooting.h"
#include "rules/training_turn.h"
#include "rules/turn_save.h"
#include "savedata/growth_series.h"
#include "savedata/save_data.h"
#include "savedata/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(GrowthCalendar, PositionsAndLabels)
{
    struct {
        int year, month, week;
        TurnKind kind;
        int position;
        const char* label;
    } const cases[] = {
        {1, 4, 1, TurnKind::practice, 0, "1年4月1週"},
        {1, 13, 1, TurnKind::practice, 45, "1年1月1週"},  // the January a December leaves
        {1, 1, 1, TurnKind::practice, 45, "1年1月1週"},
        {2, 12, 3, TurnKind::practice, 102, "2年12月3週"},
        {3, 3, 5, TurnKind::practice, 179, "3年3月5週"},
        {9, 99, -3, TurnKind::accident, 160, "3年12月1週"},  // edited by hand: clamped
        {-5, 0, 9, TurnKind::practice, 49, "1年1月5週"},
        {4, 4, 1, TurnKind::graduation, 180, "卒業"},
    };
    for (const auto& c : cases) {
        HistoryRow row;
        row.year = c.year;
        row.month = c.month;
        row.week = c.week;
        row.kind = c.kind;
        EXPECT_EQ(calendar_position(row), c.position) << c.label;
        EXPECT_EQ(week_label(c.position), c.label);
    }
    EXPECT_EQ(month_label(179), "3年3月");
    // The axis runs 1年4月 ... 3年3月, each label on the first week of its month.
    const std::vector<AxisTick> ticks = calendar_ticks();
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks.front(), (AxisTick{0, "1年4月"}));
    EXPECT_EQ(ticks.back(), (AxisTick{175, "3年3月"}));
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].x % 5, 0) << ticks[i].label.text();
        EXPECT_EQ(week_label(ticks[i].x), ticks[i].label.text() + "1週");
        if (i > 0) {
            EXPECT_GT(ticks[i].x, ticks[i - 1].x) << ticks[i].label.text();
        }
    }
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), AxisTick{60, "2年4月"}), ticks.end());
    EXPECT_EQ(rank_label(0, "級"), "なし");
    EXPECT_EQ(rank_label(3, "級"), "三級");
    EXPECT_EQ(rank_label(1, "段"), "一段");
}

// A short game through the rules: a practice, an accident, an examination passed with two
// hits, then the last week of the third year and the graduation.
struct ScriptedGame {
    MainState s;
    FakeView view;
    ScriptedRandom random;
    MemoryStore store;
    std::vector<MainState> after;  // the state after each recorded turn

    ScriptedGame()
    {
        s.myname = "記録係";
        s.kinnryoku = 200;
        s.kata = 200;
        s.un = 0;
        s.matomae = true;
        view.scene_painter = play::paint_target;
        view.intensity = "普通に";
    }
    void turn(const char* practice, std::initializer_list<double> draws)
    {
        s.renshuutyuu = false;  // the animation has released the button
        view.practice = practice;
        random.draws = draws;
        training_turn(s, view, random, store);
    }
    void play()
    {
        turn(kSyahouHassetu, {0.5, 0.0});  // no accident, no luck
        after.push_back(s);
        turn(kSyahouHassetu, {0.0});       // threshold 0 under fatigue 6: the accident
        after.push_back(s);
        s.tuki = 6;
        s.hiduke = 1;
        turn(kSyahouHassetu, {0.5});       // the examination day
        for (const play::Point at : {play::kBlackCentre, play::kWhiteRing}) {
            s.neraix = at.x;  // two places: the first arrow's red cross covers its own
            s.neraiy = at.y;
            shoot(s, view, random, store);
        }
        after.push_back(s);
        s.tuki = 3;
        s.hiduke = 5;
        s.gakunenn = 3;
        turn(kSabori, {0.5, 0.0});
        after.push_back(s);
    }
};

TEST(GrowthSeriesOfAGame, AccidentExaminationAndGraduationGiveTheirPointsAndMarkers)
{
    ScriptedGame g;
    g.play();
    ASSERT_TRUE(g.view.ended);
    const History history = g.store.read_history();
    ASSERT_EQ(history.rows.size(), 4u);
    const TurnKind kinds[] = {TurnKind::practice, TurnKind::accident, TurnKind::examination, TurnKind::graduation};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(history.rows[i].kind, kinds[i]);
        EXPECT_EQ(history.rows[i].game, 1);
        EXPECT_EQ(history.rows[i].seq, static_cast<std::int64_t>(i + 1));
    }
    EXPECT_EQ(history.rows[0].practice, kSyahouHassetu);
    EXPECT_EQ(history.rows[0].intensity, 6);
    EXPECT_EQ(history.rows[2].score, g.after[2].sinsatenn);
    // The player record was saved three times, never at the graduation.
    EXPECT_EQ(g.store.log.size(), 3u * 16u);

    const GrowthSeries chart = growth_series(rows_of_game(history, 1));
    EXPECT_EQ(chart.name, "記録係");
    // 1年4月2週, 1年5月2週 (the accident's month), 1年6月2週 (after the examination), 卒業.
    const int xs[] = {1, 6, 11, 180};
    ASSERT_EQ(chart.kinnryoku.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const MainState& s = g.after[i];
        EXPECT_EQ(chart.kinnryoku[i], (ChartPoint{xs[i], s.kinnryoku})) << i;
        EXPECT_EQ(chart.kata[i], (ChartPoint{xs[i], s.kata})) << i;
        EXPECT_EQ(chart.un[i], (ChartPoint{xs[i], s.un})) << i;
        EXPECT_EQ(chart.tukare[i], (ChartPoint{xs[i], s.tukare})) << i;
    }
    EXPECT_EQ(chart.kinnryoku[1].y, 148);  // 200 - 2, then the accident's 50
    EXPECT_EQ(chart.accidents, (std::vector<ChartMarker>{{6, 148, "事故"}}));
    ASSERT_EQ(chart.examinations.size(), 1u);
    EXPECT_EQ(chart.examinations[0].x, 11);
    EXPECT_EQ(chart.examinations[0].y, g.after[2].kata);
    EXPECT_EQ(chart.examinations[0].label.text(), rank_label(g.after[2].imadannkyuu, g.after[2].syougou));
    EXPECT_NE(chart.examinations[0].label.text(), "なし");
    EXPECT_EQ(chart.graduation, 180);
    // Two arrows, two hits: the hit rate starts at the examination.
    EXPECT_EQ(chart.hit_rate, (std::vector<ChartPoint>{{11, 100}, {180, 100}}));
    EXPECT_LE(chart.y_min, 0);
    EXPECT_GE(chart.y_max, g.after[2].kata);
    EXPECT_NE(week_text(chart.weeks[2]).find("段級審査"), std::string::npos);

    // A new player after the graduation: the table lists the new game first.
    g.store.start_new_game();
    MainState next;
    next.myname = "新入部員";
    save_turn(next, g.view, g.store, {TurnKind::practice, kSabori, {}, {}});
    const std::vector<PastPlayer> players = past_players(g.store.read_history());
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, "新入部員");
    EXPECT_FALSE(players[0].graduated);
    EXPECT_FALSE(players[0].best_score);
    const PastPlayer& senior = players[1];
    EXPECT_EQ(senior.game, 1);
    EXPECT_EQ(senior.name, "記録係");
    EXPECT_EQ(senior.first_week.text(), "1年4月2週");
    EXPECT_EQ(senior.last_week.text(), "卒業");
    EXPECT_TRUE(senior.graduated);
    EXPECT_EQ(senior.best_score, g.after[2].sinsatenn);
    EXPECT_EQ(senior.hits, 2);
    EXPECT_EQ(senior.arrows, 2);
    EXPECT_EQ(senior.rank.text(), chart.examinations[0].label.text());
}

// A year lived again (an accident in March leads back to April of the same year): each
// week shows its latest row, and its marker with it, so no marker stands off the lines.
TEST(GrowthSeriesOfAGame, WeekLivedAgainShowsItsLatestRowAndMarker)
{
    auto at = [](int month, int week, double kinnryoku, TurnKind kind) {
        HistoryRow r;
        r.year = 2;
        r.month = month;
        r.week = week;
        r.kinnryoku = kinnryoku;
        r.kata = kinnryoku / 2;
        r.kind = kind;
        r.rank_number = 2;
        r.rank_unit = "級";
        return r;
    };
    const std::vector<HistoryRow> rows = {
        at(5, 1, 200, TurnKind::accident),     // first pass: in hospital
        at(6, 1, 210, TurnKind::examination),  // first pass: examined
        at(3, 5, 300, TurnKind::accident),     // March: back to April
        at(5, 1, 320, TurnKind::practice),     // second pass over both weeks
        at(6, 1, 330, TurnKind::examination),
    };
    const GrowthSeries g = growth_series(rows);
    const int may = calendar_position(rows[0]), june = calendar_position(rows[1]), march = calendar_position(rows[2]);
    EXPECT_EQ(g.kinnryoku, (std::vector<ChartPoint>{{may, 320}, {june, 330}, {march, 300}}));
    EXPECT_EQ(g.accidents, (std::vector<ChartMarker>{{march, 300, "事故"}}));
    EXPECT_EQ(g.examinations, (std::vector<ChartMarker>{{june, 165, "二級"}}));
}

// A save that fails writes no history row either, and the player is told as before.
TEST(GrowthSeriesOfAGame, FailedSaveRecordsNothing)
{
    ScriptedGame g;
    g.store.fail_with = StoreError{StoreError::Kind::disk_full, "full"};
    g.turn(kSyahouHassetu, {0.5, 0.0});
    EXPECT_TRUE(g.store.read_history().rows.empty());
    ASSERT_FALSE(g.view.notices.empty());
    EXPECT_EQ(g.view.notices.back().notice.style, Notice::Style::error);
}

} // namespace

namespace {

// A hand-edited save may hold a name of megabytes: the player record keeps it whole, but the
// history row keeps the name as it is shown, so the store does not grow by it every week.
TEST(GrowthSeriesOfAGame, HistoryKeepsTheNameAsShown)
{
    for (const std::string& name : {std::string("記録係"), std::string(10'000'000, 'a')}) {
        ScriptedGame g;
        g.s.myname = name;
        g.turn(kSyahouHassetu, {0.5, 0.0});
        const auto rows = g.store.read_history().rows;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, shown_name(name));
        EXPECT_LE(rows[0].name.size(), 4 * kNameMax + 3);
        EXPECT_EQ(g.s.myname, name);
    }
}

} // namespace
