// The SQLite store: opening (and moving a damaged file aside), reads and saves as transactions.
#include "savedata/sqlite_store.h"

#include "record/log.h"
#include "savedata/sqlite_history.h"
#include "savedata/sqlite_shape.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Another program may hold the file for a moment; a save waits rather than fails. At
// start the wait is short: the splash is up, but nothing on it moves while it lasts.
constexpr std::chrono::milliseconds kSaveWait{5000};
constexpr std::chrono::milliseconds kOpenWait{1000};

// The largest store checked page by page when it is opened: a tenth of a second's reading.
constexpr std::uintmax_t kLargestChecked = 32 * 1024 * 1024;

constexpr const char* kUpsert =
    "INSERT INTO settings (application, section, key, value) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (application, section, key) DO UPDATE SET value = excluded.value";

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

using Kind = StoreError::Kind;

Kind kind_of_errno(int error, Kind otherwise)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Kind::disk_full;
    case EROFS:
    case EACCES:
    case EPERM:
        return Kind::read_only;
    default:
        return otherwise;
    }
}

StoreError error_of(sqlite3* db, int code, const char* doing)
{
    const int primary = code & 0xff;
    const int sys = db ? sqlite3_system_errno(db) : 0;
    Kind kind = Kind::other;
    switch (primary) {
    case SQLITE_FULL:
        kind = Kind::disk_full;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        kind = Kind::damaged;
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        kind = Kind::read_only;
        break;
    case SQLITE_CANTOPEN:
        kind = kind_of_errno(sys, Kind::read_only);
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        kind = Kind::in_use;
        break;
    case SQLITE_IOERR:
        // The file system's own reason says more than "I/O error": a full disk on a
        // write that sqlite does not map to SQLITE_FULL, a folder gone read-only.
        kind = kind_of_errno(sys, Kind::other);
        break;
    default:
        break;
    }
    std::string detail = std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && sys != 0)
        detail += std::string(" (") + std::strerror(sys) + ")";
    return {kind, detail};
}

// Marks the store as inside a statement for as long as it lives.
struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

int step_once(sqlite3_stmt* s)
{
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc;
}

// Not "bind": a std::string argument would make std::bind, found through it, the better match.
int bind_text(sqlite3_stmt* s, int index, std::string_view text)
{
    // A null pointer would bind SQL NULL; an empty text must stay an empty text.
    return sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// The file as a URI, so the read-only fallback can be asked for by parameter; every
// byte that could mean something in a URI is escaped.
std::string uri_of(const fs::path& file, const char* parameters)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec).lexically_normal();
    if (ec)
        absolute = file;
    std::string uri = "file:";
    for (const unsigned char c : absolute.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + parameters;
}

