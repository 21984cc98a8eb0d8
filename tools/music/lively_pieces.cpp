// The livelier pieces: after school, examination, festival, south wind, spring, winter training.
#include "piece.h"
#include "pieces.h"

namespace music {

// The layout is a 2-bar intro, four eight-bar periods and a 2-bar tag, 36 bars in all. In the
// second period the flute plays the tune alone.
Song after_school() {
    Piece p("1.mid", "放課後", "cheerful after-school", 116, 4, 4, kMajorPentatonic, 65, 0x5a4e4d41544f11);
    p.level(1.15);
    const int shamisen = p.part("shamisen", gm::shamisen, 124, 50, 40);
    const int flute = p.part("flute", gm::flute, 110, 84, 55);
    const int koto = p.part("koto", gm::koto, 108, 36, 40);
    const int bass = p.part("pizzicato", gm::pizzicato, 116, 64, 40);
    const int kit = p.drums("percussion", 114, 70, 40);
    const int bar = p.bar();

    // Bare degrees are one unit each, so a adds up to 1+1+1+1+2+2+1+1+1+1+4 = 16 and b to 16 as
    // well, two bars each.
    const Line a = p.line("0 1 2 0 3:2 2:2 | 4 3 2 1 2:4");
    const Line b = p.line("5:2 4 3 4:2 2:2 | 3 2 1 0 1:2 r:2");
    const Voice lead{shamisen, 0, 90, 0.7};
    const Voice high{flute, 1, 80, 0.9, true, false, true};
    const char* arp = "0 3 5 3 0 3 5 3";
    const char* walk = "0 . 3 . 5 . 3 .";
    // groove lays two kit patterns over the same span, and a tambourine layer when full is true.
    // That layer is left out of the intro and the first period.
    auto groove = [&](int at, int bars, bool full) {
        p.rhythm(kit, at, bars, "x.o.x.o.x.o.x.ox", 120, kit::high_block, 80);
        p.rhythm(kit, at, bars, "....X.......X...", 120, kit::claves, 78);
        if (full) p.rhythm(kit, at, bars, "..x...x...x...xx", 120, kit::tambourine, 60);
    };

    int t = 0;
    p.figure(koto, t, roots("0 0"), arp, p.unit(), -1, 62);
    groove(t, 2, false);
    t += 2 * bar;

    const auto roots_a = roots("0 0 1 3 0 2 1 0");
    // The dotted chance is 0.3, but period dots only the first two-bar statement. breath 0 keeps
    // the cadences unbroken.
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.2, 0.3, 0}));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 60);
    p.figure(bass, t, roots_a, walk, p.unit(), -2, 76);
    groove(t, 8, false);
    t += 8 * bar;

    // the flute has a go at the same tune, a little differently
    p.melody(high, t, p.period(a, {2, 1, 0, false, 0.4, 0.4, p.unit()}));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 60);
    p.figure(bass, t, roots_a, walk, p.unit(), -2, 76);
    groove(t, 8, true);
    t += 8 * bar;

    const auto roots_b = roots("2 3 1 0 2 3 1 3");
    // open_end ends b's period on the fifth, and the return of a follows.
    Line second = p.period(b, {-1, 1, 0, true, 0.2, 0.3, 0});
    p.melody(lead, t, second);
    // With shift 0, the flute echoes a's closing tones at the same degrees, only under the
    // shamisen's holds of three units or more.
    p.melody(high, t, answer_in_holds(second, a, 3 * p.unit(), p.unit(), 0));
    p.figure(koto, t, roots_b, "0+5 . 3 . 5 . 3 .", p.unit(), -1, 60);
    p.figure(bass, t, roots_b, walk, p.unit(), -2, 76);
    groove(t, 8, true);
    t += 8 * bar;

    Line third = p.period(a, {1, 0, 0, false, 0.4, 0.3, 0});
    p.melody(lead, t, third);
    p.melody({flute, 1, 68, 0.9, true, false, true}, t, simplified(third, 2 * p.unit()));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 62);
    p.figure(bass, t, roots_a, walk, p.unit(), -2, 78);
    groove(t, 8, true);
    t += 8 * bar;

    const int end = t + 2 * bar;
    // This line is 16 units (six single units, then 2 and 8), ending on a full-bar tonic.
    p.melody(lead, t, p.line("4 3 2 1 2 1 0:2 | 0:8"));
    p.melody({flute, 1, 70, 1.0}, t + bar, p.line("0:8"));
    p.figure(bass, t, roots("0"), walk, p.unit(), -2, 76);
    p.note(bass, t + bar, bar, p.pitch(0, -2), 80);
    // The koto plays degrees 0 and 3 together. Degree 3 is the fifth, seven semitones in the major
    // pentatonic steps.
    p.note(koto, t + bar, bar, p.pitch(0, -1), 72);
    p.note(koto, t + bar, bar, p.pitch(3, -1), 68);
    // For the tag's first bar, this one-bar block pattern, with its last two strokes accented,
    // takes the place of groove.
    p.rhythm(kit, t, 1, "x.o.x.o.x.o.X.X.", 120, kit::high_block, 80);
    p.note(kit, t + bar, 120, kit::claves, 90);
    p.ritardando(t, end, 96);
    p.fade(t + bar + p.beat(), end, 50);
    return p.finish();
}

