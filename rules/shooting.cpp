// The shot at the target and the rank examination, in the order the dojo runs them.
#include "rules/shooting.h"

#include "record/vocabulary.h"
#include "rules/calendar.h"
#include "rules/turn_save.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr double kStrengthCap = 2000;

// Screen coordinates handed to the window: the aim is an int32, so the strip offset
// and the cross arms are worked out wide and kept within int range.
int to_screen(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Counters come from the save and may have been edited by hand: they stop at their
// top instead of wrapping.
template <class Int>
Int plus_one(Int v)
{
    return v == std::numeric_limits<Int>::max() ? v : static_cast<Int>(v + 1);
}

bool armed(const MainState& s)
{
    return s.matomaetyuu || s.sinsatyuu;
}

void cap_strength(MainState& s, MainView& v)
{
    if (s.kinnryoku > kStrengthCap)
        set_kinnryoku(s, v, kStrengthCap);
}

void gain(MainState& s, MainView& v, double g)
{
    set_kinnryoku(s, v, s.kinnryoku + g);
    set_kata(s, v, s.kata + g);
}

void count_hit(MainState& s, MainView& v)
{
    s.sinsatekityuu = plus_one(s.sinsatekityuu);
    s.tekityuu = plus_one(s.tekityuu);
    show_hits(s, v);
}

struct Grade {
    const char* text;
    std::int16_t number;
    const char* unit;
};

// The grade table, best first. A score at or below 0 matches no pass and fails.
Grade grade_of(std::int32_t score)
{
    if (score > 7000)
        return {ZANMATO_TEXT("game", "三段に合格です"), 3, ZANMATO_TEXT("game", "段")};
    if (score > 3999)
        return {ZANMATO_TEXT("game", "二段に合格です"), 2, ZANMATO_TEXT("game", "段")};
    if (score > 2500)
        return {ZANMATO_TEXT("game", "一段に合格です"), 1, ZANMATO_TEXT("game", "段")};
    if (score > 1000)
        return {ZANMATO_TEXT("game", "一級に合格です"), 1, ZANMATO_TEXT("game", "級")};
    if (score > 700)
        return {ZANMATO_TEXT("game", "二級に合格です"), 2, ZANMATO_TEXT("game", "級")};
    if (score > 0)
        return {ZANMATO_TEXT("game", "三級に合格です"), 3, ZANMATO_TEXT("game", "級")};
    return {ZANMATO_TEXT("game", "落ちた……"), 0, ZANMATO_TEXT("game", "級")};
}

void finish_practice_shot(MainState& s, MainView& v, SettingsStore& store, bool hit)
{
    v.show_scene(kSceneHoukago);
    v.sight_left(kSightParkedLeft);
    v.scene_cursor(SceneCursor::normal);
    set_tukare(s, v, s.tukare + s.kyoudo);
    if (advance_week(s, v, store))
        return;
    s.renshuutyuu = false;
    save_turn(s, v, store, {TurnKind::shot, kMatomae, hit, {}});
}

void finish_examination(MainState& s, MainView& v, RandomSource& random, SettingsStore& store)
{
    resolve_shot(s, v, random, ShotKind::examination);
    v.scene_cursor(SceneCursor::normal);
    v.sight_left(kSightParkedLeft);
    v.show_scene(kSceneHoukago);
    set_tukare(s, v, s.tukare + s.kyoudo);
    v.notify({ZANMATO_TEXT("game", "結果発表です。"), "", Notice::Style::plain});

    s.sinsatenn = to_int32(s.kata * 2 + s.sinsatekityuu * 500.0);
    // The examination is always held in week 1, so no month can end here.
    s.hiduke = plus_one(s.hiduke);
    show_calendar(s, v);

    const Grade grade = grade_of(s.sinsatenn);
    v.notify({grade.text, kNoticeKekka, Notice::Style::plain});
    s.imadannkyuu = grade.number;
    s.syougou = grade.unit;
    show_rank(s, v);

    s.renshuutyuu = false;
    save_turn(s, v, store, {TurnKind::examination, kMatomae, {}, s.sinsatenn});
}

} // namespace

