// A piece being composed: its parts, and the ways of laying melody and accompaniment into them.
#include "piece.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace music {

namespace {

// The 14-bit pitch bend value meaning no bend at all.
constexpr int kBendCentre = 8192;
constexpr int kBendSemitone = 4096;  // with the default bend range of two semitones
constexpr double kPi = 3.14159265358979323846;

// Pushes steps + 1 evenly spaced controller events, both ends included, with integer division
// rounding toward zero. For example, 92 to 118 in 6 steps gives 92, 96, 100, 105, 109, 113, 118.
// steps must not be zero.
void ramp(Part& part, int number, int from_tick, int to_tick, int from_value, int to_value, int steps) {
    for (int i = 0; i <= steps; ++i) {
        int tick = from_tick + (to_tick - from_tick) * i / steps;
        int value = from_value + (to_value - from_value) * i / steps;
        part.controls.push_back({tick, ControlKind::controller, number, value});
    }
}

}  // namespace

std::vector<int> roots(std::string_view text) {
    std::vector<int> out;
    for (const Tone& t : parse_line(text, 1)) out.push_back(t.degree);
    return out;
}

Piece::Piece(std::string file_name, std::string title, std::string mood, double bpm, int meter_beats,
             int meter_unit, const Scale& scale, int tonic, std::uint64_t seed)
    : scale_(scale), tonic_(tonic), rng_(seed) {
    song_.file_name = std::move(file_name);
    song_.title = std::move(title);
    song_.mood = std::move(mood);
    static const char* names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    song_.key = std::string(names[tonic % 12]) + " " + scale.name;
    song_.meter_beats = meter_beats;
    song_.meter_unit = meter_unit;
    song_.tempo.push_back({0, bpm});
    // A beat is a quarter for unit 4 and an eighth for unit 8. Compound metres such as 6/8 or 9/8
    // pulse on groups of three eighths, so in 6/8 the pulse is a dotted quarter and a bar holds
    // two pulses.
    beat_ = kQuarter * 4 / meter_unit;
    bar_ = beat_ * meter_beats;
    pulse_ = meter_unit == 8 && meter_beats % 3 == 0 ? 3 * beat_ : beat_;
}

// Picks one above the highest melodic channel and steps over the drum channel. Channels are never
// reused, and a seventeenth channel throws.
int Piece::next_channel() {
    int channel = 0;
    for (const Part& p : song_.parts)
        if (p.channel != kDrumChannel) channel = std::max(channel, p.channel + 1);
    if (channel == kDrumChannel) ++channel;
    if (channel > 15) throw std::length_error("too many parts");
    return channel;
}

// The returned index into song_.parts is the handle that note, melody, drone and the other
// layering calls take.
int Piece::part(std::string name, int program, int volume, int pan, int reverb, int chorus) {
    Part p;
    p.name = std::move(name);
    p.channel = next_channel();
    p.program = program;
    p.volume = volume;
    p.pan = pan;
    p.reverb = reverb;
    p.chorus = chorus;
    song_.parts.push_back(std::move(p));
    return int(song_.parts.size()) - 1;
}

// Every drum part shares kDrumChannel and sets no program or chorus.
int Piece::drums(std::string name, int volume, int pan, int reverb) {
    Part p;
    p.name = std::move(name);
    p.channel = kDrumChannel;
    p.volume = volume;
    p.pan = pan;
    p.reverb = reverb;
    song_.parts.push_back(std::move(p));
    return int(song_.parts.size()) - 1;
}

int Piece::pitch(int degree, int octave) const { return pitch_of(scale_, tonic_, degree) + 12 * octave; }

// Velocity is clamped to at least 1, because 0 would sound as a note-off. The end tick is returned
// so calls can be chained.
int Piece::note(int part, int at, int length, int pitch, int velocity) {
    at_part(part).notes.push_back({at, length, pitch, std::clamp(velocity, 1, 127)});
    return at + length;
}

