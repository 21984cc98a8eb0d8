// What the record windows draw, worked out from history rows: the lines of the growth
// chart over the school calendar, its markers and labels, and the past players' table.
#pragma once

#include "record/message.h"
#include "savedata/history.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The chart's x axis: week 1 of April of the first year is 0, the fifth week of March
// of the third year 179; 180 stands for the graduation.
inline constexpr int kSchoolWeeks = 180;
inline constexpr int kGraduationPosition = kSchoolWeeks;

// Where a row stands on the axis; anything out of the calendar is clamped onto it.
int calendar_position(const HistoryRow& row);
// "1年4月" for the month that holds `position`; "卒業" for the graduation. As the sentence
// with its words, for a window to show in the player's language, and as text.
Message month_message(int position);
std::string month_label(int position);
// "1年4月2週"; "卒業" for the graduation.
Message week_message(int position);
std::string week_label(int position);
// The x axis's labels: the first month of every school term (4月, 7月, 10月, 1月) of the
// three years, and the last month, 3年3月, where the calendar ends.
struct AxisTick {
    int x = 0;
    Message label;
    friend bool operator==(const AxisTick&, const AxisTick&) = default;
};
std::vector<AxisTick> calendar_ticks();
// A rank as the records show it: "三級", "一段", or "なし" before the first pass.
Message rank_message(int number, const std::string& unit);
std::string rank_label(int number, const std::string& unit);

struct ChartPoint {
    int x = 0;
    double y = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartMarker {
    int x = 0;
    double y = 0;
    Message label;
    friend bool operator==(const ChartMarker&, const ChartMarker&) = default;
};

// One week's values, for the text shown when the pointer rests on it.
struct WeekValues {
    int x = 0;
    HistoryRow row;
};

struct GrowthSeries {
    std::string name;
    std::vector<ChartPoint> kinnryoku, kata, un, tukare;
    std::vector<ChartPoint> hit_rate;       // percent, from the first arrow on
    std::vector<ChartMarker> accidents;     // on the strength line, where it dropped
    std::vector<ChartMarker> examinations;  // on the form line, labelled with the grade
    std::optional<int> graduation;          // x of the graduation
    std::vector<WeekValues> weeks;          // by x, one per week that has a row
    double y_min = 0;
    double y_max = 100;
};

// The chart of one game from its rows, oldest first. A week seen more than once (a year
// lived again, or rows added by hand) shows its latest row; values are clamped to a
// range a chart can draw.
GrowthSeries growth_series(const std::vector<HistoryRow>& rows);

// The text for a week under the pointer: calendar, the four abilities, hits; a line each.
std::vector<Message> week_lines(const WeekValues& week);
std::string week_text(const WeekValues& week);

struct PastPlayer {
    std::int64_t game = 0;
    std::string name;
    Message first_week, last_week;
    Message rank;
    bool graduated = false;
    std::optional<std::int32_t> best_score;
    std::int32_t hits = 0, arrows = 0;
};

// One line per game, in the order given (the store gives the newest game first).
std::vector<PastPlayer> past_players(const std::vector<GameSummary>& games);
// One line per game in the history, newest game first.
std::vector<PastPlayer> past_players(const History& history);
