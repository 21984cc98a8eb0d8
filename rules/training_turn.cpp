// The training turn, step by step in the order the club runs it.
#include "rules/training_turn.h"

#include "record/name_text.h"
#include "rules/calendar.h"
#include "rules/turn_save.h"

#include <string>

// Maps the three intensity words to a kyoudo of 2, 6 or 8. The 0 for any other text tells
// training_turn to keep the kyoudo it already has.
int intensity_of(const std::string& text)
{
    if (text == kKarumeni)
        return 2;
    if (text == kHutuuni)
        return 6;
    if (text == kKitumeni)
        return 8;
    return 0;
}

namespace {

// Points the animation at a new tag and restarts it from frame 0 at the given timer period. The
// kaisuu count is cleared only when asked, so the rubber bow and the makiwara carry their count
// over from earlier turns.
void start_animation(MainState& s, MainView& v, const char* tag, int period_ms, bool reset_count)
{
    s.renshuu = tag;
    if (reset_count)
        s.kaisuu = 0;
    s.koma = 0;
    v.animation_interval(period_ms);
}

// The five practices that animate; returns false for any other text.
bool start_practice(MainState& s, MainView& v, const std::string& practice)
{
    // Read once, before any ability changes, so every gain in the chosen branch uses the same
    // intensity.
    const double i = s.kyoudo;
    if (practice == kSabori) {
        start_animation(s, v, kSabori, 500, true);
        set_tukare(s, v, 0);
    } else if (practice == kKinnryokuToreninngu) {
        start_animation(s, v, kTagKinnryoku, 500, true);
        set_kinnryoku(s, v, s.kinnryoku + 2 * i);
        set_kata(s, v, s.kata - 2);
    } else if (practice == kSyahouHassetu) {
        start_animation(s, v, kSyahouHassetu, 500, true);
        set_kata(s, v, s.kata + i);
        set_kinnryoku(s, v, s.kinnryoku - 2);
    } else if (practice == kGomuyumi) {
        start_animation(s, v, kGomuyumi, 1000, false);
        set_kata(s, v, s.kata + i - 1);
        set_kinnryoku(s, v, s.kinnryoku + i / 2);
    } else if (practice == kMakiwara) {
        start_animation(s, v, kMakiwara, 30, false);
        set_kata(s, v, s.kata + i + 3);
        set_kinnryoku(s, v, s.kinnryoku + i / 2);
    } else {
        return false;
    }
    return true;
}

// The accident replaces the whole practice. The month moves on instead of the week, every ability
// drops by 50 and fatigue returns to 0. The row saved is an accident row that still names the
// practice that was chosen.
void accident(MainState& s, MainView& v, SettingsStore& store, const std::string& practice)
{
    s.renshuu = kTagJiko;
    s.matomaetyuu = false;
    v.sight_top(kSightParkedTop);
    s.koma = 0;
    v.animation_interval(1000);

    advance_month_only(s);
    show_calendar(s, v);

    set_kinnryoku(s, v, s.kinnryoku - 50);
    set_kata(s, v, s.kata - 50);
    set_tukare(s, v, 0);
    set_un(s, v, s.un - 50);

    save_turn(s, v, store, {TurnKind::accident, practice, {}, {}});
}

bool is_examination_day(const MainState& s)
{
    // Examination day is week 1 of every third month, once target practice is unlocked. For
    // example, tuki 6 with hiduke 1 qualifies, but tuki 7 with hiduke 1 does not.
    return s.matomae && s.tuki % 3 == 0 && s.hiduke == 1;
}

void start_examination(MainState& s, MainView& v)
{
    v.notify({ZANMATO_TEXT("game", "段級審査の日"), "", Notice::Style::plain});
    // The hit count starts at zero because the examination's score counts only its own arrows.
    // Both flags are set so that shoot treats the first press as a practice arrow and the second
    // press as the one that grades.
    s.sinsatekityuu = 0;
    v.scene_cursor(SceneCursor::crosshair);
    v.show_scene(kScenePmatomae);
    s.matomaetyuu = true;
    s.sinsatyuu = true;
}

void clamp_abilities(MainState& s, MainView& v)
{
    // Strength is kept within 0 to 2000, but form only has a floor at 0.
    if (s.kinnryoku < 0)
        set_kinnryoku(s, v, 0);
    if (s.kata < 0)
        set_kata(s, v, 0);
    if (s.kinnryoku > 2000)
        set_kinnryoku(s, v, 2000);
}

} // namespace

