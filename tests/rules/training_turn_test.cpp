// The training turn: intensity, accident, examination day, practices, tail and save.
#include "testing/fakes.h"

#include "record/log.h"
#include "rules/training_turn.h"
#include "savedata/save_data.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a freshly loaded new-game record, with 射法八節 chosen unless a test picks
// another practice.
struct Turn : ::testing::Test {
    MainState s;
    FakeView view;
    MemoryStore store;

    void SetUp() override
    {
        load_into(s, new_game_record("太郎"));
        view.practice = "射法八節";
    }

    // Draws for an ordinary turn: the accident threshold, then the luck roll.
    void run(double accident_draw = 0.5, double luck_draw = 0.0)
    {
        // Draws are consumed in the order given. The log is copied out so tests can check that
        // each draw is preceded by a reseed.
        ScriptedRandom random{accident_draw, luck_draw};
        training_turn(s, view, random, store);
        log = random.log;
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(Turn, SyahouHassetuAtNormalIntensity)
{
    // With I = 6: kata 50 + 6 = 56, kinnryoku 50 − 2 = 48, tukare gains 6, and the week moves 1 →
    // 2. The luck draw 0.0 leaves un at 50.
    run();
    EXPECT_EQ(s.kyoudo, 6);
    EXPECT_EQ(s.kata, 56);
    EXPECT_EQ(s.kinnryoku, 48);
    EXPECT_EQ(s.tukare, 6);
    EXPECT_EQ(s.un, 50);
    EXPECT_EQ(s.hiduke, 2);
    EXPECT_TRUE(s.renshuutyuu);  // released by the animation
    EXPECT_EQ(s.renshuu, "射法八節");
    EXPECT_EQ(view.interval, 500);
    EXPECT_EQ(log, (std::vector<std::string>{"randomize", "rnd", "randomize", "rnd"}));
    EXPECT_EQ(view.value(Shown::kata), "56");
    EXPECT_EQ(view.value(Shown::kinnryoku), "48");
    EXPECT_EQ(view.value(Shown::tukare), "6");
    EXPECT_EQ(view.value(Shown::hiduke), "2");
    EXPECT_EQ(store.value(kApplication, "データ", "型のよさ"), "56");
    EXPECT_EQ(store.value(kApplication, "データ", "日付"), "2");
}

TEST(TurnTable, EveryPracticeAndIntensity)
{
    const struct {
        const char* practice;
        const char* intensity;
        double kinnryoku, kata, tukare;
        const char* tag;
        int period;
    } cases[] = {
        {"サボリ", "きつめに", 50, 50, 0, "サボリ", 500},
        {"筋力トレーニング", "軽めに", 54, 48, 2, "筋力", 500},
        {"筋力トレーニング", "普通に", 62, 48, 6, "筋力", 500},
        {"筋力トレーニング", "きつめに", 66, 48, 8, "筋力", 500},
        {"射法八節", "軽めに", 48, 52, 2, "射法八節", 500},
        {"射法八節", "きつめに", 48, 58, 8, "射法八節", 500},
        {"ゴム弓", "軽めに", 51, 51, 2, "ゴム弓", 1000},
        {"ゴム弓", "普通に", 53, 55, 6, "ゴム弓", 1000},
        {"ゴム弓", "きつめに", 54, 57, 8, "ゴム弓", 1000},
        {"巻藁", "軽めに", 51, 55, 2, "巻藁", 30},
        {"巻藁", "普通に", 53, 59, 6, "巻藁", 30},
        {"巻藁", "きつめに", 54, 61, 8, "巻藁", 30},
    };
    for (const auto& c : cases) {
        MainState s;
        load_into(s, new_game_record("太郎"));
        // 3 is below the 2000 threshold that draw 0.5 gives, so no row has an accident.
        s.tukare = 3;  // below any threshold drawn here
        s.gomuyumi = s.makiwara = true;
        // kaisuu and koma start nonzero so their resets can be seen.
        s.kaisuu = 9;
        s.koma = 2;
        FakeView view;
        view.practice = c.practice;
        view.intensity = c.intensity;
        MemoryStore store;
        ScriptedRandom random{0.5, 0.0};
        training_turn(s, view, random, store);
        SCOPED_TRACE(std::string(c.practice) + " " + c.intensity);
        EXPECT_EQ(s.kinnryoku, c.kinnryoku);
        EXPECT_EQ(s.kata, c.kata);
        EXPECT_EQ(s.tukare, c.tukare + (std::string(c.practice) == "サボリ" ? 0 : 3));
        EXPECT_EQ(s.renshuu, c.tag);
        EXPECT_EQ(view.interval, c.period);
        EXPECT_EQ(s.koma, 0);
        // Only the stance practices restart the loop counter.
        const bool loops = std::string(c.tag) != "ゴム弓" && std::string(c.tag) != "巻藁";
        EXPECT_EQ(s.kaisuu, loops ? 0 : 9);
    }
}

TEST_F(Turn, IntensityTextThatIsNoEntryKeepsThePreviousOne)
{
    // Text that matches no intensity keeps the previous kyoudo. That is the fresh record's 0 here,
    // so kata gains nothing. Then きつめに sets 8 (kata 58), and empty text keeps 8 (kata 66).
    // renshuutyuu is cleared between runs because an ordinary turn leaves it set.
    view.intensity = "ほどほど";
    run();
    EXPECT_EQ(s.kyoudo, 0);  // nothing valid yet
    EXPECT_EQ(s.kata, 50);
    s.renshuutyuu = false;
    view.intensity = "きつめに";
    run();
    EXPECT_EQ(s.kyoudo, 8);
    s.renshuutyuu = false;
    view.intensity = "";
    run();
    EXPECT_EQ(s.kyoudo, 8);
    EXPECT_EQ(s.kata, 66);
}

TEST_F(Turn, PressWhileBusyDoesNothingAtAll)
{
    // The busy check comes before anything else: no draw, no event, no store operation.
    s.renshuutyuu = true;
    ScriptedRandom random;
    training_turn(s, view, random, store);
    EXPECT_TRUE(random.log.empty());
    EXPECT_TRUE(view.events.empty());
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(s.kata, 50);
}

TEST_F(Turn, EmptyMenuIsReportedAfterTheDrawAndStopsTheTurn)
{
    // The intensity has already been taken and the accident draw made when the empty menu is
    // refused. Month 13 stays unwrapped, nothing is saved and the button is released.
    view.practice = "";
    s.tuki = 13;
    ScriptedRandom random{0.1};
    training_turn(s, view, random, store);
    EXPECT_EQ(random.log, (std::vector<std::string>{"randomize", "rnd"}));
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].notice, (Notice{"何も選択されてません。", "", Notice::Style::error}));
    EXPECT_FALSE(s.renshuutyuu);
    EXPECT_EQ(s.tuki, 13);  // not wrapped by a refused turn
    EXPECT_EQ(s.kyoudo, 6);
    EXPECT_TRUE(store.log.empty());
}

