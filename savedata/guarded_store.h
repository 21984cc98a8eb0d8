// The store as the rules get it while a game is on: nothing is saved once the game has
// ended, and whoever runs the game knows while a save is under way.
#pragma once

#include "savedata/settings_store.h"

#include <functional>

class GuardedStore final : public SettingsStore {
public:
    explicit GuardedStore(SettingsStore& store) : m_store(store) {}

    // The game is over: every later write is dropped, even one from a rule that is still
    // unwinding from a notice, and reported as landed, as nobody is left to tell.
    void end_game() { m_ended = true; }
    // A write is under way; it may be waiting for another program to let go of the store.
    bool saving() const { return m_saving; }
    // Called after every write that reached the store, whether it landed or not.
    std::function<void()> on_save_done;

    std::vector<std::optional<std::string>> read(std::string_view application,
                                                 const std::vector<Key>& keys) override;
    std::optional<StoreError> write(std::string_view application, const std::vector<Entry>& entries,
                                    const HistoryRow* turn = nullptr) override;
    History read_history() override { return m_store.read_history(); }
    History read_current_game() override { return m_store.read_current_game(); }
    std::vector<GameSummary> read_games(std::optional<std::int64_t> older_than, std::size_t most) override
    {
        return m_store.read_games(older_than, most);
    }
    std::vector<HistoryRow> read_game(std::int64_t game) override { return m_store.read_game(game); }
    void start_new_game() override { m_store.start_new_game(); }
    void while_waiting(std::function<bool()> wait) override { m_store.while_waiting(std::move(wait)); }

private:
    SettingsStore& m_store;
    bool m_ended = false;
    bool m_saving = false;
};
