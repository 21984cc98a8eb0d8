// The history inside the SQLite store: one row with each save, whole or not at all; game
// ids across new games and continues; stores from before the history; rows edited by hand.
#include "counted_save.h"
#include "scratch_folder.h"
#include "savedata/growth_series.h"
#include "savedata/save_data.h"
#include "savedata/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

namespace fs = std::filesystem;

namespace {

struct HistoryStore : testing::Test {
    ScratchFolder scratch;
    const fs::path file = scratch.path() / "Zanmato" / "settings.sqlite";

    // Runs SQL on the file from outside the store, as a hand edit would.
    void edit(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        const std::string why = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << why;
    }

    std::optional<StoreError> save(SettingsStore& store, std::int32_t n)
    {
        const HistoryRow row = counted_turn(n);
        return save_record(counted_state(n), counted_music(n), store, &row);
    }
};

std::vector<std::pair<std::int64_t, std::int64_t>> ids(const History& h)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const HistoryRow& r : h.rows)
        out.emplace_back(r.game, r.seq);
    return out;
}

} // namespace

// A history row that cannot land takes the sixteen values down with it, and the other
// way round; the previous save and history stay as they were.
TEST_F(HistoryStore, RowAndValuesLandTogetherOrNotAtAll)
{
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(save(*opened.store, 1));
    }
    struct {
        const char* trigger;
    } const refusals[] = {
        {"CREATE TRIGGER refuse BEFORE INSERT ON history BEGIN SELECT RAISE(ABORT, 'no history'); END"},
        {"CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no values'); END"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.trigger);
        edit(r.trigger);
        {
            auto opened = SqliteStore::open(file);
            ASSERT_TRUE(save(*opened.store, 2)) << "a save that could not land reported success";
            EXPECT_EQ(load_record(*opened.store), counted_record(1));
            const History h = opened.store->read_history();
            ASSERT_EQ(h.rows.size(), 1u);
            EXPECT_EQ(h.rows[0].kinnryoku, 1);
        }
        edit("DROP TRIGGER refuse");
    }
    auto opened = SqliteStore::open(file);
    ASSERT_FALSE(save(*opened.store, 2));
    EXPECT_EQ(load_record(*opened.store), counted_record(2));
    HistoryRow expected = counted_turn(2);
    expected.game = 1;
    expected.seq = 2;
    EXPECT_EQ(opened.store->read_history().rows.back(), expected);
}

// "はじめから" writes nothing until the new player's first save, which opens game 2;
// "つづきから" goes on with the saved game.
TEST_F(HistoryStore, NewGameGetsItsIdAtItsFirstSaveAndContinueKeepsIt)
{
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(save(*opened.store, 1));
        ASSERT_FALSE(save(*opened.store, 2));
        EXPECT_EQ(ids(opened.store->read_current_game()),
                  (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}, {1, 2}}));
        opened.store->start_new_game();
        EXPECT_FALSE(opened.store->read_history().current_game) << "the new player has no history yet";
        const History none = opened.store->read_current_game();
        EXPECT_FALSE(none.current_game);
        EXPECT_TRUE(none.rows.empty());
    }
    {
        // The new player closed the game before any save: the old one is still current.
        auto opened = SqliteStore::open(file);
        EXPECT_EQ(opened.store->read_history().current_game, 1);
        opened.store->start_new_game();
        ASSERT_FALSE(save(*opened.store, 10));
        ASSERT_FALSE(save(*opened.store, 11));
    }
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(save(*opened.store, 12));
        const History h = opened.store->read_history();
        EXPECT_EQ(h.current_game, 2);
        const std::vector<std::pair<std::int64_t, std::int64_t>> want = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}};
        EXPECT_EQ(ids(h), want);
        // The growth chart's read: the current game's rows alone, the same rows.
        const History current = opened.store->read_current_game();
        EXPECT_EQ(current.current_game, 2);
        EXPECT_EQ(current.rows, rows_of_game(h, 2));
    }
}

