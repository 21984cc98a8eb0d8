// The shot: wobbling aim, the sight strip, judgement by colour, gains, the examination.
#include "testing/fakes.h"
#include "testing/play_helpers.h"

#include "rules/shooting.h"
#include "savedata/save_data.h"
#include "savedata/settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
// Expected ScriptedRandom logs. A hit makes no draw. A lucky shot makes one draw. Every practice
// miss below records its draw followed by a reseed.
const Log kNoDraw{};
const Log kOneDraw{"rnd"};
const Log kDrawThenReseed{"rnd", "randomize"};

// A target-practice shot armed in week 2 of May, the target on the scene.
struct Armed {
    MainState s;
    FakeView view;
    ScriptedRandom random;
    MemoryStore store;

    // Sets the baseline the cases count from. honnsuu 10 and tekityuu 5 mean one more shot gives
    // 11 shots with 6 or 5 hits. kyoudo 6 makes every gain use I = 6. un 0 stops any draw from
    // bringing luck unless a case raises it. The target is painted and shown, and then events is
    // cleared so each case sees only what the shot records.
    Armed()
    {
        s.myname = "射手";
        s.kinnryoku = 100;
        s.kata = 100;
        s.un = 0;
        s.tukare = 10;
        s.honnsuu = 10;
        s.tekityuu = 5;
        s.tuki = 5;
        s.hiduke = 2;
        s.kyoudo = 6;
        s.renshuutyuu = true;
        s.matomaetyuu = true;
        s.matomae = true;
        view.scene_painter = play::paint_target;
        view.show_scene("pmatomae", 0);
        view.events.clear();
    }

    // Writes neraix and neraiy directly instead of going through scene_mouse_move, so aiming uses
    // up no wobble draws and random.log holds only what the shot draws.
    void aim(play::Point p)
    {
        s.neraix = p.x;
        s.neraiy = p.y;
    }

    // The examination as its start leaves it: both flags set, no hits counted yet.
    void arm_examination()
    {
        s.tuki = 6;
        s.hiduke = 1;
        s.sinsatyuu = true;
        s.sinsatekityuu = 0;
    }
};

// Mixes the Armed state into a gtest fixture. The looping tests build a fresh Armed for each case,
// so no case starts from another case's red cross or counters.
struct ShotFixture : ::testing::Test, Armed {};
using Judgement = ShotFixture;
using Aiming = ShotFixture;
using Examination = ShotFixture;

