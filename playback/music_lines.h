// What the game and zanmato-music say to each other on the program's standard input and output.
#pragma once

#include <cstddef>

// The game writes commands, each a line, to the music program's standard input:
//   "play G N"  followed by the N bytes of a MIDI file: start it as play number G
//   "stop G"    silence what plays; G is the number of the stop
// Numbers only grow. The music program writes lines back:
//   "playing G"          the synthesizer is ready and play G sounds
//   "end G"              play G's last event is due
//   "unplayable G WHY"   play G's data is not a MIDI file that plays
//   "no-soundfont WHY"   the music plays silently (once per program)
//   "no-output WHY"      there is no sound output; the music plays silently (once per program)
//   "error WHY"          the music program cannot go on, and ends
// It ends when its standard input closes, and with the game if the game dies.
namespace music_lines {

// No line either side writes is longer, its newline counted.
constexpr std::size_t kMaxLine = 1024;
// The largest track either side accepts: far beyond any MIDI file of a game.
constexpr std::size_t kLargestTrack = std::size_t(16) << 20;

}  // namespace music_lines
