// Test doubles for the rules: a main window that records everything, scripted chance.
#pragma once

#include "record/club_record.h"
#include "rules/main_view.h"
#include "rules/random_source.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Draws come from a script; randomize() calls are counted so a test can check where
// the rules reseed. Running out of script is a test failure, not a silent zero.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws) : draws(draws) {}
    double rnd() override
    {
        if (draws.empty())
            throw std::logic_error("ScriptedRandom: no draw left");
        const double d = draws.front();
        draws.pop_front();
        log.push_back("rnd");
        return d;
    }
    void randomize() override { log.push_back("randomize"); }

    std::deque<double> draws;
    std::vector<std::string> log;
};

// A notice together with what the window showed while it was open.
struct SeenNotice {
    Notice notice;
    std::map<Shown, std::string> screen;
};

class FakeView : public MainView {
public:
    // The scene: 398 x 199, filled by show_scene with a colour per picture, or by a test.
    static constexpr int kWidth = 398;
    static constexpr int kHeight = 199;

    void show_scene(std::string_view set, int frame) override
    {
        scene = std::string(set);
        this->frame = frame;
        pixels.assign(kWidth * kHeight, Rgb{120, 80, 30});
        if (scene_painter)
            scene_painter(*this);
        events.push_back("scene " + scene + " " + std::to_string(frame));
    }
    Rgb scene_pixel(int x, int y) override
    {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || pixels.empty())
            return Rgb{1, 2, 3};
        return pixels[y * kWidth + x];
    }
    void scene_line(int x1, int y1, int x2, int y2, Rgb colour) override
    {
        lines.push_back({x1, y1, x2, y2});
        // The crosses the rules draw are diagonals: one pixel per step.
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= steps; ++i) {
            const int x = x1 + (steps ? (x2 - x1) * i / steps : 0);
            const int y = y1 + (steps ? (y2 - y1) * i / steps : 0);
            set_pixel(x, y, colour);
        }
    }
    void set_pixel(int x, int y, Rgb colour)
    {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && !pixels.empty())
            pixels[y * kWidth + x] = colour;
    }
    void scene_cursor(SceneCursor kind) override
    {
        cursor = kind;
        events.push_back(kind == SceneCursor::crosshair ? "cursor crosshair" : "cursor normal");
    }
    void sight_left(int x) override { sight_x = x; }
    void sight_top(int y) override { sight_y = y; }
    std::string practice_text() override { return practice; }
    std::string intensity_text() override { return intensity; }
    void add_practice(const std::string& text) override
    {
        menu.push_back(text);
        events.push_back("add " + text);
    }
    void animation_interval(int ms) override
    {
        interval = ms;
        events.push_back("interval " + std::to_string(ms));
    }
    void show(Shown field, const std::string& text) override { screen[field] = text; }
    bool music_checked() override { return music; }
    void notify(const Notice& notice) override
    {
        notices.push_back({notice, screen});
        events.push_back("notice " + notice.text);
        if (on_notice)
            on_notice(notice);
    }
    void end_program() override
    {
        ended = true;
        events.push_back("end");
    }

    std::string value(Shown field) const
    {
        const auto it = screen.find(field);
        return it == screen.end() ? std::string() : it->second;
    }

    std::string practice;
    std::string intensity = "普通に";
    bool music = true;
    std::vector<std::string> menu;

    std::string scene;
    int frame = 0;
    std::vector<Rgb> pixels;
    std::function<void(FakeView&)> scene_painter;
    struct Line {
        int x1, y1, x2, y2;
    };
    std::vector<Line> lines;
    SceneCursor cursor = SceneCursor::normal;
    int sight_x = 0, sight_y = 0;
    int interval = 0;
    std::map<Shown, std::string> screen;
    std::vector<SeenNotice> notices;
    std::function<void(const Notice&)> on_notice;
    std::vector<std::string> events;
    bool ended = false;
};
