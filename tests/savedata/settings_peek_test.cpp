// The glance at the store file before it is opened: what it finds, and that it changes nothing.
#include "scratch_folder.h"
#include "savedata/preferences.h"
#include "savedata/save_data.h"
#include "savedata/settings_peek.h"
#include "savedata/sqlite_store.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(SettingsPeek, FindsWhatTheStoreKeeps)
{
    ScratchFolder scratch;
    const fs::path file = scratch.path() / "save.sqlite";
    {
        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(opened.store->write(kApplication, preference_entries({200, true, "en", false})));
    }
    EXPECT_EQ(preferences_from(peek_settings(file, kApplication, preference_keys())),
              (Preferences{200, true, "en", false}));
    // Another application's values are not ours.
    EXPECT_EQ(preferences_from(peek_settings(file, "Other", preference_keys())), Preferences{});
}

TEST(SettingsPeek, AMissingOrDamagedFileGivesNothingAndStaysAsItWas)
{
    ScratchFolder scratch;
    const fs::path missing = scratch.path() / "none" / "save.sqlite";
    for (const auto& value : peek_settings(missing, kApplication, preference_keys()))
        EXPECT_FALSE(value);
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    const fs::path damaged = scratch.path() / "damaged.sqlite";
    std::ofstream(damaged) << "not a database at all";
    for (const auto& value : peek_settings(damaged, kApplication, preference_keys()))
        EXPECT_FALSE(value);
    EXPECT_EQ(fs::file_size(damaged), std::string("not a database at all").size());
    // A folder where the file should be.
    for (const auto& value : peek_settings(scratch.path(), kApplication, preference_keys()))
        EXPECT_FALSE(value);
}