TEST_F(Turn, MonthThirteenWrapsBeforeAnythingElseIsShown)
{
    // The wrap happens at the start of the turn: 13 → 1, and month 1 is what gets saved.
    s.tuki = 13;
    run();
    EXPECT_EQ(s.tuki, 1);
    EXPECT_EQ(s.hiduke, 2);
    EXPECT_EQ(store.value(kApplication, "データ", "月"), "1");
}

TEST_F(Turn, DecemberLastWeekSavesMonthThirteen)
{
    // Week 5 of month 12 rolls over to month 13, which is saved as 13. Wrapping it waits for the
    // next turn.
    s.tuki = 12;
    s.hiduke = 5;
    run();
    EXPECT_EQ(s.tuki, 13);
    EXPECT_EQ(view.value(Shown::tuki), "13");
    EXPECT_EQ(store.value(kApplication, "データ", "月"), "13");
}

// The accident: fatigue above the draw x 4000, rounded half to even; equal is safe.
TEST(TurnAccident, FatigueAboveTheDrawnThreshold)
{
    // For example 0.05 × 4000 = 200, so tukare 200 is safe and 201 has an accident.
    const struct {
        double tukare;
        double draw;
        bool accident;
    } cases[] = {
        {0, 0.0, false},        {1, 0.0, true},
        {200, 0.05, false},     {201, 0.05, true},
        {2000, 0.5, false},     {2001, 0.5, true},
        {4000, 0.9999999, false}, {4001, 0.9999999, true},  // the threshold tops out at 4000
        {2, 2.5 / 4000, false}, {3, 2.5 / 4000, true},      // 2.5 rounds to 2
        {4, 3.5 / 4000, false}, {5, 3.5 / 4000, true},      // 3.5 rounds to 4
    };
    for (const auto& c : cases) {
        MainState s;
        load_into(s, new_game_record("太郎"));
        s.tukare = c.tukare;
        FakeView view;
        view.practice = kSyahouHassetu;
        MemoryStore store;
        ScriptedRandom random{c.draw, 0.5};
        training_turn(s, view, random, store);
        EXPECT_EQ(s.renshuu, c.accident ? kTagJiko : kSyahouHassetu)
            << "fatigue " << c.tukare << ", draw " << c.draw;
    }
}

