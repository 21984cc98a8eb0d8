// Reading a few settings from the store file, read-only, giving up at the first obstacle.
#include "savedata/settings_peek.h"

#include <sqlite3.h>

#include <memory>

namespace {

// These deleters release the connection and the statement on every early return below.
struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

} // namespace

std::vector<std::optional<std::string>> peek_settings(const std::filesystem::path& file,
                                                      std::string_view application,
                                                      const std::vector<SettingsStore::Key>& keys)
{
    // Makes one empty slot per key up front, so every path that gives up still returns one value
    // per key, all missing.
    std::vector<std::optional<std::string>> values(keys.size());
    std::error_code ec;
    // A missing path or a directory returns before sqlite is touched. The error_code form reports
    // a failure instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec))
        return values;
    sqlite3* raw = nullptr;
    // Opening read-only, without the create flag, never makes or changes a file.
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is owned before the
    // result is checked.
    const std::unique_ptr<sqlite3, CloseDb> db(raw);
    if (opened != SQLITE_OK)
        return values;
    sqlite3_stmt* statement = nullptr;
    // A file that is not a database, or has no settings table, fails here and gives every value as
    // missing.
    if (sqlite3_prepare_v2(db.get(),
                           "SELECT value FROM settings WHERE application = ?1 AND section = ?2 AND key = ?3",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return values;
    const std::unique_ptr<sqlite3_stmt, Finalize> select(statement);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Binds with SQLITE_STATIC because application and the keys belong to the caller and
        // outlive each step.
        sqlite3_bind_text(statement, 1, application.data(), int(application.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, keys[i].section.data(), int(keys[i].section.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, keys[i].key.data(), int(keys[i].key.size()), SQLITE_STATIC);
        // Only the first matching row counts. No row, or a busy or damaged file, leaves the slot
        // empty and goes on to the next key.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // A NULL value gives a null pointer and stays missing. The byte count keeps any
            // embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (text)
                values[i] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        // The reset lets the same statement be bound again for the next key.
        sqlite3_reset(statement);
    }
    return values;
}
