// Melodic lines in scale steps, and the ways a motif is varied into phrases.
#include "line.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace music {

// The state moves on by a fixed odd constant and goes through the SplitMix64 mixer: two
// xor-shift-multiply rounds and a final xor-shift. The same seed therefore gives the same stream
// everywhere.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The top 53 bits times 2^-53 give a value in [0, 1) that a double holds exactly.
double Rng::uniform() { return double(next() >> 11) * 0x1.0p-53; }

// When n ≤ 1 the result is 0 without calling uniform, so those calls do not move the stream on.
int Rng::below(int n) { return n <= 1 ? 0 : int(uniform() * n); }

// This rounds toward minus infinity for positive b: floor_div(−1, 5) = −((1+4)/5) = −1, and
// floor_div(−5, 5) = −1, while plain division would give 0 for the first.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The degree is split into an octave and an index 0..4. With kYo and tonic 62, degree 7 gives
// octave 1 and index 2: 62 + 12 + 5 = 79. Degree −1 gives 62 − 12 + 9 = 59.
int pitch_of(const Scale& scale, int tonic, int degree) {
    int octave = floor_div(degree, 5);
    return tonic + 12 * octave + scale.steps[std::size_t(degree - 5 * octave)];
}

// Tokens are split on spaces and '|'. A token without ':' lasts one unit, "r" makes a rest with
// degree 0, and std::stoi throws on anything else. For example, "3:4" with unit 120 gives degree
// 3, length 480.
Line parse_line(std::string_view text, int unit) {
    Line line;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '|')) ++i;
        if (i >= text.size()) break;
        std::size_t end = text.find_first_of(" |", i);
        std::string token(text.substr(i, end == std::string_view::npos ? end : end - i));
        i = end == std::string_view::npos ? text.size() : end;
        Tone tone;
        std::size_t colon = token.find(':');
        std::string head = token.substr(0, colon);
        int units = colon == std::string::npos ? 1 : std::stoi(token.substr(colon + 1));
        tone.rest = head == "r";
        if (!tone.rest) tone.degree = std::stoi(head);
        tone.length = units * unit;
        line.push_back(tone);
    }
    return line;
}

int length_of(const Line& line) {
    int total = 0;
    for (const Tone& t : line) total += t.length;
    return total;
}

Line joined(std::initializer_list<Line> lines) {
    Line out;
    for (const Line& l : lines) out.insert(out.end(), l.begin(), l.end());
    return out;
}

Line shifted(Line line, int steps) {
    for (Tone& t : line) t.degree += steps;
    return line;
}

Line inverted(Line line, int axis) {
    for (Tone& t : line) t.degree = 2 * axis - t.degree;
    return line;
}

// Each tone is clipped to the window [from, to) and keeps its degree. A tone that only partly
// overlaps is shortened, and tones outside the window are dropped.
Line slice(const Line& line, int from, int to) {
    Line out;
    int t = 0;
    for (const Tone& tone : line) {
        int a = std::max(t, from), b = std::min(t + tone.length, to);
        if (a < b) {
            Tone piece = tone;
            piece.length = b - a;
            out.push_back(piece);
        }
        t += tone.length;
    }
    return out;
}

Line rest(int length) { return {Tone{0, length, true}}; }

namespace {

// Rests are skipped. If there is no sounding tone, the fallback is returned.
int last_degree(const Line& line, int fallback) {
    for (auto it = line.rbegin(); it != line.rend(); ++it)
        if (!it->rest) return it->degree;
    return fallback;
}

// Of the degrees in a class, the one nearest `from`; a tie falls, as our cadences like to.
int nearest_in_class(int from, int degree_class) {
    // base is the highest degree at or below from in the class. For from = 2 and class 3:
    // floor_div(−1, 5) = −1, so base = 2 − 4 = −2. above is 3, which is nearer, so the result is
    // 3.
    int base = from - (from - degree_class - 5 * floor_div(from - degree_class, 5));
    int below = base, above = base + 5;
    if (below == from) return from;
    return (from - below) <= (above - from) ? below : above;
}

}  // namespace

// The last hold ticks are cut off, and the target is picked from the last sounding degree that is
// left. The class itself is used when only rests remain. The total length is unchanged as long as
// breath ≤ hold.
Line close_on(const Line& line, int degree_class, int hold, int breath) {
    int total = length_of(line);
    Line out = slice(line, 0, total - hold);
    int target = nearest_in_class(last_degree(out, degree_class), degree_class);
    if (!out.empty() && !out.back().rest && out.back().degree == target) {
        // already there: hold the note rather than strike it again
        out.back().length += hold - breath;
    } else {
        out.push_back(Tone{target, hold - breath, false});
    }
    if (breath > 0) out.push_back(Tone{0, breath, true});
    return out;
}