// The layout is a 4-bar heartbeat intro, three periods and a 2-bar tag, 30 bars.
Song examination() {
    Piece p("2.mid", "審査", "tense examination", 96, 4, 4, kIn, 64, 0x5a4e4d41544f12);
    const int shaku = p.part("shakuhachi", gm::shakuhachi, 124, 64, 55);
    const int low = p.part("low strings", gm::strings, 90, 50, 45);
    const int high = p.part("high strings", gm::slow_strings, 94, 84, 70, 20);
    const int koto = p.part("koto", gm::koto, 112, 36, 40);
    const int taiko = p.part("taiko", gm::taiko, 92, 64, 40);
    const int bar = p.bar();

    // The lengths add up to 16 units (2+1+1+4+3+1+4, and 2+2+1+1+2+6+2 for b).
    const Line a = p.line("3:2 4:1 3:1 1:4 | 2:3 1:1 0:4");
    const Line b = p.line("5:2 6:2 5:1 4:1 3:2 | 4:6 3:2");
    const Voice lead{shaku, 0, 84, 0.96, true, true, true};
    const char* ostinato = "0 0 1 0 0 0 1 -1";
    const char* heart = "X..x............";

    // a heartbeat and a low insistent figure before the first arrow
    int t = 0;
    p.rhythm(taiko, t, 4, heart, 120, 43, 100);
    // The low ostinato comes in halfway through the intro, after two bars of the heartbeat alone.
    p.figure(low, t + 2 * bar, roots("0 0"), ostinato, p.unit(), -2, 64);
    t += 4 * bar;

    const auto roots_a = roots("0 0 1 3 0 0 1 0");
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.3, 0.0, p.unit()}));
    p.figure(low, t, roots_a, ostinato, p.unit(), -2, 66);
    p.rhythm(taiko, t, 8, heart, 120, 43, 100);
    t += 8 * bar;

    // strings climb on the half step while the koto trembles
    const auto roots_b = roots("4 4 1 3 4 1 1 3");
    Line second = p.period(b, {-1, 1, 0, true, 0.2, 0.0, p.unit()});
    p.melody(lead, t, second);
    p.melody({high, 0, 64, 1.0}, t, simplified(second, 2 * p.unit()));
    // This figure is given half a unit where every other figure gets a whole unit. Its repeated
    // degrees 5 and 4 make the tremble.
    p.figure(koto, t, roots_b, "5 5 5 5 4 4 4 4", p.unit() / 2, -1, 52);
    p.figure(low, t, roots_b, ostinato, p.unit(), -2, 70);
    p.rhythm(taiko, t, 8, "X..x....X..x..x.", 120, 43, 104);
    t += 8 * bar;

    // answer_shift 2 and ornament chance 0.5 make the last period the highest and most decorated
    // of the three.
    Line third = p.period(a, {2, 0, 0, false, 0.5, 0.0, p.unit()});
    p.melody(lead, t, third);
    p.melody({koto, 0, 70, 1.0}, t, simplified(third, p.unit()));
    p.drone(high, t, roots_a, 0, 2, 54);
    p.figure(low, t, roots_a, ostinato, p.unit(), -2, 70);
    p.rhythm(taiko, t, 8, "X..xX...X..xX.xx", 120, 43, 106);
    t += 8 * bar;

    // the verdict: two hard strokes and a held unison
    const int end = t + 2 * bar;
    p.figure(low, t, roots("0"), ostinato, p.unit(), -2, 72);
    p.melody(lead, t, p.line("3:2 1:2 1:1 0:3 | 0:8"));
    // The verdict strokes fill the first of these 32 steps, and silence follows.
    p.rhythm(taiko, t, 2, "X..x....X.X.X.X.X...............", 120, 43, 112);
    p.note(low, t + bar, bar, p.pitch(0, -2), 80);
    p.note(low, t + bar, bar, p.pitch(0, -1), 76);
    p.note(high, t + bar, bar, p.pitch(0), 60);
    p.ritardando(t, end, 80);
    p.fade(t + bar + p.beat(), end, 50);
    return p.finish();
}

