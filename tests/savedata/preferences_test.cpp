// The player's display choices: what a store without them, or with hand-edited ones, reads as,
// and that writing them leaves the saved player alone.
#include "savedata/preferences.h"
#include "savedata/save_data.h"

#include <gtest/gtest.h>

TEST(Preferences, AStoreWithoutThemShowsTheGameAsItWas)
{
    MemoryStore store;
    EXPECT_EQ(read_preferences(store), Preferences{});
    EXPECT_EQ(Preferences{}.zoom_percent, 100);
    EXPECT_FALSE(Preferences{}.full_screen);
    EXPECT_EQ(Preferences{}.language, "ja");
    EXPECT_FALSE(Preferences{}.skip_opening);
}

TEST(Preferences, WrittenAndReadBack)
{
    MemoryStore store;
    const Preferences chosen{250, true, "en", true};
    ASSERT_FALSE(store.write(kApplication, preference_entries(chosen)));
    EXPECT_EQ(read_preferences(store), chosen);
    // Beside the music setting, under keys of their own.
    EXPECT_EQ(store.value(kApplication, "設定", "表示倍率"), std::optional<std::string>("250"));
    EXPECT_EQ(store.value(kApplication, "設定", "全画面"), std::optional<std::string>("True"));
    EXPECT_EQ(store.value(kApplication, "設定", "言語"), std::optional<std::string>("en"));
    EXPECT_EQ(store.value(kApplication, "設定", "オープニングを飛ばす"), std::optional<std::string>("True"));
    // The saved player and the music setting are no part of it.
    EXPECT_EQ(store.log.size(), 4u);
}

TEST(Preferences, HandEditedValuesFallBackOneByOne)
{
    struct Case {
        std::vector<std::optional<std::string>> values;
        Preferences read;
    };
    const Case cases[] = {
        {{"abc", "maybe", "fr", "2"}, {100, false, "ja", true}},
        {{"1000", "1", "EN", "false"}, {300, true, "ja", false}},
        {{"-50", "FALSE", "", std::nullopt}, {100, false, "ja", false}},
        {{"149.6", std::nullopt, "en"}, {150, false, "en", false}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preferences_from(c.values), c.read) << (c.values.empty() ? "" : c.values[0].value_or("-"));
}