// Only sounding tones of at least two units can be ornamented. The chance check comes last, so the
// rng is drawn only for those tones. Both forms of ornament keep the tone's total length.
Line ornamented(const Line& line, double chance, int unit, Rng& rng) {
    Line out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Tone& t = line[i];
        if (t.rest || t.length < 2 * unit || !rng.chance(chance)) {
            out.push_back(t);
            continue;
        }
        const Tone* next = i + 1 < line.size() && !line[i + 1].rest ? &line[i + 1] : nullptr;
        // A skip of exactly two steps has one degree in the middle, so (a + b) / 2 lands on a
        // scale step.
        if (next && std::abs(next->degree - t.degree) == 2) {
            // fill the skip with a passing note
            out.push_back(Tone{t.degree, t.length - unit, false});
            out.push_back(Tone{(t.degree + next->degree) / 2, unit, false});
        } else {
            // a quick grace from the step above
            out.push_back(Tone{t.degree + 1, unit / 4, false});
            out.push_back(Tone{t.degree, t.length - unit / 4, false});
        }
    }
    return out;
}

// Two consecutive one-unit notes that start on an even unit can become 1.5 + 0.5 units. t adds the
// updated lengths, so after a change the half-unit note is never paired again, and the total
// length stays the same.
Line dotted(const Line& line, double chance, int unit, Rng& rng) {
    Line out = line;
    int t = 0;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        Tone& a = out[i];
        Tone& b = out[i + 1];
        bool on_beat = t % (2 * unit) == 0;
        if (on_beat && !a.rest && !b.rest && a.length == unit && b.length == unit && rng.chance(chance)) {
            a.length = unit * 3 / 2;
            b.length = unit / 2;
        }
        t += a.length;
    }
    return out;
}

// Any tone shorter than min_length, rests included, lengthens the tone before it. A short tone at
// the very start is kept, and a short note after a rest becomes part of that silence.
Line simplified(const Line& line, int min_length) {
    Line out;
    for (const Tone& t : line) {
        if (!out.empty() && t.length < min_length) {
            out.back().length += t.length;
            continue;
        }
        out.push_back(t);
    }
    return out;
}

// Each lead tone becomes the same total length of output, so the answer lasts exactly as long as
// the lead. Holds shorter than two units plus an echo leave only a rest.
Line answer_in_holds(const Line& lead, const Line& source, int min_hold, int unit, int shift) {
    Line out;
    for (const Tone& t : lead) {
        if (t.rest || t.length < min_hold) {
            out.push_back(Tone{0, t.length, true});
            continue;
        }
        // wait a beat, then echo the last notes of the source squeezed into what is left
        int room = t.length - 2 * unit;
        Line tail;
        int taken = 0;
        for (auto it = source.rbegin(); it != source.rend() && taken < room; ++it) {
            if (it->rest) continue;
            Tone echo{it->degree + shift, std::min(it->length, 2 * unit), false};
            if (taken + echo.length > room) break;
            tail.insert(tail.begin(), echo);
            taken += echo.length;
        }
        out.push_back(Tone{0, t.length - taken, true});
        out.insert(out.end(), tail.begin(), tail.end());
    }
    return out;
}

// The rng is drawn in this order: dotted on the first statement, then ornamented on the
// restatement, then ornamented on the answer inside joined. Reordering these lines changes every
// piece's notes. The answer holds the fifth for half a bar, and the closing note lasts a full bar.
Line period(const Line& motif, const PeriodShape& shape, int bar, int unit, Rng& rng) {
    if (length_of(motif) != 2 * bar) throw std::invalid_argument("a motif must last two bars");
    Line first = dotted(motif, shape.dotted, unit, rng);
    Line answer = close_on(shifted(motif, shape.answer_shift), kFifth, bar / 2, shape.breath);
    Line again = ornamented(shifted(motif, shape.third_shift), shape.ornament, unit, rng);
    Line closing = close_on(shifted(motif, shape.close_shift), shape.open_end ? kFifth : kTonic, bar,
                            shape.breath);
    return joined({first, ornamented(answer, shape.ornament / 2, unit, rng), again, closing});
}

}  // namespace music
