// The player's display choices, kept in 設定 beside the music setting: the zoom, full screen,
// the language and skipping the opening. Unlike the music setting they are written the moment
// the player changes one, apart from the saved player and its sixteen values.
#pragma once

#include "savedata/settings_store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Preferences {
    int zoom_percent = 100;  // one of the zoom steps, 100 to 300
    bool full_screen = false;
    std::string language = "ja";  // "ja" or "en"
    bool skip_opening = false;    // from the splash straight to the title's menu

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

inline constexpr std::string_view kZoomKey = "表示倍率";
inline constexpr std::string_view kFullScreenKey = "全画面";
inline constexpr std::string_view kLanguageKey = "言語";
inline constexpr std::string_view kSkipOpeningKey = "オープニングを飛ばす";

// The keys, in the order read_preferences expects their values.
std::vector<SettingsStore::Key> preference_keys();
// The choices from the values of preference_keys(), as a store returned them: a missing or
// unreadable value keeps the default (100 %, windowed, Japanese, the opening played).
Preferences preferences_from(const std::vector<std::optional<std::string>>& values);
Preferences read_preferences(SettingsStore& store);
// The entries that keep the choices.
std::vector<SettingsStore::Entry> preference_entries(const Preferences& preferences);