bool exists_at(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

std::uintmax_t bytes_at(const fs::path& path)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// False only when nothing can be at `path`; a place that cannot be looked at may hold a file.
bool may_exist(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Renames without ever replacing what is at `to`; false with errno set otherwise.
bool rename_keeping(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: a hard link refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) == 0)
        return ::unlink(from.c_str()) == 0;
    if (errno == EEXIST)
        return false;
    if (exists_at(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Moves a damaged store file (and its journals) to a fresh name beside it. Nothing is
// deleted but the shared-memory index, which sqlite rebuilds from the files.
std::optional<fs::path> move_aside(const fs::path& file, StoreError& error)
{
    const std::string from = file.string();
    const std::string base = from + ".damaged-" + sqlite_history::time_stamp('-');
    for (int n = 1; n <= 1000; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        if (exists_at(kept + "-wal") || exists_at(kept + "-journal"))
            continue;
        if (!rename_keeping(from, kept)) {
            if (errno == EEXIST)
                continue;
            error = {kind_of_errno(errno, Kind::other),
                     "moving the damaged store aside: " + std::string(std::strerror(errno))};
            return std::nullopt;
        }
        for (const char* journal : {"-wal", "-journal"})
            if (!rename_keeping(from + journal, kept + journal) && errno != ENOENT)
                log_problem("store", "could not move " + from + journal + " aside: " + std::strerror(errno));
        ::unlink((from + "-shm").c_str());
        return kept;
    }
    error = {Kind::other, "moving the damaged store aside: no free name beside " + from};
    return std::nullopt;
}

// sqlite refuses a path longer than its file layer takes, and says only that the file
// could not be opened; the real reason is worth a line of its own.
std::optional<StoreError> path_error(const fs::path& file)
{
    std::error_code ec;
    const std::string absolute = fs::absolute(file, ec).lexically_normal().string();
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::size_t limit = vfs ? static_cast<std::size_t>(vfs->mxPathname) : 512;
    if (absolute.size() < limit)
        return std::nullopt;
    return StoreError{Kind::path_too_long, "the store's path is " + std::to_string(absolute.size())
                                               + " bytes long; sqlite takes paths shorter than "
                                               + std::to_string(limit) + ": " + absolute};
}

std::optional<StoreError> folder_error(const fs::path& file)
{
    if (auto error = path_error(file))
        return error;
    const fs::path folder = file.parent_path();
    if (folder.empty())
        return std::nullopt;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec)
        return std::nullopt;
    return StoreError{kind_of_errno(ec.value(), Kind::read_only),
                      "creating " + folder.string() + ": " + ec.message()};
}

} // namespace

struct SqliteStore::Connection {
    // complete_file reads the main file as it stands, taking no lock: right only when no
    // write-ahead log lies beside it, as a log may hold the latest saves.
    enum class Access { read_write, read_only, complete_file };

    // How long a statement waits for another program's lock, and what runs meanwhile.
    struct Waiting {
        std::chrono::milliseconds budget = kOpenWait;
        const std::function<bool()>* meanwhile = nullptr;
        std::chrono::steady_clock::time_point since;
    };

    Db db;
    Statement select, upsert, begin_read, begin_write, commit, rollback;
    bool writable = false;
    Waiting waiting;
    // The game's tables found not as the game makes them, under the names they now have.
    std::vector<std::string> set_aside;

    // An open, checked connection, or nullptr and the reason in `error`.
    static std::unique_ptr<Connection> open(const fs::path& file, Access access,
                                            std::optional<StoreError>& error);
    static int on_busy(void* waiting, int count);

private:
    std::optional<StoreError> check_sound();
    std::optional<StoreError> check_ours();
    std::optional<StoreError> prepare_schema();
    int prepare(Statement& s, const char* sql);
};

int SqliteStore::Connection::prepare(Statement& s, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    s.reset(raw);
    return rc;
}

std::optional<StoreError> SqliteStore::Connection::check_sound()
{
    Statement check;
    int rc = prepare(check, "PRAGMA quick_check");
    if (rc == SQLITE_OK)
        rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string verdict = text ? text : "";
        if (verdict == "ok")
            return std::nullopt;
        return StoreError{Kind::damaged, "checking the store: " + verdict};
    }
    return error_of(db.get(), rc, "checking the store");
}

std::optional<StoreError> SqliteStore::Connection::check_ours()
{
    // Asked before anything is written, so a foreign database is moved aside untouched.
    if (prepare(upsert, kUpsert) == SQLITE_OK)
        return std::nullopt;
    const std::string why = sqlite3_errmsg(db.get());
    Statement named;
    int rc = prepare(named, "SELECT 1 FROM sqlite_schema WHERE name = 'settings'");
    if (rc == SQLITE_OK)
        rc = sqlite3_step(named.get());
    if (rc == SQLITE_DONE)
        return std::nullopt;  // a new file: the table is yet to be made
    if (rc == SQLITE_ROW)
        return StoreError{Kind::damaged, "not a store of this game: " + why};
    return error_of(db.get(), rc, "checking the store");
}

