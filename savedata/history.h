// The club's history: one row per saved turn (and one at graduation), kept beside the save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MainState;

enum class TurnKind { practice, accident, shot, examination, graduation };

// What a turn was, as the rule that saves it knows it.
struct TurnEvent {
    TurnKind kind = TurnKind::practice;
    std::string practice;               // the practice menu's text
    std::optional<bool> hit;            // a target-practice shot: hit or miss
    std::optional<std::int32_t> score;  // an examination's score
};

// One row of the history, as written and as read back.
struct HistoryRow {
    std::int64_t game = 0;  // given by the store when the row lands
    std::int64_t seq = 0;   // likewise: 1, 2, ... within the game
    std::string name;
    int year = 1;
    int month = 4;
    int week = 1;
    double kinnryoku = 0;
    double kata = 0;
    double un = 0;
    double tukare = 0;
    std::int32_t arrows = 0;
    std::int32_t hits = 0;
    int rank_number = 0;
    std::string rank_unit;
    TurnKind kind = TurnKind::practice;
    std::string practice;
    int intensity = 0;
    std::optional<bool> hit;
    std::optional<std::int32_t> score;

    friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

// Every row of every game, oldest first within a game, and the game the saved player
// belongs to (none before the first save of a store, or after "はじめから" until the
// new player's first save).
struct History {
    std::optional<std::int64_t> current_game;
    std::vector<HistoryRow> rows;
};

// One game in short, for the list of past players: its first and latest rows, whether it
// reached the graduation, and its best examination score.
struct GameSummary {
    std::int64_t game = 0;
    HistoryRow first;
    HistoryRow last;
    bool graduated = false;
    std::optional<std::int32_t> best_score;

    friend bool operator==(const GameSummary&, const GameSummary&) = default;
};

// The games of `history`, newest (highest id) first, each from its rows in the order given.
std::vector<GameSummary> game_summaries(const History& history);

// A page of game_summaries: at most `most` games older than `older_than` (from the newest
// without one), newest first.
std::vector<GameSummary> game_summaries(const History& history, std::optional<std::int64_t> older_than,
                                        std::size_t most);

// The rows of one game, in the order they were written.
std::vector<HistoryRow> rows_of_game(const History& history, std::int64_t game);

// The row for a turn that has just been played, from the state as it is saved.
HistoryRow history_row(const MainState& state, const TurnEvent& turn);

// The kind as kept in the store, and back; nullopt for a text that is none of them.
std::string_view turn_kind_text(TurnKind kind);
std::optional<TurnKind> turn_kind_of(std::string_view text);
