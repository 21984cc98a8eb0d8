// The save record: what is written after a turn, and how it reads back.
#include "savedata/save_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

std::string bool_text(bool value)
{
    return value ? "True" : "False";
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// For a number text out of the double's range: true when it is too small to hold, false
// when too large. The power of ten of its first significant digit says which.
bool below_range(std::string_view t)
{
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    long long power = 0;
    bool significant = false, point = false;
    for (; i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.'); ++i) {
        if (t[i] == '.') {
            point = true;
        } else if (!significant) {
            if (point)
                --power;  // each place after the point, the first significant one's included
            significant = t[i] != '0';
        } else if (!point) {
            ++power;
        }
    }
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            ++i;
        // Beyond a billion the exact figure no longer matters.
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000000LL);
        if (negative)
            exponent = -exponent;
    }
    return power + exponent < 0;
}

// The text as a number, parsed as a double: to the nearest double, so a number too small
// to hold reads as zero, as it would round to zero anyway. One too large is no number.
std::optional<double> read_number(const std::string& text)
{
    const std::string t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (end != t.data() + t.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range && below_range(t))
        return t[0] == '-' ? -0.0 : 0.0;
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

template <class Int>
std::optional<Int> read_int(const std::string& text)
{
    const auto number = read_number(text);
    if (!number)
        return std::nullopt;
    const double r = round_even(*number);
    if (r < static_cast<double>(std::numeric_limits<Int>::min())
        || r > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}

} // namespace

std::optional<std::int32_t> read_int32(const std::string& text)
{
    return read_int<std::int32_t>(text);
}

std::optional<std::int16_t> read_int16(const std::string& text)
{
    return read_int<std::int16_t>(text);
}

std::optional<bool> read_bool(const std::string& text)
{
    std::string lower = trimmed(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    if (const auto number = read_number(lower))
        return *number != 0;
    return std::nullopt;
}

namespace {

std::string saved_text(const MainState& s, bool music_on, Saved field)
{
    switch (field) {
    case Saved::kinnryoku: return fmt_number(s.kinnryoku);
    case Saved::kata: return fmt_number(s.kata);
    case Saved::un: return fmt_number(s.un);
    case Saved::tukare: return fmt_number(s.tukare);
    case Saved::honnsuu: return std::to_string(s.honnsuu);
    case Saved::tekityuu: return std::to_string(s.tekityuu);
    case Saved::myname: return s.myname;
    case Saved::tuki: return fmt_number(s.tuki);
    case Saved::hiduke: return fmt_number(s.hiduke);
    case Saved::gakunenn: return fmt_number(s.gakunenn);
    case Saved::gomuyumi: return bool_text(s.gomuyumi);
    case Saved::makiwara: return bool_text(s.makiwara);
    case Saved::matomae: return bool_text(s.matomae);
    case Saved::imadannkyuu: return fmt_number(s.imadannkyuu);
    case Saved::syougou: return s.syougou;
    case Saved::bgm: return bool_text(music_on);
    }
    return {};
}

// Reads a stored text into its field of the record; false when it does not read as the
// field's type, and the field is left as it was.
bool read_into(ClubRecord& r, Saved field, const std::string& text)
{
    auto int32 = [&](std::int32_t& to) {
        const auto v = read_int32(text);
        return v ? (to = *v, true) : false;
    };
    auto int16 = [&](std::int16_t& to) {
        const auto v = read_int16(text);
        return v ? (to = *v, true) : false;
    };
    auto flag = [&](bool& to) {
        const auto v = read_bool(text);
        return v ? (to = *v, true) : false;
    };
    switch (field) {
    case Saved::kinnryoku: return int32(r.kinnryoku);
    case Saved::kata: return int32(r.kata);
    case Saved::un: return int32(r.un);
    case Saved::tukare: return int32(r.tukare);
    case Saved::honnsuu: return int32(r.honnsuu);
    case Saved::tekityuu: return int32(r.tekityuu);
    case Saved::myname: r.myname = text; return true;
    case Saved::tuki: return int16(r.tuki);
    case Saved::hiduke: return int16(r.hiduke);
    case Saved::gakunenn: return int16(r.gakunenn);
    case Saved::gomuyumi: return flag(r.gomuyumi);
    case Saved::makiwara: return flag(r.makiwara);
    case Saved::matomae: return flag(r.matomae);
    case Saved::imadannkyuu: return int16(r.imadannkyuu);
    case Saved::syougou: r.syougou = text; return true;
    case Saved::bgm: return false;
    }
    return false;
}

// The order continue reads the player in.
constexpr Saved kReadOrder[] = {
    Saved::myname, Saved::kinnryoku, Saved::tukare, Saved::un, Saved::honnsuu,
    Saved::tekityuu, Saved::kata, Saved::tuki, Saved::hiduke, Saved::gakunenn,
    Saved::gomuyumi, Saved::makiwara, Saved::matomae, Saved::imadannkyuu, Saved::syougou,
};

} // namespace

std::optional<StoreError> save_record(const MainState& s, bool music_on, SettingsStore& store,
                                      const HistoryRow* turn)
{
    std::vector<SettingsStore::Entry> entries;
    entries.reserve(kSavedKeys.size());
    for (const SavedKey& k : kSavedKeys)
        entries.push_back({std::string(k.section), std::string(k.key), saved_text(s, music_on, k.field)});
    return store.write(kApplication, entries, turn);
}

ClubRecord load_record(SettingsStore& store)
{
    std::vector<SettingsStore::Key> keys;
    for (const Saved field : kReadOrder)
        keys.push_back({std::string(saved_key(field).section), std::string(saved_key(field).key)});
    const auto v = store.read(kApplication, keys);
    // A missing value reads as its fallback text; one that does not read as its type
    // keeps the fallback too.
    ClubRecord r;
    for (std::size_t i = 0; i < std::size(kReadOrder); ++i) {
        const SavedKey& k = saved_key(kReadOrder[i]);
        const std::string fallback(k.fallback);
        if (i >= v.size() || !v[i] || !read_into(r, k.field, *v[i]))
            read_into(r, k.field, fallback);
    }
    return r;
}

bool load_music_setting(SettingsStore& store)
{
    const SavedKey& k = saved_key(Saved::bgm);
    const auto v = store.read(kApplication, {{std::string(k.section), std::string(k.key)}});
    const bool fallback = read_bool(std::string(k.fallback)).value_or(true);
    if (v.empty() || !v[0])
        return fallback;
    return read_bool(*v[0]).value_or(fallback);
}