// A store from before the history: its player loads as before, continues with an empty
// history, and the first save starts one. A history table missing columns gets them.
TEST_F(HistoryStore, OlderStoreOpensAndGainsTheHistory)
{
    fs::create_directories(file.parent_path());
    edit("PRAGMA journal_mode=WAL;"
         "CREATE TABLE settings (application TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL,"
         " value TEXT NOT NULL, PRIMARY KEY (application, section, key)) WITHOUT ROWID;"
         "INSERT INTO settings VALUES ('Zanmato', 'データ', '名前', '先代'),"
         " ('Zanmato', 'データ', '筋力', '321');");
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(opened.moved_aside);
        ASSERT_FALSE(opened.problem) << opened.problem->detail;
        ClubRecord loaded = load_record(*opened.store);
        EXPECT_EQ(loaded.myname, "先代");
        EXPECT_EQ(loaded.kinnryoku, 321);
        const History before = opened.store->read_history();
        EXPECT_TRUE(before.rows.empty());
        EXPECT_FALSE(before.current_game);
        ASSERT_FALSE(save(*opened.store, 5));
        EXPECT_EQ(ids(opened.store->read_history()), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}}));
    }
    // A hand-made table with only some of the columns.
    edit("DROP TABLE history; CREATE TABLE history (game INTEGER, seq INTEGER, name TEXT);"
         "INSERT INTO history VALUES (1, 1, 'old')");
    auto opened = SqliteStore::open(file);
    ASSERT_FALSE(opened.problem) << opened.problem->detail;
    ASSERT_FALSE(save(*opened.store, 6));
    const History h = opened.store->read_history();
    ASSERT_EQ(h.rows.size(), 1u) << "the row without a calendar is skipped, the new one read";
    EXPECT_EQ(h.rows[0].seq, 2);
    EXPECT_EQ(h.rows[0].kinnryoku, 6);
}

// Rows edited by hand are skipped or clamped on reading, and never stop a save.
TEST_F(HistoryStore, DamagedRowsAreSkippedAndSavesGoOn)
{
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(save(*opened.store, 1));
    }
    edit("INSERT INTO history (game, seq, year, month, week, kinnryoku, kata, un, tukare) VALUES"
         " (1, 2, 'two', 4, 1, 1, 1, 1, 1),"                 // text for a number
         " (1, 3, 1, 4, 1, NULL, 1, 1, 1),"                   // a missing ability
         " (1, 'x', 1, 4, 1, 1, 1, 1, 1),"                    // a sequence that is text
         " (1, 9223372036854775807, 1, 4, 2, 1e300, 1, 1, 1),"// the top of int64, a huge value
         " ('g', 5, 1, 4, 1, 1, 1, 1, 1);"                    // a game id that is text
         "UPDATE history SET turn = 'nonsense', arrows = 'many', hits = -5 WHERE seq = 9223372036854775807;"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
         " INSERT INTO history (game, seq, name, year, month, week, kinnryoku, kata, un, tukare)"
         " SELECT 7, i, 'many', 2, 6, 3, i, i, i, i FROM n;"
         "INSERT INTO current_game VALUES (1, 99) ON CONFLICT (only) DO UPDATE SET game = 99;");
    auto opened = SqliteStore::open(file);
    ASSERT_FALSE(opened.problem) << opened.problem->detail;
    History h = opened.store->read_history();
    EXPECT_EQ(h.current_game, 99);  // a game with no rows: an empty chart, nothing worse
    ASSERT_EQ(h.rows.size(), 2u + 10000u);
    const HistoryRow& odd = h.rows[1];
    EXPECT_EQ(odd.kinnryoku, 1e300);
    EXPECT_EQ(odd.kind, TurnKind::practice);
    EXPECT_EQ(odd.arrows, 0);

    // The chart stays drawable: one point per week, values clamped.
    const GrowthSeries one = growth_series(rows_of_game(h, 1));
    EXPECT_EQ(one.kinnryoku.size(), 2u);
    EXPECT_LE(one.y_max, 100000);
    const GrowthSeries many = growth_series(rows_of_game(h, 7));
    ASSERT_EQ(many.kinnryoku.size(), 1u);
    EXPECT_EQ(many.kinnryoku[0].y, 10000);

    // Saves go on: the current game 99 gets its first row, and a new game skips past
    // every id in use.
    ASSERT_FALSE(save(*opened.store, 2));
    opened.store->start_new_game();
    ASSERT_FALSE(save(*opened.store, 3));
    h = opened.store->read_history();
    EXPECT_EQ(h.current_game, 100);
    EXPECT_EQ(ids(History{{}, rows_of_game(h, 99)}),
              (std::vector<std::pair<std::int64_t, std::int64_t>>{{99, 1}}));
    EXPECT_EQ(h.rows.back().game, 100);
    EXPECT_EQ(h.rows.back().seq, 1);
}

