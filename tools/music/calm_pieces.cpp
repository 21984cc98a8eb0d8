// The slower pieces: the title theme, morning practice, evening, rain, full draw, moonlit night.
#include "piece.h"
#include "pieces.h"

namespace music {

// The piece runs 28 bars: a two-bar call to order, three eight-bar periods (a, b, a) and a two-bar
// tag. After each section, t moves on by whole bars, so every part in a section starts on the same
// tick.
Song opening() {
    Piece p("opening.mid", "的へ", "stately title theme", 70, 4, 4, kYo, 62, 0x5a4e4d41544f01);
    const int shaku = p.part("shakuhachi", gm::shakuhachi, 124, 72, 60);
    const int koto = p.part("koto", gm::koto, 120, 44, 50);
    const int strings = p.part("strings", gm::strings, 84, 84, 70, 20);
    const int high = p.part("high strings", gm::slow_strings, 80, 56, 80, 20);
    const int taiko = p.part("taiko", gm::taiko, 92, 64, 50);
    const int bell = p.part("temple bell", gm::tubular_bells, 98, 64, 100);
    const int bar = p.bar();

    // Both motifs add up to 16 units (4+2+2+3+1+4 and 3+1+4+2+2+2+2). period in line.cpp throws
    // unless a motif lasts exactly two bars, and it always returns four two-bar statements. That
    // is why each section below moves t on by eight bars.
    const Line a = p.line("3:4 5:2 4:2 | 3:3 2:1 1:4");
    const Line b = p.line("5:3 6:1 7:4 | 6:2 5:2 4:2 3:2");
    const Voice lead{shaku, 0, 86, 0.97, true, true, true};
    const Voice koto_lead{koto, 0, 84, 1.0};
    const Voice strings_lead{high, 0, 70, 1.0};
    const char* arp = "0+5 . 3 5 6 5 3 5";

    // a bell and two drum strokes call the room to order
    int t = 0;
    // The bell lasts the whole two-bar intro. The koto figure waits one bar before entering, so
    // the arpeggio comes in over the bell and the drums.
    p.note(bell, t, 2 * bar, p.pitch(0), 96);
    p.rhythm(taiko, t, 2, "X...............X.......x.x.X...", 120, 45, 110);
    p.drone(strings, t, roots("0 0"), -1, 3, 64);
    p.figure(koto, t + bar, roots("0"), arp, p.unit(), -1, 62);
    t += 2 * bar;

    const auto roots_a = roots("0 0 2 3 0 0 2 0");
    // In PeriodShape order: the answer sits one step higher, the restatement is unshifted, the
    // closing bar drops two steps and the period closes on the tonic. There is a 0.3 chance of
    // ornaments, no dotting, and a one-unit breath after each cadence note.
    Line first = p.period(a, {1, 0, -2, false, 0.3, 0.0, p.unit()});
    p.melody(lead, t, first);
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 60);
    p.drone(strings, t, roots_a, -1, 3, 62);
    p.rhythm(taiko, t, 8, "X.......x...............x.......", 120, 45, 96);
    t += 8 * bar;

    const auto roots_b = roots("2 2 0 3 2 0 3 3");
    // open_end is true, so this period stops on the fifth instead of the tonic and leads back into
    // motif a. The answer sits one step lower and the restatement one step higher.
    Line second = p.period(b, {-1, 1, 0, true, 0.2, 0.0, p.unit()});
    p.melody(strings_lead, t, second);
    // The koto is silent except under string notes of three units or more. Take a four-unit hold:
    // the room is 4 − 2 = 2 units, so the koto rests two units and then plays b's last tone
    // (degree 3) for two units. The next tone back, 4:2, would overflow the room, so it is left
    // out.
    p.melody(koto_lead, t, answer_in_holds(second, b, 3 * p.unit(), p.unit(), 0));
    p.drone(strings, t, roots_b, -1, 3, 66);
    p.rhythm(taiko, t, 8, "X...x...X...x.x.", 120, 45, 100);
    p.note(bell, t, bar, p.pitch(3), 70);
    t += 8 * bar;

