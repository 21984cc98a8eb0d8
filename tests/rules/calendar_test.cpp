// The club calendar: weeks, months, school years and graduation.
#include "testing/fakes.h"

#include "rules/calendar.h"
#include "savedata/settings_store.h"

#include <gtest/gtest.h>

namespace {
MainState on(int tuki, int hiduke, int gakunenn)
{
    MainState s;
    s.tuki = static_cast<std::int16_t>(tuki);
    s.hiduke = static_cast<std::int16_t>(hiduke);
    s.gakunenn = static_cast<std::int16_t>(gakunenn);
    return s;
}
} // namespace

TEST(Calendar, AdvanceWeek)
{
    const struct {
        int tuki, hiduke, gakunenn;
        int to_tuki, to_hiduke, to_gakunenn;
    } cases[] = {
        {4, 1, 1, 4, 2, 1},   // a plain week
        {4, 5, 1, 5, 1, 1},   // a month ends
        {12, 5, 2, 13, 1, 2}, // December's last week leaves 13, no year change
        {13, 5, 1, 14, 1, 1}, // 13 is not wrapped here
        {3, 5, 1, 4, 1, 2},   // landing on April starts the next year
        {3, 5, 2, 4, 1, 3},
        {3, 4, 3, 3, 5, 3},
    };
    for (const auto& c : cases) {
        MainState s = on(c.tuki, c.hiduke, c.gakunenn);
        FakeView view;
        MemoryStore store;
        EXPECT_FALSE(advance_week(s, view, store));
        EXPECT_TRUE(store.read_history().rows.empty());
        EXPECT_EQ(s.tuki, c.to_tuki);
        EXPECT_EQ(s.hiduke, c.to_hiduke);
        EXPECT_EQ(s.gakunenn, c.to_gakunenn);
        EXPECT_EQ(view.value(Shown::tuki), std::to_string(c.to_tuki));
        EXPECT_EQ(view.value(Shown::hiduke), std::to_string(c.to_hiduke));
        EXPECT_EQ(view.value(Shown::gakunenn), std::to_string(c.to_gakunenn));
        EXPECT_TRUE(view.notices.empty());
    }
}

TEST(Calendar, GraduationShowsTheNoticeOverTheNewValuesThenEnds)
{
    MainState s = on(3, 5, 3);
    s.myname = "卒業生";
    FakeView view;
    MemoryStore store;
    EXPECT_TRUE(advance_week(s, view, store));
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].notice.text, "卒業です。\nここまでプレイしてくれてありがとう。");
    EXPECT_EQ(view.notices[0].notice.title, "");
    EXPECT_EQ(view.notices[0].notice.style, Notice::Style::plain);
    EXPECT_EQ(view.notices[0].screen.at(Shown::tuki), "4");
    EXPECT_EQ(view.notices[0].screen.at(Shown::hiduke), "1");
    EXPECT_EQ(view.notices[0].screen.at(Shown::gakunenn), "4");
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(view.events.back(), "end");
    // The graduation is in the history, with the values as they stand; the player
    // record itself is not saved.
    const History history = store.read_history();
    ASSERT_EQ(history.rows.size(), 1u);
    EXPECT_EQ(history.rows[0].kind, TurnKind::graduation);
    EXPECT_EQ(history.rows[0].name, "卒業生");
    EXPECT_EQ(history.rows[0].year, 4);
    EXPECT_EQ(history.rows[0].month, 4);
    EXPECT_TRUE(store.log.empty());
}

TEST(Calendar, MonthOnlyAndWrap)
{
    MainState s = on(3, 1, 1);
    advance_month_only(s);
    EXPECT_EQ(s.tuki, 4);
    EXPECT_EQ(s.gakunenn, 1);  // the accident's month never changes the year
    EXPECT_EQ(s.hiduke, 1);

    s = on(12, 3, 2);
    advance_month_only(s);
    EXPECT_EQ(s.tuki, 13);
    wrap_month(s);
    EXPECT_EQ(s.tuki, 1);
    wrap_month(s);
    EXPECT_EQ(s.tuki, 1);
    s.tuki = 12;
    wrap_month(s);
    EXPECT_EQ(s.tuki, 12);
}
