// The SQLite store against real files: round trips, damaged files, places that refuse writes.
#include "counted_save.h"
#include "scratch_folder.h"
#include "savedata/save_data.h"
#include "savedata/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <regex>

namespace fs = std::filesystem;
using Kind = StoreError::Kind;

namespace {

struct Fixture : testing::Test {
    ScratchFolder scratch;
    const fs::path file = scratch.path() / "Zanmato" / "settings.sqlite";
};

std::string damage_stamp(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

using SqliteStoreFile = Fixture;

TEST_F(SqliteStoreFile, SaveReadsBackThroughANewStore)
{
    MainState s;
    // Quotes and SQL in a name must reach the file as text, not as statements.
    s.myname = "山田 \"弓\" 'x'); DROP TABLE settings; --";
    s.kinnryoku = 123.5;
    s.kata = 456;
    s.un = -30;
    s.tukare = 4001;
    s.honnsuu = 2147483647;
    s.tekityuu = 3;
    s.tuki = 13;
    s.hiduke = 4;
    s.gakunenn = 3;
    s.gomuyumi = true;
    s.makiwara = false;
    s.matomae = true;
    s.imadannkyuu = 6;
    s.syougou = "段";
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(opened.problem) << opened.problem->detail;
        ASSERT_FALSE(opened.moved_aside);
        ASSERT_FALSE(save_record(s, false, *opened.store));
    }
    // The header's write and read versions: 2 is the write-ahead log, which lets a save
    // land whole or not at all without blocking a reader.
    const std::string header = file_bytes(file).substr(0, 20);
    EXPECT_EQ(header.substr(18, 2), std::string("\x02\x02"));
    auto reopened = SqliteStore::open(file);
    ClubRecord expected;
    expected.myname = s.myname;
    expected.kinnryoku = 124;  // 123.5 rounds half to even
    expected.kata = 456;
    expected.un = -30;
    expected.tukare = 4001;
    expected.honnsuu = 2147483647;
    expected.tekityuu = 3;
    expected.tuki = 13;
    expected.hiduke = 4;
    expected.gakunenn = 3;
    expected.gomuyumi = true;
    expected.matomae = true;
    expected.imadannkyuu = 6;
    expected.syougou = "段";
    EXPECT_EQ(load_record(*reopened.store), expected);
    EXPECT_FALSE(load_music_setting(*reopened.store));
}

TEST_F(SqliteStoreFile, TextsComeBackByteForByte)
{
    const std::vector<SettingsStore::Entry> entries = {
        {"データ", "empty", ""},
        {"データ", "nul", std::string("a\0b", 3)},
        {"データ", "emoji", "🏹 的中！"},
        {"データ", "number-like", "007"},
        {"データ", "sql", "'; DELETE FROM settings; --"},
        {"データ", "not UTF-8", "\xff\xfe\x80"},
        {"データ", "long", std::string(100000, 'x')},
        {"設定", "BGM", "True"},
    };
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(opened.store->write("Zanmato", entries));
        // A second save replaces; it does not add.
        ASSERT_FALSE(opened.store->write("Zanmato", {{"設定", "BGM", "False"}}));
        ASSERT_FALSE(opened.store->write("Other", {{"設定", "BGM", "other"}}));
    }
    auto reopened = SqliteStore::open(file);
    std::vector<SettingsStore::Key> keys;
    for (const auto& e : entries)
        keys.push_back({e.section, e.key});
    keys.push_back({"データ", "never written"});
    const auto values = reopened.store->read("Zanmato", keys);
    ASSERT_EQ(values.size(), keys.size());
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        ASSERT_TRUE(values[i]) << entries[i].key;
        EXPECT_EQ(*values[i], entries[i].value) << entries[i].key;
    }
    EXPECT_EQ(values[entries.size() - 1], "False");
    EXPECT_EQ(values.back(), std::nullopt);
}