    // This has the same shape as the first period, but the ornament chance rises to 0.5, so more
    // of its long notes gain a grace or passing note.
    Line third = p.period(a, {1, 0, -2, false, 0.5, 0.0, p.unit()});
    p.melody(lead, t, third);
    // simplified folds every tone shorter than one unit into the tone before it. That absorbs the
    // quarter-unit graces from ornamented, so the koto doubles the tune without them.
    p.melody({koto, -1, 74, 1.0}, t, simplified(third, p.unit()));
    // With a two-unit floor, plain one-unit notes are absorbed as well, leaving the high strings
    // with only the longer notes of the tune.
    p.melody({high, 0, 56, 1.0}, t, simplified(third, 2 * p.unit()));
    p.drone(strings, t, roots_a, -1, 4, 70);
    p.rhythm(taiko, t, 8, "X..xX...X..xX.x.", 120, 45, 104);
    p.note(bell, t, bar, p.pitch(0), 80);
    t += 8 * bar;

    // the tag: the motif's head once more, slower, then every voice on the tonic
    const int end = t + 2 * bar;
    // This line is 16 units (4+2+2+8), which fills the tag's two bars and ends on a full-bar
    // tonic.
    p.melody(lead, t, p.line("3:4 2:2 1:2 | 0:8"));
    p.figure(koto, t, roots("0"), "0+5 . 3 . 5 . 6 .", p.unit(), -1, 66);
    // This note and the next are both on degree 0 and start together with the bell at t + bar.
    // They last to the end, forming the final chord.
    p.note(koto, t + bar, bar, p.pitch(0, -1), 84);
    p.note(koto, t + bar, bar, p.pitch(0), 80);
    p.drone(strings, t, roots("0 0"), -1, 3, 74);
    p.drone(high, t + bar, roots("0"), 0, 3, 60);
    p.rhythm(taiko, t, 2, "X.x.X.x.XxXxXXXXX...............", 120, 45, 112);
    p.note(bell, t + bar, bar, p.pitch(0), 100);
    // Here the slowing starts one bar before the tag, inside the last bar of the third period; the
    // other pieces start it at t. It finishes at end, the same tick as the fade.
    p.ritardando(t - bar, end, 56);
    // The fade starts one beat into the last bar, after every final note has been struck at t +
    // bar.
    p.fade(t + bar + p.beat(), end, 50);
    return p.finish();
}