// Lays a line from tick at, advancing by each tone's length whether it sounds or rests. total is
// never zero, so the arc cannot divide by zero on an empty line.
int Piece::melody(const Voice& v, int at, const Line& line) {
    Part& part = at_part(v.part);
    const int total = std::max(1, length_of(line));
    int t = at;
    int previous = -1;
    for (const Tone& tone : line) {
        if (tone.rest) {
            t += tone.length;
            continue;
        }
        const int p = pitch(tone.degree, v.octave);
        const int sounding = v.legato >= 1.0 ? tone.length : std::max(30, int(tone.length * v.legato));
        // phrases rise and fall in strength; downbeats lean a little
        double arc = std::sin(kPi * double(t - at) / total);
        // The arc adds 0 at the phrase start and up to 10 at its middle. With v.velocity 80, a
        // note halfway through that falls on a bar start gets 80 + 10 - 4 + 6 = 92, give or take
        // the jitter.
        int velocity = v.velocity + int(10 * arc) - 4 + ((t % bar_) == 0 ? 6 : 0) + rng_.jitter(3);
        part.notes.push_back({t, sounding, p, std::clamp(velocity, 1, 127)});

        // Only tones of at least a dotted quarter get the swell and the vibrato ramp.
        const bool long_note = tone.length >= kQuarter * 3 / 2;
        if (v.breath) {
            if (long_note) {
                // Expression (CC 11) swells over the first two fifths and eases back from three
                // fifths to the end of the sounding part.
                ramp(part, 11, t, t + tone.length * 2 / 5, 92, 118, 6);
                ramp(part, 11, t + tone.length * 3 / 5, t + sounding, 118, 96, 5);
            } else {
                part.controls.push_back({t, ControlKind::controller, 11, 110});
            }
        }
        // Needs an upward leap of at least three semitones to a note a quarter or longer, with a
        // 70% chance. Rests do not reset previous, so a leap across a rest still counts.
        if (v.scoop && previous >= 0 && p - previous >= 3 && tone.length >= kQuarter && rng_.chance(0.7)) {
            // the breath finds the note from a semitone below, as a shakuhachi player bends into it
            int glide = std::min(kQuarter / 4, tone.length / 4);
            // Seven bend events climb from a semitone below to the centre, leaving later notes
            // unbent.
            for (int i = 0; i <= 6; ++i)
                part.controls.push_back({t + glide * i / 6, ControlKind::pitch_bend, 0,
                                         kBendCentre - kBendSemitone * (6 - i) / 6});
        }
        if (v.vibrato) {
            // Modulation is zeroed at every note so vibrato from a long note does not carry into
            // the next.
            part.controls.push_back({t, ControlKind::controller, 1, 0});
            if (long_note) ramp(part, 1, t + tone.length / 3, t + tone.length * 3 / 4, 0, 40 + rng_.below(20), 6);
        }
        previous = p;
        t += tone.length;
    }
    return t;
}

// Each entry in root_list is one bar. Runs of equal roots merge into one held chord, so {1, 1, 4}
// gives a two-bar chord and then a one-bar chord. Voices after the first fall 6 in velocity each,
// and at most four sound.
int Piece::drone(int part, int at, const std::vector<int>& root_list, int octave, int voices, int velocity) {
    int t = at;
    for (std::size_t i = 0; i < root_list.size();) {
        std::size_t j = i;
        while (j < root_list.size() && root_list[j] == root_list[i]) ++j;
        const int length = int(j - i) * bar_;
        const int r = root_list[i];
        const int root = pitch(r, octave);
        // an open fifth where the scale has one, else the fourth above
        int fifth = pitch(r + 3, octave);
        for (int d = r + 1; d < r + 5; ++d) {
            if (pitch(d, octave) - root == 7) { fifth = pitch(d, octave); break; }
            if (pitch(d, octave) - root == 5) fifth = pitch(d, octave);
        }
        std::vector<int> chord{root, fifth, root + 12, pitch(r + 6, octave)};
        for (int k = 0; k < voices && k < 4; ++k)
            note(part, t, length - 10, chord[std::size_t(k)], velocity - 6 * k + rng_.jitter(2));
        t += length;
        i = j;
    }
    return t;
}

// The pattern holds space-separated tokens, one per step. "." is silent, and "0+2" stacks degrees
// above the bar's root. The pattern restarts at every bar, and each pluck rings until the next one
// or the bar's end.
int Piece::figure(int part, int at, const std::vector<int>& root_list, std::string_view pattern, int step,
                  int octave, int velocity) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < pattern.size();) {
        while (i < pattern.size() && pattern[i] == ' ') ++i;
        std::size_t end = pattern.find(' ', i);
        if (i < pattern.size()) tokens.emplace_back(pattern.substr(i, end == std::string_view::npos ? end : end - i));
        i = end == std::string_view::npos ? pattern.size() : end;
    }
    const int n = int(tokens.size());
    int t = at;
    for (int r : root_list) {
        std::vector<std::pair<int, std::vector<int>>> plucks;  // start, pitches
        for (int s = 0; s * step < bar_; ++s) {
            const std::string& tok = tokens[std::size_t(s % n)];
            if (tok == ".") continue;
            std::vector<int> pitches;
            for (std::size_t i = 0; i < tok.size();) {
                std::size_t plus = tok.find('+', i);
                pitches.push_back(pitch(r + std::stoi(tok.substr(i, plus - i)), octave));
                i = plus == std::string::npos ? tok.size() : plus + 1;
            }
            plucks.push_back({t + s * step, pitches});
        }
        for (std::size_t k = 0; k < plucks.size(); ++k) {
            int end = k + 1 < plucks.size() ? plucks[k + 1].first : t + bar_;
            int start = plucks[k].first;
            // The bar start gets +10 and other pulse starts +4. With "0 . 2+4 ." in quarter steps
            // in 4/4, the bar start sounds for two beats at +10 and beat three sounds for two
            // beats at +4.
            int accent = (start - t) % pulse_ == 0 ? ((start - t) == 0 ? 10 : 4) : 0;
            for (int p : plucks[k].second) note(part, start, end - start, p, velocity + accent + rng_.jitter(4));
        }
        t += bar_;
    }
    return t;
}

