// The split of a fuzz input into texts under the sixteen saved keys.
#pragma once

#include "savedata/saved_keys.h"
#include "savedata/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr std::size_t at(Saved field)
{
    return static_cast<std::size_t>(field);
}

// The input's first sixteen lines are the values; a line that is the single byte 0xFF,
// or a line past the end, is a missing key. `rest` gets where the sixteenth line ended.
inline std::vector<std::optional<std::string>> split_saved_fields(const std::uint8_t* data,
                                                                  std::size_t size,
                                                                  std::size_t* rest = nullptr)
{
    std::vector<std::optional<std::string>> fields(kSavedKeys.size());
    std::size_t field = 0;
    std::string current;
    auto finish = [&] {
        if (field < kSavedKeys.size() && current != "\xFF")
            fields[field] = current;
        ++field;
        current.clear();
    };
    std::size_t i = 0;
    for (; i < size && field < kSavedKeys.size(); ++i) {
        if (data[i] == '\n')
            finish();
        else
            current.push_back(static_cast<char>(data[i]));
    }
    if (field < kSavedKeys.size() && size > 0)
        finish();
    if (rest)
        *rest = i;
    return fields;
}

// The present texts as store entries under their keys.
inline std::vector<SettingsStore::Entry> saved_entries(const std::vector<std::optional<std::string>>& fields)
{
    std::vector<SettingsStore::Entry> entries;
    for (std::size_t i = 0; i < fields.size() && i < kSavedKeys.size(); ++i)
        if (fields[i])
            entries.push_back({std::string(kSavedKeys[i].section), std::string(kSavedKeys[i].key), *fields[i]});
    return entries;
}
