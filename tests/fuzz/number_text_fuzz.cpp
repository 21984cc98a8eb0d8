// Fuzzes the number texts: any finite double through fmt_number and back, and the
// integer readers on the texts the game writes.
#include "fuzz_check.h"

#include "record/club_record.h"
#include "savedata/save_data.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

template <class Int>
void check_integer_reader(double x, const std::string& text,
                          std::optional<Int> (*reader)(const std::string&))
{
    const auto got = reader(text);
    const double r = round_even(x);
    const bool fits = r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max();
    if (x == std::trunc(x) && fits) {
        // A value of the field's own type always comes back as itself.
        FUZZ_CHECK(got.has_value() && static_cast<double>(*got) == x, text);
        return;
    }
    // Otherwise the reader rounds what the text says, or refuses what does not fit.
    const auto parsed = c_strtod(text);
    if (!parsed) {
        // Only a number at the very top overflows, and what does not fit is refused.
        FUZZ_CHECK(std::fabs(x) >= 1.797693134862315e308, text);
        FUZZ_CHECK(!got, text);
        return;
    }
    const double pr = round_even(*parsed);
    if (pr >= std::numeric_limits<Int>::min() && pr <= std::numeric_limits<Int>::max())
        FUZZ_CHECK(got.has_value() && static_cast<double>(*got) == pr, text);
    else
        FUZZ_CHECK(!got.has_value(), text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks a shape. Raw bits reach every double but seldom the ones play
    // makes; the other shapes aim at those: integers near the field limits plus binary
    // fractions, and ratios such as the hit rate.
    if (size < 9)
        return 0;
    std::uint64_t bits;
    std::int32_t a, b;
    std::memcpy(&bits, data + 1, sizeof bits);
    std::memcpy(&a, data + 1, sizeof a);
    std::memcpy(&b, data + 5, sizeof b);
    double x = 0;
    switch (data[0] % 3) {
    case 0:
        std::memcpy(&x, &bits, sizeof x);
        break;
    case 1:
        x = static_cast<double>(a) + static_cast<std::int8_t>(b) / 64.0;
        break;
    default:
        if (b == 0)
            return 0;
        x = static_cast<double>(a) / static_cast<double>(b) * 100.0;
        break;
    }
    if (!std::isfinite(x))
        return 0;

    const std::string text = fmt_number(x);
    FUZZ_CHECK(!text.empty() && text.size() < 32, text);
    FUZZ_CHECK(text.find(',') == std::string::npos, text);
    FUZZ_CHECK(text != "-0", text);

    const auto back = c_strtod(text);
    // The largest doubles print as fifteen digits that round up past the largest double;
    // such a text reads back as nothing rather than as infinity.
    const bool rounds_past_max = std::fabs(x) >= 1.797693134862315e308;
    FUZZ_CHECK(back.has_value() || rounds_past_max, text);
    // Near the end of the normal range and below it a double holds fewer digits than the
    // text, so the checks of precision stop there; the text still reads as a number, which
    // the integer readers below round to 0.
    const bool tiny = x != 0 && std::fabs(x) < 1e-307;
    if (!tiny && !rounds_past_max) {
        if (x == std::trunc(x) && std::fabs(x) < 1e15) {
            // Integral values print without a point and come back exactly.
            FUZZ_CHECK(text.find_first_of(".eE") == std::string::npos, text);
            FUZZ_CHECK(*back == x, text);
        } else {
            // Fifteen significant digits: off by at most half a unit of the fifteenth (and
            // the last bit of the double read back).
            FUZZ_CHECK(std::fabs(*back - x) <= 5.2e-15 * std::fabs(x), text);
            // And printing what was read gives the same text: the save is stable.
            FUZZ_CHECK(fmt_number(*back) == text, text);
        }
    }

    check_integer_reader<std::int32_t>(x, text, read_int32);
    check_integer_reader<std::int16_t>(x, text, read_int16);
    return 0;
}