// X, x and o strike at full, 0.78 and 0.55 of the velocity, and any other character rests. Unlike
// figure, the pattern runs on across bar lines. Each hit lasts at most an eighth.
int Piece::rhythm(int part, int at, int bars, std::string_view pattern, int step, int key, int velocity) {
    const int end = at + bars * bar_;
    int i = 0;
    for (int t = at; t < end; t += step, ++i) {
        char c = pattern[std::size_t(i) % pattern.size()];
        double scale = c == 'X' ? 1.0 : c == 'x' ? 0.78 : c == 'o' ? 0.55 : 0.0;
        if (scale > 0) note(part, t, std::min(step, kQuarter / 2), key, int(velocity * scale) + rng_.jitter(3));
    }
    return end;
}

// Every sixteenth may drop with the given chance. Drops run a quarter long and may overlap, since
// finish cuts a struck-again pitch short.
int Piece::drops(int part, int at, int bars, double chance, int low_degree, int high_degree, int velocity) {
    const int step = kQuarter / 4;
    const int end = at + bars * bar_;
    int last = low_degree;
    for (int t = at; t < end; t += step) {
        if (!rng_.chance(chance)) continue;
        // mostly small steps from the last drop, sometimes a jump
        int d = rng_.chance(0.7) ? last + rng_.jitter(2) : low_degree + rng_.below(high_degree - low_degree + 1);
        d = std::clamp(d, low_degree, high_degree);
        note(part, t, kQuarter, pitch(d), velocity + rng_.jitter(12));
        last = d;
    }
    return end;
}

// Appends one tempo change per eighth, the first at from itself, each moving i/steps of the way
// from the last listed bpm to end_bpm. Over two quarters, that is four changes reaching end_bpm at
// the final eighth.
void Piece::ritardando(int from, int to, double end_bpm) {
    double start_bpm = song_.tempo.back().bpm;
    const int steps = std::max(1, (to - from) / (kQuarter / 2));
    for (int i = 1; i <= steps; ++i) {
        double f = double(i) / steps;
        song_.tempo.push_back({from + (to - from) * (i - 1) / steps, start_bpm + (end_bpm - start_bpm) * f});
    }
}

void Piece::fade(int from, int to, int to_volume) {
    // The target is scaled by each part's own volume. A part at 100 fading to 64 ends at 64 * 100
    // / 127 = 50.
    for (Part& p : song_.parts) ramp(p, 7, from, to, p.volume, to_volume * p.volume / 127, 16);
}

// Works on a copy, so the Piece is unchanged and finish can run again. Swing moves ticks first,
// then the level scales velocities, then overlaps are cut and the end is set.
Song Piece::finish() {
    Song song = song_;
    if (swing_ != 0.5) {
        // lengthen every first eighth of a beat and shorten the second
        auto swung = [this](int tick) {
            int beat = tick / kQuarter, in = tick % kQuarter, half = kQuarter / 2;
            int s = int(std::lround(swing_ * kQuarter));
            // The first half of each quarter stretches to s and the second half shrinks. If a
            // quarter were 480 ticks with swing_ at 0.6, s would be 288: the off-beat at 240 moves
            // to 288 while beat starts stay put.
            int moved = in <= half ? in * s / half : s + (in - half) * (kQuarter - s) / half;
            return beat * kQuarter + moved;
        };
        for (Part& p : song.parts) {
            for (Note& n : p.notes) {
                // The end is swung before the start is overwritten, so the length is measured
                // between the two swung positions.
                int end = swung(n.start + n.length);
                n.start = swung(n.start);
                n.length = std::max(1, end - n.start);
            }
            for (Control& c : p.controls) c.tick = swung(c.tick);
        }
    }
    for (Part& p : song.parts)
        for (Note& n : p.notes) n.velocity = std::clamp(int(std::lround(n.velocity * level_)), 1, 127);
    for (Part& p : song.parts) {
        std::stable_sort(p.notes.begin(), p.notes.end(),
                         [](const Note& a, const Note& b) { return a.start < b.start; });
        // a note struck again cuts its earlier sounding off, or the synthesizer would end the new one early
        std::map<int, std::size_t> sounding;
        // The notes are sorted by start, so a pitch struck again is truncated at the new start.
        // The stable sort keeps insertion order for equal starts, so the earlier of two
        // simultaneous notes drops to zero length and is removed below.
        for (std::size_t i = 0; i < p.notes.size(); ++i) {
            Note& n = p.notes[i];
            auto it = sounding.find(n.pitch);
            if (it != sounding.end()) {
                Note& old = p.notes[it->second];
                if (old.start + old.length > n.start) old.length = n.start - old.start;
            }
            sounding[n.pitch] = i;
        }
        p.notes.erase(std::remove_if(p.notes.begin(), p.notes.end(), [](const Note& n) { return n.length <= 1; }),
                      p.notes.end());
        std::stable_sort(p.controls.begin(), p.controls.end(),
                         [](const Control& a, const Control& b) { return a.tick < b.tick; });
    }
    // the file ends with its last note: the game starts the next track at the end of the stream
    song.end_tick = last_note_end(song) + kQuarter / 8;
    return song;
}

}  // namespace music
