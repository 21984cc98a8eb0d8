// The save record: what is written after a turn, and how it reads back.
#include "savedata/save_data.h"

#include "rules/main_view.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* kData = "データ";
constexpr const char* kSettings = "設定";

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

std::optional<double> read_number(const std::string& text)
{
    const std::string t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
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

std::optional<StoreError> save_record(const MainState& s, bool music_on, SettingsStore& store,
                                      const HistoryRow* turn)
{
    return store.write(kApplication, {
        {kData, "筋力", fmt_number(s.kinnryoku)},
        {kData, "型のよさ", fmt_number(s.kata)},
        {kData, "運", fmt_number(s.un)},
        {kData, "疲れ", fmt_number(s.tukare)},
        {kData, "本数", std::to_string(s.honnsuu)},
        {kData, "的中", std::to_string(s.tekityuu)},
        {kData, "名前", s.myname},
        {kData, "月", fmt_number(s.tuki)},
        {kData, "日付", fmt_number(s.hiduke)},
        {kData, "学年", fmt_number(s.gakunenn)},
        {kData, "ゴム弓", bool_text(s.gomuyumi)},
        {kData, "巻藁", bool_text(s.makiwara)},
        {kData, "的前", bool_text(s.matomae)},
        {kData, "段級数", fmt_number(s.imadannkyuu)},
        {kData, "称号", s.syougou},
        {kSettings, "BGM", bool_text(music_on)},
    }, turn);
}

ClubRecord load_record(SettingsStore& store)
{
    const auto v = store.read(kApplication, {
        {kData, "名前"}, {kData, "筋力"}, {kData, "疲れ"}, {kData, "運"},
        {kData, "本数"}, {kData, "的中"}, {kData, "型のよさ"}, {kData, "月"},
        {kData, "日付"}, {kData, "学年"}, {kData, "ゴム弓"}, {kData, "巻藁"},
        {kData, "的前"}, {kData, "段級数"}, {kData, "称号"},
    });
    // A missing value, or one that does not read as its type, keeps the new-game value.
    ClubRecord r = new_game_record("ごんべい");
    auto text = [&](std::size_t i, std::string& field) {
        if (i < v.size() && v[i])
            field = *v[i];
    };
    auto int32 = [&](std::size_t i, std::int32_t& field) {
        if (i < v.size() && v[i])
            field = read_int32(*v[i]).value_or(field);
    };
    auto int16 = [&](std::size_t i, std::int16_t& field) {
        if (i < v.size() && v[i])
            field = read_int16(*v[i]).value_or(field);
    };
    auto boolean = [&](std::size_t i, bool& field) {
        if (i < v.size() && v[i])
            field = read_bool(*v[i]).value_or(field);
    };
    text(0, r.myname);
    int32(1, r.kinnryoku);
    int32(2, r.tukare);
    int32(3, r.un);
    int32(4, r.honnsuu);
    int32(5, r.tekityuu);
    int32(6, r.kata);
    int16(7, r.tuki);
    int16(8, r.hiduke);
    int16(9, r.gakunenn);
    boolean(10, r.gomuyumi);
    boolean(11, r.makiwara);
    boolean(12, r.matomae);
    int16(13, r.imadannkyuu);
    text(14, r.syougou);
    return r;
}

bool load_music_setting(SettingsStore& store)
{
    const auto v = store.read(kApplication, {{kSettings, "BGM"}});
    if (v.empty() || !v[0])
        return true;
    return read_bool(*v[0]).value_or(true);
}

std::string save_failed_text(const StoreError& error)
{
    std::string why;
    switch (error.kind) {
    case StoreError::Kind::disk_full:
        why = "ディスクの空き容量が足りません。";
        break;
    case StoreError::Kind::read_only:
        why = "セーブデータの場所に書き込めません。";
        break;
    case StoreError::Kind::damaged:
        why = "セーブデータのファイルが壊れています。";
        break;
    case StoreError::Kind::other:
        why = "セーブデータに書き込めませんでした。";
        break;
    }
    return "セーブできませんでした。\n" + why
         + "\n前回までのセーブデータはそのまま残っています。ゲームはこのまま続けられます。";
}

void save_turn(const MainState& state, MainView& view, SettingsStore& store, const TurnEvent& turn)
{
    const HistoryRow row = history_row(state, turn);
    if (const auto error = save_record(state, view.music_checked(), store, &row)) {
        std::fprintf(stderr, "zanmato: save failed: %s\n", error->detail.c_str());
        view.notify({save_failed_text(*error), "", Notice::Style::error});
    }
}

void record_graduation(const MainState& state, SettingsStore& store)
{
    const HistoryRow row = history_row(state, {TurnKind::graduation, "", {}, {}});
    if (const auto error = store.write(kApplication, {}, &row))
        std::fprintf(stderr, "zanmato: the graduation was not recorded: %s\n", error->detail.c_str());
}