std::optional<StoreError> SqliteStore::Connection::prepare_schema()
{
    sqlite3* d = db.get();
    if (writable) {
        // synchronous=FULL: a save the game was told landed survives a power cut too.
        // The small checkpoint interval keeps the journal from growing to megabytes
        // for sixteen values.
        for (const char* sql : {
                 "PRAGMA journal_mode=WAL",
                 "PRAGMA synchronous=FULL",
                 "PRAGMA wal_autocheckpoint=64",
                 "PRAGMA journal_size_limit=262144",
                 "CREATE TABLE IF NOT EXISTS settings ("
                 " application TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL,"
                 " value TEXT NOT NULL,"
                 " PRIMARY KEY (application, section, key)) WITHOUT ROWID",
             }) {
            const int rc = sqlite3_exec(d, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                return error_of(d, rc, "preparing the store");
        }
        if (const int rc = sqlite_history::prepare_tables(d, set_aside); rc != SQLITE_OK)
            return error_of(d, rc, "preparing the history");
    }
    struct {
        Statement& s;
        const char* sql;
    } const statements[] = {
        {select, "SELECT value FROM settings WHERE application = ?1 AND section = ?2 AND key = ?3"},
        {upsert, kUpsert},
        {begin_read, "BEGIN DEFERRED"},
        {begin_write, "BEGIN IMMEDIATE"},
        {commit, "COMMIT"},
        {rollback, "ROLLBACK"},
    };
    for (const auto& [s, sql] : statements) {
        const int rc = prepare(s, sql);
        if (rc == SQLITE_OK)
            continue;
        // A read-only file that never got its table: nothing to read, which is fine.
        if (!writable && (rc & 0xff) == SQLITE_ERROR)
            return std::nullopt;
        return error_of(d, rc, "preparing the store");
    }
    return std::nullopt;
}

int SqliteStore::Connection::on_busy(void* context, int count)
{
    auto& w = *static_cast<Waiting*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0)
        w.since = now;
    if (now - w.since >= w.budget)
        return 0;
    if (w.meanwhile && *w.meanwhile)
        return (*w.meanwhile)() ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 1;
}

std::unique_ptr<SqliteStore::Connection> SqliteStore::Connection::open(const fs::path& file, Access access,
                                                                       std::optional<StoreError>& error)
{
    auto c = std::make_unique<Connection>();
    const char* parameters = access == Access::read_write ? "mode=rwc"
                           : access == Access::read_only  ? "mode=ro"
                                                          : "immutable=1";
    const int flags = SQLITE_OPEN_URI
                    | (access == Access::read_write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                    : SQLITE_OPEN_READONLY);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri_of(file, parameters).c_str(), &raw, flags, nullptr);
    c->db.reset(raw);
    if (rc != SQLITE_OK) {
        error = error_of(raw, rc, "opening the store");
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_handler(raw, &Connection::on_busy, &c->waiting);
    // Checked before anything is written, so a damaged file is moved aside untouched:
    // not even the checkpoint of closing may touch it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The whole-file check reads every page: a few for the game's own store, but a store
    // grown huge by hand would keep the player waiting. Such a file is used as it is;
    // sqlite still checks each page it reads.
    if (bytes_at(file) + bytes_at(file.string() + "-wal") <= kLargestChecked)
        error = c->check_sound();
    if (!error)
        error = c->check_ours();
    if (error)
        return nullptr;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // sqlite falls back to reading when the file itself refuses writing.
    c->writable = access == Access::read_write && sqlite3_db_readonly(raw, "main") == 0;
    error = c->prepare_schema();
    if (error)
        return nullptr;
    return c;
}

SqliteStore::SqliteStore(fs::path file)
    : m_file(std::move(file))
{
}

SqliteStore::~SqliteStore() = default;

SqliteStore::Opened SqliteStore::open(const fs::path& file)
{
    Opened result;
    result.store.reset(new SqliteStore(file));
    SqliteStore& s = *result.store;
    using Access = Connection::Access;

    std::optional<StoreError> error = folder_error(file);
    if (!error) {
        s.adopt(Connection::open(file, Access::read_write, error));
        if (!s.m_connection && error && error->kind == Kind::damaged) {
            StoreError move_error;
            if (const auto kept = move_aside(file, move_error)) {
                log_problem("store", "the store was damaged (" + error->detail + "); kept as "
                                         + std::string(kept->c_str()));
                result.moved_aside = kept;
                error.reset();
                s.adopt(Connection::open(file, Access::read_write, error));
            } else {
                error = move_error;
            }
        }
        if (s.m_connection && s.m_connection->writable) {
            result.tables_set_aside = s.m_connection->set_aside;
            return result;
        }
    }

    // Saves cannot land here. Keep what can still be read so the player can continue;
    // a file another program holds is not read at all, as nothing read past its lock
    // would be the latest save.
    const bool in_use = error && error->kind == Kind::in_use;
    if (!s.m_connection && !in_use && (!error || error->kind != Kind::damaged)) {
        std::optional<StoreError> ignored;
        s.adopt(Connection::open(file, Access::read_only, ignored));
        // A read-only folder leaves sqlite nowhere for its shared index, without which it
        // reads a logged file only as a whole. With no log beside it, the file is whole.
        if (!s.m_connection && !may_exist(file.string() + "-wal"))
            s.adopt(Connection::open(file, Access::complete_file, ignored));
    }
    if (!error)
        error = StoreError{Kind::read_only, "the store file " + file.string() + " is read-only"};
    log_problem("store", "saves will fail: " + error->detail);
    s.m_cannot_write = error;
    result.problem = error;
    // Should the file take saves later in the session, none may replace a player that
    // was never read. The player hears of it at start, with the problem.
    if (in_use || (!s.m_connection && may_exist(file.string())))
        s.m_unread = StoreError{Kind::unread, "the saved player was never read: " + error->detail, true};
    return result;
}

