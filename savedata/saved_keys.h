// Where each saved value lives in the store, what it holds and what a missing one reads as:
// the one list the save, the load, the fuzz targets and the tests all go by.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The saved fields, in the order save_record writes them.
enum class Saved : std::size_t {
    kinnryoku, kata, un, tukare, honnsuu, tekityuu, myname, tuki, hiduke, gakunenn,
    gomuyumi, makiwara, matomae, imadannkyuu, syougou, bgm,
};

// How a value is written and read back.
enum class SavedForm {
    shown32,  // fmt_number text of the state's value; read as a 32-bit integer (round_even)
    count32,  // decimal text; read as a 32-bit integer
    shown16,  // fmt_number text; read as a 16-bit integer (round_even)
    text,     // as it is
    flag,     // "True" or "False"; read case-insensitively, a number is true when not zero
};

struct SavedKey {
    Saved field;
    std::string_view section;
    std::string_view key;
    std::string_view name;      // the field of ClubRecord and MainState it keeps
    SavedForm form;
    std::string_view fallback;  // what a missing or unreadable value reads as
    std::string_view gloss;
};

inline constexpr std::string_view kDataSection = "データ";
inline constexpr std::string_view kSettingsSection = "設定";

inline constexpr std::array<SavedKey, 16> kSavedKeys{{
    {Saved::kinnryoku, kDataSection, "筋力", "kinnryoku", SavedForm::shown32, "50", "strength"},
    {Saved::kata, kDataSection, "型のよさ", "kata", SavedForm::shown32, "50", "quality of form"},
    {Saved::un, kDataSection, "運", "un", SavedForm::shown32, "50", "luck, may be negative"},
    {Saved::tukare, kDataSection, "疲れ", "tukare", SavedForm::shown32, "0", "fatigue"},
    {Saved::honnsuu, kDataSection, "本数", "honnsuu", SavedForm::count32, "0", "arrows shot"},
    {Saved::tekityuu, kDataSection, "的中", "tekityuu", SavedForm::count32, "0", "arrows that hit"},
    {Saved::myname, kDataSection, "名前", "myname", SavedForm::text, "ごんべい", "the player's name"},
    {Saved::tuki, kDataSection, "月", "tuki", SavedForm::shown16, "4", "month, 13 until it wraps"},
    {Saved::hiduke, kDataSection, "日付", "hiduke", SavedForm::shown16, "1", "week of the month, 1..5"},
    {Saved::gakunenn, kDataSection, "学年", "gakunenn", SavedForm::shown16, "1", "school year, 1..3"},
    {Saved::gomuyumi, kDataSection, "ゴム弓", "gomuyumi", SavedForm::flag, "false", "rubber-bow practice unlocked"},
    {Saved::makiwara, kDataSection, "巻藁", "makiwara", SavedForm::flag, "false", "straw-butt practice unlocked"},
    {Saved::matomae, kDataSection, "的前", "matomae", SavedForm::flag, "false", "target practice unlocked"},
    {Saved::imadannkyuu, kDataSection, "段級数", "imadannkyuu", SavedForm::shown16, "0", "rank number"},
    {Saved::syougou, kDataSection, "称号", "syougou", SavedForm::text, "級", "rank word, 級 or 段"},
    {Saved::bgm, kSettingsSection, "BGM", "bgm", SavedForm::flag, "true", "music on"},
}};

constexpr const SavedKey& saved_key(Saved field)
{
    return kSavedKeys[static_cast<std::size_t>(field)];
}

static_assert([] {
    for (std::size_t i = 0; i < kSavedKeys.size(); ++i)
        if (kSavedKeys[i].field != static_cast<Saved>(i))
            return false;
    return true;
}(), "kSavedKeys lists the fields in the order of Saved");
