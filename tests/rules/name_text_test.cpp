// The name as it goes into a sentence: bounded, on one line, its direction kept to itself.
#include "record/name_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a string of piece repeated times times; zero times gives an empty string.
std::string repeat(std::string_view piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// U+2068 FIRST STRONG ISOLATE opens and U+2069 POP DIRECTIONAL ISOLATE closes the isolate that
// every expected text is wrapped in.
const std::string kFsi = "\u2068";
const std::string kPdi = "\u2069";

} // namespace

TEST(NameText, NamesAreBoundedFlattenedAndIsolated)
{
    // 10,000,000 / 3 = 3,333,333 copies of a three-byte UTF-8 character, 9,999,999 bytes, just
    // under 10 MB.
    const std::string ten_megabytes = repeat("名", 10'000'000 / 3);
    // Each case pairs a stored name with the text it should become: at most 32 characters kept,
    // then "…" when longer, all between the isolate marks.
    const struct {
        const char* what;
        std::string stored, in_text;
    } cases[] = {
        {"plain", "たろう", kFsi + "たろう" + kPdi},
        {"empty", "", kFsi + kPdi},
        {"as long as the box allows", repeat("あ", 32), kFsi + repeat("あ", 32) + kPdi},
        {"one longer", repeat("あ", 33), kFsi + repeat("あ", 32) + "…" + kPdi},
        {"10,000 pasted characters", repeat("漢", 10'000), kFsi + repeat("漢", 32) + "…" + kPdi},
        {"a 10 MB hand-edited name", ten_megabytes, kFsi + repeat("名", 32) + "…" + kPdi},
        {"characters outside the BMP count once", repeat("🏹", 40), kFsi + repeat("🏹", 32) + "…" + kPdi},
        {"right-to-left override stays inside", "\u202Eabc", kFsi + "\u202Eabc" + kPdi},
        {"a stray closing mark cannot end the isolate early", "a\u2069\u202Eb", kFsi + "a\u202Eb" + kPdi},
        {"an isolate left open is closed first", "\u2067abc", kFsi + "\u2067abc" + kPdi + kPdi},
        {"balanced isolates kept", "\u2067a\u2069b", kFsi + "\u2067a\u2069b" + kPdi},
        {"a line break would end the paragraph", "太\n\u202E郎\r\u2029x", kFsi + "太 \u202E郎  x" + kPdi},
        {"not UTF-8", "\xff太\xe5\x80", kFsi + "\uFFFD太\uFFFD\uFFFD" + kPdi},
        {"overlong and surrogate forms", "\xc0\xaf\xed\xa0\x80", kFsi + repeat("\uFFFD", 5) + kPdi},
        {"markup stays text", "<b>太郎</b>", kFsi + "<b>太郎</b>" + kPdi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(name_in_text(c.stored), c.in_text) << c.what;
}

TEST(NameText, ShownNameIsWhatTheNameBoxCouldHaveTaken)
{
    EXPECT_EQ(shown_name(repeat("あ", 32)), repeat("あ", 32));
    // The cut counts characters, not bytes: 32 copies of the three-byte "あ" are 96 bytes, yet 32
    // pass whole while 100 are cut to 32 plus "…".
    EXPECT_EQ(shown_name(repeat("あ", 100)), repeat("あ", 32) + "…");
    // Cut text isolated again: nothing it opened stays open after it.
    EXPECT_EQ(isolated(shown_name(repeat("\u2067", 40))), kFsi + repeat("\u2067", 32) + "…" + repeat(kPdi, 33));
}
