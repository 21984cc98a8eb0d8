// What the fuzz targets share: a failed check that libFuzzer keeps as a crash, and an
// independent reading of number texts to judge the save reader against.
#pragma once

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// A broken invariant: print it with the input's field and stop so the input is kept.
[[noreturn]] inline void fuzz_fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "invariant broken: %s [%s]\n", what, detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(cond, detail)                  \
    do {                                          \
        if (!(cond))                              \
            fuzz_fail(#cond, (detail));           \
    } while (0)

inline std::string trim_blanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A plain decimal number as people write one: optional minus, digits with at most one
// point, optional exponent. No plus sign, hex, "inf" or "nan": the forms a reader may
// fairly refuse.
inline bool plain_decimal(const std::string& t)
{
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-')
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ++digits;
        else if (t[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            ++i;
        std::size_t exp_digits = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            ++exp_digits;
        if (exp_digits == 0)
            return false;
    }
    return i == t.size();
}

// strtod over the whole text in the C locale; nullopt when it stops early or overflows.
// A number too small for a double is still a number: strtod gives the nearest double,
// zero or one below the normal range, and so does this.
inline std::optional<double> c_strtod(const std::string& t)
{
    if (t.empty())
        return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(d))
        return std::nullopt;
    return d;
}
