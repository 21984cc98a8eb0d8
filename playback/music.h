// Background music of the main window: a random track, the next one at its end, on and off.
#pragma once

#include "playback/media_channel.h"
#include "rules/club_record.h"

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

void play_random_track(MainState& state, MediaChannel& channel, RandomSource& random);
void music_track_ended(MainState& state, MediaChannel& channel, RandomSource& random, bool music_on);
void toggle_music(MainState& state, MediaChannel& channel, RandomSource& random, CheckItem& item);