// A file that cannot serve as the store is kept, byte for byte, under a new name beside
// it; the game starts from an empty store that works, and says so.
TEST_F(SqliteStoreFile, DamagedFileIsMovedAsideAndKept)
{
    struct Case {
        const char* name;
        std::string (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"text", [](const fs::path&) { return std::string("これはセーブデータではありません\n") + std::string(5000, '#'); }},
        {"header then garbage",
         [](const fs::path&) { return std::string("SQLite format 3\0", 16) + std::string(8000, '\xa5'); }},
        {"a page overwritten",
         [](const fs::path& f) {
             {
                 auto opened = SqliteStore::open(f);
                 EXPECT_FALSE(save_record(counted_state(7), true, *opened.store));
             }
             std::string bytes = file_bytes(f);
             EXPECT_GE(bytes.size(), 8192u);
             for (std::size_t i = 4096; i < 8192 && i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 37);
             return bytes;
         }},
        {"a table not ours",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             EXPECT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE settings (x); INSERT INTO settings VALUES (1)", nullptr,
                                    nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
             return file_bytes(f);
         }},
    };
    const std::regex kept_name(R"(settings\.sqlite\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        const std::string damaged = c.make(file);
        write_bytes(file, damaged);

        auto opened = SqliteStore::open(file);
        ASSERT_TRUE(opened.moved_aside);
        EXPECT_FALSE(opened.problem);
        EXPECT_EQ(opened.moved_aside->parent_path(), file.parent_path());
        EXPECT_TRUE(std::regex_match(opened.moved_aside->filename().string(), kept_name))
            << *opened.moved_aside;
        EXPECT_TRUE(same_bytes(file_bytes(*opened.moved_aside), damaged));
        EXPECT_NE(moved_aside_text(*opened.moved_aside).find(opened.moved_aside->string()), std::string::npos);

        EXPECT_EQ(load_record(*opened.store), new_game_record("ごんべい"));
        ASSERT_FALSE(save_record(counted_state(3), true, *opened.store));
        opened.store.reset();
        auto reopened = SqliteStore::open(file);
        EXPECT_FALSE(reopened.moved_aside);
        EXPECT_EQ(load_record(*reopened.store), counted_record(3));
    }
}

TEST_F(SqliteStoreFile, SecondDamageNeverOverwritesTheFirst)
{
    fs::create_directories(file.parent_path());
    write_bytes(file, "first damage");
    const auto first = SqliteStore::open(file).moved_aside;
    ASSERT_TRUE(first);

    // Names the next move would take in the coming seconds are taken already.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> decoys;
    for (int s = 0; s < 3; ++s) {
        decoys.push_back(file.string() + ".damaged-" + damage_stamp(now + s));
        if (!fs::exists(decoys.back()))
            write_bytes(decoys.back(), "decoy");
    }
    write_bytes(file, "second damage");
    const auto second = SqliteStore::open(file).moved_aside;
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    for (const auto& d : decoys)
        EXPECT_NE(*second, d);
    EXPECT_TRUE(std::regex_search(second->string(), std::regex(R"(-\d{6}-\d+$)"))) << *second;
    EXPECT_EQ(file_bytes(*first), "first damage");
    EXPECT_EQ(file_bytes(*second), "second damage");
}

// Saves into a read-only folder fail as read-only, the previous save still reads, and the
// store object keeps working for the game.
TEST_F(SqliteStoreFile, ReadOnlyFolderRefusesSavesAndKeepsThePrevious)
{
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(save_record(counted_state(1), counted_music(1), *opened.store));
    }
    const fs::path folder = file.parent_path();
    if (const std::string why = scratch.make_read_only(folder); !why.empty())
        GTEST_SKIP() << "no way to make a folder read-only here: " << why;
    {
        auto opened = SqliteStore::open(file);
        ASSERT_TRUE(opened.problem);
        EXPECT_EQ(opened.problem->kind, Kind::read_only) << opened.problem->detail;
        EXPECT_FALSE(opened.moved_aside);
        EXPECT_EQ(load_record(*opened.store), counted_record(1));
        const auto error = save_record(counted_state(2), counted_music(2), *opened.store);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, Kind::read_only) << error->detail;
        EXPECT_EQ(load_record(*opened.store), counted_record(1));
    }
    {
        // A store whose folder cannot even be made: reads nothing, refuses saves.
        auto opened = SqliteStore::open(folder / "sub" / "settings.sqlite");
        ASSERT_TRUE(opened.problem);
        EXPECT_EQ(opened.problem->kind, Kind::read_only) << opened.problem->detail;
        EXPECT_EQ(load_record(*opened.store), new_game_record("ごんべい"));
        const auto error = save_record(counted_state(2), true, *opened.store);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, Kind::read_only);
    }
    scratch.make_writable(folder);
    auto opened = SqliteStore::open(file);
    EXPECT_FALSE(opened.problem);
    EXPECT_EQ(load_record(*opened.store), counted_record(1));
}