void sight_tick(MainState& s, MainView& v)
{
    if (!armed(s))
        return;
    v.sight_top(to_screen(std::int64_t{s.neraiy} - 200));
    v.sight_left(to_screen(std::int64_t{s.neraix} + 1));
}

void scene_mouse_move(MainState& s, RandomSource& random, int x, int y)
{
    if (!armed(s))
        return;
    const double k = s.kinnryoku;

    random.randomize();
    s.bure = to_int16(random.rnd() * (40 - k / 50));
    random.randomize();
    s.fugou = round_even(random.rnd() * 2) == 0 ? -1 : 1;
    s.neraix = to_int32(x + static_cast<double>(s.bure) * s.fugou);

    random.randomize();
    s.bure = to_int16(random.rnd() * (200 - k / 10));
    random.randomize();
    s.fugou = round_even(random.rnd() * 1) == 0 ? -1 : 1;
    s.neraiy = to_int32(y + static_cast<double>(s.bure) * s.fugou);
}

void sight_mouse_move(MainState& s, MainView&, int x, int y)
{
    // The strip stands where the sight following put it, one pixel right of the aim and
    // 200 above it; that is the only place it can be while the mouse is over it.
    const double strip_left = static_cast<double>(s.neraix) + 1;
    const double strip_top = static_cast<double>(s.neraiy) - 200;
    s.neraix = to_int32(strip_left + x + 5);
    s.neraiy = to_int32(strip_top + y);
}

void shoot(MainState& s, MainView& v, RandomSource& random, SettingsStore& store)
{
    if (s.matomaetyuu) {
        const bool hit = resolve_shot(s, v, random, ShotKind::practice);
        // The first arrow of an examination: the second press finishes the turn.
        if (s.sinsatyuu)
            return;
        finish_practice_shot(s, v, store, hit);
    } else if (s.sinsatyuu) {
        finish_examination(s, v, random, store);
    }
}

bool resolve_shot(MainState& s, MainView& v, RandomSource& random, ShotKind kind)
{
    const double i = s.kyoudo;
    const bool practice = kind == ShotKind::practice;

    const Rgb c = v.scene_pixel(s.neraix, s.neraiy);
    const std::int64_t x = s.neraix;
    const std::int64_t y = s.neraiy;
    v.scene_line(to_screen(x - 50), to_screen(y - 50), to_screen(x + 50), to_screen(y + 50), red);
    v.scene_line(to_screen(x - 50), to_screen(y + 50), to_screen(x + 50), to_screen(y - 50), red);
    v.sight_top(kSightParkedTop);
    s.honnsuu = plus_one(s.honnsuu);

    bool hit = true;
    if (c == black || c == white) {
        const double g = c == black ? 3 * i + 6 : 2 * i + 4;
        v.notify({ZANMATO_TEXT("game", "的中"), "", Notice::Style::plain});
        count_hit(s, v);
        gain(s, v, g);
        cap_strength(s, v);
    } else if (s.un > round_even(random.rnd() * 500)) {
        v.notify({practice ? ZANMATO_TEXT("game", "あなたは運がいい。なぜか的中") : ZANMATO_TEXT("game", "あなたは運がいい。なぜか的中！！"), "",
                  Notice::Style::plain});
        count_hit(s, v);
    } else if (practice) {
        hit = false;
        gain(s, v, 2 * i + 4);
        cap_strength(s, v);
        v.notify({ZANMATO_TEXT("game", "ハズレ"), "", Notice::Style::plain});
        show_hits(s, v);
        random.randomize();
        gain(s, v, i + 2);
    } else {
        hit = false;
        v.notify({ZANMATO_TEXT("game", "ハズレ"), "", Notice::Style::plain});
        show_hits(s, v);
        gain(s, v, i + 2);
    }

    if (practice)
        s.matomaetyuu = false;
    else
        s.sinsatyuu = false;
    cap_strength(s, v);
    return hit;
}
