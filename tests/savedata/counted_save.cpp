// Saves numbered by a counter, for the tests that kill or starve the store mid-save.
#include "counted_save.h"

#include <sstream>

namespace {

// Keeps the value within int16 range: 30005 becomes 5. A negative n stays negative, since the
// remainder takes the sign of the dividend.
std::int16_t small(std::int32_t n)
{
    return static_cast<std::int16_t>(n % 30000);
}

} // namespace

// Each field carries n plus its own offset, so a field taken from another save shows a different
// counter.
MainState counted_state(std::int32_t n)
{
    MainState s;
    s.kinnryoku = n;
    s.kata = n + 1;
    s.un = -n;
    s.tukare = n + 2;
    s.honnsuu = n + 3;
    s.tekityuu = n + 4;
    s.myname = "部員" + std::to_string(n);
    s.tuki = small(n + 5);
    s.hiduke = small(n + 6);
    s.gakunenn = small(n + 7);
    // Parity and multiples of three make the flags differ between neighbouring saves.
    s.gomuyumi = n % 2 == 1;
    s.makiwara = n % 2 == 0;
    s.matomae = n % 3 == 0;
    s.imadannkyuu = small(n + 8);
    s.syougou = "段" + std::to_string(n);
    return s;
}

HistoryRow counted_turn(std::int32_t n)
{
    return history_row(counted_state(n), {TurnKind::practice, "射法八節", {}, {}});
}

bool counted_music(std::int32_t n)
{
    return n % 5 != 0;
}

ClubRecord counted_record(std::int32_t n)
{
    return record_of(counted_state(n));
}

// The default new-game record maps to 0; any other record gives its strength, which counted_state
// sets to n.
std::int32_t counter_of(const ClubRecord& r)
{
    return r == new_game_record("ごんべい") ? 0 : r.kinnryoku;
}

void PrintTo(const ClubRecord& r, std::ostream* out)
{
    *out << "名前=" << r.myname << " 筋力=" << r.kinnryoku << " 型=" << r.kata << " 疲れ=" << r.tukare
         << " 本数=" << r.honnsuu << " 的中=" << r.tekityuu << " 運=" << r.un << " 月=" << r.tuki
         << " 日付=" << r.hiduke << " 学年=" << r.gakunenn << " ゴム弓=" << r.gomuyumi
         << " 巻藁=" << r.makiwara << " 的前=" << r.matomae << " 段級数=" << r.imadannkyuu
         << " 称号=" << r.syougou;
}

// PrintTo's field list followed by the music setting, for failure messages.
std::string describe(const ClubRecord& r, bool music)
{
    std::ostringstream out;
    PrintTo(r, &out);
    out << " BGM=" << music;
    return out.str();
}
