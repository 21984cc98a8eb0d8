// The save record: the sixteen values as written, read back, defaults and bad values.
#include "record/club_record.h"
#include "rules/turn_save.h"
#include "savedata/save_data.h"

#include <gtest/gtest.h>

namespace {

// Gives every saved field its own value, with a fraction in kinnryoku and a negative un, so a
// value written under the wrong key or in the wrong place shows in the tests below.
MainState sample_state()
{
    MainState s;
    s.myname = "山田";
    s.kinnryoku = 123.5;  // a value as shown, not yet rounded
    s.kata = 456;
    s.un = -30;
    s.tukare = 12;
    s.honnsuu = 7;
    s.tekityuu = 3;
    s.tuki = 13;
    s.hiduke = 1;
    s.gakunenn = 2;
    s.gomuyumi = true;
    s.makiwara = false;
    s.matomae = true;
    s.imadannkyuu = 2;
    s.syougou = "段";
    return s;
}

} // namespace

// The store's log keeps each write as application/section/key=value in the order it came: the
// fifteen データ values, then the music setting under 設定. kinnryoku goes out as 123.5, not yet
// rounded, and a music setting of false is written as "False".
TEST(SaveData, SixteenValuesInTheirOrder)
{
    MemoryStore store;
    ASSERT_FALSE(save_record(sample_state(), false, store));
    const std::vector<std::string> expected = {
        "Zanmato/データ/筋力=123.5", "Zanmato/データ/型のよさ=456", "Zanmato/データ/運=-30",
        "Zanmato/データ/疲れ=12",     "Zanmato/データ/本数=7",       "Zanmato/データ/的中=3",
        "Zanmato/データ/名前=山田",   "Zanmato/データ/月=13",        "Zanmato/データ/日付=1",
        "Zanmato/データ/学年=2",      "Zanmato/データ/ゴム弓=True",  "Zanmato/データ/巻藁=False",
        "Zanmato/データ/的前=True",   "Zanmato/データ/段級数=2",     "Zanmato/データ/称号=段",
        "Zanmato/設定/BGM=False",
    };
    EXPECT_EQ(store.log, expected);
}

TEST(SaveData, ReadsBackEqual)
{
    MemoryStore store;
    MainState s = sample_state();
    // A whole number, so the record read back can match the expected one exactly, with no rounding
    // in between.
    s.kinnryoku = 124;
    ASSERT_FALSE(save_record(s, true, store));
    ClubRecord expected;
    expected.myname = "山田";
    expected.kinnryoku = 124;
    expected.kata = 456;
    expected.un = -30;
    expected.tukare = 12;
    expected.honnsuu = 7;
    expected.tekityuu = 3;
    expected.tuki = 13;
    expected.hiduke = 1;
    expected.gakunenn = 2;
    expected.gomuyumi = true;
    expected.matomae = true;
    expected.imadannkyuu = 2;
    expected.syougou = "段";
    EXPECT_EQ(load_record(store), expected);
    // The music setting passed to save_record as true comes back true.
    EXPECT_TRUE(load_music_setting(store));
}

// Read back, 122.5 sits exactly between two integers and goes to the even one, 122, not 123;
// 100/3, about 33.33, goes to 33.
TEST(SaveData, FractionsReadBackRoundedHalfToEven)
{
    MemoryStore store;
    MainState s = sample_state();
    s.kinnryoku = 122.5;
    s.kata = 100.0 / 3;
    ASSERT_FALSE(save_record(s, true, store));
    const ClubRecord r = load_record(store);
    EXPECT_EQ(r.kinnryoku, 122);
    EXPECT_EQ(r.kata, 33);
}

// With no keys stored, the record read is the new-game record under the name ごんべい, and the music
// reads as on.
TEST(SaveData, AnEmptyStoreGivesTheNewGameUnderGonbei)
{
    MemoryStore store;
    EXPECT_EQ(load_record(store), new_game_record("ごんべい"));
    EXPECT_TRUE(load_music_setting(store));
}

// Only "False" in any case, or a number equal to zero, turns the music off. "-1e-400" is too small
// for a double and reads as 0, so it is off too. Text that is not a number, an empty string and
// "nan" leave it on, as does any non-zero number such as -2.5.
TEST(SaveData, MusicSettingReadsAsStored)
{
    const struct {
        const char* text;
        bool on;
    } cases[] = {{"False", false}, {"false", false}, {"FALSE", false}, {"True", true},
                 {"0", false},     {"1", true},      {"-2.5", true},   {"maybe", true},
                 {"", true},       {"nan", true},     {"-1e-400", false}};
    for (const auto& c : cases) {
        MemoryStore store;
        store.write(kApplication, {{"設定", "BGM", c.text}});
        EXPECT_EQ(load_music_setting(store), c.on) << c.text;
    }
}

