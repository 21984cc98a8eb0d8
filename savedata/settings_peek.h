// A glance at a few settings of the store on disk, before the store itself is opened.
#pragma once

#include "savedata/settings_store.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads `keys` from the store file without creating, repairing or waiting for anything: a
// missing, damaged or busy file gives nothing. The splash needs the zoom and the language
// before the store is opened for the game, which it must not wait for.
std::vector<std::optional<std::string>> peek_settings(const std::filesystem::path& file,
                                                      std::string_view application,
                                                      const std::vector<SettingsStore::Key>& keys);
