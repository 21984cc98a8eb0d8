// The per-user store on disk: one SQLite file, every save one transaction.
#pragma once

#include "record/message.h"
#include "savedata/settings_store.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SqliteStore final : public SettingsStore {
public:
    struct Opened;

    // Opens (or creates, folders included) the store at `file`. Never fails outright: a
    // file that is not a sound database is moved aside and a fresh one started; a place
    // that cannot be written gives a store that reads what it can and reports every save
    // as failed.
    static Opened open(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::vector<std::optional<std::string>> read(std::string_view application,
                                                 const std::vector<Key>& keys) override;
    std::optional<StoreError> write(std::string_view application,
                                    const std::vector<Entry>& entries,
                                    const HistoryRow* turn = nullptr) override;
    History read_history() override;
    History read_current_game() override;
    std::vector<GameSummary> read_games(std::optional<std::int64_t> older_than, std::size_t most) override;
    std::vector<HistoryRow> read_game(std::int64_t game) override;
    void start_new_game() override { m_new_game = true; }
    void while_waiting(std::function<bool()> wait) override { m_meanwhile = std::move(wait); }

    const std::filesystem::path& file() const { return m_file; }

private:
    struct Connection;

    explicit SqliteStore(std::filesystem::path file);
    void adopt(std::unique_ptr<Connection> connection);
    std::optional<StoreError> connect_for_writing();
    History read_history_of(bool current_game_only);
    // Runs `read` on the database in one snapshot; what it returns, or nothing when the store
    // cannot be read now.
    template <class Read>
    auto in_snapshot(Read read) -> decltype(read(nullptr));

    std::filesystem::path m_file;
    std::unique_ptr<Connection> m_connection;  // null when nothing could be opened
    std::optional<StoreError> m_cannot_write;  // set while saves cannot land
    bool m_new_game = false;                   // the next history row opens a new game
    // Set once the saved player could not be read: every save is refused from then on.
    std::optional<StoreError> m_unread;
    std::function<bool()> m_meanwhile;  // runs while a statement waits for a lock
    bool m_busy = false;                // inside a statement: what runs meanwhile may not come back in
};

struct SqliteStore::Opened {
    std::unique_ptr<SqliteStore> store;
    // Where a damaged store file now lies; the player should be told at start.
    std::optional<std::filesystem::path> moved_aside;
    // Why saves will fail from the start (the folder cannot be made or written).
    std::optional<StoreError> problem;
    // The game's own tables that were not as it makes them, set aside under these names
    // and made again; the player should be told at start.
    std::vector<std::string> tables_set_aside;
};

// The start-up notices: a store file that was moved aside, tables of the game's that were set
// aside and made again, a store that will not take saves. As sentences with their words, and
// as text.
Message moved_aside_message(const std::filesystem::path& kept);
Message set_aside_message(const std::vector<std::string>& tables);
Message problem_message(const StoreError& problem, const std::filesystem::path& file);
std::string moved_aside_text(const std::filesystem::path& kept);
std::string set_aside_text(const std::vector<std::string>& tables);
std::string problem_text(const StoreError& problem, const std::filesystem::path& file);
