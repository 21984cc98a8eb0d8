// The growth chart and the past players' table, from the history rows.
#include "savedata/growth_series.h"

#include "record/club_record.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Far beyond anything a game reaches; a hand-edited 1e300 must not flatten the chart.
constexpr double kValueLimit = 100000;

double drawable(double v)
{
    return std::clamp(v, -kValueLimit, kValueLimit);
}

const char* kanji_digit(int n)
{
    static const char* const digits[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    return n >= 0 && n <= 9 ? digits[n] : nullptr;
}

} // namespace

int calendar_position(const HistoryRow& row)
{
    if (row.kind == TurnKind::graduation)
        return kGraduationPosition;
    // The school year starts in April; month 13 is the January a December leaves behind.
    int month = row.month == 13 ? 1 : row.month;
    month = std::clamp(month, 1, 12);
    const int in_year = (month + 8) % 12;  // April 0 ... March 11
    const int year = std::clamp(row.year, 1, 3);
    const int week = std::clamp(row.week, 1, 5);
    return std::clamp(((year - 1) * 12 + in_year) * 5 + week - 1, 0, kSchoolWeeks - 1);
}

std::string month_label(int position)
{
    if (position >= kGraduationPosition)
        return "卒業";
    position = std::max(position, 0);
    const int month_index = position / 5;
    const int year = month_index / 12 + 1;
    const int month = (month_index % 12 + 3) % 12 + 1;
    return std::to_string(year) + "年" + std::to_string(month) + "月";
}

std::string week_label(int position)
{
    if (position >= kGraduationPosition)
        return "卒業";
    return month_label(position) + std::to_string(std::max(position, 0) % 5 + 1) + "週";
}

std::vector<AxisTick> calendar_ticks()
{
    std::vector<AxisTick> ticks;
    // A term every fifteen weeks; the last term's January stands too near 3年3月 to label.
    for (int x = 0; x < kSchoolWeeks - 15; x += 15)
        ticks.push_back({x, month_label(x)});
    ticks.push_back({kSchoolWeeks - 5, month_label(kSchoolWeeks - 5)});
    return ticks;
}

std::string rank_label(int number, const std::string& unit)
{
    if (number <= 0)
        return "なし";
    const char* digit = kanji_digit(number);
    return (digit ? std::string(digit) : std::to_string(number)) + unit;
}

GrowthSeries growth_series(const std::vector<HistoryRow>& rows)
{
    GrowthSeries g;
    std::map<int, const HistoryRow*> latest;
    for (const HistoryRow& row : rows) {
        const int x = calendar_position(row);
        latest[x] = &row;
        g.name = row.name;
        if (row.kind == TurnKind::graduation)
            g.graduation = x;
    }
    double low = 0, high = 100;
    for (const auto& [x, row] : latest) {
        const double values[] = {drawable(row->kinnryoku), drawable(row->kata), drawable(row->un),
                                 drawable(row->tukare)};
        g.kinnryoku.push_back({x, values[0]});
        g.kata.push_back({x, values[1]});
        g.un.push_back({x, values[2]});
        g.tukare.push_back({x, values[3]});
        for (const double v : values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (row->arrows > 0)
            g.hit_rate.push_back({x, std::clamp(100.0 * row->hits / row->arrows, 0.0, 100.0)});
        g.weeks.push_back({x, *row});
        // Markers go with the week as shown: an accident in a year lived again after a
        // March in hospital would otherwise stand off the lines, at the first pass's values.
        if (row->kind == TurnKind::accident)
            g.accidents.push_back({x, values[0], "事故"});
        else if (row->kind == TurnKind::examination)
            g.examinations.push_back({x, values[1], rank_label(row->rank_number, row->rank_unit)});
    }
    // Round the value axis out to a tidy step so its labels read as whole tens.
    const double step = high - low > 1000 ? 500 : high - low > 200 ? 100 : 20;
    g.y_min = std::floor(low / step) * step;
    g.y_max = std::ceil(high / step) * step;
    return g;
}

std::string week_text(const WeekValues& week)
{
    const HistoryRow& r = week.row;
    std::string text = week_label(week.x) + "\n筋力 " + fmt_number(r.kinnryoku) + "\n型のよさ "
                     + fmt_number(r.kata) + "\n運 " + fmt_number(r.un) + "\n疲れ " + fmt_number(r.tukare)
                     + "\n的中 " + std::to_string(r.hits) + " / " + std::to_string(r.arrows) + "本";
    switch (r.kind) {
    case TurnKind::accident:
        text += "\n事故";
        break;
    case TurnKind::examination:
        text += "\n段級審査 " + std::to_string(r.score.value_or(0)) + "点 "
              + rank_label(r.rank_number, r.rank_unit);
        break;
    case TurnKind::graduation:
        text += "\n卒業";
        break;
    case TurnKind::shot:
        text += r.hit.value_or(false) ? "\n的前 的中" : "\n的前 ハズレ";
        break;
    case TurnKind::practice:
        if (!r.practice.empty())
            text += "\n" + r.practice;
        break;
    }
    return text;
}

std::vector<PastPlayer> past_players(const std::vector<GameSummary>& games)
{
    std::vector<PastPlayer> list;
    list.reserve(games.size());
    for (const GameSummary& g : games) {
        PastPlayer p;
        p.game = g.game;
        p.first_week = week_label(calendar_position(g.first));
        // Play that goes on after a graduation (a save continued from before it) counts as
        // the latest week; the graduation itself is still shown.
        p.last_week = week_label(calendar_position(g.last));
        p.graduated = g.graduated;
        p.name = g.last.name;
        p.rank = rank_label(g.last.rank_number, g.last.rank_unit);
        p.hits = g.last.hits;
        p.arrows = g.last.arrows;
        p.best_score = g.best_score;
        list.push_back(std::move(p));
    }
    return list;
}

std::vector<PastPlayer> past_players(const History& history)
{
    return past_players(game_summaries(history));
}
