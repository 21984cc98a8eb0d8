// Checking the game's own tables against what the game makes, and setting aside the ones
// that differ.
#include "savedata/sqlite_shape.h"

#include "savedata/sqlite_history.h"

#include "record/log.h"

#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace sqlite_history {
namespace {

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

constexpr std::string_view kHistory = "history";
constexpr std::string_view kCurrentGame = "current_game";
constexpr std::string_view kHistoryIndex = "history_by_game";

int prepare(sqlite3* db, Statement& s, const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    s.reset(raw);
    return rc;
}

std::string text_at(sqlite3_stmt* s, int i)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
}

bool same_word(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// An identifier in the one form sqlite reads back as exactly that name.
std::string quoted(const std::string& name)
{
    std::string q = "\"";
    for (const char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// The tokens of a CREATE text that matter here: bare words, quoted names and single marks,
// with comments and blanks left out.
struct Token {
    std::size_t begin = 0, end = 0;
    bool word = false;
};

std::vector<Token> tokens_of(std::string_view sql)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    const auto word_char = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
            || c >= 0x80;
    };
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            ++i;
        } else if (sql.substr(i, 2) == "--") {
            const auto end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (sql.substr(i, 2) == "/*") {
            const auto end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == '"' || c == '\'' || c == '`' || c == '[') {
            // A doubled quote inside is the next quoted run at once; ']' cannot be doubled.
            const char close = c == '[' ? ']' : c;
            std::size_t end = sql.find(close, i + 1);
            while (close != ']' && end != std::string_view::npos && end + 1 < sql.size() && sql[end + 1] == close)
                end = sql.find(close, end + 2);
            end = end == std::string_view::npos ? sql.size() : end + 1;
            tokens.push_back({i, end, false});
            i = end;
        } else if (word_char(static_cast<unsigned char>(c))) {
            std::size_t end = i;
            while (end < sql.size() && word_char(static_cast<unsigned char>(sql[end])))
                ++end;
            tokens.push_back({i, end, true});
            i = end;
        } else {
            tokens.push_back({i, i + 1, false});
            ++i;
        }
    }
    return tokens;
}

bool has_word(std::string_view sql, std::string_view word)
{
    for (const Token& t : tokens_of(sql))
        if (t.word && same_word(sql.substr(t.begin, t.end - t.begin), word))
            return true;
    return false;
}

// Where the object's own name stands in its CREATE text (a schema before it included).
std::optional<std::pair<std::size_t, std::size_t>> name_in(std::string_view sql, std::string_view type)
{
    const std::vector<Token> tokens = tokens_of(sql);
    std::size_t i = 0;
    while (i < tokens.size() && !(tokens[i].word && same_word(sql.substr(tokens[i].begin, tokens[i].end - tokens[i].begin), type)))
        ++i;
    if (i + 1 >= tokens.size())
        return std::nullopt;
    const std::size_t begin = tokens[i + 1].begin;
    std::size_t end = tokens[i + 1].end;
    if (i + 3 < tokens.size() && sql.substr(tokens[i + 2].begin, 1) == ".")
        end = tokens[i + 3].end;
    return std::make_pair(begin, end);
}

using Why = std::optional<std::string>;

// Hands each row of a pragma on the history to `look` until one says why the table is not
// the game's; `rc` is set only when sqlite itself fails.
Why each_row(sqlite3* db, const char* pragma, int& rc, const std::function<Why(sqlite3_stmt*)>& look)
{
    Statement s;
    if ((rc = prepare(db, s, std::string("PRAGMA main.") + pragma + "(" + quoted(std::string(kHistory)) + ")"))
        != SQLITE_OK)
        return std::nullopt;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(s.get())) == SQLITE_ROW)
        if (Why why = look(s.get()))
            return why;
    if (step != SQLITE_DONE)
        rc = step;
    return std::nullopt;
}

Why kind_differs(sqlite3_stmt* s)
{
    const std::string type = text_at(s, 2);
    if (type != "table")
        return "it is a " + type + " table";
    // The rows are read in the order they were written, by rowid.
    if (sqlite3_column_int(s, 4) != 0)
        return "it has no rowid";
    return std::nullopt;
}

Why column_differs(sqlite3_stmt* s)
{
    const std::string name = text_at(s, 1);
    const std::string type = text_at(s, 2);
    const bool not_null = sqlite3_column_int(s, 3) != 0;
    const bool has_default = sqlite3_column_type(s, 4) != SQLITE_NULL;
    const bool primary = sqlite3_column_int(s, 5) != 0;
    const bool generated = sqlite3_column_int(s, 6) != 0;
    const Column* ours = nullptr;
    for (const Column& column : kColumns)
        if (same_word(name, column.name))
            ours = &column;
    if (!ours) {
        // A column of someone else's is fine as long as a row of ours can leave it out.
        if (not_null && !has_default && !generated)
            return "its column " + name + " must be given";
        return std::nullopt;
    }
    // The type decides how a value is kept: a game id kept as text would read as no row.
    if (!same_word(type, ours->type))
        return "its column " + name + " is " + (type.empty() ? "untyped" : type);
    if (generated)
        return "its column " + name + " is generated";
    if (primary)
        return "its column " + name + " is a key";
    if (not_null && !same_word(name, "game") && !same_word(name, "seq"))
        return "its column " + name + " may not be empty";
    return std::nullopt;
}

