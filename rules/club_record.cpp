// Numbers, the calendar and the shown-field setters.
#include "rules/club_record.h"

#include "rules/main_view.h"
#include "rules/turn_save.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

ClubRecord new_game_record(std::string name)
{
    ClubRecord record;
    record.myname = std::move(name);
    return record;
}

ClockRandom::ClockRandom()
{
    randomize();
}

double ClockRandom::rnd()
{
    // 53 random bits make every double in [0, 1) on the 2^-53 grid equally likely.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

void ClockRandom::randomize()
{
    // The clock is mixed into the state the generator already has, never put in its place:
    // two reseeds within one clock tick (the shot rules reseed four times per mouse movement)
    // would otherwise start the same sequence and repeat a draw. The count makes even two
    // generators built in the same tick differ.
    static std::atomic<std::uint64_t> reseeds{0};
    const std::uint64_t words[] = {
        m_engine(), m_engine(), m_engine(), m_engine(),
        static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()),
        reseeds.fetch_add(1, std::memory_order_relaxed),
    };
    std::vector<std::uint32_t> halves;
    for (const std::uint64_t word : words) {
        halves.push_back(static_cast<std::uint32_t>(word));
        halves.push_back(static_cast<std::uint32_t>(word >> 32));
    }
    std::seed_seq mix(halves.begin(), halves.end());
    m_engine.seed(mix);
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
    if (std::isnan(x))
        return 0;
    const double r = round_even(x);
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
    if (honnsuu == 0)
        return "0";
    return fmt_number(static_cast<double>(tekityuu) / static_cast<double>(honnsuu) * 100.0);
}

void load_into(MainState& state, const ClubRecord& record)
{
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

bool advance_week(MainState& state, MainView& view, SettingsStore& store)
{
    bool graduated = false;
    state.hiduke = static_cast<std::int16_t>(state.hiduke + 1);
    if (state.hiduke == 6) {
        state.hiduke = 1;
        state.tuki = static_cast<std::int16_t>(state.tuki + 1);
        if (state.tuki == 4) {
            state.gakunenn = static_cast<std::int16_t>(state.gakunenn + 1);
            graduated = state.gakunenn == 4;
        }
    }
    show_calendar(state, view);
    if (graduated) {
        record_graduation(state, store);
        view.notify({"卒業です。\nここまでプレイしてくれてありがとう。", "", Notice::Style::plain});
        view.end_program();
    }
    return graduated;
}

void advance_month_only(MainState& state)
{
    state.tuki = static_cast<std::int16_t>(state.tuki + 1);
}

void wrap_month(MainState& state)
{
    if (state.tuki == 13)
        state.tuki = 1;
}

void set_kinnryoku(MainState& s, MainView& v, double value)
{
    s.kinnryoku = value;
    v.show(Shown::kinnryoku, fmt_number(value));
}

void set_kata(MainState& s, MainView& v, double value)
{
    s.kata = value;
    v.show(Shown::kata, fmt_number(value));
}

void set_un(MainState& s, MainView& v, double value)
{
    s.un = value;
    v.show(Shown::un, fmt_number(value));
}

void set_tukare(MainState& s, MainView& v, double value)
{
    s.tukare = value;
    v.show(Shown::tukare, fmt_number(value));
}

void show_calendar(const MainState& s, MainView& v)
{
    v.show(Shown::tuki, fmt_number(s.tuki));
    v.show(Shown::hiduke, fmt_number(s.hiduke));
    v.show(Shown::gakunenn, fmt_number(s.gakunenn));
}

void show_hits(const MainState& s, MainView& v)
{
    v.show(Shown::tekityuu, fmt_number(s.tekityuu));
    v.show(Shown::tekityuuritu, hit_rate_text(s.tekityuu, s.honnsuu));
}

void show_rank(const MainState& s, MainView& v)
{
    v.show(Shown::imadannkyuu, fmt_number(s.imadannkyuu));
    v.show(Shown::syougou, s.syougou);
}
