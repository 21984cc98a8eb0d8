// Fuzzes the save reader: arbitrary texts under the sixteen keys, read as continue does.
#include "fuzz_check.h"
#include "save_fields.h"

#include "record/club_record.h"
#include "savedata/save_data.h"
#include "savedata/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using enum Saved;

// Builds the label a failed check carries: the key's name, then the text in quotes or the word
// "missing", so a crash report shows which field and input broke the rule.
std::string describe(Saved field, const std::optional<std::string>& text)
{
    std::string d(saved_key(field).key);
    d += text ? " = \"" + *text + "\"" : " missing";
    return d;
}

// A number field holds its default or what the text says, never anything else; a text
// the game itself writes (fmt_number of a value of the field's type) always reads back.
template <class Int>
void check_number(Saved field, const std::optional<std::string>& text, Int got, Int fallback)
{
    const std::string where = describe(field, text);
    if (!text) {
        FUZZ_CHECK(got == fallback, where);
        return;
    }
    // A value other than the default must come from the trimmed text: the loader must have parsed
    // it, and its round_even result must equal what was loaded.
    const std::string t = trim_blanks(*text);
    const auto parsed = c_strtod(t);
    if (got != fallback) {
        FUZZ_CHECK(parsed.has_value(), where);
        FUZZ_CHECK(round_even(*parsed) == static_cast<double>(got), where);
    }
    // The converse holds only for a plain decimal whose rounded value fits Int; other texts that
    // parse may still fall back to the default.
    if (parsed && plain_decimal(t)) {
        const double r = round_even(*parsed);
        if (r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max())
            FUZZ_CHECK(static_cast<double>(got) == r, where);
    }
}

void check_bool(Saved field, const std::optional<std::string>& text, bool got, bool fallback)
{
    const std::string where = describe(field, text);
    if (!text) {
        FUZZ_CHECK(got == fallback, where);
        return;
    }
    // Only ASCII letters are lowered, so "TRUE" reads as true, while a number counts by whether it
    // is nonzero; any other text is left unchecked, and either result passes.
    std::string lower = trim_blanks(*text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "true")
        FUZZ_CHECK(got, where);
    else if (lower == "false")
        FUZZ_CHECK(!got, where);
    else if (plain_decimal(lower) && c_strtod(lower))
        FUZZ_CHECK(got == (*c_strtod(lower) != 0), where);
}

void check_text(Saved field, const std::optional<std::string>& text, const std::string& got,
                const std::string& fallback)
{
    // Text fields are compared untrimmed: the loader must keep the stored text byte for byte, or
    // the default when the key is missing.
    FUZZ_CHECK(got == (text ? *text : fallback), describe(field, text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto fields = split_saved_fields(data, size);
    MemoryStore store;
    const auto entries = saved_entries(fields);
    // The write must return no error; the in-memory store is only the source the loader reads
    // from.
    FUZZ_CHECK(!store.write(kApplication, entries), "memory store write");

    const ClubRecord r = load_record(store);
    const bool music = load_music_setting(store);
    // The defaults every number, flag and text falls back to are a new game's record.
    const ClubRecord d = new_game_record("ごんべい");

    check_number(kinnryoku, fields[at(kinnryoku)], r.kinnryoku, d.kinnryoku);
    check_number(kata, fields[at(kata)], r.kata, d.kata);
    check_number(un, fields[at(un)], r.un, d.un);
    check_number(tukare, fields[at(tukare)], r.tukare, d.tukare);
    check_number(honnsuu, fields[at(honnsuu)], r.honnsuu, d.honnsuu);
    check_number(tekityuu, fields[at(tekityuu)], r.tekityuu, d.tekityuu);
    check_text(myname, fields[at(myname)], r.myname, d.myname);
    check_number(tuki, fields[at(tuki)], r.tuki, d.tuki);
    check_number(hiduke, fields[at(hiduke)], r.hiduke, d.hiduke);
    check_number(gakunenn, fields[at(gakunenn)], r.gakunenn, d.gakunenn);
    check_bool(gomuyumi, fields[at(gomuyumi)], r.gomuyumi, d.gomuyumi);
    check_bool(makiwara, fields[at(makiwara)], r.makiwara, d.makiwara);
    check_bool(matomae, fields[at(matomae)], r.matomae, d.matomae);
    check_number(imadannkyuu, fields[at(imadannkyuu)], r.imadannkyuu, d.imadannkyuu);
    check_text(syougou, fields[at(syougou)], r.syougou, d.syougou);
    // The music setting defaults to on when its key is missing.
    check_bool(bgm, fields[at(bgm)], music, true);

    // Whatever was read, the main window's next save of it must continue to the same player.
    MainState state;
    // Round trip: whatever the loader accepted is put into the main window's state and saved
    // afresh, and that save must load back as an equal record and the same music setting.
    load_into(state, r);
    MemoryStore again;
    FUZZ_CHECK(!save_record(state, music, again), "second save");
    FUZZ_CHECK(load_record(again) == r, "record saved after loading reads back different");
    FUZZ_CHECK(load_music_setting(again) == music, "music setting reads back different");
    return 0;
}
