// A save whose sixteen values all carry one counter, so a mix of two saves shows.
#pragma once

#include "record/club_record.h"
#include "savedata/history.h"

#include <cstdint>
#include <ostream>
#include <string>

MainState counted_state(std::int32_t n);
bool counted_music(std::int32_t n);
// The history row saved with save n.
HistoryRow counted_turn(std::int32_t n);
// The record that loading save n must give.
ClubRecord counted_record(std::int32_t n);
// The counter a loaded record carries in its first field (0 for an empty store).
std::int32_t counter_of(const ClubRecord& r);
std::string describe(const ClubRecord& r, bool music);
// Lets a failed comparison of records print them field by field.
void PrintTo(const ClubRecord& r, std::ostream* out);
