// The saved player: the sixteen values written after every turn and read at continue.
#pragma once

#include "record/club_record.h"
#include "record/vocabulary.h"
#include "savedata/saved_keys.h"
#include "savedata/settings_store.h"

#include <optional>
#include <string>

// The application the save is kept under: the game's title.
inline constexpr const char* kApplication = kApplicationTitle;

// Writes the sixteen values in their fixed order, and the turn's history row when one is
// given, as one unit.
std::optional<StoreError> save_record(const MainState& state, bool music_on, SettingsStore& store,
                                      const HistoryRow* turn = nullptr);

// The fifteen data values; missing or unreadable ones read as the new-game defaults
// under the name "ごんべい".
ClubRecord load_record(SettingsStore& store);

// "設定" / "BGM", true when missing.
bool load_music_setting(SettingsStore& store);

// Reading back a stored text as the save's fields do. nullopt: not a value of that type.
std::optional<std::int32_t> read_int32(const std::string& text);
std::optional<std::int16_t> read_int16(const std::string& text);
std::optional<bool> read_bool(const std::string& text);