// A store moved aside as damaged takes its history with it: the rows stay readable in the
// kept file, and the fresh store starts the first game of a new history.
TEST_F(HistoryStore, DamagedStoreKeepsItsHistoryWhenMovedAside)
{
    {
        auto opened = SqliteStore::open(file);
        for (std::int32_t n = 1; n <= 3; ++n)
            ASSERT_FALSE(save(*opened.store, n));
    }
    // A settings table that is not the game's: the file is not a store this game can use.
    edit("DROP TABLE settings; CREATE TABLE settings (x); INSERT INTO settings VALUES (1)");

    auto opened = SqliteStore::open(file);
    ASSERT_TRUE(opened.moved_aside);
    EXPECT_TRUE(opened.store->read_history().rows.empty());
    ASSERT_FALSE(save(*opened.store, 4));
    const History fresh = opened.store->read_history();
    ASSERT_EQ(fresh.rows.size(), 1u);
    EXPECT_EQ(fresh.rows[0].game, 1);

    sqlite3* kept = nullptr;
    ASSERT_EQ(sqlite3_open_v2(opened.moved_aside->c_str(), &kept, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(kept, "SELECT game, seq, kinnryoku FROM history ORDER BY seq", -1, &select, nullptr),
              SQLITE_OK);
    std::vector<std::pair<std::int64_t, double>> rows;
    while (sqlite3_step(select) == SQLITE_ROW)
        rows.emplace_back(sqlite3_column_int64(select, 1), sqlite3_column_double(select, 2));
    sqlite3_finalize(select);
    sqlite3_close(kept);
    std::vector<std::pair<std::int64_t, double>> expected;
    for (std::int32_t n = 1; n <= 3; ++n)
        expected.emplace_back(n, counted_turn(n).kinnryoku);
    EXPECT_EQ(rows, expected);
}

// The game's own tables rebuilt by hand into something no save fits are set aside with
// their rows, made again, and the player told once; the saved player and the game he
// plays stay. A table that differs only in ways a save can live with stays as it is.
TEST_F(HistoryStore, TablesNotAsTheGameMakesThemAreSetAsideAndMadeAgain)
{
    const std::string history_columns =
        "game INTEGER NOT NULL, seq INTEGER NOT NULL, name TEXT, year INTEGER, month INTEGER,"
        " week INTEGER, kinnryoku REAL, kata REAL, un REAL, tukare REAL, arrows INTEGER, hits INTEGER,"
        " rank_number INTEGER, rank_unit TEXT, turn TEXT, practice TEXT, intensity INTEGER, hit INTEGER,"
        " score INTEGER";
    // Rebuilds the history with the rows it had (as `rows` selects them), under another shape.
    const auto rebuilt = [](const std::string& shape, const std::string& rows = "*", const std::string& after = "") {
        return "ALTER TABLE history RENAME TO before_edit; CREATE TABLE history (" + shape + ")" + after
             + "; INSERT INTO history SELECT " + rows + " FROM before_edit; DROP TABLE before_edit";
    };
    const auto replaced = [&](const std::string& column, const std::string& by) {
        std::string shape = history_columns;
        return shape.replace(shape.find(column), column.size(), by);
    };
    const std::string all_but_score = "game, seq, name, year, month, week, kinnryoku, kata, un, tukare, arrows,"
                                      " hits, rank_number, rank_unit, turn, practice, intensity, hit";
    const struct {
        const char* what;
        std::string damage;
        const char* set_aside;  // the start of the name it is kept under; nullptr: nothing kept
        std::int64_t aside_rows;
    } cases[] = {
        {"current_game with a wrong column",
         "DROP TABLE current_game; CREATE TABLE current_game (only INTEGER PRIMARY KEY, game_id INTEGER);"
         " INSERT INTO current_game VALUES (1, 1)",
         "current_game_damaged_", 1},
        {"current_game a view", "DROP TABLE current_game; CREATE VIEW current_game AS SELECT 1 AS only, 1 AS game",
         "current_game_damaged_", 1},
        {"history a view", "ALTER TABLE history RENAME TO kept_rows; CREATE VIEW history AS SELECT * FROM kept_rows",
         "history_damaged_", 2},
        {"history's name on an index", "DROP TABLE history; CREATE INDEX history ON settings (value)", nullptr, 0},
        {"game kept as text", rebuilt(replaced("game INTEGER NOT NULL", "game TEXT")), "history_damaged_", 2},
        {"a CHECK the next row fails", rebuilt(history_columns + ", CHECK (kinnryoku < 3)"), "history_damaged_", 2},
        {"a unique constraint", rebuilt(history_columns + ", UNIQUE (game, seq)"), "history_damaged_", 2},
        {"a unique index", "CREATE UNIQUE INDEX one_each ON history (game, seq)", "history_damaged_", 2},
        {"no rowid", rebuilt(history_columns + ", PRIMARY KEY (game, seq)", "*", " WITHOUT ROWID"),
         "history_damaged_", 2},
        {"a generated score", rebuilt(replaced("score INTEGER", "score INTEGER AS (1)"), all_but_score),
         "history_damaged_", 2},
        {"a hit that may not be empty", rebuilt(replaced("hit INTEGER", "hit INTEGER NOT NULL"),
                                                all_but_score.substr(0, all_but_score.size() - 3)
                                                    + "coalesce(hit, 0), score"),
         "history_damaged_", 2},
        {"a column of another's that must be given", rebuilt(history_columns + ", extra TEXT NOT NULL", "*, 'x'"),
         "history_damaged_", 2},
        // What a save can live with stays.
        {"a column of the player's own", "ALTER TABLE history ADD COLUMN note TEXT", nullptr, 0},
        {"a name in capitals", "ALTER TABLE history RENAME COLUMN kata TO KATA", nullptr, 0},
        {"an index of the player's own", "CREATE INDEX by_name ON history (name)", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(file.parent_path(), ec);
        {
            auto opened = SqliteStore::open(file);
            ASSERT_FALSE(save(*opened.store, 1));
            ASSERT_FALSE(save(*opened.store, 2));
        }
        edit(c.damage);

        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(opened.problem) << opened.problem->detail;
        if (c.set_aside) {
            ASSERT_EQ(opened.tables_set_aside.size(), 1u);
            const std::string& aside = opened.tables_set_aside[0];
            EXPECT_EQ(aside.rfind(c.set_aside, 0), 0u) << aside;
            EXPECT_NE(set_aside_text(opened.tables_set_aside).find(aside), std::string::npos);
        } else {
            EXPECT_TRUE(opened.tables_set_aside.empty()) << opened.tables_set_aside[0];
        }
        EXPECT_EQ(load_record(*opened.store), counted_record(2));
        ASSERT_FALSE(save(*opened.store, 3));
        EXPECT_EQ(load_record(*opened.store), counted_record(3));
        // The saved player goes on in the same game, whichever table was made again.
        const History h = opened.store->read_current_game();
        EXPECT_EQ(h.current_game, 1);
        ASSERT_FALSE(h.rows.empty());
        EXPECT_EQ(h.rows.back().kinnryoku, counted_turn(3).kinnryoku);
        const std::string aside = opened.tables_set_aside.empty() ? "" : opened.tables_set_aside[0];
        opened.store.reset();

        auto again = SqliteStore::open(file);
        EXPECT_TRUE(again.tables_set_aside.empty()) << "told once: the tables are the game's now";
        again.store.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The history has its index again, whatever went aside with the old table.
        sqlite3_stmt* index = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT tbl_name FROM sqlite_schema WHERE name = 'history_by_game'", -1,
                                     &index, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(index), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(index, 0)), "history");
        sqlite3_finalize(index);
        if (!aside.empty()) {
            sqlite3_stmt* count = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, ("SELECT count(*) FROM \"" + aside + "\"").c_str(), -1, &count, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(db);
            ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int64(count, 0), c.aside_rows) << "the rows stay in the table set aside";
            sqlite3_finalize(count);
        }
        sqlite3_close(db);
    }
}

