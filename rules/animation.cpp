// The activity animation: each tick of the animation timer shows the next frame.
#include "rules/animation.h"

#include "record/vocabulary.h"

#include <string_view>

namespace {

void end_animation(MainState& s, MainView& v)
{
    v.animation_interval(0);
    v.show_scene(kSceneHoukago);
    s.renshuutyuu = false;
}

// 巻藁 and サボリ: three frames, the last one held for a second.
void run_three_frames(MainState& s, MainView& v, std::string_view set)
{
    if (s.koma >= 3) {
        end_animation(s, v);
        return;
    }
    v.show_scene(set, s.koma);
    ++s.koma;
    if (s.koma == 3)
        v.animation_interval(1000);
}

void run_two_frames(MainState& s, MainView& v, std::string_view set)
{
    if (s.koma >= 2) {
        end_animation(s, v);
        return;
    }
    v.show_scene(set, s.koma);
    ++s.koma;
}

// 筋力 and 射法八節: two frames alternating; the seventh tick brings the idle picture back
// over the frame it has just shown.
void run_loop(MainState& s, MainView& v, std::string_view set)
{
    v.show_scene(set, s.koma);
    ++s.koma;
    ++s.kaisuu;
    if (s.kaisuu >= 7)
        end_animation(s, v);
    if (s.koma >= 2)
        s.koma = 0;
}

void run_accident(MainState& s, MainView& v)
{
    if (s.koma >= 3) {
        v.animation_interval(0);
        v.show_scene(kSceneHoukago);
        v.notify({ZANMATO_TEXT("game", "うわぁぁぁぁ………車にひかれた一ヶ月入院、能力ダウン↓"), "", Notice::Style::plain});
        s.renshuutyuu = false;
        return;
    }
    v.show_scene(kSceneKega, s.koma);
    ++s.koma;
}

} // namespace

void animation_tick(MainState& s, MainView& v)
{
    const std::string& tag = s.renshuu;
    if (tag == kMakiwara)
        run_three_frames(s, v, kScenePmakiwara);
    else if (tag == kSabori)
        run_three_frames(s, v, kSceneSabori);
    else if (tag == kGomuyumi)
        run_two_frames(s, v, kScenePgomuyumi);
    else if (tag == kTagKinnryoku)
        run_loop(s, v, kScenePkinnryoku);
    else if (tag == kSyahouHassetu)
        run_loop(s, v, kSceneHassetu);
    else if (tag == kTagJiko)
        run_accident(s, v);
}