Song festival() {
    // The layout is a 2-bar drum intro, then five periods (a, a, b, b, a) and a tag, 44 bars in
    // all.
    Piece p("5.mid", "夏祭り", "summer festival", 138, 4, 4, kMinyo, 67, 0x5a4e4d41544f15);
    const int fue = p.part("shinobue", gm::piccolo, 108, 70, 50);
    const int shamisen = p.part("shamisen", gm::shamisen, 116, 44, 40);
    const int taiko = p.part("taiko", gm::taiko, 96, 64, 40);
    const int kit = p.drums("kane and clappers", 108, 80, 40);
    const int bar = p.bar();

    const Line a = p.line("0 0 1:2 2 1 0:2 | 3:2 2 1 0:4");
    const Line b = p.line("5 5 4 5 3:2 2:2 | 3 4 3 2 1:2 0:2");
    const Voice lead{fue, 0, 86, 0.85, true, false, false};
    const Voice strum{shamisen, -1, 84, 0.6};
    // beat layers taiko and ride bell over the span. claps adds hand claps, which only the first
    // period goes without.
    auto beat = [&](int at, int bars, bool claps) {
        p.rhythm(taiko, at, bars, "X.x.X.xxX.x.X.x.", 120, 45, 104);
        p.rhythm(kit, at, bars, "X.o.x.o.X.o.x.o.", 120, kit::ride_bell, 84);
        if (claps) p.rhythm(kit, at, bars, "....X.......X...", 120, kit::hand_clap, 80);
    };

    int t = 0;
    // The ride bell waits until the second bar of the intro.
    p.rhythm(taiko, t, 2, "X...X...X.x.X.x.XxXxXxXxX.X.X...", 120, 45, 110);
    p.rhythm(kit, t + bar, 1, "X.o.x.o.X.o.x.o.", 120, kit::ride_bell, 84);
    t += 2 * bar;

    const auto roots_a = roots("0 0 2 3 0 0 2 0");
    Line first = p.period(a, {1, 0, 0, false, 0.2, 0.3, 0});
    p.melody(lead, t, first);
    // simplified at one unit absorbs the quarter-unit graces and the half-unit tails of dotted
    // pairs, so the shamisen strums only the melody's main notes.
    p.melody(strum, t, simplified(first, p.unit()));
    beat(t, 8, false);
    t += 8 * bar;

    Line again = p.period(a, {2, 1, 0, false, 0.4, 0.3, 0});
    p.melody({shamisen, 0, 88, 0.6}, t, again);
    // A shift of 5 is one octave, so the shinobue echoes b's tail an octave above, in the
    // shamisen's long notes.
    p.melody(lead, t, answer_in_holds(again, b, 3 * p.unit(), p.unit(), 5));
    beat(t, 8, true);
    t += 8 * bar;

    const auto roots_b = roots("3 3 2 0 3 3 2 3");
    Line second = p.period(b, {-1, 1, 0, true, 0.3, 0.3, 0});
    p.melody(lead, t, second);
    p.melody(strum, t, simplified(second, p.unit()));
    beat(t, 8, true);
    t += 8 * bar;

    // answer_shift −2 takes the answer two steps below the motif, unlike the raised answers
    // elsewhere.
    Line second_again = p.period(b, {-2, 0, 0, true, 0.4, 0.4, 0});
    p.melody({fue, 1, 80, 0.85, true, false, false}, t, second_again);
    p.melody(strum, t, simplified(second_again, p.unit()));
    beat(t, 8, true);
    t += 8 * bar;

    Line last = p.period(a, {1, 0, 0, false, 0.5, 0.4, 0});
    p.melody(lead, t, last);
    p.melody(strum, t, simplified(last, p.unit()));
    beat(t, 8, true);
    t += 8 * bar;

    const int end = t + 2 * bar;
    p.melody(lead, t, p.line("3 2 1 0 3 2 1 2 | 0:8"));
    // The shamisen plays the same tag line as the lead, so the piece ends in unison.
    p.melody(strum, t, p.line("3 2 1 0 3 2 1 2 | 0:8"));
    p.rhythm(taiko, t, 2, "XxXxXxXxX.X.X.X.X...............", 120, 45, 112);
    p.rhythm(kit, t, 1, "X.X.X.X.X.X.X.X.", 120, kit::ride_bell, 90);
    p.note(kit, t + bar, 240, kit::ride_bell, 100);
    p.ritardando(t, end, 112);
    p.fade(t + bar + p.beat(), end, 50);
    return p.finish();
}

