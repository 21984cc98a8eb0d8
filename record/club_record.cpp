// Numbers, and the copies between the record and the state.
#include "record/club_record.h"

#include <charconv>
#include <cmath>
#include <limits>

ClubRecord new_game_record(std::string name)
{
    // Every field but the name keeps the defaults that ClubRecord declares.
    ClubRecord record;
    record.myname = std::move(name);
    return record;
}

double round_even(double x)
{
    // The default floating-point rounding mode is round-half-to-even.
    return std::nearbyint(x);
}

namespace {
template <class Int>
Int saturate(double x)
{
    // NaN comes first because every comparison with NaN is false, so it would pass both limit
    // tests and reach the cast.
    if (std::isnan(x))
        return 0;
    const double r = round_even(x);
    // Both int32 and int16 limits are exact as doubles: 3e9 gives 2147483647, and 40000.0 as an
    // int16 gives 32767.
    if (r <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (r >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}
} // namespace

std::int32_t to_int32(double x)
{
    return saturate<std::int32_t>(x);
}

std::int16_t to_int16(double x)
{
    return saturate<std::int16_t>(x);
}

std::string fmt_number(double x)
{
    // to_chars, not printf: printf follows the C library's locale, which the toolkit sets
    // from the environment, and would print "33,3333333333333" under a German one.
    char buffer[32];
    std::to_chars_result written{};
    // The 1e15 bound keeps integral values within the buffer and within exact doubles; x == 0
    // turns -0.0 into 0.0, so "-0" is never printed.
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) {
        // Integral: no decimal point, and no "-0".
        written = std::to_chars(buffer, buffer + sizeof buffer, x == 0 ? 0.0 : x, std::chars_format::fixed, 0);
    } else {
        // As printf's %.15g: trailing zeros dropped.
        written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
    }
    return std::string(buffer, written.ptr);
}

std::string hit_rate_text(std::int32_t tekityuu, std::int32_t honnsuu)
{
    // With no arrows shot yet, this avoids dividing by zero.
    if (honnsuu == 0)
        return "0";
    // One hit in three arrows gives "33.3333333333333"; five in five gives "100".
    return fmt_number(static_cast<double>(tekityuu) / static_cast<double>(honnsuu) * 100.0);
}

void load_into(MainState& state, const ClubRecord& record)
{
    // The int32 abilities widen into doubles exactly; the turn fields (kyoudo, renshuu and the
    // rest) keep whatever they held before.
    state.myname = record.myname;
    state.kinnryoku = record.kinnryoku;
    state.kata = record.kata;
    state.un = record.un;
    state.tukare = record.tukare;
    state.honnsuu = record.honnsuu;
    state.tekityuu = record.tekityuu;
    state.tuki = record.tuki;
    state.hiduke = record.hiduke;
    state.gakunenn = record.gakunenn;
    state.imadannkyuu = record.imadannkyuu;
    state.syougou = record.syougou;
    state.gomuyumi = record.gomuyumi;
    state.makiwara = record.makiwara;
    state.matomae = record.matomae;
}

ClubRecord record_of(const MainState& s)
{
    ClubRecord r;
    r.myname = s.myname;
    // The abilities go through to_int32, so 50.5 saves as 50, 51.5 as 52, and NaN as 0.
    r.kinnryoku = to_int32(s.kinnryoku);
    r.kata = to_int32(s.kata);
    r.tukare = to_int32(s.tukare);
    r.honnsuu = s.honnsuu;
    r.tekityuu = s.tekityuu;
    r.un = to_int32(s.un);
    r.tuki = s.tuki;
    r.hiduke = s.hiduke;
    r.gakunenn = s.gakunenn;
    r.gomuyumi = s.gomuyumi;
    r.makiwara = s.makiwara;
    r.matomae = s.matomae;
    r.imadannkyuu = s.imadannkyuu;
    r.syougou = s.syougou;
    return r;
}