TEST_F(Judgement, ColourUnderTheAimDecides)
{
    // un 0: no draw can make a lucky hit, so every non-target colour is a miss.
    const struct {
        const char* name;
        play::Point at;
        bool hit;
        double gain;  // to strength and form, I = 6
        Log draws;
    } cases[] = {
        {"black centre", play::kBlackCentre, true, 24, kNoDraw},
        {"white ring", play::kWhiteRing, true, 16, kNoDraw},
        {"black outline", play::kOutlineLeft, true, 24, kNoDraw},
        {"dark pixel outside the outline", play::kDarkAboveOutline, false, 24, kDrawThenReseed},
        {"background", play::kBackground, false, 24, kDrawThenReseed},
        {"scene origin, never aimed", {0, 0}, false, 24, kDrawThenReseed},
        {"left of the picture", {-3, 50}, false, 24, kDrawThenReseed},
        {"below the picture", {200, 199}, false, 24, kDrawThenReseed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Armed f;
        f.aim(c.at);
        // One draw is queued for every case. A hit on a target colour leaves it unused, while a
        // miss uses it for the luck check and then reseeds.
        f.random.draws = {0.5};
        int strip_top_at_notice = 0;
        // Records sight_y when the notice opens. Reading 10000 there shows the strip is parked
        // before the notice, not after it.
        f.view.on_notice = [&](const Notice&) { strip_top_at_notice = f.view.sight_y; };

        resolve_shot(f.s, f.view, f.random, ShotKind::practice);

        ASSERT_EQ(f.view.notices.size(), 1u);
        EXPECT_EQ(f.view.notices[0].notice, (Notice{c.hit ? "的中" : "ハズレ", "", Notice::Style::plain}));
        EXPECT_EQ(f.random.log, c.draws);
        // With I = 6 a black hit, centre or outline, adds 24 and a white hit adds 16. A practice
        // miss also ends at 24: 16 before its notice and 8 after.
        EXPECT_EQ(f.s.kinnryoku, 100 + c.gain);
        EXPECT_EQ(f.s.kata, 100 + c.gain);
        EXPECT_EQ(f.s.honnsuu, 11);
        EXPECT_EQ(f.s.tekityuu, c.hit ? 6 : 5);
        EXPECT_EQ(f.s.sinsatekityuu, c.hit ? 1 : 0);
        EXPECT_EQ(f.view.value(Shown::tekityuu), c.hit ? "6" : "5");
        // After the shot honnsuu is 11, so 6/11 × 100 is shown as 54.5454545454545 for a hit and
        // 5/11 × 100 as 45.4545454545455 for a miss.
        EXPECT_EQ(f.view.value(Shown::tekityuuritu), c.hit ? "54.5454545454545" : "45.4545454545455");
        EXPECT_FALSE(f.s.matomaetyuu);
        // The strip is parked before the notice; the red cross is centred on the aim.
        EXPECT_EQ(strip_top_at_notice, 10000);
        // Each shot draws exactly two lines. They are not clipped to the picture: for the aim (−3,
        // 50) the first line runs from (−53, 0) to (47, 100).
        ASSERT_EQ(f.view.lines.size(), 2u);
        const int x = c.at.x, y = c.at.y;
        EXPECT_EQ((std::vector<int>{f.view.lines[0].x1, f.view.lines[0].y1, f.view.lines[0].x2, f.view.lines[0].y2}),
                  (std::vector<int>{x - 50, y - 50, x + 50, y + 50}));
        EXPECT_EQ((std::vector<int>{f.view.lines[1].x1, f.view.lines[1].y1, f.view.lines[1].x2, f.view.lines[1].y2}),
                  (std::vector<int>{x - 50, y + 50, x + 50, y - 50}));
    }
}

TEST_F(Judgement, RedOfAnEarlierCrossIsNoTargetColour)
{
    // A red line is laid on the scene before the shot. The miss notice and the draw-then-reseed
    // log show that red under the aim counts like any other non-target colour.
    view.scene_line(139, 65, 239, 165, red);  // an earlier arrow's cross over the white ring
    aim(play::kWhiteRing);
    random.draws = {0.5};
    resolve_shot(s, view, random, ShotKind::practice);
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].notice.text, "ハズレ");
    EXPECT_EQ(random.log, kDrawThenReseed);
}