Song morning_practice() {
    // This uses the same 2 + 8 + 8 + 8 + 2 bar layout as opening. In the middle period the koto
    // and the flute trade the tune.
    Piece p("0.mid", "朝の稽古", "calm practice", 66, 4, 4, kYo, 67, 0x5a4e4d41544f10);
    p.level(1.3);
    const int shaku = p.part("shakuhachi", gm::shakuhachi, 120, 74, 60);
    const int koto = p.part("koto", gm::koto, 120, 46, 45);
    const int pad = p.part("pad", gm::warm_pad, 94, 64, 80, 30);
    const int chime = p.part("wind chime", gm::glockenspiel, 68, 90, 90);
    const int bar = p.bar();

    // Motif a drops below the tonic to degree −2. pitch_of puts that in the octave below:
    // floor_div(−2, 5) is −1, which gives index 3, seven semitones in the yo steps. With tonic 67
    // that is 67 − 12 + 7 = 62.
    const Line a = p.line("0:2 1:2 2:3 1:1 | 0:2 -1:2 -2:4");
    const Line b = p.line("2:2 3:2 4:4 | 5:3 4:1 3:4");
    const Voice lead{shaku, 0, 78, 0.97, true, true, true};
    const char* arp = "0 3 5 3 6 5 3 5";

    int t = 0;
    p.figure(koto, t, roots("0 0"), arp, p.unit(), -1, 58);
    p.drone(pad, t, roots("0 0"), -1, 2, 56);
    p.drops(chime, t, 2, 0.05, 5, 9, 50);
    t += 2 * bar;

    const auto roots_a = roots("0 0 2 3 0 0 2 0");
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.3, 0.0, p.unit()}));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 56);
    p.drone(pad, t, roots_a, -1, 3, 56);
    t += 8 * bar;

    // the koto takes the tune; the flute answers in its long notes
    const auto roots_b = roots("2 3 1 3 2 3 2 3");
    // The breath is 0 here, so the cadence notes run their full length with no silence after them.
    // open_end leaves the period on the fifth.
    Line second = p.period(b, {-1, 1, 0, true, 0.2, 0.0, 0});
    p.melody({koto, 0, 80, 1.0}, t, second);
    // The flute echoes the end of motif a five steps up, an octave in a five-note scale. It plays
    // only where the koto's melody holds three units or more.
    p.melody(lead, t, answer_in_holds(second, a, 3 * p.unit(), p.unit(), 5));
    p.drone(pad, t, roots_b, -1, 3, 58);
    // This koto part sounds alongside the koto melody above, a sparser figure under the tune.
    p.figure(koto, t, roots_b, "0 . 3 . 5 . 3 .", p.unit(), -2, 50);
    p.drops(chime, t, 8, 0.03, 5, 9, 46);
    t += 8 * bar;

    // answer_shift 2 lifts the second statement two steps, one step higher than in the first
    // period.
    Line third = p.period(a, {2, 0, 0, false, 0.5, 0.0, p.unit()});
    p.melody(lead, t, third);
    p.melody({koto, -1, 66, 1.0}, t, simplified(third, p.unit()));
    p.drone(pad, t, roots_a, -1, 4, 58);
    t += 8 * bar;

    const int end = t + 2 * bar;
    // The koto's tag line is 16 units and ends on a full-bar tonic. The flute comes in a bar late
    // with one eight-unit degree 5, an octave above.
    p.melody({koto, 0, 70, 1.0}, t, p.line("2:2 1:2 0:2 -1:2 | 0:8"));
    p.melody(lead, t + bar, p.line("5:8"));
    p.drone(pad, t, roots("0 0"), -1, 3, 58);
    p.note(chime, t + bar, bar, p.pitch(5, 1), 50);
    p.ritardando(t, end, 54);
    p.fade(t + bar + p.beat(), end, 46);
    return p.finish();
}

