// Reading and writing the player's display choices.
#include "savedata/preferences.h"

#include "savedata/save_data.h"

#include <algorithm>

// preferences_from reads the values by these positions: 0 is the zoom, 1 full screen, 2 the
// language and 3 skipping the opening.
std::vector<SettingsStore::Key> preference_keys()
{
    const std::string section(kSettingsSection);
    return {{section, std::string(kZoomKey)},
            {section, std::string(kFullScreenKey)},
            {section, std::string(kLanguageKey)},
            {section, std::string(kSkipOpeningKey)}};
}

Preferences preferences_from(const std::vector<std::optional<std::string>>& values)
{
    Preferences p;
    // A vector shorter than four reads its missing places as absent instead of indexing past its
    // end.
    const auto value = [&](std::size_t i) -> const std::optional<std::string>& {
        static const std::optional<std::string> none;
        return i < values.size() ? values[i] : none;
    };
    // A readable zoom is clamped, not rejected. "50" gives 100, "450" gives 300, and "150.4"
    // rounds to 150. Unreadable text keeps 100.
    if (value(0))
        if (const auto percent = read_int32(*value(0)))
            p.zoom_percent = std::clamp<std::int32_t>(*percent, 100, 300);
    // An unreadable flag turns full screen off, the same as the default.
    if (value(1))
        p.full_screen = read_bool(*value(1)).value_or(false);
    // Any text other than exactly "ja" or "en" keeps "ja".
    if (value(2) && (*value(2) == "ja" || *value(2) == "en"))
        p.language = *value(2);
    if (value(3))
        p.skip_opening = read_bool(*value(3)).value_or(false);
    return p;
}

Preferences read_preferences(SettingsStore& store)
{
    return preferences_from(store.read(kApplication, preference_keys()));
}

std::vector<SettingsStore::Entry> preference_entries(const Preferences& p)
{
    const std::string section(kSettingsSection);
    // Writes "True" or "False", which read_bool reads back case-insensitively.
    const auto flag = [](bool on) { return std::string(on ? "True" : "False"); };
    return {{section, std::string(kZoomKey), std::to_string(p.zoom_percent)},
            {section, std::string(kFullScreenKey), flag(p.full_screen)},
            {section, std::string(kLanguageKey), p.language},
            {section, std::string(kSkipOpeningKey), flag(p.skip_opening)}};
}
