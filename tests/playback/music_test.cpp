// The background music: which track a draw picks, and when the next one starts.
#include "testing/fake_channel.h"
#include "testing/fakes.h"

#include "playback/music.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

TEST(Music, TrackFromTheDraw)
{
    // round_even(rnd x 10): exact halves go to the even track, so 0 and 10 own half a slot.
    const struct {
        double draw;
        int track;
    } cases[] = {
        {0.0, 0},    {0.04, 0},   {0.05, 0},   {0.0500001, 1}, {0.125, 1}, {0.25, 2},
        {0.15, 2},   {0.45, 4},   {0.75, 8},   {0.849, 8},     {0.875, 9}, {0.9499, 9},
        {0.95, 10},  {0.999999, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        MainState state;
        FakeChannel channel;
        ScriptedRandom random{c.draw};
        play_random_track(state, channel, random);
        EXPECT_EQ(state.bgmbanngou, c.track);
        const std::string file = "media/" + std::to_string(c.track) + ".mid";
        EXPECT_EQ(channel.calls, (Calls{"file " + file, "play"}));
        // Reseeded from the clock before the one draw.
        EXPECT_EQ(random.log, (std::vector<std::string>{"randomize", "rnd"}));
    }
}

TEST(Music, TracksZeroAndTenComeHalfAsOften)
{
    // An even sweep of [0, 1) stands in for a uniform source.
    constexpr int kDraws = 2000;
    std::array<int, 11> count{};
    MainState state;
    FakeChannel channel;
    ScriptedRandom random;
    for (int i = 0; i < kDraws; ++i)
        random.draws.push_back((i + 0.5) / kDraws);
    for (int i = 0; i < kDraws; ++i) {
        play_random_track(state, channel, random);
        ++count.at(state.bgmbanngou);
    }
    EXPECT_EQ(count[0], kDraws / 20);
    EXPECT_EQ(count[10], kDraws / 20);
    for (int track = 1; track <= 9; ++track)
        EXPECT_EQ(count[track], kDraws / 10) << "track " << track;
}

TEST(Music, EndOfTrackChainsOnlyWhileMusicIsOn)
{
    MainState state;
    FakeChannel channel;
    ScriptedRandom random{0.3, 0.72};

    music_track_ended(state, channel, random, true);
    EXPECT_EQ(channel.calls, (Calls{"stop", "file media/3.mid", "play"}));
    EXPECT_EQ(state.bgmbanngou, 3);

    channel.calls.clear();
    music_track_ended(state, channel, random, false);
    EXPECT_TRUE(channel.calls.empty());
    EXPECT_EQ(state.bgmbanngou, 3);
    EXPECT_EQ(random.draws.size(), 1u) << "no draw while the music is off";
}

TEST(Music, ToggleSwitchesOffAndOn)
{
    MainState state;
    state.bgmbanngou = 5;
    FakeChannel channel;
    ScriptedRandom random{0.61};
    FakeCheckItem item(true);

    toggle_music(state, channel, random, item);
    EXPECT_FALSE(item.on);
    EXPECT_EQ(channel.calls, (Calls{"stop"}));
    EXPECT_TRUE(random.log.empty());
    EXPECT_EQ(state.bgmbanngou, 5);

    channel.calls.clear();
    toggle_music(state, channel, random, item);
    EXPECT_TRUE(item.on);
    EXPECT_EQ(channel.calls, (Calls{"file media/6.mid", "play"}));
    EXPECT_EQ(random.log, (std::vector<std::string>{"randomize", "rnd"}));
    EXPECT_EQ(state.bgmbanngou, 6);
}

// The window wires the channel's end-of-stream to music_track_ended with the check state
// of that moment; a track that ends after the music was switched off starts nothing.
TEST(Music, ChainAsTheWindowWiresIt)
{
    MainState state;
    FakeChannel channel;
    ScriptedRandom random{0.1, 0.2, 0.9, 0.4};
    FakeCheckItem item(false);
    channel.on_end_of_stream = [&] { music_track_ended(state, channel, random, item.checked()); };

    toggle_music(state, channel, random, item);  // on: track 1
    channel.end_of_stream();                     // track 2
    channel.end_of_stream();                     // track 9
    toggle_music(state, channel, random, item);  // off
    channel.end_of_stream();                     // a late end: nothing
    toggle_music(state, channel, random, item);  // on again: track 4

    EXPECT_EQ(channel.calls, (Calls{"file media/1.mid", "play",                 //
                                    "stop", "file media/2.mid", "play",         //
                                    "stop", "file media/9.mid", "play",         //
                                    "stop",                                     //
                                    "file media/4.mid", "play"}));
    EXPECT_EQ(state.bgmbanngou, 4);
    EXPECT_TRUE(random.draws.empty());
}

// Wired as the window wires it: an unplayable track gives way to another random one, while
// the music is on and until kTrackTries have failed in a row; a track that ends, or the
// music switched on again, starts the count afresh.
TEST(Music, UnplayableTracksGiveWayToOthersABoundedNumberOfTimes)
{
    struct Case {
        const char* what;
        std::string events;  // u: unplayable, e: end of track, t: the menu entry
        bool music_on;
        int tracks_started;  // after the first, which the case starts itself
    };
    const int n = kTrackTries;
    const Case cases[] = {
        {"one bad track", "u", true, 1},
        {"music off", "u", false, 0},
        {"every track bad", std::string(n + 3, 'u'), true, n - 1},
        {"an end between failures", std::string(n - 1, 'u') + "e" + std::string(n - 1, 'u'), true, 2 * (n - 1) + 1},
        {"switched off and on after giving up", std::string(n, 'u') + "tt" + std::string(n, 'u'), true,
         (n - 1) + 1 + (n - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainState state;
        FakeChannel channel;
        ScriptedRandom random;
        for (int i = 0; i < 100; ++i)
            random.draws.push_back(0.3);
        FakeCheckItem item(c.music_on);
        int failed = 0;
        channel.on_unplayable = [&] { music_track_unplayable(state, channel, random, item.checked(), failed); };
        channel.on_end_of_stream = [&] {
            failed = 0;
            music_track_ended(state, channel, random, item.checked());
        };
        for (char event : c.events) {
            if (event == 'u')
                channel.unplayable();
            else if (event == 'e')
                channel.end_of_stream();
            else {
                failed = 0;
                toggle_music(state, channel, random, item);
            }
        }
        int started = 0;
        for (const std::string& call : channel.calls)
            started += call == "play";
        EXPECT_EQ(started, c.tracks_started);
        // Every try is a fresh draw, reseeded first.
        EXPECT_EQ(random.log.size(), 2u * started);
    }
}

}  // namespace
