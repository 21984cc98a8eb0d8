// Background music of the main window: a random track, the next one at its end, on and off.
#pragma once

#include "playback/media_channel.h"
#include "record/club_record.h"
#include "rules/random_source.h"

#include <string>

// The "BGM鳴らす" check entry, as the music logic sees it.
class CheckItem {
public:
    virtual ~CheckItem() = default;
    virtual bool checked() const = 0;
    virtual void set_checked(bool on) = 0;
};

// "media/<n>.mid", relative to the program's directory.
std::string track_path(int number);

// Tracks in a row that may turn out unplayable before the music gives up, until a track plays
// to its end or the music is switched on again: one bad file must not silence the game, and
// a folder of bad files must not keep the channel trying.
constexpr int kTrackTries = 8;

void play_random_track(MainState& state, MediaChannel& channel, RandomSource& random);
void music_track_ended(MainState& state, MediaChannel& channel, RandomSource& random, bool music_on);
void toggle_music(MainState& state, MediaChannel& channel, RandomSource& random, CheckItem& item);
// The unplayable-track handler of the background channel: another random track while the
// music is on and fewer than kTrackTries have failed in a row. The window keeps the count,
// and clears it when a track ends and when the music is switched on.
void music_track_unplayable(MainState& state, MediaChannel& channel, RandomSource& random, bool music_on,
                            int& failed_in_a_row);
