// The history tables inside the SQLite store: made (or completed) at open, one row
// appended inside each save's transaction, read back leniently.
#pragma once

#include "savedata/history.h"

struct sqlite3;

namespace sqlite_history {

// Creates the history tables of an older store, and any column a hand-edited one lacks.
// Returns an sqlite result code.
int prepare_tables(sqlite3* db);

// Appends `row` to the saved player's game, or to a new game when `new_game` is set
// or the store has none yet. Must run inside the caller's write transaction.
int append(sqlite3* db, const HistoryRow& row, bool new_game);

// Every row that reads as a row; damaged ones are skipped, odd numbers clamped. Runs
// inside the caller's read transaction; a store without the tables gives an empty history.
// With `current_game_only`, the rows of the saved player's game alone.
History read(sqlite3* db, bool current_game_only = false);

} // namespace sqlite_history