TEST_F(Judgement, LuckBeatsTheDrawOnlyWhenAboveIt)
{
    const struct {
        // The shot is lucky only when un > m. For example 0.999 × 500 = 499.5 ties to the even
        // 500, so un 500 loses, while 0.998 gives 499 and un 500 wins.
        double un, draw;  // m = round_even(draw x 500)
        ShotKind kind;
        bool lucky;
    } cases[] = {
        {501, 0.9999999, ShotKind::practice, true},  // m = 500: luck above 500 always wins
        {500, 0.999, ShotKind::practice, false},     // 499.5 rounds to 500: the one losing draw
        {500, 0.998, ShotKind::practice, true},      // m = 499
        {499, 0.998, ShotKind::practice, false},
        {0, 0.0, ShotKind::practice, false},         // 0 > 0 is false
        {1, 0.0, ShotKind::practice, true},
        {501, 0.9999999, ShotKind::examination, true},
        {500, 0.999, ShotKind::examination, false},
    };
    for (const auto& c : cases) {
        // The examination cases arm the examination first, so afterwards they expect sinsatyuu to
        // be cleared instead of matomaetyuu.
        const bool exam = c.kind == ShotKind::examination;
        SCOPED_TRACE(testing::Message() << "un " << c.un << " draw " << c.draw << (exam ? " exam" : ""));
        Armed f;
        if (exam)
            f.arm_examination();
        f.s.un = c.un;
        f.aim(play::kBackground);
        f.random.draws = {c.draw};
        resolve_shot(f.s, f.view, f.random, c.kind);

        ASSERT_EQ(f.view.notices.size(), 1u);
        const std::string lucky_text = exam ? "あなたは運がいい。なぜか的中！！" : "あなたは運がいい。なぜか的中";
        EXPECT_EQ(f.view.notices[0].notice.text, c.lucky ? lucky_text : "ハズレ");
        EXPECT_EQ(f.s.tekityuu, c.lucky ? 6 : 5);
        EXPECT_EQ(f.s.sinsatekityuu, c.lucky ? 1 : 0);
        // The lucky draw is never preceded by a reseed.
        EXPECT_EQ(f.random.log.front(), "rnd");
        if (c.lucky) {
            EXPECT_EQ(f.random.log, kOneDraw);
            EXPECT_EQ(f.s.kinnryoku, 100);  // luck brings the hit, not the gain
            EXPECT_EQ(f.s.kata, 100);
            // Hits are shown only after the notice.
            EXPECT_EQ(f.view.notices[0].screen.count(Shown::tekityuu), 0u);
            EXPECT_EQ(f.view.value(Shown::tekityuu), "6");
        }
        EXPECT_FALSE(exam ? f.s.sinsatyuu : f.s.matomaetyuu);
    }
}

TEST_F(Judgement, GainsByBranchAndIntensity)
{
    enum class Branch { black_hit, white_hit, practice_miss, exam_miss, exam_black_hit };
    const struct {
        int kyoudo;
        Branch branch;
        double at_notice;  // strength shown while the notice is open
        double after;
    } cases[] = {
        {2, Branch::black_hit, 100, 112},      {6, Branch::black_hit, 100, 124},
        {8, Branch::black_hit, 100, 130},      {2, Branch::white_hit, 100, 108},
        {6, Branch::white_hit, 100, 116},      {8, Branch::white_hit, 100, 120},
        // A practice miss pays 2I + 4 before its notice and I + 2 after: as much as black.
        {2, Branch::practice_miss, 108, 112},  {6, Branch::practice_miss, 116, 124},
        {8, Branch::practice_miss, 120, 130},  {2, Branch::exam_miss, 100, 104},
        {6, Branch::exam_miss, 100, 108},      {8, Branch::exam_miss, 100, 110},
        {8, Branch::exam_black_hit, 100, 130},
    };
    // The rows fit 3I + 6 for a black hit (2 → 12, 6 → 24, 8 → 30), 2I + 4 for a white hit and I +
    // 2 for an examination miss. A practice miss pays 2I + 4 before its notice and I + 2 after, so
    // it ends at the black total.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "I " << c.kyoudo << " branch " << static_cast<int>(c.branch));
        Armed f;
        f.s.kyoudo = static_cast<std::int16_t>(c.kyoudo);
        // Puts a kinnryoku value on screen first, so the snapshot taken at the notice holds an
        // entry for screen.at to read.
        f.view.show(Shown::kinnryoku, "100");
        const bool exam = c.branch == Branch::exam_miss || c.branch == Branch::exam_black_hit;
        if (exam)
            f.arm_examination();
        f.aim(c.branch == Branch::black_hit || c.branch == Branch::exam_black_hit ? play::kBlackCentre
              : c.branch == Branch::white_hit                                  ? play::kWhiteRing
                                                                               : play::kBackground);
        f.random.draws = {0.5};
        resolve_shot(f.s, f.view, f.random, exam ? ShotKind::examination : ShotKind::practice);
        ASSERT_EQ(f.view.notices.size(), 1u);
        EXPECT_EQ(f.view.notices[0].screen.at(Shown::kinnryoku), fmt_number(c.at_notice));
        EXPECT_EQ(f.s.kinnryoku, c.after);
        EXPECT_EQ(f.s.kata, c.after);
        EXPECT_EQ(f.view.value(Shown::kinnryoku), fmt_number(c.after));
        EXPECT_EQ(f.view.value(Shown::kata), fmt_number(c.after));
    }
}

