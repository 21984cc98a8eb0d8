// The growth chart and the past players' table, from the history rows.
#include "savedata/growth_series.h"

#include "record/club_record.h"
#include "record/message.h"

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
    static const char* const digits[] = {
        ZANMATO_TEXT("game", "〇"), ZANMATO_TEXT("game", "一"), ZANMATO_TEXT("game", "二"),
        ZANMATO_TEXT("game", "三"), ZANMATO_TEXT("game", "四"), ZANMATO_TEXT("game", "五"),
        ZANMATO_TEXT("game", "六"), ZANMATO_TEXT("game", "七"), ZANMATO_TEXT("game", "八"),
        ZANMATO_TEXT("game", "九"),
    };
    return n >= 0 && n <= 9 ? digits[n] : nullptr;
}

// The ranks a game gives, each a word of its own: "三級" reads "3rd kyū", not "3 kyū".
const char* rank_word(int number, const std::string& unit)
{
    static const char* const kyuu[] = {ZANMATO_TEXT("game", "一級"), ZANMATO_TEXT("game", "二級"),
                                       ZANMATO_TEXT("game", "三級")};
    static const char* const dann[] = {ZANMATO_TEXT("game", "一段"), ZANMATO_TEXT("game", "二段"),
                                       ZANMATO_TEXT("game", "三段")};
    if (number < 1 || number > 3)
        return nullptr;
    if (unit == "級")
        return kyuu[number - 1];
    if (unit == "段")
        return dann[number - 1];
    return nullptr;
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

Message month_message(int position)
{
    if (position >= kGraduationPosition)
        return ZANMATO_TEXT("game", "卒業");
    static const char* const months[] = {
        ZANMATO_TEXT("game", "1月"), ZANMATO_TEXT("game", "2月"),  ZANMATO_TEXT("game", "3月"),
        ZANMATO_TEXT("game", "4月"), ZANMATO_TEXT("game", "5月"),  ZANMATO_TEXT("game", "6月"),
        ZANMATO_TEXT("game", "7月"), ZANMATO_TEXT("game", "8月"),  ZANMATO_TEXT("game", "9月"),
        ZANMATO_TEXT("game", "10月"), ZANMATO_TEXT("game", "11月"), ZANMATO_TEXT("game", "12月"),
    };
    position = std::max(position, 0);
    const int month_index = position / 5;
    const int year = month_index / 12 + 1;
    const int month = (month_index % 12 + 3) % 12 + 1;
    return {ZANMATO_TEXT("game", "%1年%2"), {std::to_string(year), months[month - 1]}};
}

Message week_message(int position)
{
    if (position >= kGraduationPosition)
        return ZANMATO_TEXT("game", "卒業");
    return {ZANMATO_TEXT("game", "%1%2週"), {month_message(position), std::to_string(std::max(position, 0) % 5 + 1)}};
}

std::string month_label(int position)
{
    return month_message(position).text();
}

std::string week_label(int position)
{
    return week_message(position).text();
}

std::vector<AxisTick> calendar_ticks()
{
    std::vector<AxisTick> ticks;
    // A term every fifteen weeks; the last term's January stands too near 3年3月 to label.
    for (int x = 0; x < kSchoolWeeks - 15; x += 15)
        ticks.push_back({x, month_message(x)});
    ticks.push_back({kSchoolWeeks - 5, month_message(kSchoolWeeks - 5)});
    return ticks;
}

Message rank_message(int number, const std::string& unit)
{
    if (number <= 0)
        return ZANMATO_TEXT("game", "なし");
    if (const char* word = rank_word(number, unit))
        return word;
    const char* digit = kanji_digit(number);
    return {ZANMATO_TEXT("game", "%1%2"), {digit ? Message(digit) : Message(std::to_string(number)), unit}};
}

std::string rank_label(int number, const std::string& unit)
{
    return rank_message(number, unit).text();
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
            g.accidents.push_back({x, values[0], ZANMATO_TEXT("game", "事故")});
        else if (row->kind == TurnKind::examination)
            g.examinations.push_back({x, values[1], rank_message(row->rank_number, row->rank_unit)});
    }
    // Round the value axis out to a tidy step so its labels read as whole tens.
    const double step = high - low > 1000 ? 500 : high - low > 200 ? 100 : 20;
    g.y_min = std::floor(low / step) * step;
    g.y_max = std::ceil(high / step) * step;
    return g;
}

std::vector<Message> week_lines(const WeekValues& week)
{
    const HistoryRow& r = week.row;
    std::vector<Message> lines{
        week_message(week.x),
        {ZANMATO_TEXT("game", "筋力 %1"), {fmt_number(r.kinnryoku)}},
        {ZANMATO_TEXT("game", "型のよさ %1"), {fmt_number(r.kata)}},
        {ZANMATO_TEXT("game", "運 %1"), {fmt_number(r.un)}},
        {ZANMATO_TEXT("game", "疲れ %1"), {fmt_number(r.tukare)}},
        {ZANMATO_TEXT("game", "的中 %1 / %2本"), {std::to_string(r.hits), std::to_string(r.arrows)}},
    };
    switch (r.kind) {
    case TurnKind::accident:
        lines.emplace_back(ZANMATO_TEXT("game", "事故"));
        break;
    case TurnKind::examination:
        lines.push_back({ZANMATO_TEXT("game", "段級審査 %1点 %2"),
                         {std::to_string(r.score.value_or(0)), rank_message(r.rank_number, r.rank_unit)}});
        break;
    case TurnKind::graduation:
        lines.emplace_back(ZANMATO_TEXT("game", "卒業"));
        break;
    case TurnKind::shot:
        lines.emplace_back(r.hit.value_or(false) ? ZANMATO_TEXT("game", "的前 的中") : ZANMATO_TEXT("game", "的前 ハズレ"));
        break;
    case TurnKind::practice:
        // The practice as stored: one of the menu's own words.
        if (!r.practice.empty())
            lines.emplace_back(r.practice);
        break;
    }
    return lines;
}

std::string week_text(const WeekValues& week)
{
    std::string text;
    for (const Message& line : week_lines(week))
        text += (text.empty() ? "" : "\n") + line.text();
    return text;
}

std::vector<PastPlayer> past_players(const std::vector<GameSummary>& games)
{
    std::vector<PastPlayer> list;
    list.reserve(games.size());
    for (const GameSummary& g : games) {
        PastPlayer p;
        p.game = g.game;
        p.first_week = week_message(calendar_position(g.first));
        // Play that goes on after a graduation (a save continued from before it) counts as
        // the latest week; the graduation itself is still shown.
        p.last_week = week_message(calendar_position(g.last));
        p.graduated = g.graduated;
        p.name = g.last.name;
        p.rank = rank_message(g.last.rank_number, g.last.rank_unit);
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
