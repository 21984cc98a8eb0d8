// A piece being composed: its parts, and the ways of laying melody and accompaniment into them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line.h"
#include "score.h"

namespace music {

// General MIDI programs we use, counted from 0.
namespace gm {
constexpr int glockenspiel = 9, music_box = 10, tubular_bells = 14, contrabass = 43, pizzicato = 45,
              harp = 46, timpani = 47, strings = 48, slow_strings = 49, choir = 52, piccolo = 72,
              flute = 73, pan_flute = 75, shakuhachi = 77, warm_pad = 89, choir_pad = 91,
              bowed_pad = 92, halo_pad = 94, shamisen = 106, koto = 107, kalimba = 108, taiko = 116;
}

// General MIDI percussion keys.
namespace kit {
constexpr int bass_drum = 35, side_stick = 37, hand_clap = 39, low_tom = 41, closed_hat = 42,
              crash = 49, ride_bell = 53, tambourine = 54, cowbell = 56, maracas = 70, claves = 75,
              high_block = 76, low_block = 77, mute_triangle = 80, open_triangle = 81;
}

// How a part plays a melodic line.
struct Voice {
    int part = 0;
    int octave = 0;           // octaves above the piece's tonic
    int velocity = 80;
    double legato = 0.95;     // share of each note that sounds
    bool breath = false;      // wind: swell long notes with expression
    bool scoop = false;       // shakuhachi: bend up into long notes reached by a leap
    bool vibrato = false;     // late vibrato on long notes
};

class Piece {
public:
    Piece(std::string file_name, std::string title, std::string mood, double bpm, int meter_beats,
          int meter_unit, const Scale& scale, int tonic, std::uint64_t seed);

    int part(std::string name, int program, int volume, int pan, int reverb, int chorus = 0);
    int drums(std::string name, int volume, int pan, int reverb);

    int bar() const { return bar_; }
    int unit() const { return kQuarter / 2; }  // the eighth note, the unit of our motifs
    int beat() const { return beat_; }
    int pulse() const { return pulse_; }    // the felt beat: the dotted quarter in 6/8
    Rng& rng() { return rng_; }
    int pitch(int degree, int octave = 0) const;
    Line line(std::string_view text) const { return parse_line(text, unit()); }
    Line period(const Line& motif, const PeriodShape& shape) { return music::period(motif, shape, bar_, unit(), rng_); }

    // Each function lays its material from tick `at` and returns the tick where it ends.
    int melody(const Voice& voice, int at, const Line& line);
    int note(int part, int at, int length, int pitch, int velocity);
    // Held chords over one root degree per bar, tied while the root stays: root, fifth, octave,
    // and for four voices the second above the octave.
    int drone(int part, int at, const std::vector<int>& roots, int octave, int voices, int velocity);
    // A plucked figure per bar: tokens are scale steps above the bar's root ("0+5" plucks two
    // strings together), '.' lets the last pluck ring.
    int figure(int part, int at, const std::vector<int>& roots, std::string_view pattern, int step,
               int octave, int velocity);
    // Percussion: 'X' accent, 'x' plain, 'o' soft, '.' silent, one character per step, repeated.
    int rhythm(int part, int at, int bars, std::string_view pattern, int step, int key, int velocity);
    // Scattered high notes, like drops on a roof.
    int drops(int part, int at, int bars, double chance, int low_degree, int high_degree, int velocity);

    void ritardando(int from, int to, double end_bpm);
    void fade(int from, int to, int to_volume);
    void swing(double ratio) { swing_ = ratio; }
    // Evens out loudness between pieces: soft timbres get stronger strokes throughout.
    void level(double velocity_scale) { level_ = velocity_scale; }

    Song finish();

private:
    Part& at_part(int index) { return song_.parts[std::size_t(index)]; }
    int next_channel();

    Song song_;
    Scale scale_;
    int tonic_;
    int bar_;
    int beat_;
    int pulse_;
    double swing_ = 0.5;
    double level_ = 1.0;
    Rng rng_;
};

std::vector<int> roots(std::string_view text);  // "0 0 3 0 2 2 3 0": one root degree per bar

}  // namespace music
