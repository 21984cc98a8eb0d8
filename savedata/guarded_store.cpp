// Saves dropped after the game's end, and the save under way made known.
#include "savedata/guarded_store.h"

std::vector<std::optional<std::string>> GuardedStore::read(std::string_view application,
                                                           const std::vector<Key>& keys)
{
    return m_store.read(application, keys);
}

std::optional<StoreError> GuardedStore::write(std::string_view application,
                                              const std::vector<Entry>& entries, const HistoryRow* turn)
{
    if (m_ended)
        return std::nullopt;  // dropped on purpose: the game ended before this turn did
    m_saving = true;
    auto error = m_store.write(application, entries, turn);
    m_saving = false;
    if (on_save_done)
        on_save_done();
    return error;
}