TEST_F(Turn, AnAccidentCostsAMonthAndFiftyOfEachAbility)
{
    // 201 > 200 is an accident. The luck roll is skipped, the target shot is disarmed and the
    // strip parked, the month advances with the week kept, kinnryoku and un fall from 50 to 0,
    // kata goes 30 → −20, and tukare is reset to 0.
    s.tukare = 201;
    s.kata = 30;
    s.matomaetyuu = true;
    s.tuki = 3;
    s.hiduke = 4;
    ScriptedRandom random{0.05};  // threshold 200
    training_turn(s, view, random, store);
    EXPECT_EQ(random.log, (std::vector<std::string>{"randomize", "rnd"}));  // no luck roll
    EXPECT_EQ(s.renshuu, "事故");
    EXPECT_FALSE(s.matomaetyuu);
    EXPECT_EQ(view.sight_y, 10000);
    EXPECT_EQ(view.interval, 1000);
    EXPECT_EQ(s.tuki, 4);
    EXPECT_EQ(s.hiduke, 4);
    EXPECT_EQ(s.gakunenn, 1);  // an accident in March does not change the year
    EXPECT_EQ(s.kinnryoku, 0);
    EXPECT_EQ(s.kata, -20);  // no clamp in an accident
    EXPECT_EQ(s.tukare, 0);
    EXPECT_EQ(s.un, 0);
    EXPECT_TRUE(s.renshuutyuu);
    EXPECT_TRUE(view.notices.empty());  // the animation shows the notice at its end
    EXPECT_EQ(store.value(kApplication, "データ", "型のよさ"), "-20");
    EXPECT_EQ(store.value(kApplication, "データ", "月"), "4");

    // The next ordinary practice clamps what the accident left negative.
    s.renshuutyuu = false;
    // 筋力トレーニング would take kata from −20 to −22. The clamp shows it as 0 instead.
    view.practice = "筋力トレーニング";
    run();
    EXPECT_EQ(s.kata, 0);
    EXPECT_EQ(view.value(Shown::kata), "0");
}

TEST_F(Turn, ExaminationDayIgnoresThePracticeChosen)
{
    // Month 13 wraps to 1, which is not an examination month, so サボリ runs as chosen.
    s.matomae = true;
    s.tuki = 13;  // wrapped to 1 first: not an examination month
    view.practice = "サボリ";
    run();
    EXPECT_EQ(s.renshuu, "サボリ");

    // In months 3, 6, 9 and 12, with matomae set and week 1, only the accident draw is made. The
    // day's notice follows, sinsatekityuu is reset from 2 to 0 and the target is armed.
    for (int month : {3, 6, 9, 12}) {
        MainState e;
        load_into(e, new_game_record("太郎"));
        e.matomae = true;
        e.tuki = static_cast<std::int16_t>(month);
        e.hiduke = 1;
        e.tukare = 30;
        e.sinsatekityuu = 2;
        FakeView v;
        v.practice = "サボリ";
        MemoryStore st;
        ScriptedRandom random{0.5};
        training_turn(e, v, random, st);
        SCOPED_TRACE(month);
        EXPECT_EQ(random.log, (std::vector<std::string>{"randomize", "rnd"}));
        ASSERT_EQ(v.notices.size(), 1u);
        EXPECT_EQ(v.notices[0].notice, (Notice{"段級審査の日", "", Notice::Style::plain}));
        EXPECT_EQ(e.sinsatekityuu, 0);
        EXPECT_TRUE(e.matomaetyuu);
        EXPECT_TRUE(e.sinsatyuu);
        EXPECT_TRUE(e.renshuutyuu);
        EXPECT_EQ(v.scene, "pmatomae");
        EXPECT_EQ(v.cursor, SceneCursor::crosshair);
        EXPECT_EQ(e.tukare, 30);  // no fatigue, week or save yet
        EXPECT_EQ(e.hiduke, 1);
        EXPECT_TRUE(st.log.empty());
    }
}

