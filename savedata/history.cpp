// Building a history row from the state the turn leaves, and the kinds' stored names.
#include "savedata/history.h"

#include "record/club_record.h"
#include "record/name_text.h"

#include <algorithm>
#include <map>

namespace {

// Pairs each TurnKind with its stored text. Both lookups below scan this table, so a kind without
// a row here is stored as "practice" and reads back as practice.
struct KindName {
    TurnKind kind;
    std::string_view text;
};
constexpr KindName kKinds[] = {
    {TurnKind::practice, "practice"},     {TurnKind::accident, "accident"},
    {TurnKind::shot, "shot"},             {TurnKind::examination, "examination"},
    {TurnKind::graduation, "graduation"},
};

} // namespace

// Game and seq stay 0 because the store gives them when the row lands.
HistoryRow history_row(const MainState& s, const TurnEvent& turn)
{
    HistoryRow row;
    // The name as the record windows show it: a hand-edited save with a name of megabytes
    // must not copy them into a row every week.
    row.name = shown_name(s.myname);
    row.year = s.gakunenn;
    row.month = s.tuki;
    row.week = s.hiduke;
    row.kinnryoku = s.kinnryoku;
    row.kata = s.kata;
    row.un = s.un;
    row.tukare = s.tukare;
    row.arrows = s.honnsuu;
    row.hits = s.tekityuu;
    row.rank_number = s.imadannkyuu;
    row.rank_unit = s.syougou;
    // Only the kind, practice, hit and score come from the turn. The intensity, like every other
    // value, is the state's value after the turn.
    row.kind = turn.kind;
    row.practice = turn.practice;
    row.intensity = s.kyoudo;
    row.hit = turn.hit;
    row.score = turn.score;
    return row;
}

std::string_view turn_kind_text(TurnKind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return k.text;
    // A kind not in the table falls back to "practice" instead of an empty text, so a stored row
    // always carries a known kind.
    return "practice";
}

std::optional<TurnKind> turn_kind_of(std::string_view text)
{
    for (const KindName& k : kKinds)
        if (k.text == text)
            return k.kind;
    // Matching is exact and case-sensitive, so "Practice" or " shot" gives nullopt.
    return std::nullopt;
}

std::vector<GameSummary> game_summaries(const History& history)
{
    // Keyed by game id, so the games come out in id order whatever order the rows arrive in.
    std::map<std::int64_t, GameSummary> games;
    for (const HistoryRow& row : history.rows) {
        auto [it, fresh] = games.try_emplace(row.game);
        GameSummary& g = it->second;
        // The first row met for a game stays its first, and every later row overwrites last. Both
        // follow the rows' order in the history, not their seq.
        if (fresh) {
            g.game = row.game;
            g.first = row;
        }
        g.last = row;
        g.graduated = g.graduated || row.kind == TurnKind::graduation;
        // Only examination rows that carry a score count. value_or makes the first score its own
        // maximum: scores 60, 75 and 70 give 60, then 75, then 75.
        if (row.kind == TurnKind::examination && row.score)
            g.best_score = std::max(g.best_score.value_or(*row.score), *row.score);
    }
    std::vector<GameSummary> list;
    list.reserve(games.size());
    // Walking the ascending ids backwards gives newest first: games 1, 2 and 5 become 5, 2, 1.
    for (auto it = games.rbegin(); it != games.rend(); ++it)
        list.push_back(std::move(it->second));
    return list;
}

std::vector<GameSummary> game_summaries(const History& history, std::optional<std::int64_t> older_than,
                                        std::size_t most)
{
    // Summarises every game and then filters. The bound is strict: with games 5, 4, 2 and 1,
    // older_than 4 and most 2, the page is 2 and 1. A most of 0 gives an empty page.
    std::vector<GameSummary> page;
    for (GameSummary& g : game_summaries(history))
        if (page.size() < most && (!older_than || g.game < *older_than))
            page.push_back(std::move(g));
    return page;
}

std::vector<HistoryRow> rows_of_game(const History& history, std::int64_t game)
{
    std::vector<HistoryRow> rows;
    // Keeps the history's order. A game with no rows gives an empty vector.
    for (const HistoryRow& row : history.rows)
        if (row.game == game)
            rows.push_back(row);
    return rows;
}