// Each case writes one key alone, so every other field keeps its new-game value and only the named
// field may differ from it. Text that does not parse as a whole number, infinity, NaN and values
// past the field's range fall back to the default. Spaces around a number are accepted. 月 takes
// -32768 but refuses 32768.
TEST(SaveData, BadStoredValuesReadAsTheirDefaults)
{
    const struct {
        const char* key;
        const char* text;
        ClubRecord (*expect)();
    } cases[] = {
        {"筋力", "abc", [] { return new_game_record("ごんべい"); }},
        {"筋力", "", [] { return new_game_record("ごんべい"); }},
        {"筋力", "1e400", [] { return new_game_record("ごんべい"); }},
        {"筋力", "NaN", [] { return new_game_record("ごんべい"); }},
        {"筋力", "inf", [] { return new_game_record("ごんべい"); }},
        {"筋力", "3000000000", [] { return new_game_record("ごんべい"); }},
        {"筋力", "12abc", [] { return new_game_record("ごんべい"); }},
        {"筋力", " 70 ", [] { auto r = new_game_record("ごんべい"); r.kinnryoku = 70; return r; }},
        {"筋力", "-2147483648", [] { auto r = new_game_record("ごんべい"); r.kinnryoku = -2147483647 - 1; return r; }},
        {"月", "32768", [] { return new_game_record("ごんべい"); }},
        {"月", "-32768", [] { auto r = new_game_record("ごんべい"); r.tuki = -32768; return r; }},
        {"月", "12.5", [] { auto r = new_game_record("ごんべい"); r.tuki = 12; return r; }},
        {"日付", "1e3", [] { auto r = new_game_record("ごんべい"); r.hiduke = 1000; return r; }},
        // A number too small for a double is a number all the same, and rounds to 0 however
        // far below the normal range it lies; one too large for a double is refused.
        {"型のよさ", "94412345678901234567890123456789012345678901234567890123456789012345678901234441e-400",
         [] { auto r = new_game_record("ごんべい"); r.kata = 0; return r; }},
        {"型のよさ", "1e-400", [] { auto r = new_game_record("ごんべい"); r.kata = 0; return r; }},
        {"運", "-2e-324", [] { auto r = new_game_record("ごんべい"); r.un = 0; return r; }},
        {"運", "0.0000000000000000000001e-99999999999999999999", [] { auto r = new_game_record("ごんべい"); r.un = 0; return r; }},
        {"筋力", "1000000000000000000000000000000e-99999999999999999999", [] { auto r = new_game_record("ごんべい"); r.kinnryoku = 0; return r; }},
        {"筋力", "0.00000000000000000000001e500", [] { return new_game_record("ごんべい"); }},
        {"ゴム弓", "1e-400", [] { return new_game_record("ごんべい"); }},
        {"巻藁", "4.9e-324", [] { auto r = new_game_record("ごんべい"); r.makiwara = true; return r; }},
        {"ゴム弓", "yes", [] { return new_game_record("ごんべい"); }},
        {"ゴム弓", "TRUE", [] { auto r = new_game_record("ごんべい"); r.gomuyumi = true; return r; }},
        {"巻藁", "7", [] { auto r = new_game_record("ごんべい"); r.makiwara = true; return r; }},
        {"的前", "0", [] { return new_game_record("ごんべい"); }},
        {"名前", "<b>王</b>", [] { return new_game_record("<b>王</b>"); }},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, so no value left by an earlier case can leak into the next
        // record.
        MemoryStore store;
        store.write(kApplication, {{"データ", c.key, c.text}});
        EXPECT_EQ(load_record(store), c.expect()) << c.key << " = " << c.text;
    }
}

// The store refuses the write as a whole: nothing reaches its log. The error keeps its kind, and
// the text shown to the player begins with the fixed failure line and then names the read-only
// cause.
TEST(SaveData, FailedSaveIsReportedWithItsReason)
{
    MemoryStore store;
    store.fail_with = StoreError{StoreError::Kind::read_only, "attempt to write a readonly database"};
    const auto error = save_record(sample_state(), true, store);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, StoreError::Kind::read_only);
    EXPECT_TRUE(store.log.empty());
    const std::string text = save_failed_text(*error);
    EXPECT_EQ(text.rfind("セーブできませんでした。", 0), 0u);
    EXPECT_NE(text.find("書き込めません"), std::string::npos);
}