Song evening() {
    // This piece is in the in scale. The koto leads from the first period, and the flute mostly
    // answers it.
    Piece p("3.mid", "夕暮れ", "evening, wistful", 63, 4, 4, kIn, 57, 0x5a4e4d41544f13);
    p.level(1.35);
    const int koto = p.part("koto", gm::koto, 124, 50, 55);
    const int shaku = p.part("shakuhachi", gm::shakuhachi, 114, 80, 75);
    const int strings = p.part("slow strings", gm::slow_strings, 96, 64, 85, 20);
    const int bell = p.part("temple bell", gm::tubular_bells, 84, 40, 110);
    const int bar = p.bar();

    const Line a = p.line("0:2 1:1 0:1 -1:2 0:2 | 2:4 1:2 0:2");
    const Line b = p.line("3:3 4:1 5:4 | 4:2 3:2 2:4");
    const Voice koto_lead{koto, 1, 84, 1.0};
    const Voice flute{shaku, 1, 74, 0.97, true, true, true};
    const char* arp = "0 3 5 . 3 . 5 .";

    // a distant bell, then the koto alone
    int t = 0;
    // The bell and the koto start together, but the strings hold off for one bar of the two-bar
    // intro.
    p.note(bell, t, 2 * bar, p.pitch(0, 1), 80);
    p.figure(koto, t, roots("0 0"), arp, p.unit(), 0, 60);
    p.drone(strings, t + bar, roots("0"), 0, 2, 50);
    t += 2 * bar;

    const auto roots_a = roots("0 0 1 3 0 0 2 0");
    // breath is 0, so the koto's cadence notes ring their full length into the next statement.
    Line first = p.period(a, {1, 0, 0, false, 0.3, 0.0, 0});
    p.melody(koto_lead, t, first);
    // The minimum hold is four units, above the three used elsewhere, so the flute answers only
    // under the koto's longest notes.
    p.melody(flute, t, answer_in_holds(first, a, 4 * p.unit(), p.unit(), 0));
    p.drone(strings, t, roots_a, 0, 3, 54);
    t += 8 * bar;

    const auto roots_b = roots("3 3 1 3 4 4 1 3");
    // The flute takes motif b with open_end true. The period stops on the fifth, and a returns
    // after it.
    p.melody(flute, t, p.period(b, {-1, 1, 0, true, 0.4, 0.0, p.unit()}));
    p.figure(koto, t, roots_b, arp, p.unit(), 0, 56);
    p.drone(strings, t, roots_b, 0, 3, 56);
    p.note(bell, t, 2 * bar, p.pitch(3), 60);
    t += 8 * bar;

    Line third = p.period(a, {1, 0, 0, false, 0.5, 0.0, 0});
    p.melody(koto_lead, t, third);
    // A second, quieter flute voice shadows the koto with only the tones of two units or more.
    p.melody({shaku, 1, 62, 0.97, true, true, true}, t, simplified(third, 2 * p.unit()));
    p.drone(strings, t, roots_a, 0, 4, 56);
    t += 8 * bar;

    const int end = t + 2 * bar;
    p.melody(koto_lead, t, p.line("2:2 1:2 0:2 -1:2 | 0:8"));
    p.note(koto, t + bar, bar, p.pitch(0), 72);
    p.drone(strings, t, roots("0 0"), 0, 3, 54);
    p.note(bell, t + bar, bar, p.pitch(0, 1), 70);
    p.ritardando(t, end, 50);
    p.fade(t + bar + p.beat(), end, 40);
    return p.finish();
}

Song rain() {
    // Four bars of drops come before anything else, with the pad entering at the third bar. Three
    // periods and the tag follow, 30 bars in all.
    Piece p("4.mid", "雨の道場", "rain on the dojo roof", 76, 4, 4, kHirajoshi, 60, 0x5a4e4d41544f14);
    p.level(1.3);
    const int shaku = p.part("shakuhachi", gm::shakuhachi, 116, 70, 70);
    const int flute = p.part("flute", gm::flute, 108, 88, 70);
    const int drops = p.part("koto drops", gm::koto, 108, 36, 70);
    const int koto = p.part("koto", gm::koto, 114, 52, 50);
    const int pad = p.part("pad", gm::warm_pad, 98, 64, 90, 40);
    const int bar = p.bar();

    // The lengths add up to 16 units (4+2+2+3+1+4), the two bars that period demands.
    const Line a = p.line("2:4 1:2 0:2 | 1:3 2:1 -1:4");
    const Line b = p.line("3:2 4:2 5:4 | 4:2 3:1 2:1 3:4");
    const Voice lead{shaku, 1, 76, 0.97, true, true, true};

    // the rain begins before anyone plays
    int t = 0;
    p.drops(drops, t, 4, 0.22, 5, 11, 54);
    p.drone(pad, t + 2 * bar, roots("0 0"), -1, 2, 52);
    t += 4 * bar;

    const auto roots_a = roots("0 0 4 3 0 0 4 0");
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.3, 0.0, p.unit()}));
    p.drops(drops, t, 8, 0.16, 5, 11, 48);
    p.drone(pad, t, roots_a, -1, 3, 56);
    t += 8 * bar;

    const auto roots_b = roots("2 2 3 3 4 4 3 3");
    // The restatement is unshifted and open_end ends this flute period on the fifth.
    p.melody({flute, 0, 72, 0.95, true, false, true}, t, p.period(b, {-1, 0, 0, true, 0.3, 0.0, p.unit()}));
    p.figure(koto, t, roots_b, "0 . 3 . 5 3 . .", p.unit(), -1, 54);
    // The drops' fourth argument goes 0.22, 0.16, 0.10, 0.16 and 0.12 through the sections. It is
    // lowest here, while the flute has the tune.
    p.drops(drops, t, 8, 0.10, 5, 11, 44);
    p.drone(pad, t, roots_b, -1, 3, 56);
    t += 8 * bar;

    Line third = p.period(a, {1, 0, 0, false, 0.5, 0.0, p.unit()});
    p.melody(lead, t, third);
    p.figure(koto, t, roots_a, "0 . 3 . 5 3 . .", p.unit(), -1, 52);
    p.drops(drops, t, 8, 0.16, 5, 11, 48);
    p.drone(pad, t, roots_a, -1, 4, 56);
    t += 8 * bar;

    // the rain thins out and the last note hangs
    const int end = t + 2 * bar;
    p.drops(drops, t, 1, 0.12, 5, 11, 44);
    p.melody({koto, 0, 66, 1.0}, t, p.line("2:2 1:2 0:2 -1:2 | 0:8"));
    p.drone(pad, t, roots("0 0"), -1, 3, 56);
    p.ritardando(t, end, 62);
    p.fade(t + bar + p.beat(), end, 40);
    return p.finish();
}