// The layout is a 2-bar intro, four eight-bar periods and a 2-bar tag, 36 bars. The whole piece is
// given one swing value.
Song south_wind() {
    Piece p("6.mid", "南風", "lazy southern breeze", 104, 4, 4, kRyukyu, 60, 0x5a4e4d41544f16);
    p.level(1.15);
    const int sanshin = p.part("sanshin", gm::shamisen, 122, 52, 45);
    const int flute = p.part("flute", gm::flute, 106, 86, 60);
    const int koto = p.part("koto", gm::koto, 104, 36, 45);
    const int bass = p.part("bass", gm::contrabass, 108, 64, 35);
    const int kit = p.drums("hand percussion", 108, 74, 40);
    const int bar = p.bar();
    p.swing(0.62);

    const Line a = p.line("2 3 4:2 5:2 4 3 | 2:2 1:2 0:4");
    // b climbs to degree 7, which pitch_of puts in the next octave: floor_div(7, 5) = 1, index 2,
    // five semitones in the ryukyu steps. That gives 60 + 12 + 5 = 77.
    const Line b = p.line("5 4 5 6 7:2 6:2 | 5 4 3 4 5:4");
    const Voice lead{sanshin, 0, 90, 0.7};
    const Voice high{flute, 1, 76, 0.92, true, false, true};
    const char* arp = "0 . 3 5 . 3 5 .";
    const char* walk = "0 . . 3 5 . 3 .";
    auto groove = [&](int at, int bars, bool full) {
        p.rhythm(kit, at, bars, "xoxoxoxoxoxoxoxo", 120, kit::maracas, 66);
        p.rhythm(kit, at, bars, "X.......x.x.....", 120, kit::low_tom, 72);
        if (full) p.rhythm(kit, at, bars, "....X.......X..x", 120, kit::hand_clap, 70);
    };

    int t = 0;
    p.figure(koto, t, roots("0 0"), arp, p.unit(), -1, 60);
    p.figure(bass, t, roots("0 0"), walk, p.unit(), -2, 70);
    groove(t, 2, false);
    t += 2 * bar;

    const auto roots_a = roots("0 0 2 3 0 0 2 0");
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.3, 0.2, 0}));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 58);
    p.figure(bass, t, roots_a, walk, p.unit(), -2, 70);
    groove(t, 8, false);
    t += 8 * bar;

    // breath is one unit in this flute period only, so its cadence notes end in a short silence.
    Line high_a = p.period(a, {2, 0, 0, false, 0.4, 0.3, p.unit()});
    p.melody(high, t, high_a);
    p.melody({sanshin, 0, 70, 0.6}, t, simplified(high_a, 2 * p.unit()));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 58);
    p.figure(bass, t, roots_a, walk, p.unit(), -2, 72);
    groove(t, 8, true);
    t += 8 * bar;

    const auto roots_b = roots("0 2 3 0 2 2 3 3");
    // third_shift −2 puts the restatement of b two steps below the motif, while open_end stops the
    // period on the fifth.
    Line second = p.period(b, {-1, -2, 0, true, 0.3, 0.2, 0});
    p.melody(lead, t, second);
    p.melody(high, t, answer_in_holds(second, a, 3 * p.unit(), p.unit(), 0));
    p.figure(koto, t, roots_b, "0+5 . 3 . 5 . 3 .", p.unit(), -1, 60);
    p.figure(bass, t, roots_b, walk, p.unit(), -2, 72);
    groove(t, 8, true);
    t += 8 * bar;

    Line third = p.period(a, {1, 0, 0, false, 0.5, 0.3, 0});
    p.melody(lead, t, third);
    p.melody({flute, 1, 64, 0.92, true, false, true}, t, simplified(third, 2 * p.unit()));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 60);
    p.figure(bass, t, roots_a, walk, p.unit(), -2, 72);
    groove(t, 8, true);
    t += 8 * bar;

    const int end = t + 2 * bar;
    p.melody(lead, t, p.line("2 3 4:2 2 1 0:2 | 0:8"));
    p.figure(bass, t, roots("0"), walk, p.unit(), -2, 70);
    p.note(bass, t + bar, bar, p.pitch(0, -2), 76);
    p.note(koto, t + bar, bar, p.pitch(0, -1), 70);
    // Degree 1 is four semitones above the tonic in the ryukyu steps, so the koto sounds degrees 0
    // and 1 under the flute's degree 5.
    p.note(koto, t + bar, bar, p.pitch(1, -1), 64);
    p.note(flute, t + bar, bar, p.pitch(5), 60);
    groove(t, 1, false);
    p.ritardando(t, end, 88);
    p.fade(t + bar + p.beat(), end, 50);
    return p.finish();
}