TEST_F(Judgement, StrengthStopsAt2000FormDoesNot)
{
    const struct {
        play::Point at;
        ShotKind kind;
        double strength_at_notice, form_after;
    } cases[] = {
        {play::kBlackCentre, ShotKind::practice, 1995, 2019},
        {play::kBackground, ShotKind::practice, 2000, 2019},  // capped before its notice too
        {play::kBackground, ShotKind::examination, 1995, 2003},
    };
    // Each case starts at 1995. A black hit ends kata at 2019, while kinnryoku stops at 2000. A
    // practice miss's +16 before the notice already caps the shown value at 2000. An examination
    // miss shows 1995 at its notice and then adds 8, ending kata at 2003.
    for (const auto& c : cases) {
        Armed f;
        if (c.kind == ShotKind::examination)
            f.arm_examination();
        f.s.kinnryoku = 1995;
        f.s.kata = 1995;
        f.view.show(Shown::kinnryoku, "1995");
        f.aim(c.at);
        f.random.draws = {0.5};
        resolve_shot(f.s, f.view, f.random, c.kind);
        ASSERT_EQ(f.view.notices.size(), 1u);
        EXPECT_EQ(f.view.notices[0].screen.at(Shown::kinnryoku), fmt_number(c.strength_at_notice));
        EXPECT_EQ(f.s.kinnryoku, 2000);
        EXPECT_EQ(f.view.value(Shown::kinnryoku), "2000");
        EXPECT_EQ(f.s.kata, c.form_after);
    }
}

TEST_F(Aiming, WobbleDrawsAndSigns)
{
    // Each of the four wobble draws is preceded by a reseed. The draws come in the order x size, x
    // sign, y size, y sign.
    const Log four_reseeded_draws{"randomize", "rnd", "randomize", "rnd",
                                  "randomize", "rnd", "randomize", "rnd"};
    const struct {
        double kinnryoku;
        std::initializer_list<double> draws;  // x size, x sign, y size, y sign
        int neraix, neraiy;
        int bure, fugou;  // as the last (vertical) step leaves them
    } cases[] = {
        // strength 50: up to 39 across (19.5 -> 20), up to 195 down (97.5 -> 98)
        {50, {0.5, 0.1, 0.5, 0.6}, 180, 198, 98, 1},
        {50, {0.99, 0.24, 0.99, 0.5}, 161, -93, 193, -1},  // 0.48 -> 0 and 0.5 -> 0: minus
        {50, {0.5, 0.75, 0.25, 0.49}, 220, 51, 49, -1},    // 1.5 -> 2: plus
        {50, {0.0, 0.26, 0.0, 0.51}, 200, 100, 0, 1},
        {1000, {0.5, 0.9, 0.5, 0.9}, 210, 150, 50, 1},     // 20 across, 100 down at most
        {2000, {0.99, 0.0, 0.99, 0.0}, 200, 100, 0, -1},   // no wobble left at all
    };
    // The ranges fit (2000 − kinnryoku)/50 across and (2000 − kinnryoku)/10 down. That gives 39
    // and 195 at 50, 20 and 100 at 1000, and 0 at 2000. Each offset is the range times its draw,
    // rounded half to even. Row one: 19.5 → 20 to the left gives 180, and 97.5 → 98 down gives
    // 198, with bure left at 98.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "strength " << c.kinnryoku << " first draw " << *c.draws.begin());
        Armed f;
        f.s.kinnryoku = c.kinnryoku;
        f.random.draws = c.draws;
        // The cursor arrives at (200, 100). The resulting aim is that point moved by the wobble.
        scene_mouse_move(f.s, f.random, 200, 100);
        EXPECT_EQ(f.s.neraix, c.neraix);
        EXPECT_EQ(f.s.neraiy, c.neraiy);
        EXPECT_EQ(f.s.bure, c.bure);
        EXPECT_EQ(f.s.fugou, c.fugou);
        EXPECT_EQ(f.random.log, four_reseeded_draws);
    }
}