TEST_F(Turn, ExaminationNeedsTargetPracticeAndWeekOne)
{
    // A fresh record lacks matomae, so month 6 week 1 brings no examination. With matomae set,
    // week 2 still brings none.
    s.tuki = 6;
    s.hiduke = 1;
    run();
    EXPECT_FALSE(s.sinsatyuu);
    s.renshuutyuu = false;
    s.matomae = true;
    s.hiduke = 2;
    run();
    EXPECT_FALSE(s.sinsatyuu);
}

TEST_F(Turn, AccidentComesBeforeTheExamination)
{
    s.matomae = true;
    s.tuki = 6;
    s.hiduke = 1;
    // 3000 > 400 (0.1 × 4000), so the accident takes priority: the month moves to 7 and June's
    // examination is missed.
    s.tukare = 3000;
    ScriptedRandom random{0.1};
    training_turn(s, view, random, store);
    EXPECT_EQ(s.renshuu, "事故");
    EXPECT_FALSE(s.sinsatyuu);
    EXPECT_EQ(s.tuki, 7);

    // An accident in week 1 of May leads straight into June's examination.
    MainState e;
    load_into(e, new_game_record("太郎"));
    e.matomae = true;
    e.tuki = 5;
    e.hiduke = 1;
    e.tukare = 3000;
    FakeView v;
    v.practice = "射法八節";
    ScriptedRandom first{0.1};
    training_turn(e, v, first, store);
    e.renshuutyuu = false;  // the accident animation has ended
    ScriptedRandom second{0.9};
    // The May accident moved the calendar to month 6 with the week still 1. tukare was reset to 0,
    // so draw 0.9 cannot cause a second accident and the examination starts.
    training_turn(e, v, second, store);
    EXPECT_TRUE(e.sinsatyuu);
}

TEST_F(Turn, TargetPracticeArmsTheShot)
{
    // Target practice arms the shot and adds fatigue and luck. The week and the save are left for
    // the shot.
    s.matomae = true;
    s.tuki = 5;
    view.practice = "的前";
    ScriptedRandom random{0.5, 0.8};  // 0.8 x 5 rounds to 4: lucky
    training_turn(s, view, random, store);
    EXPECT_EQ(random.log, (std::vector<std::string>{"randomize", "rnd", "randomize", "rnd"}));
    EXPECT_TRUE(s.matomaetyuu);
    EXPECT_FALSE(s.sinsatyuu);
    EXPECT_EQ(view.scene, "pmatomae");
    EXPECT_EQ(view.cursor, SceneCursor::crosshair);
    EXPECT_EQ(s.tukare, 6);
    EXPECT_EQ(s.un, 60);
    EXPECT_EQ(s.hiduke, 1);  // the shot moves the calendar on
    EXPECT_TRUE(store.log.empty());
    EXPECT_TRUE(s.renshuutyuu);
}

TEST_F(Turn, LuckRollIsOneInFive)
{
    const struct {
        double draw;
        double un;
    } cases[] = {{0.0, 50}, {0.69, 50}, {0.71, 60}, {0.8, 60}, {0.89, 60}, {0.91, 50}, {0.999, 50}};
    for (const auto& c : cases) {
        MainState t;
        load_into(t, new_game_record("太郎"));
        FakeView v;
        v.practice = "サボリ";
        MemoryStore st;
        ScriptedRandom random{0.5, c.draw};
        training_turn(t, v, random, st);
        EXPECT_EQ(t.un, c.un) << c.draw;
    }
}

TEST_F(Turn, SaboriLeavesNoFatigue)
{
    s.tukare = 40;
    view.practice = "サボリ";
    view.intensity = "きつめに";
    // Draw 0.9 gives a threshold of 3600, far above 40. サボリ then zeroes fatigue even at intensity
    // 8.
    run(0.9);
    EXPECT_EQ(s.tukare, 0);
    EXPECT_EQ(view.value(Shown::tukare), "0");
}