Song full_draw() {
    // At 54, this piece has the slowest tempo argument of the set. It has only two periods, making
    // 2 + 8 + 8 + 2 = 20 bars.
    Piece p("7.mid", "会", "stillness at full draw", 54, 4, 4, kIn, 62, 0x5a4e4d41544f17);
    p.level(1.3);
    const int shaku = p.part("shakuhachi", gm::shakuhachi, 124, 64, 80);
    const int koto = p.part("koto", gm::koto, 110, 40, 70);
    const int pad = p.part("bowed pad", gm::bowed_pad, 98, 70, 90, 30);
    const int taiko = p.part("taiko", gm::taiko, 76, 64, 80);
    const int bar = p.bar();

    const Line a = p.line("0:6 1:2 | 2:4 1:2 0:2");
    const Line b = p.line("3:4 4:2 5:2 | 4:6 3:2");
    const Voice lead{shaku, 0, 80, 0.98, true, true, true};
    // The pattern is one accented step and then 63 empty ones, four times the length of the
    // 16-step patterns, so the strokes come far apart.
    const std::string stroke = "X" + std::string(63, '.');

    int t = 0;
    p.drone(pad, t, roots("0 0"), -1, 2, 56);
    p.figure(koto, t, roots("0 0"), "0+5 . . . . . 3 .", p.unit(), -1, 60);
    p.rhythm(taiko, t, 2, stroke, 120, 41, 90);
    t += 2 * bar;

    const auto roots_a = roots("0 0 1 3 0 0 2 0");
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.4, 0.0, p.unit()}));
    p.drone(pad, t, roots_a, -1, 3, 56);
    p.figure(koto, t, roots_a, "0 . . . 3 . . .", p.unit(), -1, 54);
    p.rhythm(taiko, t, 8, stroke, 120, 41, 84);
    t += 8 * bar;

    const auto roots_b = roots("3 3 1 3 4 4 1 3");
    Line second = p.period(b, {-1, 1, 0, false, 0.4, 0.0, p.unit()});
    p.melody(lead, t, second);
    p.drone(pad, t, roots_b, -1, 3, 60);
    p.figure(koto, t, roots_b, "0 . 3 . 5 . . .", p.unit(), -1, 56);
    // The pattern is half as long as stroke, with the same step value of 120, so the strokes come
    // twice as often in the second period.
    p.rhythm(taiko, t, 8, "X" + std::string(31, '.'), 120, 41, 86);
    t += 8 * bar;

    // release: one stroke, and the flute's last breath
    const int end = t + 2 * bar;
    // This line is 16 units (4 + 4 + 8), ending on a full-bar tonic for the release.
    p.melody(lead, t, p.line("1:4 0:4 | 0:8"));
    p.drone(pad, t, roots("0 0"), -1, 3, 56);
    // The raw 41 is the same key that the rhythm calls above pass for the taiko. This single
    // stroke lasts half a bar.
    p.note(taiko, t + bar, bar / 2, 41, 100);
    p.note(koto, t + bar, bar, p.pitch(0, -1), 70);
    p.ritardando(t, end, 46);
    p.fade(t + bar + p.beat(), end, 40);
    return p.finish();
}

