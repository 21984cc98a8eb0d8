// The history tables: schema, the append inside a save, and a reader that survives hand edits.
#include "savedata/sqlite_history.h"

#include "record/log.h"
#include "savedata/sqlite_shape.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace sqlite_history {
namespace {

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// More rows than a hundred full games, ten times over; a store holding more than this
// was not filled by playing, and the rest is left unread rather than filling memory.
constexpr int kMaxRows = 200000;
// Ids and sequence numbers stay well below the top of int64 so "+ 1" never overflows.
constexpr const char* kBelowTop = "9000000000000000000";

constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

std::string column_list()
{
    std::string list;
    for (const Column& c : kColumns)
        list += (list.empty() ? "" : ", ") + std::string(c.name);
    return list;
}

int prepare(sqlite3* db, Statement& s, const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    s.reset(raw);
    return rc;
}

int bind_text(sqlite3_stmt* s, int index, const std::string& text)
{
    return sqlite3_bind_text(s, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// One integer from a query with one result, or `otherwise` when there is none.
int single_integer(sqlite3* db, const std::string& sql, std::int64_t bound, std::int64_t& out,
                   std::int64_t otherwise)
{
    Statement s;
    int rc = prepare(db, s, sql);
    if (rc != SQLITE_OK)
        return rc;
    if (sql.find("?1") != std::string::npos)
        sqlite3_bind_int64(s.get(), 1, bound);
    rc = sqlite3_step(s.get());
    out = otherwise;
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 0) == SQLITE_INTEGER)
            out = sqlite3_column_int64(s.get(), 0);
        rc = sqlite3_step(s.get());
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

template <class Int>
Int clamped(std::int64_t v)
{
    return static_cast<Int>(std::clamp<std::int64_t>(v, std::numeric_limits<Int>::min(),
                                                     std::numeric_limits<Int>::max()));
}

bool is_integer(sqlite3_stmt* s, int i)
{
    return sqlite3_column_type(s, i) == SQLITE_INTEGER;
}

std::optional<double> number_at(sqlite3_stmt* s, int i)
{
    const int type = sqlite3_column_type(s, i);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return std::nullopt;
    const double v = sqlite3_column_double(s, i);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string text_at(sqlite3_stmt* s, int i)
{
    if (sqlite3_column_type(s, i) != SQLITE_TEXT)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
}

// A row as read back, or nullopt when its game, place or abilities cannot be read.
std::optional<HistoryRow> row_at(sqlite3_stmt* s)
{
    for (const int needed : {0, 1, 3, 4, 5})
        if (!is_integer(s, needed))
            return std::nullopt;
    HistoryRow row;
    row.game = sqlite3_column_int64(s, 0);
    row.seq = sqlite3_column_int64(s, 1);
    row.name = text_at(s, 2);
    row.year = clamped<std::int16_t>(sqlite3_column_int64(s, 3));
    row.month = clamped<std::int16_t>(sqlite3_column_int64(s, 4));
    row.week = clamped<std::int16_t>(sqlite3_column_int64(s, 5));
    double* abilities[] = {&row.kinnryoku, &row.kata, &row.un, &row.tukare};
    for (int i = 0; i < 4; ++i) {
        const auto v = number_at(s, 6 + i);
        if (!v)
            return std::nullopt;
        *abilities[i] = *v;
    }
    auto integer_or = [&](int i, std::int64_t otherwise) {
        return is_integer(s, i) ? sqlite3_column_int64(s, i) : otherwise;
    };
    row.arrows = clamped<std::int32_t>(integer_or(10, 0));
    row.hits = clamped<std::int32_t>(integer_or(11, 0));
    row.rank_number = clamped<std::int16_t>(integer_or(12, 0));
    row.rank_unit = text_at(s, 13);
    row.kind = turn_kind_of(text_at(s, 14)).value_or(TurnKind::practice);
    row.practice = text_at(s, 15);
    row.intensity = clamped<std::int16_t>(integer_or(16, 0));
    if (is_integer(s, 17))
        row.hit = sqlite3_column_int64(s, 17) != 0;
    if (is_integer(s, 18))
        row.score = clamped<std::int32_t>(sqlite3_column_int64(s, 18));
    return row;
}

// The rows row_at reads, and no others, as an SQL condition on the history's columns.
std::string readable()
{
    std::string sql;
    for (const char* needed : {"game", "seq", "year", "month", "week"})
        sql += std::string(sql.empty() ? "" : " AND ") + "typeof(" + needed + ") = 'integer'";
    for (const char* ability : {"kinnryoku", "kata", "un", "tukare"})
        sql += std::string(" AND typeof(") + ability + ") IN ('integer', 'real') AND " + ability
             + " BETWEEN -1.7976931348623157e308 AND 1.7976931348623157e308";
    return sql;
}

} // namespace

namespace {

// The tables as the game makes them, and the columns a hand-edited history lacks.
int make_tables(sqlite3* db)
{
    std::string create = "CREATE TABLE IF NOT EXISTS history (";
    for (int i = 0; i < kColumnCount; ++i)
        create += std::string(i ? ", " : "") + kColumns[i].name + " " + kColumns[i].type
                + (i < 2 ? " NOT NULL" : "");
    create += ")";
    const std::string current_game = kCurrentGameTable;
    for (const std::string& sql : {
             create,
             std::string("CREATE INDEX IF NOT EXISTS history_by_game ON history (game, seq)"),
             "CREATE TABLE IF NOT EXISTS" + current_game.substr(std::string_view("CREATE TABLE").size()),
         }) {
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    // A table edited by hand may have lost columns; a row must still be writable.
    std::set<std::string> present;
    Statement info;
    int rc = prepare(db, info, "PRAGMA table_info(history)");
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        std::string name = text_at(info.get(), 1);
        for (char& c : name)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        present.insert(name);
    }
    if (rc != SQLITE_DONE)
        return rc;
    for (const Column& c : kColumns) {
        if (present.count(c.name))
            continue;
        const std::string add = std::string("ALTER TABLE history ADD COLUMN ") + c.name + " " + c.type;
        rc = sqlite3_exec(db, add.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

// Sets aside what is not the game's and makes the tables again, as one transaction: the
// game's tables are never missing, whenever the program is stopped.
int remake_tables(sqlite3* db, std::vector<std::string>& set_aside)
{
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    std::vector<Foreign> found;
    std::vector<std::string> kept;
    rc = find_foreign(db, found);
    // A table renamed takes its indexes along, so the history's index is looked at again.
    for (int round = 0; rc == SQLITE_OK && !found.empty() && round < 3; ++round) {
        rc = sqlite_history::set_aside(db, found, kept);
        if (rc == SQLITE_OK)
            rc = find_foreign(db, found);
    }
    if (rc == SQLITE_OK)
        rc = make_tables(db);
    // A new current_game points where the old one most likely did: every save lands with
    // its row, so the latest row belongs to the saved player's game.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, (std::string("INSERT OR IGNORE INTO current_game (only, game) SELECT 1, game FROM history"
                                           " WHERE typeof(game) = 'integer' AND game > 0 AND game < ")
                               + kBelowTop + " ORDER BY rowid DESC LIMIT 1").c_str(),
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    set_aside.insert(set_aside.end(), kept.begin(), kept.end());
    return SQLITE_OK;
}

} // namespace

int prepare_tables(sqlite3* db, std::vector<std::string>& set_aside)
{
    // Looked at first without a write lock: a store another program is writing opens as before.
    std::vector<Foreign> found;
    if (const int rc = find_foreign(db, found); rc != SQLITE_OK)
        return rc;
    if (!found.empty())
        return remake_tables(db, set_aside);
    return make_tables(db);
}

int append(sqlite3* db, const HistoryRow& row, bool new_game)
{
    std::int64_t game = 0;
    int rc = single_integer(db, std::string("SELECT game FROM current_game WHERE only = 1 AND game > 0 AND game < ")
                                    + kBelowTop, 0, game, 0);
    if (rc != SQLITE_OK)
        return rc;
    if (new_game || game == 0) {
        std::int64_t last = 0;
        rc = single_integer(db, std::string("SELECT MAX(game) FROM history WHERE typeof(game) = 'integer'"
                                            " AND game < ") + kBelowTop, 0, last, 0);
        if (rc != SQLITE_OK)
            return rc;
        game = std::max(game, last) + 1;
        Statement set;
        rc = prepare(db, set, "INSERT INTO current_game (only, game) VALUES (1, ?1)"
                              " ON CONFLICT (only) DO UPDATE SET game = excluded.game");
        if (rc != SQLITE_OK)
            return rc;
        sqlite3_bind_int64(set.get(), 1, game);
        rc = sqlite3_step(set.get());
        if (rc != SQLITE_DONE)
            return rc;
    }
    std::int64_t last_seq = 0;
    rc = single_integer(db, std::string("SELECT MAX(seq) FROM history WHERE game = ?1"
                                        " AND typeof(seq) = 'integer' AND seq < ") + kBelowTop,
                        game, last_seq, 0);
    if (rc != SQLITE_OK)
        return rc;

    Statement insert;
    std::string sql = "INSERT INTO history (" + column_list() + ") VALUES (";
    for (int i = 1; i <= kColumnCount; ++i)
        sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
    rc = prepare(db, insert, sql + ")");
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_stmt* s = insert.get();
    sqlite3_bind_int64(s, 1, game);
    sqlite3_bind_int64(s, 2, std::max<std::int64_t>(last_seq, 0) + 1);
    bind_text(s, 3, row.name);
    sqlite3_bind_int(s, 4, row.year);
    sqlite3_bind_int(s, 5, row.month);
    sqlite3_bind_int(s, 6, row.week);
    sqlite3_bind_double(s, 7, row.kinnryoku);
    sqlite3_bind_double(s, 8, row.kata);
    sqlite3_bind_double(s, 9, row.un);
    sqlite3_bind_double(s, 10, row.tukare);
    sqlite3_bind_int(s, 11, row.arrows);
    sqlite3_bind_int(s, 12, row.hits);
    sqlite3_bind_int(s, 13, row.rank_number);
    bind_text(s, 14, row.rank_unit);
    bind_text(s, 15, std::string(turn_kind_text(row.kind)));
    bind_text(s, 16, row.practice);
    sqlite3_bind_int(s, 17, row.intensity);
    if (row.hit)
        sqlite3_bind_int(s, 18, *row.hit ? 1 : 0);
    if (row.score)
        sqlite3_bind_int(s, 19, *row.score);
    rc = sqlite3_step(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

namespace {

// Every row that reads, of one game or of all, in the order they were written.
std::vector<HistoryRow> read_rows(sqlite3* db, std::optional<std::int64_t> game)
{
    std::vector<HistoryRow> rows;
    Statement select;
    const std::string where = game ? " WHERE game = ?1" : "";
    if (prepare(db, select, "SELECT " + column_list() + " FROM history" + where + " ORDER BY game, seq, rowid")
        != SQLITE_OK)
        return rows;  // a store from before the history, opened read-only
    if (game)
        sqlite3_bind_int64(select.get(), 1, *game);
    int rc = SQLITE_ROW;
    int skipped = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (rows.size() >= static_cast<std::size_t>(kMaxRows)) {
            log_problem("history", "the history holds more than " + std::to_string(kMaxRows)
                                       + " rows; the rest is not shown");
            break;
        }
        if (auto row = row_at(select.get()))
            rows.push_back(std::move(*row));
        else
            ++skipped;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        log_problem("history", std::string("reading the history: ") + sqlite3_errmsg(db));
    if (skipped > 0)
        log_problem("history", std::to_string(skipped) + " unreadable history rows skipped");
    return rows;
}

} // namespace

History read(sqlite3* db, bool current_game_only)
{
    History history;
    std::int64_t current = 0;
    if (single_integer(db, "SELECT game FROM current_game WHERE only = 1", 0, current, 0) == SQLITE_OK
        && current > 0)
        history.current_game = current;

    if (current_game_only && !history.current_game)
        return history;
    history.rows = read_rows(db, current_game_only ? history.current_game : std::nullopt);
    return history;
}

std::vector<HistoryRow> read_game(sqlite3* db, std::int64_t game)
{
    return read_rows(db, game);
}

std::vector<GameSummary> read_games(sqlite3* db, std::optional<std::int64_t> older_than, std::size_t most)
{
    // Each game is found through the index, one step from the newest down, and summed up
    // from its own rows: a page of the list costs the same whatever the history holds.
    std::vector<GameSummary> games;
    const std::string of_game = " FROM history WHERE game = ?1 AND " + readable();
    Statement next, first, last, events;
    if (prepare(db, next, "SELECT max(game) FROM history WHERE game < ?1") != SQLITE_OK
        || prepare(db, first, "SELECT " + column_list() + of_game + " ORDER BY seq, rowid LIMIT 1") != SQLITE_OK
        || prepare(db, last, "SELECT " + column_list() + of_game + " ORDER BY seq DESC, rowid DESC LIMIT 1")
               != SQLITE_OK
        || prepare(db, events,
                   "SELECT max(typeof(turn) = 'text' AND turn = 'graduation' COLLATE BINARY),"
                   " max(CASE WHEN typeof(turn) = 'text' AND turn = 'examination' COLLATE BINARY"
                   " AND typeof(score) = 'integer' THEN score END)" + of_game)
               != SQLITE_OK)
        return games;  // a store from before the history, opened read-only
    // Every number sorts below any text: with no bound, the walk starts at the largest id.
    if (older_than)
        sqlite3_bind_int64(next.get(), 1, *older_than);
    else
        sqlite3_bind_text(next.get(), 1, "", 0, SQLITE_STATIC);
    const auto row_of = [](sqlite3_stmt* s, std::int64_t game) {
        sqlite3_reset(s);
        sqlite3_bind_int64(s, 1, game);
        std::optional<HistoryRow> row;
        if (sqlite3_step(s) == SQLITE_ROW)
            row = row_at(s);
        return row;
    };
    int rc = SQLITE_ROW;
    while (games.size() < most) {
        sqlite3_reset(next.get());
        if ((rc = sqlite3_step(next.get())) != SQLITE_ROW)
            break;
        const int type = sqlite3_column_type(next.get(), 0);
        if (type == SQLITE_FLOAT) {
            // A game id edited into a fraction is no game; the walk steps over it.
            const double skipped = sqlite3_column_double(next.get(), 0);
            sqlite3_reset(next.get());
            sqlite3_bind_double(next.get(), 1, skipped);
            continue;
        }
        if (type != SQLITE_INTEGER)
            break;  // none left
        const std::int64_t game = sqlite3_column_int64(next.get(), 0);
        sqlite3_reset(next.get());
        sqlite3_bind_int64(next.get(), 1, game);
        auto first_row = row_of(first.get(), game);
        auto last_row = row_of(last.get(), game);
        if (!first_row || !last_row)
            continue;  // no row of it reads
        GameSummary g;
        g.game = game;
        g.first = std::move(*first_row);
        g.last = std::move(*last_row);
        sqlite3_reset(events.get());
        sqlite3_bind_int64(events.get(), 1, game);
        if (sqlite3_step(events.get()) == SQLITE_ROW) {
            g.graduated = sqlite3_column_int(events.get(), 0) != 0;
            if (is_integer(events.get(), 1))
                g.best_score = clamped<std::int32_t>(sqlite3_column_int64(events.get(), 1));
        }
        games.push_back(std::move(g));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        log_problem("history", std::string("reading the past players: ") + sqlite3_errmsg(db));
    return games;
}

} // namespace sqlite_history