TEST_F(Turn, AllThreeUnlocksInOneTurnInOrder)
{
    // 200 in both abilities clears every threshold at once.
    s.kata = 200;
    s.kinnryoku = 200;
    run();
    ASSERT_EQ(view.notices.size(), 3u);
    // The name goes in with its direction kept to itself (U+2068 … U+2069).
    const char* texts[] = {"\u2068太郎\u2069君はゴム弓やっていいよ。", "\u2068太郎\u2069君は巻藁やっていいよ。",
                           "\u2068太郎\u2069君は的前やっていいよ。"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.notices[i].notice.text, texts[i]);
        EXPECT_EQ(view.notices[i].notice.title, "先輩の言葉");
        // The practice's own changes are already on screen under each notice.
        EXPECT_EQ(view.notices[i].screen.at(Shown::kata), "206");
        EXPECT_EQ(view.notices[i].screen.at(Shown::hiduke), "1");
    }
    EXPECT_EQ(view.menu, (std::vector<std::string>{"ゴム弓", "巻藁", "的前"}));
    EXPECT_TRUE(s.gomuyumi && s.makiwara && s.matomae);
    // Each notice comes before its menu entry.
    EXPECT_EQ(view.events[view.events.size() - 6], "notice \u2068太郎\u2069君はゴム弓やっていいよ。");
    EXPECT_EQ(view.events[view.events.size() - 5], "add ゴム弓");

    // Unlocked once only.
    s.renshuutyuu = false;
    view.notices.clear();
    run();
    EXPECT_TRUE(view.notices.empty());
}

TEST(TurnUnlocks, Thresholds)
{
    const struct {
        double kata, kinnryoku;
        bool gomuyumi, makiwara, matomae;
    } cases[] = {
        {90, 500, false, false, false}, {90.5, 0, true, false, false},
        {120.5, 90, true, false, false}, {121, 91, true, true, false},
        {140.5, 100.5, true, true, true}, {141, 100, true, true, false},
    };
    for (const auto& c : cases) {
        MainState s;
        s.kata = c.kata;
        s.kinnryoku = c.kinnryoku;
        FakeView v;
        test_unlocks(s, v);
        EXPECT_EQ(s.gomuyumi, c.gomuyumi) << c.kata << " " << c.kinnryoku;
        EXPECT_EQ(s.makiwara, c.makiwara) << c.kata << " " << c.kinnryoku;
        EXPECT_EQ(s.matomae, c.matomae) << c.kata << " " << c.kinnryoku;
    }
}

TEST_F(Turn, StrengthIsClampedAtTwoThousand)
{
    // 1995 + 2 × 8 = 2011 is capped to 2000 in the state, on screen and in the store.
    s.kinnryoku = 1995;
    view.practice = "筋力トレーニング";
    view.intensity = "きつめに";
    run();
    EXPECT_EQ(s.kinnryoku, 2000);
    EXPECT_EQ(view.value(Shown::kinnryoku), "2000");
    EXPECT_EQ(store.value(kApplication, "データ", "筋力"), "2000");
}

TEST_F(Turn, GraduationEndsTheProgramAndSavesNothing)
{
    // The last week of March in year 3 ends the program before anything is saved.
    s.tuki = 3;
    s.hiduke = 5;
    s.gakunenn = 3;
    run();
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(view.notices.back().notice.text, "卒業です。\nここまでプレイしてくれてありがとう。");
    EXPECT_TRUE(store.log.empty());
}

TEST_F(Turn, APracticeThatIsNoMenuEntryStillReleasesTheButton)
{
    view.practice = "素振り";
    run();
    EXPECT_FALSE(s.renshuutyuu);
    EXPECT_EQ(s.tukare, 6);
    EXPECT_EQ(s.hiduke, 2);
    EXPECT_FALSE(store.log.empty());
}

TEST_F(Turn, AFailedSaveIsReportedAndPlayGoesOn)
{
    std::vector<std::string> logged;
    // The hook holds logged by reference, so it is cleared with {} before logged goes out of
    // scope.
    set_log_hook([&](std::string_view area, std::string_view message) {
        logged.push_back(std::string(area) + ": " + std::string(message));
    });
    store.fail_with = StoreError{StoreError::Kind::disk_full, "database or disk is full"};
    run();
    set_log_hook({});
    // Logged once, with the store's own words; shown once, in the player's.
    EXPECT_EQ(logged, (std::vector<std::string>{"store: save failed: database or disk is full"}));
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].notice.style, Notice::Style::error);
    EXPECT_NE(view.notices[0].notice.text.find("セーブできませんでした。"), std::string::npos);
    EXPECT_NE(view.notices[0].notice.text.find("ディスクの空き容量が足りません。"), std::string::npos);
    // A failed save leaves the turn in place: renshuutyuu stays set, the week has moved and one
    // error notice is shown.
    EXPECT_TRUE(s.renshuutyuu);
    EXPECT_EQ(s.hiduke, 2);
}