// A file where the folder should be: the store still opens, and once the way is clear
// the next save lands without reopening.
TEST_F(SqliteStoreFile, FolderThatCannotBeMadeRefusesSavesUntilItCan)
{
    write_bytes(file.parent_path(), "in the way");
    auto opened = SqliteStore::open(file);
    ASSERT_TRUE(opened.problem);
    EXPECT_EQ(opened.problem->kind, Kind::read_only) << opened.problem->detail;
    EXPECT_EQ(load_record(*opened.store), new_game_record("ごんべい"));
    const auto error = save_record(counted_state(4), true, *opened.store);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, Kind::read_only);

    fs::remove(file.parent_path());
    ASSERT_FALSE(save_record(counted_state(5), counted_music(5), *opened.store));
    EXPECT_EQ(load_record(*SqliteStore::open(file).store), counted_record(5));
}

namespace {

// A second program's connection to the store, as the sqlite3 shell would hold it.
struct OtherProgram {
    sqlite3* db = nullptr;
    explicit OtherProgram(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK); }
    ~OtherProgram() { sqlite3_close_v2(db); }
    int run(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

} // namespace

// Another program holds the store exclusively while the last saves are still in its
// write-ahead log. Reading the main file without the log would find an older player,
// and a save of that older player, once the lock has gone, would replace the newer one.
TEST_F(SqliteStoreFile, StoreHeldByAnotherProgramIsNeitherReadStaleNorOverwritten)
{
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(save_record(counted_state(1), counted_music(1), *opened.store));
    }
    OtherProgram other(file);
    // An open reader keeps the saves below from being copied into the main file.
    ASSERT_EQ(other.run("SELECT count(*) FROM settings"), SQLITE_OK);
    {
        auto opened = SqliteStore::open(file);
        for (int n = 2; n <= 4; ++n)
            ASSERT_FALSE(save_record(counted_state(n), counted_music(n), *opened.store));
    }
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
    ASSERT_EQ(other.run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                        " SELECT value FROM settings WHERE key = '日付'"),
              SQLITE_OK);

    auto opened = SqliteStore::open(file);
    ASSERT_TRUE(opened.problem);
    EXPECT_EQ(opened.problem->kind, Kind::in_use) << opened.problem->detail;
    EXPECT_FALSE(opened.moved_aside);
    EXPECT_NE(counter_of(load_record(*opened.store)), 1) << "read without the write-ahead log";

    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    sqlite3_close_v2(other.db);
    other.db = nullptr;
    // The lock is gone, yet this session never read the saved player: it must not save.
    for (int n = 5; n <= 6; ++n) {
        const auto error = save_record(counted_state(n), counted_music(n), *opened.store);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, Kind::unread) << error->detail;
        // The player was told when the store was opened; the saves say nothing more.
        EXPECT_TRUE(error->told);
    }
    opened.store.reset();
    EXPECT_EQ(load_record(*SqliteStore::open(file).store), counted_record(4));
}

// A path longer than sqlite takes fails every save, and says why rather than "No such
// file or directory".
TEST_F(SqliteStoreFile, PathLongerThanSqliteTakesSaysSo)
{
    fs::path deep = scratch.path();
    while (deep.string().size() < 600)
        deep /= std::string(100, 'd');
    const fs::path long_file = deep / "save.sqlite";
    auto opened = SqliteStore::open(long_file);
    ASSERT_TRUE(opened.problem);
    EXPECT_EQ(opened.problem->kind, Kind::path_too_long) << opened.problem->detail;
    const auto error = save_record(counted_state(1), true, *opened.store);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, Kind::path_too_long) << error->detail;
}

// A store grown far past anything the game writes is opened without reading every page
// first, which would keep the splash waiting; the player in it still reads and saves.
// The damage deep in its bulk shows whether the whole file was read.
TEST_F(SqliteStoreFile, HugeStoreOpensWithoutReadingEveryPage)
{
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(save_record(counted_state(3), counted_music(3), *opened.store));
    }
    {
        OtherProgram other(file);
        ASSERT_EQ(other.run("CREATE TABLE bulk (x); INSERT INTO bulk VALUES (zeroblob(48 * 1024 * 1024))"),
                  SQLITE_OK);
    }
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    {
        // The first four bytes of an overflow page name the next: point one at nothing.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2 / 4096 * 4096));
        f.write("\xff\xff\xff\xff", 4);
    }
    auto opened = SqliteStore::open(file);
    EXPECT_FALSE(opened.moved_aside);
    EXPECT_FALSE(opened.problem);
    EXPECT_EQ(load_record(*opened.store), counted_record(3));
    EXPECT_FALSE(save_record(counted_state(4), counted_music(4), *opened.store));
    EXPECT_EQ(load_record(*opened.store), counted_record(4));
}