// This piece is in 3/4. The motifs are 12 units, and the layout is 2 + 4 × 8 + 2 = 36 bars.
Song spring() {
    Piece p("8.mid", "桜並木", "spring, gentle and bright", 88, 3, 4, kYo, 63, 0x5a4e4d41544f18);
    const int flute = p.part("flute", gm::flute, 114, 76, 60);
    const int koto = p.part("koto", gm::koto, 116, 44, 50);
    const int strings = p.part("strings", gm::strings, 94, 64, 75, 20);
    const int glock = p.part("glockenspiel", gm::glockenspiel, 70, 96, 80);
    const int bar = p.bar();

    const Line a = p.line("0:2 1:2 2:2 | 3:4 1:2");
    const Line b = p.line("5:3 4:1 3:2 | 4:4 2:2");
    const Voice lead{flute, 0, 78, 0.93, true, false, true};
    // The arpeggio has six tokens, one for each eighth of a 3/4 bar if the unit is an eighth, as
    // the 12-unit motifs also suggest.
    const char* arp = "0 3 5 3 6 3";

    int t = 0;
    p.figure(koto, t, roots("0 0"), arp, p.unit(), -1, 58);
    p.drone(strings, t + bar, roots("0"), -1, 2, 50);
    t += 2 * bar;

    const auto roots_a = roots("0 0 2 3 0 0 2 0");
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.3, 0.0, 0}));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 58);
    p.drone(strings, t, roots_a, -1, 3, 52);
    t += 8 * bar;

    const auto roots_b = roots("0 3 2 3 0 3 2 3");
    Line second = p.period(b, {-1, 0, 0, true, 0.3, 0.0, 0});
    p.melody({koto, 0, 82, 1.0}, t, second);
    // The flute answers the koto with a's closing tones an octave up, a shift of 5.
    p.melody(lead, t, answer_in_holds(second, a, 3 * p.unit(), p.unit(), 5));
    p.figure(koto, t, roots_b, "0 . 3 . 5 .", p.unit(), -2, 50);
    p.drone(strings, t, roots_b, -1, 3, 54);
    p.drops(glock, t, 8, 0.04, 10, 14, 50);
    t += 8 * bar;

    Line third = p.period(a, {2, 0, 0, false, 0.5, 0.0, 0});
    p.melody(lead, t, third);
    p.melody({koto, -1, 64, 1.0}, t, simplified(third, p.unit()));
    p.drone(strings, t, roots_a, -1, 4, 54);
    t += 8 * bar;

    // Unlike the middle period, this b period has open_end false, so it closes on the tonic before
    // the tag.
    Line fourth = p.period(b, {-1, 1, 0, false, 0.4, 0.0, 0});
    p.melody({flute, 1, 72, 0.93, true, false, true}, t, fourth);
    p.figure(koto, t, roots_b, arp, p.unit(), -1, 56);
    p.drone(strings, t, roots_b, -1, 4, 56);
    p.drops(glock, t, 8, 0.03, 10, 14, 46);
    t += 8 * bar;

    const int end = t + 2 * bar;
    // This line is 12 units (2+2+2+6), the full two-bar tag in 3/4.
    p.melody(lead, t, p.line("3:2 2:2 1:2 | 0:6"));
    p.figure(koto, t, roots("0"), arp, p.unit(), -1, 56);
    p.note(koto, t + bar, bar, p.pitch(0, -1), 66);
    p.note(glock, t + bar, bar, p.pitch(0, 2), 54);
    p.drone(strings, t, roots("0 0"), -1, 3, 54);
    p.ritardando(t, end, 70);
    p.fade(t + bar + p.beat(), end, 44);
    return p.finish();
}