TEST_F(Aiming, ExaminationShotWobblesTooAndNothingArmedDoesNotMove)
{
    // An examination armed alone wobbles too: x 210 matches the strength-1000 row. Once it is
    // cleared, a move changes neither the state nor the log, which keeps the 8 entries of the
    // first move.
    s.matomaetyuu = false;
    s.sinsatyuu = true;
    s.kinnryoku = 1000;
    random.draws = {0.5, 0.9, 0.5, 0.9};
    scene_mouse_move(s, random, 200, 100);
    EXPECT_EQ(s.neraix, 210);
    EXPECT_EQ(random.log.size(), 8u);

    s.sinsatyuu = false;
    const std::string before = play::state_text(s);
    scene_mouse_move(s, random, 10, 10);
    EXPECT_EQ(play::state_text(s), before);
    EXPECT_EQ(random.log.size(), 8u);
}

TEST_F(Aiming, SightStripFollowsTheAimWhileArmed)
{
    // The strip goes to (neraix + 1, neraiy − 200), so (150, 120) puts it at 151, −80. A tick with
    // nothing armed leaves the strip where the last tick put it.
    aim({150, 120});
    view.sight_x = 7000;
    view.sight_y = 10000;
    sight_tick(s, view);
    EXPECT_EQ(view.sight_x, 151);
    EXPECT_EQ(view.sight_y, -80);

    s.matomaetyuu = false;
    s.sinsatyuu = true;
    aim({10, 190});
    sight_tick(s, view);
    EXPECT_EQ(view.sight_x, 11);
    EXPECT_EQ(view.sight_y, -10);

    s.sinsatyuu = false;
    aim({300, 30});
    sight_tick(s, view);
    EXPECT_EQ(view.sight_x, 11);
    EXPECT_EQ(view.sight_y, -10);
}

TEST_F(Aiming, MovingOverTheStripAimsWithoutWobbleAndTheStripSlidesAway)
{
    aim({150, 120});
    sight_tick(s, view);  // strip at left 151, top -80
    // The cursor position is taken relative to the strip. neraix = sight_x + x + 5 = 151 + 3 + 5 =
    // 159, and neraiy = sight_y + y = −80 + 210 = 130. The next tick then moves the strip to 160,
    // −70, and no random draw is made.
    sight_mouse_move(s, view, 3, 210);
    EXPECT_EQ(s.neraix, 151 + 3 + 5);
    EXPECT_EQ(s.neraiy, -80 + 210);
    sight_tick(s, view);
    EXPECT_EQ(view.sight_x, 160);  // the strip moved right of where the cursor was
    EXPECT_EQ(view.sight_y, -70);
    EXPECT_TRUE(random.log.empty());

    // Whatever is armed, even nothing.
    s.matomaetyuu = false;
    // With nothing armed it still aims: 160 + 0 + 5 = 165 and −70 + 200 = 130.
    sight_mouse_move(s, view, 0, 200);
    EXPECT_EQ(s.neraix, 165);
    EXPECT_EQ(s.neraiy, 130);
}

