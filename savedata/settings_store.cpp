// The in-memory store, and what any store can work out from its whole history.
#include "savedata/settings_store.h"

#include <algorithm>

// A linear search where the first match wins. write keeps each application, section and key once.
std::optional<std::string> MemoryStore::value(std::string_view application, std::string_view section,
                                              std::string_view key) const
{
    for (const Stored& s : m_values)
        if (s.application == application && s.section == section && s.key == key)
            return s.value;
    return std::nullopt;
}

// Gives one value per key, in the keys' order, with nullopt where nothing was stored.
std::vector<std::optional<std::string>> MemoryStore::read(std::string_view application,
                                                          const std::vector<Key>& keys)
{
    std::vector<std::optional<std::string>> values;
    values.reserve(keys.size());
    for (const Key& k : keys)
        values.push_back(value(application, k.section, k.key));
    return values;
}

std::optional<StoreError> MemoryStore::write(std::string_view application,
                                             const std::vector<Entry>& entries, const HistoryRow* turn)
{
    // Returns before anything changes, so the history, the values and the log stay as they were.
    // The error stays set for every later write.
    if (fail_with)
        return fail_with;
    // Copies the row; the caller's row keeps game and seq 0.
    if (turn) {
        HistoryRow row = *turn;
        // A game opens with the first row ever, or after start_new_game, as one past the highest
        // id seen. Rows in games 1 and 3 give game 4.
        if (m_new_game || !m_history.current_game) {
            std::int64_t last = m_history.current_game.value_or(0);
            for (const HistoryRow& r : m_history.rows)
                last = std::max(last, r.game);
            m_history.current_game = last + 1;
            m_new_game = false;
        }
        row.game = *m_history.current_game;
        // The seq is one past the highest in the game: after rows 1 and 2 comes 3, and a game's
        // first row gets 1.
        row.seq = 1;
        for (const HistoryRow& r : m_history.rows)
            if (r.game == row.game)
                row.seq = std::max(row.seq, r.seq + 1);
        m_history.rows.push_back(row);
    }
    for (const Entry& e : entries) {
        // Every entry is logged, even one that changes no value.
        log.push_back(std::string(application) + "/" + e.section + "/" + e.key + "=" + e.value);
        bool replaced = false;
        // A known triple is updated in place; a new one is appended, so first-write order is kept.
        for (Stored& s : m_values) {
            if (s.application == application && s.section == e.section && s.key == e.key) {
                s.value = e.value;
                replaced = true;
            }
        }
        if (!replaced)
            m_values.push_back({std::string(application), e.section, e.key, e.value});
    }
    return std::nullopt;
}

History MemoryStore::read_history()
{
    History history = m_history;
    // Until the next row lands after start_new_game, the pending game reads as none, as in a store
    // before its first save.
    if (m_new_game)
        history.current_game.reset();
    return history;
}

History MemoryStore::read_current_game()
{
    History history = read_history();
    // With no current game, no row's id equals nullopt, so every row is removed.
    std::erase_if(history.rows, [&](const HistoryRow& r) { return r.game != history.current_game; });
    return history;
}

// The default pages from the whole history, so each call reads every row.
std::vector<GameSummary> SettingsStore::read_games(std::optional<std::int64_t> older_than, std::size_t most)
{
    return game_summaries(read_history(), older_than, most);
}

// The default also reads every row to pick out one game's.
std::vector<HistoryRow> SettingsStore::read_game(std::int64_t game)
{
    return rows_of_game(read_history(), game);
}