Song moonlit_night() {
    // This piece is in 6/8. Both motifs add up to 12 units (3+2+1+4+1+1 and 3+2+1+3+3), where the
    // 4/4 pieces use 16, so the two-bar check in period still holds.
    Piece p("10.mid", "月夜", "moonlit night, dreamy", 69, 6, 8, kIn, 66, 0x5a4e4d41544f1a);
    p.level(1.35);
    const int flute = p.part("flute", gm::flute, 114, 72, 75);
    const int koto = p.part("koto", gm::koto, 116, 48, 55);
    const int choir = p.part("choir pad", gm::choir_pad, 90, 64, 95, 40);
    const int box = p.part("music box", gm::music_box, 74, 96, 90);
    const int bar = p.bar();

    const Line a = p.line("0:3 1:2 2:1 | 3:4 2:1 1:1");
    const Line b = p.line("5:3 4:2 3:1 | 4:3 2:3");
    const Voice lead{flute, 0, 74, 0.95, true, false, true};
    // The arpeggio has six tokens instead of the eight used in the 4/4 pieces.
    const char* arp = "0 3 5 6 5 3";

    int t = 0;
    p.figure(koto, t, roots("0 0"), arp, p.unit(), -1, 58);
    p.drone(choir, t, roots("0 0"), -1, 2, 50);
    t += 2 * bar;

    const auto roots_a = roots("0 0 1 3 0 0 2 0");
    p.melody(lead, t, p.period(a, {1, 0, 0, false, 0.3, 0.0, p.unit()}));
    p.figure(koto, t, roots_a, arp, p.unit(), -1, 56);
    p.drone(choir, t, roots_a, -1, 3, 52);
    t += 8 * bar;

    const auto roots_b = roots("2 2 3 3 4 4 1 3");
    // open_end ends the middle period on the fifth. The koto carries it while the music box drops
    // play over it.
    Line second = p.period(b, {-1, 1, 0, true, 0.3, 0.0, p.unit()});
    p.melody({koto, 0, 82, 1.0}, t, second);
    p.drops(box, t, 8, 0.06, 8, 13, 52);
    p.figure(koto, t, roots_b, "0 . 3 . 5 .", p.unit(), -2, 50);
    p.drone(choir, t, roots_b, -1, 3, 54);
    t += 8 * bar;

    Line third = p.period(a, {2, 0, 0, false, 0.5, 0.0, p.unit()});
    p.melody(lead, t, third);
    p.melody({koto, -1, 62, 1.0}, t, simplified(third, p.unit()));
    p.drone(choir, t, roots_a, -1, 4, 54);
    // The music box's fourth argument falls from 0.06 to 0.03 for the return of a.
    p.drops(box, t, 8, 0.03, 8, 13, 46);
    t += 8 * bar;

    const int end = t + 2 * bar;
    // This line is 12 units (3+3+6), the full two-bar tag in this metre.
    p.melody(lead, t, p.line("2:3 1:3 | 0:6"));
    p.figure(koto, t, roots("0"), arp, p.unit(), -1, 54);
    p.note(koto, t + bar, bar, p.pitch(0, -1), 66);
    p.note(box, t + bar, bar, p.pitch(0, 2), 54);
    p.drone(choir, t, roots("0 0"), -1, 3, 54);
    p.ritardando(t, end, 56);
    p.fade(t + bar + p.beat(), end, 40);
    return p.finish();
}

}  // namespace music
