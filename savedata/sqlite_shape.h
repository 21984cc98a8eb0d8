// The shape of the game's own tables in the store. A hand edit can leave one that no save
// fits (a view in its place, a column of another type, a constraint a row cannot meet);
// such a table is renamed aside, rows and all, so that the game can make its own again.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace sqlite_history {

// An object under one of the game's names that is not what the game makes there.
struct Foreign {
    std::string type;  // as sqlite_schema says: table, view, index, trigger
    std::string name;
    std::string sql;
    std::string why;   // for the log
};

// The objects under the names of the game's tables and index that are not the game's.
// Reads only; returns an sqlite result code.
int find_foreign(sqlite3* db, std::vector<Foreign>& found);

// Moves each found object out of the game's way: a table, view or trigger under a free
// name beside its own, which is added to `kept`; an index, which holds nothing of its own,
// is dropped. Must run inside the caller's write transaction; returns an sqlite result code.
int set_aside(sqlite3* db, const std::vector<Foreign>& found, std::vector<std::string>& kept);

// The local time as the names of what is set aside carry it: "20261213" `between` "171500".
std::string time_stamp(char between);

} // namespace sqlite_history
