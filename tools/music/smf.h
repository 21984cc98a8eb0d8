// Standard MIDI File (format 1) writer for our composed songs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score.h"

namespace music {

std::vector<std::uint8_t> encode_smf(const Song& song);
bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace music