TEST_F(Aiming, AimAtTheEdgeOfTheIntegerRangeStaysDefined)
{
    // At the int limits, neraix + 1, neraiy − 200 and x + 5 would all leave the range. The
    // expected values stay at the limits instead of wrapping around.
    aim({2147483647, -2147483647 - 1});
    sight_tick(s, view);
    EXPECT_EQ(view.sight_x, 2147483647);
    EXPECT_EQ(view.sight_y, -2147483647 - 1);
    sight_mouse_move(s, view, 30, 0);
    EXPECT_EQ(s.neraix, 2147483647);
    EXPECT_EQ(s.neraiy, -2147483647 - 1);
}

TEST_F(ShotFixture, PressWithNothingArmedChangesNothing)
{
    // Neither flag is set. The state text is compared as a whole, and the view, random and store
    // must all record nothing.
    s.matomaetyuu = false;
    s.renshuutyuu = false;
    const std::string before = play::state_text(s);
    shoot(s, view, random, store);
    EXPECT_EQ(play::state_text(s), before);
    EXPECT_TRUE(view.events.empty());
    EXPECT_TRUE(view.lines.empty());
    EXPECT_TRUE(view.screen.empty());
    EXPECT_TRUE(random.log.empty());
    EXPECT_TRUE(store.log.empty());
}

TEST_F(ShotFixture, PracticeShotFinishesTheTurn)
{
    aim(play::kWhiteRing);
    // sight_x is set to 151 first so that its move to 7000 is visible. The finished turn adds I =
    // 6 to tukare (10 → 16), moves the week 2 → 3, makes sixteen store operations and saves a
    // record equal to the state.
    view.sight_x = 151;
    shoot(s, view, random, store);

    EXPECT_EQ(view.events, (Log{"notice 的中", "scene houkago 0", "cursor normal"}));
    EXPECT_EQ(view.sight_x, 7000);
    EXPECT_EQ(s.tukare, 16);
    EXPECT_EQ(view.value(Shown::tukare), "16");
    EXPECT_EQ(s.hiduke, 3);
    EXPECT_EQ(view.value(Shown::hiduke), "3");
    EXPECT_FALSE(s.renshuutyuu);
    EXPECT_FALSE(s.matomaetyuu);
    EXPECT_EQ(store.log.size(), 16u);
    EXPECT_EQ(load_record(store), record_of(s));
}

TEST_F(ShotFixture, ShotThatEndsTheThirdYearGraduatesWithoutSaving)
{
    // The last week of March in year 3: the shot ends the program, and no store operation follows.
    s.tuki = 3;
    s.hiduke = 5;
    s.gakunenn = 3;
    aim(play::kBlackCentre);
    shoot(s, view, random, store);
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(view.notices.back().notice.text, "卒業です。\nここまでプレイしてくれてありがとう。");
    EXPECT_TRUE(store.log.empty());
}

struct ExamShot {
    play::Point at;
    // The draw is queued for the press whether or not the shot uses it.
    double draw;  // used only when the colour is not a target colour
};

// Runs both presses of an examination as the window would, aiming before each.
void run_examination(Armed& f, std::vector<ExamShot> shots)
{
    // Each press gets its own single draw, which is cleared afterwards, so a draw a hit did not
    // use never reaches the next press.
    for (const ExamShot& shot : shots) {
        f.aim(shot.at);
        f.random.draws.push_back(shot.draw);
        shoot(f.s, f.view, f.random, f.store);
        f.random.draws.clear();
    }
}