void SqliteStore::adopt(std::unique_ptr<Connection> c)
{
    if (c) {
        c->waiting.budget = kSaveWait;
        c->waiting.meanwhile = &m_meanwhile;
    }
    m_connection = std::move(c);
}

std::optional<StoreError> SqliteStore::connect_for_writing()
{
    // Tried again at every save, so a folder that becomes writable starts taking saves.
    std::optional<StoreError> error = folder_error(m_file);
    if (!error) {
        auto c = Connection::open(m_file, Connection::Access::read_write, error);
        if (c && c->writable) {
            adopt(std::move(c));
            m_cannot_write.reset();
            return std::nullopt;
        }
    }
    if (error)
        m_cannot_write = error;
    return m_cannot_write ? m_cannot_write
                          : StoreError{Kind::read_only, "the store file " + m_file.string() + " is read-only"};
}

std::vector<std::optional<std::string>> SqliteStore::read(std::string_view application,
                                                          const std::vector<Key>& keys)
{
    std::vector<std::optional<std::string>> values(keys.size());
    if (!m_connection || !m_connection->select || m_busy)
        return values;
    const Busy busy(m_busy);
    Connection& c = *m_connection;
    sqlite3* db = c.db.get();
    sqlite3_stmt* select = c.select.get();

    int rc = step_once(c.begin_read.get());
    for (std::size_t i = 0; rc == SQLITE_DONE && i < keys.size(); ++i) {
        bind_text(select, 1, application);
        bind_text(select, 2, keys[i].section);
        bind_text(select, 3, keys[i].key);
        rc = sqlite3_step(select);
        if (rc == SQLITE_ROW && sqlite3_column_type(select, 0) != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            values[i] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        }
        if (rc == SQLITE_ROW)
            rc = SQLITE_DONE;
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
    }
    if (rc == SQLITE_DONE)
        rc = step_once(c.commit.get());
    if (rc != SQLITE_DONE) {
        // A read cannot report; the record falls back to its defaults and the log says why.
        const StoreError e = error_of(db, rc, "reading the store");
        log_problem("store", e.detail);
        if (!sqlite3_get_autocommit(db))
            step_once(c.rollback.get());
        if (!m_unread)
            m_unread = StoreError{Kind::unread, "the saved player was never read: " + e.detail};
        return std::vector<std::optional<std::string>>(keys.size());
    }
    return values;
}

std::optional<StoreError> SqliteStore::write(std::string_view application,
                                             const std::vector<Entry>& entries, const HistoryRow* turn)
{
    if (m_unread) {
        const StoreError refused = *m_unread;
        m_unread->told = true;
        return refused;
    }
    if (m_busy)
        return StoreError{Kind::in_use, "a save is still waiting for the store"};
    const Busy busy(m_busy);
    if (!m_connection || !m_connection->writable)
        if (auto error = connect_for_writing())
            return error;
    Connection& c = *m_connection;
    sqlite3* db = c.db.get();
    sqlite3_stmt* upsert = c.upsert.get();

    auto failed = [&](int rc, const char* doing) {
        const StoreError e = error_of(db, rc, doing);
        // sqlite ends some failed transactions itself (a full disk); end any other.
        if (!sqlite3_get_autocommit(db))
            step_once(c.rollback.get());
        return e;
    };

    int rc = step_once(c.begin_write.get());
    if (rc != SQLITE_DONE)
        return failed(rc, "starting the save");
    for (const Entry& e : entries) {
        bind_text(upsert, 1, application);
        bind_text(upsert, 2, e.section);
        bind_text(upsert, 3, e.key);
        bind_text(upsert, 4, e.value);
        rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc != SQLITE_DONE)
            return failed(rc, "saving");
    }
    if (turn) {
        rc = sqlite_history::append(db, *turn, m_new_game);
        if (rc != SQLITE_OK)
            return failed(rc, "saving the history");
    }
    rc = step_once(c.commit.get());
    if (rc != SQLITE_DONE)
        return failed(rc, "finishing the save");
    if (turn)
        m_new_game = false;
    return std::nullopt;
}

