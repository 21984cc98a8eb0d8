// One media player as the game uses it: a file, play, stop, a position, two events.
#pragma once

#include <functional>
#include <string>

// The intro movie plays its file this many times in a row, which is to say until a click.
constexpr int kIntroRepeats = 10000;

class MediaChannel {
public:
    virtual ~MediaChannel() = default;

    /// Names the file to play. A relative path is taken from the program's directory.
    virtual void set_file(const std::string& path) = 0;
    /// Starts the named file; after set_file, from its beginning.
    virtual void play() = 0;
    virtual void stop() = 0;
    /// Vertical position of the player's picture in its window, in twips.
    virtual void set_top(int twips) = 0;

    /// Called once when a play() has reached the end of its file (never after stop()).
    std::function<void()> on_end_of_stream;
    /// Called once when a play() finds that its file cannot be played (missing, not a regular
    /// file, too large, not of its format), in place of an end; from the event loop, never
    /// after stop() or another play(). A channel without this handler reports nothing more:
    /// the movie, which the title waits on, reports such a file as an end.
    std::function<void()> on_unplayable;
    /// Called when the player's picture is clicked.
    std::function<void()> on_click;
};
