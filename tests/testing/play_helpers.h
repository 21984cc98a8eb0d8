// Helpers for the shooting, animation and whole-game tests: a target picture with the
// real target's geometry and colours, and ways to compare a state before and after.
#pragma once

#include "testing/fakes.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace play {

// Landmarks of the target picture, in scene pixels.
struct Point {
    int x, y;
};
inline constexpr Point kBlackCentre{189, 138};
inline constexpr Point kWhiteRing{189, 115};
inline constexpr Point kOutlineLeft{152, 137};
inline constexpr Point kDarkAboveOutline{189, 100};  // just outside the top of the outline
inline constexpr Point kBackground{20, 20};
inline constexpr Rgb kDarkBrown{54, 30, 10};

// The target as the rules must see it: a brown gradient that is never pure black or
// white, a one-pixel black outline on the ellipse (outermost pixels x 152/227, y 101/174),
// white inside, a black disc of radius 13.5 at (189, 138), and very dark brown pixels
// hugging the outline's top and bottom.
inline const std::vector<Rgb>& target_picture()
{
    static const std::vector<Rgb> picture = [] {
        constexpr int w = FakeView::kWidth;
        constexpr int h = FakeView::kHeight;
        auto inside = [](int x, int y) {
            const double dx = (x - 189.5) / 38.0;
            const double dy = (y - 137.5) / 37.0;
            return dx * dx + dy * dy <= 1.0;
        };
        auto on_outline = [&](int x, int y) {
            return inside(x, y)
                && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
        };
        std::vector<Rgb> p(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double t = static_cast<double>(y) / (h - 1);
                Rgb c{static_cast<std::uint8_t>(175 - 55 * t), static_cast<std::uint8_t>(120 - 49 * t),
                      static_cast<std::uint8_t>(64 - 49 * t)};
                const int ddx = x - 189;
                const int ddy = y - 138;
                if (on_outline(x, y))
                    c = black;
                else if (inside(x, y))
                    c = ddx * ddx + ddy * ddy <= 182.25 ? black : white;
                else if (std::abs(y - 137.5) > 30
                         && (on_outline(x, y - 1) || on_outline(x, y + 1)))
                    c = kDarkBrown;
                p[static_cast<std::size_t>(y * w + x)] = c;
            }
        }
        return p;
    }();
    return picture;
}

// A scene painter for FakeView: the target for pmatomae, the plain fill otherwise.
inline void paint_target(FakeView& view)
{
    if (view.scene == "pmatomae")
        view.pixels = target_picture();
}

// Every field of the state in one text, so "nothing changed" is one comparison.
inline std::string state_text(const MainState& s)
{
    std::ostringstream o;
    o << s.myname << '|' << s.kinnryoku << '|' << s.kata << '|' << s.un << '|' << s.tukare << '|'
      << s.honnsuu << '|' << s.tekityuu << '|' << s.tuki << '|' << s.hiduke << '|' << s.gakunenn
      << '|' << s.imadannkyuu << '|' << s.syougou << '|' << s.gomuyumi << s.makiwara << s.matomae
      << '|' << s.kyoudo << '|' << s.renshuutyuu << '|' << s.renshuu << '|' << s.koma << '|'
      << s.kaisuu << '|' << s.matomaetyuu << s.sinsatyuu << '|' << s.neraix << ',' << s.neraiy
      << '|' << s.bure << ',' << s.fugou << '|' << s.sinsatekityuu << '|' << s.sinsatenn << '|'
      << s.bgmbanngou;
    return o.str();
}

} // namespace play
