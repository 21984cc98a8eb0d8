// The per-user store of texts addressed by application, section and key.
#pragma once

#include "savedata/history.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a write did not land. The previous values are still there.
struct StoreError {
    // path_too_long: sqlite takes no file path that long.
    // in_use: another program holds the store and did not let go in time.
    // unread: saves are off for this session, because the saved player could not be read
    // and a save would replace it unseen.
    enum class Kind { disk_full, read_only, damaged, in_use, unread, path_too_long, other };
    Kind kind = Kind::other;
    std::string detail;  // the backend's own words, for the log
    bool told = false;   // the player has been told already; say nothing more
};

class SettingsStore {
public:
    struct Key {
        std::string section;
        std::string key;
    };
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };

    virtual ~SettingsStore() = default;

    /// Reads the keys in one consistent snapshot; a missing key gives nullopt.
    virtual std::vector<std::optional<std::string>> read(std::string_view application,
                                                         const std::vector<Key>& keys) = 0;
    /// Writes every entry, in order, and the turn's history row when one is given, as
    /// one unit: either all land or none does. The row's game and sequence are the
    /// store's to give; the game is a new one after start_new_game().
    virtual std::optional<StoreError> write(std::string_view application,
                                            const std::vector<Entry>& entries,
                                            const HistoryRow* turn = nullptr) = 0;
    /// Every readable history row and the saved player's game, in one snapshot.
    virtual History read_history() = 0;
    /// The saved player's game and its rows only: all the growth chart needs, without
    /// reading every past game.
    virtual History read_current_game() = 0;
    /// At most `most` games older than `older_than` (of all, without it), newest first, one
    /// summary each: the list of past players a page at a time, without reading every row.
    /// Fewer than `most` only when no more are left. By default worked out from read_history().
    virtual std::vector<GameSummary> read_games(std::optional<std::int64_t> older_than, std::size_t most);
    /// The rows of one game, in the order they were written. By default from read_history().
    virtual std::vector<HistoryRow> read_game(std::int64_t game);
    /// The next row written opens a new game. Writes nothing by itself.
    virtual void start_new_game() = 0;
    /// While a save waits for another program to let go of the store, `wait` is called
    /// again and again: it lets a short moment pass (a window stays alive meanwhile) and
    /// returns false to give the save up. A store that never waits need not keep it.
    virtual void while_waiting(std::function<bool()> wait) { (void)wait; }
};

// An in-memory store, for tests and as the fallback when no file can be opened.
class MemoryStore final : public SettingsStore {
public:
    std::vector<std::optional<std::string>> read(std::string_view application,
                                                 const std::vector<Key>& keys) override;
    std::optional<StoreError> write(std::string_view application,
                                    const std::vector<Entry>& entries,
                                    const HistoryRow* turn = nullptr) override;
    History read_history() override;
    History read_current_game() override;
    void start_new_game() override { m_new_game = true; }

    // Every value ever written, in order, as "application/section/key=value".
    std::vector<std::string> log;
    // When set, the next writes fail with this error and change nothing.
    std::optional<StoreError> fail_with;

    std::optional<std::string> value(std::string_view application, std::string_view section,
                                     std::string_view key) const;
    // The history rows without a copy, for tests that look after every save.
    const std::vector<HistoryRow>& history_rows() const { return m_history.rows; }

private:
    struct Stored {
        std::string application, section, key, value;
    };
    std::vector<Stored> m_values;
    History m_history;
    bool m_new_game = false;
};
