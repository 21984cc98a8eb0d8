// The activity animation: frames, periods and ends of each tag, and its timelines.
#include "testing/fakes.h"
#include "testing/play_helpers.h"

#include "rules/animation.h"
#include "rules/training_turn.h"
#include "savedata/settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;
const std::string kAccidentText = "うわぁぁぁぁ………車にひかれた一ヶ月入院、能力ダウン↓";

TEST(Animation, FramesTickByTick)
{
    const struct {
        const char* tag;
        std::vector<Events> ticks;  // the view's events, one entry per tick
    } cases[] = {
        {"巻藁",
         {{"scene pmakiwara 0"}, {"scene pmakiwara 1"}, {"scene pmakiwara 2", "interval 1000"},
          {"interval 0", "scene houkago 0"}}},
        {"サボリ",
         {{"scene sabori 0"}, {"scene sabori 1"}, {"scene sabori 2", "interval 1000"},
          {"interval 0", "scene houkago 0"}}},
        {"ゴム弓", {{"scene pgomuyumi 0"}, {"scene pgomuyumi 1"}, {"interval 0", "scene houkago 0"}}},
        // Frame 0 on ticks 1, 3, 5, frame 1 on 2, 4, 6; the seventh shows frame 0 and at
        // once the idle picture over it.
        {"筋力",
         {{"scene pkinnryoku 0"}, {"scene pkinnryoku 1"}, {"scene pkinnryoku 0"}, {"scene pkinnryoku 1"},
          {"scene pkinnryoku 0"}, {"scene pkinnryoku 1"},
          {"scene pkinnryoku 0", "interval 0", "scene houkago 0"}}},
        {"射法八節",
         {{"scene hassetu 0"}, {"scene hassetu 1"}, {"scene hassetu 0"}, {"scene hassetu 1"},
          {"scene hassetu 0"}, {"scene hassetu 1"}, {"scene hassetu 0", "interval 0", "scene houkago 0"}}},
        {"事故",
         {{"scene kega 0"}, {"scene kega 1"}, {"scene kega 2"},
          {"interval 0", "scene houkago 0", "notice " + kAccidentText}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        MainState s;
        s.renshuu = c.tag;
        s.renshuutyuu = true;
        FakeView view;
        for (std::size_t t = 0; t < c.ticks.size(); ++t) {
            SCOPED_TRACE(testing::Message() << "tick " << t + 1);
            view.events.clear();
            animation_tick(s, view);
            EXPECT_EQ(view.events, c.ticks[t]);
            // The button stays locked until the last tick.
            EXPECT_EQ(s.renshuutyuu, t + 1 < c.ticks.size());
        }
    }
}

TEST(Animation, OtherTagsDoNothing)
{
    for (const char* tag : {"", "的前", "筋力トレーニング"}) {
        MainState s;
        s.renshuu = tag;
        s.renshuutyuu = true;
        FakeView view;
        const std::string before = play::state_text(s);
        animation_tick(s, view);
        EXPECT_EQ(play::state_text(s), before) << tag;
        EXPECT_TRUE(view.events.empty()) << tag;
    }
}

// Plays the animation timer from the click on: each tick comes one current period after
// the last. Returns when the timer is stopped.
struct Timeline {
    std::vector<std::pair<int, std::string>> seen;  // (ms since the click, event)
    int released_at = -1;
};

Timeline play_from_click(MainState& s, FakeView& view)
{
    Timeline line;
    int now = 0;
    for (int ticks = 0; view.interval > 0 && ticks < 20; ++ticks) {
        now += view.interval;
        const std::size_t first = view.events.size();
        animation_tick(s, view);
        for (std::size_t e = first; e < view.events.size(); ++e)
            if (view.events[e].rfind("interval", 0) != 0)
                line.seen.emplace_back(now, view.events[e]);
        if (!s.renshuutyuu && line.released_at < 0)
            line.released_at = now;
    }
    return line;
}

TEST(Animation, TimelinesFromTheClick)
{
    using Seen = std::vector<std::pair<int, std::string>>;
    const struct {
        const char* practice;
        double tukare;  // above 4000 every turn is an accident
        Seen seen;
        int released_at;
    } cases[] = {
        {"巻藁", 0,
         {{30, "scene pmakiwara 0"}, {60, "scene pmakiwara 1"}, {90, "scene pmakiwara 2"}, {1090, "scene houkago 0"}},
         1090},
        {"サボリ", 0,
         {{500, "scene sabori 0"}, {1000, "scene sabori 1"}, {1500, "scene sabori 2"}, {2500, "scene houkago 0"}},
         2500},
        {"ゴム弓", 0, {{1000, "scene pgomuyumi 0"}, {2000, "scene pgomuyumi 1"}, {3000, "scene houkago 0"}}, 3000},
        {"筋力トレーニング", 0,
         {{500, "scene pkinnryoku 0"}, {1000, "scene pkinnryoku 1"}, {1500, "scene pkinnryoku 0"},
          {2000, "scene pkinnryoku 1"}, {2500, "scene pkinnryoku 0"}, {3000, "scene pkinnryoku 1"},
          {3500, "scene pkinnryoku 0"}, {3500, "scene houkago 0"}},
         3500},
        {"射法八節", 0,
         {{500, "scene hassetu 0"}, {1000, "scene hassetu 1"}, {1500, "scene hassetu 0"},
          {2000, "scene hassetu 1"}, {2500, "scene hassetu 0"}, {3000, "scene hassetu 1"},
          {3500, "scene hassetu 0"}, {3500, "scene houkago 0"}},
         3500},
        // The accident notice comes only after the third frame has stood a full second.
        {"射法八節", 4001,
         {{1000, "scene kega 0"}, {2000, "scene kega 1"}, {3000, "scene kega 2"}, {4000, "scene houkago 0"},
          {4000, "notice " + kAccidentText}},
         4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.practice << " fatigue " << c.tukare);
        MainState s;
        load_into(s, new_game_record("部員"));
        s.tukare = c.tukare;
        FakeView view;
        view.practice = c.practice;
        view.show_scene("houkago", 0);
        ScriptedRandom random{0.5, 0.0};  // accident threshold 2000; no luck
        MemoryStore store;
        training_turn(s, view, random, store);
        ASSERT_TRUE(s.renshuutyuu);
        ASSERT_EQ(view.scene, "houkago");  // until the first tick the idle picture stays
        view.events.clear();

        const Timeline line = play_from_click(s, view);
        EXPECT_EQ(line.seen, c.seen);
        EXPECT_EQ(line.released_at, c.released_at);
        EXPECT_EQ(view.interval, 0);
        EXPECT_FALSE(s.renshuutyuu);
    }
}

TEST(Animation, AccidentNoticeStandsOverTheIdlePictureWithTheButtonStillLocked)
{
    MainState s;
    s.renshuu = "事故";
    s.renshuutyuu = true;
    FakeView view;
    view.interval = 1000;
    bool locked_during_notice = false;
    view.on_notice = [&](const Notice&) {
        locked_during_notice = s.renshuutyuu;
        EXPECT_EQ(view.scene, "houkago");
        EXPECT_EQ(view.interval, 0);
    };
    for (int t = 0; t < 4; ++t)
        animation_tick(s, view);
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].notice, (Notice{kAccidentText, "", Notice::Style::plain}));
    EXPECT_TRUE(locked_during_notice);
    EXPECT_FALSE(s.renshuutyuu);
}

// The animation may run to its end behind an unlock notice of the same turn, when the
// platform delivers ticks while a notice is open; the turn's outcome is the same.
TEST(Animation, EndingBehindANoticeGivesTheSameTurn)
{
    auto run = [](bool ticks_inside_notices) {
        MainState s;
        load_into(s, new_game_record("部員"));
        s.kata = 88;  // 射法八節 at 普通に: 94, over the rubber-bow threshold
        FakeView view;
        view.practice = "射法八節";
        view.show_scene("houkago", 0);
        bool ended_behind_notice = false;
        if (ticks_inside_notices)
            view.on_notice = [&](const Notice&) {
                play_from_click(s, view);
                ended_behind_notice = !s.renshuutyuu;
            };
        ScriptedRandom random{0.5, 0.0};
        MemoryStore store;
        training_turn(s, view, random, store);
        play_from_click(s, view);
        EXPECT_EQ(ended_behind_notice, ticks_inside_notices);
        EXPECT_FALSE(s.renshuutyuu);
        EXPECT_EQ(view.scene, "houkago");
        return play::state_text(s) + "\n" + store.log.back() + "\n" + std::to_string(store.log.size());
    };
    EXPECT_EQ(run(true), run(false));
}

} // namespace