Why index_differs(sqlite3_stmt* s)
{
    if (sqlite3_column_int(s, 2) != 0)
        return "its index " + text_at(s, 1) + " is unique";
    return std::nullopt;
}

// nullopt when the history table is one the game can write and read; otherwise why not.
Why history_differs(sqlite3* db, const std::string& sql, int& rc)
{
    const std::vector<Token> tokens = tokens_of(sql);
    if (tokens.size() > 1 && same_word(std::string_view(sql).substr(tokens[1].begin, tokens[1].end - tokens[1].begin), "VIRTUAL"))
        return "it is a virtual table";
    // sqlite shows a CHECK constraint nowhere but in the table's text.
    if (has_word(sql, "CHECK"))
        return "it has a CHECK constraint";
    for (const auto& [pragma, look] : {std::pair{"table_list", &kind_differs}, std::pair{"table_xinfo", &column_differs},
                                       std::pair{"index_list", &index_differs}}) {
        Why why = each_row(db, pragma, rc, look);
        if (why || rc != SQLITE_OK)
            return why;
    }
    return std::nullopt;
}


bool name_taken(sqlite3* db, const std::string& name, int& rc)
{
    Statement s;
    if ((rc = prepare(db, s, "SELECT 1 FROM main.sqlite_schema WHERE name = ?1 COLLATE NOCASE")) != SQLITE_OK)
        return true;
    sqlite3_bind_text(s.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(s.get());
    const bool taken = rc == SQLITE_ROW;
    rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    return taken;
}

int exec(sqlite3* db, const std::string& sql)
{
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

} // namespace

int find_foreign(sqlite3* db, std::vector<Foreign>& found)
{
    found.clear();
    Statement s;
    int rc = prepare(db, s, "SELECT type, name, tbl_name, sql FROM main.sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    if (rc != SQLITE_OK)
        return rc;
    for (const std::string_view own : {kHistory, kCurrentGame, kHistoryIndex}) {
        sqlite3_reset(s.get());
        sqlite3_bind_text(s.get(), 1, own.data(), static_cast<int>(own.size()), SQLITE_STATIC);
        rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE)
            continue;
        if (rc != SQLITE_ROW)
            return rc;
        Foreign f{text_at(s.get(), 0), text_at(s.get(), 1), text_at(s.get(), 3), {}};
        const std::string table = text_at(s.get(), 2);
        Why why;
        if (own == kHistoryIndex) {
            // Any index on the history will do under this name; it only makes reading quick.
            if (f.type != "index" || !same_word(table, kHistory))
                why = "it is not an index on the history";
        } else if (f.type != "table") {
            why = std::string("it is ") + (f.type == "index" ? "an " : "a ") + f.type;
        } else if (own == kCurrentGame) {
            if (f.sql != kCurrentGameTable)
                why = "it is not the table the game makes";
        } else {
            int failed = SQLITE_OK;
            why = history_differs(db, f.sql, failed);
            if (failed != SQLITE_OK)
                return failed;
        }
        if (why) {
            f.why = *why;
            found.push_back(std::move(f));
        }
    }
    return SQLITE_OK;
}

int set_aside(sqlite3* db, const std::vector<Foreign>& found, std::vector<std::string>& kept)
{
    const std::string stamp = time_stamp('_');
    for (const Foreign& f : found) {
        int rc = SQLITE_OK;
        if (f.type == "index") {
            rc = exec(db, "DROP INDEX main." + quoted(f.name));
            if (rc != SQLITE_OK)
                return rc;
            log_problem("store", "the index " + f.name + " was not the game's (" + f.why + "); dropped");
            continue;
        }
        std::string aside;
        for (int n = 1; n <= 1000 && aside.empty(); ++n) {
            const std::string candidate = f.name + "_damaged_" + stamp + (n == 1 ? "" : "_" + std::to_string(n));
            if (!name_taken(db, candidate, rc))
                aside = candidate;
            if (rc != SQLITE_OK)
                return rc;
        }
        if (aside.empty())
            return SQLITE_ERROR;
        if (f.type == "table") {
            rc = exec(db, "ALTER TABLE main." + quoted(f.name) + " RENAME TO " + quoted(aside));
        } else {
            // A view or a trigger cannot be renamed: it is made again under the new name
            // from its own text, then the old one dropped.
            const auto name = name_in(f.sql, f.type);
            if (!name)
                return SQLITE_ERROR;
            rc = exec(db, f.sql.substr(0, name->first) + quoted(aside) + f.sql.substr(name->second));
            if (rc == SQLITE_OK)
                rc = exec(db, "DROP " + f.type + " main." + quoted(f.name));
        }
        if (rc != SQLITE_OK)
            return rc;
        log_problem("store", "the " + f.type + " " + f.name + " was not as the game makes it (" + f.why
                                 + "); kept as " + aside);
        kept.push_back(aside);
    }
    return SQLITE_OK;
}

} // namespace sqlite_history

std::string sqlite_history::time_stamp(char between)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d?%H%M%S", &local);
    text[8] = between;
    return text;
}