// The layout is a 4-bar taiko intro, three periods and a 2-bar tag, 30 bars.
Song winter_training() {
    Piece p("9.mid", "寒稽古", "winter training, determined", 100, 4, 4, kMinyo, 59, 0x5a4e4d41544f19);
    const int shaku = p.part("shakuhachi", gm::shakuhachi, 122, 60, 50);
    const int pizz = p.part("pizzicato", gm::pizzicato, 120, 44, 40);
    const int strings = p.part("strings", gm::strings, 86, 84, 60, 20);
    const int shamisen = p.part("shamisen", gm::shamisen, 108, 36, 40);
    const int taiko = p.part("taiko", gm::taiko, 92, 64, 40);
    const int bar = p.bar();

    const Line a = p.line("0:2 0 1 2:2 3:2 | 2 1 0 -1 0:4");
    const Line b = p.line("3:2 5:2 4 3 4:2 | 3 2 1 2 3:4");
    const Voice lead{shaku, 1, 86, 0.92, true, true, true};
    const char* ostinato = "0 0 3 0 5 0 3 0";
    const char* drive = "X.xX.xX.X.xX.xXx";

    int t = 0;
    p.rhythm(taiko, t, 4, drive, 120, 45, 100);
    // The pizzicato ostinato comes in for the second half of the intro.
    p.figure(pizz, t + 2 * bar, roots("0 0"), ostinato, p.unit(), -1, 70);
    t += 4 * bar;

    const auto roots_a = roots("0 0 2 3 0 0 4 0");
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.3, 0.2, p.unit()}));
    p.figure(pizz, t, roots_a, ostinato, p.unit(), -1, 72);
    p.rhythm(taiko, t, 8, drive, 120, 45, 100);
    t += 8 * bar;

    // the strings carry the tune and the flute rides above them
    const auto roots_b = roots("3 3 2 4 3 3 2 3");
    Line second = p.period(b, {-1, 1, 0, true, 0.2, 0.2, 0});
    p.melody({strings, 0, 76, 1.0}, t, second);
    // The flute keeps to the gaps, echoing a's tail wherever the strings hold three units or more.
    p.melody(lead, t, answer_in_holds(second, a, 3 * p.unit(), p.unit(), 0));
    p.figure(pizz, t, roots_b, ostinato, p.unit(), -1, 72);
    // This 8-step pattern is half the length of drive.
    p.rhythm(taiko, t, 8, "X...X.xX", 120, 45, 100);
    t += 8 * bar;

    Line third = p.period(a, {2, 0, 0, false, 0.5, 0.3, p.unit()});
    p.melody(lead, t, third);
    p.melody({shamisen, 0, 78, 0.6}, t, simplified(third, p.unit()));
    p.drone(strings, t, roots_a, -1, 3, 56);
    p.figure(pizz, t, roots_a, ostinato, p.unit(), -1, 74);
    p.rhythm(taiko, t, 8, drive, 120, 45, 106);
    t += 8 * bar;

    const int end = t + 2 * bar;
    // This line is 16 units (four singles, 2, 2, 8). It ends on degree 5, an octave above the
    // tonic, instead of the tonic itself.
    p.melody(lead, t, p.line("2 1 0 -1 0:2 3:2 | 5:8"));
    p.figure(pizz, t, roots("0"), ostinato, p.unit(), -1, 74);
    p.rhythm(taiko, t, 2, "X.xX.xX.XXXXX.X.X...............", 120, 45, 112);
    p.note(strings, t + bar, bar, p.pitch(0, -1), 70);
    p.note(strings, t + bar, bar, p.pitch(3, -1), 66);
    // The shamisen and pizzicato strike short quarter-bar notes under the held string chord.
    p.note(shamisen, t + bar, bar / 4, p.pitch(0), 90);
    p.note(pizz, t + bar, bar / 4, p.pitch(0, -2), 90);
    p.ritardando(t, end, 84);
    p.fade(t + bar + p.beat(), end, 50);
    return p.finish();
}

// The order matches the file names given to Piece: after opening come "0.mid" to "10.mid" in turn.
// Each call builds its own Piece and returns the finished Song.
std::vector<Song> all_pieces() {
    return {opening(),   morning_practice(), after_school(), examination(), evening(),       rain(),
            festival(), south_wind(),       full_draw(),    spring(),      winter_training(), moonlit_night()};
}

}  // namespace music