// The list of past players is worked out inside the store, and must say what the rows say:
// the same as worked out from every row read, hand-edited rows and all.
TEST_F(HistoryStore, PastPlayersFromTheStoreAgreeWithTheRows)
{
    {
        auto opened = SqliteStore::open(file);
        for (std::int32_t n = 1; n <= 3; ++n)
            ASSERT_FALSE(save(*opened.store, n));
        opened.store->start_new_game();
        ASSERT_FALSE(save(*opened.store, 4));
    }
    const std::string columns = "INSERT INTO history (game, seq, name, year, month, week, kinnryoku, kata, un, tukare,"
                                " arrows, hits, rank_number, rank_unit, turn, score) VALUES ";
    edit(columns +
         " (1, 4, '一期生', 1, 6, 1, 1, 1, 1, 1, 8, 3, 1, '級', 'examination', 70),"
         " (1, 5, '一期生', 1, 9, 1, 1, 1, 1, 1, 8, 3, 1, '級', 'examination', 90000000000),"  // clamped
         " (1, 6, '一期生', 1, 12, 1, 1, 1, 1, 1, 8, 3, 1, '級', 'examination', 'many'),"      // no score
         " (1, 7, '一期生', 3, 3, 5, 1, 1, 1, 1, 9, 4, 2, '級', 'graduation', NULL),"
         " (1, 8, '一期生', 1, 4, 2, 1, 1, 1, 1, 9, 4, 2, '級', 'practice', NULL),"          // played on after
         " (2, 9, '二期生', 1, 4, 1, 'x', 1, 1, 1, 0, 0, 0, '級', 'graduation', NULL),"      // does not read
         " (2, 9, '二期生', 2, 4, 1, 5, 5, 5, 5, 0, 0, 0, '級', 'GRADUATION', NULL),"        // a tie, not one
         " (2, 0, '二期生', 1, 5, 1, 6, 6, 6, 6, 0, 0, 0, '級', 'practice', NULL),"          // now the first
         " (3, 1, 'text', 1, 4, 1, 1e999, 1, 1, 1, 0, 0, 0, '級', 'practice', NULL),"        // infinite: skipped
         " ('4', 1, '四期生', 1, 4, 1, 1, 1, 1, 1, 0, 0, 0, '級', 'practice', NULL),"        // '4' reads as 4
         " (5.5, 1, 'half', 1, 4, 1, 1, 1, 1, 1, 0, 0, 0, '級', 'practice', NULL)");        // no game id
    auto opened = SqliteStore::open(file);
    const History all = opened.store->read_history();
    const std::vector<GameSummary> expected = game_summaries(all);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(opened.store->read_games(std::nullopt, 100), expected);
    // A page at a time: the newest two, then what is older than the second.
    EXPECT_EQ(opened.store->read_games(std::nullopt, 2),
              std::vector<GameSummary>(expected.begin(), expected.begin() + 2));
    EXPECT_EQ(opened.store->read_games(expected[1].game, 2), std::vector<GameSummary>(expected.begin() + 2, expected.end()));
    for (const GameSummary& g : expected)
        EXPECT_EQ(opened.store->read_game(g.game), rows_of_game(all, g.game)) << "game " << g.game;
    EXPECT_TRUE(opened.store->read_game(3).empty());

    const GameSummary& first = expected.back();
    EXPECT_EQ(first.game, 1);
    EXPECT_TRUE(first.graduated);
    EXPECT_EQ(first.best_score, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(first.last.seq, 8);
}

// However many rows the history holds, the newest games are the ones listed, and a chosen
// game's chart gets its own rows only.
TEST_F(HistoryStore, NewestGamesAreListedWhateverTheHistoryHolds)
{
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(save(*opened.store, 1));
    }
    // More rows than any cap a reader of every row has, in five old games, then a newest.
    edit("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250000)"
         " INSERT INTO history (game, seq, name, year, month, week, kinnryoku, kata, un, tukare)"
         " SELECT 1 + i % 5, i, 'old', 1, 4, 1, i, i, i, i FROM n;"
         "INSERT INTO history (game, seq, name, year, month, week, kinnryoku, kata, un, tukare) VALUES"
         " (6, 1, '新入生', 1, 4, 1, 50, 50, 50, 0), (6, 2, '新入生', 1, 4, 2, 52, 50, 50, 2)");
    auto opened = SqliteStore::open(file);
    const std::vector<GameSummary> games = opened.store->read_games(std::nullopt, 1000);
    ASSERT_EQ(games.size(), 6u);
    EXPECT_EQ(games.front().game, 6);
    EXPECT_EQ(games.front().first.name, "新入生");
    EXPECT_EQ(games.front().last.kinnryoku, 52);
    EXPECT_EQ(games.back().game, 1);
    EXPECT_EQ(games.back().last.seq, 250000);
    EXPECT_EQ(opened.store->read_game(6).size(), 2u);
    const std::vector<GameSummary> newest = opened.store->read_games(std::nullopt, 2);
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_EQ(newest[0].game, 6);
    EXPECT_EQ(newest[1].game, 5);
    const std::vector<GameSummary> oldest = opened.store->read_games(2, 10);
    ASSERT_EQ(oldest.size(), 1u);
    EXPECT_EQ(oldest[0].game, 1);
}
