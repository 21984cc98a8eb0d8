// The history tables inside the SQLite store: made (or completed) at open, one row
// appended inside each save's transaction, read back leniently.
#pragma once

#include "savedata/history.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace sqlite_history {

struct Column {
    const char* name;
    const char* type;
};
// The history's columns, in the order they are written and read.
inline constexpr Column kColumns[] = {
    {"game", "INTEGER"},       {"seq", "INTEGER"},       {"name", "TEXT"},
    {"year", "INTEGER"},       {"month", "INTEGER"},     {"week", "INTEGER"},
    {"kinnryoku", "REAL"},     {"kata", "REAL"},         {"un", "REAL"},
    {"tukare", "REAL"},        {"arrows", "INTEGER"},    {"hits", "INTEGER"},
    {"rank_number", "INTEGER"},{"rank_unit", "TEXT"},    {"turn", "TEXT"},
    {"practice", "TEXT"},      {"intensity", "INTEGER"}, {"hit", "INTEGER"},
    {"score", "INTEGER"},
};
// The one-row table naming the saved player's game, as sqlite keeps its text.
inline constexpr const char* kCurrentGameTable =
    "CREATE TABLE current_game ( only INTEGER PRIMARY KEY CHECK (only = 1), game INTEGER NOT NULL)";

// Creates the history tables of an older store, and any column a hand-edited one lacks;
// a table not as the game makes it is set aside first (see sqlite_shape.h), and its new
// name added to `set_aside`. Returns an sqlite result code.
int prepare_tables(sqlite3* db, std::vector<std::string>& set_aside);

// Appends `row` to the saved player's game, or to a new game when `new_game` is set
// or the store has none yet. Must run inside the caller's write transaction.
int append(sqlite3* db, const HistoryRow& row, bool new_game);

// Every row that reads as a row; damaged ones are skipped, odd numbers clamped. Runs
// inside the caller's read transaction; a store without the tables gives an empty history.
// With `current_game_only`, the rows of the saved player's game alone.
History read(sqlite3* db, bool current_game_only = false);

// The rows of one game that read, in the order they were written. In a read transaction.
std::vector<HistoryRow> read_game(sqlite3* db, std::int64_t game);

// The summaries of at most `most` games older than `older_than` (of all, without it), newest
// first, each from its own rows that read: a page of the list of past players, found
// through the index, without reading every row. Fewer than `most` only when no more are
// left. In a read transaction.
std::vector<GameSummary> read_games(sqlite3* db, std::optional<std::int64_t> older_than, std::size_t most);

} // namespace sqlite_history
