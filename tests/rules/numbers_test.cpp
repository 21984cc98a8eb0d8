// Rounding, number texts and the hit rate.
#include "record/club_record.h"
#include "rules/random_source.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <unordered_set>

TEST(Numbers, RoundEvenSendsHalvesToTheEvenNeighbour)
{
    const struct {
        double in, out;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {0.49999999999999994, 0}, {2.6, 3}, {-2.6, -3}, {4000 * 0.999999, 4000}, {1e300, 1e300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round_even(c.in), c.out) << c.in;
}

// The toolkit sets the C library's locale from the environment; under a German one a
// locale-following print writes "33,3333333333333". The comma locale is built for the
// tests into LOCPATH (see tests/CMakeLists.txt).
TEST(Numbers, FmtNumberPrintsAsTheWindowShowsInEveryLocale)
{
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {50, "50"}, {-20, "-20"}, {2000, "2000"}, {0, "0"}, {-0.0, "0"}, {12.5, "12.5"},
        {100.0 / 3, "33.3333333333333"}, {200.0 / 3, "66.6666666666667"},
        {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"}, {-12.5, "-12.5"}, {-100.0 / 3, "-33.3333333333333"},
        {3.0, "3"}, {1234567.25, "1234567.25"},
    };
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale << " is not available";
        for (const auto& c : cases)
            EXPECT_EQ(fmt_number(c.in), c.out) << c.in << " in " << locale;
        EXPECT_EQ(hit_rate_text(1, 3), "33.3333333333333") << locale;
    }
    std::setlocale(LC_ALL, before.c_str());
}

TEST(Numbers, SaturatingConversionsNeverOverflow)
{
    EXPECT_EQ(to_int32(2.5), 2);
    EXPECT_EQ(to_int32(-3.5), -4);
    EXPECT_EQ(to_int32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(to_int32(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(to_int32(std::nan("")), 0);
    EXPECT_EQ(to_int16(40000), 32767);
    EXPECT_EQ(to_int16(-39.5), -40);
}

TEST(Numbers, HitRateIsHitsOverArrowsTimesHundred)
{
    EXPECT_EQ(hit_rate_text(0, 0), "0");
    EXPECT_EQ(hit_rate_text(0, 5), "0");
    EXPECT_EQ(hit_rate_text(1, 3), "33.3333333333333");
    EXPECT_EQ(hit_rate_text(2, 3), "66.6666666666667");
    EXPECT_EQ(hit_rate_text(1, 8), "12.5");
    EXPECT_EQ(hit_rate_text(4, 4), "100");
}

TEST(Numbers, ClockRandomDrawsStayInTheUnitInterval)
{
    ClockRandom random;
    double low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        if (i % 1000 == 0)
            random.randomize();
        const double d = random.rnd();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}

// The shot rules reseed before each of their draws, microseconds apart; a reseed that
// depended on the clock alone repeated about one draw in a thousand. Among 100,000 53-bit
// draws a chance repeat has odds of about 1 in 2 million, so any repeat is a fault.
TEST(Numbers, BackToBackReseedsNeverRepeatADraw)
{
    ClockRandom random;
    std::unordered_set<double> seen;
    for (int i = 0; i < 100000; ++i) {
        random.randomize();
        ASSERT_TRUE(seen.insert(random.rnd()).second) << "after " << i << " reseeds";
    }
}

TEST(Numbers, GeneratorsBuiltTogetherDrawDifferently)
{
    ClockRandom first, second;
    EXPECT_NE(first.rnd(), second.rnd());
}