History SqliteStore::read_history()
{
    return read_history_of(false);
}

History SqliteStore::read_current_game()
{
    return read_history_of(true);
}

History SqliteStore::read_history_of(bool current_game_only)
{
    if (!m_connection || !m_connection->select || m_busy)
        return {};
    if (current_game_only && m_new_game)
        return {};  // the new player has no rows yet
    const Busy busy(m_busy);
    Connection& c = *m_connection;
    if (step_once(c.begin_read.get()) != SQLITE_DONE)
        return {};
    History history = sqlite_history::read(c.db.get(), current_game_only);
    step_once(c.commit.get());
    if (m_new_game)
        history.current_game.reset();  // the new player has no rows yet
    return history;
}

template <class Read>
auto SqliteStore::in_snapshot(Read read) -> decltype(read(nullptr))
{
    // Nothing to read, a read that cannot start, or a save under way: nothing, not a wait.
    if (!m_connection || !m_connection->select || m_busy)
        return {};
    const Busy busy(m_busy);
    Connection& c = *m_connection;
    if (step_once(c.begin_read.get()) != SQLITE_DONE)
        return {};
    auto result = read(c.db.get());
    step_once(c.commit.get());
    return result;
}

std::vector<GameSummary> SqliteStore::read_games(std::optional<std::int64_t> older_than, std::size_t most)
{
    return in_snapshot([&](sqlite3* db) { return sqlite_history::read_games(db, older_than, most); });
}

std::vector<HistoryRow> SqliteStore::read_game(std::int64_t game)
{
    return in_snapshot([&](sqlite3* db) { return sqlite_history::read_game(db, game); });
}

Message moved_aside_message(const fs::path& kept)
{
    return {ZANMATO_TEXT("game", "セーブデータのファイルが壊れていたため、読み込めませんでした。\n壊れたファイルは次の名前で残してあります。\n%1\n新しいセーブデータで始めます。"),
            {kept.string()}};
}

Message set_aside_message(const std::vector<std::string>& tables)
{
    std::string names;
    for (const std::string& table : tables)
        names += (names.empty() ? "" : "\n") + table;
    return {ZANMATO_TEXT("game", "セーブデータの中の記録の表が、このゲームの作ったものと違っていたため、作り直しました。\n元の表は、中身もそのまま、セーブデータの中に次の名前で残してあります。\n%1\nセーブされたプレイヤーはそのまま続けられます。"),
            {names}};
}

Message problem_message(const StoreError& problem, const fs::path& file)
{
    switch (problem.kind) {
    case Kind::in_use:
    case Kind::unread:
        return ZANMATO_TEXT("game", "セーブデータがほかのプログラムに使われているため、読み込めませんでした。\nこのまま遊べますが、セーブデータを守るため、今回はセーブしません。");
    case Kind::disk_full:
        return ZANMATO_TEXT("game", "ディスクの空き容量が足りないため、セーブできません。\nこのまま遊べますが、空きができるまでセーブは失敗します。");
    case Kind::read_only:
        return {ZANMATO_TEXT("game", "セーブデータの場所に書き込めないため、セーブできません。\n%1\nこのまま遊べますが、書き込めるようになるまでセーブは失敗します。"),
                {file.parent_path().string()}};
    case Kind::path_too_long:
        return ZANMATO_TEXT("game", "セーブデータの場所を示すパスが長すぎるため、セーブできません。\nこのまま遊べますが、セーブはすべて失敗します。");
    case Kind::damaged:
    case Kind::other:
        break;
    }
    return ZANMATO_TEXT("game", "セーブデータを開けなかったため、セーブできません。\nこのまま遊べますが、開けるようになるまでセーブは失敗します。");
}

std::string moved_aside_text(const fs::path& kept)
{
    return moved_aside_message(kept).text();
}

std::string set_aside_text(const std::vector<std::string>& tables)
{
    return set_aside_message(tables).text();
}

std::string problem_text(const StoreError& problem, const fs::path& file)
{
    return problem_message(problem, file).text();
}