void luck_roll(MainState& s, MainView& v, RandomSource& random)
{
    random.randomize();
    // round_even(rnd * 5) yields 0 to 5. It gives 4 for draws from 0.7 to 0.9, which is one draw
    // in five.
    if (round_even(random.rnd() * 5) == 4)
        set_un(s, v, s.un + 10);
}

void test_unlocks(MainState& s, MainView& v)
{
    // Each unlock is guarded by its own flag, so it fires once. One turn can open several of them
    // in this order.
    if (!s.gomuyumi && s.kata > 90) {
        v.notify(notice_of({ZANMATO_TEXT("game", "%1君はゴム弓やっていいよ。"), {name_in_text(s.myname)}}, kNoticeSennpai));
        v.add_practice(kGomuyumi);
        s.gomuyumi = true;
    }
    if (!s.makiwara && s.kata > 120 && s.kinnryoku > 90) {
        v.notify(notice_of({ZANMATO_TEXT("game", "%1君は巻藁やっていいよ。"), {name_in_text(s.myname)}}, kNoticeSennpai));
        v.add_practice(kMakiwara);
        s.makiwara = true;
    }
    if (!s.matomae && s.kata > 140 && s.kinnryoku > 100) {
        v.notify(notice_of({ZANMATO_TEXT("game", "%1君は的前やっていいよ。"), {name_in_text(s.myname)}}, kNoticeSennpai));
        v.add_practice(kMatomae);
        s.matomae = true;
    }
}

void training_turn(MainState& s, MainView& v, RandomSource& random, SettingsStore& store)
{
    // A turn that is still running, such as an animation or an armed shot, blocks a new press.
    if (s.renshuutyuu)
        return;

    if (const int kyoudo = intensity_of(v.intensity_text()); kyoudo != 0)
        s.kyoudo = static_cast<std::int16_t>(kyoudo);

    random.randomize();
    // The threshold lies in 0..4000 and is drawn even when nothing is selected. A fatigue of 1000,
    // for example, causes an accident about one time in four.
    const double threshold = round_even(random.rnd() * 4000);

    const std::string practice = v.practice_text();
    // Returning before renshuutyuu is set leaves the button usable.
    if (practice.empty()) {
        v.notify({ZANMATO_TEXT("game", "何も選択されてません。"), "", Notice::Style::error});
        return;
    }

    s.renshuutyuu = true;
    wrap_month(s);
    show_calendar(s, v);

    // The accident check comes first, so an accident on examination day cancels the examination.
    if (s.tukare > threshold) {
        accident(s, v, store, practice);
        return;
    }

    if (is_examination_day(s)) {
        start_examination(s, v);
        return;
    }

    const double i = s.kyoudo;
    if (practice == kMatomae) {
        v.scene_cursor(SceneCursor::crosshair);
        v.show_scene(kScenePmatomae);
        s.matomaetyuu = true;
        // No week step or save happens here. renshuutyuu stays true until the shot's own handling
        // clears it.
        set_tukare(s, v, s.tukare + i);
        luck_roll(s, v, random);
        return;  // the shot finishes this turn
    }

    // A text that start_practice does not recognise still adds fatigue, rolls luck and tests
    // unlocks.
    const bool animated = start_practice(s, v, practice);

    set_tukare(s, v, s.tukare + i);
    // The zero is set again because the line above would otherwise undo the reset that
    // start_practice made.
    if (practice == kSabori)
        set_tukare(s, v, 0);
    luck_roll(s, v, random);
    test_unlocks(s, v);
    clamp_abilities(s, v);
    // When advance_week reports true, the turn ends without this save.
    if (advance_week(s, v, store))
        return;
    save_turn(s, v, store, {TurnKind::practice, practice, {}, {}});

    // A practice with no animation has nothing that would release the button later.
    if (!animated)
        s.renshuutyuu = false;
}
