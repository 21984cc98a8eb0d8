// Background music logic over any MediaChannel.
#include "playback/music.h"

std::string track_path(int number)
{
    // Builds the path from the number as given: track 3 gives "media/3.mid".
    return "media/" + std::to_string(number) + ".mid";
}

void play_random_track(MainState& state, MediaChannel& channel, RandomSource& random)
{
    random.randomize();
    // Rounding a draw over [0, 10) makes 0 and 10 half as likely as the others.
    state.bgmbanngou = to_int16(random.rnd() * 10);
    // The number goes into the state before the path is built from it, so bgmbanngou always names
    // the track last sent to the channel.
    channel.set_file(track_path(state.bgmbanngou));
    channel.play();
}

void music_track_ended(MainState& state, MediaChannel& channel, RandomSource& random, bool music_on)
{
    if (!music_on)
        return;
    // Stops the track that ended before the next random one starts.
    channel.stop();
    play_random_track(state, channel, random);
}

void toggle_music(MainState& state, MediaChannel& channel, RandomSource& random, CheckItem& item)
{
    if (item.checked()) {
        item.set_checked(false);
        channel.stop();
    } else {
        item.set_checked(true);
        play_random_track(state, channel, random);
    }
}

void music_track_unplayable(MainState& state, MediaChannel& channel, RandomSource& random, bool music_on,
                            int& failed_in_a_row)
{
    if (!music_on)
        return;
    // The count grows before the test, so the eighth failure in a row gives up without another
    // try.
    if (++failed_in_a_row >= kTrackTries)
        return;
    play_random_track(state, channel, random);
}