TEST_F(Examination, ScoresTheWorkedExamples)
{
    // lucky and miss are the same shot. Only each case's un decides between them.
    const ExamShot lucky{play::kBackground, 0.5};  // with un 1000
    const ExamShot miss{play::kBackground, 0.5};   // with un 0
    const ExamShot black_hit{play::kBlackCentre, 0};
    const struct {
        double kata_before, un;
        std::vector<ExamShot> shots;
        double kata_at_scoring;
        int score;
        const char* text;
        int rank;
        const char* unit;
    } cases[] = {
        {300, 1000, {lucky, lucky}, 300, 1600, "一級に合格です", 1, "級"},
        {-32, 0, {miss, miss}, 0, 0, "落ちた……", 0, "級"},      // 24 + 8 from the two misses
        {318, 0, {miss, miss}, 350, 700, "三級に合格です", 3, "級"},  // 700 is not above 700
        {1468, 0, {black_hit, miss}, 1500, 3500, "一段に合格です", 1, "段"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Armed f;
        f.arm_examination();
        f.s.kata = c.kata_before;
        f.s.un = c.un;
        f.s.imadannkyuu = 2;
        f.s.syougou = "段";
        show_rank(f.s, f.view);
        run_examination(f, c.shots);

        EXPECT_EQ(f.s.kata, c.kata_at_scoring);
        EXPECT_EQ(f.s.sinsatenn, c.score);
        // The four notices are the two shot results, then the announcement, then the grade.
        ASSERT_EQ(f.view.notices.size(), 4u);
        const SeenNotice& announce = f.view.notices[2];
        const SeenNotice& grade = f.view.notices[3];
        EXPECT_EQ(announce.notice, (Notice{"結果発表です。", "", Notice::Style::plain}));
        EXPECT_EQ(announce.screen.at(Shown::tukare), "16");   // fatigue added before it
        EXPECT_EQ(announce.screen.count(Shown::hiduke), 0u);  // the week moves after it
        EXPECT_EQ(grade.notice, (Notice{c.text, "結果発表", Notice::Style::plain}));
        EXPECT_EQ(grade.screen.at(Shown::hiduke), "2");
        EXPECT_EQ(grade.screen.at(Shown::imadannkyuu), "2");  // the old rank until dismissed
        EXPECT_EQ(grade.screen.at(Shown::syougou), "段");
        EXPECT_EQ(f.s.imadannkyuu, c.rank);
        EXPECT_EQ(f.s.syougou, c.unit);
        EXPECT_EQ(f.view.value(Shown::imadannkyuu), std::to_string(c.rank));
        EXPECT_EQ(f.view.value(Shown::syougou), c.unit);
        EXPECT_EQ(f.s.hiduke, 2);
        EXPECT_EQ(f.s.tuki, 6);
        EXPECT_FALSE(f.s.renshuutyuu);
        EXPECT_FALSE(f.s.matomaetyuu);
        EXPECT_FALSE(f.s.sinsatyuu);
        EXPECT_EQ(f.s.honnsuu, 12);
        EXPECT_EQ(f.view.sight_x, 7000);
        EXPECT_EQ(f.view.cursor, SceneCursor::normal);
        EXPECT_EQ(f.view.scene, "houkago");
        EXPECT_EQ(f.store.log.size(), 16u);
        EXPECT_EQ(load_record(f.store), record_of(f.s));
    }
}

TEST_F(Examination, GradeTableBoundaries)
{
    // Two lucky hits change no ability, so the score is 2 x form + 1000.
    const struct {
        int score;
        const char* text;
        int rank;
        const char* unit;
    } cases[] = {
        {7001, "三段に合格です", 3, "段"}, {7000, "二段に合格です", 2, "段"},
        {4000, "二段に合格です", 2, "段"}, {3999, "一段に合格です", 1, "段"},
        {2501, "一段に合格です", 1, "段"}, {2500, "一級に合格です", 1, "級"},
        {1001, "一級に合格です", 1, "級"}, {1000, "二級に合格です", 2, "級"},
        {701, "二級に合格です", 2, "級"},  {700, "三級に合格です", 3, "級"},
        {1, "三級に合格です", 3, "級"},    {0, "落ちた……", 0, "級"},
        // Below 0 (form left negative by an accident) fails like 0, and still saves.
        {-1, "落ちた……", 0, "級"},         {-999, "落ちた……", 0, "級"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Armed f;
        f.arm_examination();
        f.s.un = 1000;
        // kata is worked back from the score: (score − 1000) / 2, so a score of −999 needs kata
        // −999.5.
        f.s.kata = (c.score - 1000) / 2.0;
        f.s.imadannkyuu = 3;
        f.s.syougou = "段";
        run_examination(f, {{play::kBackground, 0.5}, {play::kBackground, 0.5}});
        EXPECT_EQ(f.s.sinsatenn, c.score);
        ASSERT_FALSE(f.view.notices.empty());
        EXPECT_EQ(f.view.notices.back().notice, (Notice{c.text, "結果発表", Notice::Style::plain}));
        EXPECT_EQ(f.s.imadannkyuu, c.rank);
        EXPECT_EQ(f.s.syougou, c.unit);
        EXPECT_FALSE(f.s.renshuutyuu);
        EXPECT_EQ(load_record(f.store), record_of(f.s));
    }
}

TEST_F(Examination, FirstPressIsAPracticeShotThatKeepsTheTarget)
{
    // The first press judges like a practice shot: the white hit adds 16 to kata and counts
    // sinsatekityuu 1. The turn is not over, so there is no fatigue, week change or save. The
    // strip stays parked until the next tick.
    arm_examination();
    aim(play::kWhiteRing);
    shoot(s, view, random, store);

    EXPECT_EQ(view.events, (Log{"notice 的中"}));  // no idle picture, no cursor change
    EXPECT_EQ(s.kata, 116);                      // practice gain, I = 6
    EXPECT_EQ(s.sinsatekityuu, 1);
    EXPECT_FALSE(s.matomaetyuu);
    EXPECT_TRUE(s.sinsatyuu);
    EXPECT_TRUE(s.renshuutyuu);
    EXPECT_EQ(s.hiduke, 1);
    EXPECT_EQ(s.tukare, 10);
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(view.sight_y, 10000);
    sight_tick(s, view);  // the strip comes back beside the aim
    EXPECT_EQ(view.sight_x, play::kWhiteRing.x + 1);
    EXPECT_EQ(view.sight_y, play::kWhiteRing.y - 200);
}

TEST_F(Examination, SecondPressWithoutMovingLandsOnTheFirstCross)
{
    arm_examination();
    aim(play::kWhiteRing);
    shoot(s, view, random, store);
    ASSERT_EQ(view.notices.back().notice.text, "的中");

    // The first cross passes through the aim point. A second press without moving therefore lands
    // on red and is judged a miss. Its one draw is not followed by a reseed.
    EXPECT_EQ(view.scene_pixel(play::kWhiteRing.x, play::kWhiteRing.y), red);

    random.draws = {0.5};  // un 0: no luck
    shoot(s, view, random, store);
    ASSERT_GE(view.notices.size(), 2u);
    EXPECT_EQ(view.notices[1].notice.text, "ハズレ");
    EXPECT_EQ(random.log, kOneDraw);  // the examination miss does not reseed
    ASSERT_EQ(view.lines.size(), 4u);
    EXPECT_EQ(view.lines[2].x1, view.lines[0].x1);
    EXPECT_EQ(view.lines[2].y1, view.lines[0].y1);
    EXPECT_EQ(s.sinsatekityuu, 1);
    // 124 = 100 + 16 (white practice hit) + 8 (examination miss), plus 500 for the single
    // examination hit.
    EXPECT_EQ(s.sinsatenn, 124 * 2 + 500);
}

TEST_F(Examination, FailedSaveIsReportedAndTheButtonStillReleases)
{
    arm_examination();
    store.fail_with = StoreError{StoreError::Kind::disk_full, "no space"};
    // Both black hits use no draw. The save fails with disk_full, the last notice has the error
    // style, and renshuutyuu is still released.
    run_examination(*this, {{play::kBlackCentre, 0}, {play::kBlackCentre, 0}});
    EXPECT_FALSE(s.renshuutyuu);
    ASSERT_FALSE(view.notices.empty());
    EXPECT_EQ(view.notices.back().notice.style, Notice::Style::error);
}

} // namespace
