// Melodic lines in scale steps, and the ways a motif is varied into phrases.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace music {

// Deterministic on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();                 // [0, 1)
    int below(int n);                 // 0 .. n-1
    bool chance(double p) { return uniform() < p; }
    int jitter(int amount) { return below(2 * amount + 1) - amount; }

private:
    std::uint64_t state_;
};

// A five-note scale; every scale we use has its fifth as the fourth note (index 3).
struct Scale {
    const char* name;
    std::array<int, 5> steps;
};

inline constexpr Scale kYo{"yo", {0, 2, 5, 7, 9}};
inline constexpr Scale kIn{"in (miyako-bushi)", {0, 1, 5, 7, 8}};
inline constexpr Scale kMinyo{"minyo", {0, 3, 5, 7, 10}};
inline constexpr Scale kRyukyu{"ryukyu", {0, 4, 5, 7, 11}};
inline constexpr Scale kHirajoshi{"hirajoshi", {0, 2, 3, 7, 8}};
inline constexpr Scale kMajorPentatonic{"major pentatonic", {0, 2, 4, 7, 9}};

constexpr int kTonic = 0;
constexpr int kFifth = 3;

int pitch_of(const Scale& scale, int tonic, int degree);
int floor_div(int a, int b);

// One note or rest of a line; degree counts scale steps from the tonic (5 = an octave up).
struct Tone {
    int degree = 0;
    int length = 0;
    bool rest = false;
};

using Line = std::vector<Tone>;

// "0:2 1 2:3 r:2 | -1:4": degree, optional ':length' in units, 'r' for a rest; '|' is only for the eye.
Line parse_line(std::string_view text, int unit);
int length_of(const Line& line);
Line joined(std::initializer_list<Line> lines);
Line shifted(Line line, int steps);
Line inverted(Line line, int axis);
Line slice(const Line& line, int from, int to);
Line rest(int length);

// Cuts the line short so that it ends on the nearest degree of the given class, held for `hold`
// ticks, the last `breath` of them silent.
Line close_on(const Line& line, int degree_class, int hold, int breath);
Line ornamented(const Line& line, double chance, int unit, Rng& rng);
Line dotted(const Line& line, double chance, int unit, Rng& rng);
// Drops the short ornaments a plucked instrument would not follow.
Line simplified(const Line& line, int min_length);
// The answering voice: silent except where the lead holds a note of at least `min_hold`, where it
// echoes the end of `source`, `shift` steps away.
Line answer_in_holds(const Line& lead, const Line& source, int min_hold, int unit, int shift);

// How a two-bar motif grows into an eight-bar period.
struct PeriodShape {
    int answer_shift = 1;      // the second statement, a step or two higher, stops on the fifth
    int third_shift = 0;       // the restatement
    int close_shift = 0;       // the closing bar before the final note
    bool open_end = false;     // stop on the fifth and lead on, instead of closing on the tonic
    double ornament = 0.3;
    double dotted = 0.0;
    int breath = 0;            // silence at the end of each cadence note
};

Line period(const Line& motif, const PeriodShape& shape, int bar, int unit, Rng& rng);

}  // namespace music
